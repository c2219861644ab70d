// What a user sees of the program's windows on an X desktop: whether a window manager manages the
// screen (the X11 test runs start openbox beside their X server), whether a window has its frame
// yet, and whether the screen shows a window in front of the others.
#pragma once

#include "support/wait_for.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace desktop {

inline xcb_connection_t* connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
}

// The window a window property names (0 when it names none).
inline xcb_window_t windowProperty(xcb_window_t w, xcb_atom_t property) {
    xcb_connection_t* c = connection();
    if (!c)
        return 0;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t value = 0;
    if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        value = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    std::free(r);
    return value;
}

// True when a window manager has taken the screen over.
inline bool windowManagerRunning() {
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    return windowProperty(root, atom(c, "_NET_SUPPORTING_WM_CHECK")) != 0;
}

// Framed as the window manager has drawn it: a frame the window manager makes is measured
// smaller than the window until it has its size.
inline bool framed(const QWidget* w) {
    const QSize frame = w->frameGeometry().size();
    return w->isVisible() && frame != w->size() && frame.width() >= w->width() &&
           frame.height() >= w->height();
}

// Counts the moves and resizes of a window and its controls while it is watched.
class LayoutChanges : public QObject {
public:
    explicit LayoutChanges(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~LayoutChanges() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize) {
            auto* widget = qobject_cast<QWidget*>(watched);
            auto* handle = qobject_cast<QWindow*>(watched);
            if ((widget && (widget == window_ || window_->isAncestorOf(widget))) ||
                (handle && handle == window_->windowHandle()))
                ++count;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

// Waits until a shown window has settled: mapped, framed where a window manager runs, no layout
// request left to run, and its frame and size unchanged over a few turns of the event loop in
// which nothing in it moved or was resized (a text that changes in place does neither). Each turn
// waits for the events the X server and the window manager still send, not for a fixed time.
inline bool waitUntilSettled(QWidget* w, int ms = 5000) {
    // A window manager frames every window but one that asks for none.
    const bool managed =
        windowManagerRunning() &&
        !(w->windowFlags() & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)) &&
        w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
    LayoutChanges changes(w);
    QRect was;
    int steady = 0;
    return waitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QWindow* handle = w->windowHandle();
            const bool shown = w->isVisible() && handle && handle->isExposed();
            const QRect now = w->frameGeometry();
            const bool same = shown && (!managed || framed(w)) && now == was && changes.count == 0;
            was = now;
            changes.count = 0;
            steady = same ? steady + 1 : 0;
            if (steady >= 3)
                return true;
            // A turn: what has come, then what comes within a few milliseconds.
            QEventLoop turn;
            QTimer::singleShot(10, &turn, &QEventLoop::quit);
            turn.exec();
            return false;
        },
        ms);
}

// Waits until the window manager has framed a shown window and the program is done placing it.
inline bool waitForFrame(QWidget* w, int ms = 5000) {
    return waitFor([w] { return framed(w); }, ms) && waitUntilSettled(w, ms);
}

// The share of a window's pixels that the screen shows as the window paints them: 1 for a window
// in front of every other, less where another window covers it.
inline double shownShare(QWidget* w) {
    QCoreApplication::processEvents();
    const QImage painted = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    const QImage seen = QGuiApplication::primaryScreen()
                            ->grabWindow(0, at.x(), at.y(), w->width(), w->height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (seen.size() != painted.size() || painted.isNull())
        return 0;
    qint64 same = 0;
    for (int y = 0; y < seen.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(seen.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < seen.width(); ++x)
            same += a[x] == b[x];
    }
    return double(same) / (qint64(seen.width()) * seen.height());
}

// Saves what the whole screen shows, frames included, when QV_SCREENSHOT_DIR names a folder.
inline void screenOnRequest(const QString& name) {
    const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
}

// The 32-bit values of a list property of a window (windows, atoms), in their order.
inline std::vector<uint32_t> listProperty(xcb_window_t w, const char* name, xcb_atom_t type) {
    std::vector<uint32_t> values;
    xcb_connection_t* c = connection();
    if (!c)
        return values;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom(c, name), type, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        values.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return values;
}

// The windows the window manager manages, from the bottom of its stack to the top.
inline std::vector<uint32_t> stacking() {
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    return listProperty(root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
}

// True when the window manager stacks a shown window above another.
inline bool stackedAbove(const QWidget* upper, const QWidget* lower) {
    if (!upper->isVisible() || !lower->isVisible())
        return false;
    const std::vector<uint32_t> order = stacking();
    const auto find = [&order](const QWidget* w) {
        return std::find(order.begin(), order.end(), xcb_window_t(w->winId())) - order.begin();
    };
    const auto up = find(upper), low = find(lower);
    return up < std::ptrdiff_t(order.size()) && low < std::ptrdiff_t(order.size()) && up > low;
}

// True once the screen shows the window in front (a blinking text cursor may differ).
inline bool shownInFront(QWidget* w, int ms = 3000) {
    return waitFor([w] { return shownShare(w) > 0.98; }, ms);
}

} // namespace desktop
