// The selection window's "Move Components": the menu of target plans and the move of the members
// with their lines and labels to another plan or to a new plan with the same picture.
#include "placement/fm_selected_components.h"

#include "catalogue/catalogue_settings.h"
#include "model/project_rows.h"
#include "placement/selection_deletion.h"
#include "placement/selection_move.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QMenu>

// Rebuilds the menu from the present tabs at each click, so renamed or removed plans are never
// offered under old captions. The choice reaches puMoveComponentsClick through the item's Tag
// alone.
void TfmSelectedComponents::btMoveComponentsClick() {
    TfmMainForm& f = *fmMainForm;
    puMoveComponents->clear();
    QStringList captions;
    for (int i = 0; i < f.pcPlans->count(); ++i)
        captions.append(f.pcPlans->tabText(i));
    for (const MoveMenuItem& item : moveMenuItems(captions, f.pcPlans->currentIndex())) {
        // The menu owns the actions, so clear() above deletes those of the last popup together
        // with their connections.
        auto* action = new TMenuItem(item.caption, puMoveComponents);
        action->Tag = item.tag;
        connect(action, &QAction::triggered, this,
                [this, action] { puMoveComponentsClick(action); });
        puMoveComponents->addAction(action);
    }
    // popup() takes screen coordinates. With the frame at 600, 100 and the button at y 40, the
    // menu opens at 400, 175.
    const QRect frame = frameGeometry();
    puMoveComponents->popup(QPoint(frame.left() - 200, frame.top() + 35 + btMoveComponents->y()));
}

// Tag 0 asks for a new plan, and any other tag is taken as a tab index. Both branches end with
// target set, and the move itself is then the same for either.
void TfmSelectedComponents::puMoveComponentsClick(TMenuItem* Sender) {
    TfmMainForm& f = *fmMainForm;
    PlanPage* source = f.ActivePlanPage();
    if (!source || !Sender)
        return;
    const int targetIndex = Sender->Tag;
    // A tab need not hold a plan page, and the index may lie past the last tab. The static_cast
    // further down relies on this test.
    if (targetIndex != 0 && (targetIndex >= f.pcPlans->count() ||
                             !dynamic_cast<PlanPage*>(f.pcPlans->widget(targetIndex))))
        return;
    // The first item offers a new plan for them.
    if (targetIndex == 0 && !f.ItemNumbersLeft(1, 0, 0))
        return;
    // Override cursors stack up in Qt, so each return from here on has to restore this one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f.SetLineDrawMode("OFF");
    RestoreAllPlanImages();
    DeleteLinesWithOneEndOnSelectedComponent();

    VirtualTable& plans = *f.vtPlanDetails;
    // The picture name, size, offsets and zoom below are read from the current row, so the table
    // must stand on the source plan first.
    plans.locate("TabSheetNumber", source->Tag);
    PlanPage* target = nullptr;
    if (targetIndex == 0) {
        const QString file = planPicturePath(planImageFolder(), plans.asString("TabSheetImage"));
        f.AddPlanTab(PlanRow{.TabSheetNumber = f.pcPlans->Tag,
                             .TabSheetCaption = "New Plan",
                             .ImageWidth = plans.asInteger("ImageWidth"),
                             .ImageHeight = plans.asInteger("ImageHeight"),
                             .HorizontalOffset = plans.asInteger("HorizontalOffset"),
                             .VerticalOffset = plans.asInteger("VerticalOffset"),
                             .ImageZoom = plans.asString("ImageZoom")},
                     file, true);
        // Success is judged by the active page: if that is still the source, no new plan came up
        // and the members stay where they are.
        target = f.ActivePlanPage();
        if (!target || target == source) {
            QApplication::restoreOverrideCursor();
            return;
        }
        // The frame and the legend stand where they stand on the source plan.
        for (const char* handle : {"ExportTopLeft", "ExportBottomRight", "LegendCorner"})
            if (source->hasItem(handle) && target->hasItem(handle))
                target->moveItem(handle, source->itemRect(handle).topLeft());
        const QPoint tl = target->itemRect("ExportTopLeft").topLeft();
        const QPoint br = target->itemRect("ExportBottomRight").topLeft();
        const QPoint legend = target->itemRect("LegendCorner").topLeft();
        plans.edit();
        plans.setValue("CornerTLX", tl.x());
        plans.setValue("CornerTLY", tl.y());
        plans.setValue("CornerBRX", br.x());
        plans.setValue("CornerBRY", br.y());
        plans.setValue("LegendTLX", legend.x());
        plans.setValue("LegendTLY", legend.y());
        plans.post();
    } else {
        target = static_cast<PlanPage*>(f.pcPlans->widget(targetIndex));
        // Made active by the program: the user's tab-change handling does not run.
        f.setActivePlanPageQuietly(target);
        plans.locate("TabSheetNumber", target->Tag);
    }

    const QVector<SelectionKey> members = selection_->members();
    const QStringList labels = labelsOfMembers(*f.vtPlacedLines, members);
    vtComponentLabelstoMove->emptyTable();
    for (const QString& label : labels) {
        vtComponentLabelstoMove->append();
        vtComponentLabelstoMove->setValue("Name", label);
        vtComponentLabelstoMove->post();
    }
    MovePictures pictures;
    pictures.lineEnd = f.imLineEnds->picture();
    pictures.lineEndHint = f.lbLinetHint->text();
    pictures.componentHints = componentHintsShown();
    // Reads the type and rotation from the current row of the table it is given, so the caller has
    // to position that table first.
    pictures.componentPicture = [](const VirtualTable& placed) {
        return normalPicture(placed.asInteger("ComponentTypeID"), placed.asInteger("IconRotation"));
    };
    // The caption is looked up by page because targetIndex is 0 for a new plan and does not say
    // where its tab is.
    const MoveTarget to{target->Tag, f.pcPlans->tabText(f.pcPlans->indexOf(target))};
    moveMembersToPlan(*f.vtPlacedComponents, *f.vtPlacedLines, members, labels, *source, *target,
                      to, pictures);

    if (f.btViewLegend->Tag == 1)
        f.CompileTabLegend();
    source->repaint();
    target->repaint();
    QApplication::restoreOverrideCursor();
    hide();
}
