// The program's windows by name, for the units that show or hide a window they do not make. The
// window making (shell/windows.cpp) hands its table to the registry before any window is shown.
#pragma once

#include <initializer_list>

class TForm;

// Finds a window by its name; null while it is not created.
using ProgramWindowLookup = TForm* (*)(const char* name);
void setProgramWindowLookup(ProgramWindowLookup lookup);

// The window of that name ("fmHelp"), or null while it is not created.
TForm* programWindow(const char* name);
// Hides each named window that is created, by its own hide (so a window's hide handling runs
// as for any other hide); one not shown stays as it is.
void hideWindows(std::initializer_list<const char*> names);
inline void hideWindow(const char* name) {
    hideWindows({name});
}
