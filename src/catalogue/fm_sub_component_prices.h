// The fmSubComponentPrices window; created once at start, then only shown and hidden. It owns
// the supplier price matches of the cost items.
#pragma once

#include "platform/table/virtual_table.h"
#include "platform/widgets/form.h"

class TfmSubComponentPrices : public TForm {
    Q_OBJECT
public:
    explicit TfmSubComponentPrices(QWidget* parent = nullptr);

    VirtualTable* vtSubComponentPrices = nullptr;
};

extern TfmSubComponentPrices* fmSubComponentPrices;
