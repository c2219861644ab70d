// Palette button sizes and captions.
#include "catalogue/palette_layout.h"

#include <algorithm>

int paletteButtonWidthFor(int paletteWidth) {
    return std::min(paletteWidth - 20, 200);
}

QString fitPaletteCaption(const QString& text, int buttonWidth, int glyphHeight,
                          const std::function<int(const QString&)>& textWidth) {
    const int room = buttonWidth - glyphHeight - 24;
    QString caption = text;
    while (!caption.isEmpty() && textWidth(caption) >= room)
        caption.chop(1);
    // A blank has a width, so padding always ends; the guard keeps a zero-width font from looping.
    while (textWidth(caption) < room && caption.size() < 1000)
        caption += QLatin1Char(' ');
    return caption;
}

QSize PaletteFlowLayout::sizeHint() const {
    // One column, as the docked palette shows it.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* item = itemAt(i);
        if (item->isEmpty())
            continue;
        width = std::max(width, item->sizeHint().width());
        height += item->sizeHint().height();
        ++shown;
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(),
                 height + std::max(0, shown - 1) * spacing() + m.top() + m.bottom());
}

QSize PaletteFlowLayout::minimumSize() const {
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}
