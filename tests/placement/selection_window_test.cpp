// The selection on a shown plan: the band and Ctrl + click through real mouse input on the plan's
// viewport, the outlines on the plan pictures, the buttons the window shows, the hide chain, the
// deletions and the measurement markers' menu. Rows, pictures and pixels are checked.
#include "placement/selection_window_fixture.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "placement/fm_selected_components.h"
#include "placement/placement_rules.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"
#include "services/fm_component_view.h"
#include "support/on_screen.h"
#include "support/scripted_dialogs.h"
#include "support/window_mouse.h"

#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace selection_window;

// The band is dragged from (300, 200) up and left to (100, 50). Comp2 starts at x = 100, exactly
// on the band's left edge, so it stays out. Comp3 lies inside, but it has type 901, the one the
// marker tests place, and is left out too.
TEST_F(SelectionWindow, ABandSelectsWhatLiesStrictlyInsideIt) {
    component(1, 150, 100);
    component(2, 100, 100);
    component(3, 160, 120, 901);
    component(4, 200, 150);
    build();
    band({300, 200}, {100, 50});
    ASSERT_TRUE(fmSelectedComponents->isVisible());
    // Ordered by the distance from where the drag began.
    EXPECT_EQ(members(), QStringList({"Comp4", "Comp1"}));
    // Red marks the first member and magenta the others. From (300, 200), Comp4 at (200, 150) is
    // about 112 pixels away and Comp1 at (150, 100) about 180, so Comp4 comes first even though
    // its row was added last.
    EXPECT_EQ(corner("Comp4"), Red);
    EXPECT_EQ(corner("Comp1"), Magenta);
    EXPECT_EQ(corner("Comp2"), Blue);
    EXPECT_EQ(f->lbStartX->text(), "0") << "every release zeroes the band";
    EXPECT_FALSE(viewport()->findChild<QWidget*>("SelectionBand"));
}

TEST_F(SelectionWindow, NoBandWhenItHoldsNothingOrATypeIsChosen) {
    component(1, 150, 100);
    build();
    band({400, 400}, {500, 500});
    EXPECT_FALSE(fmSelectedComponents->isVisible()) << "an empty band opens no window";
    // These two lines put the window in the state of a chosen type by hand. The drag that follows
    // is the one that selected Comp1 at (150, 100) in the test above, so only the chosen type can
    // keep the selection window shut here.
    f->plSelectedComponent->Tag = 5;
    f->btSelectHelp->hide();
    const int count = f->vtPlacedComponents->recordCount();
    band({300, 200}, {100, 50});
    EXPECT_FALSE(fmSelectedComponents->isVisible());
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), count) << "nor does it place the type";
}

TEST_F(SelectionWindow, TheBandIsDrawnWhileItIsDragged) {
    build();
    window_mouse::move(viewport(), {100, 50});
    window_mouse::press(viewport(), {100, 50}, Qt::LeftButton, Qt::ShiftModifier);
    window_mouse::move(viewport(), {200, 120});
    window_mouse::move(viewport(), {300, 200});
    // The picture is taken while the button is still down, because the release ends the band and
    // would leave nothing to look at.
    const QImage shot = viewport()->grab().toImage();
    int redOnTop = 0;
    for (int x = 100; x < 300; ++x)
        redOnTop += shot.pixel(x, 50) == Red;
    // A dash-dot-dot line: red for most of the edge, with gaps.
    EXPECT_GT(redOnTop, 80);
    EXPECT_LT(redOnTop, 200);
    EXPECT_EQ(shot.pixel(100, 50), Red);
    // (200, 120) is also where the band's moving corner stood one step earlier, so a band left at
    // its earlier size would show red here.
    EXPECT_NE(shot.pixel(200, 120), Red) << "the inside stays clear";
    window_mouse::release(viewport(), {300, 200}, Qt::LeftButton, Qt::ShiftModifier);
}

TEST_F(SelectionWindow, CtrlClicksToggleMembersAndTheFirstIsRed) {
    component(1, 100, 100);
    component(2, 200, 100);
    component(3, 300, 100);
    build();
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    ctrlClick("Comp3");
    ASSERT_TRUE(fmSelectedComponents->isVisible());
    EXPECT_EQ(members(), QStringList({"Comp1", "Comp2", "Comp3"}));
    EXPECT_EQ(corner("Comp1"), Red);
    EXPECT_EQ(corner("Comp2"), Magenta);
    EXPECT_EQ(corner("Comp3"), Magenta);
    // The deletion tests expect this same Tag to grow by 10, so an unchanged value shows that
    // selecting does not count as a change to the plan.
    EXPECT_EQ(f->Tag, tally0) << "a Ctrl + click moves nothing and counts nothing";
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), 3);

    // Clicking the red member out hands its place to the next in order: Comp2 turns from magenta
    // to red, and Comp1 goes back to its plain blue.
    ctrlClick("Comp1");
    EXPECT_EQ(members(), QStringList({"Comp2", "Comp3"}));
    EXPECT_EQ(corner("Comp1"), Blue);
    EXPECT_EQ(corner("Comp2"), Red);
    // Comp3 goes first, so Comp2 is the sole member when it is clicked out; that last click must
    // both clear its outline and hide the window.
    ctrlClick("Comp3");
    ctrlClick("Comp2");
    EXPECT_FALSE(fmSelectedComponents->isVisible()) << "the last one out hides the window";
    for (const char* name : {"Comp1", "Comp2", "Comp3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(corner(name), Blue);
    }
    // The Tag stays 0 because the window hid by itself; a click on btClose leaves it at 1, as the
    // hide test below checks.
    EXPECT_EQ(fmSelectedComponents->btClose->Tag, 0);
}

TEST_F(SelectionWindow, ATypeGoneFromTheCatalogueIsNotCtrlClickedIn) {
    component(1, 100, 100, 77);
    {
        // The script lives just for this block: the message about type 77 comes up during build(),
        // and the Ctrl + click afterwards has to pass without any dialog.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(mbOK, "could not be found in the current component suite");
        build();
    }
    ctrlClick("Comp1");
    EXPECT_FALSE(fmSelectedComponents->isVisible()) << "no empty window opens";
    EXPECT_TRUE(fmSelectedComponents->selection().isEmpty());
}

TEST_F(SelectionWindow, TheListShowsEachMembersGlyphAndDescription) {
    component(1, 100, 100);
    component(2, 200, 100);
    build();
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    const QVector<SelectedComponentsList::Entry>& entries =
        fmSelectedComponents->lbComponentList->entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].caption, "Item 2");
    // Pending layout and paint events are handled first, so that the grab sees the list with both
    // rows in place.
    QCoreApplication::processEvents();
    const QImage shot = fmSelectedComponents->lbComponentList->grab().toImage();
    // Glyphs at (10, 5) and (10, 35), unoutlined; text beside them.
    EXPECT_EQ(shot.pixel(22, 17), Blue);
    EXPECT_EQ(shot.pixel(22, 47), Blue);
    // This pixel is on the top row of the first glyph, 24 pixels right of its left edge. Comp1 is
    // the red member on the plan, so blue here shows that the list draws the glyph without the
    // outline.
    EXPECT_EQ(shot.pixel(34, 5), Blue);
    int dark = 0;
    // The area beside the second glyph is scanned for dark pixels instead of being compared with a
    // fixed picture, so the check does not depend on how a font draws its letters.
    for (int x = 40; x < 120; ++x)
        for (int y = 35; y < 60; ++y)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20) << "the description is written beside its glyph";
}

TEST_F(SelectionWindow, TheListOnScreenFollowsEveryCtrlClickOfALongSelection) {
    // More members than the window has room for: the list scrolls.
    for (int i = 0; i < 40; ++i)
        component(i + 1, 100 + i % 10 * 40, 100 + i / 10 * 40);
    build();
    // The 40 components stand in four rows of ten, 40 pixels apart, from Comp1 at (100, 100) to
    // Comp40 at (460, 220). The band from (90, 90) to (500, 260) holds them all strictly inside.
    band({90, 90}, {500, 260});
    ASSERT_EQ(members().size(), 40);
    QWidget* panel = fmSelectedComponents->plSelectedComponents;
    QScrollArea* area = panel->findChild<QScrollArea*>();
    const QScrollBar* bar = area->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    // The scroll range with all 40 rows is kept here, to be compared once the clicks have left 39.
    const int range = bar->maximum();
    // The list and its bar on screen are what drawing them afresh gives.
    const auto shownAsDrawn = [panel] {
        // The left side is what the screen holds after the window's own partial repaints, the
        // right side a full fresh drawing. QImage equality also looks at the format, so the grab
        // is converted before the two are compared.
        return onScreen(panel) == panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(shownAsDrawn());
    // A row in view out, the last row out, both back in at the end, then the first row out.
    for (const char* name : {"Comp12", "Comp40", "Comp12", "Comp40", "Comp1"}) {
        SCOPED_TRACE(name);
        const QStringList before = members();
        ctrlClick(name);
        // Each click has to change the list, otherwise the screen comparison after it would pass
        // without anything having been redrawn.
        EXPECT_NE(members(), before);
        EXPECT_TRUE(shownAsDrawn());
    }
    // The count runs from 40 to 39 and 38 as Comp12 and Comp40 go out, back to 39 and 40 as they
    // return, and to 39 when Comp1 goes.
    EXPECT_EQ(members().size(), 39);
    EXPECT_LT(bar->maximum(), range) << "one row fewer scrolls less far";
    // Scrolled to the end, the rows that move up under a row taken out are drawn again too.
    user::wheel(area->viewport(), QPoint(50, 50), -100);
    // The next check is only meaningful from the very end of the list, so the test stops here if
    // the wheel did not get there.
    ASSERT_EQ(bar->value(), bar->maximum());
    ctrlClick("Comp2");
    EXPECT_TRUE(shownAsDrawn());
}

TEST_F(SelectionWindow, TheButtonsFollowTheNumberSelected) {
    component(1, 100, 100);
    component(2, 200, 100);
    component(3, 300, 100);
    build();
    const QStringList one = {
        "btUndoLineConnect", "btRelocateComponents",  "btSpaceAlighUnDo",
        "btMoveComponents",  "btSelectAllOfSameType", "btSelectAllOfSameCategory",
        "btSwapComponent",   "btComponentLabel",      "btDeleteSelectedComponents"};
    // With a second member the line, alignment and connecting line controls appear, while the two
    // select-all buttons and the label button, which need a single member, go away.
    const QStringList two = {
        "btLineJoinAll",        "btUndoLineConnect", "plAlignControls",
        "btRelocateComponents", "btSpaceAlighUnDo",  "btDeleteLinesToSelectedComponents",
        "btMoveComponents",     "btSwapComponent",   "btDeleteSelectedComponents"};
    QStringList three = two;
    // Index 3 puts the spacing controls right after plAlignControls. The lists are compared as
    // ordered lists, so the place matters as much as the name.
    three.insert(3, "plSpaceControls");
    ctrlClick("Comp1");
    EXPECT_EQ(shownButtons(), one);
    ctrlClick("Comp2");
    EXPECT_EQ(shownButtons(), two);
    EXPECT_TRUE(fmSelectedComponents->btAlignDo->isEnabled());
    // The undo button is shown but disabled, since nothing has been aligned or spaced yet.
    EXPECT_FALSE(fmSelectedComponents->btSpaceAlighUnDo->isEnabled());
    ctrlClick("Comp3");
    EXPECT_EQ(shownButtons(), three);
    EXPECT_FALSE(fmSelectedComponents->btSpaceDo->isEnabled()) << "no spacing box is checked";
    // The box is set to the opposite of its current state and then back again, so btSpaceDo must
    // follow the box both ways.
    user::tick(fmSelectedComponents->cbSpaceHoriz,
               !fmSelectedComponents->cbSpaceHoriz->isChecked());
    EXPECT_TRUE(fmSelectedComponents->btSpaceDo->isEnabled());
    user::tick(fmSelectedComponents->cbSpaceHoriz,
               !fmSelectedComponents->cbSpaceHoriz->isChecked());
    EXPECT_FALSE(fmSelectedComponents->btSpaceDo->isEnabled());
    // These three are in none of the lists above; they are checked separately because they stay
    // visible with three members selected.
    for (TButton* b : {fmSelectedComponents->btClose, fmSelectedComponents->btLineConfiguration,
                       fmSelectedComponents->btImportHelp})
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
}

// The window can go away through a direct hide() or through its own close button. Both routes must
// empty the selection and put the pictures back to blue; only the button leaves its Tag at 1.
TEST_F(SelectionWindow, EveryHideEndsTheSelectionOnce) {
    component(1, 100, 100);
    component(2, 200, 100);
    build();
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    // Another window's command hides it: the same chain runs.
    fmSelectedComponents->hide();
    EXPECT_TRUE(fmSelectedComponents->selection().isEmpty());
    EXPECT_TRUE(fmSelectedComponents->lbComponentList->entries().isEmpty());
    EXPECT_EQ(corner("Comp1"), Blue);
    EXPECT_EQ(corner("Comp2"), Blue);
    EXPECT_EQ(fmSelectedComponents->btClose->Tag, 0);
    ctrlClick("Comp2");
    EXPECT_EQ(corner("Comp2"), Red) << "a new selection starts red";
    user::click(fmSelectedComponents->btClose);
    EXPECT_FALSE(fmSelectedComponents->isVisible());
    EXPECT_EQ(fmSelectedComponents->btClose->Tag, 1);
    EXPECT_EQ(corner("Comp2"), Blue);
}

TEST_F(SelectionWindow, HidingRecountsTheCircuitCounters) {
    addComponentType(900, "Circuit Counter", 16, QString());
    appendRow(*f->vtPlacedComponents, PlacedComponentRow{.TabLocationTag = 1,
                                                         .ComponentTag = 1,
                                                         .ComponentTypeID = 900,
                                                         .ComponentDescription = "Circuit Counter",
                                                         .LocationX = 100,
                                                         .LocationY = 100,
                                                         .CounterComponentID = 900});
    component(2, 300, 100);
    line(1000000, "Comp1", "Comp2", 7);
    build();
    // A missing counter row reads as -1, so it cannot be mistaken for a counter with no lines.
    const auto count = [this] {
        return f->vtPlacedComponents->locate("ComponentTag", 1)
                   ? f->vtPlacedComponents->asInteger("CounterComponentCount")
                   : -1;
    };
    EXPECT_EQ(count(), 1);
    ctrlClick("Comp2");
    // A second curve to the counter while the window is open is counted when it hides.
    line(1000002, "Comp1", "Comp2", 7);
    // Adding the line's rows leaves the stored count alone. It is still 1 here, which proves that
    // the 2 below comes from the hide.
    EXPECT_EQ(count(), 1);
    fmSelectedComponents->hide();
    EXPECT_EQ(count(), 2);
}

TEST_F(SelectionWindow, DeleteConnectingLinesTakesOnlyLinesBetweenMembers) {
    component(1, 100, 100); // A
    component(2, 200, 100); // B
    component(3, 300, 100); // C
    component(4, 400, 100); // D
    // Each line takes two rows, one for each end, tagged with the given number and the next one:
    // this line has rows 1000000 and 1000001. The three lines together make six rows.
    line(1000000, "Comp1", "Comp2");
    line(1000002, "Comp2", "Comp4");
    line(1000004, "Comp1", "Comp3", CablePathKind, "P1");
    build();
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    ctrlClick("Comp3");
    user::click(fmSelectedComponents->btDeleteLinesToSelectedComponents);
    EXPECT_FALSE(f->vtPlacedLines->locate("LineTag", 1000000));
    EXPECT_FALSE(f->vtPlacedLines->locate("LineTag", 1000001));
    EXPECT_FALSE(page->hasItem("LineEnd1000001"));
    // Of six rows only the two of A-B are gone. B-D stays because D is not selected, and the cable
    // path A-C stays although both of its ends are members.
    EXPECT_EQ(f->vtPlacedLines->recordCount(), 4);
    // The command adds 10 to the tally, and the window stays open because the members themselves
    // are still on the plan.
    EXPECT_EQ(f->Tag, tally0 + 10);
    EXPECT_TRUE(fmSelectedComponents->isVisible());
}

// The project's last line is a cable path: once it is deleted with its component, the next paint
// of the plan leaves no row of it in the cable lines table.
TEST_F(SelectionWindow, DeletingTheLastCablePathEmptiesTheCableLines) {
    component(1, 100, 100);
    component(2, 300, 100);
    line(1000000, "Comp1", "Comp2", CablePathKind, "P1");
    build();
    VirtualTable& cableLines = *fmCableCalculations->vtCableLines;
    // Grabbing the surface paints it at once, and the paint is what brings the cable lines table
    // in step with the placed lines. The check after it makes sure there is a row to lose.
    page->surface()->grab();
    ASSERT_EQ(cableLines.recordCount(), 1);
    ctrlClick("Comp1");
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(mbYes, "Ok to Delete Selected Components ?");
        user::click(fmSelectedComponents->btDeleteSelectedComponents);
    }
    // The deletion must have taken the path's rows before the second paint, or the check after
    // that paint would say nothing about an empty project.
    ASSERT_TRUE(f->vtPlacedLines->isEmpty());
    page->surface()->grab();
    EXPECT_EQ(cableLines.recordCount(), 0);
}

TEST_F(SelectionWindow, DeleteComponentsTakesTheirLabelsAndEveryAttachedLine) {
    component(1, 100, 100);     // A
    component(2, 200, 100);     // B
    component(3, 300, 100);     // C
    component(4, 400, 100);     // D
    component(5, 100, 40, 903); // A's label
    line(1000000, "Comp1", "Comp2");
    line(1000002, "Comp2", "Comp4");
    line(1000004, "Comp1", "Comp3", CablePathKind, "P1");
    line(1000006, "Comp1", "Comp5", LabelLineKind);
    line(1000008, "Comp3", "Comp4");
    build();
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    {
        ScriptedDialogs dialogs;
        // The first pass gives the whole text, including the note on cable paths, and answers No;
        // the second gives just the question and answers Yes.
        dialogs.expectMessageText(mbNo, "Ok to Delete Selected Components ?\n\n* Including any "
                                        "on Cable Paths");
        user::click(fmSelectedComponents->btDeleteSelectedComponents);
    }
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), 5) << "No changes nothing";
    EXPECT_TRUE(fmSelectedComponents->isVisible());
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(mbYes, "Ok to Delete Selected Components ?");
        user::click(fmSelectedComponents->btDeleteSelectedComponents);
    }
    // Comp5 was never selected. It goes because it is A's label, joined to A by the label line.
    for (const char* name : {"Comp1", "Comp2", "Comp5"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(f->vtPlacedComponents->locate("Name", QString(name)));
        EXPECT_FALSE(page->hasItem(name));
    }
    EXPECT_TRUE(f->vtPlacedComponents->locate("Name", QString("Comp3")));
    EXPECT_TRUE(f->vtPlacedComponents->locate("Name", QString("Comp4")));
    // Five lines made ten rows. Four of the lines touch A or B and lose both ends, cable path
    // included, which leaves the two rows of C-D.
    ASSERT_EQ(f->vtPlacedLines->recordCount(), 2) << "only C-D is left";
    EXPECT_TRUE(f->vtPlacedLines->locate("LineTag", 1000008));
    EXPECT_FALSE(page->hasItem("LineEnd1000005")) << "the cable path's end on C went too";
    // The tally grows by 10 for the whole command, not for each component or line it removes.
    EXPECT_EQ(f->Tag, tally0 + 10);
    EXPECT_FALSE(fmSelectedComponents->isVisible());
    EXPECT_TRUE(fmSelectedComponents->selection().isEmpty());
}

TEST_F(SelectionWindow, ThePlanFrameSelectsFromCornerToFarCorner) {
    f->vtPlanDetails->edit();
    // The frame runs from (10, 20) to (424, 324), the far corner being the stored (400, 300) plus
    // 24 each way. Comp1 at (11, 21) and Comp2 at (423, 323) are one pixel inside; Comp3 at x =
    // 424 and Comp4 at x = 10 lie on the edge and stay out.
    f->vtPlanDetails->setValue("CornerTLX", 10);
    f->vtPlanDetails->setValue("CornerTLY", 20);
    f->vtPlanDetails->setValue("CornerBRX", 400);
    f->vtPlanDetails->setValue("CornerBRY", 300);
    f->vtPlanDetails->post();
    component(1, 11, 21);
    component(2, 423, 323);
    component(3, 424, 100);
    component(4, 10, 100);
    build();
    user::click(f->btPlanFrameMenu);
    user::chooseInMenu(f->puPlanFrameSize, f->MoveComponentsinPlanFrametoAnotherPlan1);
    ASSERT_TRUE(fmSelectedComponents->isVisible());
    EXPECT_EQ(members(), QStringList({"Comp1", "Comp2"}));
    EXPECT_EQ(f->lbStartX->text(), "10") << "the frame is kept until the next release";
    EXPECT_EQ(f->lbEndY->text(), "324");
}

TEST_F(SelectionWindow, CtrlDragScrollsAPlanWithAPicture) {
    picture = "plan.png";
    writePicture("TabImages/plan.png", QSize(1600, 1200), Qt::white);
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("TabSheetImage", picture);
    f->vtPlanDetails->post();
    build();
    window_mouse::move(viewport(), {500, 300});
    window_mouse::press(viewport(), {500, 300}, Qt::LeftButton, Qt::ControlModifier);
    window_mouse::move(viewport(), {480, 300});
    window_mouse::move(viewport(), {460, 300});
    window_mouse::release(viewport(), {460, 300}, Qt::LeftButton, Qt::ControlModifier);
    // The pointer went 40 pixels left in two steps of 20, so the view moves 40 to the right.
    // Measuring the second step from the press and adding it to the first would give 60.
    EXPECT_EQ(page->scrollPosition(), QPoint(40, 0));
    EXPECT_EQ(page->surface()->Tag, 0);
}

TEST_F(SelectionWindow, CtrlDragDoesNotScrollAPlanWithoutPicture) {
    build();
    // The position is set to the origin first, so that any scrolling by the drag would show in the
    // final check.
    page->setScrollPosition({0, 0});
    window_mouse::move(viewport(), {500, 300});
    window_mouse::press(viewport(), {500, 300}, Qt::LeftButton, Qt::ControlModifier);
    // This is checked with the button still down: without a picture, the press itself must not
    // start a scroll.
    EXPECT_EQ(page->surface()->Tag, 0);
    window_mouse::move(viewport(), {460, 300});
    window_mouse::release(viewport(), {460, 300}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(page->scrollPosition(), QPoint(0, 0));
}

// ------------------------------------------------------------------------------ markers' menu

class MarkerMenu : public SelectionWindow {
protected:
    // Places the pair of markers and the distance between them as rows only, so it has to run
    // before build() makes the page from those rows.
    void markers(double metres) {
        component(1, 100, 100, 901);
        component(2, 300, 100, 901);
        f->vtPlanDetails->edit();
        f->vtPlanDetails->setValue("MeasurementMtrs", metres);
        f->vtPlanDetails->post();
    }
    // A right click on the first marker opens the menu; the menu is returned shown.
    void openMenu() {
        const QPoint at = page->shownItemPosition("Comp1") + QPoint(12, 12);
        // The pointer first rests on the bare plan, so that the next move really enters the marker
        // as a hand would.
        window_mouse::move(viewport(), QPoint(2, 2));
        window_mouse::move(viewport(), at);
        window_mouse::press(viewport(), at, Qt::RightButton);
        // The menu must open on the press and survive the release. A failed ASSERT leaves only
        // this helper, not the test that called it.
        ASSERT_TRUE(f->puMeasurementMarkers->isVisible());
        window_mouse::release(viewport(), at, Qt::RightButton);
        ASSERT_TRUE(f->puMeasurementMarkers->isVisible());
    }
    void choose(QAction* item) { user::chooseInMenu(f->puMeasurementMarkers, item); }
    double metres() {
        // Finding the plan's row first makes it the current one; asFloat() reads whichever row the
        // table stands on.
        EXPECT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 1));
        return f->vtPlanDetails->asFloat("MeasurementMtrs");
    }
    int markerCount() const {
        int n = 0;
        for (const char* name : {"Comp1", "Comp2"})
            n += f->vtPlacedComponents->locate("Name", QString(name)) ? 1 : 0;
        return n;
    }
};

TEST_F(MarkerMenu, DeletingAsksAndRemovesThePair) {
    struct Case {
        const char* name;
        bool confirm;
        QVector<int> answers;
        int markersLeft;
        double metresLeft;
    };
    // The first answer goes to the menu's question, the rest to one question for each marker in
    // turn. A No to the first marker stops everything, with 2 markers and 5 metres left. A No to
    // the second comes after the first marker is gone, so 1 marker is left and the scale is
    // already 0.
    const Case cases[] = {
        {"confirmation off: one question", false, {mbYes}, 0, 0},
        {"confirmation on: three questions", true, {mbYes, mbYes, mbYes}, 0, 0},
        {"No to the first marker keeps both and the scale", true, {mbYes, mbNo}, 2, 5},
        {"No to the second marker keeps it", true, {mbYes, mbYes, mbNo}, 1, 0},
        {"No to the menu's question", false, {mbNo}, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // By code: the pages taken down to be built again from the rows, as a project read does.
        f->DeleteAllPlanTabs();
        f->vtPlacedComponents->emptyTable();
        // Markers and distance are set anew for every case, since the case before may have removed
        // the pair and zeroed the distance.
        markers(5);
        build();
        // The setting outlasts a case, so it is written each time, whether it is to be on or off.
        settings_window::tick(fmComponentView->cbConfirmComponentDelete, c.confirm);
        settings_window::close();
        openMenu();
        ScriptedDialogs dialogs;
        dialogs.expectMessageText(c.answers[0], "Ok to Delete Measurement Markers ?");
        for (int i = 1; i < c.answers.size(); ++i)
            dialogs.expectMessageText(c.answers[i], "Ok to Delete this component ?");
        choose(f->puDeleteMeasurementMarkers);
        // The number of dialogs shown must match too: after a No, no further question may follow.
        EXPECT_EQ(dialogs.shown().size(), c.answers.size());
        EXPECT_EQ(markerCount(), c.markersLeft);
        EXPECT_EQ(metres(), c.metresLeft);
    }
}

TEST_F(MarkerMenu, ACablePathBlocksTheDeletion) {
    markers(5);
    component(3, 500, 100);
    line(1000000, "Comp3", "Comp1", MeasurementItemKind);
    line(1000002, "Comp3", "Comp2", CablePathKind, "P1");
    build();
    openMenu();
    ScriptedDialogs dialogs;
    // The one scripted dialog is the refusal with its OK button, so no question about deleting is
    // expected before it.
    dialogs.expectMessageText(mbOK, "Measurement Markers cannot be deleted while the are Cable "
                                    "Paths defined on this plan");
    choose(f->puDeleteMeasurementMarkers);
    EXPECT_EQ(markerCount(), 2);
    EXPECT_EQ(metres(), 5);
}

TEST_F(MarkerMenu, CablePathEntriesShowThePlansPathsAndTheProjectSummary) {
    markers(5);
    component(3, 500, 100);
    component(4, 700, 100);
    // The path joins two ordinary components and touches neither marker; the menu entries are
    // about the whole plan and not the marker clicked.
    line(1000000, "Comp3", "Comp4", CablePathKind, "Riser A");
    build();
    openMenu();
    EXPECT_TRUE(f->puViewAllCablePathsforThisPlan->isVisible());
    ASSERT_TRUE(f->puViewAllCablePathsforThisPlan->isEnabled());
    EXPECT_TRUE(f->puViewAllCablePathsforThisPlan->text().startsWith("Cable Path Details - "));
    choose(f->puViewAllCablePathsforThisPlan);
    ASSERT_TRUE(fmCableCalculations->isVisible());
    EXPECT_EQ(fmCableCalculations->pcCablePathDetails->currentWidget(),
              fmCableCalculations->tsAllCablePaths);
    EXPECT_TRUE(fmCableCalculations->vtCablePathsForPlan->locate("CablePathID", "Riser A"));
    // The calculations window is put away before the plan is right-clicked again for the second
    // entry.
    fmCableCalculations->hide();

    openMenu();
    EXPECT_TRUE(f->puSummaryofallProjectCablePaths->isVisible());
    choose(f->puSummaryofallProjectCablePaths);
    // Unlike the first entry, this one leads to a tab on the main window and fills a summary table
    // there.
    EXPECT_EQ(f->pcPriceInformation->currentWidget(), f->tsCablePathSummary);
    EXPECT_TRUE(f->vtCablePathSummary->locate("CablePathID", "Riser A"));
}

TEST_F(MarkerMenu, ShowingTheDimensionSelectsTheMarkersAndPresetsTheLineTool) {
    // A distance with a fraction shows that the line text keeps the decimals: 12.5 becomes "12.5
    // mtrs".
    markers(12.5);
    build();
    openMenu();
    choose(f->puShowMeasurementDimensiononPlan);
    ASSERT_TRUE(fmSelectedComponents->isVisible());
    // The menu entry can select markers, although a band passes over them and a Ctrl + click does
    // not take them.
    EXPECT_EQ(members(), QStringList({"Comp1", "Comp2"}));
    EXPECT_EQ(corner("Comp1"), Red);
    EXPECT_TRUE(fmLineConfiguration->isVisible());
    EXPECT_EQ(fmLineConfiguration->cbLinePath->currentIndex(), 6);
    EXPECT_EQ(fmLineConfiguration->cbLineStyle->currentIndex(), 0);
    EXPECT_EQ(fmLineConfiguration->edLineWidth->text(), "0");
    EXPECT_EQ(fmLineConfiguration->edLineText->text(), "12.5 mtrs");
    EXPECT_EQ(f->puShowMeasurementDimensiononPlan->Tag, 0);
    // Two ordinary members would show both of these buttons; with the markers selected through the
    // menu they stay hidden.
    EXPECT_FALSE(fmSelectedComponents->btSwapComponent->isVisible());
    EXPECT_FALSE(fmSelectedComponents->btMoveComponents->isVisible());
}

TEST_F(MarkerMenu, MarkersAreNeverCtrlClickedIntoTheSelection) {
    markers(5);
    build();
    ctrlClick("Comp1");
    EXPECT_FALSE(fmSelectedComponents->isVisible());
    EXPECT_TRUE(fmSelectedComponents->selection().isEmpty());
}

} // namespace
