// Joining the selection with lines and cable paths through the selection window's buttons on a
// shown plan: the rows and end pictures made, undo, the cable path's making, choosing, extending
// and reducing, and the messages that refuse.
#include "placement/selection_window_fixture.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "common/text_file.h"
#include "plan/fm_plan_tab_details.h"
#include "project/project_file_writer.h"
#include "project/project_save.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QMenu>
#include <QTest>

namespace {

using namespace selection_window;

class SelectionLines : public SelectionWindow {
protected:
    // Three sockets in a row and the plan's two markers, 200 pixels apart.
    void plan(double metres) {
        component(1, 100, 300);
        component(2, 200, 300);
        component(3, 300, 300);
        component(8, 100, 100, 901);
        component(9, 300, 100, 901);
        ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 1));
        f->vtPlanDetails->edit();
        f->vtPlanDetails->setValue("MeasurementMtrs", metres);
        f->vtPlanDetails->post();
        build();
    }
    void click(QWidget* button) {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void kind(int k) { fmLineConfiguration->cbLinePath->setCurrentIndex(k); }
    // (LineTag, CablePathOrder, ComponentLink) of every end of the plan, by LineTag.
    QStringList ends() const {
        QMap<int, QString> byTag;
        const VirtualTable& t = *f->vtPlacedLines;
        for (int r = 0; r < t.recordCount(); ++r)
            byTag.insert(t.valueAt(r, t.fieldIndex("LineTag")).toInt(),
                         QString("%1 %2 %3")
                             .arg(t.valueAt(r, t.fieldIndex("LineTag")).toInt())
                             .arg(t.valueAt(r, t.fieldIndex("CablePathOrder")).toInt())
                             .arg(t.textAt(r, t.fieldIndex("ComponentLink"))));
        return byTag.values();
    }
    QStringList junctionOrders() const {
        QStringList rows;
        const VirtualTable& j = *fmCableCalculations->vtCablePathJunctions;
        for (int r = 0; r < j.recordCount(); ++r)
            rows << QString("%1 %2")
                        .arg(j.valueAt(r, j.fieldIndex("ItemOrder")).toInt())
                        .arg(j.textAt(r, j.fieldIndex("ComponentName")));
        return rows;
    }
};

TEST_F(SelectionLines, ConnectJoinsTheMembersInOrderAndUndoTakesThatConnectionBack) {
    plan(0);
    kind(2);
    fmLineConfiguration->edLineText->setText("Feed, west");
    for (const char* name : {"Comp1", "Comp2", "Comp3"})
        ctrlClick(name);
    click(fmSelectedComponents->btLineJoinAll);
    EXPECT_EQ(ends(), QStringList({"1000100 1 Comp1", "1000101 0 Comp2", "1000102 1 Comp2",
                                   "1000103 0 Comp3"}));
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
    click(fmSelectedComponents->btUndoLineConnect);
    EXPECT_TRUE(ends().isEmpty());
    EXPECT_FALSE(page->hasItem("LineEnd1000100"));
    EXPECT_FALSE(fmSelectedComponents->btUndoLineConnect->isEnabled());
}

TEST_F(SelectionLines, ConnectingAgainReplacesTheLinesAndACloseModeClosesTheWindow) {
    plan(0);
    kind(7);
    fmSelectedComponents->cbClosureMode->setCurrentIndex(0);
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    click(fmSelectedComponents->btLineJoinAll);
    click(fmSelectedComponents->btLineJoinAll);
    EXPECT_EQ(ends(), QStringList({"1000102 1 Comp1", "1000103 0 Comp2"}));
    fmSelectedComponents->cbClosureMode->setCurrentIndex(1);
    click(fmSelectedComponents->btLineJoinAll);
    EXPECT_FALSE(fmSelectedComponents->isVisible());
    EXPECT_EQ(ends(), QStringList({"1000104 1 Comp1", "1000105 0 Comp2"}));
    fmSelectedComponents->cbClosureMode->setCurrentIndex(0);
}

TEST_F(SelectionLines, LettingCtrlGoOnCloseJoinsWithCurvesInThatMode) {
    plan(0);
    kind(7);
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    QTest::keyRelease(fmSelectedComponents->btClose, Qt::Key_Control);
    EXPECT_TRUE(ends().isEmpty()) << "manual close";
    fmSelectedComponents->cbClosureMode->setCurrentIndex(2);
    QTest::keyRelease(fmSelectedComponents->btClose, Qt::Key_Control);
    EXPECT_EQ(ends(), QStringList({"1000100 1 Comp1", "1000101 0 Comp2"}));
    EXPECT_FALSE(fmSelectedComponents->isVisible());
    fmSelectedComponents->cbClosureMode->setCurrentIndex(0);
}

TEST_F(SelectionLines, KindsThatAreNoPlainLineAreRefused) {
    plan(0);
    ctrlClick("Comp1");
    ctrlClick("Comp2");
    for (const int k : {5, 8, 9, 10, 11, 12}) {
        SCOPED_TRACE(k);
        kind(k);
        fmLineConfiguration->hide();
        ScriptedDialogs dialogs;
        dialogs.expectMessageText(mbOK, "Selected Configuration not applicable");
        click(fmSelectedComponents->btLineJoinAll);
        EXPECT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(fmLineConfiguration->isVisible());
        EXPECT_TRUE(ends().isEmpty());
    }
}

TEST_F(SelectionLines, ACablePathNeedsTheMarkedDistanceThenOpensItsDetails) {
    plan(1);
    kind(10);
    for (const char* name : {"Comp1", "Comp2", "Comp3"})
        ctrlClick(name);
    {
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
    fmLineConfiguration->edLineText->clear();
    click(fmSelectedComponents->btConnectWithCablePath);
    EXPECT_EQ(ends(), QStringList({"1000100 1 Comp1", "1000101 2 Comp2", "1000102 3 Comp2",
                                   "1000103 4 Comp3"}));
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000100));
    EXPECT_EQ(f->vtPlacedLines->asString("CablePathID"), "New Cable Path ID");
    EXPECT_GE(f->vtPlacedLines->asInteger("LineWidth"), 1);
    EXPECT_EQ(junctionOrders(), QStringList({"1 Comp1", "2 LineEnd1000100", "3 Comp2",
                                             "4 LineEnd1000102", "5 Comp3"}));
    EXPECT_TRUE(fmCableCalculations->isVisible());
    EXPECT_EQ(fmCableCalculations->edCablePathID->text(), "New Cable Path ID");
    EXPECT_TRUE(fmLineConfiguration->edLineText->text().isEmpty());
}

TEST_F(SelectionLines, ACablePathSavesAndOpensBackUnchanged) {
    plan(5);
    kind(10);
    fmLineConfiguration->edLineText->setText("Riser A");
    for (const char* name : {"Comp1", "Comp2", "Comp3"})
        ctrlClick(name);
    click(fmSelectedComponents->btConnectWithCablePath);
    fmCableCalculations->hide();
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
    ASSERT_EQ(before.size(), 4);
    const QString name = "Path as at 2024-01-01 10-00-00.txt";
    QDir().mkpath(pathOf("Projects"));
    ASSERT_TRUE(writeTextFileAtomically(
        pathOf("Projects/" + name),
        projectFileLines(projectFileValuesOf(*f), projectFileTablesOf(*f))));
    f->Tag = 0; // nothing to save before the open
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
    EXPECT_EQ(items[0]->text(), "Tom's && Co");
    f->puSelectCableRun->hide();
    items[0]->trigger();
    EXPECT_EQ(fmSelectedComponents->windowTitle(), "Selected Cable Path: " + odd);
    EXPECT_EQ(members(), QStringList({"Comp2", "Comp4"}));
    EXPECT_TRUE(fmSelectedComponents->btOpenCablePathCalculations->isVisible());
}

TEST_F(SelectionLines, ExtendingContinuesThePathAndReducingReturnsToComponents) {
    component(4, 400, 300);
    component(5, 500, 300);
    line(1000000, "Comp1", "Comp2", 10, "Riser");
    line(1000002, "Comp2", "Comp3", 10, "Riser");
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
        ScriptedDialogs dialogs;
        dialogs.expectMessageText(mbOK, "Select the Components to add to the Cable Path");
        click(fmSelectedComponents->btExtendCablePath);
    }
    ctrlClick("Comp4");
    ctrlClick("Comp5");
    click(fmSelectedComponents->btExtendCablePath);
    EXPECT_EQ(fmSelectedComponents->lbEndOfCablePath->text(), "5");
    const QStringList all = ends();
    EXPECT_EQ(all.mid(4), QStringList({"1000100 5 Comp3", "1000101 6 Comp4", "1000102 7 Comp4",
                                       "1000103 8 Comp5"}));
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000100));
    EXPECT_EQ(f->vtPlacedLines->asString("CablePathID"), "Riser");
    EXPECT_EQ(f->vtPlacedLines->asInteger("LineColour"), 128);
    // 100 pixels at 5 m per the markers' 200 pixels.
    EXPECT_DOUBLE_EQ(f->vtPlacedLines->asFloat("CableLengthRun"), 2.5);
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000101));
    EXPECT_DOUBLE_EQ(f->vtPlacedLines->asFloat("CableLengthRun"), 0.0);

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

} // namespace
