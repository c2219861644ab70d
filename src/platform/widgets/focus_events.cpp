// Focus and mouse-down watchers installed as event filters on one control.
#include "platform/widgets/focus_events.h"

#include "platform/widgets/form.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Reads the mark TForm's destructor sets on the window. A window without the property gives an
// invalid QVariant, which reads as false, so handlers run as usual there.
bool windowGoing(QObject* watched) {
    auto* control = qobject_cast<QWidget*>(watched);
    return control && control->window()->property(TForm::GoingProperty).toBool();
}

class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* control, std::function<void()> enter, std::function<void()> exit)
        : QObject(control), enter_(std::move(enter)), exit_(std::move(exit)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Testing the function here as well means an empty one is never called.
        const bool in = event->type() == QEvent::FocusIn && enter_;
        const bool out = event->type() == QEvent::FocusOut && exit_;
        // The focus leaves the controls of a window being destroyed, whose handlers are gone.
        if ((in || out) && !windowGoing(watched))
            in ? enter_() : exit_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> enter_;
    std::function<void()> exit_;
};

// Reports presses before the control sees them and swallows them. As the control's child, it is
// deleted with it.
class MouseDownWatcher : public QObject {
public:
    MouseDownWatcher(QWidget* control, std::function<void(Qt::MouseButton)> down)
        : QObject(control), down_(std::move(down)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends a double-click event in place of the second press of a quick pair, so without
        // it two fast clicks would report only one press.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            down_(static_cast<QMouseEvent*>(event)->button());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::MouseButton)> down_;
};

// Turns a left-button release or a plain Return, Enter or Space into one call of press_. The
// release still goes on to the label, while the key stops here.
class LabelPress : public QObject {
public:
    LabelPress(QLabel* label, std::function<void()> press)
        : QObject(label), press_(std::move(press)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            press_();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool pressKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                  key->key() == Qt::Key_Space;
            // The keypad's Enter carries KeypadModifier, so that one is ignored; with Shift, Ctrl
            // or Alt held the key passes on untouched.
            if (pressKey && !(key->modifiers() & ~Qt::KeypadModifier)) {
                press_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> press_;
};

} // namespace

// Each call adds another watcher and replaces none, so handlers from earlier calls keep running.
void focusHandlers(QWidget* control, std::function<void()> enter, std::function<void()> exit) {
    control->installEventFilter(new FocusWatcher(control, std::move(enter), std::move(exit)));
}

void mouseDownHandler(QWidget* control, std::function<void(Qt::MouseButton)> down) {
    control->installEventFilter(new MouseDownWatcher(control, std::move(down)));
}

void pressableLabel(QLabel* label, std::function<void()> press) {
    // A QLabel takes no focus by default; without this the key branch of LabelPress would never
    // run.
    label->setFocusPolicy(Qt::StrongFocus);
    label->setCursor(Qt::PointingHandCursor);
    // The frame is there, unseen, without the focus too, so the text does not move when it comes.
    label->setStyleSheet(QStringLiteral("QLabel { border: 1px dotted transparent; }"
                                        "QLabel:focus { border-color: palette(highlight); }"));
    label->installEventFilter(new LabelPress(label, std::move(press)));
}

void focusControl(QWidget* control) {
    // isVisible is also false when a parent is hidden, so a control on a page not showing is left
    // alone.
    if (!control || !control->isVisible() || !control->isEnabled())
        return;
    QWidget* window = control->window();
    if (!window->isActiveWindow()) {
        window->raise();
        window->activateWindow();
    }
    // Activation may complete only later; Qt remembers this control as the window's focus widget
    // and gives it the keyboard once the window becomes active.
    control->setFocus(Qt::OtherFocusReason);
}
