// The fmSubComponentPrices window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class TfmSubComponentPrices : public TForm {
    Q_OBJECT
public:
    explicit TfmSubComponentPrices(QWidget* parent = nullptr);
};

extern TfmSubComponentPrices* fmSubComponentPrices;
