#include "support/window_focus.h"

#include "support/desktop.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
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

// Whether a window manager runs: it names its check window on the root window.
bool windowManagerRunning(xcb_connection_t* c, xcb_window_t root) {
    static constexpr char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::free(atom);
    const bool running = r && xcb_get_property_value_length(r) >= 4;
    std::free(r);
    return running;
}

// Under a window manager the focus is the window manager's to give: asked as a pager asks for a
// window the user picked (source 2), it gives it without weighing the request's time against
// the user's last input, which the test's own input never reaches.
bool askWindowManager(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow* handle = window->windowHandle();
    if (!x11 || !handle)
        return false;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (!windowManagerRunning(c, root))
        return false;
    static constexpr char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = xcb_window_t(handle->winId());
    ask.type = atom->atom;
    ask.data.data32[0] = 2;
    ask.data.data32[1] = XCB_CURRENT_TIME;
    std::free(atom);
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    return true;
}

// The window that has the X server's keyboard focus.
xcb_window_t inputFocus(xcb_connection_t* c) {
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = r ? r->focus : 0;
    std::free(r);
    return focus;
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

// The name of the program's window an X window id stands for, or the id.
QString nameOfX(xcb_window_t id) {
    if (id == 0)
        return QStringLiteral("none");
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle() && xcb_window_t(w->winId()) == id)
            return w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    return QStringLiteral("0x") + QString::number(id, 16);
}

} // namespace

std::string focusState() {
    QWindow* qt = QGuiApplication::focusWindow();
    QString state = QStringLiteral("Qt's focus window: ") +
                    (qt ? nameOfX(xcb_window_t(qt->winId())) : QStringLiteral("none"));
    if (xcb_connection_t* c = desktop::connection()) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        state += QStringLiteral(", X input focus: ") + nameOfX(inputFocus(c)) +
                 QStringLiteral(", window manager's active window: ") +
                 nameOfX(desktop::windowProperty(root, desktop::atom(c, "_NET_ACTIVE_WINDOW")));
    }
    return state.toStdString();
}

bool makeActive(QWidget* window, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    moveStaleFocusAway(window);
    // A window manager takes the focus back from a window that set it itself.
    const bool managed = askWindowManager(window);
    if (!managed)
        window->activateWindow();
    while (!QTest::qWaitForWindowActive(window, 500) || !window->isActiveWindow()) {
        if (deadline.hasExpired())
            return false;
        // Qt counts a window transient for the active one as active (QTest's wait returns at
        // once for it): the request is made again only after a while, as a flood of requests
        // keeps the window manager too busy to answer any.
        if (QTest::qWaitFor([window] { return window->isActiveWindow(); }, 500))
            continue;
        if (!askWindowManager(window)) {
            window->activateWindow();
            setFocusNow(window);
        }
    }
    return true;
}

} // namespace window_focus
