// The plan details window on a built plan: what showing loads, the move and zoom buttons, the
// change letters, the tab order, a save carrying components, line ends, frame and legend with the
// picture, refusals that change nothing, hiding without a save, and the plan picture's edit in an
// outside program and its replacement.
#include "model/project_rows.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_page.h"
#include "plan/plan_picture_copy.h"
#include "plan/plan_relocation.h"
#include "services/fm_help.h"
#include "services/fm_timed_message.h"

#include "common/paths.h"
#include "plan_fixture.h"
#include "support/menu_path.h"
#include "support/user_input.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFocusEvent>
#include <QMenu>
#include <QTabBar>
#include <QThread>

namespace {

class PlanDetails : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        user::enter(f->edProjectName, "Job");
        f->btSaveProject->Tag = 0; // no automatic save under the test
        f->tiAutoSave->setInterval(0);
        addComponentType(12, "Downlight", 16, QString());
        d = fmPlanTabDetails;
    }

    // Plan 1: a 400 x 300 picture at (40, 0) and 100 %, one component at (140, 60) and one line
    // (ends at (140, 60) and (300, 200)); the page built and active, from its rows by code as an
    // open builds it (the rows hold what the window's tests start from).
    void onePlan(const QString& zoom = "100%", const QString& frameState = QString()) {
        writePicture("TabImages/plan.png", QSize(400, 300), Qt::blue);
        addPlanRow(1, "Ground", "plan.png", 400, 300, 40, 0, zoom);
        setPlanField(1, "CornerTLX", 10);
        setPlanField(1, "CornerTLY", 5);
        setPlanField(1, "FrameState", frameState);
        addComponent(1, 1, 12, 140, 60, 0);
        addLineEnd(1, 1000000, 2, 140, 60);
        addLineEnd(1, 1000001, 2, 300, 200);
        f->AddPlanTab(PlanRow{.TabSheetNumber = 1,
                              .ImageWidth = 400,
                              .ImageHeight = 300,
                              .HorizontalOffset = 40,
                              .ImageZoom = zoom},
                      QString(), false);
        page = f->ActivePlanPage();
    }

    void setPlanField(int plan, const char* field, const QVariant& value) {
        ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", plan));
        f->vtPlanDetails->edit();
        f->vtPlanDetails->setValue(field, value);
        f->vtPlanDetails->post();
    }

    VirtualTable& planRow(int plan = 1) {
        EXPECT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", plan));
        return *f->vtPlanDetails;
    }
    QPoint componentAt(int tag) {
        EXPECT_TRUE(f->vtPlacedComponents->locate("ComponentTag", tag));
        return QPoint(f->vtPlacedComponents->asInteger("LocationX"),
                      f->vtPlacedComponents->asInteger("LocationY"));
    }
    QPoint lineEndAt(int tag) {
        EXPECT_TRUE(f->vtPlacedLines->locate("LineTag", tag));
        return QPoint(f->vtPlacedLines->asInteger("LocationX"),
                      f->vtPlacedLines->asInteger("LocationY"));
    }

    // The window opened with the plan's "Plan Details" button.
    void open() {
        user::click(f->btNameTab);
        ASSERT_TRUE(d->isVisible());
    }
    // The zoom box clicked into (which enables "Apply") and typed over (a zoom change).
    void typeZoom(const QString& text) { user::type(d->edZoomPercentage, text, false); }

    TfmPlanTabDetails* d = nullptr;
    PlanPage* page = nullptr;
};

TEST_F(PlanDetails, ShowingLoadsTheRowAndTheBarePicture) {
    onePlan("3");
    setPlanField(1, "MeasurementMtrs", 0.0);
    open();
    EXPECT_EQ(d->edTabName->text(), "Ground");
    EXPECT_EQ(d->lbOriginalTabName->text(), "Ground");
    EXPECT_EQ(d->lbUniqueReference->text(), "1");
    EXPECT_EQ(d->lbChanges->text(), "");
    // A step count of 3 shows Floor(1.331 x 100); the box stays disabled.
    EXPECT_EQ(d->edZoomPercentage->text(), "133");
    EXPECT_EQ(d->edZoomPercentage->Tag, 133);
    EXPECT_FALSE(d->edZoomPercentage->isEnabled());
    EXPECT_FALSE(d->btCancel->isEnabled());
    EXPECT_TRUE(d->btEditPlanImage->isEnabled());
    EXPECT_TRUE(d->btReplacePlanImage->isEnabled());
    EXPECT_FALSE(d->plMeasurementMtrs->isVisible());
    EXPECT_EQ(d->edMeasurementMtrs->text(), "0");
    EXPECT_TRUE(d->cbAdjustComponentPositions->isChecked());
    EXPECT_TRUE(d->btCentreImage->isVisible());
    EXPECT_FALSE(f->plPlanButtons->isEnabled());
    EXPECT_FALSE(f->btDeletePlanTab->isEnabled());
    EXPECT_FALSE(f->btNewPlan->isEnabled());
    // The picture control holds the file's own picture at its offset, stretched to the zoom.
    EXPECT_EQ(page->planImage()->pos(), QPoint(40, 0));
    EXPECT_EQ(page->planImage()->size(), QSize(532, 399));
    EXPECT_EQ(page->planImage()->picture().size(), QSize(400, 300));

    // A percentage zoom enables the box; a marked distance shows its panel.
    user::click(d->btSave);
    setPlanField(1, "ImageZoom", "80%");
    setPlanField(1, "MeasurementMtrs", 12.5);
    open();
    EXPECT_EQ(d->edZoomPercentage->text(), "80");
    EXPECT_TRUE(d->edZoomPercentage->isEnabled());
    EXPECT_TRUE(d->plMeasurementMtrs->isVisible());
    EXPECT_EQ(d->edMeasurementMtrs->text(), "12.5");
}

TEST_F(PlanDetails, ZoomButtonsStepTheBoxAndLetterZIsKeptOnce) {
    onePlan();
    open();
    user::click(d->btZoomImageIn);
    EXPECT_FALSE(d->edZoomPercentage->isEnabled());
    user::click(d->btZoomImageIn);
    EXPECT_EQ(d->edZoomPercentage->text(), "120");
    EXPECT_EQ(d->lbChanges->text(), "Z");
    EXPECT_EQ(page->planImage()->size(), QSize(480, 360)); // ImageWidth x 1.2
    EXPECT_TRUE(d->btCancel->isEnabled());
    EXPECT_FALSE(d->btEditPlanImage->isEnabled());
    EXPECT_FALSE(d->btReplacePlanImage->isEnabled());

    // Shown again, "-" as the first change leaves the box open to typing.
    user::click(d->btCancel);
    open();
    user::click(d->btZoomImageOut);
    EXPECT_TRUE(d->edZoomPercentage->isEnabled());
    EXPECT_EQ(d->edZoomPercentage->text(), "90");
    EXPECT_EQ(page->planImage()->size(), QSize(360, 270));

    // "100 %" and "Last Save" size the picture loaded at show.
    user::click(d->btNoZoom);
    EXPECT_EQ(page->planImage()->size(), QSize(400, 300));
    EXPECT_FALSE(d->btApplyZoom->isEnabled());
    typeZoom("150");
    EXPECT_TRUE(d->btApplyZoom->isEnabled());
    user::click(d->btApplyZoom);
    EXPECT_EQ(page->planImage()->size(), QSize(600, 450));
    user::click(d->btLastSave);
    EXPECT_EQ(d->edZoomPercentage->text(), "100");

    // Zooming out stops at 10 %; a zoom already at it is left alone.
    typeZoom("15");
    user::click(d->btZoomImageOut);
    EXPECT_EQ(d->edZoomPercentage->text(), "10");
    user::click(d->btZoomImageOut);
    EXPECT_EQ(d->edZoomPercentage->text(), "10");
    EXPECT_EQ(d->lbChanges->text(), "Z");
}

TEST_F(PlanDetails, ApplyRefusesABoxThatCannotBeAZoom) {
    onePlan();
    open();
    const QSize before = page->planImage()->size();
    for (const char* text : {"", "5", "0"}) {
        dialogs().expectMessageText(mbOK, ZoomBoxRefusal);
        typeZoom(text);
        user::click(d->btApplyZoom);
        EXPECT_EQ(page->planImage()->size(), before) << text;
    }
}

TEST_F(PlanDetails, MovesKeepTheTotalAndAbsoluteMovesCountFromTheShownPlace) {
    onePlan();
    open();
    user::click(d->sbRight10);
    EXPECT_EQ(page->planImage()->pos(), QPoint(50, 0));
    user::click(d->btTopLeft);
    EXPECT_EQ(page->planImage()->pos(), QPoint(0, 0));
    EXPECT_EQ(d->xMoveX, -40);
    EXPECT_EQ(d->xMoveY, 0);
    EXPECT_EQ(d->lbChanges->text(), "L");
    user::click(d->sbDown100);
    user::click(d->sbLeft1);
    user::click(d->btLastSavedPosition);
    EXPECT_EQ(page->planImage()->pos(), QPoint(40, 0));
    EXPECT_EQ(d->xMoveX, 0);
    EXPECT_EQ(d->xMoveY, 0);

    // Centre: ((page width - legend width) - ImageWidth) div 2, (page height - ImageHeight) div 2.
    user::click(d->btCentreImage);
    const QPoint centre((page->width() - f->plComponentLegend->width() - 400) / 2,
                        (page->height() - 300) / 2);
    EXPECT_EQ(page->planImage()->pos(), centre);
    EXPECT_EQ(d->xMoveX, centre.x() - 40);

    // The save stores the new offset and carries everything by the same movement.
    user::click(d->btSave);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(planRow().asInteger("HorizontalOffset"), centre.x());
    EXPECT_EQ(planRow().asInteger("VerticalOffset"), centre.y());
    EXPECT_EQ(componentAt(1), QPoint(140, 60) + centre - QPoint(40, 0));
    EXPECT_EQ(page->itemRect("Comp1").topLeft(), componentAt(1));
    EXPECT_EQ(lineEndAt(1000001), QPoint(300, 200) + centre - QPoint(40, 0));
}

TEST_F(PlanDetails, ZoomSaveAndBackTruncatesAsTheExtendedProductDoes) {
    onePlan();
    const int tally = f->Tag;
    open();
    typeZoom("150");
    user::click(d->btApplyZoom);
    user::click(d->btSave);
    EXPECT_EQ(planRow().asString("ImageZoom"), "150%");
    EXPECT_EQ(componentAt(1), QPoint(190, 90));
    EXPECT_EQ(lineEndAt(1000000), QPoint(190, 90));
    EXPECT_EQ(lineEndAt(1000001), QPoint(430, 300));
    EXPECT_EQ(page->itemRect("LineEnd1000001").topLeft(), QPoint(430, 300));
    // 10 for the save, 1 for each posted placed row.
    EXPECT_EQ(f->Tag, tally + 10 + 3);
    // The picture is left as the window sized it.
    EXPECT_EQ(page->planImage()->size(), QSize(600, 450));

    open();
    EXPECT_EQ(d->edZoomPercentage->Tag, 150);
    typeZoom("100");
    user::click(d->btSave);
    EXPECT_EQ(componentAt(1), QPoint(141, 61));
    EXPECT_EQ(planRow().asString("ImageZoom"), "100%");
}

// A zoom at which the plan could not show its picture is refused by the save with the plan's own
// message, so the project never holds a zoom that opens on a blank page.
TEST_F(PlanDetails, ZoomThePlanCannotShowStopsTheSaveBeforeAnyRowChanges) {
    onePlan();
    open();
    typeZoom("10000");
    const int tally = f->Tag;
    // The picture at that zoom and its blank margin of 40 pixels.
    dialogs().expectMessage(mbOK, "is too large to show (40040 x 30000 pixels)");
    user::click(d->btSave);
    dialogs().verifyAllUsed();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(planRow().asString("ImageZoom"), "100%");
    EXPECT_EQ(componentAt(1), QPoint(140, 60));
    EXPECT_EQ(f->Tag, tally);
}

// The blank margins of the offsets are part of the canvas the save would make: offsets that make
// it too large stop the save as a zoom would.
TEST_F(PlanDetails, OffsetsThePlanCannotShowStopTheSaveBeforeAnyRowChanges) {
    onePlan();
    setPlanField(1, "HorizontalOffset", 20000);
    setPlanField(1, "VerticalOffset", 20000);
    open();
    user::click(d->sbRight100);
    const int tally = f->Tag;
    dialogs().expectMessage(mbOK, "is too large to show (20500 x 20300 pixels)");
    user::click(d->btSave);
    dialogs().verifyAllUsed();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(planRow().asInteger("HorizontalOffset"), 20000);
    EXPECT_EQ(componentAt(1), QPoint(140, 60));
    EXPECT_EQ(f->Tag, tally);
}

TEST_F(PlanDetails, BadZoomOrDistanceStopsTheSaveBeforeAnyRowChanges) {
    onePlan();
    setPlanField(1, "MeasurementMtrs", 2.0);
    open();
    user::click(d->sbRight100);
    user::type(d->edTabName, "Renamed", false);
    typeZoom("");
    const int tally = f->Tag;
    dialogs().expectMessageText(mbOK, ZoomBoxRefusal);
    user::click(d->btSave);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->btSave->Tag, 0);

    typeZoom("120");
    user::type(d->edMeasurementMtrs, "1.2.3", false);
    dialogs().expectMessageText(mbOK, DistanceBoxRefusal);
    user::click(d->btSave);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(planRow().asString("TabSheetCaption"), "Ground");
    EXPECT_EQ(planRow().asInteger("HorizontalOffset"), 40);
    EXPECT_EQ(planRow().asString("ImageZoom"), "100%");
    EXPECT_EQ(componentAt(1), QPoint(140, 60));
    EXPECT_EQ(f->pcPlans->tabText(f->pcPlans->indexOf(page)), "Ground");
    EXPECT_EQ(f->Tag, tally);
}

TEST_F(PlanDetails, OnlyTheNameChangedRenamesThePlanAndItsRowsWhenAsked) {
    onePlan();
    open();
    // A comma typed between two letters is dropped.
    user::click(d->edTabName);
    user::key(Qt::Key_A, Qt::ControlModifier);
    user::keys("Up,per");
    EXPECT_EQ(d->edTabName->text(), "Upper");
    EXPECT_EQ(d->lbChanges->text(), "N");
    user::click(d->btSave);
    EXPECT_EQ(f->pcPlans->tabText(f->pcPlans->indexOf(page)), "Upper");
    EXPECT_EQ(planRow().asString("TabSheetCaption"), "Upper");
    EXPECT_EQ(componentAt(1), QPoint(140, 60));
    EXPECT_EQ(f->vtPlacedComponents->asString("TabDescription"), "Upper");
    EXPECT_EQ(lineEndAt(1000001), QPoint(300, 200));
    EXPECT_EQ(f->vtPlacedLines->asString("TabDescription"), "Upper");

    // With the box unchecked the placed rows keep the old name.
    open();
    user::type(d->edTabName, "Lower", false);
    user::tick(d->cbAdjustComponentPositions, false);
    user::click(d->btSave);
    EXPECT_EQ(planRow().asString("TabSheetCaption"), "Lower");
    componentAt(1);
    EXPECT_EQ(f->vtPlacedComponents->asString("TabDescription"), "Upper");
}

TEST_F(PlanDetails, OnlyTheDistanceChangedRewritesTheMarkedDimension) {
    onePlan();
    // Two markers 100 pixels apart and the dimension item linked to the first.
    addComponentType(901, "Marker", 16, QString());
    addComponent(1, 5, 901, 100, 100, 0);
    addComponent(1, 6, 901, 200, 100, 0);
    addLineEnd(1, 1000002, 6, 100, 120, "Comp5");
    addLineEnd(1, 1000003, 6, 200, 120);
    addLineEnd(1, 1000004, 6, 10, 10, "Comp1"); // linked, but not to a marker
    addLineEnd(1, 1000006, 10, 0, 300);         // a cable path segment of 200 pixels
    addLineEnd(1, 1000007, 10, 200, 300);
    setPlanField(1, "MeasurementMtrs", 1.0);
    open();
    user::type(d->edMeasurementMtrs, "12.5", false);
    EXPECT_EQ(d->lbChanges->text(), "M");
    user::click(d->btSave);
    EXPECT_DOUBLE_EQ(planRow().asFloat("MeasurementMtrs"), 12.5);
    EXPECT_EQ(lineEndAt(1000002), QPoint(100, 120));
    EXPECT_EQ(f->vtPlacedLines->asString("Text"), "12.5 mtrs");
    lineEndAt(1000003);
    EXPECT_EQ(f->vtPlacedLines->asString("Text"), "");
    lineEndAt(1000004);
    EXPECT_EQ(f->vtPlacedLines->asString("Text"), "");
    EXPECT_EQ(componentAt(5), QPoint(100, 100));
    // The cable lengths follow the new scale: 200 pixels at 12.5 m per 100.
    lineEndAt(1000006);
    EXPECT_NEAR(f->vtPlacedLines->asFloat("CableLengthRun"), 25.0, 1e-9);
}

TEST_F(PlanDetails, OnlyTheLegendColumnsPutTheLegendBackAtTheRightEdge) {
    onePlan();
    setPlanField(1, "LegendPosition", 300);
    f->plComponentLegend->move(10, f->plComponentLegend->y());
    open();
    user::choose(d->cbLegendColumns, "3");
    EXPECT_EQ(d->lbChanges->text(), "D");
    user::click(d->btSave);
    EXPECT_EQ(planRow().asInteger("LegendColumns"), 3);
    EXPECT_EQ(planRow().asInteger("LegendPosition"), 0);
    EXPECT_EQ(f->plComponentLegend->x(), f->width() - f->plComponentLegend->width());
    EXPECT_EQ(componentAt(1), QPoint(140, 60));
}

TEST_F(PlanDetails, AFixedFrameFollowsThePictureAndAScreenFrameStays) {
    onePlan();
    open();
    user::click(d->sbLeft10);
    user::click(d->sbLeft10);
    user::click(d->btSave);
    EXPECT_EQ(planRow().asInteger("CornerTLX"), 0); // 10 - 20 raised to 0
    EXPECT_EQ(planRow().asInteger("CornerTLY"), 5);
    EXPECT_EQ(planRow().asInteger("CornerBRX"), 400 + 177 - 20);
    EXPECT_EQ(planRow().asInteger("LegendTLX"), 380);
    EXPECT_EQ(page->itemRect("ExportTopLeft").topLeft(), QPoint(0, 5));
    EXPECT_EQ(page->itemRect("LegendCorner").topLeft(), QPoint(380, 10));

    setPlanField(1, "FrameState", "SCREEN");
    open();
    user::click(d->sbLeft10);
    user::click(d->btSave);
    EXPECT_EQ(planRow().asInteger("CornerBRX"), 400 + 177 - 20);
    EXPECT_EQ(planRow().asInteger("LegendTLX"), 380);
    EXPECT_EQ(componentAt(1), QPoint(110, 60));
}

TEST_F(PlanDetails, ASaveWithoutLettersWritesTheRowButCountsNothing) {
    onePlan();
    open();
    const int tally = f->Tag;
    user::click(d->btSave);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(f->Tag, tally);
    EXPECT_EQ(planRow().asString("ImageZoom"), "100%");
    EXPECT_TRUE(f->btDeletePlanTab->isEnabled());
    EXPECT_TRUE(f->plPlanButtons->isEnabled());
}

TEST_F(PlanDetails, ASaveChecksTheFrameAndRedrawsAShownLegend) {
    onePlan();
    // A component far outside the frame: the check after the save tells so.
    addComponent(1, 2, 12, 2000, 1500, 0);
    f->btViewLegend->Tag = 1;
    open();
    user::click(d->btSave);
    EXPECT_TRUE(fmTimedMessage->isVisible());
    // The legend was drawn into its corner.
    EXPECT_GT(page->itemRect("LegendCorner").width(), 25);

    // Everything inside again: the check hides its message.
    ASSERT_TRUE(f->vtPlacedComponents->locate("ComponentTag", 2));
    f->vtPlacedComponents->deleteRecord();
    open();
    user::click(d->btSave);
    EXPECT_FALSE(fmTimedMessage->isVisible());
}

TEST_F(PlanDetails, HidingWithoutASaveDrawsTheStoredPictureAgain) {
    onePlan();
    open();
    user::click(d->sbRight100);
    user::click(d->btZoomImageIn);
    user::click(d->btCancel);
    EXPECT_FALSE(d->isVisible());
    TImage* picture = page->planImage();
    EXPECT_EQ(picture->pos(), QPoint(0, 0));
    // The stored picture with its margin, as before the window moved and zoomed it.
    EXPECT_EQ(picture->size(), QSize(440, 300));
    const QImage shown = picture->picture();
    EXPECT_EQ(shown.pixel(5, 5), qRgb(255, 255, 255)); // the blank margin
    EXPECT_EQ(shown.pixel(45, 5), qRgb(0, 0, 255));
    EXPECT_EQ(componentAt(1), QPoint(140, 60));
    EXPECT_EQ(planRow().asString("ImageZoom"), "100%");
    EXPECT_TRUE(f->plPlanButtons->isEnabled());
    EXPECT_TRUE(f->btNewPlan->isEnabled());
}

TEST_F(PlanDetails, TabOrderMovesAreStoredAtOnceAndCancelCountsThem) {
    onePlan();
    addPlanRow(2, "Second", "", 300, 200, 0, 0, "0");
    f->AddPlanTab(
        PlanRow{.TabSheetNumber = 2, .ImageWidth = 300, .ImageHeight = 200, .ImageZoom = "0"},
        QString(), false);
    user::showTab(f->pcPlans, page);
    open();
    // "<" on the first plan changes nothing but the letter.
    user::click(d->btMoveLeft);
    EXPECT_EQ(f->pcPlans->indexOf(page), 1);
    EXPECT_EQ(d->lbChanges->text(), "P");
    EXPECT_EQ(planRow().asInteger("PageNumber"), 1);
    user::click(d->btMoveRight);
    EXPECT_EQ(f->pcPlans->indexOf(page), 2);
    EXPECT_EQ(planRow(1).asInteger("PageNumber"), 2);
    EXPECT_EQ(planRow(2).asInteger("PageNumber"), 2); // the plan it passed keeps its own
    EXPECT_EQ(f->ActivePlanPage(), page);
    const int tally = f->Tag;
    user::click(d->btCancel);
    EXPECT_EQ(f->Tag, tally + 1);
    EXPECT_TRUE(f->btDeletePlanTab->isEnabled());
}

TEST_F(PlanDetails, HelpButtonsOpenTheirTopics) {
    onePlan();
    QStringList opened;
    TfmHelp::setAddressOpener([&](const QString& address) { opened << address; });
    open();
    user::click(d->btHelp);
    user::click(d->btSetFrameHelp);
    TfmHelp::setAddressOpener(nullptr);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].endsWith("insights/#plan-details")) << opened[0].toStdString();
    EXPECT_TRUE(opened[1].endsWith("insights/#setting-export-frame")) << opened[1].toStdString();
}

// ---------------------------------------------------------------- the picture's outside editor

class PlanPictureEdit : public PlanDetails {
protected:
    // An editor that writes each argument it receives on a line of its own file.
    QString recordingEditor() {
        const QString script = pathOf("editor");
        writeFile("editor",
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        settings_window::type(fmComponentView->edPlanImageEditApplication, storedPath(script));
        settings_window::close();
        return script + ".args";
    }
    QStringList argumentsOf(const QString& file) {
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            QFile in(file);
            if (in.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = in.readAll();
                if (bytes.endsWith('\n'))
                    return QString::fromUtf8(bytes).split('\n', Qt::SkipEmptyParts);
            }
            QThread::msleep(20);
        }
        return {};
    }
    // Three plans sharing "shared plan.png"; plan 2 active.
    void threeSharingPlans() {
        writePicture("TabImages/shared plan.png", QSize(200, 100), Qt::green);
        for (int n = 1; n <= 3; ++n) {
            addPlanRow(n, "P" + QString::number(n), "shared plan.png", 200, 100, 0, 0, "100%");
            f->AddPlanTab(PlanRow{.TabSheetNumber = n,
                                  .ImageWidth = 200,
                                  .ImageHeight = 100,
                                  .ImageZoom = "100%"},
                          QString(), false);
        }
        page = f->PlanPageOf(2);
        user::showTab(f->pcPlans, page);
    }
};

TEST_F(PlanPictureEdit, ASingleUserOpensItsOwnFileAsOneArgument) {
    const QString args = recordingEditor();
    writePicture("TabImages/my plan.png", QSize(200, 100), Qt::green);
    addPlanRow(1, "Only", "my plan.png", 200, 100, 0, 0, "100%");
    f->AddPlanTab(
        PlanRow{.TabSheetNumber = 1, .ImageWidth = 200, .ImageHeight = 100, .ImageZoom = "100%"},
        QString(), false);
    page = f->ActivePlanPage();
    open();
    dialogs().expectMessageText(mbOK, EditorStartingText);
    user::click(d->btEditPlanImage);
    EXPECT_EQ(argumentsOf(args), QStringList{pathOf("TabImages/my plan.png")});
    EXPECT_EQ(planRow().asString("TabSheetImage"), "my plan.png");
    EXPECT_FALSE(exists("TabImages/Job-TabImage-1.jpg"));
    EXPECT_EQ(d->btEditPlanImage->Tag, 1);
    EXPECT_EQ(d->btEditPlanImage->text(), "Refresh Image");
    EXPECT_TRUE(d->btEditPlanImage->font().bold());
    EXPECT_FALSE(d->plZoomControls->isEnabled());
    EXPECT_FALSE(d->plPlanMoveControls->isEnabled());

    // The edited file is drawn on "Refresh Image".
    writePicture("TabImages/my plan.png", QSize(200, 100), Qt::red);
    setPlanField(1, "RefreshImage", true);
    const int tally = f->Tag;
    user::click(d->btEditPlanImage);
    EXPECT_EQ(page->planImage()->picture().pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_FALSE(planRow().asBoolean("RefreshImage"));
    EXPECT_EQ(f->Tag, tally + 10);
    EXPECT_EQ(d->btEditPlanImage->text(), "Edit Plan Image");
    EXPECT_FALSE(d->btEditPlanImage->font().bold());
    EXPECT_TRUE(d->plZoomControls->isEnabled());
}

TEST_F(PlanPictureEdit, ASharedPictureAnsweredNoMovesOnlyThisPlanToTheFirstFreeCopy) {
    recordingEditor();
    threeSharingPlans();
    writePicture("TabImages/Job-TabImage-1.jpg", QSize(10, 10), Qt::black);
    open();
    const int tally = f->Tag;
    dialogs().expectMessageText(mbNo, SharedPictureQuestion);
    dialogs().expectMessageText(mbOK, EditorStartingText);
    user::click(d->btEditPlanImage);
    EXPECT_TRUE(exists("TabImages/Job-TabImage-2.jpg"));
    EXPECT_EQ(readFile("TabImages/Job-TabImage-2.jpg"), readFile("TabImages/shared plan.png"));
    EXPECT_EQ(planRow(2).asString("TabSheetImage"), "Job-TabImage-2.jpg");
    EXPECT_TRUE(planRow(2).asBoolean("RefreshImage"));
    for (int other : {1, 3}) {
        EXPECT_EQ(planRow(other).asString("TabSheetImage"), "shared plan.png");
        EXPECT_FALSE(planRow(other).asBoolean("RefreshImage"));
    }
    EXPECT_EQ(f->Tag, tally + 10);
}

TEST_F(PlanPictureEdit, ASharedPictureAnsweredYesMovesEveryUserAndCountsTwelve) {
    const QString args = recordingEditor();
    threeSharingPlans();
    open();
    const int tally = f->Tag;
    dialogs().expectMessageText(mbYes, SharedPictureQuestion);
    dialogs().expectMessageText(mbOK, EditorStartingText);
    user::click(d->btEditPlanImage);
    EXPECT_EQ(f->vtPlanDetails->asInteger("TabSheetNumber"), 2);
    for (int n : {1, 2, 3}) {
        EXPECT_EQ(planRow(n).asString("TabSheetImage"), "Job-TabImage-1.jpg") << n;
        EXPECT_TRUE(planRow(n).asBoolean("RefreshImage")) << n;
    }
    EXPECT_EQ(f->Tag, tally + 12);
    EXPECT_EQ(argumentsOf(args), QStringList{pathOf("TabImages/Job-TabImage-1.jpg")});
}

TEST_F(PlanPictureEdit, AFailedCopyChangesNoRowAndKeepsTheButton) {
    recordingEditor();
    threeSharingPlans();
    // A folder where the copy would go makes the copy fail.
    QDir(folder()).mkpath("TabImages/Job-TabImage-1.jpg/x");
    open();
    dialogs().expectMessageText(mbYes, SharedPictureQuestion);
    dialogs().expectMessage(mbOK, "Unable to create a New Plan\nError Code = ");
    user::click(d->btEditPlanImage);
    for (int n : {1, 2, 3})
        EXPECT_EQ(planRow(n).asString("TabSheetImage"), "shared plan.png") << n;
    EXPECT_EQ(d->btEditPlanImage->Tag, 0);
    EXPECT_EQ(d->btEditPlanImage->text(), "Edit Plan Image");
}

TEST_F(PlanPictureEdit, AnEditorThatIsMissingOrCannotStartIsReported) {
    onePlan();
    settings_window::type(fmComponentView->edPlanImageEditApplication,
                          storedPath(pathOf("no-such-editor")));
    settings_window::close();
    open();
    dialogs().expectMessageText(mbOK, EditorSettingInvalidText);
    user::click(d->btEditPlanImage);
    EXPECT_EQ(d->btEditPlanImage->Tag, 0);

    // A program whose interpreter does not exist cannot start: no "starting" message, no
    // "Refresh Image".
    writeFile("broken", "#!/no/such/interpreter\n");
    QFile::setPermissions(pathOf("broken"),
                          QFile::permissions(pathOf("broken")) | QFileDevice::ExeOwner);
    settings_window::type(fmComponentView->edPlanImageEditApplication,
                          storedPath(pathOf("broken")));
    settings_window::close();
    dialogs().expectMessage(mbOK, "Unable to start the program command: ");
    user::click(d->btEditPlanImage);
    EXPECT_EQ(d->btEditPlanImage->Tag, 0);
    EXPECT_EQ(d->btEditPlanImage->text(), "Edit Plan Image");
}

TEST_F(PlanPictureEdit, APlanWithoutPictureCannotBeEdited) {
    addPlanRow(1, "Blank", "", 300, 200, 0, 0, "0");
    f->AddPlanTab(
        PlanRow{.TabSheetNumber = 1, .ImageWidth = 300, .ImageHeight = 200, .ImageZoom = "0"},
        QString(), false);
    open();
    EXPECT_FALSE(d->btEditPlanImage->isEnabled());
}

TEST_F(PlanPictureEdit, ReplacingOpensThePictureSourcesInReplaceMode) {
    onePlan();
    open();
    user::click(d->btReplacePlanImage);
    EXPECT_EQ(d->btReplacePlanImage->Tag, 1);
    EXPECT_TRUE(f->puNewTabImage->isVisible());
    // Only one plan: no picture of another plan to take.
    EXPECT_FALSE(f->puGetPlanImagefromanExistingPlan->isVisible());
    EXPECT_FALSE(f->puNoImageForNewTab->isVisible());
    EXPECT_FALSE(f->puHelpwithAddingaNewPlan1->isVisible());
    EXPECT_FALSE(d->isVisible());
    user::closeMenu(f->puNewTabImage);
}

} // namespace
