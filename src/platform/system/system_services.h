// Processes, the trash, opening documents and addresses, and the desktop shortcut.
#pragma once

#include "common/desktop_entry.h"

#include <QString>
#include <QStringList>

// Starts a command line: the first word (quoted when it holds blanks) names the program, the rest
// are its arguments; no shell. Waits for its end when wait is true. A program that cannot be
// started shows "Unable to start the program command: " + empty line + the command.
void ExecuteNewProcess(const QString& Cmd, bool Wait);

// The same with a program and its arguments kept apart. The program and any argument holding a
// "\" are stored-form paths and are mapped to native ones. Returns false when it cannot start.
bool startProgram(const QString& program, const QStringList& arguments, bool wait);

// startProgram, and when the program cannot start the message ExecuteNewProcess shows, naming the
// program and its arguments.
void executeProgram(const QString& program, const QStringList& arguments, bool wait);

// Splits a command line into program and arguments as ExecuteNewProcess does: blanks and tabs
// separate words, double quotes group them (and are dropped), "" gives an empty word.
QStringList splitCommandLine(const QString& cmd);

// The browser-remoting runtime's permission to start programs. That runtime does not exist here,
// so there is nothing to allow.
void allowExecuteInBrowserRemoting(const QString& pattern);

// Moves one file (not a folder) to the user's home trash, where the desktop's file managers find it
// (the trash made when missing, the file's origin kept in its info file); false when the
// file is missing or cannot be moved there, and the file then stays where it was.
bool RecycleFile(const QString& FileName);

// Removes the file name from folder (stored form): to the trash when recycle, else outright.
// Refused (false, nothing touched) unless name is a bare file name whose file lies in folder, so
// a name read from a file can never remove anything elsewhere.
bool removeFileInFolder(const QString& folder, const QString& name, bool recycle);

// What openDocument tells the user when the desktop cannot open the file (no program is set up
// for it, or its opener reports failure): nothing, or that it could not and where the file is.
enum class WhenUnopened { SayNothing, SayWhereWritten };

// Opens a document or folder with the desktop's default application (xdg-open), without waiting
// for it; false when the path does not exist. Whether it opened is known only later: a message
// of whenUnopened then follows from the event loop.
bool openDocument(const QString& path, WhenUnopened when = WhenUnopened::SayNothing);
// Opens an http(s) address in the default browser, without waiting; other schemes are refused
// (false). When the desktop cannot open it, a message naming the address follows from the event
// loop.
bool openWebAddress(const QString& address);
// True for a well-formed http or https address with a host: the only addresses opened from data.
bool isWebAddress(const QString& address);

// The desktop folder (stored form, ending in "\").
QString desktopFolder();

// Writes a desktop entry (marked executable, as file managers want it); false when it cannot.
bool createDesktopShortcut(const QString& shortcutPath, const DesktopEntry& entry);

class QPoint;
// Moves the mouse pointer to a point of the screen (global coordinates). False where the window
// system refuses it (some do not let programs move the pointer); nothing else changes then.
bool movePointerTo(const QPoint& global);
