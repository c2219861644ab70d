// The fmDocumentDesign window: the document design files of the document folder listed, created,
// deleted and refreshed, and one design at a time edited on a zoomable page of text, picture,
// line and rectangle items placed with two handles. Created once at start, then only shown and
// hidden (by the settings window's hidden button).
#pragma once

#include "documents/document_design_file.h"
#include "documents/document_design_render.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class ColourBox;
class RadioGroup;
class TCRDBGrid;
class TDBNavigator;
class TImage;
class VirtualTable;

class TfmDocumentDesign : public TForm {
    Q_OBJECT
public:
    explicit TfmDocumentDesign(QWidget* parent = nullptr);

    VirtualTable* vtDocumentDesignFiles = nullptr;
    VirtualTable* vtItemSpecs = nullptr;
    VirtualTable* vtMemoStrings = nullptr;

    TPageControl* pcDocumentDesigns = nullptr;
    TTabSheet* tsDocumentFileManagement = nullptr;
    TDBNavigator* dnDocumentDesignFiles = nullptr;
    TButton* btDeleteDesignFile = nullptr;
    TButton* btRefreshDesigns = nullptr;
    TCRDBGrid* dgDocumentDesignFiles = nullptr;
    TEdit* edDesignName = nullptr; // read-only: the current Name
    RadioGroup* rgPageOrientation = nullptr;
    TMemo* moFileComments = nullptr;

    TTabSheet* tsDocumentEdit = nullptr;
    TCRDBGrid* dgDocumentItems = nullptr;
    TEdit* edItemName = nullptr;
    TComboBox* cbDocItemType = nullptr;
    TDBNavigator* dnItemSpecs = nullptr;
    TButton* btDeleteItem = nullptr;
    TPageControl* pcItemTypeSpecs = nullptr;
    TTabSheet* tsDocItemImage = nullptr;
    TComboBox* cbDocItemImageSource = nullptr;
    TButton* btDocItemImageBrowse = nullptr;
    TEdit* edDocItemImageX = nullptr;
    TEdit* edDocItemImageY = nullptr;
    TEdit* edDocItemImageX1 = nullptr;
    TEdit* edDocItemImageY1 = nullptr;
    TCheckBox* cbDocItemPreserveAspectRatio = nullptr;
    TTabSheet* tsDocItemText = nullptr;
    TComboBox* cbDocItemTextField = nullptr;
    TEdit* edDocItemTextX = nullptr;
    TEdit* edDocItemTextY = nullptr;
    TComboBox* cbDocItemTextFontName = nullptr;
    TEdit* edDocItemTextFontSize = nullptr;
    TCheckBox* cbDocItemFontBold = nullptr;
    TCheckBox* cbDocItemFontItalic = nullptr;
    TCheckBox* cbDocItemFontUnderline = nullptr;
    RadioGroup* rgDocItemTextJustification = nullptr;
    ColourBox* cbDocItemFontColour = nullptr;
    TTabSheet* tsDocItemLine = nullptr;
    TEdit* edDocItemLineX = nullptr;
    TEdit* edDocItemLineY = nullptr;
    TEdit* edDocItemLineX1 = nullptr;
    TEdit* edDocItemLineY1 = nullptr;
    TEdit* edDocItemLineWidth = nullptr;
    RadioGroup* rgDocItemLineType = nullptr;
    ColourBox* cbDocItemLineColour = nullptr;
    TButton* btZoomIn = nullptr;
    TButton* btZoomOut = nullptr;
    TButton* btRedrawDesign = nullptr;
    RadioGroup* rgTextMode = nullptr;
    TButton* btSaveDesign = nullptr;

    TScrollBox* sbDesignArea = nullptr;
    QWidget* sbDesignContent = nullptr;
    TImage* imDesignArea = nullptr;
    TImage* imItemCorner1 = nullptr; // top-left handle: moves the item
    TImage* imItemCorner2 = nullptr; // bottom-right handle: sizes it

    // Design files.
    void GetDocumentDesigns();
    void ReadDocumentSpec(const QString& FileName);
    void DecodeItemParams(const QString& Line, const QString& Scope);
    bool SaveDesignFile();
    bool CreateDesignFile();
    void DeleteDesignFile();
    bool OkToLeaveUnSavedDesign();
    QString designFileName() const; // of the current design

    // The page.
    void RedrawDocumentDesign();
    void RenderDesignOnDesignImage();
    void RenderItemOnDesignImage();
    void BlankItemLocation();
    void PositionImageHighlight();
    void SetPropertiesTabSheet(const QString& ItemType);
    void SaveItemControlChanges();
    void PopulateDefaultDesignItem();
    void AddTextFieldOptions();
    int Zoomed(int V) const;
    int UnZoomed(int V) const;
    QSize pageSize() const; // in page pixels
    bool unsaved() const;

    // Handlers.
    void designNavigatorAction(QAction* action);
    void itemNavigatorAction(QAction* action);
    void btDeleteItemClick();
    void btDeleteDesignFileClick();
    void btRefreshDesignsClick();
    void btSaveDesignClick();
    void btZoomClick(bool zoomIn);
    void btDocItemImageBrowseClick();
    void imDesignAreaMouseDown(QPoint pos);
    void handleMouseDown(TImage* handle);
    void handleMouseUp(TImage* handle, QPoint pos);
    void tsDocumentEditShow();

protected:
    void FormActivate() override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildFilesPage();
    void buildEditPage();
    void buildPropertySheets();
    void wireItemControls();
    void wireTables();
    DesignSources sources();
    void setUnsaved(bool on);
    void startItemEdit();
    void placeDesignImage();
    void clearDesignView(); // no design open
    void loadItemControls();
    void showItemValues();
    // Runs f with the item table busy, keeping the busy flag as it was.
    template <typename F> void busyItems(F f);
    // The current design's row takes the landscape orientation of the file read for it. The list
    // takes no edit inside its own scroll handler, where a design is opened: the row is then
    // written once the handler has returned, and before any save.
    void listReadOrientation();
    void writeReadOrientation();
    // Writes the item controls into the item being edited or inserted (no edit, no post).
    void writeItemControls();
    // Draws the current item and returns it with the box it was drawn in.
    DesignItem drawCurrentItem();
    // The current item painted on the page, without showing the page.
    DesignItem paintCurrentItem();
    // The box the item was last drawn in, written to its row.
    void writeCurrentItemBox(const DesignItem& item);

    QImage page_;
    bool pictureChosen_ = false;   // a picture was chosen: deactivation warnings stay quiet
    bool loading_ = false;         // controls being loaded from an item
    bool openingFromList_ = false; // inside the design list's scroll handler
    QString landscapeToList_;      // the design whose row is still to say landscape
    // The open design was read only up to this line of its file (0: read whole).
    int readUpToLine_ = 0;
};

extern TfmDocumentDesign* fmDocumentDesign;
