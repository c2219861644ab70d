// The main window's ways into the cable calculations window: the palette's "Cable Specifications"
// button and its help.
#include "cabling/fm_cable_calculations.h"
#include "platform/dialogs/dialogs.h"
#include "services/fm_help.h"
#include "shell/main_form.h"

void TfmMainForm::CableCalculations() {
    if (!fmCableCalculations)
        return;
    if (pcPlans->currentWidget() == tsProjectDetails) {
        Dialogs::message(MsgKind::Warning, "Switch to a Project Plan", mbOK);
        return;
    }
    const bool open = fmCableCalculations->isVisible();
    fmCableCalculations->PlaceBesidePalette();
    fmCableCalculations->show();
    fmCableCalculations->raise();
    fmCableCalculations->activateWindow();
    if (open)
        fmCableCalculations->ShowAgain();
}

void TfmMainForm::CableCalculationsHelp() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#cable-calculations");
}
