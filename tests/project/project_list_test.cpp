// The project list compiled from a folder of saved versions, automatic saves and archived files:
// names, times, header fields and order; the plan image usage; the deletions and moves.
#include "model/project_tables.h"
#include "project/project_list.h"

#include "common/paths.h"
#include "platform/table/virtual_table.h"
#include "support/named_pipe.h"
#include "support/program_folder_fixture.h"

#include <QDateTime>
#include <QFile>

namespace {

// Each test starts with six project files, one archived file below them and the plan images,
// beside three tables that are open but empty. A test compiles the lists it needs itself, so it
// can add or change files first.
class ProjectList : public ProgramFolderFixture {
protected:
    // The files are copied before their times are set, since the lists show those times. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        ASSERT_TRUE(copyFixture("project/list/Projects", "Projects"));
        ASSERT_TRUE(copyFixture("project/list/TabImages", "TabImages"));
        // The lists show the last-write time, not the stamp in the name: give each file its own.
        touch("Projects/Kitchen as at 2024-01-02 10-11-12.txt", "2024-06-01 10:00:00");
        touch("Projects/Kitchen as at 2024-03-04 09-00-00.txt", "2024-06-02 10:00:00");
        touch("Projects/AutoSave Kitchen.txt", "2024-06-03 11:30:05");
        touch("Projects/Smith House as at 2024-02-01 08-00-00.txt", "2024-05-01 08:00:00");
        touch("Projects/Smith Shed as at 2024-02-02 08-00-00.txt", "2024-05-02 08:00:00");
        touch("Projects/notes.TXT", "2024-01-01 00:00:00");
        touch("Projects/Archive/Old Barn as at 2020-05-05 05-05-05.txt", "2020-05-05 05:05:05");
        // Both tables have the same fields and order, so rows can move between them. Names sort
        // without regard to case, which puts "notes" between "Kitchen" and "Smith House", and the
        // newest save of a project comes first.
        for (VirtualTable* t : {&projects, &archive}) {
            defineProjectListFields(*t);
            t->setIndexFieldNames("ProjectName ASC CIS;SaveDateAndTime DESC");
            t->open();
        }
        defineTabImageListFields(images);
        images.setIndexFieldNames("ImageFileName");
        images.open();
    }

    // Sets the last-write time and keeps the contents, which the header tests read later. The name
    // must be that of a copied file, because this open mode would create a missing one. An ASSERT
    // that fails here leaves only this helper; the caller goes on.
    void touch(const QString& name, const QString& time) {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Append)) << name.toStdString();
        // The file has to be open for its time to be set. The text is taken as local time, and the
        // list shows it with dashes: "11:30:05" becomes "11-30-05".
        ASSERT_TRUE(file.setFileTime(QDateTime::fromString(time, "yyyy-MM-dd hh:mm:ss"),
                                     QFileDevice::FileModificationTime));
    }

    // Walks the table in its index order and gives one text for each row; an empty table gives an
    // empty list. The walk moves the table's cursor, so a test that needs a certain row has to
    // locate it afterwards.
    static QStringList rows(VirtualTable& t, const QStringList& fields) {
        QStringList out;
        for (t.first(); !t.isEmpty() && !t.eof(); t.next()) {
            QStringList values;
            for (const QString& f : fields)
                values << t.asString(f);
            out << values.join('|');
        }
        return out;
    }
    // Empty fields show as bars side by side: "K-3||||AutoSave Kitchen.txt" is a reference without
    // client name, contact or numbers.
    QStringList projectRows(VirtualTable& t) {
        return rows(t, {"ProjectName", "SaveDateAndTime", "SaveDate", "ProjectReference",
                        "ClientName", "ClientContact", "ClientNumbers", "RawFileName"});
    }
    // The usage count comes last: it goes through the rows of both project lists and counts into
    // the rows of the image list, so all three must be filled by then.
    void compileAll() {
        compileProjectList(projects, "Projects\\");
        compileProjectList(archive, archiveFolderOf("Projects\\"));
        compileTabImageList(images, "TabImages\\");
        tabulateTabFileUsage(images, projects, "Projects\\", archive,
                             archiveFolderOf("Projects\\"));
    }

    VirtualTable projects, archive, images;
};

// The prefix of an automatic save stays in the name, so the list treats "AutoSave Kitchen" as a
// project apart from "Kitchen", and deleting old versions of one leaves the other alone.
TEST(ProjectListNames, NameIsTakenFromTheFileName) {
    const struct {
        const char* name;
        QString file;
        QString projectName;
    } cases[] = {
        {"saved version", "Kitchen as at 2024-01-02 10-11-12.txt", "Kitchen"},
        {"automatic save keeps its prefix", "AutoSave Kitchen.txt", "AutoSave Kitchen"},
        {"group user's automatic save keeps its prefix", "AutoSave (Anna) Kitchen.txt",
         "AutoSave (Anna) Kitchen"},
        {"a point in the name", "J. Smith as at 2024-01-02 10-11-12.txt", "J. Smith"},
        {"no extension", "Plain", "Plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(projectNameOfFile(c.file), c.projectName);
    }
}

// A phone line sets the whole text, while a mobile line is added to what is there, with a blank
// only if something is. The order of the lines therefore matters: a phone line after "021 2"
// leaves just "09 1". A plan line ends the header, and nothing after it is read.
TEST(ProjectListHeader, PhoneAndMobileAreJoined) {
    const struct {
        const char* name;
        QStringList lines;
        QString numbers;
    } cases[] = {
        {"phone and mobile",
         {"CLIENT DETAILS,CLIENTPHONE,09 1", "CLIENT DETAILS,CLIENTMOBILE,021 2"},
         "09 1 021 2"},
        {"mobile only", {"CLIENT DETAILS,CLIENTMOBILE,021 2"}, "021 2"},
        {"phone only", {"CLIENT DETAILS,CLIENTPHONE,09 1"}, "09 1"},
        {"phone after the mobile",
         {"CLIENT DETAILS,CLIENTMOBILE,021 2", "CLIENT DETAILS,CLIENTPHONE,09 1"},
         "09 1"},
        {"phone after a plan line is not read",
         {"PLAN,1,x,y.jpg", "CLIENT DETAILS,CLIENTPHONE,09 1"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(projectHeaderOf(c.lines).clientNumbers, c.numbers)
            << c.lines.join(';').toStdString();
    }
}

// The times come from the files and not from their names: the version stamped 2024-03-04 shows
// 2024-06-02. The file "notes.TXT" is listed in spite of its capitals, with empty header fields,
// and the archived file below the folder is not listed.
TEST_F(ProjectList, CompilesNamesTimesAndHeaderFieldsInIndexOrder) {
    compileProjectList(projects, "Projects\\");
    EXPECT_EQ(projectRows(projects),
              QStringList({"AutoSave Kitchen|2024-06-03 11-30-05|2024-06-03|K-3||||"
                           "AutoSave Kitchen.txt",
                           "Kitchen|2024-06-02 10-00-00|2024-06-02|K-2|Kim Ltd|||"
                           "Kitchen as at 2024-03-04 09-00-00.txt",
                           "Kitchen|2024-06-01 10-00-00|2024-06-01|K-1|Kim Ltd|Kim|09 123 021 456|"
                           "Kitchen as at 2024-01-02 10-11-12.txt",
                           "notes|2024-01-01 00-00-00|2024-01-01|||||notes.TXT",
                           "Smith House|2024-05-01 08-00-00|2024-05-01|S-1|||027 999|"
                           "Smith House as at 2024-02-01 08-00-00.txt",
                           "Smith Shed|2024-05-02 08-00-00|2024-05-02|S-2|||09 555|"
                           "Smith Shed as at 2024-02-02 08-00-00.txt"}));
}

// A named pipe among the project files would hold the listing in open() for good: the list shows
// the other projects and leaves the pipe out.
TEST_F(ProjectList, NamedPipeAmongTheProjectsIsLeftOut) {
    // The pipe's name has the form of a saved version, so only its kind can keep it out of the
    // list. If it were opened, this test would hang and not fail.
    const NamedPipe pipe(pathOf("Projects/Pipe as at 2024-01-01 00-00-00.txt"));
    ASSERT_TRUE(pipe.made());
    compileProjectList(projects, "Projects\\");
    const QStringList names = rows(projects, {"RawFileName"});
    // The six copied files are still listed.
    EXPECT_EQ(names.size(), 6);
    EXPECT_FALSE(names.contains("Pipe as at 2024-01-01 00-00-00.txt"));
    ProjectHeader header;
    // Asked for by name, the pipe is refused as well, without waiting for a writer.
    EXPECT_FALSE(readProjectHeader("Projects\\Pipe as at 2024-01-01 00-00-00.txt", header));
}

TEST_F(ProjectList, ArchivedFilesShowTheirHeaderFields) {
    // The archive is compiled by the same function as the projects, only with another folder and
    // table.
    compileProjectList(archive, archiveFolderOf("Projects\\"));
    EXPECT_EQ(projectRows(archive),
              QStringList({"Old Barn|2020-05-05 05-05-05|2020-05-05|B-1|Barn Co|Bo||"
                           "Old Barn as at 2020-05-05 05-05-05.txt"}));
}

// A file that cannot be read must still be listed, or the user would not see that it exists.
TEST_F(ProjectList, UnreadableFileKeepsItsRowWithEmptyHeader) {
    ProjectHeader header;
    EXPECT_FALSE(readProjectHeader("Projects\\none.txt", header));
    // Taken away before the list is compiled, so that the header cannot be read when the row is
    // made.
    ASSERT_TRUE(QFile::setPermissions(pathOf("Projects/Smith Shed as at 2024-02-02 08-00-00.txt"),
                                      QFileDevice::Permissions()));
    compileProjectList(projects, "Projects\\");
    ASSERT_TRUE(projects.locate("ProjectName", "Smith Shed"));
    // Some accounts and systems can read the file even without permissions. The empty reference is
    // therefore expected only if opening it fails here too; the row count below holds either way.
    if (!QFile(pathOf("Projects/Smith Shed as at 2024-02-02 08-00-00.txt"))
             .open(QIODevice::ReadOnly)) {
        EXPECT_EQ(projects.asString("ProjectReference"), QString());
    }
    EXPECT_EQ(projects.recordCount(), 6);
}

// Both Smith projects use "shared.jpg", so its two uses show their common start, "Smith *". Names
// with no common start show "*" alone. A picture that a project names but the folder lacks gets a
// row marked "*" as missing, and one that no project uses keeps its row with 0 uses and no
// project.
TEST_F(ProjectList, ImageUsageCountsSharedMissingAndUnusedPictures) {
    // Zero at the start, so that the checks below fail if progress is never reported.
    int lastDone = 0, lastTotal = 0;
    compileProjectList(projects, "Projects\\");
    compileProjectList(archive, archiveFolderOf("Projects\\"));
    compileTabImageList(images, "TabImages\\");
    tabulateTabFileUsage(images, projects, "Projects\\", archive, archiveFolderOf("Projects\\"),
                         [&](int done, int total) {
                             lastDone = done;
                             lastTotal = total;
                         });
    // Progress counts project files and not pictures: six in the project folder and one in the
    // archive. The last report has to reach the total.
    EXPECT_EQ(lastDone, 7);
    EXPECT_EQ(lastTotal, 7);
    EXPECT_EQ(
        rows(images, {"ImageFileName", "ProjectName", "UsesCounter", "MissingFile"}),
        QStringList({"barn.bmp|Old Barn|1|", "kitchen.png|*|4|", "missing.png|Smith House|1|*",
                     "plan.gif||0|", "shared.jpg|Smith *|2|", "unused.bmp||0|"}));
}

TEST_F(ProjectList, PlanImagesStopAtTheFirstComponent) {
    // Reading ends at the first COMPONENT line, so a plan counts only if its line stands before
    // that.
    QStringList used;
    ASSERT_TRUE(readPlanImages("Projects\\Kitchen as at 2024-01-02 10-11-12.txt", used));
    EXPECT_EQ(used, QStringList({"kitchen.png"}));
}

// The lists decode only the lines of the kinds they read; every other line is passed over a
// piece at a time. A line longer than a piece, of either sort, at the file's start after a byte
// order mark, or with its line end split between two pieces, reads as a whole file of lines does.
TEST_F(ProjectList, LongLinesAreReadWholeOrPassedOverAsAWholeFileReadsThem) {
    // Long enough for its line to need three pieces: the 30 characters before it make 9030, and a
    // piece holds 4095.
    const QString name = QString(9000, QLatin1Char('k'));
    // With its CR, this line fills a piece exactly: its LF comes in the next one.
    const QString contact = "CLIENT DETAILS,CLIENTCONTACT,";
    // The lengths are chosen around the piece of 4095 bytes. The contact line has 4094 characters,
    // so its CR is the last byte of a piece; the line of 4095 "e" fills a piece before its line
    // end begins. The client lines stand inside the description of work and are read all the same.
    const QStringList lines = {
        "PROJECT,1.2,Last Saved : 2024-01-01 00-00-00,REF-L,N",
        "DESCOFWORK",
        QString(20000, QLatin1Char('d')),
        contact + QString(4094 - contact.size(), QLatin1Char('c')),
        "CLIENT DETAILS,CLIENTNAME,Kim " + name,
        QString(4095, QLatin1Char('e')),
        "CLIENT DETAILS,CLIENTPHONE,09 1",
        "ENDDESCOFWORK",
        "PLAN,1,Level 1,one.jpg,1200,900,0",
        "NOTE," + QString(10000, QLatin1Char('n')),
        "PLAN,2,Level 2,two.jpg,1200,900,0",
        "COMPONENT,1,Level 1,1,12,Downlight",
        "PLAN,3,Level 3,three.jpg,1200,900,0",
    };
    // The mark's three bytes come right before "PROJECT", which must still be recognised as the
    // start of its line.
    QByteArray bytes = "\xEF\xBB\xBF";
    // The lines are plain ASCII, so each character is one byte and the lengths above hold in the
    // file.
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    QFile file(pathOf("Projects/Long as at 2024-01-01 00-00-00.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    // Closed before it is read back, so that bytes still buffered reach the file.
    file.close();

    ProjectHeader header;
    ASSERT_TRUE(readProjectHeader("Projects\\Long as at 2024-01-01 00-00-00.txt", header));
    // The same lines without mark or line ends, read from memory, give the result that the reading
    // in pieces has to match.
    const ProjectHeader whole = projectHeaderOf(lines);
    EXPECT_EQ(header.reference, "REF-L");
    EXPECT_EQ(header.clientName, "Kim " + name);
    // Expects exactly the 4065 "c" after the 29 characters of the line's start; a CR left over
    // from the split line end would make it differ.
    EXPECT_EQ(header.clientContact, lines.at(3).mid(contact.size()));
    EXPECT_EQ(header.clientNumbers, "09 1");
    EXPECT_EQ(header.clientName, whole.clientName);
    EXPECT_EQ(header.clientContact, whole.clientContact);
    QStringList used;
    ASSERT_TRUE(readPlanImages("Projects\\Long as at 2024-01-01 00-00-00.txt", used));
    // The third plan follows the COMPONENT line and is left out. The long NOTE line between the
    // first two is passed over without ending the reading.
    EXPECT_EQ(used, QStringList({"one.jpg", "two.jpg"}));
}

// Deleting takes both the files and their rows, and leaves one version of the project.
TEST_F(ProjectList, DeleteAllButLatestKeepsTheNewestVersion) {
    compileProjectList(projects, "Projects\\");
    // Starts on the older version on purpose: the newest must be found from whichever row of the
    // project is current.
    ASSERT_TRUE(projects.locate("RawFileName", "Kitchen as at 2024-01-02 10-11-12.txt"));
    const LatestVersion latest = latestVersionOfCurrent(projects);
    EXPECT_EQ(latest.projectName, "Kitchen");
    EXPECT_EQ(latest.latestFile, "Kitchen as at 2024-03-04 09-00-00.txt");
    EXPECT_EQ(latest.count, 2);
    EXPECT_EQ(removeOlderVersions(projects, "Projects\\", latest, false), 1);
    // The cursor ends on the row that was kept, though the row it started on is gone.
    EXPECT_EQ(projects.asString("RawFileName"), latest.latestFile);
    EXPECT_FALSE(exists("Projects/Kitchen as at 2024-01-02 10-11-12.txt"));
    EXPECT_TRUE(exists("Projects/Kitchen as at 2024-03-04 09-00-00.txt"));
    // The automatic save has another project name in the list, so it is not counted as a version
    // of "Kitchen".
    EXPECT_TRUE(exists("Projects/AutoSave Kitchen.txt"));
    EXPECT_EQ(projects.recordCount(), 5);
}

// A hand-placed file whose name is longer than its project name can show keeps its whole name in
// the list: deleting the older version removes that file, not one named by the name's first part.
TEST_F(ProjectList, LongFileNamesAreKeptWholeForTheFileOperations) {
    // With its stamp and extension each name has 150 characters, and the two are alike for the
    // first 120. Cut short, they could not be told apart.
    const QString start(120, u'L');
    const QString older = start + " as at 2024-01-01 00-00-00.txt";
    const QString newer = start + " as at 2024-02-02 00-00-00.txt";
    ASSERT_TRUE(writeFile("Projects/" + older, "PROJECT,1.2,Last Saved : x,OLD-1,N\r\n"));
    ASSERT_TRUE(writeFile("Projects/" + newer, "PROJECT,1.2,Last Saved : x,NEW-1,N\r\n"));
    // A decoy, named by the first 100 characters: it would be the one deleted if the list had
    // shortened the file name.
    ASSERT_TRUE(writeFile("Projects/" + older.left(100), "not a project\r\n"));
    touch("Projects/" + older, "2024-07-01 10:00:00");
    touch("Projects/" + newer, "2024-07-02 10:00:00");
    compileProjectList(projects, "Projects\\");
    ASSERT_TRUE(projects.locate("RawFileName", older));
    // The header too is read through the whole name; the short one would have led to the decoy,
    // which has no reference.
    EXPECT_EQ(projects.asString("ProjectReference"), "OLD-1");
    const LatestVersion latest = latestVersionOfCurrent(projects);
    EXPECT_EQ(latest.latestFile, newer);
    // Both files still count as versions of one project, although its name is too long to show in
    // full.
    EXPECT_EQ(latest.count, 2);
    EXPECT_EQ(removeOlderVersions(projects, "Projects\\", latest, false), 1);
    EXPECT_FALSE(exists("Projects/" + older));
    EXPECT_TRUE(exists("Projects/" + newer));
    EXPECT_TRUE(exists("Projects/" + older.left(100)));
}

TEST_F(ProjectList, SingleVersionHasNothingToDelete) {
    compileProjectList(projects, "Projects\\");
    ASSERT_TRUE(projects.locate("ProjectName", "Smith Shed"));
    const LatestVersion latest = latestVersionOfCurrent(projects);
    // A count of 1 means that the current row is itself the latest version, so there is nothing
    // older to remove.
    EXPECT_EQ(latest.count, 1);
}

// The moves build on each other: each count below depends on what the earlier moves left in the
// two lists.
TEST_F(ProjectList, ArchiveBySearchAndByDateMoveExactlyTheRightFiles) {
    compileAll();
    const QString folder = "Projects\\", archived = archiveFolderOf(folder);
    // A search text with an apostrophe is only text.
    MoveResult none = moveProjectRows(projects, folder, archive, archived,
                                      containsTest("ProjectName", "Smith' or '"));
    // The apostrophe neither ends the search text nor adds a condition; no name contains the text,
    // so nothing moves.
    EXPECT_EQ(none.moved, 0);
    MoveResult bySearch =
        moveProjectRows(projects, folder, archive, archived, containsTest("ProjectName", "Smith"));
    EXPECT_EQ(bySearch.moved, 2);
    EXPECT_TRUE(bySearch.error.isEmpty());
    EXPECT_TRUE(exists("Projects/Archive/Smith House as at 2024-02-01 08-00-00.txt"));
    EXPECT_TRUE(exists("Projects/Archive/Smith Shed as at 2024-02-02 08-00-00.txt"));
    EXPECT_FALSE(exists("Projects/Smith Shed as at 2024-02-02 08-00-00.txt"));
    // The archived file from the start and the two Smith projects: the rows move along with their
    // files.
    EXPECT_EQ(archive.recordCount(), 3);

    // Dates written year first sort as text in the order of time, so comparing texts is enough.
    // The limit itself is included, which brings in the Kitchen version of 2024-06-01.
    const auto onOrBefore = [](const VirtualTable& t) {
        return t.asString("SaveDate") <= QStringLiteral("2024-06-01");
    };
    MoveResult byDate = moveProjectRows(projects, folder, archive, archived, onOrBefore);
    EXPECT_EQ(byDate.moved, 2); // notes.TXT and the first Kitchen
    EXPECT_EQ(rows(projects, {"RawFileName"}),
              QStringList({"AutoSave Kitchen.txt", "Kitchen as at 2024-03-04 09-00-00.txt"}));
    // Back again: every archive row saved on or after a date.
    const auto onOrAfter = [](const VirtualTable& t) {
        // Smith House, saved on 2024-05-01, misses this limit by a day and stays in the archive
        // with Old Barn and the notes.
        return t.asString("SaveDate") >= QStringLiteral("2024-05-02");
    };
    // Restoring is the same move with the tables and folders exchanged.
    MoveResult back = moveProjectRows(archive, archived, projects, folder, onOrAfter);
    EXPECT_EQ(back.moved, 2); // Smith Shed and the first Kitchen
    EXPECT_TRUE(exists("Projects/Smith Shed as at 2024-02-02 08-00-00.txt"));
    ASSERT_TRUE(projects.locate("ProjectName", "Smith Shed"));
    // The header fields come back with the row.
    EXPECT_EQ(projects.asString("ClientNumbers"), "09 555");
}

TEST_F(ProjectList, ExistingTargetIsRefusedAndBothFilesStay) {
    compileAll();
    // Written after the lists are compiled, so the archive table has no row for it: the refusal
    // has to come from the file itself.
    ASSERT_TRUE(writeFile("Projects/Archive/Smith Shed as at 2024-02-02 08-00-00.txt", "older"));
    const QString folder = "Projects\\", archived = archiveFolderOf(folder);
    MoveResult result =
        moveProjectRows(projects, folder, archive, archived, containsTest("ProjectName", "Smith"));
    // Smith House moves; Smith Shed is refused and the move stops there.
    EXPECT_EQ(result.moved, 1);
    // The message names the refused file, so the user can tell which one stopped the move.
    EXPECT_TRUE(result.error.contains("Smith Shed as at 2024-02-02 08-00-00.txt"));
    EXPECT_TRUE(exists("Projects/Smith Shed as at 2024-02-02 08-00-00.txt"));
    EXPECT_EQ(readFile("Projects/Archive/Smith Shed as at 2024-02-02 08-00-00.txt"), "older");
    // The row stays with its file, so the list still matches the folder after a move that stopped
    // halfway.
    EXPECT_TRUE(projects.locate("ProjectName", "Smith Shed"));
}

// "Kitchen" is inside three names, the two versions and the automatic save, but starts only two.
// Case counts here even though the list's order ignores it.
TEST_F(ProjectList, SearchTestsMatchAsTextWithCase) {
    compileProjectList(projects, "Projects\\");
    const struct {
        const char* name;
        QString text;
        int contains;
        int startsWith;
    } cases[] = {{"a name's own case", "Kitchen", 3, 2},
                 {"another case", "kitchen", 0, 0},
                 {"empty text matches all", "", 6, 6},
                 {"quote", "'", 0, 0},
                 {"wildcard is plain text", "*", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int contains = 0, startsWith = 0;
        // Each test is made once from field and text, then asked about the row the cursor stands
        // on; a match adds 1.
        const auto inside = containsTest("ProjectName", c.text);
        const auto start = startsWithTest("ProjectName", c.text);
        for (projects.first(); !projects.eof(); projects.next()) {
            contains += inside(projects);
            startsWith += start(projects);
        }
        EXPECT_EQ(contains, c.contains) << c.text.toStdString();
        EXPECT_EQ(startsWith, c.startsWith) << c.text.toStdString();
    }
}

} // namespace
