// The supplier prices panel on the component editor's supplier pages, on the starter suite: the
// data file catalogue, opening a file, the column titles, matching, the price import and the
// matched prices page.
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_sub_component_prices.h"
#include "common/clock.h"
#include "common/paths.h"
#include "platform/table/db_grid.h"
#include "platform/widgets/string_grid.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/golden_file.h"
#include "support/grid_mouse.h"
#include "support/named_pipe.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/screenshot_on_request.h"
#include "support/settings_driver.h"
#include "support/user_input.h"
#include "support/window_layout.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

const QString Stamp = QStringLiteral("09-30 am 16-12-2026");
const QString ReportName = QStringLiteral("SUP Data Import Report 09-30 am 16-12-2026.CSV");

class SupplierDataWindow : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        m = fmMainForm;
        e = fmEditComponentDetails;
        s = fmSubComponentPrices;
        ASSERT_TRUE(copyResource("Components"));
        settings_window::typeAlone(
            {{fmComponentView->edComponentConfigurationFilename, "Components\\Components.txt"},
             {fmComponentView->edLocationOfComponentImageFiles, "Components\\"}});
        m->LoadComponentSuite();
        ASSERT_TRUE(copyFixture("catalogue/supplier/prices.csv", "Data/prices.csv"));
        setClockForTesting([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 30, 15)); });
        grid = s->sgWholesaleDataView;
    }
    void TearDown() override {
        setClockForTesting({});
        e->hide();
        ProgramWindowsFixture::TearDown();
    }
    QString catalogue() const { return s->lbDataSpecFileName->text(); }
    QByteArray catalogueBytes() const {
        QFile file(nativePath(catalogue()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Opens the fixture list as a new file, through the file dialog.
    void openNewFile(const QString& path = "Data\\prices.csv") {
        dialogs().expectFile(path);
        dialogs().expectMessage(mbOK, "Please fill out the File Description");
        dialogs().expectMessage(mbOK, "Please select column headings");
        user::click(s->btOpenDataFile);
        dialogs().verifyAllUsed();
    }
    // A column's title clicked in the grid's header and a title chosen in the box it brings up.
    void title(int column, const QString& text) {
        QHeaderView* header = grid->horizontalHeader();
        ASSERT_GT(header->sectionSize(column), 8) << "column " << column << " is not shown";
        const auto middle = [&] {
            return header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        };
        // Out of view, the grid is scrolled sideways with its scroll bar's arrows.
        QScrollBar* bar = grid->horizontalScrollBar();
        for (int guard = 0; guard < 100 && (middle() < 0 || middle() >= header->width()); ++guard) {
            ASSERT_TRUE(bar->isVisible()) << "column " << column << " out of reach";
            const int arrow = bar->height() / 2;
            user::clickAt(bar, QPoint(middle() < 0 ? arrow : bar->width() - arrow, arrow));
        }
        ASSERT_TRUE(header->viewport()->rect().contains(middle(), header->height() / 2))
            << "column " << column;
        user::clickAt(header->viewport(), QPoint(middle(), header->height() / 2));
        ASSERT_FALSE(s->plColumnID->isHidden());
        user::choose(s->cbColumnID, text);
    }
    // A cell of the grid clicked (row 1 is the first record shown), scrolled into view first.
    void clickCell(int column, int row) {
        const QModelIndex at = grid->model()->index(row - 1, column);
        grid->scrollTo(at);
        user::clickAt(grid->viewport(), grid->visualRect(at).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(grid->Col(), column);
        ASSERT_EQ(grid->Row(), row);
    }
    void titleRequiredColumns() {
        title(0, "Product Code");
        title(1, "Description");
        title(2, "Unit");
        title(3, "Buy Price");
    }
    // The editor opened on its supplier pages with the toolbar's "Supplier Data" button of the
    // main window (on the screen, as after its first activation), and a cost item made current
    // by a click on its row.
    void showSupplierPages(const QString& costItem) {
        if (!m->isVisible())
            withoutQtWarningCheck([this] {
                m->show();
                QCoreApplication::processEvents();
            });
        user::click(m->btSupplierData);
        ASSERT_TRUE(e->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(e));
        chooseCostItem(costItem);
    }
    void chooseCostItem(const QString& costItem) {
        user::clickRowWith(e->dgSubComponentsDefinition, "SubComponentIDView", costItem);
        ASSERT_EQ(m->vtSubComponents->asString("SubComponentIDView"), costItem);
    }
    // A reading mode chosen from its list: the program asks for the file to be read again.
    void chooseMode(const QString& mode) {
        dialogs().expectMessage(mbOK, "Please re-open the Data File for\nthe new setting");
        user::choose(s->cbDataSelectMode, mode);
        dialogs().verifyAllUsed();
    }
    // The same on the window of a 1366 x 740 laptop screen, the first cost item current.
    void showOnALaptop() {
        m->resize(1366, 740);
        showSupplierPages("CAB-25");
    }

    // On the laptop's window, the list opened with its first line as titles, its columns titled
    // and the supplier code typed: ready to match.
    void openTitledFileOnALaptop() {
        showOnALaptop();
        // Before the file is read the grid has no record: the click only says how it is read.
        user::tick(s->cbFirstRowAsTitles, true);
        openNewFile();
        titleRequiredColumns();
        user::type(s->edSupplierID, "SUP");
    }
    // A titled file of one record, opened so, its record chosen by a click in the given column.
    void openOneRecordOnALaptop(const QByteArray& record, int column) {
        ASSERT_TRUE(
            writeFile("Data/prices.csv", "Code,Description,Unit,Price\r\n" + record + "\r\n"));
        openTitledFileOnALaptop();
        clickCell(column, 1);
    }

    // Opens the fixture list from folder and asks to catalogue it: refused with the message.
    void expectPathRefused(const QString& folder, const char* message) {
        ASSERT_TRUE(copyFixture("catalogue/supplier/prices.csv", folder + "/prices.csv"));
        showOnALaptop();
        openNewFile(folder + "\\prices.csv");
        titleRequiredColumns();
        user::type(s->edDataFileDescription, "Desc");
        user::type(s->edSupplierID, "S,UP");
        EXPECT_EQ(s->supplierCode(), "S UP");
        dialogs().expectMessage(mbOK, message);
        user::click(s->btAddDataFileTypeToCatalogue);
        dialogs().verifyAllUsed();
        EXPECT_FALSE(QFile::exists(nativePath(catalogue())));
        dialogs().expectMessage(mbYes, "Data File Catalogue changes not saved");
        user::click(e->btComponentEditClose);
        dialogs().verifyAllUsed();
    }

    TfmMainForm* m = nullptr;
    TfmEditComponentDetails* e = nullptr;
    TfmSubComponentPrices* s = nullptr;
    TStringGrid* grid = nullptr;
};

} // namespace

TEST_F(SupplierDataWindow, ANewFileIsReadTitledAndAddedToTheCatalogue) {
    EXPECT_TRUE(catalogue().endsWith("Components\\DataFile Specifications.txt"));
    EXPECT_EQ(s->cbDataFileCatalogue->count(), 1);
    EXPECT_EQ(s->cbDataFileCatalogue->itemText(0),
              "- Open a new file, or drop down list to select -");
    EXPECT_FALSE(s->btImportProcesFromDataFile->isEnabled());

    showOnALaptop();
    openNewFile();
    // First ten records: all six lines, the title line among the records.
    EXPECT_EQ(grid->RowCount(), 8);
    EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(grid->Cells(0, 1), "Code");
    EXPECT_EQ(grid->Cells(0, 3), "P200");
    EXPECT_EQ(grid->Cells(1, 3), "Switch 1 gang");
    EXPECT_EQ(s->lbReadStatsNumbers->text(), "6 / 6");
    EXPECT_TRUE(s->btImportProcesFromDataFile->isEnabled());
    EXPECT_FALSE(s->plColumnID->isHidden());

    titleRequiredColumns();
    EXPECT_TRUE(s->btAddDataFileTypeToCatalogue->isEnabled());
    // Choosing a title used elsewhere moves it.
    title(3, "Description");
    EXPECT_EQ(grid->Cells(1, 0), "");
    EXPECT_EQ(grid->Cells(3, 0), "Description");
    title(1, "Description");
    // Widths dragged at the titles' edges; the last column hidden with "Hide", kept with its
    // title.
    user::dragColumnWidth(grid, 0, 120);
    user::dragColumnWidth(grid, 1, 200);
    user::dragColumnWidth(grid, 2, 50);
    title(3, "Buy Price");
    user::click(s->btHideColumn);
    ASSERT_EQ(grid->ColWidths(3), 0);
    // Every column is titled: the tick leaves the titles as they are.
    user::tick(s->cbFirstRowAsTitles, true);
    EXPECT_EQ(grid->titles(), QStringList({"Product Code", "Description", "Unit", "Buy Price"}));
    user::type(s->edDataFileDescription, "Desc");
    user::type(s->edSupplierID, "SUP");

    dialogs().expectMessage(mbOK, "has been added to the catalogue");
    user::click(s->btAddDataFileTypeToCatalogue);
    dialogs().verifyAllUsed();
    // The file as the desktop names it, in the catalogue as in the window.
    EXPECT_TRUE(sameText("Desc,SUP,Data/prices.csv,1,Product Code[120],Description[200],"
                         "Unit[50],Buy Price[0],\r\n",
                         catalogueBytes()));
    // Back to the no-file state, with the new entry listed.
    EXPECT_EQ(s->cbDataFileCatalogue->count(), 2);
    EXPECT_EQ(s->cbDataFileCatalogue->itemText(1), "Desc");
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_TRUE(s->lbDataFileName->text().isEmpty());

    // The entry opens the file again with its titles and widths, the first line as titles.
    user::choose(s->cbDataFileCatalogue, "Desc");
    EXPECT_EQ(s->edSupplierID->text(), "SUP");
    EXPECT_TRUE(s->cbFirstRowAsTitles->isChecked());
    user::click(s->btOpenDataFile);
    EXPECT_EQ(grid->RowCount(), 8); // title row, five records, two empty rows
    EXPECT_EQ(grid->titles(), QStringList({"Product Code", "Description", "Unit", "Buy Price"}));
    EXPECT_EQ(grid->ColWidths(0), 120);
    EXPECT_EQ(grid->ColWidths(3), 0);
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(0), 120);
    user::click(s->btUnHide);
    EXPECT_EQ(grid->ColWidths(3), 50);

    // Saving rewrites the entry's line in place.
    title(2, "Grouping");
    EXPECT_TRUE(s->btSaveCatalogueChanges->isEnabled());
    dialogs().expectMessage(mbOK, " sucessfully saved");
    user::click(s->btSaveCatalogueChanges);
    dialogs().verifyAllUsed();
    EXPECT_TRUE(sameText("Desc,SUP,Data/prices.csv,1,Product Code[120],Description[200],"
                         "Grouping[50],Buy Price[50],\r\n",
                         catalogueBytes()));

    // Deleting the only entry leaves an empty catalogue.
    dialogs().expectMessageText(mbYes, "Ok to delete item : \n\nDesc\n\nfrom the Catalogue ?");
    dialogs().expectMessage(mbOK, "sucessfully deleted from catalogue");
    user::click(s->btDeleteCatalogueItem);
    dialogs().verifyAllUsed();
    EXPECT_EQ(catalogueBytes(), QByteArray());
    EXPECT_EQ(s->cbDataFileCatalogue->count(), 1);
}

// A file read with its first line as a record: a click on "Use 1st row as column titles" titles
// every untitled column from that record's cell, leaves a column already titled as it is, and
// enables saving only a chosen entry. The record stays in the grid until the file is read again.
TEST_F(SupplierDataWindow, AClickOnFirstRowAsTitlesTitlesTheColumnsFromTheFirstRecord) {
    m->resize(1366, 740);
    showSupplierPages("CAB-25");
    openNewFile();
    ASSERT_EQ(grid->Cells(0, 1), "Code");
    title(3, "Buy Price");
    const int rows = grid->RowCount();
    user::tick(s->cbFirstRowAsTitles, true);
    EXPECT_EQ(grid->titles(), QStringList({"Code", "Description", "Unit", "Buy Price"}));
    EXPECT_EQ(grid->RowCount(), rows);
    EXPECT_EQ(grid->Cells(0, 1), "Code");
    EXPECT_FALSE(s->btSaveCatalogueChanges->isEnabled()) << "no catalogue entry is chosen";
    // The titles are a change of the file's entry, not saved.
    dialogs().expectMessage(mbYes, "Data File Catalogue changes not saved");
    user::click(e->btComponentEditClose);
    dialogs().verifyAllUsed();
    EXPECT_FALSE(e->isVisible());
}

TEST_F(SupplierDataWindow, APathWithACommaIsNotCatalogued) {
    expectPathRefused("Smith, J", "holds a comma");
}

// A line break would end the catalogue line and start a broken one.
TEST_F(SupplierDataWindow, APathWithALineBreakIsNotCatalogued) {
    expectPathRefused("Two\nlines", "holds a line break");
}

TEST_F(SupplierDataWindow, ViewModeSearchAndFindInTheGrid) {
    showOnALaptop();
    // The mode is typed into the box; leaving it asks for the file to be read again.
    dialogs().expectMessage(mbOK, "Please re-open the Data File for\nthe new setting");
    user::type(s->cbDataSelectMode->lineEdit(), "Search for bracketed text [BOX]");
    dialogs().verifyAllUsed();
    openNewFile();
    EXPECT_EQ(s->lbReadStatsNumbers->text(), "6 / 1");
    EXPECT_EQ(grid->Cells(0, 1), "P500");

    chooseMode(AllRecordsMode);
    user::tick(s->cbFirstRowAsTitles, true);
    dialogs().expectMessage(mbOK, "Please select column headings");
    user::click(s->btOpenDataFile);
    EXPECT_EQ(grid->Cells(0, 0), "Code");
    user::type(s->cbFindInGrid->lineEdit(), "socket", false);
    EXPECT_TRUE(s->btFindNext->isEnabled());
    clickCell(0, 1);
    user::click(s->btFindNext);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 1);
    dialogs().expectMessage(mbOK, "Searched to End of Table");
    user::click(s->btFindNext);
    dialogs().expectMessageText(mbOK, "Searched to Top of Table");
    clickCell(0, 1);
    user::type(s->cbFindInGrid->lineEdit(), "zzz", false);
    user::click(s->btFindPrevious);
    dialogs().verifyAllUsed();
    EXPECT_EQ(s->cbFindInGrid->count(), 2);
}

// A data file that is no regular file is refused before it is read: a named pipe would block the
// program for good, a link to /dev/zero would read until memory runs out.
TEST_F(SupplierDataWindow, ADataFileThatIsNoRegularFileIsRefused) {
    ASSERT_TRUE(QDir(folder()).mkpath("Data"));
    const NamedPipe pipe(folder() + "/Data/pipe.csv");
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(QFile::link("/dev/zero", folder() + "/Data/zero.csv"));
    showOnALaptop();
    const int rows = grid->RowCount();
    for (const QString name : {"pipe.csv", "zero.csv"}) {
        SCOPED_TRACE(name.toStdString());
        // The first entry of the catalogue makes "Open" ask for a new file.
        user::choose(s->cbDataFileCatalogue, "- Open a new file, or drop down list to select -");
        dialogs().expectFile("Data\\" + name);
        dialogs().expectMessage(mbOK, "Cannot Open the file : Data/" + name);
        user::click(s->btOpenDataFile);
        dialogs().verifyAllUsed();
        EXPECT_EQ(grid->RowCount(), rows);
    }
}

TEST_F(SupplierDataWindow, AFileOfMoreColumnsThanAPriceListHasIsRefusedAtOnce) {
    showOnALaptop();
    openNewFile();
    // One line of a million commas: a million columns, were it shown.
    ASSERT_TRUE(writeFile("Data/commas.csv", QByteArray(1000000, ',')));
    user::choose(s->cbDataFileCatalogue, "- Open a new file, or drop down list to select -");
    const int rows = grid->RowCount();
    const QString first = grid->Cells(0, 1);
    dialogs().expectFile("Data\\commas.csv");
    dialogs().expectMessageText(mbOK, "The file : Data/commas.csv\n\nhas more than 1000 columns "
                                      "in line 1.\n\nA supplier data file may have up to 1000 "
                                      "columns.");
    user::click(s->btOpenDataFile);
    dialogs().verifyAllUsed();
    EXPECT_EQ(grid->RowCount(), rows);
    EXPECT_EQ(grid->Cells(0, 1), first);
    EXPECT_LE(grid->ColCount(), 10);
    // The next Open asks for a file again.
    EXPECT_TRUE(s->lbDataFileName->text().isEmpty());
}

TEST_F(SupplierDataWindow, ACancelledReadingLeavesTheGridAsItWas) {
    showOnALaptop();
    openNewFile();
    const QStringList shown = {grid->Cells(0, 1), grid->Cells(0, 2)};
    QByteArray big;
    for (int i = 0; i < 30000; ++i)
        big += "Q" + QByteArray::number(i) + ",Item,each,1\r\n";
    // The supplier's list grown large: the user reads it again, all of it.
    ASSERT_TRUE(writeFile("Data/prices.csv", big));
    chooseMode(AllRecordsMode);
    // "Cancel" pressed on the progress window as soon as the reading shows it.
    bool progressShown = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, s, [&] {
        if (!s->fmReadProgress->isVisible())
            return;
        watch.stop();
        progressShown = true;
        user::click(s->btCancelReading);
    });
    watch.start();
    user::click(s->btOpenDataFile);
    watch.stop();
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(s->fmReadProgress->isVisible());
    EXPECT_EQ(grid->RowCount(), 8);
    EXPECT_EQ(QStringList({grid->Cells(0, 1), grid->Cells(0, 2)}), shown);
    EXPECT_EQ(s->lbReadStatsNumbers->text(), "6 / 6");
}

TEST_F(SupplierDataWindow, MatchingImportAndTheMatchedPricesPage) {
    m->resize(1366, 740);
    showSupplierPages("CAB-25");
    EXPECT_TRUE(s->plSupplierData->isVisibleTo(e));
    EXPECT_EQ(s->plSupplierData->parentWidget(), e->tsSupplierData);
    EXPECT_FALSE(e->btCostItemCostUpdate->isHidden());

    user::tick(s->cbFirstRowAsTitles, true);
    openNewFile();
    // A record clicked before the columns are titled: nothing to match yet.
    clickCell(0, 1);
    EXPECT_EQ(s->btMatch->text(), "Match ... ??");
    EXPECT_FALSE(s->btMatch->isEnabled());

    titleRequiredColumns();
    user::type(s->edSupplierID, "SUP");
    clickCell(0, 1);
    EXPECT_EQ(s->btMatch->text(), "Match P100 with CAB-25");
    ASSERT_TRUE(s->btMatch->isEnabled());
    const int changes = m->vtComponents->Tag;
    user::click(s->btMatch);
    VirtualTable* prices = s->vtSubComponentPrices;
    ASSERT_EQ(prices->recordCount(), 1);
    EXPECT_EQ(prices->asString("Selected"), "<");
    EXPECT_EQ(prices->asCurrency("BuyPrice"), Currency::fromUnits(99900));
    EXPECT_GT(m->vtComponents->Tag, changes);
    EXPECT_TRUE(e->btUnMatchPrice->isEnabled());
    dialogs().expectMessageText(mbOK, "Data Item : P100 already matched");
    user::click(s->btMatch);
    dialogs().verifyAllUsed();
    // The code's title moved to another column and a record clicked: the match names the
    // missing title.
    title(0, "Grouping");
    clickCell(0, 1);
    EXPECT_EQ(s->btMatch->text(), "Match ... ??");
    dialogs().expectMessage(mbOK, "Please check column titles -\n\n\"Product Code\" not defined");
    user::click(s->btMatch);
    dialogs().verifyAllUsed();
    title(0, "Product Code");

    // A second cost item takes P200; the prices then change on import.
    chooseCostItem("BATTEN");
    clickCell(0, 2);
    user::click(s->btMatch);
    ASSERT_EQ(prices->recordCount(), 1);

    QByteArray newer = "Code,Description,Unit,Price\r\nP100,Cable,m,10.99\r\nP200,Switch,each,"
                       "not priced\r\n";
    ASSERT_TRUE(writeFile("Data/prices.csv", newer));
    dialogs().expectMessage(mbYes, "IMPORT PRICES from DATA FILE :\n\nData/prices.csv");
    dialogs().expectMessage(mbNo, "Report file created : Data/" + ReportName);
    user::click(s->btImportProcesFromDataFile);
    dialogs().verifyAllUsed();
    const QByteArray report = readFile("Data/" + ReportName);
    EXPECT_TRUE(report.contains("\r\nP100,Cable,m,9.99,10.99,10,CAB-25,TPS cable 2.5mm\r\n"));
    EXPECT_TRUE(report.contains(",ITEMS NOT UPDATED,,,,,,\r\nP200,Switch 1 gang,each,4,not "
                                "priced,,BATTEN,Batten holder\r\n"));
    EXPECT_EQ(s->lbReadStatsNumbers->text(), "3 / 1");
    prices->setFiltered(false);
    ASSERT_TRUE(prices->locate("Supplier;ProductCode", QVariantList{"SUP", "P100"}));
    EXPECT_EQ(prices->asString("LastPriceUpdate"), Stamp);
    ASSERT_TRUE(prices->locate("Supplier;ProductCode", QVariantList{"SUP", "P200"}));
    EXPECT_EQ(prices->asCurrency("BuyPrice"), Currency::fromInt(4));
    prices->setFiltered(true);

    // The selected prices go into the cost items.
    dialogs().expectMessage(mbYes, "COST ITEM BUY PRICE UPDATE from SUPPLIER DATA");
    dialogs().expectMessage(mbOK, "2 of " + QString::number(m->vtSubComponents->recordCount()) +
                                      " Cost Items updated");
    user::click(e->btCostItemCostUpdate);
    dialogs().verifyAllUsed();
    chooseCostItem("CAB-25");
    EXPECT_EQ(m->vtSubComponents->asCurrency("SubComponentUnitCost"), Currency::fromUnits(109900));
    EXPECT_EQ(m->vtSubComponents->Tag, 0);

    // Removing the match counts as a change of the suite.
    ASSERT_EQ(prices->recordCount(), 1);
    const int changesBefore = m->vtComponents->Tag;
    user::click(e->btUnMatchPrice);
    EXPECT_TRUE(prices->isEmpty());
    EXPECT_FALSE(e->btUnMatchPrice->isEnabled());
    EXPECT_EQ(m->vtComponents->Tag, changesBefore + 1);
    dialogs().expectMessage(mbYes, "Data File Catalogue changes not saved");
    user::click(e->btComponentEditClose);
    dialogs().verifyAllUsed();
}

// A catalogue written with "\" in its paths (by an earlier version, or on another system) still
// opens its files; the window shows them, and a save writes them, in the desktop's form.
TEST_F(SupplierDataWindow, AnOldCatalogueEntryOpensAndIsShownAndSavedInTheDesktopsForm) {
    ASSERT_TRUE(writeFile(
        "Components/DataFile Specifications.txt",
        "Old,SUP,Data\\prices.csv,1,Product Code[120],Description[200],Unit[50],Buy Price[60],"
        "\r\n"));
    showOnALaptop();
    user::click(s->btDataFileCatalogueListRefresh);
    user::choose(s->cbDataFileCatalogue, "Old");
    EXPECT_EQ(s->lbDataFileName->text(), "Data/prices.csv");
    user::click(s->btOpenDataFile);
    EXPECT_EQ(grid->RowCount(), 8);
    EXPECT_EQ(grid->titles(), QStringList({"Product Code", "Description", "Unit", "Buy Price"}));
    title(2, "Grouping");
    dialogs().expectMessage(mbOK, " sucessfully saved");
    user::click(s->btSaveCatalogueChanges);
    dialogs().verifyAllUsed();
    EXPECT_TRUE(sameText("Old,SUP,Data/prices.csv,1,Product Code[120],Description[200],"
                         "Grouping[50],Buy Price[60],\r\n",
                         catalogueBytes()));
}

TEST_F(SupplierDataWindow, TheImportReportIsCataloguedAndOpened) {
    openTitledFileOnALaptop();
    clickCell(0, 1);
    user::click(s->btMatch);
    dialogs().expectMessage(mbYes, "IMPORT PRICES");
    dialogs().expectMessage(mbYes, "Add this report to the cataloge and open ?");
    user::click(s->btImportProcesFromDataFile);
    dialogs().verifyAllUsed();
    EXPECT_TRUE(sameText("SUP Data Import Report 09-30 am 16-12-2026,SUP,Data/" +
                             ReportName.toLatin1() +
                             ",1,Product Code,Description,Unit,Previous Price,Updated Price,% "
                             "Change,Cost Item,Description\r\n",
                         catalogueBytes()));
    EXPECT_EQ(s->cbDataFileCatalogue->currentIndex(), 1);
    EXPECT_EQ(s->lbDataFileName->text(), "Data/" + ReportName);
    EXPECT_EQ(s->cbDataSelectMode->currentText(), AllRecordsMode);
    EXPECT_EQ(grid->titles().value(3), "Previous Price");
    EXPECT_EQ(grid->Cells(1, 1), "ITEMS UPDATED");
}

TEST_F(SupplierDataWindow, ThePagesLookRight) {
    m->resize(1500, 900);
    showSupplierPages("CAB-25");
    user::tick(s->cbFirstRowAsTitles, true);
    openNewFile();
    titleRequiredColumns();
    clickCell(0, 1);
    const QImage shot = e->grab().toImage();
    const QString out = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (!out.isEmpty())
        shot.save(out + "/supplier_pages.png");
    EXPECT_GT(shot.width(), 1000);
    // Every control of the panel lies inside it.
    for (QWidget* w : s->plSupplierData->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(s->plSupplierData) || w->parentWidget() != s->plSupplierData)
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(s->plSupplierData->rect().contains(w->geometry()));
    }
    dialogs().expectMessage(mbYes, "Data File Catalogue changes not saved");
    user::click(e->btComponentEditClose);
    dialogs().verifyAllUsed();
}

// A grid emptied (here: its file added to the catalogue) leaves nothing to match: the match button
// no longer names the line it showed.
TEST_F(SupplierDataWindow, AnEmptiedGridLeavesTheMatchButtonWithoutALine) {
    openTitledFileOnALaptop();
    clickCell(0, 1);
    ASSERT_EQ(s->btMatch->text(), "Match P100 with CAB-25");
    ASSERT_TRUE(s->btMatch->isEnabled());
    user::type(s->edDataFileDescription, "Desc");
    dialogs().expectMessage(mbOK, "has been added to the catalogue");
    user::click(s->btAddDataFileTypeToCatalogue);
    dialogs().verifyAllUsed();
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(s->btMatch->text(), "Match ... ??");
    EXPECT_FALSE(s->btMatch->isEnabled());
}

TEST_F(SupplierDataWindow, TheTitleBoxAndTheMatchButtonStayOnTheLaptopScreen) {
    m->resize(1366, 740);
    showSupplierPages("CAB-25");
    user::tick(s->cbFirstRowAsTitles, true);
    openNewFile();
    titleRequiredColumns();
    // Wide columns, so that the grid scrolls sideways.
    for (int c = 0; c < grid->ColCount(); ++c)
        user::dragColumnWidth(grid, c, 500);
    // A click on the first record, then the arrow keys back to its first column.
    clickCell(grid->LeftCol(), 1);
    for (int c = 0; c < 3; ++c)
        user::key(Qt::Key_Left);
    ASSERT_EQ(grid->Col(), 0);
    QWidget* strip = s->plColumnID->parentWidget();
    const auto onTheStrip = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(strip->rect().contains(s->plColumnID->geometry()));
        EXPECT_TRUE(strip->rect().contains(s->btHideColumn->geometry()));
    };
    // The arrow keys take the current cell to the last column: the grid scrolls sideways.
    for (int c = 0; c < 3; ++c)
        QTest::keyClick(grid, Qt::Key_Right);
    ASSERT_EQ(grid->Col(), 3);
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
    onTheStrip("scrolled to the last column");
    screenshotOnRequest(e, "supplier_pages_scrolled");
    // A click in the scroll bar's track left of its handle pages the grid back.
    QScrollBar* bar = grid->horizontalScrollBar();
    window_mouse::click(bar, QPoint(bar->height() + 2, bar->height() / 2));
    onTheStrip("paged back");

    clickCell(0, 1);
    ASSERT_EQ(s->btMatch->text(), "Match P100 with CAB-25");
    QCoreApplication::processEvents();
    screenshotOnRequest(e, "supplier_pages_match");
    // The caption fits its button, and the button keeps off its neighbour.
    EXPECT_GE(s->btMatch->width(), s->btMatch->sizeHint().width());
    const QRect match(s->btMatch->mapTo(e, QPoint()), s->btMatch->size());
    const QRect read(s->btImportProcesFromDataFile->mapTo(e, QPoint()),
                     s->btImportProcesFromDataFile->size());
    EXPECT_FALSE(match.intersects(read));
    EXPECT_TRUE(e->rect().contains(read));
    dialogs().expectMessage(mbYes, "Data File Catalogue changes not saved");
    window_mouse::click(e->btComponentEditClose, QPoint(10, 10));
    EXPECT_FALSE(e->isVisible());
}

// The title box stands over the column whose title was clicked, and over the current column
// after every sideways scroll, wherever the grid's lines and scroll have moved that column.
TEST_F(SupplierDataWindow, TheTitleBoxStandsOverItsColumnAfterASidewaysScroll) {
    m->resize(1366, 740);
    showSupplierPages("CAB-25");
    user::tick(s->cbFirstRowAsTitles, true);
    openNewFile();
    QWidget* strip = s->plColumnID->parentWidget();
    QHeaderView* header = grid->horizontalHeader();
    // Two columns and a bit in sight, so that a title right of the first shown one is clicked.
    const int width = header->viewport()->width() * 2 / 5;
    for (int c = 0; c < grid->ColCount(); ++c)
        user::dragColumnWidth(grid, c, width);
    ASSERT_GE(grid->ColCount(), 4);
    // Where the column's left edge shows on the strip, when it shows there at all.
    const auto columnLeft = [&](int column) {
        QWidget* top = strip->window();
        return strip->mapFrom(top, header->viewport()->mapTo(top, QPoint(0, 0))).x() +
               header->sectionViewportPosition(column);
    };
    const auto overColumn = [&](int column, const char* step) {
        SCOPED_TRACE(step);
        SCOPED_TRACE("column " + std::to_string(column));
        QCoreApplication::processEvents();
        ASSERT_FALSE(s->plColumnID->isHidden());
        const int left = columnLeft(column);
        if (left < 0 || left > strip->width() - s->plColumnID->width())
            return; // out of sight: the box waits at the strip's edge
        EXPECT_EQ(s->plColumnID->x(), left);
        const int hideLeft = left - s->btHideColumn->width() - 5;
        EXPECT_EQ(s->btHideColumn->x(), hideLeft >= 0 ? hideLeft : left);
    };
    const char* titles[] = {"Product Code", "Description", "Unit", "Buy Price"};
    for (int c = 0; c < 4; ++c) {
        title(c, titles[c]);
        overColumn(c, "the title clicked");
    }
    QScrollBar* bar = grid->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the grid does not scroll sideways";
    // The grid scrolled back and forth with its scroll bar's arrows.
    const int arrow = bar->height() / 2;
    for (int step = 0; step < 3 && bar->value() > 0; ++step) {
        user::clickAt(bar, QPoint(arrow, arrow));
        overColumn(grid->Col(), "scrolled left");
    }
    // A title clicked right of the first shown column, while the grid is scrolled.
    user::clickAt(bar, QPoint(bar->width() - arrow, arrow));
    ASSERT_EQ(grid->LeftCol(), 1);
    title(2, "Unit");
    ASSERT_EQ(grid->LeftCol(), 1);
    overColumn(2, "a title clicked after the scroll");
    user::clickAt(bar, QPoint(bar->width() - arrow, arrow));
    overColumn(grid->Col(), "scrolled right");
    dialogs().expectMessage(mbYes, "Data File Catalogue changes not saved");
    window_mouse::click(e->btComponentEditClose, QPoint(10, 10));
    EXPECT_FALSE(e->isVisible());
}

TEST_F(SupplierDataWindow, ALongDescriptionIsCutBeforeThePriceAndMatchedWhole) {
    // As long as the matches keep (40 characters), far longer than the room beside the price.
    const QString description = QStringLiteral("Cable 2.5mm twin and earth grey PVC 100m");
    openOneRecordOnALaptop("P100," + description.toUtf8() + ",m,9.99", 1);
    ASSERT_EQ(s->btMatch->text(), "Match P100 with CAB-25");
    screenshotOnRequest(e, "supplier_pages_long_description");
    EXPECT_EQ(s->currentDataFileRow().description, description);
    QLabel* shown = s->lbDataFileItemDescriptionShown;
    ASSERT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(description.startsWith(shown->text().chopped(1)));
    EXPECT_LE(shown->sizeHint().width(), shown->width());
    const auto inEditor = [&](QWidget* w) { return QRect(w->mapTo(e, QPoint()), w->size()); };
    EXPECT_FALSE(inEditor(shown).intersects(inEditor(s->lbDataFileItemBuyPrice)));
    EXPECT_TRUE(shown->parentWidget()->rect().contains(shown->geometry()));
    // The match takes the whole description into the cost item's price.
    user::click(s->btMatch);
    ASSERT_EQ(s->vtSubComponentPrices->recordCount(), 1);
    EXPECT_EQ(s->vtSubComponentPrices->asString("ProductDescription"), description);
    dialogs().expectMessage(mbYes, "Data File Catalogue changes not saved");
    window_mouse::click(e->btComponentEditClose, QPoint(10, 10));
}

TEST_F(SupplierDataWindow, ALongProductCodeIsCutWithinItsAreaAndMatchedWhole) {
    const QString code = QStringLiteral("SCHNEIDER-ACTI9-IC60N-C20A-2P-6KA-DIN-RAIL-MCB");
    openOneRecordOnALaptop(code.toUtf8() + ",Circuit breaker,each,19.50", 0);
    screenshotOnRequest(e, "supplier_pages_long_code");
    EXPECT_EQ(s->currentDataFileRow().productCode, code);
    QLabel* shown = s->lbDataFileItemProductCodeShown;
    ASSERT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(code.startsWith(shown->text().chopped(1)));
    EXPECT_EQ(shown->toolTip(), code);
    EXPECT_LE(shown->sizeHint().width(), shown->width());
    EXPECT_TRUE(shown->parentWidget()->rect().contains(shown->geometry()));
    // The description keeps its place right of the code, in the area too.
    QLabel* description = s->lbDataFileItemDescriptionShown;
    EXPECT_EQ(description->text(), "Circuit breaker");
    EXPECT_FALSE(shown->geometry().intersects(description->geometry()));
    EXPECT_TRUE(description->parentWidget()->rect().contains(description->geometry()));
    // The match button cuts the code too, so that its caption fits, and keeps what the code is
    // matched with; its hint holds the whole caption.
    QCoreApplication::processEvents();
    const QString caption = s->btMatch->text();
    EXPECT_TRUE(caption.startsWith("Match SCHNEIDER")) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(QString(QChar(0x2026)) + " with CAB-25")) << caption.toStdString();
    EXPECT_EQ(s->btMatch->toolTip(), "Match " + code + " with CAB-25");
    int need = 0;
    int room = 0;
    ASSERT_TRUE(window_layout::captionRoom(s->btMatch, need, room));
    EXPECT_LE(need, room);
    // The match reads the whole code, not the cut one shown; the price records keep 20
    // characters of it.
    user::click(s->btMatch);
    ASSERT_EQ(s->vtSubComponentPrices->recordCount(), 1);
    EXPECT_EQ(s->vtSubComponentPrices->asString("ProductCode"), code.left(20));
    dialogs().expectMessage(mbYes, "Data File Catalogue changes not saved");
    window_mouse::click(e->btComponentEditClose, QPoint(10, 10));
}
