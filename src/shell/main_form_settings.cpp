// The main window's controls that hold settings. The costing pages place the document options in
// their layouts; until then they live unplaced on the window.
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
