// The main window's project controls (name, reference, client details, description of work,
// notes) and the project tables with their fields.
#include "cabling/fm_cable_calculations.h"
#include "common/shared_numbers.h"
#include "model/project_tables.h"
#include "plan/fm_plan_tab_details.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/focus_events.h"
#include "platform/widgets/make_control.h"
#include "project/change_tally.h"
#include "project/project_import.h"
#include "project/project_record_controls.h"
#include "shell/main_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Builds the project controls, the client details page and the notes page of the main window,
// wires them up, and reacts when rows are posted to the placed tables. buildProjectControls makes
// the widgets first and calls connectProjectControls last, as connecting needs the widgets of both
// builders. After that, edits reach RegisterProjectDataChange, either directly or through a
// handler that first decides whether the edit counts. Widget and table Tags serve as shared state
// here, some as busy flags and some as the next free number, so a Tag must not be reused for
// anything else.
TEdit* addEdit(QWidget* page, QFormLayout* form, const char* name, const QString& label) {
    auto* edit = makeControl<TEdit>(name, page);
    form->addRow(label, edit);
    return edit;
}

// Without wrapping, a row on screen is one block of the document. moDescriptionOfWorkExit counts
// blocks against its limit of 8 lines, so the user sees the same number of lines as the check
// does.
TMemo* makeMemo(QWidget* parent, const char* name) {
    auto* memo = makeControl<TMemo>(name, parent);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

} // namespace

// Needs plButtons with a layout already set, and tsProjectDetails and pcSummaries already made,
// since all of them are used here without a test. The starting texts go in before the change
// handlers are attached, so filling the page does not count as an edit.
void TfmMainForm::buildProjectControls() {
    makeControl(NAMED(btNewProject), plButtons, "New Project");
    plButtons->layout()->addWidget(btNewProject);
    btNewProject->setToolTip("Start New Project");
    makeControl(NAMED(btSaveProject), plButtons, "Save Project");
    plButtons->layout()->addWidget(btSaveProject);
    btSaveProject->Tag = 100; // the automatic-save threshold until the settings give theirs
    // Shows the project list; its Tag is the busy flag while a project is read.
    makeControl(NAMED(btFindAProject), plButtons, "Open Project");
    plButtons->layout()->addWidget(btFindAProject);
    btFindAProject->setToolTip("Open a Project or Import from a Project");
    connect(btFindAProject, &QPushButton::clicked, this, [this] { btFindAProjectClick(); });

    // The project page: name, reference, markup and the save state.
    auto* projectForm = new QFormLayout(tsProjectDetails);
    makeControl(NAMED(edProjectName), tsProjectDetails);
    edProjectName->setText(NewProjectName);
    makeControl(NAMED(lbIllegalName), tsProjectDetails, "Invalid characters");
    lbIllegalName->setStyleSheet("color: red");
    lbIllegalName->hide();
    auto* nameRow = new QHBoxLayout;
    // The name has the only stretch in the row, so it takes the full width while the warning is
    // hidden and gives up just the warning's width when edProjectNameChange shows it.
    nameRow->addWidget(edProjectName, 1);
    nameRow->addWidget(lbIllegalName);
    projectForm->addRow("Project Name:", nameRow);
    makeControl(NAMED(cbProjectReference), tsProjectDetails);
    // A combo box has no line edit until it is editable, so this must come before the lineEdit()
    // calls below and the one in connectProjectControls. The list entries are only suggestions:
    // other text of up to 25 characters can be typed.
    cbProjectReference->setEditable(true);
    cbProjectReference->addItems({"Quote", "Estimate", "Proposal", "Invoice"});
    // Adding items to an empty combo box selects the first one. Without this line a new window
    // would start with the reference "Quote" instead of a blank.
    cbProjectReference->setCurrentIndex(-1);
    cbProjectReference->lineEdit()->setMaxLength(25);
    keepOnOneLine(cbProjectReference->lineEdit());
    projectForm->addRow("Reference:", cbProjectReference);
    makeControl(NAMED(edProjectMarkup), tsProjectDetails);
    edProjectMarkup->setText("1.0");
    projectForm->addRow("Project Markup Factor", edProjectMarkup);
    makeControl(NAMED(cbIncludeSpecialPricesInMarginCalculations), tsProjectDetails,
                "Include Component Special Prices in Margin Calculations");
    projectForm->addRow(cbIncludeSpecialPricesInMarginCalculations);
    makeControl(NAMED(lbLastSaveTime), tsProjectDetails);
    projectForm->addRow("Last Saved:", lbLastSaveTime);

    // Hidden run state.
    for (TLabel* label : {makeControl(NAMED(lbStartUpProjectName), this),
                          makeControl(NAMED(lbAutoSaveStatus), this, "Disabled"),
                          makeControl(NAMED(lbAutoSaveTally), this, "0"),
                          makeControl(NAMED(lbProjectLoadOrSaveName), this),
                          makeControl(NAMED(lbLastLoadedOrSavedProjectFileSpec), this)})
        label->hide();
    makeControl(NAMED(tiAutoSave), this);
    // The interval is in milliseconds: 5 * 60000 = 300000, which is five minutes. Only the
    // interval is set here; the timer is not started.
    tiAutoSave->setInterval(5 * 60000);

    buildClientAndNotesPages();
    // Must follow buildClientAndNotesPages, because it dereferences the client edits, the memos
    // and the notes buttons made there.
    connectProjectControls();
}

// The client details and notes pages of pcSummaries.
void TfmMainForm::buildClientAndNotesPages() {
    // Client details page of pcSummaries.
    addTabSheet(pcSummaries, NAMED(tsClientDetails), "Client Details");
    // Three columns of equal stretch share the page: contact details, the two addresses, and the
    // description of work.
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
    // The button stands under the address it fills, while its name and caption give the source:
    // this one copies the three billing lines into the site address.
    makeControl(NAMED(btCopyBillingAddress), tsClientDetails, "Same as Billing Address");
    addressForm->addRow(btCopyBillingAddress);
    edClientBillingAddress1 =
        addEdit(tsClientDetails, addressForm, "edClientBillingAddress1", "Billing Address:");
    edClientBillingAddress2 = addEdit(tsClientDetails, addressForm, "edClientBillingAddress2", "");
    edClientBillingAddress3 = addEdit(tsClientDetails, addressForm, "edClientBillingAddress3", "");
    // The lines under the first of each address have no caption of their own.
    const std::pair<TEdit*, const char*> addressLines[] = {
        {edClientAddress2, "Site Address line 2"},
        {edClientAddress3, "Site Address line 3"},
        {edClientBillingAddress2, "Billing Address line 2"},
        {edClientBillingAddress3, "Billing Address line 3"}};
    for (const auto& [line, name] : addressLines)
        line->setAccessibleName(name);
    // The counterpart of btCopyBillingAddress: it stands under the billing address and fills it
    // from the site address.
    makeControl(NAMED(btCopySiteAddress), tsClientDetails, "Same as Site Address");
    addressForm->addRow(btCopySiteAddress);
    auto* workColumn = new QVBoxLayout;
    clientLayout->addLayout(workColumn, 1);
    workColumn->addWidget(
        makeControl<TLabel>("lbDescriptionOfWork", tsClientDetails, "Description of Work:"));
    moDescriptionOfWork = makeMemo(tsClientDetails, "moDescriptionOfWork");
    workColumn->addWidget(moDescriptionOfWork, 1);

    // Notes page of pcSummaries.
    addTabSheet(pcSummaries, NAMED(tsProjectNotes), "Project Notes");
    auto* notesLayout = new QVBoxLayout(tsProjectNotes);
    auto* memos = new QHBoxLayout;
    notesLayout->addLayout(memos, 1);
    moProjectNotes = makeMemo(tsProjectNotes, "moProjectNotes");
    // With stretches of 2 and 1, the notes take two thirds of the width and the links one third.
    memos->addWidget(moProjectNotes, 2);
    moProjectNotesURLs = makeMemo(tsProjectNotes, "moProjectNotesURLs");
    // No label stands over the two memos: each is told what it holds.
    moProjectNotes->setAccessibleName("Project Notes");
    moProjectNotesURLs->setAccessibleName("Project Note Links");
    memos->addWidget(moProjectNotesURLs, 1);
    makeControl(NAMED(plSaveAsDefaultProjectNotes), tsProjectNotes);
    auto* notesButtons = new QHBoxLayout(plSaveAsDefaultProjectNotes);
    makeControl(NAMED(btSaveAsDefaultProjectNotes), plSaveAsDefaultProjectNotes,
                "Save as Default Project Notes");
    // moProjectNotesChange enables this button when either memo changes while the project still
    // has the name NewProjectName. In a named project the same change counts as a project edit
    // instead.
    btSaveAsDefaultProjectNotes->setEnabled(false);
    makeControl(NAMED(btLoadDefaultProjectNotes), plSaveAsDefaultProjectNotes,
                "Reload Default Project Notes");
    notesButtons->addWidget(btSaveAsDefaultProjectNotes);
    notesButtons->addWidget(btLoadDefaultProjectNotes);
    notesLayout->addWidget(plSaveAsDefaultProjectNotes);
}

// Run this once per window: a second run would connect each lambda again, and one keystroke would
// then count as two changes. The project name and the notes have handlers of their own because not
// each of their changes is an edit of the project; the other fields connected here count directly.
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
    // Only leaving the memo matters, so there is no enter handler.
    focusHandlers(moDescriptionOfWork, nullptr, [this] { moDescriptionOfWorkExit(); });
    // The reference is watched through its line edit, whose text changes both when the user types
    // and when an entry is picked from the list.
    QVector<QLineEdit*> changeCounted = {cbProjectReference->lineEdit(), edProjectMarkup};
    for (TEdit* edit : clientDetailEdits(*this))
        changeCounted.append(edit);
    // textChanged also fires when code sets the text, unlike textEdited. Code that fills these
    // fields therefore raises the tally, which is why btNewProjectClick resets it after clearing
    // them.
    for (QLineEdit* edit : changeCounted)
        connect(edit, &QLineEdit::textChanged, this, [this] { RegisterProjectDataChange(1); });
    connect(moDescriptionOfWork, &QPlainTextEdit::textChanged, this,
            [this] { RegisterProjectDataChange(1); });
    connect(cbIncludeSpecialPricesInMarginCalculations, &QCheckBox::toggled, this,
            [this] { RegisterProjectDataChange(1); });
    // Both memos share one handler, since notes and links are saved together as the default notes.
    connect(moProjectNotes, &QPlainTextEdit::textChanged, this, [this] { moProjectNotesChange(); });
    connect(moProjectNotesURLs, &QPlainTextEdit::textChanged, this,
            [this] { moProjectNotesChange(); });
    connect(btCopySiteAddress, &QPushButton::clicked, this, [this] { btCopySiteAddressClick(); });
    connect(btCopyBillingAddress, &QPushButton::clicked, this,
            [this] { btCopyBillingAddressClick(); });
    vtPlacedComponents->AfterPost = [this] { vtPlacedComponentsAfterPost(); };
    vtPlacedLines->AfterPost = [this] { vtPlacedLinesAfterPost(); };
}

// A post has one of three outcomes. During a price update it does nothing, during another bulk
// operation it counts a change but leaves the totals alone, and otherwise it counts a change and
// recalculates.
void TfmMainForm::vtPlacedComponentsAfterPost() {
    // Price rewrites post every row and are counted once by their own caller.
    if (btUpdatePrices && btUpdatePrices->Tag == 1)
        return;
    // Counted before the busy test, so rows posted during a bulk operation still add to the tally,
    // one for each post.
    RegisterProjectDataChange(1);
    // A project being read and the plan details being applied recalculate once at their end.
    const bool busy = PlacedPostsLeaveTotals::active() || btFindAProject->Tag == 1 ||
                      (fmPlanTabDetails && fmPlanTabDetails->btSave->Tag == 1) ||
                      (fmCableCalculations && fmCableCalculations->btClose->Tag == 1);
    // Recalculating on each post would repeat the whole sum for every row: a project read with 500
    // components would do it 500 times. Code that sets one of these busy flags must therefore
    // recalculate itself when it has finished.
    if (!busy)
        RecalculateProjectTotals();
}

// Line posts have no exemption for price updates or bulk work, and they start no recalculation of
// the totals.
void TfmMainForm::vtPlacedLinesAfterPost() {
    RegisterProjectDataChange(1);
}

// Takes how many plans, components and line ends the caller is about to add, and returns false
// after a warning if one of these does not fit below the number limit. Ask before adding anything,
// as nothing is undone here. The next component and line numbers are the Tags of their tables; the
// plan number is worked out from the plan table and the Tag of pcPlans.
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
    // Checked in the order plan, component, line, stopping at the first shortage, so the user gets
    // one message even when several kinds have run out.
    for (const auto& need : needs) {
        if (itemNumbersLeft(need.next, need.count))
            continue;
        // Each arg call fills the lowest placeholder still open, so the calls must stay in the
        // order numbers, limit, item. For line ends the text speaks of "line numbers" but ends
        // with "no new line or item", which is why the table holds two words for each kind.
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
