// The plan details window's "Save and Close" (the row written and the plan's items, frame and
// legend carried with the picture), redrawing the stored plan picture, and editing or replacing
// the picture.
#include "common/number_text.h"
#include "common/paths.h"
#include "common/shared_numbers.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/picture_editing.h"
#include "plan/plan_commands.h"
#include "plan/plan_frame.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_picture_copy.h"
#include "plan/plan_picture_file.h"
#include "plan/plan_relocation.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/system_services.h"
#include "platform/table/table_pass_scope.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

namespace {

// Takes the edits of the plan details window into the project's tables and onto the plan page, and
// redraws, edits or replaces the plan's picture. Saving checks its input first, then writes the
// plan row and moves the plan's items, in table and on page, by one shared relocation. Drawing
// works from the current row of vtPlanDetails, so that row must be the plan's before a redraw is
// asked for. Editing the picture takes two clicks of one button, linked by its Tag and by the
// scroll position kept in the main form.
constexpr int RectangleAndTextItem = 6;

// Walks every row of table (the whole project, in its order) that belongs to plan n; the table's
// current row is put back afterwards.
template <class F> void forEachRowOfPlan(VirtualTable& table, int plan, F&& visit) {
    const TablePassScope pass(table);
    // visit works through the table's current row and must leave the table on it, since next()
    // goes on from there.
    for (table.first(); !table.eof(); table.next())
        if (table.asInteger("TabLocationTag") == plan)
            visit();
}

} // namespace

// Works in three stages: checks that return with nothing stored, the writes to rows and page under
// a wait cursor, and the refresh of the main window's totals, legend and controls. The plan row
// stays in edit from edit() to post() while the item tables are walked, so nothing in between may
// move vtPlanDetails to another row.
void TfmPlanTabDetails::btSaveClick() {
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = f.ActivePlanPage();
    // toInt() gives 0 for text that is not a number, so such a label ends the save here as well.
    const int n = lbUniqueReference->text().toInt();
    if (!page || n == 0)
        return;
    // Whatever cannot be stored stops the save here, before any row changes.
    const ZoomInput zoom = readZoomBox(edZoomPercentage->text(), edZoomPercentage->Tag);
    if (!zoom.ok()) {
        Dialogs::message(MsgKind::Warning, zoom.message, mbOK);
        return;
    }
    const DistanceInput distance = readDistanceBox(edMeasurementMtrs->text());
    if (!distance.ok()) {
        Dialogs::message(MsgKind::Warning, distance.message, mbOK);
        return;
    }
    VirtualTable& plan = *f.vtPlanDetails;
    if (!plan.locate("TabSheetNumber", n))
        return;
    // The plan must be able to show its picture at the new zoom, or the project would open again
    // on a blank page: the same limit the plan applies, checked before anything is stored.
    // The blank margins at the new offsets are part of the canvas the plan makes.
    const double factor = planZoomFactor(edZoomPercentage->text() + "%");
    // The row still holds the old offsets, so the pending shift is added here just as it is when
    // the row is written: a stored offset of 40 with a shift of 15 is tested, and later stored, as
    // 55.
    const QSize zoomed = planCanvasSize(QSize(zoomedLength(plan.asInteger("ImageWidth"), factor),
                                              zoomedLength(plan.asInteger("ImageHeight"), factor)),
                                        QPoint(plan.asInteger("HorizontalOffset") + xMoveX,
                                               plan.asInteger("VerticalOffset") + xMoveY));
    if (planPictureTooLarge(zoomed)) {
        Dialogs::message(
            MsgKind::Warning,
            planPictureTooLargeText(zoomed, plan.asString("TabSheetImage"), edTabName->text()),
            mbOK);
        return;
    }

    lbSaving->show();
    btHelp->hide();
    // From here on the save has no early return. The Tag goes back to 0 in the last statement, and
    // Qt keeps the override cursor set next until restoreOverrideCursor() takes it off; a return
    // added in between would have to undo both.
    btSave->Tag = 1;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    f.ShowWaitMessage("Redrawing Plan ...", "Show");
    const QString name = edTabName->text();
    f.pcPlans->setTabText(f.pcPlans->indexOf(page), name);
    f.PositionAddPlanButton();
    page->setScrollPosition(QPoint(0, 0));

    plan.edit();
    plan.setValue("TabSheetCaption", name);
    plan.setValue("MeasurementMtrs", distance.mtrs);
    plan.setValue("HorizontalOffset", plan.asInteger("HorizontalOffset") + xMoveX);
    plan.setValue("VerticalOffset", plan.asInteger("VerticalOffset") + xMoveY);
    plan.setValue("ImageZoom", edZoomPercentage->text() + "%");
    // One relocation serves components, lines and frame, so the same shift and scale reach them
    // all. Its ratio is formed from the percentage typed and the one in the box's Tag.
    PlanRelocation relocation;
    relocation.move = QPoint(xMoveX, xMoveY);
    relocation.fixed = QPoint(xImageX, xImageY);
    relocation.ratio = zoomRatio(zoom.percent, edZoomPercentage->Tag);
    // The first entry of the list, index 0, stores one column.
    plan.setValue("LegendColumns", cbLegendColumns->currentIndex() + 1);

    const QString changes = lbChanges->text();
    // The steps are settled once, from the window's change notes, the check box and the stored
    // FrameState; the blocks below just read them.
    const PlanSaveSteps steps = planSaveSteps(changes, cbAdjustComponentPositions->isChecked(),
                                              plan.asString("FrameState"));
    if (steps.legendPosition) {
        plan.setValue("LegendPosition", 0);
        // Puts the legend against the form's right edge and keeps its height on the form: a form
        // 1200 wide and a legend 300 wide give x = 900.
        f.plComponentLegend->move(f.width() - f.plComponentLegend->width(),
                                  f.plComponentLegend->y());
    }
    {
        // One range update for the whole plan once every item has moved.
        PlanPageBuildScope building(*page);
        // Expects the row to be in edit and leaves the post to its caller. The callers read the
        // new position back from the row for moveItem, so table and page get the same numbers.
        auto carry = [&](VirtualTable& t) {
            t.setValue("TabDescription", name);
            const QPoint to =
                relocation.point(QPoint(t.asInteger("LocationX"), t.asInteger("LocationY")));
            t.setValue("LocationX", to.x());
            t.setValue("LocationY", to.y());
        };
        if (steps.components) {
            VirtualTable& t = *f.vtPlacedComponents;
            forEachRowOfPlan(t, n, [&] {
                t.edit();
                carry(t);
                t.post();
                page->moveItem(t.asString("Name"),
                               QPoint(t.asInteger("LocationX"), t.asInteger("LocationY")));
            });
        }
        if (steps.lines) {
            VirtualTable& t = *f.vtPlacedLines;
            const QString mtrsText = measurementItemText(distance.mtrs);
            forEachRowOfPlan(t, n, [&] {
                t.edit();
                carry(t);
                const QString link = t.asString("ComponentLink");
                // The order of the tests matters: ComponentTypeID is read from the component row
                // that locate() has just found. The text changes only for a rectangle and text
                // item whose link leads to a measurement marker. Moving vtPlacedComponents
                // disturbs no pass, as its own has ended.
                if (steps.measurementText && !link.isEmpty() &&
                    t.asInteger("LinePath") == RectangleAndTextItem &&
                    f.vtPlacedComponents->locate("Name", link) &&
                    f.vtPlacedComponents->asInteger("ComponentTypeID") == MeasurementMarkerTypeId)
                    t.setValue("Text", mtrsText);
                t.post();
                page->moveItem(t.asString("Name"),
                               QPoint(t.asInteger("LocationX"), t.asInteger("LocationY")));
            });
        }
        if (steps.frame) {
            // The frame's corners and the legend corner are fields of the plan row, not rows of an
            // item table, so the passes above do not reach them.
            PlanFrameHandles handles;
            handles.topLeft = QPoint(plan.asInteger("CornerTLX"), plan.asInteger("CornerTLY"));
            handles.bottomRight = QPoint(plan.asInteger("CornerBRX"), plan.asInteger("CornerBRY"));
            handles.legend = QPoint(plan.asInteger("LegendTLX"), plan.asInteger("LegendTLY"));
            const PlanFrameHandles moved = relocatedFrameHandles(handles, relocation);
            plan.setValue("CornerTLX", moved.topLeft.x());
            plan.setValue("CornerTLY", moved.topLeft.y());
            plan.setValue("CornerBRX", moved.bottomRight.x());
            plan.setValue("CornerBRY", moved.bottomRight.y());
            plan.setValue("LegendTLX", moved.legend.x());
            plan.setValue("LegendTLY", moved.legend.y());
            // These names must match TopLeftHandle, BottomRightHandle and LegendCorner in
            // plan_frame.h.
            page->moveItem("ExportTopLeft", moved.topLeft);
            page->moveItem("ExportBottomRight", moved.bottomRight);
            page->moveItem("LegendCorner", moved.legend);
        }
    }
    plan.post();
    // The cable lengths are measured from the stored scale, so the row goes first.
    if (steps.cableLengths) {
        f.RecalculatePlanCablePathLengths();
        // Locating the plan again keeps the code below independent of the row on which the
        // recalculation leaves the table.
        plan.locate("TabSheetNumber", n);
    }

    page->repaint();
    page->setScrollPosition(QPoint(f.xPlanScroll, f.yPlanScroll));
    f.ShowWaitMessage(QString(), QString());
    QGuiApplication::restoreOverrideCursor();
    hide();
    if (steps.countChange)
        f.RegisterProjectDataChange(10);
    f.RecalculateProjectTotals();
    f.CheckAutoSaveTally();
    if (f.btViewLegend->Tag == 1)
        f.CompileTabLegend();
    // Code 6 leaves the frame as it is and only checks what lies outside it.
    f.RunPlanFrameAction(FrameCheck);
    f.SetControlsForPlanTabWithPlan();
    // Comes after SetControlsForPlanTabWithPlan, so Delete Plan and its floating copy end up
    // enabled whatever that call set.
    setPlanCommandEnabled(f.btDeletePlanTab, true);
    btSave->Tag = 0;
}

// Draws from the row that vtPlanDetails stands on, so that row must belong to the active page's
// plan.
void TfmPlanTabDetails::RedrawPlanImage() {
    if (PlanPage* page = fmMainForm->ActivePlanPage())
        redrawPlanImageOn(*page);
}

// Scales the stored picture to the row's size and zoom and hands it to the page. With no picture
// name, a failed load or a canvas over the limit, b is a null image, and the page is still redrawn
// and noted with it.
void TfmPlanTabDetails::redrawPlanImageOn(PlanPage& page) {
    VirtualTable& row = *fmMainForm->vtPlanDetails;
    QImage b;
    PlanPictureOrigin origin;
    const QString image = row.asString("TabSheetImage");
    if (!image.isEmpty()) {
        const QString path = planPicturePath(planImageFolder(), image);
        const PlanPictureLoad loaded = loadPlanPicture(path);
        if (!loaded.ok()) {
            Dialogs::message(MsgKind::Warning,
                             planPictureFailureText(loaded, image, row.asString("TabSheetCaption")),
                             mbOK);
        } else {
            b = loaded.image;
            // The size is taken from the file only while the row lacks one: a file of 2000 x 1500
            // then fills both fields. Once stored it is kept, so a file later edited to 2400 x
            // 1800 is still scaled from 2000 x 1500.
            if (row.asInteger("ImageWidth") == 0 || row.asInteger("ImageHeight") == 0) {
                row.edit();
                row.setValue("ImageWidth", b.width());
                row.setValue("ImageHeight", b.height());
                row.post();
            }
            const double z = planZoomFactor(row.asString("ImageZoom"));
            const QSize target(zoomedLength(row.asInteger("ImageWidth"), z),
                               zoomedLength(row.asInteger("ImageHeight"), z));
            const QSize canvas = planCanvasSize(
                target, QPoint(row.asInteger("HorizontalOffset"), row.asInteger("VerticalOffset")));
            // Tested on the computed size before resampling, so no memory is taken for a scaled
            // picture over the limit.
            if (planPictureTooLarge(canvas)) {
                Dialogs::message(
                    MsgKind::Warning,
                    planPictureTooLargeText(canvas, image, row.asString("TabSheetCaption")), mbOK);
                b = QImage();
            } else {
                // At 32 bits, as the page's canvas is, so no converted copy is drawn from.
                b = smoothResized(b, target.width(), target.height(), QImage::Format_RGB32);
                // Stamp and size are set just for a picture that was scaled for drawing; the other
                // paths fill in the offset alone.
                origin.stamp = loaded.stamp;
                origin.resampledTo = target;
            }
        }
    }
    origin.offset = QPoint(row.asInteger("HorizontalOffset"), row.asInteger("VerticalOffset"));
    page.redrawPlanPicture(b, origin.offset);
    // Gives up this function's reference to the pixels. QImage shares its data between copies, so
    // a copy held elsewhere is not affected.
    b = QImage();
    notePlanPagePicture(page.Tag, page, origin);
}

// One button with two roles. With Tag 1 it draws the edited file anew and clears RefreshImage;
// otherwise it starts the editor and sets Tag to 1 for the next click. The locate at the top
// serves both roles, since redrawPlanImageOn reads the row it finds.
void TfmPlanTabDetails::btEditPlanImageClick() {
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = shownPage();
    VirtualTable& rows = *f.vtPlanDetails;
    if (!page || !rows.locate("TabSheetNumber", shownPlan_))
        return;
    if (btEditPlanImage->Tag == 1) {
        redrawPlanImageOn(*page);
        page->setScrollPosition(QPoint(f.xPlanScroll, f.yPlanScroll));
        rows.edit();
        rows.setValue("RefreshImage", false);
        rows.post();
        f.RegisterProjectDataChange(10);
        setPictureButtonsIdle();
        return;
    }

    const QString editor = planPictureEditorProgram(planImageEditor());
    if (editor.isEmpty()) {
        Dialogs::message(MsgKind::Error, EditorSettingInvalidText, mbOK);
        return;
    }
    const QPoint scroll = page->scrollPosition();
    // Kept in the main form for the second click, which scrolls back to this position after the
    // redraw.
    f.xPlanScroll = scroll.x();
    f.yPlanScroll = scroll.y();
    page->setScrollPosition(QPoint(0, 0));

    const QString folder = planImageFolder();
    QString image = rows.asString("TabSheetImage");
    // The editor works on the file itself, so a picture that more than one plan uses is copied and
    // the copy is edited. The rows are pointed at the copy after it has been made; a failed copy
    // returns with the rows unchanged.
    if (planPictureUsers(rows, image) > 1) {
        const bool others = AskYesNo(SharedPictureQuestion);
        const QString copy =
            picture_editing::firstFreePlanPictureName(folder, f.edProjectName->text());
        int code = 0;
        if (!copyPlanPicture(planPicturePath(folder, image), copy, code)) {
            Dialogs::message(MsgKind::Error, pictureCopyFailureText(code), mbOK);
            return;
        }
        const QString copyName = extractFileName(copy);
        for (int weight : pointPlansAtPictureCopy(rows, image, copyName, others))
            f.RegisterProjectDataChange(weight);
        image = copyName;
    }

    // The picture is one argument of the editor, whatever its name holds.
    const QString file = QFileInfo(nativePath(planPicturePath(folder, image))).absoluteFilePath();
    if (!startProgram(editor, {file}, false)) {
        Dialogs::message(MsgKind::Error,
                         "Unable to start the program command: \n\n" +
                             nativePath(planImageEditor()) + " \"" + file + "\"",
                         mbOK);
        return;
    }
    Dialogs::message(MsgKind::Information, EditorStartingText, mbOK);
    // Reached only when the program has started, so a failed start leaves the button in its first
    // role.
    btEditPlanImage->Tag = 1;
    btEditPlanImage->setText("Refresh Image");
    QFont bold = btEditPlanImage->font();
    bold.setBold(true);
    btEditPlanImage->setFont(bold);
    plZoomControls->setEnabled(false);
    plPlanMoveControls->setEnabled(false);
}

// Fits the new-plan picture menu to an existing plan by hiding two entries, then opens it. popup()
// returns at once, so the choice is handled after this method has ended, with the Tag still set.
void TfmPlanTabDetails::btReplacePlanImageClick() {
    TfmMainForm& f = *fmMainForm;
    btReplacePlanImage->Tag = 1;
    f.SetLineDrawMode("OFF");
    // With two tabs 2 > 2 fails and the entry is hidden; it is offered from three tabs up.
    f.puGetPlanImagefromanExistingPlan->setVisible(f.pcPlans->count() > 2);
    f.puNoImageForNewTab->setVisible(false);
    f.puHelpwithAddingaNewPlan1->setVisible(false);
    const QRect main = f.frameGeometry();
    // Opens 10 pixels to the right of the plan buttons: a window at 100 with buttons at x = 20 and
    // 80 wide gives 210.
    f.puNewTabImage->popup(
        QPoint(main.left() + f.plPlanButtons->x() + f.plPlanButtons->width() + 10,
               main.top() + f.plPlanButtons->y() + 35));
}
