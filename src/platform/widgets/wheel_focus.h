// The mouse wheel and the value controls (spin boxes, date pickers, combo boxes): one rule for the
// whole program, so a page that scrolls under the wheel never changes a value the wheel passes.
#pragma once

// From now on a value control takes the wheel's change only while it has the keyboard focus; over
// any other the wheel goes on to what holds the control (a scrolled page scrolls), and the wheel
// no longer gives such a control the focus. Installed once on the application; later calls do
// nothing.
void wheelChangesFocusedControlsOnly();
