// The project list window's "Import Options" page: the source from the project or archive list,
// its plans and the choices of the chosen plan, and the import into the open project. The rules
// are in project_import.h; the source is read whole and checked as opening it would be, and never
// written.
#include "project/fm_find_a_project.h"

#include "common/paths.h"
#include "common/text_file.h"
#include "placement/choice_check_list.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/widgets/make_control.h"
#include "project/project_file_reader.h"
#include "project/project_import.h"
#include "project/project_record_controls.h"
#include "project/project_table_fill.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <limits>

namespace {

// Sits at index 0 of the plan list, so a real plan has an index of 1 or more; the code below tests
// for that.
constexpr const char* NoPlan = "Select a Plan ...";
constexpr const char* ItemsTitle = "Select the items from ... ";

// Reads and checks the whole source file; tells the user when it cannot be opened or read.
bool readImportSource(const QString& file, StagedProject& staged) {
    // Nothing of the open project is involved here, so a caller can simply return on false; the
    // user has already been told why.
    TextLines lines;
    QString tooLarge;
    if (!readTextLines(file, lines, ProjectFileLimit, &tooLarge)) {
        // tooLarge holds text when the size limit was the reason; when it is empty, the general
        // message with the path is shown instead.
        Dialogs::message(
            MsgKind::Information,
            tooLarge.isEmpty() ? "Cannot Open the file : " + nativePath(file) : tooLarge, mbOK);
        return false;
    }
    // The plan rows come in as stored: no limit from this window's size, no old-file frame.
    ProjectReadGeometry geometry;
    geometry.legendRightmost = std::numeric_limits<int>::max();
    geometry.frameOldPlans = false;
    ProjectReadError error;
    if (!parseProjectFile(lines, geometry, staged, error)) {
        Dialogs::message(MsgKind::Error, projectReadErrorMessage(file, error), mbOK);
        return false;
    }
    return true;
}

void setTextWhenChanged(TMemo* memo, const QString& text) {
    // setPlainText resets the cursor and the undo history even for equal text, so an unchanged
    // memo is left alone.
    if (memo->toPlainText() != text)
        memo->setPlainText(text);
}

} // namespace

// Creates the page's two work tables and then its controls. The tables have to be open before the
// page is shown, because showing it empties and indexes vtImportControl at once.
void TfmFindAProject::buildImportPage() {
    vtImportControl = new VirtualTable("vtImportControl", this);
    vtImportControl->addField("Category", FieldType::String, 20);
    vtImportControl->addField("Description", FieldType::String, 40);
    vtImportControl->addField("Checked", FieldType::Boolean);
    vtImportControl->addField("ComponentTypeID", FieldType::Integer);
    vtImportControl->addField("LineTypeID", FieldType::String, 35);
    vtImportControl->open();
    vtImportedComponetNumbersXRef = new VirtualTable("vtImportedComponetNumbersXRef", this);
    vtImportedComponetNumbersXRef->addField("SourceNumber", FieldType::Integer);
    vtImportedComponetNumbersXRef->addField("NewImportNumber", FieldType::Integer);
    vtImportedComponetNumbersXRef->addField("ComponentTypeID", FieldType::Integer);
    vtImportedComponetNumbersXRef->open();

    QWidget* page = tsImportOptions;
    auto* v = new QVBoxLayout(page);
    makeControl(NAMED(plImportHeader), page);
    plImportHeader->setFrameShape(QFrame::StyledPanel);
    auto* header = new QHBoxLayout(plImportHeader);
    // The member is passed by reference because makeControl assigns the new label to it; NAMED
    // supplies both the member and its name, which is why the calls seem to be one argument short.
    const auto headerText = [&](TLabel*& member, const QString& name, const QString& label) {
        header->addWidget(new QLabel(label, plImportHeader));
        makeControl(member, name, plImportHeader);
        QFont bold = member->font();
        bold.setBold(true);
        member->setFont(bold);
        header->addWidget(member, 1);
    };
    headerText(NAMED(dbtProjwectName), "Project Name");
    headerText(NAMED(dbtClientName), "Client Name");
    headerText(NAMED(dbtSaved), "Saved");
    v->addWidget(plImportHeader);

    auto* columns = new QHBoxLayout;
    v->addLayout(columns, 1);
    auto* left = new QVBoxLayout;
    columns->addLayout(left);
    left->addWidget(new QLabel("Select the items to import into the current project ...", page));
    auto* ticks = new QGridLayout;
    left->addLayout(ticks);
    // Puts a part's tick box in column 0 and its overwrite box beside it in column 1, so each row
    // is one importable part.
    const auto pair = [&](int row, TCheckBox*& what, const QString& whatName,
                          const QString& whatCaption, TCheckBox*& overwrite,
                          const QString& overwriteName, const QString& overwriteCaption) {
        ticks->addWidget(makeControl(what, whatName, page, whatCaption), row, 0);
        ticks->addWidget(makeControl(overwrite, overwriteName, page, overwriteCaption), row, 1);
    };
    pair(0, NAMED(cbClientData), "Client Data", NAMED(cbClientDataOverwrite),
         "Overwrite Existing Client Data");
    pair(1, NAMED(cbDescriptionOfWork), "Description of Work", NAMED(cbDescriptionOfWorkOverwrite),
         "Overwrite Existing Description");
    pair(2, NAMED(cbProjectNotes), "Project Notes", NAMED(cbProjectNotesOverwrite),
         "Overwrite Existing Notes");
    pair(3, NAMED(cbAdditionalItems), "Additional Items", NAMED(cbAdditionalItemsOverwrite),
         "Overwrite Existing Items");
    left->addStretch(1);
    makeControl(NAMED(btImport), page, "Import Selected Details into Current Project");
    left->addWidget(btImport);
    makeControl(NAMED(lbImporting), page, "Importing ...");
    lbImporting->hide();
    left->addWidget(lbImporting);

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    auto* planTitle = new QLabel("Selected Plan Items", page);
    QFont bold = planTitle->font();
    bold.setBold(true);
    planTitle->setFont(bold);
    right->addWidget(planTitle);
    makeControl(NAMED(cbSelectedPlan), page);
    right->addWidget(cbSelectedPlan);
    // A hidden twin of cbSelectedPlan that holds plan keys instead of captions. Both lists must be
    // filled in step, since an index in one is used in the other; captions alone could not tell
    // two plans of the same name apart.
    makeControl(NAMED(cbSelectedPlanDupe), page);
    cbSelectedPlanDupe->hide();
    makeControl(NAMED(cbSelectAllItems), page, "Select /UnSelect All Plan Items");
    right->addWidget(cbSelectAllItems);
    makeControl(NAMED(lbTitleForItemsOnPlan), page, ItemsTitle);
    right->addWidget(lbTitleForItemsOnPlan);
    cbSelectTabItems = makeChoiceCheckList("cbSelectTabItems", page);
    right->addWidget(cbSelectTabItems, 1);
}

void TfmFindAProject::connectImportHandlers() {
    connect(btImportOptions, &QPushButton::clicked, this, [this] { btImportOptionsClick(); });
    connect(btImportFromArchiveOptions, &QPushButton::clicked, this,
            [this] { btImportFromArchiveOptionsClick(); });
    // This signal also fires when code changes the index, so refilling the list needs a signal
    // blocker.
    connect(cbSelectedPlan, &QComboBox::currentIndexChanged, this,
            [this] { cbSelectedPlanChange(); });
    // Listens to clicked, which setChecked does not emit, so only the user's own click resets the
    // ticks in the list.
    connect(cbSelectAllItems, &QCheckBox::clicked, this, [this] { cbSelectAllItemsClick(); });
    connect(btImport, &QPushButton::clicked, this, [this] { btImportClick(); });
}

// Builds the path from the current record of the list the page was opened from, so that record
// must stay current until the import is done. The Tag of the archive button, set in
// openImportPage, says which list that is.
QString TfmFindAProject::importSourceFile() const {
    if (btImportFromArchiveOptions->Tag == 1)
        return archiveFolder() + vtArchive->asString("RawFileName");
    return projectFolder() + vtProjectList->asString("RawFileName");
}

void TfmFindAProject::btImportOptionsClick() {
    openImportPage(false);
}

void TfmFindAProject::btImportFromArchiveOptionsClick() {
    openImportPage(true);
}

// Checks that there is a named project to import into and a saved one to take from, then notes the
// origin in the two button Tags before showing the page, since the page reads them to find its
// source.
void TfmFindAProject::openImportPage(bool archive) {
    TfmMainForm* f = fmMainForm;
    if (!f)
        return;
    const QString name = f->edProjectName->text();
    if (name.isEmpty() || name == QLatin1String("New Project")) {
        // The window hides first, so that the name box of the main window can take the focus after
        // the message.
        hide();
        ShowMessage("Please enter a Project Name first");
        f->edProjectName->clear();
        f->lbIllegalName->hide();
        f->edProjectName->setFocus();
        return;
    }
    VirtualTable* list = archive ? vtArchive : vtProjectList;
    if (list->isEmpty())
        return; // no saved project to take anything from
    // Exactly one of the two Tags is 1 after this.
    btImportOptions->Tag = archive ? 0 : 1;
    btImportFromArchiveOptions->Tag = archive ? 1 : 0;
    // Setting the page that is already current signals no change, so the refresh has to be called
    // directly in that case.
    if (pcProjectOptions->currentWidget() == tsImportOptions)
        tsImportOptionsShow();
    else
        pcProjectOptions->setCurrentWidget(tsImportOptions); // its tab stays hidden
}

// Brings the page back to its starting state for the current source record and lists its plans.
// The overwrite boxes and cbSelectAllItems keep their earlier state.
void TfmFindAProject::tsImportOptionsShow() {
    for (TCheckBox* box : {cbClientData, cbDescriptionOfWork, cbProjectNotes, cbAdditionalItems})
        box->setChecked(false);
    const VirtualTable& source = btImportFromArchiveOptions->Tag == 1 ? *vtArchive : *vtProjectList;
    dbtProjwectName->setText(source.asString("ProjectName"));
    dbtClientName->setText(source.asString("ClientName"));
    dbtSaved->setText(source.asString("SaveDateAndTime"));
    {
        // Clearing the list and adding its first item both change the current index, which would
        // run cbSelectedPlanChange while the two plan lists are out of step.
        const QSignalBlocker quiet(cbSelectedPlan);
        cbSelectTabItems->clear();
        cbSelectedPlan->clear();
        cbSelectedPlanDupe->clear();
        cbSelectedPlan->addItem(NoPlan);
        cbSelectedPlanDupe->addItem(QStringLiteral("Select a Plan ... DupeCheck"));
        cbSelectedPlan->setCurrentIndex(0);
        cbSelectedPlanDupe->setCurrentIndex(0);
    }
    lbTitleForItemsOnPlan->setText(ItemsTitle);
    vtImportControl->emptyTable();
    vtImportControl->setIndexFieldNames("Category;Description");

    StagedProject staged;
    // On failure the page stays with just the "Select a Plan" entry, so no plan can be chosen from
    // a source that was not read.
    if (!readImportSource(importSourceFile(), staged))
        return;
    {
        // Each plan is added to both lists in the same pass, which keeps its caption and its key
        // at one index.
        const QSignalBlocker quiet(cbSelectedPlan);
        for (const PlanRow& plan : staged.plans) {
            cbSelectedPlan->addItem(plan.TabSheetCaption);
            cbSelectedPlanDupe->addItem(importPlanKey(plan));
        }
    }
    // Index 1 is the plan itself, after the placeholder. The blocker is gone by now, so the change
    // reaches cbSelectedPlanChange.
    if (staged.plans.size() == 1)
        cbSelectedPlan->setCurrentIndex(1); // lists its choices at once
}

// Rebuilds the choices from scratch for the plan now selected. The source file is read again here,
// not kept from when the page was shown, so the plan is looked up by key and not by its position
// in the list.
void TfmFindAProject::cbSelectedPlanChange() {
    lbTitleForItemsOnPlan->setText(ItemsTitle);
    cbSelectTabItems->clear();
    vtImportControl->emptyTable();
    vtImportControl->setIndexFieldNames("Category;Description");
    const int chosen = cbSelectedPlan->currentIndex();
    // Done before the early return, so the hidden list follows back to the placeholder too;
    // ImportFromProject tests that list to see whether a plan was chosen.
    cbSelectedPlanDupe->setCurrentIndex(chosen);
    if (chosen <= 0 || !fmMainForm)
        return;
    lbTitleForItemsOnPlan->setText(ItemsTitle + cbSelectedPlan->currentText());
    StagedProject staged;
    if (!readImportSource(importSourceFile(), staged))
        return;
    const ImportSuite suite(fmMainForm->vtComponents);
    const int plan = importPlanIndex(staged, cbSelectedPlanDupe->currentText());
    // A key that is no longer in the file gives plan -1, for which importChoices returns an empty
    // list.
    for (const ImportChoice& c : importChoices(staged, plan, suite)) {
        vtImportControl->append();
        vtImportControl->setValue("Category", c.Category);
        vtImportControl->setValue("Description", c.Description);
        vtImportControl->setValue("Checked", false);
        vtImportControl->setValue("ComponentTypeID", c.ComponentTypeID);
        vtImportControl->setValue("LineTypeID", c.LineTypeID);
        vtImportControl->post();
    }
    const VirtualTable& t = *vtImportControl;
    const TableField category(t, "Category"), type(t, "ComponentTypeID"), key(t, "LineTypeID");
    const bool all = cbSelectAllItems->isChecked();
    QString heading;
    for (int r = 0, n = t.recordCount(); r < n; ++r) {
        // The index on Category keeps equal categories together, so a heading is due where the
        // text changes. The test for row 0 is needed because an empty first category would equal
        // the initial heading.
        if (r == 0 || category.textAt(t, r) != heading) {
            heading = category.textAt(t, r);
            addChoiceHeading(cbSelectTabItems, heading);
        }
        const int typeId = type.intAt(t, r);
        // Type 0 marks a line kind. The identifying text of a choice is the type number or the
        // line key, and btImportClick uses it to find the row again.
        if (typeId != 0)
            addChoice(cbSelectTabItems, QString::number(typeId), suite.description(typeId), all);
        else
            addChoice(cbSelectTabItems, key.textAt(t, r), key.textAt(t, r), all);
    }
    if (cbSelectTabItems->count() > 0)
        cbSelectTabItems->setFocus();
}

void TfmFindAProject::cbSelectAllItemsClick() {
    setEveryChoice(cbSelectTabItems, cbSelectAllItems->isChecked());
}

// Copies the ticks into the Checked field of vtImportControl, which is where ImportFromProject
// reads them, then runs the import and brings the main window up to date.
void TfmFindAProject::btImportClick() {
    TfmMainForm* f = fmMainForm;
    if (!f)
        return;
    lbImporting->show();
    // The import runs without returning to the event loop, so the label would not appear in time
    // without an immediate repaint.
    lbImporting->repaint();
    vtImportControl->setIndexFieldNames("ComponentTypeID;LineTypeID");
    for (const QString& text : tickedChoices(cbSelectTabItems)) {
        int type = 0;
        // isTypeChoice separates type numbers from line keys and fills type for the former, so
        // each text is looked up in its own field.
        const bool found = isTypeChoice(text, &type)
                               ? vtImportControl->locate("ComponentTypeID", type)
                               : vtImportControl->locate("LineTypeID", text);
        if (found) {
            vtImportControl->edit();
            vtImportControl->setValue("Checked", true);
            vtImportControl->post();
        }
    }
    ImportFromProject(importSourceFile());
    pcProjectOptions->setCurrentWidget(btImportFromArchiveOptions->Tag == 1 ? tsArchive
                                                                            : tsProjects);
    lbImporting->hide();
    f->RecalculateProjectTotals();
    f->CheckAutoSaveTally();
    f->plComponentLegend->hide();
    f->plComponentLegend->lower();
    f->btViewLegend->Tag = 0;
}

// Works in two stages. First the source is read and the plan is fully prepared in memory, and a
// return there leaves the project as it was; then the parts are written into the open project one
// after another. It uses fmMainForm without a check, so the caller must have made one.
void TfmFindAProject::ImportFromProject(const QString& FileName) {
    TfmMainForm& f = *fmMainForm;
    // Remembered now because the imported plan becomes the active page further down; the earlier
    // page is repainted at the end.
    PlanPage* shown = f.ActivePlanPage();
    StagedProject staged;
    if (!readImportSource(FileName, staged))
        return; // nothing of the open project has changed

    // The plan with the components and lines chosen.
    const int planIndex = cbSelectedPlanDupe->currentIndex() > 0
                              ? importPlanIndex(staged, cbSelectedPlanDupe->currentText())
                              : -1;
    ImportedPlan imported;
    if (planIndex >= 0) {
        QSet<int> types;
        QSet<QString> lineKinds;
        const VirtualTable& t = *vtImportControl;
        const TableField checked(t, "Checked"), typeField(t, "ComponentTypeID"),
            lineType(t, "LineTypeID");
        for (int r = 0, n = t.recordCount(); r < n; ++r) {
            // Ticked rows are split by type: non-zero goes to the component types, 0 to the line
            // kinds by key.
            if (!checked.boolAt(t, r))
                continue;
            const int type = typeField.intAt(t, r);
            if (type != 0)
                types.insert(type);
            else
                lineKinds.insert(lineType.textAt(t, r));
        }
        // The counters are passed by value and the advanced ones come back in imported.next, so
        // the Tags of the tables stay untouched until the rows are appended.
        imported = importPlan(staged, planIndex, types, lineKinds,
                              {newPlanNumber(*f.vtPlanDetails, f.pcPlans->Tag),
                               f.vtPlacedComponents->Tag, f.vtPlacedLines->Tag},
                              ImportSuite(f.vtComponents));
    }
    // Numbered in full before anything of the open project changes, or not imported at all (a
    // line takes two numbers even when one of its ends stays behind).
    if (planIndex >= 0 && !f.ItemNumbersLeft(1, imported.next.component - f.vtPlacedComponents->Tag,
                                             imported.next.lineEnd - f.vtPlacedLines->Tag))
        return;

    // Raised after the last early return, so no path leaves it standing; it is lowered again near
    // the end.
    f.btFindAProject->Tag = 1;
    vtImportedComponetNumbersXRef->emptyTable();
    const bool client = cbClientData->isChecked();
    const bool description = cbDescriptionOfWork->isChecked();
    const bool notes = cbProjectNotes->isChecked();
    const bool items = cbAdditionalItems->isChecked();
    const bool itemsOverwrite = items && cbAdditionalItemsOverwrite->isChecked();
    // Overwriting is done by clearing first, after which the same append code below serves both
    // cases.
    if (description && cbDescriptionOfWorkOverwrite->isChecked())
        f.moDescriptionOfWork->clear();
    if (notes && cbProjectNotesOverwrite->isChecked()) {
        f.moProjectNotes->clear();
        f.moProjectNotesURLs->clear();
    }
    if (itemsOverwrite)
        f.vtAdditionalItems->emptyTable();
    f.pcSummaries->setTabVisible(f.pcSummaries->indexOf(f.tsClientDetails), true);
    f.pcSummaries->setTabVisible(f.pcSummaries->indexOf(f.tsAdditionalItems), true);

    if (client) {
        const QVector<TEdit*> edits = clientDetailEdits(f);
        QStringList current;
        // The boxes come in the order of ClientDetailKeys, which mergeClientDetails relies on to
        // match a key to a position.
        for (const TEdit* edit : edits)
            current << edit->text();
        const QStringList merged =
            mergeClientDetails(current, staged.clientDetails, cbClientDataOverwrite->isChecked());
        // merged is at least as long as current, so the index is in range for each box; a box
        // whose text is already right is not written.
        for (int i = 0; i < edits.size(); ++i)
            if (edits[i]->text() != merged[i])
                edits[i]->setText(merged[i]);
    }
    if (description)
        setTextWhenChanged(
            f.moDescriptionOfWork,
            memoWithLinesAdded(f.moDescriptionOfWork->toPlainText(), staged.descriptionOfWork));

    if (planIndex >= 0) {
        // Each table's counter is moved on right after its rows are appended, so the next new item
        // starts past the imported numbers.
        appendRow(*f.vtPlanDetails, imported.plan);
        f.pcPlans->Tag = imported.next.plan;
        appendRows(*f.vtPlacedComponents, imported.components);
        f.vtPlacedComponents->Tag = imported.next.component;
        fillComponentNumberXRef(*vtImportedComponetNumbersXRef, imported);
        appendRows(*f.vtPlacedLines, imported.lineEnds);
        f.vtPlacedLines->Tag = imported.next.lineEnd;
    }

    if (items) {
        if (itemsOverwrite) {
            // Title and text are optional in the source; one it does not give leaves the project's
            // own in place, even when overwriting.
            if (staged.additionalItemsTitle)
                f.edAdditionalItemsTitle->setText(*staged.additionalItemsTitle);
            if (staged.additionalItemsText)
                f.edAdditionalItemsText->setText(*staged.additionalItemsText);
        }
        // An item the source gives no quantity comes in with 1, as a new item has.
        QVector<StagedAdditionalItem> items = staged.additionalItems;
        // Works on a copy of the staged rows; inside this block the name items means that copy and
        // hides the tick flag of the same name.
        for (StagedAdditionalItem& item : items)
            if (!item.Quantity)
                item.Quantity = 1.0;
        appendAdditionalItems(*f.vtAdditionalItems, items);
    }
    if (notes && staged.hasNotesSection) {
        setTextWhenChanged(f.moProjectNotes, memoWithLinesAdded(f.moProjectNotes->toPlainText(),
                                                                staged.projectNotes));
        setTextWhenChanged(
            f.moProjectNotesURLs,
            memoWithLinesAdded(f.moProjectNotesURLs->toPlainText(), staged.projectNoteUrls));
        f.pcSummaries->setTabText(f.pcSummaries->indexOf(f.tsProjectNotes), "Project Notes");
    }

    // A label stays only with its label line, wherever it stands.
    for (const QString& label : unlinkedComponentLabels(*f.vtPlacedComponents, *f.vtPlacedLines)) {
        // This loop has to come after the line ends are appended, or the imported labels would all
        // count as unlinked. The names were collected beforehand, so deleting records does not
        // disturb the walk.
        if (!f.vtPlacedComponents->locate("Name", label))
            continue;
        // Read before deleteRecord, because afterwards the label's own record is no longer there
        // to ask.
        const int plan = f.vtPlacedComponents->asInteger("TabLocationTag");
        f.vtPlacedComponents->deleteRecord();
        // The imported plan has no tab yet at this point, so for its labels there is just the
        // record to remove.
        if (PlanPage* page = f.PlanPageOf(plan); page && page->hasItem(label))
            page->freeItem(label);
    }

    if (planIndex >= 0) {
        const PlanRow& plan = imported.plan;
        // The tab comes after the rows and the label clean-up, so the tables already hold the
        // plan's final content when it is added.
        f.AddPlanTab(plan, planPicturePath(planImageFolder(), plan.TabSheetImage), false);
        // Added while the busy flag stands, the page waits for its showing: show it now, as
        // opening a project shows its first plan.
        if (PlanPage* added = f.PlanPageOf(plan.TabSheetNumber))
            f.setActivePlanPageQuietly(added);
    }

    f.btFindAProject->Tag = 0;
    // indexOf confirms that the remembered page is still among the tabs before it is used.
    if (shown && f.pcPlans->indexOf(shown) >= 0)
        shown->scrollBox()->viewport()->update();
    // Sets both tables to the order of their own numbers, whatever order the steps above left them
    // in.
    f.vtPlacedComponents->setIndexFieldNames("ComponentTag");
    f.vtPlanDetails->setIndexFieldNames("TabSheetNumber");
    hide();
}
