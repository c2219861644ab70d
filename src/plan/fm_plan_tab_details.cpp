// The plan details window: loading the active plan's zoom when shown, and the save that writes a
// changed zoom into the plan's row and carries the plan's items, frame and legend with the
// picture.
#include "plan/fm_plan_tab_details.h"

#include "common/number_text.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_picture_file.h"
#include "platform/dialogs/dialogs.h"
#include "shell/fm_component_view.h"
#include "shell/fm_tool_button_undock.h"
#include "shell/main_form.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QRegularExpressionValidator>

TfmPlanTabDetails* fmPlanTabDetails = nullptr;

TfmPlanTabDetails::TfmPlanTabDetails(QWidget* parent) : TForm(parent) {
    setObjectName("fmPlanTabDetails");
    setCaption("Plan Details");
    auto* grid = new QGridLayout(this);
    auto* zoomLabel = new TLabel("Zoom Image", this);
    edZoomPercentage = new TEdit(this);
    edZoomPercentage->setObjectName("edZoomPercentage");
    edZoomPercentage->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edZoomPercentage));
    auto* percent = new TLabel("%", this);
    btSave = new TButton("Save and Close", this);
    btSave->setObjectName("btSave");
    grid->addWidget(zoomLabel, 0, 0);
    grid->addWidget(edZoomPercentage, 0, 1);
    grid->addWidget(percent, 0, 2);
    grid->addWidget(btSave, 1, 0, 1, 3);
    lbChanges = new TLabel(this);
    lbChanges->setObjectName("lbChanges");
    lbChanges->hide();
    lbUniqueReference = new TLabel(this);
    lbUniqueReference->setObjectName("lbUniqueReference");
    lbUniqueReference->hide();
    cbAdjustComponentPositions = new TCheckBox("Adjust Component Positions", this);
    cbAdjustComponentPositions->setObjectName("cbAdjustComponentPositions");
    cbAdjustComponentPositions->setChecked(true);
    cbAdjustComponentPositions->hide();
    btReplacePlanImage = new TButton(this);
    btReplacePlanImage->setObjectName("btReplacePlanImage");
    btReplacePlanImage->hide();
    connect(btSave, &QPushButton::clicked, this, &TfmPlanTabDetails::btSaveClick);
}

void TfmPlanTabDetails::FormShow() {
    TfmMainForm& f = *fmMainForm;
    edZoomPercentage->clear();
    lbChanges->clear();
    xMoveX = xMoveY = xImageX = xImageY = 0;
    PlanPage* page = f.ActivePlanPage();
    if (!page || !f.vtPlanDetails->locate("TabSheetNumber", page->Tag))
        return;
    lbUniqueReference->setText(QString::number(page->Tag));
    const QString zoom = f.vtPlanDetails->asString("ImageZoom");
    edZoomPercentage->setText(QString::number(planZoomPercent(zoom)));
    edZoomPercentage->Tag = edZoomPercentage->text().toInt();
    xImageX = f.vtPlanDetails->asInteger("HorizontalOffset");
    xImageY = f.vtPlanDetails->asInteger("VerticalOffset");
    const QPoint scroll = page->scrollPosition();
    f.xPlanScroll = scroll.x();
    f.yPlanScroll = scroll.y();
}

void TfmPlanTabDetails::btSaveClick() {
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = f.ActivePlanPage();
    double p1 = 0;
    // An empty, unreadable or zero zoom box changes nothing and leaves the window open.
    // A zoom of 0 would collapse every item onto the picture's corner with no way back.
    if (!page || !TryStrToFloat(edZoomPercentage->text(), p1) || !(p1 > 0))
        return;
    const int n = lbUniqueReference->text().toInt();
    if (!f.vtPlanDetails->locate("TabSheetNumber", n))
        return;
    btSave->Tag = 1;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    f.ShowWaitMessage("Redrawing Plan ...", "Show");
    page->setScrollPosition(QPoint(0, 0));

    VirtualTable& plan = *f.vtPlanDetails;
    plan.edit();
    plan.setValue("HorizontalOffset", plan.asInteger("HorizontalOffset") + xMoveX);
    plan.setValue("VerticalOffset", plan.asInteger("VerticalOffset") + xMoveY);
    plan.setValue("ImageZoom", edZoomPercentage->text() + "%");
    const double r = zoomRatio(p1, edZoomPercentage->Tag);
    const QString changes = lbChanges->text();
    auto relocate = [&](VirtualTable& t) {
        t.setValue("LocationX", relocatedCoordinate(t.asInteger("LocationX"), xMoveX, xImageX, r));
        t.setValue("LocationY", relocatedCoordinate(t.asInteger("LocationY"), xMoveY, xImageY, r));
    };
    if (cbAdjustComponentPositions->isChecked()) {
        const bool moves = changes.contains('N') || changes.contains('L') || changes.contains('Z');
        for (VirtualTable* t : {f.vtPlacedComponents, f.vtPlacedLines}) {
            if (!moves && !(t == f.vtPlacedLines && changes.contains('M')))
                continue;
            for (t->first(); !t->eof(); t->next()) {
                if (t->asInteger("TabLocationTag") != n)
                    continue;
                t->edit();
                relocate(*t);
                t->post();
                page->moveItem(t->asString("Name"),
                               QPoint(t->asInteger("LocationX"), t->asInteger("LocationY")));
            }
        }
        if (plan.asString("FrameState") != "SCREEN") {
            const int tlx =
                std::max(0, relocatedCoordinate(plan.asInteger("CornerTLX"), xMoveX, xImageX, r));
            const int tly =
                std::max(0, relocatedCoordinate(plan.asInteger("CornerTLY"), xMoveY, xImageY, r));
            plan.setValue("CornerTLX", tlx);
            plan.setValue("CornerTLY", tly);
            page->moveItem("ExportTopLeft", QPoint(tlx, tly));
            const int brx = std::max(
                tlx + 25, relocatedCoordinate(plan.asInteger("CornerBRX"), xMoveX, xImageX, r));
            const int bry = std::max(
                tly + 25, relocatedCoordinate(plan.asInteger("CornerBRY"), xMoveY, xImageY, r));
            plan.setValue("CornerBRX", brx);
            plan.setValue("CornerBRY", bry);
            page->moveItem("ExportBottomRight", QPoint(brx, bry));
            const int lx = plan.asInteger("LegendTLX");
            const int ly = plan.asInteger("LegendTLY");
            const int legendX =
                std::max(lx + xMoveX, 0) + relocatedCoordinate(lx, 0, xImageX, r) - lx;
            const int legendY =
                std::max(ly + xMoveY, 0) + relocatedCoordinate(ly, 0, xImageY, r) - ly;
            plan.setValue("LegendTLX", legendX);
            plan.setValue("LegendTLY", legendY);
            page->moveItem("LegendCorner", QPoint(legendX, legendY));
        }
    }
    plan.post();
    page->repaint();
    page->setScrollPosition(QPoint(f.xPlanScroll, f.yPlanScroll));
    f.ShowWaitMessage(QString(), QString());
    QGuiApplication::restoreOverrideCursor();
    hide();
    if (!changes.isEmpty())
        f.RegisterProjectDataChange(10);
    f.CheckAutoSaveTally();
    f.SetControlsForPlanTabWithPlan();
    f.btDeletePlanTab->setEnabled(true);
    if (fmToolButtonUndock)
        if (QWidget* copy = fmToolButtonUndock->findChild<QWidget*>("btDeletePlanTab"))
            copy->setEnabled(true);
    btSave->Tag = 0;
}

void TfmPlanTabDetails::RedrawPlanImage() {
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = f.ActivePlanPage();
    if (!page)
        return;
    VirtualTable& row = *f.vtPlanDetails;
    QImage b;
    const QString image = row.asString("TabSheetImage");
    if (!image.isEmpty()) {
        const QString path =
            planPicturePath(fmComponentView->edLocationOfTabImageFiles->text(), image);
        const PlanPictureLoad loaded = loadPlanPicture(path);
        if (!loaded.ok()) {
            Dialogs::message(MsgKind::Warning,
                             planPictureFailureText(loaded, image, row.asString("TabSheetCaption")),
                             mbOK);
        } else {
            b = loaded.image;
            if (row.asInteger("ImageWidth") == 0 || row.asInteger("ImageHeight") == 0) {
                row.edit();
                row.setValue("ImageWidth", b.width());
                row.setValue("ImageHeight", b.height());
                row.post();
            }
            const double z = planZoomFactor(row.asString("ImageZoom"));
            const QSize target(zoomedLength(row.asInteger("ImageWidth"), z),
                               zoomedLength(row.asInteger("ImageHeight"), z));
            if (row.asInteger("ImageWidth") != 0 && row.asInteger("ImageHeight") != 0) {
                if (planPictureTooLarge(target)) {
                    Dialogs::message(
                        MsgKind::Warning,
                        planPictureTooLargeText(target, image, row.asString("TabSheetCaption")),
                        mbOK);
                    b = QImage();
                } else {
                    TfmMainForm::SmoothResizeBitmap(b, target.width(), target.height());
                }
            }
        }
    }
    page->redrawPlanPicture(
        b, QPoint(row.asInteger("HorizontalOffset"), row.asInteger("VerticalOffset")));
}
