// The pictures a plan page is made of besides its plan picture: the white picture of a plan
// without one, the frame handles, the legend corner, the line end, and a component label drawn
// from its line-end row. Also the pen style of the five line-style indexes.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>
#include <Qt>

class VirtualTable;

class QColor;
class QPainter;

QImage whiteSpacePicture();     // 25 x 25 white
QImage exportCornerTLPicture(); // 25 x 25, top-left frame handle
QImage exportCornerBRPicture(); // 25 x 25, bottom-right frame handle
QImage legendCornerPicture();   // 25 x 25, the legend's top-left corner
QImage lineEndPicture();        // 16 x 16

// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; another index gives fallback.
Qt::PenStyle penStyleOfIndex(int index, Qt::PenStyle fallback);

// The grid over an area of the given size: vertical lines at offset, offset + size, ... from top
// to bottom, then horizontal ones; pen width 1 in colour with the style of styleIndex (another
// index keeps the solid pen). A size below 1 draws nothing.
void drawPlanGrid(QPainter& canvas, QSize area, int offset, int size, const QColor& colour,
                  int styleIndex);

// The measures of a component label: margin m = 5 and pen width w around the text lines, each
// line h high; the lines start at (w + m, w + m + i * h). The frame runs e pixels in from the
// edges: (w + 1) / 2 for an odd width, w / 2 for an even one (0 for no frame).
struct ComponentLabelLayout {
    QSize size;
    QVector<QPoint> textOrigins;
    int frameInset = 0;
};
ComponentLabelLayout componentLabelLayout(const QVector<int>& textWidths, int textHeight,
                                          int lineWidth);

// A component label: the memo's lines in the bold font (colour = line colour) on white, a margin
// of 5 plus the line width around them, framed with the line's pen when the width is not 0.
QImage componentLabelPicture(const QString& memoText, const QString& fontName, int fontSize,
                             qint64 lineColour, int lineWidth, int lineStyle);
// The picture of a component label drawn from its leader's far end, the row at position (in the
// table's current order) of vtPlacedLines; position -1 (no leader) gives an empty label.
QImage componentLabelPictureAt(const VirtualTable& lines, int position);
