// The project list window over a fixture folder: compiled once per run, opened with the question
// about unsaved changes, deletions that report failures, and the archive commands with their
// questions and messages.
#include "common/paths.h"
#include "project/fm_find_a_project.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"

#include "platform/table/virtual_table.h"
#include "support/grid_mouse.h"
#include "support/main_window_shown.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"
#include "support/user_input.h"
#include "support/user_settings.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>

namespace {

class FindAProject : public ProgramWindowsFixture {
protected:
    FindAProject() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        ASSERT_TRUE(copyFixture("project/list/Projects", "Projects"));
        ASSERT_TRUE(copyFixture("project/list/TabImages", "TabImages"));
        // Deleted files not put in the recycle bin, and the default notes beside the program,
        // as the installation's settings file gives them.
        writeFile(settings_window::fileName,
                  "[Settings]\r\nFilesToRecycleBin=0\r\n"
                  "[DocumentFiles]\r\nDefaultNotesFileName=Default Notes.txt\r\n");
        createWindows();
        EXPECT_EQ(fmComponentView->edLocationOfProjectFiles->text(), "Projects\\");
        EXPECT_EQ(fmComponentView->edLocationOfTabImageFiles->text(), "TabImages\\");
        EXPECT_FALSE(fmComponentView->cbRecycleDeletedFiles->isChecked());
        EXPECT_EQ(fmComponentView->edDefaultNotesFilespec->text(), "Default Notes.txt");
        ASSERT_TRUE(writeFile("Default Notes.txt", "Default note\r\n"));
        w = fmFindAProject;
    }
    static QStringList names(VirtualTable* t) {
        QStringList out;
        for (t->first(); !t->isEmpty() && !t->eof(); t->next())
            out << t->asString("RawFileName");
        return out;
    }
    // A menu that is up closed with Escape, as the user leaves it.
    static void closeMenu(QMenu* menu) {
        ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000));
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(waitFor([menu] { return !menu->isVisible(); }, 2000));
    }
    void archiveByDate() {
        user::click(w->btArchiveOptions);
        user::chooseInMenu(w->puArchiveOptions, w->puArchiveAllProjectsSavedbeforeDate);
    }
    // The archive page, with the folder's tab shown as the window shows it.
    void showArchivePage() {
        dialogs().expectMessage(mbOK, "Click the Refresh button");
        user::showTab(w->pcProjectOptions, w->tsArchive);
        dialogs().verifyAllUsed();
    }
    TfmFindAProject* w = nullptr;
};

TEST_F(FindAProject, ShowingCompilesOnceAndOffersTheAutoSaveSearch) {
    w->edProjectFileName->Tag = 1;
    w->show();
    EXPECT_EQ(w->edProjectFileName->text(), "AutoSave");
    EXPECT_EQ(names(w->vtProjectList), QStringList({"AutoSave Kitchen.txt"}));
    EXPECT_EQ(w->edProjectFileName->Tag, 0);
    user::click(w->btRemoveProjectFilter);
    EXPECT_EQ(w->vtProjectList->recordCount(), 6);
    w->hide();
    // A file added later is not seen until Refresh: the folders are read once per run.
    ASSERT_TRUE(writeFile("Projects/Later as at 2024-01-01 00-00-00.txt", "PROJECT,1,x,L-1,N\r\n"));
    w->edProjectFileName->clear();
    w->show();
    EXPECT_EQ(w->vtProjectList->recordCount(), 6);
    user::click(w->btRefreshProjects);
    EXPECT_EQ(w->vtProjectList->recordCount(), 7);
}

TEST_F(FindAProject, TheGridShowsEveryCompiledRow) {
    w->show();
    user::click(w->btRemoveProjectFilter);
    // The view's own row count follows the model's notices, not the table.
    QHeaderView* grid = w->dgProjectList->verticalHeader();
    EXPECT_EQ(grid->count(), 6);
    ASSERT_TRUE(writeFile("Projects/Later as at 2024-01-01 00-00-00.txt", "PROJECT,1,x,L-1,N\r\n"));
    user::click(w->btRefreshProjects);
    EXPECT_EQ(grid->count(), 7);
    w->hide();
}

TEST_F(FindAProject, SearchWithAnApostropheIsMatchedAsText) {
    w->show();
    user::type(w->edProjectFileName, "Smith' or 'x");
    EXPECT_TRUE(w->vtProjectList->isEmpty());
    user::type(w->edProjectFileName, "Smith");
    EXPECT_EQ(w->vtProjectList->recordCount(), 2);
    user::click(w->btRemoveProjectFilter);
    EXPECT_EQ(w->vtProjectList->recordCount(), 6);
}

TEST_F(FindAProject, OpeningWithUnsavedChangesAsksAndNoKeepsTheOpenProject) {
    main_window::showQuietly();
    user::set(fmMainForm->edProjectName, "Current Job");
    ASSERT_GT(fmMainForm->Tag, 0);
    w->show();
    user::clickRowWith(w->dgProjectList, "ProjectName", "Smith Shed");
    dialogs().expectMessageText(mbNo, "Project : Current Job - changes not saved\n\n"
                                      "Ok to continue opening another project ?");
    user::click(w->btOpenProject);
    EXPECT_EQ(fmMainForm->edProjectName->text(), "Current Job");
    EXPECT_TRUE(w->isVisible());

    dialogs().expectMessage(mbYes, "changes not saved");
    user::click(w->btOpenProject);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fmMainForm->edProjectName->text(), "Smith Shed");
    EXPECT_EQ(fmMainForm->Tag, 0);
}

// The keyboard's way through the list: Tab leaves it for the buttons with the save chosen still
// chosen, Shift+Tab comes back, and Enter opens the chosen save as a double click does.
TEST_F(FindAProject, TabLeavesTheListWithTheChosenSaveAndEnterOpensIt) {
    main_window::showQuietly();
    w->show();
    user::clickRowWith(w->dgProjectList, "ProjectName", "Smith Shed");
    const QString chosen = w->vtProjectList->asString("RawFileName");
    ASSERT_EQ(QApplication::focusWidget(), w->dgProjectList);
    user::key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), w->dgProjectList);
    EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w->vtProjectList->asString("RawFileName"), chosen);
    user::key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->dgProjectList);
    EXPECT_EQ(w->vtProjectList->asString("RawFileName"), chosen);
    user::key(Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fmMainForm->edProjectName->text(), "Smith Shed");
    EXPECT_EQ(fmMainForm->Tag, 0);
}

// Escape closes the window through its Close button; Enter presses the button with the focus.
TEST_F(FindAProject, EscapeAndEnterPressTheWindowsButtons) {
    w->show();
    user::click(w->edProjectFileName);
    user::key(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    w->show();
    user::activateWindowOf(w);
    w->btClose->setFocus();
    user::key(Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
}

// A hand-placed file whose name is longer than the list shows its project name is still listed
// under its whole name and opened from it, not from a file named by the name's first part.
TEST_F(FindAProject, ALongFileNameOpensItsOwnFile) {
    const QString start(120, u'L');
    const QString name = start + " as at 2024-05-06 07-08-09.txt";
    ASSERT_TRUE(writeFile("Projects/" + name, "PROJECT,1.2,Last Saved : 2024-05-06,RIGHT-1,N\r\n"));
    ASSERT_TRUE(
        writeFile("Projects/" + name.left(100), "PROJECT,1.2,Last Saved : x,WRONG-1,N\r\n"));
    w->show();
    user::type(w->edProjectFileName, start.left(30));
    ASSERT_EQ(w->vtProjectList->recordCount(), 1);
    EXPECT_EQ(w->vtProjectList->asString("RawFileName"), name);
    EXPECT_EQ(w->vtProjectList->asString("ProjectReference"), "RIGHT-1");
    user::clickRow(w->dgProjectList, 0);
    user::click(w->btOpenProject);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fmMainForm->cbProjectReference->currentText(), "RIGHT-1");
}

TEST_F(FindAProject, DeletingAskesAndReportsAFailure) {
    w->show();
    user::clickRowWith(w->dgProjectList, "ProjectName", "Smith Shed");
    const QString path = "Projects\\Smith Shed as at 2024-02-02 08-00-00.txt";
    dialogs().expectMessageText(mbYes, "Ok to delete the project file : " + shownText(path));
    user::click(w->btDeleteProject);
    EXPECT_FALSE(exists("Projects/Smith Shed as at 2024-02-02 08-00-00.txt"));
    EXPECT_EQ(w->vtProjectList->recordCount(), 5);

    // A file already gone cannot be deleted: that is said, and the row stays.
    user::clickRowWith(w->dgProjectList, "ProjectName", "Smith House");
    ASSERT_TRUE(QFile::remove(pathOf("Projects/Smith House as at 2024-02-01 08-00-00.txt")));
    dialogs().expectMessage(mbYes, "Ok to delete the project file");
    dialogs().expectMessage(mbOK, "Could not delete project file : ");
    user::click(w->btDeleteProject);
    EXPECT_EQ(w->vtProjectList->recordCount(), 5);
}

TEST_F(FindAProject, DeleteAllButLatestAsksWithTheCountAndReports) {
    w->show();
    user::clickRowWith(w->dgProjectList, "ProjectReference", "K-1"); // the older Kitchen
    // Both Kitchen files are copied in one go: make the older one older.
    QFile older(pathOf("Projects/Kitchen as at 2024-01-02 10-11-12.txt"));
    ASSERT_TRUE(older.open(QIODevice::ReadWrite | QIODevice::Append));
    ASSERT_TRUE(older.setFileTime(QDateTime::currentDateTime().addDays(-3),
                                  QFileDevice::FileModificationTime));
    older.close();
    user::click(w->btRefreshProjects);
    user::clickRowWith(w->dgProjectList, "ProjectReference", "K-1"); // the older Kitchen
    dialogs().expectMessageText(mbYes, "Ok to delete all versions of the project : Kitchen\n\n"
                                       "Except this one (latest) : \n"
                                       "Kitchen as at 2024-03-04 09-00-00.txt\n\n"
                                       "1  project files willl be deleted");
    dialogs().expectMessageText(mbOK, "1  Project files deleted");
    user::click(w->btDeleteAllButLatest);
    EXPECT_FALSE(exists("Projects/Kitchen as at 2024-01-02 10-11-12.txt"));
    EXPECT_EQ(w->vtProjectList->asString("RawFileName"), "Kitchen as at 2024-03-04 09-00-00.txt");
    // Now a single version: nothing is asked.
    user::click(w->btDeleteAllButLatest);
    EXPECT_EQ(w->vtProjectList->recordCount(), 5);
}

TEST_F(FindAProject, ArchiveSelectedInSearchMovesTheRowsShownThenClearsTheSearch) {
    w->show();
    user::click(w->btArchiveOptions);
    EXPECT_FALSE(w->puArchiveAllProjectsselectedinSearch->isEnabled());
    closeMenu(w->puArchiveOptions);
    user::type(w->edProjectFileName, "Smith");
    user::click(w->btArchiveOptions);
    EXPECT_TRUE(w->puArchiveAllProjectsselectedinSearch->isEnabled());
    EXPECT_EQ(w->puArchiveAllProjectsselectedinSearch->text(),
              "Archive All Projects Selected in Search ... \"Smith\"");
    dialogs().expectMessageText(mbYes, "Archive All Projects Selected in Search ... \"Smith\" ?");
    dialogs().expectMessageText(mbOK, "2  projects archived");
    user::chooseInMenu(w->puArchiveOptions, w->puArchiveAllProjectsselectedinSearch);
    EXPECT_TRUE(w->edProjectFileName->text().isEmpty());
    EXPECT_EQ(w->vtProjectList->recordCount(), 4);
    EXPECT_EQ(w->vtArchive->recordCount(), 2); // the archive was not listed before
    EXPECT_TRUE(exists("Projects/Archive/Smith Shed as at 2024-02-02 08-00-00.txt"));
    EXPECT_EQ(w->btArchiveOptions->Tag, 1);
    EXPECT_TRUE(w->pcProjectOptions->isTabVisible(w->pcProjectOptions->indexOf(w->tsArchive)));
}

TEST_F(FindAProject, ArchiveByDateMovesEveryProjectOfTheDateWhateverTheSearchShows) {
    w->show();
    ASSERT_EQ(w->vtProjectList->recordCount(), 6);
    user::type(w->edProjectFileName, "Smith");
    ASSERT_EQ(w->vtProjectList->recordCount(), 2);
    // The copied fixture files were all written today.
    archiveByDate();
    EXPECT_TRUE(w->dtArchiveDate->isVisible());
    QCalendarWidget* calendar = w->dtArchiveDate->calendarWidget();
    ASSERT_TRUE(calendar->isVisible()); // dropped down with the picker
    const QString today = w->dtArchiveDate->date().toString("dd-MMM-yyyy");
    dialogs().expectMessageText(mbYes, "Archive all projects saved on or before " + today + " ?");
    dialogs().expectMessageText(mbOK, "6  projects archived");
    // Return on the calendar's day chooses it and closes the calendar, which asks the question.
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_FALSE(w->dtArchiveDate->isVisible());
    EXPECT_FALSE(w->vtProjectList->filtered());
    EXPECT_TRUE(w->edProjectFileName->text().isEmpty());
    EXPECT_EQ(w->vtProjectList->recordCount(), 0);
    EXPECT_EQ(w->vtArchive->recordCount(), 6);
}

TEST_F(FindAProject, ClosingTheDateCalendarWithEscapeStillAsksAndCancelMovesNothing) {
    w->show();
    ASSERT_EQ(w->vtProjectList->recordCount(), 6);
    archiveByDate();
    QCalendarWidget* calendar = w->dtArchiveDate->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    dialogs().expectMessage(mbCancel, "Archive all projects saved on or before ");
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->dtArchiveDate->isVisible());
    EXPECT_EQ(w->vtProjectList->recordCount(), 6);
}

TEST_F(FindAProject, UnArchiveRefusesAnExistingFileAndSaysSo) {
    w->show();
    showArchivePage();
    user::click(w->btRefreshArchive);
    ASSERT_EQ(w->vtArchive->recordCount(), 1);
    ASSERT_TRUE(writeFile("Projects/Old Barn as at 2020-05-05 05-05-05.txt", "newer"));
    dialogs().expectMessage(mbOK, "A file of that name is already in Projects/");
    user::click(w->btUnArchiveOptions);
    user::chooseInMenu(w->puUnArchiveOptions, w->puUnArchiveProject);
    EXPECT_EQ(w->vtArchive->recordCount(), 1);
    EXPECT_EQ(readFile("Projects/Old Barn as at 2020-05-05 05-05-05.txt"), "newer");
    EXPECT_TRUE(exists("Projects/Archive/Old Barn as at 2020-05-05 05-05-05.txt"));
}

TEST_F(FindAProject, ImagePageCountsUsesAndDeletesUnusedImages) {
    w->show();
    dialogs().expectMessage(mbOK, "Click the Refresh button"); // the archive page on the way
    user::showTab(w->pcProjectOptions, w->tsArchive);
    user::showTab(w->pcProjectOptions, w->tsImages);
    VirtualTable* images = w->vtTabImageList;
    ASSERT_EQ(images->recordCount(), 6);
    ASSERT_TRUE(images->locate("ImageFileName", "barn.bmp"));
    EXPECT_EQ(images->asInteger("UsesCounter"), 1); // the archive's use counts too
    dialogs().expectMessageText(mbYes, "Ok to Delete all Images not used in a Project ?");
    user::click(w->btDeleteUnusedImages);
    EXPECT_FALSE(exists("TabImages/unused.bmp"));
    EXPECT_FALSE(exists("TabImages/plan.gif"));
    EXPECT_TRUE(exists("TabImages/shared.jpg"));
    EXPECT_TRUE(exists("TabImages/readme.doc"));
    EXPECT_EQ(images->recordCount(), 4);
    EXPECT_TRUE(images->locate("ImageFileName", "missing.png"));
    // A shared picture's double click searches for the projects that use it.
    const int shared = user::rowWith(w->dgTabImageList, "ImageFileName", "shared.jpg");
    ASSERT_GE(shared, 0);
    user::doubleClickRow(w->dgTabImageList, shared);
    EXPECT_EQ(w->edProjectFileName->text(), "Smith");
    EXPECT_EQ(w->pcProjectOptions->currentWidget(), w->tsProjects);
    EXPECT_EQ(w->vtProjectList->recordCount(), 2);
}

TEST_F(FindAProject, OpenProjectCommandTogglesTheWindow) {
    main_window::showQuietly();
    user::click(fmMainForm->btFindAProject);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->vtProjectList->recordCount(), 6);
    user::click(fmMainForm->btFindAProject);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
