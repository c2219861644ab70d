/*
 * Gives other code the current settings by reading the controls of the settings window at the
 * moment of the call. No copy of a value is kept here, so a change in a box counts at once, before
 * the settings file is written. Most calls go through textOf() or checked(), which also give an
 * answer while the window does not exist. The few setters change the same controls and do nothing
 * without the window.
 */
#include "shell/settings_face.h"

#include "placement/placement_rules.h"
#include "shell/fm_component_view.h"

namespace {

// The settings window while it exists.
TfmComponentView* view() {
    return fmComponentView;
}

// The control is named by a member pointer, so it can be looked up after the window is known to
// exist. absent is returned when the window or the control is missing, not when the box is empty:
// an empty box gives an empty text.
template <typename Control>
QString textOf(Control* TfmComponentView::*control, const QString& absent = QString()) {
    return view() && view()->*control ? (view()->*control)->text() : absent;
}

// A missing window or control counts as not ticked. A setting that should be on without the window
// cannot use this; see componentHintsShown().
template <typename Control> bool checked(Control* TfmComponentView::*control) {
    return view() && view()->*control && (view()->*control)->isChecked();
}

} // namespace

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
// Without the window this is "110", the same default that the key table in settings_file.cpp gives
// PDFExtractResolution; change the two together.
QString krxResolution() {
    return textOf(&TfmComponentView::edKRXResolution, QStringLiteral("110"));
}
int saveOption() {
    // Here just the window is checked, not the box, so the window's controls must exist as soon as
    // fmComponentView is set.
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

bool componentHintsShown() {
    // Hints are on when there is no window, which matches the default "1" in the key table.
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
    // A text that is no whole number gives 0, so a caller that divides by the size or steps by it
    // must handle 0.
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
    // The size is handed over as text, so snapStepOf() decides what an empty or non-numeric box
    // means.
    return snapStepOf(gridVisible(), textOf(&TfmComponentView::edSnapToGridSize));
}
int cursorLook() {
    // The 1 used without the window is also the key table's default for SquareCursorOverPlans.
    return view() ? view()->rgCursorOverPlans->ItemIndex() : 1;
}
bool confirmComponentDelete() {
    return checked(&TfmComponentView::cbConfirmComponentDelete);
}
int legendSortOption() {
    // 0 is the order by description and 1 the order by category, as readKey() sets them from the
    // file.
    return view() && view()->rgLegendSortOption ? view()->rgLegendSortOption->ItemIndex() : 0;
}
void setLegendSortOption(int option) {
    // writeSettings() takes its value from this same group, so a choice made here goes into the
    // file with the next writing.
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
QString exemptDesignatedText() {
    return textOf(&TfmComponentView::edExemptByDesignatedText);
}
void setExemptDesignatedText(const QString& text) {
    // The text is also what the next writing stores under ExemptAdditionalItemsText.
    if (view())
        view()->edExemptByDesignatedText->setText(text);
}
QString taxLabel() {
    return textOf(&TfmComponentView::edTaxLabel);
}
