/*
 * Paints the item chooser's two pictures in code, so no image files are needed. Each function
 * fills a new white image of fixed size and returns it, keeping nothing between calls. The small
 * helpers save and restore the painter, so their pens, brushes and fonts do not leak into the
 * drawing around them.
 */
#include "cabling/line_chooser_pictures.h"

#include "cabling/connection_curve.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Ink(30, 30, 30);
const QColor Symbol(40, 90, 200);

void symbolAt(QPainter& p, QPoint centre) {
    p.save();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Symbol);
    p.drawEllipse(centre, 6, 6);
    p.restore();
}

// The tip is the point aimed at; the rest of the arrow lies below it and to the right.
void pointerAt(QPainter& p, QPoint tip) {
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPoint(0, 16));
    arrow.lineTo(tip + QPoint(4, 12));
    arrow.lineTo(tip + QPoint(8, 19));
    arrow.lineTo(tip + QPoint(10, 18));
    arrow.lineTo(tip + QPoint(6, 11));
    arrow.lineTo(tip + QPoint(11, 11));
    arrow.closeSubpath();
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.restore();
}

void keyCap(QPainter& p, QRect r, const QString& text) {
    p.save();
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(235, 235, 235));
    p.drawRoundedRect(r, 3, 3);
    QFont f("Arial");
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

} // namespace

// The size equals the place arrange gives imSampleLines, 170 x 321.
QImage sampleLinesPicture() {
    QImage image(170, 321, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Ink, 2));
    // A corner line, a direct line and a dog-leg, each between two symbols.
    p.drawPolyline(QPolygon({QPoint(20, 20), QPoint(140, 20), QPoint(140, 60)}));
    // Symbols are drawn after their line, so they cover its ends.
    symbolAt(p, QPoint(20, 20));
    symbolAt(p, QPoint(140, 60));
    p.setPen(QPen(Ink, 2));
    p.drawLine(20, 80, 140, 120);
    symbolAt(p, QPoint(20, 80));
    symbolAt(p, QPoint(140, 120));
    p.setPen(QPen(Ink, 2));
    p.drawPolyline(QPolygon({QPoint(20, 140), QPoint(80, 140), QPoint(80, 170), QPoint(140, 170)}));
    symbolAt(p, QPoint(20, 140));
    symbolAt(p, QPoint(140, 170));
    // An empty rectangle, and one with a text.
    p.setPen(QPen(Ink, 1));
    p.drawRect(10, 188, 70, 34);
    p.drawRect(90, 188, 70, 34);
    QFont f("Arial");
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QRect(90, 188, 70, 34), Qt::AlignCenter, "Text");
    f.setBold(true);
    f.setPixelSize(14);
    p.setFont(f);
    p.drawText(QRect(10, 228, 150, 20), Qt::AlignCenter, "Bold Label");
    // A connection curve.
    p.setPen(QPen(QColor(200, 0, 0), 2));
    // Smoothing is off for the curve alone and comes back for the symbols at its ends.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawPolyline(connectionCurve(QPoint(20, 262), QPoint(80, 300)));
    p.setRenderHint(QPainter::Antialiasing);
    symbolAt(p, QPoint(20, 262));
    symbolAt(p, QPoint(80, 300));
    // An image: a small landscape in a frame.
    const QRect frame(100, 256, 60, 50);
    p.setPen(QPen(Ink, 1));
    // The first lasting brush of this picture. Set any earlier, it would fill the two rectangles
    // above.
    p.setBrush(QColor(170, 210, 250));
    p.drawRect(frame);
    p.setBrush(QColor(90, 160, 70));
    // The corners stay one pixel inside the frame's outline, which runs from 100 to 160 across and
    // down to 306.
    p.drawPolygon(QPolygon({QPoint(101, 305), QPoint(122, 278), QPoint(138, 295), QPoint(146, 287),
                            QPoint(159, 305)}));
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPoint(146, 268), 5, 5);
    return image;
}

QImage selectMethodsPicture() {
    QImage image(170, 242, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Ctrl and a click on a symbol.
    keyCap(p, QRect(10, 14, 40, 24), "Ctrl");
    symbolAt(p, QPoint(100, 26));
    // The tip falls 2 pixels right of and below the symbol's centre, well within its radius of 6.
    pointerAt(p, QPoint(102, 28));
    symbolAt(p, QPoint(140, 50));
    // Shift and a dragged rectangle about several symbols.
    keyCap(p, QRect(10, 96, 44, 24), "Shift");
    for (const QPoint c :
         {QPoint(40, 150), QPoint(80, 140), QPoint(120, 165), QPoint(60, 195), QPoint(110, 205)})
        symbolAt(p, c);
    p.setPen(QPen(QColor(220, 0, 0), 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // Spans 22 to 142 across and 126 to 222 down, so it holds all five symbols whole; the
    // pointer's tip stands on its lower right corner.
    p.drawRect(22, 126, 120, 96);
    pointerAt(p, QPoint(142, 222));
    return image;
}
