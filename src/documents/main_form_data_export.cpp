// The main window's data export button: shows the data export window over the plan area.
#include "documents/fm_data_export.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

#include <QLayout>

void TfmMainForm::buildDataExportControls() {
    makeControl(NAMED(btDataExport), plButtons, "Data Export");
    btDataExport->setToolTip("Data Export");
    plButtons->layout()->addWidget(btDataExport);
    connect(btDataExport, &QPushButton::clicked, this, [this] { btDataExportClick(); });
}

void TfmMainForm::btDataExportClick() {
    // Without the window the click ends here, before fmSelectedComponents is hidden.
    if (!fmDataExport)
        return;
    hideWindow("fmSelectedComponents");
    // The offset of the plan area inside the main window; adding the window's own position gives
    // screen coordinates. A window at 100, 50 with the plans at 0, 120 puts the export window at
    // 110, 210.
    const QPoint plans = pcPlans->mapTo(this, QPoint(0, 0));
    fmDataExport->move(x() + plans.x() + 10, y() + plans.y() + 40);
    keepWithinScreen(fmDataExport);
    fmDataExport->show();
    fmDataExport->raise();
    fmDataExport->activateWindow();
    fmDataExport->setFocus();
}
