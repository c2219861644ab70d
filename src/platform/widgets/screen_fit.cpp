#include "platform/widgets/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace {

// The shift that brings [from, from + size) into [start, start + room), or 0 when it does not fit.
int shiftInto(int from, int size, int start, int room) {
    if (size > room)
        return 0;
    if (from + size > start + room)
        return start + room - from - size;
    if (from < start)
        return start - from;
    return 0;
}

} // namespace

void keepWithinScreen(QWidget* window) {
    if (QLayout* layout = window->layout())
        layout->activate();
    const QRect frame = window->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint shift(shiftInto(frame.left(), frame.width(), area.left(), area.width()),
                       shiftInto(frame.top(), frame.height(), area.top(), area.height()));
    if (!shift.isNull())
        window->move(window->pos() + shift);
}
