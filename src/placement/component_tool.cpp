/*
 * Sorts presses on the plan by what lies under the pointer and passes them to the host, the frame
 * handles or the line-end tool. The State returned by pressItem says whether a gesture of this
 * tool or of a handle is now under way.
 */
#include "placement/component_tool.h"

#include "common/shared_numbers.h"
#include "plan/drop_rules.h"
#include "plan/frame_handle_tool.h"
#include "plan/plan_page.h"

void ComponentTool::pressSurface(PlanPage& page, const PlanMouse& m) {
    host_.PlaceComponentWithMouseDown(page, m.button,
                                      shiftStateOf(m.buttons | m.button, m.modifiers), m.planPos);
}

PlacedItemTool::State ComponentTool::pressItem(PlanPage& page, const PlanMouse& m) {
    // Negative tags belong to the frame handles and must be taken out before the button test, or a
    // press with another button on a handle would go to deletion.
    if (m.tag < 0) {
        handles_->press(page, m);
        return handles_->state() == FrameHandleTool::State::Dragging ? State::HandleGesture
                                                                     : State::Idle;
    }
    if (m.button != Qt::LeftButton) {
        host_.deleteWithPress(page, m.sender, true);
        return State::Idle;
    }
    if (isLineEndPicture(m.name)) {
        host_.SetLineDrawMode("ON");
        handOver(page, m);
        return State::Idle;
    }
    host_.startComponentDrag(shiftStateOf(m.buttons | m.button, m.modifiers));
    return State::Dragging;
}

void ComponentTool::drop(PlanPage& page, const PlanMouse&, const PlanDrop& d) {
    host_.dropComponentGesture(page, d);
}
