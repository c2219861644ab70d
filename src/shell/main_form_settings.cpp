#include "shell/main_form.h"

void TfmMainForm::buildSettingsControls() {}
