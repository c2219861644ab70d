// Processes, the trash, opening documents and addresses, and the desktop shortcut.
#pragma once

#include <QString>
#include <QStringList>

// Starts a command line: the first word (quoted when it holds blanks) names the program, the rest
// are its arguments; no shell. Waits for its end when wait is true. A program that cannot be
// started shows "Unable to start the program command: " + empty line + the command.
void ExecuteNewProcess(const QString& Cmd, bool Wait);

// The same with a program and its arguments kept apart.
bool startProgram(const QString& program, const QStringList& arguments, bool wait);

// Splits a command line into program and arguments as ExecuteNewProcess does.
QStringList splitCommandLine(const QString& cmd);

// Moves one file (not a folder) to the desktop's trash; false when missing or refused.
bool RecycleFile(const QString& FileName);

// Opens a document or folder with its default application.
bool openDocument(const QString& path);
// Opens an http(s) address in the default browser; other schemes are refused.
bool openWebAddress(const QString& address);

// The desktop folder (stored form, ending in "\").
QString desktopFolder();

// Writes a desktop entry that starts program in workingFolder with the given arguments.
bool createDesktopShortcut(const QString& shortcutPath, const QString& name, const QString& program,
                           const QString& workingFolder, const QStringList& arguments);
