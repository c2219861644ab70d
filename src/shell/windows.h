// Creation of the program's 41 windows, once each, in their fixed order.
#pragma once

#include <QStringList>
#include <initializer_list>

class TForm;

// The program's parameters (the first one, when given, names a group user).
QStringList& programParameters();
// The parameters of a command line (argv[0] is the program): the first one as it stands, further
// ones ignored. The program keeps them from Qt, which would take a group user named "-reverse"
// or "-style" as one of its own options, even after "--".
QStringList programParametersOf(int argc, char** argv);

void createProgramWindows();
// The window of that name ("fmHelp"), or null while it is not created.
TForm* programWindow(const char* name);
// Hides each named window that is created, by its own hide (so a window's hide handling runs
// as for any other hide); one not shown stays as it is.
void hideWindows(std::initializer_list<const char*> names);
inline void hideWindow(const char* name) {
    hideWindows({name});
}
// Ends the event loop once the main window's closing has completed. The tool windows are left as
// they are (the floating toolbar, say, refuses to be closed): they go with the program.
void endProgramWhenMainWindowCloses();
// Deletes every window in reverse order and clears the instance pointers (tests, program exit).
void destroyProgramWindows();
