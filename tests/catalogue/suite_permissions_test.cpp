// Saving the component suite keeps the suite's permissions and leaves a read-only suite alone,
// with the reason for the message.
#include "catalogue/component_suite_file.h"

#include "support/file_mode.h"
#include "support/program_folder_fixture.h"

#include <QDir>

namespace {

// Runs the suite writer on real files in the fixture's program folder: each test sets a mode,
// saves, then reads back content and mode, giving the writer a path with a backslash and the
// checks the same path with a slash.
class SuitePermissions : public ProgramFolderFixture {
protected:
    mode_t modeOf(const QString& name) const { return fileMode(pathOf(name)); }
    void setMode(const QString& name, mode_t mode) { ASSERT_TRUE(setFileMode(pathOf(name), mode)); }
};

TEST_F(SuitePermissions, SaveKeepsThePermissionsOfTheSuite) {
    writeFile("Components/Components.txt", "old suite\r\n");
    // Under the common umask 022 a newly made file gets 0644, so 0640 afterwards shows that the
    // mode was carried over.
    setMode("Components/Components.txt", 0640);
    ASSERT_TRUE(writeComponentSuiteFile("Components\\Components.txt", {"new suite"}));
    EXPECT_EQ(readFile("Components/Components.txt"), "new suite\r\n");
    EXPECT_EQ(modeOf("Components/Components.txt"), mode_t(0640));
}

TEST_F(SuitePermissions, ReadOnlySuiteIsLeftAloneWithTheReason) {
    writeFile("Components/Components.txt", "old suite\r\n");
    setMode("Components/Components.txt", 0444);
    QString error;
    EXPECT_FALSE(writeComponentSuiteFile("Components\\Components.txt", {"new suite"}, &error));
    EXPECT_TRUE(error.contains("read-only")) << error.toStdString();
    // The mode is opened only after the refused save, so it cannot have helped that save.
    setMode("Components/Components.txt", 0644);
    EXPECT_EQ(readFile("Components/Components.txt"), "old suite\r\n");
    EXPECT_FALSE(exists("Components/Components.bak"));
    EXPECT_FALSE(exists("Components/Components.txt.new"));
}

} // namespace
