// The program's windows on a desktop with a window manager (openbox, started beside the X server
// by the test command), as a user sees them: a window shown again comes to the front and takes
// the keyboard, and a window placed next to the main window keeps its whole frame, title bar
// included, on the screen. Skipped without an X display and a window manager.
#include "plan/plan_fixture.h"

#include "cabling/fm_line_configuration.h"
#include "cabling/fm_line_options_and_hints.h"
#include "documents/fm_data_export.h"
#include "placement/fm_selected_components.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_page.h"
#include "services/fm_component_view.h"
#include "support/desktop.h"
#include "support/user_input.h"
#include "support/wait_for.h"
#include "support/window_focus.h"
#include "support/x_input.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QTest>
#include <QThread>

namespace {

// Waits, without handling any event, until the window manager has put a window on the screen:
// the program hears of it only when it next handles its events.
bool mappedUnheard(QWidget* window) {
    xcb_connection_t* c = desktop::connection();
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(
            c, xcb_get_window_attributes(c, xcb_window_t(window->winId())), nullptr);
        const bool viewable = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(r);
        if (viewable)
            return true;
        QThread::msleep(5);
    }
    return false;
}

// Lets the X server answer everything asked so far, and the program handle what came back.
void roundTrip() {
    xcb_connection_t* c = desktop::connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QCoreApplication::processEvents();
}

class DesktopWindows : public PlanFixture {
protected:
    void SetUp() override {
        if (!desktop::windowManagerRunning()) {
            skipped = true;
            GTEST_SKIP() << "needs an X display with a window manager (ctest runs it under one)";
        }
        PlanFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        ASSERT_TRUE(window_focus::makeActive(f));
        area = f->screen()->availableGeometry();
        f->btSaveProject->Tag = 0; // no automatic save in the middle of a test
        writePicture("Images/socket.png", QSize(25, 25), Qt::blue);
        addComponentType(5, "Socket", 25, "socket.png");
        f->AddPlanTab(PlanRow{.TabSheetCaption = "Ground",
                              .ImageWidth = 1600,
                              .ImageHeight = 1200,
                              .ImageZoom = "0"},
                      QString(), true);
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        QCoreApplication::processEvents();
        chooseComponentType(5);
        for (const QPoint p : {QPoint(112, 112), QPoint(312, 112), QPoint(512, 112)})
            QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, at(p));
        user::click(f->btUnSelectComponent);
        ASSERT_EQ(f->vtPlacedComponents->recordCount(), 3);
        first = f->vtPlacedComponents->Tag - 3;
    }
    void TearDown() override {
        if (!skipped)
            PlanFixture::TearDown();
    }

    QPoint at(QPoint plan) const {
        return page->scrollBox()->viewport()->mapTo(f, plan - page->scrollPosition());
    }
    QString component(int n) const { return "Comp" + QString::number(first + n); }

    // Ctrl + click on a placed component, which opens the selection window with it.
    void ctrlClick(const QString& name) {
        const QPoint p = at(page->itemRect(name).center());
        QTest::mouseMove(f->windowHandle(), p);
        QTest::mouseClick(f->windowHandle(), Qt::LeftButton, Qt::ControlModifier, p);
        QCoreApplication::processEvents();
    }

    // The user clicks the main window's title bar: the window manager brings it to the front and
    // gives it the keyboard.
    void userActivates(QWidget* window) {
        window->raise();
        window->activateWindow();
        waitFor([window] { return window->isActiveWindow(); }, 2000);
        QTest::qWait(200);
    }

    // Maximised as the program's first activation leaves it, frame and all.
    void maximiseMainWindow() {
        f->showMaximized();
        ASSERT_TRUE(waitFor([this] { return f->isMaximized() && desktop::framed(f); }, 5000));
        ASSERT_TRUE(desktop::waitForFrame(f));
        ASSERT_TRUE(window_focus::makeActive(f));
    }

    void expectOnScreen(QWidget* window) {
        ASSERT_TRUE(desktop::waitForFrame(window)) << window->objectName().toStdString();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << window->objectName().toStdString() << " frame " << frame.x() << "," << frame.y()
            << " " << frame.width() << " x " << frame.height() << " on " << area.width() << " x "
            << area.height();
    }

    // A band drawn on the plan with Shift held, with the user's own mouse and keys.
    void shiftBand(QPoint from, QPoint to) {
        x_input::drag(f, at(from), at(to), x_input::Held::Shift);
        QCoreApplication::processEvents();
    }

    PlanPage* page = nullptr;
    QRect area;
    int first = 0;
    bool skipped = false;
};

} // namespace

TEST_F(DesktopWindows, TheSelectionWindowShownAgainComesToTheFrontAndTakesTheKeyboard) {
    ctrlClick(component(0));
    ASSERT_TRUE(fmSelectedComponents->isVisible());
    ASSERT_TRUE(desktop::waitForFrame(fmSelectedComponents));
    // Another window opened over it and worked in.
    fmComponentView->move(fmSelectedComponents->pos() - QPoint(100, 0));
    fmComponentView->show();
    ASSERT_TRUE(desktop::waitForFrame(fmComponentView));
    userActivates(fmComponentView);
    ASSERT_LT(desktop::shownShare(fmSelectedComponents), 0.5) << "not covered";

    // The next component of the selection: the window comes back in front, with the keyboard.
    ctrlClick(component(1));
    ASSERT_EQ(fmSelectedComponents->vtSelectedComponents->recordCount(), 2);
    EXPECT_TRUE(desktop::shownInFront(fmSelectedComponents))
        << "shows " << desktop::shownShare(fmSelectedComponents) << " of itself";
    EXPECT_TRUE(waitFor([] { return QApplication::activeWindow() == fmSelectedComponents; }, 3000));
    desktop::screenOnRequest("selection_window_shown_again");
    fmComponentView->hide();
}

TEST_F(DesktopWindows, TheSelectionStaysAboveTheMainWindowAndComesForwardWithTheNextMember) {
    ASSERT_TRUE(x_input::available()) << "the X server takes no test input";
    shiftBand(QPoint(80, 80), QPoint(160, 160));
    ASSERT_TRUE(fmSelectedComponents->isVisible());
    ASSERT_EQ(fmSelectedComponents->vtSelectedComponents->recordCount(), 1);
    ASSERT_TRUE(desktop::waitForFrame(fmSelectedComponents));

    // A click on the bare plan: the window manager raises the main window and gives it the
    // keyboard; the selection stays above it.
    x_input::click(f, at(QPoint(800, 600)));
    ASSERT_TRUE(waitFor([this] { return f->isActiveWindow(); }, 3000))
        << window_focus::focusState();
    EXPECT_TRUE(desktop::stackedAbove(fmSelectedComponents, f)) << "after a click on the plan";
    // A socket dragged on the plan, as the selection's user moves one out of the way.
    const QString moved = component(2);
    const QRect before = page->itemRect(moved);
    x_input::drag(f, at(before.center()), at(before.center() + QPoint(0, 80)));
    ASSERT_TRUE(waitFor([&] { return page->itemRect(moved) == before.translated(0, 80); }, 2000))
        << "the socket was not dragged";
    EXPECT_TRUE(desktop::stackedAbove(fmSelectedComponents, f)) << "after a drag on the plan";
    EXPECT_TRUE(desktop::shownInFront(fmSelectedComponents));

    // No band is started while the selection is open.
    shiftBand(QPoint(280, 80), QPoint(560, 240));
    EXPECT_EQ(fmSelectedComponents->vtSelectedComponents->recordCount(), 1);
    ASSERT_TRUE(waitFor([this] { return f->isActiveWindow(); }, 3000))
        << window_focus::focusState();
    // Ctrl + click adds the next component and brings the window forward with the keyboard.
    x_input::click(f, at(page->itemRect(component(1)).center()), x_input::Held::Control);
    EXPECT_EQ(fmSelectedComponents->vtSelectedComponents->recordCount(), 2);
    EXPECT_TRUE(waitFor([] { return QApplication::activeWindow() == fmSelectedComponents; }, 3000))
        << window_focus::focusState();
    EXPECT_TRUE(desktop::stackedAbove(fmSelectedComponents, f));
    EXPECT_TRUE(desktop::shownInFront(fmSelectedComponents));
    desktop::screenOnRequest("selection_above_the_main_window");
    user::click(fmSelectedComponents->btClose);
}

TEST_F(DesktopWindows, AWindowClosedBeforeTheDesktopShowedItLeavesTheMainWindowActive) {
    // The plan's details opened, and hidden again by the program before it has heard that the
    // window manager mapped them (a busy machine): the activation they asked for as they opened
    // is made when the map is heard, and reaches them hidden.
    QTest::mouseClick(f->btNameTab, Qt::LeftButton);
    ASSERT_TRUE(fmPlanTabDetails->isVisible());
    ASSERT_TRUE(mappedUnheard(fmPlanTabDetails));
    fmPlanTabDetails->hide();
    ASSERT_FALSE(fmPlanTabDetails->isVisible());
    for (int i = 0; i < 3; ++i)
        roundTrip();

    // The main window keeps the keyboard, and its commands take the next click.
    EXPECT_FALSE(fmPlanTabDetails->isActiveWindow());
    EXPECT_TRUE(waitFor([this] { return f->isActiveWindow(); }, 3000))
        << window_focus::focusState();
    user::click(f->btLineDraw);
    ASSERT_TRUE(fmLineOptionsAndHints->isVisible());
    user::click(fmLineOptionsAndHints->btCancel);
    EXPECT_FALSE(fmLineOptionsAndHints->isVisible());
}

TEST_F(DesktopWindows, WindowsPlacedAtTheMainWindowsEdgesKeepTheirFramesOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(maximiseMainWindow());
    // The main window's frame as the window manager has it once the maximise has arrived.
    ASSERT_TRUE(waitFor([this] { return f->frameGeometry().width() >= area.width() - 2; }, 5000));
    QTest::qWait(300);
    const QRect main = f->frameGeometry();

    // The plan's details, 10 pixels inside the main window's bottom-right corner.
    user::click(f->btNameTab);
    ASSERT_TRUE(fmPlanTabDetails->isVisible());
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(fmPlanTabDetails));
    desktop::screenOnRequest("plan_details_in_the_corner");
    EXPECT_EQ(fmPlanTabDetails->frameGeometry().bottomRight(), main.bottomRight() - QPoint(10, 10));
    fmPlanTabDetails->hide();

    // Line drawing: the options in the middle, then the line configuration in the corner.
    user::click(f->btLineDraw);
    ASSERT_TRUE(fmLineOptionsAndHints->isVisible());
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(fmLineOptionsAndHints));
    user::click(fmLineOptionsAndHints->btOkLineOptions);
    ASSERT_TRUE(fmLineConfiguration->isVisible());
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(fmLineConfiguration));
    EXPECT_EQ(fmLineConfiguration->frameGeometry().bottomRight(),
              main.bottomRight() - QPoint(10, 10));
    user::click(f->btLineDraw);
    ASSERT_FALSE(fmLineConfiguration->isVisible());

    // The selection window, 10 pixels inside the main window's right edge, 35 below its top.
    ctrlClick(component(0));
    ASSERT_TRUE(fmSelectedComponents->isVisible());
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(fmSelectedComponents));
    const QRect selection = fmSelectedComponents->frameGeometry();
    EXPECT_EQ(selection.right(), main.right() - 10);
    EXPECT_EQ(selection.top(), main.top() + 35);
    user::click(fmSelectedComponents->btClose);
}

TEST_F(DesktopWindows, TheDataExportOpenedLowOnTheScreenIsMovedUpUntilItsButtonsShow) {
    // The main window in the lower part of the screen: the export's place below the plan tabs'
    // top would put its bottom, with "Export Data" and "Close", past the screen's edge.
    f->showNormal();
    f->setGeometry(area.left() + 40, area.top() + area.height() / 2, 1000, area.height() / 2 - 40);
    ASSERT_TRUE(waitFor([this] { return desktop::framed(f); }, 5000));
    ASSERT_TRUE(desktop::waitForFrame(f));
    ASSERT_TRUE(window_focus::makeActive(f));
    user::click(f->btDataExport);
    ASSERT_TRUE(fmDataExport->isVisible());
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(fmDataExport));
    // Only moved up: its left stays where the main window puts it.
    const QPoint plans = f->pcPlans->mapTo(f, QPoint(0, 0));
    EXPECT_EQ(fmDataExport->frameGeometry().left(), f->x() + plans.x() + 10);
    EXPECT_EQ(fmDataExport->frameGeometry().bottom(), area.bottom());
    fmDataExport->hide();
}
