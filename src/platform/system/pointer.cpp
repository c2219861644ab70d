/*
 * Moves the mouse pointer, then reads its position back to judge success.
 */
#include "platform/system/system_services.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>

bool movePointerTo(const QPoint& global) {
    // Null when the point lies on no screen, such as a gap between monitors.
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    QCursor::setPos(screen, global);
    return QCursor::pos(screen) == global;
}
