// Paths keep the stored form inside the program: "\" separates folders and folder settings end in
// "\". This layer maps to native paths where the file system is touched, and matches names without
// regard to case when the exact name is missing.
#pragma once

#include <QString>
#include <QStringList>

// Stored form ("\" separators) to a native path ("/"); an existing file or folder whose name
// differs only in case is found when the exact path does not exist.
QString nativePath(const QString& stored);

// The native path of relative ("/" separators) below the native folder, each of its names found
// as nativePath finds them: the exact name, else an existing one that differs only in case.
QString nativePathBelow(const QString& folder, const QString& relative);

// A command line shown to the user with its stored-form paths in native form: every "\" becomes
// "/", so it is only for texts that hold a backslash as a path separator alone. Messages make
// each path native where they are built, and leave the user's own text as typed.
QString shownText(const QString& text);

// A native path entering the program (dialog, command line) to the stored form.
QString storedPath(const QString& native);

bool fileExists(const QString& stored); // a file, not a folder
bool directoryExists(const QString& stored);
bool deleteFile(const QString& stored); // outright; false when missing or not removable

// True when name is a file name alone: no folder, drive, "." or ".." that could lead elsewhere.
bool isBareFileName(const QString& name);
// True when the file at path (stored form) lies directly in folder (stored form), both resolved
// as the file system finds them: through links, and names found as nativePath finds them.
bool fileLiesIn(const QString& path, const QString& folder);
bool renameFile(const QString& from, const QString& to);
// Copies through the atomic writer, so a failed copy never leaves a half-written target. False,
// with the reason in error when given, on failure.
bool copyFile(const QString& from, const QString& to, bool overwrite = true,
              QString* error = nullptr);
bool forceDirectories(const QString& stored);

// The names (not paths) of the regular files in a folder whose names match a mask such as
// "AutoSave*.txt" without regard to case; sorted by name.
QStringList listFiles(const QString& folder, const QString& mask);

// Text after the last "\" or "/"; text up to and including it; the extension with its point.
QString extractFileName(const QString& path);
QString extractFilePath(const QString& path);
QString extractFileExt(const QString& path);
QString changeFileExt(const QString& path, const QString& ext);

// The current working folder in stored form, ending in "\".
QString currentFolder();

// Relative to the working folder when inside it, else unchanged (stored form both ways).
QString relativeToCurrentFolder(const QString& stored);
