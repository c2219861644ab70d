// The new-project command, the project detail handlers and the default project notes file.
#include "save_support.h"

#include "common/text_file.h"
#include "project/default_notes.h"
#include "project/fm_start_up_window.h"
#include "support/main_window_shown.h"
#include "support/project_list_open.h"
#include "support/qt_warnings.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"
#include "support/typed_text.h"
#include "support/user_input.h"
#include "support/user_settings.h"
#include "support/wait_for.h"

namespace {

// Drives the main window as a user would and checks what a new project keeps, empties and resets,
// then covers the name box, the address copy, the default notes file and the additional items. The
// main form's Tag counts unsaved changes: at 0 the new-project button asks nothing, above 0 it
// asks first. An expected dialog has to be queued before the action that raises it. SetUp writes
// the notes file that a new project loads, so its two texts turn up again in later checks. Several
// tables use their own Tag as a counter or as a signal to the insert handler.
class NewProject : public ProjectSaveFixture {
protected:
    void SetUp() override {
        // An override replaces the base version, so that one has to be called explicitly, and
        // before anything it prepares is used.
        ProjectSaveFixture::SetUp();
        // Makes sure the file written next is the one the settings name; the backslash and the
        // forward slash stand for the same path.
        EXPECT_EQ(fmComponentView->edDefaultNotesFilespec->text(), "Documents\\Default Notes.txt");
        writeFile("Documents/Default Notes.txt",
                  "Call before arrival\r\n~URLS~   Do not alter this line\r\nMap;maps page\r\n");
    }
    // The program as it starts on the shipped suite, its start-up window put away, and the main
    // window's notes page shown, so that its buttons are pressed as a user presses them.
    void showNotesPage() {
        // A failed ASSERT leaves only this helper, so a caller has to test HasFatalFailure()
        // itself before it goes on.
        ASSERT_TRUE(copyResource("Components"));
        main_window::start();
        if (::testing::Test::HasFatalFailure())
            return;
        fmStartUpWindow->hide();
        user::showTab(fmMainForm->pcSummaries, fmMainForm->tsProjectNotes);
    }
};

TEST_F(NewProject, WithoutChangesAsksNothing) {
    // Saved, so nothing is left unsaved and the button can be pressed.
    main_window::showQuietly();
    user::set(fmMainForm->edProjectName, "Smith");
    user::click(fmMainForm->btSaveProject);
    // The save must bring the count back to 0, or the click below would raise the question this
    // test says is absent.
    ASSERT_EQ(fmMainForm->Tag, 0);
    user::click(fmMainForm->btNewProject);
    EXPECT_TRUE(dialogs().shown().isEmpty());
    EXPECT_EQ(fmMainForm->edProjectName->text(), "New Project");
}

TEST_F(NewProject, UnsavedChangesAskAndNoKeepsTheProject) {
    main_window::showQuietly();
    user::set(fmMainForm->edProjectName, "Smith");
    user::set(fmMainForm->edClientName, "Jo");
    const int changes = fmMainForm->Tag;
    ASSERT_GT(changes, 0);
    dialogs().expectMessageText(
        mbNo, "Project : Smith - changes not saved\n\nOk to Start a New Project ?");
    user::click(fmMainForm->btNewProject);
    EXPECT_EQ(dialogs().shown().at(0).kind, MsgKind::Confirmation);
    EXPECT_EQ(fmMainForm->edProjectName->text(), "Smith");
    EXPECT_EQ(fmMainForm->edClientName->text(), "Jo");
    // Answering No must leave the count as it was: a count reset to 0 would let the next click
    // discard the project without asking.
    EXPECT_EQ(fmMainForm->Tag, changes);
}

TEST_F(NewProject, YesGivesAnEmptyUnnamedProject) {
    // The main window on the screen as after its first activation (a suite loaded), its
    // project's controls filled in as the user fills them.
    TfmMainForm* m = fmMainForm;
    m->vtComponents->append();
    m->vtComponents->post();
    withoutQtWarningCheck([m] {
        m->resize(1400, 900);
        m->show();
        // Handles the events queued by show() before the controls are filled.
        QCoreApplication::processEvents();
    });
    // A saved project opened from the project list: the reading fills the labels of its last
    // save, its file and its price update, and the price note that only a project file fills.
    writeFile("Projects/Smith as at 2024-03-05 14-07-09.txt",
              "PROJECT,1.0,Last Saved : 2024-03-05 14-07-09,,N\r\n"
              "PRICEADJUSTMENT,Component Prices updated\r\n"
              "ADDITIONAL PRICE NOTE,#HEADER\r\nADDITIONAL PRICE NOTE,Note\r\n"
              "ADDITIONAL PRICE NOTE,#FOOTER\r\n");
    user::openFromProjectList("Smith");
    // These checks make sure the labels and the note really hold something, so that finding them
    // empty after the reset proves they were cleared.
    ASSERT_EQ(m->lbLastSaveTime->text(), "2024-03-05 14-07-09");
    ASSERT_EQ(m->lbLastLoadedOrSavedProjectFileSpec->text(),
              "Projects\\Smith as at 2024-03-05 14-07-09.txt");
    ASSERT_FALSE(m->lbProjectPriceAdjustmentNotice->text().isEmpty());
    ASSERT_EQ(m->moAdditionalPriceNote->toPlainText(), "Note");
    user::set(m->edProjectName, "Smith");
    user::setTyped(m->cbProjectReference, "Q-7");
    user::set(m->edProjectMarkup, "1.4");
    user::set(m->edClientName, "Jo");
    user::set(m->edClientBillingAddress3, "4000");
    user::set(m->moDescriptionOfWork, "Rewire");
    user::set(m->edAdditionalItemsTitle, "Extras");
    user::set(m->edCertCompany, "Sparks");
    user::set(m->cbCertTested, true);
    user::set(m->dtCertDate, QDate(2020, 1, 1));
    test_rows::add(*fmMainForm->vtPlacedComponents, test_rows::Component{.ComponentTag = 4});
    // The counters are moved off their starting values, for example 5 for components and 1000010
    // for lines, so the later checks for 1 and 1000000 can fail if the reset skips them.
    fmMainForm->vtPlacedComponents->Tag = 5;
    fmMainForm->vtPlacedLines->Tag = 1000010;
    // Set before the append because, as the additional items test shows for insert(), a Tag of 0
    // gets a new row in an empty table refused.
    fmMainForm->vtAdditionalItems->Tag = 1;
    fmMainForm->vtAdditionalItems->append();
    fmMainForm->vtAdditionalItems->post();
    fmMainForm->pcPlans->Tag = 4;
    // The setting is ticked while the old project is open; the new project has to take it over
    // into the main window's own check box.
    settings_window::tick(fmComponentView->cbIncludeSpecialPricesInMarkupCalcs, true);
    settings_window::close();
    ASSERT_GT(fmMainForm->Tag, 0);

    // Only the end of the message is given here; the test above checks its whole text.
    dialogs().expectMessage(mbYes, "Ok to Start a New Project ?");
    user::click(m->btNewProject);

    EXPECT_EQ(fmMainForm->edProjectName->text(), "New Project");
    EXPECT_EQ(fmMainForm->edProjectMarkup->text(), "1.0");
    // The reference is kept from the old project, unlike the name, the markup and the client
    // fields around it.
    EXPECT_EQ(fmMainForm->cbProjectReference->currentText(), "Q-7");
    EXPECT_EQ(fmMainForm->edAdditionalItemsTitle->text(), "Additional Items");
    EXPECT_TRUE(fmMainForm->edAdditionalItemsText->text().isEmpty());
    EXPECT_TRUE(fmMainForm->edClientName->text().isEmpty());
    EXPECT_TRUE(fmMainForm->edClientBillingAddress3->text().isEmpty());
    EXPECT_TRUE(fmMainForm->moDescriptionOfWork->toPlainText().isEmpty());
    EXPECT_TRUE(fmMainForm->moAdditionalPriceNote->toPlainText().isEmpty());
    EXPECT_TRUE(fmMainForm->edCertCompany->text().isEmpty());
    EXPECT_FALSE(fmMainForm->cbCertTested->isChecked());
    EXPECT_EQ(fmMainForm->dtCertDate->date(), QDate(2024, 3, 6)); // the date of the set clock
    EXPECT_TRUE(fmMainForm->lbLastSaveTime->text().isEmpty());
    EXPECT_TRUE(fmMainForm->lbLastLoadedOrSavedProjectFileSpec->text().isEmpty());
    EXPECT_TRUE(fmMainForm->lbProjectPriceAdjustmentNotice->text().isEmpty());
    EXPECT_TRUE(fmMainForm->vtPlacedComponents->isEmpty());
    EXPECT_TRUE(fmMainForm->vtAdditionalItems->isEmpty());
    EXPECT_EQ(fmMainForm->vtPlacedComponents->Tag, 1);
    EXPECT_EQ(fmMainForm->vtPlacedLines->Tag, 1000000);
    // This Tag holds the next item number, so the first item of the new project is 10 again.
    EXPECT_EQ(fmMainForm->dmAddlItemDescription->Tag, 10);
    EXPECT_EQ(fmMainForm->pcPlans->Tag, 1);
    EXPECT_TRUE(fmMainForm->cbIncludeSpecialPricesInMarginCalculations->isChecked());
    EXPECT_EQ(fmMainForm->moProjectNotes->toPlainText(), "Call before arrival");
    EXPECT_EQ(fmMainForm->moProjectNotesURLs->toPlainText(), "Map;maps page");
    // Emptying the controls and loading the default notes must not count as changes, or a fresh
    // project would ask to be saved.
    EXPECT_EQ(fmMainForm->Tag, 0);
    EXPECT_EQ(fmMainForm->lbAutoSaveTally->text(), "0");
    EXPECT_EQ(fmMainForm->lbAutoSaveStatus->text(), "Disabled");
    EXPECT_FALSE(fmMainForm->tiAutoSave->isActive());
    EXPECT_FALSE(fmMainForm->btSaveProject->isEnabled());
    // With nothing to save or discard, both buttons are off. After a save the new-project button
    // stays on, as the first test uses it.
    EXPECT_FALSE(fmMainForm->btNewProject->isEnabled());
}

TEST_F(NewProject, ProjectNameFlagsCommasAndEmptiesOnEntry) {
    main_window::showQuietly();
    QLineEdit* name = fmMainForm->edProjectName;
    user::set(name, "Job: 12");
    // A colon brings up the notice while the name stays as typed, and the first plan tab follows
    // the name. Emptying the box takes the notice away.
    EXPECT_FALSE(fmMainForm->lbIllegalName->isHidden());
    EXPECT_EQ(fmMainForm->pcPlans->tabText(0), "Job: 12");
    user::type(name, "", false);
    EXPECT_TRUE(fmMainForm->lbIllegalName->isHidden());
    user::key(Qt::Key_Tab);
    user::type(name, "Smith, House", false);
    user::key(Qt::Key_Tab);
    // A comma is handled differently from the colon: it is gone from the name once Tab has left
    // the box.
    EXPECT_EQ(name->text(), "Smith House");
    user::click(name);
    EXPECT_EQ(name->text(), "Smith House");
    user::type(name, "New Project");
    user::click(name);
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(NewProject, VisitingTheUnnamedNameBoxIsNoChange) {
    // The program as it starts: a new, unnamed project with no change counted.
    main_window::showQuietly();
    ASSERT_EQ(fmMainForm->Tag, 0);
    QLineEdit* name = fmMainForm->edProjectName;
    user::reveal(name);
    user::click(name);
    EXPECT_TRUE(name->text().isEmpty());
    user::key(Qt::Key_Tab);
    EXPECT_EQ(name->text(), "New Project");
    EXPECT_EQ(fmMainForm->pcPlans->tabText(0), "New Project");
    // The box was emptied and filled again with "New Project", yet neither step may count, because
    // the user typed nothing.
    EXPECT_EQ(fmMainForm->Tag, 0);
    EXPECT_FALSE(fmMainForm->btSaveProject->isEnabled());
    // Typing a name is a change, as before.
    user::type(name, "S");
    EXPECT_EQ(name->text(), "S");
    EXPECT_EQ(fmMainForm->Tag, 1);
}

// Tab moves on from the memo, as from any box: no tab is typed into the project's text and
// nothing is counted as a change.
TEST_F(NewProject, TabLeavesTheDescriptionOfWorkWithoutChangingIt) {
    main_window::showQuietly();
    ASSERT_EQ(fmMainForm->Tag, 0);
    QPlainTextEdit* memo = fmMainForm->moDescriptionOfWork;
    user::reveal(memo);
    user::click(memo);
    ASSERT_EQ(QApplication::focusWidget(), memo);
    // A QPlainTextEdit types a tab character unless it is told to move the focus, so both the
    // focus and the text are checked.
    user::key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), memo);
    user::key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    user::key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_EQ(fmMainForm->Tag, 0);
}

TEST_F(NewProject, AddressCopiesAndEightLineNotice) {
    main_window::showQuietly();
    user::set(fmMainForm->edClientAddress1, "1 Main St");
    user::set(fmMainForm->edClientAddress2, "Hilltown");
    user::set(fmMainForm->edClientBillingAddress3, "old");
    user::reveal(fmMainForm->btCopySiteAddress);
    user::click(fmMainForm->btCopySiteAddress);
    EXPECT_EQ(fmMainForm->edClientBillingAddress1->text(), "1 Main St");
    EXPECT_EQ(fmMainForm->edClientBillingAddress2->text(), "Hilltown");
    // The copy takes empty lines too: the blank third site line replaces "old" in the billing
    // address.
    EXPECT_TRUE(fmMainForm->edClientBillingAddress3->text().isEmpty());

    // The memo is left by a click on another box.
    user::set(fmMainForm->moDescriptionOfWork, "1\n2\n3\n4\n5\n6\n7\n8");
    user::click(fmMainForm->edClientName);
    // Eight lines are still within the limit, so leaving the memo is silent; the ninth brings the
    // notice.
    EXPECT_TRUE(dialogs().shown().isEmpty());
    user::set(fmMainForm->moDescriptionOfWork, "1\n2\n3\n4\n5\n6\n7\n8\n9");
    dialogs().expectMessageText(
        mbOK,
        "Description of Work\n8 lines max for document export - extra lines will not be exported.");
    user::click(fmMainForm->edClientName);
    // The notice only warns about the export. The memo itself keeps all nine lines.
    EXPECT_EQ(fmMainForm->moDescriptionOfWork->document()->blockCount(), 9);
}

TEST_F(NewProject, DefaultNotesSaveAndReload) {
    showNotesPage();
    if (HasFatalFailure())
        return;
    user::set(fmMainForm->moProjectNotes, "Call before arrival");
    user::set(fmMainForm->moProjectNotesURLs, "Map;maps page");
    EXPECT_TRUE(fmMainForm->btSaveAsDefaultProjectNotes->isEnabled());
    EXPECT_EQ(fmMainForm->Tag, 0); // notes of an unnamed project count nothing
    // Removes the copy SetUp wrote with the same content, so the read below can only find what the
    // button saved.
    QFile::remove(pathOf("Documents/Default Notes.txt"));
    dialogs().expectMessageText(
        mbYes, "Ok to save the Default Project File ... \n\nDocuments/Default Notes.txt ?");
    user::click(fmMainForm->btSaveAsDefaultProjectNotes);
    EXPECT_EQ(readFile("Documents/Default Notes.txt"),
              "Call before arrival\r\n~URLS~   Do not alter this line\r\nMap;maps page\r\n");

    // The memo is changed first, otherwise a reload that did nothing would pass as well.
    user::set(fmMainForm->moProjectNotes, "other");
    dialogs().expectMessage(mbYes, "Ok to reload the Default Project File ... ");
    user::click(fmMainForm->btLoadDefaultProjectNotes);
    EXPECT_EQ(fmMainForm->moProjectNotes->toPlainText(), "Call before arrival");
    EXPECT_EQ(fmMainForm->moProjectNotesURLs->toPlainText(), "Map;maps page");
}

TEST_F(NewProject, DefaultNotesOfEveryCharacterSaveAndReloadTheSame) {
    showNotesPage();
    if (HasFatalFailure())
        return;
    for (const TypedText& typed : typedTexts) {
        SCOPED_TRACE(typed.name);
        user::set(fmMainForm->moProjectNotes, typed.text);
        dialogs().expectMessage(mbYes, "Ok to save the Default Project File ... ");
        user::click(fmMainForm->btSaveAsDefaultProjectNotes);
        const QByteArray bytes = readFile("Documents/Default Notes.txt");
        // The note text must be followed by a line break and the marker, in whatever encoding the
        // text calls for; the next check compares that encoding with the one read from the bytes.
        EXPECT_TRUE(bytes.startsWith(bytesInFile(typed) + "\r\n~URLS~"));
        EXPECT_EQ(textCodecOf(bytes), codecOfFile(typed));
        user::set(fmMainForm->moProjectNotes, "other");
        dialogs().expectMessage(mbYes, "Ok to reload the Default Project File ... ");
        user::click(fmMainForm->btLoadDefaultProjectNotes);
        EXPECT_EQ(fmMainForm->moProjectNotes->toPlainText(), typed.text);
    }
}

TEST_F(NewProject, DefaultNotesMissingOrUnwritableAreReported) {
    main_window::showQuietly();
    user::set(fmMainForm->moProjectNotes, "kept");
    settings_window::type(fmComponentView->edDefaultNotesFilespec, "Documents\\Gone.txt");
    settings_window::close();
    dialogs().expectMessageText(mbOK, "The defined Default Project Notes File: \n\n"
                                      "Documents/Gone.txt\n\ncould not be found - See Tools and "
                                      "Settings - Document Content");
    fmMainForm->LoadDefaultNotesFile();
    // A missing file is reported and the notes on the page are left as they were, not emptied.
    EXPECT_EQ(fmMainForm->moProjectNotes->toPlainText(), "kept");

    // Makes writing fail after three bytes, so the save breaks off partway through the file.
    setWriteFailureAfterBytesForTesting(3);
    settings_window::type(fmComponentView->edDefaultNotesFilespec, "Documents\\Default Notes.txt");
    settings_window::close();
    dialogs().expectMessage(mbOK, "Cannot write the Default Project Notes File");
    fmMainForm->CreateDefaultNotesFile();
    // Lifts the limit again so that it does not reach later writes.
    setWriteFailureAfterBytesForTesting(-1);
    // The page holds "kept" at this point, so finding the old text complete shows that the failed
    // save neither replaced nor shortened the file.
    EXPECT_EQ(readFile("Documents/Default Notes.txt"),
              "Call before arrival\r\n~URLS~   Do not alter this line\r\nMap;maps page\r\n");
}

TEST(DefaultNotesFile, SplitsAtAnyMarkerLine) {
    QStringList notes;
    QStringList links;
    // The marker is known by its start, so the edited text after ~URLS~ does not matter, and the
    // marker line itself goes into neither list.
    splitDefaultNotesFile({"a", "~URLS~ edited", "l1", "l2"}, notes, links);
    EXPECT_EQ(notes, QStringList({"a"}));
    EXPECT_EQ(links, QStringList({"l1", "l2"}));
    // The same two lists are passed again: notes must be replaced, not added to, and links emptied
    // when there is no marker.
    splitDefaultNotesFile({"a", "b"}, notes, links);
    EXPECT_EQ(notes, QStringList({"a", "b"}));
    EXPECT_TRUE(links.isEmpty());
}

} // namespace

namespace {

using AdditionalItems = ProjectSaveFixture;

TEST_F(AdditionalItems, InsertDefaultsNumberingAndChangeCounting) {
    VirtualTable& items = *fmMainForm->vtAdditionalItems;
    main_window::showQuietly();
    user::reveal(fmMainForm->rgDefaultForShow);
    user::chooseOption(fmMainForm->rgDefaultForShow, 0);
    user::chooseOption(fmMainForm->rgDefaultForValue, 1);
    // Choosing the options may have counted as changes; from 0, the 1 checked below comes from the
    // posted item alone.
    fmMainForm->Tag = 0;
    // The table's Tag tells the insert handler which kind of row is wanted. With 1 the item is not
    // shown in the document, although option 0 is chosen for showing.
    items.Tag = 1;
    items.append();
    items.post();
    EXPECT_EQ(items.asInteger("ItemNumber"), 10);
    EXPECT_EQ(items.asString("ShowInExportDocument"), "No");
    EXPECT_EQ(items.asFloat("Quantity"), 1.0);
    // The insert uses up the Tag, so it has to be set again before each further item.
    EXPECT_EQ(items.Tag, 0);
    EXPECT_EQ(fmMainForm->Tag, 1);
    // With 2 the chosen options apply: the same option 0 now gives "Yes" for showing and option 1
    // gives "No" for the value, and the memo gets its starting text.
    items.Tag = 2;
    items.append();
    items.post();
    EXPECT_EQ(items.asInteger("ItemNumber"), 20);
    EXPECT_EQ(items.asString("ShowInExportDocument"), "Yes");
    EXPECT_EQ(items.asString("ShowValueInDocument"), "No");
    EXPECT_EQ(items.asString("DescriptionMemo"), "Document text here ...");
    // Item numbers go up in tens, so after 10 and 20 the next one waiting is 30.
    EXPECT_EQ(fmMainForm->dmAddlItemDescription->Tag, 30);
    // With the Tag at 0 the grid's own insert on an existing row is let through ...
    items.first();
    items.insert();
    EXPECT_EQ(items.state(), TableState::Insert);
    items.cancel();
    // Cancelling drops the row being inserted, which leaves the two posted items.
    EXPECT_EQ(items.recordCount(), 2);
    // ... but in an empty grid it is refused silently, so moving down there adds no row.
    items.emptyTable();
    items.insert();
    EXPECT_EQ(items.state(), TableState::Browse);
    EXPECT_EQ(items.recordCount(), 0);
}

} // namespace
