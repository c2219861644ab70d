#include "plan/frame_handle_tool.h"

#include "plan/drop_rules.h"
#include "plan/frame_handle_drop.h"
#include "plan/plan_page.h"

void FrameHandleTool::press(PlanPage& page, const PlanMouse& m) {
    cancel(page);
    if (m.tag >= 0 || !host_.beginPlanItemPress(m.sender, m.pos))
        return;
    // The right button alone opens the legend menu on the legend corner, the frame menu on a
    // frame handle: the menu takes the mouse, so no drag begins.
    if (exactlyRightButton(shiftStateOf(m.buttons | m.button, m.modifiers))) {
        host_.SetLineDrawMode("OFF");
        host_.popupHandleMenu(m.tag, page.shownItemPosition(m.name) + QPoint(30, 25));
        return;
    }
    host_.CreateComponentImageToFollowMouse(m.tag == LegendCornerHandle ? "LegendCornerMove"
                                            : m.tag == FrameBottomRightHandle
                                                ? "BottomRightCornerMove"
                                                : "TopLeftCornerMove");
    state_ = State::Dragging;
    gesture_ = {m.sender, m.name, m.tag, m.pos};
}

void FrameHandleTool::move(PlanPage& page, const PlanMouse& m) {
    if (state_ != State::Dragging)
        return;
    // A move with no button held: the release went elsewhere.
    if (m.buttons == Qt::NoButton)
        return cancel(page);
    if (gesture_.isItem(m.sender))
        host_.MoveComponentImageToFollowMouse(page, m.sender, m.pos);
}

void FrameHandleTool::release(PlanPage& page, const PlanMouse& m) {
    if (state_ != State::Dragging)
        return;
    const PlanGesture g = gesture_;
    state_ = State::Idle;
    gesture_ = {};
    const auto drop = g.isItem(m.sender) && g.itemAlive(page)
                          ? planDropOfRelease(page, m, g.pressAt)
                          : std::nullopt;
    if (drop)
        host_.dropMarkerGesture(page, g.tag, *drop);
    else
        host_.DeleteComponentImageToFollowMouse();
}

void FrameHandleTool::cancel(PlanPage&) {
    if (state_ == State::Idle)
        return;
    state_ = State::Idle;
    gesture_ = {};
    host_.DeleteComponentImageToFollowMouse();
}
