// The settings file: defaults written at exit, a round trip of every key, the special encodings,
// group users and the snapshot labels.
#include "cabling/fm_line_configuration.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "placement/fm_selected_components.h"
#include "platform/profile/ini_file.h"
#include "services/fm_component_view.h"
#include "services/program_info.h"
#include "shell/main_form.h"
#include "shell/settings_file.h"
#include "support/golden_file.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"
#include "support/typed_text.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs the program's windows over a settings file in the fixture's folder and checks both
// directions: what the controls and forms hold after a start, and what WriteSettingsFile puts on
// disk. A test lays down its ini text and parameters first and then calls start(), because the
// values are read while the windows are being made. Changes in between go through the
// settings_window helpers, and the result is compared key by key with written() or as whole bytes.
// The windows are reached through globals, so a test that starts more than once calls
// destroyWindows() before the next start.
class SettingsFileTest : public ProgramWindowsFixture {
protected:
    // With OnRequest the windows wait for createWindows(), which leaves a test time to write its
    // ini file and set the parameters.
    SettingsFileTest() : ProgramWindowsFixture(Windows::OnRequest) {}
    // The parameter list is shared by the whole process and outlives the test. Left filled, it
    // would turn a later test that calls createWindows() directly into a start for that group
    // user.
    void TearDown() override {
        ProgramWindowsFixture::TearDown();
        programParameters().clear();
    }
    // The parameters must be in place before createWindows(), since the main form takes its group
    // user from them at the start. Calling it without an argument also empties what an earlier
    // start had set.
    void start(const QStringList& parameters = {}) {
        programParameters() = parameters;
        createWindows();
    }
    // Starts without a group user. The text goes out as Latin-1, so a character beyond that set
    // would not survive into the file.
    void startWith(const QString& ini) {
        writeFile("Quorvantide.ini", ini.toLatin1());
        start();
    }
    // Looks the global up at every call, so after destroyWindows() and a new start it gives the
    // new window, where a kept pointer would dangle.
    TfmComponentView* v() { return fmComponentView; }
    // Opens the file afresh, so the answer comes from the disk and not from a control. The
    // "<missing>" default tells an absent key from one written with an empty value, which matters
    // for WatermarkActive below.
    QString written(const QString& section, const QString& key) {
        return IniFile(pathOf("Quorvantide.ini")).ReadString(section, key, "<missing>");
    }
    // The program folder in the form the settings hold it.
    QString here() { return currentFolder(); }
};

TEST_F(SettingsFileTest, NoFileGivesDefaultsAndExitWritesTheGoldenFile) {
    start();
    EXPECT_EQ(v()->edLocationOfProjectFiles->text(), "Projects\\");
    EXPECT_EQ(v()->edComponentConfigurationFilename->text(), here() + "Components\\Components.txt");
    // The timer runs in milliseconds: 300000 is the default of 5 minutes times 60000.
    EXPECT_EQ(fmMainForm->tiAutoSave->interval(), 300000);
    // The save button's Tag carries the number of changes that set off an automatic save, 100 when
    // no file says otherwise.
    EXPECT_EQ(fmMainForm->btSaveProject->Tag, 100);
    EXPECT_EQ(v()->rgCursorOverPlans->ItemIndex(), 1);
    EXPECT_EQ(fmLineConfiguration->cbTextFontName->currentText(), "Arial");
    // Every choice but the certificate.
    EXPECT_TRUE(v()->cbTotalProjectPrice->isChecked());
    EXPECT_FALSE(v()->cbSafetyCertCoc->isChecked());
    EXPECT_TRUE(v()->cbMaterialsOrder->isChecked());
    EXPECT_TRUE(exists("Plan Title Block Settings"));

    ASSERT_EQ(v()->WriteSettingsFile(), settings::WriteResult::Written);
    // The program folder differs from run to run, so the golden file holds {FOLDER} in its place.
    // The folder is given in Windows-1252 because the comparison is made on the raw bytes of the
    // file.
    EXPECT_TRUE(matchesGoldenFile(readFile("Quorvantide.ini"), "shell/settings_defaults.ini",
                                  {{"{FOLDER}", toWindows1252(here())}}));
}

// Reads a file that fills all sections, samples the controls on several forms, then writes without
// touching anything. The written golden file is a separate one because some values come back in a
// normalised spelling.
TEST_F(SettingsFileTest, EveryKeyRoundTripsThroughTheControls) {
    ASSERT_TRUE(copyFixture("shell/settings_all_sections.ini", "Quorvantide.ini"));
    start();
    // A few controls read from the file, one per kind of key.
    EXPECT_EQ(v()->edLocationOfQuoteFiles->text(), "MyQuotes\\");
    EXPECT_EQ(v()->edGridSize->text(), "24");
    EXPECT_FALSE(v()->cbGridVisible->isChecked());
    EXPECT_EQ(v()->cbGridColour->Selected(), 0x00FF00);
    EXPECT_EQ(fmLineConfiguration->cbLinePath->currentIndex(), 7);
    EXPECT_EQ(fmSelectedComponents->cbClosureMode->currentIndex(), 2);
    EXPECT_EQ(v()->rgCursorOverPlans->ItemIndex(), 3);
    // The leading zero stays: the box takes the text of the file as it stands, not a number
    // formatted anew.
    EXPECT_EQ(v()->edKRXResolution->text(), "0110");
    // The file's interval is in minutes, so 12 becomes 720000 ms.
    EXPECT_EQ(fmMainForm->tiAutoSave->interval(), 12 * 60000);
    EXPECT_EQ(fmMainForm->btSaveProject->Tag, 40);
    EXPECT_EQ(fmEditComponentDetails->lbDefaultProductRange->text(), "Premium");
    EXPECT_EQ(fmMainForm->lbProjectDetailsDefaultsProductRange->text(), "Premium");
    EXPECT_TRUE(v()->cbTotalProjectPrice->isChecked());
    EXPECT_TRUE(v()->cbMaterialsOrder->isChecked());
    EXPECT_FALSE(v()->cbPlans->isChecked());
    EXPECT_EQ(v()->rgComponentIconManagement->ItemIndex(), 0);
    EXPECT_EQ(v()->rgLegendSortOption->ItemIndex(), 1);
    EXPECT_EQ(fmMainForm->vtListByTypeAndComment->indexFieldNames(),
              "Category,ComponentDescription");
    EXPECT_EQ(fmEditComponentDetails->pnColour3->Color(), 255);
    EXPECT_EQ(v()->edContactPerson->text(), "Jo Bloggs");
    EXPECT_FALSE(v()->cbLeftLogoActive->isChecked());
    EXPECT_TRUE(v()->cbRightLogoActive->isChecked());
    EXPECT_TRUE(v()->cbWastermarkActive->isChecked());
    EXPECT_EQ(v()->rgPlanLayoutOption->ItemIndex(), 0);
    // The group's Tag has to follow the item that was read, not just the visible choice.
    EXPECT_EQ(v()->rgPlanLayoutOption->Tag, 0);
    EXPECT_EQ(v()->cbLineColour->Selected(), 1234567);
    EXPECT_EQ(v()->cbSaveOptions->currentIndex(), 2);
    // locate() moves the table to the "Date" record and the reads below take their values from the
    // current record. If it failed, they would check another title item, hence the ASSERT.
    ASSERT_TRUE(v()->vtPlanTitleSettings->locate("TitleItemName", "Date"));
    EXPECT_EQ(v()->vtPlanTitleSettings->asString("FontName"), "Tahoma");
    EXPECT_EQ(v()->vtPlanTitleSettings->asInteger("FontSize"), 14);
    EXPECT_EQ(v()->vtPlanTitleSettings->asInteger("PositionHorizontal"), 50);
    EXPECT_EQ(v()->vtPlanTitleSettings->asInteger("PositionVertical"), 20);
    // The designer shows the first title item.
    EXPECT_EQ(v()->cbPlanTitleItemSelect->currentText(), "Company and Name");
    EXPECT_EQ(v()->cbTextFontName->currentText(), "Tahoma");

    // Written back over the same file: unchanged but for the encodings that normalise.
    ASSERT_EQ(v()->WriteSettingsFile(), settings::WriteResult::Written);
    EXPECT_TRUE(
        matchesGoldenFile(readFile("Quorvantide.ini"), "shell/settings_all_sections_written.ini"));
}

// Three stages: the cursor sizes one by one, then a single file full of odd values, then changes
// made in the window on top of that file. The expected values at the end therefore mix what was
// read with what was clicked.
TEST_F(SettingsFileTest, SpecialEncodingsReadAndWrite) {
    // cursorItem is the item chosen after reading value; cursorWritten is what that item gives
    // when it is saved.
    struct Case {
        const char* name;
        QString key;
        QString value;
        int cursorItem;
        QString cursorWritten;
    };
    // Reading goes from a size to an item and writing goes from the item back to a size, so a size
    // without an item of its own is not kept: 5 selects item 3, and item 3 is written as 9. A
    // negative size selects nothing, item -1, and is written as -1.
    const Case cases[] = {
        {"square cursor of a known size", "SquareCursorOverPlans", "2", 2, "2"},
        {"largest square cursor", "SquareCursorOverPlans", "9", 3, "9"},
        {"unknown size read as the largest", "SquareCursorOverPlans", "5", 3, "9"},
        {"negative size", "SquareCursorOverPlans", "-5", -1, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith("[Settings]\r\n" + c.key + "=" + c.value + "\r\n");
        EXPECT_EQ(v()->rgCursorOverPlans->ItemIndex(), c.cursorItem);
        // The label keeps the item's index, not the size from the file: for "9" it shows "3".
        EXPECT_EQ(v()->lbSquareCursorOverPlans->text(), QString::number(c.cursorItem));
        ASSERT_EQ(v()->WriteSettingsFile(), settings::WriteResult::Written);
        EXPECT_EQ(written("Settings", c.key), c.cursorWritten);
        // The next case needs windows that read its own file, so these have to go first.
        destroyWindows();
    }

    // An empty export choice reads as Plans only; letters are written in their fixed order.
    startWith("[Settings]\r\nDefaultExportOptions=\r\nComponentImageManagement=user\r\n"
              "AutoSaveInterval=abc\r\nChangesToTriggerAutoSave=x1\r\nPDFExtractResolution=5000\r\n"
              "[PlanTitleSettings]\r\nActiveLogos=R\r\nDate=Tahoma,big,50,20\r\n");
    // These are the export boxes other than Plans; with the check after the loop they show that
    // Plans alone is ticked.
    for (TCheckBox* box :
         {v()->cbTotalProjectPrice, v()->cbComponentListing, v()->cbAddlItemsListing,
          v()->cbProjectNotes, v()->cbSafetyCertCoc, v()->cbTermsAndConditions,
          v()->cbAcceptanceOfQuote, v()->cbMaterialsOrder})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(v()->cbPlans->isChecked());
    // "user" is not matched to an item of its own, so the first item is chosen, while the label
    // still shows the word from the file. The save further down writes the item's own word,
    // "System".
    EXPECT_EQ(v()->rgComponentIconManagement->ItemIndex(), 0);
    EXPECT_EQ(v()->lbComponentIconManagement->text(), "user");
    // Values that are not numbers take their defaults and the reading goes on.
    EXPECT_EQ(v()->edAutoSaveTimer->text(), "5");
    EXPECT_EQ(fmMainForm->tiAutoSave->interval(), 300000);
    EXPECT_EQ(v()->edAutoSaveActivityMeasure->text(), "100");
    // Reading takes 5000 as it is; the fallback to 100 for such a value belongs to typing in the
    // box.
    EXPECT_EQ(v()->edKRXResolution->text(), "5000");
    EXPECT_FALSE(v()->cbLeftLogoActive->isChecked());
    EXPECT_TRUE(v()->cbRightLogoActive->isChecked());
    ASSERT_TRUE(v()->vtPlanTitleSettings->locate("TitleItemName", "Date"));
    EXPECT_EQ(v()->vtPlanTitleSettings->asString("FontName"), "Tahoma");
    // A bad part of the title line falls back by itself: "big" becomes size 10, while Tahoma and
    // position 50 from the same line are kept.
    EXPECT_EQ(v()->vtPlanTitleSettings->asInteger("FontSize"), 10);
    EXPECT_EQ(v()->vtPlanTitleSettings->asInteger("PositionHorizontal"), 50);
    EXPECT_EQ(v()->cbSaveOptions->currentIndex(), 0);

    settings_window::openAlone();
    // Plans was the one box ticked, so ticking the total price and the materials order and
    // clearing Plans must leave exactly "TM" in the file.
    settings_window::tick(v()->cbTotalProjectPrice, true);
    settings_window::tick(v()->cbMaterialsOrder, true);
    settings_window::tick(v()->cbPlans, false);
    // Both logos chosen on the title designer's page: a chosen picture ticks its box.
    const std::pair<QAbstractButton*, const char*> logos[] = {
        {v()->btLeftHandLogoFileFilename, "left.png"},
        {v()->btRightHandLogoFileFilename, "right.png"}};
    for (const auto& [browse, file] : logos) {
        // The picture has to exist as a real image before it is chosen. A new QImage has undefined
        // pixels, so it is filled before it is saved.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(pathOf(file)));
        // The answer is queued before the click, because the file dialog opens and returns inside
        // it.
        dialogs().expectFile(pathOf(file));
        settings_window::showPageOf(browse);
        user::click(browse);
    }
    // Proves that both buttons did ask for a file; a box ticked for another reason would leave an
    // answer unused.
    dialogs().verifyAllUsed();
    EXPECT_TRUE(v()->cbLeftLogoActive->isChecked());
    EXPECT_TRUE(v()->cbRightLogoActive->isChecked());
    settings_window::closeAlone();
    // The watermark's box is never shown: the file's value, none, is written back.
    EXPECT_FALSE(v()->cbWastermarkActive->isChecked());
    ASSERT_EQ(v()->WriteSettingsFile(), settings::WriteResult::Written);
    EXPECT_EQ(written("Settings", "DefaultExportOptions"), "TM");
    EXPECT_EQ(written("Settings", "ComponentImageManagement"), "System");
    EXPECT_EQ(written("Settings", "PDFExtractResolution"), "5000");
    // R was in the file already and L comes from the logo chosen above.
    EXPECT_EQ(written("PlanTitleSettings", "ActiveLogos"), "LR");
    EXPECT_EQ(written("PlanTitleSettings", "WatermarkActive"), "");
    // The size written is the default that replaced "big", so the next start reads a valid line.
    EXPECT_EQ(written("PlanTitleSettings", "Date"), "Tahoma,10,50,20");
}

TEST_F(SettingsFileTest, TextsOfEveryCharacterTypedIntoTheBoxesReadBackAtTheNextStart) {
    for (const TypedText& typed : typedTexts) {
        SCOPED_TRACE(typed.name);
        start();
        // A function and not a list, because the boxes of the first start are gone after
        // destroyWindows(); calling it again finds those of the new window.
        const auto boxes = [this] {
            return QList<QLineEdit*>{v()->edCompanyName, v()->edCompanyDescription,
                                     v()->edPostalAddress1, v()->edPaymentTerms1};
        };
        settings_window::openAlone();
        for (QLineEdit* box : boxes()) {
            settings_window::type(box, typed.text);
            // Makes sure the box took the text whole, so that a difference after the restart can
            // be put down to the file.
            ASSERT_EQ(box->text(), typed.text);
        }
        settings_window::closeAlone();
        ASSERT_EQ(v()->WriteSettingsFile(), settings::WriteResult::Written);
        const QByteArray bytes = readFile("Quorvantide.ini");
        // The bytes are checked before anything is read back: a wrong encoding used both for
        // writing and for reading would still give the same text in the boxes.
        EXPECT_TRUE(bytes.contains("CompanyName=" + bytesInFile(typed) + "\r\n"));
        EXPECT_EQ(textCodecOf(bytes), codecOfFile(typed));
        destroyWindows();
        start();
        for (QLineEdit* box : boxes())
            EXPECT_EQ(box->text(), typed.text) << box->objectName().toStdString();
        EXPECT_EQ(written("CompanyDetails", "PaymentTerms"), typed.text);
        destroyWindows();
        // Without this the next text would start from this one's file instead of from the
        // defaults.
        QFile::remove(pathOf("Quorvantide.ini"));
    }
}

// Makes two valid changes beside the invalid one. The file staying byte for byte the same thus
// shows that a refused save writes nothing, not even the good values.
TEST_F(SettingsFileTest, ABoxThatHoldsNoNumberLeavesTheFileAsItWas) {
    startWith("[TabGrid]\r\nSize=20\r\nOffset=3\r\n");
    const QByteArray before = readFile("Quorvantide.ini");
    settings_window::openAlone();
    settings_window::step(v()->edGridSize, v()->btIncGridSize, v()->btDecGridSize, 30);
    settings_window::step(v()->edSnapToGridSize, v()->btIncSnapToGridSize, v()->btDecSnapToGridSize,
                          4);
    settings_window::closeAlone();
    // Set by code: no typing, button or file reading puts a non-number into the read-only box.
    v()->edGridOffset->setText("x");
    dialogs().expectMessageText(mbOK, "'x' is not a valid integer value");
    // Refused is the answer to a value that cannot be converted; a contact name that gives no file
    // name ends in NotWritten instead, as the group user test shows.
    EXPECT_EQ(v()->WriteSettingsFile(), settings::WriteResult::Refused);
    EXPECT_EQ(readFile("Quorvantide.ini"), before);
}

TEST_F(SettingsFileTest, GroupUserReadsOwnFileAndWritesTheContactPersonsFile) {
    // The two files name different companies, so the box tells which of them was read.
    writeFile("Anna.ini", "[CompanyDetails]\r\nContactPerson=Anna\r\nCompanyName=Anna Ltd\r\n");
    writeFile("Quorvantide.ini", "[CompanyDetails]\r\nCompanyName=Shared Ltd\r\n");
    start({"Anna"});
    EXPECT_TRUE(fmMainForm->RunWithParameter);
    EXPECT_EQ(v()->edCompanyName->text(), "Anna Ltd");
    EXPECT_EQ(fmMainForm->KRXOutputDirectory, "KRX\\Images Anna");
    const QByteArray annaBefore = readFile("Anna.ini");

    // The name of the file written follows the contact person box and not the start parameter:
    // "Anna" changed to "Ann" gives Ann.ini, filled with Anna's other values, and Anna.ini stays
    // untouched.
    settings_window::typeAlone({{v()->edContactPerson, "Ann"}});
    ASSERT_EQ(v()->WriteSettingsFile(), settings::WriteResult::Written);
    EXPECT_TRUE(exists("Ann.ini"));
    EXPECT_EQ(IniFile(pathOf("Ann.ini")).ReadString("CompanyDetails", "CompanyName", ""),
              "Anna Ltd");
    EXPECT_EQ(readFile("Anna.ini"), annaBefore);

    // A contact name with nothing usable as a file name is refused, not written as ".ini".
    settings_window::typeAlone({{v()->edContactPerson, "\\/:*"}});
    dialogs().expectMessage(mbOK, "cannot be saved");
    EXPECT_EQ(v()->WriteSettingsFile(), settings::WriteResult::NotWritten);
    EXPECT_FALSE(exists(".ini"));
}

// A group user's name is the command line's first parameter as it stands, also when it looks like
// an option of Qt's ("-reverse", "-platform"), and it reads that user's settings file.
TEST_F(SettingsFileTest, GroupUserNamedLikeAnOptionIsTheParameter) {
    // argv is the command line with the program's name first; parameters is what must come out of
    // it, at most one word: "-platform xcb" gives "-platform" alone.
    const struct {
        std::vector<const char*> argv;
        QStringList parameters;
    } cases[] = {
        {{"Quorvantide"}, {}},
        {{"Quorvantide", "Anna"}, {"Anna"}},
        {{"Quorvantide", "-reverse"}, {"-reverse"}},
        {{"Quorvantide", "-platform", "xcb"}, {"-platform"}},
        {{"Quorvantide", "--", "-style"}, {"--"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv.back());
        std::vector<char*> argv;
        for (const char* word : c.argv)
            argv.push_back(const_cast<char*>(word));
        // A real argv ends with a null pointer, which the count leaves out; that is why the count
        // passed below is taken from c.argv and not from this longer vector.
        argv.push_back(nullptr);
        EXPECT_EQ(programParametersOf(int(c.argv.size()), argv.data()), c.parameters);
    }
    writeFile("-reverse.ini",
              "[CompanyDetails]\r\nContactPerson=-reverse\r\nCompanyName=R Ltd\r\n");
    // Writable arrays, since argv elements are char* and a string literal may not be bound to one.
    char program[] = "Quorvantide";
    char name[] = "-reverse";
    char* argv[] = {program, name, nullptr};
    start(programParametersOf(2, argv));
    EXPECT_TRUE(fmMainForm->RunWithParameter);
    EXPECT_EQ(v()->edCompanyName->text(), "R Ltd");
}

TEST_F(SettingsFileTest, GroupUserWithoutSettingsFileIsRefused) {
    for (const QString& parameter : {QString("Bob"), QString("..\\..\\")}) {
        SCOPED_TRACE(parameter.toStdString());
        // The parameter is shown as it was given, its "\" too: it names a user, not a path.
        dialogs().expectMessageText(
            mbOK, " Cannot contuinue with starting Quorvantide\n\n Application Started with "
                  "Parameter : " +
                      parameter + "\n\nThe system has not been configured to run in this mode\n" +
                      parameter + " as a Registsred Contact Person");
        // The windows are made even when the user is refused, so the test can look at the main
        // form and has to destroy them before the next parameter.
        start({parameter});
        // The refusal is recorded in the main form's Tag.
        EXPECT_EQ(fmMainForm->Tag, 9999999);
        // A refused start must not leave a settings file behind, neither the shared one nor one
        // under the user's name; otherwise the next start could find Bob configured.
        EXPECT_FALSE(exists("Quorvantide.ini"));
        EXPECT_FALSE(exists("Bob.ini"));
        destroyWindows();
    }
}

TEST_F(SettingsFileTest, SnapshotLabelsKeepTheValuesReadAtStart) {
    startWith("[Settings]\r\nComponentDeleteConfirm=0\r\nSaveOption=1\r\n"
              "[Folders]\r\nProjectFiles=Jobs\\\r\n");
    EXPECT_EQ(v()->lbConfirmComponentDelete->text(), "F");
    // The file has no key for this one, so the label holds the default; flags are kept as "T" and
    // "F", and the 0 above became "F".
    EXPECT_EQ(v()->lbRecycleDeletedFiles->text(), "T");
    EXPECT_EQ(v()->lbSaveOptions->text(), "1");
    EXPECT_EQ(v()->lbLocationOfProjectFiles->text(), "Jobs\\");
    EXPECT_EQ(v()->lbKRXResolution->text(), "110");
    // Here the label holds the position of colour 0 in the box's list, not the colour's value.
    EXPECT_EQ(v()->lbTitleBorderLineColour->text(),
              QString::number(v()->cbLineColour->indexOfColour(0)));

    settings_window::openAlone();
    settings_window::tick(v()->cbConfirmComponentDelete, true);
    settings_window::chooseIndex(v()->cbSaveOptions, 2);
    settings_window::type(v()->edLocationOfProjectFiles, "Elsewhere\\");
    settings_window::type(v()->edAutoSaveTimer, "9");
    // The labels must not follow the controls: they are what the restore buttons go back to.
    EXPECT_EQ(v()->lbConfirmComponentDelete->text(), "F");
    EXPECT_EQ(v()->lbSaveOptions->text(), "1");
    EXPECT_EQ(v()->lbLocationOfProjectFiles->text(), "Jobs\\");

    // One confirmation for each button, queued in the order in which the loop presses them.
    dialogs().expectMessage(mbYes, "Settings and Options").expectMessage(mbYes, "File Lcations");
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             v()->btRestoreSettingsAndOptions, v()->btRestoreFileLocations}) {
        settings_window::showPageOf(button);
        user::click(button);
    }
    settings_window::closeAlone();
    EXPECT_FALSE(v()->cbConfirmComponentDelete->isChecked());
    EXPECT_EQ(v()->cbSaveOptions->currentIndex(), 1);
    EXPECT_EQ(v()->edLocationOfProjectFiles->text(), "Jobs\\");
    // The restore reaches the running timer too: the 9 typed above is dropped for the 5 minutes in
    // force at the start.
    EXPECT_EQ(fmMainForm->tiAutoSave->interval(), 5 * 60000);
}

} // namespace
