// The program-folder fixture: a fresh working folder per test, file helpers, a dialog script.
#include "support/program_folder_fixture.h"

#include <QDir>
#include <gtest/gtest-spi.h>

namespace {
QString folderOfPreviousTest;
}

class ProgramFolderFixtureTest : public ProgramFolderFixture {};

TEST_F(ProgramFolderFixtureTest, WorksInAFreshEmptyFolder) {
    EXPECT_EQ(QDir::currentPath(), QDir(folder()).canonicalPath());
    EXPECT_TRUE(QDir(folder()).isEmpty());
    EXPECT_NE(folder(), folderOfPreviousTest);
    folderOfPreviousTest = folder();
    ASSERT_TRUE(writeFile(QStringLiteral("Sub\\a.txt"), QByteArray("one\r\ntwo")));
    EXPECT_EQ(readFile(QStringLiteral("Sub/a.txt")), QByteArray("one\r\ntwo"));
    EXPECT_TRUE(QFile::exists(QStringLiteral("Sub/a.txt"))); // relative to the working folder
    EXPECT_TRUE(exists(QStringLiteral("Sub\\a.txt")));
}

TEST_F(ProgramFolderFixtureTest, EachTestGetsItsOwnFolder) {
    EXPECT_NE(folder(), folderOfPreviousTest);
    EXPECT_FALSE(exists(QStringLiteral("Sub\\a.txt")));
    folderOfPreviousTest = folder();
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
    class Probe : public ProgramFolderFixture {
    public:
        void TestBody() override {}
        void run() {
            SetUp();
            inside = QDir::currentPath();
            TearDown();
        }
        QString inside;
    } probe;
    probe.run();
    EXPECT_NE(probe.inside, before);
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(Dialogs::script(), nullptr);
}
