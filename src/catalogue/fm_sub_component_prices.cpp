#include "catalogue/fm_sub_component_prices.h"

TfmSubComponentPrices* fmSubComponentPrices = nullptr;

TfmSubComponentPrices::TfmSubComponentPrices(QWidget* parent) : TForm(parent) {
    setObjectName("fmSubComponentPrices");
}
