// The main window's plan commands that have a copy on the floating toolbar: enabled and disabled
// together, so the two never disagree.
#pragma once

class QWidget;
class TfmMainForm;

// command and its floating-toolbar copy (found by the command's name), when there is one.
void setPlanCommandEnabled(QWidget* command, bool enabled);
// Only the floating-toolbar copy of command.
void setFloatingCopyEnabled(QWidget* command, bool enabled);

// The commands of a plan page, which the project page does not have: Plan Details, Print Plan,
// Delete Plan, the grid, the legend, the plan frame, line drawing and Copy Move, each with its
// floating-toolbar copy. The zoom buttons are not among them.
void setPlanPageCommandsEnabled(TfmMainForm& f, bool enabled);
