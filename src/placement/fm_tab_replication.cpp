/*
 * Splits the active plan: the user ticks component types and free lines, and their rows move to a
 * new plan that shows the same picture. BuildList refills the check list and a matching table from
 * the project tables. The create button turns the ticks into a set of moves, flags the moving rows
 * with Relocate, and rebuilds the old page without them. It then gives the flagged rows the new
 * plan's number and adds the new page. That order matters, since each page is built from the rows
 * as they stand at that moment.
 */
#include "placement/fm_tab_replication.h"

#include "model/project_rows.h"
#include "placement/choice_check_list.h"
#include "placement/plan_replication.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/work_progress.h"
#include "project/project_import.h"
#include "services/fm_help.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QVBoxLayout>

// Null until it is assigned; the constructor does not set it.
TfmTabReplication* fmTabReplication = nullptr;

namespace {

// The least height of the window, which BuildList starts from when it makes room for a longer
// list.
constexpr int BaseHeight = 360;

// A handle the page does not have gives the point 0, 0, so callers get no sign that it was
// missing.
QPoint itemPosition(PlanPage& page, const QString& name) {
    return page.hasItem(name) ? page.itemRect(name).topLeft() : QPoint();
}

} // namespace

// Lays out three columns: the check list, the control panel and the progress panel. The last two
// take turns, as BuildList shows the controls and btCreateNewTabClick swaps in the progress
// labels.
TfmTabReplication::TfmTabReplication(QWidget* parent) : TForm(parent) {
    setObjectName("fmTabReplication");
    setCaption("COPY Plan Image and MOVE Components");
    // Holds one row per choice in the list. A component type is found again by ComponentTypeID,
    // and a free line by the text in LineTypeID.
    vtReplicateControl = new VirtualTable("vtReplicateControl", this);
    vtReplicateControl->addField("Category", FieldType::String, 20);
    vtReplicateControl->addField("Description", FieldType::String, 40);
    vtReplicateControl->addField("Checked", FieldType::Boolean);
    vtReplicateControl->addField("ComponentTypeID", FieldType::Integer);
    vtReplicateControl->addField("LineTypeID", FieldType::String, 35);
    vtReplicateControl->open();

    auto* outer = new QHBoxLayout(this);
    cbSelectTabItems = makeChoiceCheckList("cbSelectTabItems", this);
    cbSelectTabItems->setAccessibleName("Plan Items");
    outer->addWidget(cbSelectTabItems, 1);

    makeControl(NAMED(plReplicationControl), this);
    auto* control = new QVBoxLayout(plReplicationControl);
    auto* title =
        new QLabel("Select the Components to move to the new plan ...", plReplicationControl);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    control->addWidget(title);
    makeControl(NAMED(lbMessage), plReplicationControl,
                "Leave all items un-selected to create a plan with the only the image of the "
                "current plan");
    lbMessage->setWordWrap(true);
    control->addWidget(lbMessage);
    auto* buttons = new QHBoxLayout;
    makeControl(NAMED(btSelectAll), plReplicationControl, "Select All");
    makeControl(NAMED(btCreateNewTab), plReplicationControl, "Create New Plan");
    makeControl(NAMED(btHelp), plReplicationControl, "Help");
    btHelp->setToolTip("Help");
    makeControl(NAMED(btCancel), plReplicationControl, "Cancel");
    for (TButton* b : {btSelectAll, btCreateNewTab, btHelp, btCancel})
        buttons->addWidget(b);
    control->addLayout(buttons);
    auto* memo = new QPlainTextEdit(plReplicationControl);
    memo->setObjectName("moAlternative");
    memo->setReadOnly(true);
    memo->setPlainText("Alternatively ... \n\nTo create a copy of a plan and copies of some or all "
                       "\nof its components ...\n\n1 - Save the project\n2 - Click the 'Open "
                       "Project' toolbar button\n3 - Locate this project in the list of saved "
                       "projects\n4 - Click the 'Import from Project' button\n5 - Select the "
                       "Plan and Components to import");
    control->addWidget(memo, 1);
    outer->addWidget(plReplicationControl, 1);

    makeControl(NAMED(plProgressLabels), this);
    auto* progress = new QVBoxLayout(plProgressLabels);
    // The label is passed as a reference to the member pointer, so each call fills in the member
    // that setStep uses later. The calls below follow the order of the array in setStep.
    auto step = [this, progress](TLabel*& label, const char* name, const QString& caption) {
        label = makeControl<TLabel>(name, plProgressLabels, caption);
        progress->addWidget(label);
    };
    step(lbReplicating, "lbReplicating", "Replicating ...");
    step(lbAnalysing, "lbAnalysing", "Analysing ...");
    step(lbSelecting, "lbSelecting", "Selecting Components ...");
    step(lbRedrawingCurrent, "lbRedrawingCurrent", "Redrawing Current Plan ...");
    step(lbRedrawingNew, "lbRedrawingNew", "Redrawing New Plan ...");
    pbReplication = makeControl<QProgressBar>("pbReplication", plProgressLabels);
    progress->addWidget(pbReplication);
    progress->addStretch(1);
    outer->addWidget(plProgressLabels, 1);
    plProgressLabels->hide();

    connect(btSelectAll, &QPushButton::clicked, this, &TfmTabReplication::btSelectAllClick);
    connect(btCreateNewTab, &QPushButton::clicked, this, &TfmTabReplication::btCreateNewTabClick);
    connect(btHelp, &QPushButton::clicked, this, &TfmTabReplication::btHelpClick);
    connect(btCancel, &QPushButton::clicked, this, &TfmTabReplication::btCancelClick);
    resize(752, BaseHeight);
}

void TfmTabReplication::FormActivate() {
    BuildList();
}

void TfmTabReplication::FormShow() {
    BuildList();
}

// Starts from nothing each time, so earlier ticks are dropped. Without an active plan page the
// list and the table stay empty and the window goes back to its base size.
void TfmTabReplication::BuildList() {
    plReplicationControl->show();
    plProgressLabels->hide();
    cbSelectTabItems->clear();
    vtReplicateControl->emptyTable();
    int height = BaseHeight;
    TfmMainForm* f = fmMainForm;
    PlanPage* page = f ? f->ActivePlanPage() : nullptr;
    if (!page) {
        resize(752, height);
        return;
    }
    const QVector<ReplicationEntry> entries =
        replicationEntries(*f->vtPlacedComponents, *f->vtComponents, *f->vtPlacedLines, page->Tag);
    QString category;
    for (const ReplicationEntry& e : entries) {
        vtReplicateControl->append();
        vtReplicateControl->setValue("Category", e.category);
        vtReplicateControl->setValue("Description", e.description);
        vtReplicateControl->setValue("Checked", false);
        vtReplicateControl->setValue("ComponentTypeID", e.typeId);
        // A type number of 0 marks a free line, which has only its description to be found by. For
        // a component type this column stays empty.
        vtReplicateControl->setValue("LineTypeID", e.typeId == 0 ? e.description : QString());
        vtReplicateControl->post();
        // A heading is added whenever the category changes, which relies on the entries coming
        // grouped by category. The count test covers a first entry with an empty category, which
        // would equal the initial string and get no heading.
        if (e.category != category || cbSelectTabItems->count() == 0) {
            category = e.category;
            addChoiceHeading(cbSelectTabItems, category);
        }
        // The first text is the key that comes back from tickedChoices: type 12 gives "12", a free
        // line gives its description.
        addChoice(cbSelectTabItems, e.typeId != 0 ? QString::number(e.typeId) : e.description,
                  e.description, false);
    }
    const int items = cbSelectTabItems->count();
    // Past eight rows the window grows and moves up 10 pixels per extra row, but not above y 100.
    // With 20 rows a window at y 300 goes to 180, and one at y 150 stops at 100.
    if (items > 8) {
        height = std::min(BaseHeight + (items - 8) * ChoiceItemHeight, f->height() - 200);
        move(x(), std::max(100, y() - (items - 8) * 10));
    }
    // The cap taken from the main window can fall below the base height: a main window 500 high
    // allows only 300, and this brings it back to 360.
    resize(752, std::max(BaseHeight, height));
    keepWithinScreen(this);
    if (items == 0)
        lbMessage->setText("There are no components on this plan. The image only will be "
                           "copied to a new plan.");
    else
        lbMessage->setText("Leave all items un-selected to create a plan with the only the image "
                           "of the current plan");
}

void TfmTabReplication::btSelectAllClick() {
    setEveryChoice(cbSelectTabItems, true);
}

// Makes the running step bold and reports how many steps lie behind it: lbSelecting gives 2 of 5,
// and a null step gives 5 of 5 with no label bold. Without a progress object only the fonts
// change.
void TfmTabReplication::setStep(TLabel* step, WorkProgress* progress) {
    TLabel* const steps[] = {lbReplicating, lbAnalysing, lbSelecting, lbRedrawingCurrent,
                             lbRedrawingNew};
    int begun = 0;
    for (int i = 0; i < int(std::size(steps)); ++i) {
        QFont font = steps[i]->font();
        font.setBold(steps[i] == step);
        steps[i]->setFont(font);
        if (steps[i] == step)
            begun = i;
    }
    // The steps before this one are done; without a step all of them are.
    if (progress)
        progress->update(step ? step->text() : QString(), step ? begun : int(std::size(steps)),
                         int(std::size(steps)));
    // The work runs inside the click handler, so the event loop gets no turn to paint. repaint()
    // draws the labels at once, where update() would wait.
    plProgressLabels->repaint();
}

// Does the whole split in one pass, with setStep marking the stages. Nothing is changed until
// there is an active plan and ItemNumbersLeft has agreed to one more.
void TfmTabReplication::btCreateNewTabClick() {
    TfmMainForm& f = *fmMainForm;
    PlanPage* oldPage = f.ActivePlanPage();
    if (!oldPage || !f.ItemNumbersLeft(1, 0, 0))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    plReplicationControl->hide();
    plProgressLabels->show();
    WorkProgress progress(pbReplication);
    setStep(lbReplicating, &progress);
    // The page is deleted further down, so its number, tab index and caption are taken now. Later
    // steps find the old plan by oldPlan alone.
    const int oldPlan = oldPage->Tag;
    const int oldIndex = f.pcPlans->indexOf(oldPage);
    const QString oldCaption = f.pcPlans->tabText(oldIndex);
    const QString newCaption = QStringLiteral("New Plan");
    // The frame and legend handles' plan positions, before the page is rebuilt.
    const QPoint topLeft = itemPosition(*oldPage, "ExportTopLeft");
    const QPoint bottomRight = itemPosition(*oldPage, "ExportBottomRight");
    const QPoint legend = itemPosition(*oldPage, "LegendCorner");

    setStep(lbAnalysing, &progress);
    QSet<int> types;
    QSet<QString> freeLines;
    for (const QString& text : tickedChoices(cbSelectTabItems)) {
        int type = 0;
        if (isTypeChoice(text, &type))
            types.insert(type);
        else
            freeLines.insert(text);
        // A nonzero type is looked up by number, and 0 means the choice is a free line to be
        // looked up by its text.
        if (vtReplicateControl->locate(type != 0 ? "ComponentTypeID" : "LineTypeID",
                                       type != 0 ? QVariant(type) : QVariant(text))) {
            vtReplicateControl->edit();
            vtReplicateControl->setValue("Checked", true);
            vtReplicateControl->post();
        }
    }

    setStep(lbSelecting, &progress);
    VirtualTable& placed = *f.vtPlacedComponents;
    VirtualTable& lines = *f.vtPlacedLines;
    // Worked out while the rows still carry the old plan's number and no line has been deleted.
    // The result names components by Name and line ends by LineTag, so it does not depend on row
    // positions.
    const ReplicationMoves moves = replicationMoves(placed, lines, oldPlan, types, freeLines);

    setStep(lbRedrawingCurrent, &progress);
    // removeTab() takes the page out of the tabs but does not delete it, hence the delete that
    // follows.
    f.pcPlans->removeTab(oldIndex);
    delete oldPage;
    for (const int tag : moves.deletedEnds)
        if (lines.locate("LineTag", tag))
            lines.deleteRecord();
    // The moving rows are marked, so the old plan is rebuilt without them.
    const auto mark = [oldPlan](VirtualTable& t, const auto& moving) {
        // Walking by record number works here because marking neither adds nor removes rows and
        // leaves the plan number alone.
        for (int r = 0, n = t.recordCount(); r < n; ++r) {
            t.setRecNo(r + 1);
            // The moving test looks only at a name or a tag, so the plan number is what keeps rows
            // of other plans out.
            if (t.asInteger("TabLocationTag") != oldPlan || !moving(t))
                continue;
            t.edit();
            t.setValue("Relocate", true);
            t.post();
        }
    };
    mark(placed,
         [&](const VirtualTable& t) { return moves.components.contains(t.asString("Name")); });
    mark(lines,
         [&](const VirtualTable& t) { return moves.lineEnds.contains(t.asInteger("LineTag")); });
    // Without its row the old plan has no picture or sizes to be rebuilt from, so the work ends
    // here.
    if (!f.vtPlanDetails->locate("TabSheetNumber", oldPlan)) {
        QApplication::restoreOverrideCursor();
        hide();
        return;
    }
    const VirtualTable& plans = *f.vtPlanDetails;
    const QString file = planPicturePath(planImageFolder(), plans.asString("TabSheetImage"));
    // The old plan's page is built again from its row; the new plan's row copies its picture.
    PlanRow plan{.TabSheetNumber = oldPlan,
                 .TabSheetCaption = oldCaption,
                 .ImageWidth = plans.asInteger("ImageWidth"),
                 .ImageHeight = plans.asInteger("ImageHeight"),
                 .HorizontalOffset = plans.asInteger("HorizontalOffset"),
                 .VerticalOffset = plans.asInteger("VerticalOffset"),
                 .ImageZoom = plans.asString("ImageZoom")};
    f.AddPlanTab(plan, file, false);
    // Puts the rebuilt page back where its tab stood: a plan that was third, at index 2, is third
    // again wherever AddPlanTab placed it.
    if (QWidget* rebuilt = f.PlanPageOf(oldPlan))
        f.pcPlans->tabBar()->moveTab(f.pcPlans->indexOf(rebuilt), oldIndex);

    setStep(lbRedrawingNew, &progress);
    // The new plan takes the next plan number; a counter left behind a plan that exists would
    // give the new plan the number of one already there.
    f.pcPlans->Tag = newPlanNumber(*f.vtPlanDetails, f.pcPlans->Tag);
    // The same number goes into the moved rows and the new page, which is how the page finds its
    // components and lines.
    const int newPlan = f.pcPlans->Tag;
    // Found one by one: the new plan number can move a row in the table's order.
    for (VirtualTable* t : {&placed, &lines}) {
        // Each pass clears Relocate in the same post that changes the plan number. Without that,
        // locate would find the same row again and the loop would not end.
        while (t->locate("Relocate", true)) {
            t->edit();
            t->setValue("TabLocationTag", newPlan);
            t->setValue("TabDescription", newCaption);
            t->setValue("Relocate", false);
            t->post();
        }
    }
    // Only the number and the caption change. The sizes, offsets and zoom are still those copied
    // from the old plan's row.
    plan.TabSheetNumber = newPlan;
    plan.TabSheetCaption = newCaption;
    f.AddPlanTab(plan, file, true);
    // The handle positions are stored only if the new page really became active. The locate also
    // puts the table on the new plan's row, which the edit below needs.
    if (PlanPage* page = f.ActivePlanPage();
        page && page->Tag == newPlan && f.vtPlanDetails->locate("TabSheetNumber", newPlan)) {
        f.vtPlanDetails->edit();
        f.vtPlanDetails->setValue("CornerTLX", topLeft.x());
        f.vtPlanDetails->setValue("CornerTLY", topLeft.y());
        f.vtPlanDetails->setValue("CornerBRX", bottomRight.x());
        f.vtPlanDetails->setValue("CornerBRY", bottomRight.y());
        f.vtPlanDetails->setValue("LegendTLX", legend.x());
        f.vtPlanDetails->setValue("LegendTLY", legend.y());
        f.vtPlanDetails->post();
        // The page gets the same points as the row, so what is drawn and what is stored agree.
        page->moveItem("ExportTopLeft", topLeft);
        page->moveItem("ExportBottomRight", bottomRight);
        page->moveItem("LegendCorner", legend);
        page->repaint();
    }
    // The legend, totals and BOM are brought up to date last, once the moved rows have their final
    // plan number.
    if (f.btViewLegend->Tag == 1)
        f.CompileTabLegend();
    f.RegisterProjectDataChange(100);
    f.RecalculateProjectTotals();
    f.CalculateProjectBOM();
    f.CheckAutoSaveTally();
    setStep(nullptr, &progress);
    hide();
    QApplication::restoreOverrideCursor();
    // Comes after the window is hidden and the cursor restored, so the user does not meet the
    // naming step under a wait cursor.
    if (fmPlanTabDetails)
        f.btNameTabClick();
}

void TfmTabReplication::btHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#copy-plan");
}

// Only hides the window. The ticks have no effect on the project until btCreateNewTabClick reads
// them.
void TfmTabReplication::btCancelClick() {
    hide();
}
