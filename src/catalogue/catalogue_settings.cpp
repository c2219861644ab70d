// The settings the catalogue reads, straight from the settings controls.
#include "catalogue/catalogue_settings.h"

#include "catalogue/fm_edit_component_details.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"

QString componentSuiteFileName() {
    return fmComponentView ? fmComponentView->edComponentConfigurationFilename->text() : QString();
}

QString componentImageFolder() {
    return fmComponentView ? fmComponentView->edLocationOfComponentImageFiles->text() : QString();
}

bool componentHintsShown() {
    return !fmComponentView || fmComponentView->cbComponentHints->isChecked();
}

bool pricingSuppressed() {
    return fmComponentView && fmComponentView->cbSuppressPricing->isChecked();
}

bool componentImagesUserManaged() {
    // The second item is "User management of Component Image Files enabled".
    return fmComponentView && fmComponentView->rgComponentIconManagement->ItemIndex() == 1;
}

QString defaultProductRange() {
    return fmEditComponentDetails ? fmEditComponentDetails->lbDefaultProductRange->text()
                                  : QString();
}

void setDefaultProductRange(const QString& range) {
    if (fmEditComponentDetails)
        fmEditComponentDetails->lbDefaultProductRange->setText(range);
    // The project page shows the default beside the compare range, whoever sets it.
    if (fmMainForm && fmMainForm->lbProjectDetailsDefaultsProductRange)
        fmMainForm->lbProjectDetailsDefaultsProductRange->setText(range);
}

bool deletedFilesRecycled() {
    return fmComponentView && fmComponentView->cbRecycleDeletedFiles->isChecked();
}
