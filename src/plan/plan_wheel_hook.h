// The main window's hook over every message before it reaches its window: the mouse wheel over a
// plan scrolls it, and over the plan check lists it moves their selection. X11 keeps no Shift
// toggle state, so the hook keeps its own: every press of Shift flips it.
#pragma once

#include <QObject>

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
    bool shiftToggle_ = false;
    // A wheel event is offered again to each parent it propagates to; it is acted on once.
    const QEvent* lastWheel_ = nullptr;
    quint64 lastWheelTime_ = 0;
    const QEvent* lastKey_ = nullptr;
    quint64 lastKeyTime_ = 0;
};
