// The main window: plan tabs, palette and project pages over the project's data (the tables every
// subsystem reads and writes, which it holds as a ProjectData). Declared once here with its members
// grouped by subsystem; each subsystem defines its own operations in its own folder.
#pragma once

#include "common/shared_numbers.h"
#include "model/project_data.h"
#include "model/summary_tables.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/image.h"
#include "platform/widgets/tagged.h"
#include "shell/main_form_tool_host.h"

#include <QSize>
#include <QString>

struct PlanRow;
class PlanItem;
class PlanPage;
class PlanTool;
class PlanWheelHook;
class QPainter;
enum class PlanPictureHandOver : int;

class TfmMainForm : public TForm, public ProjectData {
    Q_OBJECT
public:
    explicit TfmMainForm(QWidget* parent = nullptr);
    ~TfmMainForm() override;

    // ===================================================================== shell: frame, lifecycle
    QString SystemName;
    bool RunWithParameter = false;
    QString KRXOutputDirectory;
    int ReservedActiveComponentStart = CircuitCounterTypeId;
    int acComponentCounter = CircuitCounterTypeId;
    int xPlanScroll = 0;
    int yPlanScroll = 0;
    QString ActiveWindow;

    // The frame every subsystem puts its controls into.
    TPanel* plButtons = nullptr;     // the button panel
    TPageControl* pcPlans = nullptr; // plan tabs; Tag is the next plan number
    TTabSheet* tsProjectDetails = nullptr;
    TPageControl* pcSummaries = nullptr;
    TPageControl* pcComponents = nullptr; // the palette, one page per category

    void FormCreate();
    TPanel* plMouseActivatedComponenetSuiteVisibilityLeft = nullptr;
    TPanel* plMouseActivatedComponenetSuiteVisibilityRight = nullptr;
    TButton* btExit = nullptr;
    TButton* btAbout = nullptr;
    TButton* btHelp = nullptr;
    TButton* btQuickStartGuide = nullptr;
    TButton* btAddlItemsSettingHelp = nullptr; // on the additional items page
    // "Tools Settings": shows the settings window over the plan area, or hides it.
    TButton* btComponentDetails = nullptr;
    void btComponentDetailsClick();
    // "Float Toolbar": the toolbar strip floats as fmToolButtonUndock, or docks again. Tag is 1
    // while it floats.
    TButton* btFloatButtons = nullptr;
    void btFloatButtonsClick();
    // "Float Comp.": the palette floats in fmComponentSelector at its recorded place, or docks
    // again. Tag is 1 while it floats; the edge strips then bring a hidden selector back.
    TButton* btFloatComponents = nullptr;
    void btFloatComponentsClick();
    void plMouseActivatedComponenetSuiteVisibilityMouseEnter();
    // lbFloatingComponentSuiteSpecs composed from the selector window and the float state.
    QString ComposeFloatingComponentSuiteSpecs() const;
    // The recorded close-after-selection choice, and the float when the record says "F" (the
    // start-up window's closing applies it).
    void ApplyFloatingComponentSuiteSpecs();

    // First activation (while vtComponents is empty), closing and resizing of the main window.
    void FormActivate() override;
    void FormClose(bool& canClose) override;
    void FormResize() override;
    void btExitClick();
    // The exit question asked when the closing would lose unsaved changes.
    QString ExitQuestionText() const;
    // The recent lists: the save history into vtPastProjectSaves and vtPastProjects, and the
    // automatic-save files of the project folder into vtAutoSaveProjects.
    // projectFolder is the project folder setting (ends in "\").
    void ReadSaveHistory(const QString& projectFolder, const QString& contactPerson);
    void ListAutoSaveProjects(const QString& projectFolder);
    // True once the save history has been read, so the closing never writes it from lists that
    // were never filled.
    bool SaveHistoryRead = false;

    // The wait window and the self-closing message; Mode "Show" shows, anything else hides.
    void ShowWaitMessage(const QString& Msg, const QString& Mode);
    void ShowTimedMessage(const QString& Caption, const QString& Msg, const QString& Mode,
                          int Milliseconds);

    // Help and about: toggled over the plan area; the help buttons open their topics.
    void btHelpClick();
    void btAboutClick();
    void btQuickStartGuideClick();
    void btSelectHelpClick();
    void btAddlItemsSettingHelpClick();
    // Where a tool window opens over the plan area.
    QPoint PlanAreaToolWindowPosition() const;

Q_SIGNALS:
    // The closing completed: the program ends.
    void programClosed();

public:
    // end of shell members

    // ========================================================== helpers for every subsystem
    static QString GetText(const QString& S, const QString& Delims, int N);
    static QString OkFileName(const QString& S);
    static QString DecimalsOnly(const QString& S);
    static QString ValidComponentName(const QString& S);
    static QString RemoveCharacter(const QString& S, const QString& Ch);
    static QString NoComma(const QString& S);
    // end of helper members

    // ============================================ settings held by the main window's controls
    // The floating component selector's place and state, as six comma-separated fields.
    TLabel* lbFloatingComponentSuiteSpecs = nullptr;
    RadioGroup* rgDefaultForShow = nullptr;  // additional items shown by default: "Yes", "No"
    RadioGroup* rgDefaultForValue = nullptr; // additional items valued by default: "Yes", "No"
    RadioGroup* rgPriceInCompList = nullptr; // "None", "Price", "Mk Up Price"
    TCheckBox* cbExtendedinCompList = nullptr;
    // end of settings members

    // ============================================================= project: files and details
    TButton* btNewProject = nullptr;
    TButton* btSaveProject = nullptr;
    TEdit* edProjectName = nullptr;
    TComboBox* cbProjectReference = nullptr;
    TLabel* lbLastSaveTime = nullptr;
    TLabel* lbStartUpProjectName = nullptr;
    TLabel* lbAutoSaveStatus = nullptr;
    TLabel* lbAutoSaveTally = nullptr;
    TTimer* tiAutoSave = nullptr;              // automatic save; disabled until a change
    TLabel* lbProjectLoadOrSaveName = nullptr; // name under which the project was last read/saved
    TLabel* lbLastLoadedOrSavedProjectFileSpec = nullptr; // that file, folder included
    TLabel* lbIllegalName = nullptr;                      // "Invalid characters"
    TEdit* edProjectMarkup = nullptr;
    TCheckBox* cbIncludeSpecialPricesInMarginCalculations = nullptr;
    TTabSheet* tsClientDetails = nullptr; // page of pcSummaries
    TEdit* edClientName = nullptr;
    TEdit* edClientContactPerson = nullptr;
    TEdit* edClientPhoneNumber = nullptr;
    TEdit* edClientMobilePhone = nullptr;
    TEdit* edClientEmailAddress = nullptr;
    TEdit* edClientAddress1 = nullptr;
    TEdit* edClientAddress2 = nullptr;
    TEdit* edClientAddress3 = nullptr;
    TEdit* edClientBillingAddress1 = nullptr;
    TEdit* edClientBillingAddress2 = nullptr;
    TEdit* edClientBillingAddress3 = nullptr;
    TButton* btCopySiteAddress = nullptr;
    TButton* btCopyBillingAddress = nullptr;
    TMemo* moDescriptionOfWork = nullptr;
    TTabSheet* tsProjectNotes = nullptr; // page of pcSummaries
    TMemo* moProjectNotes = nullptr;
    TMemo* moProjectNotesURLs = nullptr;
    TPanel* plSaveAsDefaultProjectNotes = nullptr;
    TButton* btSaveAsDefaultProjectNotes = nullptr;
    TButton* btLoadDefaultProjectNotes = nullptr;

    // Save ("User" or automatic), the save button and the save history file.
    void btSaveProjectClick();
    // True when the project file was written; false after a refusal or a failure, so callers
    // can stop.
    bool SaveProject(const QString& Mode);
    // The name (with the contact person) whose automatic save was last refused and reported.
    QString AutoSaveRefusedName;
    void SaveProjectSaveHistoryFile();
    // Adds Weight to the change tally (fmMainForm.Tag), which decides when a timed save is due.
    void RegisterProjectDataChange(int Weight);
    void CheckAutoSaveTally();
    // Whether the project can number what an action is about to add (new plans, components and
    // line ends). When it cannot, the user is told which numbers have run out and nothing may be
    // added: a number past the limit would make the saved project unreadable.
    bool ItemNumbersLeft(int plans, int components, int lineEnds);
    // Nothing to save: the tally back to 0, the automatic-save timer stopped and both shown.
    void ResetChangeTally();
    // The automatic-save timer stopped and shown so, with the tally as it stands.
    void StopAutoSave();
    void tiAutoSaveTimer();
    // New project and the project details.
    void btNewProjectClick();
    void LoadDefaultNotesFile();
    void CreateDefaultNotesFile();
    void edProjectNameChange();
    void edProjectNameEnter();
    void edProjectNameExit();
    // Raised while the name box swaps its "New Project" placeholder, which is no project change.
    bool ProjectNamePlaceholderSwap = false;
    void moDescriptionOfWorkExit();
    void moProjectNotesChange();
    void btCopySiteAddressClick();
    void btCopyBillingAddressClick();
    void btSaveAsDefaultProjectNotesClick();
    void btLoadDefaultProjectNotesClick();
    // Every posted placed-component and line-end row counts one change.
    void vtPlacedComponentsAfterPost();
    void vtPlacedLinesAfterPost();
    // Open: "Open Project" shows the project list; its Tag is 1 while a project is being read.
    TButton* btFindAProject = nullptr;
    void OpenNominatedProject(const QString& FileSpec);
    // Shows the project list over the plan area, or hides it.
    void btFindAProjectClick();
    // end of project members

    // ======================================================== catalogue: tables and palette
    TButton* btAddComponent = nullptr;
    TButton* btEditComponent = nullptr;
    TButton* btComponentCalculator = nullptr;
    TButton* btSupplierData = nullptr;
    // The component editor's four commands.
    void btAddComponentClick();
    void btEditComponentClick();
    void btComponentCalculatorClick();
    void btSupplierDataClick();
    // Asked at exit while catalogue changes could not be saved (another user's newer suite
    // waits to be reloaded); true to exit all the same.
    bool ConfirmExitWithUnsavedComponents();
    // The questions of the shown tool windows whose closing asks, in turn; false at the first
    // answer that keeps its window open.
    bool OpenToolWindowsAgreeToExit();
    TButton* btUnSelectComponent = nullptr;
    TButton* btSelectHelp = nullptr;
    TPanel* plSelectedComponent = nullptr;

    // The palette and what its loading leaves behind.
    TPanel* plComponents = nullptr; // holds pcComponents; Tag: width of the last palette button
    TLabel* lbComponentFileDateStamp = nullptr;
    TLabel* lbCircuitCounterSubs = nullptr;
    TLabel* lbMaximumComponentTypeID = nullptr;
    TLabel* imCircuitCounter = nullptr;
    TLabel* imMeasurementMarker = nullptr; // Tag: index of the page holding the markers
    TLabel* imCablePathJunction = nullptr;
    int acMeasurementMarker = MeasurementMarkerTypeId;
    int acCablePathJunction = CablePathJunctionTypeId;
    int acComponentLabel = ComponentLabelTypeId;
    // The palette selection.
    TLabel* lbSelectedComponentPrice = nullptr;
    TLabel* lbSelectedComponentDescription = nullptr;
    TLabel* imSelectedComponentImage = nullptr;

    void LoadComponentSuite();
    void ClearComponentSuite();
    QString GetComponentFileDateTime();
    void CheckDefaultProductRangeSelection();
    void ProductRangeControlsToggle(const QString& Mode);
    void CheckForComponentUpdates();
    void pcComponentsEnter();
    void pcComponentsChange();
    void RecordChangesToComponents();
    void UpdateCategoryChoices();
    void UpdateProductRangeChoices();
    void CheckGlyphImageReUsed(const QString& ImageFile, int RecNo);
    void sbSelectActiveComponentClick(QObject* Sender);
    void ToggleComponentSelection(const QString& Mode);
    void CreateCircuitCounterControlButtons(QWidget* Parent);
    // Circuit counters: the active plan's recount, and the palette page's commands.
    void UpdateCircuitCounters();
    void SelectSubstituteComponents(QObject* Sender);
    void CircuitCounterHelp(QObject* Sender);
    void CreateCableCalculationsControlButtons(QWidget* Parent);
    // The palette buttons' width: the palette's width less 20, at most 200.
    int paletteButtonWidth() const;
    // Sizes every palette button to the palette's present width and fits its caption again.
    void LayoutPaletteButtons();
    // The wrapped category chooser above the palette pages.
    class PaletteCategoryBar* plPaletteCategories = nullptr;
    // The palette button of a type ("sb" + number), docked or floating; null when there is none.
    TSpeedButton* PaletteButton(int ComponentTypeID) const;
    // A floating selector whose "Close after Selection" is checked hides after a choice.
    void HideSelectorAfterSelection();
    // The search box above the palette (with its grey "Component Find") and its clear button.
    TPanel* plComponentSearch = nullptr;
    TEdit* edComponentSearch = nullptr;
    TButton* btSearchClear = nullptr;
    void edComponentSearchChange();
    void edComponentSearchKeyDown();
    void btSearchClearClick();
    // "Project Breakdown": the project's cost items page of the price information.
    TButton* btOpenCostItems = nullptr;
    void btOpenCostItemsClick();
    // Choosing no price for the exported component list takes the extended price off too.
    void rgPriceInCompListClick();
    // end of catalogue members

    // ================================================================== plan workspace services
    TButton* btPlanZoomIn = nullptr;
    TButton* btPlanZoomOut = nullptr;
    TButton* btDeletePlanTab = nullptr;
    TButton* btReplicatePlanTab = nullptr;
    TButton* btNameTab = nullptr;
    TButton* btPrintPlanTab = nullptr;
    TButton* btViewLegend = nullptr;
    TButton* btPlanFrameMenu = nullptr;
    TButton* btViewGrid = nullptr;
    TButton* btLineDraw = nullptr;
    TTabSheet* tsPrintImage = nullptr;
    TImage* imPrintImage = nullptr; // the last composed export image (printing, snapshots)
    TPanel* plScreenInsert = nullptr;
    TPanel* plComponentLegend = nullptr;
    TLabel* lbLegendTitle = nullptr;
    TLabel* lbLineEndToDelete = nullptr;
    TImage* ImImageWorkspace = nullptr;

    // Plan pages: one page of pcPlans per vtPlanDetails row, built by AddPlanTab.
    TButton* btNewPlan = nullptr;
    TButton* btExport = nullptr;
    TPanel* plPlanButtons = nullptr; // beside the last tab: "+", Zoom In, Zoom Out
    TButton* btAddPlan = nullptr;
    TLabel* lbSetWidthReference = nullptr; // "W": the spacing measure of one tab
    TImage* imLineEnds = nullptr;          // the 16 x 16 line-end picture
    TLabel* lbLinetHint = nullptr;         // the hint of every line-end picture
    TPopupMenu* puNewTabImage = nullptr;   // where a new plan's picture comes from
    TMenuItem* puGetPlanImagefromanExistingPlan = nullptr;
    TMenuItem* puNoImageForNewTab = nullptr;
    TMenuItem* puHelpwithAddingaNewPlan1 = nullptr;
    // The wheel hook over every message; Tag 1 while the mouse is over a plan's surface.
    PlanWheelHook* aeMouseWheel = nullptr;
    // The tool new plan pages hand their mouse to (set by the placement and line tools).
    PlanTool* planTool = nullptr;

    // A page for a plan. With AddRecord the plan's row is appended from plan's caption, picture
    // size, offsets and zoom (numbered next, the handles placed for the size); otherwise the row
    // numbered plan.TabSheetNumber is the page's, and plan's offsets place its picture.
    // PictureFile is the picture's stored path (empty for a plan without one).
    void AddPlanTab(const PlanRow& plan, const QString& PictureFile, bool AddRecord);
    static void SmoothResizeBitmap(QImage& abmp, int NuWidth, int NuHeight);
    static void CropBitmap(const QImage& SourceBitmap, QImage& DestimnationBitMap, int X, int Y,
                           int W, int H);
    // The active plan page, or null on the project page; a plan page by its number.
    PlanPage* ActivePlanPage() const;
    PlanPage* PlanPageOf(int TabNumber) const;
    void SetPlanTool(PlanTool* tool);

    // Plan tabs.
    void btNewPlanClick();
    void btAddPlanClick();
    void puNoImageForNewTabClick();
    void PositionAddPlanButton();
    void btNameTabClick();
    void btDeletePlanTabClick();
    void DeleteAllPlanTabs();
    void pcPlansChanging();
    void pcPlansChange();
    void SetControlsForPlanTabWithPlan();
    void btReplicatePlanTabClick();
    // Makes page the active one without running the user's tab-change handling.
    void setActivePlanPageQuietly(QWidget* page);

    // Plan view: grid, zoom, wheel.
    void GridImageRepaint(PlanPage& page, QPainter& canvas);
    void DrawGridOnTabPaintBox(PlanPage& page, QPainter& canvas);
    void btViewGridClick();
    void btPlanZoomInClick();
    void btPlanZoomOutClick();
    void ZoomPlanInOut();
    // Returns false: the message always goes on to its window.
    bool aeMouseWheelMessage(QObject* receiver, QEvent* event);
    void HelpwithScrollingPlanslargerthanthescreenClick();
    // -- PDF page extraction: the plan picture file dialog (its filter, and the file of its last
    // use: the chosen PDF document throughout an extraction), the run of the PDF-to-image program
    // and what it hands to the import editor.
    struct OpenDialogState {
        QString Filter;
        QString FileName;
    };
    OpenDialogState odPlanFile;
    int KRXTimeLimitMs = 10 * 60 * 1000; // a renderer running longer is ended
    void PDFExtractOptions();
    void SelectImageFromPDFFile();
    // The password, when given, reaches the program on its standard input only.
    void RunKRXExtract(const QString& PdfFile, const QString& Options, QString& Status,
                       const QString& Password = QString());

    // ---- plan picture sources and the import editor's hand-over (plan_picture_sources.cpp)
    // puNewTabImage.Tag: the last file source, 1 a PDF page, 2 a picture file or window.
    TMenuItem* puSelectImageFromPDFDocument = nullptr;
    TMenuItem* puSelectImageFromGraphicFile = nullptr;
    TPopupMenu* puExistingPlans = nullptr; // submenu of puGetPlanImagefromanExistingPlan
    TMenuItem* upGetPlanImagefromanotherApplicationWindow1 = nullptr;
    TMenuItem* puCancelNewTab = nullptr;
    void buildPictureSourceControls();
    void puNewTabImagePopup();
    void puSelectImageFromPDFDocumentClick();
    void puSelectImageFromGraphicFileClick();
    void GetPlanImagefromanExistingPlan(TMenuItem* Sender);
    void puHelpwithAddingaNewPlan1Click();
    // The other applications' windows into the capture window's list (main_form_window_capture.cpp)
    // and the menu item that opens that window.
    void GetWindowsList();
    void upGetPlanImagefromanotherApplicationWindow1Click();
    // Opens the import editor on a picture file ("" asks for one, "#" does nothing).
    void GetImageFromGraphicFile(const QString& FileName);
    // The palette and toolbar hidden while a picture is imported, and shown and enabled again.
    void HidePaletteAndToolbarForPictureImport();
    void ShowPaletteAndToolbarAfterPictureImport();
    // What the import hid: the floating selector or toolbar windows come back as they were; a
    // second hiding while the editor is open (a re-extraction) changes nothing.
    struct {
        bool active = false;
        bool selector = false;
        bool toolbar = false;
    } PictureImportHidden;
    // The one way a chosen picture becomes a new plan or the current plan's new picture.
    void HandOverPlanPicture(PlanPictureHandOver mode, const QString& pictureFile, QSize size);
    // ---- end of picture sources

    // ---- plan frame (main_form_plan_frame.cpp): the menu's Tag is the frame action code that
    // SetPlanFrame carries out (0 to 5 set the frame, 6 and 7 check the alignment).
    TPopupMenu* puPlanFrameSize = nullptr;
    TMenuItem* SCREEN1 = nullptr;
    TMenuItem* MoveExportFrametoTOPLEFTofSCREEN = nullptr;
    TMenuItem* puSetToScreenSize = nullptr;
    TMenuItem* puEnlargeFramedAreatofitScreen = nullptr;
    TMenuItem* PLAN1 = nullptr;
    TMenuItem* puSameSizeAsPlan = nullptr;
    TMenuItem* puSettoPlanSizeMargin = nullptr;
    TMenuItem* COMPONENTS1 = nullptr;
    TMenuItem* puCentreonComponentsAndIncludeLegend = nullptr;
    TMenuItem* puCentreExportImageonPlanComponentsLegendwithMargin = nullptr;
    TMenuItem* MoveComponentsinPlanFrametoAnotherPlan1 = nullptr;
    TMenuItem* puCheckExportImageSizeandLegendLocation1 = nullptr;
    TMenuItem* puCancelPlanFrameAdjust = nullptr;
    TMenuItem* HELP1 = nullptr;
    TMenuItem* puHelpwithExportImageFraming = nullptr;
    TMenuItem* puHelpwithScrollingPlanslargerthenthescreen = nullptr;
    void buildPlanFrameControls();
    void SetPlanFrame();
    // Stores the code in puPlanFrameSize.Tag and runs SetPlanFrame.
    void RunPlanFrameAction(int code);
    void puPlanFrameSizePopup();
    void btPlanFrameMenuClick();
    // Where the frame and legend menus open beside their toolbar button (or its floating copy).
    QPoint ToolbarMenuPoint(const QWidget* button) const;
    void ExportFrameToScreenTL();
    void puEnlargeFramedAreatofitScreenClick();

    // ---- plan legend (main_form_plan_legend.cpp): btViewLegend.Tag is 1 while the active plan's
    // legend is shown; plComponentLegend.Tag is 1 while a legend is being built.
    TPopupMenu* puLegendRightClick = nullptr;
    TMenuItem* FindLegend = nullptr;
    TMenuItem* puSetNumberofLegendColumns = nullptr;
    TMenuItem* puLegendColumns1 = nullptr;
    TMenuItem* puLegendColumns2 = nullptr;
    TMenuItem* puLegendColumns3 = nullptr;
    TMenuItem* puLegendColumnsMore = nullptr;
    TMenuItem* OrderofLegendItems1 = nullptr;
    TMenuItem* puOrderofLegendItemsDescription = nullptr;
    TMenuItem* puOrderofLegendItemsDescriptionwithinCategory = nullptr;
    TMenuItem* puSetLegendFontSize = nullptr;
    TMenuItem* N81 = nullptr;
    TMenuItem* N91 = nullptr;
    TMenuItem* N101 = nullptr;
    TMenuItem* N111 = nullptr;
    TMenuItem* N121 = nullptr;
    TMenuItem* puToggleLegendOnOff = nullptr;
    TMenuItem* puCheckLegendLocation = nullptr;
    TMenuItem* puLegendPopUpCancel = nullptr;
    TMenuItem* HelpwithLegendOptions = nullptr;
    void buildPlanLegendControls();
    void CompileTabLegend();
    // Wraps a text to MaxWidth pixels in Font: "~" + lines separated by "~" + "~~".
    QString FormatLegendDescription(const QString& Description, const QFont& Font, int MaxWidth);
    void SetLegendFontSize(int LegendFontSize);
    void SetLegendColumns(int Columns);
    void SetLegendSortOption(int Option);
    void puToggleLegendOnOffClick();
    void FindLegendClick();
    void btViewLegendClick();
    // The hidden legend panel follows the window's width (it only lends its width to legends).
    void RepositionComponentLegend();

    // ---- the export image of a plan and the snapshot commands' windows
    // (main_form_export_image.cpp)
    // The active plan's export image, composed from its rows and its page (the current
    // vtPlanDetails row is that plan's, its legend just compiled). False, after a message, when
    // no image could be made; destBitmap is then left as it was.
    bool CompileExportImage(QImage& destBitmap);
    // Hides the tool windows before a snapshot; they stay hidden.
    void ClearWindowsForScreenCapture();
    // Hides the floating component selector and toolbar when shown, marking each with Tag 1;
    // RestoreAfterSnapshot shows the marked ones again.
    void HideFloatingWindowsForSnapshot();
    void RestoreAfterSnapshot();
    // Prints the active plan on one page (main_form_print_plan.cpp).
    void btPrintPlanTabClick();
    // end of plan members

    // ============================================================ component placement services
    // Identification: "ComponentID = " + the Tag of the hovered item, or "ComponentID = None".
    TLabel* lbIdentifiedComponent = nullptr;
    TLabel* lbComponentHint = nullptr; // the second line of every component hint
    // Their Tags: the press point on the pressed item; captions "C" or "L" while it is dragged.
    TLabel* MouseDownX = nullptr;
    TLabel* MouseDownY = nullptr;
    TLabel* lbComponentIDofDEletedComponent = nullptr; // Tag: the type deleted last
    TLabel* lbHighlightedLine1 = nullptr;              // names of the highlighted line's ends
    TLabel* lbHighlightedLine2 = nullptr;
    TImage* imLineEndsHighlighted = nullptr; // Tag: the end whose line is highlighted
    QString imLastPassedOverImage;           // name of the plan picture passed over or clicked last
    QString imMouseRollLine1;
    QString imMouseRollLine2;
    QString imLastDoubleClickedImage;
    // The plan tools, made together with their host once the controls they use exist.
    PlanTools planTools;
    // The balloon of component hints: opens 100 ms after the mouse enters, closes after 3 s.
    class PlanBalloonHint* BalloonHint = nullptr;

    void btUnSelectComponentClick();
    void SetMouseCursorOverPlan(PlanPage& page);
    void SetMouseCursorNotOverPlan(PlanPage& page);
    void CreateComponentImageToFollowMouse(const QString& ItemType);
    void DeleteComponentImageToFollowMouse();
    // The drag image follows the mouse: pos relative to Sender (the pressed item, or null for the
    // surface).
    void MoveComponentImageToFollowMouse(PlanPage& page, PlanItem* Sender, QPoint pos);
    // The press on a plan's surface: places the chosen type or the marker pair (line drawing
    // off), or draws a new line (on).
    void PlaceComponentWithMouseDown(PlanPage& page, Qt::MouseButton Button,
                                     const struct ShiftState& Shift, QPoint X);
    void PlaceLineWithMouseDown(PlanPage& page, Qt::MouseButton Button,
                                const struct ShiftState& Shift, QPoint X);
    // Press, move and release on a placed item, a frame handle or the legend corner: handed to
    // the active plan's tool.
    void FormMouseDown(PlanItem* Sender, Qt::MouseButton Button, const struct ShiftState& Shift,
                       QPoint X);
    void ComponentMouseMove(PlanItem* Sender, const struct ShiftState& Shift, QPoint X);
    void FormMouseUp(PlanItem* Sender, Qt::MouseButton Button, const struct ShiftState& Shift,
                     QPoint X);
    // The steps of a press and a drop that the plan tools call. The press steps every item
    // shares (false: the press does nothing further); the start of a component drag, with its
    // copy (Alt) or type pick (Shift); the start of a line-end drag; a press of another button
    // (deletion; on a measurement marker its menu when markerMenu).
    bool beginPlanItemPress(PlanItem* Sender, QPoint X);
    void startComponentDrag(const struct ShiftState& Shift);
    void startLineEndDrag();
    void deleteWithPress(PlanPage& page, PlanItem* Sender, bool markerMenu);
    void dropComponentGesture(PlanPage& page, const struct PlanDrop& drop);
    void dropLineEndGesture(PlanPage& page, const struct PlanDrop& drop);
    void dropMarkerGesture(PlanPage& page, int tag, const struct PlanDrop& drop);
    void IdentifyClickedPlacedComponent(PlanItem* Sender);
    void UnIdentifyClickedPlacedComponent(PlanItem* Sender);
    void ComponentHighlight(PlanItem* Image, const class QColor& Colour);
    void DeleteClickedPlacedComponent(PlanItem* Image);
    void DoubleClickComponent(PlanItem* Sender);
    void ReplicatePlacedComponent();

    // ---- the selection's ways in (main_form_selection.cpp). The band's corners in plan
    // coordinates as captions, "0" when no band or frame is being taken; lbStartX.Tag is the
    // largest order key given since the last band began.
    TLabel* lbStartX = nullptr;
    TLabel* lbStartY = nullptr;
    TLabel* lbEndX = nullptr;
    TLabel* lbEndY = nullptr;
    // The measurement markers' menu; puShowMeasurementDimensiononPlan.Tag is 1 while its
    // dimension command runs.
    TPopupMenu* puMeasurementMarkers = nullptr;
    // The cable paths of a component on several, for "Select All Cable Path".
    TPopupMenu* puSelectCableRun = nullptr;
    TMenuItem* puViewAllCablePathsforThisPlan = nullptr;
    TMenuItem* puOpenPlanDetailsWindow = nullptr;
    TMenuItem* puDeleteMeasurementMarkers = nullptr;
    TMenuItem* puShowMeasurementDimensiononPlan = nullptr;
    TMenuItem* puSummaryofallProjectCablePaths = nullptr;
    // A Ctrl + left press on a component (the current vtPlacedComponents row) toggles it.
    void SelectComponentWithCtrlClick();
    void SelectSurroundedComponents();
    void MoveComponentsinPlanFrametoAnotherPlan1Click();
    void SelectMeasurementMarkers();
    void SelectAllComponentsOnCablePath(const QString& CablePath);
    void SelectAllComponentsOfSelectedType();
    // Opens the markers' menu beside the marker picture.
    void ShowMeasurementMarkersMenu(PlanItem* Marker);
    void puMeasurementMarkersPopup();
    void puViewAllCablePathsforThisPlanClick();
    void puOpenPlanDetailsWindowClick();
    void puDeleteMeasurementMarkersClick();
    void DeleteMeasurementMarkers();
    void puShowMeasurementDimensiononPlanClick();
    // The selection window as the line window sees it: whether it is up, how many components it
    // holds, the joining of them with lines, and the enabling of its "Create Cable Path".
    bool groupSelectionShown() const;
    int groupSelectionCount() const;
    void ConnectGroupSelectionWithLines();
    void enableGroupCablePathCreation(bool enabled);
    // A placed component's picture in front of the plan's pictures, its hint the description
    // when component hints are on.
    void createPlacedComponentPicture(PlanPage& page, int tag, const QString& name, QPoint plan,
                                      const QImage& picture, const QString& description);

private:
    void createLineEnds(PlanPage& page, QPoint shown);
    // The steps every placing press shares (false: it places nothing) and those after it.
    bool surfacePressPlaces(Qt::MouseButton Button, const struct ShiftState& Shift) const;
    void afterPlacing();
    // The end of a component or line-end drop, moved or not: frame check, drag image gone, the
    // change counted.
    void finishItemDrop();
    void deletePendingLineEnd(PlanPage& page);
    void afterComponentsChanged();
    void buildPlacementControls();
    void buildSelectionControls();
    // Shows the selection window after a group selection, its first member outlined red.
    void showGroupSelection();

public:
    // end of placement members

    // ================================================================ cable paths and circuits
    // Point t of the connection curve between two line ends, as the text "x.y".
    static QString CalcCurve(int t, int X1, int Y1, int X2, int Y2);
    // Draws the active plan's export frame and lines on its paint box (Sender) with Canvas, the
    // paint box's painter, after the grid. Corrections the drawing asks for (a memo box's second
    // end onto its corner) are applied once the paint is over, and the plan is repainted.
    void DrawLinesOnTabPaintBox(QWidget* Sender, class QPainter& Canvas);
    // Measures the current plan's scale, then rewrites the metres of its cable path segments and
    // the texts of its measurement items (only rows whose values change are posted).
    void RecalculatePlanCablePathLengths();
    // ---- line draw mode and the highlighted line (line_draw_controls.cpp)
    // The highlight's controls (imLineEndsHighlighted: Tag the LineTag of the end clicked last, 0
    // when no line is highlighted; lbHighlightedLine1/2: the names of the two highlighted ends,
    // kept after the highlight is taken off) are declared with the placement members above.
    void buildLineDrawControls();
    // "ON", "OFF", "TOGGLE"; any other text re-applies the current mode (btLineDraw's Tag).
    void SetLineDrawMode(const QString& Mode);
    // The toolbar button (and its floating copy): off when on; on at once when the item chooser
    // is bypassed; otherwise the item chooser.
    void btLineDrawClick();
    // Sender: a line-end picture of the active plan.
    void SingleClickLine(PlanItem* Sender);
    void UnHighlightLine();
    void DoubleClickLine(PlanItem* Sender);
    // ---- the cable path summary on the page "Cable Path Details" of the price information pages
    // (main_form_cable_path_summary.cpp)
    TTabSheet* tsCablePathSummary = nullptr;
    class TCRDBGrid* dgCablePathSummary = nullptr;
    class TCRDBGrid* dgCablePathSummarybyCostItem = nullptr;
    class QSplitter* spCablePathSummary = nullptr;
    // Adds the page to pcPriceInformation; the summary pages' builder calls it.
    void buildCablePathSummaryPage();
    // Rebuilds both summary tables from the project's cable paths.
    void CompileCablePathSummary();
    // Shows the summary page (project details, price information, "Cable Path Details") and
    // compiles.
    void puSummaryofallProjectCablePathsClick();
    // ---- the cable calculations window's openers (fm_cable_calculations_open.cpp)
    // Opens the window next to the palette; refused while the project details page is shown.
    void CableCalculations();
    void CableCalculationsHelp();
    // end of cabling members

    // ====================================================================== costing and documents
    TButton* btUpdatePrices = nullptr;
    TButton* btGetSupplierProductDetails = nullptr;
    TEdit* edAdditionalItemsTitle = nullptr;
    TEdit* edAdditionalItemsText = nullptr;
    TLabel* lbProjectPriceAdjustmentNotice = nullptr;
    TComboBox* cbSupplierID = nullptr;
    TTabSheet* tsAdditionalItems = nullptr; // page of pcSummaries
    TMemo* dmAddlItemDescription = nullptr; // Tag: the next additional-item number
    TMemo* moAdditionalPriceNote = nullptr; // on the client details page
    // The certificate of compliance page and its controls (the certificate's only store).
    TTabSheet* tsSafetyCoC = nullptr;
    TScrollBox* sbSafetyCoC = nullptr;
    TEdit* edCertificateReference = nullptr;
    TEdit* edCertLocation = nullptr;
    TMemo* moCertContactDetails = nullptr;
    TEdit* edCertElectricalWorker = nullptr;
    TEdit* edCertRegistrationNumber1 = nullptr;
    TEdit* edCertCompany = nullptr;
    TEdit* edCertPhoneEmail = nullptr;
    TCheckBox* cbCertAdditions = nullptr;
    TCheckBox* cbCertAlterations = nullptr;
    TCheckBox* cbCertNewWork = nullptr;
    TCheckBox* cbCertLowRisk = nullptr;
    TCheckBox* cbCertGeneral = nullptr;
    TCheckBox* cbCertHighRisk = nullptr;
    TMemo* moCertHighRisk = nullptr;
    TCheckBox* cbCertPart1NZS3000 = nullptr;
    TCheckBox* cbCertPart2NZS3000 = nullptr;
    TCheckBox* cbCertAdditionalStandards = nullptr;
    TEdit* edCertAdditionalStandards = nullptr;
    TMemo* moCertDescriptionOfWork = nullptr;
    TCheckBox* cbCertInstalledSpecifiedDesign = nullptr;
    TCheckBox* cbCertEarthing = nullptr;
    TCheckBox* cbCertFittings = nullptr;
    TCheckBox* cbCertReliesOnSupplier = nullptr;
    TCheckBox* cbCertManufacturersInstructions = nullptr;
    TCheckBox* cbCertTested = nullptr;
    TCheckBox* cbCertSafeToConnect = nullptr;
    TEdit* edCertElectronicReference = nullptr;
    TDateTimePicker* dtCertDate = nullptr;
    TEdit* edCertPolarity = nullptr;
    TEdit* edCertInsulationResistance = nullptr;
    TEdit* edCertEarthContinuity = nullptr;
    TEdit* edCertBonding = nullptr;
    TEdit* edCertFaultLoopImpedance = nullptr;
    TEdit* edCertOtherTestResult = nullptr;
    TEdit* edCertCertifiersName = nullptr;
    TEdit* edCertRegistrationNumber2 = nullptr;
    TDateTimePicker* dtCertIssueDate = nullptr;
    TDateTimePicker* dtCertConnectionDate = nullptr;

    void BlankCoCFields();
    bool vtAdditionalItemsBeforeInsert();
    void vtAdditionalItemsAfterInsert();
    void vtAdditionalItemsAfterPost();
    void vtAdditionalItemsAfterDelete();
    void vtOrderCommentsAfterPost();
    void pcSummariesChange();

    // Product ranges: the compare range on the project page and the price update.
    TPanel* plProductRangeControls = nullptr;
    TComboBox* cbProjectInfoSelectedProductRange = nullptr;
    TButton* btProductSelectionBlank = nullptr;
    double GetProductRangePremium(int ComponentTypeID, const QString& Range);
    QString GetProductRangeOptions(int ComponentTypeID);
    void cbProjectInfoSelectedProductRangeChange();
    void btProductSelectionBlankClick();
    void btUpdatePricesClick();

    // The additional items page.
    class TCRDBGrid* dgAdditionalItems = nullptr;
    class TDBNavigator* dnAdditionalItems = nullptr;
    TLabel* lbAddlItemNumber = nullptr; // the current row's ItemNumber
    TPanel* plTaxExempt = nullptr;
    TLabel* lbTaxDescription = nullptr;
    TEdit* edExemptByDesignatedText = nullptr;
    TButton* btAddTextToAdditionalItem = nullptr;
    TLabel* lbAdditionalPriceNote = nullptr;
    void tsAdditionalItemsEnter();
    void tsAdditionalItemsShow();
    void vtAdditionalItemsAfterScroll();
    void dnAdditionalItemsBeforeAction(QAction* Button);
    void dgAdditionalItemsColExit(int Column);
    void dgAdditionalItemsExit();
    void dmAddlItemDescriptionEnter();
    void edAdditionalItemsTitleExit();
    void edAdditionalItemsTextExit();
    void edExemptByDesignatedTextChange();
    void edExemptByDesignatedTextEnter();
    void edExemptByDesignatedTextExit();
    void btAddTextToAdditionalItemClick();
    void moAdditionalPriceNoteExit();
    void SetUpAdditionalItemsIDPickList();
    void AdditionalItemsPickListOfComponents();
    void AdditionalItemsPickListOfCostItems();
    void AdditionalItemsPickListOfSupplierCodes();

    // The order details page's own controls.
    class TDBNavigator* dnOrderComments = nullptr;
    TLabel* lbSelectSupplierID = nullptr;
    void tsOrderCommentsEnter();
    void dgOrderCommentsKeyPress();
    void cbSupplierIDClick();
    void btGetSupplierProductDetailsClick();
    void GetSupplierProductOptions();
    // Draws a cell of the order grid over its background; false leaves the default drawing.
    bool dgOrderCommentsDrawColumnCell(QPainter* painter, const class QStyleOptionViewItem& option,
                                       const class QModelIndex& index, const QString& field);

    // The certificate page's buttons and pictures.
    TButton* btCertLocation = nullptr;
    TButton* btCertContactDetails = nullptr;
    TButton* btCertCompanyInformation = nullptr;
    TButton* btCertDescriptionOfWork = nullptr;
    TButton* btSaveCoCtoPDF = nullptr;
    TButton* btCoCBackToTop = nullptr;
    TImage* imCertificateLogo = nullptr;
    TImage* imCoCSignature = nullptr;
    TImage* imCoCSignatureESC = nullptr;
    TButton* btPDFFillData = nullptr;
    TMemo* moPDFFillData = nullptr;
    void moCertContactDetailsExit();
    void moCertHighRiskExit();
    void moCertDescriptionOfWorkExit();
    void btCertLocationClick();
    void btCertContactDetailsClick();
    void btCertCompanyInformationClick();
    void btCertDescriptionOfWorkClick();
    void btCoCBackToTopClick();
    void tsSafetyCoCShow();
    void btPDFFillDataClick();
    // end of costing members

    // ===================================================================== totals and summaries
    TPageControl* pcPriceInformation = nullptr;
    TLabel* lbProductRangeExtra = nullptr;
    TLabel* lbTotalIncludingExtra = nullptr;
    TLabel* lbProjectDetailsDefaultsProductRange = nullptr;

    // The totals on the project and additional items pages (bound to vtSumTotalOnly).
    class DbText* dtComponentsTotal = nullptr;
    class DbText* dtAdditionsTotal = nullptr;
    class DbText* dtProjectTotal = nullptr;
    class DbText* dtProductRangeExtra = nullptr; // shown with a compare range only
    class DbText* dtTotalIncludingPremium = nullptr;
    class DbText* dtAdditionsExemptTotal = nullptr;
    class DbText* dtAdditionsTaxableTotal = nullptr;
    // "Price / Cost Info." (page of pcSummaries) and its summary pages.
    TTabSheet* tsPriceInformation = nullptr;
    TTabSheet* tsSumByPrice = nullptr;
    TTabSheet* tsSumByType = nullptr;
    TTabSheet* tsSumByTab = nullptr;
    TTabSheet* tsSumByTabAndTypeAndPrice = nullptr;
    TTabSheet* tsCommentsByTypeAndComment = nullptr;
    class TCRDBGrid* dgSumByTypeAndPrice = nullptr;
    class TCRDBGrid* dgSumByType = nullptr;
    class TCRDBGrid* dgSumByTab = nullptr;
    class TCRDBGrid* dgSumByTabAndTypeAndPrice = nullptr;
    class TCRDBGrid* dgCommentsByTypeAndComment = nullptr;
    // The cost items page: the bill of materials and the stray components.
    TTabSheet* tsProjectCostItems = nullptr;
    TPanel* plContainer = nullptr;
    TPanel* plTotals = nullptr;
    TPanel* plCostItemsContainer = nullptr;
    TPanel* plComponentsContainer = nullptr;
    class QSplitter* spGridDivision = nullptr;
    TButton* btCalculateProjectBOM = nullptr;
    TLabel* lbCablePathAndBOM = nullptr;
    TLabel* lbSplitterHint = nullptr;
    class TCRDBGrid* dgProjectBOM = nullptr;
    class TCRDBGrid* dgProjectBOMStrayComponents = nullptr;
    TComboBox* cbProjectBOMFieldNames = nullptr; // hidden: the tables' current field names
    TComboBox* cbProjectBOMStrayCompFieldNames = nullptr;
    class DbText* dtProjectBOMTimeTotalHours = nullptr;
    class DbText* dtProjectBOMTimeTotal = nullptr;
    class DbText* dtProjectBOMNonTimeTotal = nullptr;
    class DbText* dtProjectBOMTotalMarkup = nullptr;
    class DbText* dtProjectBOMTotal = nullptr;
    // The order details page (page of pcSummaries).
    TTabSheet* tsOrderComments = nullptr;
    class TCRDBGrid* dgOrderComments = nullptr;
    TButton* btRecalculateOrder = nullptr;

    // Rebuild the totals and summaries, and the bill of materials with the order list. A caller
    // that needs both runs the totals first. Each returns the figures the totals row holds after
    // it: the price totals (those kept while the markup is not a number) and the bill's.
    ProjectTotals RecalculateProjectTotals();
    ProjectBOMTotals CalculateProjectBOM();
    void edProjectMarkupChange();
    void cbIncludeSpecialPricesInMarginCalculationsClick();
    void btRecalculateClick();
    void btCalculateProjectBOMClick();
    void btRecalculateOrderClick();
    void tsProjectCostItemsEnter();
    void pcPriceInformationChange();
    // The cost items page's panels follow the row counts of the two grids.
    void LayOutProjectCostItems();

private:
    // A markup that is not a number is reported once per edit, not by each nested run.
    int markupEditDepth = 0;
    bool markupErrorShown = false;

public:
    // end of summary members

private:
    // Each subsystem builds its own controls of the main window (defined in its folder); the
    // constructor calls them in this order, after the frame, and then FormCreate.
    void buildFrame();
    void buildShellControls();
    void buildFloatingPaletteControls();
    void buildSettingsControls();
    void buildProjectControls();
    void buildClientAndNotesPages();
    void connectProjectControls();
    void buildCatalogueControls();
    void buildPalettePanel();
    void connectCatalogueTables();
    void buildComponentSearchControls();
    void buildPlanControls();
    void buildCostingControls();
    void buildPriceUpdateControls();
    void buildAdditionalItemsPage();
    void connectAdditionalItemsPage();
    void buildCertificatePage();
    void buildCertificateWorkRows(QWidget* body, class QFormLayout* form);
    void buildCertificateDeclarationRows(QWidget* body, class QFormLayout* form);
    void buildCertificateTestRows(QWidget* body, class QFormLayout* form);
    void buildOrderCommentsExtras(class QHBoxLayout* buttons);
    void buildSummaryControls();
    void buildTotalsLabels();
    void buildPriceInformationPages();
    void buildCostItemsPage();
    void buildDataExportControls();

public:
    // ========================================================================= documents
    // The data export window's toolbar button (and its floating copy).
    TButton* btDataExport = nullptr;
    void btDataExportClick();
    // The document export window's buttons: the export and the three quick exports, whose Tag is
    // 1 from the click until the export window's next activation (main_form_document_export.cpp).
    TButton* btSaveOrderToPDF = nullptr;
    TButton* btSaveComponentListToPDF = nullptr;
    void buildDocumentExportControls();
    void btExportClick();
    void btSaveOrderToPDFClick();
    void btSaveComponentListToPDFClick();
    void btSaveCoCtoPDFClick();
    // end of documents members
};

extern TfmMainForm* fmMainForm;
