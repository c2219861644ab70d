// The fmSubComponentPrices window ("Supplier Prices for Cost Items"); created once at start, then
// only shown and hidden. Its panel plSupplierData shows a supplier's data file in a grid, keeps the
// data file catalogue and makes the price matches; the component editor hosts that panel on its
// Supplier Data page. The window owns the supplier price matches of the cost items.
#pragma once

#include "catalogue/supplier_prices.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TStringGrid;
class QProgressBar;

class TfmSubComponentPrices : public TForm {
    Q_OBJECT
public:
    explicit TfmSubComponentPrices(QWidget* parent = nullptr);

    VirtualTable* vtSubComponentPrices = nullptr;

    TPanel* plSupplierData = nullptr;
    TComboBox* cbDataFileCatalogue = nullptr;
    TComboBox* cbDataFileCatalogueContent = nullptr; // hidden: the catalogue lines
    TButton* btDataFileCatalogueListRefresh = nullptr;
    TButton* btOpenDataFile = nullptr;
    TButton* btAddDataFileTypeToCatalogue = nullptr;
    TButton* btSaveCatalogueChanges = nullptr;
    TButton* btDeleteCatalogueItem = nullptr; // Tag: the entry being deleted
    TLabel* lbDataFileName = nullptr;
    TLabel* lbDataSpecFileName = nullptr; // hidden: the catalogue in use
    TEdit* edDataFileDescription = nullptr;
    TEdit* edSupplierID = nullptr;
    TComboBox* cbDataSelectMode = nullptr;
    TCheckBox* cbFirstRowAsTitles = nullptr; // Tag 1 between a mouse press and its click
    TLabel* lbReadStatsLabel = nullptr;
    TLabel* lbReadStatsNumbers = nullptr;
    TPanel* plColumnID = nullptr;
    TComboBox* cbColumnID = nullptr;
    TButton* btHideColumn = nullptr;
    TButton* btUnHide = nullptr;
    TStringGrid* sgWholesaleDataView = nullptr;       // Tag: column widths' sum at the last press
    TLabel* lbDataFileItemProductCode = nullptr;      // Tags: the column numbers from 1
    TLabel* lbDataFileItemProductCodeShown = nullptr; // hidden ones: the whole texts
    TLabel* lbDataFileItemDescription = nullptr;      // shown ones: the parts of them that fit
    TLabel* lbDataFileItemDescriptionShown = nullptr;
    TLabel* lbDataFileItemBuyPrice = nullptr;
    TLabel* lbDataFileItemUnits = nullptr;
    TButton* btMatch = nullptr;
    TPanel* plImportStrings = nullptr;
    TLabel* lbImportProductCode = nullptr;
    TLabel* lbImportDescription = nullptr;
    TLabel* lbImportUnit = nullptr;
    TLabel* lbImportBuyPrice = nullptr;
    TPanel* plFindInFileControls = nullptr;
    TComboBox* cbFindInGrid = nullptr; // Tag: the last direction, 1 or -1
    TButton* btFindNext = nullptr;
    TButton* btFindPrevious = nullptr;
    TButton* btImportProcesFromDataFile = nullptr;
    TButton* btClose = nullptr;

    // The window that shows the progress of reading a large file; its button cancels.
    // The reading progress: a dialog of this window, not a window of the program.
    QWidget* fmReadProgress = nullptr;
    QProgressBar* pbReadProgress = nullptr;
    TButton* btCancelReading = nullptr;

    // ---- operations other windows call
    void GetDataFileCatalogue();
    bool CheckValidTitles();
    void btOpenDataFileClick();
    void UpdateForCurrentCostItem();
    void MatchDataFileLineWithSubComponent();
    void btMatchClick();
    void btImportProcesFromDataFileClick();

    // ---- handlers
    void cbDataFileCatalogueClick();
    void btAddDataFileTypeToCatalogueClick();
    void btSaveCatalogueChangesClick();
    void btDeleteCatalogueItemClick();
    void edDataFileDescriptionKeyDown();
    void edSupplierIDKeyDown();
    void cbDataSelectModeChange();
    void cbFirstRowAsTitlesMouseDown();
    void cbFirstRowAsTitlesClick();
    void sgWholesaleDataViewTitleClick(int column);
    void sgWholesaleDataViewMouseDown();
    void sgWholesaleDataViewMouseUp();
    void sgWholesaleDataViewTopLeftChanged();
    void cbColumnIDChange();
    void btHideColumnClick();
    void btUnHideClick();
    void cbFindInGridChange();
    void btFindNextClick();
    void btFindPreviousClick();

    // The supplier code as typed, cleaned for the catalogue line and the matches.
    QString supplierCode() const;
    // The current grid row's values as the four item labels show them.
    DataFileRow currentDataFileRow() const;

protected:
    void FormActivate() override;

private:
    void buildPanel();
    void connectPanel();
    void resetGrid();
    // The empty grid, item labels and read counts of a window with no file in use.
    void showNoFile();
    void clearItemLabels();
    void resetReadStats();
    void hideTitleControls();
    void enableAddOrSave();
    bool entryChosen() const;
    void placeTitlePanel(int column);
    void placeDescriptionLabel();
    // The shown code and description: each cut with "..." to its room, whole in its tooltip.
    void showItemTexts();
    // The match button's caption, its product code cut with "..." where the row is too narrow
    // for the whole caption (then whole in its tooltip).
    void showMatchCaption();
    void findInGrid(int direction);
    QString catalogueLineOfGrid() const;
    bool rewriteCatalogue(const QStringList& lines);
    // Shows the progress window when a reading takes long; false when the user cancelled.
    bool readingProgress(qint64 done, qint64 total);
    void endReadingProgress();

    bool cancelReading_ = false;
};

extern TfmSubComponentPrices* fmSubComponentPrices;
