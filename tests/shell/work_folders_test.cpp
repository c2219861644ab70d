// The program removes at exit only a working folder it named itself inside the program folder.
#include "shell/work_folders.h"

#include "support/program_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Puts small folder trees on disk, calls removeProgramWorkFolder and checks both its answer and
// what is left afterwards. One test passes a folder that may go; the other runs through a table of
// folders that must be refused and then checks that the files around them survived.
class WorkFolders : public ProgramFolderFixture {};

TEST_F(WorkFolders, RemovesTheProgramsOwnFolderWithItsContent) {
    writeFile("KRX/Images Anna/page 1.jpg", "x");
    writeFile("KRX/Images Anna/sub/page 2.jpg", "x");
    // A file beside the working folder shows that the removal stops at that folder and leaves its
    // parent alone.
    writeFile("KRX/KRX", "program");
    EXPECT_TRUE(removeProgramWorkFolder("KRX\\Images Anna", "KRX\\Images Anna"));
    EXPECT_FALSE(exists("KRX/Images Anna"));
    EXPECT_TRUE(exists("KRX/KRX"));
}

TEST_F(WorkFolders, RefusesFoldersItDidNotMakeOrThatLeadElsewhere) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QFile(outside.path() + "/keep.txt").open(QIODevice::WriteOnly);
    writeFile("KRX/KRX", "program");
    writeFile("Projects/Smith.txt", "x");
    ASSERT_TRUE(QFile::link(outside.path(), pathOf("KRX/Images Link")));

    const struct {
        const char* name;
        QString folder;
        // Only the first row has a madeName that differs from folder. In the others the two agree,
        // so a match of names alone must not be enough for a removal.
        QString madeName;
    } cases[] = {
        {"not the folder the program named", "Projects", "KRX\\Images"},
        {"a name that climbs out", "KRX\\Images ..\\..", "KRX\\Images ..\\.."},
        {"the folder above", "KRX\\..", "KRX\\.."},
        {"the program folder itself", ".", "."},
        {"outside the program folder", outside.path(), outside.path()},
        {"a link to a folder elsewhere", "KRX\\Images Link", "KRX\\Images Link"},
        {"a folder that does not exist", "KRX\\Images Gone", "KRX\\Images Gone"},
        {"empty name", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(removeProgramWorkFolder(c.folder, c.madeName)) << c.folder.toStdString();
    }
    // A refusal must also leave the disk as it was: a false result could still follow a partial
    // deletion, or one made through the link.
    EXPECT_TRUE(exists("KRX/KRX"));
    EXPECT_TRUE(exists("Projects/Smith.txt"));
    EXPECT_TRUE(QFile::exists(outside.path() + "/keep.txt"));
}

} // namespace
