// Freedesktop desktop entries that start the program: the group user's desktop shortcut and the
// program's menu entry.
#pragma once

#include <QString>
#include <QStringList>

struct DesktopEntry {
    QString name;
    QString program;         // the executable, stored or native form
    QStringList arguments;   // passed to it unchanged
    QString workingFolder;   // stored or native form; no Path key when empty
    QStringList environment; // "NAME=value" settings given to the program through env
    QString icon;            // an icon's name or an absolute file; no Icon key when empty
    QString comment;         // no Comment key when empty
    QString categories;      // menu categories, each ended by ";"; no key when empty
};

// The entry's text: the keys with their values escaped and its Exec line quoted by the
// Desktop Entry format's rules, so any name, folder or argument reaches the program as it is.
QString desktopEntryText(const DesktopEntry& entry);
