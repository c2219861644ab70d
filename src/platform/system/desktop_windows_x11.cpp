// The desktop's windows on X11, through xcb on a connection of our own, so it works whichever Qt
// platform draws the program's own windows.
#include "platform/system/desktop_windows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSet>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <xcb/composite.h>
#include <xcb/xcb.h>

namespace {

// Frees what xcb hands over with malloc.
template <class T> struct Freed {
    T* p = nullptr;
    explicit Freed(T* value) : p(value) {}
    ~Freed() { std::free(p); }
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// How long a newly redirected window is given to paint the parts that were covered.
constexpr int RepaintWaitMs = 200;

} // namespace

struct DesktopWindows::Connection {
    xcb_connection_t* c = nullptr;
    const xcb_setup_t* setup = nullptr;
    xcb_window_t root = 0;
    bool composite = false;
    QSet<xcb_window_t> redirected;
    xcb_atom_t netClientList = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;

    ~Connection() {
        // Closing the connection ends the redirections it made.
        if (c)
            xcb_disconnect(c);
    }

    xcb_atom_t atom(const char* name) const {
        Freed<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // A text property (at most 1024 bytes of it); empty when missing.
    QString textProperty(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) const {
        if (property == XCB_ATOM_NONE)
            return QString();
        Freed<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 256), nullptr));
        if (!reply || reply->format != 8)
            return QString();
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.p));
        const int length = xcb_get_property_value_length(reply.p);
        if (reply->type == utf8String)
            return QString::fromUtf8(bytes, length);
        return QString::fromLatin1(bytes, length);
    }

    QString title(xcb_window_t w) const {
        const QString name = textProperty(w, netWmName, utf8String);
        return name.isEmpty() ? textProperty(w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY) : name;
    }

    QList<xcb_window_t> clientList() const {
        QList<xcb_window_t> windows;
        if (netClientList != XCB_ATOM_NONE) {
            Freed<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, netClientList, XCB_ATOM_WINDOW, 0, 65536),
                nullptr));
            if (reply && reply->format == 32) {
                const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.p));
                const int n = xcb_get_property_value_length(reply.p) / 4;
                for (int i = 0; i < n; ++i)
                    windows << ids[i];
            }
        }
        if (!windows.isEmpty())
            return windows;
        // No window manager that keeps the list: the top-level windows are the root's children.
        Freed<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.p);
            for (int i = 0; i < xcb_query_tree_children_length(tree.p); ++i)
                windows << children[i];
        }
        return windows;
    }

    bool viewable(xcb_window_t w) const {
        Freed<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The root's child that holds w: the window manager's frame, or w itself without one.
    // 0 when w no longer exists.
    xcb_window_t topLevelOf(xcb_window_t w) const {
        for (int depth = 0; depth < 64; ++depth) {
            Freed<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
            if (!tree)
                return 0;
            if (tree->parent == root || tree->parent == XCB_WINDOW_NONE)
                return w;
            w = tree->parent;
        }
        return w;
    }

    // The window's inside (without its X border) and the border's width.
    bool geometry(xcb_window_t w, QRect& rect, int* border = nullptr) const {
        Freed<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
        if (!g)
            return false;
        rect = QRect(g->x, g->y, g->width, g->height);
        if (border)
            *border = g->border_width;
        return true;
    }

    // Where (0, 0) of w lies in other's coordinates.
    QPoint offsetIn(xcb_window_t w, xcb_window_t other) const {
        Freed<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, w, other, 0, 0), nullptr));
        return t ? QPoint(t->dst_x, t->dst_y) : QPoint();
    }

    int bitsPerPixel(uint8_t depth) const {
        xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup);
        for (; it.rem; xcb_format_next(&it))
            if (it.data->depth == depth)
                return it.data->bits_per_pixel;
        return 0;
    }

    // The block of a drawable as RGB32; null when it cannot be read or its pixels are not 24-bit
    // colour in 32-bit words.
    QImage image(xcb_drawable_t d, const QRect& r) const {
        if (r.isEmpty())
            return QImage();
        xcb_generic_error_t* error = nullptr;
        Freed<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, d, int16_t(r.x()), int16_t(r.y()),
                          uint16_t(r.width()), uint16_t(r.height()), ~0u),
            &error));
        std::free(error);
        if (!reply || (reply->depth != 24 && reply->depth != 32) ||
            bitsPerPixel(reply->depth) != 32 ||
            setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
            return QImage();
        const auto* data = xcb_get_image_data(reply.p);
        const qsizetype stride = qsizetype(r.width()) * 4;
        if (xcb_get_image_data_length(reply.p) < stride * r.height())
            return QImage();
        QImage out(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(out.scanLine(y));
            std::memcpy(line, data + stride * y, size_t(stride));
            for (int x = 0; x < r.width(); ++x)
                line[x] |= 0xff000000u;
        }
        return out;
    }

    // The top-level window's own picture, border included, through the composite extension:
    // redirected once, it keeps its covered parts; null when that is not possible. The window's
    // pixmap starts at the border's outer corner.
    QImage redirectedImage(xcb_window_t top, QSize size) {
        if (!composite)
            return QImage();
        if (!redirected.contains(top)) {
            xcb_generic_error_t* error = xcb_request_check(
                c, xcb_composite_redirect_window_checked(c, top, XCB_COMPOSITE_REDIRECT_AUTOMATIC));
            // Refused when another client redirects it by hand; its picture is kept then anyway.
            std::free(error);
            redirected.insert(top);
            // The parts that were covered are painted by their application on the exposure that
            // the redirection gives; ours paint when events are handled.
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < RepaintWaitMs) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
                QThread::msleep(10);
            }
        }
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        xcb_generic_error_t* error =
            xcb_request_check(c, xcb_composite_name_window_pixmap_checked(c, top, pixmap));
        if (error) {
            std::free(error);
            return QImage();
        }
        QImage out = image(pixmap, QRect(QPoint(0, 0), size));
        xcb_free_pixmap(c, pixmap);
        xcb_flush(c);
        return out;
    }

    // What the screen shows of the top-level window from the border's outer corner at outer;
    // parts off the screen stay white.
    QImage visibleImage(QPoint outer, QSize size) const {
        QRect screen;
        if (!geometry(root, screen))
            return QImage();
        const QRect onScreen = QRect(outer, size).intersected(screen);
        QImage out(size, QImage::Format_RGB32);
        out.fill(Qt::white);
        const QImage shown = image(root, onScreen);
        if (shown.isNull())
            return onScreen.isEmpty() ? out : QImage();
        const QPoint at = onScreen.topLeft() - outer;
        for (int y = 0; y < shown.height(); ++y)
            std::memcpy(out.scanLine(at.y() + y) + at.x() * 4, shown.constScanLine(y),
                        size_t(shown.width()) * 4);
        return out;
    }
};

DesktopWindows::DesktopWindows() {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        why_ = QStringLiteral("Under Wayland the windows of other applications cannot be "
                              "listed or pictured.");
        return;
    }
    auto x = std::make_unique<Connection>();
    int screenNumber = 0;
    x->c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x->c)) {
        why_ = QStringLiteral("No X display is open, so the windows of other applications "
                              "cannot be listed or pictured.");
        return;
    }
    x->setup = xcb_get_setup(x->c);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(x->setup);
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        why_ = QStringLiteral("The X display has no screen to list windows of.");
        return;
    }
    x->root = screens.data->root;
    x->netClientList = x->atom("_NET_CLIENT_LIST");
    x->netWmName = x->atom("_NET_WM_NAME");
    x->utf8String = x->atom("UTF8_STRING");
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x->c, &xcb_composite_id);
    if (extension && extension->present) {
        // Window pictures of their own came with version 0.2.
        Freed<xcb_composite_query_version_reply_t> version(xcb_composite_query_version_reply(
            x->c, xcb_composite_query_version(x->c, 0, 2), nullptr));
        x->composite = version && (version->major_version > 0 || version->minor_version >= 2);
    }
    x_ = std::move(x);
}

DesktopWindows::~DesktopWindows() = default;

bool DesktopWindows::available() const {
    return x_ != nullptr;
}

QString DesktopWindows::why() const {
    return why_;
}

QList<DesktopWindow> DesktopWindows::list() {
    QList<DesktopWindow> windows;
    if (!x_)
        return windows;
    for (const xcb_window_t w : x_->clientList())
        if (x_->viewable(w))
            windows.append({x_->title(w), w});
    return windows;
}

WindowPicture DesktopWindows::picture(quint32 handle, bool clientOnly) {
    if (!x_)
        return {WindowPictureResult::Unavailable, QImage()};
    QRect client;
    const xcb_window_t top = x_->topLevelOf(handle);
    if (top == 0 || !x_->geometry(handle, client))
        return {WindowPictureResult::Closed, QImage()};
    // The whole window is its rectangle on the screen: the top-level window with its X border.
    QRect inside;
    int border = 0;
    if (!x_->geometry(top, inside, &border))
        return {WindowPictureResult::Closed, QImage()};
    const QPoint borderOffset(border, border);
    const QSize whole = inside.size() + QSize(2 * border, 2 * border);
    QImage frame = x_->redirectedImage(top, whole);
    if (frame.isNull())
        frame = x_->visibleImage(x_->offsetIn(top, x_->root) - borderOffset, whole);
    if (frame.isNull())
        return {WindowPictureResult::Failed, QImage()};
    if (!clientOnly)
        return {WindowPictureResult::Pictured, frame};
    // The application's own area, inside every border, at the top-left of a picture of the whole
    // window's size. Without a window manager's frame that is the window less its border.
    QImage out(frame.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    const QRect area =
        QRect(x_->offsetIn(handle, top) + borderOffset, client.size()).intersected(frame.rect());
    const QImage part = frame.copy(area);
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(out.scanLine(y), part.constScanLine(y), size_t(part.width()) * 4);
    return {WindowPictureResult::Pictured, out};
}
