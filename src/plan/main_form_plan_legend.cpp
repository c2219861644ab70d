// The plan legend on the main window: CompileTabLegend draws the active plan's legend into its
// legend corner, and the legend menu sets columns, order and font size, switches the legend on
// and off and brings it into view. Counting, layout and drawing are in plan_legend.
#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/paths.h"
#include "plan/plan_frame.h"
#include "plan/plan_legend.h"
#include "plan/plan_page.h"
#include "plan/plan_pictures.h"
#include "services/fm_help.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

namespace {

// The plan's row made current, for the active page; false when it has none.
bool onPlanRow(VirtualTable& plans, int plan) {
    // An empty table is turned away before any field is read. When the current row already
    // matches, no search is made; otherwise locate moves to the plan's row. Callers depend on that
    // cursor move, because the reads and edits that follow act on whatever row is current.
    if (plans.isEmpty())
        return false;
    return plans.asInteger("TabSheetNumber") == plan || plans.locate("TabSheetNumber", plan);
}

} // namespace

// Creates the legend's popup menu with its submenus and wires each command. The items must exist
// before the connect calls, which use the member pointers that the two lambdas fill in. Cancel
// gets no handler here, since choosing it simply closes the menu.
void TfmMainForm::buildPlanLegendControls() {
    puLegendRightClick = new TPopupMenu(this);
    puLegendRightClick->setObjectName("puLegendRightClick");
    // The item is taken by reference to the pointer, so the form's own member is set as well as
    // the menu entry.
    auto add = [](QMenu* menu, TMenuItem*& item, const char* name, const QString& caption) {
        item = new TMenuItem(caption, menu);
        item->setObjectName(name);
        menu->addAction(item);
    };
    // Adds an entry that opens a submenu and returns that submenu, so that its own entries can be
    // added to it.
    auto sub = [this](TMenuItem*& item, const char* name, const QString& caption) {
        auto* menu = new TPopupMenu(caption, puLegendRightClick);
        item = new TMenuItem(caption, puLegendRightClick);
        item->setObjectName(name);
        item->setMenu(menu);
        puLegendRightClick->addAction(item);
        return menu;
    };
    add(puLegendRightClick, FindLegend, "FindLegend", "Find Legend - Move to top right of screen");
    QMenu* columns = sub(puSetNumberofLegendColumns, "puSetNumberofLegendColumns",
                         "Set Number of Legend Columns");
    add(columns, puLegendColumns1, "puLegendColumns1", "1");
    add(columns, puLegendColumns2, "puLegendColumns2", "2");
    add(columns, puLegendColumns3, "puLegendColumns3", "3");
    add(columns, puLegendColumnsMore, "puLegendColumnsMore", "More ...");
    QMenu* order = sub(OrderofLegendItems1, "OrderofLegendItems1", "Order of Legend Items ...");
    add(order, puOrderofLegendItemsDescription, "puOrderofLegendItemsDescription",
        "Order of Legend Items - Description");
    add(order, puOrderofLegendItemsDescriptionwithinCategory,
        "puOrderofLegendItemsDescriptionwithinCategory",
        "Order of Legend Items - Description within Category");
    QMenu* sizes = sub(puSetLegendFontSize, "puSetLegendFontSize", "Set Legend Font Size");
    add(sizes, N81, "N81", "8");
    add(sizes, N91, "N91", "9 (default)");
    add(sizes, N101, "N101", "10");
    add(sizes, N111, "N111", "11");
    add(sizes, N121, "N121", "12");
    add(puLegendRightClick, puToggleLegendOnOff, "puToggleLegendOnOff", "Toggle Legend On/Off");
    add(puLegendRightClick, puCheckLegendLocation, "puCheckLegendLocation",
        "Check Legend Location");
    add(puLegendRightClick, puLegendPopUpCancel, "puLegendPopUpCancel", "Cancel");
    add(puLegendRightClick, HelpwithLegendOptions, "HelpwithLegendOptions",
        "Help with Legend and Options");

    connect(FindLegend, &QAction::triggered, this, &TfmMainForm::FindLegendClick);
    const std::pair<TMenuItem*, int> columnItems[] = {
        {puLegendColumns1, 1}, {puLegendColumns2, 2}, {puLegendColumns3, 3}};
    // The number is copied into each handler with an init-capture: the loop variable is gone by
    // the time the user clicks, and C++17 does not let a lambda capture a structured binding
    // directly.
    for (const auto& [item, n] : columnItems)
        connect(item, &QAction::triggered, this, [this, n = n] { SetLegendColumns(n); });
    // Goes to the plan details window, for column counts beyond the three offered here.
    connect(puLegendColumnsMore, &QAction::triggered, this, &TfmMainForm::btNameTabClick);
    connect(puOrderofLegendItemsDescription, &QAction::triggered, this,
            [this] { SetLegendSortOption(0); });
    connect(puOrderofLegendItemsDescriptionwithinCategory, &QAction::triggered, this,
            [this] { SetLegendSortOption(1); });
    const std::pair<TMenuItem*, int> sizeItems[] = {
        {N81, 8}, {N91, 9}, {N101, 10}, {N111, 11}, {N121, 12}};
    for (const auto& [item, size] : sizeItems)
        connect(item, &QAction::triggered, this, [this, size = size] { SetLegendFontSize(size); });
    connect(puToggleLegendOnOff, &QAction::triggered, this, &TfmMainForm::puToggleLegendOnOffClick);
    connect(puCheckLegendLocation, &QAction::triggered, this,
            [this] { RunPlanFrameAction(FrameCheckReportingOk); });
    connect(HelpwithLegendOptions, &QAction::triggered, this,
            [] { fmHelp->OpenWebsiteWindow("insights/#plan-legend"); });
    connect(btViewLegend, &QPushButton::clicked, this, &TfmMainForm::btViewLegendClick);
}

// Takes the settings from the plan's row, has compileLegend draw the picture, then gives picture
// and size to the corner and stores the height. It does not look at btViewLegend's Tag, so it
// draws even when the legend is switched off; callers test or set the Tag themselves. Without an
// active page, a legend corner or a plan row it does nothing.
void TfmMainForm::CompileTabLegend() {
    PlanPage* page = ActivePlanPage();
    if (!page || !page->hasItem(LegendCorner))
        return;
    VirtualTable& plans = *vtPlanDetails;
    const int plan = page->Tag;
    if (!onPlanRow(plans, plan))
        return;
    // From the top of the upper left handle to the last pixel row of the lower right one. With
    // handles at y 100 and 500 and a handle size of, say, 10, that is 500 + 10 - 1 - 100 = 409.
    const int frameHeight = page->itemRect(BottomRightHandle).y() + FrameHandleSize - 1 -
                            page->itemRect(TopLeftHandle).y();

    // Marks the legend as being compiled until the last line resets it to 0. The early returns
    // stand above this line, so none of them can leave the mark set.
    plComponentLegend->Tag = 1;
    LegendBuild build;
    build.plan = plan;
    // A stored count of 0 or less is drawn as one column.
    build.columns = std::max(1, plans.asInteger("LegendColumns"));
    build.fontSize = plans.asInteger("LegendFontSize");
    build.sortOption = legendSortOption();
    build.frameHeight = frameHeight;
    // Must come before componentSymbol is handed over, so that the legend is built with the
    // refreshed symbols.
    refreshComponentSymbols();
    build.symbol = componentSymbol;
    const LegendResult legend = compileLegend(*vtPlacedComponents, *vtComponents, build);
    page->setItemPicture(LegendCorner, legend.picture);
    page->resizeItem(LegendCorner, QSize(legend.layout.width, legend.layout.height));
    // The row is checked once more after the drawing calls, because the edit below would otherwise
    // write the height into whichever plan is current.
    if (plans.asInteger("TabSheetNumber") == plan || plans.locate("TabSheetNumber", plan)) {
        // Written only when unset or different, so redrawing an unchanged legend posts nothing.
        if (plans.isNull("LegendHeight") ||
            plans.asInteger("LegendHeight") != legend.layout.height) {
            plans.edit();
            plans.setValue("LegendHeight", legend.layout.height);
            plans.post();
        }
    }
    // compileLegend was handed this table, so its cursor is put back on the component selected in
    // the panel.
    vtComponents->locate("ComponentTypeID", plSelectedComponent->Tag);
    plComponentLegend->Tag = 0;
}

QString TfmMainForm::FormatLegendDescription(const QString& Description, const QFont& Font,
                                             int MaxWidth) {
    return formatLegendDescription(Description, legendTextMeasure(), Font, MaxWidth);
}

// Stores the count in the active plan's row and registers the change. With the legend off only the
// value is kept, and the next CompileTabLegend picks it up.
void TfmMainForm::SetLegendColumns(int Columns) {
    PlanPage* page = ActivePlanPage();
    if (!page || !onPlanRow(*vtPlanDetails, page->Tag))
        return;
    vtPlanDetails->edit();
    vtPlanDetails->setValue("LegendColumns", Columns);
    vtPlanDetails->post();
    RegisterProjectDataChange(1);
    if (btViewLegend->Tag == 1) {
        CompileTabLegend();
        // Run after the redraw, because a new column count can change the corner's size.
        RunPlanFrameAction(FrameCheck);
    }
}

// Works as SetLegendColumns does: the row is posted first, since CompileTabLegend reads the font
// size back from the table.
void TfmMainForm::SetLegendFontSize(int LegendFontSize) {
    PlanPage* page = ActivePlanPage();
    if (!page || !onPlanRow(*vtPlanDetails, page->Tag))
        return;
    vtPlanDetails->edit();
    vtPlanDetails->setValue("LegendFontSize", LegendFontSize);
    vtPlanDetails->post();
    RegisterProjectDataChange(1);
    if (btViewLegend->Tag == 1) {
        CompileTabLegend();
        RunPlanFrameAction(FrameCheck);
    }
}

void TfmMainForm::SetLegendSortOption(int Option) {
    // A setting, kept with the settings file: no project change.
    setLegendSortOption(Option);
    // Only the active plan is redrawn. The order belongs to no single plan, and the others take it
    // up when pcPlansChange compiles their legend.
    if (btViewLegend->Tag == 1)
        CompileTabLegend();
}

void TfmMainForm::puToggleLegendOnOffClick() {
    PlanPage* page = ActivePlanPage();
    if (!page || !page->hasItem(LegendCorner))
        return;
    // A Tag other than 0 means the legend is drawn at the moment.
    if (btViewLegend->Tag != 0) {
        // The icon at the corner's top left; the corner keeps its size.
        page->setItemPicture(LegendCorner, legendCornerPicture());
        // On a tab change pcPlansChange works this Tag out again from the width of the corner's
        // picture, taking more than 25 as a drawn legend. Putting the icon there is therefore what
        // keeps the legend off when the user comes back to this plan.
        btViewLegend->Tag = 0;
        return;
    }
    CompileTabLegend();
    btViewLegend->Tag = 1;
    RunPlanFrameAction(FrameCheck);
}

// Moves the corner into view, stores the new place with the plan and draws the legend, switching
// it on if it was off.
void TfmMainForm::FindLegendClick() {
    PlanPage* page = ActivePlanPage();
    if (!page || !page->hasItem(LegendCorner) || !onPlanRow(*vtPlanDetails, page->Tag))
        return;
    VirtualTable& plans = *vtPlanDetails;
    // Leaves room for the full legend plus 50 at the right. If a column were 200 wide, two columns
    // in a 1000 wide plan area would start at 1000 - 400 - 50 = 550.
    const QPoint shown(pcPlans->width() - LegendColumnWidth * plans.asInteger("LegendColumns") - 50,
                       pcPlans->y() + 25);
    page->moveItemShown(LegendCorner, shown);
    // The corner is moved by its position on screen, but the table keeps the position on the plan,
    // so the point is converted before it is stored.
    const QPoint at = page->planPosition(shown);
    plans.edit();
    plans.setValue("LegendTLX", at.x());
    plans.setValue("LegendTLY", at.y());
    plans.post();
    RegisterProjectDataChange(110);
    CompileTabLegend();
    btViewLegend->Tag = 1;
    RunPlanFrameAction(FrameCheck);
}

void TfmMainForm::btViewLegendClick() {
    puLegendRightClick->popup(ToolbarMenuPoint(btViewLegend));
}

// Moves the panel sideways only, keeping its height on the form. It reads the current plan row
// without looking up the active page, so the table must already stand on the wanted plan. An unset
// position leaves the panel where it is.
void TfmMainForm::RepositionComponentLegend() {
    VirtualTable& plans = *vtPlanDetails;
    if (plans.isEmpty() || plans.isNull("LegendPosition"))
        return;
    plComponentLegend->move(legendPanelLeft(plans.asInteger("LegendPosition"), width()),
                            plComponentLegend->y());
}
