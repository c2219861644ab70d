// Enter and exit events of a control: functions called when it gains or loses the keyboard focus;
// the mouse-down event of a control, with the button pressed; and giving a control the focus.
#pragma once

#include <QObject>
#include <Qt>
#include <functional>

class QLabel;
class QWidget;

// Either function may be empty. The watcher lives as long as the control.
void focusHandlers(QWidget* control, std::function<void()> enter, std::function<void()> exit);

// down is called with the button of every mouse press on control, which then takes the press no
// further (a button does not go down, whichever mouse button it is).
void mouseDownHandler(QWidget* control, std::function<void(Qt::MouseButton)> down);

// A label that acts as a button: a click on it, or Enter or Space while it has the focus, calls
// press. It is a stop of the Tab order and shows a frame while it has the focus.
void pressableLabel(QLabel* label, std::function<void()> press);

// Gives control the keyboard focus with its window brought to the front and activated, so that
// the next key typed lands in it even when another window had the focus (a message box shown
// after the focus had gone). Nothing happens for a control that is not shown or not enabled.
void focusControl(QWidget* control);
