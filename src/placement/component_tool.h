// The plan tool while line drawing is off: a press on the bare plan places the chosen type; a
// left press on a component drags it (after its copy or type pick), any other press deletes it;
// a left press on a line end switches line drawing on and the line-end tool takes the press;
// the frame handles and the legend corner go to the frame handle tool.
#pragma once

#include "plan/placed_item_tool.h"

class ComponentTool : public PlacedItemTool {
public:
    ComponentTool(PlanToolContext context, BandSelectionTool& band, FrameHandleTool& handles)
        : PlacedItemTool(context, band, &handles) {}

protected:
    void pressSurface(PlanPage& page, const PlanMouse& m) override;
    State pressItem(PlanPage& page, const PlanMouse& m) override;
    void drop(PlanPage& page, const PlanMouse& m, const PlanDrop& d) override;
};
