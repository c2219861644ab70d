// The program folder and entering it at start.
#include "common/program_folder.h"

#include <QDir>
#include <QFileInfo>

// An unset variable reads as empty, which is not absolute, so it falls through just as a relative
// value does.
QString xdgDataHome() {
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(data))
        return QDir::cleanPath(data);
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return QDir::cleanPath(home + QStringLiteral("/.local/share"));
    return {};
}

// A relative value is resolved against the working folder at the time of the call: "app" gives
// /srv/app when called from /srv. The default is returned without a look at whether it exists;
// enterProgramFolder checks that.
QString programFolder() {
    const QString named = qEnvironmentVariable(ProgramFolderVariable);
    if (!named.isEmpty())
        return QDir::cleanPath(QDir(named).absolutePath());
    const QString data = xdgDataHome();
    return data.isEmpty() ? QString() : data + QStringLiteral("/quorvantide");
}

// The tests run in order and the first that fails gives the reason. The last one, setCurrent, is
// also the step that changes the working folder, so an empty reason means it has been entered.
bool enterProgramFolder(QString* error) {
    const QString folder = programFolder();
    QString reason;
    if (folder.isEmpty())
        reason = QStringLiteral("Neither %1 nor HOME names a folder.")
                     .arg(QLatin1String(ProgramFolderVariable));
    else if (!QFileInfo(folder).isDir())
        reason = QStringLiteral("The program folder %1 does not exist.").arg(folder);
    else if (!QDir::setCurrent(folder))
        reason = QStringLiteral("The program folder %1 cannot be entered.").arg(folder);
    if (reason.isEmpty())
        return true;
    if (error)
        *error = reason + QStringLiteral("\n\nInstall the program with scripts/install.sh, or name "
                                         "its folder in %1.")
                              .arg(QLatin1String(ProgramFolderVariable));
    return false;
}
