#include "placement/fm_selected_components.h"

TfmSelectedComponents* fmSelectedComponents = nullptr;

TfmSelectedComponents::TfmSelectedComponents(QWidget* parent) : TForm(parent) {
    setObjectName("fmSelectedComponents");
}
