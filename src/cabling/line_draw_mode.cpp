/*
 * Turns a switch text into the next on/off state of line drawing and paints two small pictures.
 * Nothing is kept between calls: the caller holds the mode.
 */
#include "cabling/line_draw_mode.h"

#include <QPainter>

int nextLineDrawMode(int current, const QString& mode) {
    // Brought to 0 or 1 first, since TOGGLE subtracts it from 1: a current of 5 counts as 1 and
    // toggles to 0, not to -4.
    const int now = current != 0 ? 1 : 0;
    if (mode == QLatin1String("ON"))
        return 1;
    if (mode == QLatin1String("OFF"))
        return 0;
    if (mode == QLatin1String("TOGGLE"))
        return 1 - now;
    return now;
}

QImage highlightedLineEndPicture() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // The one-pixel outline reaches one pixel past the given size, so 15 covers all 16 columns and
    // rows.
    p.drawRect(0, 0, 15, 15);
    p.setPen(QPen(QColor(220, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(3, 3, 12, 12);
    p.drawLine(12, 3, 3, 12);
    return image;
}

QImage lineDrawButtonPicture(bool on) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Two end squares joined by a corner line; green while drawing, grey while off.
    const QColor ink = on ? QColor(0, 150, 60) : QColor(110, 110, 110);
    p.setPen(QPen(ink, 3));
    p.drawLine(7, 8, 24, 8);
    p.drawLine(24, 8, 24, 24);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(2, 3, 9, 9);
    p.drawRect(20, 20, 9, 9);
    if (on) {
        p.setPen(QPen(QColor(220, 0, 0), 2));
        p.drawLine(22, 22, 27, 27);
        p.drawLine(27, 22, 22, 27);
    }
    return image;
}
