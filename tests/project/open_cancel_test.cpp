// The progress window's Cancel while a large project file is read: the open project stays as it
// was, nothing is reported, and the window goes away.
#include "project/fm_wait_for_load.h"

#include "common/text_file.h"
#include "platform/table/virtual_table.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"
#include "support/user_input.h"

#include <QDir>
#include <QTimer>

namespace {

// Each test starts with the main form in f and an empty Projects folder; writeProject puts files
// there and the test opens them by their relative path.
class OpenCancel : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        f = fmMainForm;
        EXPECT_EQ(fmComponentView->edLocationOfProjectFiles->text(), "Projects\\");
        QDir(folder()).mkdir("Projects");
    }
    void writeProject(const QString& fileName, const QString& client, int components) {
        QStringList lines{"PROJECT,1,Last Saved : 2024-03-05 14-07-09,,N",
                          "CLIENT DETAILS,CLIENTNAME," + client};
        // Numbers run from 1 without gaps, so the row count equals components: 3 or 5000 tells
        // which project is in the tables.
        for (int i = 1; i <= components; ++i)
            lines << QString("COMPONENT,1,P,%1,5,D,10,10,0.00,0.00,,0,0,").arg(i);
        lines << "PROJECTNOTES"
              << "Notes of " + client;
        // A failed assertion here leaves only this helper, so the test itself carries on.
        ASSERT_TRUE(writeTextFileAtomically(pathOf("Projects/" + fileName), lines));
    }
    TfmMainForm* f = nullptr;
};

TEST_F(OpenCancel, CancelWhileReadingKeepsTheOpenProject) {
    writeProject("Small.txt", "First Client", 3);
    f->OpenNominatedProject("Projects\\Small.txt");
    ASSERT_EQ(f->edClientName->text(), "First Client");
    ASSERT_EQ(f->vtPlacedComponents->recordCount(), 3);
    EXPECT_FALSE(fmWaitForLoad->btCancel->isVisible());

    writeProject("Huge.txt", "Second Client", 5000);
    bool offered = false;
    // Queued before the open because OpenNominatedProject blocks this function: the click can only
    // land while that call processes events. The lambda writes to the local offered by reference.
    QTimer::singleShot(0, fmWaitForLoad, [&] {
        offered = fmWaitForLoad->isVisible() && fmWaitForLoad->btCancel->isVisible();
        user::click(fmWaitForLoad->btCancel);
    });
    f->OpenNominatedProject("Projects\\Huge.txt");

    // No event loop runs between the open and this check, so true proves that the click came
    // during the read; otherwise offered keeps its initial false.
    EXPECT_TRUE(offered);
    EXPECT_EQ(f->edClientName->text(), "First Client");
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), 3);
    EXPECT_EQ(f->lbLastLoadedOrSavedProjectFileSpec->text(), "Projects\\Small.txt");
    EXPECT_FALSE(fmWaitForLoad->isVisible());
    // Covers both opens so far, Small.txt as well as the cancelled one.
    EXPECT_TRUE(dialogs().shown().isEmpty()) << dialogs().shownTexts().join("\n").toStdString();

    // Without a click the same file opens, and the Cancel is gone once the project is replaced.
    f->OpenNominatedProject("Projects\\Huge.txt");
    EXPECT_EQ(f->edClientName->text(), "Second Client");
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), 5000);
    EXPECT_FALSE(fmWaitForLoad->btCancel->isVisible());
}

} // namespace
