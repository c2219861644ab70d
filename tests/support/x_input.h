// The user's own mouse and keys, through the X server: input made by the server's test extension
// (XTEST) reaches the window manager first, as a hand on the mouse does, so a press on a window
// raises and focuses it as the desktop decides, before the program hears of it. QTest's events go
// to the program alone and the window manager never sees them.
#pragma once

#include "support/desktop.h"

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace x_input {

namespace detail {

inline xcb_extension_t* extension() {
    static xcb_extension_t xtest = {"XTEST", 0};
    return &xtest;
}

// One FakeInput request of the extension (minor code 2): an event type and its detail (button or
// key code); a motion carries the root window and the position.
inline void fake(uint8_t type, uint8_t detail, QPoint at = QPoint()) {
    xcb_connection_t* c = desktop::connection();
    if (!c)
        return;
    struct {
        uint8_t major, minor;
        uint16_t length;
        uint8_t type, detail;
        uint16_t pad0;
        uint32_t time, root, pad1, pad2;
        int16_t x, y;
        uint32_t pad3;
        uint16_t pad4;
        uint8_t pad5, device;
    } request{};
    static_assert(sizeof(request) == 36);
    request.type = type;
    request.detail = detail;
    request.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    request.x = int16_t(at.x());
    request.y = int16_t(at.y());
    // xcb uses the two parts before the request's own.
    iovec parts[3] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    static const xcb_protocol_request_t kind = {1, extension(), 2, 1};
    xcb_send_request(c, 0, parts + 2, &kind);
    // The server handles the input before it answers, so what follows sees its effects.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

inline uint8_t keycodeOf(uint32_t keysym) {
    xcb_connection_t* c = desktop::connection();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
    uint8_t code = 0;
    if (r) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
        for (int i = 0; i < count * r->keysyms_per_keycode && !code; ++i)
            if (syms[i] == keysym)
                code = uint8_t(setup->min_keycode + i / r->keysyms_per_keycode);
        std::free(r);
    }
    return code;
}

constexpr uint8_t KeyPress = 2, KeyRelease = 3, ButtonPress = 4, ButtonRelease = 5, Motion = 6;

} // namespace detail

// The keys a gesture may hold down (their key symbols).
enum class Held : uint32_t { Nothing = 0, Shift = 0xffe1, Control = 0xffe3 };

// True when the X server takes input from its test extension.
inline bool available() {
    xcb_connection_t* c = desktop::connection();
    if (!c)
        return false;
    const xcb_query_extension_reply_t* r = xcb_get_extension_data(c, detail::extension());
    return r && r->present;
}

// The pointer moves to a screen point in a few steps, as a hand moves it.
inline void moveTo(QPoint to, int steps = 1) {
    xcb_connection_t* c = desktop::connection();
    xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(
        c, xcb_query_pointer(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root), nullptr);
    const QPoint from = r ? QPoint(r->root_x, r->root_y) : to;
    std::free(r);
    for (int i = 1; i <= steps; ++i) {
        detail::fake(detail::Motion, 0, from + (to - from) * i / steps);
        QTest::qWait(10);
    }
}

// A left drag between two points of a widget, a key held down through it when asked; a click
// where both points are the same.
inline void drag(const QWidget* on, QPoint from, QPoint to, Held held = Held::Nothing) {
    const uint8_t key = held == Held::Nothing ? 0 : detail::keycodeOf(uint32_t(held));
    moveTo(on->mapToGlobal(from), 3);
    if (key)
        detail::fake(detail::KeyPress, key);
    QTest::qWait(30);
    detail::fake(detail::ButtonPress, 1);
    QTest::qWait(30);
    if (to != from)
        moveTo(on->mapToGlobal(to), 6);
    detail::fake(detail::ButtonRelease, 1);
    QTest::qWait(30);
    if (key)
        detail::fake(detail::KeyRelease, key);
    QTest::qWait(100);
}

// A left click at a point of a widget.
inline void click(const QWidget* on, QPoint at, Held held = Held::Nothing) {
    drag(on, at, at, held);
}

} // namespace x_input
