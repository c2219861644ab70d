// The plan tool while line drawing is on: a press on the bare plan draws a new line; a left press
// on a line end drags it, any other press deletes the line; a left press on a component switches
// line drawing off and the component tool takes the press. Frame handles take no presses.
#pragma once

#include "plan/placed_item_tool.h"

class LineEndTool : public PlacedItemTool {
public:
    LineEndTool(PlanToolContext context, BandSelectionTool& band)
        : PlacedItemTool(context, band, nullptr) {}

protected:
    void pressSurface(PlanPage& page, const PlanMouse& m) override;
    State pressItem(PlanPage& page, const PlanMouse& m) override;
    void drop(PlanPage& page, const PlanMouse& m, const PlanDrop& d) override;
};
