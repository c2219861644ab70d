// The top-level windows of the desktop and their pictures, for capturing another application's
// window. On X11 through xcb, with the program's own connection to the display; on other window
// systems (Wayland) and without a display nothing can be listed.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <memory>

// One listed window: its title (empty when it has none) and its id for the window system.
struct DesktopWindow {
    QString title;
    quint32 handle = 0;
};

// What a picture of a window came to.
enum class WindowPictureResult {
    Pictured,    // image holds the window
    Closed,      // no window of that id exists any more
    Unavailable, // no window system that this layer can read
    Failed,      // the window exists but its pixels could not be read
};

struct WindowPicture {
    WindowPictureResult result = WindowPictureResult::Unavailable;
    QImage image; // RGB32; null unless Pictured
};

// A connection to the desktop's window system, kept while windows are pictured: windows that it
// redirected to pictures of their own (so that a covered window is pictured whole) stay so until
// it ends.
class DesktopWindows {
public:
    DesktopWindows();
    ~DesktopWindows();
    DesktopWindows(const DesktopWindows&) = delete;
    DesktopWindows& operator=(const DesktopWindows&) = delete;

    // False on Wayland and where no X display can be opened; why() then says so in a sentence.
    bool available() const;
    QString why() const;

    // The viewable top-level windows: the window manager's client list, or without one the root
    // window's children, in that order.
    QList<DesktopWindow> list();

    // The window's picture at the size of the whole window on the screen (its frame and title bar
    // included). clientOnly: only the application's own area, placed at the picture's top-left
    // (the rest white). Covered parts are whole where the window system keeps window pictures
    // (the composite extension); otherwise what is visible on the screen.
    WindowPicture picture(quint32 handle, bool clientOnly);

private:
    struct Connection;
    std::unique_ptr<Connection> x_;
    QString why_;
};
