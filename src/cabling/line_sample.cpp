/*
 * Draws the sample band of the line tool: a fixed pair of end points joined by the strokes of the
 * chosen kind, with text, a curve or a picture laid over them. drawLineSample drives the rest: it
 * takes the pen from planLinePen, strokes the polygons of lineSampleRoute through strokePlanLine,
 * then adds what the kind needs beyond strokes. The pen style passes in and out by reference, so
 * one call's style carries into the next.
 */
#include "cabling/line_sample.h"

#include "cabling/connection_curve.h"
#include "cabling/line_renderer.h"
#include "cabling/line_tool.h"
#include "common/colours.h"
#include "common/text_fields.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

// With the sample's ends (56, 16) and (202, 63) the halves are mx = 129 and my = 39, as integer
// division drops the remainder. Kind 3 then turns at (129, 16) and (129, 63), kind 4 at (56, 39)
// and (202, 39).
QVector<QPolygon> lineSampleRoute(int kind, QPoint a, QPoint b) {
    const int mx = (a.x() + b.x()) / 2;
    const int my = (a.y() + b.y()) / 2;
    switch (kind) {
    case 0:
        return {QPolygon({a, QPoint(b.x(), a.y()), b})};
    case 1:
        return {QPolygon({a, QPoint(a.x(), b.y()), b})};
    case 2:
    case lkCablePath:
        return {QPolygon({a, b})};
    case 3:
        return {QPolygon({a, QPoint(mx, a.y()), QPoint(mx, b.y()), b})};
    case 4:
        return {QPolygon({a, QPoint(a.x(), my), QPoint(b.x(), my), b})};
    case 5:
    case lkRectangleText:
    case lkImage:
    case lkRectangleMemo:
    case lkComponentLabel:
    case lkPlanMeasurements:
        return {QPolygon({a, QPoint(a.x(), b.y()), b}), QPolygon({a, QPoint(b.x(), a.y()), b})};
    default:
        return {};
    }
}

QRect fittedSamplePicture(QPoint a, QPoint b, QSize picture) {
    const double w = picture.width();
    const double h = picture.height();
    int xB = b.x();
    int yB = b.y();
    if (w > 0 && h > 0 && xB != a.x()) {
        // Too wide for the picture: a 100 x 100 picture in the 146 x 47 box gives 47/146 < 1, so
        // xB becomes 56 + 47 = 103.
        if (double(yB - a.y()) / (xB - a.x()) < h / w)
            xB = a.x() + int(std::floor(w * (yB - a.y()) / h));
        // Tested again with the new xB, since rounding down can leave the box slightly too narrow:
        // a 3 x 2 picture gets width 70, and its height then drops from 47 to 46. A very thin
        // picture can bring xB back to a.x(), which would divide by zero here.
        if (xB != a.x() && double(yB - a.y()) / (xB - a.x()) > h / w)
            yB = a.y() + int(std::floor(h * (xB - a.x()) / w));
    }
    // QRect takes its bottom-right corner as inside the box, hence the 1 less; a side of length 0
    // gives an empty box.
    return QRect(a, QPoint(xB - 1, yB - 1));
}

QString memoSampleText(const QString& firstLine) {
    const QString words = QLatin1Char(' ') + firstLine + QLatin1Char(' ');
    return GetText(words, QStringLiteral("  "), 1) + QLatin1Char(' ') +
           GetText(words, QStringLiteral("  "), 2) + QStringLiteral(" ...");
}

namespace {

// Text with its top-left at (x, y), bold, on a transparent background.
void drawTextAt(QPainter& painter, const QFont& font, const QColor& colour, QPoint topLeft,
                const QString& text) {
    painter.setFont(font);
    painter.setPen(colour);
    // drawText places the baseline, so the ascent moves y down from the top of the text.
    painter.drawText(topLeft + QPoint(0, QFontMetrics(font).ascent()), text);
}

void drawCentred(QPainter& painter, const QFont& font, const QColor& colour, QPoint centre,
                 const QString& text) {
    const QFontMetrics metrics(font);
    drawTextAt(painter, font, colour,
               centre - QPoint(metrics.horizontalAdvance(text) / 2, metrics.height() / 2), text);
}

} // namespace

LineSampleResult drawLineSample(const LineSampleSettings& s, Qt::PenStyle& style,
                                PictureCache& pictures) {
    LineSampleResult result;
    result.band = QImage(LineSampleBand, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so the fill has to come before any
    // drawing.
    result.band.fill(colorFromStored(StoredColor::BtnFace));
    QPainter painter(&result.band);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPoint a = LineSampleEndA;
    const QPoint b = LineSampleEndB;
    const QPoint centre((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    const QPen pen = planLinePen(s.colour, s.width, s.style, style);
    const QColor colour = pen.color();
    painter.setPen(pen);
    // Width 0 leaves out the strokes only; the pen's colour still serves the texts below.
    if (s.width != 0)
        for (const QPolygon& stroke : lineSampleRoute(s.kind, a, b))
            strokePlanLine(painter, stroke);
    const QFont font = lineTextFont(s.fontName, s.fontSize);
    switch (s.kind) {
    case lkRectangleText:
        drawCentred(painter, font, colour, centre, s.text);
        break;
    case 7: {
        // At width 0 the curve is still drawn, one pixel wide.
        painter.setPen(planLinePen(s.colour, std::max(1, s.width), s.style, style));
        const QPolygon curve = connectionCurve(a, b);
        if (curve.size() > 1)
            painter.drawPolyline(curve);
        break;
    }
    case lkImage: {
        const QImage picture = pictures.picture(s.text);
        if (!picture.isNull() && !picture.size().isEmpty()) {
            const QRect box = fittedSamplePicture(a, b, picture.size());
            if (!box.isEmpty())
                painter.drawImage(box, picture);
            result.picture = picture.size();
        } else {
            drawCentred(painter, lineTextFont(QStringLiteral("Arial"), 9), QColor(255, 0, 0),
                        centre, QStringLiteral("SELECT IMAGE"));
        }
        break;
    }
    case lkRectangleMemo:
    case lkComponentLabel: {
        // Half the text height is both the indent from the left end and the rise above the middle:
        // at height 16 the text starts at (64, 31).
        const int th = QFontMetrics(font).height() / 2;
        drawTextAt(painter, font, colour, QPoint(a.x() + th, centre.y() - th),
                   memoSampleText(s.memoFirstLine));
        break;
    }
    case lkPlanMeasurements:
        drawCentred(painter, font, colour, centre, QStringLiteral("W x L = A"));
        break;
    default:
        break;
    }
    return result;
}
