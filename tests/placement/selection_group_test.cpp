// The selection window's group commands on a shown plan: aligning, spacing, undo and the
// arrow-key mode; moving the members to another plan or a new one; swapping their type. The
// members are Ctrl-clicked in through the plan's viewport; rows, pictures and the tally are
// checked.
#include "placement/selection_window_fixture.h"

#include "platform/table/table_field.h"
#include "project/project_file_reader.h"
#include "project/project_file_writer.h"
#include "project/project_save.h"
#include "project/project_table_fill.h"
#include "support/project_data_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/user_input.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

using namespace selection_window;

// Adds readers for rows and pictures, and key events, to the window fixture; the move and swap
// tests build on it. The row readers move the table's cursor, and several tests go on reading
// fields from the row where it stops.
class GroupCommands : public SelectionWindow {
protected:
    // Leaves the cursor on the component's row. A missing name is reported but does not stop the
    // test, so the point returned then means nothing.
    QPoint placedAt(const QString& name) {
        EXPECT_TRUE(f->vtPlacedComponents->locate("Name", name));
        return QPoint(f->vtPlacedComponents->asInteger("LocationX"),
                      f->vtPlacedComponents->asInteger("LocationY"));
    }
    QPoint endAt(int tag) {
        EXPECT_TRUE(f->vtPlacedLines->locate("LineTag", tag));
        return QPoint(f->vtPlacedLines->asInteger("LocationX"),
                      f->vtPlacedLines->asInteger("LocationY"));
    }
    // Where a picture stands in the viewport of its plan.
    QPoint shownAt(PlanPage* on, const QString& name) const {
        // The scrolled plan position, as the viewport shows it.
        return on->hasItem(name) ? on->shownItemPosition(name) : QPoint(-9999, -9999);
    }
    // A key pressed and let go on the selection window, made active as a click on it makes it;
    // a held key repeats its press.
    void key(int k, bool autoRepeat = false) {
        // The window has to be active first, because Qt hands a key sent to a window on to the
        // widget that has the focus there.
        user::activateWindowOf(fmSelectedComponents);
        QWindow* window = fmSelectedComponents->windowHandle();
        QTest::simulateEvent(window, true, k, Qt::NoModifier, QString(), autoRepeat);
        QTest::simulateEvent(window, false, k, Qt::NoModifier, QString(), autoRepeat);
    }
    // Gives the current row of the plan table a picture file of 1600 x 1200. The cursor has to be
    // on the wanted plan, and the call has to come before the pages are built, since they are
    // built from the row.
    void withPicture() {
        picture = "plan.png";
        writePicture("TabImages/plan.png", QSize(1600, 1200), Qt::white);
        f->vtPlanDetails->edit();
        f->vtPlanDetails->setValue("TabSheetImage", picture);
        f->vtPlanDetails->post();
    }
};

// ------------------------------------------------------------------------------ align, space

TEST_F(GroupCommands, AligningMovesPicturesAndEndsOnAScrolledPlanAndUndoes) {
    withPicture();
    component(1, 300, 300);
    component(2, 400, 350);
    component(3, 500, 420);
    line(1000000, "Comp1", "Comp3");
    build();
    // Scrolling before the commands separates plan positions from viewport positions. A picture
    // placed without regard to the scroll would end up 100 to the side and 50 up or down from
    // where it belongs.
    page->setScrollPosition({100, 50});
    ASSERT_EQ(page->scrollPosition(), QPoint(100, 50));
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    ctrlClick("Comp3");
    // Taken after the Ctrl-clicks, so that only what the alignment adds to the tally is counted.
    const int before = f->Tag;
    user::tick(fmSelectedComponents->cbAlignHoriz,
               !fmSelectedComponents->cbAlignHoriz->isChecked());
    EXPECT_FALSE(fmSelectedComponents->cbAlignVert->isChecked()) << "the boxes are exclusive";
    user::click(fmSelectedComponents->btAlignDo);
    // Horizontal alignment gives the members the Y of the first one, 300, and leaves each X alone.
    EXPECT_EQ(placedAt("Comp2"), QPoint(400, 300));
    EXPECT_EQ(placedAt("Comp3"), QPoint(500, 300));
    // The row says (500, 300). Less the scroll of (100, 50), the viewport shows it at (400, 250).
    EXPECT_EQ(shownAt(page, "Comp3"), QPoint(400, 250));
    // The end sits 4 in from the component's corner both ways: 500 + 4 and 300 + 4. In the
    // viewport that is (404, 254).
    EXPECT_EQ(endAt(1000001), QPoint(504, 304)) << "centred on its component";
    EXPECT_EQ(shownAt(page, "LineEnd1000001"), QPoint(404, 254));
    EXPECT_EQ(endAt(1000000), QPoint(0, 0)) << "the first member does not move";
    EXPECT_EQ(f->Tag - before, 2 + 1) << "two members and one attached end";
    // Align stays disabled until the step is undone.
    EXPECT_FALSE(fmSelectedComponents->btAlignDo->isEnabled());
    EXPECT_TRUE(fmSelectedComponents->btSpaceAlighUnDo->isEnabled());

    user::click(fmSelectedComponents->btSpaceAlighUnDo);
    EXPECT_EQ(placedAt("Comp2"), QPoint(400, 350));
    EXPECT_EQ(placedAt("Comp3"), QPoint(500, 420));
    EXPECT_EQ(shownAt(page, "Comp2"), QPoint(300, 300));
    // There is one step to undo. Once it is spent, both the align and the space command are open
    // again.
    EXPECT_FALSE(fmSelectedComponents->btSpaceAlighUnDo->isEnabled());
    EXPECT_TRUE(fmSelectedComponents->btAlignDo->isEnabled());
    EXPECT_TRUE(fmSelectedComponents->btSpaceDo->isEnabled());
}

TEST_F(GroupCommands, SpacingKeepsTheFirstMemberRed) {
    // Selected right to left: the red first member is the rightmost.
    component(1, 400, 100);
    // Along X the order is Comp2 at 100, Comp3 at 130, Comp1 at 400, which differs from the order
    // of selection.
    component(2, 100, 100);
    component(3, 130, 100);
    build();
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    ctrlClick("Comp3");
    user::tick(fmSelectedComponents->cbSpaceHoriz,
               !fmSelectedComponents->cbSpaceHoriz->isChecked());
    user::click(fmSelectedComponents->btSpaceDo);
    // The outer two keep their places and the middle one goes halfway between them: (100 + 400) /
    // 2 = 250.
    EXPECT_EQ(placedAt("Comp3"), QPoint(250, 100));
    // Spacing works by position, but the member list has to keep the order in which the components
    // were clicked.
    EXPECT_EQ(members(), QStringList({"Comp1", "Comp2", "Comp3"}));
    EXPECT_FALSE(fmSelectedComponents->btSpaceDo->isEnabled());
    // A swap after the spacing outlines the first member in Distance order red.
    f->plSelectedComponent->Tag = 5;
    // Together with the Tag set above, this stands for a type picked in the palette;
    // SwapCommands::choose() does the same two steps.
    f->btSelectHelp->hide();
    user::click(fmSelectedComponents->btSwapComponent);
    EXPECT_EQ(corner("Comp1"), Red);
    EXPECT_EQ(corner("Comp2"), Magenta);
    EXPECT_EQ(corner("Comp3"), Magenta);
}

TEST_F(GroupCommands, ArrowKeysNudgeEveryMemberUntilAnotherKey) {
    component(1, 100, 100);
    component(2, 200, 150);
    build();
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    // Sent before the mode is switched on, to show that an arrow key alone moves nothing.
    key(Qt::Key_Right);
    EXPECT_EQ(placedAt("Comp1"), QPoint(100, 100)) << "no mode, no move";
    user::click(fmSelectedComponents->btRelocateComponents);
    EXPECT_FALSE(fmSelectedComponents->btRelocateComponents->isEnabled());
    // One press and two repeats to the right add 3 to X, and one press up takes 1 from Y. So (100,
    // 100) becomes (103, 99), and (200, 150) becomes (203, 149).
    key(Qt::Key_Right);
    key(Qt::Key_Right, true);
    key(Qt::Key_Right, true);
    key(Qt::Key_Up);
    EXPECT_EQ(placedAt("Comp1"), QPoint(103, 99));
    EXPECT_EQ(placedAt("Comp2"), QPoint(203, 149));
    // The picture has to follow the row. The page is not scrolled in this test.
    EXPECT_EQ(page->itemRect("Comp2").topLeft(), QPoint(203, 149));
    // A key that is no arrow ends the mode, which shows in the button being enabled again. The
    // Left key after it must then change nothing.
    key(Qt::Key_A);
    EXPECT_TRUE(fmSelectedComponents->btRelocateComponents->isEnabled());
    key(Qt::Key_Left);
    EXPECT_EQ(placedAt("Comp1"), QPoint(103, 99)) << "the mode has ended";
}

TEST_F(GroupCommands, SpaceEndsTheArrowKeyModeWithoutPressingAnything) {
    component(1, 100, 100);
    // Two members, so the window shows its align boxes.
    component(2, 200, 150);
    build();
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    // The disabled relocate button is the sign that the mode is on, and these checks read the mode
    // from it.
    TfmSelectedComponents* w = fmSelectedComponents;
    user::click(w->btRelocateComponents);
    ASSERT_FALSE(w->btRelocateComponents->isEnabled());
    // The focus is where the user left it, on a tick box clicked in the mode (a click is no
    // key: the mode stays on).
    user::tick(w->cbAlignVert, !w->cbAlignVert->isChecked());
    ASSERT_FALSE(w->btRelocateComponents->isEnabled());
    // Read after the click on the box, so that the later comparison shows whether Space toggled it
    // once more.
    const bool ticked = w->cbAlignVert->isChecked();
    // Keys go where the focus is, as the window system sends them.
    ASSERT_EQ(QApplication::focusWidget(), w->cbAlignVert);
    // Qt buttons go down when Space is pressed and click when it is released. Press and release
    // are sent apart so that the state between them can be checked.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(w->btRelocateComponents->isEnabled());
    // The focus has moved from the tick box to the relocate button during the press, so the
    // release below arrives at a different widget from the one that was pressed.
    EXPECT_TRUE(w->btRelocateComponents->hasFocus());
    EXPECT_FALSE(w->cbAlignVert->isDown());
    EXPECT_FALSE(w->btRelocateComponents->isDown());
    // A Qt button clicks on this release only if it is down. Neither is, so the box keeps its tick
    // and the mode is not started again.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(w->cbAlignVert->isDown());
    EXPECT_EQ(w->cbAlignVert->isChecked(), ticked);
    // Not started again by the same key: the arrow keys move nothing.
    EXPECT_TRUE(w->btRelocateComponents->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(placedAt("Comp1"), QPoint(100, 100));
    EXPECT_EQ(placedAt("Comp2"), QPoint(200, 150));
}

// ------------------------------------------------------------------------------ moving

class MoveCommands : public GroupCommands {
protected:
    // Adds only the row of a second plan. Its page does not exist until buildBoth() makes it, and
    // the menu test depends on that difference.
    void SetUp() override {
        GroupCommands::SetUp();
        addPlanRow(2, "Upstairs", QString(), 1600, 1200, 0, 0, "100%");
    }
    // Both plans' pages; the first is active.
    void buildBoth() {
        build();
        withoutQtWarningCheck([&] {
            // By code: a plan page built from its row, as opening a project builds it.
            f->AddPlanTab(PlanRow{.TabSheetNumber = 2,
                                  .ImageWidth = 1600,
                                  .ImageHeight = 1200,
                                  .ImageZoom = "100%"},
                          QString(), false);
            QCoreApplication::processEvents();
        });
        // Adding a tab makes it the active one, so the new page has to be picked up here, before
        // the first tab is shown again.
        upstairs = f->ActivePlanPage();
        // The first plan's tab clicked.
        user::showTab(f->pcPlans, page);
        ASSERT_EQ(f->ActivePlanPage(), page);
        // Puts the cursor back on the first plan's row, to match the page now shown.
        f->vtPlanDetails->locate("TabSheetNumber", 1);
        // The starting tally is taken last, so that building the pages does not count towards a
        // move.
        tally0 = f->Tag;
    }
    // Opens the popup, reads its captions in order and closes it without choosing, so the
    // selection is still there afterwards.
    QStringList menu() {
        user::click(fmSelectedComponents->btMoveComponents);
        QStringList items;
        for (QAction* a : fmSelectedComponents->puMoveComponents->actions())
            items << a->text();
        fmSelectedComponents->puMoveComponents->hide();
        return items;
    }
    // Chooses by the item's Tag: the number of the target plan, or 0 for a new plan. Each action
    // in the popup has to be a TMenuItem, because the cast is not checked.
    void moveTo(int tag) {
        user::click(fmSelectedComponents->btMoveComponents);
        for (QAction* a : fmSelectedComponents->puMoveComponents->actions())
            if (static_cast<TMenuItem*>(a)->Tag == tag)
                return user::chooseInMenu(fmSelectedComponents->puMoveComponents, a);
        // Reached only when no item matched, since choosing one returns from the loop.
        ADD_FAILURE() << "no item with Tag " << tag;
    }
    // Gives the plan number in the row, or -1 when there is no such row, which is how the tests
    // recognise a deleted line. When found, the cursor stays on the row for further reads.
    int planOf(const QString& table, int tag) {
        VirtualTable& t = table == "comps" ? *f->vtPlacedComponents : *f->vtPlacedLines;
        const bool found =
            table == "comps" ? t.locate("ComponentTag", tag) : t.locate("LineTag", tag);
        return found ? t.asInteger("TabLocationTag") : -1;
    }
    // Set by buildBoth() and null until then.
    PlanPage* upstairs = nullptr;
};

TEST_F(MoveCommands, TheMenuOffersTheOtherPlansAndANewOne) {
    component(1, 100, 100);
    // Only the first page is built here. The row of Upstairs already exists, yet the menu does not
    // offer that plan: it goes by the pages, not the rows.
    build();
    ctrlClick("Comp1");
    EXPECT_EQ(menu(), QStringList({"Move to: A New Plan with same image"}));
    // Closes the window first, so that no selection is held on a page about to be deleted.
    fmSelectedComponents->hide();
    // By code: the pages taken down to be built again from the rows, as a project read does.
    f->DeleteAllPlanTabs();
    buildBoth();
    ctrlClick("Comp1");
    EXPECT_EQ(menu(), QStringList({"Move to: A New Plan with same image", "Move to: Upstairs"}));
}

TEST_F(MoveCommands, MembersTakeTheirLinesAndLabelsAlong) {
    // One green pixel in the top-left corner of a blue square makes the direction of a turn
    // visible after the move.
    QImage arrow(25, 25, QImage::Format_RGB32);
    arrow.fill(Qt::blue);
    arrow.setPixel(0, 0, qRgb(0, 255, 0));
    ASSERT_TRUE(arrow.save(pathOf("Images/arrow.png")));
    addComponentType(6, "Arrow", 25, "arrow.png");
    addComponent(1, 1, 6, 300, 120, 270); // A, turned
    component(2, 200, 100);               // B
    component(3, 400, 100);               // C stays
    component(5, 300, 60, 903);           // A's label
    line(1000000, "Comp1", "Comp2");      // moves
    line(1000002, "Comp1", "Comp3");      // crosses: deleted
    line(1000004, "Comp2", "Comp2");      // a loop on B: moves
    line(1000006, "Comp1", "Comp5", LabelLineKind);
    line(1000008, "Comp3", "Comp3"); // stays
    buildBoth();
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    moveTo(2);

    // The target plan is brought to the front, and the selection window closes with nothing
    // selected.
    EXPECT_EQ(f->ActivePlanPage(), upstairs);
    EXPECT_FALSE(fmSelectedComponents->isVisible());
    EXPECT_TRUE(fmSelectedComponents->selection().isEmpty());
    // The label, 5, was never clicked. It comes along because its leader line ends on Comp1.
    for (const int tag : {1, 2, 5}) {
        SCOPED_TRACE(tag);
        const QString name = "Comp" + QString::number(tag);
        EXPECT_EQ(planOf("comps", tag), 2);
        // Reads from the row that planOf() has just found, so the order of these two checks
        // matters.
        EXPECT_EQ(f->vtPlacedComponents->asString("TabDescription"), "Upstairs");
        EXPECT_TRUE(upstairs->hasItem(name));
        EXPECT_FALSE(page->hasItem(name));
    }
    EXPECT_EQ(placedAt("Comp1"), QPoint(300, 120)) << "position and name kept";
    EXPECT_EQ(upstairs->itemRect("Comp1").topLeft(), QPoint(300, 120));
    EXPECT_EQ(planOf("comps", 3), 1);
    // Both ends have to change plan, in the rows and in the pictures. The three lines are A-B, B's
    // loop and the leader.
    for (const int tag : {1000000, 1000001, 1000004, 1000005, 1000006, 1000007}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(planOf("lines", tag), 2);
        EXPECT_TRUE(upstairs->hasItem("LineEnd" + QString::number(tag)));
        EXPECT_FALSE(page->hasItem("LineEnd" + QString::number(tag)));
    }
    // One end was on a moving member and the other on Comp3, which stays. A line cannot span two
    // plans, so both rows go.
    EXPECT_EQ(planOf("lines", 1000002), -1) << "the line to C is deleted";
    EXPECT_EQ(planOf("lines", 1000003), -1);
    EXPECT_EQ(planOf("lines", 1000008), 1);
    // Turned by three quarter turns clockwise: the top-left corner is at the bottom left.
    const QImage turned = upstairs->itemPicture("Comp1");
    EXPECT_EQ(turned.pixel(0, 24), qRgb(0, 255, 0));
    EXPECT_EQ(turned.pixel(0, 0), Blue);
    // 10 for the deleted line, 1 for each of the six ends and three components posted.
    EXPECT_EQ(f->Tag - tally0, 10 + 6 + 3);
}

TEST_F(MoveCommands, ANewPlanCopiesTheFrameAndLegendOfAScrolledSource) {
    // Adding the second plan may have left the cursor elsewhere, and withPicture() and the edits
    // below change the current row.
    f->vtPlanDetails->locate("TabSheetNumber", 1);
    withPicture();
    f->vtPlanDetails->edit();
    // Six different positions, so that a corner copied into the wrong field would show up. They
    // have to be in the row before buildBoth() builds the page from it.
    f->vtPlanDetails->setValue("CornerTLX", 30);
    f->vtPlanDetails->setValue("CornerTLY", 40);
    f->vtPlanDetails->setValue("CornerBRX", 900);
    f->vtPlanDetails->setValue("CornerBRY", 700);
    f->vtPlanDetails->setValue("LegendTLX", 950);
    f->vtPlanDetails->setValue("LegendTLY", 20);
    f->vtPlanDetails->post();
    component(1, 300, 300);
    buildBoth();
    // The next plan takes its number from this Tag: 1 and 2 are in use, and the page made below is
    // expected to carry 3.
    f->pcPlans->Tag = 3;
    // With this scroll the frame corner at (30, 40) is shown at (-70, -10). The new plan has to
    // get the plan position, not the shown one.
    page->setScrollPosition({100, 50});
    ctrlClick("Comp1");
    withoutQtWarningCheck([&] { moveTo(0); });
    PlanPage* made = f->ActivePlanPage();
    ASSERT_NE(made, page);
    ASSERT_NE(made, upstairs);
    EXPECT_EQ(made->Tag, 3);
    EXPECT_EQ(f->pcPlans->tabText(f->pcPlans->indexOf(made)), "New Plan");
    // Leaves the cursor on the new plan's row, from which the checks through plans read.
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 3));
    const VirtualTable& plans = *f->vtPlanDetails;
    EXPECT_EQ(plans.asString("TabSheetImage"), "plan.png");
    EXPECT_EQ(plans.asInteger("ImageWidth"), 1600);
    EXPECT_EQ(QPoint(plans.asInteger("CornerTLX"), plans.asInteger("CornerTLY")), QPoint(30, 40));
    EXPECT_EQ(QPoint(plans.asInteger("CornerBRX"), plans.asInteger("CornerBRY")), QPoint(900, 700));
    EXPECT_EQ(QPoint(plans.asInteger("LegendTLX"), plans.asInteger("LegendTLY")), QPoint(950, 20));
    EXPECT_EQ(made->itemRect("ExportTopLeft").topLeft(), QPoint(30, 40));
    EXPECT_EQ(made->itemRect("LegendCorner").topLeft(), QPoint(950, 20));
    EXPECT_EQ(planOf("comps", 1), 3);
    EXPECT_EQ(f->vtPlacedComponents->asString("TabDescription"), "New Plan");
    EXPECT_TRUE(made->hasItem("Comp1"));
}

TEST_F(MoveCommands, AMovedProjectReadsBackWithTheSameRows) {
    component(1, 300, 120);
    component(2, 200, 100);
    line(1000000, "Comp1", "Comp2");
    buildBoth();
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    moveTo(2);
    // Takes the project after the move through the text of a project file and back into a second,
    // empty set of tables.
    const QStringList written = projectFileLines(projectFileValuesOf(*f), *f);
    StagedProject staged;
    ProjectReadError error;
    ASSERT_TRUE(parseProjectFile(written, {200, 1000, 700, 150}, staged, error))
        << error.reason.toStdString();
    ProjectDataFixture opened;
    const VirtualTable &comps = *opened.vtPlacedComponents, &lines = *opened.vtPlacedLines;
    // The opened project gets the same component type tables before its rows are filled in, so
    // both sides refer to the same types.
    opened.vtComponents = f->vtComponents;
    opened.vtSubComponents = f->vtSubComponents;
    fillProjectTables(staged, opened);
    // Turns a table into sorted lines of the named fields, so that two tables compare equal
    // whatever the order of their rows.
    auto rowsOf = [](const VirtualTable& t, const QStringList& fields) {
        QStringList rows;
        for (int r = 0; r < t.recordCount(); ++r) {
            QStringList values;
            for (const QString& field : fields)
                values << TableField(t, field).textAt(t, r);
            rows << values.join(',');
        }
        rows.sort();
        return rows;
    };
    const QStringList compFields = {"TabLocationTag", "TabDescription", "ComponentTag",
                                    "Name",           "LocationX",      "LocationY"};
    const QStringList lineFields = {"TabLocationTag", "LineTag",   "OtherEndTag",
                                    "ComponentLink",  "LocationX", "LocationY"};
    EXPECT_EQ(rowsOf(comps, compFields), rowsOf(*f->vtPlacedComponents, compFields));
    EXPECT_EQ(rowsOf(lines, lineFields), rowsOf(*f->vtPlacedLines, lineFields));
    // The comparisons above would also hold if nothing had moved. This one makes sure that both
    // components were read back on plan 2.
    EXPECT_EQ(rowsOf(comps, {"TabLocationTag"}), QStringList({"2", "2"}));
}

// ------------------------------------------------------------------------------ swapping

class SwapCommands : public GroupCommands {
protected:
    // Big differs from the socket in size, glyph and rate, so each of those changes can be seen.
    // Lamp has the same size and picture as Counter but its own type, which gives an unswap a
    // second type to restore.
    void SetUp() override {
        GroupCommands::SetUp();
        writePicture("Images/big.png", QSize(40, 40), Qt::green);
        addComponentType(7, "Big", 40, "big.png");
        setRate(7, 12.5);
        addComponentType(8, "Lamp", 25, "socket.png");
        addComponentType(CircuitCounterTypeId, "Counter", 25, "socket.png");
    }
    void setRate(int type, double rate) {
        ASSERT_TRUE(f->vtComponents->locate("ComponentTypeID", type));
        f->vtComponents->edit();
        f->vtComponents->setValue("StandardRate", QVariant::fromValue(Currency::fromDouble(rate)));
        f->vtComponents->post();
    }
    // Sets what a pick in the palette leaves behind: the type in the panel's Tag, and the help
    // button hidden.
    void choose(int type) {
        f->plSelectedComponent->Tag = type;
        f->btSelectHelp->hide();
    }
    void price(const QString& name, double special, const QString& comment) {
        ASSERT_TRUE(f->vtPlacedComponents->locate("Name", name));
        f->vtPlacedComponents->edit();
        f->vtPlacedComponents->setValue("SpecialPrice",
                                        QVariant::fromValue(Currency::fromDouble(special)));
        f->vtPlacedComponents->setValue("PriceComment", comment);
        f->vtPlacedComponents->post();
    }
    // Leaves the cursor on the row, and the currency checks that follow a call read from that same
    // row.
    QString fieldOf(const QString& name, const QString& field) {
        EXPECT_TRUE(f->vtPlacedComponents->locate("Name", name));
        return f->vtPlacedComponents->asString(field);
    }
    TButton* swap() const { return fmSelectedComponents->btSwapComponent; }
};

TEST_F(SwapCommands, SwapThenUnswapRestoresEachType) {
    addComponent(1, 1, 5, 100, 100, 90); // a socket, turned
    addComponent(1, 2, 8, 200, 100, 0);  // a lamp
    line(1000000, "Comp1", "Comp2");
    build();
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    const QPoint endBefore = endAt(1000000);
    {
        // The scripted answer covers this one click only; the braces end it before the next swap.
        ScriptedDialogs dialogs;
        dialogs.expectMessageText(mbOK, "Please select a component to swap");
        user::click(swap());
    }
    EXPECT_EQ(fieldOf("Comp1", "ComponentTypeID"), "5") << "no type chosen changes nothing";
    choose(7);
    const int before = f->Tag;
    user::click(swap());
    for (const char* name : {"Comp1", "Comp2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fieldOf(name, "ComponentTypeID"), "7");
        EXPECT_EQ(fieldOf(name, "ComponentDescription"), "Big");
        EXPECT_EQ(fieldOf(name, "GlyphSize"), "40");
        EXPECT_EQ(f->vtPlacedComponents->asCurrency("StandardRate"), Currency::fromDouble(12.5));
        // Comp1 was turned by 90. A swap clears the turn, and the unswap further down does not
        // bring it back.
        EXPECT_EQ(fieldOf(name, "IconRotation"), "0");
        EXPECT_EQ(page->itemRect(name).size(), QSize(40, 40)) << "grows right and down";
        // Row 35 lies below the old 25-pixel glyph, so green there can only come from the new
        // 40-pixel one.
        EXPECT_EQ(page->itemPicture(name).pixel(5, 35), qRgb(0, 255, 0)) << "the new glyph";
    }
    EXPECT_EQ(page->itemRect("Comp1").topLeft(), QPoint(100, 100));
    // The components have grown from 25 to 40, but the ends are not centred anew.
    EXPECT_EQ(endAt(1000000), endBefore) << "the line ends stay";
    EXPECT_EQ(corner("Comp1"), Red);
    EXPECT_EQ(corner("Comp2"), Magenta);
    EXPECT_EQ(f->Tag - before, 2 + 10);
    EXPECT_EQ(swap()->text(), "Unswap Component");
    EXPECT_EQ(fmSelectedComponents->lbComponentList->entries()[0].caption, "Big");

    choose(CircuitCounterTypeId); // another palette type meanwhile: the unswap still restores
    user::click(swap());
    EXPECT_EQ(fieldOf("Comp1", "ComponentTypeID"), "5");
    EXPECT_EQ(fieldOf("Comp1", "ComponentDescription"), "Socket");
    EXPECT_EQ(fieldOf("Comp1", "IconRotation"), "0") << "the rotation stays cleared";
    // Each member goes back to its own former type, 5 and 8, not to one type for the whole group.
    EXPECT_EQ(fieldOf("Comp2", "ComponentTypeID"), "8");
    EXPECT_EQ(fieldOf("Comp2", "ComponentDescription"), "Lamp");
    EXPECT_EQ(page->itemRect("Comp1").size(), QSize(25, 25));
    EXPECT_EQ(swap()->text(), "Swap Component");

    user::click(swap());
    EXPECT_EQ(fieldOf("Comp1", "ComponentTypeID"), QString::number(CircuitCounterTypeId))
        << "a third click swaps to the type chosen now";
    // This field is filled only while the member is a circuit counter; the unswap sets it back to
    // 0.
    EXPECT_EQ(fieldOf("Comp1", "CounterComponentID"), QString::number(CircuitCounterTypeId));
    user::click(swap());
    EXPECT_EQ(fieldOf("Comp1", "CounterComponentID"), "0");
    // Swaps once more so that an unswap is pending when the window is hidden. Otherwise the Tag
    // would be 0 already.
    user::click(swap());
    fmSelectedComponents->hide();
    EXPECT_EQ(swap()->Tag, 0) << "hiding ends the reverse";
    EXPECT_EQ(swap()->text(), "Swap Component");
}

TEST_F(SwapCommands, SpecialPricesStayOnlyOnYes) {
    struct Case {
        const char* name;
        int answer;
        QString comment;
    } cases[] = {{"Yes keeps them", mbYes, "site rate"}, {"No clears them", mbNo, QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one fixture, so the window, the pages and the component rows of the
        // case before are cleared first.
        fmSelectedComponents->hide();
        // By code: the pages taken down to be built again from the rows, as a project read does.
        f->DeleteAllPlanTabs();
        f->vtPlacedComponents->emptyTable();
        component(1, 100, 100);
        component(2, 200, 100);
        build();
        // Only the second member has a price, which is enough for the question to be asked for the
        // group.
        price("Comp2", 3.5, "site rate");
        ctrlClick("Comp1");
        ctrlClick("Comp2");
        choose(7);
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessageText(c.answer, "Retain Special Prices and Comments ?");
            user::click(swap());
        }
        // Finds the row of Comp2, from which the special price is then read. After No, both the
        // comment and the price are empty.
        EXPECT_EQ(fieldOf("Comp2", "PriceComment"), c.comment);
        EXPECT_EQ(f->vtPlacedComponents->asCurrency("SpecialPrice"),
                  c.answer == mbYes ? Currency::fromDouble(3.5) : Currency());
        // Unswap asks again while a member still has a price or comment.
        ScriptedDialogs again;
        // After No there is nothing left to keep, so no question is scripted for the unswap.
        if (c.answer == mbYes)
            again.expectMessageText(mbYes, "Retain Special Prices and Comments ?");
        user::click(swap());
        EXPECT_EQ(fieldOf("Comp2", "PriceComment"), c.comment);
    }
}

} // namespace
