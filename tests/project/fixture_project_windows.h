// The program's windows over a program folder in which the fixture project saves and opens as
// in an installation: every save keeps the previous version, the project and plan image folders
// are there with the picture of the project's first plan, the suite has the type of its
// components, and the clock stands still.
#pragma once

#include "common/clock.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QTime>

class FixtureProjectWindows : public ProgramWindowsFixture {
protected:
    FixtureProjectWindows() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        // Every save keeps the previous version, as the settings file says.
        writeFile(settings_window::fileName, "[Settings]\r\nSaveOption=2\r\n");
        createWindows();
        f = fmMainForm;
        EXPECT_EQ(fmComponentView->edLocationOfProjectFiles->text(), "Projects\\");
        EXPECT_EQ(fmComponentView->edLocationOfTabImageFiles->text(), "TabImages\\");
        EXPECT_EQ(fmComponentView->cbSaveOptions->currentIndex(), 2);
        QDir(folder()).mkdir("Projects");
        // Each plan read becomes a page: its picture and its components' type are there, as in
        // an installation.
        QDir(folder()).mkdir("TabImages");
        QImage picture(12, 8, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.save(pathOf("TabImages/Smith-TabImage-2.jpg"));
        test_rows::add(*f->vtComponents, test_rows::Type{.ComponentTypeID = 1001,
                                                         .ComponentDescription = "Power point"});
        setClockForTesting([] { return QDateTime(QDate(2024, 4, 1), QTime(8, 30, 0)); });
    }
    void TearDown() override {
        setClockForTesting(nullptr);
        ProgramWindowsFixture::TearDown();
    }

    TfmMainForm* f = nullptr;
};
