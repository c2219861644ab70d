// The plan paint box's line drawing through the main window: busy flag, export frame, the lines of
// the active plan, vtCableLines and the memo box correction after the paint.
#include "cabling/fm_cable_calculations.h"
#include "cabling_support.h"
#include "common/colours.h"
#include "platform/widgets/image.h"
#include "shell/main_form.h"
#include "shell/windows.h"
#include "support/program_folder_fixture.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class PlanPaint : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // The totals tables of the main window are created before their fields exist.
        warnings.expect("vtListByTypeAndComment: index field");
        createProgramWindows();
        // A plan page as the plan workspace builds it: scroll box, paint box, frame handles.
        page = new TTabSheet();
        page->Tag = plan;
        fmMainForm->pcPlans->addTab(page, "Ground Floor");
        box = new QScrollArea(page);
        box->setObjectName(QString("PlanFrame%1").arg(plan));
        box->resize(400, 300);
        auto* content = new QWidget();
        content->resize(800, 600);
        box->setWidget(content);
        paintBox = new QWidget(content);
        paintBox->setObjectName(QString("GridImage%1").arg(plan));
        paintBox->setGeometry(0, 0, 800, 600);
        handle(content, "ExportTopLeft", QPoint(10, 10));
        handle(content, "ExportBottomRight", QPoint(276, 176)); // corner at (300, 200)
        fmMainForm->pcPlans->setCurrentWidget(page);

        VirtualTable& details = *fmMainForm->vtPlanDetails;
        details.append();
        details.setValue("TabSheetNumber", plan);
        details.setValue("FrameState", "SCREEN");
        details.post();
        fmMainForm->Tag = 0;
    }
    void TearDown() override {
        QCoreApplication::processEvents();
        destroyProgramWindows();
        warnings.check();
        ProgramFolderFixture::TearDown();
    }
    TImage* handle(QWidget* parent, const QString& name, QPoint at) {
        auto* image = new TImage(parent);
        image->setObjectName(name);
        image->setGeometry(QRect(at, QSize(25, 25)));
        return image;
    }
    QImage paint() {
        QImage image = whiteImage(800, 600);
        QPainter painter(&image);
        fmMainForm->DrawLinesOnTabPaintBox(paintBox, painter);
        return image;
    }
    void addLine(const TestLine& line) { appendLine(*fmMainForm->vtPlacedLines, line); }

    QtWarningGuard warnings;
    const int plan = 3;
    TTabSheet* page = nullptr;
    QScrollArea* box = nullptr;
    QWidget* paintBox = nullptr;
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
    // Scrolled, the frame stays where its handles are on the plan.
    box->horizontalScrollBar()->setValue(100);
    EXPECT_GT(countColour(paint(), QRect(10, 200, 291, 1), red), 100);
}

TEST_F(PlanPaint, OnlyTheActivePlansLinesAndTheCableLinesOfThisPaint) {
    VirtualTable& cableLines = *fmCableCalculations->vtCableLines;
    // No line rows: only the frame, and vtCableLines keeps what the last paint left.
    cableLines.append();
    cableLines.setValue("ComponentIDs", "Old");
    cableLines.post();
    paint();
    EXPECT_EQ(cableLines.recordCount(), 1);

    TestLine path;
    path.plan = plan;
    path.kind = 10;
    path.a = QPoint(50, 250);
    path.b = QPoint(350, 250);
    path.linkA = "Comp1";
    path.linkB = "Comp2";
    path.cablePath = "Kitchen";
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

TEST_F(PlanPaint, MemoBoxSecondEndMovesOnceAfterThePaintAndCountsOneChange) {
    TestLine memo;
    memo.plan = plan;
    memo.kind = 9;
    memo.a = QPoint(100, 100);
    memo.b = QPoint(500, 500);
    memo.memo = "First line\r\nSecond";
    addLine(memo);
    auto* marker = new TImage(box->widget());
    marker->setObjectName("LineEnd1000001");
    marker->setGeometry(492, 492, 16, 16);
    VirtualTable& lines = *fmMainForm->vtPlacedLines;
    lines.first();
    fmMainForm->Tag = 0;

    paint();
    // Nothing changes while painting.
    lines.last();
    EXPECT_EQ(lines.asInteger("LocationX"), 492);
    EXPECT_EQ(fmMainForm->Tag, 0);
    lines.first();

    QCoreApplication::processEvents();
    EXPECT_EQ(fmMainForm->Tag, 1);
    EXPECT_EQ(lines.asInteger("LineTag"), 1000000);
    lines.last();
    const int x = lines.asInteger("LocationX");
    const int y = lines.asInteger("LocationY");
    EXPECT_NE(x, 492);
    EXPECT_EQ(marker->pos(), QPoint(x, y));
    // Font height h: the box reaches 4 h below the first end.
    const QFont font = lineTextFont("Arial", 10);
    const int h = FontTextMeasure().textHeight(font);
    EXPECT_EQ(y + 8, 100 + 4 * h);

    paint();
    paint();
    QCoreApplication::processEvents();
    EXPECT_EQ(fmMainForm->Tag, 1);
    EXPECT_EQ(lines.asInteger("LocationX"), x);
}

TEST_F(PlanPaint, EveryPostedLineRowCountsOneChange) {
    TestLine line;
    line.plan = plan;
    addLine(line);
    EXPECT_EQ(fmMainForm->Tag, 2);
    EXPECT_TRUE(fmMainForm->btSaveProject->isEnabled());
}

} // namespace
