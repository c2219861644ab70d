/*
 * Keeps one lookup function for the whole program and finds windows through it; until one is set,
 * every name gives null and hiding does nothing.
 */
#include "services/window_registry.h"

#include "platform/widgets/form.h"

namespace {
ProgramWindowLookup windowLookup = nullptr;
}

void setProgramWindowLookup(ProgramWindowLookup lookup) {
    windowLookup = lookup;
}

TForm* programWindow(const char* name) {
    return windowLookup ? windowLookup(name) : nullptr;
}

void hideWindows(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (TForm* window = programWindow(name))
            window->hide();
}
