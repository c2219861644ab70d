#include "plan/placed_item_tool.h"

#include "common/shared_numbers.h"
#include "plan/band_selection_tool.h"
#include "plan/frame_handle_tool.h"
#include "plan/plan_page.h"

namespace {

bool isDragImage(const PlanMouse& m) {
    return m.name == QLatin1String("MouseFollower");
}

} // namespace

void PlacedItemTool::press(PlanPage& page, const PlanMouse& m) {
    if (isDragImage(m))
        return;
    // A gesture whose release never came ends here.
    cancel(page);
    if (m.onSurface) {
        // Shift and Ctrl with the left button select with a band or scroll: they place nothing.
        if (BandSelectionTool::claims(m)) {
            band_.press(page, m);
            if (band_.state() != BandSelectionTool::State::Idle)
                state_ = State::OpenSpace;
            return;
        }
        pressSurface(page, m);
        return;
    }
    if (m.tag >= 0 && !host_.beginPlanItemPress(m.sender, m.pos))
        return;
    const PressWatch watch;
    const State begun = pressItem(page, m);
    if (begun == State::Idle)
        return;
    state_ = begun;
    gesture_ = {m.sender, m.name, m.tag, m.pos};
    // A press that opened a window or a menu, or freed its own picture, has lost its release.
    if (watch.grabTaken() || !gesture_.itemAlive(page))
        cancel(page);
}

void PlacedItemTool::move(PlanPage& page, const PlanMouse& m) {
    if (isDragImage(m))
        return;
    // A move with no button held during a gesture: the release went elsewhere.
    if (state_ != State::Idle && m.buttons == Qt::NoButton)
        cancel(page);
    if (state_ == State::HandleGesture)
        return handles_->move(page, m);
    if (state_ == State::OpenSpace)
        return band_.move(page, m);
    if (m.onSurface) {
        // With no button held the drag image of a chosen type follows the pointer.
        if (m.buttons == Qt::NoButton)
            host_.MoveComponentImageToFollowMouse(page, m.sender, m.planPos);
        return;
    }
    host_.MoveComponentImageToFollowMouse(page, m.sender, m.pos);
}

void PlacedItemTool::release(PlanPage& page, const PlanMouse& m) {
    if (isDragImage(m))
        return;
    // Every release on the bare surface ends its open-space gesture, begun or not.
    if (m.onSurface && (state_ == State::Idle || state_ == State::OpenSpace)) {
        state_ = State::Idle;
        band_.release(page, m);
        return;
    }
    if (state_ == State::Idle)
        return;
    const State was = state_;
    const PlanGesture g = gesture_;
    state_ = State::Idle;
    gesture_ = {};
    if (was == State::HandleGesture)
        return handles_->release(page, m);
    // Only the release on the pressed item drops it.
    const auto d = g.isItem(m.sender) && g.itemAlive(page) ? planDropOfRelease(page, m, g.pressAt)
                                                           : std::nullopt;
    if (d)
        drop(page, m, *d);
    else
        host_.DeleteComponentImageToFollowMouse();
}

void PlacedItemTool::doubleClick(PlanPage&, const PlanMouse& m) {
    if (m.onSurface || isDragImage(m) || m.tag < 0)
        return;
    if (!isLineEndPicture(m.name))
        host_.DoubleClickComponent(m.sender);
    else
        host_.DoubleClickLine(m.sender);
}

void PlacedItemTool::enter(PlanPage& page, const PlanMouse& m) {
    if (isDragImage(m))
        return;
    // While a button is held the pressed item keeps the mouse: entering another one means the
    // gesture is over.
    const bool gestureOver = state_ == State::OpenSpace
                                 ? !m.onSurface
                                 : state_ != State::Idle && !gesture_.isItem(m.sender);
    if (gestureOver)
        cancel(page);
    if (m.onSurface)
        host_.SetMouseCursorOverPlan(page);
    else if (state_ == State::Idle)
        host_.IdentifyClickedPlacedComponent(m.sender);
}

void PlacedItemTool::leave(PlanPage& page, const PlanMouse& m) {
    if (isDragImage(m) || state_ != State::Idle)
        return;
    if (m.onSurface) {
        // Moving onto an item of the plan is not leaving the plan.
        if (!page.content()->underMouse())
            host_.SetMouseCursorNotOverPlan(page);
    } else {
        host_.UnIdentifyClickedPlacedComponent(m.sender);
    }
}

void PlacedItemTool::cancel(PlanPage& page) {
    const State was = state_;
    state_ = State::Idle;
    gesture_ = {};
    if (was == State::HandleGesture)
        handles_->cancel(page);
    else if (was == State::OpenSpace)
        band_.cancel(page);
    else if (was == State::Dragging)
        host_.DeleteComponentImageToFollowMouse();
}

void PlacedItemTool::handOver(PlanPage& page, const PlanMouse& m) const {
    if (PlanTool* next = page.tool(); next && next != this)
        next->press(page, m);
}
