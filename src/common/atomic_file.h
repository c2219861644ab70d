// Writing a file whole through a temporary file beside it, renamed over the target only when every
// byte reached the disk. Used by the text writer and by file copies.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// An existing file that may not be replaced: no write permission for this user, or none at all in
// its mode (the program treats such a file as read-only even when run with rights that ignore it).
bool isReadOnlyFile(const QString& nativeTarget);

// Gives nativeBackup the content of nativeSource in one step, without ever taking nativeSource
// away: a hard link under a temporary name renamed over the backup, or, where the file system
// has no hard links, a copy through the atomic writer. A failure leaves both files as they were.
bool backUpFile(const QString& nativeSource, const QString& nativeBackup, QString* error = nullptr);

// Copies a file through the atomic writer: a failed copy never leaves a half-written target.
bool copyFileAtomically(const QString& nativeSource, const QString& nativeTarget,
                        QString* error = nullptr);

// Whether a file name is one of the atomic writer's hidden temporary files (".qv<hex>.tmp").
bool isAtomicTemporaryName(const QString& fileName);

// A test seam for a kill between the steps that replace a file (creating a temporary file, each
// rename and link): with steps >= 0 the writers take that many steps and then stop as a killed
// program would, leaving every file as it is (no temporary file is removed), until the seam is
// set again. Negative switches it off.
void setKillAfterFileStepsForTesting(int steps);
// Whether the seam's kill has come: a writer that meets it gives up at once.
bool fileStepsKilledForTesting();
// Counts one step of a file replacement; false when the seam's kill comes before it.
bool takeFileStep();

class AtomicFileWriter {
public:
    // target is a native path.
    explicit AtomicFileWriter(const QString& target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool open();
    bool write(const QByteArray& bytes);
    // Flushes, syncs and closes the temporary file, so a set of files can be written to the
    // disk in full before any of them replaces its target. Done by commit when not done before.
    bool finishWriting();
    // Flushes, syncs and renames over the target. After a failure nothing of the target changed.
    bool commit();
    // Drops the temporary file (also done by the destructor when not committed).
    void discard();

    QString errorString() const { return error_; }

    // A free hidden temporary name in the folder of nativeTarget, of the form the start-up
    // clean-up recognises (isAtomicTemporaryName).
    static QString temporaryNameBeside(const QString& nativeTarget);

private:
    bool fail(const QString& reason);

    QString target_;
    QFile temp_;
    bool failed_ = false;
    bool committed_ = false;
    bool finished_ = false;
    qint64 written_ = 0;
    QString error_;
};
