// The plan tool of component placement: a press on a plan's bare surface places the chosen type
// (or a new line in line mode); a press on a placed item starts its drag, copy, type pick or
// deletion, and its release drops it. The tool only turns the page's mouse events into the main
// window's handlers; the rules live in placement_rules.h.
#pragma once

#include "plan/plan_tool.h"

class TfmMainForm;

class PlacementTool : public PlanTool {
public:
    explicit PlacementTool(TfmMainForm* form) : form_(form) {}

    // While a button is held on an item the gesture belongs to it: Idle, or Dragging that item.
    enum class State { Idle, Dragging };
    State state() const { return state_; }

    void deactivate(PlanPage& page) override;
    void press(PlanPage& page, const PlanMouse& m) override;
    void move(PlanPage& page, const PlanMouse& m) override;
    void release(PlanPage& page, const PlanMouse& m) override;
    void doubleClick(PlanPage& page, const PlanMouse& m) override;
    void enter(PlanPage& page, const PlanMouse& m) override;
    void leave(PlanPage& page, const PlanMouse& m) override;

private:
    static bool isDragImage(const PlanMouse& m);
    TfmMainForm* form_;
    State state_ = State::Idle;
};
