// The floating palette's stored place and state ("Top,Left,Width,Height,F|N,1|0") and where the
// component selector goes on the screen when the palette floats or comes back.
#pragma once

#include <QRect>
#include <QString>
#include <QVector>

inline const QString DefaultFloatingPaletteSpecs = QStringLiteral("130,150,338,675,N,1");

struct FloatingPaletteSpecs {
    int top = 130;
    int left = 150;
    int width = 338;
    int height = 675;
    bool floating = false;           // field 5: "F" floats, anything else is docked
    bool closeAfterSelection = true; // field 6: "1" checked, anything else unchecked

    QRect geometry() const { return QRect(left, top, width, height); }
};

// The six fields joined by ",".
QString composeFloatingPaletteSpecs(const FloatingPaletteSpecs& specs);
// The fields of a stored text; a number that is missing or not a whole number, or a width or
// height below 1, keeps the default's value, so a damaged setting still gives a usable window.
FloatingPaletteSpecs parseFloatingPaletteSpecs(const QString& text);

struct SelectorPlace {
    QRect geometry;
    bool pulledBack = false; // the one-monitor correction moved it
};

// Where the selector goes for a stored geometry. On a screen of exactly one monitor a left
// beyond the main window's width is pulled back by that width (the place was recorded on a
// second monitor). Then the window is made no larger than the screen (available area) that holds
// its top-left corner, or the first screen when none does, and moved wholly onto it.
SelectorPlace placeSelector(const QRect& stored, int mainWindowWidth, int monitorCount,
                            const QVector<QRect>& screens);
