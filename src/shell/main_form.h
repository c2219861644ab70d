// The main window: plan tabs, palette, project pages, and the project and catalogue tables that
// every subsystem reads and writes. Declared once here with its members grouped by subsystem; each
// subsystem defines its own operations in its own folder.
#pragma once

#include "platform/table/virtual_table.h"
#include "platform/widgets/form.h"
#include "platform/widgets/image.h"
#include "platform/widgets/tagged.h"
#include "shell/settings_controls.h"

#include <QSize>
#include <QString>

enum class PlanPictureHandOver : int;

class TfmMainForm : public TForm {
    Q_OBJECT
public:
    explicit TfmMainForm(QWidget* parent = nullptr);
    ~TfmMainForm() override;

    // ===================================================================== shell: frame, lifecycle
    QString SystemName;
    bool RunWithParameter = false;
    QString KRXOutputDirectory;
    int ReservedActiveComponentStart = 900;
    int acComponentCounter = 900;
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
    VirtualTable* vtPastProjectSaves = nullptr;
    VirtualTable* vtPastProjects = nullptr;
    VirtualTable* vtAutoSaveProjects = nullptr;
    TButton* btHelp = nullptr;
    TButton* btQuickStartGuide = nullptr;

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
    VirtualTable* vtPlanDetails = nullptr;
    VirtualTable* vtPlacedComponents = nullptr; // Tag: the next component number
    VirtualTable* vtPlacedLines = nullptr;      // Tag: the next line-end number

    // Save ("User" or automatic), the save button and the save history file.
    void btSaveProjectClick();
    void SaveProject(const QString& Mode);
    void SaveProjectSaveHistoryFile();
    // The change tally (fmMainForm.Tag): Code names the calling place and has no effect.
    void RegisterProjectDataChange(int Code, int Weight);
    void RegisterProjectDataChange(int Weight) { RegisterProjectDataChange(0, Weight); }
    void CheckAutoSaveTally();
    void tiAutoSaveTimer();
    // New project and the project details.
    void btNewProjectClick();
    void LoadDefaultNotesFile();
    void CreateDefaultNotesFile();
    void edProjectNameChange();
    void edProjectNameEnter();
    void edProjectNameExit();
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
    // end of project members

    // ======================================================== catalogue: tables and palette
    TButton* btEditComponent = nullptr;
    TButton* btComponentCalculator = nullptr;
    TButton* btUnSelectComponent = nullptr;
    TButton* btSelectHelp = nullptr;
    TPanel* plSelectedComponent = nullptr;
    VirtualTable* vtComponents = nullptr;
    VirtualTable* vtComponentSearch = nullptr;
    VirtualTable* vtSubComponents = nullptr;
    VirtualTable* vtSubComponentsBOM = nullptr;
    VirtualTable* vtSubComponentCategories = nullptr;
    VirtualTable* vtSubComponentProductRanges = nullptr;

    // The palette and what its loading leaves behind.
    TPanel* plComponents = nullptr; // holds pcComponents; Tag: width of the last palette button
    TLabel* lbComponentFileDateStamp = nullptr;
    TLabel* lbCircuitCounterSubs = nullptr;
    TLabel* lbMaximumComponentTypeID = nullptr;
    TLabel* imCircuitCounter = nullptr;
    TLabel* imMeasurementMarker = nullptr; // Tag: index of the page holding type 901
    TLabel* imCablePathJunction = nullptr;
    int acMeasurementMarker = 901;
    int acCablePathJunction = 902;
    int acComponentLabel = 903;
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
    void CreateCableCalculationsControlButtons(QWidget* Parent);
    // The palette buttons' width: the palette's width less 20, at most 200.
    int paletteButtonWidth() const;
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
    TPanel* plScreenInsert = nullptr;
    TPanel* plComponentLegend = nullptr;
    TLabel* lbLegendTitle = nullptr;
    TLabel* lbLineEndToDelete = nullptr;
    VirtualTable* vtLinesToDelete = nullptr;
    TImage* ImImageWorkspace = nullptr;

    // ---- plan picture sources and the import editor's hand-over (plan_picture_sources.cpp)
    TPopupMenu* puNewTabImage = nullptr; // Tag: last file source, 1 a PDF page, 2 a picture file
    TMenuItem* puSelectImageFromPDFDocument = nullptr;
    TMenuItem* puSelectImageFromGraphicFile = nullptr;
    TPopupMenu* puGetPlanImagefromanExistingPlan = nullptr; // submenu: one item per plan
    TMenuItem* upGetPlanImagefromanotherApplicationWindow1 = nullptr;
    TMenuItem* puNoImageForNewTab = nullptr;
    TMenuItem* puCancelNewTab = nullptr;
    TMenuItem* puHelpwithAddingaNewPlan1 = nullptr;
    // The open-file dialog of plan pictures and PDF documents: its filter ("text|masks" pairs)
    // and the file of its last use; Execute returns false when cancelled.
    QString odPlanFileFilter;
    QString odPlanFileName;
    bool odPlanFileExecute();
    void buildPictureSourceControls();
    void puNewTabImagePopup();
    void puSelectImageFromGraphicFileClick();
    void GetPlanImagefromanExistingPlan(TMenuItem* Sender);
    void puNoImageForNewTabClick();
    void puHelpwithAddingaNewPlan1Click();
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
    // end of plan members

    // ============================================================ component placement services
    // end of placement members

    // ================================================================ cable paths and circuits
    // end of cabling members

    // ====================================================================== costing and documents
    TButton* btUpdatePrices = nullptr;
    TButton* btGetSupplierProductDetails = nullptr;
    TEdit* edAdditionalItemsTitle = nullptr;
    TEdit* edAdditionalItemsText = nullptr;
    TLabel* lbProjectPriceAdjustmentNotice = nullptr;
    TComboBox* cbSupplierID = nullptr;
    VirtualTable* vtAdditionalItems = nullptr;
    VirtualTable* vtOrderComments = nullptr;
    VirtualTable* vtReportParamaters = nullptr;
    VirtualTable* vtCoCData = nullptr;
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
    // end of costing members

    // ===================================================================== totals and summaries
    TPageControl* pcPriceInformation = nullptr;
    TLabel* lbProductRangeExtra = nullptr;
    TLabel* lbTotalIncludingExtra = nullptr;
    TLabel* lbProjectDetailsDefaultsProductRange = nullptr;
    VirtualTable* vtSumTotalOnly = nullptr;
    VirtualTable* vtSumByTab = nullptr;
    VirtualTable* vtSumByTabAndTypeAndPrice = nullptr;
    VirtualTable* vtSumByTypeAndPrice = nullptr;
    VirtualTable* vtSumByType = nullptr;
    VirtualTable* vtListByTypeAndComment = nullptr;
    VirtualTable* vtProjectBOM = nullptr;
    VirtualTable* vtProjectBOMStrayComponents = nullptr;
    // end of summary members

private:
    // Each subsystem builds its own controls of the main window (defined in its folder); the
    // constructor calls them in this order, after the frame, and then FormCreate.
    void buildFrame();
    void buildShellControls();
    void buildSettingsControls();
    void buildProjectControls();
    void buildCatalogueControls();
    void buildPlanControls();
    void buildCostingControls();
    void buildSummaryControls();
};

extern TfmMainForm* fmMainForm;
