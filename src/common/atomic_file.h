// Writing a file whole through a temporary file beside it, renamed over the target only when every
// byte reached the disk. Used by the text writer and by file copies.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// An existing file that may not be replaced: no write permission for this user, or none at all in
// its mode (the program treats such a file as read-only even when run with rights that ignore it).
bool isReadOnlyFile(const QString& nativeTarget);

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
