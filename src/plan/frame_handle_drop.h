// Dropping a frame handle or the legend corner: the rule over the plan's row and its view.
#pragma once

#include "plan/plan_gesture.h"

class PlanView;
class VirtualTable;

// The frame handles' and the legend corner's Tags and names.
enum FrameHandle : int {
    FrameTopLeftHandle = -1,
    FrameBottomRightHandle = -2,
    LegendCornerHandle = -3,
};
QString frameHandleName(int handle);

// Drops handle at drop.release (relative to it, the drag image centred on the pointer): released
// within its own box it stays; otherwise it moves by the release less 12, kept on the visible
// page (the bottom-right handle only from going left of or above it) and snapped, and its
// position goes to the plan's row in plans (the frame's state emptied for a frame handle).
// True when it moved.
bool dropFrameHandle(VirtualTable& plans, PlanView& view, int handle, const PlanDrop& drop);
