/*
 * Gives the window its object name; the constructor leaves fmHelp unassigned.
 */
#include "shell/fm_help.h"

TfmHelp* fmHelp = nullptr;

TfmHelp::TfmHelp(QWidget* parent) : TForm(parent) {
    setObjectName("fmHelp");
}
