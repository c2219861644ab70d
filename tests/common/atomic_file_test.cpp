// The atomic writer's treatment of the file it replaces: permissions kept, read-only files left
// alone, and names as long as the file system allows.
#include "common/atomic_file.h"
#include "common/text_file.h"
#include "support/file_mode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Each test works in its own temporary directory, which is deleted with the fixture, so a
// directory listing shows exactly what the writer left behind.
class AtomicWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // QDir::Hidden matters because the writer's temporary file starts with a dot; without it a
    // leftover would go unnoticed and the checks for an empty directory would pass wrongly.
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    static mode_t modeOf(const QString& file) { return fileMode(file); }
    // The mode is set after the content is written and closed, so a file can be filled first and
    // made read-only afterwards.
    static void create(const QString& file, const QByteArray& bytes, mode_t mode) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        ASSERT_TRUE(setFileMode(file, mode));
    }
    // A file that cannot be opened gives the marker text instead of empty bytes, so it cannot be
    // mistaken for an empty file.
    static QByteArray bytesOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

TEST_F(AtomicWriterTest, ReplacedFileKeepsItsPermissions) {
    // Mode 0200 lets the owner write but not read, so for an ordinary user the replacement must
    // work without reading the old file.
    for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664), mode_t(0200)}) {
        const QString file = path("project.txt");
        create(file, "old\r\n", mode);
        ASSERT_TRUE(writeTextFileAtomically(file, {"new"})) << std::oct << mode;
        EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
        // Reading is allowed again only after the mode has been compared; in the 0200 case
        // bytesOf() could not otherwise open the file.
        setFileMode(file, 0600);
        EXPECT_EQ(bytesOf(file), QByteArray("new\r\n"));
        QFile::remove(file);
    }
}

TEST_F(AtomicWriterTest, ReadOnlyTargetIsRefusedAndLeftAsItWas) {
    const QString file = path("project.txt");
    // A rename over this file would need write permission only on the directory, so the refusal
    // has to come from a check of the file's own mode.
    create(file, "old\r\n", 0444);
    QString error;
    EXPECT_FALSE(writeTextFileAtomically(file, {"new"}, &error));
    EXPECT_TRUE(error.contains("read-only")) << error.toStdString();
    EXPECT_EQ(bytesOf(file), QByteArray("old\r\n"));
    EXPECT_EQ(modeOf(file), mode_t(0444));
    EXPECT_EQ(entries(), QStringList{"project.txt"});
    setFileMode(file, 0600);
}

TEST_F(AtomicWriterTest, NewFileIsCreated) {
    ASSERT_TRUE(writeTextFileAtomically(path("fresh.txt"), {"a"}));
    EXPECT_EQ(bytesOf(path("fresh.txt")), QByteArray("a\r\n"));
    EXPECT_NE(modeOf(path("fresh.txt")) & 0600, 0u);
}

TEST_F(AtomicWriterTest, LongestNamesCanBeWrittenAndReplaced) {
    // Common Linux file systems allow 255 bytes in a name, here 251 letters and ".txt". A
    // temporary name made by lengthening such a target's name would not fit. The second write
    // covers replacing as well as creating.
    for (int length : {200, 238, 250, 255}) {
        const QString name = QString(length - 4, QLatin1Char('n')) + ".txt";
        ASSERT_EQ(QFile::encodeName(name).size(), length);
        EXPECT_TRUE(writeTextFileAtomically(path(name), {"first"})) << length;
        EXPECT_TRUE(writeTextFileAtomically(path(name), {"second"})) << length;
        EXPECT_EQ(bytesOf(path(name)), QByteArray("second\r\n")) << length;
        EXPECT_EQ(entries(), QStringList{name}) << length;
        QFile::remove(path(name));
    }
}

TEST_F(AtomicWriterTest, TemporaryNameHasOneLengthWhateverTheTarget) {
    QSet<int> lengths;
    for (const QString& name : {QString("a.txt"), QString(250, QLatin1Char('b'))}) {
        // The temporary file exists as soon as open() returns, before any write, and discard()
        // removes it.
        AtomicFileWriter writer(path(name));
        ASSERT_TRUE(writer.open());
        const QStringList open = entries();
        ASSERT_EQ(open.size(), 1);
        EXPECT_TRUE(open[0].startsWith('.'));
        lengths.insert(int(open[0].size()));
        writer.discard();
        EXPECT_TRUE(entries().isEmpty());
    }
    EXPECT_EQ(lengths.size(), 1);
}

// A write the system refuses (here the process's file size limit, as a full disk does) says the
// system's reason, not "Unknown error", and leaves neither the target nor a temporary file.
TEST_F(AtomicWriterTest, ARefusedWriteNamesTheSystemsReason) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Only the soft limit is lowered, so the process may raise it again. The loop offers up to 100
    // × 1000 = 100000 bytes against 20000, so the refusal comes in a write or, if bytes are
    // buffered, at the latest in commit().
    small.rlim_cur = 20000;
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    AtomicFileWriter writer(path("big.txt"));
    bool written = writer.open();
    for (int i = 0; written && i < 100; ++i)
        written = writer.write(QByteArray(1000, 'x'));
    written = written && writer.commit();
    // Limit and handler belong to the whole process, so they are restored before any check can
    // report and end the test's work.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    // The system's words in the language the run is set to.
    EXPECT_TRUE(writer.errorString().endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << writer.errorString().toStdString();
    EXPECT_TRUE(entries().isEmpty()) << entries().join(" ").toStdString();
}

} // namespace
