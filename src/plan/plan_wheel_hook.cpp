// The wheel hook: the Shift toggle and one call of the main window's wheel handling per message.
#include "plan/plan_wheel_hook.h"

#include "shell/main_form.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

PlanWheelHook::PlanWheelHook(QObject* parent) : QObject(parent) {}

namespace {

// A scrolled area hands a wheel over its viewport (or a widget on it) to its own scroll bar,
// which is no parent of the viewport.
bool handedToScrollBar(QObject* from, QObject* watched) {
    auto* bar = qobject_cast<QScrollBar*>(watched);
    auto* widget = qobject_cast<QWidget*>(from);
    if (!bar || !widget)
        return false;
    for (QObject* o = bar->parent(); o; o = o->parent())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(o))
            return area->viewport() == widget || area->viewport()->isAncestorOf(widget);
    return false;
}

} // namespace

bool PlanWheelHook::Offered::passedOn(const QEvent* e, quint64 t, QObject* watched) {
    bool passed = false;
    if (e == event && t == time && to) {
        passed = handedToScrollBar(to, watched);
        for (QObject* o = to->parent(); o && !passed; o = o->parent())
            passed = o == watched;
    }
    event = e;
    time = t;
    to = watched;
    return passed;
}

bool PlanWheelHook::eventFilter(QObject* watched, QEvent* event) {
    // A message of the window system reaches its top-level window first, which hands the widget
    // under the mouse (or with the focus) the event to act on: only the widgets' offers count, or
    // each notch would scroll twice.
    if (!watched->isWidgetType())
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key events are offered to each widget they propagate to; the toggle flips once.
        if (key->key() == Qt::Key_Shift && !key->isAutoRepeat() &&
            !lastKey_.passedOn(event, key->timestamp(), watched))
            shiftToggle_ = !shiftToggle_;
    } else if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (lastWheel_.passedOn(event, wheel->timestamp(), watched))
            return false;
        if (fmMainForm)
            return fmMainForm->aeMouseWheelMessage(watched, event);
    }
    return false;
}
