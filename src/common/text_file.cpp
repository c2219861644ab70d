// Reading and writing the program's text files: lines ending in CR LF, in the codec of the file.
#include "common/text_file.h"

#include "common/atomic_file.h"
#include "common/paths.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <mutex>

namespace {

// The allocator takes a block above its largest threshold (32 MB) fresh from the system for
// each request and hands it back when it is freed, so reading a large project again and again
// would take every page of it fresh each time, a fault and a slow first touch each, which at
// 45 MB more than doubled the reading. The buffer of the last such file is kept for the next.
constexpr qsizetype KeptBufferSize = 32 * MegaByte;

std::mutex& keptBufferMutex() {
    static std::mutex mutex;
    return mutex;
}
QByteArray& keptBuffer() {
    static QByteArray kept;
    return kept;
}

// The kept buffer when it holds size bytes, else nothing.
QByteArray takeKeptBuffer(qsizetype size) {
    const std::lock_guard<std::mutex> lock(keptBufferMutex());
    QByteArray& kept = keptBuffer();
    if (kept.capacity() < size)
        return QByteArray();
    return std::exchange(kept, QByteArray());
}

void keepBuffer(QByteArray& bytes) {
    if (bytes.capacity() < KeptBufferSize || !bytes.isDetached())
        return;
    const std::lock_guard<std::mutex> lock(keptBufferMutex());
    keptBuffer() = std::exchange(bytes, QByteArray());
}

} // namespace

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
    if (size >= KeptBufferSize)
        bytes = takeKeptBuffer(size);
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

bool readTextLines(const QString& path, TextLines& lines, qint64 limit, QString* tooLarge) {
    lines = TextLines();
    QByteArray bytes;
    if (!readRegularFile(path, bytes, limit, tooLarge))
        return false;
    lines = TextLines(std::move(bytes));
    return true;
}

bool readTextLines(const QString& path, QStringList& lines, qint64 limit, QString* tooLarge) {
    TextLines read;
    const bool ok = readTextLines(path, read, limit, tooLarge);
    lines = read.toList();
    return ok;
}

TextLines::TextLines(QByteArray bytes) : bytes_(std::move(bytes)), codec_(textCodecOf(bytes_)) {
    qsizetype start = byteOrderMarkLength(bytes_);
    if (start >= bytes_.size())
        return;
    // Two passes over the bytes, each a search for the line ends: the first counts them, so
    // the starts take their memory once.
    const char* const data = bytes_.constData();
    const qsizetype size = bytes_.size();
    const auto nextLineEnd = [data, size](qsizetype from) {
        const void* end = std::memchr(data + from, '\n', size_t(size - from));
        return end ? static_cast<const char*>(end) - data : size;
    };
    qsizetype lines = 0;
    for (qsizetype at = start; at < size; at = nextLineEnd(at) + 1)
        ++lines;
    starts_.reserve(lines + 1);
    while (start < size) {
        starts_.append(start);
        start = nextLineEnd(start) + 1;
    }
    starts_.append(size);
}

TextLines::~TextLines() {
    keepBuffer(bytes_);
}

QString TextLines::at(qsizetype i) const {
    const auto [start, stop] = span(i);
    // The line's bytes are decoded where they stand, without a copy of their own.
    return decodeText(bytes_.constData() + start, stop - start, codec_);
}

bool TextLines::startsWith(qsizetype i, QLatin1String prefix) const {
    return bytesAt(i).startsWith(QByteArrayView(prefix.data(), prefix.size()));
}

QStringList TextLines::toList() const {
    QStringList lines;
    lines.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        lines.append(at(i));
    return lines;
}

QStringList textLinesOf(const QByteArray& bytes) {
    return TextLines(bytes).toList();
}

bool writeBytesAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    AtomicFileWriter writer(nativePath(path));
    const bool ok = writer.open() && writer.write(bytes) && writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

bool writeTextFileWithBackup(const QString& path, const QStringList& lines,
                             const QString& backupPath, QString* error) {
    AtomicFileWriter writer(nativePath(path));
    QString reason;
    bool ok = writer.open() && writer.write(encodeTextLines(lines)) && writer.finishWriting();
    if (ok && QFileInfo(nativePath(path)).isFile() &&
        !backUpFile(nativePath(path), nativePath(backupPath), &reason)) {
        writer.discard();
        if (error)
            *error = reason;
        return false;
    }
    ok = ok && writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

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
