// Placing a window on its screen by the frame the window manager draws around it: a window placed
// next to another one may otherwise run past the edge of a small screen, and a place worked out
// before the window manager framed the window misses the title bar.
#pragma once

#include <QPoint>
#include <QSize>
#include <functional>

class QWidget;

// Where a window goes: the top-left of its frame, for the size of the frame.
using FramePlacement = std::function<QPoint(QSize frame)>;

// Moves a top-level window where place puts its frame, then back onto its screen's working area
// (panels excluded) in each direction in which the whole frame fits; it keeps its size. Its
// layout is settled first, so a window not shown yet is placed by the size it will show with.
// Until the window manager has framed the window, its frame is taken to be as wide around it as
// the main window's; once the frame is there, the window is placed again by its own. Until it is
// hidden, it is placed again whenever it grows while it stands where it was placed, so that its
// frame stays on the screen; a window the user has moved stays where the user put it.
void placeWindow(QWidget* window, FramePlacement place);

// The placement that puts the frame's bottom-right corner margin pixels inside other's frame.
FramePlacement bottomRightInside(const QWidget* other, int margin = 10);

// The placement that centres the frame on other's frame.
FramePlacement centredOn(const QWidget* other);

// Keeps a window where its frame now stands, moved back onto its screen's working area where it
// runs past an edge (placeWindow with its present place).
void keepWithinScreen(QWidget* window);

// Runs place once, when the window manager has framed the window: it frames a window after it is
// mapped, so a window placed before or right after show() is placed without its title bar. Nothing
// runs when the window is hidden once shown, or when there is no window manager (no frame comes).
// The user cannot have moved the window before: the title bar comes with the frame. One call
// waits per window; a later one replaces it.
void whenFramed(QWidget* window, std::function<void()> place);

// Runs then now and, when the window waits for its frame to be placed again, once more after
// that placement: for what depends on where the window's controls stand on the screen.
void afterPlacement(QWidget* window, std::function<void()> then);
