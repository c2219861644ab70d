// The atomic whole-file writer: temporary file, checked writes, flush, fsync, rename.
#include "common/atomic_file.h"

#include "common/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 failAfterBytes = -1;
bool folderRefusesNewFiles = false;

// Why a write or flush of file failed: the system's reason when it gave one, since a buffered
// QFile reports a full disk met while flushing its buffer as "Unknown error".
QString writeFailureReason(const QFile& file, int savedErrno) {
    if (savedErrno != 0)
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    return file.errorString();
}

} // namespace

void setWriteFailureAfterBytesForTesting(qint64 bytes) {
    failAfterBytes = bytes;
}

void setFolderRefusesNewFilesForTesting(bool refuses) {
    folderRefusesNewFiles = refuses;
}

bool isReadOnlyFile(const QString& nativeTarget) {
    struct stat st;
    const QByteArray name = QFile::encodeName(nativeTarget);
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return ::access(name.constData(), W_OK) != 0 ||
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

AtomicFileWriter::AtomicFileWriter(const QString& target) : target_(target) {}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_)
        discard();
}

bool AtomicFileWriter::fail(const QString& reason) {
    failed_ = true;
    error_ = reason;
    discard();
    return false;
}

bool AtomicFileWriter::open() {
    const QFileInfo info(target_);
    if (info.isDir())
        return fail(QStringLiteral("%1 is a folder").arg(target_));
    // An existing target passes its permissions on to the new file, so a save keeps a private
    // file private; a target without any write permission is read-only and stays as it is (the
    // mode is checked as well as access(), which grants everything to root).
    struct stat st;
    const bool exists = ::stat(QFile::encodeName(target_).constData(), &st) == 0;
    if (exists && isReadOnlyFile(target_))
        return fail(QStringLiteral("Cannot write %1: the file is read-only").arg(target_));
    // A hidden name of fixed length in the same folder: the rename stays on one file system and
    // a target whose name is as long as a name can be still gets a temporary file.
    for (int attempt = 0; attempt < 8 && !temp_.isOpen(); ++attempt) {
        const QString name =
            QStringLiteral(".qv%1.tmp").arg(QUuid::createUuid().toString(QUuid::Id128).left(16));
        temp_.setFileName(info.dir().filePath(name));
        if (!folderRefusesNewFiles && temp_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        const QString tried = temp_.fileName();
        const QString reason = folderRefusesNewFiles ? QString::fromLocal8Bit(std::strerror(EACCES))
                                                     : temp_.errorString();
        temp_.setFileName(QString()); // not ours: never to be removed by discard()
        if (QFileInfo::exists(tried))
            continue; // taken by another writer: try another name
        // The user knows the file being saved, not the hidden name beside it.
        return fail(QStringLiteral("Cannot create %1: %2").arg(target_, reason));
    }
    if (!temp_.isOpen())
        return fail(QStringLiteral("Cannot create a temporary file beside %1").arg(target_));
    if (exists && ::fchmod(temp_.handle(), st.st_mode & 07777) != 0)
        return fail(QStringLiteral("Cannot write %1: %2")
                        .arg(target_, QString::fromLocal8Bit(std::strerror(errno))));
    return true;
}

bool AtomicFileWriter::write(const QByteArray& bytes) {
    if (failed_ || !temp_.isOpen())
        return false;
    qint64 allowed = bytes.size();
    bool seamFails = false;
    if (failAfterBytes >= 0 && written_ + allowed > failAfterBytes) {
        allowed = qMax<qint64>(0, failAfterBytes - written_);
        seamFails = true;
    }
    errno = 0;
    const qint64 written = allowed > 0 ? temp_.write(bytes.constData(), allowed) : 0;
    const int writeErrno = errno;
    if (written > 0)
        written_ += written;
    if (seamFails)
        return fail(QStringLiteral("Cannot write %1: no space left on device").arg(target_));
    if (written != bytes.size())
        return fail(QStringLiteral("Cannot write %1: %2")
                        .arg(target_, writeFailureReason(temp_, writeErrno)));
    return true;
}

bool AtomicFileWriter::finishWriting() {
    if (failed_ || !temp_.isOpen())
        return false;
    errno = 0;
    if (!temp_.flush())
        return fail(
            QStringLiteral("Cannot write %1: %2").arg(target_, writeFailureReason(temp_, errno)));
    if (::fsync(temp_.handle()) != 0)
        return fail(QStringLiteral("Cannot write %1: %2")
                        .arg(target_, QString::fromLocal8Bit(std::strerror(errno))));
    temp_.close();
    if (temp_.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Cannot write %1: %2").arg(target_, temp_.errorString()));
    finished_ = true;
    return true;
}

bool AtomicFileWriter::commit() {
    if (failed_ || committed_ || (!finished_ && !finishWriting()))
        return false;
    // QFile::rename refuses to replace an existing file; rename(2) replaces it in one step.
    if (std::rename(QFile::encodeName(temp_.fileName()).constData(),
                    QFile::encodeName(target_).constData()) != 0)
        return fail(QStringLiteral("Cannot replace %1: %2")
                        .arg(target_, QString::fromLocal8Bit(std::strerror(errno))));
    committed_ = true;
    // Make the rename itself durable.
    const int dir = ::open(QFile::encodeName(QFileInfo(target_).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFileWriter::discard() {
    if (committed_)
        return;
    if (temp_.isOpen())
        temp_.close();
    if (!temp_.fileName().isEmpty() && QFileInfo::exists(temp_.fileName()))
        QFile::remove(temp_.fileName());
}
