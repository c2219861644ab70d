// The main window's plan tools, made in one place with one host (the window itself, whose own
// operations and controls every tool gesture runs) for the life of the window.
#pragma once

class TfmMainForm;
class BandSelectionTool;
class ComponentTool;
class FrameHandleTool;
class LineEndTool;

struct PlanTools {
    // The band selection (Shift+drag) that the component and line-end tools hand on to.
    BandSelectionTool* bandSelection = nullptr;
    // The frame handles, whose gestures the component tool hands on.
    FrameHandleTool* frameHandles = nullptr;
    ComponentTool* components = nullptr; // while line drawing is off
    LineEndTool* lineEnds = nullptr;     // while line drawing is on
};

// Makes the tools and their host, and hands the plans to the component tool.
void createPlanTools(TfmMainForm& form);
// The plans' mouse goes to the line-end tool while lines are drawn, else to the component tool
// (once both tools are made).
void useLineDrawModeTool(TfmMainForm& form, bool lineDrawing);
