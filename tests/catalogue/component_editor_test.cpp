// The component editor window on the starter suite: its layouts, close checks and saving on
// hide, the details page, deleting types and symbols, and the calculator page.
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "common/number_text.h"
#include "platform/table/db_grid.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"

#include "catalogue/palette_category_bar.h"
#include "platform/table/table_field.h"
#include "support/grid_checks.h"
#include "support/grid_input.h"
#include "support/page_buttons.h"
#include "support/qt_warnings.h"
#include "support/screenshot_on_request.h"
#include "support/test_rows.h"
#include "support/window_focus.h"
#include "support/window_mouse.h"

#include "component_editor_fixture.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

namespace {

// Makes current the first cost item that the bill of materials does not list yet; false when it
// lists them all.
bool moveToACostItemNotIn(VirtualTable* items, VirtualTable* bom) {
    for (items->first(); !items->eof(); items->next())
        if (!bom->locate("SubComponentID", items->asString("SubComponentID")))
            return true;
    return false;
}

class ComponentEditor : public ComponentEditorFixture {
protected:
    // A button of the editor clicked, the pages that hold it turned to first.
    static void press(QAbstractButton* button) {
        user::bringIntoSight(button);
        user::click(button);
    }
    void setPrice(const char* price) {
        m->vtComponents->edit();
        Currency c;
        ASSERT_TRUE(TryStrToCurr(price, c));
        m->vtComponents->fieldByName("StandardRate").setAsCurrency(c);
        m->vtComponents->post();
    }
    // The main window on the screen with the suite loaded, as after its first activation.
    void showMainWindow() {
        withoutQtWarningCheck([this] {
            m->resize(1400, 900);
            m->show();
            QCoreApplication::processEvents();
        });
    }
    // The Comp. Calc. command of the toolbar for the type chosen on the palette.
    void openCalculator(int type) {
        chooseOnPalette(type);
        QTest::mouseClick(m->btComponentCalculator, Qt::LeftButton);
        ASSERT_TRUE(e->isVisible());
        ASSERT_EQ(e->pcComponentTools->currentWidget(), e->tsComponentCalculator);
        QCoreApplication::processEvents();
    }
    // The view codes the calculator's bill-of-materials grid shows.
    QStringList bomGridCodes() {
        QAbstractItemModel* model = e->dgSubComponentsBOM->model();
        const int column = e->dgSubComponentsBOM->tableModel()->columnOf("SubComponentIDView");
        QStringList codes;
        for (int row = 0; row < model->rowCount(); ++row)
            codes.append(model->index(row, column).data().toString());
        return codes;
    }
    // A click on a cost item's row of the cost item grid.
    void clickCostItem(const QString& view) {
        TCRDBGrid* grid = e->dgSubComponentsDefinition;
        QAbstractItemModel* model = grid->model();
        const int column = grid->tableModel()->columnOf("SubComponentIDView");
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex at = model->index(row, column);
            if (at.data().toString() != view)
                continue;
            grid->scrollTo(at);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
            ASSERT_EQ(m->vtSubComponents->asString("SubComponentIDView"), view);
            return;
        }
        FAIL() << "no cost item " << view.toStdString();
    }
    // The view codes of one type's bill-of-materials lines in the saved suite file.
    QStringList savedBOMCodes(int type) {
        const QStringList lines =
            QString::fromLatin1(readFile("Components/Components.txt")).split("\r\n");
        QStringList codes;
        bool inBOM = false;
        for (const QString& line : lines) {
            if (line.startsWith('~')) {
                inBOM = line == "~SubComponentsBOM~";
                continue;
            }
            if (inBOM && line.section(',', 0, 0) == QString::number(type))
                codes.append(line.section(',', 1, 1));
        }
        return codes;
    }
    // The first cost item (in view-code order) that the type's lines do not hold yet.
    QString costItemNotIn(const QStringList& codes) {
        VirtualTable* items = m->vtSubComponents;
        const TableField view(*items, "SubComponentIDView");
        for (int row = 0; row < items->recordCount(); ++row)
            if (!codes.contains(view.textAt(*items, row)))
                return view.textAt(*items, row);
        return QString();
    }
    static QStringList itemsOf(const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        return items;
    }
    // Moves through a dropped-down list with the arrow keys to an entry and takes it with Enter.
    static void pickWithKeys(QAbstractItemView* list, const QString& entry) {
        ASSERT_TRUE(list->isVisible());
        for (int i = 0; i < 5 && list->currentIndex().data().toString() != entry; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex().data().toString(), entry);
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_FALSE(list->isVisible());
    }
    // The editor's close button: with catalogue changes the suite is written and read again.
    void closeEditorSavingTheSuite() {
        ASSERT_GT(m->vtComponents->Tag, 0);
        QTest::mouseClick(e->btComponentEditClose, Qt::LeftButton);
        ASSERT_FALSE(e->isVisible());
        ASSERT_EQ(m->vtComponents->Tag, 0);
    }
};

} // namespace

TEST_F(ComponentEditor, LayoutsFollowTheButtonsAndThePalette) {
    editType(1031);
    EXPECT_EQ(code(), "CIF");
    EXPECT_EQ(e->width(), 1250);
    EXPECT_FALSE(e->pcComponentTools->isHidden());
    EXPECT_EQ(e->pcComponentTools->x(), 520);
    EXPECT_EQ(e->btHelp->Tag, 2);

    e->SetWindowConfiguration("L-F");
    EXPECT_EQ(e->pcComponentData->currentWidget(), e->tsComponentListLeft);
    EXPECT_EQ(e->btShowComponentList->text(), "Show  Component List / Icon Designer / Calculator");
    user::click(e->btShowComponentList);
    EXPECT_EQ(code(), "C-F");
    EXPECT_EQ(e->pcComponentData->currentWidget(), e->tsComponentDetails);
    EXPECT_TRUE(e->pcComponentTools->isHidden());
    EXPECT_EQ(e->width(), 520);
    EXPECT_EQ(e->btHelp->Tag, 0);
    user::click(e->btShowComponentList);
    EXPECT_EQ(code(), "CLF");
    EXPECT_EQ(e->btShowComponentList->text(), "Hide  Component List / Icon Designer / Calculator");

    // A palette button pressed in the supplier layout switches to details and list.
    e->SetWindowConfiguration("SPV");
    EXPECT_FALSE(e->btMaxMinForm->isHidden());
    auto* button = m->findChild<TSpeedButton*>("sb1033");
    ASSERT_NE(button, nullptr);
    // A click activates the main window, and the editor, losing the activation, closes: by code.
    m->sbSelectActiveComponentClick(button);
    EXPECT_EQ(code(), "CPF");
    EXPECT_EQ(e->pcComponentTools->currentWidget(), e->tsComponentListRight);
    EXPECT_EQ(m->vtComponents->asInteger("ComponentTypeID"), 1033);
    EXPECT_TRUE(e->btMaxMinForm->isHidden());

    // A code of no known form changes only what the first step sets.
    const int width = e->width();
    e->btHelp->Tag = 2;
    e->SetWindowConfiguration("XQZ");
    EXPECT_EQ(code(), "XQZ");
    EXPECT_EQ(e->btHelp->Tag, 0);
    EXPECT_EQ(e->width(), width);
    EXPECT_EQ(e->pcComponentTools->currentWidget(), e->tsComponentListRight);
}

TEST_F(ComponentEditor, EnlargingAndRestoringUsesTheStoredBounds) {
    m->resize(1500, 900);
    editType(1031);
    e->SetWindowConfiguration("S-V");
    const QRect before(e->pos(), e->size());
    user::click(e->btMaxMinForm);
    EXPECT_EQ(e->btMaxMinForm->text(), "Min Window");
    EXPECT_EQ(e->width(), m->width());
    EXPECT_EQ(e->lbRestoreWindowState->text(), QString(",%1,%2,%3,%4,")
                                                   .arg(before.y())
                                                   .arg(before.x())
                                                   .arg(before.width())
                                                   .arg(before.height()));
    user::click(e->btMaxMinForm);
    EXPECT_EQ(e->size(), before.size());
    EXPECT_EQ(e->btMaxMinForm->Tag, 0);
}

TEST_F(ComponentEditor, CloseAsksOnceAboutAnEmptyNewComponent) {
    const int rows = m->vtComponents->recordCount();
    showMainWindow();
    dialogs().expectMessageText(mbYes, "Ok to Add a New Component ?");
    user::click(m->btAddComponent);
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(m->vtComponents->state(), TableState::Insert);
    EXPECT_EQ(e->btHelp->Tag, 1);
    // One question: the deactivation that the hiding causes asks nothing more.
    dialogs().expectMessageText(mbYes, "Ok to Cancel Addition of New Component ?");
    user::click(e->btComponentEditClose);
    EXPECT_FALSE(e->isVisible());
    // A deactivation arriving after the close, as a desktop may send one, asks nothing again.
    e->FormDeactivate();
    EXPECT_EQ(m->vtComponents->state(), TableState::Browse);
    EXPECT_EQ(m->vtComponents->recordCount(), rows);
    EXPECT_EQ(dialogs().shown().size(), 2);
}

TEST_F(ComponentEditor, AnUnsavedEditKeepsTheWindowOpen) {
    showMainWindow();
    editType(1031);
    ASSERT_TRUE(window_focus::makeActive(e));
    // Typed at the end of the description, after a click into it.
    user::click(e->edComponentDescription);
    user::key(Qt::Key_End);
    user::keys("Socket, double");
    EXPECT_EQ(e->edComponentDescription->text(), "Data PointSocket  double");
    EXPECT_EQ(m->vtComponents->state(), TableState::Edit);
    EXPECT_TRUE(e->btSaveComponentChanges->isEnabled());
    dialogs().expectMessageText(mbOK, "Component changes have not been saved ... \n\n"
                                      "Click [Save Changes] or [Delete Component]");
    // The user turns to the main window once: the editor asks and takes the activation back.
    const auto asked = dialogs().shown().size();
    m->activateWindow();
    ASSERT_TRUE(waitFor([this, asked] { return dialogs().shown().size() > asked; }, 5000));
    ASSERT_TRUE(waitFor([this] { return e->isActiveWindow(); }, 5000));
    EXPECT_TRUE(e->isVisible());
    // Clearing the price shows 0.00 at once.
    user::type(e->edStandardRate, "5", false);
    user::key(Qt::Key_Backspace);
    EXPECT_EQ(e->edStandardRate->text(), "0.00");
    user::click(e->btSaveComponentChanges);
    EXPECT_EQ(m->vtComponents->state(), TableState::Browse);
    EXPECT_EQ(m->vtComponents->asString("ComponentDescription"), "Data PointSocket  double");
}

TEST_F(ComponentEditor, HidingWithChangesWritesTheSuite) {
    editType(1031);
    setPrice("81.25");
    ASSERT_GT(m->vtComponents->Tag, 0);
    user::click(e->btComponentEditClose);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(m->vtComponents->Tag, 0);
    EXPECT_TRUE(
        readFile("Components/Components.txt").contains("1031,Data Point,Data Point.bmp,81.25"));
}

TEST_F(ComponentEditor, ReloadPendingRefusesTheSaveAndWarnsAtExit) {
    editType(1031);
    setPrice("81.25");
    const QByteArray before = readFile("Components/Components.txt");
    fmReloadComponetSuite->Tag = 1;
    dialogs().expectMessageText(mbOK, "Cannot save Component Data as another\nuser has "
                                      "previously saved Component changes");
    user::click(e->btComponentEditClose);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(readFile("Components/Components.txt"), before);
    EXPECT_GT(m->vtComponents->Tag, 0);

    dialogs().expectMessage(mbNo, "your Component changes will be lost");
    EXPECT_FALSE(m->ConfirmExitWithUnsavedComponents());
    fmReloadComponetSuite->Tag = 0;
    EXPECT_TRUE(m->ConfirmExitWithUnsavedComponents());
}

// The program closed (its close box) while the editor is open: the editor's close checks come
// first, an unfinished edit keeps both open, and once everything asked has been agreed to, the
// editor's closing saves the suite.
TEST_F(ComponentEditor, ClosingTheProgramRunsTheEditorsChecksAndSavesItsChanges) {
    showMainWindow();
    editType(1031);
    user::click(e->edComponentDescription);
    user::key(Qt::Key_End);
    user::keys("s");
    ASSERT_EQ(m->vtComponents->state(), TableState::Edit);
    int closed = 0;
    QObject::connect(m, &TfmMainForm::programClosed, [&] { ++closed; });
    dialogs().expectMessageText(mbOK, "Component changes have not been saved ... \n\n"
                                      "Click [Save Changes] or [Delete Component]");
    EXPECT_FALSE(m->close());
    dialogs().verifyAllUsed();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(m->vtComponents->state(), TableState::Edit);

    user::click(e->btSaveComponentChanges);
    ASSERT_GT(m->vtComponents->Tag, 0);
    EXPECT_TRUE(m->close());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(readFile("Components/Components.txt").contains("1031,Data Points,"));
}

// An answer given at the exit gives nothing up while a later question can still keep the program
// open: the empty new component the user agreed to cancel stays until the program closes.
TEST_F(ComponentEditor, AtTheExitANewComponentIsGivenUpOnlyWhenTheProgramCloses) {
    const int rows = m->vtComponents->recordCount();
    showMainWindow();
    user::set(m->edProjectName, "Smith");
    ASSERT_GT(m->Tag, 0);
    dialogs().expectMessageText(mbYes, "Ok to Add a New Component ?");
    user::click(m->btAddComponent);
    ASSERT_TRUE(e->isVisible());
    ASSERT_EQ(m->vtComponents->state(), TableState::Insert);
    int closed = 0;
    QObject::connect(m, &TfmMainForm::programClosed, [&] { ++closed; });
    const QString cancelNew = "Ok to Cancel Addition of New Component ?";
    dialogs().expectMessageText(mbYes, cancelNew);
    dialogs().expectMessage(mbNo, "Project : Smith - changes not saved");
    EXPECT_FALSE(m->close());
    dialogs().verifyAllUsed();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(m->vtComponents->state(), TableState::Insert);

    dialogs().expectMessageText(mbYes, cancelNew);
    dialogs().expectMessage(mbYes, "Project : Smith - changes not saved");
    EXPECT_TRUE(m->close());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(m->vtComponents->state(), TableState::Browse);
    EXPECT_EQ(m->vtComponents->recordCount(), rows);
}

// Two group users on one suite. The suite was written an hour before this user's program read it;
// the other user's save gives it the time of a later minute.
class GroupUsersEditor : public ComponentEditor {
protected:
    void SetUp() override {
        ComponentEditor::SetUp();
        m->RunWithParameter = true;
        setSuiteTime(QDateTime::currentDateTime().addSecs(-3600));
        m->ClearComponentSuite();
        m->LoadComponentSuite();
    }
    void setSuiteTime(const QDateTime& time) {
        QFile suite(pathOf("Components/Components.txt"));
        ASSERT_TRUE(suite.open(QIODevice::ReadWrite));
        ASSERT_TRUE(suite.setFileTime(time, QFileDevice::FileModificationTime));
    }
    // The price of the type typed in the editor and saved, then the editor closed.
    void savePrice(const QString& price) {
        user::type(e->edStandardRate, price);
        user::click(e->btSaveComponentChanges);
        ASSERT_GT(m->vtComponents->Tag, 0);
        user::click(e->btComponentEditClose);
        EXPECT_FALSE(e->isVisible());
    }
};

TEST_F(GroupUsersEditor, TheSaveLooksAtTheFileFirstAndLeavesTheOtherUsersSuite) {
    editType(1031);
    user::type(e->edStandardRate, "81.25");
    user::click(e->btSaveComponentChanges);
    // The other user saves the rate 77 before this one closes the editor.
    QByteArray theirs = readFile("Components/Components.txt");
    theirs.replace("DATA,1031,Data Point,Data Point.bmp,75,",
                   "DATA,1031,Data Point,Data Point.bmp,77,");
    writeFile("Components/Components.txt", theirs);
    setSuiteTime(QDateTime::currentDateTime().addSecs(60));
    dialogs().expectMessageText(mbOK, "Cannot save Component Data as another\nuser has "
                                      "previously saved Component changes");
    user::click(e->btComponentEditClose);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(readFile("Components/Components.txt"), theirs);
    EXPECT_TRUE(fmReloadComponetSuite->isVisible());
    EXPECT_EQ(fmReloadComponetSuite->Tag, 1);
    EXPECT_GT(m->vtComponents->Tag, 0) << "the edit stays in memory";
    fmReloadComponetSuite->hide();
}

TEST_F(GroupUsersEditor, TheUsersOwnSavesOfferNoReloadAndEachIsWritten) {
    for (const char* price : {"81.25", "82.5"}) {
        SCOPED_TRACE(price);
        editType(1031);
        savePrice(price);
        EXPECT_FALSE(fmReloadComponetSuite->isVisible());
        EXPECT_EQ(fmReloadComponetSuite->Tag, 0);
        EXPECT_EQ(m->vtComponents->Tag, 0);
        EXPECT_TRUE(
            readFile("Components/Components.txt")
                .contains(QByteArray("DATA,1031,Data Point,Data Point.bmp,") + price + ","));
        // The user turns to another palette page: nothing is offered for their own file.
        user::turnTo(m->pcComponents, m->pcComponents->widget(1));
        EXPECT_FALSE(fmReloadComponetSuite->isVisible());
    }
}

TEST_F(ComponentEditor, OnlyTypesFrom1000CanBeDeleted) {
    editType(1031);
    struct Case {
        const char* name;
        int type;
        bool deletable;
    } cases[] = {{"reserved", 902, false},
                 {"999", 999, false},
                 {"1000", 1000, true},
                 {"starter", 1033, true}};
    test_rows::add(*m->vtComponents, test_rows::Type{.ComponentTypeID = 999});
    test_rows::add(*m->vtComponents, test_rows::Type{.ComponentTypeID = 1000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", c.type));
        EXPECT_EQ(!e->btDeleteComponent->isHidden(), c.deletable);
    }
}

TEST_F(ComponentEditor, DeletingATypeKeepsASymbolAnotherTypeShows) {
    chooseSymbolManagement(0);
    editType(1033);
    m->vtComponents->edit();
    m->vtComponents->setValue("GlyphImageFile", "Data Point.bmp");
    m->vtComponents->post();
    dialogs().expectMessage(mbYes, "Component:  Phone Point");
    press(e->btDeleteComponent);
    EXPECT_TRUE(exists("Components/Data Point.bmp"));
    EXPECT_FALSE(m->vtComponents->locate("ComponentTypeID", 1033));
    EXPECT_EQ(e->pcComponentData->currentWidget(), e->tsComponentListLeft);

    ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", 1031));
    dialogs().expectMessage(mbYes, "Component:  Data Point");
    press(e->btDeleteComponent);
    EXPECT_FALSE(exists("Components/Data Point.bmp"));

    // With user-managed symbols the file stays: the editor closed (the suite saved), the mode
    // chosen in "Tools and Settings", the editor opened again on another type.
    closeEditorSavingTheSuite();
    chooseSymbolManagement(1);
    editType(1032);
    // Shown, the editor is made active as the window system makes it: its fields show then.
    ASSERT_TRUE(window_focus::makeActive(e));
    const QString glyph = m->vtComponents->asString("GlyphImageFile");
    ASSERT_TRUE(exists("Components/" + glyph));
    dialogs().expectMessage(mbYes, "Are you sure you want to delete this component ?");
    press(e->btDeleteComponent);
    EXPECT_FALSE(m->vtComponents->locate("ComponentTypeID", 1032));
    EXPECT_TRUE(exists("Components/" + glyph));
}

TEST_F(ComponentEditor, DeletingATypeNeverRemovesAFileOutsideTheSymbolFolder) {
    chooseSymbolManagement(0);
    ASSERT_TRUE(writeFile("Projects/Victim Job 2025-01-01.TXT", "project"));
    ASSERT_TRUE(writeFile("Projects/Linked Job.TXT", "project"));
    ASSERT_TRUE(
        QFile::link(pathOf("Projects/Linked Job.TXT"), pathOf("Components/Linked Job.bmp")));
    const struct {
        const char* name;
        int type;
        QString glyph;
        const char* description;
    } cases[] = {
        {"a name that climbs out", 1033, "..\\Projects\\Victim Job 2025-01-01.TXT", "Phone Point"},
        {"a link in the folder: the link goes, not its target", 1032, "Linked Job.bmp", "TV Point"},
    };
    editType(1033);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", c.type));
        m->vtComponents->edit();
        m->vtComponents->setValue("GlyphImageFile", c.glyph);
        m->vtComponents->post();
        dialogs().expectMessage(mbYes, QString("Component:  ") + c.description);
        press(e->btDeleteComponent);
        EXPECT_FALSE(m->vtComponents->locate("ComponentTypeID", c.type));
    }
    EXPECT_EQ(readFile("Projects/Victim Job 2025-01-01.TXT"), "project");
    EXPECT_EQ(readFile("Projects/Linked Job.TXT"), "project");
    EXPECT_FALSE(QFileInfo(pathOf("Components/Linked Job.bmp")).isSymLink());
}

TEST_F(ComponentEditor, SymbolListsAndDeletingASymbolFile) {
    writeFile("Components/Image.bmp", "BM");
    editType(1031);
    ASSERT_EQ(e->cbImageFiles->count(), e->cbFindLimageFile->count());
    EXPECT_EQ(e->cbImageFiles->findText("Image"), -1);
    EXPECT_EQ(e->cbImageFiles->findText("Default Component Image"), -1);
    EXPECT_EQ(e->cbImageFiles->currentText(), "Data Point");
    const int before = e->cbImageFiles->count();

    user::choose(e->cbFindLimageFile, "Data Point");
    EXPECT_TRUE(e->btDeleteImageFile->isEnabled());
    m->vtComponents->first();
    dialogs().expectMessageText(mbYes, "Image used for Component: Data Point\n\n"
                                       "Ok to delete the Image File: Data Point.bmp ?");
    user::click(e->btDeleteImageFile);
    EXPECT_EQ(m->vtComponents->asInteger("ComponentTypeID"), 1031);
    EXPECT_FALSE(exists("Components/Data Point.bmp"));
    EXPECT_EQ(e->cbImageFiles->count(), before - 1);
}

TEST_F(ComponentEditor, ALinkOtherThanWebOrMailIsNotOpened) {
    editType(1031);
    m->vtComponents->edit();
    m->vtComponents->setValue("URL", "file:///etc/passwd");
    m->vtComponents->post();
    dialogs().expectMessage(mbOK, "Only http, https and mailto links are opened.");
    press(e->btTestComponentURL);
    m->vtComponents->edit();
    m->vtComponents->setValue("URL", "");
    m->vtComponents->post();
    press(e->btTestComponentURL); // an empty link does nothing
}

// Takes the addresses the desktop is asked to open, in place of the mail program.
class OpenedAddresses : public QObject {
    Q_OBJECT
public:
    explicit OpenedAddresses(const QString& scheme) : scheme_(scheme) {
        QDesktopServices::setUrlHandler(scheme_, this, "open");
    }
    ~OpenedAddresses() override { QDesktopServices::unsetUrlHandler(scheme_); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }

private:
    QString scheme_;
};

TEST_F(ComponentEditor, AMailLinkOpensWithoutTheFilesItWouldAttach) {
    editType(1031);
    OpenedAddresses mail("mailto");
    m->vtComponents->edit();
    m->vtComponents->setValue("URL", "mailto:sales@example.com?subject=Lights&attach=~/.ssh/id_rsa"
                                     "&Attachment=%2Fetc%2Fshadow&body=Hi");
    m->vtComponents->post();
    press(e->btTestComponentURL);
    ASSERT_EQ(mail.opened.size(), 1);
    EXPECT_EQ(mail.opened[0].toString(QUrl::FullyEncoded),
              "mailto:sales@example.com?subject=Lights&body=Hi");
}

TEST_F(ComponentEditor, CalculatorAddsLinesOnceAndPricesTheComponent) {
    showMainWindow();
    openCalculator(1031);
    EXPECT_EQ(code(), "CCF");
    EXPECT_EQ(e->pcComponentTools->currentWidget(), e->tsComponentCalculator);
    VirtualTable* bom = m->vtSubComponentsBOM;
    const int lines = bom->recordCount();
    for (bom->first(); !bom->eof(); bom->next())
        EXPECT_EQ(bom->asInteger("ComponentTypeID"), 1031);

    // A cost item not yet in the list goes in once.
    VirtualTable* items = m->vtSubComponents;
    ASSERT_TRUE(moveToACostItemNotIn(items, bom));
    const QString view = items->asString("SubComponentIDView");
    user::click(e->btAddToBOM);
    EXPECT_EQ(bom->recordCount(), lines + 1);
    EXPECT_EQ(bom->asString("SubComponentIDView"), view);
    ASSERT_TRUE(items->locate("SubComponentIDView", view));
    dialogs().expectMessage(mbOK, "Already included in Component Calculation for\nData Point");
    user::click(e->btAddToBOM);
    EXPECT_EQ(bom->recordCount(), lines + 1);

    ASSERT_TRUE(e->btUpdatePriceFromCalculator->isEnabled());
    const Currency total = e->componentBOMTotal();
    user::click(e->btUpdatePriceFromCalculator);
    EXPECT_EQ(m->vtComponents->asCurrency("StandardRate"), total);
    EXPECT_EQ(e->lbComponentBOMTotal->text(), formatMoney(total));

    // Every price already from its lines: nothing more to update.
    dialogs().expectMessage(mbYes, "UPDATE ALL COMPONENT PRICES");
    dialogs().expectMessage(mbOK, "Component Prices updated");
    user::click(e->btComponentRePriceFromBOM);
    dialogs().expectMessage(mbYes, "UPDATE ALL COMPONENT PRICES");
    dialogs().expectMessage(mbOK, "\n\n0 of ");
    user::click(e->btComponentRePriceFromBOM);
}

// A catalogue change made while the type is in edit (here a cost item's buy price) leaves Save
// Changes usable: Close asks for it, and it saves the type so that Close then closes.
TEST_F(ComponentEditor, ACatalogueChangeWhileTheTypeIsInEditKeepsSaveChangesUsable) {
    showMainWindow();
    openCalculator(1031);
    ASSERT_TRUE(e->edComponentDescription->isVisible());
    user::click(e->edComponentDescription);
    user::key(Qt::Key_End);
    user::keys(" 2");
    ASSERT_EQ(m->vtComponents->state(), TableState::Edit);
    ASSERT_TRUE(e->btSaveComponentChanges->isEnabled());
    TCRDBGrid* items = e->dgSubComponentsDefinition;
    const int row = items->tableModel()->currentRow();
    ASSERT_GE(row, 0);
    user::typeInCell(items, row, "SubComponentUnitCost", "12.5");
    if (m->vtSubComponents->state() != TableState::Browse)
        user::navigate(e->dnSubComponentsDefinition, e->dnSubComponentsDefinition->actPost);
    ASSERT_EQ(m->vtSubComponents->state(), TableState::Browse);
    ASSERT_EQ(m->vtComponents->state(), TableState::Edit);
    EXPECT_TRUE(e->btSaveComponentChanges->isEnabled());
    dialogs().expectMessageText(mbOK, "Component changes have not been saved ... \n\n"
                                      "Click [Save Changes] or [Delete Component]");
    user::click(e->btComponentEditClose);
    dialogs().verifyAllUsed();
    ASSERT_TRUE(e->isVisible());
    user::click(e->btSaveComponentChanges);
    EXPECT_EQ(m->vtComponents->state(), TableState::Browse);
    EXPECT_EQ(m->vtComponents->asString("ComponentDescription"), "Data Point 2");
    user::click(e->btComponentEditClose);
    EXPECT_FALSE(e->isVisible());
}

// The line a cost item adds is the current line of the bill-of-materials grid once the click has
// been dealt with, so the user sees and edits it next.
TEST_F(ComponentEditor, TheAddedLineIsTheCurrentLineOfTheGrid) {
    showMainWindow();
    openCalculator(1031);
    VirtualTable* bom = m->vtSubComponentsBOM;
    ASSERT_GE(bom->recordCount(), 1);
    VirtualTable* items = m->vtSubComponents;
    ASSERT_TRUE(moveToACostItemNotIn(items, bom));
    const QString view = items->asString("SubComponentIDView");
    user::click(e->btAddToBOM);
    // Whatever the click left to the event loop has run.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(bom->asString("SubComponentIDView"), view);
    const QModelIndex current = e->dgSubComponentsBOM->currentIndex();
    ASSERT_TRUE(current.isValid());
    ASSERT_LT(current.row(), bomGridCodes().size());
    EXPECT_EQ(bomGridCodes().at(current.row()), view);
    EXPECT_TRUE(e->dgSubComponentsBOM->viewport()->rect().intersects(
        e->dgSubComponentsBOM->visualRect(current)));
}

TEST_F(ComponentEditor, FilterAndSearchOfTheCostItems) {
    showMainWindow();
    openCalculator(1031);
    VirtualTable* items = m->vtSubComponents;
    const int all = items->recordCount();
    ASSERT_GT(e->cbCostItemCategoryFilter->count(), 1);
    EXPECT_EQ(e->cbCostItemCategoryFilter->itemText(0), " - Show All - ");
    items->first();
    const int used = e->cbCostItemCategoryFilter->findText(items->asString("SubComponentCategory"));
    ASSERT_GT(used, 0);
    user::choose(e->cbCostItemCategoryFilter, e->cbCostItemCategoryFilter->itemText(used));
    const QString category = e->cbCostItemCategoryFilter->currentText();
    ASSERT_GT(items->recordCount(), 0);
    EXPECT_LT(items->recordCount(), all);
    for (items->first(); !items->eof(); items->next())
        EXPECT_EQ(items->asString("SubComponentCategory"), category);
    EXPECT_TRUE(e->btCopyMarginToSelectedCategory->isEnabled());

    user::click(e->edCostItemSearch);
    user::key(Qt::Key_End);
    user::keys(items->asString("SubComponentDesc").left(4));
    EXPECT_EQ(e->cbCostItemCategoryFilter->currentIndex(), 0);
    EXPECT_GT(items->recordCount(), 0);
    user::type(e->edCostItemSearch, "");
    EXPECT_EQ(items->recordCount(), all);
    EXPECT_FALSE(e->btCopyMarginToSelectedCategory->isEnabled());
}

TEST_F(ComponentEditor, SampleCostItemsLoadWhenThereAreNone) {
    m->vtSubComponents->emptyTable();
    m->vtSubComponentsBOM->emptyTable();
    writeFile("Components/Sample Cost Items.txt", "C1,Cable,CABLE,m,1.25\r\nC2,Bad,X,each,abc\r\n"
                                                  "C3,Clip,SUNDRIES,each,0.5,20\r\n");
    editType(1031);
    ASSERT_TRUE(window_focus::makeActive(e));
    ASSERT_FALSE(e->btLoadSampleCostItems->isHidden());
    dialogs().expectMessage(mbOK, "An error occurred while reading the Sample Cost Item file\n\n"
                                  ",C2,Bad,X,each,abc,,,,");
    press(e->btLoadSampleCostItems);
    EXPECT_EQ(m->vtSubComponents->recordCount(), 2);
    ASSERT_TRUE(m->vtSubComponents->locate("SubComponentID", "C1"));
    EXPECT_EQ(m->vtSubComponents->asFloat("SubComponentMarkupPercent"), 0.0);
    EXPECT_EQ(m->vtSubComponents->asString("SubComponentProductRange"), "");
    EXPECT_TRUE(m->vtSubComponentCategories->locate("SubComponentCategory", "SUNDRIES"));
    EXPECT_EQ(m->vtComponents->Tag, 1);
    EXPECT_TRUE(e->btLoadSampleCostItems->isHidden());
}

TEST_F(ComponentEditor, AfterASuiteSaveTheCalculatorShowsAndGuardsEachTypesLines) {
    showMainWindow();
    openCalculator(1031);
    const QStringList dataPoint = bomGridCodes();
    ASSERT_FALSE(dataPoint.isEmpty());
    EXPECT_EQ(dataPoint, savedBOMCodes(1031));
    const QString added = costItemNotIn(dataPoint);
    ASSERT_FALSE(added.isEmpty());
    clickCostItem(added);
    QTest::mouseClick(e->btAddToBOM, Qt::LeftButton);
    closeEditorSavingTheSuite();
    QStringList expected = dataPoint + QStringList{added};
    expected.sort();
    QStringList saved = savedBOMCodes(1031);
    saved.sort();
    EXPECT_EQ(saved, expected);

    // The calculator, opened on another type after the save, shows that type's lines.
    openCalculator(1001);
    const QStringList socket = savedBOMCodes(1001);
    ASSERT_FALSE(socket.isEmpty());
    EXPECT_EQ(bomGridCodes(), socket);

    // Back on the first type: its lines, and a cost item it holds is refused once more.
    openCalculator(1031);
    QStringList shown = bomGridCodes();
    shown.sort();
    EXPECT_EQ(shown, expected);
    clickCostItem(added);
    dialogs().expectMessage(mbOK, "Already included in Component Calculation for\nData Point");
    QTest::mouseClick(e->btAddToBOM, Qt::LeftButton);
    EXPECT_EQ(bomGridCodes().size(), expected.size());

    // A second save writes each of its lines once.
    const QString another = costItemNotIn(expected);
    clickCostItem(another);
    QTest::mouseClick(e->btAddToBOM, Qt::LeftButton);
    closeEditorSavingTheSuite();
    expected.append(another);
    expected.sort();
    saved = savedBOMCodes(1031);
    saved.sort();
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(savedBOMCodes(1001), socket);
    m->hide();
}

TEST_F(ComponentEditor, TheCompareRangeIsPickedFromTheSuitesRangesAndThePriceUpdateAsksInIt) {
    // Two cost items of a socket in the ranges ECO and PRO.
    QByteArray suite = readFile("Components/Components.txt");
    suite.replace("~SubComponents~\r\n",
                  "~SubComponents~\r\n"
                  "GPO-ECO,Socket outlet economy,FITTINGS,each,8,25,ECO\r\n"
                  "GPO-PRO,Socket outlet premium,FITTINGS,each,14,25,PRO\r\n");
    suite.replace("~SubComponentsBOM~\r\n",
                  "~SubComponentsBOM~\r\n1001,GPO-ECO,1,ECO\r\n1001,GPO-PRO,1,PRO\r\n");
    ASSERT_TRUE(writeFile("Components/Components.txt", suite));
    m->ClearComponentSuite();
    m->LoadComponentSuite();
    showMainWindow();
    QTabBar* plans = m->pcPlans->tabBar();
    QTest::mouseClick(plans, Qt::LeftButton, {},
                      plans->tabRect(m->pcPlans->indexOf(m->tsProjectDetails)).center());
    ASSERT_EQ(m->pcPlans->currentWidget(), m->tsProjectDetails);
    ASSERT_TRUE(m->plProductRangeControls->isVisible());
    TComboBox* box = m->cbProjectInfoSelectedProductRange;
    EXPECT_EQ(itemsOf(box), (QStringList{"ECO", "PRO"}));
    EXPECT_EQ(box->currentText(), "");
    EXPECT_EQ(m->lbProjectDetailsDefaultsProductRange->text(), "ECO");

    // With none chosen the update offers the box, dropped down; the keys pick a range.
    dialogs().expectMessageText(mbYes, "Do you want to select a Product Range ?");
    QTest::mouseClick(m->btUpdatePrices, Qt::LeftButton);
    pickWithKeys(box->view(), "PRO");
    EXPECT_EQ(box->currentText(), "PRO");
    EXPECT_EQ(m->lbProductRangeExtra->text(), "Extra: PRO");
    dialogs().expectMessageText(mbNo, "Ok to Update Placed Component Prices to current Component "
                                      "Prices ?\n\nAdjusted to Product Range: PRO");
    QTest::mouseClick(m->btUpdatePrices, Qt::LeftButton);

    // A suite save in the editor keeps the ranges listed and the range chosen.
    chooseOnPalette(1031);
    QTest::mouseClick(m->btEditComponent, Qt::LeftButton);
    ASSERT_TRUE(e->isVisible());
    setPrice("81.25");
    closeEditorSavingTheSuite();
    EXPECT_EQ(itemsOf(box), (QStringList{"ECO", "PRO"}));
    EXPECT_EQ(box->currentText(), "PRO");
    EXPECT_EQ(m->lbProductRangeExtra->text(), "Extra: PRO");

    // Blanked, the range is chosen again from the list the box's arrow drops down.
    QTest::mouseClick(m->btProductSelectionBlank, Qt::LeftButton);
    EXPECT_EQ(box->currentText(), "");
    EXPECT_TRUE(m->lbProductRangeExtra->text().isEmpty());
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    const QRect arrow =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    pickWithKeys(box->view(), "ECO");
    EXPECT_EQ(box->currentText(), "ECO");
    dialogs().expectMessageText(mbNo, "Ok to Update Placed Component Prices to current Component "
                                      "Prices ?\n\nAdjusted to Product Range: ECO");
    QTest::mouseClick(m->btUpdatePrices, Qt::LeftButton);
    m->hide();
}

TEST_F(ComponentEditor, TheSupplierPagesStayBesideEachOtherEnlargedAndRestored) {
    m->resize(1366, 740);
    editType(1031);
    e->SetWindowConfiguration("SPV");
    const auto apart = [this](const char* step) {
        SCOPED_TRACE(step);
        const QRect data = e->pcComponentData->geometry();
        const QRect prices = e->pcComponentTools->geometry();
        EXPECT_FALSE(data.intersects(prices));
        EXPECT_TRUE(e->rect().contains(data));
        EXPECT_TRUE(e->rect().contains(prices));
    };
    apart("as opened");
    window_mouse::click(e->btMaxMinForm, QPoint(10, 10));
    ASSERT_EQ(e->btMaxMinForm->text(), "Min Window");
    apart("enlarged");
    screenshotOnRequest(e, "supplier_layout_enlarged");
    // The supplier data widened with the window.
    EXPECT_EQ(e->pcComponentTools->geometry().right(), e->width() - 11);
    window_mouse::click(e->btSupplierDataWidth, QPoint(10, 10));
    window_mouse::click(e->btSupplierDataWidth, QPoint(10, 10));
    ASSERT_EQ(code(), "SPV");
    apart("enlarged, wide and narrow again");
    window_mouse::click(e->btMaxMinForm, QPoint(10, 10));
    ASSERT_EQ(e->btMaxMinForm->text(), "Max Window");
    apart("restored");
}

TEST_F(ComponentEditor, ALinkTypedInTheListIsSavedWithSaveChanges) {
    editType(1031);
    e->SetWindowConfiguration("CLF");
    TCRDBGrid* list = e->dgComponentsRight;
    ASSERT_TRUE(list->isVisible());
    const int row = m->vtComponents->recNo() - 1;
    list->scrollTo(list->model()->index(row, list->tableModel()->columnOf("URL")));
    grid_input::clickCell(list, row, "URL");
    grid_input::typeText("https://example.com/socket");
    // Back to the description of the same row: the link is in the row, not posted yet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(m->vtComponents->state(), TableState::Edit);
    ASSERT_TRUE(e->btSaveComponentChanges->isEnabled());
    window_mouse::click(e->btSaveComponentChanges, QPoint(10, 10));
    EXPECT_EQ(m->vtComponents->state(), TableState::Browse);
    EXPECT_EQ(m->vtComponents->asString("URL"), "https://example.com/socket");
    // Nothing is left for Close to ask about.
    window_mouse::click(e->btComponentEditClose, QPoint(10, 10));
    EXPECT_FALSE(e->isVisible());
}

TEST_F(ComponentEditor, TheNavigatorsShowTheirOwnButtons) {
    EXPECT_EQ(grid_checks::shownButtonHints(e->dnSubComponentsDefinition),
              (QStringList{"Add Cost Item", "Delete Cost Item", "Edit Cost Item", "Save Changes",
                           "Cancel Changes"}));
    EXPECT_EQ(grid_checks::shownButtonHints(e->dnSubComponentsBOM),
              (QStringList{"Delete record", "Edit record", "Post edit", "Cancel edit"}));
    EXPECT_EQ(grid_checks::shownButtonHints(e->dnSubComponentPrices),
              (QStringList{"Edit record", "Post edit", "Cancel edit"}));
}

#include "component_editor_test.moc"
