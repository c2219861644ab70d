// The main window's ways into the document export: the export button (with its copy on the
// floating toolbar) and the three quick exports of the order, price and certificate pages.
#include "documents/export_rules.h"
#include "documents/fm_export_documents.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

#include <QLayout>

void TfmMainForm::buildDocumentExportControls() {
    const auto quickExport = [this](TButton*& button, const QString& name, QWidget* page) {
        makeControl(button, name, page, "Export to PDF/JPG");
        button->setToolTip("Save to PDF File");
        auto* box = qobject_cast<QBoxLayout*>(page->layout());
        // Beside the page's own buttons when it has a row of them, else in a row of its own.
        if (QLayoutItem* first = box ? box->itemAt(0) : nullptr;
            first && qobject_cast<QHBoxLayout*>(first->layout())) {
            static_cast<QHBoxLayout*>(first->layout())->addWidget(button);
        } else if (box) {
            auto* row = new QHBoxLayout;
            row->addStretch(1);
            row->addWidget(button);
            box->insertLayout(0, row);
        }
    };
    quickExport(btSaveOrderToPDF, QStringLiteral("btSaveOrderToPDF"), tsOrderComments);
    quickExport(btSaveComponentListToPDF, QStringLiteral("btSaveComponentListToPDF"), tsSumByPrice);
    btSaveCoCtoPDF->setToolTip("Save to PDF File");
    btSaveCoCtoPDF->show();
    btExport->show();
    connect(btExport, &QPushButton::clicked, this, [this] { btExportClick(); });
    connect(btSaveOrderToPDF, &QPushButton::clicked, this, [this] { btSaveOrderToPDFClick(); });
    connect(btSaveComponentListToPDF, &QPushButton::clicked, this,
            [this] { btSaveComponentListToPDFClick(); });
    connect(btSaveCoCtoPDF, &QPushButton::clicked, this, [this] { btSaveCoCtoPDFClick(); });
}

void TfmMainForm::btExportClick() {
    hideWindow("fmSelectedComponents");
    const bool quick = (btSaveOrderToPDF && btSaveOrderToPDF->Tag == 1) ||
                       (btSaveComponentListToPDF && btSaveComponentListToPDF->Tag == 1) ||
                       (btSaveCoCtoPDF && btSaveCoCtoPDF->Tag == 1);
    // The documents carry the time of the last save, so they wait for the changes to be saved.
    if (Tag != 0 && !quick) {
        Dialogs::message(MsgKind::Confirmation, unsavedChangesRefusal(edProjectName->text()), mbOK);
        return;
    }
    if (ActivePlanPage())
        SetLineDrawMode("OFF");
    plComponentLegend->hide();
    CompileTabLegend();
    btViewLegend->Tag = 1;
    ClearWindowsForScreenCapture();
    if (!fmExportDocuments)
        return;
    if (fmExportDocuments->isVisible()) {
        fmExportDocuments->hide();
        return;
    }
    const QPoint plans = pcPlans->mapTo(this, QPoint(0, 0));
    fmExportDocuments->move(x() + plans.x() + 10, y() + plans.y() + 40);
    keepWithinScreen(fmExportDocuments);
    fmExportDocuments->show();
    fmExportDocuments->raise();
    fmExportDocuments->activateWindow();
}

void TfmMainForm::btSaveOrderToPDFClick() {
    btSaveOrderToPDF->Tag = 1;
    btExportClick();
}

void TfmMainForm::btSaveComponentListToPDFClick() {
    btSaveComponentListToPDF->Tag = 1;
    btExportClick();
}

void TfmMainForm::btSaveCoCtoPDFClick() {
    btSaveCoCtoPDF->Tag = 1;
    btExportClick();
}
