#include "cabling/fm_line_options_and_hints.h"

TfmLineOptionsAndHints* fmLineOptionsAndHints = nullptr;

TfmLineOptionsAndHints::TfmLineOptionsAndHints(QWidget* parent) : TForm(parent) {
    setObjectName("fmLineOptionsAndHints");
}
