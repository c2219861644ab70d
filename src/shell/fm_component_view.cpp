// The settings window's pages and controls. Their behaviour is in settings_window.cpp, the
// settings file in settings_file.cpp.
#include "shell/fm_component_view.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so it is null before the window exists and
// after it is gone.
TfmComponentView* fmComponentView = nullptr;

namespace {

// A control created into its member with its object name.
template <class T> T* make(T*& member, const char* name, QWidget* parent) {
    // T is deduced from the member, so the member's declared type decides which control class is
    // created. The Qt parent owns the control; the member only points to it.
    member = new T(parent);
    // The name is converted as Latin-1, which is enough for names that are plain C++ identifiers.
    member->setObjectName(QString::fromLatin1(name));
    return member;
}
// Expands to two arguments, the member and its spelling: NAMED(edGSTRate) gives edGSTRate,
// "edGSTRate". Renaming a member thus renames the object too. It suits plain member names only;
// for *t.edit the spelling would be "*t.edit", which is why the tables below carry their names as
// text.
#define NAMED(m) m, #m

// Passing the page to the constructor installs the form as the page's layout, and a widget can
// have only one. Call this once for each page, before rows are added.
QFormLayout* formOf(QWidget* page) {
    auto* form = new QFormLayout(page);
    // Lets edits and combo boxes use the full width of the field column on every platform; fields
    // with a fixed size policy keep theirs.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// An edit with its buttons beside it, as one row.
QWidget* withButtons(QWidget* edit, std::initializer_list<QWidget*> buttons) {
    // The row starts without a parent, and the layout makes the edit and the buttons its children,
    // whatever parent they were created with. The caller must add the row to a layout, which then
    // takes it over; until then nothing owns it.
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    // Without its own margins the row lines up with the rows that hold a single field.
    h->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the spare width to the first widget; the buttons keep their natural width.
    h->addWidget(edit, 1);
    for (QWidget* b : buttons)
        h->addWidget(b);
    return row;
}

// Takes the name as text, so it also serves the tables, where the member is reached through a
// pointer. It returns the control so that a call can stand directly inside addRow or withButtons.
TButton* button(TButton*& member, const char* name, const QString& caption, QWidget* parent) {
    make(member, name, parent);
    member->setText(caption);
    return member;
}
// Supplies the object name from the member's spelling, as NAMED does, so it too needs a plain
// member name.
#define BUTTON(m, caption, parent) button(m, #m, caption, parent)

// The same pattern as button: fill the member, set the caption, return the control for use in a
// layout call.
TCheckBox* checkBox(TCheckBox*& member, const char* name, const QString& caption, QWidget* parent) {
    make(member, name, parent);
    member->setText(caption);
    return member;
}
#define CHECK(m, caption, parent) checkBox(m, #m, caption, parent)

// Goes into cbGridStyle in this order, so the combo box's index 0 is the solid line and 3 the
// dash-dot line. A new style added at the end leaves the existing indexes as they are.
const QStringList lineStyleItems = {"Solid Line", "Dashed Line", "Dotted Line", "Dash-Dot Line",
                                    "Dash-Dot-Dot Linen"};

} // namespace

// The order of the steps matters: the controls must exist before handlers are connected to them,
// and both are in place when FormCreate runs. If a second window is built, the instance pointer
// moves to it.
TfmComponentView::TfmComponentView(QWidget* parent) : TForm(parent) {
    setObjectName("fmComponentView");
    setCaption("Tools and Settings");
    // The settings reading reaches this window through its instance pointer.
    fmComponentView = this;
    // The instance pointer is already set here, but members are filled one by one during this
    // call; code that reaches the window through the pointer can rely on them only afterwards.
    buildControls();
    // Connected before FormCreate, so signals the controls send while it runs already reach their
    // handlers.
    connectHandlers();
    FormCreate();
}

// Builds the tabs from left to right, each in its own block with p as its page and f as its form,
// and finally the hidden labels. The order of the blocks is the order of the tabs, so the first
// page has index 0 and Grid Configuration index 7; moving a block changes those indexes.
void TfmComponentView::buildControls() {
    auto* outer = new QVBoxLayout(this);
    make(NAMED(pcConfiguration), this);
    // The tabs take all the spare height, and the button row below keeps its natural one.
    outer->addWidget(pcConfiguration, 1);
    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    // The stretch in front pushes Close and Help to the right edge.
    bottom->addStretch(1);
    bottom->addWidget(BUTTON(btClose, "Close", this));
    bottom->addWidget(BUTTON(btHelp, "Help", this));

    // Settings and Options
    make(NAMED(tsSettiingsAndOptions), nullptr);
    // The page was made without a parent; adding it as a tab hands it to the tab control, which
    // owns it from then on. The other pages are made the same way.
    pcConfiguration->addTab(tsSettiingsAndOptions, "Settings and Options");
    {
        QWidget* p = tsSettiingsAndOptions;
        QFormLayout* f = formOf(p);
        make(NAMED(rgCursorOverPlans), p);
        rgCursorOverPlans->setTitle("Mouse Pointer Options for Placing and Moving Components ");
        // The choice is known by its index, from 0 for the finger to 3 for the component image, so
        // the order of the texts carries meaning.
        rgCursorOverPlans->setItems(
            {"Finger Point Image", "Solid Grey Square", "Square Outline", "Component Image"});
        f->addRow(rgCursorOverPlans);
        f->addRow(CHECK(cbConfirmComponentDelete, "Confirm Component Delete", p));
        f->addRow(CHECK(cbRecycleDeletedFiles, "Move deleted files to the Recycle Bin", p));
        make(NAMED(cbSaveOptions), p);
        // Index 0 asks the user, 1 deletes the previous version and 2 keeps it. Reordering the
        // texts would change the meaning of an index.
        cbSaveOptions->addItems({"Offer choice of Delete or Retain Previous Version",
                                 "Delete the Previous Saved Version", "Retain Previous Version"});
        f->addRow("Project File Save Options:", cbSaveOptions);
        f->addRow(CHECK(cbComponentHints, "Show Component Hints", p));
        // The export check boxes are children of the group box and laid out by ev; the form sees
        // only the group box, as a single row.
        auto* exports = new QGroupBox("Project Export - Default Document Options ...", p);
        auto* ev = new QVBoxLayout(exports);
        ev->addWidget(CHECK(cbTotalProjectPrice, "Total Project Price", exports));
        ev->addWidget(CHECK(cbComponentListing, "Component Listing", exports));
        ev->addWidget(CHECK(cbAddlItemsListing, "Additional Items Listing", exports));
        ev->addWidget(CHECK(cbProjectNotes, "Project Notes", exports));
        ev->addWidget(CHECK(cbSafetyCertCoc, "Safety Certificate (CoC)", exports));
        ev->addWidget(CHECK(cbPlans, "Plans", exports));
        ev->addWidget(CHECK(cbTermsAndConditions, "Terms and Conditions", exports));
        ev->addWidget(CHECK(cbAcceptanceOfQuote, "Acceptance of Quote", exports));
        ev->addWidget(CHECK(cbMaterialsOrder, "Materials Order", exports));
        f->addRow(exports);
        make(NAMED(edKRXResolution), p);
        f->addRow("Default Resolution for PDF Image Extraction in Pixels/Inch: (Range 100 - 1000)  "
                  "Recommended: 110+ ",
                  edKRXResolution);
        auto* autoSave = new QGroupBox("AutoSave Settings", p);
        // The group box has a form of its own, so its captions are aligned with each other and not
        // with those of the page.
        auto* af = new QFormLayout(autoSave);
        make(NAMED(edAutoSaveTimer), autoSave);
        af->addRow("Timer Interval  (minutes)  ( 0 = Disable Timer )", edAutoSaveTimer);
        make(NAMED(edAutoSaveActivityMeasure), autoSave);
        af->addRow("Activity Trigger  ( 0 = Disabled )", edAutoSaveActivityMeasure);
        f->addRow(autoSave);
        make(NAMED(rgComponentIconManagement), p);
        // Index 0 leaves the images to the system, index 1 to the user.
        rgComponentIconManagement->setItems(
            {"Images managed by the system - easy to use option",
             "User management of Component Image Files enabled - advanced option"});
        f->addRow(rgComponentIconManagement);
        make(NAMED(rgLegendSortOption), p);
        rgLegendSortOption->setTitle("Legend and Listing Component Sort");
        rgLegendSortOption->setItems({"Component Description", "Description within Category"});
        // A radio group stands in the edit's place here: withButtons takes any widget as the one
        // that grows.
        f->addRow(withButtons(rgLegendSortOption, {BUTTON(btShowLegend, "Show Legend", p)}));
        f->addRow(CHECK(cbSuppressPricing, "Suppress Pricing", p));
        f->addRow(CHECK(cbIncludeSpecialPricesInMarkupCalcs,
                        "Include Special Prices in Markup Calculations", p));
        f->addRow(BUTTON(btRestoreSettingsAndOptions,
                         "Restore settings as last saved during last application exit", p));
    }

    // Document Content
    make(NAMED(tsDocumentContent), nullptr);
    pcConfiguration->addTab(tsDocumentContent, "Document Content");
    {
        QWidget* p = tsDocumentContent;
        QFormLayout* f = formOf(p);
        f->addRow(
            new QLabel("Document Text Content ... Note - Files must be plain text format", p));
        // The table holds addresses of the members because the controls do not exist yet: the loop
        // creates each control and writes it through its pointer. The compiler does not compare a
        // name in text with its member, so keep the two alike when adding an entry.
        const struct {
            TEdit** edit;
            const char* editName;
            TButton** browse;
            const char* browseName;
            TButton** editFile;
            const char* editFileName;
            const char* caption;
        } texts[] = {
            {&edDefaultNotesFilespec, "edDefaultNotesFilespec", &btDefaultNotesFilespec,
             "btDefaultNotesFilespec", &btEditDefaultProjectNotesFile,
             "btEditDefaultProjectNotesFile", "Default Project Notes"},
            {&edTermsAndConditionsFilespec, "edTermsAndConditionsFilespec",
             &btTermsAndConditionsFilespec, "btTermsAndConditionsFilespec",
             &btEditTermsAndConditionsFilespec, "btEditTermsAndConditionsFilespec",
             "Terms and Conditions"},
            {&edCertificateTextFilespec, "edCertificateTextFilespec", &btCertificateTextFilespec,
             "btCertificateTextFilespec", &btEditCertificateTextFilespec,
             "btEditCertificateTextFilespec", "Certificate Text"},
            {&edAcceptanceTextFilespec, "edAcceptanceTextFilespec", &btAcceptanceTextFilespec,
             "btAcceptanceTextFilespec", &btEditAcceptanceTextFilespec,
             "btEditAcceptanceTextFilespec", "Acceptance Sheet Text"},
        };
        // Each entry becomes one row. The first creates edDefaultNotesFilespec,
        // btDefaultNotesFilespec and btEditDefaultProjectNotesFile, and places them under the
        // caption "Default Project Notes".
        for (const auto& t : texts) {
            make(*t.edit, t.editName, p);
            button(*t.browse, t.browseName, "Browse", p);
            button(*t.editFile, t.editFileName, "Edit Text File", p);
            (*t.editFile)->setToolTip("Edit the file in Windows Notepad");
            // The pointers are read only now, after the calls above have filled them.
            f->addRow(t.caption, withButtons(*t.edit, {*t.browse, *t.editFile}));
        }
        // Built like the table of texts, with a preview image in place of the button that edits
        // the file.
        const struct {
            TEdit** edit;
            const char* editName;
            TButton** browse;
            const char* browseName;
            TImage** preview;
            const char* previewName;
            const char* caption;
        } pictures[] = {
            {&edStripLogoFileFilename, "edStripLogoFileFilename", &btStripLogoFileFilename,
             "btStripLogoFileFilename", &imStripLogo, "imStripLogo", "Strip Logo"},
            {&edCertificateLogo, "edCertificateLogo", &btCertificateLogo, "btCertificateLogo",
             &imCertificateLogo, "imCertificateLogo", "Certificate Logo"},
            {&edBlockLogoFileFilename, "edBlockLogoFileFilename", &btBlockLogoFileFilename,
             "btBlockLogoFileFilename", &imBlockLogo, "imBlockLogo", "Block Logo"},
            {&edCoCSignature, "edCoCSignature", &btCoCSignature, "btCoCSignature", &imCoCSignature,
             "imCoCSignature", "CoC Signature"},
        };
        for (const auto& pic : pictures) {
            make(*pic.edit, pic.editName, p);
            button(*pic.browse, pic.browseName, "Browse", p);
            // The preview gets a fixed 120 by 40 pixels, so a large picture cannot make its row
            // taller or squeeze the edit.
            make(*pic.preview, pic.previewName, p);
            (*pic.preview)->setFixedSize(120, 40);
            (*pic.preview)->setStretch(true);
            (*pic.preview)->setProportional(true);
            f->addRow(pic.caption, withButtons(*pic.edit, {*pic.browse, *pic.preview}));
        }
        // Made in a statement of its own because the next one uses the member by name. Inside a
        // single call the order in which arguments are evaluated is not fixed, so the member might
        // be read before it is filled.
        make(NAMED(edDocumentFilesLocation), p);
        f->addRow(
            "Document Files Location",
            withButtons(edDocumentFilesLocation, {BUTTON(btDocumentFilesLOcation, "Browse", p)}));
        f->addRow(BUTTON(btRestoreDocumentContent, "Restore settings as last saved", p));
    }

    // Company
    make(NAMED(tsCompanyDetails), nullptr);
    pcConfiguration->addTab(tsCompanyDetails, "Company");
    {
        QWidget* p = tsCompanyDetails;
        QFormLayout* f = formOf(p);
        make(NAMED(edCompanyName), p);
        f->addRow("Company Name", edCompanyName);
        make(NAMED(edGSTNumber), p);
        // The caption of this row is a label control of its own and not a fixed text, so code can
        // change its wording. No text is set here.
        make(NAMED(lbGSTRegNum), p);
        f->addRow(lbGSTRegNum, edGSTNumber);
        make(NAMED(edContactPerson), p);
        f->addRow("Contact Name", edContactPerson);
        // Used as a statement: the macro fills the member, and the lines below refer to it by
        // name.
        BUTTON(btNewMultiUser, "Set as new Group User", p);
        btNewMultiUser->setToolTip("Initiate settings for shared use of the system");
        // The first button takes the edit's place, so it grows with the row while Help keeps its
        // width.
        f->addRow(withButtons(btNewMultiUser, {BUTTON(btMultiUserHelp, "Help", p)}));
        make(NAMED(moSharedUsers), p);
        moSharedUsers->setReadOnly(true);
        moSharedUsers->setPlainText(
            "A new desktop shortcut has been made for this user.\n"
            "Always start the system with this shortcut, so that your own settings and "
            "preferences are kept apart from those of the other users.\n"
            "The shortcut may be moved, or pinned to the taskbar or the start menu.");
        // The text is ready from the start, but the memo stays hidden until other code shows it; a
        // hidden field takes up no space in the form.
        moSharedUsers->hide();
        f->addRow(moSharedUsers);
    }

    // Contact Details
    make(NAMED(tsContactDetails), nullptr);
    pcConfiguration->addTab(tsContactDetails, "Contact Details");
    {
        QWidget* p = tsContactDetails;
        QFormLayout* f = formOf(p);
        // make returns the new control with its own type, so it can be created and added to the
        // form in one step.
        f->addRow("Company Description", make(NAMED(edCompanyDescription), p));
        f->addRow("Web Site", make(NAMED(edWebSite), p));
        f->addRow("Email Address", make(NAMED(edEmailAddress), p));
        f->addRow("Phone Number", make(NAMED(edPhoneNumber), p));
        f->addRow("Mobile Phone", make(NAMED(edMobilePhone), p));
        f->addRow("Postal Address", make(NAMED(edPostalAddress1), p));
        // The empty caption keeps this line of the address in the field column, under the first.
        // Adding the field without a caption would spread it over both columns. The payment terms
        // and quote validity below do the same.
        f->addRow("", make(NAMED(edPostalAddress2), p));
        f->addRow("", make(NAMED(edPostalAddress3), p));
    }

    // Terms and Financial Details
    make(NAMED(tsTermsAndFinancialDetails), nullptr);
    pcConfiguration->addTab(tsTermsAndFinancialDetails, "Terms and Financial Details");
    {
        QWidget* p = tsTermsAndFinancialDetails;
        QFormLayout* f = formOf(p);
        f->addRow("Payment Terms", make(NAMED(edPaymentTerms1), p));
        f->addRow("", make(NAMED(edPaymentTerms2), p));
        f->addRow("", make(NAMED(edPaymentTerms3), p));
        f->addRow("Quote Validity", make(NAMED(edQuoteValidity1), p));
        f->addRow("", make(NAMED(edQuoteValidity2), p));
        f->addRow("", make(NAMED(edQuoteValidity3), p));
        f->addRow("Bank Account", make(NAMED(edBankAccount), p));
        f->addRow("Tax Rate (%)", make(NAMED(edGSTRate), p));
        f->addRow("Description of Tax", make(NAMED(edTaxLabel), p));
        f->addRow("Company ID Label", make(NAMED(edCompanyIDLabel), p));
        // The exemptions have their own group box and form; the check boxes span its full width,
        // and only the designated text has a caption.
        auto* exempt = new QGroupBox("Tax Excemptions", p);
        auto* ef = new QFormLayout(exempt);
        ef->addRow(CHECK(cbExemptTimeFromTaxCalc,
                         "Exempt Time Content from Component Calculator Total", exempt));
        ef->addRow(CHECK(cbExemptAdditionalItems,
                         "Exempt Additional Items with Designated Text in Description", exempt));
        ef->addRow("Designated Text ... not case sensitve",
                   make(NAMED(edExemptByDesignatedText), exempt));
        f->addRow(exempt);
        f->addRow(BUTTON(btSalesTaxHelp, "Help", p));
    }

    // Files and Locations
    make(NAMED(tsFileLocations), nullptr);
    pcConfiguration->addTab(tsFileLocations, "Files and Locations");
    {
        QWidget* p = tsFileLocations;
        QFormLayout* f = formOf(p);
        // The edit and its button are created while the arguments are evaluated. Both members are
        // filled once the statement ends and should not be used by name within it.
        f->addRow("Project Files", withButtons(make(NAMED(edLocationOfProjectFiles), p),
                                               {BUTTON(btProjecttFiles, "Browse", p)}));
        f->addRow("Quote Files", withButtons(make(NAMED(edLocationOfQuoteFiles), p),
                                             {BUTTON(btQuoteFiles, "Browse", p)}));
        f->addRow("Plan Image Files", withButtons(make(NAMED(edLocationOfTabImageFiles), p),
                                                  {BUTTON(btTabImageFiles, "Browse", p)}));
        f->addRow("Component Image Files",
                  withButtons(make(NAMED(edLocationOfComponentImageFiles), p),
                              {BUTTON(btComponentImageFiles, "Browse", p)}));
        f->addRow("Component Configuration File",
                  withButtons(make(NAMED(edComponentConfigurationFilename), p),
                              {BUTTON(btComponentConfigurationFilename, "Browse", p)}));
        f->addRow("Plan Image Edit Application",
                  withButtons(make(NAMED(edPlanImageEditApplication), p),
                              {BUTTON(btPlanImageEditApplication, "Browse", p)}));
        f->addRow(
            BUTTON(btRestoreFileLocations, "Restore File Location settings as last saved", p));
        auto* backup = new QGroupBox("Restore Backup Copy of Component Data", p);
        auto* bv = new QVBoxLayout(backup);
        bv->addWidget(
            BUTTON(btRestoreComponentsBackupFile, "Restore Components Backup File", backup));
        // The status label starts without text; it is visible, unlike the labels created at the
        // end of this method.
        bv->addWidget(make(NAMED(lbComponentBackupFileStatus), backup));
        f->addRow(backup);
    }

    // Plan Title Design: the title designer's settings controls.
    make(NAMED(tsPlanTitleDesign), nullptr);
    pcConfiguration->addTab(tsPlanTitleDesign, "Plan Title Design");
    {
        QWidget* p = tsPlanTitleDesign;
        QFormLayout* f = formOf(p);
        // The table belongs to the window and not to the page. Three of its fields hold text and
        // three hold integers; this method only defines them and adds no rows.
        vtPlanTitleSettings = new VirtualTable("vtPlanTitleSettings", this);
        vtPlanTitleSettings->addField("TitleItemName", FieldType::String, 25);
        vtPlanTitleSettings->addField("IniFileString", FieldType::String, 100);
        vtPlanTitleSettings->addField("FontName", FieldType::String, 20);
        vtPlanTitleSettings->addField("FontSize", FieldType::Integer);
        vtPlanTitleSettings->addField("PositionHorizontal", FieldType::Integer);
        vtPlanTitleSettings->addField("PositionVertical", FieldType::Integer);
        f->addRow("Left Hand Logo", make(NAMED(edLeftHandLogoFileFilename), p));
        f->addRow(CHECK(cbLeftLogoActive, "Left Logo Active", p));
        f->addRow("Right Hand Logo", make(NAMED(edRightHandLogoFileFilename), p));
        f->addRow(CHECK(cbRightLogoActive, "Right Logo Active", p));
        f->addRow("Watermark", make(NAMED(edWatermarkFilespec), p));
        f->addRow(CHECK(cbWastermarkActive, "Watermark Active", p));
        f->addRow("Title Block Height", make(NAMED(edTitleBlockHeight), p));
        make(NAMED(rgPlanLayoutOption), p);
        // Index 0 is the layout set on this page, index 1 the classic one.
        rgPlanLayoutOption->setItems({"As defined here", "Classic Format"});
        f->addRow(rgPlanLayoutOption);
        make(NAMED(rgTitlesPosition), p);
        f->addRow(rgTitlesPosition);
        f->addRow("Title Item", make(NAMED(cbPlanTitleItemSelect), p));
        f->addRow("Font", make(NAMED(cbTextFontName), p));
        make(NAMED(cbTextFontSize), p);
        // The sizes are not evenly spaced, so an index cannot be turned into a size by arithmetic:
        // index 2 is "10" but index 3 is "12". Read the item's text instead.
        cbTextFontSize->addItems({"8", "9", "10", "12", "14", "16", "18", "20", "24"});
        f->addRow("Size", cbTextFontSize);
        f->addRow("Border Line Width", make(NAMED(edLineWidth), p));
        f->addRow("Border Line Colour", make(NAMED(cbLineColour), p));
    }

    // Grid Configuration
    make(NAMED(tsGridConfiguration), nullptr);
    pcConfiguration->addTab(tsGridConfiguration, "Grid Configuration");
    {
        QWidget* p = tsGridConfiguration;
        QFormLayout* f = formOf(p);
        // Addresses of members again, so that the loop can fill them: an edit with the button that
        // raises its number and the one that lowers it.
        const struct {
            TEdit** edit;
            const char* editName;
            TButton** inc;
            const char* incName;
            TButton** dec;
            const char* decName;
            const char* caption;
        } steppers[] = {
            {&edGridSize, "edGridSize", &btIncGridSize, "btIncGridSize", &btDecGridSize,
             "btDecGridSize", "Grid Size (pixels)"},
            {&edGridOffset, "edGridOffset", &btIncGridOffset, "btIncGridOffset", &btDecGridOffset,
             "btDecGridOffset", "Grid Offset (pixels)"},
            {&edSnapToGridSize, "edSnapToGridSize", &btIncSnapToGridSize, "btIncSnapToGridSize",
             &btDecSnapToGridSize, "btDecSnapToGridSize", "'Snap to' Grid Size"},
        };
        // For the first entry this creates edGridSize with "+" and "-" beside it. Typing into the
        // edit is blocked, while code can still set its text.
        for (const auto& s : steppers) {
            make(*s.edit, s.editName, p);
            (*s.edit)->setReadOnly(true);
            button(*s.inc, s.incName, "+", p);
            button(*s.dec, s.decName, "-", p);
            f->addRow(s.caption, withButtons(*s.edit, {*s.inc, *s.dec}));
        }
        f->addRow("Grid Colour", make(NAMED(cbGridColour), p));
        make(NAMED(cbGridStyle), p);
        // The grid style's index follows the order of lineStyleItems.
        cbGridStyle->addItems(lineStyleItems);
        f->addRow("Grid Style", cbGridStyle);
        f->addRow(CHECK(cbGridVisible, "Show grid over plan", p));
        // Its member is filled so that other code can use the check box, but it has no row.
        // Without the hide below it would show at the top left corner of the page.
        CHECK(cbRemoveGridForExport, "Remove grid for export", p);
        cbRemoveGridForExport->hide();
        make(NAMED(pbGridSample), p);
        // The form would otherwise stretch the sample with the width of the window.
        pbGridSample->setFixedSize(301, 301);
        f->addRow(pbGridSample);
        f->addRow(BUTTON(btRedrawSampleGrid, "Redraw Sample Grid", p));
        // With a Grid Size of 40, the advice comes to snap sizes of 40, 20 and 1.
        f->addRow(new QLabel(
            "* Make equal to Grid Size to position components on the grid.\n"
            "* Set to half the Grid Size to position components on the grid lines or at half "
            "spacing.\n"
            "* Set to 1 to position components anywhere and have the grid as a guide only.",
            p));
    }

    // Hidden labels holding the values read at start.
    const struct {
        // A label needs an entry here to be created at all; one declared in the class but left out
        // of the table would have no control behind its member.
        TLabel** label;
        const char* name;
    } snapshots[] = {
        {&lbSaveOptions, "lbSaveOptions"},
        {&lbConfirmComponentDelete, "lbConfirmComponentDelete"},
        {&lbRecycleDeletedFiles, "lbRecycleDeletedFiles"},
        {&lbComponentHints, "lbComponentHints"},
        {&lbIncludeSpecialPricesInMarkupCalcs, "lbIncludeSpecialPricesInMarkupCalcs"},
        {&lbSuppressPricing, "lbSuppressPricing"},
        {&lbSquareCursorOverPlans, "lbSquareCursorOverPlans"},
        {&lbKRXResolution, "lbKRXResolution"},
        {&lbAutoSaveTimerInterval, "lbAutoSaveTimerInterval"},
        {&lbAutoSaveActivityMeasure, "lbAutoSaveActivityMeasure"},
        {&lbComponentIconManagement, "lbComponentIconManagement"},
        {&lbLegendSortOption, "lbLegendSortOption"},
        {&lbStripLogoFileFilename, "lbStripLogoFileFilename"},
        {&lbBlockLogoFileFilename, "lbBlockLogoFileFilename"},
        {&lbDefaultNotesFilespec, "lbDefaultNotesFilespec"},
        {&lbTermsAndConditionsFilespec, "lbTermsAndConditionsFilespec"},
        {&lbAcceptanceTextFilespec, "lbAcceptanceTextFilespec"},
        {&lbCertificateTextFilespec, "lbCertificateTextFilespec"},
        {&lbCertificateLogo, "lbCertificateLogo"},
        {&lbCoCSignature, "lbCoCSignature"},
        {&lbDocumentFilesLocation, "lbDocumentFilesLocation"},
        {&lbLocationOfProjectFiles, "lbLocationOfProjectFiles"},
        {&lbLocationOfQuoteFiles, "lbLocationOfQuoteFiles"},
        {&lbLocationOfTabImageFiles, "lbLocationOfTabImageFiles"},
        {&lbLocationOfComponentImageFiles, "lbLocationOfComponentImageFiles"},
        {&lbComponentConfigurationFilename, "lbComponentConfigurationFilename"},
        {&lbPlanImageEditApplication, "lbPlanImageEditApplication"},
        {&lbLeftHandLogoFileFilename, "lbLeftHandLogoFileFilename"},
        {&lbRightHandLogoFileFilename, "lbRightHandLogoFileFilename"},
        {&lbActiveLogos, "lbActiveLogos"},
        {&lbWatermarkFileFilename, "lbWatermarkFileFilename"},
        {&lbWatermarkActive, "lbWatermarkActive"},
        {&lbTitleBlockHeight, "lbTitleBlockHeight"},
        {&lbTitleBorderLineWidth, "lbTitleBorderLineWidth"},
        {&lbTitleBorderLineColour, "lbTitleBorderLineColour"},
        {&lbComponentFile, "lbComponentFile"},
        {&lbComponentBackupFile, "lbComponentBackupFile"},
    };
    // These labels are children of the window itself and belong to no page or layout. Hiding them
    // keeps them from being drawn over the tabs, while their text can still be set and read.
    for (const auto& s : snapshots) {
        make(*s.label, s.name, this);
        (*s.label)->hide();
    }
}

// Clears the pointer only if it still refers to this window. If window A is built and then B, the
// pointer refers to B: destroying A leaves it alone, and destroying B sets it to null. The
// controls are deleted afterwards, by the base class, so by then the pointer no longer leads to
// this window.
TfmComponentView::~TfmComponentView() {
    if (fmComponentView == this)
        fmComponentView = nullptr;
}
