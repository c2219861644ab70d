// Settings are read from their controls by name, so that the catalogue does not depend on how
// the settings window lays them out.
#include "catalogue/catalogue_settings.h"

#include "catalogue/fm_edit_component_details.h"
#include "shell/fm_component_view.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

template <class W> W* settingControl(QWidget* window, const char* name) {
    return window ? window->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

QString editText(const char* name) {
    auto* edit = settingControl<QLineEdit>(fmComponentView, name);
    return edit ? edit->text() : QString();
}

bool checked(const char* name, bool fallback) {
    auto* box = settingControl<QCheckBox>(fmComponentView, name);
    return box ? box->isChecked() : fallback;
}

} // namespace

QString componentSuiteFileName() {
    return editText("edComponentConfigurationFilename");
}

QString componentImageFolder() {
    return editText("edLocationOfComponentImageFiles");
}

bool componentHintsShown() {
    return checked("cbComponentHints", true);
}

bool pricingSuppressed() {
    return checked("cbSuppressPricing", false);
}

bool componentImagesUserManaged() {
    // The radio group's second item is "User management of Component Image Files enabled".
    auto* group = settingControl<QWidget>(fmComponentView, "rgComponentIconManagement");
    if (!group)
        return false;
    const auto items = group->findChildren<QAbstractButton*>();
    return items.size() > 1 && items.at(1)->isChecked();
}

QString defaultProductRange() {
    auto* label = settingControl<QLabel>(fmEditComponentDetails, "lbDefaultProductRange");
    return label ? label->text() : QString();
}

void setDefaultProductRange(const QString& range) {
    if (auto* label = settingControl<QLabel>(fmEditComponentDetails, "lbDefaultProductRange"))
        label->setText(range);
}
