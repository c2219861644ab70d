// Windows opened over the main window on a desktop with a window manager (openbox, started beside
// the X server by the test command): each is transient for the main window, so the window manager
// keeps it above the main window when the user clicks the main window with the mouse, through the
// X server; a plain window keeps its title bar buttons; and showing and hiding them leaves the
// window manager answering. Skipped without an X display and a window manager.
#include "platform/widgets/form.h"

#include "support/desktop.h"
#include "support/wait_for.h"
#include "support/window_focus.h"
#include "support/x_input.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool allows(const QWidget* w, const char* action) {
    const std::vector<uint32_t> actions =
        desktop::listProperty(xcb_window_t(w->winId()), "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM);
    return std::find(actions.begin(), actions.end(),
                     desktop::atom(desktop::connection(), action)) != actions.end();
}

class WindowsOverMain : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop::windowManagerRunning() || !x_input::available())
            GTEST_SKIP() << "needs an X display with a window manager and the XTEST extension "
                            "(ctest runs it under one)";
        main = std::make_unique<TForm>();
        main->setObjectName("main");
        main->setCaption("Main");
        main->setGeometry(40, 40, 900, 700);
        TForm::setMainWindow(main.get());
        main->show();
        ASSERT_TRUE(desktop::waitForFrame(main.get()));
        ASSERT_TRUE(window_focus::makeActive(main.get()));
    }
    void TearDown() override { TForm::setMainWindow(nullptr); }

    std::unique_ptr<TForm> main;
};

struct Kind {
    const char* name;
    Qt::WindowFlags flags;
    bool titleBarButtons; // a plain window's minimise and maximise buttons
};

const Kind kinds[] = {
    {"plain", Qt::Window, true},
    {"title only", Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint, false},
    {"tool", Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint, false},
};

} // namespace

TEST_F(WindowsOverMain, AWindowShownOverTheMainWindowStaysAboveItWhenTheMainWindowIsClicked) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TForm window(nullptr, kind.flags);
        window.setCaption(kind.name);
        window.setGeometry(200, 200, 300, 200);
        // Twice: shown again after it was hidden, it is transient for the main window again.
        for (int shown = 0; shown < 2; ++shown) {
            window.show();
            ASSERT_TRUE(desktop::waitForFrame(&window));
            EXPECT_EQ(
                desktop::windowProperty(xcb_window_t(window.winId()), XCB_ATOM_WM_TRANSIENT_FOR),
                xcb_window_t(main->winId()));
            x_input::click(main.get(), QPoint(700, 600));
            ASSERT_TRUE(waitFor([this] { return main->isActiveWindow(); }, 3000))
                << window_focus::focusState();
            EXPECT_TRUE(desktop::stackedAbove(&window, main.get()));
            EXPECT_TRUE(desktop::shownInFront(&window));
            if (kind.titleBarButtons) {
                EXPECT_TRUE(allows(&window, "_NET_WM_ACTION_MINIMIZE"));
                EXPECT_TRUE(allows(&window, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
            }
            window.hide();
            QTest::qWait(50);
        }
    }
}

TEST_F(WindowsOverMain, TheWindowManagerStillAnswersAfterWindowsComeAndGo) {
    std::vector<std::unique_ptr<TForm>> windows;
    for (const Kind& kind : kinds) {
        windows.push_back(std::make_unique<TForm>(nullptr, kind.flags));
        windows.back()->setCaption(kind.name);
        windows.back()->setGeometry(150 + 50 * int(windows.size()), 150, 250, 150);
    }
    for (int round = 0; round < 15; ++round) {
        for (auto& w : windows)
            w->show();
        QTest::qWait(20);
        for (auto& w : windows)
            w->hide();
    }
    TForm* last = windows.front().get();
    last->show();
    // Once the window manager has caught up with the maps and unmaps, it hands the keyboard over
    // both ways.
    ASSERT_TRUE(waitFor([&] { return desktop::stackedAbove(last, main.get()); }, 5000));
    ASSERT_TRUE(desktop::waitForFrame(last));
    EXPECT_TRUE(window_focus::makeActive(last)) << window_focus::focusState();
    EXPECT_TRUE(window_focus::makeActive(main.get())) << window_focus::focusState();
}
