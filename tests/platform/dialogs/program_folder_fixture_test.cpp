// The program-folder fixture: a fresh working folder per test, file helpers, a dialog script.
#include "support/program_folder_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest-spi.h>

namespace {

// Runs the fixture's set-up, a step inside its folder, and its tear-down, within one test: each
// test runs in a process of its own, so what one test leaves cannot be seen from the next.
class Probe : public ProgramFolderFixture {
public:
    void TestBody() override {}
    template <class F> void run(F step) {
        SetUp();
        inside = QDir::currentPath();
        used = folder();
        step(*this);
        TearDown();
    }
    using ProgramFolderFixture::exists;
    using ProgramFolderFixture::folder;
    using ProgramFolderFixture::writeFile;
    QString inside;
    QString used;
};

} // namespace

class ProgramFolderFixtureTest : public ProgramFolderFixture {};

TEST_F(ProgramFolderFixtureTest, WorksInAFreshEmptyFolder) {
    EXPECT_EQ(QDir::currentPath(), QDir(folder()).canonicalPath());
    EXPECT_TRUE(QDir(folder()).isEmpty());
    ASSERT_TRUE(writeFile(QStringLiteral("Sub\\a.txt"), QByteArray("one\r\ntwo")));
    EXPECT_EQ(readFile(QStringLiteral("Sub/a.txt")), QByteArray("one\r\ntwo"));
    EXPECT_TRUE(QFile::exists(QStringLiteral("Sub/a.txt"))); // relative to the working folder
    EXPECT_TRUE(exists(QStringLiteral("Sub\\a.txt")));
}

TEST(ProgramFolderFixtureRunsTest, EachRunGetsAFreshFolderAndTheOldOneGoes) {
    Probe first;
    first.run([](Probe& p) { ASSERT_TRUE(p.writeFile(QStringLiteral("Sub\\a.txt"), "x")); });
    ASSERT_FALSE(first.used.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(first.used)) << first.used.toStdString();

    Probe second;
    bool empty = false;
    bool leftOver = true;
    second.run([&](Probe& p) {
        empty = QDir(p.folder()).isEmpty();
        leftOver = p.exists(QStringLiteral("Sub\\a.txt"));
    });
    EXPECT_NE(second.used.toStdString(), first.used.toStdString());
    EXPECT_NE(second.inside.toStdString(), first.inside.toStdString());
    EXPECT_TRUE(empty);
    EXPECT_FALSE(leftOver);
}

TEST_F(ProgramFolderFixtureTest, MissingSourcesFailTheTest) {
    bool copied = true;
    EXPECT_NONFATAL_FAILURE(copied = copyFixture(QStringLiteral("no\\such.file")), "no/such.file");
    EXPECT_FALSE(copied);
    QByteArray bytes = "x";
    EXPECT_NONFATAL_FAILURE(bytes = readFile(QStringLiteral("missing.txt")), "missing.txt");
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(ProgramFolderFixtureTest, InstallsADialogScript) {
    EXPECT_EQ(Dialogs::script(), &dialogs());
    dialogs().expectMessage(mbOK, QStringLiteral("hello"));
    ShowMessage(QStringLiteral("hello there"));
}

TEST(ProgramFolderFixtureRestoreTest, TheFixtureRestoresTheWorkingFolderAndScript) {
    const QString before = QDir::currentPath();
    Probe probe;
    probe.run([](Probe&) {});
    EXPECT_NE(probe.inside, before);
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(Dialogs::script(), nullptr);
}
