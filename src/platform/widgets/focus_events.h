// Enter and exit events of a control: functions called when it gains or loses the keyboard focus.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Either function may be empty. The watcher lives as long as the control.
void focusHandlers(QWidget* control, std::function<void()> enter, std::function<void()> exit);
