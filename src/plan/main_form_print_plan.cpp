// "Print Plan": the active plan's export image on one landscape page through the printer set-up
// dialog; the page's layout is in print_plan.cpp.
#include "documents/fm_export_documents.h"
#include "plan/plan_page.h"
#include "plan/print_plan.h"
#include "plan/snapshot_windows.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/report_print.h"
#include "platform/widgets/image.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QPrinter>

void TfmMainForm::btPrintPlanTabClick() {
    PlanPage* page = ActivePlanPage();
    if (!page)
        return;
    ClearWindowsForScreenCapture();
    if (fmExportDocuments)
        fmExportDocuments->hide();
    CompileTabLegend();
    btViewLegend->Tag = 1;
    // The floating windows come back, and the legend panel goes, however the command ends.
    const SnapshotFloatingWindows floating;
    struct HideLegend {
        TPanel* panel;
        ~HideLegend() { panel->hide(); }
    } hideLegend{plComponentLegend};

    QImage image;
    if (!CompileExportImage(image))
        return; // the composition told why
    imPrintImage->setPicture(image);

    QPrinter& printer = planPrinter();
    preparePlanPrinter(printer);
    if (!Dialogs::choosePrinter(FileDialogKind::PrinterSetup, printer))
        return;
    const PrintPlanTexts texts{edProjectName->text(), pcPlans->tabText(pcPlans->currentIndex()),
                               companyName(), contactPerson()};
    QString error;
    // Printed to a file, the PDF names this program as its creator, as an exported one does.
    if (!printPlanPage(printer, texts, imPrintImage->picture(), &error) ||
        !stampPrintedPdf(printer,
                         {texts.projectName + QStringLiteral(" : ") + texts.planName,
                          texts.companyName, QString(), SystemName},
                         &error))
        Dialogs::message(MsgKind::Error, error, mbOK);
}
