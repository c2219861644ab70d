#include "cabling/line_end_tool.h"

#include "common/shared_numbers.h"
#include "plan/drop_rules.h"
#include "plan/plan_page.h"

void LineEndTool::pressSurface(PlanPage& page, const PlanMouse& m) {
    host_.PlaceLineWithMouseDown(page, m.button, shiftStateOf(m.buttons | m.button, m.modifiers),
                                 m.planPos);
}

PlacedItemTool::State LineEndTool::pressItem(PlanPage& page, const PlanMouse& m) {
    // The frame handles rest while lines are drawn (the press still tells about an open cable
    // paths window).
    if (m.tag < 0) {
        host_.beginPlanItemPress(m.sender, m.pos);
        return State::Idle;
    }
    if (m.button != Qt::LeftButton) {
        host_.deleteWithPress(page, m.sender, false);
        return State::Idle;
    }
    if (!isLineEndPicture(m.name)) {
        host_.SetLineDrawMode("OFF");
        handOver(page, m);
        return State::Idle;
    }
    host_.startLineEndDrag();
    return State::Dragging;
}

void LineEndTool::drop(PlanPage& page, const PlanMouse& m, const PlanDrop& d) {
    // A left release over the end it was pressed on is a click on it, taken before the drop.
    if (m.button == Qt::LeftButton && m.sender->rect().contains(m.pos))
        host_.SingleClickLine(m.sender);
    host_.dropLineEndGesture(page, d);
}
