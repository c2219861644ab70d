#include "placement/component_tool.h"

#include "common/shared_numbers.h"
#include "placement/placement_rules.h"
#include "plan/frame_handle_tool.h"
#include "plan/plan_page.h"
#include "shell/main_form.h"

void ComponentTool::pressSurface(PlanPage& page, const PlanMouse& m) {
    form_->PlaceComponentWithMouseDown(page, m.button,
                                       shiftStateOf(m.buttons | m.button, m.modifiers), m.planPos);
}

PlacedItemTool::State ComponentTool::pressItem(PlanPage& page, const PlanMouse& m) {
    if (m.tag < 0) {
        handles_->press(page, m);
        return handles_->state() == FrameHandleTool::State::Dragging ? State::HandleGesture
                                                                     : State::Idle;
    }
    if (m.button != Qt::LeftButton) {
        form_->deleteWithPress(page, m.sender, true);
        return State::Idle;
    }
    if (m.tag >= FirstLineEndTag) {
        form_->SetLineDrawMode("ON");
        handOver(page, m);
        return State::Idle;
    }
    form_->startComponentDrag(shiftStateOf(m.buttons | m.button, m.modifiers));
    return State::Dragging;
}

void ComponentTool::drop(PlanPage& page, const PlanMouse&, const PlanDrop& d) {
    form_->dropComponentGesture(page, d);
}
