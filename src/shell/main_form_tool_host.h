// The context the main window's plan tools are made with: its project data and the window as their
// host, one host for the life of the window.
#pragma once

#include "plan/plan_tool_host.h"

class TfmMainForm;

PlanToolContext mainFormToolContext(TfmMainForm& form);
// The plans' mouse goes to the line-end tool while lines are drawn, else to the component tool
// (once both tools are made).
void useLineDrawModeTool(TfmMainForm& form, bool lineDrawing);
