/*
 * Reads and writes the program's settings directly in the controls of the settings window, so no
 * second copy exists that could fall out of step. The functions reach the window through view();
 * textOf() and checked() take a pointer to a member and look up the control at the time of the
 * call. Before the window exists, reads give a fallback and writes are dropped without notice, so
 * a caller that must tell a fallback from a real value asks settingsAvailable() first. The snap
 * step combines two settings, the grid's visibility and the snap size.
 */
#include "services/settings_face.h"

#include "common/number_text.h"
#include "services/fm_component_view.h"

#include <algorithm>

namespace {

// The settings window while it exists.
TfmComponentView* view() {
    // Read afresh on each call and not cached, so a window created between two calls is noticed.
    // This relies on fmComponentView being null while there is no window.
    return fmComponentView;
}

// absent is given only when the window or the control is missing; an existing but empty box gives
// its empty text. The member pointer is followed only after the window test, since before that
// there is no object to apply it to.
template <typename Control>
QString textOf(Control* TfmComponentView::*control, const QString& absent = QString()) {
    return view() && view()->*control ? (view()->*control)->text() : absent;
}

template <typename Control> bool checked(Control* TfmComponentView::*control) {
    return view() && view()->*control && (view()->*control)->isChecked();
}

// Line 1 to 3 of a numbered family of boxes; empty for any other line.
QString lineOf(TEdit* TfmComponentView::*const (&lines)[3], int line) {
    return line >= 1 && line <= 3 ? textOf(lines[line - 1]) : QString();
}

} // namespace

int snapStepOf(bool gridVisible, const QString& gridSizeText) {
    if (!gridVisible)
        return 1;
    // The floor of 1 keeps the step usable as a divisor: " 12 " gives 12, while "abc", "0" and
    // "-4" give 1.
    return std::max(1, StrToIntDef(gridSizeText.trimmed(), 1));
}

bool settingsAvailable() {
    return view() != nullptr;
}

QString projectFolder() {
    return textOf(&TfmComponentView::edLocationOfProjectFiles);
}
QString planImageFolder() {
    return textOf(&TfmComponentView::edLocationOfTabImageFiles);
}
QString documentFolder() {
    return textOf(&TfmComponentView::edDocumentFilesLocation);
}
QString quoteFolder() {
    return textOf(&TfmComponentView::edLocationOfQuoteFiles);
}
QString defaultNotesFile() {
    return textOf(&TfmComponentView::edDefaultNotesFilespec);
}
QString planImageEditor() {
    return textOf(&TfmComponentView::edPlanImageEditApplication);
}
QString krxResolution() {
    // "110" stands in only for a missing control; a box the user has emptied gives an empty text.
    return textOf(&TfmComponentView::edKRXResolution, QStringLiteral("110"));
}
int saveOption() {
    // Index 0 is the item that offers the choice between deleting and retaining, so without the
    // window neither is settled in advance.
    return view() ? view()->cbSaveOptions->currentIndex() : 0;
}
bool recycleDeletedFiles() {
    return checked(&TfmComponentView::cbRecycleDeletedFiles);
}
QString componentSuiteFileName() {
    return textOf(&TfmComponentView::edComponentConfigurationFilename);
}
QString componentImageFolder() {
    return textOf(&TfmComponentView::edLocationOfComponentImageFiles);
}

QString certificateLogo() {
    return textOf(&TfmComponentView::edCertificateLogo);
}
QString cocSignature() {
    return textOf(&TfmComponentView::edCoCSignature);
}

QString contactPerson() {
    return textOf(&TfmComponentView::edContactPerson);
}
QString companyName() {
    return textOf(&TfmComponentView::edCompanyName);
}
QString phoneNumber() {
    return textOf(&TfmComponentView::edPhoneNumber);
}
QString mobilePhone() {
    return textOf(&TfmComponentView::edMobilePhone);
}
QString emailAddress() {
    return textOf(&TfmComponentView::edEmailAddress);
}

QString companyDescription() {
    return textOf(&TfmComponentView::edCompanyDescription);
}
QString companyIdLabel() {
    return textOf(&TfmComponentView::edCompanyIDLabel);
}
QString taxNumber() {
    return textOf(&TfmComponentView::edGSTNumber);
}
QString webSite() {
    return textOf(&TfmComponentView::edWebSite);
}
QString bankAccount() {
    return textOf(&TfmComponentView::edBankAccount);
}
QString postalAddress(int line) {
    // The table holds members rather than controls, so it can be static: it stays valid when the
    // window is created after the first call or replaced.
    static TEdit* TfmComponentView::*const lines[3] = {&TfmComponentView::edPostalAddress1,
                                                       &TfmComponentView::edPostalAddress2,
                                                       &TfmComponentView::edPostalAddress3};
    return lineOf(lines, line);
}
QString paymentTerms(int line) {
    static TEdit* TfmComponentView::*const lines[3] = {&TfmComponentView::edPaymentTerms1,
                                                       &TfmComponentView::edPaymentTerms2,
                                                       &TfmComponentView::edPaymentTerms3};
    return lineOf(lines, line);
}
QString quoteValidity(int line) {
    static TEdit* TfmComponentView::*const lines[3] = {&TfmComponentView::edQuoteValidity1,
                                                       &TfmComponentView::edQuoteValidity2,
                                                       &TfmComponentView::edQuoteValidity3};
    return lineOf(lines, line);
}

QString certificateTextFile() {
    return textOf(&TfmComponentView::edCertificateTextFilespec);
}
QString termsAndConditionsFile() {
    return textOf(&TfmComponentView::edTermsAndConditionsFilespec);
}
QString acceptanceTextFile() {
    return textOf(&TfmComponentView::edAcceptanceTextFilespec);
}
QString stripLogoFile() {
    return textOf(&TfmComponentView::edStripLogoFileFilename);
}
QString blockLogoFile() {
    return textOf(&TfmComponentView::edBlockLogoFileFilename);
}
QString leftTitleLogoFile() {
    return textOf(&TfmComponentView::edLeftHandLogoFileFilename);
}
QString rightTitleLogoFile() {
    return textOf(&TfmComponentView::edRightHandLogoFileFilename);
}

QVector<bool> documentSectionDefaults() {
    QVector<bool> ticks;
    // The position is the only thing that tells a caller which section a tick belongs to: index 5
    // is the materials order and index 6 the plans. The settings page shows the materials order
    // last, so the two lists must not be matched by position. Without the window the result is
    // nine false entries, not an empty vector.
    for (TCheckBox* TfmComponentView::*box :
         {&TfmComponentView::cbTotalProjectPrice, &TfmComponentView::cbComponentListing,
          &TfmComponentView::cbAddlItemsListing, &TfmComponentView::cbProjectNotes,
          &TfmComponentView::cbSafetyCertCoc, &TfmComponentView::cbMaterialsOrder,
          &TfmComponentView::cbPlans, &TfmComponentView::cbTermsAndConditions,
          &TfmComponentView::cbAcceptanceOfQuote})
        ticks << checked(box);
    return ticks;
}
void setPlansSectionDefault(bool on) {
    if (view() && view()->cbPlans)
        view()->cbPlans->setChecked(on);
}
int planLayoutOption() {
    return view() ? view()->rgPlanLayoutOption->ItemIndex() : 0;
}
QString titleBlockHeightText() {
    return textOf(&TfmComponentView::edTitleBlockHeight);
}
QString titleLineWidthText() {
    return textOf(&TfmComponentView::edLineWidth);
}
qint64 titleLineColour() {
    return view() ? view()->cbLineColour->Selected() : 0;
}
bool leftTitleLogoActive() {
    return checked(&TfmComponentView::cbLeftLogoActive);
}
bool rightTitleLogoActive() {
    return checked(&TfmComponentView::cbRightLogoActive);
}
int titlesPosition() {
    return view() ? view()->rgTitlesPosition->ItemIndex() : 0;
}
VirtualTable* planTitleSettings() {
    // This is the window's own table, not a copy, so changes made through it reach the window, and
    // the pointer must not outlive it.
    return view() ? view()->vtPlanTitleSettings : nullptr;
}

bool componentHintsShown() {
    // Here a missing window counts as ticked, the opposite of checked(), so this cannot go through
    // that helper.
    return !view() || view()->cbComponentHints->isChecked();
}
bool pricingSuppressed() {
    return checked(&TfmComponentView::cbSuppressPricing);
}
bool componentImagesUserManaged() {
    // The second item is "User management of Component Image Files enabled".
    return view() && view()->rgComponentIconManagement->ItemIndex() == 1;
}

bool gridVisible() {
    return checked(&TfmComponentView::cbGridVisible);
}
void setGridVisible(bool on) {
    if (view())
        view()->cbGridVisible->setChecked(on);
}
int gridSize() {
    // There is no floor as in snapStepOf(): unreadable text gives 0 and "-5" gives -5, so a caller
    // has to test the size before dividing by it.
    return textOf(&TfmComponentView::edGridSize).toInt();
}
int gridOffset() {
    return textOf(&TfmComponentView::edGridOffset).toInt();
}
qint64 gridColour() {
    return view() ? view()->cbGridColour->Selected() : 0;
}
int gridStyle() {
    return view() ? view()->cbGridStyle->currentIndex() : 0;
}
int snapStep() {
    // Hiding the grid brings the step down to 1 without touching the stored size, which applies
    // again once the grid is shown.
    return snapStepOf(gridVisible(), textOf(&TfmComponentView::edSnapToGridSize));
}
int cursorLook() {
    // Falls back to 1, the solid square, not to 0.
    return view() ? view()->rgCursorOverPlans->ItemIndex() : 1;
}
bool confirmComponentDelete() {
    return checked(&TfmComponentView::cbConfirmComponentDelete);
}
int legendSortOption() {
    return view() && view()->rgLegendSortOption ? view()->rgLegendSortOption->ItemIndex() : 0;
}
void setLegendSortOption(int option) {
    if (view() && view()->rgLegendSortOption)
        view()->rgLegendSortOption->setItemIndex(option);
}
bool removeGridForExport() {
    return checked(&TfmComponentView::cbRemoveGridForExport);
}

bool specialPricesInMarkup() {
    return checked(&TfmComponentView::cbIncludeSpecialPricesInMarkupCalcs);
}
QString taxRateText() {
    return textOf(&TfmComponentView::edGSTRate);
}
bool exemptAdditionalItems() {
    return checked(&TfmComponentView::cbExemptAdditionalItems);
}
bool exemptTimeFromTax() {
    return checked(&TfmComponentView::cbExemptTimeFromTaxCalc);
}
QString exemptDesignatedText() {
    return textOf(&TfmComponentView::edExemptByDesignatedText);
}
void setExemptDesignatedText(const QString& text) {
    // Without the window the text is dropped, as nothing here keeps it for later.
    if (view())
        view()->edExemptByDesignatedText->setText(text);
}
QString taxLabel() {
    return textOf(&TfmComponentView::edTaxLabel);
}
