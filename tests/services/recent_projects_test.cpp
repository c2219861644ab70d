// The recent lists built from the save history file and the automatic-save files.
#include "services/recent_projects.h"

#include "support/program_folder_fixture.h"

#include <QFile>

namespace {

// Writes a history file and matching project files, reads them back with readSaveHistory, and
// compares the two lists it returns: the saves line by line, and the distinct projects among them.
// The history is taken as newest first, so the first line met for a project is its newest save. A
// line counts only while its project file exists, which is why writeHistory makes both. The
// automatic saves need no history: they are found in the project folder itself and ordered by file
// time.
class RecentProjects : public ProgramFolderFixture {
protected:
    // A history file of the given lines; a project file for each of them unless listed as missing.
    void writeHistory(const QStringList& lines, const QStringList& missing = {}) {
        // The last line is ended with CR LF too, so the reader must not turn that final line end
        // into an extra, empty save.
        writeFile("Quorvantide.HST", (lines.join("\r\n") + "\r\n").toLatin1());
        for (const QString& line : lines)
            if (!missing.contains(line))
                writeFile("Projects/" + line + ".txt", "x");
    }
    QStringList projectNames(const SaveHistory& h) {
        QStringList names;
        for (const auto& p : h.projects)
            names << p.ProjectName;
        return names;
    }
    // ProjectFileName is the history line as written, without ".txt", so the result can be
    // compared directly with the lines given to writeHistory.
    QStringList saveLines(const SaveHistory& h) {
        QStringList lines;
        for (const auto& s : h.saves)
            lines << s.ProjectFileName;
        return lines;
    }
};

} // namespace

// The day is padded to two digits to keep the stamp's width fixed: save("Alpha", 5) gives "Alpha
// as at 2024-03-05 10-00-00".
static QString save(const QString& name, int day) {
    return QString("%1 as at 2024-03-%2 10-00-00").arg(name).arg(day, 2, 10, QChar('0'));
}

TEST_F(RecentProjects, KeepsEightDistinctProjectsAndTheSavesUpToTheEighth) {
    const QStringList names = {"Alpha",   "Bravo", "Charlie", "Delta", "Echo",
                               "Foxtrot", "Golf",  "Hotel",   "India", "Juliet"};
    QStringList lines;
    int day = 28;
    for (const QString& name : names) {
        lines << save(name, day--);
        if (name == "Bravo")
            lines << save("Alpha", day--); // an older save of a project already met
    }
    writeHistory(lines);

    const SaveHistory h = readSaveHistory("Quorvantide.HST", "Projects\\");
    ASSERT_TRUE(h.read);
    EXPECT_EQ(projectNames(h), names.mid(0, 8));
    // Every line up to and including the first save of Hotel, the eighth project.
    EXPECT_EQ(saveLines(h), lines.mid(0, lines.indexOf(save("Hotel", 20)) + 1));
    // Eight first saves plus the second one of Alpha make nine. India and Juliet come after Hotel,
    // so neither their saves nor their projects are listed.
    EXPECT_EQ(h.saves.size(), 9);
    // Each project points at its newest save.
    EXPECT_EQ(h.projects.at(0).ProjectFileName, save("Alpha", 28));
    EXPECT_EQ(h.saves.at(2).ProjectName, "Alpha");
    EXPECT_EQ(h.saves.at(2).LastSavedDate, "2024-03-26 10-00-00");
}

TEST_F(RecentProjects, SkipsSavesWhoseProjectFileIsGoneWithoutCountingThem) {
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << save(QString("P%1").arg(i), 28 - i);
    // P2 and P5 stay in the history but get no project file. Ten lines less two leave exactly
    // eight projects; if the missing ones used up places, P9 and P10 would drop off the end.
    writeHistory(lines, {lines.at(1), lines.at(4)});

    const SaveHistory h = readSaveHistory("Quorvantide.HST", "Projects\\");
    EXPECT_EQ(projectNames(h), (QStringList{"P1", "P3", "P4", "P6", "P7", "P8", "P9", "P10"}));
    EXPECT_FALSE(saveLines(h).contains(lines.at(1)));
}

// Without a stamp the date is empty and the name ends at the dot, so "Smith.copy" belongs to
// Smith. Names are compared with case, which keeps Smith and smith as two projects.
TEST_F(RecentProjects, NamesWithoutStampAndNamesDifferingInCase) {
    writeHistory({"Smith.copy", "smith as at 2024-01-05 10-00-00", "Plain"});
    const SaveHistory h = readSaveHistory("Quorvantide.HST", "Projects\\");
    ASSERT_EQ(h.saves.size(), 3);
    EXPECT_EQ(h.saves.at(0).ProjectName, "Smith");
    EXPECT_EQ(h.saves.at(0).LastSavedDate, "");
    EXPECT_EQ(h.saves.at(1).ProjectName, "smith");
    EXPECT_EQ(h.saves.at(2).ProjectName, "Plain");
    EXPECT_EQ(projectNames(h), (QStringList{"Smith", "smith", "Plain"}));
}

TEST_F(RecentProjects, MissingHistoryFileGivesEmptyLists) {
    const SaveHistory h = readSaveHistory("Quorvantide.HST", "Projects\\");
    EXPECT_FALSE(h.read);
    EXPECT_TRUE(h.saves.isEmpty());
    EXPECT_TRUE(h.projects.isEmpty());
}

// These functions only compose names, so no folder is needed. The suite has its own name because
// GoogleTest does not allow TEST and TEST_F in one suite.
TEST(RecentProjectNames, HistoryFileAndAutoSaveFileNames) {
    EXPECT_EQ(saveHistoryFileName("Quorvantide", false, "Anna"), "Quorvantide.HST");
    EXPECT_EQ(saveHistoryFileName("Quorvantide", true, "Anna"), "Anna.HST");
    EXPECT_EQ(autoSaveFilePath("Projects\\", "Smith", false, "Anna"),
              "Projects\\AutoSave Smith.txt");
    EXPECT_EQ(autoSaveFilePath("Projects\\", "Smith", true, "Anna"),
              "Projects\\AutoSave (Anna) Smith.txt");
}

TEST_F(RecentProjects, ListsAutomaticSavesOfEveryUserNewestFirst) {
    const struct {
        const char* file;
        int ageSeconds;
    } files[] = {{"AutoSave Smith.txt", 300},
                 {"AutoSave (Anna) Jones.txt", 100},
                 {"AutoSave Job 2.5.txt", 200},
                 {"autosave Smith.txt", 50},
                 {"Smith.txt", 10},
                 // Saved versions of projects whose own names begin with the prefix, and the
                 // automatic save of one of them.
                 {"AutoSaveFoo as at 2024-01-02 03-04-05.txt", 20},
                 {"AutoSave Kitchen as at 2024-01-02 03-04-05.txt", 30},
                 {"AutoSave AutoSave Kitchen.txt", 150}};
    // Taken once, so that all ages count from the same instant and the stamp expected for Smith
    // below can be worked out from it.
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& f : files) {
        writeFile(QString("Projects/") + f.file, "x");
        QFile file(pathOf(QString("Projects/") + f.file));
        // Qt changes a file's time only while the file is open.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(now.addSecs(-f.ageSeconds), QFileDevice::FileModificationTime));
    }

    const QList<AutoSaveProject> list = listAutoSaveProjects("Projects\\");
    // By age the four are Jones 100, AutoSave Kitchen 150, Job 2.5 200 and Smith 300 seconds. The
    // skipped files are all newer, so one let in by mistake would also upset the order. Only the
    // ".txt" is cut here, which keeps the dot in "Job 2.5".
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.at(0).ProjectName, "Jones");
    EXPECT_EQ(list.at(0).ProjectFileName, "AutoSave (Anna) Jones.txt");
    EXPECT_EQ(list.at(1).ProjectName, "AutoSave Kitchen");
    EXPECT_EQ(list.at(2).ProjectName, "Job 2.5");
    EXPECT_EQ(list.at(3).ProjectName, "Smith");
    EXPECT_EQ(list.at(3).SaveDateAndTime, saveTimeStamp(now.addSecs(-300)));
    EXPECT_EQ(list.at(3).SaveDateAndTime.size(), 19);
}
