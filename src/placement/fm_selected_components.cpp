#include "placement/fm_selected_components.h"

TfmSelectedComponents* fmSelectedComponents = nullptr;

TfmSelectedComponents::TfmSelectedComponents(QWidget* parent) : TForm(parent) {
    setObjectName("fmSelectedComponents");
    buildSettingsControls();
}

void TfmSelectedComponents::buildSettingsControls() {
    cbClosureMode = new TComboBox(this);
    cbClosureMode->setObjectName("cbClosureMode");
    cbClosureMode->addItems({"Manual Close", "Close after Draw", "After Draw on Ctrl key up"});
}
