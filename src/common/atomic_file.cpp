// The atomic whole-file writer: temporary file, checked writes, flush, fsync, rename.
#include "common/atomic_file.h"

#include "common/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 failAfterBytes = -1;
int killAfterSteps = -1;
int stepsTaken = 0;
bool killed = false;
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

void setKillAfterFileStepsForTesting(int steps) {
    killAfterSteps = steps;
    stepsTaken = 0;
    killed = false;
}

bool fileStepsKilledForTesting() {
    return killed;
}

bool takeFileStep() {
    if (killed)
        return false;
    if (killAfterSteps >= 0 && stepsTaken >= killAfterSteps) {
        killed = true;
        return false;
    }
    ++stepsTaken;
    return true;
}

bool isAtomicTemporaryName(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^\\.qv[0-9a-f]{16}\\.tmp$"));
    return pattern.match(fileName).hasMatch();
}

QString AtomicFileWriter::temporaryNameBeside(const QString& nativeTarget) {
    return QFileInfo(nativeTarget)
        .dir()
        .filePath(
            QStringLiteral(".qv%1.tmp").arg(QUuid::createUuid().toString(QUuid::Id128).left(16)));
}

bool backUpFile(const QString& nativeSource, const QString& nativeBackup, QString* error) {
    const auto failed = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QByteArray source = QFile::encodeName(nativeSource);
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (!takeFileStep())
            return failed(QStringLiteral("stopped"));
        const QString link = AtomicFileWriter::temporaryNameBeside(nativeBackup);
        const QByteArray linkName = QFile::encodeName(link);
        if (::link(source.constData(), linkName.constData()) != 0) {
            if (errno == EEXIST)
                continue; // taken by another writer: try another name
            break;        // no hard links here: copy instead
        }
        if (!takeFileStep())
            return failed(QStringLiteral("stopped"));
        if (std::rename(linkName.constData(), QFile::encodeName(nativeBackup).constData()) != 0) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            ::unlink(linkName.constData());
            return failed(QStringLiteral("Cannot replace %1: %2").arg(nativeBackup, reason));
        }
        return true;
    }
    return copyFileAtomically(nativeSource, nativeBackup, error);
}

bool copyFileAtomically(const QString& nativeSource, const QString& nativeTarget, QString* error) {
    const auto failed = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QFile source(nativeSource);
    if (!source.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Cannot read %1: %2").arg(nativeSource, source.errorString()));
    AtomicFileWriter writer(nativeTarget);
    if (!writer.open())
        return failed(writer.errorString());
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        if (source.error() != QFileDevice::NoError)
            return failed(
                QStringLiteral("Cannot read %1: %2").arg(nativeSource, source.errorString()));
        if (!writer.write(block))
            return failed(writer.errorString());
    }
    return writer.commit() || failed(writer.errorString());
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
        if (!takeFileStep())
            return fail(QStringLiteral("Cannot create a temporary file beside %1").arg(target_));
        temp_.setFileName(temporaryNameBeside(target_));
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
    if (!takeFileStep())
        return fail(QStringLiteral("Cannot replace %1").arg(target_));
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
    // After the test seam's kill nothing is cleaned up, as after a real one.
    if (committed_ || killed)
        return;
    if (temp_.isOpen())
        temp_.close();
    if (!temp_.fileName().isEmpty() && QFileInfo::exists(temp_.fileName()))
        QFile::remove(temp_.fileName());
}
