// The settings window "Tools and Settings" (fmComponentView): its controls are the program's live
// settings, filled from the settings file when the window is created and written back at exit.
#pragma once

#include "platform/table/virtual_table.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/image.h"
#include "platform/widgets/tagged.h"
#include "services/settings_write_result.h"

// Declaring these two is enough here, as they are used only by reference and by pointer; a source
// file that calls into them needs their full headers.
class QPainter;
class QScrollArea;

// The window is both the user interface and the store of the settings, so its controls are public
// members. Each starts null and is filled while the constructor builds the pages. The controls are
// children of the window and go with it, so a pointer taken from here must not outlive it.
class TfmComponentView : public TForm {
    Q_OBJECT
public:
    // When this returns, the controls are built, connected and filled from the settings file, and
    // fmComponentView points to this window even if it pointed to another before.
    explicit TfmComponentView(QWidget* parent = nullptr);
    // Clears fmComponentView only when it still points to this window.
    ~TfmComponentView() override;

    // Writes every setting to the settings file, replacing it once; a failure has been reported.
    settings::WriteResult WriteSettingsFile();

    // Shows the chosen title item in the title designer.
    void cbPlanTitleItemSelectChange();
    void DrawPlanTitleDesign();
    // The document design editor and the design preview: hidden buttons that toggle them.
    void btOpenDocumentDesignClick();
    // Belongs to the second hidden button, btOpenDocumentCreate; the handler above belongs to
    // btOpenDocumentDesign.
    void btOpenDocumentCreateClick();
    // Makes the group user's desktop shortcut and switches to the group user's settings file.
    void CreateDeskTopShortCutForNewUser();
    void pbGridSamplePaint(QPainter& canvas);
    // The handlers of the window's buttons and boxes.
    void browseClick(TButton* button);
    // One handler serves the edit buttons of several text files and learns from its argument which
    // one was pressed, as browseClick and gridStepClick do.
    void editTextFileClick(TButton* button);
    void gridStepClick(TButton* button);
    void btRestoreComponentsBackupFileClick();
    void btRestoreDocumentContentClick();
    void btRestoreFileLocationsClick();
    void btRestoreSettingsAndOptionsClick();
    void btNewMultiUserClick();
    void edAutoSaveTimerChange();
    void checkResolutionBox();
    void cbExemptAdditionalItemsClick();
    void cbExemptTimeFromTaxCalcClick();
    // Leaving the tax rate or the designated exemption text.
    void taxTextLeft(TEdit* edit);
    // Takes no page, so the current one has to be asked of pcConfiguration.
    void pcConfigurationChange();

    TPageControl* pcConfiguration = nullptr;

    // ---------------------------------------------------------------- Settings and Options
    TTabSheet* tsSettiingsAndOptions = nullptr;
    // Its value read at start is kept in lbSquareCursorOverPlans, which does not share the
    // control's name.
    RadioGroup* rgCursorOverPlans = nullptr;
    TCheckBox* cbConfirmComponentDelete = nullptr;
    TCheckBox* cbRecycleDeletedFiles = nullptr;
    TComboBox* cbSaveOptions = nullptr;
    TCheckBox* cbComponentHints = nullptr;
    // From this box to cbMaterialsOrder there are no matching hidden labels, so this class keeps
    // no start values for them.
    TCheckBox* cbTotalProjectPrice = nullptr;
    TCheckBox* cbComponentListing = nullptr;
    TCheckBox* cbAddlItemsListing = nullptr;
    TCheckBox* cbProjectNotes = nullptr;
    TCheckBox* cbSafetyCertCoc = nullptr;
    TCheckBox* cbPlans = nullptr;
    TCheckBox* cbTermsAndConditions = nullptr;
    TCheckBox* cbAcceptanceOfQuote = nullptr;
    TCheckBox* cbMaterialsOrder = nullptr;
    TEdit* edKRXResolution = nullptr;
    // The matching hidden label is lbAutoSaveTimerInterval.
    TEdit* edAutoSaveTimer = nullptr;
    TEdit* edAutoSaveActivityMeasure = nullptr;
    RadioGroup* rgComponentIconManagement = nullptr;
    RadioGroup* rgLegendSortOption = nullptr;
    TButton* btShowLegend = nullptr;
    TCheckBox* cbSuppressPricing = nullptr;
    TCheckBox* cbIncludeSpecialPricesInMarkupCalcs = nullptr;
    TButton* btRestoreSettingsAndOptions = nullptr;

    // ---------------------------------------------------------------------- Document Content
    TTabSheet* tsDocumentContent = nullptr;
    // Each of the four text files has a set of members: this path box, a button to browse for the
    // file, a button to edit it and a hidden label with the path read at start. A change to one
    // file's set usually concerns all its parts.
    TEdit* edDefaultNotesFilespec = nullptr;
    TEdit* edTermsAndConditionsFilespec = nullptr;
    TEdit* edCertificateTextFilespec = nullptr;
    TEdit* edAcceptanceTextFilespec = nullptr;
    TButton* btDefaultNotesFilespec = nullptr;
    TButton* btTermsAndConditionsFilespec = nullptr;
    TButton* btCertificateTextFilespec = nullptr;
    TButton* btAcceptanceTextFilespec = nullptr;
    TButton* btEditDefaultProjectNotesFile = nullptr;
    TButton* btEditTermsAndConditionsFilespec = nullptr;
    TButton* btEditCertificateTextFilespec = nullptr;
    TButton* btEditAcceptanceTextFilespec = nullptr;
    // The four pictures are grouped in the same way, each with a path box, a browse button, an
    // image and a hidden label for the start value. The strip logo, for example, uses
    // edStripLogoFileFilename, btStripLogoFileFilename, imStripLogo and lbStripLogoFileFilename.
    TEdit* edStripLogoFileFilename = nullptr;
    TEdit* edCertificateLogo = nullptr;
    TEdit* edBlockLogoFileFilename = nullptr;
    TEdit* edCoCSignature = nullptr;
    TButton* btStripLogoFileFilename = nullptr;
    TButton* btCertificateLogo = nullptr;
    TButton* btBlockLogoFileFilename = nullptr;
    TButton* btCoCSignature = nullptr;
    TImage* imStripLogo = nullptr;
    TImage* imCertificateLogo = nullptr;
    TImage* imBlockLogo = nullptr;
    TImage* imCoCSignature = nullptr;
    TEdit* edDocumentFilesLocation = nullptr;
    TButton* btDocumentFilesLOcation = nullptr;
    TButton* btRestoreDocumentContent = nullptr;

    // ------------------------------------------------------------------------- Company
    TTabSheet* tsCompanyDetails = nullptr;
    // None of the boxes on this page and the two after it has a hidden label, so their start
    // values are not kept here.
    TEdit* edCompanyName = nullptr;
    TEdit* edGSTNumber = nullptr;
    TLabel* lbGSTRegNum = nullptr;
    TEdit* edContactPerson = nullptr;
    TButton* btNewMultiUser = nullptr;
    TButton* btMultiUserHelp = nullptr;
    TMemo* moSharedUsers = nullptr;

    // ------------------------------------------------------------------- Contact Details
    TTabSheet* tsContactDetails = nullptr;
    TEdit* edCompanyDescription = nullptr;
    TEdit* edWebSite = nullptr;
    TEdit* edEmailAddress = nullptr;
    TEdit* edPhoneNumber = nullptr;
    TEdit* edMobilePhone = nullptr;
    TEdit* edPostalAddress1 = nullptr;
    TEdit* edPostalAddress2 = nullptr;
    TEdit* edPostalAddress3 = nullptr;

    // ------------------------------------------------------- Terms and Financial Details
    TTabSheet* tsTermsAndFinancialDetails = nullptr;
    TEdit* edPaymentTerms1 = nullptr;
    TEdit* edPaymentTerms2 = nullptr;
    TEdit* edPaymentTerms3 = nullptr;
    TEdit* edQuoteValidity1 = nullptr;
    TEdit* edQuoteValidity2 = nullptr;
    TEdit* edQuoteValidity3 = nullptr;
    TEdit* edBankAccount = nullptr;
    TEdit* edGSTRate = nullptr;
    TEdit* edTaxLabel = nullptr;
    TEdit* edCompanyIDLabel = nullptr;
    TCheckBox* cbExemptTimeFromTaxCalc = nullptr;
    TCheckBox* cbExemptAdditionalItems = nullptr;
    // Shares the handler taxTextLeft with edGSTRate; the handler is passed the box that was left
    // and has to tell the two apart.
    TEdit* edExemptByDesignatedText = nullptr;
    TButton* btSalesTaxHelp = nullptr;

    // ------------------------------------------------------------------ Files and Locations
    TTabSheet* tsFileLocations = nullptr;
    // The six locations on this page each have a box, a button and a hidden label. The button
    // names are shorter than the others: this box goes with btProjecttFiles and
    // lbLocationOfProjectFiles.
    TEdit* edLocationOfProjectFiles = nullptr;
    TEdit* edLocationOfQuoteFiles = nullptr;
    TEdit* edLocationOfTabImageFiles = nullptr;
    TEdit* edLocationOfComponentImageFiles = nullptr;
    TEdit* edComponentConfigurationFilename = nullptr;
    TEdit* edPlanImageEditApplication = nullptr;
    TButton* btProjecttFiles = nullptr;
    TButton* btQuoteFiles = nullptr;
    TButton* btTabImageFiles = nullptr;
    TButton* btComponentImageFiles = nullptr;
    TButton* btComponentConfigurationFilename = nullptr;
    TButton* btPlanImageEditApplication = nullptr;
    TButton* btRestoreFileLocations = nullptr;
    TButton* btRestoreComponentsBackupFile = nullptr;
    TLabel* lbComponentBackupFileStatus = nullptr;

    // ------------------------------------------------------------------- Plan Title Design
    TTabSheet* tsPlanTitleDesign = nullptr;
    // The only data table among the members; the designer's other settings are held in controls.
    VirtualTable* vtPlanTitleSettings = nullptr;
    TEdit* edLeftHandLogoFileFilename = nullptr;
    TEdit* edRightHandLogoFileFilename = nullptr;
    // The two logo boxes share one hidden label, lbActiveLogos, so both states have to fit into
    // its one text.
    TCheckBox* cbLeftLogoActive = nullptr;
    TCheckBox* cbRightLogoActive = nullptr;
    // The matching hidden label is lbWatermarkFileFilename, and that of the box below is
    // lbWatermarkActive.
    TEdit* edWatermarkFilespec = nullptr;
    TCheckBox* cbWastermarkActive = nullptr;
    TEdit* edTitleBlockHeight = nullptr;
    RadioGroup* rgPlanLayoutOption = nullptr;
    RadioGroup* rgTitlesPosition = nullptr;
    TComboBox* cbPlanTitleItemSelect = nullptr;
    TComboBox* cbTextFontName = nullptr;
    TComboBox* cbTextFontSize = nullptr;
    // The start values of the line width and of the colour below are kept in
    // lbTitleBorderLineWidth and lbTitleBorderLineColour.
    TEdit* edLineWidth = nullptr;
    ColourBox* cbLineColour = nullptr;
    // The designer's preview: the page, the two logos and the text block with its labels.
    TImage* imTitleDesignRect = nullptr;
    TImage* imLeftHandLogo = nullptr;
    TImage* imRightHandLogo = nullptr;
    TPanel* plPlanTitles = nullptr;
    TLabel* lbPlanTitleCompany = nullptr;
    TLabel* lbPlanTitleProjectAndPlan = nullptr;
    TLabel* lbPlanTitleDate = nullptr;
    TLabel* lbPlanTitleProjectRef = nullptr;
    TButton* btLeftHandLogoFileFilename = nullptr;
    TButton* btRightHandLogoFileFilename = nullptr;
    TButton* btRemoveLeftHandLogo = nullptr;
    TButton* btRemoveRightHandLogo = nullptr;
    TButton* btSwapLogos = nullptr;
    TButton* btRestorePlanTitleSettings = nullptr;
    TButton* btIncTitleHeight = nullptr;
    TButton* btDecTitleHeight = nullptr;
    TButton* btIncLineWidth = nullptr;
    TButton* btDecLineWidth = nullptr;
    TLabel* lbLogoSwapSpace = nullptr; // hidden scratch
    int XOffset = 0;                   // the press point inside the title label being dragged
    int YOffset = 0;
    // Null until a label is dragged for the first time. XOffset and YOffset have a meaning only
    // together with this label.
    TLabel* draggedTitleLabel = nullptr;

    // The designer's handlers.
    void planTitleDesignChange(QWidget* control);
    // One handler serves both logos: true stands for the left one, false for the right.
    void planTitleBrowse(bool left);
    void btRestorePlanTitleSettingsClick();
    // Press and release form one drag and belong together through draggedTitleLabel and the two
    // offsets, so a change to what one stores or expects affects the other.
    void titleLabelPressed(TLabel* label, QPoint pos);
    void titleLabelReleased(TLabel* label, QPoint pos);
    void cbTextFontNameChange();
    void cbTextFontSizeChange();
    // The labels by item, in the order the preview places them.
    QList<std::pair<QString, TLabel*>> planTitleLabels() const;
    void selectPlanTitleLabel(TLabel* label);
    // The designer has its own connecting step beside connectHandlers; its controls must be built
    // before it runs.
    void connectPlanTitleDesigner();

    // ------------------------------------------------------------------- Grid Configuration
    TTabSheet* tsGridConfiguration = nullptr;
    // The grid size, the grid offset and the snap size each have a box with one button to raise
    // and one to lower it. No control on this page has a hidden label for a start value.
    TEdit* edGridSize = nullptr;
    TEdit* edGridOffset = nullptr;
    TEdit* edSnapToGridSize = nullptr;
    TButton* btIncGridSize = nullptr;
    TButton* btDecGridSize = nullptr;
    TButton* btIncGridOffset = nullptr;
    TButton* btDecGridOffset = nullptr;
    TButton* btIncSnapToGridSize = nullptr;
    TButton* btDecSnapToGridSize = nullptr;
    ColourBox* cbGridColour = nullptr;
    TComboBox* cbGridStyle = nullptr;
    TCheckBox* cbGridVisible = nullptr;
    TCheckBox* cbRemoveGridForExport = nullptr; // not shown
    PaintBox* pbGridSample = nullptr;
    TButton* btRedrawSampleGrid = nullptr;

    TButton* btClose = nullptr;
    TButton* btHelp = nullptr;
    TButton* btOpenDocumentDesign = nullptr; // hidden
    TButton* btOpenDocumentCreate = nullptr; // hidden

    // ------------------------------------------- hidden: values read at start, for restoring
    TLabel* lbSaveOptions = nullptr;
    // A label holds text, so switches and numbers are kept here as text too and need converting
    // before they go back into a control. A new label needs its declaration here and a line in
    // buildSnapshotLabels, otherwise its pointer stays null.
    TLabel* lbConfirmComponentDelete = nullptr;
    TLabel* lbRecycleDeletedFiles = nullptr;
    TLabel* lbComponentHints = nullptr;
    TLabel* lbIncludeSpecialPricesInMarkupCalcs = nullptr;
    TLabel* lbSuppressPricing = nullptr;
    TLabel* lbSquareCursorOverPlans = nullptr;
    TLabel* lbKRXResolution = nullptr;
    TLabel* lbAutoSaveTimerInterval = nullptr;
    TLabel* lbAutoSaveActivityMeasure = nullptr;
    TLabel* lbComponentIconManagement = nullptr;
    TLabel* lbLegendSortOption = nullptr;
    TLabel* lbStripLogoFileFilename = nullptr;
    TLabel* lbBlockLogoFileFilename = nullptr;
    TLabel* lbDefaultNotesFilespec = nullptr;
    TLabel* lbTermsAndConditionsFilespec = nullptr;
    TLabel* lbAcceptanceTextFilespec = nullptr;
    TLabel* lbCertificateTextFilespec = nullptr;
    TLabel* lbCertificateLogo = nullptr;
    TLabel* lbCoCSignature = nullptr;
    TLabel* lbDocumentFilesLocation = nullptr;
    TLabel* lbLocationOfProjectFiles = nullptr;
    TLabel* lbLocationOfQuoteFiles = nullptr;
    TLabel* lbLocationOfTabImageFiles = nullptr;
    TLabel* lbLocationOfComponentImageFiles = nullptr;
    TLabel* lbComponentConfigurationFilename = nullptr;
    TLabel* lbPlanImageEditApplication = nullptr;
    TLabel* lbLeftHandLogoFileFilename = nullptr;
    TLabel* lbRightHandLogoFileFilename = nullptr;
    // Stands for both cbLeftLogoActive and cbRightLogoActive.
    TLabel* lbActiveLogos = nullptr;
    TLabel* lbWatermarkFileFilename = nullptr;
    TLabel* lbWatermarkActive = nullptr;
    TLabel* lbTitleBlockHeight = nullptr;
    TLabel* lbTitleBorderLineWidth = nullptr;
    TLabel* lbTitleBorderLineColour = nullptr;
    // The component suite file and its backup found at the last activation.
    TLabel* lbComponentFile = nullptr;
    // Unlike the labels above, this one and lbComponentFile change after the start, so they are no
    // record of the values first read.
    TLabel* lbComponentBackupFile = nullptr;

private:
    // Calls all the builders below and has to finish before connectHandlers and FormCreate, which
    // work on the controls it makes.
    void buildControls();
    // One builder per page, in the order of the tabs.
    void buildSettingsAndOptionsPage();
    void buildDocumentContentPage();
    void buildCompanyPage();
    void buildContactDetailsPage();
    void buildTermsAndFinancialDetailsPage();
    void buildFileLocationsPage();
    void buildPlanTitleDesignPage();
    void buildGridConfigurationPage();
    // Called last by buildControls. The labels are on no page: they are hidden children of the
    // window itself.
    void buildSnapshotLabels();
    // Reads the settings file into the controls (once, at start).
    void FormCreate();
    // Runs once, between building the controls and reading the settings, so it must not rely on
    // values from the settings file.
    void connectHandlers();
    // The page control, scrolled where the screen is shorter than its pages.
    QScrollArea* pages_ = nullptr;

protected:
    void FormActivate() override;
    // Fits pages_ to the screen, so the pages must have been built before the first showing.
    void FormShow() override;
    void FormHide() override;
};

// The constructor sets this itself, so creating the window is enough. Code that can run before
// that or after the window is gone must test it for null.
extern TfmComponentView* fmComponentView;
