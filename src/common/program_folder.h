// The program folder: where the program keeps its files. The program makes it its working folder
// at start, wherever it is started from, so its relative file names and settings find them.
#pragma once

#include <QString>

// The variable that names another program folder than the user's default one.
inline constexpr char ProgramFolderVariable[] = "QV_PROGRAM_DIR";

// The user's XDG data folder: $XDG_DATA_HOME when it is absolute (a relative one is invalid by the
// XDG rules and ignored, as the desktops do), else $HOME/.local/share; empty when neither names an
// absolute folder. Native, without a final "/".
QString xdgDataHome();

// The folder $QV_PROGRAM_DIR names when set, else "quorvantide" in the XDG data folder
// ($XDG_DATA_HOME when it is absolute, else $HOME/.local/share). Native and absolute; empty when
// neither variable gives a folder.
QString programFolder();

// Makes programFolder() the working folder. False when it cannot be entered, with the message
// that says so and how to mend it in error.
bool enterProgramFolder(QString* error);
