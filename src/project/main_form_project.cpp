// The main window's project controls (name, reference, client details, description of work,
// notes) and the project tables with their fields.
#include "cabling/fm_cable_calculations.h"
#include "common/shared_numbers.h"
#include "model/project_tables.h"
#include "plan/fm_plan_tab_details.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/focus_events.h"
#include "project/change_tally.h"
#include "project/project_import.h"
#include "project/project_record_controls.h"
#include "shell/main_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

TEdit* addEdit(QWidget* page, QFormLayout* form, const char* name, const QString& label) {
    auto* edit = new TEdit(page);
    edit->setObjectName(name);
    form->addRow(label, edit);
    return edit;
}

TMemo* makeMemo(QWidget* parent, const char* name) {
    auto* memo = new TMemo(parent);
    memo->setObjectName(name);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

} // namespace

void TfmMainForm::buildProjectControls() {
    btNewProject = new TButton("New Project", plButtons);
    plButtons->layout()->addWidget(btNewProject);
    btNewProject->setObjectName("btNewProject");
    btNewProject->setToolTip("Start New Project");
    btSaveProject = new TButton("Save Project", plButtons);
    plButtons->layout()->addWidget(btSaveProject);
    btSaveProject->setObjectName("btSaveProject");
    btSaveProject->Tag = 100; // the automatic-save threshold until the settings give theirs
    // Shows the project list; its Tag is the busy flag while a project is read.
    btFindAProject = new TButton("Open Project", plButtons);
    plButtons->layout()->addWidget(btFindAProject);
    btFindAProject->setObjectName("btFindAProject");
    btFindAProject->setToolTip("Open a Project or Import from a Project");
    connect(btFindAProject, &QPushButton::clicked, this, [this] { btFindAProjectClick(); });

    // The project page: name, reference, markup and the save state.
    auto* projectForm = new QFormLayout(tsProjectDetails);
    edProjectName = new TEdit(tsProjectDetails);
    edProjectName->setObjectName("edProjectName");
    edProjectName->setText(NewProjectName);
    lbIllegalName = new TLabel("Invalid characters", tsProjectDetails);
    lbIllegalName->setObjectName("lbIllegalName");
    lbIllegalName->setStyleSheet("color: red");
    lbIllegalName->hide();
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(edProjectName, 1);
    nameRow->addWidget(lbIllegalName);
    projectForm->addRow("Project Name:", nameRow);
    cbProjectReference = new TComboBox(tsProjectDetails);
    cbProjectReference->setObjectName("cbProjectReference");
    cbProjectReference->setEditable(true);
    cbProjectReference->addItems({"Quote", "Estimate", "Proposal", "Invoice"});
    cbProjectReference->setCurrentIndex(-1);
    cbProjectReference->lineEdit()->setMaxLength(25);
    keepOnOneLine(cbProjectReference->lineEdit());
    projectForm->addRow("Reference:", cbProjectReference);
    edProjectMarkup = new TEdit(tsProjectDetails);
    edProjectMarkup->setObjectName("edProjectMarkup");
    edProjectMarkup->setText("1.0");
    projectForm->addRow("Project Markup Factor", edProjectMarkup);
    cbIncludeSpecialPricesInMarginCalculations =
        new TCheckBox("Include Component Special Prices in Margin Calculations", tsProjectDetails);
    cbIncludeSpecialPricesInMarginCalculations->setObjectName(
        "cbIncludeSpecialPricesInMarginCalculations");
    projectForm->addRow(cbIncludeSpecialPricesInMarginCalculations);
    lbLastSaveTime = new TLabel(tsProjectDetails);
    lbLastSaveTime->setObjectName("lbLastSaveTime");
    projectForm->addRow("Last Saved:", lbLastSaveTime);

    // Hidden run state.
    lbStartUpProjectName = new TLabel(this);
    lbStartUpProjectName->hide();
    lbStartUpProjectName->setObjectName("lbStartUpProjectName");
    lbAutoSaveStatus = new TLabel("Disabled", this);
    lbAutoSaveStatus->hide();
    lbAutoSaveStatus->setObjectName("lbAutoSaveStatus");
    lbAutoSaveTally = new TLabel("0", this);
    lbAutoSaveTally->hide();
    lbAutoSaveTally->setObjectName("lbAutoSaveTally");
    lbProjectLoadOrSaveName = new TLabel(this);
    lbProjectLoadOrSaveName->hide();
    lbProjectLoadOrSaveName->setObjectName("lbProjectLoadOrSaveName");
    lbLastLoadedOrSavedProjectFileSpec = new TLabel(this);
    lbLastLoadedOrSavedProjectFileSpec->hide();
    lbLastLoadedOrSavedProjectFileSpec->setObjectName("lbLastLoadedOrSavedProjectFileSpec");
    tiAutoSave = new TTimer(this);
    tiAutoSave->setObjectName("tiAutoSave");
    tiAutoSave->setInterval(5 * 60000);

    buildClientAndNotesPages();
    connectProjectControls();
}

// The client details and notes pages of pcSummaries.
void TfmMainForm::buildClientAndNotesPages() {
    // Client details page of pcSummaries.
    tsClientDetails = new TTabSheet;
    tsClientDetails->setObjectName("tsClientDetails");
    pcSummaries->addTab(tsClientDetails, "Client Details");
    auto* clientLayout = new QHBoxLayout(tsClientDetails);
    auto* clientForm = new QFormLayout;
    clientLayout->addLayout(clientForm, 1);
    edClientName = addEdit(tsClientDetails, clientForm, "edClientName", "Company Name: ");
    edClientContactPerson =
        addEdit(tsClientDetails, clientForm, "edClientContactPerson", "Contact Person:");
    edClientPhoneNumber = addEdit(tsClientDetails, clientForm, "edClientPhoneNumber", "Phone:");
    edClientMobilePhone = addEdit(tsClientDetails, clientForm, "edClientMobilePhone", "Mobile:");
    edClientEmailAddress = addEdit(tsClientDetails, clientForm, "edClientEmailAddress", "Email:");
    // The addresses stand in a column of their own: below the contact they would make the page
    // taller than a laptop's screen leaves it.
    auto* addressForm = new QFormLayout;
    clientLayout->addLayout(addressForm, 1);
    edClientAddress1 = addEdit(tsClientDetails, addressForm, "edClientAddress1", "Site Address:");
    edClientAddress2 = addEdit(tsClientDetails, addressForm, "edClientAddress2", "");
    edClientAddress3 = addEdit(tsClientDetails, addressForm, "edClientAddress3", "");
    btCopyBillingAddress = new TButton("Same as Billing Address", tsClientDetails);
    btCopyBillingAddress->setObjectName("btCopyBillingAddress");
    addressForm->addRow(btCopyBillingAddress);
    edClientBillingAddress1 =
        addEdit(tsClientDetails, addressForm, "edClientBillingAddress1", "Billing Address:");
    edClientBillingAddress2 = addEdit(tsClientDetails, addressForm, "edClientBillingAddress2", "");
    edClientBillingAddress3 = addEdit(tsClientDetails, addressForm, "edClientBillingAddress3", "");
    btCopySiteAddress = new TButton("Same as Site Address", tsClientDetails);
    btCopySiteAddress->setObjectName("btCopySiteAddress");
    addressForm->addRow(btCopySiteAddress);
    auto* workColumn = new QVBoxLayout;
    clientLayout->addLayout(workColumn, 1);
    workColumn->addWidget(new QLabel("Description of Work:", tsClientDetails));
    moDescriptionOfWork = makeMemo(tsClientDetails, "moDescriptionOfWork");
    workColumn->addWidget(moDescriptionOfWork, 1);

    // Notes page of pcSummaries.
    tsProjectNotes = new TTabSheet;
    tsProjectNotes->setObjectName("tsProjectNotes");
    pcSummaries->addTab(tsProjectNotes, "Project Notes");
    auto* notesLayout = new QVBoxLayout(tsProjectNotes);
    auto* memos = new QHBoxLayout;
    notesLayout->addLayout(memos, 1);
    moProjectNotes = makeMemo(tsProjectNotes, "moProjectNotes");
    memos->addWidget(moProjectNotes, 2);
    moProjectNotesURLs = makeMemo(tsProjectNotes, "moProjectNotesURLs");
    memos->addWidget(moProjectNotesURLs, 1);
    plSaveAsDefaultProjectNotes = new TPanel(tsProjectNotes);
    plSaveAsDefaultProjectNotes->setObjectName("plSaveAsDefaultProjectNotes");
    auto* notesButtons = new QHBoxLayout(plSaveAsDefaultProjectNotes);
    btSaveAsDefaultProjectNotes =
        new TButton("Save as Default Project Notes", plSaveAsDefaultProjectNotes);
    btSaveAsDefaultProjectNotes->setObjectName("btSaveAsDefaultProjectNotes");
    btSaveAsDefaultProjectNotes->setEnabled(false);
    btLoadDefaultProjectNotes =
        new TButton("Reload Default Project Notes", plSaveAsDefaultProjectNotes);
    btLoadDefaultProjectNotes->setObjectName("btLoadDefaultProjectNotes");
    notesButtons->addWidget(btSaveAsDefaultProjectNotes);
    notesButtons->addWidget(btLoadDefaultProjectNotes);
    notesLayout->addWidget(plSaveAsDefaultProjectNotes);
}

void TfmMainForm::connectProjectControls() {
    connect(btSaveProject, &QPushButton::clicked, this, [this] { btSaveProjectClick(); });
    connect(btNewProject, &QPushButton::clicked, this, [this] { btNewProjectClick(); });
    connect(tiAutoSave, &QTimer::timeout, this, [this] { tiAutoSaveTimer(); });
    connect(btSaveAsDefaultProjectNotes, &QPushButton::clicked, this,
            [this] { btSaveAsDefaultProjectNotesClick(); });
    connect(btLoadDefaultProjectNotes, &QPushButton::clicked, this,
            [this] { btLoadDefaultProjectNotesClick(); });
    connect(edProjectName, &QLineEdit::textChanged, this, [this] { edProjectNameChange(); });
    focusHandlers(
        edProjectName, [this] { edProjectNameEnter(); }, [this] { edProjectNameExit(); });
    focusHandlers(moDescriptionOfWork, nullptr, [this] { moDescriptionOfWorkExit(); });
    QVector<QLineEdit*> changeCounted = {cbProjectReference->lineEdit(), edProjectMarkup};
    for (TEdit* edit : clientDetailEdits(*this))
        changeCounted.append(edit);
    for (QLineEdit* edit : changeCounted)
        connect(edit, &QLineEdit::textChanged, this, [this] { RegisterProjectDataChange(1); });
    connect(moDescriptionOfWork, &QPlainTextEdit::textChanged, this,
            [this] { RegisterProjectDataChange(1); });
    connect(cbIncludeSpecialPricesInMarginCalculations, &QCheckBox::toggled, this,
            [this] { RegisterProjectDataChange(1); });
    connect(moProjectNotes, &QPlainTextEdit::textChanged, this, [this] { moProjectNotesChange(); });
    connect(moProjectNotesURLs, &QPlainTextEdit::textChanged, this,
            [this] { moProjectNotesChange(); });
    connect(btCopySiteAddress, &QPushButton::clicked, this, [this] { btCopySiteAddressClick(); });
    connect(btCopyBillingAddress, &QPushButton::clicked, this,
            [this] { btCopyBillingAddressClick(); });
    vtPlacedComponents->AfterPost = [this] { vtPlacedComponentsAfterPost(); };
    vtPlacedLines->AfterPost = [this] { vtPlacedLinesAfterPost(); };
}

void TfmMainForm::vtPlacedComponentsAfterPost() {
    // Price rewrites post every row and are counted once by their own caller.
    if (btUpdatePrices && btUpdatePrices->Tag == 1)
        return;
    RegisterProjectDataChange(1);
    // A project being read and the plan details being applied recalculate once at their end.
    const bool busy = PlacedPostsLeaveTotals::active() || btFindAProject->Tag == 1 ||
                      (fmPlanTabDetails && fmPlanTabDetails->btSave->Tag == 1) ||
                      (fmCableCalculations && fmCableCalculations->btClose->Tag == 1);
    if (!busy)
        RecalculateProjectTotals();
}

void TfmMainForm::vtPlacedLinesAfterPost() {
    RegisterProjectDataChange(1);
}

bool TfmMainForm::ItemNumbersLeft(int plans, int components, int lineEnds) {
    const struct {
        int next;
        int count;
        const char* numbers;
        const char* item;
    } needs[] = {
        {newPlanNumber(*vtPlanDetails, pcPlans->Tag), plans, "plan", "plan"},
        {vtPlacedComponents->Tag, components, "component", "component"},
        {vtPlacedLines->Tag, lineEnds, "line", "line or item"},
    };
    for (const auto& need : needs) {
        if (itemNumbersLeft(need.next, need.count))
            continue;
        Dialogs::message(MsgKind::Warning,
                         QStringLiteral("This project has used up its %1 numbers (they go up to "
                                        "%2), so no new %3 can be added to it.")
                             .arg(QLatin1String(need.numbers))
                             .arg(ItemNumberLimit)
                             .arg(QLatin1String(need.item)));
        return false;
    }
    return true;
}
