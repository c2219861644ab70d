// The program's icon.
#include "common/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

QImage programIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with uninitialised memory, so without this fill the corners outside the
    // rounded ground would show garbage.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes below keep to a 64-unit grid whatever the size: at 16 pixels the scale is 0.25,
    // so the 60-unit ground starts at 0.5 and covers 15 pixels.
    painter.scale(size / 64.0, size / 64.0);
    QPainterPath ground;
    ground.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    painter.fillPath(ground, QColor(0x1f, 0x4e, 0x79));
    const QPolygonF flash{{36, 6}, {14, 36}, {29, 36}, {24, 58}, {50, 25}, {34, 25}, {42, 6}};
    painter.setPen(QPen(QColor(0x7a, 0x4a, 0x00), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xff, 0xc8, 0x1e));
    painter.drawPolygon(flash);
    return icon;
}

QIcon programWindowIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(programIcon(size)));
    return icon;
}
