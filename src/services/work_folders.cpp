// Removal of the program's working folders.
#include "services/work_folders.h"

#include "common/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString normalised(QString stored) {
    stored.replace('/', '\\');
    while (stored.endsWith('\\'))
        stored.chop(1);
    return stored;
}

// Only a plain relative name the program gave: no root, drive, "." or ".." that could lead
// elsewhere.
bool isMadeName(const QString& folder, const QString& madeName) {
    const QString name = normalised(folder);
    if (name.isEmpty() || name.compare(normalised(madeName), Qt::CaseInsensitive) != 0)
        return false;
    if (name.startsWith('\\') || name.contains(':'))
        return false;
    for (const QString& part : name.split('\\')) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty() || trimmed == "." || trimmed == "..")
            return false;
    }
    return true;
}

// The folder's own entry, not what a link there points to (a trailing "/" would follow it).
QFileInfo ownEntry(const QString& folder) {
    return QFileInfo(nativePath(normalised(folder)));
}

} // namespace

bool isProgramWorkFolder(const QString& folder, const QString& madeName) {
    if (!isMadeName(folder, madeName))
        return false;
    const QFileInfo info(nativePath(folder));
    if (!info.exists() || !info.isDir() || ownEntry(folder).isSymLink())
        return false;
    const QString target = info.canonicalFilePath();
    const QString program = QDir::current().canonicalPath();
    return !target.isEmpty() && !program.isEmpty() && target.startsWith(program + '/');
}

bool removeProgramWorkFolder(const QString& folder, const QString& madeName) {
    // A work folder that is a link is no folder of the program's: the link goes, and what it
    // points to stays whole, wherever that is.
    if (isMadeName(folder, madeName) && ownEntry(folder).isSymLink())
        return QFile::remove(ownEntry(folder).filePath());
    if (!isProgramWorkFolder(folder, madeName))
        return false;
    // Links inside are removed as links, never followed.
    return QDir(QFileInfo(nativePath(folder)).canonicalFilePath()).removeRecursively();
}

bool makeProgramWorkFolder(const QString& folder, const QString& madeName) {
    if (isMadeName(folder, madeName) && ownEntry(folder).isSymLink() &&
        !QFile::remove(ownEntry(folder).filePath()))
        return false;
    return forceDirectories(folder);
}
