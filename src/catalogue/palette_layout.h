// Sizes and caption fitting of the palette buttons.
#pragma once

#include "platform/widgets/flow_layout.h"

#include <QString>
#include <functional>

// The palette's width less 20 pixels, at most 200.
int paletteButtonWidthFor(int paletteWidth);

// The caption fitted to the room left beside the glyph (button width - glyph height - 24): cut
// from its end until it is narrower than the room, then padded with blanks until it is not.
QString fitPaletteCaption(const QString& text, int buttonWidth, int glyphHeight,
                          const std::function<int(const QString&)>& textWidth);

// The flow of a palette page: its buttons left to right in rows as wide as the page, so a wider
// floating palette shows more columns. It asks for no more room than its margins: a narrower
// page fits its buttons to its width, and a page too short for its buttons cuts them off (the
// load lists such pages). It has no height for width: the window's least height must not grow
// with the buttons.
class PaletteFlowLayout : public FlowLayout {
public:
    explicit PaletteFlowLayout(QWidget* parent = nullptr) : FlowLayout(parent) {}

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return false; }
    int heightForWidth(int) const override { return -1; }
};
