// The change tally of the project (fmMainForm.Tag): every edit adds its weight, switching saving
// and the automatic-save timer on; a tally past the threshold takes an automatic save.
#include "shell/main_form.h"

void TfmMainForm::RegisterProjectDataChange(int Code, int Weight) {
    Q_UNUSED(Code);
    Tag += Weight;
    btSaveProject->setEnabled(true);
    btNewProject->setEnabled(true);
    if (!tiAutoSave->isActive())
        tiAutoSave->start(); // an interval already running is not restarted
    lbAutoSaveStatus->setText("Enabled");
    lbAutoSaveTally->setText(QString::number(Tag));
}

void TfmMainForm::CheckAutoSaveTally() {
    const int threshold = btSaveProject->Tag;
    if (threshold == 0)
        return;
    if (Tag > threshold) {
        Tag = 1;
        SaveProject("AutoSave");
    }
}

void TfmMainForm::tiAutoSaveTimer() {
    SaveProject("AutoSave");
}
