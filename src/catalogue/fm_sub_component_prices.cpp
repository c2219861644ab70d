#include "catalogue/fm_sub_component_prices.h"

#include "catalogue/catalogue_tables.h"
#include "shell/main_form.h"

TfmSubComponentPrices* fmSubComponentPrices = nullptr;

TfmSubComponentPrices::TfmSubComponentPrices(QWidget* parent) : TForm(parent) {
    setObjectName("fmSubComponentPrices");
    vtSubComponentPrices = new VirtualTable("vtSubComponentPrices", this);
    defineSubComponentPricesTable(*vtSubComponentPrices);
    // Every posted match is an unsaved change of the suite.
    vtSubComponentPrices->AfterPost = [] {
        if (fmMainForm)
            fmMainForm->RecordChangesToComponents();
    };
}
