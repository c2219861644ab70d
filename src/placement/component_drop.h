// Dropping a dragged component: the rule over the placed rows and the plan's view, with no
// window. The component is the current row of the placed components.
#pragma once

#include "plan/plan_gesture.h"

class PlanView;
class VirtualTable;

struct ComponentDrop {
    ItemDrop outcome = ItemDrop::Stayed;
    // The plan's scale or a cable path's run changed: a measurement marker moved, or an end of a
    // cable path followed the component.
    bool remeasure = false;
};

// Released at the press point it is a click. Released with the corner offset (release less half
// the glyph) within the glyph's box it stays. Otherwise it moves by that offset, kept on the
// visible page and snapped; its row and picture move, and every line end of its plan linked to
// it follows, centred on it (rows and pictures). The lines' order is LineTag again after.
ComponentDrop dropComponent(VirtualTable& comps, VirtualTable& lines, PlanView& view,
                            const PlanDrop& drop);
