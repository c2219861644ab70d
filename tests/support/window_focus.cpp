#include "support/window_focus.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace window_focus {

namespace {

// The focus set by the server's clock, which no earlier focus change can outdate.
void setFocusNow(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow* handle = window->windowHandle();
    if (!x11 || !handle)
        return;
    xcb_connection_t* c = x11->connection();
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(handle->winId()), XCB_CURRENT_TIME);
    xcb_flush(c);
}

// Offscreen, a window that is hidden keeps the platform's focus (no other window takes it, as
// a window manager's would). Shown again, its activation is then no change to the platform,
// and the widgets never hear of it: the window stays inactive and a click gives its controls no
// focus. A window shown for a moment takes the platform's focus first.
void moveStaleFocusAway(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen") || window->isActiveWindow() ||
        !window->windowHandle() || QGuiApplication::focusWindow() != window->windowHandle())
        return;
    QWindow other;
    other.resize(1, 1);
    other.show();
    other.requestActivate();
    (void)QTest::qWaitForWindowActive(&other, 500);
}

} // namespace

bool makeActive(QWidget* window, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    moveStaleFocusAway(window);
    window->activateWindow();
    while (!QTest::qWaitForWindowActive(window, 500) || !window->isActiveWindow()) {
        if (deadline.hasExpired())
            return false;
        window->activateWindow();
        setFocusNow(window);
    }
    return true;
}

} // namespace window_focus
