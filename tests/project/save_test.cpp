// Saving by the user: the save options, renamed projects, the save history, the automatic-save
// file, refused names and a failing write.
#include "save_support.h"

#include "common/text_file.h"
#include "project/fm_find_a_project.h"
#include "project/project_list.h"
#include "support/main_window_shown.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"
#include "support/user_settings.h"

namespace {

// Saves are driven through the shown main window, mostly by its button, and judged by the files
// left in the project folder, the window's labels and change counter, the history file and the
// project list. The base fixture holds the clock at 2024-03-06 10:00:00, so each saved file's name
// is known beforehand; a test that needs a later name moves the clock itself. A save by button
// needs a change first, so tests type something before pressing it. Tests that need the save's
// result, or that repeat a refused save, call SaveProject directly.
class ProjectSave : public ProjectSaveFixture {
protected:
    void SetUp() override {
        ProjectSaveFixture::SetUp();
        main_window::showQuietly();
    }
    // The option is the box's index: 0 asks about the previous version, 1 deletes it, 2 keeps it.
    // The settings window is closed again before the test goes on to save.
    static void chooseSaveOption(int option) {
        settings_window::chooseIndex(fmComponentView->cbSaveOptions, option);
        settings_window::close();
    }
    static void saveByButton() { user::click(fmMainForm->btSaveProject); }
    // A name as the user types it; set by code when it holds a tab, which no key or paste gives.
    static void giveName(const QString& name) {
        if (name.contains('\t'))
            fmMainForm->edProjectName->setText(name);
        else
            user::set(fmMainForm->edProjectName, name);
    }
};

// The stamp in this name is the one the tests open their project with, a day before the fixture's
// clock, so the two versions can be told apart by name.
const char* const Old = "Smith as at 2024-03-05 14-07-09.txt";
const char* const New = "Smith as at 2024-03-06 10-00-00.txt";

// Option 0 appears twice, once for each answer. The question is whether to retain the file, so Yes
// leaves both versions and No leaves the new one.
TEST_F(ProjectSave, SaveOptionsDecideWhatBecomesOfThePreviousVersion) {
    struct Case {
        const char* name;
        int option;
        int answer; // mbNone: no question expected
        QStringList files;
    } cases[] = {
        {"option 1 deletes the previous version", 1, mbNone, {New}},
        {"option 2 keeps it", 2, mbNone, {New, Old}},
        {"asked and kept", 0, mbYes, {New, Old}},
        {"asked and deleted", 0, mbNo, {New}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case a fresh start of the program, whose project list is read from the folder.
        destroyWindows();
        // Files left by the previous case would otherwise show up in this case's listing and in
        // the project list read from the folder.
        for (const QString& f : projectFiles())
            QFile::remove(folder() + "/Projects/" + f);
        createWindows();
        // The set-up showed the earlier windows; these are new ones, and opening from the project
        // list needs the main window shown.
        ASSERT_NO_FATAL_FAILURE(main_window::showQuietly());
        openedProject("Smith", "2024-03-05 14-07-09");
        chooseSaveOption(c.option);
        if (c.answer != mbNone)
            dialogs().expectMessageText(c.answer, "Retain Previous Version of the Project File ?");
        saveByButton();
        dialogs().verifyAllUsed();
        QStringList expected = c.files;
        // The folder listing comes in name order, in which the 03-05 file precedes the 03-06 one,
        // while the cases name the new file first.
        expected.sort();
        EXPECT_EQ(projectFiles(), expected);
        EXPECT_EQ(fmMainForm->Tag, 0);
        EXPECT_FALSE(fmMainForm->btSaveProject->isEnabled());
        EXPECT_TRUE(fmMainForm->btNewProject->isEnabled());
        EXPECT_EQ(fmMainForm->lbLastSaveTime->text(), "2024-03-06 10-00-00");
        EXPECT_EQ(fmMainForm->lbLastLoadedOrSavedProjectFileSpec->text(),
                  QString("Projects\\") + New);
        EXPECT_EQ(fmMainForm->lbAutoSaveStatus->text(), "Disabled");
    }
}

TEST_F(ProjectSave, RenamedProjectStartsANewSeriesAndKeepsTheOldVersion) {
    openedProject("Smith", "2024-03-05 14-07-09");
    chooseSaveOption(0); // would ask, but not for a new series
    giveName("Smith Extension");
    saveByButton();
    // Name order is case sensitive here: the "E" of "Extension" sorts before the "a" of "as at".
    EXPECT_EQ(projectFiles(), QStringList({"Smith Extension as at 2024-03-06 10-00-00.txt", Old}));
    EXPECT_EQ(fmMainForm->lbProjectLoadOrSaveName->text(), "Smith Extension");
}

// The clock stands still, so both saves give the same file name. With option 1 in force the second
// save's previous version is the very file it has just written, and deleting that would lose the
// project.
TEST_F(ProjectSave, SecondSaveInTheSameSecondOverwritesAndIsNotDeleted) {
    openedProject("Smith", "2024-03-05 14-07-09");
    saveByButton();
    user::set(fmMainForm->edProjectMarkup, "1.5");
    saveByButton();
    EXPECT_EQ(projectFiles(), QStringList({New}));
    // The markup typed between the saves shows that the second one really wrote the file.
    EXPECT_TRUE(readFile(QString("Projects/") + New).startsWith("PROJECT,1.5,"));
}

TEST_F(ProjectSave, HistoryFileListsTheSavesNewestFirst) {
    giveName("Jones");
    chooseSaveOption(2);
    saveByButton();
    // setClock also stores the time in now, so the steps add up: 10:00:00, then 11:00:00, then
    // 11:01:00.
    setClock(now.addSecs(3600));
    giveName("Smith");
    saveByButton();
    setClock(now.addSecs(60));
    // Saved again a minute later: the button waits for a change, then saves.
    ASSERT_FALSE(fmMainForm->btSaveProject->isEnabled());
    user::set(fmMainForm->edProjectMarkup, "1.5");
    saveByButton();
    EXPECT_EQ(readFile("Quorvantide.HST"), "Smith as at 2024-03-06 11-01-00\r\n"
                                           "Smith as at 2024-03-06 11-00-00\r\n"
                                           "Jones as at 2024-03-06 10-00-00\r\n");
}

// Only the automatic save bearing the saved project's own name goes; the one for Jones must
// survive.
TEST_F(ProjectSave, UserSaveDeletesTheAutomaticSaveOfTheProject) {
    writeFile("Projects/AutoSave Smith.txt", "from an earlier run\r\n");
    writeFile("Projects/AutoSave Jones.txt", "another project\r\n");
    giveName("Smith");
    saveByButton();
    EXPECT_EQ(projectFiles(), QStringList({"AutoSave Jones.txt", New}));
}

TEST_F(ProjectSave, UnnamedProjectAsksForAName) {
    user::set(fmMainForm->edClientName, "Jo"); // a change, so the button can be pressed
    const int changes = fmMainForm->Tag;
    ASSERT_GT(changes, 0);
    dialogs().expectMessageText(mbOK, "Enter a Project Name");
    saveByButton();
    EXPECT_EQ(dialogs().shown().at(0).kind, MsgKind::Error);
    EXPECT_TRUE(projectFiles().isEmpty());
    // An unchanged counter means the edit still counts as unsaved after the refusal.
    EXPECT_EQ(fmMainForm->Tag, changes);
}

TEST_F(ProjectSave, NameThatCannotBeAFileNameIsRefusedWithoutWriting) {
    const QStringList before = QDir(folder()).entryList(QDir::Files);
    for (const char* name : {"Job: 12", "..\\Outside", "a/b"}) {
        giveName(name);
        // A successful save sets the counter to 0, so a known value other than 0 reveals a refused
        // save that wrongly counts as done.
        fmMainForm->Tag = 4;
        dialogs().expectMessage(mbOK, "Cannot Reset the file : ");
        fmMainForm->SaveProject("User");
        dialogs().verifyAllUsed();
        EXPECT_EQ(fmMainForm->Tag, 4);
        EXPECT_TRUE(fmMainForm->lbLastSaveTime->text().isEmpty());
        EXPECT_TRUE(fmMainForm->vtPastProjectSaves->isEmpty());
    }
    EXPECT_TRUE(projectFiles().isEmpty());
    // The program folder is compared as well, since "..\Outside" would land there, one level above
    // the project folder.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), before);
}

// The old version and the automatic save may be removed only once the new file is completely
// written, so a write that breaks off must leave both.
TEST_F(ProjectSave, FailingWriteReportsAndLeavesThePreviousVersionAndTheAutomaticSave) {
    openedProject("Smith", "2024-03-05 14-07-09");
    writeFile("Projects/AutoSave Smith.txt", "automatic\r\n");
    const QByteArray before = readFile(QString("Projects/") + Old);
    setWriteFailureAfterBytesForTesting(200);
    dialogs().expectMessage(mbOK, QString("Cannot Reset the file : ") + New);
    saveByButton();
    // The limit is lifted with -1 before the checks, so that it does not reach later writes.
    setWriteFailureAfterBytesForTesting(-1);
    dialogs().verifyAllUsed();
    EXPECT_EQ(projectFiles(), QStringList({"AutoSave Smith.txt", Old}));
    EXPECT_EQ(readFile(QString("Projects/") + Old), before);
    EXPECT_EQ(readFile("Projects/AutoSave Smith.txt"), "automatic\r\n");
    // These are the three characters of "Joe" typed when the project was opened, still counted as
    // unsaved.
    EXPECT_EQ(fmMainForm->Tag, 3);
    EXPECT_EQ(fmMainForm->lbLastSaveTime->text(), "2024-03-05 14-07-09");
    EXPECT_TRUE(fmMainForm->vtPastProjectSaves->isEmpty());
    EXPECT_FALSE(exists("Quorvantide.HST"));
}

TEST_F(ProjectSave, CompiledProjectListAndImageListFollowTheSave) {
    // The project list, compiled as it was shown for the opening, holds the project's row.
    openedProject("Smith House", "2024-03-05 14-07-09");
    VirtualTable& list = *fmFindAProject->vtProjectList;
    ASSERT_EQ(list.recordCount(), 1);
    ASSERT_EQ(list.asString("RawFileName"), "Smith House as at 2024-03-05 14-07-09.txt");
    VirtualTable& images = *fmFindAProject->vtTabImageList;
    images.append();
    images.setValue("ImageFileName", "shared.jpg");
    // The image already belongs to another project, with one use. Saving Smith House adds a second
    // use, so the name becomes the shared form "Smith*" and the counter goes from 1 to 2.
    images.setValue("ProjectName", "Smith");
    images.setValue("UsesCounter", 1);
    images.post();
    // One plan page with its row.
    auto* page = new TTabSheet;
    page->Tag = 1;
    fmMainForm->pcPlans->addTab(page, "Ground");
    test_rows::add(*fmMainForm->vtPlanDetails,
                   test_rows::Plan{.TabSheetNumber = 1, .TabSheetImage = "TabImages\\shared.jpg"});
    // With the phone number empty, the list's client numbers must be the mobile number alone,
    // without a separator.
    user::set(fmMainForm->edClientPhoneNumber, "");
    user::set(fmMainForm->edClientMobilePhone, "021 5");

    saveByButton();

    // Still one row: the new version takes the place of the deleted one instead of being added to
    // it.
    ASSERT_EQ(list.recordCount(), 1);
    list.first();
    EXPECT_EQ(list.asString("RawFileName"), "Smith House as at 2024-03-06 10-00-00.txt");
    EXPECT_EQ(list.asString("ClientNumbers"), "021 5");
    ASSERT_TRUE(images.locate("ImageFileName", "shared.jpg"));
    EXPECT_EQ(images.asString("ProjectName"), "Smith*");
    EXPECT_EQ(images.asInteger("UsesCounter"), 2);
}

// The shared name is the common beginning of both names followed by a star, so names with nothing
// in common give the star alone. A previous version is named only for option 1 with the project
// name unchanged.
TEST(ProjectSaveRules, SharedNamesAndFileNames) {
    EXPECT_EQ(sharedProjectName("Smith", "Smith House"), "Smith*");
    EXPECT_EQ(sharedProjectName("Jones", "Smith"), "*");
    EXPECT_EQ(autoSaveFileName("Smith", false, "Anna"), "AutoSave Smith.txt");
    EXPECT_EQ(autoSaveFileName("Smith", true, "Anna"), "AutoSave (Anna) Smith.txt");
    EXPECT_EQ(previousVersion("Smith", "2024-03-05 14-07-09", "Smith", 1),
              "Smith as at 2024-03-05 14-07-09.txt");
    EXPECT_EQ(previousVersion("Smith", "2024-03-05 14-07-09", "Smith", 2), "");
    EXPECT_EQ(previousVersion("Smith", "2024-03-05 14-07-09", "", 1), "");
}

} // namespace

namespace {

TEST_F(ProjectSave, NamesThatAreFileNamesEverywhereSaveAndOthersAreRefused) {
    struct Case {
        const char* name;
        bool saves;
    } cases[] = {
        {"Smith + Jones", true}, {"Job;2", true},      {"Flat [A]", true}, {"A=B", true},
        {"Job 2.5", true},       {"Job: 12", false},   {"a/b", false},     {"..\\Out", false},
        {"x\"y", false},         {"a*b", false},       {"why?", false},    {"a<b>", false},
        {"a|b", false},          {"tab\there", false}, {"...", false},     {"  . ", false},
    };
    chooseSaveOption(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        giveName(c.name);
        // The warning must agree with the save's own verdict already when the name is entered.
        // isHidden asks about the label's own state, whether or not its parents are visible.
        EXPECT_EQ(fmMainForm->lbIllegalName->isHidden(), c.saves);
        if (!c.saves)
            dialogs().expectMessage(mbOK, "Cannot Reset the file : ");
        EXPECT_EQ(fmMainForm->SaveProject("User"), c.saves);
        dialogs().verifyAllUsed();
        if (c.saves) {
            EXPECT_TRUE(
                projectFiles().contains(QString(c.name) + " as at 2024-03-06 10-00-00.txt"));
        }
    }
    // Five of the names are accepted and each leaves one file; the refused ones add nothing.
    EXPECT_EQ(projectFiles().size(), 5);
}

// One message is expected for two calls: the second still returns false but stays silent, so
// repeated automatic saves do not repeat the same message.
TEST_F(ProjectSave, AnAutomaticSaveOfARefusedNameReportsOnce) {
    giveName("Job: 12");
    dialogs().expectMessage(mbOK, "Cannot Reset the file : AutoSave Job: 12.txt");
    EXPECT_FALSE(fmMainForm->SaveProject("AutoSave"));
    EXPECT_FALSE(fmMainForm->SaveProject("AutoSave"));
    dialogs().verifyAllUsed();
    // Another refused name is reported again.
    giveName("Job: 13");
    dialogs().expectMessage(mbOK, "Cannot Reset the file : AutoSave Job: 13.txt");
    EXPECT_FALSE(fmMainForm->SaveProject("AutoSave"));
    dialogs().verifyAllUsed();
    EXPECT_TRUE(projectFiles().isEmpty());
}

TEST_F(ProjectSave, AMissingProjectFolderIsMadeAndOneThatCannotBeIsNamed) {
    settings_window::type(fmComponentView->edLocationOfProjectFiles, "New Folder\\Jobs\\");
    settings_window::close();
    giveName("Smith");
    EXPECT_TRUE(fmMainForm->SaveProject("User"));
    EXPECT_TRUE(exists("New Folder/Jobs/Smith as at 2024-03-06 10-00-00.txt"));

    // A plain file with the folder's name makes it impossible to create the folder beneath it.
    writeFile("Blocked", "a file where the folder should be");
    settings_window::type(fmComponentView->edLocationOfProjectFiles, "Blocked\\Jobs\\");
    settings_window::close();
    fmMainForm->Tag = 2;
    dialogs().expectMessage(mbOK, "The project folder : \n\nBlocked/Jobs/\n\ndoes not exist");
    EXPECT_FALSE(fmMainForm->SaveProject("User"));
    dialogs().verifyAllUsed();
    EXPECT_EQ(fmMainForm->Tag, 2);
}

// Both saves give the same raw file name, so the second must update the first one's row. The count
// of 2 is the Jones row plus one for Smith, and the later client name shows which save the row
// holds.
TEST_F(ProjectSave, TwoSavesInOneSecondLeaveOneProjectListRow) {
    VirtualTable& list = *fmFindAProject->vtProjectList;
    list.append();
    list.setValue("ProjectName", "Jones");
    list.setValue("RawFileName", "Jones as at 2024-01-01 10-00-00.txt");
    list.post();
    giveName("Smith");
    EXPECT_TRUE(fmMainForm->SaveProject("User"));
    user::set(fmMainForm->edClientName, "Smith Ltd");
    EXPECT_TRUE(fmMainForm->SaveProject("User"));
    EXPECT_EQ(list.recordCount(), 2);
    ASSERT_TRUE(list.locate("RawFileName", New));
    EXPECT_EQ(list.asString("ClientName"), "Smith Ltd");
}

} // namespace
