// The main window's export image of the active plan and the window operations of the snapshot
// commands; the composing itself is in export_image.cpp.
#include "cabling/cable_lines.h"
#include "cabling/fm_cable_calculations.h"
#include "cabling/main_form_lines.h"
#include "plan/export_image.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/snapshot_windows.h"
#include "platform/dialogs/dialogs.h"
#include "services/settings_face.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

#include <QPainter>

bool TfmMainForm::CompileExportImage(QImage& destBitmap) {
    PlanPage* page = ActivePlanPage();
    if (!page || !vtPlanDetails || !vtPlacedComponents)
        return false;
    const int plan = page->Tag;
    ExportImageRequest request;
    // The details come from the row the table stands on, so vtPlanDetails must already be on the
    // active plan's row.
    request.details = ExportPlanDetails::fromCurrentRow(*vtPlanDetails);
    request.page = page;
    request.vtPlacedComponents = vtPlacedComponents;
    request.tabImageFolder = planImageFolder();
    request.legendColumnWidth = plComponentLegend ? plComponentLegend->width() : LegendPanelWidth;
    // The plan number is captured by value, so the painter does not depend on the page or on the
    // table's current row.
    request.lines = [plan](QPainter& painter, QPoint origin) {
        return paintPlanLines(painter, plan, origin);
    };
    ExportImageOutcome outcome = compileExportImage(request);
    // The cable-path lines are those of this plan, none when it has no lines.
    if (!outcome.lines.walked && fmCableCalculations && fmCableCalculations->vtCableLines)
        fillCableLines(*fmCableCalculations->vtCableLines, {});
    // On failure destBitmap and the memo corrections are left alone, though the cable lines may
    // already have been cleared above.
    if (!outcome.ok()) {
        Dialogs::message(MsgKind::Error, outcome.error, mbOK);
        return false;
    }
    applyPlanLineCorrections(plan, outcome.lines.memoCorrections);
    destBitmap = std::move(outcome.image);
    return true;
}

void TfmMainForm::ClearWindowsForScreenCapture() {
    // These windows get no mark, so RestoreAfterSnapshot does not bring them back.
    hideWindows({"fmSelectedComponents", "fmComponentView", "fmDocumentDesign",
                 "fmEditComponentDetails", "fmFindAProject", "fmHelp", "fmLineConfiguration",
                 "fmLineOptionsAndHints", "fmPlacedComponentsDataView", "fmPlacedComponentsEdit",
                 "fmPlanTabDetails", "fmReloadComponetSuite", "fmSystemInformation",
                 "fmTabDetailsView", "fmTabReplication"});
}

void TfmMainForm::HideFloatingWindowsForSnapshot() {
    TForm* floating[] = {programWindow("fmComponentSelector"), programWindow("fmToolButtonUndock")};
    for (TForm* window : floating)
        if (window && window->isVisible()) {
            // The Tag marks a window as hidden by this call; one that was already hidden is not
            // marked here and so is not opened by the restore.
            window->Tag = 1;
            window->hide();
        }
}

void TfmMainForm::RestoreAfterSnapshot() {
    TForm* floating[] = {programWindow("fmComponentSelector"), programWindow("fmToolButtonUndock")};
    for (TForm* window : floating)
        if (window && window->Tag == 1) {
            // Clearing the mark makes a second restore do nothing.
            window->Tag = 0;
            window->show();
        }
}

// Hides the floating windows for the lifetime of the object, so they return however the scope is
// left. The marks are shared: with nested objects, the end of the inner one already shows the
// windows again.
SnapshotFloatingWindows::SnapshotFloatingWindows() {
    if (fmMainForm)
        fmMainForm->HideFloatingWindowsForSnapshot();
}

SnapshotFloatingWindows::~SnapshotFloatingWindows() {
    // Checked again because the main window may have gone since the constructor ran.
    if (fmMainForm)
        fmMainForm->RestoreAfterSnapshot();
}
