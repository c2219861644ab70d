// The main window's creation, its recent lists and its closing.
#include "shell/main_form.h"
#include "shell/windows.h"

#include "cabling/fm_cable_calculations.h"
#include "support/program_folder_fixture.h"

#include <QDir>
#include <QFile>

namespace {

class MainFormLifecycle : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        createProgramWindows();
    }
    void TearDown() override {
        destroyProgramWindows();
        ProgramFolderFixture::TearDown();
    }
    QStringList folderContent() const {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_F(MainFormLifecycle, CreationLeavesAnEmptyNewProjectWithCountersAtTheirStart) {
    EXPECT_EQ(fmMainForm->Caption(), "Quorvantide");
    EXPECT_EQ(fmMainForm->btAbout->text(), "About Quorvantide");
    EXPECT_EQ(fmMainForm->KRXOutputDirectory, "KRX\\Images");
    EXPECT_FALSE(fmMainForm->RunWithParameter);
    EXPECT_EQ(fmMainForm->edProjectName->text(), "New Project");
    EXPECT_EQ(fmMainForm->edAdditionalItemsTitle->text(), "Additional Items");
    EXPECT_EQ(fmMainForm->Tag, 0);
    EXPECT_EQ(fmMainForm->pcPlans->Tag, 1);
    EXPECT_EQ(fmMainForm->vtPlacedComponents->Tag, 1);
    EXPECT_EQ(fmMainForm->vtPlacedLines->Tag, 1000000);
    EXPECT_TRUE(fmMainForm->vtPastProjectSaves->active());
    EXPECT_TRUE(fmMainForm->vtAutoSaveProjects->active());
    EXPECT_FALSE(fmMainForm->btSaveProject->isEnabled());
    EXPECT_FALSE(fmMainForm->btNewProject->isEnabled());
    EXPECT_FALSE(fmMainForm->btPlanZoomIn->isEnabled());
    EXPECT_TRUE(fmMainForm->btUnSelectComponent->isHidden());
    EXPECT_TRUE(fmMainForm->btUpdatePrices->isHidden());
    EXPECT_EQ(fmMainForm->lbLegendTitle->Tag, fmMainForm->plComponentLegend->width());
}

TEST_F(MainFormLifecycle, RecentListsFillTheTables) {
    writeFile("Quorvantide.HST", "Smith as at 2024-01-05 10-00-00\r\n"
                                 "Jones as at 2024-01-04 10-00-00\r\n"
                                 "Smith as at 2024-01-04 09-00-00\r\n");
    for (const char* f : {"Smith as at 2024-01-05 10-00-00", "Jones as at 2024-01-04 10-00-00",
                          "Smith as at 2024-01-04 09-00-00"})
        writeFile(QString("Projects/") + f + ".txt", "x");
    writeFile("Projects/AutoSave Smith.txt", "x");

    fmMainForm->ReadSaveHistory("Projects\\", QString());
    fmMainForm->ListAutoSaveProjects("Projects\\");

    VirtualTable* saves = fmMainForm->vtPastProjectSaves;
    ASSERT_EQ(saves->recordCount(), 3);
    saves->first();
    EXPECT_EQ(saves->asString("LastSavedDate"), "2024-01-05 10-00-00");
    saves->last();
    EXPECT_EQ(saves->asString("ProjectName"), "Smith");
    EXPECT_EQ(saves->asString("LastSavedDate"), "2024-01-04 09-00-00");

    VirtualTable* projects = fmMainForm->vtPastProjects;
    ASSERT_EQ(projects->recordCount(), 2);
    projects->first(); // ordered by name
    EXPECT_EQ(projects->asString("ProjectName"), "Jones");
    projects->next();
    EXPECT_EQ(projects->asString("ProjectName"), "Smith");
    EXPECT_EQ(projects->asString("ProjectFileName"), "Smith as at 2024-01-05 10-00-00");
    EXPECT_TRUE(fmMainForm->SaveHistoryRead);

    ASSERT_EQ(fmMainForm->vtAutoSaveProjects->recordCount(), 1);
    EXPECT_EQ(fmMainForm->vtAutoSaveProjects->asString("ProjectName"), "Smith");

    // Reading again (a later activation before a suite is loaded) does not double the rows.
    fmMainForm->ReadSaveHistory("Projects\\", QString());
    EXPECT_EQ(saves->recordCount(), 3);
}

TEST_F(MainFormLifecycle, ExitWithoutChangesAsksNothing) {
    int closed = 0;
    QObject::connect(fmMainForm, &TfmMainForm::programClosed, [&] { ++closed; });
    EXPECT_TRUE(fmMainForm->close());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(MainFormLifecycle, ExitAfterAnAbortedStartAsksAndWritesNothing) {
    writeFile("Projects/AutoSave New Project.txt", "x");
    const QStringList before = folderContent();
    fmMainForm->Tag = 9999999;
    int closed = 0;
    QObject::connect(fmMainForm, &TfmMainForm::programClosed, [&] { ++closed; });
    EXPECT_TRUE(fmMainForm->close());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(dialogs().shown().isEmpty());
    EXPECT_EQ(folderContent(), before);
    EXPECT_TRUE(exists("Projects/AutoSave New Project.txt"));
}

TEST_F(MainFormLifecycle, ExitWithUnsavedChangesAsksAndNoKeepsTheProgramAsItWas) {
    // The name is set first: typing a name counts a change of its own.
    fmMainForm->edProjectName->setText("Smith House");
    fmMainForm->Tag = 5;
    fmCableCalculations->show();
    const QString question = "Project : Smith House - changes not saved\n\n"
                             "If you exit Quorvantide now your chages will not be saved.\n\n"
                             "Ok to Exit Quorvantide ?";
    int closed = 0;
    QObject::connect(fmMainForm, &TfmMainForm::programClosed, [&] { ++closed; });

    dialogs().expectMessageText(mbNo, question);
    EXPECT_FALSE(fmMainForm->close());
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown().at(0).kind, MsgKind::Warning);
    EXPECT_EQ(dialogs().shown().at(0).buttons, mbYes | mbNo);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(fmMainForm->Tag, 5);
    EXPECT_EQ(fmMainForm->edProjectName->text(), "Smith House");
    EXPECT_FALSE(fmCableCalculations->isVisible());

    dialogs().expectMessageText(mbYes, question);
    EXPECT_TRUE(fmMainForm->close());
    EXPECT_EQ(closed, 1);
}

} // namespace
