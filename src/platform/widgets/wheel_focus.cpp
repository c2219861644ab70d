#include "platform/widgets/wheel_focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>

namespace {

// A date picker is a spin box.
bool isValueControl(QObject* object) {
    return qobject_cast<QAbstractSpinBox*>(object) || qobject_cast<QComboBox*>(object);
}

class WheelFocusRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && isValueControl(watched)) {
            // The wheel would give such a control the focus before it asks whether it has it.
            auto* control = static_cast<QWidget*>(watched);
            if (control->focusPolicy() == Qt::WheelFocus)
                control->setFocusPolicy(Qt::StrongFocus);
        } else if (event->type() == QEvent::Wheel && isValueControl(watched) &&
                   !static_cast<QWidget*>(watched)->hasFocus()) {
            // Not taken: the application passes the wheel on to the control's parent, as it does
            // with any wheel a widget leaves.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void wheelChangesFocusedControlsOnly() {
    static QPointer<WheelFocusRule> rule;
    if (rule || !qApp)
        return;
    rule = new WheelFocusRule(qApp);
    qApp->installEventFilter(rule);
}
