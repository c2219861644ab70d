// The desktop's shell services: the trash, opening documents and web addresses, the desktop
// folder and a desktop shortcut (a freedesktop desktop entry).
#include "common/atomic_file.h"
#include "common/paths.h"
#include "platform/system/system_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The escapes of a desktop entry's string values.
QString escapedValue(const QString& value) {
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && out.isEmpty())
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

// One word of an Exec line: quoted when it holds a reserved character, with the double quote,
// backquote, dollar and backslash escaped inside the quotes, and % doubled (no field code).
QString execWord(const QString& word) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = word.isEmpty();
    for (const QChar c : word)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString out;
    if (needsQuotes)
        out += QLatin1Char('"');
    for (const QChar c : word) {
        if (needsQuotes && (c == QLatin1Char('"') || c == QLatin1Char('`') ||
                            c == QLatin1Char('$') || c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    if (needsQuotes)
        out += QLatin1Char('"');
    return out;
}

} // namespace

bool RecycleFile(const QString& FileName) {
    if (!fileExists(FileName))
        return false;
    // The trash takes a path of any length; the absolute path names the file wherever the
    // working folder moves later.
    return QFile::moveToTrash(QFileInfo(nativePath(FileName)).absoluteFilePath());
}

bool openDocument(const QString& path) {
    const QFileInfo info(nativePath(path));
    if (path.isEmpty() || !info.exists())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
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
    return QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
}

QString desktopFolder() {
    QString folder = storedPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    return folder;
}

QString desktopEntryText(const QString& name, const QString& program, const QString& workingFolder,
                         const QStringList& arguments) {
    QStringList exec{execWord(QFileInfo(nativePath(program)).absoluteFilePath())};
    for (const QString& argument : arguments)
        exec << execWord(argument);
    const QString folder = QDir::cleanPath(QFileInfo(nativePath(workingFolder)).absoluteFilePath());
    const QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Version=1.0"),
        QStringLiteral("Name=") + escapedValue(name),
        QStringLiteral("Exec=") + escapedValue(exec.join(QLatin1Char(' '))),
        QStringLiteral("Path=") + escapedValue(folder),
        QStringLiteral("Terminal=false"),
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool createDesktopShortcut(const QString& shortcutPath, const QString& name, const QString& program,
                           const QString& workingFolder, const QStringList& arguments) {
    // Desktop entries are UTF-8 with LF line ends, so the bytes go through the checked atomic
    // writer directly rather than the Windows-1252 text writer.
    const QString target = nativePath(shortcutPath);
    AtomicFileWriter writer(target);
    if (!writer.open() ||
        !writer.write(desktopEntryText(name, program, workingFolder, arguments).toUtf8()) ||
        !writer.commit())
        return false;
    // File managers start only desktop entries marked executable.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner | QFile::ExeUser);
    return true;
}
