/*
 * Turns the release of a dragged handle into a new position, on screen and in the plan's row. The
 * item is found by the name its handle number maps to, its move is worked out in shown
 * coordinates, and the scroll offset is added back only for storing.
 */
#include "plan/frame_handle_drop.h"

#include "plan/drop_rules.h"
#include "plan/plan_view.h"
#include "platform/table/virtual_table.h"

QString frameHandleName(int handle) {
    switch (handle) {
    case FrameTopLeftHandle:
        return QStringLiteral("ExportTopLeft");
    case FrameBottomRightHandle:
        return QStringLiteral("ExportBottomRight");
    // Every other number lands here, LegendCornerHandle included.
    default:
        return QStringLiteral("LegendCorner");
    }
}

bool dropFrameHandle(VirtualTable& plans, PlanView& view, int handle, const PlanDrop& drop) {
    const QString name = frameHandleName(handle);
    if (!view.hasItem(name))
        return false;
    const QPoint scroll = view.scrollPosition();
    const QSize page = view.pageSize();
    const QRect rect = view.itemRect(name);
    // A release at (40, 12) gives a move of 28 across and 0 down.
    const int dx = drop.release.x() - 12;
    const int dy = drop.release.y() - 12;
    // The legend is tested against its whole size, the frame handles against the marker square.
    const QSize box = handle == LegendCornerHandle ? rect.size() : QSize(MarkerSize, MarkerSize);
    if (dropStaysInPlace(dx, dy, box.width(), box.height()))
        return false;
    const QPoint shown = rect.topLeft() - scroll;
    // The bottom-right handle may leave the visible page; the others stay on it.
    const bool free = handle == FrameBottomRightHandle;
    // Only the upper limits are lifted for the bottom-right handle; the lower limit of 0 holds for
    // all.
    const int highX = free ? Unbounded : page.width() - MarkerSize - drop.allowance.width();
    const int highY = free ? Unbounded : page.height() - MarkerSize - drop.allowance.height();
    const QPoint n(droppedShown(shown.x(), dx, 0, highX, drop.step),
                   droppedShown(shown.y(), dy, 0, highY, drop.step));
    view.moveItemShown(name, n);
    // If the plan has no row, the item has still moved and the result is still true, but nothing
    // is stored.
    if (plans.locate("TabSheetNumber", view.planNumber())) {
        plans.edit();
        const char* fx = handle == FrameTopLeftHandle       ? "CornerTLX"
                         : handle == FrameBottomRightHandle ? "CornerBRX"
                                                            : "LegendTLX";
        const char* fy = handle == FrameTopLeftHandle       ? "CornerTLY"
                         : handle == FrameBottomRightHandle ? "CornerBRY"
                                                            : "LegendTLY";
        // Stored positions include the scroll: shown x 50 with a scroll of 200 is saved as 250.
        plans.setValue(fx, n.x() + scroll.x());
        plans.setValue(fy, n.y() + scroll.y());
        if (handle != LegendCornerHandle)
            plans.setValue("FrameState", QString());
        plans.post();
    }
    return true;
}
