// The program's own working folders, removed at exit. A folder is deleted with its content only
// when the program named it itself and it lies inside the program folder, so a name built from
// user input can never make the program empty a folder elsewhere.
#pragma once

#include <QString>

// True when folder (stored form, relative to the program folder or absolute) is the folder the
// program named madeName, exists, and lies strictly inside the program folder.
bool isProgramWorkFolder(const QString& folder, const QString& madeName);

// Deletes such a folder with all its content; anything else is left alone. True when deleted.
bool removeProgramWorkFolder(const QString& folder, const QString& madeName);
