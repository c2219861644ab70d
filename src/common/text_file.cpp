// Reading and writing the program's text files: lines ending in CR LF, in the codec of the file.
#include "common/text_file.h"

#include "common/atomic_file.h"
#include "common/paths.h"

#include <QFile>
#include <QFileInfo>

QString fileTooLargeMessage(const QString& path, qint64 limit) {
    return QStringLiteral("The file\n\n%1\n\nis larger than the %2 MB this program reads for it, "
                          "so it was not read.")
        .arg(QFileInfo(nativePath(path)).absoluteFilePath(), QString::number(limit / MegaByte));
}

bool readRegularFile(const QString& path, QByteArray& bytes, qint64 limit, QString* tooLarge) {
    bytes.clear();
    if (tooLarge)
        tooLarge->clear();
    if (!fileExists(path))
        return false;
    QFile file(nativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto refuse = [&] {
        bytes.clear();
        if (tooLarge)
            *tooLarge = fileTooLargeMessage(path, limit);
        return false;
    };
    const qint64 size = file.size();
    if (size > limit)
        return refuse();
    // One buffer of the file's size, so the bytes take their size once; a file that grows
    // meanwhile is read on no further than its bound.
    bytes.resize(size);
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(bytes.data() + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    for (;;) {
        char more[4096];
        const qint64 got = file.read(more, sizeof more);
        if (got <= 0)
            break;
        if (bytes.size() + got > limit)
            return refuse();
        bytes.append(more, got);
    }
    return file.error() == QFileDevice::NoError;
}

bool readTextLines(const QString& path, QStringList& lines, qint64 limit, QString* tooLarge) {
    lines.clear();
    QByteArray bytes;
    if (!readRegularFile(path, bytes, limit, tooLarge))
        return false;
    lines = textLinesOf(bytes);
    return true;
}

QStringList textLinesOf(const QByteArray& bytes) {
    QStringList lines;
    lines.reserve(bytes.count('\n') + 1);
    const TextCodec codec = textCodecOf(bytes);
    qsizetype start = byteOrderMarkLength(bytes);
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes.at(stop - 1) == '\r')
            --stop;
        // The line's bytes are decoded where they stand, without a copy of their own.
        lines.append(decodeText(bytes.constData() + start, stop - start, codec));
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
    return writeBytesAtomically(path, encodeTextLines(lines), error);
}

bool writeTextAtomically(const QString& path, const QString& text, QString* error) {
    return writeBytesAtomically(path, encodeText(text), error);
}

bool appendTextLines(const QString& path, const QStringList& lines, qint64 limit) {
    QByteArray existing;
    const bool exists = QFileInfo(nativePath(path)).exists();
    if (exists && !readRegularFile(path, existing, limit))
        return false; // unreadable, or no regular file (a pipe, a folder) to be replaced
    QString text = decodeText(existing);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return writeBytesAtomically(path, encodeText(text), nullptr);
}
