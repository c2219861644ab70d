// The default product range, from the labels that show it.
#include "catalogue/catalogue_settings.h"

#include "catalogue/fm_edit_component_details.h"
#include "shell/main_form.h"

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
