// Keeping a window on its screen: a window placed next to another one may otherwise run past the
// edge of a small screen.
#pragma once

#include <functional>

class QWidget;

// Moves a top-level window that runs past an edge of its screen's working area back onto it, in
// each direction in which it fits; it keeps its size. Its layout is settled first, so a window not
// shown yet is judged by the size it will show with. A window whose frame the window manager has
// not given yet is judged again once the frame is there.
void keepWithinScreen(QWidget* window);

// Runs place once, when the window manager has framed the window: it frames a window after it is
// mapped, so a window placed before or right after show() is placed without its title bar. Nothing
// runs when the window is hidden once shown, or when there is no window manager (no frame comes).
// The user cannot have moved the window before: the title bar comes with the frame. One call
// waits per window; a later one replaces it.
void whenFramed(QWidget* window, std::function<void()> place);
