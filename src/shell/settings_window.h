// The settings window's rules as plain functions: chosen paths made into settings, the grid
// steppers, the component suite restore and the group user's shortcut.
#pragma once

#include <QString>
#include <QStringList>

namespace settings {

// A folder chosen in the dialog (any file inside it) as a folder setting ending in "\", relative
// to the working folder when inside it.
QString folderSetting(const QString& chosen);
// A chosen file as a file setting, relative to the working folder when inside it.
QString fileSetting(const QString& chosen);
// A chosen program without a final ".exe" (any case), relative when inside the working folder.
QString applicationSetting(const QString& chosen);

// The desktop's opener of text files, and its arguments for a settings text file: the file alone,
// as an absolute path, so no character of its name (a blank, a quote, a leading "-") can make it
// more than one argument, or an option.
inline const QString TextEditorProgram = QStringLiteral("xdg-open");
QStringList textEditorArguments(const QString& file);

// The grid steppers: the new value, unchanged at the bound.
int gridSizeStep(int size, int step);               // 10..100
int gridOffsetStep(int offset, int step, int size); // 0..size
int snapSizeStep(int snap, int step);               // 1..20

// Puts the backup in place of the suite file in one step (the suite is never missing); false
// when either file is missing or the replacement failed.
bool restoreComponentsBackup(const QString& suiteFile, const QString& backupFile);

// The group user's desktop shortcut: "<name> <product>.desktop" in the desktop folder, starting
// the program in its folder with the name as its one argument. Empty when the name is unusable.
QString groupUserShortcutPath(const QString& desktop, const QString& contactName,
                              const QString& product);
bool createGroupUserShortcut(const QString& shortcutPath, const QString& contactName,
                             const QString& product, const QString& program,
                             const QString& programFolder);

} // namespace settings
