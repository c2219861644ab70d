// The fmCableCalculations window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmCableCalculations : public TForm {
    Q_OBJECT
public:
    explicit TfmCableCalculations(QWidget* parent = nullptr);
};

extern TfmCableCalculations* fmCableCalculations;
