// A window given the keyboard focus as a window manager gives it to the window a user clicks.
// Offscreen, Qt's own request always takes. On a bare X server the request carries the time of
// the last event the program saw; when the server changed the focus after that time (a window
// that had it was closed), it drops the request without a word, so the window is asked again
// with the server's current time until it is active. Under a window manager it is asked for the
// window as a pager asks for it, which brings the window to the front too.
#pragma once

#include <string>

class QWidget;

namespace window_focus {

// True once the window is the active one, within the time given.
bool makeActive(QWidget* window, int timeoutMs = 5000);

// Which window has the focus as Qt, the X server and the window manager each see it, for the
// message of a test that could not activate a window.
std::string focusState();

} // namespace window_focus
