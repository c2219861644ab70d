// The plan paint box's line drawing through the main window: busy flag, export frame, the lines of
// the active plan, vtCableLines and the memo box correction after the paint.
#include "cabling/fm_cable_calculations.h"
#include "cabling/main_form_lines.h"
#include "cabling_support.h"
#include "common/colours.h"
#include "model/project_rows.h"
#include "plan/plan_page.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/settings_driver.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

class PlanPaint : public ProgramWindowsFixture {
protected:
    PlanPaint() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        // The grid over the plan as this installation's settings file has it (off unless asked).
        if (!gridShown)
            writeFile(settings_window::fileName, settings_window::gridOff);
        createWindows();
        // A plan page as the plan workspace builds it, with the frame from (10, 10) to (300, 200).
        fmMainForm->pcPlans->Tag = plan;
        addGroundFloorPage();
        page = fmMainForm->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->Tag, plan);
        page->moveItem("ExportTopLeft", QPoint(10, 10));
        page->moveItem("ExportBottomRight", QPoint(276, 176));
        VirtualTable& details = *fmMainForm->vtPlanDetails;
        ASSERT_TRUE(details.locate("TabSheetNumber", plan));
        details.edit();
        details.setValue("FrameState", "SCREEN");
        details.post();
        fmMainForm->Tag = 0;
    }
    void TearDown() override {
        QCoreApplication::processEvents();
        ProgramWindowsFixture::TearDown();
    }
    QImage paint() {
        QImage image = whiteImage(800, 600);
        QPainter painter(&image);
        // By code: the lines painted alone on white, without the plan's items, to count pixels.
        fmMainForm->DrawLinesOnTabPaintBox(page->surface(), painter);
        return image;
    }
    void addLine(const TestLine& line) { appendLine(*fmMainForm->vtPlacedLines, line); }
    // A straight line of the cable path "Kitchen" from Comp1 to Comp2 across the plan.
    TestLine kitchenPathLine() const {
        TestLine path;
        path.plan = plan;
        path.kind = 10;
        path.a = QPoint(50, 250);
        path.b = QPoint(350, 250);
        path.linkA = "Comp1";
        path.linkB = "Comp2";
        path.cablePath = "Kitchen";
        return path;
    }

    const int plan = 3;
    PlanPage* page = nullptr;
    bool gridShown = false;
};

class PlanPaintOverTheGrid : public PlanPaint {
protected:
    PlanPaintOverTheGrid() { gridShown = true; }
};

TEST_F(PlanPaint, BusyFlagDrawsNothingAtAll) {
    TestLine line;
    line.plan = plan;
    line.a = QPoint(50, 250);
    line.b = QPoint(350, 250);
    addLine(line);
    fmMainForm->btFindAProject->Tag = 1;
    EXPECT_EQ(countInk(paint(), QRect(0, 0, 800, 600)), 0);
    fmMainForm->btFindAProject->Tag = 0;
    EXPECT_GT(countColour(paint(), QRect(50, 250, 301, 1), Qt::black), 290);
}

TEST_F(PlanPaint, FrameIsGreyForTheScreenAreaAndRedOnceSet) {
    const QColor grey = colorFromStored(0xFF000011);
    const QColor red(255, 0, 0);
    QImage image = paint();
    EXPECT_GT(countColour(image, QRect(10, 10, 291, 1), grey), 100);
    EXPECT_GT(countColour(image, QRect(300, 10, 1, 191), grey), 50);
    EXPECT_EQ(countColour(image, QRect(0, 0, 800, 600), red), 0);
    for (const char* state : {"", "MOVED"}) {
        VirtualTable& details = *fmMainForm->vtPlanDetails;
        details.edit();
        details.setValue("FrameState", state);
        details.post();
        image = paint();
        EXPECT_GT(countColour(image, QRect(10, 200, 291, 1), red), 100) << state;
    }
}

TEST_F(PlanPaint, OnlyTheActivePlansLinesAndTheCableLinesOfThisPaint) {
    VirtualTable& cableLines = *fmCableCalculations->vtCableLines;
    // No line rows: only the frame, and no cable line is left from an earlier paint.
    cableLines.append();
    cableLines.setValue("ComponentIDs", "Old");
    cableLines.post();
    paint();
    EXPECT_EQ(cableLines.recordCount(), 0);

    const TestLine path = kitchenPathLine();
    addLine(path);
    TestLine other = path;
    other.plan = plan + 1;
    other.firstTag = 1000002;
    other.a.ry() = other.b.ry() = 280;
    addLine(other);
    fmMainForm->vtPlacedLines->locate("LineTag", 1000002);

    const QImage image = paint();
    EXPECT_GT(countColour(image, QRect(50, 250, 301, 1), Qt::black), 290);
    EXPECT_EQ(countInk(image, QRect(0, 270, 800, 20)), 0);
    ASSERT_EQ(cableLines.recordCount(), 1);
    cableLines.first();
    EXPECT_EQ(cableLines.asString("ComponentIDs"), "Comp1Comp2");
    EXPECT_EQ(cableLines.asString("CablePathID"), "Kitchen");
    EXPECT_EQ(cableLines.asInteger("Y1"), 250);
    EXPECT_EQ(fmMainForm->vtPlacedLines->asInteger("LineTag"), 1000002);
}

// The cable lines follow the drawn lines: a repaint of the same lines keeps the rows (and the row
// the grid shows), a moved end and a table emptied elsewhere show at the next paint.
TEST_F(PlanPaint, CableLinesFollowTheLinesNotEveryRepaint) {
    VirtualTable& cableLines = *fmCableCalculations->vtCableLines;
    const TestLine path = kitchenPathLine();
    addLine(path);
    TestLine second = path;
    second.firstTag = 1000002;
    second.linkA = "Comp3";
    second.a = QPoint(50, 400);
    second.b = QPoint(350, 400);
    addLine(second);

    paint();
    ASSERT_EQ(cableLines.recordCount(), 2);
    cableLines.first();
    EXPECT_EQ(cableLines.asString("ComponentIDs"), "Comp1Comp2");
    paint();
    ASSERT_EQ(cableLines.recordCount(), 2);
    EXPECT_EQ(cableLines.recNo(), 1) << "a repaint of the same lines keeps the rows as they are";

    VirtualTable& lines = *fmMainForm->vtPlacedLines;
    ASSERT_TRUE(lines.locate("LineTag", 1000001));
    lines.edit();
    lines.setValue("LocationY", 300 - 8);
    lines.post();
    paint();
    ASSERT_TRUE(cableLines.locate("ComponentIDs", "Comp1Comp2"));
    EXPECT_EQ(cableLines.asInteger("Y2"), 300);

    cableLines.emptyTable();
    paint();
    EXPECT_EQ(cableLines.recordCount(), 2);
}

// A repaint of part of the plan (as a drag image moving over it) draws the lines in that part as
// a whole paint does.
TEST_F(PlanPaint, PartOfThePlanRepaintedDrawsItsLines) {
    TestLine across;
    across.plan = plan;
    across.a = QPoint(50, 250);
    across.b = QPoint(350, 250);
    addLine(across);
    TestLine far = across;
    far.firstTag = 1000002;
    far.a = QPoint(600, 500);
    far.b = QPoint(700, 560);
    addLine(far);
    PlanSurface* surface = page->surface();
    const QImage part = surface->grab(QRect(100, 200, 200, 100)).toImage();
    EXPECT_EQ(countColour(part, QRect(0, 50, 200, 1), Qt::black), 200);
    EXPECT_EQ(countColour(part, QRect(0, 0, 200, 40), Qt::black), 0);
    const QImage corner = surface->grab(QRect(600, 500, 101, 61)).toImage();
    EXPECT_GT(countColour(corner, QRect(0, 0, 101, 61), Qt::black), 90);
}

TEST_F(PlanPaint, MemoBoxSecondEndMovesOnceAfterThePaintAndCountsNoChange) {
    TestLine memo;
    memo.plan = plan;
    memo.kind = 9;
    memo.a = QPoint(100, 100);
    memo.b = QPoint(500, 500);
    memo.memo = "First line\r\nSecond";
    addLine(memo);
    PlanItemSetup marker;
    marker.name = "LineEnd1000001";
    marker.tag = 1000001;
    marker.pos = QPoint(492, 492);
    marker.size = QSize(16, 16);
    page->createItem(marker);
    VirtualTable& lines = *fmMainForm->vtPlacedLines;
    lines.first();
    fmMainForm->Tag = 0;
    // The row is posted once; where the box ends follows from its text, so the tally stays.
    int posts = 0;
    const auto counted = lines.AfterPost;
    lines.AfterPost = [&] {
        ++posts;
        counted();
    };

    paint();
    // Nothing changes while painting.
    lines.last();
    EXPECT_EQ(lines.asInteger("LocationX"), 492);
    EXPECT_EQ(fmMainForm->Tag, 0);
    lines.first();

    QCoreApplication::processEvents();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(fmMainForm->Tag, 0);
    EXPECT_EQ(lines.asInteger("LineTag"), 1000000);
    lines.last();
    const int x = lines.asInteger("LocationX");
    const int y = lines.asInteger("LocationY");
    EXPECT_NE(x, 492);
    EXPECT_EQ(page->itemRect("LineEnd1000001").topLeft(), QPoint(x, y));
    // Font height h: the box reaches 4 h below the first end.
    const QFont font = lineTextFont("Arial", 10);
    const int h = FontTextMeasure().textHeight(font);
    EXPECT_EQ(y + 8, 100 + 4 * h);

    paint();
    paint();
    QCoreApplication::processEvents();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(fmMainForm->Tag, 0);
    EXPECT_EQ(lines.asInteger("LocationX"), x);
    lines.AfterPost = counted;
}

TEST_F(PlanPaintOverTheGrid, ThePlanSurfaceDrawsItsLinesOverTheGrid) {
    TestLine line;
    line.plan = plan;
    line.a = QPoint(50, 250);
    line.b = QPoint(350, 250);
    line.colour = 0x0000FF;
    addLine(line);
    ASSERT_TRUE(fmComponentView->cbGridVisible->isChecked());
    QImage shown(page->surface()->size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    page->surface()->render(&shown);
    EXPECT_GT(countColour(shown, QRect(50, 250, 301, 1), QColor(255, 0, 0)), 290);
}

TEST_F(PlanPaint, ExportImageDrawsTheSameLinesFromItsCornerAndCorrectsAtOnce) {
    TestLine path;
    path.plan = plan;
    path.kind = 10;
    path.a = QPoint(150, 150);
    path.b = QPoint(350, 150);
    path.linkA = "Comp1";
    path.linkB = "Comp2";
    addLine(path);
    TestLine memo;
    memo.plan = plan;
    memo.firstTag = 1000002;
    memo.kind = 9;
    memo.a = QPoint(120, 200);
    memo.b = QPoint(400, 400);
    memo.memo = "Board";
    addLine(memo);
    fmMainForm->Tag = 0;

    // An image of the frame from (100, 100): plan point (150, 150) is its pixel (50, 50).
    QImage image = whiteImage(300, 200);
    QPainter painter(&image);
    const LinePaintResult result = paintPlanLines(painter, plan, QPoint(100, 100));
    painter.end();
    EXPECT_GT(countColour(image, QRect(50, 50, 201, 1), Qt::black), 190);
    EXPECT_EQ(fmCableCalculations->vtCableLines->recordCount(), 1);
    ASSERT_EQ(result.memoCorrections.size(), 1);
    EXPECT_EQ(fmMainForm->Tag, 0);

    applyPlanLineCorrections(plan, result.memoCorrections);
    EXPECT_EQ(fmMainForm->Tag, 0) << "a memo box end put on its corner is no change";
    ASSERT_TRUE(fmMainForm->vtPlacedLines->locate("LineTag", 1000003));
    EXPECT_EQ(fmMainForm->vtPlacedLines->asInteger("LocationX"),
              result.memoCorrections[0].LocationX);
}

TEST_F(PlanPaint, ASurfaceOfAnotherPageShowsItsOwnPlan) {
    TestLine mine;
    mine.plan = plan;
    mine.a = QPoint(50, 250);
    mine.b = QPoint(350, 250);
    addLine(mine);
    TestLine theirs = mine;
    theirs.plan = plan + 1;
    theirs.firstTag = 1000002;
    theirs.a.ry() = theirs.b.ry() = 280;
    addLine(theirs);
    withoutQtWarningCheck([] {
        // By code: a plan page built from its row, as opening a project builds it.
        fmMainForm->AddPlanTab(PlanRow{.TabSheetCaption = "First Floor",
                                       .ImageWidth = 800,
                                       .ImageHeight = 600,
                                       .ImageZoom = "0"},
                               QString(), true);
    });
    ASSERT_NE(fmMainForm->ActivePlanPage(), page);

    QImage image = whiteImage(800, 600);
    QPainter painter(&image);
    // By code: the lines painted alone on white, without the plan's items, to count pixels.
    fmMainForm->DrawLinesOnTabPaintBox(page->surface(), painter);
    painter.end();
    EXPECT_GT(countColour(image, QRect(50, 250, 301, 1), Qt::black), 290);
    EXPECT_EQ(countInk(image, QRect(0, 270, 800, 20)), 0);
}

TEST_F(PlanPaint, EveryPostedLineRowCountsOneChange) {
    TestLine line;
    line.plan = plan;
    addLine(line);
    EXPECT_EQ(fmMainForm->Tag, 2);
    EXPECT_TRUE(fmMainForm->btSaveProject->isEnabled());
}

} // namespace
