// The ways into the selection of placed components (Ctrl + click, the band, the plan frame, the
// measurement markers, a cable path, all of one type or category) and the measurement markers'
// menu: the main window's handlers, which read the rows and hand the members to the selection
// window.
#include "cabling/cable_path_queries.h"
#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/fm_line_options_and_hints.h"
#include "common/number_text.h"
#include "common/shared_numbers.h"
#include "placement/component_selection.h"
#include "placement/fm_placed_components_edit.h"
#include "placement/fm_selected_components.h"
#include "placement/fm_tab_replication.h"
#include "placement/measurement_markers.h"
#include "placement/placement_rules.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/shown.h"
#include "shell/main_form.h"

#include <QAction>
#include <QHash>
#include <QLayout>
#include <QMenu>

namespace {

const QColor FirstMemberColour(0xFF, 0, 0);

// Places the selection window at the main window's top-right corner, its frame 10 pixels inside
// the main window's and below its top by dy, until the user first closed it.
void placeSelectionWindow(const TfmMainForm& f, int dy) {
    TfmSelectedComponents& w = *fmSelectedComponents;
    // A non-zero Tag on the close button switches placing off, so both calls made by
    // showSelectionWindow then leave the window where it stands.
    if (w.btClose->Tag != 0)
        return;
    placeWindow(&w, [&f, dy](QSize frame) {
        const QRect main = f.frameGeometry();
        // Left plus width is used because QRect::right() is one pixel less. With the main frame at
        // left 100, 1200 wide, and this frame 300 wide, x is 100 + 1200 - 300 - 10 = 990, so the
        // window ends at 1290, 10 inside 1300.
        return QPoint(main.left() + main.width() - frame.width() - 10, main.top() + dy);
    });
}

// Shows the selection window where placeSelectionWindow puts it, in front and active also when
// it is shown already, and places it again by the size its showing gave it.
void showSelectionWindow(const TfmMainForm& f, int dy) {
    placeSelectionWindow(f, dy);
    fmSelectedComponents->show();
    placeSelectionWindow(f, dy);
}

} // namespace

bool TfmMainForm::groupSelectionShown() const {
    return isShown(fmSelectedComponents);
}

// Gives 0 while there is no selection window, so it can be asked before the window is created.
int TfmMainForm::groupSelectionCount() const {
    return fmSelectedComponents ? fmSelectedComponents->selection().count() : 0;
}

void TfmMainForm::ConnectGroupSelectionWithLines() {
    fmSelectedComponents->ConnectAllWithLines();
}

void TfmMainForm::enableGroupCablePathCreation(bool enabled) {
    if (fmSelectedComponents && fmSelectedComponents->btConnectWithCablePath)
        fmSelectedComponents->btConnectWithCablePath->setEnabled(enabled);
}

// The four hidden labels hold the corners of the band as text; SelectSurroundedComponents reads
// them back, and the plan frame command writes its own corners into them.
void TfmMainForm::buildSelectionControls() {
    makeControl(NAMED(lbStartX), this, "0")->hide();
    makeControl(NAMED(lbStartY), this, "0")->hide();
    makeControl(NAMED(lbEndX), this, "0")->hide();
    makeControl(NAMED(lbEndY), this, "0")->hide();

    puSelectCableRun = makeControl<TPopupMenu>("puSelectCableRun", this);
    puMeasurementMarkers = makeControl<TPopupMenu>("puMeasurementMarkers", this);
    // Stores the new entry in the member passed by reference and appends it, so the order of the
    // calls below is the order in the menu.
    auto item = [this](TMenuItem*& action, const char* name, const QString& caption) {
        action = new TMenuItem(caption, puMeasurementMarkers);
        action->setObjectName(name);
        puMeasurementMarkers->addAction(action);
    };
    // This caption is only a start value: puMeasurementMarkersPopup replaces it at each opening
    // once a plan page is active.
    item(puViewAllCablePathsforThisPlan, "puViewAllCablePathsforThisPlan", "Cable Path Details - ");
    item(puOpenPlanDetailsWindow, "puOpenPlanDetailsWindow",
         "Plan Details ... Set Marked Dimension");
    item(puDeleteMeasurementMarkers, "puDeleteMeasurementMarkers", "Delete Measurement Markers");
    item(puShowMeasurementDimensiononPlan, "puShowMeasurementDimensiononPlan",
         "Show Measurement Dimension on Plan");
    item(puSummaryofallProjectCablePaths, "puSummaryofallProjectCablePaths",
         "Summary of all Project Cable Paths");
    // aboutToShow is emitted before the menu appears, so the caption and state set there are the
    // ones the user sees.
    connect(puMeasurementMarkers, &QMenu::aboutToShow, this,
            &TfmMainForm::puMeasurementMarkersPopup);
    connect(puViewAllCablePathsforThisPlan, &QAction::triggered, this,
            &TfmMainForm::puViewAllCablePathsforThisPlanClick);
    connect(puOpenPlanDetailsWindow, &QAction::triggered, this,
            &TfmMainForm::puOpenPlanDetailsWindowClick);
    connect(puDeleteMeasurementMarkers, &QAction::triggered, this,
            &TfmMainForm::puDeleteMeasurementMarkersClick);
    connect(puShowMeasurementDimensiononPlan, &QAction::triggered, this,
            &TfmMainForm::puShowMeasurementDimensiononPlanClick);
    connect(puSummaryofallProjectCablePaths, &QAction::triggered, this,
            &TfmMainForm::puSummaryofallProjectCablePathsClick);
}

// ------------------------------------------------------------------------------ ways in

void TfmMainForm::SelectComponentWithCtrlClick() {
    // Works on the current row of vtPlacedComponents, which must already be the clicked component.
    // While one of these five windows is open the click changes nothing.
    if (isShown(fmLineConfiguration) || isShown(fmPlacedComponentsEdit) ||
        isShown(fmPlanTabDetails) || isShown(fmCableCalculations) || isShown(fmTabReplication))
        return;
    const int type = vtPlacedComponents->asInteger("ComponentTypeID");
    // Markers and labels do not join by click; markers come in through SelectMeasurementMarkers
    // instead.
    if (type == acMeasurementMarker || type == acComponentLabel)
        return;
    // A type gone from the catalogue cannot be toggled; the window would open empty.
    if (!vtComponents->locate("ComponentTypeID", type))
        return;
    if (fmLineOptionsAndHints)
        fmLineOptionsAndHints->hide();
    showSelectionWindow(*this, 35);
    lbIdentifiedComponent->setText("ComponentID = None");
    fmSelectedComponents->AddSelectedComponent();
}

// The common last step of the ways that add rows in bulk: the members must already be in the
// selection. It shows the window, refreshes its list and controls, then highlights the first
// member on the active page. With an empty selection or no page the window still opens, without a
// highlight.
void TfmMainForm::showGroupSelection() {
    TfmSelectedComponents& w = *fmSelectedComponents;
    showSelectionWindow(*this, 50);
    w.ShowSelectedComponents();
    w.SetSelectFunctionControls();
    const auto first = w.selection().first();
    PlanPage* page = ActivePlanPage();
    if (!first || !page)
        return;
    // Makes the first member's row the current one before highlighting. Plan and name are searched
    // together, so a component of the same name on another plan is not taken; if the row is gone,
    // nothing is highlighted.
    if (vtPlacedComponents->locate("TabLocationTag;Name", QVariantList{first->plan, first->name}))
        ComponentHighlight(page->findItem(first->name), FirstMemberColour);
}

// Adds the active plan's components lying in the band to the members already there. The window
// opens only if something was inside, so an empty band leaves the selection as it was.
void TfmMainForm::SelectSurroundedComponents() {
    // Reset ahead of the early return, so the Tag is cleared even when there is no page to select
    // on.
    lbStartX->Tag = 0;
    PlanPage* page = ActivePlanPage();
    if (!page || !fmSelectedComponents)
        return;
    const QPoint start(lbStartX->text().toInt(), lbStartY->text().toInt());
    const QPoint end(lbEndX->text().toInt(), lbEndY->text().toInt());
    const QVector<int> inside = componentsInBand(*vtPlacedComponents, page->Tag, start, end);
    for (const int position : inside)
        fmSelectedComponents->addPlacedRow(position);
    if (!inside.isEmpty())
        showGroupSelection();
}

// Turns the plan frame into a band and selects through the same path. Both corner items must be on
// the page, otherwise nothing changes, and the window reappears only if the frame holds a
// component.
void TfmMainForm::MoveComponentsinPlanFrametoAnotherPlan1Click() {
    PlanPage* page = ActivePlanPage();
    if (!page || !page->hasItem("ExportTopLeft") || !page->hasItem("ExportBottomRight"))
        return;
    fmSelectedComponents->hide();
    const QPoint tl = page->itemRect("ExportTopLeft").topLeft();
    const QPoint br = page->itemRect("ExportBottomRight").topLeft();
    lbStartX->setText(QString::number(tl.x()));
    lbStartY->setText(QString::number(tl.y()));
    // Takes the band to the last pixel of the bottom-right corner item, not just to its top-left.
    // If MarkerSize were 20, an item at x 500 would give 500 + 20 - 1 = 519.
    lbEndX->setText(QString::number(br.x() + MarkerSize - 1));
    lbEndY->setText(QString::number(br.y() + MarkerSize - 1));
    // The labels keep the frame until the next release on the plan: a Ctrl + click meanwhile
    // is ordered by its distance from the frame's corner.
    SelectSurroundedComponents();
}

// Selects the active plan's markers, then fills in the line tool for a text rectangle showing the
// marked dimension and opens it. Without a marker on the plan it stops before touching the window
// or the line tool.
void TfmMainForm::SelectMeasurementMarkers() {
    PlanPage* page = ActivePlanPage();
    if (!page)
        return;
    const VirtualTable& c = *vtPlacedComponents;
    const TableField planField(c, "TabLocationTag");
    const TableField typeField(c, "ComponentTypeID");
    int added = 0;
    for (int r = 0, n = c.recordCount(); r < n; ++r)
        if (planField.intAt(c, r) == page->Tag && typeField.intAt(c, r) == acMeasurementMarker) {
            fmSelectedComponents->addPlacedRow(r);
            ++added;
        }
    if (added == 0)
        return;
    showGroupSelection();
    // Stays 0 when the plan has no details row, and the text then reads "0 mtrs".
    double metres = 0;
    if (vtPlanDetails->locate("TabSheetNumber", page->Tag))
        metres = vtPlanDetails->asFloat("MeasurementMtrs");
    TfmLineConfiguration& config = *fmLineConfiguration;
    // The line kind is used directly as the list index, so the entries of cbLinePath must keep the
    // order of the kind numbers. SetItemMode is called after the kind is chosen and before the
    // remaining fields are filled.
    config.cbLinePath->setCurrentIndex(RectangleTextKind);
    config.SetItemMode();
    config.cbLineStyle->setCurrentIndex(0);
    config.edLineWidth->setText("0");
    config.cbLineColour->setSelected(0);
    config.edLineText->setText(dimensionText(metres));
    fmSelectedComponents->OpenLineConfiguration();
}

// Adds the components of one cable path in the order componentsOnCablePath returns them, skipping
// names that are not on the active plan. If nothing new was added, the caption and window stay as
// they are.
void TfmMainForm::SelectAllComponentsOnCablePath(const QString& CablePath) {
    PlanPage* page = ActivePlanPage();
    if (!page || CablePath.isEmpty())
        return;
    TfmSelectedComponents& w = *fmSelectedComponents;
    const VirtualTable& c = *vtPlacedComponents;
    const TableField planField(c, "TabLocationTag");
    const TableField nameField(c, "Name");
    // One pass over the placed components maps each name on this plan to its row, which saves a
    // scan per path component. Were a name to occur twice, the later row would replace the
    // earlier.
    QHash<QString, int> positionOf;
    for (int r = 0, n = c.recordCount(); r < n; ++r)
        if (planField.intAt(c, r) == page->Tag)
            positionOf.insert(nameField.textAt(c, r), r);
    int added = 0;
    for (const QString& name : componentsOnCablePath(*vtPlacedLines, CablePath)) {
        const auto found = positionOf.constFind(name);
        // A component the path passes twice is one member.
        if (found == positionOf.constEnd() || w.selection().contains({page->Tag, name}))
            continue;
        w.addPlacedRow(*found);
        // Overwritten at each addition, so after the loop the label holds the record number read
        // after the last component was added.
        w.lbEndOfCablePath->Tag = w.vtSelectedComponents->recNo();
        w.lbEndOfCablePath->setText(QString::number(w.lbEndOfCablePath->Tag));
        ++added;
    }
    if (added == 0)
        return;
    w.lbSelectedCablePath->setText(CablePath);
    w.setCaption("Selected Cable Path: " + CablePath);
    showGroupSelection();
    // Hidden last, after showGroupSelection has run SetSelectFunctionControls over the window's
    // controls.
    w.btDeleteLinesToSelectedComponents->hide();
}

// Extends the selection over the active plan, either by the same type or by the same palette page.
// The choice comes from the Tag of btSelectAllOfSameType, where 1 means type;
// lbSelectAllParameters carries the type in its Tag and the name of a component to leave out in
// its text.
void TfmMainForm::SelectAllComponentsOfSelectedType() {
    PlanPage* page = ActivePlanPage();
    TfmSelectedComponents& w = *fmSelectedComponents;
    if (!page)
        return;
    const bool sameType = w.btSelectAllOfSameType->Tag == 1;
    // The palette page of each type, for the same-category choice.
    QHash<int, QString> categoryOf;
    const VirtualTable& types = *vtComponents;
    for (int r = 0, n = types.recordCount(); r < n; ++r)
        categoryOf.insert(TableField(types, "ComponentTypeID").intAt(types, r),
                          TableField(types, "TabName").textAt(types, r));
    QString category;
    // The category is that of the selection table's current row, so that row decides which palette
    // page is collected.
    if (!sameType && !w.vtSelectedComponents->isEmpty())
        category = categoryOf.value(w.vtSelectedComponents->asInteger("ComponentTypeID"));
    const QString leftOut = w.lbSelectAllParameters->text();
    const int type = w.lbSelectAllParameters->Tag;
    const VirtualTable& c = *vtPlacedComponents;
    const TableField planField(c, "TabLocationTag");
    const TableField nameField(c, "Name");
    const TableField typeField(c, "ComponentTypeID");
    int added = 0;
    for (int r = 0, n = c.recordCount(); r < n; ++r) {
        if (planField.intAt(c, r) != page->Tag || nameField.textAt(c, r) == leftOut)
            continue;
        const int rowType = typeField.intAt(c, r);
        // The contains test matters because value() gives an empty string for an unknown type,
        // which would equal a category left empty. With types 3 and 8 both on page "A" and the
        // current member of type 3, rows of type 8 match too.
        const bool match =
            sameType ? rowType == type
                     : categoryOf.contains(rowType) && categoryOf.value(rowType) == category;
        if (match) {
            w.addPlacedRow(r);
            ++added;
        }
    }
    if (added > 0)
        showGroupSelection();
}

// ------------------------------------------------------------------------------ markers' menu

void TfmMainForm::ShowMeasurementMarkersMenu(PlanItem* Marker) {
    PlanPage* page = ActivePlanPage();
    if (!page || !Marker)
        return;
    const QPoint shown = page->shownItemPosition(Marker->Name());
    // Opens the menu 30 pixels right of and 25 below the marker's shown position, converted from
    // pcPlans to screen coordinates. Opening it also triggers puMeasurementMarkersPopup.
    puMeasurementMarkers->popup(pcPlans->mapToGlobal(shown + QPoint(30, 25)));
}

void TfmMainForm::puMeasurementMarkersPopup() {
    PlanPage* page = ActivePlanPage();
    if (!page)
        return;
    // Must run before MarkerDistance() is read below, so that the distance belongs to this plan.
    fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(page->Tag);
    // A plan without a details row keeps 0 here, which disables the entry and makes it ask for the
    // dimension.
    double metres = 0;
    if (vtPlanDetails->locate("TabSheetNumber", page->Tag))
        metres = vtPlanDetails->asFloat("MeasurementMtrs");
    const MarkerMenuItem item =
        cablePathDetailsItem(pcPlans->tabText(pcPlans->indexOf(page)), isShown(fmCableCalculations),
                             fmCableCalculations->MarkerDistance(), metres);
    puViewAllCablePathsforThisPlan->setText(item.caption);
    puViewAllCablePathsforThisPlan->setEnabled(item.enabled);
}

void TfmMainForm::puViewAllCablePathsforThisPlanClick() {
    fmCableCalculations->ShowAllCablePathsForPlan();
}

void TfmMainForm::puOpenPlanDetailsWindowClick() {
    btNameTabClick();
    // The focus moves only if the window really is open after the click handler has run.
    if (isShown(fmPlanTabDetails))
        fmPlanTabDetails->edMeasurementMtrs->setFocus();
}

// Lines that depend on the markers are checked before the question is asked, so the user is never
// asked to confirm a deletion that would be refused.
void TfmMainForm::puDeleteMeasurementMarkersClick() {
    PlanPage* page = ActivePlanPage();
    if (!page)
        return;
    const QString refusal = markerDeletionRefusal(*vtPlacedLines, page->Tag);
    if (!refusal.isEmpty()) {
        Dialogs::message(MsgKind::Error, refusal);
        return;
    }
    if (AskYesNo("Ok to Delete Measurement Markers ?"))
        DeleteMeasurementMarkers();
}

void TfmMainForm::DeleteMeasurementMarkers() {
    PlanPage* page = ActivePlanPage();
    if (!page)
        return;
    // The pair: the second marker goes only after the first did.
    for (int round = 0; round < 2; ++round) {
        // Each round searches afresh: once the first marker's row is deleted, the same search
        // finds the second. No marker left ends the work.
        if (!vtPlacedComponents->locate("TabLocationTag;ComponentTypeID",
                                        QVariantList{page->Tag, acMeasurementMarker}))
            return;
        PlanItem* marker = page->findItem(vtPlacedComponents->asString("Name"));
        // This Tag reports the outcome of the deletion. It is cleared first so that a value from
        // an earlier deletion cannot pass for success; a marker row with no item on the page
        // leaves it 0 and ends the loop.
        lbComponentIDofDEletedComponent->Tag = 0;
        if (marker)
            DeleteClickedPlacedComponent(marker);
        // Answering No to the component's own question keeps the marker and the plan's scale.
        if (lbComponentIDofDEletedComponent->Tag != acMeasurementMarker)
            return;
        // The dimension is cleared as soon as one marker is gone, since it describes the distance
        // between the two. At 0 the menu entry asks for a new dimension.
        if (vtPlanDetails->locate("TabSheetNumber", page->Tag)) {
            vtPlanDetails->edit();
            vtPlanDetails->setValue("MeasurementMtrs", 0.0);
            vtPlanDetails->post();
        }
    }
}

void TfmMainForm::puShowMeasurementDimensiononPlanClick() {
    // The Tag is 1 only while SelectMeasurementMarkers runs, so code called from there can tell
    // that the menu command started it.
    puShowMeasurementDimensiononPlan->Tag = 1;
    SelectMeasurementMarkers();
    puShowMeasurementDimensiononPlan->Tag = 0;
}
