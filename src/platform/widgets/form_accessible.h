// What a screen reader is told of the program's windows: a window is a window, a modal one a
// dialog, and one docked into another window a pane of it.
#pragma once

// Installs the accessibility of the windows; once per program, later calls do nothing.
void installFormAccessibility();
