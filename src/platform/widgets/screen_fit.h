// Keeping a window on its screen: a window placed next to another one may otherwise run past the
// edge of a small screen.
#pragma once

class QWidget;

// Moves a top-level window that runs past an edge of its screen's working area back onto it, in
// each direction in which it fits; it keeps its size. Its layout is settled first, so a window not
// shown yet is judged by the size it will show with.
void keepWithinScreen(QWidget* window);
