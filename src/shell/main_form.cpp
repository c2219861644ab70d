#include "shell/main_form.h"

#include "common/text_fields.h"
#include "platform/widgets/flow_layout.h"
#include "platform/widgets/make_control.h"
#include "shell/toolbar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

TfmMainForm* fmMainForm = nullptr;

TfmMainForm::TfmMainForm(QWidget* parent) : TForm(parent) {
    setObjectName("fmMainForm");
    // The instance pointer is set first: the subsystems' control builders reach the window
    // through it, as every other window does.
    fmMainForm = this;
    createProjectTables(*this, this);
    buildFrame();
    buildShellControls();
    buildSettingsControls();
    buildProjectControls();
    buildCatalogueControls();
    buildPlanControls();
    buildPictureSourceControls();
    buildPlacementControls();
    buildCostingControls();
    buildSummaryControls();
    buildDataExportControls();
    buildDocumentExportControls();
    createPlanTools(*this);
    if (auto* form = qobject_cast<QFormLayout*>(tsProjectDetails->layout()))
        form->addRow(pcSummaries);
    FormCreate();
}

TfmMainForm::~TfmMainForm() {
    if (fmMainForm == this)
        fmMainForm = nullptr;
}

void TfmMainForm::buildFrame() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The strip of buttons wraps its groups of commands into as many rows as the window's width
    // needs: every command stays in sight, whatever the screen.
    makeControl(NAMED(plButtons), this);
    plButtons->setLayout(new FlowLayout(nullptr, ToolbarGroupSpacing));
    plButtons->layout()->setContentsMargins(2, 2, 2, 2);
    plButtons->layout()->setSpacing(2);
    outer->addWidget(plButtons);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(splitter, 1);

    makeControl(NAMED(pcComponents), splitter);

    // The plan area takes the whole height beside the palette; the project's own pages lie on
    // the project details page (placed under its fields once they are built).
    makeControl(NAMED(pcPlans), splitter);
    addTabSheet(pcPlans, NAMED(tsProjectDetails), "Project Details");
    makeControl(NAMED(pcSummaries), tsProjectDetails);
    pcSummaries->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splitter->setStretchFactor(1, 1);
}

QString TfmMainForm::GetText(const QString& S, const QString& Delims, int N) {
    return ::GetText(S, Delims, N);
}
QString TfmMainForm::OkFileName(const QString& S) {
    return ::OkFileName(S);
}
QString TfmMainForm::DecimalsOnly(const QString& S) {
    return ::DecimalsOnly(S);
}
QString TfmMainForm::ValidComponentName(const QString& S) {
    return ::ValidComponentName(S);
}
QString TfmMainForm::RemoveCharacter(const QString& S, const QString& Ch) {
    return ::RemoveCharacter(S, Ch);
}
QString TfmMainForm::NoComma(const QString& S) {
    return ::NoComma(S);
}
