// The list of other applications' windows as the capture window keeps it: one text entry per
// window (title, two blanks, a tilde and the window's handle in decimal), read back into the
// rows of vtOpenWindows; and the name of the saved window picture.
#pragma once

#include <QString>

// The longest title read from a window.
inline constexpr int WindowTitleReadLength = 255;

// The entry of a window: its title (cut to the read length) + "  ~" + handle.
QString openWindowEntry(const QString& title, quint32 handle);

// Title and handle of an entry; false when it holds no separator or no handle after it. The last
// separator counts, so a title that itself holds "  ~" stays whole.
bool readOpenWindowEntry(const QString& entry, QString& title, qint64& handle);

// The question before a window is imported.
QString importWindowQuestion(const QString& title);

// The saved window picture: in the plan image folder (stored form, ending in "\"), for a group
// user with the contact person's name in front, cleaned so that it stays a name in that folder.
QString selectedWindowFileName(const QString& planImageFolder, bool groupUser,
                               const QString& contactPerson);
