// The change tally of the project (fmMainForm.Tag): every edit adds its weight, switching saving
// and the automatic-save timer on; a tally past the threshold takes an automatic save.
#include "project/change_tally.h"
#include "shell/main_form.h"

namespace {
int uncountedDepth = 0;
int totalsLeftDepth = 0;
} // namespace

UncountedCorrections::UncountedCorrections() {
    ++uncountedDepth;
}

UncountedCorrections::~UncountedCorrections() {
    --uncountedDepth;
}

bool UncountedCorrections::active() {
    return uncountedDepth > 0;
}

PlacedPostsLeaveTotals::PlacedPostsLeaveTotals() {
    ++totalsLeftDepth;
}

PlacedPostsLeaveTotals::~PlacedPostsLeaveTotals() {
    --totalsLeftDepth;
}

bool PlacedPostsLeaveTotals::active() {
    return totalsLeftDepth > 0;
}

void TfmMainForm::RegisterProjectDataChange(int Weight) {
    if (UncountedCorrections::active())
        return;
    Tag += Weight;
    btSaveProject->setEnabled(true);
    btNewProject->setEnabled(true);
    // An interval already running is not restarted; an interval of 0 means no timed saves (a
    // Qt timer of 0 would fire at every pass of the event loop).
    if (!tiAutoSave->isActive() && tiAutoSave->interval() > 0)
        tiAutoSave->start();
    lbAutoSaveStatus->setText("Enabled");
    lbAutoSaveTally->setText(QString::number(Tag));
    // Before any suite is loaded there is nothing another user could have changed.
    if (vtComponents && !vtComponents->isEmpty())
        CheckForComponentUpdates();
}

void TfmMainForm::ResetChangeTally() {
    Tag = 0;
    StopAutoSave();
}

void TfmMainForm::StopAutoSave() {
    tiAutoSave->stop();
    lbAutoSaveStatus->setText("Disabled");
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
    // The interval may be set to 0 while the timer runs: 0 means no timed saves.
    if (tiAutoSave->interval() == 0) {
        tiAutoSave->stop();
        return;
    }
    SaveProject("AutoSave");
}
