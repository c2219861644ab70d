// Stored ("\") and native ("/") paths, look-ups that ignore case when the exact name is missing,
// and the file operations the program uses.
#include "common/paths.h"

#include "common/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

bool entryExists(const QString& native) {
    // A dangling link still occupies its name.
    return QFileInfo::exists(native) || QFileInfo(native).isSymLink();
}

// The name in folder that equals name without regard to case; empty when there is none. Several
// candidates (possible on this file system) resolve to the first in ordinal order.
QString findCaseVariant(const QString& folder, const QString& name) {
    const QStringList entries =
        QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

// Position of the extension's point, or -1.
qsizetype extensionPoint(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > lastSeparator(path) ? dot : -1;
}

// Wildcard match with "*" (any run) and "?" (one character), without regard to case.
bool matchesMask(const QString& name, const QString& mask) {
    qsizetype n = 0, m = 0, starMask = -1, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask.at(m) == QLatin1Char('*')) {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask.at(m) == QLatin1Char('?') ||
                                       mask.at(m).toCaseFolded() == name.at(n).toCaseFolded())) {
            ++m;
            ++n;
        } else if (starMask >= 0) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask.at(m) == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

// A name here may hold "\", which the stored form cannot tell from a separator: when part i
// names nothing, the parts from i on joined by "\" are tried. The index of the last part of the
// name found, or -1.
qsizetype nameWithBackslashes(const QString& resolved, const QStringList& parts, qsizetype i,
                              QString& name) {
    QString joined = parts.at(i);
    for (qsizetype j = i + 1; j < parts.size(); ++j) {
        joined += QLatin1Char('\\') + parts.at(j);
        if (entryExists(resolved + joined)) {
            name = joined;
            return j;
        }
    }
    return -1;
}

// Each name of parts below resolved (a native prefix, empty or ending in "/"): the exact name when
// it exists, else one that differs only in case, else one holding "\" where the parts met; past a
// name with none of these nothing can exist, and the rest is kept as given.
QString resolveNames(QString resolved, const QStringList& parts) {
    bool lookingUp = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        QString name = part;
        if (lookingUp && !part.isEmpty() && part != QLatin1String(".") &&
            part != QLatin1String("..")) {
            const QString exact = resolved + part;
            if (!entryExists(exact)) {
                const QString variant = findCaseVariant(resolved, part);
                if (!variant.isEmpty())
                    name = variant;
                else if (const qsizetype last = nameWithBackslashes(resolved, parts, i, name);
                         last >= 0)
                    i = last;
                else
                    lookingUp = false;
            }
        }
        resolved += name;
        if (i + 1 < parts.size())
            resolved += QLatin1Char('/');
    }
    return resolved;
}

} // namespace

QString nativePath(const QString& stored) {
    QString path = stored;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || entryExists(path))
        return path;
    return resolveNames(QString(), path.split(QLatin1Char('/')));
}

QString nativePathBelow(const QString& folder, const QString& relative) {
    QString base = folder;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return resolveNames(base, relative.split(QLatin1Char('/'), Qt::SkipEmptyParts));
}

QString shownText(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return shown;
}

QString storedPath(const QString& native) {
    QString path = native;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path;
}

bool fileExists(const QString& stored) {
    return !stored.isEmpty() && QFileInfo(nativePath(stored)).isFile();
}

bool directoryExists(const QString& stored) {
    return !stored.isEmpty() && QFileInfo(nativePath(stored)).isDir();
}

bool deleteFile(const QString& stored) {
    const QString native = nativePath(stored);
    const QFileInfo info(native);
    if (stored.isEmpty() || info.isDir() || !entryExists(native))
        return false;
    return QFile::remove(native);
}

bool isBareFileName(const QString& name) {
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') ||
            c == QChar(0))
            return false;
    return true;
}

bool fileLiesIn(const QString& path, const QString& folder) {
    if (path.isEmpty())
        return false;
    const QFileInfo file(nativePath(path));
    // The file's own entry may be a link: removing it removes the link, so its folder is the
    // folder of the entry, not of what it points to.
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    // An empty folder setting is the working folder, as a relative path resolves against it.
    const QString home =
        QFileInfo(folder.isEmpty() ? QStringLiteral(".") : nativePath(folder)).canonicalFilePath();
    const QString name = file.fileName();
    return !parent.isEmpty() && parent == home && !name.isEmpty() && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

bool renameFile(const QString& from, const QString& to) {
    const QString source = nativePath(from);
    const QString target = nativePath(to);
    if (!entryExists(source) || entryExists(target))
        return false;
    return QFile::rename(source, target);
}

bool copyFile(const QString& from, const QString& to, bool overwrite, QString* error) {
    const auto failed = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString source = nativePath(from);
    const QString target = nativePath(to);
    if (!QFileInfo(source).isFile())
        return failed(QStringLiteral("%1 is no file").arg(source));
    if (QFileInfo(target).isDir())
        return failed(QStringLiteral("%1 is a folder").arg(target));
    if (!overwrite && entryExists(target))
        return failed(QStringLiteral("%1 exists already").arg(target));
    return copyFileAtomically(source, target, error);
}

bool forceDirectories(const QString& stored) {
    if (stored.isEmpty())
        return false;
    return QDir().mkpath(nativePath(stored));
}

QStringList listFiles(const QString& folder, const QString& mask) {
    QStringList names;
    const QString native = nativePath(folder);
    // Regular files only (links to them included): a named pipe, socket or device among them
    // would hold whoever opens it.
    const QFileInfoList entries =
        QDir(native.isEmpty() ? QStringLiteral(".") : native)
            .entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries)
        if (entry.isFile() && matchesMask(entry.fileName(), mask))
            names.append(entry.fileName());
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QString extractFileName(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}

QString extractFilePath(const QString& path) {
    return path.left(lastSeparator(path) + 1);
}

QString extractFileExt(const QString& path) {
    const qsizetype dot = extensionPoint(path);
    return dot < 0 ? QString() : path.mid(dot);
}

QString changeFileExt(const QString& path, const QString& ext) {
    const qsizetype dot = extensionPoint(path);
    return (dot < 0 ? path : path.left(dot)) + ext;
}

QString currentFolder() {
    QString folder = storedPath(QDir::currentPath());
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    return folder;
}

QString relativeToCurrentFolder(const QString& stored) {
    const QString folder = currentFolder();
    const QString path = storedPath(stored);
    // Compared with case: the working folder is a real path of this file system.
    if (path.startsWith(folder, Qt::CaseSensitive))
        return path.mid(folder.size());
    return stored;
}
