// The pictures a plan page is made of besides its plan picture: the white picture of a plan
// without one, the frame handles, the legend corner, the line end, and a component label drawn
// from its line-end row. Also the pen style of the five line-style indexes.
#pragma once

#include <QImage>
#include <QString>
#include <Qt>

class QColor;
class QPainter;
class QSize;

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

// A component label: the memo's lines in the bold font (colour = line colour) on white, a margin
// of 5 plus the line width around them, framed with the line's pen when the width is not 0.
QImage componentLabelPicture(const QString& memoText, const QString& fontName, int fontSize,
                             qint64 lineColour, int lineWidth, int lineStyle);
