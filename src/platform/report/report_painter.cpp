/*
 * Draws a page's display items, given in millimetres, as QPainter calls in device dots.
 * paintDisplayPage saves the painter, sets its hints, passes the items in list order to one
 * PagePainter and restores the painter, so a later item covers an earlier one. PagePainter holds
 * the scale and the origin, and item positions go through at() before they reach the painter. The
 * last two functions turn a millimetre page size into a page layout and a size in dots.
 */
#include "platform/report/report_painter.h"

#include "platform/report/report_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {

// Keeps a reference to the painter, which must outlive it. Pens, brushes and fonts stay set from
// one item to the next, so each drawing method sets those it depends on.
class PagePainter {
public:
    // The scale is dots per millimetre: at 254 dpi it is 10, so 20 mm lies 200 dots from the
    // origin.
    PagePainter(QPainter& painter, double dpi, QPointF origin)
        : p_(painter), scale_(dpi / 25.4), origin_(origin) {}

    QPointF at(QPointF mm) const { return origin_ + mm * scale_; }
    QRectF at(const QRectF& mm) const {
        return QRectF(at(mm.topLeft()), QSizeF(mm.width() * scale_, mm.height() * scale_));
    }
    double dots(double mm) const { return mm * scale_; }

    void draw(const DisplayItem& item) {
        switch (item.kind) {
        case DisplayItem::Kind::Text:
            text(item);
            break;
        case DisplayItem::Kind::Line:
            line(item);
            break;
        case DisplayItem::Kind::Rect:
            rect(item);
            break;
        case DisplayItem::Kind::Picture:
            picture(item);
            break;
        case DisplayItem::Kind::Link:
            break; // the text items carry their links
        }
    }

private:
    QPen pen(const DisplayItem& item) const {
        QPen pen(item.penColour);
        // Qt draws a pen of width 0 one pixel wide at any scale; the floor keeps a very thin pen
        // from becoming one.
        pen.setWidthF(qMax(0.01, dots(item.penWidth)));
        pen.setStyle(item.penStyle);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    void line(const DisplayItem& item) {
        if (item.penWidth <= 0)
            return;
        p_.setPen(pen(item));
        p_.drawLine(at(item.rect.topLeft()), at(item.rect.bottomRight()));
    }

    void rect(const DisplayItem& item) {
        const QRectF r = at(item.rect);
        // The fill goes first because the border is centred on the edge and half its width lies
        // over the fill. An invalid colour means no fill.
        if (item.fill.isValid())
            p_.fillRect(r, item.fill);
        if (item.penWidth > 0) {
            p_.setPen(pen(item));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(r);
        }
    }

    void picture(const DisplayItem& item) {
        if (item.image.isNull())
            return;
        QRectF target = at(item.rect);
        // A 400 x 200 picture in a target of 100 x 100 dots becomes 100 x 50, centred with 25 dots
        // free above and below.
        if (item.keepAspect) {
            const QSizeF fitted =
                QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted);
        }
        p_.drawImage(target, item.image);
    }

    void text(const DisplayItem& item) {
        const QFont font = ReportText::qfont(item.font);
        p_.setFont(font);
        p_.setPen(item.colour);
        const QFontMetricsF fm(font, p_.device());
        const QRectF r = at(item.rect);
        // Half the leading goes above the ascent: with a leading of 4 and an ascent of 30 the
        // baseline is 32 dots below the top.
        const double baseline = r.top() + fm.leading() / 2 + fm.ascent();
        const double width = fm.horizontalAdvance(item.text);
        if (item.align == TextAlign::Justify) {
            const QStringList words = item.text.split(' ', Qt::SkipEmptyParts);
            double total = 0;
            for (const QString& word : words)
                total += fm.horizontalAdvance(word);
            // The room left over is shared between the words: 500 dots with three words of 440 in
            // total give two gaps of 30. A single word, or a gap narrower than a space, falls
            // through and is drawn from the left edge.
            const double gap = words.size() > 1 ? (r.width() - total) / (words.size() - 1) : 0;
            if (words.size() > 1 && gap >= fm.horizontalAdvance(' ')) {
                double x = r.left();
                for (const QString& word : words) {
                    run(QPointF(x, baseline), word, font, item.url);
                    x += fm.horizontalAdvance(word) + gap;
                }
                return;
            }
        }
        double x = r.left();
        if (item.align == TextAlign::Right)
            x = r.right() - width;
        else if (item.align == TextAlign::Center)
            x = r.left() + (r.width() - width) / 2;
        run(QPointF(x, baseline), item.text, font, item.url);
    }

    // A linked run goes through a text layout whose anchor format the PDF writer turns into a
    // link annotation over the run.
    void run(QPointF baseline, const QString& text, const QFont& font, const QString& url) {
        if (url.isEmpty()) {
            p_.drawText(baseline, text);
            return;
        }
        QTextLayout layout(text, font, p_.device());
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorHref(url);
        format.setForeground(p_.pen().color());
        layout.setFormats({QTextLayout::FormatRange{0, int(text.size()), format}});
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // A layout is placed by its top and drawText by its baseline, so the ascent is taken off
        // to put linked and plain runs on the same baseline.
        layout.draw(&p_, QPointF(baseline.x(), baseline.y() - line.ascent()));
    }

    QPainter& p_;
    double scale_;
    QPointF origin_;
};

} // namespace

void paintDisplayPage(QPainter& painter, const DisplayPage& page, double dpi, QPointF originPx) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PagePainter draw(painter, dpi, originPx);
    for (const DisplayItem& item : page.items)
        draw.draw(item);
    painter.restore();
}

QPageLayout pageLayoutFor(const QSizeF& sizeMm) {
    const bool landscape = sizeMm.width() > sizeMm.height();
    // The paper is given upright and the orientation turns it: 297 x 210 becomes 210 x 297 with
    // Landscape. A square page counts as portrait.
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSize pageSizeInDots(const QSizeF& sizeMm, double dpi) {
    return QSize(qRound(sizeMm.width() * dpi / 25.4), qRound(sizeMm.height() * dpi / 25.4));
}
