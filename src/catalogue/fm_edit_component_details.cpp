#include "catalogue/fm_edit_component_details.h"

TfmEditComponentDetails* fmEditComponentDetails = nullptr;

TfmEditComponentDetails::TfmEditComponentDetails(QWidget* parent) : TForm(parent) {
    setObjectName("fmEditComponentDetails");
}
