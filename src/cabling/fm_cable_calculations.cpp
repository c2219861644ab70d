#include "cabling/fm_cable_calculations.h"

TfmCableCalculations* fmCableCalculations = nullptr;

TfmCableCalculations::TfmCableCalculations(QWidget* parent) : TForm(parent) {
    setObjectName("fmCableCalculations");
}
