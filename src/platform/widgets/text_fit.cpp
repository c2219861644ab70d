#include "platform/widgets/text_fit.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

namespace {

// The frame and the document's margin on either side of the text.
int textMargins(const QPlainTextEdit* box) {
    return 2 * (box->frameWidth() + int(box->document()->documentMargin()));
}

} // namespace

int wholeTextWidth(const QPlainTextEdit* box) {
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (const QString& line : box->toPlainText().split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // A scroll bar's width and two characters spare keep the layout from wrapping a line its
    // rounding finds a pixel too long.
    return widest + textMargins(box) + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
           2 * metrics.averageCharWidth();
}

int wholeTextHeight(const QPlainTextEdit* box, int width) {
    const QFontMetrics metrics(box->font());
    const int margins = textMargins(box);
    const QRect room(0, 0, (width < 0 ? box->width() : width) - margins, QWIDGETSIZE_MAX / 2);
    // The box scrolls by whole lines: a line's room more keeps the last one from starting a page.
    int height = margins + metrics.lineSpacing();
    for (const QString& line : box->toPlainText().split('\n'))
        height += std::max(metrics.lineSpacing(),
                           metrics.boundingRect(room, Qt::TextWordWrap, line).height());
    return height;
}
