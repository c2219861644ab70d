#include "cabling/fm_configure_counter_substitutions.h"

TfmConfigureCounterSubstitutions* fmConfigureCounterSubstitutions = nullptr;

TfmConfigureCounterSubstitutions::TfmConfigureCounterSubstitutions(QWidget* parent)
    : TForm(parent) {
    setObjectName("fmConfigureCounterSubstitutions");
}
