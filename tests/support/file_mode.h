// Permission bits of a file for tests of writes that must keep or respect them.
#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

// The permission bits of a native path, or 0 when it does not exist.
inline mode_t fileMode(const QString& nativePath) {
    struct stat st;
    return ::stat(QFile::encodeName(nativePath).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

inline bool setFileMode(const QString& nativePath, mode_t mode) {
    return ::chmod(QFile::encodeName(nativePath).constData(), mode) == 0;
}
