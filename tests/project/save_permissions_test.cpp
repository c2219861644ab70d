// A save over an existing file keeps that file's permissions; a read-only file is refused with
// the save's usual message and left as it was.
#include "save_support.h"
#include "support/file_mode.h"
#include "support/main_window_shown.h"
#include "support/user_settings.h"

namespace {

// Each test puts an earlier file in the project folder with a chosen mode, saves over it through
// SaveProject("Auto"), then compares content, mode and folder listing. The base set-up runs first
// because it creates the windows, and the main window is shown after it so that the project name
// can be typed as a user would.
class SavePermissions : public ProjectSaveFixture {
protected:
    void SetUp() override {
        ProjectSaveFixture::SetUp();
        main_window::showQuietly();
    }
    mode_t modeOf(const QString& name) const { return fileMode(pathOf(name)); }
    void setMode(const QString& name, mode_t mode) { ASSERT_TRUE(setFileMode(pathOf(name), mode)); }
};

TEST_F(SavePermissions, AutomaticSaveKeepsAPrivateFilePrivate) {
    writeFile("Projects/AutoSave Smith.txt", "earlier\r\n");
    setMode("Projects/AutoSave Smith.txt", 0600);
    user::set(fmMainForm->edProjectName, "Smith");
    fmMainForm->SaveProject("Auto");
    // The new beginning proves that the file was rewritten, so the mode checked next is not just
    // that of an untouched file.
    EXPECT_TRUE(readFile("Projects/AutoSave Smith.txt").startsWith("PROJECT,"));
    EXPECT_EQ(modeOf("Projects/AutoSave Smith.txt"), mode_t(0600));
}

TEST_F(SavePermissions, ReadOnlyFileIsRefusedWithTheUsualMessage) {
    writeFile("Projects/AutoSave Smith.txt", "earlier\r\n");
    setMode("Projects/AutoSave Smith.txt", 0444);
    user::set(fmMainForm->edProjectName, "Smith");
    dialogs().expectMessage(mbOK, "Cannot Reset the file : AutoSave Smith.txt");
    fmMainForm->SaveProject("Auto");
    dialogs().verifyAllUsed();
    ASSERT_EQ(dialogs().shownTexts().size(), 1);
    EXPECT_TRUE(dialogs().shownTexts()[0].contains("read-only"));
    setMode("Projects/AutoSave Smith.txt", 0644);
    EXPECT_EQ(readFile("Projects/AutoSave Smith.txt"), "earlier\r\n");
    // The single entry shows that the refused save left no second file beside the old one.
    EXPECT_EQ(projectFiles(), QStringList{"AutoSave Smith.txt"});
}

} // namespace
