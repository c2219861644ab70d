// The main window's controls that hold settings. The costing pages place the document options in
// their layouts; until then they live unplaced on the window.
#include "shell/main_form.h"

void TfmMainForm::buildSettingsControls() {
    lbFloatingComponentSuiteSpecs = new TLabel(this);
    lbFloatingComponentSuiteSpecs->setObjectName("lbFloatingComponentSuiteSpecs");
    lbFloatingComponentSuiteSpecs->setText("130,150,338,675,N,1");
    lbFloatingComponentSuiteSpecs->hide();

    rgDefaultForShow = new RadioGroup(this);
    rgDefaultForShow->setObjectName("rgDefaultForShow");
    rgDefaultForShow->setItems({"Yes", "No"});
    rgDefaultForShow->hide();

    rgDefaultForValue = new RadioGroup(this);
    rgDefaultForValue->setObjectName("rgDefaultForValue");
    rgDefaultForValue->setItems({"Yes", "No"});
    rgDefaultForValue->hide();

    rgPriceInCompList = new RadioGroup(this);
    rgPriceInCompList->setObjectName("rgPriceInCompList");
    rgPriceInCompList->setItems({"None", "Price", "Mk Up Price"});
    rgPriceInCompList->hide();

    cbExtendedinCompList = new TCheckBox(this);
    cbExtendedinCompList->setObjectName("cbExtendedinCompList");
    cbExtendedinCompList->hide();
}
