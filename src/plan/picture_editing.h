// Picture work of the plan picture import editor as plain functions over QImage and numbers: the
// preview's fit and zoom, quarter turns, the capture of the shown area, the selection rectangle,
// outlines drawn in inverting or copy mode, rectangle and border fills, and the plan picture's
// file name. Nothing here touches a window.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>

namespace picture_editing {

// Reads a picture by its content (not its file name's extension), with the allocation limit
// raised for scanned drawings. On failure the image is null and error holds the reason.
QImage loadPicture(const QString& storedPath, QString* error = nullptr);

// Writes image as a JPEG file of the given quality through a temporary file renamed over the
// target, so a failed write leaves no half-written picture. False with error on failure.
bool saveJpeg(const QImage& image, const QString& storedPath, int quality, QString* error);
// The same for a bitmap file (the undo steps).
bool saveBitmap(const QImage& image, const QString& storedPath, QString* error);

// The size the preview shows a picture at in a box: its own size when smaller both ways, else
// fitted to the box keeping its shape.
QSize fitPreview(QSize picture, QSize box);

// One zoom step of the preview: the new size of the picture and how far the scroll positions move
// so that the box's centre stays about in place. pictureTopLeft is negative when scrolled.
struct ZoomStep {
    QSize size;
    QPoint scrollDelta;
};
ZoomStep zoomPreview(QSize picture, QPoint pictureTopLeft, QSize box, bool zoomIn);

// The scroll change that brings the pressed picture point to the centre of the box.
QPoint centreOnPoint(QPoint pressed, QPoint pictureTopLeft, QSize box);

// A quarter turn, clockwise (+90) or counter-clockwise (-90), pixel for pixel.
QImage rotateQuarter(const QImage& source, bool clockwise);

// The pixels the preview area shows: picture stretched to shownSize and scrolled by scroll, drawn
// into an area of areaSize with background where the picture does not reach. Each shown pixel
// takes the source pixel under it, so the result is what the stretched preview displays.
QImage capturePreviewArea(const QImage& picture, QSize shownSize, QPoint scroll, QSize areaSize,
                          QColor background);

// The selection's corners as kept by the editor; negative coordinates count as 0.
QPoint clampCorner(QPoint corner);
// The pixels inside a selection outline between two corners, whichever way it was dragged: from
// (x1 + 1, y1 + 1), x2 - x1 - 2 wide and y2 - y1 - 2 high (so possibly empty or negative).
QRect innerSelection(QPoint start, QPoint end);
// The block of image at area, white where area reaches past the image.
QImage copyArea(const QImage& image, const QRect& area);

// How an outline is drawn: Invert sets each pixel to the complement of (pen colour XOR pixel), so
// drawing the same outline twice restores the picture; Copy paints the pen colour.
enum class PenMode { Invert, Copy };
struct Pen {
    QColor colour;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
    PenMode mode = PenMode::Invert;
};
// The selection outline: the rectangle between the two corners, the larger edges excluded.
void drawRectangleOutline(QImage& image, QPoint a, QPoint b, const Pen& pen);
// A path through points; closed joins the last point back to the first.
void drawPath(QImage& image, const QPolygon& points, bool closed, const Pen& pen);
// The marker at a figure's first corner: lines of 10 pixels each way from the corner.
void drawCross(QImage& image, QPoint at, const Pen& pen);

// Fills the columns and rows between two corners, the larger ones excluded.
void fillRectangle(QImage& image, QPoint a, QPoint b, QRgb colour);
// Fills the region around seed that is 4-connected to it and holds no pixel of the border colour;
// stops at the border and at the picture's edges. Returns the number of pixels filled.
qint64 fillToBorder(QImage& image, QPoint seed, QRgb border, QRgb fill);

// The plan picture's file: folder + project + "-TabImage-" + n + ".jpg" with n the first number
// from 1 whose file does not exist. folder is a stored folder ending with "\". The project name
// goes in without the characters a file name may not hold ("\", "/", ":", ...) and with its
// control characters as blanks, so the picture stays in the folder whatever the name.
QString firstFreePlanPictureName(const QString& folder, const QString& projectName);

} // namespace picture_editing
