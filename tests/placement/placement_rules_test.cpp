// The placing, dropping, hint and outline rules with plain numbers and rows, no window.
#include "cabling/measurement_scale.h"
#include "placement/placement_rules.h"
#include "platform/table/virtual_table.h"
#include "services/settings_face.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

TEST(PlacementRules, ShiftStateIsExactlyWhatIsHeld) {
    // The state is built once from the buttons, modifiers and optional double-click flag, then
    // compared as a whole. The three booleans stand for Shift, Ctrl and Alt in that order, and a
    // modifier held but not asked for fails the match just as a missing one does.
    const ShiftState shiftLeft = shiftStateOf(Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(exactlyLeftWith(shiftLeft, true, false, false));
    EXPECT_FALSE(exactlyLeftWith(shiftLeft, false, false, false));
    // Shift and Ctrl together is neither "exactly Shift" nor "exactly Ctrl".
    const ShiftState both = shiftStateOf(Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(exactlyLeftWith(both, true, false, false));
    EXPECT_FALSE(exactlyLeftWith(both, false, true, false));
    EXPECT_TRUE(exactlyLeftWith(shiftStateOf(Qt::LeftButton, Qt::AltModifier), false, false, true));
    // A double click is a state of its own.
    EXPECT_FALSE(
        exactlyLeftWith(shiftStateOf(Qt::LeftButton, Qt::NoModifier, true), false, false, false));
    EXPECT_TRUE(exactlyShiftKey(shiftStateOf(Qt::NoButton, Qt::ShiftModifier)));
    // The Shift key check wants no mouse button down, so a Shift click and a bare Shift press
    // cannot both match.
    EXPECT_FALSE(exactlyShiftKey(shiftStateOf(Qt::LeftButton, Qt::ShiftModifier)));
    EXPECT_TRUE(exactlyRightButton(shiftStateOf(Qt::RightButton, Qt::NoModifier)));
    EXPECT_FALSE(exactlyRightButton(shiftStateOf(Qt::RightButton | Qt::LeftButton, {})));
}

TEST(PlacementRules, SnapStepFollowsTheGrid) {
    EXPECT_EQ(snapStepOf(false, "8"), 1);
    EXPECT_EQ(snapStepOf(true, "8"), 8);
    // Text that is not a number and a step of zero both fall back to 1. The result is used as a
    // divisor when rounding to the grid, so zero must not get through.
    EXPECT_EQ(snapStepOf(true, "x"), 1);
    EXPECT_EQ(snapStepOf(true, "0"), 1);
}

TEST(PlacementRules, PlacementSpotTable) {
    const QSize page(800, 600);
    struct Case {
        const char* name;
        // The press includes the scroll offset: in the scrolled case x is 205 for a place shown
        // where 105 is on an unscrolled page.
        QPoint press;
        int glyph;
        QPoint scroll;
        int step;
        // The shown place is relative to the visible part of the page, and it is this value that
        // is snapped and clamped. For 205 scrolled by 100, 205 - 12 - 100 = 93 rounds down to 88.
        QPoint shown;
        // The stored place is the shown one plus the scroll, added after rounding, so it need not
        // lie on the grid: 88 + 100 = 188, where rounding 193 itself would give 192.
        QPoint plan;
    } cases[] = {
        // No grid: the press less half the glyph.
        {"no grid: the press less half the glyph", {105, 205}, 25, {0, 0}, 1, {93, 193}, {93, 193}},
        // Step 8: 93 div 8 = 11, 193 div 8 = 24.
        {"step 8 rounds down to the grid", {105, 205}, 25, {0, 0}, 8, {88, 192}, {88, 192}},
        // Scrolled by 100: the same shown place, stored 100 further.
        {"scrolled by 100: stored 100 further", {205, 205}, 25, {100, 0}, 8, {88, 192}, {188, 192}},
        // Near the left and top edges: 0.
        {"near the left and top edges", {5, 10}, 25, {0, 0}, 1, {0, 0}, {0, 0}},
        // Near the right and bottom edges: page - G + scroll.
        {"near the right and bottom edges", {799, 599}, 25, {0, 0}, 1, {775, 575}, {775, 575}},
        {"past the edges of a scrolled page",
         {1000, 700},
         16,
         {150, 50},
         1,
         {784, 584},
         {934, 634}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last row has both limits and scroll at work: 1000 - 8 - 150 = 842 is cut to 800 - 16
        // = 784, and adding the scroll back stores 934.
        const PlacementSpot s = placementSpot(c.press, c.glyph, page, c.scroll, c.step);
        EXPECT_EQ(s.shown, c.shown) << c.press.x() << "," << c.press.y();
        EXPECT_EQ(s.plan, c.plan) << c.press.x() << "," << c.press.y();
    }
}

TEST(PlacementRules, SecondEndOfALineOrAnImage) {
    EXPECT_EQ(secondEndOffset(2, QSize(400, 300), QSize(900, 600)), QPoint(16, 16));
    // The expected values fit a cap of one third of the second size, taken on each axis: 900 / 3 =
    // 300 and 600 / 3 = 200. The smaller 100 by 50 below is under the cap and is kept whole. Kind
    // 2 gets a fixed 16 by 16 whatever the sizes.
    EXPECT_EQ(secondEndOffset(ImageItemKind, QSize(400, 300), QSize(900, 600)), QPoint(300, 200));
    EXPECT_EQ(secondEndOffset(ImageItemKind, QSize(100, 50), QSize(900, 600)), QPoint(100, 50));
}

TEST(PlacementRules, DropTable) {
    // Dead zone: 0..G on both axes keeps the item in place; one pixel outside moves it.
    EXPECT_TRUE(dropStaysInPlace(0, 0, 25, 25));
    EXPECT_TRUE(dropStaysInPlace(25, 25, 25, 25));
    // One axis outside the zone is enough to move the item, even with the other well inside.
    EXPECT_FALSE(dropStaysInPlace(-1, 5, 25, 25));
    EXPECT_FALSE(dropStaysInPlace(5, 26, 25, 25));
    // Snap 8, LocationX 100, press at 12 (G 25): release 80 gives dx 68 and 168; 75 gives 160.
    EXPECT_EQ(droppedShown(100, 80 - 12, 0, 775, 8), 168);
    // Snapping applies to the new location and not to the distance dragged: 100 + 63 = 163 rounds
    // down to 160, whereas snapping 63 first would give 156.
    EXPECT_EQ(droppedShown(100, 75 - 12, 0, 775, 8), 160);
    // Clamped at 0 and at the page less the glyph and the scroll-bar allowance.
    EXPECT_EQ(droppedShown(10, -50, 0, 775, 1), 0);
    // 700 + 500 = 1200 is cut to 800 - 25 - 18 = 757.
    EXPECT_EQ(droppedShown(700, 500, 0, 800 - 25 - 18, 1), 757);
    // The bottom-right frame handle has no upper limit.
    EXPECT_EQ(droppedShown(700, 500, 0, Unbounded, 1), 1200);
    // The allowance is taken only when the first extent exceeds the second; equal extents take
    // none.
    EXPECT_EQ(scrollAllowanceOf(1200, 800), 18);
    EXPECT_EQ(scrollAllowanceOf(800, 800), 0);
    // Attached ends are centred on the component.
    EXPECT_EQ(attachedEndLocation(QPoint(200, 120), 25), QPoint(204, 124));
    // The offset is half of what the glyph has over 16: (25 - 16) / 2 = 4 in whole numbers, and 0
    // for a glyph of 16.
    EXPECT_EQ(attachedEndLocation(QPoint(200, 120), 16), QPoint(200, 120));
}

TEST(PlacementRules, MeasurementTexts) {
    const auto text =
        measurementText("W.W x l.l, D.D diag, A.A m2", QPoint(100, 100), QPoint(300, 250), 5, 100);
    ASSERT_TRUE(text.has_value());
    // The points are 200 by 150 apart, so the diagonal is 250. At 5 for every 100 pixels that
    // makes 10, 7.5 and 12.5, and the area is 10 x 7.5 = 75. The placeholders are replaced and the
    // rest of the pattern stays as written.
    EXPECT_EQ(*text, "10 x 7.5, 12.5 diag, 75 m2");
    // No scale: no text (the old one stays), never a division by zero.
    EXPECT_FALSE(measurementText("W.W", QPoint(0, 0), QPoint(10, 0), 5, 0).has_value());
    EXPECT_FALSE(measurementText("W.W", QPoint(0, 0), QPoint(10, 0), 5, -1).has_value());
}

TEST(PlacementRules, HintTable) {
    const QString second = "Double Click to Edit, Right Click to Delete, Drag and Drop to Move";
    // Each case starts from these facts and changes only what it is about, so a difference in the
    // text can be traced to that change.
    ComponentHintFacts base;
    base.typeId = 5;
    base.description = "Socket";
    base.standardRate = Currency::fromDouble(45);
    base.priceComment = "by door";
    base.hintsOn = true;
    base.secondLine = second;
    struct Case {
        const char* name;
        ComponentHintFacts facts;
        QString text;
        bool shown;
    };
    ComponentHintFacts special = base;
    special.specialPrice = Currency::fromDouble(120.5);
    // Copied from the special case, so it shows that suppression removes a special price and not
    // just the standard one.
    ComponentHintFacts suppressed = special;
    suppressed.pricingSuppressed = true;
    ComponentHintFacts counter = base;
    counter.counterId = CircuitCounterTypeId;
    counter.counterCount = 3;
    // With the comment empty its leading blanks stay, which is why the expected text has three
    // blanks before the bar.
    counter.priceComment.clear();
    ComponentHintFacts label = base;
    label.typeId = ComponentLabelTypeId;
    ComponentHintFacts newMarkers = base;
    newMarkers.typeId = MeasurementMarkerTypeId;
    // Hints are off on purpose: a plan length of 1 counts as not yet set, and the prompt to set it
    // is shown regardless. Once the length is 12.5, the same switch hides the hint.
    newMarkers.hintsOn = false;
    newMarkers.planMetres = 1;
    ComponentHintFacts setMarkers = newMarkers;
    setMarkers.planMetres = 12.5;
    ComponentHintFacts hintsOff = base;
    // Switching hints off changes only the shown flag; the text is still made in full.
    hintsOff.hintsOn = false;
    const QString markerBody = "Drag and Drop to Move, Right Click for Menu Options";
    const Case cases[] = {
        {"plain", base, "Socket   Price $ 45   by door|" + second, true},
        {"special", special, "Socket   Special Price $ 120.5   by door|" + second, true},
        {"suppressed", suppressed, "Socket   by door|" + second, true},
        {"counter", counter, "Socket   Price $ 45        Circuits = 3   |" + second, true},
        {"label", label, "Socket   by door|" + second, true},
        {"new markers", newMarkers,
         "Position markers to known dimension and enter value into Plan Details|" + markerBody,
         true},
        {"set markers", setMarkers, "Measurement for Cable Calculations = 12.5 mtrs|" + markerBody,
         false},
        {"hints off", hintsOff, "Socket   Price $ 45   by door|" + second, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ComponentHint hint = componentHintOf(c.facts);
        EXPECT_EQ(hint.text, c.text);
        EXPECT_EQ(hint.shown, c.shown);
    }
    // The balloon shows the hint's text as it is, its runs of blanks included.
    const auto shown = [](const QString& hint) {
        // The text goes through a real rich text document because HTML folds runs of plain blanks
        // into one. The three blanks survive only if they were protected when the balloon text was
        // made.
        QTextDocument balloon;
        balloon.setHtml(balloonTextOf(hint));
        return balloon.toPlainText().replace(QChar(QChar::LineSeparator), '\n');
    };
    EXPECT_EQ(shown("A & B|below"), "A & B\nbelow");
    // Unescaped, the angle brackets would be read as a tag and the comment would vanish from the
    // balloon.
    EXPECT_EQ(shown("Data Point   Price $ 75   <comment>|Double Click to Edit"),
              "Data Point   Price $ 75   <comment>\nDouble Click to Edit");
    EXPECT_TRUE(balloonTextOf("A|b").startsWith("<b>A</b>"));
}

TEST(PlacementRules, SelectionTriangleIsWrittenIntoThePixels) {
    QImage picture(25, 25, QImage::Format_RGB32);
    picture.fill(Qt::white);
    drawSelectionTriangle(picture, 25, Qt::red);
    const QRgb red = QColor(Qt::red).rgb();
    // Corners (8, 0), (24, 0), (24, 16) are in; just outside them is not.
    EXPECT_EQ(picture.pixel(8, 0), red);
    EXPECT_EQ(picture.pixel(24, 0), red);
    EXPECT_EQ(picture.pixel(24, 16), red);
    // The slanted edge runs where x - y = 8, and pixels on it belong to the triangle: (16, 8) is
    // in and (16, 9) is out.
    EXPECT_NE(picture.pixel(7, 0), red);
    EXPECT_NE(picture.pixel(24, 17), red);
    EXPECT_NE(picture.pixel(16, 9), red);
    EXPECT_EQ(picture.pixel(16, 8), red);
    int count = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            count += picture.pixel(x, y) == red;
    // Row y holds 17 - y pixels, from 17 in row 0 to 1 in row 16, which adds up to 153. The total
    // catches stray or missing pixels that the single probes would miss.
    EXPECT_EQ(count, 17 * 18 / 2);
}

// Ends come in pairs, an even tag and the odd one after it, each naming the other: 1000002 points
// to 1000003 and back. Callers must add both rows for the pair to be complete.
void addEnd(VirtualTable& t, int plan, int tag, const QString& link) {
    test_rows::add(t, test_rows::LineEnd{.TabLocationTag = plan,
                                         .LineTag = tag,
                                         .OtherEndTag = tag % 2 ? tag - 1 : tag + 1,
                                         .ComponentLink = link});
}

TEST(PlacementRules, LineEndsOfAComponentComeFromTheRows) {
    ProjectDataFixture data;
    VirtualTable* const t = data.vtPlacedLines;
    addEnd(*t, 1, 1000000, "Comp3");
    addEnd(*t, 1, 1000001, QString());
    addEnd(*t, 1, 1000002, "Comp4");
    addEnd(*t, 1, 1000003, "Comp3");
    // Both ends on the component: each tag once.
    addEnd(*t, 1, 1000004, "Comp3");
    addEnd(*t, 1, 1000005, "Comp3");
    // Same name on another plan: not these.
    addEnd(*t, 2, 1000006, "Comp3");
    addEnd(*t, 2, 1000007, QString());
    // The cursor is parked on a known row so that the checks below can tell whether the search
    // gives the caller's place back.
    t->locate("LineTag", 1000002);
    const QVector<int> tags = lineEndsOfComponent(*t, 1, "Comp3");
    // Each end attached to the component is followed by its other end, attached or not. That is
    // why 1000003 comes before 1000002: only 1000003 is on Comp3, and its partner is drawn in
    // after it.
    EXPECT_EQ(tags, (QVector<int>{1000000, 1000001, 1000003, 1000002, 1000004, 1000005}));
    EXPECT_EQ(t->indexFieldNames(), "LineTag");
    EXPECT_EQ(t->asInteger("LineTag"), 1000002);
    EXPECT_TRUE(lineEndsOfComponent(*t, 1, "Comp9").isEmpty());
}

} // namespace
