// What a keyboard and screen reader user finds in a window: the controls Tab and Shift+Tab
// reach from one of them round to it again, and the name and role a screen reader reads for
// each shown control.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QWidget;

namespace keyboard_walk {

// The controls of window a user can reach: shown, enabled, taking the focus by Tab, and (when
// a control passes its focus on) the one that takes it.
QList<QWidget*> reachableControls(QWidget* window);

// How many presses of Tab go once round the reachable controls of window: one each, and one for
// each section of a date picker.
int tabStops(QWidget* window);

// Moves the focus on from focus (which has it) to the next control, or back to the one before:
// Tab or Shift+Tab, and Ctrl with them out of a grid whose cells are edited, where Tab moves
// by cell.
void pressTab(QWidget* focus, bool forward);

// Moves the focus on from where it is until target has it; false when it leaves the window or
// a round of the window does not reach target.
bool tabTo(QWidget* window, QWidget* target);

// Presses Tab (or Shift+Tab) from start, which must have the focus, until the focus is back on
// start; returns the controls that had the focus on the way, in order. The walk fails the test
// when it ends in another window or goes round more often than the window has controls.
QList<QWidget*> walk(QWidget* start, bool forward);

// The reachable controls of window that a walk both ways from start does not reach, by name.
QStringList unreached(QWidget* window, QWidget* start);

// "name: role" of every shown control of window with no accessible name, and of the window when
// a screen reader is not told it is a window or dialog. Labels, panels and scroll areas' parts
// are what they show, not controls, and are left out.
QStringList unnamed(QWidget* window);

// The accessible name and role a screen reader reads for w.
QString accessibleName(QWidget* w);
int accessibleRole(QWidget* w);

// The names a screen reader reads for the cells of column of view, row by row.
QStringList cellNames(QAbstractItemView* view, int column);

} // namespace keyboard_walk
