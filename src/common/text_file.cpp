// Reading and writing the program's text files: lines of Windows-1252 text ending in CR LF.
#include "common/text_file.h"

#include "common/atomic_file.h"
#include "common/paths.h"

#include <QFile>

namespace {

QByteArray encodeLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toWindows1252(line);
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

bool readTextLines(const QString& path, QStringList& lines) {
    lines.clear();
    // Only a regular file: opening a named pipe would wait for a writer for good.
    if (!fileExists(path))
        return false;
    QFile file(nativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    lines = textLinesOf(bytes);
    return true;
}

QStringList textLinesOf(const QByteArray& bytes) {
    QStringList lines;
    lines.reserve(bytes.count('\n') + 1);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes.at(stop - 1) == '\r')
            --stop;
        // The line's bytes are decoded where they stand, without a copy of their own.
        lines.append(
            fromWindows1252(QByteArray::fromRawData(bytes.constData() + start, stop - start)));
        start = next;
    }
    return lines;
}

namespace {

bool writeBytesAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    AtomicFileWriter writer(nativePath(path));
    const bool ok = writer.open() && writer.write(bytes) && writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

} // namespace

bool writeTextFileAtomically(const QString& path, const QStringList& lines, QString* error) {
    return writeBytesAtomically(path, encodeLines(lines), error);
}

bool writeTextAtomically(const QString& path, const QString& text, QString* error) {
    return writeBytesAtomically(path, toWindows1252(text), error);
}

bool appendTextLines(const QString& path, const QStringList& lines) {
    QFile file(nativePath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = encodeLines(lines);
    if (file.write(bytes) != bytes.size())
        return false;
    return file.flush();
}
