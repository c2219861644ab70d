// The plan frame on the main window: the frame menu, SetPlanFrame (the frame actions and the
// alignment check over the active plan's rows), scrolling the plan to the frame and zooming the
// framed area to the screen. The rules themselves are in plan_frame.
#include "plan/drop_rules.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_frame.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "services/fm_help.h"
#include "services/main_window_face.h"
#include "shell/main_form.h"

#include <QPointer>
#include <array>

namespace {

// The rows of one plan in the table's present order, read without moving its cursor.
QVector<FrameItem> planItems(const VirtualTable& table, int plan, bool withGlyphSize) {
    // Columns are looked up once, before the row loop. If the plan tag or either coordinate column
    // is absent, the result is an empty list rather than an error, so callers see a plan without
    // items.
    QVector<FrameItem> items;
    const TableField planField(table, "TabLocationTag"), xField(table, "LocationX"),
        yField(table, "LocationY");
    // GlyphSize is optional: when it is not asked for, or the table has no such column, every item
    // gets FrameCheckItemSize instead of a size of its own.
    const TableField sizeField = withGlyphSize ? TableField(table, "GlyphSize") : TableField();
    if (!planField.exists() || !xField.exists() || !yField.exists())
        return items;
    for (int i = 0, n = table.recordCount(); i < n; ++i)
        if (planField.intAt(table, i) == plan)
            items.append({xField.intAt(table, i), yField.intAt(table, i),
                          sizeField.exists() ? sizeField.intAt(table, i) : FrameCheckItemSize});
    return items;
}

// The frame items of each plan as last read from one table, read again after its rows change (a
// value written, a post, an insert, a delete, emptying, loading, an index or filter change: an
// edit, an undo, a drag, a project read). The alignment check follows every click and drop on a
// plan, and on a large plan reading its rows was most of a click's work.
class PlanItemsCache {
public:
    // The flag is fixed for the life of the cache because the lists are keyed by plan number
    // alone; lists read with and without glyph sizes need two caches.
    explicit PlanItemsCache(bool withGlyphSize) : withGlyphSize_(withGlyphSize) {}
    // The connected lambdas hold this pointer, so they must be cut before the cache goes, or a
    // later table change would call into a destroyed object.
    ~PlanItemsCache() { forget(); }
    // A copy would hold the same connection handles, and its destructor would cut the signals that
    // keep the first cache fresh.
    PlanItemsCache(const PlanItemsCache&) = delete;
    PlanItemsCache& operator=(const PlanItemsCache&) = delete;

    // Gives the plan's list, reading the table only when none is stored. The reference points into
    // plans_, so a change signal or a request for another plan can invalidate it; use it at once
    // or copy it.
    const QVector<FrameItem>& items(const VirtualTable& table, int plan) {
        // Runs on first use and whenever another table is passed. As table_ is a QPointer it turns
        // null when its table is destroyed, so even a new table at the same address is seen as
        // different.
        if (table_ != &table) {
            forget();
            table_ = &table;
            // Drops the lists of all plans, not just one: the signal's details are ignored, and a
            // row whose TabLocationTag changes affects both the plan it left and the one it
            // joined.
            const auto clear = [this] { plans_.clear(); };
            watches_ = {
                QObject::connect(&table, &VirtualTable::rowsChanged, clear),
                QObject::connect(&table, &VirtualTable::structureChanged, clear),
                QObject::connect(&table, &VirtualTable::fieldChanged, clear),
            };
        }
        // A plan without items is stored too, as an empty list, so it is not read again on every
        // call.
        auto known = plans_.constFind(plan);
        if (known == plans_.constEnd())
            known = plans_.insert(plan, planItems(table, plan, withGlyphSize_));
        return known.value();
    }

private:
    // Also safe on first use, when the handles are still default-made: disconnecting an empty
    // handle does nothing in Qt.
    void forget() {
        for (const QMetaObject::Connection& c : watches_)
            QObject::disconnect(c);
        plans_.clear();
    }

    bool withGlyphSize_;
    QPointer<const VirtualTable> table_;
    std::array<QMetaObject::Connection, 3> watches_;
    QHash<int, QVector<FrameItem>> plans_;
};

} // namespace

// The items must be created before the connect calls below use their pointers, and btPlanFrameMenu
// must already exist when this runs.
void TfmMainForm::buildPlanFrameControls() {
    puPlanFrameSize = new TPopupMenu(this);
    puPlanFrameSize->setObjectName("puPlanFrameSize");
    // The item is passed as a reference to the member pointer so the member is filled here. The
    // menu is the item's parent and deletes it.
    auto add = [](QMenu* menu, TMenuItem*& item, const char* name, const QString& caption) {
        item = new TMenuItem(caption, menu);
        item->setObjectName(name);
        menu->addAction(item);
    };
    // Adds a submenu and the entry that opens it. QAction::setMenu takes no ownership, so both are
    // parented to puPlanFrameSize.
    auto sub = [this](TMenuItem*& item, const char* name, const QString& caption) {
        auto* menu = new TPopupMenu(caption, puPlanFrameSize);
        item = new TMenuItem(caption, puPlanFrameSize);
        item->setObjectName(name);
        item->setMenu(menu);
        puPlanFrameSize->addAction(item);
        return menu;
    };
    QMenu* screen = sub(SCREEN1, "SCREEN1", "Set Plan Frame relative to SCREEN ...");
    add(screen, MoveExportFrametoTOPLEFTofSCREEN, "MoveExportFrametoTOPLEFTofSCREEN",
        "Scroll Plan : Plan Frame to TOP LEFT of SCREEN");
    add(screen, puSetToScreenSize, "puSetToScreenSize", "Move Plan Frame : Set to SCREEN EDGES");
    add(screen, puEnlargeFramedAreatofitScreen, "puEnlargeFramedAreatofitScreen",
        "Resize Plan : Plan Frame to SCREEN SIZE");
    QMenu* plan = sub(PLAN1, "PLAN1", "Set Plan Frame relative to PLAN ...");
    add(plan, puSameSizeAsPlan, "puSameSizeAsPlan", "Set Plan Frame to PLAN SIZE - NO MARGIN");
    add(plan, puSettoPlanSizeMargin, "puSettoPlanSizeMargin",
        "Set Plan Frame to PLAN SIZE - WITH MARGIN");
    QMenu* components =
        sub(COMPONENTS1, "COMPONENTS1", "Set Plan Frame relative to COMPONENTS  ...");
    add(components, puCentreonComponentsAndIncludeLegend, "puCentreonComponentsAndIncludeLegend",
        "Centre Plan Frame on COMPONENTS and LEGEND");
    add(components, puCentreExportImageonPlanComponentsLegendwithMargin,
        "puCentreExportImageonPlanComponentsLegendwithMargin",
        "Centre Plan Frame on COMPONENTS, LEGEND and PLAN");
    add(puPlanFrameSize, MoveComponentsinPlanFrametoAnotherPlan1,
        "MoveComponentsinPlanFrametoAnotherPlan1", "Select All Components within Plan Frame");
    add(puPlanFrameSize, puCheckExportImageSizeandLegendLocation1,
        "puCheckExportImageSizeandLegendLocation1", "Check Plan Frame and Legend Alignment");
    add(puPlanFrameSize, puCancelPlanFrameAdjust, "puCancelPlanFrameAdjust", "Cancel");
    QMenu* help = sub(HELP1, "HELP1", "HELP ...");
    add(help, puHelpwithExportImageFraming, "puHelpwithExportImageFraming",
        "Help with Plan Frame location");
    add(help, puHelpwithScrollingPlanslargerthenthescreen,
        "puHelpwithScrollingPlanslargerthenthescreen",
        "Help with Scrolling Plans Larger than Screen");
    connect(MoveComponentsinPlanFrametoAnotherPlan1, &QAction::triggered, this,
            &TfmMainForm::MoveComponentsinPlanFrametoAnotherPlan1Click);

    // The enabled states depend on the active plan, so they are worked out each time the menu
    // opens.
    connect(puPlanFrameSize, &QMenu::aboutToShow, this, &TfmMainForm::puPlanFrameSizePopup);
    connect(MoveExportFrametoTOPLEFTofSCREEN, &QAction::triggered, this,
            &TfmMainForm::ExportFrameToScreenTL);
    connect(puEnlargeFramedAreatofitScreen, &QAction::triggered, this,
            &TfmMainForm::puEnlargeFramedAreatofitScreenClick);
    // The entries that compute a new frame, each with the code that SetPlanFrame passes on to
    // planFrameOf.
    const std::pair<TMenuItem*, int> actions[] = {
        {puSetToScreenSize, FrameScreen},
        {puSameSizeAsPlan, FramePicture},
        {puSettoPlanSizeMargin, FramePictureWithMargin},
        {puCentreonComponentsAndIncludeLegend, FrameItemsAndLegend},
        {puCentreExportImageonPlanComponentsLegendwithMargin, FrameItemsLegendPicture},
    };
    // The code is copied into each lambda by an init capture, since the loop variable is gone by
    // the time the item is clicked.
    for (const auto& [item, code] : actions)
        connect(item, &QAction::triggered, this, [this, code = code] {
            // Two separate runs: the first sets the frame, the second reads the handles again and
            // checks them where they now stand. If the first stops at a crossed frame, the check
            // still runs on the unchanged one.
            RunPlanFrameAction(code);
            RunPlanFrameAction(FrameCheck);
        });
    connect(puCheckExportImageSizeandLegendLocation1, &QAction::triggered, this,
            [this] { RunPlanFrameAction(FrameCheckReportingOk); });
    connect(puHelpwithExportImageFraming, &QAction::triggered, this,
            [] { fmHelp->OpenWebsiteWindow("insights/#setting-export-frame"); });
    connect(puHelpwithScrollingPlanslargerthenthescreen, &QAction::triggered, this,
            &TfmMainForm::HelpwithScrollingPlanslargerthanthescreenClick);
    connect(btPlanFrameMenu, &QPushButton::clicked, this, &TfmMainForm::btPlanFrameMenuClick);
}

// SetPlanFrame has no parameter and reads its code from the menu's Tag. The Tag keeps the last
// code afterwards, so code calling SetPlanFrame directly must set it first.
void TfmMainForm::RunPlanFrameAction(int code) {
    puPlanFrameSize->Tag = code;
    SetPlanFrame();
}

// Gathers the handles, legend, page and plan row into a PlanFrameInput, lets planFrameOf work out
// a frame, stores it if there is one, then reports. Without an active page, both handles or a row
// for the plan it returns silently.
void TfmMainForm::SetPlanFrame() {
    PlanPage* page = ActivePlanPage();
    if (!page || !page->hasItem(TopLeftHandle) || !page->hasItem(BottomRightHandle))
        return;
    VirtualTable& plans = *vtPlanDetails;
    const int plan = page->Tag;
    // locate moves the cursor only when it is on another plan. Every later read and write of plans
    // relies on this row being current.
    if (plans.isEmpty() ||
        (plans.asInteger("TabSheetNumber") != plan && !plans.locate("TabSheetNumber", plan)))
        return;
    const int code = puPlanFrameSize->Tag;

    PlanFrameInput in;
    in.code = code;
    // Both handles are read by their top left corner, but the frame ends at the far edge of the
    // bottom right one, so FrameHandleSize is added there: a handle at x 500 gives BRX 500 +
    // FrameHandleSize.
    const QPoint tl = page->itemRect(TopLeftHandle).topLeft();
    const QPoint br = page->itemRect(BottomRightHandle).topLeft();
    in.TLX = tl.x();
    in.TLY = tl.y();
    in.BRX = br.x() + FrameHandleSize;
    in.BRY = br.y() + FrameHandleSize;
    const QSize range = page->rangeSize();
    const QSize viewport = page->viewportSize();
    // A vertical bar takes width, a horizontal one height.
    in.ax = scrollAllowanceOf(range.height(), viewport.height());
    in.ay = scrollAllowanceOf(range.width(), viewport.width());

    // Comes before the legend's rectangle is read, so that any change to the legend counts in the
    // new frame. Check codes leave the legend as it stands.
    if (code < FrameCheck) {
        CompileTabLegend();
        btViewLegend->Tag = 1;
    }
    const QRect legend = page->itemRect(LegendCorner);
    // The far edges are position plus width or height, one more than QRect::right() and bottom()
    // give: x 10 and width 50 make LR 60, where right() would be 59.
    in.LL = legend.x();
    in.LT = legend.y();
    in.LR = legend.x() + legend.width();
    in.LB = legend.y() + legend.height();
    in.page = page->pageSize();
    in.scroll = page->scrollPosition();
    in.zoom = planZoomFactorExtended(plans.asString("ImageZoom"));
    in.HorizontalOffset = plans.asInteger("HorizontalOffset");
    in.VerticalOffset = plans.asInteger("VerticalOffset");
    in.ImageWidth = plans.asInteger("ImageWidth");
    in.ImageHeight = plans.asInteger("ImageHeight");
    // Static, so the lists outlive the call and the check that follows a frame action can reuse
    // them. Line ends take the fixed item size, components their GlyphSize.
    static PlanItemsCache lineEnds(false), components(true);
    in.lineEnds = lineEnds.items(*vtPlacedLines, plan);
    in.components = components.items(*vtPlacedComponents, plan);

    if (const std::optional<PlanFrameRect> frame = planFrameOf(in)) {
        // Leaves before edit() and the handle moves, so the stored frame stays whole; the report
        // at the end is skipped too.
        if (frame->crossed()) {
            // A project being read keeps its stored frame; a command says why nothing changed.
            if (code != FramePageAtOrigin)
                Dialogs::message(MsgKind::Information, crossedFrameActionText(), mbOK);
            return;
        }
        plans.edit();
        page->moveItem(TopLeftHandle, frame->topLeftHandle());
        page->moveItem(BottomRightHandle, frame->bottomRightHandle());
        plans.setValue("CornerTLX", frame->x1);
        plans.setValue("CornerTLY", frame->y1);
        // The bottom right corner is stored as the handle's position, not as the frame's outer
        // edge, matching how the handle is read above before FrameHandleSize is added.
        plans.setValue("CornerBRX", frame->bottomRightHandle().x());
        plans.setValue("CornerBRY", frame->bottomRightHandle().y());
        // FrameScreen marks the row as SCREEN and other frame commands clear the mark, while
        // FramePageAtOrigin leaves the stored state alone.
        if (code == FrameScreen)
            plans.setValue("FrameState", QStringLiteral("SCREEN"));
        else if (code != FramePageAtOrigin)
            plans.setValue("FrameState", QString());
        plans.post();
        RegisterProjectDataChange(1);
        page->repaint();
    }

    // For codes other than the two checks the counts keep their initial values. The input was
    // gathered before any move above, so checking a new frame takes another call.
    FrameCheckCounts counts;
    if (code == FrameCheck || code == FrameCheckReportingOk)
        counts = checkFrameAlignment(in);
    const AlignmentReport report = alignmentReport(code, counts, plans.asString("TabSheetCaption"));
    ShowTimedMessage(report.caption, report.text, report.mode, report.milliseconds);
}

void TfmMainForm::puPlanFrameSizePopup() {
    // The order matters: the image field is read only once there is a page and the table has a
    // row.
    const bool picture = ActivePlanPage() && !vtPlanDetails->isEmpty() &&
                         !vtPlanDetails->asString("TabSheetImage").isEmpty();
    for (TMenuItem* item : {puSameSizeAsPlan, puSettoPlanSizeMargin,
                            puCentreExportImageonPlanComponentsLegendwithMargin}) {
        // Without a picture the entries stay visible but greyed out.
        item->setVisible(true);
        item->setEnabled(picture);
    }
}

// Gives the screen position for a toolbar button's menu. With the floating toolbar visible, the
// button's copy there is found by object name and the menu goes under it: a copy at y 40 and 24
// high gives y 64 within the toolbar. If there is no copy, the main window's position is used.
QPoint TfmMainForm::ToolbarMenuPoint(const QWidget* button) const {
    if (QWidget* toolbar = floatingToolbar(); toolbar && toolbar->isVisible())
        if (QWidget* copy = floatingToolbarCopy(button->objectName()))
            return toolbar->mapToGlobal(QPoint(copy->width(), copy->y() + copy->height()));
    const QRect outer = frameGeometry();
    // Measured from the window's outer frame. With the window at left 100 and a button at x 30, 24
    // wide, the menu opens at x 100 + 30 + 24 + 10 = 164.
    return QPoint(outer.left() + button->mapTo(this, QPoint()).x() + button->width() + 10,
                  outer.top() + plButtons->height() + 25);
}

void TfmMainForm::btPlanFrameMenuClick() {
    puPlanFrameSize->popup(ToolbarMenuPoint(btPlanFrameMenu));
}

// Scrolls without moving the frame or writing to the table. It is also the last step of the zoom
// below.
void TfmMainForm::ExportFrameToScreenTL() {
    PlanPage* page = ActivePlanPage();
    if (!page || !page->hasItem(TopLeftHandle))
        return;
    const QPoint tl = page->itemRect(TopLeftHandle).topLeft();
    page->setScrollPosition(
        scrollToFrame(tl, page->scrollPosition(), page->rangeSize(), page->viewportSize()));
}

// Turns the framed area's fit into a zoom percentage, enters it in the plan details window and
// saves through that window's own handler, then scrolls to the frame.
void TfmMainForm::puEnlargeFramedAreatofitScreenClick() {
    PlanPage* page = ActivePlanPage();
    if (!page || !page->hasItem(TopLeftHandle) || !page->hasItem(BottomRightHandle))
        return;
    const QPoint tl = page->itemRect(TopLeftHandle).topLeft();
    const QPoint br = page->itemRect(BottomRightHandle).topLeft();
    const QSize range = page->rangeSize();
    const QSize viewport = page->viewportSize();
    const QSize box = page->scrollBox()->size();
    // The axes cross as in SetPlanFrame: the vertical range decides how much width is lost, the
    // horizontal range how much height.
    const QSize usable(box.width() - scrollAllowanceOf(range.height(), viewport.height()),
                       box.height() - scrollAllowanceOf(range.width(), viewport.width()));
    const std::optional<long double> multiplier = frameZoomMultiplier(tl, br, usable);
    // No multiplier means a crossed frame; returning here leaves the row, the details window and
    // the picture as they were.
    if (!multiplier) {
        Dialogs::message(MsgKind::Information, crossedFrameZoomText(), mbOK);
        return;
    }
    VirtualTable& plans = *vtPlanDetails;
    if (plans.asString("FrameState") == QLatin1String("SCREEN")) {
        plans.edit();
        plans.setValue("FrameState", QString());
        plans.post();
    }
    btNameTabClick(); // hides the selection window and shows the plan details window
    TfmPlanTabDetails& details = *fmPlanTabDetails;
    // toInt gives 0 when the text is not a whole number.
    const int present = details.edZoomPercentage->text().toInt();
    const int p = frameZoomPercent(present, *multiplier, MinimumZoomPercent);
    details.edZoomPercentage->setText(QString::number(p));
    details.lbChanges->setText("Z");
    TImage* picture = page->planImage();
    // Equals p / 100: 150 gives 0.5 + 1 = 1.5 and 80 gives -0.2 + 1 = 0.8. Without the cast to
    // double, integer division would turn -20 / 100 into 0 and lose the reduction.
    const double f = (double(p) - 100) / 100 + 1;
    picture->setStretch(true);
    // Scaled from pictureSize(), not from the widget's present size, so repeated zooms do not
    // multiply each other.
    picture->resize(zoomedLength(picture->pictureSize().width(), f),
                    zoomedLength(picture->pictureSize().height(), f));
    // The percentage must be in the edit field before this. The scroll comes last because it reads
    // the handle's position and the scroll range afresh, and these have to be the ones after the
    // zoom.
    details.btSaveClick();
    ExportFrameToScreenTL();
}
