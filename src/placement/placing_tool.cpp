#include "placement/placing_tool.h"

#include "placement/placement_rules.h"
#include "plan/plan_page.h"
#include "shell/main_form.h"

bool PlacementTool::isDragImage(const PlanMouse& m) {
    return m.name == QLatin1String("MouseFollower");
}

void PlacementTool::deactivate(PlanPage&) {
    state_ = State::Idle;
}

void PlacementTool::press(PlanPage& page, const PlanMouse& m) {
    if (isDragImage(m))
        return;
    const ShiftState shift = shiftStateOf(m.buttons | m.button, m.modifiers);
    if (m.onSurface) {
        form_->PlaceComponentWithMouseDown(page, m.button, shift, m.planPos);
        return;
    }
    state_ = State::Dragging;
    form_->FormMouseDown(m.sender, m.button, shift, m.pos);
}

void PlacementTool::move(PlanPage& page, const PlanMouse& m) {
    if (isDragImage(m))
        return;
    if (m.onSurface) {
        // With no button held the drag image of a chosen type follows the pointer.
        if (m.buttons == Qt::NoButton)
            form_->MoveComponentImageToFollowMouse(page, m.sender, m.planPos);
        return;
    }
    form_->ComponentMouseMove(m.sender, shiftStateOf(m.buttons, m.modifiers), m.pos);
}

void PlacementTool::release(PlanPage& page, const PlanMouse& m) {
    if (isDragImage(m) || m.onSurface)
        return;
    state_ = State::Idle;
    // A picture deleted by its own press has no release of its own.
    if (m.name.isEmpty() || !page.hasItem(m.name))
        return;
    // A left release over the line end it was pressed on is a click on it, taken before the drop.
    if (m.tag >= FirstLineEndTag && m.button == Qt::LeftButton && m.sender &&
        m.sender->rect().contains(m.pos))
        form_->SingleClickLine(m.sender);
    form_->FormMouseUp(m.sender, m.button, shiftStateOf(m.buttons, m.modifiers), m.pos);
}

void PlacementTool::doubleClick(PlanPage&, const PlanMouse& m) {
    if (m.onSurface || isDragImage(m) || m.tag < 0)
        return;
    if (m.tag < FirstLineEndTag)
        form_->DoubleClickComponent(m.sender);
    else
        form_->DoubleClickLine(m.sender);
}

void PlacementTool::enter(PlanPage& page, const PlanMouse& m) {
    if (isDragImage(m))
        return;
    if (m.onSurface)
        form_->SetMouseCursorOverPlan(page);
    else if (state_ == State::Idle)
        form_->IdentifyClickedPlacedComponent(m.sender);
}

void PlacementTool::leave(PlanPage& page, const PlanMouse& m) {
    if (isDragImage(m))
        return;
    if (m.onSurface) {
        // Moving onto an item of the plan is not leaving the plan.
        if (state_ == State::Idle && !page.content()->underMouse())
            form_->SetMouseCursorNotOverPlan(page);
    } else if (state_ == State::Idle) {
        form_->UnIdentifyClickedPlacedComponent(m.sender);
    }
}
