#include "catalogue/fm_component_selector.h"

TfmComponentSelector* fmComponentSelector = nullptr;

TfmComponentSelector::TfmComponentSelector(QWidget* parent) : TForm(parent) {
    setObjectName("fmComponentSelector");
}
