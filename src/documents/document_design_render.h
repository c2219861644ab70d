// Drawing document designs: each item becomes display items of the report layer, in page pixels
// turned into millimetres at 96 pixels per inch, so the editor, the preview and a PDF of the page
// are drawn by the report's own painter. The geometry of the editor (justification, frames that
// keep a picture's shape, hit testing, moving and sizing with the handles, zoom) is here too.
#pragma once

#include "documents/document_design_file.h"
#include "platform/report/display_list.h"

#include <QImage>
#include <QSize>
#include <functional>

constexpr double DesignPixelsPerInch = 96;
double designPixelsToMm(double px);

// The page of a design in page pixels: 794 x 1122 portrait, 1122 x 794 landscape.
QSize designPageSize(bool landscape);
// The size in millimetres of a page of that many page pixels.
QSizeF designPageMm(QSize pagePixels);

// What the drawing needs from outside: the designated fields and the pictures (a logo keyword or
// a file; a null picture draws nothing, and problem, when set, says why it could not be read).
struct DesignSources {
    std::function<QString(const QString&)> fieldText;
    std::function<QStringList(const QString&)> memoText;
    std::function<QImage(const QString& source, QString* problem)> picture;
};

// The report font of a design font: name, size and the style words it holds.
ReportFont designFont(const QString& name, int size, const QString& style);
// The colour of a stored colour number (system colours are negative as 32-bit numbers).
QColor designColour(int colour);
// The pen of a pen style text holding "SOLID", "DOT" or "DASH".
Qt::PenStyle designPenStyle(const QString& penStyle);

// Width and height of a one-line text in page pixels, as the painter draws it.
QSize designTextSize(const ReportFont& font, const QString& text);

// ---- geometry of the editor
struct TextBox {
    int adjust; // from the text's left edge to its anchor
    int left;
    int right;
};
// A text of width w anchored at x: left (0), centre (1) or right (2) justified; the box stays
// inside 0 .. pageWidth.
TextBox justifiedTextBox(int x, int w, int justification, int pageWidth);
// Shrinks the frame of an IMAGE item that keeps its picture's proportions to the picture's shape,
// keeping its top-left corner.
void fitFrameToPicture(DesignItem& item, QSize picture);

// Page pixels to screen pixels of an image imageWidth wide and back, rounded up.
int zoomedValue(int v, int imageWidth, int pageWidth);
int unzoomedValue(int v, int imageWidth, int pageWidth);
// One step of "Zoom In" (x 1.1) or "Zoom Out" (x 0.9), rounded down.
int zoomStep(int size, bool zoomIn);
// Where an image of size s sits centred in a view of size view (never above or left of it).
int centredOffset(int view, int s);

// The first item whose box holds the point; a LINES item only near one of its box's sides. -1
// when none.
int designItemAt(const QVector<DesignItem>& items, int px, int py);
// The top-left handle dropped dx, dy page pixels from where it was pressed: the item moves, but
// not past the page's edges.
void moveDesignItem(DesignItem& item, int dx, int dy, QSize page);
// The bottom-right handle dropped dx, dy page pixels away: the frame is sized (not smaller than
// minSize page pixels, not past the page); a nearly straight LINES item becomes straight.
void sizeDesignItem(DesignItem& item, int dx, int dy, QSize page, int minSize);

// ---- drawing
// The display items of one item; its box (and, for a text, JustificationAdjust, for a picture
// that keeps its shape, X1 and Y1) are worked out on the way. problem says why a picture could
// not be drawn.
QVector<DisplayItem> designItemDisplay(DesignItem& item, const DesignSources& sources, QSize page,
                                       QString* problem = nullptr);
// White over the item: its box, or a LINES item's own strokes.
QVector<DisplayItem> designItemErasure(const DesignItem& item);

// The older layout of the design preview.
QVector<DisplayItem> previewItemDisplay(const PreviewItem& item, const DesignSources& sources,
                                        QString* problem = nullptr);
// The tops of the rows of a MEMO item: row n at y + (n - 1) x (gap + row height).
QVector<int> memoRowTops(int y, int gap, const QVector<int>& rowHeights);
// "Diminish": half the size, rounded towards zero.
QSize diminished(QSize size);

// Paints display items (page millimetres) on a picture whose pixels are page pixels.
void paintOnDesignPage(QImage& page, const QVector<DisplayItem>& items);
// A fresh white page picture.
QImage blankDesignPage(QSize pagePixels);
