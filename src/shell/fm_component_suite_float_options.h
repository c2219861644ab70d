// The fmComponentSuiteFloatOptions window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmComponentSuiteFloatOptions : public TForm {
    Q_OBJECT
public:
    explicit TfmComponentSuiteFloatOptions(QWidget* parent = nullptr);
};

extern TfmComponentSuiteFloatOptions* fmComponentSuiteFloatOptions;
