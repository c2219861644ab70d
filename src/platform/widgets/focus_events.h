// Enter and exit events of a control: functions called when it gains or loses the keyboard focus;
// and the mouse-down event of a control, with the button pressed.
#pragma once

#include <QObject>
#include <Qt>
#include <functional>

class QWidget;

// Either function may be empty. The watcher lives as long as the control.
void focusHandlers(QWidget* control, std::function<void()> enter, std::function<void()> exit);

// down is called with the button of every mouse press on control, which then takes the press no
// further (a button does not go down, whichever mouse button it is).
void mouseDownHandler(QWidget* control, std::function<void(Qt::MouseButton)> down);
