#include "shell/fm_tool_button_undock.h"

TfmToolButtonUndock* fmToolButtonUndock = nullptr;

TfmToolButtonUndock::TfmToolButtonUndock(QWidget* parent) : TForm(parent) {
    setObjectName("fmToolButtonUndock");
}
