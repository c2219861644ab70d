// Joining the selection with lines and cable paths through the selection window's buttons on a
// shown plan: the rows and end pictures made, undo, the cable path's making, choosing, extending
// and reducing, and the messages that refuse.
#include "placement/selection_window_fixture.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/line_tool.h"
#include "common/text_file.h"
#include "plan/fm_plan_tab_details.h"
#include "platform/table/table_field.h"
#include "project/project_file_writer.h"
#include "project/project_save.h"
#include "support/cable_specifications_button.h"
#include "support/grid_input.h"
#include "support/scripted_dialogs.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QTest>

namespace {

using namespace selection_window;

// Drives the selection window and the line configuration with simulated mouse and key input, then
// reads the outcome from vtPlacedLines, the plan page and vtCablePathJunctions. A test adds its
// own rows first, since plan() builds the page from the rows, then picks components with
// ctrlClick(), sets a kind with kind() and presses a button. build() starts the line counter at
// 1000100, which is why the tags of new ends can be written out in the expectations. The derived
// fixture adds the round trip through the cable calculations window: lengths typed there, closed,
// and looked up again on the line ends and components.
class SelectionLines : public SelectionWindow {
protected:
    // Three sockets in a row and the plan's two markers, 200 pixels apart.
    void plan(double metres) {
        // The sockets stand 100 pixels apart and the markers 200, so one run measures half the
        // marked distance: plan(5) gives 2.5 m. Rows added after build() would not be on the page
        // it made, so it comes last.
        component(1, 100, 300);
        component(2, 200, 300);
        component(3, 300, 300);
        markers(metres);
        build();
    }
    void click(QWidget* button) {
        // A fatal assertion in a helper leaves the helper alone, not the test: a hidden button is
        // reported and not pressed, and the test goes on to its next line.
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The line configuration opened with the selection window's button and a kind chosen in it;
    // the selection must be made.
    void kind(int k) {
        TfmLineConfiguration* config = fmLineConfiguration;
        // The button is pressed when the window is hidden; a window still open from an earlier
        // call is reused. That lets a test switch kinds twice in a row.
        if (!config->isVisible())
            user::click(fmSelectedComponents->btLineConfiguration);
        ASSERT_TRUE(waitFor([config] { return config->isVisible(); }, 2000));
        // The kind is the item's index in the combo box, so inserting or reordering kinds there
        // changes what each number in these tests selects.
        user::choose(config->cbLinePath, config->cbLinePath->itemText(k));
    }
    // (LineTag, CablePathOrder, ComponentLink) of every end of the plan, by LineTag.
    QStringList ends() const {
        // The map sorts by LineTag, so the result does not depend on the index the table has at
        // the moment. Two rows with the same tag would collapse into one entry.
        QMap<int, QString> byTag;
        const VirtualTable& t = *f->vtPlacedLines;
        for (int r = 0; r < t.recordCount(); ++r)
            byTag.insert(TableField(t, "LineTag").intAt(t, r),
                         QString("%1 %2 %3")
                             .arg(TableField(t, "LineTag").intAt(t, r))
                             .arg(TableField(t, "CablePathOrder").intAt(t, r))
                             .arg(TableField(t, "ComponentLink").textAt(t, r)));
        return byTag.values();
    }
    // Rows are listed as the table holds them, without sorting, so a comparison with this list
    // also checks the order in which the junctions stand.
    QStringList junctionOrders() const {
        QStringList rows;
        const VirtualTable& j = *fmCableCalculations->vtCablePathJunctions;
        for (int r = 0; r < j.recordCount(); ++r)
            rows << QString("%1 %2")
                        .arg(TableField(j, "ItemOrder").intAt(j, r))
                        .arg(TableField(j, "ComponentName").textAt(j, r));
        return rows;
    }
};

TEST_F(SelectionLines, ConnectJoinsTheMembersInOrderAndUndoTakesThatConnectionBack) {
    plan(0);
    for (const char* name : {"Comp1", "Comp2", "Comp3"})
        ctrlClick(name);
    // The box is hidden for direct lines; a text typed while a kind with text was chosen still
    // goes into the rows, commas blanked.
    kind(6);
    // The comma becomes a blank beside the one already there, hence the two spaces in the expected
    // "Feed  west".
    user::type(fmLineConfiguration->edLineText, "Feed, west");
    kind(2);
    ASSERT_FALSE(fmLineConfiguration->edLineText->isVisible());
    click(fmSelectedComponents->btLineJoinAll);
    // Three members give two lines and so four ends, the middle component carrying one end of
    // each. Within a direct line the starting end has order 1 and the other 0; the numbers do not
    // run on as they do along a cable path.
    EXPECT_EQ(ends(), QStringList({"1000100 1 Comp1", "1000101 0 Comp2", "1000102 1 Comp2",
                                   "1000103 0 Comp3"}));
    // The counter stands at the next free tag: 1000100 plus four ends.
    EXPECT_EQ(f->vtPlacedLines->Tag, 1000104);
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000101));
    EXPECT_EQ(f->vtPlacedLines->asString("Text"), "Feed  west");
    EXPECT_EQ(f->vtPlacedLines->asString("CablePathID"), "Feed  west");
    EXPECT_EQ(fmLineConfiguration->edLineText->text(), "Feed  west");
    // The end pictures sit centred on their components, behind them.
    EXPECT_EQ(page->itemRect("LineEnd1000101").topLeft(), QPoint(204, 304));
    const QStringList stacking = page->stackingOrder();
    EXPECT_LT(stacking.indexOf("LineEnd1000101"), stacking.indexOf("Comp2"));
    EXPECT_TRUE(fmSelectedComponents->isVisible()) << "manual close";

    ASSERT_TRUE(fmSelectedComponents->btUndoLineConnect->isEnabled());
    // One press takes back both lines of the connection, rows and pictures alike, and leaves the
    // button disabled because there is nothing further to undo.
    click(fmSelectedComponents->btUndoLineConnect);
    EXPECT_TRUE(ends().isEmpty());
    EXPECT_FALSE(page->hasItem("LineEnd1000100"));
    EXPECT_FALSE(fmSelectedComponents->btUndoLineConnect->isEnabled());
}

TEST_F(SelectionLines, ConnectingAgainReplacesTheLinesAndACloseModeClosesTheWindow) {
    plan(0);
    ASSERT_EQ(fmSelectedComponents->cbClosureMode->currentIndex(), 0) << "manual close";
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    kind(7);
    click(fmSelectedComponents->btLineJoinAll);
    // The second press on the same members removes ends 1000100 and 1000101 and makes new ones.
    // Tags are not reused, so the replacements are 1000102 and 1000103, and the third press below
    // gets 1000104 and 1000105.
    click(fmSelectedComponents->btLineJoinAll);
    EXPECT_EQ(ends(), QStringList({"1000102 1 Comp1", "1000103 0 Comp2"}));
    user::choose(fmSelectedComponents->cbClosureMode, "Close after Draw");
    click(fmSelectedComponents->btLineJoinAll);
    EXPECT_FALSE(fmSelectedComponents->isVisible());
    EXPECT_EQ(ends(), QStringList({"1000104 1 Comp1", "1000105 0 Comp2"}));
}

TEST_F(SelectionLines, LettingCtrlGoOnCloseJoinsWithCurvesInThatMode) {
    plan(0);
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    kind(7);
    // The key release goes straight to the Close button, which stands for whichever control of the
    // window has the focus when the user lets Ctrl go. In the manual mode it must neither draw nor
    // close.
    QTest::keyRelease(fmSelectedComponents->btClose, Qt::Key_Control);
    EXPECT_TRUE(ends().isEmpty()) << "manual close";
    user::choose(fmSelectedComponents->cbClosureMode, "After Draw on Ctrl key up");
    QTest::keyRelease(fmSelectedComponents->btClose, Qt::Key_Control);
    EXPECT_EQ(ends(), QStringList({"1000100 1 Comp1", "1000101 0 Comp2"}));
    EXPECT_FALSE(fmSelectedComponents->isVisible());
}

TEST_F(SelectionLines, KindsThatAreNoPlainLineAreRefused) {
    plan(0);
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    for (const int k : {5, 8, 9, 10, 11, 12}) {
        SCOPED_TRACE(k);
        kind(k);
        // Hidden again so that finding it visible after the click proves the refusal itself
        // brought it up.
        fmLineConfiguration->hide();
        ScriptedDialogs dialogs;
        // The refusal must come before any row is added: one message, and still no ends on the
        // plan.
        dialogs.expectMessageText(mbOK, "Selected Configuration not applicable");
        click(fmSelectedComponents->btLineJoinAll);
        EXPECT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(fmLineConfiguration->isVisible());
        EXPECT_TRUE(ends().isEmpty());
    }
}

TEST_F(SelectionLines, ACablePathNeedsTheMarkedDistanceThenOpensItsDetails) {
    // A distance of 1 counts as not set and is refused, while the 1.5 written further down is
    // accepted.
    plan(1);
    for (const char* name : {"Comp1", "Comp2", "Comp3"})
        ctrlClick(name);
    kind(10);
    {
        // The block ends the script right after the refusal, so this expected message covers the
        // first attempt and not the successful one.
        ScriptedDialogs dialogs;
        dialogs.expectMessageText(mbOK, "Please set the Measurement Marker Distance for this plan");
        click(fmSelectedComponents->btConnectWithCablePath);
        EXPECT_TRUE(ends().isEmpty());
    }
    fmPlanTabDetails->hide();
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 1));
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("MeasurementMtrs", 1.5);
    f->vtPlanDetails->post();
    // The plan details window took the plan; the components are chosen again.
    fmSelectedComponents->hide();
    for (const char* name : {"Comp1", "Comp2", "Comp3"})
        ctrlClick(name);
    // The line configuration, closed by the plan details, opened again and its text emptied, so
    // the path takes the name given to new paths.
    kind(10);
    user::type(fmLineConfiguration->edLineText, QString());
    click(fmSelectedComponents->btConnectWithCablePath);
    // Along a cable path the order runs on through all ends, 1 to 4, in contrast to the 1 and 0 of
    // each direct line. Comp2 holds orders 2 and 3: the end where the path arrives and the end
    // where it leaves.
    EXPECT_EQ(ends(), QStringList({"1000100 1 Comp1", "1000101 2 Comp2", "1000102 3 Comp2",
                                   "1000103 4 Comp3"}));
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000100));
    EXPECT_EQ(f->vtPlacedLines->asString("CablePathID"), "New Cable Path ID");
    EXPECT_GE(f->vtPlacedLines->asInteger("LineWidth"), 1);
    // Components and runs alternate, a run being named after the starting end of its line. Three
    // components with two runs between them make five rows.
    EXPECT_EQ(junctionOrders(), QStringList({"1 Comp1", "2 LineEnd1000100", "3 Comp2",
                                             "4 LineEnd1000102", "5 Comp3"}));
    EXPECT_TRUE(fmCableCalculations->isVisible());
    EXPECT_EQ(fmCableCalculations->edCablePathID->text(), "New Cable Path ID");
    // The substitute name goes into the rows and the calculations window but is not written back
    // into the text box, which would otherwise offer it as if it had been typed.
    EXPECT_TRUE(fmLineConfiguration->edLineText->text().isEmpty());
}

TEST_F(SelectionLines, ACablePathSavesAndOpensBackUnchanged) {
    plan(5);
    for (const char* name : {"Comp1", "Comp2", "Comp3"})
        ctrlClick(name);
    kind(10);
    user::type(fmLineConfiguration->edLineText, "Riser A");
    click(fmSelectedComponents->btConnectWithCablePath);
    fmCableCalculations->hide();
    // Sorted by LineTag because the rows may come back from the file in another order; whole rows
    // are then compared, so a field lost in saving or reading shows up.
    const auto rows = [this] {
        QVector<LineEndRow> all;
        const LineEndRowTable table(std::as_const(*f->vtPlacedLines));
        for (int r = 0; r < f->vtPlacedLines->recordCount(); ++r)
            all.append(table.read(r));
        std::sort(all.begin(), all.end(),
                  [](const LineEndRow& a, const LineEndRow& b) { return a.LineTag < b.LineTag; });
        return all;
    };
    const QVector<LineEndRow> before = rows();
    // Without this check two empty lists would compare equal and the test would pass with no path
    // made.
    ASSERT_EQ(before.size(), 4);
    const QString name = "Path as at 2024-01-01 10-00-00.txt";
    QDir().mkpath(pathOf("Projects"));
    // The lines are written from the window's current values before the open replaces them, into
    // the folder that OpenNominatedProject is then given by relative name.
    ASSERT_TRUE(writeTextFileAtomically(pathOf("Projects/" + name),
                                        projectFileLines(projectFileValuesOf(*f), *f)));
    f->Tag = 0; // nothing to save before the open
    // By code: the saved file opened by name, as the project lists open it.
    f->OpenNominatedProject("Projects\\" + name);
    EXPECT_EQ(rows(), before);
}

TEST_F(SelectionLines, AComponentOnTwoPathsOffersBothAndAQuotedIdWithAnAmpersandIsChosen) {
    const QString odd = "Tom's & Co";
    component(4, 400, 300);
    line(1000010, "Comp2", "Comp3", 10, "Zulu");
    line(1000000, "Comp1", "Comp2", 2);
    line(1000004, "Comp2", "Comp4", 10, odd);
    plan(5);
    ctrlClick("Comp2");
    click(fmSelectedComponents->btSelectAllOnCablePath);
    const QList<QAction*> items = f->puSelectCableRun->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->data().toString(), odd) << "first ends in LineTag order";
    EXPECT_EQ(items[1]->data().toString(), "Zulu");
    // Qt reads a single ampersand in a menu text as a shortcut mark, so it is doubled for display.
    // The data keeps the plain ID, and that is what the path is looked up by.
    EXPECT_EQ(items[0]->text(), "Tom's && Co");
    user::chooseInMenu(f->puSelectCableRun, items[0]);
    EXPECT_EQ(fmSelectedComponents->windowTitle(), "Selected Cable Path: " + odd);
    // Comp1 and Comp3 are joined to Comp2 as well, but by the direct line and the other path, so
    // they stay out of the selection.
    EXPECT_EQ(members(), QStringList({"Comp2", "Comp4"}));
    EXPECT_TRUE(fmSelectedComponents->btOpenCablePathCalculations->isVisible());
}

TEST_F(SelectionLines, ExtendingContinuesThePathAndReducingReturnsToComponents) {
    component(4, 400, 300);
    component(5, 500, 300);
    line(1000000, "Comp1", "Comp2", 10, "Riser");
    line(1000002, "Comp2", "Comp3", 10, "Riser");
    // line() leaves the path order unset, so it is numbered here as a drawn path would be, 1 to 4
    // through both lines. The colour is set on all four ends so that the extension has something
    // to take over.
    for (const auto& [tag, order] :
         {std::pair{1000000, 1}, {1000001, 2}, {1000002, 3}, {1000003, 4}}) {
        ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", tag));
        f->vtPlacedLines->edit();
        f->vtPlacedLines->setValue("CablePathOrder", order);
        f->vtPlacedLines->setValue("LineColour", 128);
        f->vtPlacedLines->post();
    }
    plan(5);
    ctrlClick("Comp1");
    click(fmSelectedComponents->btSelectAllOnCablePath);
    ASSERT_EQ(fmSelectedComponents->lbEndOfCablePath->text(), "3");
    {
        // With nothing selected beyond the path's own components there is nothing to extend to, so
        // a message is expected and the path stays as it was.
        ScriptedDialogs dialogs;
        dialogs.expectMessageText(mbOK, "Select the Components to add to the Cable Path");
        click(fmSelectedComponents->btExtendCablePath);
    }
    ctrlClick("Comp4");
    ctrlClick("Comp5");
    click(fmSelectedComponents->btExtendCablePath);
    EXPECT_EQ(fmSelectedComponents->lbEndOfCablePath->text(), "5");
    const QStringList all = ends();
    // The first four entries are the original ends. The new ones start from Comp3, the path's last
    // component, and continue its order at 5, while their tags come from the counter at 1000100.
    EXPECT_EQ(all.mid(4), QStringList({"1000100 5 Comp3", "1000101 6 Comp4", "1000102 7 Comp4",
                                       "1000103 8 Comp5"}));
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000100));
    EXPECT_EQ(f->vtPlacedLines->asString("CablePathID"), "Riser");
    // Name and colour come from the existing path; no kind was chosen in the line configuration in
    // this test.
    EXPECT_EQ(f->vtPlacedLines->asInteger("LineColour"), 128);
    // 100 pixels at 5 m per the markers' 200 pixels.
    EXPECT_DOUBLE_EQ(f->vtPlacedLines->asFloat("CableLengthRun"), 2.5);
    // The run length is held on the starting end of a line. The far end has zero, so adding up the
    // ends counts each run once.
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000101));
    EXPECT_DOUBLE_EQ(f->vtPlacedLines->asFloat("CableLengthRun"), 0.0);

    // Five components are joined by four lines, and each press takes the last line off. The fourth
    // press leaves no path, so the window must fall back to its plain component state.
    for (int left = 4; left >= 1; --left)
        click(fmSelectedComponents->btReduceCablePath);
    EXPECT_TRUE(ends().isEmpty());
    EXPECT_EQ(fmSelectedComponents->windowTitle(), "Selected Components");
    EXPECT_FALSE(fmSelectedComponents->btReduceCablePath->isVisible());
    EXPECT_EQ(members().size(), 5) << "the components stay selected";
}

TEST_F(SelectionLines, CablePathDetailsOpensTheChosenPathAndClosesTheSelection) {
    line(1000000, "Comp1", "Comp2", 10, "Riser");
    plan(5);
    ctrlClick("Comp1");
    click(fmSelectedComponents->btSelectAllOnCablePath);
    click(fmSelectedComponents->btOpenCablePathCalculations);
    EXPECT_FALSE(fmSelectedComponents->isVisible());
    ASSERT_TRUE(fmCableCalculations->isVisible());
    EXPECT_EQ(fmCableCalculations->edCablePathID->text(), "Riser");
    EXPECT_TRUE(fmCableCalculations->vtCablePathsForPlan->locate("CablePathID", "Riser"));
}

// Cable paths made, extended, reduced and cut through the selection window while the cable
// calculations window comes and goes: what it shows and writes back follows the lines.
class CablePathRoads : public SelectionLines {
protected:
    // The base set-up comes first because it provides the window f that the rows go into. The
    // components are added here, before a test calls plan(), so that they are on the page when it
    // is built.
    void SetUp() override {
        SelectionLines::SetUp();
        VirtualTable& items = *f->vtSubComponents;
        items.append();
        items.setValue("SubComponentID", "TPS25");
        items.setValue("SubComponentIDView", "TPS25");
        items.setValue("SubComponentDesc", "2.5mm TPS");
        items.post();
        component(4, 400, 300);
        component(5, 500, 300);
    }
    void TearDown() override {
        // Closed while the project tables behind it still exist, before the base class clears up.
        fmCableCalculations->hide();
        SelectionLines::TearDown();
    }
    // A path through the components named, with the line configuration's pen and name.
    void createPath(const QString& id, QStringList names, qint64 colour, int width) {
        for (const QString& name : names)
            ctrlClick(name);
        kind(10);
        TfmLineConfiguration& config = *fmLineConfiguration;
        user::type(config.edLineText, id);
        // The combo box is chosen from by text, so the colour is first turned into its index; a
        // colour not in the list stops the helper here.
        const int shade = config.cbLineColour->indexOfColour(colour);
        ASSERT_GE(shade, 0) << colour;
        user::choose(config.cbLineColour, config.cbLineColour->itemText(shade));
        user::stepTo(config.edLineWidth, config.btIncLineWidth, config.btDecLineWidth, width);
        click(fmSelectedComponents->btConnectWithCablePath);
        // The grid takes real keystrokes, which need an active window. Pending events are then
        // handled so that the junction rows are shown before a test clicks into them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fmCableCalculations));
        QCoreApplication::processEvents();
    }
    void selectPath(const QString& name) {
        ctrlClick(name);
        click(fmSelectedComponents->btSelectAllOnCablePath);
    }
    // What is typed stays in the row being edited until another row is entered; call moveOn()
    // before closing or reading totals. In an unbroken path the even rows are components and the
    // odd ones runs.
    void typeInto(int row, const QString& text) {
        grid_input::clickCell(fmCableCalculations->dgCablePathJunctions, row, "CableLength");
        grid_input::typeText(text);
    }
    // Moving to a "Cable Run" row posts what was typed.
    void moveOn() {
        grid_input::clickCell(fmCableCalculations->dgCablePathJunctions, 1, "ItemOrder");
    }
    void priceWithTheCable() {
        QCheckBox* box = fmCableCalculations->cbSetCostCodeforCableRun;
        // The click is aimed at the tick square near the left edge, since the middle of a wide
        // check box can lie beyond its label and miss.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        // The one cost item there is comes up ticked.
        ASSERT_EQ(fmCableCalculations->cbCostItemLookup->currentData().toString(), "TPS25");
    }
    void closeCalculations() {
        QTest::mouseClick(fmCableCalculations->btClose, Qt::LeftButton);
        ASSERT_FALSE(fmCableCalculations->isVisible());
    }
    // (ComponentName CableLength) of the junction rows.
    QStringList junctionLengths() const {
        // Lengths are formatted without trailing zeros, so 2.50 reads "2.5" and nothing entered
        // reads "0".
        QStringList rows;
        const VirtualTable& j = *fmCableCalculations->vtCablePathJunctions;
        for (int r = 0; r < j.recordCount(); ++r)
            rows << QString("%1 %2")
                        .arg(TableField(j, "ComponentName").textAt(j, r))
                        .arg(TableField(j, "CableLength").floatAt(j, r));
        return rows;
    }
    // A function that returns a value cannot use a fatal assertion, so a missing tag is reported
    // and the value of whatever row is current is returned. The lookup also moves the table's
    // current row.
    QVariant endValue(int tag, const char* field) const {
        EXPECT_TRUE(f->vtPlacedLines->locate("LineTag", tag)) << tag;
        return f->vtPlacedLines->value(field);
    }
    QString itemOf(const QString& name) const {
        EXPECT_TRUE(f->vtPlacedComponents->locate("Name", name)) << name.toStdString();
        return f->vtPlacedComponents->asString("CableSubComponentID");
    }
};

TEST_F(CablePathRoads, AfterAnExtensionOrAReductionTheWindowWritesThePathAsItIs) {
    plan(5); // 100 pixels between sockets: 2.5 m
    createPath("Riser", {"Comp1", "Comp2"}, 0x0000FF, 2);
    // Rows 0 and 2 are Comp1 and Comp2; row 1 between them is the run, whose 2.5 m comes from the
    // drawing.
    typeInto(0, "0.5");
    typeInto(2, "0.7");
    moveOn();
    priceWithTheCable();
    closeCalculations();

    selectPath("Comp1");
    ctrlClick("Comp3");
    click(fmSelectedComponents->btExtendCablePath);
    click(fmSelectedComponents->btClose);
    palette::pressCableSpecifications();
    // Reopened after the extension, the window must show the two allowances typed earlier, the new
    // run measured at 2.5 m and a zero for Comp3, not the three rows it held when it was closed.
    EXPECT_EQ(junctionLengths(), QStringList({"Comp1 0.5", "LineEnd1000100 2.5", "Comp2 0.7",
                                              "LineEnd1000102 2.5", "Comp3 0"}));
    typeInto(4, "0.4");
    moveOn();
    closeCalculations();
    struct Expect {
        int tag;
        double allowance;
        double run;
        const char* item;
    };
    // Comp1's allowance lies on its starting end. Comp2 has two ends, and its 0.7 goes on the
    // arriving one, 1000101, with zero on 1000102, so it is not counted twice. The cable item is
    // expected on all four ends, including the two the extension added.
    for (const Expect& e : {Expect{1000100, 0.5, 2.5, "TPS25"}, Expect{1000101, 0.7, 0, "TPS25"},
                            Expect{1000102, 0, 2.5, "TPS25"}, Expect{1000103, 0.4, 0, "TPS25"}}) {
        SCOPED_TRACE(e.tag);
        EXPECT_DOUBLE_EQ(endValue(e.tag, "CableLengthComponent").toDouble(), e.allowance);
        EXPECT_DOUBLE_EQ(endValue(e.tag, "CableLengthRun").toDouble(), e.run);
        EXPECT_EQ(endValue(e.tag, "CableSubComponentID").toString(), e.item);
        EXPECT_EQ(endValue(e.tag, "LineColour").toInt(), colourField(0x0000FF));
        EXPECT_EQ(endValue(e.tag, "LineWidth").toInt(), 2);
    }
    for (const char* name : {"Comp1", "Comp2", "Comp3"})
        EXPECT_EQ(itemOf(name), "TPS25") << name;

    // Taken back to two components: the third gives up the path's cable.
    selectPath("Comp1");
    click(fmSelectedComponents->btReduceCablePath);
    click(fmSelectedComponents->btClose);
    // Checked before the calculations window is opened again, so it is the reduction itself that
    // clears the component.
    EXPECT_EQ(itemOf("Comp3"), "");
    palette::pressCableSpecifications();
    EXPECT_EQ(junctionLengths(), QStringList({"Comp1 0.5", "LineEnd1000100 2.5", "Comp2 0.7"}));
    typeInto(2, "0.9");
    moveOn();
    closeCalculations();
    EXPECT_DOUBLE_EQ(endValue(1000100, "CableLengthComponent").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(endValue(1000101, "CableLengthComponent").toDouble(), 0.9);
    EXPECT_EQ(endValue(1000101, "CableSubComponentID").toString(), "TPS25");
    // Closing the window writes back to the two ends that are left and must not bring back the
    // pair the reduction removed.
    EXPECT_EQ(f->vtPlacedLines->recordCount(), 2);
}

TEST_F(CablePathRoads, ASecondPathKeepsItsOwnPenAndHasNoCostItemOfTheFirst) {
    plan(5);
    createPath("First", {"Comp1", "Comp2"}, 0x0000FF, 2);
    priceWithTheCable();
    closeCalculations();

    // Comp2 is shared by both paths. The new path gets ends 1000102 and 1000103, and its pen
    // differs from the first one's so that values left over in the window would be noticed.
    createPath("Second", {"Comp2", "Comp3"}, 0xFF0000, 1);
    EXPECT_EQ(fmCableCalculations->edCablePathID->text(), "Second");
    EXPECT_EQ(fmCableCalculations->cbCablePathColour->Selected(), 0xFF0000);
    EXPECT_EQ(fmCableCalculations->edLineWidth->text(), "1");
    // The tick set for the first path must not carry over, or closing the window would price the
    // second path as well.
    EXPECT_FALSE(fmCableCalculations->cbSetCostCodeforCableRun->isChecked());
    typeInto(2, "0.3");
    moveOn();
    closeCalculations();
    for (int tag : {1000102, 1000103}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(endValue(tag, "LineColour").toInt(), colourField(0xFF0000));
        EXPECT_EQ(endValue(tag, "LineWidth").toInt(), 1);
        EXPECT_EQ(endValue(tag, "CableSubComponentID").toString(), "");
    }
    EXPECT_DOUBLE_EQ(endValue(1000103, "CableLengthComponent").toDouble(), 0.3);
    // Writing the second path must leave the first one's ends as they were, although both meet at
    // Comp2.
    EXPECT_EQ(endValue(1000100, "CableSubComponentID").toString(), "TPS25");
    EXPECT_EQ(itemOf("Comp1"), "TPS25");
    EXPECT_EQ(itemOf("Comp2"), "TPS25") << "still on the first path";
    EXPECT_EQ(itemOf("Comp3"), "");
}

TEST_F(CablePathRoads, APathCutByDeletingAComponentIsShownAsItsTwoPieces) {
    plan(5);
    // Four lines make ends 1000100 to 1000107. Comp3 holds 1000103 and 1000104, so deleting it
    // takes the two middle lines, 1000102 to 1000105, and leaves one line on either side.
    createPath("Riser", {"Comp1", "Comp2", "Comp3", "Comp4", "Comp5"}, 0x0000FF, 1);
    priceWithTheCable();
    closeCalculations();
    ctrlClick("Comp3");
    ScriptedDialogs answers;
    answers.expectMessage(mbYes, "Ok to Delete Selected Components ?");
    click(fmSelectedComponents->btDeleteSelectedComponents);
    answers.verifyAllUsed();
    ASSERT_FALSE(f->vtPlacedComponents->locate("Name", "Comp3"));
    palette::pressCableSpecifications();
    // Comp2 ends the first piece, Comp4 starts the second: no run joins them.
    EXPECT_EQ(junctionLengths(), QStringList({"Comp1 0", "LineEnd1000100 2.5", "Comp2 0", "Comp4 0",
                                              "LineEnd1000106 2.5", "Comp5 0"}));
    // Rows 2 and 3 are now both components, Comp2 and Comp4, because no run stands between the
    // pieces.
    typeInto(2, "0.2");
    typeInto(3, "0.6");
    moveOn();
    // Both pieces are added together: 2.5 + 0.2 + 0.6 + 2.5 = 5.80.
    EXPECT_EQ(fmCableCalculations->lbJunctionsTotal->text(), "5.80");
    closeCalculations();
    EXPECT_DOUBLE_EQ(endValue(1000101, "CableLengthComponent").toDouble(), 0.2);
    // Comp4 has no arriving end any more, so its allowance goes on the end that starts the second
    // piece, whereas Comp2's stays on its arriving end 1000101.
    EXPECT_DOUBLE_EQ(endValue(1000106, "CableLengthComponent").toDouble(), 0.6);
    EXPECT_EQ(endValue(1000106, "CableSubComponentID").toString(), "TPS25");
    for (const char* name : {"Comp1", "Comp2", "Comp4", "Comp5"})
        EXPECT_EQ(itemOf(name), "TPS25") << name;
}

} // namespace
