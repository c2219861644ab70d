// The main window's hook over every message before it reaches its window: the mouse wheel over a
// plan scrolls it, and over the plan check lists it moves their selection. X11 keeps no Shift
// toggle state, so the hook keeps its own: every press of Shift flips it.
#pragma once

#include <QObject>
#include <QPointer>

class PlanWheelHook : public QObject {
    Q_OBJECT
public:
    explicit PlanWheelHook(QObject* parent = nullptr);

    int Tag = 0; // 1 while the mouse is over a plan's surface
    bool shiftToggle() const { return shiftToggle_; }
    void setShiftToggle(bool on) { shiftToggle_ = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A wheel or key event is offered again to each parent it propagates to, and is acted on
    // once. The event, its time and the object last offered it tell a propagation apart from a
    // new message: a later event can take the same address and, from a fast wheel, the same
    // millisecond, but it starts again at the widget under the mouse or with the focus, not at
    // a parent of the one offered it last (nor at the scroll bar a scrolled area hands it to).
    struct Offered {
        const QEvent* event = nullptr;
        quint64 time = 0;
        QPointer<QObject> to;
        // Records the offer; true when it only passes the event on to a parent of the last one.
        bool passedOn(const QEvent* e, quint64 t, QObject* watched);
    };

    bool shiftToggle_ = false;
    Offered lastWheel_;
    Offered lastKey_;
};
