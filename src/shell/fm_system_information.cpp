/*
 * Names the window object; constructing it does not set fmSystemInformation.
 */
#include "shell/fm_system_information.h"

TfmSystemInformation* fmSystemInformation = nullptr;

TfmSystemInformation::TfmSystemInformation(QWidget* parent) : TForm(parent) {
    setObjectName("fmSystemInformation");
}
