// The settings window's pages of options, documents, company and contact details, terms and
// file locations.
#include "platform/widgets/make_control.h"
#include "services/fm_component_view.h"
#include "services/settings_page_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using settings::formOf;
using settings::withButtons;

// NAMED() supplies two arguments, the member and its name, as the parameters of the lambdas below
// show. makeControl() fills the member and returns the control, so a row can be built in one
// expression where the control needs no further setting up.
void TfmComponentView::buildSettingsAndOptionsPage() {
    QWidget* p = addTabSheet(pcConfiguration, NAMED(tsSettiingsAndOptions), "Settings and Options");
    // Two columns: in one the page would be taller than a laptop's screen.
    auto* columns = new QHBoxLayout(p);
    // Each call starts a new column beside the previous one. The form has no parent until
    // addLayout() hands it to columns, and the equal stretch of 1 shares the width evenly.
    const auto column = [columns] {
        auto* form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        // A row too wide for the column puts its field below the caption, which matters for the
        // long resolution caption further down.
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);
        columns->addLayout(form, 1);
        return form;
    };
    QFormLayout* f = column();
    makeControl(NAMED(rgCursorOverPlans), p,
                "Mouse Pointer Options for Placing and Moving Components ");
    // The position of an item is the value cursorLook() returns, so "Component Image" is 3.
    // Reordering would change the meaning of a choice; a new look belongs at the end.
    rgCursorOverPlans->setItems(
        {"Finger Point Image", "Solid Grey Square", "Square Outline", "Component Image"});
    f->addRow(rgCursorOverPlans);
    f->addRow(makeControl(NAMED(cbConfirmComponentDelete), p, "Confirm Component Delete"));
    f->addRow(
        makeControl(NAMED(cbRecycleDeletedFiles), p, "Move deleted files to the Recycle Bin"));
    makeControl(NAMED(cbSaveOptions), p);
    // Again the position is the value: saveOption() gives 0 for the offered choice, 1 for deleting
    // and 2 for retaining.
    cbSaveOptions->addItems({"Offer choice of Delete or Retain Previous Version",
                             "Delete the Previous Saved Version", "Retain Previous Version"});
    f->addRow("Project File Save Options:", cbSaveOptions);
    f->addRow(makeControl(NAMED(cbComponentHints), p, "Show Component Hints"));
    f->addRow(makeControl(NAMED(cbSuppressPricing), p, "Suppress Pricing"));
    f->addRow(makeControl(NAMED(cbIncludeSpecialPricesInMarkupCalcs), p,
                          "Include Special Prices in Markup Calculations"));

    auto* exports = new QGroupBox("Project Export - Default Document Options ...", p);
    auto* ev = new QVBoxLayout(exports);
    // box is a reference to the member pointer, because makeControl() has to store the new check
    // box in the member itself; a plain pointer parameter would leave the member unset for the
    // functions that read it later.
    const auto exportOption = [exports, ev](TCheckBox*& box, const QString& name,
                                            const QString& caption) {
        ev->addWidget(makeControl(box, name, exports, caption));
    };
    exportOption(NAMED(cbTotalProjectPrice), "Total Project Price");
    exportOption(NAMED(cbComponentListing), "Component Listing");
    exportOption(NAMED(cbAddlItemsListing), "Additional Items Listing");
    exportOption(NAMED(cbProjectNotes), "Project Notes");
    exportOption(NAMED(cbSafetyCertCoc), "Safety Certificate (CoC)");
    exportOption(NAMED(cbPlans), "Plans");
    exportOption(NAMED(cbTermsAndConditions), "Terms and Conditions");
    exportOption(NAMED(cbAcceptanceOfQuote), "Acceptance of Quote");
    // Last on the page but sixth in documentSectionDefaults(), which lists its boxes itself, so
    // moving this line changes the look only.
    exportOption(NAMED(cbMaterialsOrder), "Materials Order");
    f->addRow(exports);

    // From here on f is the second column, and the rows added below land there.
    f = column();
    // Made before the row, since addRow() takes the pointer's value and edKRXResolution holds the
    // control only after this call.
    makeControl(NAMED(edKRXResolution), p);
    f->addRow("Default Resolution for PDF Image Extraction in Pixels/Inch: (Range 100 - 1000)  "
              "Recommended: 110+ ",
              edKRXResolution);
    auto* autoSave = new QGroupBox("AutoSave Settings", p);
    auto* af = new QFormLayout(autoSave);
    makeControl(NAMED(edAutoSaveTimer), autoSave);
    af->addRow("Timer Interval  (minutes)  ( 0 = Disable Timer )", edAutoSaveTimer);
    makeControl(NAMED(edAutoSaveActivityMeasure), autoSave);
    af->addRow("Activity Trigger  ( 0 = Disabled )", edAutoSaveActivityMeasure);
    f->addRow(autoSave);
    makeControl(NAMED(rgComponentIconManagement), p);
    // componentImagesUserManaged() tests for index 1, so the advanced option must stay second.
    rgComponentIconManagement->setItems(
        {"Images managed by the system - easy to use option",
         "User management of Component Image Files enabled - advanced option"});
    f->addRow(rgComponentIconManagement);
    makeControl(NAMED(rgLegendSortOption), p, "Legend and Listing Component Sort");
    // legendSortOption() gives these positions, and its fallback 0 is the sort by description
    // alone.
    rgLegendSortOption->setItems({"Component Description", "Description within Category"});
    f->addRow(
        withButtons(rgLegendSortOption, {makeControl(NAMED(btShowLegend), p, "Show Legend")}));
    f->addRow(makeControl(NAMED(btRestoreSettingsAndOptions), p,
                          "Restore settings as last saved during last application exit"));
}

void TfmComponentView::buildDocumentContentPage() {
    QWidget* p = addTabSheet(pcConfiguration, NAMED(tsDocumentContent), "Document Content");
    QFormLayout* f = formOf(p);
    f->addRow(new QLabel("Document Text Content ... Note - Files must be plain text format", p));

    // A text file: its edit, a browse button and a button that opens it in the text editor.
    const auto textFile = [p, f](TEdit*& edit, const QString& editName, TButton*& browse,
                                 const QString& browseName, TButton*& editFile,
                                 const QString& editFileName, const QString& caption) {
        // All three controls have to exist before withButtons() is called, because the row takes
        // the pointers as they are then; the reference parameters carry them back to the members.
        makeControl(edit, editName, p);
        makeControl(browse, browseName, p, "Browse");
        makeControl(editFile, editFileName, p, "Edit Text File");
        editFile->setToolTip("Edit the file in Windows Notepad");
        f->addRow(caption, withButtons(edit, {browse, editFile}));
    };
    textFile(NAMED(edDefaultNotesFilespec), NAMED(btDefaultNotesFilespec),
             NAMED(btEditDefaultProjectNotesFile), "Default Project Notes");
    textFile(NAMED(edTermsAndConditionsFilespec), NAMED(btTermsAndConditionsFilespec),
             NAMED(btEditTermsAndConditionsFilespec), "Terms and Conditions");
    textFile(NAMED(edCertificateTextFilespec), NAMED(btCertificateTextFilespec),
             NAMED(btEditCertificateTextFilespec), "Certificate Text");
    textFile(NAMED(edAcceptanceTextFilespec), NAMED(btAcceptanceTextFilespec),
             NAMED(btEditAcceptanceTextFilespec), "Acceptance Sheet Text");

    // A picture file: its edit, a browse button and the picture itself.
    const auto pictureFile = [p, f](TEdit*& edit, const QString& editName, TButton*& browse,
                                    const QString& browseName, TImage*& preview,
                                    const QString& previewName, const QString& caption) {
        makeControl(edit, editName, p);
        makeControl(browse, browseName, p, "Browse");
        makeControl(preview, previewName, p);
        preview->setFixedSize(120, 40);
        // Stretch fills the box and Proportional keeps the aspect: a 600 by 100 picture is scaled
        // by 0.2, the smaller of 120/600 and 40/100, to 120 by 20.
        preview->setStretch(true);
        preview->setProportional(true);
        f->addRow(caption, withButtons(edit, {browse, preview}));
    };
    pictureFile(NAMED(edStripLogoFileFilename), NAMED(btStripLogoFileFilename), NAMED(imStripLogo),
                "Strip Logo");
    pictureFile(NAMED(edCertificateLogo), NAMED(btCertificateLogo), NAMED(imCertificateLogo),
                "Certificate Logo");
    pictureFile(NAMED(edBlockLogoFileFilename), NAMED(btBlockLogoFileFilename), NAMED(imBlockLogo),
                "Block Logo");
    pictureFile(NAMED(edCoCSignature), NAMED(btCoCSignature), NAMED(imCoCSignature),
                "CoC Signature");

    // A folder has no text to edit and no picture to show, so this row is built by hand with only
    // a browse button.
    makeControl(NAMED(edDocumentFilesLocation), p);
    f->addRow("Document Files Location",
              withButtons(edDocumentFilesLocation,
                          {makeControl(NAMED(btDocumentFilesLOcation), p, "Browse")}));
    f->addRow(makeControl(NAMED(btRestoreDocumentContent), p, "Restore settings as last saved"));
}

void TfmComponentView::buildCompanyPage() {
    QWidget* p = addTabSheet(pcConfiguration, NAMED(tsCompanyDetails), "Company");
    QFormLayout* f = formOf(p);
    makeControl(NAMED(edCompanyName), p);
    f->addRow("Company Name", edCompanyName);
    makeControl(NAMED(edGSTNumber), p);
    makeControl(NAMED(lbGSTRegNum), p);
    // The row's label is a control of its own rather than fixed text, so its wording can be set
    // later through lbGSTRegNum; it gets no caption here.
    f->addRow(lbGSTRegNum, edGSTNumber);
    makeControl(NAMED(edContactPerson), p);
    f->addRow("Contact Name", edContactPerson);
    makeControl(NAMED(btNewMultiUser), p, "Set as new Group User");
    btNewMultiUser->setToolTip("Initiate settings for shared use of the system");
    f->addRow(withButtons(btNewMultiUser, {makeControl(NAMED(btMultiUserHelp), p, "Help")}));
    makeControl(NAMED(moSharedUsers), p);
    moSharedUsers->setReadOnly(true);
    moSharedUsers->setPlainText(
        "A new desktop shortcut has been made for this user.\n"
        "Always start the system with this shortcut, so that your own settings and "
        "preferences are kept apart from those of the other users.\n"
        "The shortcut may be moved, or pinned to the taskbar or the start menu.");
    // Hidden explicitly, so showing the page does not bring the note up; it appears only when the
    // memo itself is shown. Its text is ready from the start, and while hidden it takes no room in
    // the form.
    moSharedUsers->hide();
    f->addRow(moSharedUsers);
}

void TfmComponentView::buildContactDetailsPage() {
    QWidget* p = addTabSheet(pcConfiguration, NAMED(tsContactDetails), "Contact Details");
    QFormLayout* f = formOf(p);
    f->addRow("Company Description", makeControl(NAMED(edCompanyDescription), p));
    f->addRow("Web Site", makeControl(NAMED(edWebSite), p));
    f->addRow("Email Address", makeControl(NAMED(edEmailAddress), p));
    f->addRow("Phone Number", makeControl(NAMED(edPhoneNumber), p));
    f->addRow("Mobile Phone", makeControl(NAMED(edMobilePhone), p));
    f->addRow("Postal Address", makeControl(NAMED(edPostalAddress1), p));
    // An empty caption still puts the edit in the field column, under the line above; addRow()
    // with the widget alone would spread it over both columns.
    f->addRow("", makeControl(NAMED(edPostalAddress2), p));
    f->addRow("", makeControl(NAMED(edPostalAddress3), p));
}

void TfmComponentView::buildTermsAndFinancialDetailsPage() {
    QWidget* p = addTabSheet(pcConfiguration, NAMED(tsTermsAndFinancialDetails),
                             "Terms and Financial Details");
    QFormLayout* f = formOf(p);
    // paymentTerms() and quoteValidity() read these two groups by line number, 1 for the captioned
    // box and 2 and 3 for those below it.
    f->addRow("Payment Terms", makeControl(NAMED(edPaymentTerms1), p));
    f->addRow("", makeControl(NAMED(edPaymentTerms2), p));
    f->addRow("", makeControl(NAMED(edPaymentTerms3), p));
    f->addRow("Quote Validity", makeControl(NAMED(edQuoteValidity1), p));
    f->addRow("", makeControl(NAMED(edQuoteValidity2), p));
    f->addRow("", makeControl(NAMED(edQuoteValidity3), p));
    f->addRow("Bank Account", makeControl(NAMED(edBankAccount), p));
    f->addRow("Tax Rate (%)", makeControl(NAMED(edGSTRate), p));
    f->addRow("Description of Tax", makeControl(NAMED(edTaxLabel), p));
    f->addRow("Company ID Label", makeControl(NAMED(edCompanyIDLabel), p));
    auto* exempt = new QGroupBox("Tax Excemptions", p);
    auto* ef = new QFormLayout(exempt);
    ef->addRow(makeControl(NAMED(cbExemptTimeFromTaxCalc), exempt,
                           "Exempt Time Content from Component Calculator Total"));
    ef->addRow(makeControl(NAMED(cbExemptAdditionalItems), exempt,
                           "Exempt Additional Items with Designated Text in Description"));
    // The text belongs to the additional items tick above. The caption promises a match that
    // ignores case, so code comparing with exemptDesignatedText() must keep to that.
    ef->addRow("Designated Text ... not case sensitve",
               makeControl(NAMED(edExemptByDesignatedText), exempt));
    f->addRow(exempt);
    f->addRow(makeControl(NAMED(btSalesTaxHelp), p, "Help"));
}

void TfmComponentView::buildFileLocationsPage() {
    QWidget* p = addTabSheet(pcConfiguration, NAMED(tsFileLocations), "Files and Locations");
    QFormLayout* f = formOf(p);
    // A location: its edit and a browse button.
    const auto location = [p, f](const QString& caption, TEdit*& edit, const QString& editName,
                                 TButton*& browse, const QString& browseName) {
        makeControl(edit, editName, p);
        f->addRow(caption, withButtons(edit, {makeControl(browse, browseName, p, "Browse")}));
    };
    // The folder boxes feed functions such as projectFolder(), which add no separator, so the text
    // in them has to end in one.
    location("Project Files", NAMED(edLocationOfProjectFiles), NAMED(btProjecttFiles));
    location("Quote Files", NAMED(edLocationOfQuoteFiles), NAMED(btQuoteFiles));
    location("Plan Image Files", NAMED(edLocationOfTabImageFiles), NAMED(btTabImageFiles));
    location("Component Image Files", NAMED(edLocationOfComponentImageFiles),
             NAMED(btComponentImageFiles));
    // This row and the next name a file rather than a folder, though they share the same layout;
    // the rule about the ending separator does not apply to them.
    location("Component Configuration File", NAMED(edComponentConfigurationFilename),
             NAMED(btComponentConfigurationFilename));
    location("Plan Image Edit Application", NAMED(edPlanImageEditApplication),
             NAMED(btPlanImageEditApplication));
    f->addRow(makeControl(NAMED(btRestoreFileLocations), p,
                          "Restore File Location settings as last saved"));
    auto* backup = new QGroupBox("Restore Backup Copy of Component Data", p);
    auto* bv = new QVBoxLayout(backup);
    bv->addWidget(makeControl(NAMED(btRestoreComponentsBackupFile), backup,
                              "Restore Components Backup File"));
    // The status label starts without a caption; being a member, it can be given the state of the
    // backup later.
    bv->addWidget(makeControl(NAMED(lbComponentBackupFileStatus), backup));
    f->addRow(backup);
}
