// The wheel hook: the Shift toggle and one call of the main window's wheel handling per message.
#include "plan/plan_wheel_hook.h"

#include "shell/main_form.h"

#include <QKeyEvent>
#include <QWheelEvent>

PlanWheelHook::PlanWheelHook(QObject* parent) : QObject(parent) {}

bool PlanWheelHook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key events are offered to each widget they propagate to; the toggle flips once.
        if (key->key() == Qt::Key_Shift && !key->isAutoRepeat() &&
            (event != lastKey_ || key->timestamp() != lastKeyTime_)) {
            lastKey_ = event;
            lastKeyTime_ = key->timestamp();
            shiftToggle_ = !shiftToggle_;
        }
    } else if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (event == lastWheel_ && wheel->timestamp() == lastWheelTime_)
            return false;
        lastWheel_ = event;
        lastWheelTime_ = wheel->timestamp();
        if (fmMainForm)
            return fmMainForm->aeMouseWheelMessage(watched, event);
    }
    return false;
}
