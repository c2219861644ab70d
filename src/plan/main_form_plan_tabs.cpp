// The plan tab commands: new plan, the plan button panel's place, plan details, delete one plan,
// remove all plan pages, the tab change, and the plan commands of the active plan page.
#include "common/shared_numbers.h"
#include "model/project_rows.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_commands.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/window_placement.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_pass_scope.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

#include <QTabBar>

void TfmMainForm::puNoImageForNewTabClick() {
    const QSize client =
        noPicturePlanSize(pcPlans->contentsRect().size(), plComponentLegend->width());
    AddPlanTab(PlanRow{.TabSheetCaption = "New Plan",
                       .ImageWidth = client.width(),
                       .ImageHeight = client.height(),
                       .ImageZoom = "0"},
               QString(), true);
    // The user names the new plan and sets its scale there.
    btNameTabClick();
}

void TfmMainForm::btNewPlanClick() {
    hideWindow("fmSelectedComponents");
    fmPlanTabDetails->btReplacePlanImage->Tag = 0;
    const QString name = edProjectName->text();
    if (name.isEmpty() || name == NewProjectName) {
        ShowMessage("Please enter a Project Name first");
        edProjectName->clear();
        lbIllegalName->hide();
        edProjectName->setFocus();
        return;
    }
    if (!ItemNumbersLeft(1, 0, 0))
        return;
    auto* button = qobject_cast<QWidget*>(sender());
    if (button != btAddPlan || pcPlans->currentWidget() != tsProjectDetails)
        SetLineDrawMode("OFF");
    // "Replace Plan Image" may have hidden them.
    puGetPlanImagefromanExistingPlan->setVisible(true);
    puNoImageForNewTab->setVisible(true);
    puHelpwithAddingaNewPlan1->setVisible(true);
    QPoint at;
    if (button == btAddPlan)
        at = plPlanButtons->mapToGlobal(QPoint(btAddPlan->width() + 10, 35));
    else if (!btNewPlan->isVisible()) // the toolbar floats: its copy was pressed
        at = ToolbarMenuPoint(btNewPlan);
    else
        at = btNewPlan->mapToGlobal(QPoint(btNewPlan->width() + 15, 35));
    puNewTabImage->popup(at);
}

void TfmMainForm::btAddPlanClick() {
    btNewPlanClick();
}

void TfmMainForm::PositionAddPlanButton() {
    // The tabs' own widths as the tab bar lays them out: the panel ends up just after the last.
    QTabBar* bar = pcPlans->tabBar();
    QVector<int> widths;
    for (int i = 0; i < bar->count(); ++i)
        widths << bar->tabRect(i).width();
    const QPoint tabsAt = pcPlans->mapTo(this, QPoint(0, 0));
    const int right = tabsAt.x() + pcPlans->width() - plPlanButtons->width();
    plPlanButtons->move(planButtonsLeft(widths, tabsAt.x() + bar->x(), right), tabsAt.y());
    // Not over the import editor or the PDF page chooser while they cover the plan area.
    if (plScreenInsert && plScreenInsert->isVisible())
        return;
    plPlanButtons->raise();
    plPlanButtons->show();
}

void TfmMainForm::btNameTabClick() {
    hideWindow("fmSelectedComponents");
    showPlanDetailsWindow(this);
}

void TfmMainForm::btDeletePlanTabClick() {
    PlanPage* page = ActivePlanPage();
    if (!page)
        return;
    const int n = page->Tag;
    if (!AskYesNo("Ok to delete plan : " + pcPlans->tabText(pcPlans->indexOf(page)) + " ?"))
        return;
    hideWindow("fmSelectedComponents");
    vtPlanDetails->locate("TabSheetNumber", n);
    while (vtPlacedComponents->locate("TabLocationTag", n))
        vtPlacedComponents->deleteRecord();
    while (vtPlacedLines->locate("TabLocationTag", n))
        vtPlacedLines->deleteRecord();
    if (vtPlanDetails->locate("TabSheetNumber", n))
        vtPlanDetails->deleteRecord();

    // The page after it becomes active, or the project page when it was the last one.
    const int index = pcPlans->indexOf(page);
    QWidget* next = index + 1 < pcPlans->count() ? pcPlans->widget(index + 1) : tsProjectDetails;
    setActivePlanPageQuietly(next);
    pcPlans->removeTab(pcPlans->indexOf(page));
    delete page;

    RegisterProjectDataChange(100);
    RecalculateProjectTotals();
    CalculateProjectBOM();
    CheckAutoSaveTally();
    PositionAddPlanButton();
    if (vtPlanDetails->isEmpty() || pcPlans->currentWidget() == tsProjectDetails) {
        setPlanPageCommandsEnabled(*this, false);
        plComponentLegend->hide();
        plComponentLegend->lower();
        btViewLegend->Tag = 0;
    } else {
        // The plan now shown is set up as a tab click would set it up.
        pcPlansChange();
    }
    if (PlanPage* active = ActivePlanPage())
        vtPlanDetails->locate("TabSheetNumber", active->Tag);
}

void TfmMainForm::DeleteAllPlanTabs() {
    if (pcPlans->currentIndex() != 0)
        setActivePlanPageQuietly(tsProjectDetails);
    for (int i = pcPlans->count() - 1; i >= 1; --i) {
        QWidget* page = pcPlans->widget(i);
        if (page == tsProjectDetails)
            continue;
        pcPlans->removeTab(i);
        delete page;
    }
    // The plan pages go with their commands: what follows (a new project, one read without
    // plans) has only the project page. A plan details window left open would edit a plan that
    // is gone; hidden now, with nothing left to restore, it enables what its hiding enables, so
    // the commands go after it.
    hideWindow("fmPlanTabDetails");
    setPlanPageCommandsEnabled(*this, false);
    btPlanZoomIn->setEnabled(false);
    btPlanZoomOut->setEnabled(false);
}

void TfmMainForm::pcPlansChanging() {
    hideWindow("fmSelectedComponents");
}

void TfmMainForm::pcPlansChange() {
    hideWindows({"fmTabReplication", "fmPlacedComponentsEdit", "fmPlanTabDetails", "fmWaitForLoad",
                 "fmCompilingProjectList", "fmEditComponentDetails", "fmCableCalculations"});
    sbSafetyCoC->Tag = 0;
    ShowWaitMessage(QString(), QString());
    CheckForComponentUpdates();
    PlanPage* page = ActivePlanPage();
    if (!page) {
        setPlanPageCommandsEnabled(*this, false);
        btPlanZoomIn->setEnabled(false);
        btPlanZoomOut->setEnabled(false);
        sbSafetyCoC->Tag = 1;
        plComponentLegend->lower();
        plComponentLegend->hide();
        // The project page always opens without a compare range.
        plProductRangeControls->setVisible(!vtSubComponentProductRanges->isEmpty());
        btProductSelectionBlankClick();
        CalculateProjectBOM();
    } else {
        vtComponents->locate("ComponentTypeID", plSelectedComponent->Tag);
        SetControlsForPlanTabWithPlan();
        SetLineDrawMode("OFF");
        // The legend shown on this plan: its corner holds a drawn legend, not the icon (a legend
        // switched off keeps the corner's size but shows the icon).
        btViewLegend->Tag = page->itemPicture("LegendCorner").width() > 25 ? 1 : 0;
        if (btViewLegend->Tag == 1)
            CompileTabLegend();
        if (!vtPlacedLines->isEmpty()) {
            // Read by position: the pass moves no cursor, and a plan's first showing does not
            // walk every line end of the project through it. A pending edit is posted, as a
            // walk would have posted it.
            if (vtPlacedLines->state() == TableState::Edit ||
                vtPlacedLines->state() == TableState::Insert)
                vtPlacedLines->post();
            const VirtualTable& lines = *vtPlacedLines;
            const int tab = lines.fieldIndex(QStringLiteral("TabLocationTag"));
            const int name = lines.fieldIndex(QStringLiteral("Name"));
            const bool shown = btLineDraw->Tag == 1;
            QString scratch;
            for (int p = 0, n = lines.recordCount(); tab >= 0 && name >= 0 && p < n; ++p)
                if (lines.integerAt(p, tab) == page->Tag)
                    page->setItemVisible(lines.textRefAt(p, name, scratch), shown);
        }
    }
    PositionAddPlanButton();
}

void TfmMainForm::SetControlsForPlanTabWithPlan() {
    PlanPage* page = ActivePlanPage();
    if (!page)
        return;
    vtPlanDetails->locate("TabSheetNumber", page->Tag);
    if (vtPlanDetails->asBoolean("RefreshImage")) {
        fmPlanTabDetails->RedrawPlanImage();
        vtPlanDetails->edit();
        vtPlanDetails->setValue("RefreshImage", false);
        vtPlanDetails->post();
        RegisterProjectDataChange(1);
    }
    page->scrollBox()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page->scrollBox()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setPlanPageCommandsEnabled(*this, true);
    if (btViewLegend->Tag == 1)
        CompileTabLegend();
    btPlanZoomIn->setEnabled(true);
    btPlanZoomOut->setEnabled(true);
}

void TfmMainForm::btReplicatePlanTabClick() {
    hideWindow("fmSelectedComponents");
    const QPoint at = pcPlans->mapTo(this, QPoint(0, 30));
    TForm* replication = programWindow("fmTabReplication");
    replication->move(frameGeometry().topLeft() + at);
    replication->setVisible(!replication->isVisible());
}
