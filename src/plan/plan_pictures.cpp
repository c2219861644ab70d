// Drawings of the plan page's small pictures; see the header.
#include "plan/plan_pictures.h"

#include "common/colours.h"
#include "plan/plan_geometry.h"
#include "platform/table/table_field.h"
#include "platform/widgets/painted_area.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <QTransform>

#include <cmath>

namespace {

QImage blank(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A corner mark: two thick strokes along the given sides of a 25 x 25 square.
QImage cornerMark(bool left, bool top, QColor colour) {
    QImage image = blank(25);
    QPainter p(&image);
    p.setPen(QPen(colour, 1));
    p.drawRect(0, 0, 24, 24);
    p.fillRect(left ? 0 : 20, 0, 5, 25, colour);
    p.fillRect(0, top ? 0 : 20, 25, 5, colour);
    return image;
}

} // namespace

QImage whiteSpacePicture() {
    return blank(25);
}

QImage exportCornerTLPicture() {
    return cornerMark(true, true, QColor(200, 0, 0));
}

QImage exportCornerBRPicture() {
    return cornerMark(false, false, QColor(200, 0, 0));
}

QImage legendCornerPicture() {
    QImage image = cornerMark(true, true, QColor(0, 0, 160));
    QPainter p(&image);
    p.setPen(QPen(QColor(0, 0, 160), 1));
    for (int y = 9; y <= 19; y += 5)
        p.drawLine(9, y, 20, y);
    return image;
}

QImage lineEndPicture() {
    // White, a dotted black border and a small red diagonal cross in the middle (the highlighted
    // end has the same border and a large, thick cross).
    QImage image = blank(16);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(0, 0, 15, 15);
    p.setPen(QPen(QColor(220, 0, 0), 1));
    p.drawLine(6, 6, 9, 9);
    p.drawLine(9, 6, 6, 9);
    return image;
}

Qt::PenStyle penStyleOfIndex(int index, Qt::PenStyle fallback) {
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    return index >= 0 && index < 5 ? styles[index] : fallback;
}

void drawPlanGrid(QPainter& canvas, QSize area, int offset, int size, const QColor& colour,
                  int styleIndex) {
    QPen pen(colour);
    pen.setWidth(1);
    pen.setStyle(penStyleOfIndex(styleIndex, Qt::SolidLine));
    canvas.setPen(pen);
    const int w = area.width();
    const int h = area.height();
    // A repaint of part of the plan strokes only the lines crossing that part, and each only
    // across it. A dashed line's pattern starts where the line does: a cut line starts a whole
    // number of patterns from the plan's edge (36 pixels hold whole patterns of every style) and
    // ends beyond the part, so it keeps the dashes it has in a whole repaint.
    constexpr int WholePatterns = 36;
    const QRect exposed = paintedArea(canvas);
    const QRect painted = exposed.isNull() ? QRect(0, 0, w, h) : exposed.adjusted(-1, -1, 1, 1);
    const int top = std::max(0, painted.top() / WholePatterns * WholePatterns);
    const int bottom = std::min(h - 1, painted.bottom() + 2);
    const int left = std::max(0, painted.left() / WholePatterns * WholePatterns);
    const int right = std::min(w - 1, painted.right() + 2);
    // A solid opaque line one pixel wide on whole pixels covers what a one-pixel rectangle filled
    // with its colour covers, and the fill costs a fraction of the stroke.
    const QTransform& t = canvas.deviceTransform();
    const bool filled = pen.style() == Qt::SolidLine && colour.alpha() == 255 &&
                        !canvas.testRenderHint(QPainter::Antialiasing) &&
                        canvas.compositionMode() == QPainter::CompositionMode_SourceOver &&
                        t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
                        t.dy() == std::floor(t.dy());
    for (int x : gridLinePositions(offset, size, w))
        if (x >= painted.left() && x <= painted.right()) {
            if (filled)
                canvas.fillRect(QRect(x, top, 1, bottom - top + 1), colour);
            else
                canvas.drawLine(x, top, x, bottom);
        }
    for (int y : gridLinePositions(offset, size, h))
        if (y >= painted.top() && y <= painted.bottom()) {
            if (filled)
                canvas.fillRect(QRect(left, y, right - left + 1, 1), colour);
            else
                canvas.drawLine(left, y, right, y);
        }
}

ComponentLabelLayout componentLabelLayout(const QVector<int>& textWidths, int textHeight,
                                          int lineWidth) {
    const int m = 5;
    const int w = std::max(0, lineWidth);
    ComponentLabelLayout out;
    int width = 2 * (w + m);
    for (int i = 0; i < textWidths.size(); ++i) {
        width = std::max(width, textWidths[i] + 2 * (w + m));
        out.textOrigins.append(QPoint(w + m, w + m + i * textHeight));
    }
    out.size = QSize(width, int(textWidths.size()) * textHeight + 2 * (w + m));
    out.frameInset = w % 2 ? (w + 1) / 2 : w / 2;
    return out;
}

QImage componentLabelPicture(const QString& memoText, const QString& fontName, int fontSize,
                             qint64 lineColour, int lineWidth, int lineStyle) {
    QFont font(fontName);
    font.setPointSize(fontSize > 0 ? fontSize : 10);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int w = std::max(0, lineWidth);
    const int h = metrics.boundingRect(QStringLiteral("?")).height();
    QString text = memoText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QVector<int> widths;
    for (const QString& line : lines)
        widths.append(metrics.horizontalAdvance(line));
    const ComponentLabelLayout layout = componentLabelLayout(widths, h, w);
    const int width = layout.size.width();
    const int height = layout.size.height();
    QImage image(layout.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QColor colour = colorFromStored(lineColour);
    p.setFont(font);
    p.setPen(colour);
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRect(layout.textOrigins[i], QSize(width, h)), Qt::AlignLeft | Qt::AlignTop,
                   lines[i]);
    if (w != 0) {
        const int e = layout.frameInset;
        QPen pen(colour, w);
        pen.setStyle(penStyleOfIndex(lineStyle, Qt::SolidLine));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygon({QPoint(e, e), QPoint(width - e, e), QPoint(width - e, height - e),
                                 QPoint(e, height - e), QPoint(e, e)}));
    }
    return image;
}

QImage componentLabelPictureAt(const VirtualTable& lines, int position) {
    if (position < 0 || position >= lines.recordCount())
        return componentLabelPicture(QString(), QString(), 10, 0, 1, 0);
    const auto text = [&](const char* name) {
        return TableField(lines, name).textAt(lines, position);
    };
    const auto number = [&](const char* name) {
        return TableField(lines, name).intAt(lines, position);
    };
    return componentLabelPicture(text("MemoText"), text("TextFontName"), number("TextFontSize"),
                                 number("LineColour"), number("LineWidth"), number("LineStyle"));
}
