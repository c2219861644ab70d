// The plan tool of the frame handles and the legend corner: a press on one starts its drag (the
// right button alone opens its menu instead), and the release on it drops it. The component tool
// hands it the gestures that begin on a handle.
#pragma once

#include "plan/plan_gesture.h"
#include "plan/plan_tool.h"
#include "plan/plan_tool_host.h"

class FrameHandleTool : public PlanTool {
public:
    explicit FrameHandleTool(PlanToolContext context) : host_(context.host) {}

    enum class State { Idle, Dragging };
    State state() const { return state_; }
    // The handle being dragged (FrameHandle), 0 when none.
    int handle() const { return state_ == State::Dragging ? gesture_.tag : 0; }

    void deactivate(PlanPage& page) override { cancel(page); }
    void press(PlanPage& page, const PlanMouse& m) override;
    void move(PlanPage& page, const PlanMouse& m) override;
    void release(PlanPage& page, const PlanMouse& m) override;
    // Ends a drag without its drop: the drag image goes.
    void cancel(PlanPage& page);

private:
    PlanToolHost& host_;
    State state_ = State::Idle;
    PlanGesture gesture_;
};
