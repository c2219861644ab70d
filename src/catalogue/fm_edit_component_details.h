// The fmEditComponentDetails window; created once at start, then only shown and hidden. It edits
// the catalogue tables of the main window: a type's details and symbol, its bill of materials and
// the cost items, laid out by a three-letter configuration code.
#pragma once

#include "catalogue/editor_configuration.h"
#include "common/currency.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/image.h"
#include "platform/widgets/tagged.h"

#include <QImage>

class QScrollArea;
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
    TLabel* cdSelectColour = nullptr; // Tag 1 while the colour dialog is shown (icon designer)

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
    // The program's exit: the close checks of a shown editor, asked before anything closes (false
    // when the editor stays, shown again); then the closing, whose hiding saves the suite.
    bool OkToExit();
    void CloseForExit();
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
    // The icon designer's image list, kept alike with the details page's list.
    TComboBox* cbFindLimageFile = nullptr;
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

    // ---- the icon designer
    TImage* imIconLarge = nullptr; // the design space; Tag counts unsaved design changes
    TImage* imIcon16 = nullptr;    // the actual-size glyphs; the one of the present size is saved
    TImage* ImIcon25 = nullptr;
    TGroupBox* ImActualSize16Background = nullptr;
    TGroupBox* ImActualSize25Background = nullptr;
    TComboBox* cbIconSize = nullptr; // Tag: the size, 16 or 25
    ColourPanel* plSelectedColour = nullptr;
    TEdit* edImageSaveFileName = nullptr;
    TButton* btSaveIconSameName = nullptr;
    TButton* btSelectColor = nullptr; // Tag 1 while painting with a button held down
    TButton* btFillWithColour = nullptr;
    TButton* btRotate90 = nullptr;
    TButton* btFlipHoriziontal = nullptr;
    TButton* btFlipVertical = nullptr;

    void ClearIconDesignerSpace();
    void LoadIconFromFile(const QString& FileName);
    // False when nothing was saved (refused, declined or not written).
    bool SaveIconFile();
    void DesignTransformations(TButton* Sender);
    void SelectColour(QWidget* Sender, Qt::MouseButton Button);
    void btFillWithColourClick();
    void cbIconSizeChange();
    void imIconLargeMouseDown(Qt::MouseButton Button, QPoint pos);
    void imIconLargeMouseMove(QPoint pos);
    void imIconLargeMouseUp();
    void SetPixelColour(int X, int Y);
    void cdSelectColourShow();
    void btNewImageClick();
    void btOpenIconDesignerClick();
    void btSaveIconSameNameClick();
    void edImageSaveFileNameChange();
    void edImageSaveFileNameEnter();
    // The current type's glyph into the designer, or a clear design space when it has none of
    // its own.
    void loadCurrentGlyphIntoDesigner();
    // After a close the checks agreed to: the design's unsaved changes no longer count.
    void giveUpDesignChanges();
    // The actual-size glyph of the present size.
    TImage* actualSizeIcon() const;
    // The colour dialog's colour, which painting uses (stored form).
    qint64 drawingColour() const { return drawingColour_; }
    // The type whose glyph the design space holds; 0 when it holds no type's glyph.
    int designedComponentType() const { return designedType_; }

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
    void buildIconDesignerPage();
    void connectIconDesigner();
    // Draws the design space from the actual-size glyph.
    void showDesign();
    // A painted or transformed design: Save Image, and with system-managed images Save Changes.
    void designChanged();
    // Gives the current type the glyph file (edited and posted) and tells who else shares it.
    void assignGlyph(const QString& file);
    // Starts an edit of the current type for the page's controls; false when there is none.
    bool editCurrentComponent();
    void connectCalculatorPage();
    void layoutFrame();
    void applyLayout(const EditorLayout& layout);
    void setClientWidth(int width);
    // Stays: shows the window again with the focus.
    void stay();
    // The close checks in their order, asking only; true when the window may close. Outside the
    // exit, an empty new component the user gives up is cancelled at once; at the exit only by
    // CloseForExit, once every question of the program has been answered.
    bool CloseChecksAgree(bool atExit);
    bool cancelNewComponentAtExit_ = false;
    void setComponentBOMTotal(Currency total);
    // The category and product-range choices of the cost item grid.
    void fillCostItemFilter(const QString& text);

    bool destroying_ = false;
    bool recalculationPending_ = false;
    bool showingFields_ = false;
    qint64 drawingColour_ = 0; // the colour dialog's colour, black at first
    int designedType_ = 0;
    // Raised while the editor itself walks vtComponents (the shared-glyph check): the rows it
    // passes are not the user's choice and leave the design space alone.
    bool holdDesign_ = false;
    int leftWidth_ = 500;
    int rightWidth_ = 720;
    int rightLeft_ = 520;
    // The frame's controls stand on frameContent_, in a scroll area over the whole window: a
    // desktop font that makes the pages wider or taller than the screen scrolls them.
    QScrollArea* frameScroll_ = nullptr;
    QWidget* frameContent_ = nullptr;
    // The content's size where the window is held smaller than it on the screen; 0: the window's.
    QSize frameLeast_;
    // The least width of each page control and the height of the pages in the desktop's font.
    int leftPagesNeed() const;
    int rightPagesNeed() const;
    int pagesHeightNeed() const;
    // The room the screen leaves the window, its frame taken off.
    QSize screenRoom() const;
    // Sizes the window to the content, within the screen's room where the font grew the pages.
    void resizeFrame(int width, int height);
    bool fontGrown_ = false;
};

extern TfmEditComponentDetails* fmEditComponentDetails;
