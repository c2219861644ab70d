/*
 * Builds a form that only names itself; the constructor does not assign the global pointer.
 */
#include "shell/fm_component_suite_float_options.h"

TfmComponentSuiteFloatOptions* fmComponentSuiteFloatOptions = nullptr;

TfmComponentSuiteFloatOptions::TfmComponentSuiteFloatOptions(QWidget* parent) : TForm(parent) {
    setObjectName("fmComponentSuiteFloatOptions");
}
