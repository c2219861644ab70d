/*
 * Converts the palette's settings to and from one line of text, and fits a stored window rectangle
 * onto the screens present now. Reading and writing must keep the same field order, since fields
 * are known by position alone.
 */
#include "catalogue/floating_palette.h"

#include <QStringList>
#include <algorithm>
#include <limits>

QString composeFloatingPaletteSpecs(const FloatingPaletteSpecs& specs) {
    return QStringList{QString::number(specs.top),
                       QString::number(specs.left),
                       QString::number(specs.width),
                       QString::number(specs.height),
                       specs.floating ? QStringLiteral("F") : QStringLiteral("N"),
                       specs.closeAfterSelection ? QStringLiteral("1") : QStringLiteral("0")}
        .join(QLatin1Char(','));
}

FloatingPaletteSpecs parseFloatingPaletteSpecs(const QString& text) {
    FloatingPaletteSpecs specs;
    const QStringList fields = text.split(QLatin1Char(','));
    const auto field = [&](int n) {
        return n < fields.size() ? fields.at(n).trimmed() : QString();
    };
    // A rejected value leaves the default in place: "10,abc,0,600" gives top 10, left 150, width
    // 338 and height 600. Negative positions are accepted.
    const auto number = [&](int n, int& into, int lowest) {
        bool ok = false;
        const int value = field(n).toInt(&ok);
        if (ok && value >= lowest)
            into = value;
    };
    number(0, specs.top, std::numeric_limits<int>::min());
    number(1, specs.left, std::numeric_limits<int>::min());
    number(2, specs.width, 1);
    number(3, specs.height, 1);
    specs.floating = field(4) == QLatin1String("F");
    // A missing field counts as unchecked here, although the struct's own default is checked.
    specs.closeAfterSelection = field(5) == QLatin1String("1");
    return specs;
}

SelectorPlace placeSelector(const QRect& stored, int mainWindowWidth, int monitorCount,
                            const QVector<QRect>& screens) {
    SelectorPlace place{stored, false};
    // With a main window 1920 wide, a stored left of 2000 becomes 80.
    if (stored.left() > mainWindowWidth && monitorCount == 1) {
        place.geometry.moveLeft(stored.left() - mainWindowWidth);
        place.pulledBack = true;
    }
    if (screens.isEmpty())
        return place;
    // The screen that holds the window's top-left corner, else the first: the window is made to
    // fit its working area and moved onto it, so no part of the palette is off the screen.
    const QPoint corner = place.geometry.topLeft();
    const auto holder = std::find_if(screens.begin(), screens.end(),
                                     [&](const QRect& s) { return s.contains(corner); });
    const QRect& s = holder != screens.end() ? *holder : screens.first();
    // The size is cut down before the move, because std::clamp needs an upper bound not below the
    // lower one. On a screen from 0 to 1920, a 338 wide window at 1800 moves to 1582.
    const int w = std::min(place.geometry.width(), s.width());
    const int h = std::min(place.geometry.height(), s.height());
    place.geometry = QRect(std::clamp(corner.x(), s.left(), s.left() + s.width() - w),
                           std::clamp(corner.y(), s.top(), s.top() + s.height() - h), w, h);
    return place;
}
