// A window's pages in a scroll area that asks for their whole size where the screen has room for
// it, and scrolls them where a desktop's larger font makes them taller than the screen's working
// area, so the window and its buttons stay on the screen.
#pragma once

class QScrollArea;
class QWidget;

// Puts content into a new scroll area, a child of parent, with no frame and no sideways scrolling;
// the caller lays the area out where the content was.
QScrollArea* scrolledPages(QWidget* content, QWidget* parent, const char* name);

// Gives the area the content's whole width and as much of its height as the screen leaves the
// window, title bar included, and sizes the window to it. Called when the window is shown: the
// screen and the desktop's font are known then.
void fitPagesToScreen(QScrollArea* area);

// The height a window manager adds above a window: the frame once it is there, before that the
// room of a title bar in the desktop's font.
int titleBarHeight(const QWidget* window);
