// One running copy per program folder and user, and the start's removal of what killed copies
// left behind.
#include "shell/program_folder_lock.h"

#include "common/atomic_file.h"
#include "common/text_file.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProgramFolderLockTest : public ProgramWindowsFixture {
protected:
    QStringList hiddenEntries(const QString& folderName) const {
        return QDir(pathOf(folderName))
            .entryList({".qv*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A save of a file stopped by a kill once its temporary file was made.
    void killedWhileWriting(const QString& stored) {
        setKillAfterFileStepsForTesting(1);
        EXPECT_FALSE(writeTextFileAtomically(stored, {"half"}));
        setKillAfterFileStepsForTesting(-1);
    }
};

TEST_F(ProgramFolderLockTest, ASecondCopyOnTheFolderSaysSoAndEnds) {
    std::unique_ptr<ProgramFolderLock> first = lockProgramFolder();
    ASSERT_NE(first, nullptr);
    dialogs().expectMessage(mbOK, "Quorvantide is already running in the folder : " +
                                      QDir::toNativeSeparators(QDir::currentPath()));
    EXPECT_EQ(lockProgramFolder(), nullptr);
    EXPECT_EQ(dialogs().shown().size(), 1);
    // Once the first copy has ended, the folder is free again.
    first.reset();
    EXPECT_NE(lockProgramFolder(), nullptr);
}

TEST_F(ProgramFolderLockTest, ALockLeftByAKilledCopyIsTakenOver) {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    writeFile(programLockFileName("Quorvantide", QString()),
              QByteArray::number(child) + "\nQuorvantide\n" + QSysInfo::machineHostName().toUtf8() +
                  "\n");
    EXPECT_NE(lockProgramFolder(), nullptr);
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

// Each group user has a lock of their own: two users run at once, one user only once.
TEST_F(ProgramFolderLockTest, GroupUsersRunBesideEachOtherButEachOnlyOnce) {
    ProgramFolderLock own(folder(), "Quorvantide", QString());
    ProgramFolderLock anna(folder(), "Quorvantide", "Anna");
    ProgramFolderLock bob(folder(), "Quorvantide", "Bob");
    ProgramFolderLock annaAgain(folder(), "Quorvantide", "Anna");
    EXPECT_TRUE(own.tryLock());
    EXPECT_TRUE(anna.tryLock());
    EXPECT_TRUE(bob.tryLock());
    EXPECT_FALSE(annaAgain.tryLock());
    EXPECT_TRUE(own.othersRunning());
    // A name that would lead out of the folder stays in it.
    EXPECT_EQ(QFileInfo(ProgramFolderLock(folder(), "Quorvantide", "../x").fileName()).path(),
              QFileInfo(own.fileName()).path());
}

TEST_F(ProgramFolderLockTest, TheStartRemovesTheTemporaryFilesOfKilledSaves) {
    QDir().mkpath(pathOf("Projects"));
    writeFile("Projects/Smith.txt", "saved");
    killedWhileWriting("Projects\\Smith.txt");
    killedWhileWriting("Quorvantide.HST");
    // Files of the user that merely look alike stay.
    writeFile("Projects/.qvnotmine.tmp", "user");
    writeFile("Projects/x.tmp", "user");
    ASSERT_EQ(hiddenEntries("Projects").size(), 2);
    ASSERT_EQ(hiddenEntries(".").size(), 1);

    // While another copy runs here, it may be writing them: they stay.
    {
        ProgramFolderLock anna(folder(), "Quorvantide", "Anna");
        ASSERT_TRUE(anna.tryLock());
        EXPECT_NE(lockProgramFolder(), nullptr);
        EXPECT_EQ(hiddenEntries("Projects").size(), 2);
    }
    EXPECT_NE(lockProgramFolder(), nullptr);
    EXPECT_EQ(hiddenEntries("Projects"), QStringList({".qvnotmine.tmp"}));
    EXPECT_TRUE(hiddenEntries(".").isEmpty());
    EXPECT_EQ(readFile("Projects/Smith.txt"), "saved");
    EXPECT_TRUE(exists("Projects/x.tmp"));
}

} // namespace
