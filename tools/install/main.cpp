// Installs the program into a user's program folder from the build's staging folder, as listed in
// the build's manifest: the executables are replaced, every shipped data file and folder is made
// only when the user has none of that name yet, so nothing the user made or changed is replaced.
//
//   program-install <staging folder> <manifest> <program folder> [<data folder>]
//
// Manifest lines: "program <name>", "folder <name>" or "file <name>", names relative and with "/".
// With a data folder (the user's XDG data folder) it also adds the program's menu entry and icon
// there, so the desktop starts the program as any other; both are replaced at every install.
#include "common/atomic_file.h"
#include "common/desktop_entry.h"
#include "common/paths.h"
#include "common/program_folder.h"
#include "common/program_icon.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

bool fail(const QString& text) {
    err() << "program-install: " << text << Qt::endl;
    return false;
}

bool occupied(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

bool makeFolders(const QString& folder) {
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    return fail(QStringLiteral("cannot create the folder %1").arg(folder));
}

bool copyWhole(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(from, source.errorString()));
    if (!makeFolders(QFileInfo(to).path()))
        return false;
    AtomicFileWriter writer(to);
    if (!writer.open() || !writer.write(source.readAll()) ||
        source.error() != QFileDevice::NoError || !writer.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(to, writer.errorString()));
    // The executables keep their mode; data files get the user's default one.
    if (QFileInfo(from).isExecutable() && !QFile::setPermissions(to, source.permissions()))
        return fail(QStringLiteral("cannot make %1 executable").arg(to));
    return true;
}

bool installEntry(const QString& kind, const QString& name, const QString& staging,
                  const QString& folder) {
    // Found as the program finds its files (the exact name, else one differing only in case), so
    // a user's "documents/default notes.txt" is the notes file and stays the only one.
    const QString path = nativePathBelow(folder, name);
    if (kind == QLatin1String("folder"))
        return occupied(path) || makeFolders(path);
    const QString source = QDir(staging).filePath(name);
    if (kind == QLatin1String("program")) {
        if (QFileInfo(path).isDir())
            return fail(QStringLiteral("%1 is a folder, not the program").arg(path));
        return copyWhole(source, path);
    }
    if (kind == QLatin1String("file"))
        return occupied(path) || copyWhole(source, path);
    return fail(QStringLiteral("unknown manifest entry: %1 %2").arg(kind, name));
}

bool install(const QString& staging, const QString& manifestPath, const QString& folder) {
    const QString stagingFolder = QFileInfo(staging).canonicalFilePath();
    if (stagingFolder.isEmpty())
        return fail(QStringLiteral("no staging folder %1: build the program first").arg(staging));
    // The build rewrites its staging folder: a user's files there would be replaced.
    if (QFileInfo(folder).canonicalFilePath() == stagingFolder)
        return fail(
            QStringLiteral("%1 is the build's staging folder, not a program folder").arg(folder));
    QFile manifest(manifestPath);
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1: %2").arg(manifestPath, manifest.errorString()));
    if (!makeFolders(folder))
        return false;
    bool ok = true;
    while (!manifest.atEnd()) {
        QString line = QString::fromUtf8(manifest.readLine());
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (line.isEmpty())
            continue;
        if (blank <= 0)
            ok = fail(QStringLiteral("bad manifest line: %1").arg(line)) && ok;
        else
            ok = installEntry(line.left(blank), line.mid(blank + 1), stagingFolder, folder) && ok;
    }
    return ok;
}

bool writeWhole(const QString& to, const QByteArray& bytes) {
    if (!makeFolders(QFileInfo(to).path()))
        return false;
    AtomicFileWriter writer(to);
    if (!writer.open() || !writer.write(bytes) || !writer.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(to, writer.errorString()));
    return true;
}

// The menu entry starts the program of folder, naming the folder: the program enters it whatever
// folder the desktop starts it in.
bool installMenuEntry(const QString& folder, const QString& data) {
    const QString iconName = QStringLiteral("quorvantide");
    for (const int size : {48, 128, 256}) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!programIcon(size).save(&buffer, "PNG"))
            return fail(QStringLiteral("cannot draw the program's icon"));
        const QString icon =
            QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png").arg(data).arg(size).arg(iconName);
        if (!writeWhole(icon, png))
            return false;
    }
    DesktopEntry entry;
    entry.name = QStringLiteral("Quorvantide");
    entry.comment = QStringLiteral("Electrical plans, cable runs, quotes and job documents");
    entry.program = QDir(folder).filePath(QStringLiteral("Quorvantide"));
    entry.workingFolder = folder;
    entry.environment = {QLatin1String(ProgramFolderVariable) + QLatin1Char('=') + folder};
    entry.icon = iconName;
    entry.categories = QStringLiteral("Office;Engineering;");
    return writeWhole(QStringLiteral("%1/applications/quorvantide.desktop").arg(data),
                      desktopEntryText(entry).toUtf8());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5) {
        fail(QStringLiteral("usage: program-install <staging folder> <manifest> <program folder> "
                            "[<data folder>]"));
        return 2;
    }
    const QString folder = QDir::cleanPath(QDir(args.at(3)).absolutePath());
    if (!install(args.at(1), args.at(2), folder))
        return 1;
    if (args.size() == 5 &&
        !installMenuEntry(folder, QDir::cleanPath(QDir(args.at(4)).absolutePath())))
        return 1;
    return 0;
}
