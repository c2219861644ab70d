// The program's own connection to the X server, or none where Qt runs on another platform.
#pragma once

#include <QGuiApplication>
#include <xcb/xcb.h>

inline xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
