// A program folder with the windows created, a project folder, fixed save times and helpers to
// give the main window a saved project.
#pragma once

#include "common/clock.h"
#include "project/project_save.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"
#include "shell/windows.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"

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
        // Set by code as the reading sets them: a real open would also fill the project and
        // picture lists that the save tests fill themselves (user::openFromProjectList opens).
        fmMainForm->edProjectName->setText(name);
        fmMainForm->lbLastSaveTime->setText(stamp);
        fmMainForm->lbProjectLoadOrSaveName->setText(name);
        fmMainForm->lbLastLoadedOrSavedProjectFileSpec->setText("Projects\\" + file);
        // Three changes since, counted as the program counts them (the save button enabled).
        fmMainForm->Tag = 0;
        fmMainForm->RegisterProjectDataChange(3);
    }
    QStringList projectFiles() const {
        return QDir(folder() + "/Projects").entryList(QDir::Files, QDir::Name);
    }

    QDateTime now;
};
