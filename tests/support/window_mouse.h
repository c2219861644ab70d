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
// Hover to the start, press, move in two steps, release.
inline void drag(QWidget* at, QPoint from, QPoint to, Qt::MouseButton b = Qt::LeftButton) {
    move(at, from);
    press(at, from, b);
    move(at, (from + to) / 2);
    move(at, to);
    release(at, to, b);
}
inline void click(QWidget* at, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    move(at, p);
    press(at, p, b);
    release(at, p, b);
}

} // namespace window_mouse
