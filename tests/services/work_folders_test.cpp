// The program removes at exit only a working folder it named itself inside the program folder.
#include "services/work_folders.h"

#include "support/program_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Sets up folders, files and links below the program folder, calls the work folder functions on
// them, and then looks at what is left on disk. Removal takes the folder and the name the program
// made for it, and a match of the two is necessary but not enough: the path must also lie where a
// work folder may be. Links get separate treatment, since following one would delete files that
// belong to somebody else.
class WorkFolders : public ProgramFolderFixture {};

TEST_F(WorkFolders, RemovesTheProgramsOwnFolderWithItsContent) {
    writeFile("KRX/Images Anna/page 1.jpg", "x");
    writeFile("KRX/Images Anna/sub/page 2.jpg", "x");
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

    // Apart from the first case, folder and madeName are equal, so the refusal has to come from
    // the path itself. "KRX\Images ..\.." starts like a work folder's name, yet its last step
    // leads back to KRX.
    const struct {
        const char* name;
        QString folder;
        QString madeName;
    } cases[] = {
        {"not the folder the program named", "Projects", "KRX\\Images"},
        {"a name that climbs out", "KRX\\Images ..\\..", "KRX\\Images ..\\.."},
        {"the folder above", "KRX\\..", "KRX\\.."},
        {"the program folder itself", ".", "."},
        {"outside the program folder", outside.path(), outside.path()},
        {"a folder that does not exist", "KRX\\Images Gone", "KRX\\Images Gone"},
        {"empty name", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(removeProgramWorkFolder(c.folder, c.madeName)) << c.folder.toStdString();
    }
    // A false result alone would not show that nothing was deleted before the refusal, so the
    // files are looked for as well.
    EXPECT_TRUE(exists("KRX/KRX"));
    EXPECT_TRUE(exists("Projects/Smith.txt"));
    EXPECT_TRUE(QFile::exists(outside.path() + "/keep.txt"));
}

TEST_F(WorkFolders, AWorkFolderThatIsALinkIsRemovedAsALinkAndMadeReal) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    writeFile("Projects/Smith.txt", "project");
    writeFile("Projects/Sub/Jones.txt", "project");
    writeFile("KRX/KRX", "program");
    ASSERT_TRUE(QFile(outside.path() + "/keep.txt").open(QIODevice::WriteOnly));
    const struct {
        const char* name;
        QString target;
    } cases[] = {
        {"a link to a folder of the program", "../Projects"},
        {"a link to a folder elsewhere", outside.path()},
        {"a link to nothing", "../Gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A relative target is resolved from the folder holding the link, so "../Projects" in KRX
        // means the Projects folder beside KRX.
        ASSERT_TRUE(QFile::link(c.target, pathOf("KRX/Images")));
        EXPECT_FALSE(isProgramWorkFolder("KRX\\Images", "KRX\\Images"));
        // The trailing backslash must not spoil the match with the made name, nor lead through the
        // link: on POSIX systems a path ending in a slash means the link's target.
        EXPECT_TRUE(removeProgramWorkFolder("KRX\\Images\\", "KRX\\Images"));
        // Both checks are needed, because exists() follows links and is already false for a link
        // to nothing that is still there.
        EXPECT_FALSE(QFileInfo(pathOf("KRX/Images")).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(pathOf("KRX/Images")));

        ASSERT_TRUE(QFile::link(c.target, pathOf("KRX/Images")));
        EXPECT_TRUE(makeProgramWorkFolder("KRX\\Images\\", "KRX\\Images"));
        const QFileInfo made(pathOf("KRX/Images"));
        EXPECT_TRUE(made.isDir() && !made.isSymLink());
        // Clears the real folder, since the next case cannot create its link while something has
        // that name.
        ASSERT_TRUE(removeProgramWorkFolder("KRX\\Images", "KRX\\Images"));
    }
    // A link inside a work folder is removed, not followed.
    writeFile("KRX/Images/page 1.jpg", "x");
    ASSERT_TRUE(QFile::link("../../Projects", pathOf("KRX/Images/Projects")));
    EXPECT_TRUE(removeProgramWorkFolder("KRX\\Images", "KRX\\Images"));
    EXPECT_FALSE(exists("KRX/Images"));
    // The contents are compared, so a file emptied or rewritten through the link would be noticed
    // too.
    EXPECT_EQ(readFile("Projects/Smith.txt"), "project");
    EXPECT_EQ(readFile("Projects/Sub/Jones.txt"), "project");
    EXPECT_TRUE(QFile::exists(outside.path() + "/keep.txt"));
    EXPECT_TRUE(exists("KRX/KRX"));
}

} // namespace
