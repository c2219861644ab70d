// The settings window's rules: chosen paths, grid steppers, the suite restore and the group
// user's shortcut.
#include "catalogue/component_suite_file.h"
#include "common/paths.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "shell/settings_window.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace settings;

namespace {

// Each test prepares the program folder before the windows read it.
class SettingsWindowTest : public ProgramWindowsFixture {
protected:
    // No windows are made until a test calls createWindows(), so fmComponentView may be used only
    // after that. The tests of the plain path and stepper functions do without windows altogether.
    SettingsWindowTest() : ProgramWindowsFixture(Windows::OnRequest) {}
    // A button of the window, opened by itself, pressed on its page.
    static void press(QAbstractButton* button) {
        // The button's page has to be in front before the click can reach it. Whatever dialog the
        // button opens runs inside the click, so its answer must be queued before press() is
        // called.
        settings_window::openAlone();
        settings_window::showPageOf(button);
        user::click(button);
    }
};

TEST_F(SettingsWindowTest, BrowsingAFolderStoresItRelativeWithAFinalBackslash) {
    ASSERT_TRUE(QDir(folder()).mkpath("Projects2"));
    createWindows();
    TfmComponentView* v = fmComponentView;
    // "Open" pressed inside Projects2 with the preset name.
    dialogs().expectFile(storedPath(pathOf("Projects2/Projects")), "Projects");
    press(v->btProjecttFiles);
    // The dialog's answer ends in the preset name, "Projects2\\Projects" below the program folder.
    // The last part is cut off, and so is the program folder in front, which leaves "Projects2\\".
    EXPECT_EQ(v->edLocationOfProjectFiles->text(), "Projects2\\");

    // Outside the program folder the full path is kept; a cancelled dialog changes nothing.
    dialogs().expectFile("\\srv\\shared\\Quotes\\Quotes").expectFile("");
    // The first press takes the queued path, the second one the empty answer that stands for a
    // cancelled dialog.
    press(v->btQuoteFiles);
    EXPECT_EQ(v->edLocationOfQuoteFiles->text(), "\\srv\\shared\\Quotes\\");
    press(v->btQuoteFiles);
    EXPECT_EQ(v->edLocationOfQuoteFiles->text(), "\\srv\\shared\\Quotes\\");
}

TEST_F(SettingsWindowTest, ChosenFilesAndProgramsBecomeSettings) {
    const QString here = currentFolder();
    EXPECT_EQ(fileSetting(here + "Documents\\Notes.txt"), "Documents\\Notes.txt");
    EXPECT_EQ(fileSetting("\\home\\other\\Notes.txt"), "\\home\\other\\Notes.txt");
    // A final ".exe" is dropped whatever its case and the rest keeps its spelling; a program
    // without that ending passes through unchanged.
    EXPECT_EQ(applicationSetting("C:\\Tools\\paint.exe"), "C:\\Tools\\paint");
    EXPECT_EQ(applicationSetting("C:\\Tools\\PAINT.EXE"), "C:\\Tools\\PAINT");
    EXPECT_EQ(applicationSetting("\\usr\\bin\\gimp"), "\\usr\\bin\\gimp");
    // The folder is what stands before the last backslash, that backslash included, made relative
    // to the program folder. A text without a backslash has no folder to cut out and comes back as
    // it is.
    EXPECT_EQ(folderSetting(here + "Plans\\a.png"), "Plans\\");
    EXPECT_EQ(folderSetting("nofolder"), "nofolder");
}

TEST_F(SettingsWindowTest, GridSteppersStopAtTheirBounds) {
    // The result is worked out while the table is built, so the name is what identifies a failing
    // row.
    struct Case {
        const char* name;
        int result;
        int expected;
    };
    // The grid size stays within 10 to 100, the snap size within 1 to 20, and the offset between 0
    // and the grid size passed as the last argument. An offset left above a lowered size comes
    // down by single steps, 20 to 19, and does not jump to 16.
    const Case cases[] = {
        {"size up", gridSizeStep(16, 1), 17},
        {"size 100 up", gridSizeStep(100, 1), 100},
        {"size 10 down", gridSizeStep(10, -1), 10},
        {"offset up", gridOffsetStep(3, 1, 16), 4},
        {"offset at size", gridOffsetStep(16, 1, 16), 16},
        {"offset 0 down", gridOffsetStep(0, -1, 16), 0},
        {"offset above a lowered size", gridOffsetStep(20, -1, 16), 19},
        {"snap 20 up", snapSizeStep(20, 1), 20},
        {"snap 1 down", snapSizeStep(1, -1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST_F(SettingsWindowTest, ComponentsBackupReplacesTheSuiteInOneStep) {
    writeFile("Components/Components.txt", "current");
    const QString suite = currentFolder() + "Components\\Components.txt";
    EXPECT_EQ(suiteBackupName(suite), currentFolder() + "Components\\Components.bak");
    // Without a backup the restore must report failure and leave the current suite alone.
    EXPECT_FALSE(restoreComponentsBackup(suite, suiteBackupName(suite)));
    EXPECT_EQ(readFile("Components/Components.txt"), "current");

    writeFile("Components/Components.bak", "backup");
    createWindows();
    TfmComponentView* v = fmComponentView;
    // The window has to point at the suite prepared above, or the checks that follow would look at
    // the wrong file.
    ASSERT_EQ(v->edComponentConfigurationFilename->text(), suite);
    settings_window::openAlone(); // its activation looks for the backup
    EXPECT_TRUE(v->btRestoreComponentsBackupFile->isEnabled());
    EXPECT_EQ(v->lbComponentBackupFileStatus->text(), "Component Backup File able to be restored");
    // Queued before the press, because the message appears while the click is still being handled.
    dialogs().expectMessageText(mbOK, "Please close Quorvantide and restart");
    press(v->btRestoreComponentsBackupFile);
    EXPECT_EQ(readFile("Components/Components.txt"), "backup");
    // The backup is used up by the restore. With no file left to restore from, the button has to
    // be disabled as well.
    EXPECT_FALSE(exists("Components/Components.bak"));
    EXPECT_FALSE(v->btRestoreComponentsBackupFile->isEnabled());
    EXPECT_EQ(v->lbComponentBackupFileStatus->text(), "Component File sucessfully restored");
}

// The path and the contents of the shortcut are made by separate calls. Paths go in with
// backslashes, the form the settings store, and must come out in the desktop file with forward
// slashes.
TEST_F(SettingsWindowTest, GroupUserShortcutStartsTheProgramInItsFolderWithTheName) {
    const QString desktop = storedPath(folder()) + "\\Desktop";
    ASSERT_TRUE(QDir(folder()).mkpath("Desktop"));
    const QString shortcut = groupUserShortcutPath(desktop, "Anna", "Quorvantide");
    EXPECT_EQ(shortcut, desktop + "\\Anna Quorvantide.desktop");
    // A name made up solely of characters a file name cannot hold gives an empty path instead of a
    // file called just " Quorvantide.desktop".
    EXPECT_TRUE(groupUserShortcutPath(desktop, "/\\:", "Quorvantide").isEmpty());

    const QString program = storedPath(folder()) + "\\Quorvantide";
    ASSERT_TRUE(createGroupUserShortcut(shortcut, "Anna", "Quorvantide", program,
                                        storedPath(folder()) + "\\"));
    const QString text = QString::fromUtf8(readFile("Desktop/Anna Quorvantide.desktop"));
    // The folder goes with it: the program enters it wherever the desktop starts it.
    EXPECT_TRUE(text.contains("Exec=env QV_PROGRAM_DIR=" + folder() + " " + folder() +
                              "/Quorvantide Anna\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Path=" + folder() + "\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Name=Anna Quorvantide\n")) << text.toStdString();

    // A name with blanks and quotes stays one argument.
    ASSERT_TRUE(createGroupUserShortcut(shortcut, "Jo \"B\"", "Quorvantide", program,
                                        storedPath(folder()) + "\\"));
    // The file still carries Anna's name because the same shortcut path was passed again; the
    // second call replaced its contents.
    const QString quoted = QString::fromUtf8(readFile("Desktop/Anna Quorvantide.desktop"));
    // Two spellings of the escaping are accepted. In both, quotes enclose the whole name and the
    // quotes inside it carry more backslashes than the enclosing ones, so they do not end the
    // argument early.
    EXPECT_TRUE(quoted.contains("/Quorvantide \\\\\"Jo \\\\\\\"B\\\\\\\"\\\\\"\n") ||
                quoted.contains("/Quorvantide \"Jo \\\\\"B\\\\\"\"\n"))
        << quoted.toStdString();
}

TEST_F(SettingsWindowTest, EditTextFileRefusesOtherFilesAndNumberBoxesStayInRange) {
    createWindows();
    TfmComponentView* v = fmComponentView;
    settings_window::openAlone();
    settings_window::type(v->edTermsAndConditionsFilespec, "Documents\\Terms.docx");
    dialogs().expectMessageText(mbOK, "File must be plain text format");
    user::click(v->btEditTermsAndConditionsFilespec);

    // Typed and left with Tab.
    for (const char* text : {"", "5000", "99"}) {
        // A value out of range is not moved to the nearest bound: 5000 becomes 100 just as the
        // empty text and 99 do.
        settings_window::type(v->edKRXResolution, text);
        EXPECT_EQ(v->edKRXResolution->text(), "100") << text;
    }
    settings_window::type(v->edKRXResolution, "110");
    EXPECT_EQ(v->edKRXResolution->text(), "110");

    // The interval emptied with the keys.
    fmMainForm->tiAutoSave->start();
    settings_window::showPageOf(v->edAutoSaveTimer);
    user::click(v->edAutoSaveTimer);
    user::key(Qt::Key_A, Qt::ControlModifier);
    user::key(Qt::Key_Delete);
    // An emptied interval turns into 0, and 0 means no automatic save.
    EXPECT_EQ(v->edAutoSaveTimer->text(), "0");
    EXPECT_FALSE(fmMainForm->tiAutoSave->isActive());
}

TEST_F(SettingsWindowTest, EditTextFileNeedsAFileAndGivesItToTheEditorAsOneArgument) {
    createWindows();
    TfmComponentView* v = fmComponentView;
    settings_window::openAlone();
    settings_window::clear(v->edAcceptanceTextFilespec);
    dialogs().expectMessage(mbOK, "No text file is set here");
    user::click(v->btEditAcceptanceTextFilespec);
    // Confirms that the click did bring up the message about the missing file.
    dialogs().verifyAllUsed();
    // Whatever the name holds, the editor is given that one file, never a second word or an
    // option of its own.
    const QString here = QDir::currentPath() + "/";
    // A relative setting is joined to the current folder and its backslashes become slashes.
    // "-n.txt" therefore reaches the editor with a path in front and cannot be read as an option,
    // and quotes in a name are passed on untouched.
    const struct {
        const char* name;
        const char* setting;
        QString argument;
    } cases[] = {
        {"blanks", "Documents\\Terms and Conditions.txt",
         here + "Documents/Terms and Conditions.txt"},
        {"quotes", "Documents\\a\" b\".txt", here + "Documents/a\" b\".txt"},
        {"leading dash", "-n.txt", here + "-n.txt"},
        {"absolute", "/tmp/Notes.txt", "/tmp/Notes.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textEditorArguments(c.setting), QStringList{c.argument});
    }
}

TEST_F(SettingsWindowTest, ChangingTheTaxRateOrExemptionTextCountsOneChange) {
    createWindows();
    TfmComponentView* v = fmComponentView;
    // The main form's Tag counts unsaved changes; zero gives the test a known start.
    fmMainForm->Tag = 0;
    settings_window::openAlone();
    // Clicked into and left with Tab.
    const auto enterAndLeave = [](TEdit* edit) {
        user::click(edit);
        user::key(Qt::Key_Tab);
    };
    for (TEdit* edit : {v->edGSTRate, v->edExemptByDesignatedText}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        settings_window::showPageOf(edit);
        // Taken anew for each box, since the box before it has already raised the count by one.
        const int before = fmMainForm->Tag;
        // Only leaving the box, with nothing typed, is no change.
        enterAndLeave(edit);
        EXPECT_EQ(fmMainForm->Tag, before);
        settings_window::type(edit, "15");
        EXPECT_EQ(fmMainForm->Tag, before + 1);
        enterAndLeave(edit);
        // Entering and leaving again after the change must not count it a second time.
        EXPECT_EQ(fmMainForm->Tag, before + 1);
    }
    EXPECT_TRUE(fmMainForm->btSaveProject->isEnabled());
}

TEST_F(SettingsWindowTest, EndingTheProgramWhileATypedTaxBoxHasTheFocusRunsNoHandlerOfTheWindow) {
    createWindows();
    TfmComponentView* v = fmComponentView;
    fmMainForm->Tag = 0;
    settings_window::openAlone();
    settings_window::showPageOf(v->edGSTRate);
    user::click(v->edGSTRate);
    user::keys("15"); // typed, not left
    // Without the focus there would be no pending leave event when the window goes, and the check
    // at the end would pass without testing anything.
    ASSERT_TRUE(v->edGSTRate->hasFocus());
    // The main window outlives the settings window at the end; what the tax box's handler would
    // count shows there while the settings window goes.
    int countedAsItWent = -1;
    // QObject sends destroyed from its own destructor, after the window class's destructor has
    // run, so a handler set off during that destruction would already have been counted. The
    // lambda refers to a local variable, which is sound because destroyWindows() runs before this
    // function returns.
    QObject::connect(v, &QObject::destroyed, [&] { countedAsItWent = fmMainForm->Tag; });
    destroyWindows();
    EXPECT_EQ(countedAsItWent, 0);
}

} // namespace
