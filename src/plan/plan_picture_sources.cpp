// The picture source menu, the opening of the import editor and the hand-over of a chosen picture
// to a plan.
#include "plan/plan_picture_sources.h"

#include "catalogue/fm_component_selector.h"
#include "common/paths.h"
#include "model/project_rows.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/fm_screen_capture.h"
#include "plan/picture_editing.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_picture_file.h"
#include "plan/window_placement.h"
#include "platform/dialogs/dialogs.h"
#include "services/fm_help.h"
#include "services/main_window_face.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QCoreApplication>
#include <QLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Brings a picture from a menu choice to a plan's row and page. The menu is filled with the
// project's plans as it opens; an existing plan's picture is taken over from its row, while a
// graphic file is read and shown in the import editor, docked over the plan area, and a finished
// picture is handed over as a new plan or as the current one's. Importing hides the palette and
// toolbar and remembers which form of each was showing, so hiding and showing must be paired. The
// current row of vtPlanDetails is shared state: it decides which plan is read or written.
void placeScreenInsertOverPlans() {
    TfmMainForm* f = fmMainForm;
    // setGeometry on the insert takes main window coordinates, so the tabs' corner is mapped up
    // through whatever parents lie between.
    f->plScreenInsert->setGeometry(QRect(f->pcPlans->mapTo(f, QPoint(0, 0)), f->pcPlans->size()));
}

// The insert panel is a free child of the main window, not in its layout: it is placed again
// whenever the plan pages it covers change their size or place. The plan buttons above the tabs
// (also placed by hand) go while it covers them, and come back when it is hidden.
class ScreenInsertFollowsPlans : public QObject {
public:
    explicit ScreenInsertFollowsPlans(QObject* parent) : QObject(parent) {
        // coverPlanAreaWithScreenInsert looks for this name among the insert's children to tell
        // whether the filters are installed; change both together.
        setObjectName(QStringLiteral("screenInsertFollowsPlans"));
    }
    // One filter watches two widgets, so each branch checks which one sent the event. A Hide event
    // also comes when a window above the insert is hidden; isHidden() is true just when the insert
    // itself was hidden, so minimising or hiding the main window does not bring the plan buttons
    // back early.
    bool eventFilter(QObject* watched, QEvent* event) override {
        TfmMainForm* f = fmMainForm;
        if (!f)
            return false;
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
            watched == f->pcPlans && f->plScreenInsert->isVisible())
            placeScreenInsertOverPlans();
        else if (event->type() == QEvent::Show && watched == f->plScreenInsert)
            f->plPlanButtons->hide();
        else if (event->type() == QEvent::Hide && watched == f->plScreenInsert &&
                 f->plScreenInsert->isHidden())
            f->PositionAddPlanButton();
        // False lets the watched widget handle the event itself; the filter merely reacts to it.
        return false;
    }
};

} // namespace

void coverPlanAreaWithScreenInsert() {
    TfmMainForm* f = fmMainForm;
    // The layouts give the palette's and the toolbar's room to the plans now, not at the next
    // turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (f->layout())
        f->layout()->activate();
    TPanel* insert = f->plScreenInsert;
    // The follower is a child of the insert and lives as long as it does. Without this check each
    // import would add another filter and repeat the work on every resize.
    if (!insert->findChild<QObject*>(QStringLiteral("screenInsertFollowsPlans"),
                                     Qt::FindDirectChildrenOnly)) {
        auto* follower = new ScreenInsertFollowsPlans(insert);
        f->pcPlans->installEventFilter(follower);
        insert->installEventFilter(follower);
    }
    // Opaque: the pages below it must not show through whatever is docked into it.
    insert->setAutoFillBackground(true);
    // Placed before it is shown, because the follower ignores moves and resizes of the tabs while
    // the insert is hidden. Showing it then makes the follower hide the plan buttons.
    placeScreenInsertOverPlans();
    insert->show();
    insert->raise();
}

// Makes w a child filling host, and may be called again for the same pair: the parent, the layout
// and the layout entry are each added just when absent. Changing the parent hides a widget in Qt,
// so the caller has to show w afterwards.
void dockIntoPanel(QWidget* host, QWidget* w) {
    if (w->parentWidget() != host)
        w->setParent(host, Qt::Widget);
    if (!host->layout()) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    if (host->layout()->indexOf(w) < 0)
        host->layout()->addWidget(w);
    // Sized at once, since the layout would otherwise do it at a later turn of the event loop.
    w->setGeometry(host->rect());
}

// The button's Tag is the mode flag: nonzero means a chosen picture replaces the current plan's
// instead of making a new plan. Without the details window the answer is false.
bool replacePlanImageMode() {
    return fmPlanTabDetails && fmPlanTabDetails->btReplacePlanImage &&
           fmPlanTabDetails->btReplacePlanImage->Tag != 0;
}

// Needs puNewTabImage and the items used as anchors to exist already. Two items inserted before
// the same anchor keep their call order, so the PDF entry stands above the graphic file entry.
void TfmMainForm::buildPictureSourceControls() {
    // The plan page builder made the menu with the existing-plan, no-picture and help items; the
    // file sources and Cancel go in their places around them.
    auto insertItem = [this](TMenuItem*& item, const char* name, const QString& caption,
                             QAction* before) {
        item = new TMenuItem(caption, puNewTabImage);
        item->setObjectName(name);
        puNewTabImage->insertAction(before, item);
    };
    insertItem(puSelectImageFromPDFDocument, "puSelectImageFromPDFDocument",
               "Get Plan Image from PDF Document", puGetPlanImagefromanExistingPlan);
    insertItem(puSelectImageFromGraphicFile, "puSelectImageFromGraphicFile",
               "Get Plan Image from an Existing Graphic File (JPG/PNG/GIF/BMP/TIF) ",
               puGetPlanImagefromanExistingPlan);
    insertItem(upGetPlanImagefromanotherApplicationWindow1,
               "upGetPlanImagefromanotherApplicationWindow1",
               "Get Plan Image from another Application Window", puNoImageForNewTab);
    insertItem(puCancelNewTab, "puCancelNewTab", "Cancel", puHelpwithAddingaNewPlan1);
    puExistingPlans = new TPopupMenu(this);
    puExistingPlans->setObjectName("puExistingPlans");
    puGetPlanImagefromanExistingPlan->setMenu(puExistingPlans);
    puGetPlanImagefromanExistingPlan->setVisible(true);
    puHelpwithAddingaNewPlan1->setVisible(true);

    connect(puNewTabImage, &QMenu::aboutToShow, this, &TfmMainForm::puNewTabImagePopup);
    connect(puSelectImageFromPDFDocument, &QAction::triggered, this,
            &TfmMainForm::puSelectImageFromPDFDocumentClick);
    connect(puSelectImageFromGraphicFile, &QAction::triggered, this,
            &TfmMainForm::puSelectImageFromGraphicFileClick);
    connect(upGetPlanImagefromanotherApplicationWindow1, &QAction::triggered, this,
            &TfmMainForm::upGetPlanImagefromanotherApplicationWindow1Click);
    connect(puHelpwithAddingaNewPlan1, &QAction::triggered, this,
            &TfmMainForm::puHelpwithAddingaNewPlan1Click);
}

// ------------------------------------------------------------------------------------ the menu

void TfmMainForm::puNewTabImagePopup() {
    if (fmPlanTabDetails)
        fmPlanTabDetails->hide();
    // Disabled until rows are found, so a project without plans shows the entry greyed and the
    // early return leaves it so.
    puGetPlanImagefromanExistingPlan->setEnabled(false);
    if (vtPlanDetails->recordCount() < 1)
        return;
    // actions() returns a list of its own, so removing entries does not disturb the loop.
    // deleteLater keeps the old items alive until control is back in the event loop.
    for (QAction* old : puExistingPlans->actions()) {
        puExistingPlans->removeAction(old);
        old->deleteLater();
    }
    puGetPlanImagefromanExistingPlan->setEnabled(true);
    // The loop below moves the table's current row, which is the plan the user is working on, so
    // it is put back at the end.
    const int remembered = vtPlanDetails->recNo();
    vtPlanDetails->first();
    for (int i = 0; i < vtPlanDetails->recordCount(); ++i, vtPlanDetails->next()) {
        auto* plan = new TMenuItem(vtPlanDetails->asString("TabSheetCaption"), puExistingPlans);
        // The record number, not the caption, identifies the plan, so two plans with the same
        // caption stay distinct. It holds because the list is made again whenever the menu opens.
        plan->Tag = vtPlanDetails->recNo();
        puExistingPlans->addAction(plan);
        connect(plan, &QAction::triggered, this,
                [this, plan] { GetPlanImagefromanExistingPlan(plan); });
    }
    vtPlanDetails->setRecNo(remembered);
}

void TfmMainForm::puSelectImageFromPDFDocumentClick() {
    // The menu's Tag remembers the source: GetImageFromGraphicFile shows the re-extract panel for
    // 1 and hides it for 2.
    puNewTabImage->Tag = 1;
    PDFExtractOptions();
}

void TfmMainForm::puSelectImageFromGraphicFileClick() {
    puNewTabImage->Tag = 2;
    // An empty name makes it ask the user for the file.
    GetImageFromGraphicFile(QString());
}

void TfmMainForm::puHelpwithAddingaNewPlan1Click() {
    fmHelp->OpenWebsiteWindow("insights/#new-plan");
}

// Sender's Tag is the source plan's record number. All fields are copied into locals first,
// because both ways on change the current row: replacing goes back to target, and adding a plan
// makes the new row current.
void TfmMainForm::GetPlanImagefromanExistingPlan(TMenuItem* Sender) {
    const int target = vtPlanDetails->recNo();
    vtPlanDetails->setRecNo(Sender->Tag);
    const QString image = vtPlanDetails->asString("TabSheetImage");
    const QSize size(vtPlanDetails->asInteger("ImageWidth"),
                     vtPlanDetails->asInteger("ImageHeight"));
    const QPoint offset(vtPlanDetails->asInteger("HorizontalOffset"),
                        vtPlanDetails->asInteger("VerticalOffset"));
    const QString zoom = vtPlanDetails->asString("ImageZoom");
    const QPoint topLeft(vtPlanDetails->asInteger("CornerTLX"),
                         vtPlanDetails->asInteger("CornerTLY"));
    const QPoint bottomRight(vtPlanDetails->asInteger("CornerBRX"),
                             vtPlanDetails->asInteger("CornerBRY"));
    const QPoint legend(vtPlanDetails->asInteger("LegendTLX"),
                        vtPlanDetails->asInteger("LegendTLY"));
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
        btNameTabClick();
        return;
    }
    // The same rule as opening a project: a stored name stays inside the plan image folder.
    const QString file = planPicturePath(planImageFolder(), image);
    AddPlanTab(PlanRow{.TabSheetNumber = pcPlans->Tag,
                       .TabSheetCaption = "New Plan",
                       .ImageWidth = size.width(),
                       .ImageHeight = size.height(),
                       .HorizontalOffset = offset.x(),
                       .VerticalOffset = offset.y(),
                       .ImageZoom = zoom},
               file, true);
    // The new plan's row is current: it takes the other plan's frame and legend place.
    vtPlanDetails->edit();
    // These six fields are not part of the PlanRow passed above, so they are written in a second
    // edit.
    vtPlanDetails->setValue("CornerTLX", topLeft.x());
    vtPlanDetails->setValue("CornerTLY", topLeft.y());
    vtPlanDetails->setValue("CornerBRX", bottomRight.x());
    vtPlanDetails->setValue("CornerBRY", bottomRight.y());
    vtPlanDetails->setValue("LegendTLX", legend.x());
    vtPlanDetails->setValue("LegendTLY", legend.y());
    vtPlanDetails->post();
    // The row and the page's items hold these positions separately, so the three handles are moved
    // to match what was just stored.
    if (PlanPage* page = ActivePlanPage()) {
        page->moveItem("ExportTopLeft", topLeft);
        page->moveItem("ExportBottomRight", bottomRight);
        page->moveItem("LegendCorner", legend);
    }
}

// ---------------------------------------------------------------- opening the import editor

void TfmMainForm::HidePaletteAndToolbarForPictureImport() {
    // A second call during an import must not record again: with the floating selector already
    // hidden it would note false, and the docked panel would come up afterwards in its place.
    if (PictureImportHidden.active)
        return;
    PictureImportHidden.active = true;
    // True means the floating selector was in use, false the docked plComponents; the toolbar flag
    // below tells floatingToolbar() from plButtons in the same way.
    PictureImportHidden.selector = fmComponentSelector && fmComponentSelector->isVisible();
    QWidget* toolbar = floatingToolbar();
    PictureImportHidden.toolbar = toolbar && toolbar->isVisible();
    if (PictureImportHidden.selector)
        fmComponentSelector->hide();
    else
        plComponents->hide();
    if (PictureImportHidden.toolbar)
        toolbar->hide();
    else
        plButtons->hide();
}

void TfmMainForm::ShowPaletteAndToolbarAfterPictureImport() {
    if (PictureImportHidden.selector)
        fmComponentSelector->show();
    else
        plComponents->show();
    if (PictureImportHidden.toolbar)
        floatingToolbar()->show();
    else
        plButtons->show();
    // Clears active as well, so the next import records the state afresh.
    PictureImportHidden = {};
    // Undoes the disabling at the end of GetImageFromGraphicFile; keep the two panel lists alike,
    // or a panel stays disabled after the import.
    for (QWidget* panel : {static_cast<QWidget*>(plButtons), static_cast<QWidget*>(plComponents),
                           static_cast<QWidget*>(plMouseActivatedComponenetSuiteVisibilityLeft),
                           static_cast<QWidget*>(plMouseActivatedComponenetSuiteVisibilityRight)})
        panel->setEnabled(true);
}

// "#" does nothing, an empty name opens the file dialog, and any other name is read directly.
void TfmMainForm::GetImageFromGraphicFile(const QString& FileName) {
    if (FileName == "#")
        return;
    QString file = FileName;
    if (file.isEmpty()) {
        odPlanFile.Filter = "JPG/PNG/GIF/BMP/TIF files|*.jpg;*.png;*.gif;*.bmp;*.tif";
        // The file of the dialog's last use stays filled in.
        const QString chosen = Dialogs::openFile(QString(), odPlanFile.FileName, odPlanFile.Filter);
        // A cancelled dialog leaves the remembered FileName alone, and file stays empty, which
        // ends the import before anything is hidden.
        if (!chosen.isEmpty())
            file = odPlanFile.FileName = chosen;
        if (file.isEmpty())
            return;
    }
    // Read first: a file that is no picture is reported while the main window is as it was.
    QString error;
    const QImage picture = picture_editing::loadPicture(file, &error);
    if (picture.isNull()) {
        Dialogs::message(MsgKind::Error, "Image file : " + nativePath(file) +
                                             "\n\ncannot be read as a picture (" + error + ")");
        return;
    }
    // A file cut short still decodes, its missing rows filled in: the user is told before using it.
    if (pictureFileCutShort(file))
        Dialogs::message(MsgKind::Warning,
                         "Image file : " + nativePath(file) +
                             "\n\nends before its picture does (the file is incomplete): the "
                             "missing part shows grey or black.",
                         mbOK);
    TfmScreenCapture* editor = fmScreenCapture;
    editor->SourceFileName = file;
    HidePaletteAndToolbarForPictureImport();
    editor->plReExtractImage->setVisible(puNewTabImage->Tag == 1);

    // The insert gets its full size before the editor is docked and shown, since the scroll
    // positions further down depend on the size of the preview box.
    coverPlanAreaWithScreenInsert();
    editor->DockInto(plScreenInsert);
    editor->show();
    // RGB32 has no alpha channel, so the preview works on opaque 32-bit pixels whatever the file
    // held.
    editor->ShowPreview(picture.convertToFormat(QImage::Format_RGB32));

    // A view centre remembered across a re-extraction, in percent of the picture's shown size
    // (the scroll range of the box).
    QScrollBar* h = editor->sbFilePreView->horizontalScrollBar();
    QScrollBar* v = editor->sbFilePreView->verticalScrollBar();
    // The percentages refer to the preview as shown, so this is read after ShowPreview. With "50",
    // a picture 2000 wide and a box 800 wide, the bar goes to 1000 - 400 = 600. With "10" the sum
    // is 200 - 400 = -200, which the scroll bar clamps to its minimum.
    const QSize range = editor->imFilePreView->size();
    if (editor->lbScreenCentreX->text() != "0")
        h->setValue(
            int(std::floor(editor->lbScreenCentreX->text().toDouble() * range.width() / 100)) -
            editor->sbFilePreView->width() / 2);
    if (editor->lbScreenCentreY->text() != "0")
        v->setValue(
            int(std::floor(editor->lbScreenCentreY->text().toDouble() * range.height() / 100)) -
            editor->sbFilePreView->height() / 2);
    // "0" stands for no remembered centre, so a centre is used once and does not shift the next
    // picture.
    editor->lbScreenCentreX->setText("0");
    editor->lbScreenCentreY->setText("0");

    // A hidden widget keeps its width, so the palette's share is taken off even though it is
    // hidden now: 1600 less a palette of 200 gives 1400.
    editor->lbPlanViewWidth->setText(
        QString::number(tsProjectDetails->width() - plComponents->width()));
    editor->lbPlanViewHeight->setText(QString::number(tsProjectDetails->height()));

    // The editor is one lasting window, so whatever an earlier import left shown, enabled or
    // tagged is set back here.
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

    // Disabled as well as hidden; ShowPaletteAndToolbarAfterPictureImport enables the same four
    // again.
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
    // A new plan gets its row and page from AddPlanTab. Otherwise the current row is overwritten,
    // so the plan to change must be current when this is called.
    if (mode == PlanPictureHandOver::NewPlan) {
        AddPlanTab(PlanRow{.TabSheetCaption = "New Plan",
                           .ImageWidth = size.width(),
                           .ImageHeight = size.height(),
                           .ImageZoom = "0"},
                   pictureFile, true);
        if (btViewLegend->Tag == 1)
            CompileTabLegend();
        // The new plan's details window opens in the main window's bottom-right corner.
        showPlanDetailsWindow(this);
        return;
    }
    vtPlanDetails->edit();
    // The row stores the bare file name without its folder; GetPlanImagefromanExistingPlan joins
    // such a name to the plan image folder again.
    vtPlanDetails->setValue("TabSheetImage", extractFileName(pictureFile));
    vtPlanDetails->setValue("ImageWidth", size.width());
    vtPlanDetails->setValue("ImageHeight", size.height());
    // The picture is drawn at (0, 0) below, so offsets left from the former picture must not stay
    // in the row.
    vtPlanDetails->setValue("HorizontalOffset", 0);
    vtPlanDetails->setValue("VerticalOffset", 0);
    vtPlanDetails->setValue("ImageZoom", "100%");
    vtPlanDetails->setValue("LegendPosition", 0);
    vtPlanDetails->setValue("LegendColumns", 1);
    vtPlanDetails->post();
    // The active page shows the new picture at once, at its stored size.
    if (PlanPage* page = ActivePlanPage()) {
        QImage picture = picture_editing::loadPicture(pictureFile);
        // scaled() ignores the aspect ratio by default, so the result has exactly the stored size:
        // a 2000 x 1000 file stored as 1000 x 800 is stretched to that.
        if (!picture.isNull() && picture.size() != size)
            picture = picture.scaled(size);
        page->planImage()->move(0, 0);
        page->setPlanPicture(picture, QPoint(0, 0));
        // Brings the scrollable area up to date now rather than at the page's own delayed update.
        page->updateScrollRange();
    }
    if (btViewLegend->Tag == 1)
        CompileTabLegend();
    RegisterProjectDataChange(20);
}
