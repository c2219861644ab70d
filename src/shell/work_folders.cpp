// Removal of the program's working folders.
#include "shell/work_folders.h"

#include "common/paths.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Brings both separators to one form, so "Temp/Work/" and "Temp\Work" compare equal; a name made
// only of separators ends up empty.
QString normalised(QString stored) {
    stored.replace('/', '\\');
    while (stored.endsWith('\\'))
        stored.chop(1);
    return stored;
}
} // namespace

bool isProgramWorkFolder(const QString& folder, const QString& madeName) {
    const QString name = normalised(folder);
    if (name.isEmpty() || name.compare(normalised(madeName), Qt::CaseInsensitive) != 0)
        return false;
    // Only a plain relative name: no root, drive, "." or ".." that could lead elsewhere.
    if (name.startsWith('\\') || name.contains(':'))
        return false;
    // A doubled separator gives an empty part and is refused; trimming also catches ".. ".
    for (const QString& part : name.split('\\')) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty() || trimmed == "." || trimmed == "..")
            return false;
    }
    const QFileInfo info(nativePath(folder));
    if (!info.exists() || !info.isDir())
        return false;
    // Links are resolved first, so a link leading out of the program folder fails the prefix test.
    const QString target = info.canonicalFilePath();
    const QString program = QDir::current().canonicalPath();
    // With "/opt/app" as the working directory, the added "/" refuses both "/opt/app" itself and
    // "/opt/app2/x".
    return !target.isEmpty() && !program.isEmpty() && target.startsWith(program + '/');
}

bool removeProgramWorkFolder(const QString& folder, const QString& madeName) {
    if (!isProgramWorkFolder(folder, madeName))
        return false;
    // False can also mean that part of the content is already gone.
    return QDir(QFileInfo(nativePath(folder)).canonicalFilePath()).removeRecursively();
}
