/*
 * Checks path functions that take a stored form with backslashes and look names up on disk without
 * regard to case. PathsTest supplies a temporary folder: makeFile and contents reach it with
 * native paths through Qt alone, while the functions under test mostly get stored paths built from
 * root. A wrong conversion therefore shows as a wrong or missing file and cannot cancel itself
 * out. Functions that only rearrange text are tested without the folder.
 */
#include "common/paths.h"
#include "common/text_file.h"
#include "support/named_pipe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so no test sees files made by another.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written when
        // the temporary folder could not be made.
        ASSERT_TRUE(dir.isValid());
        // dir.path() has no separator at its end; adding one lets the tests append a stored name
        // directly.
        root = storedPath(dir.path()) + "\\";
    }
    // Takes a native relative path, so a backslash in it is part of a name and only a slash starts
    // a new folder.
    void makeFile(const QString& relative, const QByteArray& bytes = "x") {
        const QString native = dir.filePath(relative);
        // QFile creates the file but not its folders, so the open below would fail without this.
        QDir().mkpath(QFileInfo(native).path());
        QFile f(native);
        // ASSERT_TRUE returns from this helper only; the calling test records the failure and goes
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker for a file that cannot be opened keeps it apart from an empty file, which reads
    // as no bytes.
    QByteArray contents(const QString& relative) {
        QFile f(dir.filePath(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Deletes the folder and all its content when the fixture is destroyed.
    QTemporaryDir dir;
    QString root; // stored form, ending in "\"
};

TEST(PathText, StoredAndNativeForms) {
    EXPECT_EQ(nativePath("Components\\Components.txt"), "Components/Components.txt");
    // The separator at the end is kept, since it marks the path as a folder.
    EXPECT_EQ(storedPath("/opt/prog/Projects/"), "\\opt\\prog\\Projects\\");
    EXPECT_EQ(nativePath(""), "");
}

TEST(PathText, TakesPathsApartAtEitherSeparator) {
    struct Case {
        const char* name;
        const char* path;
        const char* fileName;
        const char* folder;
        const char* ext;
        const char* withBak;
    };
    // The extension starts at the last point of the file name, so the point in the folder "a.b"
    // does not count and "x.tar.gz" yields ".gz". The folder part keeps its final separator, so
    // folder and file name joined give the path back.
    const Case cases[] = {
        {"backslash folder", "Projects\\Job 1.txt", "Job 1.txt", "Projects\\", ".txt",
         "Projects\\Job 1.bak"},
        {"slash folder with a point in its name", "/home/u/a.b/file", "file", "/home/u/a.b/", "",
         "/home/u/a.b/file.bak"},
        {"mixed separators and two extensions", "mixed\\sub/x.tar.gz", "x.tar.gz", "mixed\\sub/",
         ".gz", "mixed\\sub/x.tar.bak"},
        {"no folder", "plain", "plain", "", "", "plain.bak"},
        {"folder only", "Folder\\", "", "Folder\\", "", "Folder\\.bak"},
        {"point at the end", "dot.", "dot.", "", ".", "dot.bak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(extractFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(extractFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(extractFileExt(c.path), c.ext) << c.path;
        // The new extension replaces the text from the last point, or is appended where there is
        // none: "dot." becomes "dot.bak" and "plain" becomes "plain.bak".
        EXPECT_EQ(changeFileExt(c.path, ".bak"), c.withBak) << c.path;
    }
}

TEST_F(PathsTest, FindsNamesDifferingOnlyInCase) {
    makeFile("Components/Images/Default Component Image.bmp");
    struct Case {
        const char* name;
        const char* stored;
        const char* native;
    };
    const Case cases[] = {
        {"exact case", "Components\\Images\\Default Component Image.bmp",
         "/Components/Images/Default Component Image.bmp"},
        {"other case", "COMPONENTS\\images\\default component image.BMP",
         "/Components/Images/Default Component Image.bmp"},
        {"folder", "components\\Images\\", "/Components/Images/"},
        // Resolved as far as names exist; the rest is kept as given.
        {"folder not yet made", "components\\New Folder\\a.txt", "/Components/New Folder/a.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nativePath(root + c.stored), dir.path() + c.native) << c.stored;
    }
    EXPECT_TRUE(fileExists(root + "components\\IMAGES\\default component image.bmp"));
    // The kind of entry counts as well as the name: a folder is not a file here, and two lines
    // below a file is not a folder.
    EXPECT_FALSE(fileExists(root + "components\\images"));
    EXPECT_TRUE(directoryExists(root + "components\\images\\"));
    EXPECT_FALSE(directoryExists(root + "components\\images\\default component image.bmp"));
}

// A native name may hold "\", which the stored form turns into a separator: the file it named is
// still found, in a folder or a file name, and a missing one resolves as far as names exist.
TEST_F(PathsTest, FindsNamesHoldingABackslash) {
    // Where only the slash separates names, this makes a folder "Site\2024" holding a file
    // "Plans\A.pdf". In stored form the same path looks like four nested names.
    makeFile("Site\\2024/Plans\\A.pdf");
    struct Case {
        const char* name;
        const char* stored;
        const char* native;
    };
    // The look-up has to try joining neighbouring names with a backslash. Where nothing matches,
    // as with "Other", each backslash simply becomes a slash.
    const Case cases[] = {
        {"folder and file", "Site\\2024\\Plans\\A.pdf", "/Site\\2024/Plans\\A.pdf"},
        {"folder", "Site\\2024\\", "/Site\\2024/"},
        {"missing file", "Site\\2024\\B.pdf", "/Site\\2024/B.pdf"},
        {"nothing of it", "Other\\2024\\A.pdf", "/Other/2024/A.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nativePath(root + c.stored), dir.path() + c.native) << c.stored;
    }
    EXPECT_TRUE(fileExists(root + "Site\\2024\\Plans\\A.pdf"));
}

TEST_F(PathsTest, ExactNameWinsOverACaseVariant) {
    // The two files can exist side by side only on a file system that distinguishes case.
    makeFile("Notes.txt", "upper");
    makeFile("notes.txt", "lower");
    // Both files match when case is ignored, so taking the first match of a folder listing would
    // fail one of these two checks.
    EXPECT_EQ(nativePath(root + "notes.txt"), dir.path() + "/notes.txt");
    EXPECT_EQ(nativePath(root + "Notes.txt"), dir.path() + "/Notes.txt");
}

// The installer finds a user's files below the program folder as the program does.
TEST_F(PathsTest, FindsNamesBelowAFolderAsTheProgramDoes) {
    makeFile("documents/default notes.txt");
    makeFile("Tips/TipData.TXT");
    makeFile("Tips/tipdata.txt");
    // The relative names use slashes, unlike the stored form. A name that is not found is kept as
    // given, below whatever folder was found before it.
    const struct {
        const char* name;
        const char* relative;
        const char* native;
    } cases[] = {
        {"other case in folder and file", "Documents/Default Notes.txt",
         "/documents/default notes.txt"},
        {"exact name first", "Tips/tipdata.txt", "/Tips/tipdata.txt"},
        {"missing file in a found folder", "Documents/Terms and Conditions.txt",
         "/documents/Terms and Conditions.txt"},
        {"missing folder", "Quotes/a.pdf", "/Quotes/a.pdf"},
        {"empty names skipped", "Documents//Default Notes.txt/", "/documents/default notes.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nativePathBelow(dir.path(), c.relative), dir.path() + c.native);
        // A base folder that already ends in a slash must not give a doubled one.
        EXPECT_EQ(nativePathBelow(dir.path() + "/", c.relative), dir.path() + c.native);
    }
    // The program's own look-up of the same stored names agrees.
    EXPECT_EQ(nativePath(root + "Documents\\Default Notes.txt"),
              nativePathBelow(dir.path(), "Documents/Default Notes.txt"));
}

TEST(PathText, MessagesShowNativePaths) {
    // Separators are replaced inside running text while line breaks stay, and a message without a
    // backslash comes back unchanged.
    EXPECT_EQ(shownText("Certificate Text File: \n\nDocuments\\Certificate Text.txt not found"),
              "Certificate Text File: \n\nDocuments/Certificate Text.txt not found");
    EXPECT_EQ(shownText("Cannot obtain PLan Line Library from the file : "
                        "\\home\\jo\\Components\\PlanLineLibrary.TXT"),
              "Cannot obtain PLan Line Library from the file : "
              "/home/jo/Components/PlanLineLibrary.TXT");
    EXPECT_EQ(shownText("Ok to save ?"), "Ok to save ?");
}

TEST_F(PathsTest, ListsFilesByMaskWithoutRegardToCase) {
    for (const char* name :
         {"AutoSave 2.txt", "autosave 1.TXT", "AutoSave.bak", "Other.txt", "AutoSaveX.txt.old"})
        makeFile(name);
    // The folder's name fits "AutoSave*.txt", so only its being a folder keeps it out of the
    // lists.
    QDir(dir.path()).mkdir("AutoSave folder.txt");
    struct Case {
        const char* name;
        const char* mask;
        QStringList names;
    };
    // The mask has to cover the whole name: "AutoSaveX.txt.old" fits "*save*.*" but not
    // "AutoSave*.txt". The expected order ignores case too; by character codes "AutoSave 2.txt"
    // would come before "autosave 1.TXT".
    const Case cases[] = {
        {"prefix and extension", "AutoSave*.txt", {"autosave 1.TXT", "AutoSave 2.txt"}},
        {"extension in capitals", "*.TXT", {"autosave 1.TXT", "AutoSave 2.txt", "Other.txt"}},
        {"single character", "autosave ?.txt", {"autosave 1.TXT", "AutoSave 2.txt"}},
        {"exact name", "AutoSave.bak", {"AutoSave.bak"}},
        {"contains, any extension",
         "*save*.*",
         {"autosave 1.TXT", "AutoSave 2.txt", "AutoSave.bak", "AutoSaveX.txt.old"}},
        {"nothing matches", "nothing*", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listFiles(root, c.mask), c.names) << c.mask;
    }
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(listFiles(root + "missing\\", "*").isEmpty());
}

// Named pipes are neither listed nor read: opening one waits for a writer for good.
TEST_F(PathsTest, NamedPipesAreNotListedOrRead) {
    makeFile("a.txt");
    // The name fits the mask used below, so only the kind of the entry can keep it out.
    const NamedPipe pipe(dir.path() + "/b.txt");
    ASSERT_TRUE(pipe.made());
    EXPECT_EQ(listFiles(root, "*.txt"), QStringList{"a.txt"});
    EXPECT_FALSE(fileExists(root + "b.txt"));
    QStringList lines;
    // If the pipe were opened after all, the test would hang here instead of reporting a failure.
    EXPECT_FALSE(readTextLines(root + "b.txt", lines, ProjectFileLimit));
}

// The steps build on each other: c.txt comes from the first copy and is the target of the next
// two, and the later renaming needs a.txt to have survived the refused one.
TEST_F(PathsTest, FileOperations) {
    makeFile("a.txt", "alpha");
    makeFile("b.txt", "beta");
    EXPECT_TRUE(copyFile(root + "A.TXT", root + "c.txt"));
    EXPECT_EQ(contents("c.txt"), "alpha");
    // The last argument says whether an existing target may be replaced; with false the copy fails
    // and the old content stays.
    EXPECT_FALSE(copyFile(root + "b.txt", root + "c.txt", false));
    EXPECT_EQ(contents("c.txt"), "alpha");
    EXPECT_TRUE(copyFile(root + "b.txt", root + "c.txt", true));
    EXPECT_EQ(contents("c.txt"), "beta");
    EXPECT_FALSE(copyFile(root + "missing.txt", root + "d.txt"));

    EXPECT_FALSE(renameFile(root + "a.txt", root + "b.txt")) << "never replaces a file";
    EXPECT_TRUE(renameFile(root + "A.txt", root + "renamed.txt"));
    EXPECT_EQ(contents("renamed.txt"), "alpha");
    EXPECT_FALSE(fileExists(root + "a.txt"));

    // Three missing levels are made in one call, and the separator at the end adds no further one.
    EXPECT_TRUE(forceDirectories(root + "x\\y\\z\\"));
    EXPECT_TRUE(directoryExists(root + "X\\Y\\z"));
    EXPECT_FALSE(deleteFile(root + "x")) << "a folder is not a file";
    EXPECT_TRUE(deleteFile(root + "RENAMED.txt"));
    EXPECT_FALSE(deleteFile(root + "renamed.txt"));
    // The refused copy must not have left a d.txt behind. Hidden files are listed too, so a
    // leftover whose name starts with a point would also show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"b.txt", "c.txt"}));
}

// A name read from a file names a file of its folder only when it is a bare file name, and a
// path lies in a folder only when its file's own entry stands directly in that folder.
TEST_F(PathsTest, BareNamesAndFilesThatLieInAFolder) {
    makeFile("Symbols/Switch.bmp");
    makeFile("Symbols/Sub/Deep.bmp");
    makeFile("Projects/Job.txt");
    // The targets are relative to the folder that holds the link, so ".." leads from Symbols to
    // the folder above it.
    ASSERT_TRUE(QFile::link("../Projects/Job.txt", dir.filePath("Symbols/Linked.bmp")));
    ASSERT_TRUE(QFile::link("../Projects", dir.filePath("Symbols/Folder Link")));
    const QString symbols = root + "Symbols\\";
    // The two answers differ for "C:Job.txt" and for blanks: neither passes as a bare file name,
    // yet as a path each stays a single entry directly in the folder.
    const struct {
        const char* name;
        bool bare;
        bool lies;
    } cases[] = {
        {"Switch.bmp", true, true},
        {"switch.BMP", true, true}, // found as the file system finds it
        {"Linked.bmp", true, true}, // the link itself lies there
        {"Missing.bmp", true, true},
        {"..\\Projects\\Job.txt", false, false},
        {"../Projects/Job.txt", false, false},
        {"Sub\\Deep.bmp", false, false},
        {"Folder Link/Job.txt", false, false},
        {"C:Job.txt", false, true},
        {"..", false, false},
        {".", false, false},
        {"", false, false},
        {"  ", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isBareFileName(c.name), c.bare);
        // "Folder Link/Job.txt" starts inside Symbols, but the link leads to Projects, where the
        // file's entry really stands. A missing file is judged by the folder it would be in.
        EXPECT_EQ(fileLiesIn(symbols + c.name, symbols), c.lies);
    }
    EXPECT_FALSE(fileLiesIn(root + "Projects\\Job.txt", symbols));
    // A C string ends at a zero character, so the system would see only "a". The name is joined
    // from pieces because a literal would be cut there as well.
    EXPECT_FALSE(isBareFileName(QString("a") + QChar(0) + "b"));
}

TEST_F(PathsTest, RelativeToTheWorkingFolder) {
    const QString before = QDir::currentPath();
    // Relative paths depend on the working folder of the whole process, so the old one is
    // remembered first.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(currentFolder(), root);
    EXPECT_EQ(relativeToCurrentFolder(root + "Images\\Logo.png"), "Images\\Logo.png");
    // A native path is accepted too, and the result is in stored form.
    EXPECT_EQ(relativeToCurrentFolder(dir.path() + "/Images/"), "Images\\");
    EXPECT_EQ(relativeToCurrentFolder("\\elsewhere\\Logo.png"), "\\elsewhere\\Logo.png");
    // Without its last separator and with an x added, root names a neighbour such as "\tmp\abcx"
    // beside "\tmp\abc". A comparison has to include the separator to tell them apart.
    EXPECT_EQ(relativeToCurrentFolder(root.chopped(1) + "x\\Logo.png"),
              root.chopped(1) + "x\\Logo.png")
        << "a sibling folder sharing the beginning is not inside";
    EXPECT_EQ(relativeToCurrentFolder("Images\\Logo.png"), "Images\\Logo.png");
    // The checks above are EXPECT, which lets the test reach this line after a failure. Otherwise
    // later tests would run in a folder that is about to be deleted.
    QDir::setCurrent(before);
}

} // namespace
