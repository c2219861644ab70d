// What the component tool and the line-end tool share: the hover identification of placed items,
// the drag image that follows the pointer, double clicks, and the run of a gesture from its press
// to its release. A gesture also ends when its press opened a window or menu or freed the pressed
// picture, and when a move or a hover shows that the release went elsewhere: no state outlives
// its gesture.
#pragma once

#include "plan/plan_gesture.h"
#include "plan/plan_tool.h"
#include "plan/plan_tool_host.h"

class BandSelectionTool;
class FrameHandleTool;

class PlacedItemTool : public PlanTool {
public:
    enum class State {
        Idle,
        Dragging,      // a placed item (a component or a line end) is being dragged
        HandleGesture, // the frame handle tool has the gesture
        OpenSpace,     // the band selection tool has a gesture of the bare surface
    };
    State state() const { return state_; }

    void deactivate(PlanPage& page) override { cancel(page); }
    void press(PlanPage& page, const PlanMouse& m) override;
    void move(PlanPage& page, const PlanMouse& m) override;
    void release(PlanPage& page, const PlanMouse& m) override;
    void doubleClick(PlanPage& page, const PlanMouse& m) override;
    void enter(PlanPage& page, const PlanMouse& m) override;
    void leave(PlanPage& page, const PlanMouse& m) override;
    // Ends a gesture under way without its drop: the drag image goes.
    void cancel(PlanPage& page);

protected:
    // band: the tool of the surface's Shift and Ctrl gestures; handles: the tool that takes the
    // gestures begun on a frame handle (none where handles take no presses).
    PlacedItemTool(PlanToolContext context, BandSelectionTool& band, FrameHandleTool* handles)
        : data_(context.data), host_(context.host), band_(band), handles_(handles) {}

    // A press on the plan's bare surface.
    virtual void pressSurface(PlanPage& page, const PlanMouse& m) = 0;
    // A press on a placed item (its press steps done) or a handle; the gesture it began.
    virtual State pressItem(PlanPage& page, const PlanMouse& m) = 0;
    // The release of a dragged item on itself.
    virtual void drop(PlanPage& page, const PlanMouse& m, const PlanDrop& d) = 0;
    // A press that switched the mode goes on in the page's new tool.
    void handOver(PlanPage& page, const PlanMouse& m) const;

    ProjectData& data_;
    PlanToolHost& host_;
    BandSelectionTool& band_;
    FrameHandleTool* handles_;

private:
    State state_ = State::Idle;
    PlanGesture gesture_;
};
