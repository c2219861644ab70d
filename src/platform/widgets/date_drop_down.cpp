#include "platform/widgets/date_drop_down.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

namespace {

class CloseUpWatcher : public QObject {
public:
    CloseUpWatcher(QObject* parent, std::function<void()> closeUp)
        : QObject(parent), closeUp_(std::move(closeUp)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Answered after the popup has gone, so a question it asks is not opened from inside
        // the popup's own hiding.
        if (event->type() == QEvent::Hide)
            QTimer::singleShot(0, parent(), closeUp_);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> closeUp_;
};

// The arrow of a date picker with its calendar popup is drawn as a combo box arrow; the picker
// drops its calendar on a press there.
QPoint arrowCentre(QDateEdit* picker) {
    QStyleOptionComboBox option;
    option.initFrom(picker);
    option.editable = true;
    option.frame = picker->hasFrame();
    option.subControls = QStyle::SC_All;
    return picker->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker)
        .center();
}

} // namespace

void dropDownCalendar(QDateEdit* picker) {
    const QPointF at = arrowCentre(picker);
    QMouseEvent press(QEvent::MouseButtonPress, at, picker->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &press);
}

void onCalendarCloseUp(QDateEdit* picker, std::function<void()> closeUp) {
    // The calendar lives in its own popup window, made with the picker's calendar.
    QWidget* popup = picker->calendarWidget()->window();
    popup->installEventFilter(new CloseUpWatcher(picker, std::move(closeUp)));
}
