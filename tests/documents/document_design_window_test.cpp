// The design editor and the design preview as a user works them: designs listed from the document
// folder, a new design named, an item moved with its handle and saved, a design deleted, and an
// older-layout file drawn by the preview with its fields filled in.
#include "documents/document_design_render.h"
#include "documents/fm_document_design.h"
#include "documents/fm_pdf_document_create.h"
#include "platform/report/pdf_export.h"
#include "platform/table/db_grid.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "services/fm_component_view.h"
#include "support/grid_checks.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/screenshot_on_request.h"
#include "support/settings_driver.h"
#include "support/user_input.h"
#include "support/window_focus.h"
#include "support/window_mouse.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the design editor and the preview through mouse clicks, typed keys and files on disk,
// then checks the tables, the drawn pixels and the exact bytes written back. Designs that the list
// must show are written before open(), because the list is filled from the folder while the
// windows are created. An expected message and its answer are announced to dialogs() before the
// action that raises it, and verifyAllUsed() afterwards proves that it came. File contents are
// compared whole, CRLF line ends included, so these literals fix the saved format.
const QByteArray quoteDesign = "// The quote\r\n"
                               "[HEADER]\r\n"
                               "TITLE,TEXT,40,30,Arial,12,[BOLD ],0,0,#ClientName\r\n"
                               "RULE,LINES,100,300,600,300,SOLID,3,255\r\n";

class DesignWindows : public ProgramWindowsFixture {
protected:
    // The windows are not created with the fixture, so a test can first put designs and settings
    // into the folder for them to find.
    DesignWindows() : ProgramWindowsFixture(Windows::OnRequest) {}

    // Quote.qvt is written here in every case, so a test that adds its own files has one design
    // more in the list than it wrote.
    void open(const QByteArray& design = quoteDesign) {
        writeFile("Documents/Quote.qvt", design);
        createWindows();
    }
    TfmDocumentDesign& editor() { return *fmDocumentDesign; }
    VirtualTable& designs() { return *fmDocumentDesign->vtDocumentDesignFiles; }
    VirtualTable& items() { return *fmDocumentDesign->vtItemSpecs; }
    QImage page() { return fmDocumentDesign->imDesignArea->picture(); }

    // A failed ASSERT leaves only this helper, not the calling test, so tests go on to assert the
    // state they need themselves.
    void showEditor() {
        editor().resize(1400, 1000);
        editor().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor()));
    }
    // A click on the row of the design list that names the design.
    void clickDesign(const QString& name) { clickRow(editor().dgDocumentDesignFiles, name); }
    // A click on the first row of a grid whose first column shows the text.
    void clickRow(TCRDBGrid* grid, const QString& name) {
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toString() == name) {
                // visualRect gives viewport coordinates, so the click must go to the viewport and
                // not to the grid, whose headers and frame would shift the point.
                window_mouse::click(grid->viewport(),
                                    grid->visualRect(grid->model()->index(row, 0)).center());
                return;
            }
        // Reached only when no row matched. It ends this helper alone, so the test still runs on
        // with the old current row.
        FAIL() << "no row " << name.toStdString();
    }
    // A click on a button of the design navigator or on its edit button.
    void clickDesignButton(QAction* action) {
        // The navigator's buttons are found through the action they carry, which keeps the tests
        // independent of button order and position.
        for (QToolButton* b : editor().dnDocumentDesignFiles->findChildren<QToolButton*>())
            if (b->defaultAction() == action) {
                window_mouse::click(b, b->rect().center());
                return;
            }
        FAIL() << "no button";
    }
    // Appends to the comment: the click gives the memo the focus and Ctrl+End puts the cursor
    // after the existing text, so " file" typed after "Broken" gives "Broken file".
    void typeComment(const QString& text) {
        window_mouse::click(editor().moFileComments->viewport(), QPoint(10, 10));
        QTest::keyClick(editor().moFileComments, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor().moFileComments, text);
    }

    // Saves a picture of a window when QV_DESIGN_SHOTS names a folder.
    static void shot(QWidget* w, const QString& name) {
        const QString dir = qEnvironmentVariable("QV_DESIGN_SHOTS");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(name + ".png"));
    }
};

// Counts from `from` up to but not including `to`, and only pixels of exactly pure red. A solid
// rule from 100 to 600 can thus give at most 500, and blended edge pixels do not count.
int redPixelsOnRow(const QImage& image, int y, int from, int to) {
    int n = 0;
    for (int x = from; x < to; ++x)
        n += image.pixelColor(x, y) == QColor(Qt::red);
    return n;
}

} // namespace

TEST_F(DesignWindows, ListsEveryDesignByItsWholeNameAndOpensIt) {
    // This name has 40 characters, more than the 30 allowed for a name typed in the editor: a file
    // that already exists must still be listed, and uncut.
    writeFile("Documents/A design name longer than thirty letters.qvt",
              "[HEADER],Landscape\r\nBOX,LINES,10,10,200,100,DASHED,1,0\r\n");
    writeFile("Documents/Notes.txt", "not a design\r\n");
    open();
    QStringList names;
    for (designs().first(); !designs().eof(); designs().next()) {
        names << designs().asString("Name");
        // Stops on the last record without stepping past it, so the loop ends even if eof() is not
        // yet set there.
        if (designs().recNo() == designs().recordCount())
            break;
    }
    EXPECT_EQ(names, QStringList({"A design name longer than thirty letters", "Quote"}));
    EXPECT_TRUE(dialogs().shown().isEmpty()) << dialogs().shownTexts().join('|').toStdString();

    // Moving the cursor of the design table is enough to open a design: its items, orientation and
    // drawn page must follow without a click.
    designs().first();
    EXPECT_EQ(items().recordCount(), 1);
    EXPECT_EQ(designs().asString("PageOrientation"), "1");
    EXPECT_EQ(page().size(), QSize(1122, 794));

    main_window::showQuietly();
    // The client name is entered before Quote is opened, so that the title's #ClientName has a
    // value when the page is drawn.
    user::enter(fmMainForm->edClientName, "Harbour View Homes");
    ASSERT_TRUE(designs().locate("Name", "Quote"));
    EXPECT_EQ(items().recordCount(), 2);
    EXPECT_EQ(editor().moFileComments->toPlainText(), "The quote");
    EXPECT_EQ(page().size(), QSize(794, 1122));
    // The rule runs from x 100 to 600 at y 300, which is 500 pixels. Asking for more than 450
    // leaves room at the ends but not for a broken or missing line.
    EXPECT_GT(redPixelsOnRow(page(), 300, 100, 600), 450);
    // Opening fills the same controls that the user edits, and this must not count as a change.
    EXPECT_FALSE(editor().btSaveDesign->isEnabled());
}

// All the refused names are tried on one inserted row, which then takes the valid name. That works
// only because a refusal leaves the table in Insert with the typed text in place.
TEST_F(DesignWindows, ANewDesignGetsItsOwnFileAndNoOtherName) {
    open();
    QAction* insert = editor().dnDocumentDesignFiles->actInsert;
    QAction* post = editor().dnDocumentDesignFiles->actPost;
    struct Case {
        const char* name;
        QString typed;
        // Only a part of the message, enough to tell one reason for refusal from another.
        QString message;
    } refused[] = {
        {"a name leaving the folder", "..\\Escape", "cannot be used for a Document Design"},
        {"a name with a dot", "Quote.v2", "cannot hold a dot"},
        {"the name of an existing design file", "quote", "already exists"},
        {"a name too long to list", QString(31, 'n'), "at most 30 characters"},
    };
    // The names are typed as keys, so the editor has to be shown and active before the first
    // insert.
    showEditor();
    ASSERT_TRUE(window_focus::makeActive(&editor()));
    // The new row's name typed into its cell: the insert opens the cell for typing, and after a
    // refusal a key typed into the cell opens it again over the whole name.
    TCRDBGrid* list = editor().dgDocumentDesignFiles;
    const auto typeName = [&](const QString& name) {
        if (!list->indexWidget(list->currentIndex()))
            window_mouse::click(list->viewport(), list->visualRect(list->currentIndex()).center());
        user::keys(name);
    };
    clickDesignButton(insert);
    ASSERT_EQ(designs().state(), TableState::Insert);
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        typeName(c.typed);
        dialogs().expectMessage(mbOK, c.message);
        clickDesignButton(post);
        dialogs().verifyAllUsed();
        EXPECT_EQ(designs().state(), TableState::Insert);
        EXPECT_EQ(designs().asString("Name"), c.typed);
    }
    // "..\Escape" taken from the Documents folder would have landed here, one folder up.
    EXPECT_FALSE(exists("Escape.qvt"));
    EXPECT_EQ(readFile("Documents/Quote.qvt"), quoteDesign);

    typeName("Letter");
    user::set(editor().moFileComments, "For letters");
    dialogs().expectMessageText(mbOK, "Document Design file : Letter sucessfully created");
    clickDesignButton(post);
    dialogs().verifyAllUsed();
    // A design without items is saved as its comment line alone, with no [HEADER] line.
    EXPECT_EQ(readFile("Documents/Letter.qvt"), QByteArray("// For letters\r\n"));
    EXPECT_EQ(designs().asString("Name"), "Letter");
    EXPECT_EQ(items().recordCount(), 0);
}

// Selects the rule on the page, drags it by its first corner handle and follows the new position
// into the table, the drawing and the saved file.
TEST_F(DesignWindows, AnItemMovedWithItsHandleIsSavedWhereItWasDropped) {
    open();
    editor().resize(1400, 1000);
    editor().show();
    QVERIFY2(QTest::qWaitForWindowExposed(&editor()), "the editor is shown");
    user::showTab(editor().pcDocumentDesigns, editor().tsDocumentEdit);
    // A click 2 pixels below the rule selects it.
    window_mouse::press(editor().imDesignArea, QPoint(300, 302));
    window_mouse::release(editor().imDesignArea, QPoint(300, 302));
    ASSERT_EQ(items().asString("ItemName"), "RULE");
    ASSERT_TRUE(editor().imItemCorner1->isVisible());
    shot(&editor(), "design_editor");

    TImage* handle = editor().imItemCorner1;
    // Points are relative to the handle. The expected shift is the drop point itself, 54 and 24: X
    // goes from 100 to 154, Y from 300 to 324 and X1 from 600 to 654. The point passed on the way,
    // 30 and 14, leaves no trace in the result.
    window_mouse::press(handle, QPoint(4, 4));
    window_mouse::move(handle, QPoint(30, 14));
    window_mouse::release(handle, QPoint(54, 24));
    EXPECT_EQ(items().asInteger("X"), 154);
    EXPECT_EQ(items().asInteger("Y"), 324);
    EXPECT_EQ(items().asInteger("X1"), 654);
    EXPECT_EQ(items().asInteger("Y1"), 324);
    EXPECT_TRUE(editor().btSaveDesign->isEnabled());
    EXPECT_GT(redPixelsOnRow(page(), 324, 154, 654), 450);
    // The old place must be clear again: the page is redrawn, not drawn over.
    EXPECT_EQ(redPixelsOnRow(page(), 300, 100, 600), 0);

    dialogs().expectMessage(mbOK, "Sucessfully saved");
    QTest::mouseClick(editor().btSaveDesign, Qt::LeftButton);
    dialogs().verifyAllUsed();
    EXPECT_FALSE(editor().btSaveDesign->isEnabled());
    // Only the four coordinates of RULE may differ from the design that was opened; the comment
    // and the other item come back byte for byte.
    EXPECT_EQ(readFile("Documents/Quote.qvt"),
              QByteArray("// The quote\r\n"
                         "[HEADER]\r\n"
                         "TITLE,TEXT,40,30,Arial,12,[BOLD ],0,0,#ClientName\r\n"
                         "RULE,LINES,154,324,654,324,SOLID,3,255\r\n"));
    editor().hide();
}

TEST_F(DesignWindows, ADeletedDesignLeavesTheListWithItsFile) {
    writeFile("Documents/Letter.qvt", "[HEADER]\r\n");
    // Deleted files deleted outright, as this installation's settings file has it.
    writeFile(settings_window::fileName, "[Settings]\r\nFilesToRecycleBin=0\r\n");
    open();
    ASSERT_FALSE(fmComponentView->cbRecycleDeletedFiles->isChecked());
    ASSERT_TRUE(designs().locate("Name", "Quote"));
    // Answered No first: the file must survive the question, and the same button must then ask
    // again.
    dialogs().expectMessage(mbNo, "Ok to delete the design file : ");
    QTest::mouseClick(editor().btDeleteDesignFile, Qt::LeftButton);
    EXPECT_TRUE(exists("Documents/Quote.qvt"));
    dialogs().expectMessageText(mbYes, "Ok to delete the design file : Documents/Quote.qvt");
    QTest::mouseClick(editor().btDeleteDesignFile, Qt::LeftButton);
    dialogs().verifyAllUsed();
    EXPECT_FALSE(exists("Documents/Quote.qvt"));
    // Letter alone is left, so the row went together with the file and the other design was not
    // touched.
    EXPECT_EQ(designs().recordCount(), 1);
    EXPECT_FALSE(designs().locate("Name", "Quote"));
}

TEST_F(DesignWindows, ThePreviewDrawsTheOlderLayoutWithItsFields) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // The windows can come before the files here, because the preview gets its design from a file
    // dialog and not from the list.
    createWindows();
    ASSERT_TRUE(logo.save(pathOf("logo.png")));
    // Sources are upper-cased on reading; the file is found without regard to case.
    writeFile("Documents/Old.qvt", "[HEADER]\r\n"
                                   "NAME,TEXT,20,20,Arial,12,[BOLD ],0,,#ClientName\r\n"
                                   "NOTES,MEMO,20,80,Arial,10,[],0,#ProjectNotes,4\r\n"
                                   "BOX,RECTANGLE,300,300,500,400,SOLID,2,255\r\n"
                                   "LOGO,IMAGE,logo.png,600,100,0,0,2\r\n");
    main_window::showQuietly();
    user::enter(fmMainForm->edClientName, "Harbour View Homes");
    user::enter(fmMainForm->moProjectNotes, "first\nsecond\nthird");
    TfmPDFDocumentCreate& preview = *fmPDFDocumentCreate;
    dialogs().expectFile("Documents\\Old.qvt", "Documents");
    QTest::mouseClick(preview.Button1, Qt::LeftButton);
    dialogs().verifyAllUsed();
    EXPECT_EQ(preview.vtItemSpecs->recordCount(), 4);

    QStringList texts;
    // The rectangle and the logo give no text items. What is left shows that #ClientName was
    // replaced by its value and that the memo became one item for each of its lines.
    for (const DisplayItem& item : preview.lastDrawing())
        if (item.kind == DisplayItem::Kind::Text)
            texts << item.text;
    EXPECT_EQ(texts, QStringList({"Harbour View Homes", "first", "second", "third"}));
    const QImage& surface = preview.drawingSurface();
    // The design names no orientation, yet the preview's surface is landscape, and one pixel lower
    // than the editor's landscape page of 1122 by 794.
    EXPECT_EQ(surface.size(), QSize(1122, 793));
    EXPECT_EQ(surface.pixelColor(400, 300), QColor(Qt::red));   // the rectangle's outline
    EXPECT_EQ(surface.pixelColor(400, 350), QColor(Qt::white)); // filled white
    // The 40 by 20 logo at 600,100 with a scale of 2 covers 80 by 40 pixels, so 679,139 is its
    // last pixel and 681,141 lies just outside.
    EXPECT_EQ(surface.pixelColor(679, 139), QColor(Qt::blue));  // the PNG logo at twice its size
    EXPECT_EQ(surface.pixelColor(681, 141), QColor(Qt::white));
    shot(&preview, "design_preview");
    // The same display items make a PDF page, to look at beside the screen.
    if (const QString dir = qEnvironmentVariable("QV_DESIGN_SHOTS"); !dir.isEmpty()) {
        DisplayPage pdfPage;
        pdfPage.size = designPageMm(surface.size());
        pdfPage.items = preview.lastDrawing();
        QFile pdf(QDir(dir).filePath("design_preview.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(renderPdf({pdfPage}, PdfDocumentInfo()));
    }

    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(preview.Button2, Qt::LeftButton);
    // Each click halves the view and drops the fraction: 1122, 561, 280, 140 wide and 793, 396,
    // 198, 99 high.
    EXPECT_EQ(preview.imDocumentView->size(), QSize(140, 99));
}

TEST_F(DesignWindows, APictureThatCannotBeReadIsLeftOutWithAMessage) {
    createWindows();
    writeFile("broken.bmp", "not a picture");
    writeFile("Documents/Old.qvt", "[HEADER]\r\n"
                                   "LOGO,IMAGE,broken.bmp,10,10,0,0,1\r\n"
                                   "LINE1,LINE,10,200,400,200,DASH,2,255\r\n");
    dialogs().expectFile("Documents\\Old.qvt");
    // The file name appears in capitals because sources are upper-cased when the design is read.
    dialogs().expectMessage(mbOK, "BROKEN.BMP");
    QTest::mouseClick(fmPDFDocumentCreate->Button1, Qt::LeftButton);
    dialogs().verifyAllUsed();
    // The line stands after the unreadable picture, so drawing must go on past the failure. It is
    // dashed: of its 390 pixels only more than 150 are asked for, because the gaps stay white.
    EXPECT_GT(redPixelsOnRow(fmPDFDocumentCreate->drawingSurface(), 200, 10, 400), 150);
}

TEST_F(DesignWindows, ALandscapeDesignOpenedFromTheListIsSavedLandscape) {
    writeFile("Documents/Wide.qvt", "[HEADER],Landscape\r\nBOX,LINES,10,10,200,100,DASHED,1,0\r\n");
    open();
    showEditor();
    // Quote sorts before Wide, so it is open first and the click really has to change the design.
    ASSERT_EQ(designs().asString("Name"), "Quote");
    clickDesign("Wide");
    ASSERT_EQ(designs().asString("Name"), "Wide");
    EXPECT_EQ(designs().asString("PageOrientation"), "1");
    // The orientation has to reach the radio group as well as the table, since saving after a
    // portrait design must not carry portrait over.
    EXPECT_EQ(editor().rgPageOrientation->ItemIndex(), 1);
    EXPECT_EQ(page().size(), QSize(1122, 794));

    typeComment("Wide pages");
    dialogs().expectMessage(mbOK, "Sucessfully saved");
    // Posting the row also writes the design file, which is why the success message is expected
    // here without the Save button.
    clickDesignButton(editor().dnDocumentDesignFiles->actPost);
    dialogs().verifyAllUsed();
    EXPECT_EQ(readFile("Documents/Wide.qvt"), QByteArray("// Wide pages\r\n"
                                                         "[HEADER],Landscape\r\n"
                                                         "BOX,LINES,10,10,200,100,DASHED,1,0\r\n"));
    // Back to the portrait design and again to the landscape one, which stays landscape.
    clickDesign("Quote");
    // The page must turn back to portrait, so that the landscape check after it cannot pass on a
    // leftover state.
    EXPECT_EQ(page().size(), QSize(794, 1122));
    clickDesign("Wide");
    EXPECT_EQ(designs().asString("PageOrientation"), "1");
    editor().hide();
}

// The fourth line holds "6OO" with two letters O where a number belongs. Reading stops there, and
// the later THANKS item never reaches the table.
TEST_F(DesignWindows, ADesignReadInPartNamesItsLineAndIsNotSavedUnasked) {
    const QByteArray broken = "// Broken\r\n"
                              "[HEADER]\r\n"
                              "TITLE,TEXT,40,30,Arial,12,[BOLD ],0,0,Quote\r\n"
                              "RULE,LINES,100,300,6OO,300,SOLID,3,255\r\n"
                              "THANKS,TEXT,40,1000,Arial,10,[],0,0,Thank you\r\n";
    writeFile("Documents/Broken.qvt", broken);
    dialogs().expectMessageText(mbOK,
                                "Document Design file : \n\nDocuments/Broken.qvt\n\nLine 4 : "
                                "'6OO' is not a valid integer value\n\nThe items from this line "
                                "on were not read.");
    open(); // the first design of the list is opened
    dialogs().verifyAllUsed();
    ASSERT_EQ(designs().asString("Name"), "Broken");
    // TITLE and the partly read RULE: the item that failed stays in the table with the values read
    // before the bad one.
    EXPECT_EQ(items().recordCount(), 2);
    showEditor();

    // Post: asked first, and No keeps the file and the editor as they are.
    typeComment(" file");
    dialogs().expectMessage(mbNo, "was read only up to line 4");
    clickDesignButton(editor().dnDocumentDesignFiles->actPost);
    dialogs().verifyAllUsed();
    EXPECT_EQ(readFile("Documents/Broken.qvt"), broken);
    EXPECT_EQ(items().recordCount(), 2);

    // Save: asked again; Yes writes what was read.
    window_mouse::click(
        editor().dnDocumentDesignFiles->buttonOf(editor().dnDocumentDesignFiles->actEdit),
        QPoint(5, 5));
    ASSERT_EQ(designs().state(), TableState::Edit);
    // Two messages from one click, in this order: the question first, and the success message only
    // after Yes.
    dialogs().expectMessage(mbYes, "Saving it now leaves out every item from that line on");
    dialogs().expectMessage(mbOK, "Sucessfully saved");
    clickDesignButton(editor().dnDocumentDesignFiles->actPost);
    dialogs().verifyAllUsed();
    // The typed comment outlived the earlier No. RULE keeps 100,300 from before the bad value, its
    // later numbers are written as 0, and THANKS is gone from the file.
    EXPECT_EQ(readFile("Documents/Broken.qvt"),
              QByteArray("// Broken file\r\n"
                         "[HEADER]\r\n"
                         "TITLE,TEXT,40,30,Arial,12,[BOLD ],0,0,Quote\r\n"
                         "RULE,LINES,100,300,0,0,SOLID,0,0\r\n"));
    editor().hide();
}

// Changes a property of one item and leaves its row without posting; the change must be kept by
// the move and reach the file.
TEST_F(DesignWindows, AnItemLeftInTheItemGridKeepsItsPropertyChanges) {
    open();
    showEditor();
    user::showTab(editor().pcDocumentDesigns, editor().tsDocumentEdit);
    ASSERT_EQ(items().asString("ItemName"), "TITLE");
    QCheckBox* bold = editor().cbDocItemFontBold;
    ASSERT_TRUE(bold->isChecked());
    // Aimed at the tick box at the left edge, since the middle of a wide check box may lie beyond
    // its caption.
    window_mouse::click(bold, QPoint(8, bold->height() / 2));
    ASSERT_FALSE(bold->isChecked());
    // The change is still pending in the row at this point, which is what makes the next click a
    // real test.
    ASSERT_EQ(items().state(), TableState::Edit);

    clickRow(editor().dgDocumentItems, "RULE");
    ASSERT_EQ(items().asString("ItemName"), "RULE");
    EXPECT_TRUE(editor().btSaveDesign->isEnabled());
    dialogs().expectMessage(mbOK, "Sucessfully saved");
    QTest::mouseClick(editor().btSaveDesign, Qt::LeftButton);
    dialogs().verifyAllUsed();
    // Only TITLE's style changed, from [BOLD ] to []. RULE, current at the time of saving, must
    // not have picked up anything from it.
    EXPECT_EQ(readFile("Documents/Quote.qvt"),
              QByteArray("// The quote\r\n"
                         "[HEADER]\r\n"
                         "TITLE,TEXT,40,30,Arial,12,[],0,0,#ClientName\r\n"
                         "RULE,LINES,100,300,600,300,SOLID,3,255\r\n"));
    editor().hide();
}

TEST_F(DesignWindows, ItsOwnMessagesBringNoChangedWarningAndItFitsTheScreen) {
    open();
    // The settings window keeps its "Open Document Design" button hidden: clicked by code.
    fmComponentView->btOpenDocumentDesign->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor()));
    const QRect room = editor().screen()->availableGeometry();
    // frameGeometry includes the title bar and borders, and availableGeometry leaves out space
    // taken by the desktop's own bars, so the whole window has to be reachable.
    EXPECT_TRUE(room.contains(editor().frameGeometry()));
    editor().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    // The window system gives the focus back to the editor when a box of its own closes.
    const auto backToTheEditor = [this] {
        editor().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    };
    user::showTab(editor().pcDocumentDesigns, editor().tsDocumentEdit);
    // The text page's captions are whole.
    for (QWidget* w : editor().tsDocItemText->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* box = qobject_cast<QCheckBox*>(w);
        // Passes over widgets that carry no caption and those hidden on this page. isVisibleTo
        // asks about the page alone, so it also works if the page itself is not showing.
        if ((!label && !box) || !w->isVisibleTo(editor().tsDocItemText))
            continue;
        SCOPED_TRACE((label ? label->text() : box->text()).toStdString());
        // A label or check box narrower than its size hint would cut its caption.
        EXPECT_GE(w->width(), w->sizeHint().width());
        EXPECT_TRUE(editor().tsDocItemText->rect().contains(
            QRect(w->mapTo(editor().tsDocItemText, QPoint()), w->size())));
    }
    ASSERT_EQ(items().asString("ItemName"), "TITLE");
    screenshotOnRequest(&editor(), "design_editor_text_item");
    // Makes an unsaved change, without which leaving the editor would have nothing to warn about.
    window_mouse::click(editor().cbDocItemFontItalic, QPoint(5, 5));
    ASSERT_TRUE(editor().btSaveDesign->isEnabled());

    // The editor's own questions and messages take the focus from it as boxes of their own:
    // none of them is covered by the warning about leaving unsaved changes.
    dialogs().showMessagesAsWindows();
    dialogs().expectMessage(mbNo, "Ok to delete the TEXT item");
    window_mouse::click(editor().btDeleteItem, QPoint(5, 5));
    dialogs().verifyAllUsed();
    // No to the deletion must leave the earlier change unsaved, so the save that follows is also
    // tested with something to lose.
    ASSERT_TRUE(editor().btSaveDesign->isEnabled());
    backToTheEditor();
    dialogs().expectMessage(mbOK, "Sucessfully saved");
    window_mouse::click(editor().btSaveDesign, QPoint(5, 5));
    dialogs().verifyAllUsed();
    EXPECT_FALSE(editor().btSaveDesign->isEnabled());
    backToTheEditor();

    // Leaving the editor for another window with changes unsaved still warns.
    window_mouse::click(editor().cbDocItemFontItalic, QPoint(5, 5));
    ASSERT_TRUE(editor().btSaveDesign->isEnabled());
    dialogs().expectMessage(mbOK, "has been changed");
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    // The loss of focus arrives through the event loop, not within activateWindow(), so the test
    // waits until the warning has used up its answer.
    EXPECT_TRUE(QTest::qWaitFor([this] { return dialogs().pendingAnswers() == 0; }));
    dialogs().verifyAllUsed();
    editor().hide();
}

TEST_F(DesignWindows, TheNavigatorsShowTheirOwnButtons) {
    open();
    // Whole lists are compared, so an extra, missing or reordered button fails as well as a wrong
    // hint.
    EXPECT_EQ(grid_checks::shownButtonHints(editor().dnDocumentDesignFiles),
              (QStringList{"Add Document", "Edit record", "Post edit", "Cancel Changes"}));
    EXPECT_EQ(grid_checks::shownButtonHints(editor().dnItemSpecs),
              (QStringList{"Add Item", "Save Changes", "Cancel Changes"}));
}
