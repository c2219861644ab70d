// A program folder with the windows created, a project folder, fixed save times and helpers to
// give the main window a saved project.
#pragma once

#include "common/clock.h"
#include "project/project_save.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"
#include "support/project_list_open.h"
#include "support/settings_driver.h"
#include "support/user_settings.h"

#include <QDir>

class ProjectSaveFixture : public ProgramWindowsFixture {
protected:
    ProjectSaveFixture() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        QDir(folder()).mkpath("Projects");
        // Before the windows: the dates they start with (the certificate's) are the clock's.
        setClock(QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0)));
        // The settings as an installation's file gives them: the previous version deleted at a
        // save, and deleted files not put in the recycle bin.
        writeFile(settings_window::fileName,
                  "[Settings]\r\nSaveOption=1\r\nFilesToRecycleBin=0\r\n");
        createWindows();
        EXPECT_EQ(fmComponentView->edLocationOfProjectFiles->text(), "Projects\\");
        EXPECT_EQ(fmComponentView->cbSaveOptions->currentIndex(), 1);
        EXPECT_FALSE(fmComponentView->cbRecycleDeletedFiles->isChecked());
    }
    void TearDown() override {
        setClockForTesting(nullptr);
        ProgramWindowsFixture::TearDown();
    }
    void setClock(const QDateTime& at) {
        now = at;
        setClockForTesting([this] { return now; });
    }
    // The main window as after reading "<name> as at <stamp>.txt" (the file exists).
    void loadedProject(const QString& name, const QString& stamp) {
        const QString file = name + " as at " + stamp + ".txt";
        writeFile("Projects/" + file, "PROJECT,1.0,Last Saved : " + stamp.toLatin1() + ",,N\r\n");
        // Set by code as the reading sets them, for a main window not shown yet (openedProject
        // opens the file as the user does).
        fmMainForm->edProjectName->setText(name);
        fmMainForm->lbLastSaveTime->setText(stamp);
        fmMainForm->lbProjectLoadOrSaveName->setText(name);
        fmMainForm->lbLastLoadedOrSavedProjectFileSpec->setText("Projects\\" + file);
        // Three changes since, counted as the program counts them (the save button enabled).
        fmMainForm->Tag = 0;
        fmMainForm->RegisterProjectDataChange(3);
    }
    // The same project opened as the user opens it, from the project list of the shown main
    // window, and three characters typed into the client's name since.
    void openedProject(const QString& name, const QString& stamp) {
        const QString file = name + " as at " + stamp + ".txt";
        writeFile("Projects/" + file, "PROJECT,1.0,Last Saved : " + stamp.toLatin1() + ",,N\r\n");
        // The opening fills the notes from the installation's default notes file.
        writeFile("Documents/Default Notes.txt", "Call before arrival\r\n");
        ASSERT_NO_FATAL_FAILURE(user::openFromProjectList(name));
        ASSERT_EQ(fmMainForm->Tag, 0);
        ASSERT_NO_FATAL_FAILURE(user::set(fmMainForm->edClientName, "Joe"));
    }
    QStringList projectFiles() const {
        return QDir(folder() + "/Projects").entryList(QDir::Files, QDir::Name);
    }

    QDateTime now;
};
