// Line draw mode as plain rules: the mode a switch text leads to, where the line configuration
// window stands while drawing, and the pictures of highlighted ends and the toolbar button.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

// 1 for "ON", 0 for "OFF", the other mode for "TOGGLE" (exact texts); any other text keeps the
// current mode (current: 0 off, anything else on).
int nextLineDrawMode(int current, const QString& mode);

// The highlighted line end: a bordered square with a large, thick red cross (16 x 16).
QImage highlightedLineEndPicture();
// The toolbar button's picture while line drawing is off or on.
QImage lineDrawButtonPicture(bool on);
