#include "catalogue/fm_edit_component_details.h"

TfmEditComponentDetails* fmEditComponentDetails = nullptr;

TfmEditComponentDetails::TfmEditComponentDetails(QWidget* parent) : TForm(parent) {
    setObjectName("fmEditComponentDetails");
    buildSettingsControls();
}

void TfmEditComponentDetails::buildSettingsControls() {
    lbDefaultProductRange = new TLabel(this);
    lbDefaultProductRange->setObjectName("lbDefaultProductRange");
    ColourPanel** patches[] = {&pnColour1, &pnColour2, &pnColour3, &pnColour4, &pnColour5,
                               &pnColour6, &pnColour7, &pnColour8, &pnColour9};
    for (int i = 0; i < 9; ++i) {
        *patches[i] = new ColourPanel(this);
        (*patches[i])->setObjectName(QString("pnColour%1").arg(i + 1));
    }
}

ColourPanel* TfmEditComponentDetails::colourPatch(int number) const {
    ColourPanel* const patches[] = {pnColour1, pnColour2, pnColour3, pnColour4, pnColour5,
                                    pnColour6, pnColour7, pnColour8, pnColour9};
    return number >= 1 && number <= 9 ? patches[number - 1] : nullptr;
}
