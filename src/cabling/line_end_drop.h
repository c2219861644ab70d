// Dropping a dragged line end: the rule over the line rows and the plan's view, with no window.
// The pressed end is the current row of the lines.
#pragma once

#include "plan/plan_gesture.h"

class PlanView;
class VirtualTable;

struct LineEndDrop {
    ItemDrop outcome = ItemDrop::Stayed;
    bool linked = false; // the end belongs to a component: nothing moved
    int pressedTag = 0;
    int otherTag = 0;
};

// Released at the press point it is a click; within its own 16-pixel box it stays; an end linked
// to a component does not move. Otherwise the end moves by the release less 8, kept on the
// visible page and snapped (a memo box moves its lower end, its anchor, instead; the lower end of
// an image item takes the other end along), and a measurement item's text is measured again at
// planMetres over markerPixels. The pressed end is the current row again after.
LineEndDrop dropLineEnd(VirtualTable& lines, PlanView& view, const PlanDrop& drop,
                        double planMetres, int markerPixels);
