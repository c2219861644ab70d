#include "plan/fm_image_choices.h"

TfmImageChoices* fmImageChoices = nullptr;

TfmImageChoices::TfmImageChoices(QWidget* parent) : TForm(parent) {
    setObjectName("fmImageChoices");
}
