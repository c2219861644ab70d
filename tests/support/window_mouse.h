// Mouse input as a user gives it: through the window system to the top-level window, which finds
// the widget under the point (stacking decides), and a press grabs the mouse so the moves and the
// release go to the pressed widget. Points are relative to `at` (a plan's viewport, say); the
// window must be shown.
#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The window system's entry for a wheel turn, exported by QtGui (Qt's test library has no wheel
// for widgets). A wheel given this way is spontaneous, as a mouse's is: the application sends it
// to the widget under the point, gives the focus by the widgets' focus rules, and passes it on to
// the parents of a widget that does not take it. A wheel sent to a widget directly does none of
// this.
class QWindowSystemInterface {
public:
    static bool handleWheelEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                 QPoint pixelDelta, QPoint angleDelta, Qt::KeyboardModifiers mods,
                                 Qt::ScrollPhase phase, Qt::MouseEventSource source);
    static bool handleWheelEvent(QWindow* window, ulong timestamp, const QPointF& local,
                                 const QPointF& global, QPoint pixelDelta, QPoint angleDelta,
                                 Qt::KeyboardModifiers mods, Qt::ScrollPhase phase,
                                 Qt::MouseEventSource source, bool inverted);
};

namespace window_mouse {

inline QWindow* windowOf(QWidget* at) {
    return at->window()->windowHandle();
}
inline QPoint inWindow(QWidget* at, QPoint p) {
    return at->window()->mapFromGlobal(at->mapToGlobal(p));
}
inline void press(QWidget* at, QPoint p, Qt::MouseButton b = Qt::LeftButton,
                  Qt::KeyboardModifiers k = Qt::NoModifier) {
    QTest::mousePress(windowOf(at), b, k, inWindow(at, p));
    QCoreApplication::processEvents();
}
inline void move(QWidget* at, QPoint p) {
    QTest::mouseMove(windowOf(at), inWindow(at, p));
    QCoreApplication::processEvents();
}
inline void release(QWidget* at, QPoint p, Qt::MouseButton b = Qt::LeftButton,
                    Qt::KeyboardModifiers k = Qt::NoModifier) {
    QTest::mouseRelease(windowOf(at), b, k, inWindow(at, p));
    QCoreApplication::processEvents();
}
// Hover to the start, press, move in two steps, release; the keys k are held throughout (Shift
// for a band, say).
inline void drag(QWidget* at, QPoint from, QPoint to, Qt::MouseButton b = Qt::LeftButton,
                 Qt::KeyboardModifiers k = Qt::NoModifier) {
    move(at, from);
    press(at, from, b, k);
    move(at, (from + to) / 2);
    move(at, to);
    release(at, to, b, k);
}
inline void click(QWidget* at, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    move(at, p);
    press(at, p, b);
    release(at, p, b);
}
// Two clicks within the double-click time: the window system makes the second press a double
// click.
inline void doubleClick(QWidget* at, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    move(at, p);
    QTest::mouseDClick(windowOf(at), b, Qt::NoModifier, inWindow(at, p));
    QCoreApplication::processEvents();
}
// One notch of the wheel at p: a positive delta turns it away from the user (up); the keys k are
// held.
inline void wheel(QWidget* at, QPoint p, int delta = -120,
                  Qt::KeyboardModifiers k = Qt::NoModifier) {
    QWindow* window = windowOf(at);
    const QPointF local = inWindow(at, p);
    QWindowSystemInterface::handleWheelEvent(window, local, window->mapToGlobal(local), QPoint(),
                                             QPoint(0, delta), k, Qt::NoScrollPhase,
                                             Qt::MouseEventNotSynthesized);
    QCoreApplication::processEvents();
}

// Notches of the wheel at p that the window system gives one time stamp, as a fast wheel does
// within one millisecond; they are handled together.
inline void wheelAtOnce(QWidget* at, QPoint p, int notches, ulong timestamp, int delta = -120) {
    QWindow* window = windowOf(at);
    const QPointF local = inWindow(at, p);
    for (int i = 0; i < notches; ++i)
        QWindowSystemInterface::handleWheelEvent(
            window, timestamp, local, window->mapToGlobal(local), QPoint(), QPoint(0, delta),
            Qt::NoModifier, Qt::NoScrollPhase, Qt::MouseEventNotSynthesized, false);
    QCoreApplication::processEvents();
}

} // namespace window_mouse
