// The drop of a frame handle or the legend corner over the plan's row and the fake plan view.
#include "plan/frame_handle_drop.h"

#include "support/plan_rows.h"

#include <gtest/gtest.h>

namespace {

// Runs dropFrameHandle over a table of drops and checks its return value, the picture's new place
// in the view and, for a move, the coordinates in the plan row. Each case builds its own PlanRows,
// so no row, picture or scroll carries over to the next. A case that does not move ends after the
// view check.
TEST(FrameHandleDrop, HandlesLandOnThePageAndInTheRow) {
    struct Case {
        const char* name;
        int handle;
        // Unclamped, the picture lands at start plus release minus the grab point {12, 12}: 56 + 5
        // - 12 = 49 and 48 + 20 - 12 = 56.
        QPoint release;
        QPoint scroll;
        QSize allowance;
        bool moved;
        QPoint shown; // where its picture stands, less the scroll
    } cases[] = {
        {"released within its box", FrameTopLeftHandle, {37, 12}, {}, {}, false, {56, 48}},
        {"7 left and 8 down", FrameTopLeftHandle, {5, 20}, {}, {}, true, {49, 56}},
        {"kept on the page", FrameTopLeftHandle, {2000, 2000}, {}, {18, 18}, true, {777, 577}},
        {"the bottom-right handle may leave it",
         FrameBottomRightHandle,
         {2000, 2000},
         {},
         {},
         true,
         {2044, 2036}},
        {"but not left of the page", FrameBottomRightHandle, {-200, 20}, {}, {}, true, {0, 56}},
        {"scrolled: the row holds plan positions",
         FrameTopLeftHandle,
         {5, 20},
         {20, 10},
         {},
         true,
         {29, 46}},
        {"the legend corner's box is its picture",
         LegendCornerHandle,
         {150, 80},
         {},
         {},
         false,
         {56, 48}},
        {"the legend corner moves past its box",
         LegendCornerHandle,
         {250, 20},
         {},
         {},
         true,
         {294, 56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanRows rows;
        rows.addPlan(1);
        rows.plans->edit();
        // Starts non-empty so that a cleared state can be told from a kept one.
        rows.plans->setValue("FrameState", "Screen");
        rows.plans->post();
        const QString name = frameHandleName(c.handle);
        rows.addPicture(name, c.handle, {56, 48}, 25);
        if (c.handle == LegendCornerHandle)
            rows.view.resizeItem(name, QSize(200, 100));
        rows.view.scroll = c.scroll;
        // An allowance left as {} is QSize's default of -1 by -1, which expandedTo raises to 0 by
        // 0.
        const PlanDrop drop{c.release, {12, 12}, 1, c.allowance.expandedTo(QSize(0, 0))};
        EXPECT_EQ(dropFrameHandle(*rows.plans, rows.view, c.handle, drop), c.moved);
        EXPECT_EQ(rows.view.shownItemPosition(name), c.shown);
        if (!c.moved)
            continue;
        // The row is independent of scrolling: shown {29, 46} with scroll {20, 10} must be stored
        // as {49, 56}, as in the unscrolled case.
        const QPoint plan = c.shown + c.scroll;
        const char* x = c.handle == FrameTopLeftHandle       ? "CornerTLX"
                        : c.handle == FrameBottomRightHandle ? "CornerBRX"
                                                             : "LegendTLX";
        const char* y = c.handle == FrameTopLeftHandle       ? "CornerTLY"
                        : c.handle == FrameBottomRightHandle ? "CornerBRY"
                                                             : "LegendTLY";
        EXPECT_EQ(rows.plans->asInteger(x), plan.x());
        EXPECT_EQ(rows.plans->asInteger(y), plan.y());
        // The frame's state is given up by a moved frame handle, kept by the legend corner.
        EXPECT_EQ(rows.plans->asString("FrameState"),
                  c.handle == LegendCornerHandle ? "Screen" : "");
    }
}

} // namespace
