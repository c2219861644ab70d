#include "cabling/fm_cable_calculations.h"

#include "cabling/cable_lines.h"
#include "cabling/main_form_lines.h"
#include "platform/table/virtual_table.h"

TfmCableCalculations* fmCableCalculations = nullptr;

TfmCableCalculations::TfmCableCalculations(QWidget* parent) : TForm(parent) {
    setObjectName("fmCableCalculations");
    vtCableLines = new VirtualTable("vtCableLines", this);
    defineCableLinesFields(*vtCableLines);
    vtCableLines->open();
    vtCableLines->setIndexFieldNames("ComponentIDs");
    // The plan pages draw their lines through the renderer from the moment the cabling windows
    // exist.
    installPlanLinePainter();
    buildScaleControls();
}
