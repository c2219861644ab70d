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
