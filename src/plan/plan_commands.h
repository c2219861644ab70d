// The main window's plan commands that have a copy on the floating toolbar: enabled and disabled
// together, so the two never disagree.
#pragma once

class QWidget;

// command and its floating-toolbar copy (found by the command's name), when there is one.
void setPlanCommandEnabled(QWidget* command, bool enabled);
// Only the floating-toolbar copy of command.
void setFloatingCopyEnabled(QWidget* command, bool enabled);
