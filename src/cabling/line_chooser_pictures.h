// The item chooser's two illustrations, drawn in code: the kinds of item, and the two ways of
// selecting a group of components.
#pragma once

#include <QImage>

// 170 x 321: corner, direct and dog-leg lines between small component symbols, a rectangle, a
// rectangle with a text, a bold text, a connection curve and an image.
QImage sampleLinesPicture();
// 170 x 242: Ctrl with the pointer, Shift with the pointer, and a dashed red rectangle about
// several component symbols.
QImage selectMethodsPicture();
