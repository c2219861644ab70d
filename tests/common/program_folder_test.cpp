// The program folder the program enters at start, and its icon.
#include "common/program_folder.h"
#include "common/program_icon.h"
#include "support/scoped_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Runs each case in a start folder of its own, with the three variables as the case gives them.
class ProgramFolderTest : public ::testing::Test {
protected:
    // The working folder belongs to the whole process, so the old one is saved before the case
    // moves. Cases start in a subfolder so that "../mine" still lies inside the temporary folder.
    // A failed ASSERT here makes googletest skip the body of the case.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
        ASSERT_TRUE(QDir::setCurrent(path("elsewhere")));
    }
    // Runs before dir_ is destroyed, so the process has left the temporary folder by the time it
    // is deleted.
    void TearDown() override { QDir::setCurrent(previous_); }
    QString path(const QString& name) const { return dir_.path() + "/" + name; }

    QTemporaryDir dir_;
    QString previous_;
};

TEST_F(ProgramFolderTest, TheVariableElseTheXdgDataFolderElseHomeNamesTheFolderItEnters) {
    const struct {
        const char* name;
        std::optional<QString> named, data, home;
        QString folder;
    } cases[] = {
        {"the variable", path("mine"), path("data"), path("home"), path("mine")},
        {"the variable, relative to the start folder", QString("../mine"), std::nullopt,
         path("home"), path("mine")},
        {"an empty variable counts as none", QString(), path("data"), path("home"),
         path("data/quorvantide")},
        {"the XDG data folder", std::nullopt, path("data"), path("home"), path("data/quorvantide")},
        {"a relative XDG data folder is ignored", std::nullopt, QString("data"), path("home"),
         path("home/.local/share/quorvantide")},
        {"home alone", std::nullopt, std::nullopt, path("home"),
         path("home/.local/share/quorvantide")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before entered its folder and then deleted it. Going back also fixes what the
        // relative row means: from elsewhere, "../mine" is the folder mine beside it.
        ASSERT_TRUE(QDir::setCurrent(path("elsewhere")));
        ScopedEnv named(ProgramFolderVariable, c.named);
        ScopedEnv data("XDG_DATA_HOME", c.data);
        ScopedEnv home("HOME", c.home);
        // Asked before the folder exists: naming it does not need it to be there, while entering
        // it does.
        EXPECT_EQ(programFolder(), c.folder);
        ASSERT_TRUE(QDir().mkpath(c.folder));
        QString error;
        EXPECT_TRUE(enterProgramFolder(&error)) << error.toStdString();
        EXPECT_EQ(QDir::currentPath(), c.folder);
        // The first two rows both use mine, and the second must find it absent again.
        ASSERT_TRUE(QDir(c.folder).removeRecursively());
    }
}

TEST_F(ProgramFolderTest, AFolderThatCannotBeEnteredIsNamedAndTheStartFolderKept) {
    // The temporary QFile closes at the end of the statement and leaves an empty file behind, a
    // path that exists but is no folder.
    ASSERT_TRUE(QFile(path("a file")).open(QIODevice::WriteOnly));
    const struct {
        const char* name;
        std::optional<QString> named, home;
        QString message;
    } cases[] = {
        {"missing", path("missing"), path("home"),
         "The program folder " + path("missing") + " does not exist."},
        {"a file", path("a file"), path("home"),
         "The program folder " + path("a file") + " does not exist."},
        {"no variable and no home", std::nullopt, std::nullopt,
         "Neither QV_PROGRAM_DIR nor HOME names a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv named(ProgramFolderVariable, c.named);
        // Cleared for each row, since a value inherited from the environment could name a folder
        // in the last row and keep its message from appearing.
        ScopedEnv data("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", c.home);
        QString error;
        EXPECT_FALSE(enterProgramFolder(&error));
        EXPECT_EQ(error, c.message + "\n\nInstall the program with scripts/install.sh, or name its "
                                     "folder in QV_PROGRAM_DIR.");
        EXPECT_EQ(QDir::currentPath(), path("elsewhere"));
    }
}

TEST(ProgramIconTest, AYellowFlashOnTheLogoBlueWithClearCornersAtEverySize) {
    for (const int size : {16, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage icon = programIcon(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        // Points lie on a 64 by 64 grid and are scaled, rounding down: (36, 30) is pixel (9, 7) at
        // size 16 and (144, 120) at 256. Coordinates from 0 to below 64 stay inside the image.
        const auto at = [&](double x, double y) {
            return icon.pixelColor(int(x * size / 64), int(y * size / 64));
        };
        EXPECT_EQ(at(0, 0).alpha(), 0);                  // a corner
        EXPECT_EQ(at(8, 56), QColor(0x1f, 0x4e, 0x79));  // the ground
        EXPECT_EQ(at(36, 30), QColor(0xff, 0xc8, 0x1e)); // the flash
    }
    const QIcon window = programWindowIcon();
    EXPECT_TRUE(window.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(window.availableSizes().contains(QSize(256, 256)));
}

} // namespace
