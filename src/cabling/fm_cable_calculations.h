// The fmCableCalculations window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"

class VirtualTable;

class TfmCableCalculations : public TForm {
    Q_OBJECT
public:
    explicit TfmCableCalculations(QWidget* parent = nullptr);

    // The cable-path lines of the last plan drawn, side by side (refilled by every plan paint and
    // export image); ordered by ComponentIDs.
    VirtualTable* vtCableLines = nullptr;
};

extern TfmCableCalculations* fmCableCalculations;
