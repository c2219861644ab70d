// Colours as stored in the program's files: 0x00BBGGRR integers, and system colours 0xFF0000nn.
#pragma once

#include <QColor>
#include <QtGlobal>

// A stored colour to a QColor; system colours map to the palette of the running desktop.
QColor colorFromStored(qint64 stored);

// A QColor to the stored 0x00BBGGRR form.
qint64 storedFromColor(const QColor& color);

bool isSystemColor(qint64 stored);

// Named stored values the program uses.
namespace StoredColor {
constexpr qint64 Black = 0x000000;
constexpr qint64 White = 0xFFFFFF;
constexpr qint64 Red = 0x0000FF;
constexpr qint64 Green = 0x008000;
constexpr qint64 Blue = 0xFF0000;
constexpr qint64 Yellow = 0x00FFFF;
constexpr qint64 BtnFace = 0xFF00000F;
constexpr qint64 Window = 0xFF000005;
constexpr qint64 WindowText = 0xFF000008;
} // namespace StoredColor
