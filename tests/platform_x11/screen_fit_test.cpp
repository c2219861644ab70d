// Keeping a window on its screen when the window manager frames it only after it is shown: the
// test plays that window manager on the X display (no real one runs in CI). It puts the shown
// window into a frame with a title bar, tells the window where it now is, and answers the
// window's requests to move by moving the frame, as a window manager does. Skipped without an X
// display.
#include "platform/widgets/screen_fit.h"

#include "support/wait_for.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
}

// A window manager that frames one window late: a frame with borders and a title bar, placed
// where the window stood (north-west gravity: the frame's corner is the place asked for).
class LateFrame {
public:
    static constexpr int Border = 4;
    static constexpr int TitleBar = 22;

    LateFrame() {
        c = xcb_connect(nullptr, nullptr);
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    }
    ~LateFrame() {
        if (frame) {
            xcb_reparent_window(c, client, root, 0, 0);
            xcb_destroy_window(c, frame);
        }
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_disconnect(c);
    }

    // Frames the shown window w and tells it where it now is.
    void around(QWidget* w) {
        client = xcb_window_t(w->winId());
        const QPoint at = rootPosition(client);
        const QSize size = w->size();
        frame = xcb_generate_id(c);
        const uint32_t grey = 0x808080;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, frame, root, int16_t(at.x()), int16_t(at.y()),
                          uint16_t(size.width() + 2 * Border),
                          uint16_t(size.height() + TitleBar + Border), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL,
                          &grey);
        xcb_reparent_window(c, client, frame, Border, TitleBar);
        xcb_map_window(c, frame);
        const uint32_t extents[] = {Border, Border, TitleBar, Border};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, client, internAtom(c, "_NET_FRAME_EXTENTS"),
                            XCB_ATOM_CARDINAL, 32, 4, extents);
        // From now on the window's own moves and resizes come to us as requests.
        const uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_change_window_attributes(c, frame, XCB_CW_EVENT_MASK, &redirect);
        tellClient(at, size);
    }

    // Answers the window's requests: the frame moves to the place asked for, as the window's
    // gravity reads it, and the frame takes the size asked for around the window.
    void serve() {
        // A round trip first: what was asked before now is among the events.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7f) == XCB_CONFIGURE_REQUEST) {
                const auto* request = reinterpret_cast<xcb_configure_request_event_t*>(event);
                if (request->window == client)
                    configure(*request);
            }
            std::free(event);
        }
        xcb_flush(c);
    }

    // Where the X server has the frame, in screen coordinates.
    QRect frameOnServer() {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
        QRect r;
        if (g)
            r = QRect(g->x, g->y, g->width, g->height);
        std::free(g);
        return r;
    }

    // The user drags the title bar: the frame moves and the window is told.
    void drag(QPoint frameAt) {
        const QRect was = frameOnServer();
        const uint32_t values[] = {uint32_t(frameAt.x()), uint32_t(frameAt.y())};
        xcb_configure_window(c, frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        tellClient(frameAt, QSize(was.width() - 2 * Border, was.height() - TitleBar - Border));
    }

    int requests = 0;

private:
    QPoint rootPosition(xcb_window_t w) {
        xcb_translate_coordinates_reply_t* r =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
        QPoint p;
        if (r)
            p = QPoint(r->dst_x, r->dst_y);
        std::free(r);
        return p;
    }

    // The window's gravity in its size hints (north-west when it gives none).
    uint32_t gravity() {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, client, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
            nullptr);
        uint32_t g = XCB_GRAVITY_NORTH_WEST;
        constexpr uint32_t GravityGiven = 1u << 9;
        if (r && r->format == 32 && xcb_get_property_value_length(r) >= 18 * 4) {
            const auto* hints = static_cast<const uint32_t*>(xcb_get_property_value(r));
            if (hints[0] & GravityGiven)
                g = hints[17];
        }
        std::free(r);
        return g;
    }

    void configure(const xcb_configure_request_event_t& request) {
        ++requests;
        const QRect was = frameOnServer();
        QPoint at = was.topLeft();
        QSize size(was.width() - 2 * Border, was.height() - TitleBar - Border);
        const bool statik = gravity() == XCB_GRAVITY_STATIC;
        if (request.value_mask & XCB_CONFIG_WINDOW_X)
            at.setX(request.x - (statik ? Border : 0));
        if (request.value_mask & XCB_CONFIG_WINDOW_Y)
            at.setY(request.y - (statik ? TitleBar : 0));
        if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH)
            size.setWidth(request.width);
        if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT)
            size.setHeight(request.height);
        const uint32_t frameValues[] = {uint32_t(at.x()), uint32_t(at.y()),
                                        uint32_t(size.width() + 2 * Border),
                                        uint32_t(size.height() + TitleBar + Border)};
        xcb_configure_window(c, frame,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             frameValues);
        const uint32_t clientValues[] = {uint32_t(size.width()), uint32_t(size.height())};
        xcb_configure_window(c, client, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             clientValues);
        tellClient(at, size);
    }

    // The synthetic notice a window manager sends a framed window: where the window stands on
    // the screen.
    void tellClient(QPoint frameAt, QSize size) {
        xcb_configure_notify_event_t notice{};
        notice.response_type = XCB_CONFIGURE_NOTIFY;
        notice.event = client;
        notice.window = client;
        notice.above_sibling = XCB_NONE;
        notice.x = int16_t(frameAt.x() + Border);
        notice.y = int16_t(frameAt.y() + TitleBar);
        notice.width = uint16_t(size.width());
        notice.height = uint16_t(size.height());
        xcb_send_event(c, 0, client, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&notice));
        xcb_flush(c);
    }

    xcb_connection_t* c;
    xcb_window_t root;
    xcb_window_t client = 0;
    xcb_window_t frame = 0;
};

class ScreenFit : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X display";
        area = QGuiApplication::primaryScreen()->availableGeometry();
    }

    // A window of size shown at place as the program shows its tool windows: kept on the
    // screen before and right after show(), while it has no frame yet.
    void showKept(QWidget& w, QPoint place, QSize size) {
        w.resize(size);
        w.move(place);
        keepWithinScreen(&w);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        keepWithinScreen(&w);
        QCoreApplication::processEvents();
        ASSERT_EQ(w.frameGeometry(), w.geometry()) << "a frame before the window manager";
    }

    QRect area;
};

} // namespace

TEST_F(ScreenFit, AWindowFramedAfterItIsShownIsMovedBackOntoTheScreen) {
    const QSize size(300, 200);
    const int frameWidth = size.width() + 2 * LateFrame::Border;
    const int frameHeight = size.height() + LateFrame::TitleBar + LateFrame::Border;
    struct Case {
        const char* name;
        QPoint place;    // where the window is shown, just within the screen without a frame
        QPoint framedAt; // where its frame ends up
    };
    const Case cases[] = {
        {"by the bottom edge", QPoint(area.left() + 100, area.bottom() + 1 - size.height() - 5),
         QPoint(area.left() + 100, area.bottom() + 1 - frameHeight)},
        {"in the bottom right corner",
         QPoint(area.right() + 1 - size.width(), area.bottom() + 1 - size.height()),
         QPoint(area.right() + 1 - frameWidth, area.bottom() + 1 - frameHeight)},
        {"with room for its frame", QPoint(area.left() + 100, area.top() + 100),
         QPoint(area.left() + 100, area.top() + 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget w;
        w.setWindowTitle("Kept on the screen");
        ASSERT_NO_FATAL_FAILURE(showKept(w, c.place, size));
        ASSERT_EQ(w.pos(), c.place);

        LateFrame wm;
        wm.around(&w);
        const QRect framed(c.framedAt, QSize(frameWidth, frameHeight));
        EXPECT_TRUE(waitFor(
            [&] {
                wm.serve();
                return w.frameGeometry() == framed && wm.frameOnServer() == framed;
            },
            3000))
            << "frame at " << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
            << w.frameGeometry().width() << " x " << w.frameGeometry().height()
            << ", on the server " << wm.frameOnServer().x() << "," << wm.frameOnServer().y();
        EXPECT_TRUE(area.contains(w.frameGeometry()));
        // The window itself stands under the title bar, its size unchanged.
        EXPECT_EQ(w.geometry(), QRect(c.framedAt + QPoint(LateFrame::Border, LateFrame::TitleBar),
                                      size));
        // A window that fits with its frame is not moved at all.
        if (c.place == c.framedAt) {
            EXPECT_EQ(wm.requests, 0);
        }
    }
}

// Once the frame is known the window is judged once: where the user then drags it, even partly
// past the edge, it stays.
TEST_F(ScreenFit, TheFrameIsAwaitedOnlyOnce) {
    QWidget w;
    const QSize size(300, 200);
    ASSERT_NO_FATAL_FAILURE(
        showKept(w, QPoint(area.left() + 100, area.bottom() + 1 - size.height()), size));
    LateFrame wm;
    wm.around(&w);
    ASSERT_TRUE(waitFor(
        [&] {
            wm.serve();
            return w.frameGeometry() != w.geometry() && area.contains(w.frameGeometry());
        },
        3000));
    const int requests = wm.requests;
    const QPoint past(area.left() + 100, area.bottom() - 50);
    wm.drag(past);
    EXPECT_TRUE(waitFor(
        [&] {
            wm.serve();
            return w.frameGeometry().topLeft() == past;
        },
        3000));
    // Whatever the window asks for after the drag reaches the window manager first.
    QCoreApplication::processEvents();
    xcb_connection_t* own = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(own, xcb_get_input_focus(own), nullptr));
    wm.serve();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.frameGeometry().topLeft(), past);
    EXPECT_EQ(wm.frameOnServer().topLeft(), past);
    EXPECT_EQ(wm.requests, requests);
}
