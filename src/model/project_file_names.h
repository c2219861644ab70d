// The names of project files: a saved version ("<name> as at <stamp>.txt"), the automatic save
// ("AutoSave [(<contact person>) ]<name>.txt") and the project name read back from either. Plain
// text rules, one home for the writers, the lists and the reader.
#pragma once

#include <QString>

// What every automatic-save file name begins with, and the mask that lists them.
inline const QString AutoSavePrefix = QStringLiteral("AutoSave");
inline const QString AutoSaveMask = QStringLiteral("AutoSave*.txt");

// name + " as at " + stamp: the saved version's name as the save history and the lists show it.
QString savedVersionName(const QString& projectName, const QString& stamp);
// The saved version's file name: savedVersionName + ".txt".
QString savedVersionFileName(const QString& projectName, const QString& stamp);

// The saved version a save by the user replaces (name + " as at " + last save time + ".txt"), or
// empty when the option retains it (2) or the project was renamed since it was read or saved. The
// question of option 0 is the caller's.
QString previousVersion(const QString& projectName, const QString& lastSaveTime,
                        const QString& loadOrSaveName, int saveOption);

// "AutoSave " + ["(" + contact person + ") " in group-user mode] + project name + ".txt".
QString autoSaveFileName(const QString& projectName, bool groupUser, const QString& contactPerson);
// The same in a folder (stored form, ending in "\").
QString autoSaveFilePath(const QString& projectFolder, const QString& projectName, bool groupUser,
                         const QString& contactPerson);

// True for a name of the automatic save's form: "AutoSave " exactly, then anything, then ".txt".
// A saved version ("<name> as at <stamp>.txt") is not one, even of a project whose own name begins
// with "AutoSave", nor is a name such as "AutoSaveFoo.txt".
bool isAutoSaveFileName(const QString& fileName);

// The project name of a listed automatic-save file, or empty when the name is not of that form:
// the first nine characters go, then a group user's "(<contact person>) ", then the extension.
// "AutoSave Smith.txt" -> "Smith", "AutoSave (Anna) Jones.txt" -> "Jones".
QString autoSaveProjectName(const QString& fileName);

// The contact person of a group user's automatic save: true when the name holds "AutoSave (",
// with the text between its first "(" and the ")" after it (which may be empty).
bool autoSaveContactPerson(const QString& fileName, QString& contactPerson);

// The project name the lists and the save history give a file name: the text before its first
// " as at ", or, without one, before its first "." (an automatic save keeps its prefix).
QString projectNameOfFile(const QString& fileName);
// The stamp a saved version's name carries (its last 19 characters), or empty without " as at ".
QString savedVersionStamp(const QString& fileName);

// The project name an opened file carries (folder allowed): an automatic save's prefix and a
// group user's part go, then the text before the first " as at ", or before the extension (the last
// "."). "Smith House as at 2024-03-05 14-07-09.txt" and "AutoSave (Anna) Smith House.txt" both
// give "Smith House".
QString projectNameFromFileName(const QString& fileSpec);
// Whether an opened file (folder allowed) is an automatic save: its name begins "AutoSave ", as
// the project name read from it takes the name without that prefix.
bool isAutoSaveFile(const QString& fileSpec);
