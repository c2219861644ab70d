// The arithmetic of placing and dropping plan items, as functions of plain numbers: the buttons
// and keys of a press, the snap step, the press position of a new item, the drop position of a
// dragged one and the end that follows a component. The placing, line and frame tools share them.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <Qt>

inline constexpr int LineEndSize = 16;
inline constexpr int MarkerSize = 25;
// What a drop keeps clear of a scroll bar that is shown.
inline constexpr int ScrollBarAllowance = 18;
// The line kind of an image item, a memo box, a cable path, a label and a measurement item.
inline constexpr int ImageItemKind = 8;
inline constexpr int MemoItemKind = 9;
inline constexpr int CablePathKind = 10;
inline constexpr int LabelLineKind = 11;
inline constexpr int MeasurementItemKind = 12;

// The buttons and keys of a mouse event as the press and release rules test them: "exactly
// Shift with the left button" means Shift and the left button held and nothing else.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool left = false;
    bool right = false;
    bool middle = false;
    bool doubleClick = false;
    bool operator==(const ShiftState&) const = default;
};
ShiftState shiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                        bool doubleClick = false);
inline bool exactlyLeftWith(const ShiftState& s, bool shift, bool ctrl, bool alt) {
    return s == ShiftState{shift, ctrl, alt, true, false, false, false};
}
inline bool exactlyShiftKey(const ShiftState& s) {
    return s == ShiftState{true, false, false, false, false, false, false};
}
inline bool exactlyRightButton(const ShiftState& s) {
    return s == ShiftState{false, false, false, false, true, false, false};
}

// Where a press at plan point press places a new item of side glyph: the plan position (the
// press less half the side, kept within 0 and the page's right and bottom edge) and the snapped
// shown position at which its picture stands.
struct PlacementSpot {
    QPoint clamped; // plan coordinates before snapping
    QPoint shown;   // picture position in the viewport
    QPoint plan;    // shown + scroll: the stored location
};
PlacementSpot placementSpot(QPoint press, int glyph, QSize page, QPoint scroll, int step);

// The offset of a new line's second end from its first: 16 on both axes, or for an image item
// the image's size limited to a third of the visible plan.
QPoint secondEndOffset(int kind, QSize imageSize, QSize viewport);

// The scroll-bar allowance of one axis: 18 while the range exceeds the viewport.
int scrollAllowanceOf(int range, int viewport);
// A release within [0, w] x [0, h] of the press corner keeps the item where it was.
bool dropStaysInPlace(int dx, int dy, int w, int h);
// One axis of a drop: the shown position location + delta - scroll, kept within [0, high]
// (no upper limit when high is unbounded), then snapped.
inline constexpr int Unbounded = 1 << 30;
int droppedShown(int location, int delta, int scroll, int high, int step);
// A 16-pixel line end centred on a component of side glyph at location.
QPoint attachedEndLocation(QPoint componentLocation, int glyph);
