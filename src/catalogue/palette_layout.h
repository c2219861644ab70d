// Sizes and caption fitting of the palette buttons.
#pragma once

#include <QString>
#include <functional>

// The palette's width less 20 pixels, at most 200.
int paletteButtonWidthFor(int paletteWidth);

// The caption fitted to the room left beside the glyph (button width - glyph height - 24): cut
// from its end until it is narrower than the room, then padded with blanks until it is not.
QString fitPaletteCaption(const QString& text, int buttonWidth, int glyphHeight,
                          const std::function<int(const QString&)>& textWidth);
