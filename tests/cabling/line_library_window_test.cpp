// The line configuration window's library page with the program's windows: reading the library
// file at every show, choosing, using, saving and deleting entries, a failed write, and the
// personal copy of a group user.
#include "cabling/fm_line_configuration.h"
#include "cabling_support.h"
#include "common/text_file.h"
#include "plan/plan_fixture.h"
#include "platform/table/virtual_table.h"
#include "support/scripted_dialogs.h"
#include "support/settings_driver.h"
#include "support/typed_text.h"
#include "support/user_input.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>

namespace {

// The records are deliberately out of ordinal order: "R" sorts before "b", so file order and
// description order can be told apart. Colours hold red in the low byte, which makes 255 red and
// 16711680 blue.
const QByteArray TwoEntries = "blue line,3,16711680,0,0,,Arial,12\r\n"
                              "Red dashed,2,255,1,2,,Arial,10\r\n"
                              "End of file\r\n";
const char* const LibraryFile = "Images/PlanLineLibrary.TXT";

// Drives the program's own line configuration window through lc, which is borrowed and not owned.
// The window and the settings changed here outlive a single test, so TearDown has to put them
// back.
class LineLibraryPage : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        lc = fmLineConfiguration;
    }
    // These resets run even when a failed ASSERT ends a test early. Otherwise an armed write
    // failure or the group user flag would carry over into the next test.
    void TearDown() override {
        lc->hide();
        setWriteFailureAfterBytesForTesting(-1);
        f->RunWithParameter = false;
        PlanFixture::TearDown();
    }
    void showWindow() {
        // Calling show() on a visible window does nothing. Hiding it first makes every call a real
        // show, which is when the library file is read.
        lc->hide();
        lc->show();
        QCoreApplication::processEvents();
    }
    // Takes the texts from the list widget, not from the table behind it, so the order is the one
    // the user sees.
    QStringList listed() const {
        QStringList items;
        for (int i = 0; i < lc->lbLibrary->count(); ++i)
            items << lc->lbLibrary->item(i)->text();
        return items;
    }
    void click(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A click on the list's row, as the user makes it.
    void clickRow(int row) {
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the list itself.
        const QRect r = lc->lbLibrary->visualItemRect(lc->lbLibrary->item(row));
        QTest::mouseClick(lc->lbLibrary->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QCoreApplication::processEvents();
    }
    // Saves whatever the configuration page holds at the moment under the given description. The
    // first click opens the entry panel, which has to be there before the typing.
    void saveNew(const QString& description) {
        click(lc->btSaveLineToLibrary);
        QTest::keyClicks(lc->edNewLineDescription, description);
        click(lc->btSaveNewLine);
    }
    TfmLineConfiguration* lc = nullptr;
};

} // namespace

TEST_F(LineLibraryPage, ShowReadsTheFileInItsOrderAndUseLoadsTheFirstByDescription) {
    writeFile(LibraryFile, TwoEntries);
    showWindow();
    EXPECT_EQ(lc->lbLineLibraryFile->text(), "Images\\PlanLineLibrary.TXT");
    EXPECT_EQ(listed(), (QStringList{"blue line", "Red dashed"}));
    // No row is chosen after a show, so the Use button further down has to pick an entry by
    // itself.
    EXPECT_EQ(lc->lbLibrary->currentRow(), -1);
    EXPECT_TRUE(lc->btDeleteLine->isEnabled());
    EXPECT_TRUE(lc->pcLineConfuguration->isTabVisible(1));

    // Ordinal order puts "Red dashed" first, though the list shows it second.
    user::showTab(lc->pcLineConfuguration, lc->tsLineLibrary);
    click(lc->btUseLibraryItem);
    EXPECT_EQ(lc->pcLineConfuguration->currentWidget(), lc->tsLineConfiguration);
    EXPECT_EQ(lc->lbLibrary->currentItem()->text(), "Red dashed");
    EXPECT_EQ(lc->edLineWidth->text(), "2");
    EXPECT_EQ(lc->cbLineStyle->currentIndex(), 1);
    EXPECT_EQ(lc->cbLinePath->currentIndex(), 2);
    EXPECT_EQ(lc->cbTextFontSize->currentText(), "10");
    // The sample shows the red line.
    EXPECT_GT(countColour(lc->sampleImage(), lc->sampleImage().rect(), QColor(255, 0, 0)), 20);
}

// Choosing a row fills the configuration page and the sample but leaves the library page in front.
// The Use button loads an entry too and then switches to the configuration page.
TEST_F(LineLibraryPage, ChoosingAnEntryLoadsItOnTheLibraryPage) {
    writeFile(LibraryFile, TwoEntries);
    showWindow();
    user::showTab(lc->pcLineConfuguration, lc->tsLineLibrary);
    QCoreApplication::processEvents();
    clickRow(0);
    EXPECT_EQ(lc->pcLineConfuguration->currentWidget(), lc->tsLineLibrary);
    EXPECT_EQ(lc->vtLineLibrary->asString("Description"), "blue line");
    EXPECT_EQ(lc->edLineWidth->text(), "3");
    EXPECT_EQ(lc->cbLinePath->currentIndex(), 0);
    EXPECT_EQ(lc->cbTextFontSize->currentText(), "12");
    EXPECT_GT(countColour(lc->sampleImage(), lc->sampleImage().rect(), QColor(0, 0, 255)), 20);
}

TEST_F(LineLibraryPage, SaveAddsAnEntryWithAUniqueDescription) {
    writeFile(LibraryFile, TwoEntries);
    showWindow();
    click(lc->btSaveLineToLibrary);
    EXPECT_EQ(lc->pcLineConfuguration->currentWidget(), lc->tsLineLibrary);
    EXPECT_TRUE(lc->plNewLineEntry->isVisible());
    // QRect::bottom() is the last row inside the panel, so adding 1 gives the first row below it.
    // The other 4 is the gap between panel and list.
    EXPECT_EQ(lc->lbLibrary->y(), lc->plNewLineEntry->geometry().bottom() + 1 + 4);
    EXPECT_FALSE(lc->btSaveNewLine->isEnabled());

    // The rows build on each other, because the selection carries over from one to the next. The
    // match is by beginning and minds the case: "Red" selects "Red dashed", while "Blue line"
    // matches nothing and leaves "blue line" chosen. Saving is barred only for an empty
    // description or one that already exists in full.
    struct Case {
        const char* typed;
        bool saveEnabled;
        const char* selected;
    } cases[] = {{"blue line", false, "blue line"},
                 {"Blue line", true, "blue line"}, // no entry begins with it: the current stays
                 {"Red", true, "Red dashed"},
                 {"", false, "Red dashed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        user::type(lc->edNewLineDescription, c.typed, false);
        EXPECT_EQ(lc->btSaveNewLine->isEnabled(), c.saveEnabled);
        // For an empty box only the state of the Save button is compared.
        if (lc->edNewLineDescription->text().isEmpty())
            continue;
        ASSERT_NE(lc->lbLibrary->currentItem(), nullptr);
        EXPECT_EQ(lc->lbLibrary->currentItem()->text(), c.selected);
        EXPECT_EQ(lc->pcLineConfuguration->currentWidget(), lc->tsLineLibrary);
    }

    // A memo item with a comma in its description.
    // Set on the configuration page as the user sets them, the memo typed on the page "..."
    // opens, then saved to the library again.
    user::showTab(lc->pcLineConfuguration, lc->tsLineConfiguration);
    // A text typed while a kind with text is chosen, left in the box, which memo items hide.
    user::choose(lc->cbLinePath, lc->cbLinePath->itemText(6));
    user::type(lc->edLineText, "not stored");
    user::choose(lc->cbLinePath, lc->cbLinePath->itemText(9)); // memo text
    user::stepTo(lc->edLineWidth, lc->btIncLineWidth, lc->btDecLineWidth, 1);
    user::choose(lc->cbLineColour, lc->cbLineColour->itemText(lc->cbLineColour->indexOfColour(0)));
    user::choose(lc->cbLineStyle, lc->cbLineStyle->itemText(0));
    // Both conditions are needed for the file check below: the box is hidden and still holds its
    // text. Only then does the empty text field in the written record show that leftover text is
    // not stored.
    ASSERT_FALSE(lc->edLineText->isVisible());
    ASSERT_EQ(lc->edLineText->text(), "not stored");
    user::click(lc->btBrowseForImage);
    ASSERT_TRUE(lc->moLineMemo->isVisible());
    user::click(lc->moLineMemo);
    // Selecting all and deleting clears whatever the memo box held, so that the typed lines are
    // its whole content.
    user::key(Qt::Key_A, Qt::ControlModifier);
    user::key(Qt::Key_Delete);
    // The second memo line equals the library's end marker. Inside a memo block it has to be kept
    // as text and not end the reading.
    user::typeLines(lc->moLineMemo, {"Board A", "End of file"});
    ASSERT_EQ(lc->moLineMemo->toPlainText(), "Board A\nEnd of file");
    user::click(lc->btSaveMemoText);
    user::choose(lc->cbTextFontSize, "10");
    user::choose(lc->cbTextFontName, "Arial");
    click(lc->btSaveLineToLibrary);
    ASSERT_TRUE(lc->plNewLineEntry->isVisible());
    user::type(lc->edNewLineDescription, "Board, memo", false);
    click(lc->btSaveNewLine);
    EXPECT_EQ(lc->pcLineConfuguration->currentWidget(), lc->tsLineConfiguration);
    EXPECT_FALSE(lc->plNewLineEntry->isVisible());
    EXPECT_EQ(lc->lbLibrary->currentItem()->text(), "Board  memo");
    // Saving brings the list into ordinal order, capitals first, so "blue line" moves from the top
    // to the bottom. The comma typed in "Board, memo" has become a space, which leaves two in a
    // row.
    EXPECT_EQ(listed(), (QStringList{"Board  memo", "Red dashed", "blue line"}));
    // The name is taken from the box, so the expected record follows what the box really holds
    // after the choice of "Arial".
    const QString font = lc->cbTextFontName->currentText();
    EXPECT_EQ(readFile(LibraryFile), "Board  memo,1,0,0,9,," + font.toLatin1() +
                                         ",10\r\nLINEMEMOTEXT\r\nBoard A\r\nEnd of file\r\n"
                                         "ENDLINEMEMOTEXT\r\n"
                                         "Red dashed,2,255,1,2,,Arial,10\r\n"
                                         "blue line,3,16711680,0,0,,Arial,12\r\n"
                                         "End of file\r\n");

    // Read again at the next show: the same entries, the memo whole.
    showWindow();
    EXPECT_EQ(listed(), (QStringList{"Board  memo", "Red dashed", "blue line"}));
    ASSERT_TRUE(lc->vtLineLibrary->locate("Description", "Board  memo"));
    // The memo box joined the lines with a bare line feed and had none after the last. The stored
    // memo ends each line with CR LF, the last one included.
    EXPECT_EQ(lc->vtLineLibrary->asString("MemoText"), "Board A\r\nEnd of file\r\n");
}

TEST_F(LineLibraryPage, DescriptionsOfEveryCharacterReadBackTheSame) {
    for (const TypedText& typed : typedTexts) {
        SCOPED_TRACE(typed.name);
        // The file is written afresh in each round, so an entry saved for one text cannot affect
        // the next.
        writeFile(LibraryFile, TwoEntries);
        showWindow();
        click(lc->btSaveLineToLibrary);
        user::type(lc->edNewLineDescription, typed.text, false);
        click(lc->btSaveNewLine);
        const QByteArray bytes = readFile(LibraryFile);
        // The line break put in front lets the search also find a record on the first line of the
        // file. With the comma behind it, only a whole description matches, not a part of a longer
        // one.
        EXPECT_TRUE(("\r\n" + bytes).contains("\r\n" + bytesInFile(typed) + ","))
            << bytes.toStdString();
        // The expected encoding belongs to the typed text, so it is looked up for each text and
        // not fixed for the library file.
        EXPECT_EQ(textCodecOf(bytes), codecOfFile(typed));

        showWindow();
        EXPECT_TRUE(listed().contains(typed.text));
        EXPECT_TRUE(lc->vtLineLibrary->locate("Description", typed.text));
    }
}

TEST_F(LineLibraryPage, DeleteAsksAndAnEmptyLibraryKeepsTheEndMarker) {
    writeFile(LibraryFile, TwoEntries);
    showWindow();
    user::showTab(lc->pcLineConfuguration, lc->tsLineLibrary);
    clickRow(0); // "blue line"
    // The answer has to be queued before the click, because the question comes up while the click
    // is being handled.
    dialogs().expectMessageText(mbNo, "Ok to delete this item from the library ?");
    click(lc->btDeleteLine);
    EXPECT_EQ(readFile(LibraryFile), TwoEntries);
    dialogs().expectMessageText(mbYes, "Ok to delete this item from the library ?");
    click(lc->btDeleteLine);
    EXPECT_EQ(listed(), QStringList{"Red dashed"});
    // After a deletion the remaining entry becomes current and its description fills the box. The
    // next deletion therefore needs no click on a row.
    EXPECT_EQ(lc->edNewLineDescription->text(), "Red dashed");
    EXPECT_EQ(lc->lbLibrary->currentItem()->text(), "Red dashed");
    EXPECT_EQ(readFile(LibraryFile), "Red dashed,2,255,1,2,,Arial,10\r\nEnd of file\r\n");
    dialogs().expectMessageText(mbYes, "Ok to delete this item from the library ?");
    click(lc->btDeleteLine);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(lc->btDeleteLine->isEnabled());
    // An empty library is still a file with its end marker; deleting the last entry does not
    // remove the file.
    EXPECT_EQ(readFile(LibraryFile), "End of file\r\n");
}

TEST_F(LineLibraryPage, ABadLineIsReportedAndDropped) {
    // The comma in the description shifts the fields, so " comma" lands where the width is
    // expected and the record does not read. Its memo block goes with it, and a single message
    // covers both. The file has no end marker, so the last record also shows reading up to the
    // end.
    writeFile(LibraryFile, "Bad, comma,2,255,1,2,,Arial,10\r\nLINEMEMOTEXT\r\nlost\r\n"
                           "ENDLINEMEMOTEXT\r\nRed dashed,2,255,1,2,,Arial,10\r\n");
    dialogs().expectMessageText(
        mbOK, "An error occurred while reading the Line Library file\n\n"
              ",Bad, comma,2,255,1,2,,Arial,10,,,,\n\nPlease check and correct this line.\n\n"
              "File name : Images/PlanLineLibrary.TXT");
    showWindow();
    EXPECT_EQ(listed(), QStringList{"Red dashed"});
    EXPECT_EQ(lc->vtLineLibrary->recordCount(), 1);
}

TEST_F(LineLibraryPage, AFailedWriteIsReportedAndKeepsTheOldFile) {
    writeFile(LibraryFile, TwoEntries);
    showWindow();
    // The write breaks off after 10 bytes, partway through the records. The old file must still be
    // whole afterwards, so a save may not write into it directly.
    setWriteFailureAfterBytesForTesting(10);
    dialogs().expectMessage(
        mbOK, "Cannot save the Plan Line Library to the file : Images/PlanLineLibrary.TXT");
    saveNew("Green");
    setWriteFailureAfterBytesForTesting(-1);
    EXPECT_EQ(readFile(LibraryFile), TwoEntries);
    // The entries stay in memory and listed; the next save writes them all.
    EXPECT_EQ(listed(), (QStringList{"Green", "Red dashed", "blue line"}));
    saveNew("Yellow");
    QStringList lines;
    ASSERT_TRUE(readTextLines(pathOf(LibraryFile), lines, ProjectFileLimit));
    // Four entries and the end marker make five lines. "Green" is among them although its own save
    // failed, because it was kept in memory.
    EXPECT_EQ(lines.size(), 5);
}

TEST_F(LineLibraryPage, AGroupUserWorksOnACopyMadeOnce) {
    writeFile(LibraryFile, TwoEntries);
    f->RunWithParameter = true;
    // The slash is dropped from the contact name and the dots stay, so "Anna/.." gives "Anna..",
    // and with ".TXT" the name ends in three dots.
    settings_window::type(fmComponentView->edContactPerson, "Anna/..");
    settings_window::close();
    showWindow();
    const char* own = "Images/PlanLineLibrary - Anna...TXT";
    EXPECT_EQ(lc->lbLineLibraryFile->text(), "Images\\PlanLineLibrary - Anna...TXT");
    // The first show made the personal file as an exact copy of the shared one. From here on saves
    // go to the copy alone.
    EXPECT_EQ(readFile(own), TwoEntries);
    saveNew("Green");
    EXPECT_EQ(readFile(LibraryFile), TwoEntries);
    EXPECT_TRUE(readFile(own).startsWith("Green,"));
    // A later change of the shared file is not seen.
    writeFile(LibraryFile, "Shared only,1,0,0,2,,Arial,10\r\nEnd of file\r\n");
    showWindow();
    // The personal file exists by now, so this show reads it and does not copy the shared file
    // over it, which would lose "Green".
    EXPECT_EQ(listed(), (QStringList{"Green", "Red dashed", "blue line"}));
}

TEST_F(LineLibraryPage, NoFileReadsNothingAndTheFirstSaveMakesIt) {
    showWindow();
    EXPECT_TRUE(listed().isEmpty());
    // Showing the window without a library file must not create one; only a save does.
    EXPECT_FALSE(exists(LibraryFile));
    user::choose(lc->cbLinePath, "Direct");
    saveNew("Only");
    // The line break in front of the marker shows that the saved record stands before it, since a
    // file with the marker alone would not match.
    EXPECT_TRUE(readFile(LibraryFile).endsWith("\r\nEnd of file\r\n"));
    EXPECT_TRUE(lc->btDeleteLine->isEnabled());
}

// A library file past the size a library holds is refused unread by its name: nothing is listed
// and the file is left as it was.
TEST_F(LineLibraryPage, ALibraryFileTooLargeIsRefusedByNameAndNotWrittenOver) {
    writeFile(LibraryFile, TwoEntries);
    {
        // The inner block closes the file before the window opens it. One byte over the limit is
        // the smallest size that has to be refused.
        QFile big(pathOf(LibraryFile));
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        ASSERT_TRUE(big.resize(ListFileLimit + 1));
    }
    dialogs().expectMessageText(mbOK, fileTooLargeMessage(pathOf(LibraryFile), ListFileLimit));
    showWindow();
    dialogs().verifyAllUsed();
    EXPECT_TRUE(listed().isEmpty());
    // The unchanged size shows that the refused file was not replaced by the empty library now
    // listed.
    EXPECT_EQ(QFileInfo(pathOf(LibraryFile)).size(), ListFileLimit + 1);
}
