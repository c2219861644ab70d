// Creation of the program's 41 windows, once each, in their fixed order.
#pragma once

void createProgramWindows();
// Ends the event loop once the main window's closing has completed. The tool windows are left as
// they are (the floating toolbar, say, refuses to be closed): they go with the program.
void endProgramWhenMainWindowCloses();
// Deletes every window in reverse order and clears the instance pointers (tests, program exit).
void destroyProgramWindows();
