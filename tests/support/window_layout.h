// What a user meets on a window that does not fit: the window or a control outside the screen's
// working area or cut by its parent, a caption, tab title, group title, column title or a grid's
// cell text cut short, shown controls lying over each other, a button with nothing on it to say what it does. Each
// fault is one line: "window / control: what is wrong".
#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace window_layout {

// The height of a title bar a window manager puts on a window: Xvfb has no window manager.
constexpr int TitleBar = 30;

// The widest line of a caption, mnemonic marks left out.
int captionWidth(const QFontMetrics& metrics, QString text);

// The room a control gives its caption and the caption's width; false for controls whose text
// is not a caption of one size (rich text, pictures, text boxes). A list box the user cannot type
// into gives the room of its text field to the chosen entry. A wrapped label compares the
// height its text needs at its width with its height.
bool captionRoom(QWidget* w, int& need, int& room);

// The name a fault gives a control: its object name, or its class within its nearest named
// ancestor.
QString controlName(const QWidget* w);

// The faults of a shown window as it stands: nothing is switched, shown or scrolled. available is
// the screen's working area in screen coordinates.
QStringList windowFaults(QWidget* window, const QRect& available);

// A control that lies partly outside one of its ancestors, scroll areas included: "" when it is
// wholly in sight, otherwise the name of the ancestor that cuts it.
QString cutBy(const QWidget* w, const QWidget* window);

// Runs look() on the window as it is, then again with each shown page of each shown page control
// selected by a click on its tab, nested page controls page by page; the pages are put back.
// page is the object name of the page selected last ("" for the window as it is).
void onEveryPage(QWidget* window, const std::function<void(const QString& page)>& look);

} // namespace window_layout
