// The fmEditComponentDetails window; created once at start, then only shown and hidden. It edits
// the catalogue tables of the main window: a type's details and symbol, its bill of materials and
// the cost items, laid out by a three-letter configuration code.
#pragma once

#include "catalogue/editor_configuration.h"
#include "common/currency.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

#include <QImage>

class TCRDBGrid;
class TDBNavigator;
class VirtualTable;

class TfmEditComponentDetails : public TForm {
    Q_OBJECT
public:
    explicit TfmEditComponentDetails(QWidget* parent = nullptr);
    ~TfmEditComponentDetails() override;

    // The default product range (setting DefaultProductRange).
    TLabel* lbDefaultProductRange = nullptr;
    // The icon designer's colour patches (section IconDesignerColours).
    ColourPanel* pnColour1 = nullptr;
    ColourPanel* pnColour2 = nullptr;
    ColourPanel* pnColour3 = nullptr;
    ColourPanel* pnColour4 = nullptr;
    ColourPanel* pnColour5 = nullptr;
    ColourPanel* pnColour6 = nullptr;
    ColourPanel* pnColour7 = nullptr;
    ColourPanel* pnColour8 = nullptr;
    ColourPanel* pnColour9 = nullptr;
    // The nine patches in order.
    ColourPanel* colourPatch(int number) const;

    // ---- what the suite file, its loading and the catalogue tables use of the editor
    TLabel* lbHintToReloadComponentSuite = nullptr;
    TLabel* lbHintToReloadProject = nullptr;
    TButton* btSaveComponentDataOnExit = nullptr;
    TButton* btSaveComponentChanges = nullptr;
    TButton* btComponentEditClose = nullptr; // Tag 1 while the Close button runs the checks
    TButton* btOpenIconDesigner = nullptr;
    TButton* btNewImage = nullptr;
    TButton* btDeleteComponent = nullptr;
    TButton* btBOMRecalculate = nullptr;               // Tag 1: the recalculation does nothing
    TButton* btCopyMarginToSelectedCategory = nullptr; // Tag 1: a margin copy is running
    TButton* btLoadSampleCostItems = nullptr;
    TComboBox* cbComponentCategory = nullptr;
    TComboBox* cbImageFiles = nullptr;
    TComboBox* cbDefaultProductRange = nullptr;
    TComboBox* cbCostItemCategoryFilter = nullptr;
    TLabel* lbDefaultProductRangeSelect = nullptr;
    TLabel* imDefaultComponentImage = nullptr; // the symbol shown for a missing one

    // The default symbol's picture (16 by 16).

    // False when the file could not be written (reported); the caller then stops too.
    bool SaveComponentData();
    void btSaveComponentChangesClick();
    void btSaveComponentDataOnExitClick();
    // end of suite members

    // ---- the window and its layout
    TPageControl* pcComponentData = nullptr;  // Tag: the normal width of the left pages
    TPageControl* pcComponentTools = nullptr; // Tag: the width of the right pages
    TTabSheet* tsComponentDetails = nullptr;
    TTabSheet* tsComponentListLeft = nullptr;
    TTabSheet* tsSupplierData = nullptr;
    TTabSheet* tsComponentListRight = nullptr;
    TTabSheet* tsIconDesigner = nullptr;
    TTabSheet* tsComponentCalculator = nullptr;
    TTabSheet* tsSupplierPrices = nullptr;
    TLabel* lbWindowConfiguration = nullptr; // the current code
    TLabel* lbRestoreWindowState = nullptr;  // ",Top,Left,Width,Height," before enlarging
    TLabel* lbShowButtonCaption = nullptr;
    TButton* btMaxMinForm = nullptr; // Tag 1 while enlarged to the main window
    TButton* btHelp = nullptr;       // Tag 0 menu, 1 adding, 2 editing a component
    TButton* btShowComponentList = nullptr;
    TButton* btSupplierDataWidth = nullptr;
    TPopupMenu* puHelpOptions = nullptr;
    TPopupMenu* puGridMenuNull = nullptr;
    TPanel* plPriceMatches = nullptr;
    TButton* btAddSupplierPriceRecord = nullptr;
    TButton* btCostItemCostUpdate = nullptr;
    TLabel* cdSelectColour = nullptr; // Tag 1 after the colour dialog was shown (icon designer)
    TLabel* imIconLarge = nullptr;    // Tag non-zero: the designed icon has unsaved changes

    void SetWindowConfiguration(const QString& Code);
    // The page controls of the window as the layout code sees them.
    EditorLeftPage leftPage() const;
    EditorRightPage rightPage() const;
    void setLeftPage(EditorLeftPage page);
    void setRightPage(EditorRightPage page);
    void pcComponentDataChange();
    void pcComponentToolsChange();
    void btShowComponentListClick();
    void btSupplierDataWidthClick();
    void btMaxMinFormClick();
    void btHelpClick();
    // The help menu's entries shown for the present pages and code; their topics.
    void preparePuHelpOptions();
    void btComponentEditCloseClick();
    // Where the window opens: under the main window's plan pages.
    void PlaceWindow();
    // The close checks; true when the window was hidden.
    bool TryToDeactivate();
    // Runs the close checks when the window loses activation to another window of the program.
    void FormDeactivate();

    // ---- component details and symbols
    TPanel* plComponentFields = nullptr;
    TPanel* plIconImageControls = nullptr;
    TEdit* edComponentDescription = nullptr;
    TEdit* edStandardRate = nullptr;
    TCheckBox* cbShowOnList = nullptr;
    TCheckBox* cbShowOnLegend = nullptr;
    TButton* btTestComponentURL = nullptr;
    TCRDBGrid* dgComponentsLeft = nullptr;
    TCRDBGrid* dgComponentsRight = nullptr;
    // The icon designer's image list and save name (the designer itself is not part of this
    // window yet; the list is kept so both lists stay alike).
    TComboBox* cbFindLimageFile = nullptr;
    TEdit* edImageSaveFileName = nullptr;
    TButton* btEditFoundImage = nullptr;
    TButton* btDeleteImageFile = nullptr;

    void CompileImageFileList();
    void ShowComponentImage() {}
    void btDeleteComponentClick();
    void btDeleteImageFileClick();
    void btEditFoundImageClick();
    void btTestComponentURLClick();
    void cbImageFilesClick();
    void cbFindLimageFileChange();
    void cbComponentCategoryExit();
    void edComponentDescriptionExit();
    // Shows the current row of vtComponents in the details controls.
    void showComponentFields();

    // ---- cost items and the component's bill of materials
    TPanel* plSubComponentsDefinition = nullptr;
    TCRDBGrid* dgSubComponentsDefinition = nullptr;
    TDBNavigator* dnSubComponentsDefinition = nullptr;
    TEdit* edCostItemSearch = nullptr;
    TCRDBGrid* dgSubComponentsBOM = nullptr;
    TDBNavigator* dnSubComponentsBOM = nullptr;
    TLabel* lbComponentBOMTotal = nullptr; // "Total" of the shown bill of materials
    TButton* btAddToBOM = nullptr;
    TButton* btUpdatePriceFromCalculator = nullptr;
    TButton* btComponentRePriceFromBOM = nullptr;

    void RecalculateBOMForComponent();
    // The same once control returns to the event loop: for the tables' own handlers, which may
    // not move the tables they were called from.
    void scheduleBOMRecalculation();
    void RedoSubComponentCategoryChoice();
    void RedoProductRangeChoice();
    void LoadSampleCostItems();
    void btAddToBOMClick();
    void btBOMRecalculateClick();
    void btUpdatePriceFromCalculatorClick();
    void btComponentRePriceFromBOMClick();
    void btCopyMarginToSelectedCategoryClick();
    void cbCostItemCategoryFilterClick();
    void edCostItemSearchChange();
    void cbDefaultProductRangeChange();
    bool dnSubComponentsDefinitionConfirmDelete();
    void dgSubComponentsBOMDblClick();
    // The bill-of-materials total last computed.
    Currency componentBOMTotal() const;

    // ---- the matched supplier prices of the current cost item
    TCRDBGrid* dgSubComponentPrices = nullptr;
    TDBNavigator* dnSubComponentPrices = nullptr;
    TButton* btUnMatchPrice = nullptr;

    // Shows the supplier prices window's matches (that window is created after this one).
    void attachSupplierPrices(VirtualTable* prices);
    void SupplierPricesUpdated();
    void btAddSupplierPriceRecordClick();
    void btCostItemCostUpdateClick();
    void btUnMatchPriceClick();
    void dgSubComponentPricesDblClick();
    void dgSubComponentPricesKeyDown();

    // What each activation shows.
    void FormActivate() override;

protected:
    void FormShow() override;
    void FormHide() override;
    void FormResize() override;
    bool event(QEvent* e) override;

private:
    void buildSettingsControls();
    void buildFrame();
    void buildDetailsPage();
    void buildComponentLists();
    void buildCalculatorPage();
    void buildCostItemPanel();
    void buildHelpMenu();
    void buildSupplierPricesPage();
    void connectDetailsPage();
    void connectCalculatorPage();
    void layoutFrame();
    void applyLayout(const EditorLayout& layout);
    void setClientWidth(int width);
    // Stays: shows the window again with the focus.
    void stay();
    void setComponentBOMTotal(Currency total);
    // The category and product-range choices of the cost item grid.
    void fillCostItemFilter(const QString& text);

    bool destroying_ = false;
    bool recalculationPending_ = false;
    bool showingFields_ = false;
    int leftWidth_ = 500;
    int rightWidth_ = 720;
    int rightLeft_ = 520;
};

extern TfmEditComponentDetails* fmEditComponentDetails;
