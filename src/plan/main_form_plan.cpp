// The plan controls of the main window and the building of a plan page (AddPlanTab): its row, its
// page and scroll box, its scaled picture, its surface, its line ends and components, its frame
// handles and legend corner.
#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/paths.h"
#include "plan/fm_screen_capture.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_picture_file.h"
#include "plan/plan_pictures.h"
#include "plan/plan_wheel_hook.h"
#include "platform/dialogs/dialogs.h"
#include "project/fm_wait_for_load.h"
#include "shell/fm_component_view.h"
#include "shell/fm_tool_button_undock.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QTimer>

namespace {

// Tells a tab change made by the user (mouse or keys on the tabs) from one made by the program:
// only the first runs the tab-change handling.
class PlanTabInput : public QObject {
public:
    PlanTabInput(TfmMainForm* form, TPageControl* tabs) : QObject(tabs), form_(form) {
        tabs->installEventFilter(this);
        tabs->tabBar()->installEventFilter(this);
        connect(tabs, &QTabWidget::currentChanged, this, [this] {
            if (userInput_ == 0)
                return;
            form_->pcPlansChanging();
            form_->pcPlansChange();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            // The change happens while this event is handled; the mark goes with it.
            ++userInput_;
            QTimer::singleShot(0, this, [this] { --userInput_; });
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfmMainForm* form_;
    int userInput_ = 0;
};

// The floating toolbar's copy of a main toolbar button, when it has one.
QWidget* floatingCopy(const QWidget* button) {
    if (!fmToolButtonUndock || !button)
        return nullptr;
    return fmToolButtonUndock->findChild<QWidget*>(button->objectName());
}

// The picture editor's use-whole-image flag (its button's Tag), when the editor has the button.
TButton* useWholeImageButton() {
    if (!fmScreenCapture)
        return nullptr;
    return dynamic_cast<TButton*>(fmScreenCapture->findChild<QPushButton*>("btUseWholeImage"));
}

} // namespace

void TfmMainForm::buildPlanControls() {
    auto addButton = [this](TButton*& button, const char* name, const QString& caption,
                            const QString& hint) {
        button = new TButton(plButtons);
        plButtons->layout()->addWidget(button);
        button->setObjectName(name);
        button->setText(caption);
        button->setToolTip(hint);
    };
    addButton(btNewPlan, "btNewPlan", "New Plan", "Add a New Plan");
    addButton(btNameTab, "btNameTab", "Plan Details", "Edit Plan Details");
    addButton(btDeletePlanTab, "btDeletePlanTab", "Delete Plan", "Delete Plan");
    addButton(btReplicatePlanTab, "btReplicatePlanTab", "Copy Move",
              "Copy Plan and Selected Components");
    addButton(btViewGrid, "btViewGrid", "Grid On/Off", "Show / Hide Plan Grid");
    addButton(btViewLegend, "btViewLegend", "Legend Menu", "Show / Hide Plan Legend");
    addButton(btPlanFrameMenu, "btPlanFrameMenu", "Plan Frame", "Memu of Plan Frame options");
    addButton(btLineDraw, "btLineDraw", "Lines++ On/Off",
              "Line and Rectangle Drawing / Text Labels / Images - On / Off");
    addButton(btPrintPlanTab, "btPrintPlanTab", "Print Plan", "Print Plan");
    addButton(btExport, "btExport", "Export PDFJPG", "Save to PDF File");
    // Commands whose windows are not built yet stay out of sight rather than do nothing.
    btLineDraw->hide();
    connect(btPrintPlanTab, &QPushButton::clicked, this, [this] { btPrintPlanTabClick(); });
    for (TButton* b : {btNameTab, btDeletePlanTab, btReplicatePlanTab, btViewGrid, btViewLegend,
                       btPlanFrameMenu, btLineDraw, btPrintPlanTab, btExport})
        b->setEnabled(false);

    plPlanButtons = new TPanel(this);
    plPlanButtons->setObjectName("plPlanButtons");
    plPlanButtons->setGeometry(0, 0, 146, 22);
    btAddPlan = new TButton(plPlanButtons);
    btAddPlan->setObjectName("btAddPlan");
    btAddPlan->setText("+");
    btAddPlan->setToolTip("Add a New Plan");
    QFont bold = btAddPlan->font();
    bold.setBold(true);
    btAddPlan->setFont(bold);
    btAddPlan->setGeometry(0, 0, 25, 22);
    btPlanZoomIn = new TButton(plPlanButtons);
    btPlanZoomIn->setObjectName("btPlanZoomIn");
    btPlanZoomIn->setText("Zoom In");
    btPlanZoomIn->setGeometry(27, 0, 60, 22);
    btPlanZoomOut = new TButton(plPlanButtons);
    btPlanZoomOut->setObjectName("btPlanZoomOut");
    btPlanZoomOut->setText("Zoom Out");
    btPlanZoomOut->setGeometry(86, 0, 60, 22);
    // A size smaller than the window's, so both captions fit their 60 pixels.
    for (TButton* zoom : {btPlanZoomIn, btPlanZoomOut}) {
        QFont small = zoom->font();
        small.setPixelSize(10);
        zoom->setFont(small);
    }
    btPlanZoomIn->setEnabled(false);
    btPlanZoomOut->setEnabled(false);
    lbSetWidthReference = new TLabel("W", this);
    lbSetWidthReference->setObjectName("lbSetWidthReference");
    lbSetWidthReference->adjustSize();
    lbSetWidthReference->hide();

    tsPrintImage = new TTabSheet(this);
    tsPrintImage->hide();
    tsPrintImage->setObjectName("tsPrintImage");
    imPrintImage = new TImage(tsPrintImage);
    imPrintImage->setObjectName("imPrintImage");
    imPrintImage->setStretch(true);
    imPrintImage->setProportional(true);
    plScreenInsert = new TPanel(this);
    plScreenInsert->hide();
    plScreenInsert->setObjectName("plScreenInsert");
    plComponentLegend = new TPanel(this);
    plComponentLegend->hide();
    plComponentLegend->setObjectName("plComponentLegend");
    plComponentLegend->resize(LegendPanelWidth, 200);
    lbLegendTitle = new TLabel(this);
    lbLegendTitle->hide();
    lbLegendTitle->setObjectName("lbLegendTitle");
    lbLineEndToDelete = new TLabel(this);
    lbLineEndToDelete->hide();
    lbLineEndToDelete->setObjectName("lbLineEndToDelete");
    // The ends to delete (a scratch list), and the undo list of the last line connection.
    vtLinesToDelete = new VirtualTable("vtLinesToDelete", this);
    vtLinesToDelete->addField("LineTag", FieldType::Integer);
    vtLinesToDelete->addField("Confirm", FieldType::String, 1);
    vtLinesToDelete->setIndexFieldNames("LineTag");
    ImImageWorkspace = new TImage(this);
    ImImageWorkspace->hide();
    ImImageWorkspace->setObjectName("ImImageWorkspace");
    imLineEnds = new TImage(this);
    imLineEnds->hide();
    imLineEnds->setObjectName("imLineEnds");
    imLineEnds->setPicture(lineEndPicture());
    imLineEnds->resize(16, 16);
    lbLinetHint = new TLabel(this);
    lbLinetHint->hide();
    lbLinetHint->setObjectName("lbLinetHint");
    lbLinetHint->setText("Right Click to Delete, Drag and Drop to Move");

    puNewTabImage = new TPopupMenu(this);
    puNewTabImage->setObjectName("puNewTabImage");
    auto addItem = [this](TMenuItem*& item, const char* name, const QString& caption) {
        item = new TMenuItem(caption, puNewTabImage);
        item->setObjectName(name);
        puNewTabImage->addAction(item);
    };
    addItem(puGetPlanImagefromanExistingPlan, "puGetPlanImagefromanExistingPlan",
            "Get Plan Image from an Existing Plan");
    addItem(puNoImageForNewTab, "puNoImageForNewTab", "Add Plan with No Image");
    addItem(puHelpwithAddingaNewPlan1, "puHelpwithAddingaNewPlan1",
            "Help with Creating a New Plan");
    // The picture sources of another plan and the help come with their own windows.
    puGetPlanImagefromanExistingPlan->setVisible(false);
    puHelpwithAddingaNewPlan1->setVisible(false);

    aeMouseWheel = new PlanWheelHook(this);
    qApp->installEventFilter(aeMouseWheel);
    PlanPage::setSurfacePainter(
        [](PlanPage& page, QPainter& canvas) { fmMainForm->GridImageRepaint(page, canvas); });
    PlanPage::setSurfaceHoverHook([](PlanPage&, bool entered) {
        if (fmMainForm && fmMainForm->aeMouseWheel)
            fmMainForm->aeMouseWheel->Tag = entered ? 1 : 0;
    });

    connect(btNewPlan, &QPushButton::clicked, this, &TfmMainForm::btNewPlanClick);
    connect(btAddPlan, &QPushButton::clicked, this, &TfmMainForm::btAddPlanClick);
    connect(btNameTab, &QPushButton::clicked, this, &TfmMainForm::btNameTabClick);
    connect(btDeletePlanTab, &QPushButton::clicked, this, &TfmMainForm::btDeletePlanTabClick);
    connect(btViewGrid, &QPushButton::clicked, this, &TfmMainForm::btViewGridClick);
    connect(btPlanZoomIn, &QPushButton::clicked, this, &TfmMainForm::btPlanZoomInClick);
    connect(btPlanZoomOut, &QPushButton::clicked, this, &TfmMainForm::btPlanZoomOutClick);
    connect(btReplicatePlanTab, &QPushButton::clicked, this, &TfmMainForm::btReplicatePlanTabClick);
    connect(puNoImageForNewTab, &QAction::triggered, this, &TfmMainForm::puNoImageForNewTabClick);
    new PlanTabInput(this, pcPlans);
    buildPlanFrameControls();
    buildPlanLegendControls();
}

PlanPage* TfmMainForm::ActivePlanPage() const {
    return dynamic_cast<PlanPage*>(pcPlans->currentWidget());
}

PlanPage* TfmMainForm::PlanPageOf(int TabNumber) const {
    for (int i = 1; i < pcPlans->count(); ++i)
        if (auto* page = dynamic_cast<PlanPage*>(pcPlans->widget(i));
            page && page->Tag == TabNumber)
            return page;
    return nullptr;
}

void TfmMainForm::SetPlanTool(PlanTool* tool) {
    planTool = tool;
    for (int i = 1; i < pcPlans->count(); ++i)
        if (auto* page = dynamic_cast<PlanPage*>(pcPlans->widget(i)))
            page->setTool(tool);
}

void TfmMainForm::setActivePlanPageQuietly(QWidget* page) {
    pcPlans->setCurrentWidget(page);
}

void TfmMainForm::SmoothResizeBitmap(QImage& abmp, int NuWidth, int NuHeight) {
    abmp = smoothResized(abmp, NuWidth, NuHeight);
}

void TfmMainForm::CropBitmap(const QImage& SourceBitmap, QImage& DestimnationBitMap, int X, int Y,
                             int W, int H) {
    DestimnationBitMap = cropped(SourceBitmap, X, Y, W, H);
}

void TfmMainForm::AddPlanTab(const QString& TabCaption, const QString& TabImageFileName,
                             int ImageWidth, int ImageHeight, int HorizontalOffset,
                             int VerticalOffset, const QString& ImageZoom, bool AddRecord,
                             int TabNumber) {
    VirtualTable& plans = *vtPlanDetails;
    // 1. The row.
    if (AddRecord) {
        TButton* wholeImage = useWholeImageButton();
        const PlanHandlePositions handles = newPlanHandlePositions(
            ImageWidth, ImageHeight, LegendPanelWidth, wholeImage && wholeImage->Tag == 1);
        plans.append();
        plans.setValue("TabSheetNumber", pcPlans->Tag);
        plans.setValue("PageNumber", pcPlans->Tag);
        pcPlans->Tag += 1;
        plans.setValue("TabSheetCaption", TabCaption);
        plans.setValue("TabSheetImage", planPictureFileName(TabImageFileName));
        plans.setValue("RefreshImage", false);
        plans.setValue("ImageWidth", ImageWidth);
        plans.setValue("ImageHeight", ImageHeight);
        plans.setValue("HorizontalOffset", HorizontalOffset);
        plans.setValue("VerticalOffset", VerticalOffset);
        plans.setValue("ImageZoom", ImageZoom);
        plans.setValue("LegendPosition", 0);
        plans.setValue("LegendColumns", 1);
        plans.setValue("LegendFontSize", 9);
        plans.setValue("CornerTLX", handles.CornerTLX);
        plans.setValue("CornerTLY", handles.CornerTLY);
        plans.setValue("CornerBRX", handles.CornerBRX);
        plans.setValue("CornerBRY", handles.CornerBRY);
        plans.setValue("LegendTLX", handles.LegendTLX);
        plans.setValue("LegendTLY", handles.LegendTLY);
        plans.setValue("FrameState", QString());
        plans.setValue("MeasurementMtrs", 0.0);
        plans.post();
        if (wholeImage)
            wholeImage->Tag = 0;
    } else if (!plans.locate("TabSheetNumber", TabNumber)) {
        return;
    }
    const int n = plans.asInteger("TabSheetNumber");
    const QString caption = plans.asString("TabSheetCaption");

    // 2. and 3. The page with its scroll box, added last and made active.
    auto* page = new PlanPage(n);
    page->setAttribute(Qt::WA_StaticContents);
    pcPlans->addTab(page, caption);
    setActivePlanPageQuietly(page);
    PositionAddPlanButton();
    PlanPageBuildScope building(*page);

    // 4. The picture, scaled by the row's sizes and zoom.
    QGuiApplication::setOverrideCursor(Qt::DragMoveCursor);
    QImage working;
    const QSize stored(plans.asInteger("ImageWidth"), plans.asInteger("ImageHeight"));
    // A picture that could not be read has no size to give the row: the stored one stays.
    bool pictureRead = true;
    if (TabImageFileName.isEmpty()) {
        working = whiteSpacePicture();
    } else {
        const PlanPictureLoad loaded = loadPlanPicture(TabImageFileName);
        if (loaded.ok()) {
            working = loaded.image;
        } else {
            Dialogs::message(MsgKind::Warning,
                             planPictureFailureText(loaded, TabImageFileName, caption), mbOK);
            // The page is built all the same, on an empty picture of the stored size; a stored
            // size too large to show is refused below, before anything of that size is made.
            pictureRead = false;
            const QSize standIn = stored.isEmpty() ? QSize(25, 25) : stored;
            if (!planPictureTooLarge(standIn))
                working = QImage(standIn, QImage::Format_RGB32);
            if (working.isNull())
                working = whiteSpacePicture();
            working.fill(Qt::white);
        }
    }
    if (pictureRead &&
        (plans.asInteger("ImageWidth") == 0 || plans.asInteger("ImageHeight") == 0)) {
        plans.edit();
        plans.setValue("ImageWidth", working.width());
        plans.setValue("ImageHeight", working.height());
        plans.post();
    }
    const double f = planZoomFactor(plans.asString("ImageZoom"));
    const int rowWidth = plans.asInteger("ImageWidth");
    const int rowHeight = plans.asInteger("ImageHeight");
    if (rowWidth != 0 && rowHeight != 0) {
        const QSize target(zoomedLength(rowWidth, f), zoomedLength(rowHeight, f));
        if (planPictureTooLarge(target)) {
            Dialogs::message(MsgKind::Warning,
                             planPictureTooLargeText(target, TabImageFileName, caption), mbOK);
            working = whiteSpacePicture();
        } else {
            SmoothResizeBitmap(working, target.width(), target.height());
        }
    }
    // 5. The plan picture control.
    page->setPlanPicture(working, QPoint(HorizontalOffset, VerticalOffset));
    working = QImage();
    QGuiApplication::restoreOverrideCursor();

    // 6. The mouse surface over the picture.
    page->surface()->raise();
    page->setTool(planTool);

    int& progress = fmWaitForLoad->lbComponentProgress->Tag;
    // 7. The line ends, hidden until line drawing shows them.
    VirtualTable& lines = *vtPlacedLines;
    if (!lines.isEmpty() && lines.locate("TabLocationTag", n)) {
        const QImage lineEnd = imLineEnds->picture();
        for (; !lines.eof(); lines.next()) {
            ++progress;
            if (lines.asInteger("TabLocationTag") != n || lines.asBoolean("Relocate"))
                continue;
            PlanItemSetup setup;
            setup.name = lines.asString("Name");
            setup.tag = lines.asInteger("LineTag");
            setup.pos = QPoint(lines.asInteger("LocationX"), lines.asInteger("LocationY"));
            setup.size = imLineEnds->size();
            setup.picture = lineEnd;
            setup.hint = lbLinetHint->text();
            setup.visible = false;
            page->addItem(setup);
        }
    }

    // 8. The placed components.
    VirtualTable& comps = *vtPlacedComponents;
    comps.setIndexFieldNames("TabLocationTag");
    int missing = 0;
    const bool hints = componentHintsShown();
    refreshComponentSymbols();
    if (!comps.isEmpty() && comps.locate("TabLocationTag", n)) {
        for (; !comps.eof() && comps.asInteger("TabLocationTag") == n; comps.next()) {
            ++progress;
            if (comps.asBoolean("Relocate"))
                continue;
            comps.edit();
            QImage picture;
            const int typeId = comps.asInteger("ComponentTypeID");
            if (vtComponents->locate("ComponentTypeID", typeId)) {
                const int glyphSize = vtComponents->asInteger("GlyphSize");
                const QString glyphFile = vtComponents->asString("GlyphImageFile");
                picture = placedComponentSymbol(glyphFile, glyphSize);
                const bool ownSymbol = glyphSize > 0 && !componentSymbolFile(glyphFile).isNull();
                comps.setValue("GlyphSize", ownSymbol ? glyphSize : 16);
            } else if (typeId == acComponentLabel) {
                comps.setValue("GlyphSize", 20);
                const QString name = comps.asString("Name");
                if (lines.locate("ComponentLink", name))
                    picture = componentLabelPicture(
                        lines.asString("MemoText"), lines.asString("TextFontName"),
                        lines.asInteger("TextFontSize"), lines.asInteger("LineColour"),
                        lines.asInteger("LineWidth"), lines.asInteger("LineStyle"));
                else
                    picture = componentLabelPicture(QString(), QString(), 10, 0, 1, 0);
            } else {
                comps.setValue("ComponentTypeID", 0);
                picture = defaultComponentSymbol();
                comps.setValue("GlyphSize", 16);
                ++missing;
            }
            picture = turnedForRotation(picture, comps.asInteger("IconRotation"));
            PlanItemSetup setup;
            setup.name = comps.asString("Name");
            setup.tag = comps.asInteger("ComponentTag");
            setup.pos = QPoint(comps.asInteger("LocationX"), comps.asInteger("LocationY"));
            setup.picture = picture;
            if (hints)
                setup.hint = comps.asString("ComponentDescription");
            page->addItem(setup);
            comps.post();
        }
    }

    // 9. The frame handles and the legend corner, over everything.
    const struct {
        const char* name;
        QImage picture;
        const char* x;
        const char* y;
        int tag;
        const char* hint;
    } handles[] = {
        {"ExportTopLeft", exportCornerTLPicture(), "CornerTLX", "CornerTLY", -1,
         "Top Left of Plan Frame\nDrag or Rt Click for menu"},
        {"ExportBottomRight", exportCornerBRPicture(), "CornerBRX", "CornerBRY", -2,
         "Bottom Right of Plan Frame\nDrag or Rt Click for menu"},
        {"LegendCorner", legendCornerPicture(), "LegendTLX", "LegendTLY", -3,
         "Drag legend into position\nor Rt Click for menu"},
    };
    plans.locate("TabSheetNumber", n);
    for (const auto& h : handles) {
        PlanItemSetup setup;
        setup.name = h.name;
        setup.tag = h.tag;
        setup.pos = QPoint(plans.asInteger(h.x), plans.asInteger(h.y));
        setup.size = QSize(25, 25);
        setup.picture = h.picture;
        setup.hint = h.hint;
        page->addItem(setup);
    }

    // 10. One warning for the components whose type is gone.
    if (missing > 0)
        Dialogs::message(MsgKind::Warning,
                         "Plan : " + caption + "\n\n" + QString::number(missing) +
                             " components could not be found in the current component suite." +
                             "\n\nThese will be shown using the Default Image Icon and will not "
                             "appear on the Plan Legend.",
                         mbOK);
    // 11. to 13. The bill of materials is computed once at the end while a project is read.
    RegisterProjectDataChange(13, 100);
    UpdateCircuitCounters();
    if (btFindAProject->Tag != 1) // a project being read is calculated once at its end
        CalculateProjectBOM();

    // 14. The plan commands.
    for (QWidget* command : std::initializer_list<QWidget*>{
             btNameTab, btExport, btPrintPlanTab, btNewPlan, btDeletePlanTab, btViewGrid,
             btViewLegend, btPlanFrameMenu, btLineDraw, btReplicatePlanTab}) {
        command->setEnabled(true);
        if (QWidget* copy = floatingCopy(command))
            copy->setEnabled(true);
    }
    plPlanButtons->setEnabled(true);
    plans.locate("TabSheetNumber", n);
}
