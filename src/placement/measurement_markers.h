// The rules of the measurement markers' menu: the cable path item's caption and state, what
// keeps the markers from being deleted, and the dimension text the line tool is preset with.
#pragma once

#include <QString>

class VirtualTable;

// The line kind of a rectangle with a text, which shows the marked dimension.
inline constexpr int RectangleTextKind = 6;

struct MarkerMenuItem {
    QString caption;
    bool enabled = false;
};
// "Cable Path Details - " and the plan's caption, enabled while the cable calculations window is
// closed, the markers stand apart and a marked dimension above 1 metre is set; without such a
// dimension it asks for one.
MarkerMenuItem cablePathDetailsItem(const QString& planCaption, bool calculationsShown,
                                    int markerDistance, double metres);

// Why the plan's markers cannot be deleted (its cable paths first, then its plan measurements),
// or empty when they can.
QString markerDeletionRefusal(const VirtualTable& lines, int plan);

// The text of the dimension item: the metres as plain number text and " mtrs".
QString dimensionText(double metres);
