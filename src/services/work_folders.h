// The program's own working folders, removed at exit. A folder is deleted with its content only
// when the program named it itself and it lies inside the program folder, so a name built from
// user input can never make the program empty a folder elsewhere.
#pragma once

#include <QString>

// True when folder (stored form, relative to the program folder or absolute) is the folder the
// program named madeName, exists as a folder of its own (not a link), and lies strictly inside
// the program folder.
bool isProgramWorkFolder(const QString& folder, const QString& madeName);

// Deletes such a folder with all its content, links inside it removed as links; a link of that
// name is removed itself, never followed. Anything else is left alone. True when deleted.
bool removeProgramWorkFolder(const QString& folder, const QString& madeName);

// Makes the folder the program named madeName, a link of that name first replaced by a real
// folder, so the program's work files never land where a link points. True when it exists then.
bool makeProgramWorkFolder(const QString& folder, const QString& madeName);
