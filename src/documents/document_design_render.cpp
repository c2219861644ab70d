/*
 * Turns the items of a design into display items measured in millimetres and paints those onto a
 * page image, with item positions kept as whole page pixels until the last conversion. Drawing an
 * editor item also writes to it: designItemDisplay fits picture frames, stores the text offset and
 * records the box XTL, YTL, XBR, YBR. Hit testing, moving, sizing and erasing work from that
 * state, so an item has to be displayed first and displayed again after a change. Preview items go
 * through a separate path that leaves them unchanged. Sums and products that could pass the int
 * range stop at its ends.
 */
#include "documents/document_design_render.h"

#include "common/colours.h"
#include "platform/report/report_painter.h"
#include "platform/report/report_text.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int LineHitDistance = 5;
// Ends of a LINES item closer than this on one axis are made equal when it is sized: 9 pixels
// apart snaps, 10 stays.
constexpr int StraightenDistance = 10;

// The corners are kept in the order given, so the width or height can be negative; callers that
// need a proper rectangle normalise it.
QRectF mmRect(double left, double top, double right, double bottom) {
    return QRectF(QPointF(designPixelsToMm(left), designPixelsToMm(top)),
                  QPointF(designPixelsToMm(right), designPixelsToMm(bottom)));
}

// A result of the drawing arithmetic as a whole number: past the range it stops at its end, so a
// text millions of pixels wide or a picture scaled a million times cannot wrap around.
int saturated(long double v) {
    // The negated test also catches NaN, for which v > min is false; converting NaN to int would
    // be undefined.
    if (!(v > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (v >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return int(v);
}

// Rounds towards positive infinity, so 2.1 gives 3 and -2.1 gives -2.
int ceilDiv(long double v) {
    return saturated(std::ceil(v));
}

// a + b, or the end of the range it would pass.
int plus(qint64 a, qint64 b) {
    // The operands are 64-bit so that the sum of two ints cannot overflow before it is limited:
    // 2147483647 plus 5 stays 2147483647.
    return saturated((long double)(a + b));
}

// A frame corner that an item's file line must be able to hold again.
int onDesignPage(long double v) {
    // Limited before the cast, so the conversion stays defined for a huge value: 1000000.2 rounds
    // up to 1000001 and comes back as 1000000.
    return int(
        std::clamp<long double>(std::ceil(v), -DesignCoordinateLimit, DesignCoordinateLimit));
}

DisplayItem whiteBox(const QString& name, int left, int top, int right, int bottom) {
    DisplayItem box;
    box.kind = DisplayItem::Kind::Rect;
    box.name = name;
    box.rect = mmRect(left, top, right, bottom).normalized();
    box.fill = Qt::white;
    return box;
}

// The size comes from the caller, which has already measured the text, so the text and the white
// box under it cover the same area.
DisplayItem textAt(const QString& name, const QString& text, const ReportFont& font,
                   const QColor& colour, int left, int top, QSize size) {
    DisplayItem t;
    t.kind = DisplayItem::Kind::Text;
    t.name = name;
    t.text = text;
    t.font = font;
    t.colour = colour;
    t.rect = mmRect(left, top, plus(left, size.width()), plus(top, size.height()));
    return t;
}

// Opaque text: the white of the page under its row, then the text.
void addOpaqueText(QVector<DisplayItem>& out, const QString& name, const QString& text,
                   const ReportFont& font, const QColor& colour, int left, int top) {
    const QSize size = designTextSize(font, text);
    out << whiteBox(name, left, top, plus(left, size.width()), plus(top, size.height()));
    out << textAt(name, text, font, colour, left, top, size);
}

// A pen width of 0 draws one pixel, as a zero-width pen does on screen.
double penMm(int width) {
    return designPixelsToMm(qMax(1, width));
}

DisplayItem stroke(const QString& name, DisplayItem::Kind kind, int x, int y, int x1, int y1,
                   int width, const QColor& colour, Qt::PenStyle style) {
    DisplayItem s;
    s.kind = kind;
    s.name = name;
    s.rect = mmRect(x, y, x1, y1);
    // A line must keep its direction. From (0,10) to (10,0) the height is negative, and
    // normalising it would give (0,0) to (10,10), the other diagonal.
    if (kind == DisplayItem::Kind::Rect)
        s.rect = s.rect.normalized();
    s.penWidth = penMm(width);
    s.penColour = colour;
    s.penStyle = style;
    return s;
}

// Decides between a line and a frame, both when drawing and when erasing, so the erasure follows
// the shape that was drawn. Two equal corners count as straight.
bool isStraight(const DesignItem& item) {
    return item.X == item.X1 || item.Y == item.Y1;
}

} // namespace

double designPixelsToMm(double px) {
    return px * 25.4 / DesignPixelsPerInch;
}

QSize designPageSize(bool landscape) {
    return landscape ? QSize(DesignPageLongSide, DesignPageShortSide)
                     : QSize(DesignPageShortSide, DesignPageLongSide);
}

QSizeF designPageMm(QSize pagePixels) {
    return QSizeF(designPixelsToMm(pagePixels.width()), designPixelsToMm(pagePixels.height()));
}

// The style is searched for words, ignoring the case of a to z, so "[BOLD ITALIC ]" sets two flags
// and the brackets do not matter. A size of zero or less becomes 1.
ReportFont designFont(const QString& name, int size, const QString& style) {
    ReportFont font;
    font.family = name;
    font.size = size > 0 ? size : 1;
    const QString upper = upperAscii(style);
    font.bold = upper.contains(QLatin1String("BOLD"));
    font.italic = upper.contains(QLatin1String("ITALIC"));
    font.underline = upper.contains(QLatin1String("UNDERLINE"));
    return font;
}

// Going through quint32 keeps the 32 stored bits without extending the sign: -1 is passed on as
// 4294967295, not as a negative number.
QColor designColour(int colour) {
    return colorFromStored(qint64(quint32(colour)));
}

// The tests are separate and the last match wins, so a text holding both DOT and DASH gives a
// dashed line. No match gives a solid one. Unlike the font style, the case has to match.
Qt::PenStyle designPenStyle(const QString& penStyle) {
    Qt::PenStyle style = Qt::SolidLine;
    if (penStyle.contains(QLatin1String("SOLID")))
        style = Qt::SolidLine;
    if (penStyle.contains(QLatin1String("DOT")))
        style = Qt::DotLine;
    if (penStyle.contains(QLatin1String("DASH")))
        style = Qt::DashLine;
    return style;
}

// Measured in millimetres and rounded up to whole pixels, so the box is not smaller than the
// measured text.
QSize designTextSize(const ReportFont& font, const QString& text) {
    const double toPx = DesignPixelsPerInch / 25.4;
    return QSize(ceilDiv(ReportText::width(font, text) * toPx),
                 ceilDiv(ReportText::lineHeight(font) * toPx));
}

// Justification counts half widths to shift left: 0 puts the left edge at x, 1 the middle, 2 the
// right edge. With x 400, w 101 and justification 1 the shift is 50.5, cut to 50, giving left 350
// and right 451. The edges are limited to the page, but adjust keeps the full shift.
TextBox justifiedTextBox(int x, int w, int justification, int pageWidth) {
    TextBox box;
    box.adjust = saturated((long double)w * justification / 2);
    box.left = qMax(plus(x, -qint64(box.adjust)), 0);
    box.right = qMin(plus(qint64(x) + w, -qint64(box.adjust)), pageWidth);
    return box;
}

// Compares height over width of the frame (f) and the picture (p) and shortens the side that is
// too long; the corner X, Y stays. For a 200 by 100 picture p is 0.5: a 100 by 100 frame becomes
// 100 by 50, and a 100 by 20 frame becomes 40 by 20. A zero width counts as ratio 1 to avoid
// dividing by zero.
void fitFrameToPicture(DesignItem& item, QSize picture) {
    const long double p =
        picture.width() == 0 ? 1.0L : (long double)picture.height() / picture.width();
    const long double f = item.X1 == item.X
                              ? 1.0L
                              : ((long double)item.Y1 - item.Y) / ((long double)item.X1 - item.X);
    if (item.PreserveAspect != 1)
        return;
    // The fitted corner stays where a design file can hold it, so the frame saves back as
    // drawn.
    if (f < p)
        item.X1 = onDesignPage(item.X + ((long double)item.Y1 - item.Y) / p);
    else if (p < f)
        item.Y1 = onDesignPage(item.Y + ((long double)item.X1 - item.X) * p);
}

// Page pixels to pixels of the zoomed image. This and unzoomedValue both round up, so a round trip
// can drift: with an image 500 wide and a page 1000 wide, 101 becomes 51 and then 102.
int zoomedValue(int v, int imageWidth, int pageWidth) {
    return pageWidth == 0 ? v : ceilDiv((long double)v * imageWidth / pageWidth);
}

int unzoomedValue(int v, int imageWidth, int pageWidth) {
    return imageWidth == 0 ? v : ceilDiv((long double)v * pageWidth / imageWidth);
}

// Rounding down means that zooming in and out again does not restore the size: 105 becomes 115,
// then 103.
int zoomStep(int size, bool zoomIn) {
    return saturated(std::floor(size * (zoomIn ? 1.1L : 0.9L)));
}

int centredOffset(int view, int s) {
    return qMax((view - s) / 2, 0);
}

// Tests the boxes of the last drawing, edges included, and returns the first match in list order,
// or -1 for none.
int designItemAt(const QVector<DesignItem>& items, int px, int py) {
    for (int i = 0; i < items.size(); ++i) {
        const DesignItem& it = items[i];
        if (px < it.XTL || px > it.XBR || py < it.YTL || py > it.YBR)
            continue;
        // A LINES item is hit only within 4 pixels of an edge of its box. A point further inside
        // falls through to later items, so what lies within a frame can still be picked.
        if (it.ItemType == QLatin1String("LINES") &&
            !(std::abs(px - it.XTL) < LineHitDistance || std::abs(px - it.XBR) < LineHitDistance ||
              std::abs(py - it.YTL) < LineHitDistance || std::abs(py - it.YBR) < LineHitDistance))
            continue;
        return i;
    }
    return -1;
}

// XBR must stem from a drawing at the current X and Y: w and h are taken from it, and the box is
// not updated here. Moving twice without displaying in between would therefore measure from a
// stale box.
void moveDesignItem(DesignItem& item, int dx, int dy, QSize page) {
    const int w = item.XBR - item.X;
    const int h = item.YBR - item.Y;
    const int oldX = item.X;
    const int oldY = item.Y;
    // The drawn left edge is X minus JustificationAdjust, so that edge is what stops at 0. With X
    // 100, adjust 30 and dx -80, X becomes 30. On the right, X 700 with XBR 760 on a 794 wide page
    // and dx 50 stops at 734.
    if (dx < 0 && -qint64(dx) > qint64(item.X) - item.JustificationAdjust)
        item.X = item.JustificationAdjust;
    else if (dx >= 0 && dx > page.width() - item.XBR)
        item.X = page.width() - w;
    else
        item.X += dx;
    if (dy < 0 && -dy > item.Y)
        item.Y = 0;
    else if (dy >= 0 && dy > page.height() - item.YBR)
        item.Y = page.height() - h;
    else
        item.Y += dy;
    // The second corner follows by the distance really moved, not by dx and dy, so a frame stopped
    // at the page edge keeps its size.
    if (item.ItemType == QLatin1String("IMAGE") || item.ItemType == QLatin1String("LINES")) {
        item.X1 += item.X - oldX;
        item.Y1 += item.Y - oldY;
    }
}

// Drags the corner X1, Y1 while X, Y stays. A drag past the opposite side leaves minSize: an image
// 50 wide with dx -60 and minSize 10 ends up 10 wide. A drag past the page stops at its edge. The
// box stays as last drawn until the item is displayed again.
void sizeDesignItem(DesignItem& item, int dx, int dy, QSize page, int minSize) {
    const int w = item.XBR - item.X;
    const int h = item.YBR - item.Y;
    if (dx < 0 && -dx > w)
        item.X1 = item.X + minSize;
    else if (dx >= 0 && dx > page.width() - item.XBR)
        item.X1 = page.width();
    else
        item.X1 += dx;
    if (dy < 0 && -dy > h)
        item.Y1 = item.Y + minSize;
    else if (dy >= 0 && dy > page.height() - item.YBR)
        item.Y1 = page.height();
    else
        item.Y1 += dy;
    // Done after the page limits, on the final corner; an item made straight here is drawn as a
    // line instead of a frame next time.
    if (item.ItemType == QLatin1String("LINES")) {
        if (std::abs(item.X - item.X1) < StraightenDistance)
            item.X1 = item.X;
        if (std::abs(item.Y - item.Y1) < StraightenDistance)
            item.Y1 = item.Y;
    }
}

// Each source callback may be unset: a picture is then missing, a memo has no rows and a field
// shows its own FieldText. An unknown item type returns an empty list and keeps its old box.
QVector<DisplayItem> designItemDisplay(DesignItem& item, const DesignSources& sources, QSize page,
                                       QString* problem) {
    QVector<DisplayItem> out;
    const QString& name = item.ItemName;
    if (item.ItemType == QLatin1String("IMAGE")) {
        const QImage picture =
            sources.picture ? sources.picture(item.FileSource, problem) : QImage();
        if (!picture.isNull())
            fitFrameToPicture(item, picture.size());
        // Taken after the fitting, so the box matches the picture as drawn. It is set for a
        // missing picture too, which keeps the item selectable.
        item.XTL = item.X;
        item.YTL = item.Y;
        item.XBR = item.X1;
        item.YBR = item.Y1;
        if (!picture.isNull()) {
            DisplayItem p;
            p.kind = DisplayItem::Kind::Picture;
            p.name = name;
            p.source = item.FileSource;
            p.image = picture;
            p.rect = mmRect(item.X, item.Y, item.X1, item.Y1);
            out << p;
        }
    } else if (item.ItemType == QLatin1String("TEXT")) {
        const ReportFont font = designFont(item.FontName, item.FontSize, item.FontStyle);
        const QColor colour = designColour(item.FontColour);
        if (item.FieldText.startsWith(QLatin1String("##"))) {
            const QStringList rows =
                sources.memoText ? sources.memoText(item.FieldText) : QStringList();
            int top = item.Y;
            int widest = 0;
            // The line height depends on the font alone, so an empty text gives the height for all
            // rows.
            const int rowHeight = designTextSize(font, QString()).height();
            for (const QString& row : rows) {
                addOpaqueText(out, name, row, font, colour, item.X, top);
                widest = qMax(widest, designTextSize(font, row).width());
                top = plus(top, rowHeight);
            }
            // Memo rows start at X whatever the justification; a shift left from earlier text
            // would make moveDesignItem stop at the wrong place.
            item.JustificationAdjust = 0;
            item.XTL = item.X;
            item.YTL = item.Y;
            item.XBR = plus(item.X, widest);
            item.YBR = saturated(item.Y + (long double)rowHeight * rows.size());
        } else {
            const QString text =
                sources.fieldText ? sources.fieldText(item.FieldText) : item.FieldText;
            const QSize size = designTextSize(font, text);
            const TextBox box =
                justifiedTextBox(item.X, size.width(), item.Justification, page.width());
            item.JustificationAdjust = box.adjust;
            item.XTL = box.left;
            item.YTL = item.Y;
            item.XBR = box.right;
            item.YBR = plus(item.Y, size.height());
            addOpaqueText(out, name, text, font, colour, box.left, item.Y);
        }
    } else if (item.ItemType == QLatin1String("LINES")) {
        const Qt::PenStyle style = designPenStyle(item.PenStyle);
        const QColor colour = designColour(item.PenColour);
        if (isStraight(item)) {
            out << stroke(name, DisplayItem::Kind::Line, item.X, item.Y, item.X1, item.Y1,
                          item.PenWidth, colour, style);
            // A straight line has no extent across its direction, so the box is widened on all
            // sides: from (50,100) to (300,100) it runs from 45 to 305 and from 95 to 105.
            item.XTL = plus(item.X, -LineHitDistance);
            item.YTL = plus(item.Y, -LineHitDistance);
            item.XBR = plus(item.X1, LineHitDistance);
            item.YBR = plus(item.Y1, LineHitDistance);
        } else {
            out << stroke(name, DisplayItem::Kind::Rect, item.X, item.Y, item.X1, item.Y1,
                          item.PenWidth, colour, style);
            item.XTL = item.X;
            item.YTL = item.Y;
            item.XBR = item.X1;
            item.YBR = item.Y1;
        }
    }
    return out;
}

// Has to be called before the item is moved, sized or displayed anew, while it still describes
// what is on the page. LINES are overdrawn in solid white, which covers a dashed or dotted pen as
// well and leaves the inside of a frame alone; other types lose their whole box.
QVector<DisplayItem> designItemErasure(const DesignItem& item) {
    if (item.ItemType.isEmpty())
        return {};
    if (item.ItemType == QLatin1String("LINES"))
        return {stroke(item.ItemName,
                       isStraight(item) ? DisplayItem::Kind::Line : DisplayItem::Kind::Rect, item.X,
                       item.Y, item.X1, item.Y1, item.PenWidth, Qt::white, Qt::SolidLine)};
    return {whiteBox(item.ItemName, item.XTL, item.YTL, item.XBR, item.YBR)};
}

// The gap is added after each row: y 100, gap 5 and two rows of 20 give tops 100 and 125.
QVector<int> memoRowTops(int y, int gap, const QVector<int>& rowHeights) {
    QVector<int> tops;
    int top = y;
    for (const int h : rowHeights) {
        tops << top;
        top = plus(top, qint64(gap) + h);
    }
    return tops;
}

// The item is const, so no box is recorded, and text starts at X without justification.
QVector<DisplayItem> previewItemDisplay(const PreviewItem& item, const DesignSources& sources,
                                        QString* problem) {
    QVector<DisplayItem> out;
    const QString& name = item.ItemName;
    const QString& type = item.ItemType;
    if (type == QLatin1String("IMAGE")) {
        const QImage picture =
            sources.picture ? sources.picture(item.BitMapSource, problem) : QImage();
        if (picture.isNull())
            return out;
        DisplayItem p;
        p.kind = DisplayItem::Kind::Picture;
        p.name = name;
        p.source = item.BitMapSource;
        p.image = picture;
        // The size follows from the picture's own pixels, not from X1 and Y1: a 200 pixel wide
        // picture at factor 0.5 takes 100 page pixels.
        p.rect = mmRect(item.X, item.Y,
                        plus(item.X, ceilDiv((long double)picture.width() * item.Scalefactor)),
                        plus(item.Y, ceilDiv((long double)picture.height() * item.Scalefactor)));
        out << p;
    } else if (type == QLatin1String("TEXT")) {
        const QString text = sources.fieldText ? sources.fieldText(item.FieldText) : item.FieldText;
        addOpaqueText(out, name, text, designFont(item.FontName, item.FontSize, item.FontStyle),
                      designColour(item.FontColour), item.X, item.Y);
    } else if (type == QLatin1String("MEMO")) {
        const ReportFont font = designFont(item.FontName, item.FontSize, item.FontStyle);
        const QStringList rows =
            sources.memoText ? sources.memoText(item.FieldText) : QStringList();
        QVector<int> heights;
        for (const QString& row : rows)
            heights << designTextSize(font, row).height();
        const QVector<int> tops = memoRowTops(item.Y, item.GapAbove, heights);
        for (int n = 0; n < rows.size(); ++n)
            addOpaqueText(out, name, rows[n], font, designColour(item.FontColour), item.X, tops[n]);
    } else if (type == QLatin1String("RECTANGLE") || type == QLatin1String("LINE")) {
        const bool rect = type == QLatin1String("RECTANGLE");
        DisplayItem s = stroke(name, rect ? DisplayItem::Kind::Rect : DisplayItem::Kind::Line,
                               item.X, item.Y, item.X1, item.Y1, item.PenWidth,
                               designColour(item.PenColour), designPenStyle(item.PenStyle));
        // A preview rectangle is filled, whereas an editor frame gets no fill set and is drawn by
        // its outline.
        if (rect)
            s.fill = Qt::white;
        out << s;
    }
    return out;
}

QSize diminished(QSize size) {
    return QSize(size.width() / 2, size.height() / 2);
}

QImage blankDesignPage(QSize pagePixels) {
    QImage page(pagePixels, QImage::Format_RGB32);
    // There are 0.0254 metres to an inch, so 96 pixels per inch would give 3780 dots per metre.
    const int dotsPerMetre = qRound(DesignPixelsPerInch / 0.0254);
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds uninitialised pixels, so the fill is needed before anything is painted.
    page.fill(Qt::white);
    return page;
}

// The page size in millimetres is derived from the image itself, so either orientation works. The
// painter ends on return, which frees the image for further use.
void paintOnDesignPage(QImage& page, const QVector<DisplayItem>& items) {
    DisplayPage display;
    display.size = designPageMm(page.size());
    display.items = items;
    QPainter painter(&page);
    paintDisplayPage(painter, display, DesignPixelsPerInch);
}
