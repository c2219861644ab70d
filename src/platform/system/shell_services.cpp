// The desktop's shell services: the trash, opening documents and web addresses, the desktop
// folder and a desktop shortcut (a freedesktop desktop entry).
#include "common/atomic_file.h"
#include "common/paths.h"
#include "common/program_folder.h"
#include "platform/system/system_services.h"

#include "platform/dialogs/dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace {

// The home trash desktops share: $XDG_DATA_HOME/Trash, or
// $HOME/.local/share/Trash; empty when neither names an absolute folder (a relative one would put
// the trash in the working folder).
QString homeTrashFolder() {
    const QString data = xdgDataHome();
    return data.isEmpty() ? QString() : data + QStringLiteral("/Trash");
}

// A folder of the trash, made private when it is made (with its missing parents).
bool makeTrashFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(QFileInfo(folder).path()))
        return false;
    const QByteArray name = QFile::encodeName(folder);
    return ::mkdir(name.constData(), 0700) == 0 || (errno == EEXIST && QFileInfo(folder).isDir());
}

// The n-th name tried for a file in the trash: the name itself, then "Job.2.txt", "Job.3.txt".
QString trashName(const QString& name, int n) {
    if (n == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype at = dot > 0 ? dot : name.size();
    return name.left(at) + QLatin1Char('.') + QString::number(n) + name.mid(at);
}

// Moves a file, also across file systems (copied whole, then removed).
bool moveFile(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    if (!QFile::copy(from, to))
        return false;
    if (QFile::remove(from))
        return true;
    QFile::remove(to);
    return false;
}

} // namespace

bool RecycleFile(const QString& FileName) {
    if (!fileExists(FileName))
        return false;
    // The absolute path names the file wherever the working folder moves later.
    const QString source = QFileInfo(nativePath(FileName)).absoluteFilePath();
    const QString trash = homeTrashFolder();
    const QString files = trash + QStringLiteral("/files");
    const QString infos = trash + QStringLiteral("/info");
    if (trash.isEmpty() || !makeTrashFolder(trash) || !makeTrashFolder(files) ||
        !makeTrashFolder(infos))
        return false;
    const QByteArray info = QByteArrayLiteral("[Trash Info]\nPath=") +
                            QUrl::toPercentEncoding(source, "/") +
                            QByteArrayLiteral("\nDeletionDate=") +
                            QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toUtf8() +
                            QByteArrayLiteral("\n");
    const QString name = QFileInfo(source).fileName();
    for (int n = 1; n < 10000; ++n) {
        const QString trashed = trashName(name, n);
        // The info file is made first and exclusively: it reserves the name against another
        // program trashing a file of the same name at the same time.
        QFile infoFile(infos + QLatin1Char('/') + trashed + QStringLiteral(".trashinfo"));
        if (!infoFile.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (infoFile.exists())
                continue;
            return false;
        }
        const QString target = files + QLatin1Char('/') + trashed;
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            infoFile.remove();
            continue;
        }
        const bool written = infoFile.write(info) == info.size() && infoFile.flush();
        infoFile.close();
        if (written && moveFile(source, target))
            return true;
        infoFile.remove();
        return false;
    }
    return false;
}

bool removeFileInFolder(const QString& folder, const QString& name, bool recycle) {
    const QString path = folder + name;
    if (!isBareFileName(name) || !fileLiesIn(path, folder))
        return false;
    return recycle ? RecycleFile(path) : deleteFile(path);
}

namespace {

// The desktop's opener of files and folders, started without waiting; whenUnopened runs on the
// user-interface thread when it cannot be started or reports that it could not open the file.
void startOpener(const QString& path, const std::function<void()>& whenUnopened) {
    auto* opener = new QProcess;
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto ended = [opener, whenUnopened](bool opened) {
        opener->deleteLater();
        if (!opened && whenUnopened)
            whenUnopened();
    };
    // Queued, so a message never opens inside the caller's own step.
    QObject::connect(
        opener, &QProcess::errorOccurred, opener,
        [ended](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                ended(false);
        },
        Qt::QueuedConnection);
    QObject::connect(
        opener, &QProcess::finished, opener,
        [ended](int code, QProcess::ExitStatus status) {
            ended(status == QProcess::NormalExit && code == 0);
        },
        Qt::QueuedConnection);
    opener->start(QStringLiteral("xdg-open"), {path});
}

} // namespace

bool openDocument(const QString& path, WhenUnopened when) {
    const QFileInfo info(nativePath(path));
    if (path.isEmpty() || !info.exists())
        return false;
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    std::function<void()> tell;
    if (when == WhenUnopened::SayWhereWritten)
        tell = [absolute, folder = info.isDir()] {
            Dialogs::message(MsgKind::Information,
                             (folder ? QStringLiteral("The desktop could not open the folder the "
                                                      "files were written to:\n\n")
                                     : QStringLiteral("The desktop could not open the file. It was "
                                                      "written to:\n\n")) +
                                 absolute);
        };
    startOpener(absolute, tell);
    return true;
}

bool isWebAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool openWebAddress(const QString& address) {
    if (!isWebAddress(address))
        return false;
    // The desktop's opener, as for documents: it tells whether the browser took the address,
    // which the desktop services' own call does not.
    const QString url = address.trimmed();
    startOpener(url, [url] {
        Dialogs::message(MsgKind::Information,
                         QStringLiteral("The desktop could not open the address:\n\n") + url);
    });
    return true;
}

QString desktopFolder() {
    QString folder = storedPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    return folder;
}

bool createDesktopShortcut(const QString& shortcutPath, const DesktopEntry& entry) {
    // Desktop entries are UTF-8 with LF line ends, so the bytes go through the checked atomic
    // writer directly rather than the Windows-1252 text writer.
    const QString target = nativePath(shortcutPath);
    AtomicFileWriter writer(target);
    if (!writer.open() || !writer.write(desktopEntryText(entry).toUtf8()) || !writer.commit())
        return false;
    // File managers start only desktop entries marked executable.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner | QFile::ExeUser);
    return true;
}
