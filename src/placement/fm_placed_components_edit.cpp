#include "placement/fm_placed_components_edit.h"

TfmPlacedComponentsEdit* fmPlacedComponentsEdit = nullptr;

TfmPlacedComponentsEdit::TfmPlacedComponentsEdit(QWidget* parent) : TForm(parent) {
    setObjectName("fmPlacedComponentsEdit");
}
