// Showing the plan details window where a new plan and the plan's name command open it.
#pragma once

#include "plan/fm_plan_tab_details.h"
#include "platform/widgets/screen_fit.h"

// Shows the plan details window with its frame's bottom-right corner 10 pixels inside main's,
// in front and active.
inline void showPlanDetailsWindow(const QWidget* main) {
    placeWindow(fmPlanTabDetails, bottomRightInside(main));
    fmPlanTabDetails->show();
    // Showing loads the plan's details, which may change the window's size: placed by that.
    placeWindow(fmPlanTabDetails, bottomRightInside(main));
    fmPlanTabDetails->raise();
    fmPlanTabDetails->activateWindow();
}
