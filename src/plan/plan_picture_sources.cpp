// The picture source menu, the opening of the import editor and the hand-over of a chosen picture
// to a plan.
#include "plan/plan_picture_sources.h"

#include "catalogue/fm_component_selector.h"
#include "common/paths.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/fm_screen_capture.h"
#include "plan/picture_editing.h"
#include "platform/dialogs/dialogs.h"
#include "shell/fm_component_view.h"
#include "shell/fm_help.h"
#include "shell/fm_tool_button_undock.h"
#include "shell/main_form.h"

#include <QScrollBar>
#include <cmath>

bool replacePlanImageMode() {
    return fmPlanTabDetails && fmPlanTabDetails->btReplacePlanImage &&
           fmPlanTabDetails->btReplacePlanImage->Tag != 0;
}

QString planPictureFileOf(const QString& tabSheetImage, const QString& planImageFolder) {
    if (tabSheetImage.size() <= 1)
        return QString();
    if (tabSheetImage.contains('\\'))
        return tabSheetImage;
    return planImageFolder + tabSheetImage;
}

QSize noPictureSize(QSize plansClientArea, int legendWidth) {
    return QSize(plansClientArea.width() - legendWidth - 40, plansClientArea.height() - 30);
}

namespace {

TMenuItem* addItem(TPopupMenu* menu, const char* name, const QString& caption) {
    auto* item = new TMenuItem(caption, menu);
    item->setObjectName(name);
    menu->addAction(item);
    return item;
}

} // namespace

void TfmMainForm::buildPictureSourceControls() {
    puNewTabImage = new TPopupMenu(this);
    puNewTabImage->setObjectName("puNewTabImage");
    puSelectImageFromPDFDocument =
        addItem(puNewTabImage, "puSelectImageFromPDFDocument", "Get Plan Image from PDF Document");
    // The PDF source shows its item once it is there.
    puSelectImageFromPDFDocument->setVisible(false);
    puSelectImageFromGraphicFile =
        addItem(puNewTabImage, "puSelectImageFromGraphicFile",
                "Get Plan Image from an Existing Graphic File (JPG/PNG/GIF/BMP/TIF) ");
    puGetPlanImagefromanExistingPlan = new TPopupMenu("Get Plan Image from an Existing Plan", this);
    puGetPlanImagefromanExistingPlan->setObjectName("puGetPlanImagefromanExistingPlan");
    puNewTabImage->addMenu(puGetPlanImagefromanExistingPlan);
    upGetPlanImagefromanotherApplicationWindow1 =
        addItem(puNewTabImage, "upGetPlanImagefromanotherApplicationWindow1",
                "Get Plan Image from another Application Window");
    // Capturing another application's window is not available yet.
    upGetPlanImagefromanotherApplicationWindow1->setVisible(false);
    puNoImageForNewTab = addItem(puNewTabImage, "puNoImageForNewTab", "Add Plan with No Image");
    puCancelNewTab = addItem(puNewTabImage, "puCancelNewTab", "Cancel");
    puHelpwithAddingaNewPlan1 =
        addItem(puNewTabImage, "puHelpwithAddingaNewPlan1", "Help with Creating a New Plan");

    connect(puNewTabImage, &QMenu::aboutToShow, this, &TfmMainForm::puNewTabImagePopup);
    connect(puSelectImageFromGraphicFile, &QAction::triggered, this,
            &TfmMainForm::puSelectImageFromGraphicFileClick);
    connect(puNoImageForNewTab, &QAction::triggered, this, &TfmMainForm::puNoImageForNewTabClick);
    connect(puHelpwithAddingaNewPlan1, &QAction::triggered, this,
            &TfmMainForm::puHelpwithAddingaNewPlan1Click);
}

bool TfmMainForm::odPlanFileExecute() {
    const QString chosen = Dialogs::openFile(QString(), odPlanFileName, odPlanFileFilter);
    if (chosen.isEmpty())
        return false;
    odPlanFileName = chosen;
    return true;
}

// ------------------------------------------------------------------------------------ the menu

void TfmMainForm::puNewTabImagePopup() {
    if (fmPlanTabDetails)
        fmPlanTabDetails->hide();
    QAction* item = puGetPlanImagefromanExistingPlan->menuAction();
    item->setEnabled(false);
    if (vtPlanDetails->recordCount() < 1)
        return;
    for (QAction* old : puGetPlanImagefromanExistingPlan->actions()) {
        puGetPlanImagefromanExistingPlan->removeAction(old);
        old->deleteLater();
    }
    item->setEnabled(true);
    const int remembered = vtPlanDetails->recNo();
    vtPlanDetails->first();
    for (int i = 0; i < vtPlanDetails->recordCount(); ++i, vtPlanDetails->next()) {
        auto* plan = new TMenuItem(vtPlanDetails->asString("TabSheetCaption"),
                                   puGetPlanImagefromanExistingPlan);
        plan->Tag = vtPlanDetails->recNo();
        puGetPlanImagefromanExistingPlan->addAction(plan);
        connect(plan, &QAction::triggered, this,
                [this, plan] { GetPlanImagefromanExistingPlan(plan); });
    }
    vtPlanDetails->setRecNo(remembered);
}

void TfmMainForm::puSelectImageFromGraphicFileClick() {
    puNewTabImage->Tag = 2;
    GetImageFromGraphicFile(QString());
}

void TfmMainForm::puHelpwithAddingaNewPlan1Click() {
    fmHelp->OpenWebsiteWindow("insights/#new-plan");
}

void TfmMainForm::GetPlanImagefromanExistingPlan(TMenuItem* Sender) {
    const int target = vtPlanDetails->recNo();
    vtPlanDetails->setRecNo(Sender->Tag);
    const QString image = vtPlanDetails->asString("TabSheetImage");
    const QSize size(vtPlanDetails->asInteger("ImageWidth"),
                     vtPlanDetails->asInteger("ImageHeight"));
    const QPoint offset(vtPlanDetails->asInteger("HorizontalOffset"),
                        vtPlanDetails->asInteger("VerticalOffset"));
    const QString zoom = vtPlanDetails->asString("ImageZoom");
    if (replacePlanImageMode()) {
        // Only the picture fields: the plan keeps its name, frame, legend and components.
        vtPlanDetails->setRecNo(target);
        vtPlanDetails->edit();
        vtPlanDetails->setValue("TabSheetImage", image);
        vtPlanDetails->setValue("ImageWidth", size.width());
        vtPlanDetails->setValue("ImageHeight", size.height());
        vtPlanDetails->setValue("HorizontalOffset", offset.x());
        vtPlanDetails->setValue("VerticalOffset", offset.y());
        vtPlanDetails->setValue("ImageZoom", zoom);
        vtPlanDetails->post();
        RegisterProjectDataChange(10);
        return;
    }
    // A new plan from the other plan's picture is made by the plan page builder.
    vtPlanDetails->setRecNo(target);
}

void TfmMainForm::puNoImageForNewTabClick() {
    // A new plan without picture is made by the plan page builder.
}

// ---------------------------------------------------------------- opening the import editor

void TfmMainForm::HidePaletteAndToolbarForPictureImport() {
    if (PictureImportHidden.active)
        return;
    PictureImportHidden.active = true;
    PictureImportHidden.selector = fmComponentSelector && fmComponentSelector->isVisible();
    PictureImportHidden.toolbar = fmToolButtonUndock && fmToolButtonUndock->isVisible();
    if (PictureImportHidden.selector)
        fmComponentSelector->hide();
    else
        plComponents->hide();
    if (PictureImportHidden.toolbar)
        fmToolButtonUndock->hide();
    else
        plButtons->hide();
}

void TfmMainForm::ShowPaletteAndToolbarAfterPictureImport() {
    if (PictureImportHidden.selector)
        fmComponentSelector->show();
    else
        plComponents->show();
    if (PictureImportHidden.toolbar)
        fmToolButtonUndock->show();
    else
        plButtons->show();
    PictureImportHidden = {};
    for (QWidget* panel : {static_cast<QWidget*>(plButtons), static_cast<QWidget*>(plComponents),
                           static_cast<QWidget*>(plMouseActivatedComponenetSuiteVisibilityLeft),
                           static_cast<QWidget*>(plMouseActivatedComponenetSuiteVisibilityRight)})
        panel->setEnabled(true);
}

void TfmMainForm::GetImageFromGraphicFile(const QString& FileName) {
    if (FileName == "#")
        return;
    QString file = FileName;
    if (file.isEmpty()) {
        odPlanFileFilter = "JPG/PNG/GIF/BMP/TIF files|*.jpg;*.png;*.gif;*.bmp;*.tif";
        if (odPlanFileExecute())
            file = odPlanFileName;
        if (file.isEmpty())
            return;
    }
    // Read first: a file that is no picture is reported while the main window is as it was.
    QString error;
    const QImage picture = picture_editing::loadPicture(file, &error);
    if (picture.isNull()) {
        Dialogs::message(MsgKind::Error, "Image file : " + file +
                                             "\n\ncannot be read as a picture (" + error + ")");
        return;
    }
    TfmScreenCapture* editor = fmScreenCapture;
    editor->SourceFileName = file;
    HidePaletteAndToolbarForPictureImport();
    editor->plReExtractImage->setVisible(puNewTabImage->Tag == 1);

    // The editor covers the plan area.
    plScreenInsert->setGeometry(QRect(pcPlans->mapTo(this, QPoint(0, 0)), pcPlans->size()));
    plScreenInsert->show();
    plScreenInsert->raise();
    editor->DockInto(plScreenInsert);
    editor->show();
    editor->ShowPreview(picture.convertToFormat(QImage::Format_RGB32));

    // A view centre remembered across a re-extraction, in percent of the picture's shown size
    // (the scroll range of the box).
    QScrollBar* h = editor->sbFilePreView->horizontalScrollBar();
    QScrollBar* v = editor->sbFilePreView->verticalScrollBar();
    const QSize range = editor->imFilePreView->size();
    if (editor->lbScreenCentreX->text() != "0")
        h->setValue(
            int(std::floor(editor->lbScreenCentreX->text().toDouble() * range.width() / 100)) -
            editor->sbFilePreView->width() / 2);
    if (editor->lbScreenCentreY->text() != "0")
        v->setValue(
            int(std::floor(editor->lbScreenCentreY->text().toDouble() * range.height() / 100)) -
            editor->sbFilePreView->height() / 2);
    editor->lbScreenCentreX->setText("0");
    editor->lbScreenCentreY->setText("0");

    editor->lbPlanViewWidth->setText(
        QString::number(tsProjectDetails->width() - plComponents->width()));
    editor->lbPlanViewHeight->setText(QString::number(tsProjectDetails->height()));

    editor->btExit->hide();
    editor->btErase->hide();
    editor->btUseWholeImage->Tag = 0;
    editor->btUseWholeImage->show();
    editor->btStartCapture->show();
    editor->plImageZoomControls->show();
    editor->pcSelectTools->hide();
    editor->btUndoErase->setEnabled(false);
    editor->btUndoErase->hide();
    editor->btRestoreOriginalImage->setEnabled(false);
    editor->btRestoreOriginalImage->hide();
    editor->DeleteUnEraseImagesFiles();

    for (QWidget* panel : {static_cast<QWidget*>(plButtons), static_cast<QWidget*>(plComponents),
                           static_cast<QWidget*>(plMouseActivatedComponenetSuiteVisibilityLeft),
                           static_cast<QWidget*>(plMouseActivatedComponenetSuiteVisibilityRight)})
        panel->setEnabled(false);

    editor->FormActivate();
    editor->setFocus();
}

// ------------------------------------------------------------------------- the hand-over

void TfmMainForm::HandOverPlanPicture(PlanPictureHandOver mode, const QString& pictureFile,
                                      QSize size) {
    if (mode == PlanPictureHandOver::NewPlan) {
        // A new plan from this picture is made by the plan page builder.
        return;
    }
    vtPlanDetails->edit();
    vtPlanDetails->setValue("TabSheetImage", extractFileName(pictureFile));
    vtPlanDetails->setValue("ImageWidth", size.width());
    vtPlanDetails->setValue("ImageHeight", size.height());
    vtPlanDetails->setValue("HorizontalOffset", 0);
    vtPlanDetails->setValue("VerticalOffset", 0);
    vtPlanDetails->setValue("ImageZoom", "100%");
    vtPlanDetails->setValue("LegendPosition", 0);
    vtPlanDetails->setValue("LegendColumns", 1);
    vtPlanDetails->post();
    // The active page shows the new picture at once, at its stored size.
    const QString number = vtPlanDetails->asString("TabSheetNumber");
    if (QWidget* page = pcPlans->currentWidget()) {
        auto* sheet = dynamic_cast<TTabSheet*>(page);
        auto* frame =
            sheet ? page->findChild<QWidget*>("PlanFrame" + QString::number(sheet->Tag)) : nullptr;
        if (frame) {
            if (auto* image = frame->findChild<TImage*>("PlanImage" + number)) {
                image->move(0, 0);
                image->setPicture(picture_editing::loadPicture(pictureFile));
                image->resize(size);
            }
            if (auto* grid = frame->findChild<QWidget*>("GridImage" + number))
                grid->resize(size);
        }
    }
    RegisterProjectDataChange(20);
}
