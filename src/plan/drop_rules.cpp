/*
 * Turns mouse input and sizes into item positions using its arguments alone, with no widget or
 * table read or changed. A position is first kept within its limits and then snapped, so the
 * limits hold for the value before snapping. Scroll is subtracted to pass from plan to shown
 * coordinates and added to go back.
 */
#include "plan/drop_rules.h"

#include "common/number_text.h"
#include "plan/plan_geometry.h"

#include <algorithm>

ShiftState shiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                        bool doubleClick) {
    ShiftState s;
    s.shift = modifiers.testFlag(Qt::ShiftModifier);
    s.ctrl = modifiers.testFlag(Qt::ControlModifier);
    s.alt = modifiers.testFlag(Qt::AltModifier);
    s.left = buttons.testFlag(Qt::LeftButton);
    s.right = buttons.testFlag(Qt::RightButton);
    s.middle = buttons.testFlag(Qt::MiddleButton);
    s.doubleClick = doubleClick;
    return s;
}

PlacementSpot placementSpot(QPoint press, int glyph, QSize page, QPoint scroll, int step) {
    auto axis = [glyph](int v, int extent, int pos) {
        v -= glyph / 2;
        if (v < 0)
            v = 0;
        // This limit comes after the one at 0 and wins over it: an extent of 10 with a glyph of 16
        // and no scroll gives -6.
        if (v > extent - glyph + pos)
            v = extent - glyph + pos;
        return v;
    };
    PlacementSpot spot;
    spot.clamped = QPoint(axis(press.x(), page.width(), scroll.x()),
                          axis(press.y(), page.height(), scroll.y()));
    spot.shown = QPoint(snapToGrid(spot.clamped.x() - scroll.x(), step),
                        snapToGrid(spot.clamped.y() - scroll.y(), step));
    spot.plan = spot.shown + scroll;
    return spot;
}

QPoint secondEndOffset(int kind, QSize imageSize, QSize viewport) {
    if (kind != ImageItemKind)
        return QPoint(LineEndSize, LineEndSize);
    return QPoint(std::min(imageSize.width(), viewport.width() / 3),
                  std::min(imageSize.height(), viewport.height() / 3));
}

int scrollAllowanceOf(int range, int viewport) {
    return range > viewport ? ScrollBarAllowance : 0;
}

bool dropStaysInPlace(int dx, int dy, int w, int h) {
    // The bounds themselves count as inside, while a move of one pixel left or up does not.
    return dx >= 0 && dx <= w && dy >= 0 && dy <= h;
}

int droppedShown(int location, int delta, int scroll, int high, int step) {
    int v = location + delta - scroll;
    if (v < 0)
        v = 0;
    if (high != Unbounded && v > high)
        v = high;
    return snapToGrid(v, step);
}

QPoint attachedEndLocation(QPoint componentLocation, int glyph) {
    // A glyph of 32 shifts the end by 8 on both axes, one of 10 by -3.
    const int d = (glyph - LineEndSize) / 2;
    return componentLocation + QPoint(d, d);
}
