// The plan tabs and the plan view through the main window: a project of three plans opened and
// written back, deleting plans, tab changes by the user and by the program, the grid on the
// plan's pixels, the zoom buttons, the wheel over plans and check lists, and a new user's first
// plan, and plans whose picture is missing or that have none.
#include "documents/fm_export_documents.h"
#include "model/project_rows.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_pictures.h"
#include "plan/plan_relocation.h"
#include "plan/plan_wheel_hook.h"
#include "project/fm_start_up_window.h"
#include "project/project_file_writer.h"
#include "project/project_save.h"
#include "shell/fm_tool_button_undock.h"

#include "common/text_file.h"
#include "plan_fixture.h"
#include "support/line_draw_button.h"
#include "support/menu_path.h"
#include "support/project_list_open.h"
#include "support/user_settings.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>
#include <functional>
#include <sys/resource.h>

namespace {

// The process's peak resident memory so far, in megabytes.
long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class PlanTabCommands : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        user::enter(f->edProjectName, "Job");
        addComponentType(12, "Downlight", 16, QString());
        f->btSaveProject->Tag = 0; // no automatic save resets the tally under the test
        f->tiAutoSave->setInterval(0);
    }

    // Three new plans A, B, C (numbers 1, 2, 3); B holds two components and a line. The plans of
    // these tests are built by the program's page builder, called by code with the sizes and
    // rows the cases need, as every plan source and the open call it: the cases are the tabs'.
    void threePlans() {
        for (const char* caption : {"A", "B", "C"})
            f->AddPlanTab(PlanRow{.TabSheetCaption = caption,
                                  .ImageWidth = 300,
                                  .ImageHeight = 200,
                                  .ImageZoom = "0"},
                          QString(), true);
        addComponent(2, 1, 12, 10, 10, 0);
        addComponent(2, 2, 12, 20, 20, 0);
        addComponent(1, 3, 12, 30, 30, 0);
        addLineEnd(2, 1000000, 2, 10, 10);
        addLineEnd(2, 1000001, 2, 20, 20);
    }

    QStringList planLines(const QStringList& lines) {
        QStringList out;
        for (const QString& line : lines)
            if (line.startsWith("PLAN,"))
                out << line;
        return out;
    }

    // A click on a tab.
    void clickTab(int index) {
        QTabBar* bar = f->pcPlans->tabBar();
        user::clickAt(bar, bar->tabRect(index).center());
    }

    // A notch of the wheel at a point of a shown widget, through the window system, the keys
    // given held.
    void wheel(QWidget* over, QPoint at, int delta,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        window_mouse::wheel(over, at, delta, modifiers);
    }

    // Shift pressed and let go on the active main window.
    void shiftPress() {
        user::activateWindowOf(f);
        QTest::keyClick(f->windowHandle(), Qt::Key_Shift);
        QCoreApplication::processEvents();
    }

    // The pointer taken off the plan, onto the New Plan button.
    QPoint pointOffThePlan() {
        const QPoint at = f->btNewPlan->rect().center();
        window_mouse::move(f->btNewPlan, at);
        return at;
    }

    // A page built by the program shown again as the user shows it: the project page's tab
    // clicked, then its own.
    void showByItsTab(QWidget* page) {
        user::showTab(f->pcPlans, f->tsProjectDetails);
        user::showTab(f->pcPlans, page);
    }

    // A plan far larger than its page, shown, with its scroll range set.
    PlanPage* bigPlan() {
        f->AddPlanTab(PlanRow{.TabSheetCaption = "Big",
                              .ImageWidth = 3000,
                              .ImageHeight = 3000,
                              .ImageZoom = "0"},
                      QString(), true);
        PlanPage* page = f->ActivePlanPage();
        page->updateScrollRange();
        return page;
    }
};

TEST_F(PlanTabCommands, APlanWithNoImageOpensItsDetailsWindow) {
    user::click(f->btNewPlan);
    user::chooseInMenu(f->puNewTabImage, f->puNoImageForNewTab);
    ASSERT_EQ(f->pcPlans->count(), 2);
    EXPECT_EQ(f->pcPlans->tabText(1), "New Plan");
    ASSERT_TRUE(fmPlanTabDetails->isVisible());
    EXPECT_EQ(fmPlanTabDetails->edTabName->text(), "New Plan");
    user::click(fmPlanTabDetails->btSave);
    EXPECT_FALSE(fmPlanTabDetails->isVisible());
}

TEST_F(PlanTabCommands, ThreePlansOpenAsPagesAndWriteTheirRecordsBack) {
    writePicture("TabImages/Job-TabImage-1.jpg", QSize(40, 30), Qt::white);
    writePicture("TabImages/Job-TabImage-4.png", QSize(20, 10), Qt::blue);
    const QString name = "Job as at 2024-01-01 10-00-00.txt";
    ASSERT_TRUE(copyFixture("plan/three_plans.txt", "Projects/" + name));
    // The project name typed in the set-up counts as an unsaved change.
    dialogs().expectMessageText(mbYes, "Project : Job - changes not saved\n\n"
                                       "Ok to continue opening another project ?");
    user::openFromProjectList("Job");
    dialogs().verifyAllUsed();
    EXPECT_EQ(dialogs().shown().size(), 1) << dialogs().shownTexts().join("\n").toStdString();

    ASSERT_EQ(f->pcPlans->count(), 4);
    EXPECT_EQ(f->pcPlans->currentIndex(), 1);
    const int numbers[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f->pcPlans->widget(i + 1)->objectName(), "Loading" + QString::number(numbers[i]));
    EXPECT_EQ(f->pcPlans->Tag, 5);
    EXPECT_EQ(f->Tag, 0);
    EXPECT_TRUE(f->btDeletePlanTab->isEnabled());
    EXPECT_TRUE(f->btPlanZoomIn->isEnabled());

    PlanPage* ground = f->PlanPageOf(1);
    PlanPage* yard = f->PlanPageOf(2);
    PlanPage* upper = f->PlanPageOf(4);
    ASSERT_TRUE(ground && yard && upper);
    EXPECT_EQ(ground->itemRect("PlanImage1"), QRect(0, 0, 300, 225));        // 75 %
    EXPECT_EQ(yard->itemRect("PlanImage2"), QRect(0, 0, 985, 670));          // no picture
    EXPECT_EQ(upper->itemRect("PlanImage4"), QRect(0, 0, 242 + 5, 121 + 6)); // two steps
    EXPECT_EQ(upper->itemPicture("PlanImage4").pixel(100, 50), QColor(Qt::blue).rgb());
    EXPECT_EQ(ground->itemRect("Comp1"), QRect(100, 100, 16, 16));
    EXPECT_TRUE(ground->hasItem("LineEnd1000000"));
    EXPECT_TRUE(yard->hasItem("Comp2"));
    EXPECT_TRUE(upper->hasItem("Comp3"));
    EXPECT_EQ(ground->itemRect("ExportBottomRight").topLeft(), QPoint(577, 275));
    EXPECT_EQ(upper->itemRect("LegendCorner").topLeft(), QPoint(200, 10));

    QStringList original;
    ASSERT_TRUE(readTextLines(pathOf("Projects/" + name), original, ProjectFileLimit));
    const QStringList again = projectFileLines(projectFileValuesOf(*f), *f);
    EXPECT_EQ(planLines(again), planLines(original));
}

// A plan whose picture is missing stands on white of the picture's stored size at its zoom: shown
// so when opened and after a zoom step, and refused for printing as a missing picture is.
TEST_F(PlanTabCommands, APlanWhosePictureIsMissingShowsWhiteAtThePicturesSize) {
    writePicture("TabImages/Job-TabImage-4.png", QSize(20, 10), Qt::blue);
    const QString name = "Job as at 2024-01-01 10-00-00.txt";
    ASSERT_TRUE(copyFixture("plan/three_plans.txt", "Projects/" + name));
    const QString missing =
        "Image file : TabImages/Job-TabImage-1.jpg\n\nFor Plan: Ground not found";
    dialogs().expectMessageText(mbOK, missing);
    f->OpenNominatedProject("Projects\\" + name);
    dialogs().verifyAllUsed();
    PlanPage* ground = f->PlanPageOf(1);
    ASSERT_NE(ground, nullptr);
    showByItsTab(ground);

    // The picture is white throughout, and so is the page where it lies, as the user sees it,
    // away from the handles and under the component drawn over it.
    const auto expectWhite = [&](QSize shown, QSize picture) {
        EXPECT_EQ(ground->itemRect("PlanImage1"), QRect(QPoint(0, 0), shown));
        const QImage pixels = ground->itemPicture("PlanImage1");
        ASSERT_EQ(pixels.size(), picture);
        int notWhite = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                notWhite += pixels.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(notWhite, 0);
        QCoreApplication::processEvents();
        const QImage shot = ground->scrollBox()->viewport()->grab().toImage();
        for (const QPoint at :
             {QPoint(60, shown.height() - 3), QPoint(shown.width() - 3, shown.height() - 3),
              QPoint(shown.width() / 2, 40), QPoint(104, 120)})
            EXPECT_EQ(shot.pixel(at), qRgb(255, 255, 255)) << at.x() << "," << at.y();
        const QImage comp = shot.copy(ground->itemRect("Comp1"));
        int drawn = 0;
        for (int y = 0; y < comp.height(); ++y)
            for (int x = 0; x < comp.width(); ++x)
                drawn += comp.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(drawn, 0);
    };
    expectWhite(QSize(300, 225), QSize(300, 225)); // 400 x 300 at 75 %

    // A zoom step scales the picture's own size, for which white stands in: 85 % of 400 x 300.
    user::click(f->btPlanZoomIn);
    ASSERT_EQ(fmPlanTabDetails->edZoomPercentage->text(), "85");
    expectWhite(QSize(340, 255), QSize(400, 300));

    // Printing composes the plan from its picture's file, which is missing.
    dialogs().expectMessageText(mbOK, missing);
    withoutQtWarningCheck([&] { user::click(f->btPrintPlanTab); });
    dialogs().verifyAllUsed();
}

// Zoom steps scale a plan's picture from the picture's own size, and the white of a plan whose
// picture is missing or that has none is scaled the same way, from the plan's stored size: stepped
// in and out from 75 %, on after the plan was redrawn (its details opened, typed into and
// cancelled), and set back to 100 % in the details window, each plan has the size of a plan of
// the same picture size whose picture is there, and its stored size stays.
TEST_F(PlanTabCommands, PlansWhosePictureIsMissingOrNoneZoomAsOneWhosePictureIsThere) {
    const QString name = "Job as at 2024-01-01 10-00-00.txt";
    ASSERT_TRUE(copyFixture("plan/three_plans.txt", "Projects/" + name));
    // Yard becomes a plan of Ground's picture size and zoom, with its picture there, and Upper
    // one of the same size and zoom with no picture.
    QByteArray project = readFile("Projects/" + name);
    const QByteArray yard = "PLAN,2,Yard,,985,670,0,0,0,0,1,,";
    const QByteArray upper = "PLAN,4,Upper,Job-TabImage-4.png,200,100,5,6,2,0,1,,";
    ASSERT_TRUE(project.contains(yard));
    ASSERT_TRUE(project.contains(upper));
    project.replace(yard, "PLAN,2,Yard,Job-TabImage-2.png,400,300,0,0,0,0,1,75,");
    project.replace(upper, "PLAN,4,Upper,,400,300,0,0,0,0,1,75,");
    ASSERT_TRUE(writeFile("Projects/" + name, project));
    writePicture("TabImages/Job-TabImage-2.png", QSize(400, 300), Qt::blue);
    // The project name typed in the set-up counts as an unsaved change.
    dialogs().expectMessageText(mbYes, "Project : Job - changes not saved\n\n"
                                       "Ok to continue opening another project ?");
    dialogs().expectMessageText(
        mbOK, "Image file : TabImages/Job-TabImage-1.jpg\n\nFor Plan: Ground not found");
    user::openFromProjectList("Job");
    dialogs().verifyAllUsed();

    // A step is a click on the main window's Zoom In or Zoom Out, or the details window opened
    // with its button, "100 %" clicked and saved.
    enum class Zoom { In, Out, HundredInTheWindow };
    struct Step {
        Zoom zoom;
        int percent;
        QSize shown; // 400 x 300 at the percentage
        bool redrawAfter;
    };
    const Step steps[] = {
        {Zoom::In, 85, {340, 255}, false},
        {Zoom::In, 95, {380, 285}, true},
        {Zoom::In, 105, {420, 315}, false},
        {Zoom::Out, 95, {380, 285}, false},
        {Zoom::Out, 85, {340, 255}, false},
        {Zoom::Out, 75, {300, 225}, false},
        {Zoom::Out, 65, {260, 195}, true},
        {Zoom::In, 75, {300, 225}, false},
        {Zoom::HundredInTheWindow, 100, {400, 300}, true},
        {Zoom::In, 110, {440, 330}, false},
    };
    // Where the plan's picture lies, as "x,y w x h", after each step and each redraw.
    const auto placeOf = [](QRect r) {
        return QString("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const auto zoomThrough = [&](int plan, const std::string& kind, const QString& redrawWarning) {
        PlanPage* page = f->PlanPageOf(plan);
        EXPECT_NE(page, nullptr);
        QStringList places;
        if (!page)
            return places;
        showByItsTab(page);
        const QString picture = "PlanImage" + QString::number(plan);
        VirtualTable& row = *f->vtPlanDetails;
        for (const Step& step : steps) {
            const char* how = step.zoom == Zoom::In    ? "in"
                              : step.zoom == Zoom::Out ? "out"
                                                       : "100 % in the window";
            const std::string at = kind + ", " + how + " to " + std::to_string(step.percent);
            if (step.zoom == Zoom::HundredInTheWindow) {
                user::click(f->btNameTab);
                EXPECT_TRUE(fmPlanTabDetails->isVisible()) << at;
                user::click(fmPlanTabDetails->btNoZoom);
                user::click(fmPlanTabDetails->btSave);
            } else {
                user::click(step.zoom == Zoom::In ? f->btPlanZoomIn : f->btPlanZoomOut);
            }
            EXPECT_FALSE(fmPlanTabDetails->isVisible()) << at;
            EXPECT_TRUE(row.locate("TabSheetNumber", plan));
            EXPECT_EQ(row.asString("ImageZoom"), QString::number(step.percent) + "%") << at;
            EXPECT_EQ(QSize(row.asInteger("ImageWidth"), row.asInteger("ImageHeight")),
                      QSize(400, 300))
                << at;
            places << placeOf(page->itemRect(picture));
            EXPECT_EQ(places.last(), placeOf(QRect(QPoint(0, 0), step.shown))) << at;
            if (!step.redrawAfter)
                continue;
            user::click(f->btNameTab);
            EXPECT_TRUE(fmPlanTabDetails->isVisible()) << at;
            user::type(fmPlanTabDetails->edTabName, "Plan", false);
            if (!redrawWarning.isEmpty()) {
                dialogs().expectMessageText(mbOK, redrawWarning);
            }
            user::click(fmPlanTabDetails->btCancel);
            dialogs().verifyAllUsed();
            EXPECT_FALSE(fmPlanTabDetails->isVisible()) << at;
            places << placeOf(page->itemRect(picture));
            EXPECT_EQ(places.last(), placeOf(QRect(QPoint(0, 0), step.shown))) << at << ", redrawn";
        }
        return places;
    };
    const std::string there = zoomThrough(2, "picture there", QString()).join(" | ").toStdString();
    struct Case {
        int plan;
        const char* kind;
        QString redrawWarning;
    };
    const Case cases[] = {
        {1, "picture missing", "Image file : Job-TabImage-1.jpg\n\nFor Plan: Ground not found"},
        {4, "no picture", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zoomThrough(c.plan, c.kind, c.redrawWarning).join(" | ").toStdString(), there)
            << c.kind;
}

// A plan with no picture whose stored size is far too large to show at its own size, shown at 1 %,
// zooms in and redraws from that size without its white being made in pixels, and a zoom back to
// 100 % is refused by the save.
TEST_F(PlanTabCommands, APlanWithNoPictureOfAHugeStoredSizeZoomsWithoutMakingItsWhite) {
    const QString name = "Job as at 2024-01-01 10-00-00.txt";
    ASSERT_TRUE(writeFile("Projects/" + name,
                          "PROJECT,1.0,Last Saved : 2024-01-01 10-00-00,,N\r\n"
                          "PLAN,1,Big,,25000,25000,0,0,0,0,1,1,0,0,900,700,600,10,,0,9,\r\n"
                          "PROJECTNOTES\r\nA note\r\nPROJECTNOTEURLS\r\n"));
    f->OpenNominatedProject("Projects\\" + name);
    PlanPage* page = f->PlanPageOf(1);
    ASSERT_NE(page, nullptr);
    showByItsTab(page);
    EXPECT_EQ(page->itemRect("PlanImage1"), QRect(0, 0, 250, 250));
    const long before = peakMegabytes();

    // 11 % is 0.11 as (11 - 100) / 100 + 1 gives it, a hair below: 25000 of it is 2749.
    user::click(f->btPlanZoomIn);
    EXPECT_EQ(f->vtPlanDetails->asString("ImageZoom"), "11%");
    EXPECT_EQ(page->itemRect("PlanImage1"), QRect(0, 0, 2749, 2749));
    user::click(f->btNameTab);
    user::type(fmPlanTabDetails->edTabName, "Plan", false);
    user::click(fmPlanTabDetails->btCancel);
    EXPECT_EQ(page->itemRect("PlanImage1"), QRect(0, 0, 2749, 2749));

    user::click(f->btNameTab);
    user::click(fmPlanTabDetails->btNoZoom);
    dialogs().expectMessage(mbOK, "is too large to show (25000 x 25000 pixels)");
    user::click(fmPlanTabDetails->btSave);
    dialogs().verifyAllUsed();
    EXPECT_TRUE(fmPlanTabDetails->isVisible());
    EXPECT_EQ(f->vtPlanDetails->asString("ImageZoom"), "11%");
    user::click(fmPlanTabDetails->btCancel);
    EXPECT_EQ(f->vtPlanDetails->asInteger("ImageWidth"), 25000);
    EXPECT_EQ(f->vtPlanDetails->asInteger("ImageHeight"), 25000);
    // Cancelled, the refused 100 % leaves the plan at its stored 11 %.
    EXPECT_EQ(page->itemRect("PlanImage1"), QRect(0, 0, 2749, 2749));

    // The page, painted as the user sees it, is white where the plan lies.
    QCoreApplication::processEvents();
    const QImage shot = page->scrollBox()->viewport()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), qRgb(255, 255, 255));
    EXPECT_LT(peakMegabytes() - before, 200);
}

// A plan whose picture is there, at a small stored zoom, zoomed in its details window and left
// with Cancel: a zoom too large to show, refused by the save, and zooms that were never saved.
// Each time the plan shows again as its row says, at its stored zoom with the page's scroll range
// as before the window was opened, and no picture of the zoomed size is made on the way.
TEST_F(PlanTabCommands, ACancelledZoomShowsAPlanWhosePictureIsThereAtItsStoredZoom) {
    // White with a blue middle: 4000 x 3000, shown at 25 % as 1000 x 750 with the blue from
    // (100, 100) to (900, 650).
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.fillRect(400, 400, 3200, 2200, Qt::blue);
    }
    ASSERT_TRUE(picture.save(pathOf("TabImages/Job-TabImage-1.png")));
    picture = QImage();
    const QString name = "Job as at 2024-01-01 10-00-00.txt";
    ASSERT_TRUE(writeFile("Projects/" + name,
                          "PROJECT,1.0,Last Saved : 2024-01-01 10-00-00,,N\r\n"
                          "PLAN,1,Big,Job-TabImage-1.png,4000,3000,0,0,0,0,1,25,0,0,900,700,600,"
                          "10,,0,9,\r\n"
                          "PROJECTNOTES\r\nA note\r\nPROJECTNOTEURLS\r\n"));
    // The project name typed in the set-up counts as an unsaved change.
    dialogs().expectMessageText(mbYes, "Project : Job - changes not saved\n\n"
                                       "Ok to continue opening another project ?");
    user::openFromProjectList("Job");
    dialogs().verifyAllUsed();
    PlanPage* page = f->PlanPageOf(1);
    ASSERT_NE(page, nullptr);
    showByItsTab(page);
    // Sizes as "w x h" and places as "x,y w x h", so a failure reads as the page's own numbers.
    const auto sizeOf = [](QSize s) { return QString("%1 x %2").arg(s.width()).arg(s.height()); };
    const auto placeOf = [&](QRect r) {
        return QString("%1,%2 ").arg(r.x()).arg(r.y()) + sizeOf(r.size());
    };
    const QRect stored(0, 0, 1000, 750);
    ASSERT_EQ(placeOf(page->itemRect("PlanImage1")), placeOf(stored));
    QCoreApplication::processEvents();
    QScrollBar* across = page->scrollBox()->horizontalScrollBar();
    QScrollBar* down = page->scrollBox()->verticalScrollBar();
    const QSize range(across->maximum(), down->maximum());

    // The details window opened and left once as it is, with only its name typed over: the
    // picture is read for it and drawn again, and the memory that takes is counted from here on.
    user::click(f->btNameTab);
    ASSERT_TRUE(fmPlanTabDetails->isVisible());
    user::type(fmPlanTabDetails->edTabName, "Plan", false);
    user::click(fmPlanTabDetails->btCancel);
    ASSERT_EQ(placeOf(page->itemRect("PlanImage1")), placeOf(stored));
    const long before = peakMegabytes();

    enum class Zoom { TypedAndApplied, HundredPercent, StepIn };
    struct Case {
        const char* how;
        Zoom zoom;
        QSize zoomed;        // the picture's size in the window
        const char* refusal; // what the save says of it, or nothing when it is not saved
    };
    const Case cases[] = {
        {"500 typed and applied, refused by the save",
         Zoom::TypedAndApplied,
         {20000, 15000},
         "is too large to show (20000 x 15000 pixels)"},
        {"100 % clicked", Zoom::HundredPercent, {4000, 3000}, nullptr},
        {"+ clicked", Zoom::StepIn, {1400, 1050}, nullptr},
    };
    for (const Case& c : cases) {
        user::click(f->btNameTab);
        ASSERT_TRUE(fmPlanTabDetails->isVisible()) << c.how;
        switch (c.zoom) {
        case Zoom::TypedAndApplied:
            user::type(fmPlanTabDetails->edZoomPercentage, "500", false);
            user::click(fmPlanTabDetails->btApplyZoom);
            break;
        case Zoom::HundredPercent:
            user::click(fmPlanTabDetails->btNoZoom);
            break;
        case Zoom::StepIn:
            user::click(fmPlanTabDetails->btZoomImageIn);
            break;
        }
        EXPECT_EQ(sizeOf(page->itemRect("PlanImage1").size()), sizeOf(c.zoomed)) << c.how;
        if (c.refusal) {
            dialogs().expectMessage(mbOK, c.refusal);
            user::click(fmPlanTabDetails->btSave);
            dialogs().verifyAllUsed();
            EXPECT_TRUE(fmPlanTabDetails->isVisible()) << c.how;
        }
        user::click(fmPlanTabDetails->btCancel);
        EXPECT_FALSE(fmPlanTabDetails->isVisible()) << c.how;

        VirtualTable& row = *f->vtPlanDetails;
        ASSERT_TRUE(row.locate("TabSheetNumber", 1));
        EXPECT_EQ(row.asString("ImageZoom"), "25%") << c.how;
        EXPECT_EQ(sizeOf(QSize(row.asInteger("ImageWidth"), row.asInteger("ImageHeight"))),
                  "4000 x 3000")
            << c.how;
        EXPECT_EQ(placeOf(page->itemRect("PlanImage1")), placeOf(stored)) << c.how;
        EXPECT_EQ(sizeOf(page->itemPicture("PlanImage1").size()), sizeOf(stored.size())) << c.how;
        // The page as the user sees it: the picture at its stored zoom, and no further to scroll.
        QCoreApplication::processEvents();
        EXPECT_EQ(sizeOf(QSize(across->maximum(), down->maximum())), sizeOf(range)) << c.how;
        const QImage shot = page->scrollBox()->viewport()->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        for (const QPoint at : {QPoint(50, 50), QPoint(950, 700)})
            EXPECT_EQ(shot.pixel(at), qRgb(255, 255, 255))
                << c.how << ", " << at.x() << "," << at.y();
        for (const QPoint at : {QPoint(110, 110), QPoint(500, 300)})
            EXPECT_EQ(shot.pixel(at), qRgb(0, 0, 255)) << c.how << ", " << at.x() << "," << at.y();
    }
    EXPECT_LT(peakMegabytes() - before, 200);
}

TEST_F(PlanTabCommands, DeletingTheMiddlePlanActivatesTheNextAndRemovesItsRows) {
    threePlans();
    user::showTab(f->pcPlans, f->PlanPageOf(2));
    const int tally = f->Tag;

    dialogs().expectMessageText(mbNo, "Ok to delete plan : B ?");
    user::click(f->btDeletePlanTab);
    EXPECT_EQ(f->pcPlans->count(), 4);
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), 3);

    dialogs().expectMessageText(mbYes, "Ok to delete plan : B ?");
    user::click(f->btDeletePlanTab);
    dialogs().verifyAllUsed();
    EXPECT_EQ(f->pcPlans->count(), 3);
    EXPECT_EQ(f->ActivePlanPage(), f->PlanPageOf(3));
    EXPECT_EQ(f->PlanPageOf(2), nullptr);
    EXPECT_EQ(f->vtPlanDetails->recordCount(), 2);
    EXPECT_FALSE(f->vtPlanDetails->locate("TabSheetNumber", 2));
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), 1);
    EXPECT_FALSE(f->vtPlacedComponents->locate("TabLocationTag", 2));
    EXPECT_TRUE(f->vtPlacedLines->isEmpty());
    EXPECT_EQ(f->pcPlans->Tag, 4);
    EXPECT_EQ(f->Tag, tally + 100);
    for (QWidget* command : std::initializer_list<QWidget*>{f->btNameTab, f->btDeletePlanTab,
                                                            f->btViewGrid, f->btPlanZoomIn})
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
    // The plan now active is set up as a click on its tab would.
    EXPECT_EQ(f->vtPlanDetails->asInteger("TabSheetNumber"), 3);
    EXPECT_EQ(f->btViewLegend->Tag, 0);

    // The number of a deleted plan is not given again: a plan added with "New Plan" and "Add
    // Plan with No Image" is number 4.
    user::click(f->btNewPlan);
    user::chooseInMenu(f->puNewTabImage, f->puNoImageForNewTab);
    EXPECT_EQ(f->ActivePlanPage()->Tag, 4);
}

TEST_F(PlanTabCommands, DeletingSetsUpTheNextPlanWithItsPendingPictureRefresh) {
    f->AddPlanTab(
        PlanRow{
            .TabSheetCaption = "Other", .ImageWidth = 300, .ImageHeight = 200, .ImageZoom = "0"},
        QString(), true);
    writePicture("TabImages/edited.png", QSize(50, 40), Qt::red);
    f->AddPlanTab(PlanRow{.TabSheetCaption = "Edited", .ImageZoom = "0"}, "TabImages\\edited.png",
                  true);
    // The picture was changed outside the program; the plan is to redraw it when next shown.
    writePicture("TabImages/edited.png", QSize(50, 40), Qt::green);
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 2));
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("TabSheetImage", "edited.png");
    f->vtPlanDetails->setValue("RefreshImage", true);
    f->vtPlanDetails->post();
    user::showTab(f->pcPlans, f->PlanPageOf(1));

    dialogs().expectMessageText(mbYes, "Ok to delete plan : Other ?");
    user::click(f->btDeletePlanTab);
    dialogs().verifyAllUsed();
    PlanPage* page = f->ActivePlanPage();
    ASSERT_EQ(page, f->PlanPageOf(2));
    EXPECT_EQ(page->itemPicture("PlanImage2").pixel(25, 20), QColor(Qt::green).rgb());
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 2));
    EXPECT_FALSE(f->vtPlanDetails->asBoolean("RefreshImage"));
}

TEST_F(PlanTabCommands, DeletingTheLastPageShowsTheProjectPageWithTheCommandsOff) {
    f->AddPlanTab(
        PlanRow{.TabSheetCaption = "Only", .ImageWidth = 300, .ImageHeight = 200, .ImageZoom = "0"},
        QString(), true);
    f->btViewLegend->Tag = 1;
    dialogs().expectMessageText(mbYes, "Ok to delete plan : Only ?");
    user::click(f->btDeletePlanTab);
    dialogs().verifyAllUsed();
    EXPECT_EQ(f->pcPlans->currentWidget(), f->tsProjectDetails);
    for (QWidget* command :
         std::initializer_list<QWidget*>{f->btNameTab, f->btDeletePlanTab, f->btViewGrid,
                                         f->btPrintPlanTab, f->btReplicatePlanTab, f->btLineDraw})
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    EXPECT_EQ(f->btViewLegend->Tag, 0);
    EXPECT_FALSE(f->plComponentLegend->isVisible());
}

// A project left for one without plans while a plan page is shown, with its plan details open:
// the project page that remains offers no plan command, here or on the floating toolbar, and the
// plan details window of the plan that went is gone with it.
TEST_F(PlanTabCommands, AProjectWithoutPlansAfterAPlanPageOffersNoPlanCommand) {
    // The notes a new project, and a file without notes, start with.
    writeFile("Documents/Default Notes.txt", "Call before arrival\r\n");
    writeFile("Projects/Bare as at 2024-01-02 10-00-00.txt",
              "PROJECT,1.0,Last Saved : 2024-01-02 10-00-00,,N\r\n");
    const struct {
        const char* name;
        std::function<void()> leave;
    } cases[] = {
        {"a new project", [this] { user::click(f->btNewProject); }},
        {"a project without plans opened", [] { user::openFromProjectList("Bare"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writePicture("TabImages/Job-TabImage-1.jpg", QSize(40, 30), Qt::white);
        writePicture("TabImages/Job-TabImage-4.png", QSize(20, 10), Qt::blue);
        ASSERT_TRUE(
            copyFixture("plan/three_plans.txt", "Projects/Job as at 2024-01-01 10-00-00.txt"));
        if (f->Tag != 0)
            dialogs().expectMessage(mbYes, "Ok to continue opening another project ?");
        user::openFromProjectList("Job");
        ASSERT_NE(f->ActivePlanPage(), nullptr);
        user::click(f->btNameTab);
        ASSERT_TRUE(fmPlanTabDetails->isVisible());

        c.leave();
        dialogs().verifyAllUsed();
        EXPECT_EQ(f->pcPlans->count(), 1);
        EXPECT_EQ(f->pcPlans->currentWidget(), f->tsProjectDetails);
        EXPECT_FALSE(fmPlanTabDetails->isVisible());
        for (QWidget* command : std::initializer_list<QWidget*>{
                 f->btNameTab, f->btPrintPlanTab, f->btDeletePlanTab, f->btViewGrid,
                 f->btViewLegend, f->btPlanFrameMenu, f->btLineDraw, f->btReplicatePlanTab}) {
            SCOPED_TRACE(command->objectName().toStdString());
            EXPECT_FALSE(command->isEnabled());
            // The floating toolbar's copy, which the toolbar shows when it floats.
            QAbstractButton* copy = fmToolButtonUndock->button(command->objectName());
            ASSERT_NE(copy, nullptr);
            EXPECT_FALSE(copy->isEnabled());
        }
        EXPECT_FALSE(f->btPlanZoomIn->isEnabled());
        EXPECT_FALSE(f->btPlanZoomOut->isEnabled());
        // What the project page offers still works: a new plan can be started.
        EXPECT_TRUE(f->btNewPlan->isEnabled());
    }
}

// Exit while the plan details window shows a plan moved in the tab order: the move, stored as it
// was made, counts as the change it is, so the exit asks before it is dropped.
TEST_F(PlanTabCommands, ExitAsksAboutATabMovedInTheOpenPlanDetails) {
    threePlans();
    user::click(f->btSaveProject);
    ASSERT_EQ(f->Tag, 0) << "the saved project still has changes";
    ASSERT_EQ(f->pcPlans->currentIndex(), 3);
    user::click(f->btNameTab);
    ASSERT_TRUE(fmPlanTabDetails->isVisible());
    user::click(fmPlanTabDetails->btMoveLeft);
    ASSERT_EQ(f->pcPlans->tabText(2), "C");
    int closed = 0;
    QObject::connect(f, &TfmMainForm::programClosed, [&] { ++closed; });
    dialogs().expectMessage(mbNo, "Project : Job - changes not saved");
    user::click(f->btExit);
    dialogs().verifyAllUsed();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(fmPlanTabDetails->isVisible());
    EXPECT_EQ(f->pcPlans->tabText(2), "C");
    EXPECT_EQ(f->Tag, 1);
}

TEST_F(PlanTabCommands, OnlyTheUsersTabChangesRunTheTabChangeHandling) {
    threePlans();
    // Built pages became active by the program: the handling did not run. The program's own
    // switch is called by code: its rule is that it runs none of the handling a click runs.
    f->sbSafetyCoC->Tag = 5;
    f->setActivePlanPageQuietly(f->PlanPageOf(1));
    EXPECT_EQ(f->sbSafetyCoC->Tag, 5);

    user::click(f->btNameTab);
    ASSERT_TRUE(fmPlanTabDetails->isVisible());
    clickTab(0);
    EXPECT_EQ(f->pcPlans->currentWidget(), f->tsProjectDetails);
    EXPECT_EQ(f->sbSafetyCoC->Tag, 1);
    EXPECT_FALSE(fmPlanTabDetails->isVisible());
    EXPECT_FALSE(f->btNameTab->isEnabled());
    EXPECT_FALSE(f->btPlanZoomOut->isEnabled());

    clickTab(2);
    EXPECT_EQ(f->ActivePlanPage(), f->PlanPageOf(2));
    EXPECT_EQ(f->sbSafetyCoC->Tag, 0);
    EXPECT_TRUE(f->btNameTab->isEnabled());
    EXPECT_TRUE(f->btPlanZoomOut->isEnabled());
    EXPECT_EQ(f->vtPlanDetails->asInteger("TabSheetNumber"), 2);
}

TEST_F(PlanTabCommands, ATabChangeAndNewPlanSwitchLineDrawingOff) {
    threePlans();
    line_draw::on();
    clickTab(2);
    EXPECT_EQ(f->btLineDraw->Tag, 0);

    // "Replace Plan Image" hides two of the sources; "New Plan" offers them all again.
    user::click(f->btNameTab);
    user::click(fmPlanTabDetails->btReplacePlanImage);
    user::closeMenu(f->puNewTabImage);
    ASSERT_FALSE(f->puHelpwithAddingaNewPlan1->isVisible());
    line_draw::on();
    user::click(f->btNewPlan);
    EXPECT_EQ(f->btLineDraw->Tag, 0);
    EXPECT_EQ(fmPlanTabDetails->btReplacePlanImage->Tag, 0);
    EXPECT_TRUE(f->puGetPlanImagefromanExistingPlan->isVisible());
    EXPECT_TRUE(f->puNoImageForNewTab->isVisible());
    EXPECT_TRUE(f->puHelpwithAddingaNewPlan1->isVisible());
    user::closeMenu(f->puNewTabImage);
}

// Line drawing shows plan B's line ends; after a visit to plan A, B shows again with its line
// ends hidden, and the row of the line ends table that was current stays current.
TEST_F(PlanTabCommands, ATabChangeHidesTheLineEndsOfThePlanItShows) {
    addLineEnd(2, 1000000, 2, 10, 10);
    addLineEnd(2, 1000001, 2, 90, 50);
    addLineEnd(1, 1000002, 2, 40, 40);
    addLineEnd(1, 1000003, 2, 80, 40);
    for (const char* caption : {"A", "B"})
        f->AddPlanTab(PlanRow{.TabSheetCaption = caption,
                              .ImageWidth = 300,
                              .ImageHeight = 200,
                              .ImageZoom = "0"},
                      QString(), true);
    clickTab(2);
    line_draw::on();
    PlanPage* b = f->ActivePlanPage();
    ASSERT_EQ(b->Tag, 2);
    ASSERT_TRUE(b->itemVisible("LineEnd1000000"));
    ASSERT_TRUE(b->itemVisible("LineEnd1000001"));
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000001));

    clickTab(1);
    ASSERT_EQ(f->ActivePlanPage()->Tag, 1);
    EXPECT_FALSE(f->ActivePlanPage()->itemVisible("LineEnd1000002"));
    clickTab(2);
    ASSERT_EQ(f->ActivePlanPage(), b);
    EXPECT_FALSE(b->itemVisible("LineEnd1000000"));
    EXPECT_FALSE(b->itemVisible("LineEnd1000001"));
    EXPECT_EQ(f->vtPlacedLines->asInteger("LineTag"), 1000001);
}

TEST_F(PlanTabCommands, ThePlanDetailsWindowStandsInTheCornerTheFirstTimeToo) {
    threePlans();
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        user::click(f->btNameTab);
        const QRect main = f->frameGeometry();
        const QRect details = fmPlanTabDetails->frameGeometry();
        EXPECT_EQ(details.left() + details.width(), main.left() + main.width() - 10);
        EXPECT_EQ(details.top() + details.height(), main.top() + main.height() - 10);
        user::click(fmPlanTabDetails->btSave);
    }
}

TEST_F(PlanTabCommands, SettingUpAPlanRedrawsAShownLegend) {
    threePlans();
    user::showTab(f->pcPlans, f->PlanPageOf(2));
    PlanPage* page = f->ActivePlanPage();
    ASSERT_NE(page, nullptr);
    page->setItemPicture("LegendCorner", QImage(25, 25, QImage::Format_RGB32));
    page->resizeItem("LegendCorner", QSize(25, 25));
    f->plComponentLegend->Tag = 0;
    f->btViewLegend->Tag = 1;
    // The set-up's own rule, by code: every path that runs it (a tab click, the plan details'
    // save, an open) draws a shown legend itself first, so only a call can show that it does.
    f->SetControlsForPlanTabWithPlan();
    EXPECT_GT(page->itemRect("LegendCorner").width(), 25);
}

TEST_F(PlanTabCommands, ButtonPanelStandsAfterTheLastTab) {
    user::click(f->btNewPlan);
    user::chooseInMenu(f->puNewTabImage, f->puNoImageForNewTab);
    ASSERT_EQ(f->pcPlans->count(), 2);
    const QPoint tabs = f->pcPlans->mapTo(f, QPoint(0, 0));
    EXPECT_EQ(f->plPlanButtons->y(), tabs.y());
    QTabBar* bar = f->pcPlans->tabBar();
    EXPECT_EQ(f->plPlanButtons->x(), tabs.x() + bar->x() + bar->tabRect(1).right() + 1);
    EXPECT_LE(f->plPlanButtons->x() + f->plPlanButtons->width(), tabs.x() + f->pcPlans->width());
}

TEST(PlanGridDrawing, LinesOnTheirPixels) {
    const struct {
        const char* name;
        int offset, size;
        QVector<int> columns; // where vertical lines are, on a row between horizontal lines
    } cases[] = {
        {"from the left edge", 0, 16, {0, 16, 32, 48, 64, 80, 96}},
        {"offset", 20, 16, {20, 36, 52, 68, 84}},
        {"no grid", 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        drawPlanGrid(p, image.size(), c.offset, c.size, Qt::black, 0);
        p.end();
        const int y = c.offset + 5; // not on a horizontal line
        QVector<int> columns;
        for (int x = 0; x < 100; ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                columns << x;
        EXPECT_EQ(columns, c.columns) << c.offset << " " << c.size;
        QVector<int> rows;
        for (int yy = 0; yy < 50; ++yy)
            if (c.size > 0 && image.pixel(c.offset + 3, yy) == qRgb(0, 0, 0))
                rows << yy;
        if (c.size == 16 && c.offset == 0) {
            EXPECT_EQ(rows, QVector<int>({0, 16, 32, 48}));
            // The lines reach the last row and the last column.
            EXPECT_EQ(image.pixel(16, 49), qRgb(0, 0, 0));
            EXPECT_EQ(image.pixel(99, 16), qRgb(0, 0, 0));
        }
        if (c.offset == 20) {
            EXPECT_EQ(rows, QVector<int>({20, 36}));
        }
    }
}

// A repaint of part of the plan draws the grid there as a whole repaint does, dashes included.
TEST(PlanGridDrawing, PartRepaintedMatchesTheWhole) {
    struct GridSurface : QWidget {
        int style = 0, offset = 0;
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            drawPlanGrid(p, size(), offset, 13, QColor(120, 30, 200), style);
        }
    } surface;
    surface.setAttribute(Qt::WA_OpaquePaintEvent);
    surface.resize(700, 500);
    const QRect parts[] = {
        {37, 51, 300, 200}, {101, 333, 417, 160}, {5, 7, 1, 1}, {650, 0, 50, 500}};
    for (int style = 0; style < 5; ++style)
        for (const int offset : {0, 3}) {
            SCOPED_TRACE(style);
            surface.style = style;
            surface.offset = offset;
            QImage whole(surface.size(), QImage::Format_RGB32);
            whole.fill(Qt::white);
            surface.render(&whole);
            for (const QRect& part : parts) {
                QImage cut(surface.size(), QImage::Format_RGB32);
                cut.fill(Qt::white);
                surface.render(&cut, part.topLeft(), QRegion(part));
                EXPECT_EQ(cut.copy(part), whole.copy(part)) << part.x() << "," << part.y();
            }
        }
}

TEST_F(PlanTabCommands, GridOnThePlanAndItsSwitch) {
    TfmComponentView* v = fmComponentView;
    settings_window::step(v->edGridSize, v->btIncGridSize, v->btDecGridSize, 16);
    settings_window::step(v->edGridOffset, v->btIncGridOffset, v->btDecGridOffset, 0);
    settings_window::chooseColour(v->cbGridColour, 0); // black
    settings_window::chooseIndex(v->cbGridStyle, 0);
    settings_window::tick(v->cbGridVisible, true);
    settings_window::close();
    f->AddPlanTab(
        PlanRow{.TabSheetCaption = "A", .ImageWidth = 600, .ImageHeight = 400, .ImageZoom = "0"},
        QString(), true);
    PlanPage* page = f->ActivePlanPage();
    QCoreApplication::processEvents();
    QImage shot = page->scrollBox()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixel(16, 100), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(8, 100), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(100, 32), qRgb(0, 0, 0));

    user::click(f->btViewGrid);
    EXPECT_FALSE(fmComponentView->cbGridVisible->isChecked());
    shot = page->scrollBox()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixel(16, 100), qRgb(255, 255, 255));

    // An empty size box draws no grid. Nothing the user does empties it (it takes no typing,
    // its buttons stop at 10 and the settings file always fills it with a number): it is
    // emptied by code.
    user::click(f->btViewGrid);
    fmComponentView->edGridSize->clear();
    shot = page->scrollBox()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixel(0, 100), qRgb(255, 255, 255));
}

TEST_F(PlanTabCommands, ZoomButtonsStepThroughThePlanDetailsAndCarryTheItems) {
    f->AddPlanTab(
        PlanRow{.TabSheetCaption = "A", .ImageWidth = 1000, .ImageHeight = 500, .ImageZoom = "0"},
        QString(), true);
    addComponent(1, 1, 12, 140, 60, 0);
    // The page built again from the rows, as an open builds it (taken down by code first, as
    // the open takes it down), so it holds the component.
    f->DeleteAllPlanTabs();
    f->AddPlanTab(
        PlanRow{.TabSheetNumber = 1, .ImageWidth = 1000, .ImageHeight = 500, .ImageZoom = "0"},
        QString(), false);
    PlanPage* page = f->ActivePlanPage();
    showByItsTab(page);
    const int tally = f->Tag;

    user::click(f->btPlanZoomIn);
    EXPECT_EQ(f->btPlanZoomIn->Tag, 0);
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 1));
    EXPECT_EQ(f->vtPlanDetails->asString("ImageZoom"), "110%");
    EXPECT_EQ(page->itemRect("PlanImage1").size(), QSize(1100, 550));
    EXPECT_EQ(page->itemRect("Comp1").topLeft(), QPoint(154, 66));
    ASSERT_TRUE(f->vtPlacedComponents->locate("ComponentTag", 1));
    EXPECT_EQ(f->vtPlacedComponents->asInteger("LocationX"), 154);
    EXPECT_GE(f->Tag, tally + 10);

    user::click(f->btPlanZoomOut);
    f->vtPlanDetails->locate("TabSheetNumber", 1);
    EXPECT_EQ(f->vtPlanDetails->asString("ImageZoom"), "100%");
    EXPECT_EQ(page->itemRect("Comp1").topLeft(), QPoint(140, 60));
}

TEST_F(PlanTabCommands, ZoomOutStopsAtTenPercentAndStepCountsShowAsPercent) {
    const struct {
        const char* name;
        const char* zoom;
        bool in;
        const char* after;
    } cases[] = {{"zoom out stops at 10 percent", "10%", false, "10%"},
                 {"below 10 percent stays", "5%", false, "5%"},
                 {"step count shows as percent", "2", true, "131%"},
                 {"zoom out to 10 percent", "20%", false, "10%"}};
    // Each case's page is built from its row as an open builds it, and taken down by code, as
    // the next open takes it down: the case is the zoom's, not the opening's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f->DeleteAllPlanTabs();
        f->vtPlanDetails->emptyTable();
        addPlanRow(1, "Z", "", 400, 300, 0, 0, c.zoom);
        f->AddPlanTab(
            PlanRow{
                .TabSheetNumber = 1, .ImageWidth = 400, .ImageHeight = 300, .ImageZoom = c.zoom},
            QString(), false);
        showByItsTab(f->ActivePlanPage());
        user::click(c.in ? f->btPlanZoomIn : f->btPlanZoomOut);
        f->vtPlanDetails->locate("TabSheetNumber", 1);
        EXPECT_EQ(f->vtPlanDetails->asString("ImageZoom"), c.after) << c.zoom;
    }
}

TEST_F(PlanTabCommands, ASaveWithAnEmptyOrZeroZoomChangesNothing) {
    f->AddPlanTab(
        PlanRow{.TabSheetCaption = "A", .ImageWidth = 400, .ImageHeight = 300, .ImageZoom = "0"},
        QString(), true);
    for (const char* zoom : {"", "0"}) {
        user::click(f->btNameTab);
        // A step count's box takes typing once "-" has made the first zoom change.
        if (!fmPlanTabDetails->edZoomPercentage->isEnabled())
            user::click(fmPlanTabDetails->btZoomImageOut);
        user::type(fmPlanTabDetails->edZoomPercentage, zoom, false);
        dialogs().expectMessageText(mbOK, ZoomBoxRefusal);
        user::click(fmPlanTabDetails->btSave);
        EXPECT_TRUE(fmPlanTabDetails->isVisible()) << zoom;
        f->vtPlanDetails->locate("TabSheetNumber", 1);
        EXPECT_EQ(f->vtPlanDetails->asString("ImageZoom"), "0") << zoom;
        EXPECT_EQ(fmPlanTabDetails->btSave->Tag, 0);
    }
}

TEST_F(PlanTabCommands, WheelOverAPlanScrollsItTwentyPixelsAStep) {
    PlanPage* page = bigPlan();
    QScrollBar* h = page->scrollBox()->horizontalScrollBar();
    QScrollBar* v = page->scrollBox()->verticalScrollBar();
    QWidget* surface = page->surface();

    // Not over a plan: nothing scrolls.
    const QPoint bare(300, 300);
    ASSERT_EQ(page->itemAt(bare), nullptr);
    const QPoint off = pointOffThePlan();
    ASSERT_EQ(f->aeMouseWheel->Tag, 0);
    wheel(f->btNewPlan, off, -120);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 0);

    // Entering the bare surface marks the mouse over the plan.
    window_mouse::move(surface, bare);
    EXPECT_EQ(f->aeMouseWheel->Tag, 1);

    const bool toggle = f->aeMouseWheel->shiftToggle();
    ASSERT_FALSE(toggle);
    wheel(surface, bare, -120); // toggle off: horizontal, once (the plan does not scroll itself)
    EXPECT_EQ(h->value(), 20);
    EXPECT_EQ(v->value(), 0);
    wheel(surface, bare, -1); // any delta is one step
    EXPECT_EQ(h->value(), 40);

    shiftPress(); // toggle on: vertical
    EXPECT_TRUE(f->aeMouseWheel->shiftToggle());
    wheel(surface, bare, -120);
    EXPECT_EQ(v->value(), 20);
    wheel(surface, bare, -120, Qt::ShiftModifier); // Shift held: horizontal
    EXPECT_EQ(h->value(), 60);
    EXPECT_EQ(v->value(), 20);

    // Away from the user at the top stays at 0.
    wheel(surface, bare, 120);
    wheel(surface, bare, 120);
    EXPECT_EQ(v->value(), 0);

    pointOffThePlan();
    EXPECT_EQ(f->aeMouseWheel->Tag, 0);
}

TEST_F(PlanTabCommands, NotchesOfOneMillisecondEachScrollAStep) {
    PlanPage* page = bigPlan();
    QScrollBar* h = page->scrollBox()->horizontalScrollBar();
    QWidget* surface = page->surface();
    const QPoint bare(40, 40);
    ASSERT_EQ(page->itemAt(bare), nullptr);
    window_mouse::move(surface, bare);
    ASSERT_EQ(f->aeMouseWheel->Tag, 1);

    // Three notches of one time stamp are three messages: each is acted on once, however the
    // window system reuses its event for them.
    window_mouse::wheelAtOnce(surface, bare, 3, 5000);
    EXPECT_EQ(h->value(), 60);
    window_mouse::wheelAtOnce(surface, bare, 1, 5001);
    EXPECT_EQ(h->value(), 80);
}

TEST_F(PlanTabCommands, WheelMovesTheSelectionOfAFocusedPlanCheckList) {
    threePlans();
    // The export window opens on a saved project, its check list one item per plan.
    user::click(f->btSaveProject);
    ASSERT_EQ(f->Tag, 0);
    TfmExportDocuments* w = fmExportDocuments;
    user::bringIntoSight(f->btExport);
    user::click(f->btExport);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QListWidget* list = w->cbSelectPlanTabs;
    ASSERT_EQ(list->objectName(), "cbSelectPlanTabs");
    ASSERT_EQ(list->count(), 3);
    // The focus given by a click on the first item's text, which makes it current.
    user::clickAt(list->viewport(), list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(QApplication::focusWidget(), list);
    ASSERT_EQ(list->currentRow(), 0);
    const QPoint over = list->visualItemRect(list->item(0)).center();
    wheel(list->viewport(), over, -120);
    EXPECT_EQ(list->currentRow(), 1);
    wheel(list->viewport(), over, 120);
    EXPECT_EQ(list->currentRow(), 0);
    user::click(w->btCancel);
}

class NewUser : public PlanFixture {
protected:
    void SetUp() override {
        showWindow = false;
        PlanFixture::SetUp();
    }
};

TEST_F(NewUser, NewPlanWithoutPictureShowsItsGridAndHandles) {
    ASSERT_TRUE(copyResource("Components"));
    ASSERT_TRUE(copyResource("Documents"));
    withoutQtWarningCheck([this] {
        f->resize(1400, 900);
        f->show();
        QCoreApplication::processEvents();
    });
    EXPECT_TRUE(dialogs().shown().isEmpty()) << dialogs().shownTexts().join("\n").toStdString();
    ASSERT_FALSE(f->vtComponents->isEmpty());

    // The main window made active again puts the start-up window away and gives the toolbar back.
    ASSERT_TRUE(fmStartUpWindow->isVisible());
    ASSERT_TRUE(window_focus::makeActive(f));
    ASSERT_TRUE(waitFor([] { return !fmStartUpWindow->isVisible(); }, 5000));
    // A black grid, chosen in "Tools and Settings", and the picture folders.
    settings_window::chooseColour(fmComponentView->cbGridColour, 0);
    typePictureFolders();
    // Unnamed, the command refuses.
    dialogs().expectMessageText(mbOK, "Please enter a Project Name first");
    user::click(f->btNewPlan);
    dialogs().verifyAllUsed();
    EXPECT_EQ(f->pcPlans->count(), 1);

    user::set(f->edProjectName, "Smith House");
    // The offscreen platform warns that a popup can neither raise nor grab the keyboard.
    withoutQtWarningCheck([this] { user::click(f->btNewPlan); });
    EXPECT_TRUE(f->puNewTabImage->isVisible());
    EXPECT_TRUE(f->puNoImageForNewTab->isVisible());
    user::chooseInMenu(f->puNewTabImage, f->puNoImageForNewTab);

    PlanPage* page = f->ActivePlanPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(f->pcPlans->tabText(1), "New Plan");
    const QSize client = f->pcPlans->contentsRect().size();
    EXPECT_EQ(page->itemRect("PlanImage1").size(),
              QSize(client.width() - 175 - 40, client.height() - 30));
    const int size = fmComponentView->edGridSize->text().toInt();
    ASSERT_GT(size, 1);
    ASSERT_TRUE(fmComponentView->cbGridVisible->isChecked());
    const int offset = fmComponentView->edGridOffset->text().toInt();
    const QImage shot = page->scrollBox()->viewport()->grab().toImage();
    ASSERT_GT(shot.height(), 40);
    const int y = shot.height() / 2;
    // A grid line, and the frame handle's mark in the top-left corner.
    EXPECT_EQ(shot.pixel(offset + size, y), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(2, 2), exportCornerTLPicture().pixel(2, 2));
    EXPECT_EQ(shot.pixel(page->itemRect("LegendCorner").topLeft() + QPoint(2, 2)),
              legendCornerPicture().pixel(2, 2));
}

} // namespace
