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
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(handle->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(c);
}

} // namespace

bool makeActive(QWidget* window, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    window->activateWindow();
    while (!QTest::qWaitForWindowActive(window, 500)) {
        if (deadline.hasExpired())
            return false;
        window->activateWindow();
        setFocusNow(window);
    }
    return true;
}

} // namespace window_focus
