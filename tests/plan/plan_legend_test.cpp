// The plan legend with no window: wrapping descriptions, the layout of entries in columns and
// rows, the two orders, counting a plan's components into the catalogue table without counting
// a catalogue change, and the drawn picture (cut at the surface, a least surface without frame).
#include "plan/plan_legend.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"

#include <gtest/gtest.h>

namespace {

// Every character 7 pixels wide, lines 14 high: 20 characters fill a legend column's text.
class FixedMeasure : public TextMeasure {
public:
    // The font is ignored, so the wrapped lines and positions expected below can be worked out by
    // hand and do not depend on installed fonts.
    int textWidth(const QFont&, const QString& text) const override { return 7 * int(text.size()); }
    int textHeight(const QFont&) const override { return 14; }
};

// The description goes in without its count: the layout appends it, so "Socket" with 2 is drawn as
// "Socket (2)". A count of 0 keeps the entry out of the layout.
LegendEntry entry(const QString& description, int count, int glyph = 16) {
    LegendEntry e;
    e.description = description;
    e.count = count;
    e.glyphSize = glyph;
    return e;
}

QString wrapped(const QString& text) {
    return formatLegendDescription(text, FixedMeasure(), QFont(), LegendTextWidth);
}

// The result is one string: a tilde first, one after each line and one more at the end. An empty
// description therefore gives three tildes, which is one empty line. "Socket Outlet Double" is 20
// characters, 140 pixels in this measure, and Double still moves to the next line. The hyphenated
// piece is 18 letters and its hyphen, 133 pixels.
TEST(LegendWrap, BreaksAtTheLastSpaceOrWithAHyphen) {
    const struct {
        const char* name;
        const char* text;
        const char* lines;
    } cases[] = {
        {"fits on one line", "Light (1)", "~Light (1)~~"},
        {"breaks at the last space", "Double Power Outlet Weatherproof (2)",
         "~Double Power Outlet~Weatherproof (2)~~"},
        {"breaks at the last space that fits", "Socket Outlet Double (12)",
         "~Socket Outlet~Double (12)~~"},
        // No space before the limit: the word is broken with a hyphen at the end of the line.
        {"a long word is hyphenated", "Supercalifragilisticexpialidocious (1)",
         "~Supercalifragilist-~icexpialidocious (1)~~"},
        {"empty description", "", "~~~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapped(c.text), QString(c.lines)) << c.text;
    }
}

TEST(LegendWrap, EveryLineFitsTheColumn) {
    const QString text = "Emergency exit sign maintained with battery backup and self test (3)";
    const QStringList lines = wrapped(text).split('~');
    // Splitting yields one empty part before the lines and two after them, so five parts mean at
    // least two lines of text. The loop and the join below leave out the same three parts.
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines.first().isEmpty());
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 1; i < lines.size() - 2; ++i)
        EXPECT_LE(7 * lines[i].size(), LegendTextWidth) << lines[i].toStdString();
    // Joining with single spaces gives the text back only if the breaks fell at spaces, with no
    // hyphen added and no word lost or repeated.
    EXPECT_EQ(lines.mid(1, lines.size() - 3).join(' '), text);
}

// Uses the measure in force outside the LegendTables fixture. Widths then depend on the font, so
// only the limit is checked and not where the lines break.
TEST(LegendWrap, LinesFitTheColumnInTheLegendFont) {
    const QFont font = legendFont(9, false);
    const TextMeasure& fonts = legendTextMeasure();
    const QString text = "Weatherproof double switched socket outlet with USB charger (14)";
    const QStringList lines =
        formatLegendDescription(text, fonts, font, LegendTextWidth).split('~');
    ASSERT_GE(lines.size(), 4);
    for (int i = 1; i < lines.size() - 2; ++i)
        EXPECT_LE(fonts.textWidth(font, lines[i]), LegendTextWidth) << lines[i].toStdString();
}

TEST(LegendPanel, FollowsTheWindowsRightEdge) {
    // The panel is 175 wide, as a one-column legend is: 1400 - 175 = 1225. A left of 0 goes to
    // that edge, 300 is kept, and 1300 is pulled back because 1300 + 175 would pass 1400.
    EXPECT_EQ(legendPanelLeft(0, 1400), 1225);
    EXPECT_EQ(legendPanelLeft(300, 1400), 300);
    EXPECT_EQ(legendPanelLeft(1300, 1400), 1225);
}

TEST(LegendLayout, ColumnsFillRowsFromTheLeft) {
    const FixedMeasure measure;
    const QVector<LegendEntry> three = {entry("Light", 1), entry("Socket", 2), entry("Switch", 4)};
    const LegendLayout two = layoutLegend(three, 2, measure, QFont());
    EXPECT_EQ(two.width, 350);
    ASSERT_EQ(two.entries.size(), 3);
    EXPECT_EQ(two.entries[0].symbolAt, QPoint(10, 30));
    // Columns are 175 apart, so the second symbol is at 10 + 175 and, with three columns, the
    // third is at 10 + 350.
    EXPECT_EQ(two.entries[1].symbolAt, QPoint(185, 30));
    // Rows are at least 16 high with 5 between them; a line is 14 + 5.
    EXPECT_EQ(two.entries[2].symbolAt, QPoint(10, 30 + 5 + 19));
    // The last row starts at 54, its line takes 19, and 10 are left below it: 83 in all.
    EXPECT_EQ(two.height, 54 + 19 + 10);
    // Text beside the symbol, centred on it: (16 - 14) div 2.
    ASSERT_EQ(two.entries[1].lines.size(), 1);
    EXPECT_EQ(two.entries[1].lines[0].at, QPoint(185 + 16 + 5, 31));
    EXPECT_EQ(two.entries[1].lines[0].text, QString("Socket (2)"));

    const LegendLayout one = layoutLegend(three, 1, measure, QFont());
    EXPECT_EQ(one.width, 175);
    EXPECT_EQ(one.entries[1].symbolAt, QPoint(10, 54));
    const LegendLayout threeColumns = layoutLegend(three, 3, measure, QFont());
    EXPECT_EQ(threeColumns.entries[2].symbolAt, QPoint(360, 30));
}

TEST(LegendLayout, RowsGrowWithWrappedTextAndLargeGlyphs) {
    const FixedMeasure measure;
    const LegendLayout layout = layoutLegend(
        {entry("Double Power Outlet Weatherproof", 2), entry("Panel", 1, 40), entry("Fan", 1)}, 2,
        measure, QFont());
    ASSERT_EQ(layout.entries.size(), 3);
    // Two lines of 19 against a 40-pixel glyph: the row is 40 high.
    ASSERT_EQ(layout.entries[0].lines.size(), 2);
    // The offset of 1 is that of a single line centred on the 16-pixel symbol, (16 - 14) div 2.
    // Further lines follow 19 apart, so wrapped text runs down from there and is not centred as a
    // block.
    EXPECT_EQ(layout.entries[0].lines[1].at.y(), 30 + 19 + 1);
    // One line beside the 40-pixel glyph: (40 - 14) div 2 = 13 down, and the text starts 5 to the
    // right of the larger glyph.
    EXPECT_EQ(layout.entries[1].lines[0].at, QPoint(185 + 40 + 5, 30 + 13));
    EXPECT_EQ(layout.entries[2].symbolAt, QPoint(10, 30 + 40 + 5));
}

// An entry with a count of 0 is dropped. The width still comes from the number of columns, and the
// height stops at 30, where the first row would have begun.
TEST(LegendLayout, NoEntriesLeavesTheHeadingOnly) {
    const LegendLayout layout = layoutLegend({entry("Light", 0)}, 2, FixedMeasure(), QFont());
    EXPECT_TRUE(layout.entries.isEmpty());
    EXPECT_EQ(layout.width, 350);
    EXPECT_EQ(layout.height, 30);
}

TEST(LegendLayout, SurfaceIsTwiceTheFrameAndNeverNone) {
    EXPECT_EQ(legendSurfaceHeight(400), 800);
    // A frame of 10 doubles to 20 and still gets the heading's height, so the minimum applies to
    // the doubled value and not just to frames of zero or less.
    for (const int frame : {0, -200, 10})
        EXPECT_EQ(legendSurfaceHeight(frame), LegendHeadingHeight) << frame;
}

// The catalogue and placed-component tables of a plan, with a measure of fixed widths.
class LegendTables : public ::testing::Test {
protected:
    void SetUp() override { setLegendTextMeasure(&measure); }
    // The measure is a member of this fixture, so the pointer to it has to be withdrawn before the
    // fixture is destroyed.
    void TearDown() override { setLegendTextMeasure(nullptr); }

    void addType(int id, const QString& description, const QString& category,
                 const QString& show = "1", int glyph = 16) {
        test_rows::add(types, test_rows::Type{.ComponentTypeID = id,
                                              .ComponentDescription = description,
                                              .TabName = category,
                                              .GlyphSize = glyph,
                                              .GlyphImageFile = QString::number(id) + ".bmp",
                                              .ShowOnLegend = show});
    }
    void place(int plan, int tag, int type) {
        test_rows::add(placed, test_rows::Component{.TabLocationTag = plan,
                                                    .ComponentTag = tag,
                                                    .ComponentTypeID = type,
                                                    .Name = "Comp" + QString::number(tag)});
    }
    // Returns -1 for a type that is not in the catalogue, to tell it from one counted 0 times. It
    // moves the catalogue's current row.
    int legendCount(int id) {
        return types.locate("ComponentTypeID", id) ? types.asInteger("Legend") : -1;
    }
    // By default the surface is 800 high, twice the frame, so these short legends are not cut.
    // Sort option 0 orders by description, 1 by category and then description.
    LegendResult build(int plan = 1, int columns = 1, int sort = 0, int frameHeight = 400) {
        LegendBuild b;
        b.plan = plan;
        b.columns = columns;
        b.sortOption = sort;
        b.frameHeight = frameHeight;
        // The same solid red square for any file name, so that the picture test can find a symbol
        // by its colour.
        b.symbol = [](const QString&) {
            QImage symbol(16, 16, QImage::Format_RGB32);
            symbol.fill(Qt::red);
            return symbol;
        };
        return compileLegend(placed, types, b);
    }
    // Takes just the first line of each entry, so descriptions compared through it must be short
    // enough not to wrap. An entry without lines gives an empty text.
    static QStringList texts(const LegendResult& r) {
        QStringList out;
        for (const LegendPlacedEntry& e : r.layout.entries)
            out << e.lines.value(0).text;
        return out;
    }

    FixedMeasure measure;
    ProjectDataFixture data;
    // References into the tables of data, which must stay declared above them because members are
    // initialised in order of declaration.
    VirtualTable &types = *data.vtComponents, &placed = *data.vtPlacedComponents;
};

TEST_F(LegendTables, CountsThePlansComponentsByType) {
    addType(10, "Socket", "Power");
    addType(20, "Light", "Lighting");
    place(1, 1, 10);
    place(1, 2, 20);
    place(1, 3, 10);
    place(2, 4, 10); // another plan
    place(1, 5, 77); // a type missing from the catalogue
    const LegendResult r = build();
    // Counts components and not legend rows: two sockets and a light make 3, in two entries. The
    // component of plan 2 and the one of unknown type 77 are left out.
    EXPECT_EQ(r.entryCount, 3);
    // Order by description: Light first, Socket on the next row.
    EXPECT_EQ(texts(r), QStringList({"Light (1)", "Socket (2)"}));
    EXPECT_EQ(r.layout.entries[0].symbolAt, QPoint(10, 30));
    EXPECT_EQ(r.layout.entries[1].symbolAt, QPoint(10, 54));
    EXPECT_EQ(legendCount(10), 2);
    EXPECT_EQ(legendCount(20), 1);
    EXPECT_EQ(r.picture.size(), QSize(175, 54 + 19 + 10));
    // The other plan has counts of its own; the working column is reset first.
    const LegendResult other = build(2);
    EXPECT_EQ(texts(other), QStringList({"Socket (1)"}));
    // Counts left over from the first build would make this 2 + 1 = 3, and the light below would
    // still stand at 1.
    EXPECT_EQ(legendCount(10), 1);
    EXPECT_EQ(legendCount(20), 0);
}

// The types are added in an order that matches neither result. Alarm shows the difference: first
// by description, but last once Security sorts after Lighting and Power.
TEST_F(LegendTables, DescriptionWithinCategoryOrdersByPaletteFirst) {
    addType(1, "Alarm", "Security");
    addType(2, "Socket", "Power");
    addType(3, "Light", "Lighting");
    addType(4, "Outlet", "Power");
    for (int tag = 1; tag <= 4; ++tag)
        place(1, tag, tag);
    EXPECT_EQ(texts(build(1, 1, 0)),
              QStringList({"Alarm (1)", "Light (1)", "Outlet (1)", "Socket (1)"}));
    EXPECT_EQ(texts(build(1, 1, 1)),
              QStringList({"Light (1)", "Outlet (1)", "Socket (1)", "Alarm (1)"}));
    // The catalogue is left ordered by type number.
    EXPECT_EQ(types.indexFieldNames(), QString("ComponentTypeID"));
}

TEST_F(LegendTables, TypesHiddenFromLegendsGiveTheHeadingOnly) {
    addType(10, "Socket", "Power", "0");
    addType(20, "Light", "Lighting", "0");
    place(1, 1, 10);
    place(1, 2, 20);
    const LegendResult r = build(1, 2);
    // Components of hidden types are missing from the total too, although two are placed on the
    // plan.
    EXPECT_EQ(r.entryCount, 0);
    EXPECT_EQ(r.layout.height, 30);
    EXPECT_EQ(r.picture.size(), QSize(350, 30));
}

TEST_F(LegendTables, WorkingCountsAreNoCatalogueChange) {
    addType(10, "Socket", "Power");
    addType(20, "Light", "Lighting");
    place(1, 1, 10);
    int posts = 0;
    // The build writes its counts into the Legend column of this same table, and those writes must
    // not reach the handler that reports catalogue edits.
    types.AfterPost = [&] { ++posts; };
    build();
    EXPECT_EQ(posts, 0);
    // The handler is back afterwards.
    ASSERT_TRUE(types.locate("ComponentTypeID", 20));
    // The edit applies to the current row, hence the locate before it. It shows that an ordinary
    // post still reaches the handler after a build.
    types.edit();
    types.setValue("ComponentDescription", "Lamp");
    types.post();
    EXPECT_EQ(posts, 1);
}

// The build reads this table for one plan, but a caller's selected component and the order by tag
// must be the same afterwards.
TEST_F(LegendTables, PlacedTableKeepsItsRowAndOrder) {
    addType(10, "Socket", "Power");
    place(2, 1, 10);
    place(1, 2, 10);
    place(2, 3, 10);
    ASSERT_TRUE(placed.locate("ComponentTag", 3));
    build(2);
    EXPECT_EQ(placed.asInteger("ComponentTag"), 3);
    EXPECT_EQ(placed.indexFieldNames(), QString("ComponentTag"));
}

TEST_F(LegendTables, PictureIsCutAtTheSurfaceAndHasAHeading) {
    addType(10, "Socket", "Power");
    place(1, 1, 10);
    // A frame 20 high: the surface is 40 high, so the symbol at y 30 is cut at row 40.
    const LegendResult cut = build(1, 1, 0, 20);
    // The picture keeps the full layout height of 59. The cut only leaves the rows from 40 down
    // white.
    ASSERT_EQ(cut.picture.height(), 30 + 19 + 10);
    // The symbol covers x 10 to 25 and y 30 to 45, so both points lie inside it, one above the cut
    // and one below.
    EXPECT_EQ(cut.picture.pixelColor(12, 35), QColor(Qt::red));
    EXPECT_EQ(cut.picture.pixelColor(12, 42), QColor(Qt::white));
    // A frame of no height still shows the heading.
    const LegendResult none = build(1, 1, 0, -50);
    bool inked = false;
    // Looks for any dark pixel where the heading is, since the exact shapes of its letters depend
    // on the font. Both loops stop at the first one found, so a later light pixel cannot overwrite
    // the result.
    for (int y = 5; y < 25 && !inked; ++y)
        for (int x = 10; x < 70 && !inked; ++x)
            inked = none.picture.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(inked);
    // The surface is only as high as the heading here, so the symbol that would cover this point
    // is not drawn.
    EXPECT_EQ(none.picture.pixelColor(12, 35), QColor(Qt::white));
}

} // namespace
