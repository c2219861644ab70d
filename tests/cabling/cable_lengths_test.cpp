// The scale step and the recalculation of cable run lengths and measurement texts through the
// program's windows: markers in vtPlacedComponents, lines in vtPlacedLines, the marked distance in
// the current vtPlanDetails row. By code: RecalculatePlanCablePathLengths is the operation under
// test, run as a plan change runs it, on rows no plan gesture gives.
#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "cabling_support.h"
#include "model/project_rows.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/settings_driver.h"

#include <QCoreApplication>
#include <cmath>

namespace {

// Checks how pixel distances on a plan become metres. The fixture opens the windows with plan 3
// current and one marked metre, and each test then fills the marker and line tables, runs the
// scale step or the recalculation, and reads the rows back. With markers 100 pixels apart, one
// pixel is 0.01 m, and results are kept to one decimal. A line is stored as two rows with
// consecutive tags: run lengths go to the first, measurement texts to the second. Locating a row
// moves the shared table's cursor, so tests look rows up by tag before reading them.
class CableLengths : public ProgramWindowsFixture {
protected:
    // OnRequest leaves creating the windows to SetUp, which has to write the settings file first.
    CableLengths() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        // No grid over the plan, as this installation's settings file has it.
        writeFile(settings_window::fileName, settings_window::gridOff);
        createWindows();
        fmMainForm->pcPlans->Tag = plan;
        addGroundFloorPage();
        // Needs the plan's details row, so it comes after addGroundFloorPage.
        setMarkedDistance(1);
        fmMainForm->Tag = 0;
    }
    // Events still queued are delivered before the base class takes the fixture down.
    void TearDown() override {
        QCoreApplication::processEvents();
        ProgramWindowsFixture::TearDown();
    }
    void setMarkedDistance(double metres) {
        VirtualTable& details = *fmMainForm->vtPlanDetails;
        ASSERT_TRUE(details.locate("TabSheetNumber", plan));
        details.edit();
        details.setValue("MeasurementMtrs", metres);
        details.post();
    }
    // An onPlan of 0 means the fixture's own plan. Type 901 is the one the scale step counts as a
    // marker; each call takes a fresh component tag, starting at 1.
    void addMarker(int x, int y, int onPlan = 0, int type = 901) {
        appendPlacedComponent(*fmMainForm->vtPlacedComponents, onPlan ? onPlan : plan,
                              ++componentTag, type, QPoint(x, y));
    }
    // Markers d = 100 pixels apart.
    void addScale() {
        addMarker(10, 10);
        addMarker(110, 10);
    }
    // The second end gets firstTag + 1, so lines in one test must have first tags at least two
    // apart.
    TestLine line(QPoint a, QPoint b, int kind, int firstTag) {
        TestLine l;
        l.plan = plan;
        l.a = a;
        l.b = b;
        l.kind = kind;
        l.firstTag = firstTag;
        return l;
    }
    void addLine(const TestLine& l) { appendLine(*fmMainForm->vtPlacedLines, l); }
    VirtualTable& lines() { return *fmMainForm->vtPlacedLines; }
    // EXPECT is used because ASSERT cannot return from a function that gives back a value. The tag
    // is printed to show which row was not found.
    QVariant valueOf(int tag, const QString& field) {
        EXPECT_TRUE(lines().locate("LineTag", tag)) << tag;
        return lines().value(field);
    }

    const int plan = 3;
    int componentTag = 0;
};

TEST_F(CableLengths, ScaleStepPublishesTheDistanceAndWarns) {
    struct Case {
        const char* name;
        QVector<QPoint> markers;
        int distance;
        QString warning; // start of the warning, empty for none
    };
    // Distances are cut to whole pixels: (0,0) to (12,12) is 16.97 and gives 16, which still
    // warns, while 17 passes. No marker gives -1 and a single one gives 0. With three markers the
    // first two count, hence 100 and not 900.
    const Case cases[] = {
        {"no marker", {}, -1, "Please set up Measurement Markers for this plan ..."},
        {"one marker",
         {QPoint(40, 40)},
         0,
         "Please position Measurement Markers for this plan ..."},
        {"markers too close",
         {QPoint(0, 0), QPoint(12, 12)},
         16,
         "Please position Measurement Markers"},
        {"two markers", {QPoint(5, 5), QPoint(5, 22)}, 17, QString()},
        {"a third marker ignored", {QPoint(5, 5), QPoint(105, 5), QPoint(905, 5)}, 100, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so markers of the case before must go.
        fmMainForm->vtPlacedComponents->emptyTable();
        for (QPoint p : c.markers)
            addMarker(p.x(), p.y());
        // Markers of other plans and other types do not count.
        addMarker(300, 300, plan + 1);
        addMarker(500, 500, plan, 5);
        // The list of shown dialogs grows across the cases, so only the difference belongs to this
        // one.
        const int before = int(dialogs().shown().size());
        // The answer must be lined up before the call, because the message appears while the step
        // runs.
        if (!c.warning.isEmpty())
            dialogs().expectMessage(mbOK, c.warning);
        fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(plan);
        EXPECT_EQ(fmCableCalculations->lbMarkerDistance->text(), QString::number(c.distance));
        EXPECT_EQ(fmCableCalculations->MarkerDistance(), c.distance);
        dialogs().verifyAllUsed();
        EXPECT_EQ(dialogs().shown().size(), before + (c.warning.isEmpty() ? 0 : 1));
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(dialogs().shown().last().kind, MsgKind::Warning);
        }
    }
}

TEST_F(CableLengths, ScaleStepRestoresTheComponentTable) {
    addMarker(10, 10, plan, 5);
    addScale();
    addMarker(200, 200, plan, 7);
    VirtualTable& placed = *fmMainForm->vtPlacedComponents;
    // The cursor is put on the last row, which is no marker. A step that left its filter on or its
    // cursor on a marker would fail the checks on the count of 4 and on type 7.
    placed.setRecNo(4);
    fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(plan);
    EXPECT_EQ(fmCableCalculations->MarkerDistance(), 100);
    EXPECT_FALSE(placed.filtered());
    EXPECT_EQ(placed.recordCount(), 4);
    EXPECT_EQ(placed.asInteger("ComponentTypeID"), 7);
}

TEST_F(CableLengths, SegmentsOfCablePathsGetTheirMetresOnTheFirstEnd) {
    addScale();
    TestLine a = line(QPoint(50, 50), QPoint(75, 50), 10, 1000000);    // 25 px
    TestLine b = line(QPoint(75, 50), QPoint(75, 125), 10, 1000002);   // 75 px
    // 60 across and 80 down make 100 pixels along the slope.
    TestLine c = line(QPoint(75, 125), QPoint(135, 205), 10, 1000004); // 100 px
    TestLine other = line(QPoint(0, 0), QPoint(100, 0), 2, 1000006);   // not a cable path
    for (TestLine* l : {&a, &b, &c})
        l->cablePath = "C1";
    for (const TestLine& l : {a, b, c, other})
        addLine(l);
    // A length left from before on every end shows which ends the step writes.
    for (lines().first(); !lines().eof(); lines().next()) {
        lines().edit();
        lines().setValue("CableLengthRun", 7.5);
        lines().post();
    }
    fmMainForm->RecalculatePlanCablePathLengths();
    // 25 pixels are 0.25 m and 75 are 0.75 m; the expected 0.2 and 0.8 both end in the even digit,
    // so rounding halves up would fail here.
    EXPECT_EQ(valueOf(1000000, "CableLengthRun").toDouble(), 0.2);
    EXPECT_EQ(valueOf(1000002, "CableLengthRun").toDouble(), 0.8);
    EXPECT_EQ(valueOf(1000004, "CableLengthRun").toDouble(), 1.0);
    // The second ends keep 7.5, and so do both ends of the line that is not a cable path.
    for (int secondEnd : {1000001, 1000003, 1000005, 1000006, 1000007})
        EXPECT_EQ(valueOf(secondEnd, "CableLengthRun").toDouble(), 7.5) << secondEnd;
    EXPECT_FALSE(lines().filtered());
    EXPECT_TRUE(lines().filter().isEmpty());
}

TEST_F(CableLengths, MeasurementItemsGetTheirTextFromTheTemplate) {
    addScale();
    // 30 by 40 pixels give width 0.3, length 0.4, diagonal 0.5 and area 0.12, shown as 0.1.
    TestLine m = line(QPoint(100, 100), QPoint(130, 140), 12, 1000000);
    m.firstText = "W.W x L.L, D.D, A.A m2";
    m.text = "old";
    TestLine twice = line(QPoint(10, 10), QPoint(110, 10), 12, 1000002);
    // Placeholders are replaced in either case and at each occurrence; a whole metre reads "1",
    // not "1.0".
    twice.firstText = "w.w+W.W";
    addLine(m);
    addLine(twice);
    fmMainForm->RecalculatePlanCablePathLengths();
    EXPECT_EQ(valueOf(1000001, "Text").toString(), "0.3 x 0.4, 0.5, 0.1 m2");
    // The template on the first end must survive, or the next recalculation would have nothing to
    // fill in.
    EXPECT_EQ(valueOf(1000000, "Text").toString(), "W.W x L.L, D.D, A.A m2");
    EXPECT_EQ(valueOf(1000003, "Text").toString(), "1+1");
}

TEST_F(CableLengths, EmptyTemplateEmptiesTheShownText) {
    addScale();
    TestLine m = line(QPoint(100, 100), QPoint(130, 140), 12, 1000000);
    m.text = "0.3 x 0.4";
    addLine(m);
    ASSERT_TRUE(lines().locate("LineTag", 1000000));
    lines().edit();
    // Written straight into the first-end row, so the template is empty whatever appendLine stores
    // for an unset firstText.
    lines().setValue("Text", QString());
    lines().post();
    fmMainForm->RecalculatePlanCablePathLengths();
    EXPECT_EQ(valueOf(1000001, "Text").toString(), "");
}

TEST_F(CableLengths, NoMarkedDistanceGivesZeroEverywhere) {
    addScale();
    // The markers still stand 100 pixels apart, so there is a scale, of zero metres per pixel, and
    // no warning comes. Zeros are written, unlike in the case without usable markers.
    setMarkedDistance(0);
    TestLine m = line(QPoint(100, 100), QPoint(130, 140), 12, 1000000);
    m.firstText = "W.W L.L D.D A.A";
    TestLine c = line(QPoint(50, 50), QPoint(75, 50), 10, 1000002);
    c.cablePath = "C1";
    addLine(m);
    addLine(c);
    fmMainForm->RecalculatePlanCablePathLengths();
    EXPECT_EQ(valueOf(1000001, "Text").toString(), "0 0 0 0");
    EXPECT_EQ(valueOf(1000002, "CableLengthRun").toDouble(), 0.0);
}

TEST_F(CableLengths, WithoutAScaleTheStoredValuesStay) {
    for (bool oneMarker : {false, true}) {
        lines().emptyTable();
        fmMainForm->vtPlacedComponents->emptyTable();
        if (oneMarker)
            addMarker(40, 40);
        TestLine m = line(QPoint(100, 100), QPoint(130, 140), 12, 1000000);
        m.firstText = "W.W";
        m.text = "2.5";
        TestLine c = line(QPoint(50, 50), QPoint(75, 50), 10, 1000002);
        c.cablePath = "C1";
        addLine(m);
        addLine(c);
        ASSERT_TRUE(lines().locate("LineTag", 1000002));
        lines().edit();
        // 4.2 differs from the 0.2 that this line would get with a scale, so an overwrite would
        // show.
        lines().setValue("CableLengthRun", 4.2);
        lines().post();
        dialogs().expectMessage(mbOK, oneMarker ? "Please position" : "Please set up");
        fmMainForm->RecalculatePlanCablePathLengths();
        dialogs().verifyAllUsed();
        const double run = valueOf(1000002, "CableLengthRun").toDouble();
        // Dividing by a marker distance of 0 would give infinity or NaN, which must not reach the
        // table.
        EXPECT_TRUE(std::isfinite(run));
        EXPECT_EQ(run, 4.2);
        EXPECT_EQ(valueOf(1000001, "Text").toString(), "2.5");
        EXPECT_FALSE(lines().filtered());
    }
}

TEST_F(CableLengths, RepeatedRecalculationPostsNothing) {
    addScale();
    TestLine m = line(QPoint(100, 100), QPoint(130, 140), 12, 1000000);
    m.firstText = "D.D";
    TestLine c = line(QPoint(50, 50), QPoint(75, 50), 10, 1000002);
    c.cablePath = "C1";
    addLine(m);
    addLine(c);
    // Tag goes up with the rows the recalculation posts, so it is cleared just before the run.
    fmMainForm->Tag = 0;
    fmMainForm->RecalculatePlanCablePathLengths();
    EXPECT_EQ(fmMainForm->Tag, 2); // one measured text, one run length
    fmMainForm->Tag = 0;
    fmMainForm->RecalculatePlanCablePathLengths();
    // The computed values equal the stored ones on the second run, so no row is posted again.
    EXPECT_EQ(fmMainForm->Tag, 0);
}

TEST_F(CableLengths, RunLengthsFillTheSegmentRowsOfThePathShown) {
    addScale();
    TestLine a = line(QPoint(50, 50), QPoint(75, 50), 10, 1000000);   // 25 px
    TestLine b = line(QPoint(75, 50), QPoint(75, 125), 10, 1000002);  // 75 px
    TestLine away = line(QPoint(0, 0), QPoint(0, 100), 10, 1000004);  // on another plan
    TestLine else_ = line(QPoint(0, 0), QPoint(0, 100), 10, 1000006); // another path
    // The quotes inside the id matter: a filter text built from it without escaping them would
    // break.
    a.cablePath = b.cablePath = away.cablePath = "Path 'A'";
    away.plan = plan + 1;
    else_.cablePath = "Path B";
    for (const TestLine& l : {a, b, away, else_})
        addLine(l);
    // GetCableRunLength is given no plan, so the marker distance is measured beforehand.
    // RecalculatePlanCablePathLengths needs no such call, as it raises the marker warnings itself.
    fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(plan);
    VirtualTable& j = *fmCableCalculations->vtCablePathJunctions;
    // Segment rows are named "LineEnd" plus the tag of the line's first end. The starting 9
    // matches no computed length, so a row left unwritten shows.
    const auto row = [&j](const QString& name, double length) {
        j.append();
        j.setValue("CablePathID", "Path 'A'");
        j.setValue("ComponentName", name);
        j.setValue("CableLength", length);
        j.setValue("CableLengthNoEdit", length);
        j.post();
    };
    row("Comp1", 1.5); // a component allowance stays as typed
    row("LineEnd1000000", 9);
    row("LineEnd1000004", 9);
    row("LineEnd1000006", 7); // another path's segment is not touched
    // LineEnd1000002 has no row: nothing is written for it.
    const double sum = fmCableCalculations->GetCableRunLength("Path 'A'");
    // The sum runs over the rows, after the refill: 9.7 in all. Segment 1000002 would add 0.8 but
    // has no row. The segment on the other plan counts, its 100 pixels giving 1.0 m.
    EXPECT_DOUBLE_EQ(sum, 1.5 + 0.2 + 1.0 + 7);
    ASSERT_TRUE(j.locate("ComponentName", "LineEnd1000000"));
    EXPECT_EQ(j.asFloat("CableLength"), 0.2);
    EXPECT_EQ(j.asFloat("CableLengthNoEdit"), 0.2);
    ASSERT_TRUE(j.locate("ComponentName", "LineEnd1000004"));
    EXPECT_EQ(j.asFloat("CableLength"), 1.0);
    ASSERT_TRUE(j.locate("ComponentName", "LineEnd1000006"));
    EXPECT_EQ(j.asFloat("CableLength"), 7.0);
    // Still the four rows put in above, so none was added for the segment without one.
    EXPECT_EQ(j.recordCount(), 4);
    EXPECT_FALSE(lines().filtered());
}

} // namespace
