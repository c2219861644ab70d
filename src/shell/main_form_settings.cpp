// The main window's controls that hold settings. The costing pages place them in their layouts
// (the additional items' defaults, the component list's price options).
#include "platform/widgets/make_control.h"
#include "shell/main_form.h"

void TfmMainForm::buildSettingsControls() {
    makeControl(NAMED(lbFloatingComponentSuiteSpecs), this, "130,150,338,675,N,1")->hide();

    const auto choice = [this](RadioGroup*& group, const QString& name, const QStringList& items) {
        makeControl(group, name, this)->setItems(items);
        group->hide();
    };
    choice(NAMED(rgDefaultForShow), {"Yes", "No"});
    choice(NAMED(rgDefaultForValue), {"Yes", "No"});
    choice(NAMED(rgPriceInCompList), {"None", "Price", "Mk Up Price"});

    makeControl(NAMED(cbExtendedinCompList), this)->hide();
}
