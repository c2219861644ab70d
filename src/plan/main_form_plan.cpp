// The plan controls of the main window and the building of a plan page (AddPlanTab): its row, its
// page and scroll box, its scaled picture, its surface, its line ends and components, its frame
// handles and legend corner.
#include "cabling/circuit_counters.h"
#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/paths.h"
#include "model/project_rows.h"
#include "plan/component_glyphs.h"
#include "plan/fm_screen_capture.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_picture_file.h"
#include "plan/plan_pictures.h"
#include "plan/plan_wheel_hook.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "project/change_tally.h"
#include "project/fm_wait_for_load.h"
#include "services/main_window_face.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

// Tells a tab change made by the user (mouse or keys on the tabs) from one made by the program:
// only the first runs the tab-change handling.
class PlanTabInput : public QObject {
public:
    PlanTabInput(TfmMainForm* form, TPageControl* tabs) : QObject(tabs), form_(form), tabs_(tabs) {
        tabs->installEventFilter(this);
        tabs->tabBar()->installEventFilter(this);
        form->installEventFilter(this);
        // A click on a tab gives the tab bar the focus, where the arrows turn the plans.
        tabs->tabBar()->setFocusPolicy(Qt::StrongFocus);
        connect(tabs, &QTabWidget::currentChanged, this, [this] {
            if (userInput_ == 0)
                return;
            form_->pcPlansChanging();
            form_->pcPlansChange();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp that no control of the main window
        // took turn the plan tabs, wherever the focus is; the tabs turn them as they do inside.
        if (watched == form_) {
            if (event->type() != QEvent::KeyPress)
                return QObject::eventFilter(watched, event);
            const int step = tabStep(static_cast<QKeyEvent*>(event));
            if (step == 0 || tabs_->count() < 2)
                return QObject::eventFilter(watched, event);
            markUserInput();
            tabs_->setCurrentIndex((tabs_->currentIndex() + step + tabs_->count()) %
                                   tabs_->count());
            return true;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            markUserInput();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The change happens while the event is handled; the mark goes with it.
    void markUserInput() {
        ++userInput_;
        QTimer::singleShot(0, this, [this] { --userInput_; });
    }

    // +1 for the next plan tab, -1 for the one before, 0 for a key that turns none.
    static int tabStep(const QKeyEvent* key) {
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier)))
            return 0;
        const bool shift = mods & Qt::ShiftModifier;
        switch (key->key()) {
        case Qt::Key_Tab:
            return shift ? -1 : 1;
        case Qt::Key_Backtab:
            return -1;
        case Qt::Key_PageDown:
            return shift ? 0 : 1;
        case Qt::Key_PageUp:
            return shift ? 0 : -1;
        default:
            return 0;
        }
    }

    TfmMainForm* form_;
    TPageControl* tabs_;
    int userInput_ = 0;
};

// The floating toolbar's copy of a main toolbar button, when it has one.
QWidget* floatingCopy(const QWidget* button) {
    return button ? floatingToolbarCopy(button->objectName()) : nullptr;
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
    // One pixel narrower than its neighbour: at 27 and 86, two 60-pixel buttons would overlap.
    btPlanZoomIn->setGeometry(27, 0, 59, 22);
    btPlanZoomOut = new TButton(plPlanButtons);
    btPlanZoomOut->setObjectName("btPlanZoomOut");
    btPlanZoomOut->setText("Zoom Out");
    btPlanZoomOut->setGeometry(86, 0, 60, 22);
    // A size smaller than the window's, so both captions fit their buttons.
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
    // A page waiting for its first showing is built as it becomes the current one, before
    // anything of the tab change reads its items.
    connect(pcPlans, &QTabWidget::currentChanged, this, [this](int index) {
        if (auto* page = dynamic_cast<PlanPage*>(pcPlans->widget(index)))
            page->ensureBuilt();
    });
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

namespace {

// A page's picture: its pixels, or, for a picture that could not be had, the size of the white
// shown in its place (no picture of that size is filled for it).
struct ScaledPlanPicture {
    QImage image;
    QSize white;
};

// The plan's picture, scaled by its row's sizes and zoom (the row's values as given). A picture
// that is missing or unreadable is warned about, unless refused says it was already, and stands
// in as white at the stored size. readSize, when given, is set to the size the file gave; origin
// is set to what the picture was made of when it comes from the file.
ScaledPlanPicture scaledPlanPicture(const QString& file, const QString& caption, QSize stored,
                                    const QString& zoom, QPoint offset, bool refused,
                                    QSize* readSize, PlanPictureOrigin* origin) {
    QImage working;
    PlanPictureStamp stamp;
    // Where the row gives the size, the result's memory is made ready while the file is read.
    std::optional<ResampleTarget> early;
    if (!file.isEmpty() && !refused && stored.width() != 0 && stored.height() != 0) {
        const double f = planZoomFactor(zoom);
        const QSize target(zoomedLength(stored.width(), f), zoomedLength(stored.height(), f));
        if (!target.isEmpty() && !planPictureTooLarge(planCanvasSize(target, offset)))
            early.emplace(target.width(), target.height(), QImage::Format_RGB32);
    }
    if (file.isEmpty()) {
        working = whiteSpacePicture();
    } else {
        const PlanPictureLoad loaded = refused ? PlanPictureLoad() : loadPlanPicture(file);
        if (loaded.ok()) {
            working = loaded.image;
            stamp = loaded.stamp;
            if (readSize)
                *readSize = working.size();
        } else {
            if (!refused)
                Dialogs::message(MsgKind::Warning, planPictureFailureText(loaded, file, caption),
                                 mbOK);
            // The page is built all the same, on an empty picture of the stored size; a stored
            // size too large to show is refused below, before anything of that size is made.
            // White scales to white: a stand-in that would be scaled is white at its shown size.
            const QSize shown = stored.width() != 0 && stored.height() != 0
                                    ? QSize(zoomedLength(stored.width(), planZoomFactor(zoom)),
                                            zoomedLength(stored.height(), planZoomFactor(zoom)))
                                    : QSize();
            const QSize standIn = stored.isEmpty() ? QSize(25, 25) : stored;
            if (shown.isValid() && !shown.isEmpty() && !planPictureTooLarge(shown))
                return {QImage(), shown};
            if (!planPictureTooLarge(standIn))
                working = QImage(standIn, QImage::Format_RGB32);
            if (working.isNull())
                working = whiteSpacePicture();
            working.fill(Qt::white);
        }
    }
    if (readSize && readSize->isValid() && (stored.width() == 0 || stored.height() == 0))
        stored = *readSize;
    const double f = planZoomFactor(zoom);
    if (stored.width() != 0 && stored.height() != 0) {
        const QSize target(zoomedLength(stored.width(), f), zoomedLength(stored.height(), f));
        // The canvas holds the blank margins of the offsets as well.
        const QSize canvas = planCanvasSize(target, offset);
        if (planPictureTooLarge(canvas)) {
            Dialogs::message(MsgKind::Warning, planPictureTooLargeText(canvas, file, caption),
                             mbOK);
            working = whiteSpacePicture();
        } else {
            // Made at 32 bits, as the page shows it, instead of 24 bits and a converted copy.
            working =
                early && !working.isNull()
                    ? smoothResized(working, *early)
                    : smoothResized(working, target.width(), target.height(), QImage::Format_RGB32);
            if (origin && !stamp.isNull())
                *origin = PlanPictureOrigin{stamp, target, QPoint()};
        }
    }
    return {working, QSize()};
}

// The positions, in the table's current order, of the rows whose integer field holds value.
QVector<int> positionsWith(const VirtualTable& t, const TableField& field, int value) {
    QVector<int> out;
    if (field.exists()) {
        // An integer field is read from its stored cells: a page's build passes over every line
        // end and component of the project for its own.
        const VirtualTable::StoredCells cells = t.storedCells(field.index());
        if (cells.type == FieldType::Integer || cells.type == FieldType::Boolean) {
            const int* rows = t.rowSlots();
            for (int p = 0, n = t.recordCount(); p < n; ++p) {
                const int slot = rows[p];
                if ((cells.nulls[slot] ? 0 : int(cells.ints[slot])) == value)
                    out.append(p);
            }
            return out;
        }
    }
    for (int p = 0, n = t.recordCount(); p < n; ++p)
        if (field.intAt(t, p) == value)
            out.append(p);
    return out;
}

// Whether a row's flag is set, read from the stored cells where the field holds integers.
bool flagAt(const VirtualTable& t, const TableField& field, int position) {
    if (field.exists()) {
        const VirtualTable::StoredCells cells = t.storedCells(field.index());
        if (cells.type == FieldType::Integer || cells.type == FieldType::Boolean) {
            const int slot = t.rowSlots()[position];
            if (cells.nulls[slot])
                return false;
            return cells.type == FieldType::Boolean ? cells.ints[slot] != 0
                                                    : int(cells.ints[slot]) != 0;
        }
    }
    return field.valueAt(t, position).toBool();
}

// The first position, in the table's current order, of a row whose integer field holds value;
// -1 when there is none.
int firstPositionWith(const VirtualTable& t, const TableField& field, int value) {
    for (int p = 0, n = t.recordCount(); p < n; ++p)
        if (field.intAt(t, p) == value)
            return p;
    return -1;
}

// The first position of each value of a field, in the table's current order: what a locate by
// that field finds first.
template <class Key, class Read> QHash<Key, int> firstPositions(const VirtualTable& t, Read read) {
    QHash<Key, int> out;
    for (int p = t.recordCount() - 1; p >= 0; --p)
        out.insert(read(p), p);
    return out;
}

// The row corrections building a plan makes to its placed components (see ComponentGlyphs).
// Only a row whose type or glyph size changes is posted. Returns how many lost their type.
int correctPlacedComponentRows(TfmMainForm& f, int plan, int& progress) {
    VirtualTable& comps = *f.vtPlacedComponents;
    const TablePassScope pass(comps);
    if (comps.indexFieldNames() != QLatin1String("TabLocationTag"))
        comps.setIndexFieldNames("TabLocationTag");
    int missing = 0;
    ComponentGlyphs glyphs(f);
    if (comps.isEmpty() || !comps.locate("TabLocationTag", plan))
        return 0;
    // The controls that show the current row follow once, after the pass.
    const ViewSignalsHeld quiet({&comps});
    const auto field = [&comps](const char* name) {
        return comps.field(comps.fieldIndex(QLatin1String(name)));
    };
    Field tab = field("TabLocationTag"), relocate = field("Relocate"),
          typeField = field("ComponentTypeID"), glyph = field("GlyphSize");
    for (; !comps.eof() && tab.asInteger() == plan; comps.next()) {
        ++progress;
        if (relocate.asBoolean())
            continue;
        const int typeId = typeField.asInteger();
        const ComponentGlyphs::Corrected corrected = glyphs.of(typeId);
        if (corrected.lost)
            ++missing;
        if (corrected.typeId == typeId && !glyph.isNull() &&
            glyph.asInteger() == corrected.glyphSize)
            continue;
        comps.edit();
        if (corrected.typeId != typeId)
            typeField.setAsInteger(corrected.typeId);
        glyph.setAsInteger(corrected.glyphSize);
        comps.post();
    }
    return missing;
}

// A page's picture and items from its rows, which it reads without moving a cursor. The picture
// is warned about unless pictureRefused says it was already.
void buildPlanPageItems(TfmMainForm& f, PlanPage& page, const QString& TabImageFileName,
                        QPoint offset, bool pictureRefused) {
    const int n = page.Tag;
    VirtualTable& plans = *f.vtPlanDetails;
    const PlanRowTable planRows(plans);
    const QVector<int> planAt = positionsWith(plans, TableField(plans, "TabSheetNumber"), n);
    if (planAt.isEmpty())
        return;
    const PlanRow plan = planRows.read(planAt.first());
    PlanPageBuildScope building(page);

    // The picture, scaled by the row's sizes and zoom. A row without a size takes the
    // picture's (the row is current while a page is built as it is added).
    QGuiApplication::setOverrideCursor(Qt::DragMoveCursor);
    QSize readSize;
    PlanPictureOrigin origin;
    ScaledPlanPicture working = scaledPlanPicture(
        TabImageFileName, plan.TabSheetCaption, QSize(plan.ImageWidth, plan.ImageHeight),
        plan.ImageZoom, offset, pictureRefused, &readSize, &origin);
    if (readSize.isValid() && (plan.ImageWidth == 0 || plan.ImageHeight == 0) &&
        plans.asInteger("TabSheetNumber") == n) {
        plans.edit();
        plans.setValue("ImageWidth", readSize.width());
        plans.setValue("ImageHeight", readSize.height());
        plans.post();
    }
    // The plan picture control. A stand-in whose margins would make a canvas too large to
    // hold (its picture already warned about) shows as white with no pixels made.
    if (working.white.isEmpty() &&
        planPictureTooLarge(planCanvasSize(working.image.size(), offset)))
        working = {QImage(), working.image.size()};
    if (working.white.isEmpty())
        page.setPlanPicture(working.image, offset);
    else
        page.setWhitePlanPicture(working.white, offset);
    working = ScaledPlanPicture();
    origin.offset = offset;
    notePlanPagePicture(n, page, origin);
    QGuiApplication::restoreOverrideCursor();

    // The mouse surface over the picture.
    page.surface()->raise();
    page.setTool(f.planTool);

    // The line ends, hidden until line drawing shows them; in the table's order.
    const VirtualTable& lines = *f.vtPlacedLines;
    const TableField lineTab(lines, "TabLocationTag"), lineRelocate(lines, "Relocate"),
        lineName(lines, "Name"), lineTag(lines, "LineTag"), lineX(lines, "LocationX"),
        lineY(lines, "LocationY");
    const QVector<int> lineAt = positionsWith(lines, lineTab, n);
    // The placed components, in the order they were added, as the plan's index holds them
    // (rows are appended, so their bookmarks follow that order).
    const VirtualTable& comps = *f.vtPlacedComponents;
    const TableField compTab(comps, "TabLocationTag"), compRelocate(comps, "Relocate"),
        compType(comps, "ComponentTypeID"), compName(comps, "Name"), compTag(comps, "ComponentTag"),
        compX(comps, "LocationX"), compY(comps, "LocationY"), compRotation(comps, "IconRotation"),
        compDescription(comps, "ComponentDescription");
    QVector<int> placed = positionsWith(comps, compTab, n);
    std::stable_sort(placed.begin(), placed.end(),
                     [&comps](int a, int b) { return comps.bookmarkAt(a) < comps.bookmarkAt(b); });
    // The line ends, the components and the three handles below: the name map is sized once.
    page.reserveItems(int(lineAt.size() + placed.size()) + 3);

    const QImage lineEnd = f.imLineEnds->picture();
    const QSize lineEndSize = f.imLineEnds->size();
    const QString lineEndHint = f.lbLinetHint->text();
    for (const int p : lineAt) {
        if (flagAt(lines, lineRelocate, p))
            continue;
        PlanItemSetup setup;
        setup.name = lineName.textAt(lines, p);
        setup.tag = lineTag.intAt(lines, p);
        setup.pos = QPoint(lineX.intAt(lines, p), lineY.intAt(lines, p));
        setup.size = lineEndSize;
        setup.picture = lineEnd;
        setup.hint = lineEndHint;
        setup.visible = false;
        page.addItem(setup);
    }

    const VirtualTable& types = *f.vtComponents;
    const TableField typeId(types, "ComponentTypeID"), typeGlyphSize(types, "GlyphSize"),
        typeGlyphFile(types, "GlyphImageFile");
    const QHash<int, int> typeAt =
        firstPositions<int>(types, [&](int p) { return typeId.intAt(types, p); });
    std::optional<QHash<QString, int>> labelAt; // the line end of each label, once asked for
    const TableField lineLink(lines, "ComponentLink");
    const bool hints = componentHintsShown();
    refreshComponentSymbols();
    for (const int p : placed) {
        if (flagAt(comps, compRelocate, p))
            continue;
        QImage picture;
        const int type = compType.intAt(comps, p);
        if (const auto found = typeAt.constFind(type); found != typeAt.constEnd()) {
            picture = placedComponentSymbol(typeGlyphFile.textAt(types, *found),
                                            typeGlyphSize.intAt(types, *found));
        } else if (type == f.acComponentLabel) {
            if (!labelAt)
                labelAt = firstPositions<QString>(
                    lines, [&](int at) { return lineLink.textAt(lines, at); });
            const auto label = labelAt->constFind(compName.textAt(comps, p));
            picture = componentLabelPictureAt(lines, label != labelAt->constEnd() ? *label : -1);
        } else {
            picture = defaultComponentSymbol();
        }
        picture = turnedForRotation(picture, compRotation.intAt(comps, p));
        PlanItemSetup setup;
        setup.name = compName.textAt(comps, p);
        setup.tag = compTag.intAt(comps, p);
        setup.pos = QPoint(compX.intAt(comps, p), compY.intAt(comps, p));
        setup.picture = picture;
        if (hints)
            setup.hint = compDescription.textAt(comps, p);
        page.addItem(setup);
    }

    // The frame handles and the legend corner, over everything.
    const struct {
        const char* name;
        QImage picture;
        int x;
        int y;
        int tag;
        const char* hint;
    } handles[] = {
        {"ExportTopLeft", exportCornerTLPicture(), plan.CornerTLX, plan.CornerTLY, -1,
         "Top Left of Plan Frame\nDrag or Rt Click for menu"},
        {"ExportBottomRight", exportCornerBRPicture(), plan.CornerBRX, plan.CornerBRY, -2,
         "Bottom Right of Plan Frame\nDrag or Rt Click for menu"},
        {"LegendCorner", legendCornerPicture(), plan.LegendTLX, plan.LegendTLY, -3,
         "Drag legend into position\nor Rt Click for menu"},
    };
    for (const auto& h : handles) {
        PlanItemSetup setup;
        setup.name = h.name;
        setup.tag = h.tag;
        setup.pos = QPoint(h.x, h.y);
        setup.size = QSize(25, 25);
        setup.picture = h.picture;
        setup.hint = h.hint;
        page.addItem(setup);
    }
}

} // namespace

void TfmMainForm::AddPlanTab(const PlanRow& plan, const QString& PictureFile, bool AddRecord) {
    VirtualTable& plans = *vtPlanDetails;
    // The plan row.
    if (AddRecord) {
        TButton* wholeImage = useWholeImageButton();
        const PlanHandlePositions handles =
            newPlanHandlePositions(plan.ImageWidth, plan.ImageHeight, LegendPanelWidth,
                                   wholeImage && wholeImage->Tag == 1);
        plans.append();
        plans.setValue("TabSheetNumber", pcPlans->Tag);
        plans.setValue("PageNumber", pcPlans->Tag);
        pcPlans->Tag += 1;
        plans.setValue("TabSheetCaption", plan.TabSheetCaption);
        plans.setValue("TabSheetImage", planPictureFileName(PictureFile));
        plans.setValue("RefreshImage", false);
        plans.setValue("ImageWidth", plan.ImageWidth);
        plans.setValue("ImageHeight", plan.ImageHeight);
        plans.setValue("HorizontalOffset", plan.HorizontalOffset);
        plans.setValue("VerticalOffset", plan.VerticalOffset);
        plans.setValue("ImageZoom", plan.ImageZoom);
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
    } else if (!plans.locate("TabSheetNumber", plan.TabSheetNumber)) {
        return;
    }
    const int n = plans.asInteger("TabSheetNumber");
    const QString caption = plans.asString("TabSheetCaption");
    const QPoint offset(plan.HorizontalOffset, plan.VerticalOffset);
    // A page waits for its first showing while a project is read, unless its row still needs the
    // picture's size or its frame follows the screen (set from the page as it is added).
    const bool waits = PlanPage::waitForShowWhileReading() && btFindAProject->Tag == 1 &&
                       plans.asInteger("ImageWidth") != 0 && plans.asInteger("ImageHeight") != 0 &&
                       plans.asString("FrameState") != QLatin1String("SCREEN");

    // The page with its scroll box, added last and made active.
    auto* page = new PlanPage(n);
    page->setAttribute(Qt::WA_StaticContents);
    pcPlans->addTab(page, caption);
    if (waits) {
        // The picture is checked now, so a missing one is reported while the project is read.
        // Probed once: the message reuses what the probe found of the file.
        const PlanPictureLoad probe =
            PictureFile.isEmpty() ? PlanPictureLoad() : probePlanPicture(PictureFile);
        const bool refused = !PictureFile.isEmpty() && !probe.ok();
        if (refused)
            Dialogs::message(MsgKind::Warning, planPictureFailureText(probe, PictureFile, caption),
                             mbOK);
        page->setBuilder([this, PictureFile, offset, refused](PlanPage& p) {
            // The plan was counted when its page was added; building its items later, when it
            // is first shown, changes nothing of the project.
            const UncountedCorrections uncounted;
            buildPlanPageItems(*this, p, PictureFile, offset, refused);
        });
    } else {
        setActivePlanPageQuietly(page);
    }
    PositionAddPlanButton();

    // The rows first: the picture's size, the components' glyph sizes and lost types.
    int& progress = fmWaitForLoad->lbComponentProgress->Tag;
    // The progress counts the line ends from the plan's first one to the table's end.
    const int firstLineEnd =
        firstPositionWith(*vtPlacedLines, TableField(*vtPlacedLines, "TabLocationTag"), n);
    if (firstLineEnd >= 0)
        progress += vtPlacedLines->recordCount() - firstLineEnd;
    // A project being read had its rows corrected as they went into the table, and counted its
    // circuit counters: a plan without any has none to recount.
    int missing = 0;
    bool counters = true;
    if (const std::optional<PlanRowCorrections> read = RowsCorrectedOnReading::forPlan(n)) {
        progress += read->rows;
        missing = read->lostTypes;
        counters = read->counters > 0;
    } else {
        missing = correctPlacedComponentRows(*this, n, progress);
    }
    if (!waits)
        buildPlanPageItems(*this, *page, PictureFile, offset, false);

    // One warning for the components whose type is gone.
    if (missing > 0)
        Dialogs::message(MsgKind::Warning,
                         "Plan : " + caption + "\n\n" + QString::number(missing) +
                             " components could not be found in the current component suite." +
                             "\n\nThese will be shown using the Default Image Icon and will not "
                             "appear on the Plan Legend.",
                         mbOK);
    // The change, the circuit counters and the bill of materials; a project being read has its
    // bill of materials computed once, at the end of the reading.
    RegisterProjectDataChange(100);
    if (counters)
        recountPlanCircuitCounters(*this, n, page);
    if (btFindAProject->Tag != 1) // a project being read is calculated once at its end
        CalculateProjectBOM();

    // The plan commands, now that there is a plan.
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
