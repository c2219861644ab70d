// Mouse input on a plan as its page receives it: events on the plan's surface at plan points,
// where the page finds the item under the pointer (stacking decides) and a pressed item keeps the
// mouse until the last button is up. For windows that are shown, window_mouse.h goes through the
// window system instead.
#pragma once

#include "plan/plan_page.h"

#include <QApplication>
#include <QMouseEvent>

namespace plan_mouse {

// A point of an item, relative to its top-left corner, in plan coordinates.
inline QPoint on(PlanPage& page, const QString& name, QPoint inItem) {
    return page.itemRect(name).topLeft() + inItem;
}

inline void send(PlanPage& page, QEvent::Type type, QPoint planPos, Qt::MouseButton button,
                 Qt::MouseButtons held, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QWidget* surface = page.surface();
    QMouseEvent e(type, QPointF(planPos), surface->mapToGlobal(QPointF(planPos)), button, held,
                  keys);
    QApplication::sendEvent(surface, &e);
}

inline void press(PlanPage& page, QPoint planPos, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers keys = Qt::NoModifier) {
    send(page, QEvent::MouseButtonPress, planPos, button, button, keys);
}
inline void move(PlanPage& page, QPoint planPos, Qt::MouseButtons held = Qt::NoButton,
                 Qt::KeyboardModifiers keys = Qt::NoModifier) {
    send(page, QEvent::MouseMove, planPos, Qt::NoButton, held, keys);
}
inline void release(PlanPage& page, QPoint planPos, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers keys = Qt::NoModifier) {
    send(page, QEvent::MouseButtonRelease, planPos, button, Qt::NoButton, keys);
}
inline void click(PlanPage& page, QPoint planPos, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers keys = Qt::NoModifier) {
    press(page, planPos, button, keys);
    release(page, planPos, button, keys);
}

} // namespace plan_mouse
