// Desktop entries: escaped values and a quoted Exec line.
#include "common/desktop_entry.h"

#include "common/paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The escapes of a desktop entry's string values.
QString escapedValue(const QString& value) {
    // Line feeds and carriage returns leave here as two-character escapes, so a value stays on the
    // one line its key starts.
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        // The blank branch needs an empty out, so only the first of several leading blanks becomes
        // \s: two blanks and "a" give "\s a".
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
    // An empty word must be written as "", or the argument would vanish between the blanks that
    // join the line.
    bool needsQuotes = word.isEmpty();
    for (const QChar c : word)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString out;
    if (needsQuotes)
        out += QLatin1Char('"');
    // The four characters escaped here are also in reserved, so a word holding one is already
    // quoted. % is not, so 50% becomes 50%% without quotes.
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

QString desktopEntryText(const DesktopEntry& entry) {
    QStringList exec;
    // The order matters: env takes the leading NAME=value words as settings and the first word
    // after them as the program to run.
    if (!entry.environment.isEmpty()) {
        exec << QStringLiteral("env");
        for (const QString& setting : entry.environment)
            exec << execWord(setting);
    }
    // A relative path is resolved against this process's current folder now, so the entry does not
    // depend on where it is launched.
    exec << execWord(QFileInfo(nativePath(entry.program)).absoluteFilePath());
    for (const QString& argument : entry.arguments)
        exec << execWord(argument);
    QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Version=1.0"),
        QStringLiteral("Name=") + escapedValue(entry.name),
    };
    if (!entry.comment.isEmpty())
        lines << QStringLiteral("Comment=") + escapedValue(entry.comment);
    // The joined line is escaped a second time, as a string value: the argument a$b is "a\$b"
    // after execWord and "a\\$b" in the file. A reader undoes the two layers in reverse.
    lines << QStringLiteral("Exec=") + escapedValue(exec.join(QLatin1Char(' ')));
    if (!entry.workingFolder.isEmpty())
        lines << QStringLiteral("Path=") +
                     escapedValue(QDir::cleanPath(
                         QFileInfo(nativePath(entry.workingFolder)).absoluteFilePath()));
    if (!entry.icon.isEmpty())
        lines << QStringLiteral("Icon=") + escapedValue(entry.icon);
    if (!entry.categories.isEmpty())
        lines << QStringLiteral("Categories=") + escapedValue(entry.categories);
    lines << QStringLiteral("Terminal=false");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
