// The main window's totals and summaries: the derived tables, the "Price / Cost Info." pages with
// the price summaries and the cost items, the order details page, the totals labels, and the
// operations that rebuild them.
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/palette_category_bar.h"
#include "costing/costing_views.h"
#include "costing/project_bom.h"
#include "costing/project_totals.h"
#include "model/summary_tables.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/db_grid.h"
#include "platform/widgets/make_control.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Makes a read-only grid over one summary table. The table is attached before the columns, and the
// delegates come last because they are set by column position.
TCRDBGrid* summaryGrid(QWidget* parent, const char* name, VirtualTable* table,
                       const QVector<GridColumn>& columns) {
    auto* grid = makeControl<TCRDBGrid>(name, parent);
    grid->setTable(table);
    grid->setColumns(columns);
    grid->setReadOnly(true);
    // Comes before the loop below, so that for a Premium column the delegate set there is the one
    // that stays.
    showMoneyColumns(grid);
    // The compare columns hold money already written out as text: they stand right as the money
    // beside them does.
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].fieldName.startsWith(QLatin1String("Premium")))
            grid->setItemDelegateForColumn(c, ownDelegate<RightAlignedDelegate>(grid));
    return grid;
}

// Hands back two things: the page as the return value and the grid through the pointer the caller
// passes, which is normally a member of the form. The page gets a vertical box layout, and callers
// may insert more above the grid.
TTabSheet* gridPage(TPageControl* pages, const char* name, const QString& caption, TCRDBGrid** grid,
                    const char* gridName, VirtualTable* table, const QVector<GridColumn>& columns) {
    TTabSheet* page = addTabSheet(pages, name, caption);
    auto* layout = new QVBoxLayout(page);
    *grid = summaryGrid(page, gridName, table, columns);
    // The grid is the page: it is read by the page's caption.
    (*grid)->setAccessibleName(caption);
    layout->addWidget(*grid);
    return page;
}

// Shorthand for the column lists here. Width and read-only state keep the defaults of GridColumn
// unless the caller sets them afterwards.
GridColumn col(const QString& field, const QString& title = QString(), bool visible = true) {
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.visible = visible;
    return c;
}

// Built once and shared. The number of entries matters too: setPlanColumns puts the plan columns
// after these nine, so the first plan stands at position 9.
const QVector<GridColumn>& projectBOMColumns() {
    static const QVector<GridColumn> columns = {col("SubComponentCategory", "Category"),
                                                col("SubComponentID", "ID Code"),
                                                col("SubComponentDesc", "Description"),
                                                col("SubComponentTotalQty", "Quantity"),
                                                col("SubComponentUnit", "Unit"),
                                                col("SubComponentUnitCost", "Unit Cost"),
                                                col("SubComponentCost", "Total Cost"),
                                                col("SubComponentTotalMarkup", "Margin"),
                                                col("SubComponentTotalCost", "Incl. Margin")};
    return columns;
}

// Five designed columns, so here the first plan column stands at position 5.
const QVector<GridColumn>& strayColumns() {
    static const QVector<GridColumn> columns = {
        col("ComponentCategory", "Category"), col("ComponentDescription", "Description"),
        col("ComponentTotalQty", "Quantity"), col("ComponentPrice", "Price"),
        col("ComponentPriceTotal", "Total")};
    return columns;
}

// The designed columns and one right-aligned column per plan.
void setPlanColumns(TCRDBGrid* grid, const QVector<GridColumn>& designed,
                    const QVector<PlanColumn>& plans) {
    const QVector<GridColumn>& current = grid->tableModel()->columns();
    // The old count is kept as a number because current refers to the model's own list, which
    // setColumns replaces. With 9 designed columns and a change from 3 plans to 1, before is 12:
    // positions 9 to 11 lose their delegate and then position 9 gets the right-aligned one.
    const int before = int(current.size());
    QVector<GridColumn> columns = designed;
    for (const PlanColumn& p : plans) {
        // The field name is made from the plan number, so plan 3 reads the field 3Desc. Two plans
        // with one number would read the same field, which is why CalculateProjectBOM leaves out
        // repeated numbers.
        GridColumn c = col(QString::number(p.number) + "Desc", p.caption);
        c.width = 130;
        columns << c;
    }
    // The same plans as at the last calculation: the grid stays as it is.
    const bool same = std::equal(columns.cbegin(), columns.cend(), current.cbegin(), current.cend(),
                                 [](const GridColumn& a, const GridColumn& b) {
                                     // Field name and title alone decide. A renamed plan therefore
                                     // rebuilds the columns, while a differing width does not.
                                     return a.fieldName == b.fieldName && a.title == b.title;
                                 });
    if (same)
        return;
    grid->setColumns(columns);
    // Delegates follow column positions: the plan columns come after the designed ones.
    for (int c = int(designed.size()); c < before; ++c)
        grid->setItemDelegateForColumn(c, nullptr);
    auto* right = ownDelegate<RightAlignedDelegate>(grid);
    for (int c = int(designed.size()); c < columns.size(); ++c)
        grid->setItemDelegateForColumn(c, right);
    // The new column list needs its money columns set up again, as summaryGrid does after its own
    // setColumns.
    showMoneyColumns(grid);
}

// The label belongs to the given parent, but the caller still has to put it into a layout.
QLabel* heading(const QString& text, QWidget* parent, const char* style = "font-weight: bold") {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(style);
    return label;
}

} // namespace

// The order of the build steps matters: the price pages create the tab control that the cost items
// page is added to, and the button bar is rebuilt after the pages have been added. The signals are
// connected last, so adding tabs and filling controls does not start a calculation halfway
// through.
void TfmMainForm::buildSummaryControls() {
    buildTotalsLabels();
    buildPriceInformationPages();
    buildCostItemsPage();
    buildCablePathSummaryPage();
    // The seven pages' tabs are wider than the plan area of a laptop's screen: the pages are
    // chosen from buttons that wrap into rows, as the palette's categories are.
    auto* pricePages = new PaletteCategoryBar(pcPriceInformation, tsPriceInformation);
    pricePages->setObjectName("plPriceInformationPages");
    // Position 0 puts the buttons above the tab control already in this layout.
    if (auto* layout = qobject_cast<QVBoxLayout*>(tsPriceInformation->layout()))
        layout->insertWidget(0, pricePages);
    pricePages->rebuild();

    // These two boxes are not laid out anywhere. CalculateProjectBOM fills them with the field
    // names of the two bill tables.
    makeControl(NAMED(cbProjectBOMFieldNames), this)->hide();
    makeControl(NAMED(cbProjectBOMStrayCompFieldNames), this)->hide();

    // The order details page.
    addTabSheet(pcSummaries, NAMED(tsOrderComments), "Order Details");
    auto* orderLayout = new QVBoxLayout(tsOrderComments);
    makeControl(NAMED(btRecalculateOrder), tsOrderComments, "Re-Calculate");
    auto* orderButtons = new QHBoxLayout;
    orderButtons->addWidget(btRecalculateOrder);
    orderButtons->addStretch(1);
    orderLayout->addLayout(orderButtons);
    makeControl(NAMED(dgOrderComments), tsOrderComments);
    dgOrderComments->setAccessibleName("Order Details");
    dgOrderComments->setTable(vtOrderComments);
    {
        QVector<GridColumn> columns = {col("OrderItemType", "Type", false),
                                       col("Category", "Category"),
                                       col("OrderItemID", "Item ID"),
                                       col("PriceFlag", "PriceFlag", false),
                                       col("Description", "Description"),
                                       col("TotalQty", "Qty"),
                                       col("Unit", "Unit"),
                                       col("OrderComments", "Order Comments (90 characters max)"),
                                       col("ProductOptions", "Options", false)};
        // Leaves two columns open for editing, and of these PriceFlag is hidden, so the comment
        // text is the one cell a user can see and type in.
        for (GridColumn& c : columns)
            c.readOnly = c.fieldName != "OrderComments" && c.fieldName != "PriceFlag";
        dgOrderComments->setColumns(columns);
    }
    orderLayout->addWidget(dgOrderComments, 1);
    // Receives the button row so that it can add to it, and so has to run after the row is made.
    buildOrderCommentsExtras(orderButtons);

    connect(btCalculateProjectBOM, &QPushButton::clicked, this,
            [this] { btCalculateProjectBOMClick(); });
    connect(btRecalculateOrder, &QPushButton::clicked, this, [this] { btRecalculateOrderClick(); });
    connect(pcPriceInformation, &QTabWidget::currentChanged, this,
            [this] { pcPriceInformationChange(); });
    // The project's own handlers count these edits as changes; the totals follow them.
    connect(edProjectMarkup, &QLineEdit::textChanged, this, [this] { edProjectMarkupChange(); });
    connect(cbIncludeSpecialPricesInMarginCalculations, &QCheckBox::toggled, this,
            [this] { cbIncludeSpecialPricesInMarginCalculationsClick(); });
}

// The summary tables and the totals shown on the project and additional items pages.
void TfmMainForm::buildTotalsLabels() {
    // Both captions start hidden, and cbProjectInfoSelectedProductRangeChange shows them together
    // with their amounts once a range is chosen.
    makeControl(NAMED(lbProductRangeExtra), tsProjectDetails, "Prod Range Extra")->hide();
    makeControl(NAMED(lbTotalIncludingExtra), tsProjectDetails, "Total Incl. Extra")->hide();
    if (!lbProjectDetailsDefaultsProductRange) // the product-range panel holds it
        makeControl(NAMED(lbProjectDetailsDefaultsProductRange), this)->hide();

    // Until the first recalculation the totals read 0.
    writeZeroTotals(*vtSumTotalOnly);

    // The totals of the project page.
    dtComponentsTotal = new DbText(vtSumTotalOnly, "ComponentsTotal", tsProjectDetails);
    // The amounts on this page are bound to fields of the same table, vtSumTotalOnly, so they
    // follow a recalculation without being set one by one.
    dtAdditionsTotal = new DbText(vtSumTotalOnly, "AdditionsTotal", tsProjectDetails);
    dtProjectTotal = new DbText(vtSumTotalOnly, "ProjectTotal", tsProjectDetails);
    dtProductRangeExtra = new DbText(vtSumTotalOnly, "ProductRangePremium", tsProjectDetails);
    dtTotalIncludingPremium = new DbText(vtSumTotalOnly, "TotalIncludingPremium", tsProjectDetails);
    dtComponentsTotal->setObjectName("dtComponentsTotal");
    dtAdditionsTotal->setObjectName("dtAdditionsTotal");
    dtProjectTotal->setObjectName("dtProjectTotal");
    dtProductRangeExtra->setObjectName("dtProductRangeExtra");
    dtTotalIncludingPremium->setObjectName("dtTotalIncludingPremium");
    // The compare-range totals are shown only while a compare range is chosen.
    dtProductRangeExtra->hide();
    dtTotalIncludingPremium->hide();
    // The rows are added only if the page has a form layout. The two compare rows use the label
    // members as captions instead of plain text, because the range change handler must reach them
    // to rename and hide them.
    if (auto* form = qobject_cast<QFormLayout*>(tsProjectDetails->layout())) {
        form->addRow("Components", dtComponentsTotal);
        form->addRow("Additional Items", dtAdditionsTotal);
        form->addRow("Total", dtProjectTotal);
        form->addRow(lbProductRangeExtra, dtProductRangeExtra);
        form->addRow(lbTotalIncludingExtra, dtTotalIncludingPremium);
    }

    // The tax totals of the additional items page.
    QWidget* taxPanel = plTaxExempt ? static_cast<QWidget*>(plTaxExempt) : tsAdditionalItems;
    // The tax totals go on the plTaxExempt panel if it exists, otherwise straight on the
    // additional items page. Their rows are added to the layout of whichever was taken.
    dtAdditionsExemptTotal = new DbText(vtSumTotalOnly, "AdditionsExemptTotal", taxPanel);
    dtAdditionsExemptTotal->setObjectName("dtAdditionsExemptTotal");
    dtAdditionsTaxableTotal = new DbText(vtSumTotalOnly, "AdditionsTaxableTotal", taxPanel);
    dtAdditionsTaxableTotal->setObjectName("dtAdditionsTaxableTotal");
    if (auto* form = qobject_cast<QFormLayout*>(taxPanel->layout())) {
        form->addRow("Tax Exempt Total", dtAdditionsExemptTotal);
        form->addRow("TaxableTotal", dtAdditionsTaxableTotal);
    }
}

// Creates the tab control and its five grid pages. The Premium columns start hidden; the range
// change handler finds them by field name to show and rename them, so a field renamed here must be
// renamed there too.
void TfmMainForm::buildPriceInformationPages() {
    // "Price / Cost Info." and its pages.
    addTabSheet(pcSummaries, NAMED(tsPriceInformation), "Price / Cost Info.");
    auto* priceLayout = new QVBoxLayout(tsPriceInformation);
    priceLayout->setContentsMargins(0, 0, 0, 0);
    priceLayout->addWidget(makeControl(NAMED(pcPriceInformation), tsPriceInformation));

    tsSumByPrice =
        gridPage(pcPriceInformation, "tsSumByPrice", "Components by Price", &dgSumByTypeAndPrice,
                 "dgSumByTypeAndPrice", vtSumByTypeAndPrice,
                 {col("ComponentDescription", "Component Description"), col("Category"),
                  col("Count"), col("Price"), col("MarkedUpPrice", "Mk Up Price"),
                  col("MarkedUpTotal", "Total"), col("PremiumPrice", "Compare Price", false),
                  col("PremiumTotal", "Compare Total", false), col("Comments")});
    // The component list's price options sit above the prices they put on the client's list.
    {
        auto* options = new QHBoxLayout;
        // This group and the check box below already exist and are only moved here. Qt hides a
        // widget when its parent changes, so each needs the show call that follows.
        rgPriceInCompList->setParent(tsSumByPrice);
        rgPriceInCompList->setTitle("Price to include in Export Component List");
        rgPriceInCompList->show();
        options->addWidget(rgPriceInCompList);
        cbExtendedinCompList->setParent(tsSumByPrice);
        cbExtendedinCompList->setText("Add Extended Price");
        cbExtendedinCompList->show();
        options->addWidget(cbExtendedinCompList, 0, Qt::AlignBottom);
        options->addStretch(1);
        // Relies on gridPage having given the page a vertical box layout; the options go in front
        // of the grid.
        qobject_cast<QVBoxLayout*>(tsSumByPrice->layout())->insertLayout(0, options);
    }
    tsSumByType = gridPage(pcPriceInformation, "tsSumByType", "Components by Type", &dgSumByType,
                           "dgSumByType", vtSumByType,
                           {col("ComponentDescription", "Component Description"), col("Count"),
                            col("ProductRanges", "Product Ranges", false)});
    // The plan's tag is kept as a hidden column, so the rows carry it while the user sees the
    // description.
    tsSumByTab = gridPage(pcPriceInformation, "tsSumByTab", "Totals by Plan", &dgSumByTab,
                          "dgSumByTab", vtSumByTab,
                          {col("TabLocationTag", QString(), false), col("TabDescription", "Plan"),
                           col("Total"), col("PremiumTotal", "Compare Total", false)});
    tsSumByTabAndTypeAndPrice =
        gridPage(pcPriceInformation, "tsSumByTabAndTypeAndPrice", "Components by Plan-Type-Price",
                 &dgSumByTabAndTypeAndPrice, "dgSumByTabAndTypeAndPrice", vtSumByTabAndTypeAndPrice,
                 {col("TabDescription", "Plan"), col("Count"),
                  col("ComponentDescription", "Component Description"), col("Price"),
                  col("MarkedUpPrice", "Mrk Up Price"), col("MarkedUpTotal", "Total"),
                  col("PremiumPrice", "Compare ...Price", false),
                  col("PremiumTotal", "Compare ... Total", false), col("Comments")});
    tsCommentsByTypeAndComment =
        gridPage(pcPriceInformation, "tsCommentsByTypeAndComment", "Components by Type and Comment",
                 &dgCommentsByTypeAndComment, "dgCommentsByTypeAndComment", vtListByTypeAndComment,
                 {col("Count"), col("ComponentDescription", "Component Description"),
                  col("Comment"), col("ProductRanges", "Product Ranges", false)});
}

// Puts the totals panel on the left and a vertical splitter on the right, which holds the
// calculated cost items above the components without a calculator.
void TfmMainForm::buildCostItemsPage() {
    // The cost items page.
    addTabSheet(pcPriceInformation, NAMED(tsProjectCostItems), "Comp. Calc. Cost Items");
    auto* costLayout = new QHBoxLayout(tsProjectCostItems);

    makeControl(NAMED(plTotals), tsProjectCostItems);
    auto* totalsForm = new QFormLayout(plTotals);
    totalsForm->addRow(makeControl(NAMED(btCalculateProjectBOM), plTotals, "Calculate"));
    totalsForm->addRow(heading("Time Totals", plTotals));
    // The label is passed as a reference to the member pointer, so each call both fills that
    // member and adds its row to the form.
    auto bomLabel = [&](DbText*& label, const char* field, const char* name, const char* caption) {
        label = new DbText(vtSumTotalOnly, field, plTotals);
        label->setObjectName(name);
        totalsForm->addRow(caption, label);
    };
    bomLabel(dtProjectBOMTimeTotalHours, "ProjectBOMTimeTotalHours", "dtProjectBOMTimeTotalHours",
             "Hours");
    bomLabel(dtProjectBOMTimeTotal, "ProjectBOMTimeTotal", "dtProjectBOMTimeTotal", "Cost");
    bomLabel(dtProjectBOMNonTimeTotal, "ProjectBOMNonTimeTotal", "dtProjectBOMNonTimeTotal",
             "Materials Cost");
    bomLabel(dtProjectBOMTotalMarkup, "ProjectBOMTotalMarkup", "dtProjectBOMTotalMarkup",
             "Total Margin");
    bomLabel(dtProjectBOMTotal, "ProjectBOMTotal", "dtProjectBOMTotal", "Total Incl. Margin");
    totalsForm->addRow(heading("Not including Project Markup Factor", plTotals, "color: grey"));
    costLayout->addWidget(plTotals);

    makeControl(NAMED(plContainer), tsProjectCostItems);
    auto* containerLayout = new QVBoxLayout(plContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    spGridDivision = new QSplitter(Qt::Vertical, plContainer);
    spGridDivision->setObjectName("spGridDivision");
    containerLayout->addWidget(spGridDivision);
    costLayout->addWidget(plContainer, 1);

    makeControl(NAMED(plCostItemsContainer), spGridDivision);
    auto* itemsLayout = new QVBoxLayout(plCostItemsContainer);
    itemsLayout->addWidget(
        heading("Cost Items from Component Calculator ...", plCostItemsContainer));
    makeControl(NAMED(lbCablePathAndBOM), plCostItemsContainer,
                "* Excluded: Component Calculator Cost Items where a Component is on a Cable Path "
                "with the same Cost Code");
    lbCablePathAndBOM->setStyleSheet("color: green");
    // Hidden until LayOutProjectCostItems finds rows in vtCablePathAndBOM.
    lbCablePathAndBOM->hide();
    itemsLayout->addWidget(lbCablePathAndBOM);
    dgProjectBOM =
        summaryGrid(plCostItemsContainer, "dgProjectBOM", vtProjectBOM, projectBOMColumns());
    itemsLayout->addWidget(dgProjectBOM, 1);

    makeControl(NAMED(plComponentsContainer), spGridDivision);
    auto* strayLayout = new QVBoxLayout(plComponentsContainer);
    strayLayout->addWidget(
        heading("Components with no Component Calculator ...", plComponentsContainer));
    makeControl(NAMED(lbSplitterHint), plComponentsContainer,
                "Move divider up or down to adjust grid sizes")
        ->hide();
    strayLayout->addWidget(lbSplitterHint);
    dgProjectBOMStrayComponents = summaryGrid(plComponentsContainer, "dgProjectBOMStrayComponents",
                                              vtProjectBOMStrayComponents, strayColumns());
    strayLayout->addWidget(dgProjectBOMStrayComponents, 1);
    // The order of these two calls fixes the splitter positions: cost items first, stray
    // components second. LayOutProjectCostItems passes its heights in the same order.
    spGridDivision->addWidget(plCostItemsContainer);
    spGridDivision->addWidget(plComponentsContainer);
}

// Gathers the inputs from the controls and settings, has the summary tables rebuilt, and reports a
// failure to the user. The totals are returned after a failure as well, so a caller cannot tell
// from the return value alone that it went wrong.
ProjectTotals TfmMainForm::RecalculateProjectTotals() {
    ProjectTotalsInput in;
    in.markupText = edProjectMarkup->text();
    in.includeSpecialPrices = cbIncludeSpecialPricesInMarginCalculations->isChecked();
    // While the settings are not available, the three tax inputs keep the defaults of
    // ProjectTotalsInput.
    if (settingsAvailable()) {
        in.taxRateText = taxRateText();
        in.exemptAdditionalItems = exemptAdditionalItems();
        in.exemptText = exemptDesignatedText();
    }
    // The box may not have been created yet; the compare range then stays at its default.
    if (cbProjectInfoSelectedProductRange)
        in.compareRange = cbProjectInfoSelectedProductRange->currentText();
    // The rebuild asks for premiums and options through these two callbacks, and thus needs no
    // knowledge of the component tables behind them.
    in.productRangePremium = [this](int type, const QString& range) {
        return Currency::fromDouble(GetProductRangePremium(type, range));
    };
    in.productRangeOptions = [this](int type) { return GetProductRangeOptions(type); };
    // The views over the rebuilt tables (grids, labels) read them afresh once, when the rebuild
    // is done, not at every row written.
    std::optional<ViewSignalsHeld> quiet(
        std::in_place,
        std::initializer_list<VirtualTable*>{vtSumTotalOnly, vtSumByTab, vtSumByTabAndTypeAndPrice,
                                             vtSumByTypeAndPrice, vtSumByType,
                                             vtListByTypeAndComment},
        ViewSignalsHeld::Release::Reset);
    const ProjectTotalsResult result = rebuildProjectTotals(in, *this);
    // Released here and not at the end of the method, so the grids and labels are already fresh
    // when an error message holds the screen.
    quiet.reset();
    if (result.ok)
        return result.totals;
    // One markup edit can calculate more than once, and a bad value would fail each time. After
    // the first message of an edit the later failures stay silent.
    if (markupEditDepth > 0 && markupErrorShown)
        return result.totals;
    // Set only during a markup edit. A failure from elsewhere, such as the special prices box,
    // leaves it false and is reported each time.
    markupErrorShown = markupEditDepth > 0;
    Dialogs::message(MsgKind::Error, result.error, mbOK);
    return result.totals;
}

// Rebuilds the bill of materials in a fixed order: collect the plans, rebuild the tables, compile
// the cable path summary, fit the grid columns and field name boxes, and finally divide the space
// by the new row counts.
ProjectBOMTotals TfmMainForm::CalculateProjectBOM() {
    btCalculateProjectBOM->setText("Re-Calculate");
    if (fmEditComponentDetails) {
        fmEditComponentDetails->cbCostItemCategoryFilter->setCurrentIndex(-1);
        fmEditComponentDetails->btCopyMarginToSelectedCategory->setEnabled(false);
        // Stays 1 for the whole calculation and goes back to 0 near the end. A return added in
        // between would leave it set.
        fmEditComponentDetails->btBOMRecalculate->Tag = 1;
    }

    ProjectBOMInput in;
    // The default range is taken from the component details form when that form exists; otherwise
    // the default of ProjectBOMInput stands.
    if (fmEditComponentDetails)
        in.defaultRange = fmEditComponentDetails->cbDefaultProductRange->currentText();
    if (cbProjectInfoSelectedProductRange)
        in.compareRange = cbProjectInfoSelectedProductRange->currentText();
    in.productRangeOptions = [this](int type) { return GetProductRangeOptions(type); };
    // Page 0 is the project page; with two or more plans each gets its columns, in tab order.
    if (pcPlans->count() > 2) {
        for (int i = 1; i < pcPlans->count(); ++i) {
            auto* page = dynamic_cast<TTabSheet*>(pcPlans->widget(i));
            // Tabs of another widget type have no plan number to use and are passed over.
            if (!page)
                continue;
            const bool taken =
                std::any_of(in.plans.cbegin(), in.plans.cend(),
                            [&](const PlanColumn& p) { return p.number == page->Tag; });
            if (taken) // two tabs must never give the same field names
                continue;
            QString caption = pcPlans->tabText(i);
            // The stored caption is preferred and the tab's text is the fallback. The lookup moves
            // the current row of vtPlanDetails, which is not put back.
            if (vtPlanDetails->locate("TabSheetNumber", page->Tag))
                caption = vtPlanDetails->asString("TabSheetCaption");
            in.plans.append({page->Tag, caption});
        }
    }
    ProjectBOMTotals bill;
    {
        // The block limits how long the views are held: they are released as soon as the bill is
        // done, before the summary and the columns below are worked on.
        const ViewSignalsHeld quiet({vtSumTotalOnly, vtProjectBOM, vtProjectBOMStrayComponents,
                                     vtCablePathAndBOM, vtOrderComments, vtSubComponents,
                                     vtSubComponentsBOM},
                                    ViewSignalsHeld::Release::Reset);
        bill = rebuildProjectBOM(in, *this);
    }
    CompileCablePathSummary();

    // Both grids get the same plan list that the rebuild was given, so columns and calculated
    // plans agree.
    setPlanColumns(dgProjectBOM, projectBOMColumns(), in.plans);
    setPlanColumns(dgProjectBOMStrayComponents, strayColumns(), in.plans);
    for (auto [box, table] :
         {std::pair{cbProjectBOMFieldNames, vtProjectBOM},
          std::pair{cbProjectBOMStrayCompFieldNames, vtProjectBOMStrayComponents}}) {
        QStringList names;
        for (const FieldDef& f : table->fieldDefs())
            names << f.name;
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        // The box is refilled only if the field names differ. With unchanged plans the user's
        // current choice therefore survives a recalculation.
        if (shown != names) {
            box->clear();
            box->addItems(names);
        }
    }
    if (fmEditComponentDetails)
        fmEditComponentDetails->btBOMRecalculate->Tag = 0;
    // Must come after the rebuild, since it decides by the row counts of the new tables.
    LayOutProjectCostItems();
    return bill;
}

// Divides the page by what the two tables hold. A table with 2 rows or fewer has its panel hidden,
// and for the cost items the totals panel goes as well. With 10 cost rows and 1 stray row, only
// the cost items and totals remain.
void TfmMainForm::LayOutProjectCostItems() {
    lbCablePathAndBOM->setVisible(!vtCablePathAndBOM->isEmpty());
    lbSplitterHint->hide();
    // Everything is shown first, so that a panel hidden by an earlier, shorter bill comes back
    // when its table has grown.
    plTotals->show();
    plCostItemsContainer->show();
    plComponentsContainer->show();
    const int height = plContainer->height();
    const int costRows = vtProjectBOM->recordCount();
    const int strayRows = vtProjectBOMStrayComponents->recordCount();
    // An even split is the starting value, 300 of 600 for example. It is replaced only when both
    // panels stay visible and have to share the height.
    int costHeight = height / 2;
    if (costRows <= 2) {
        plCostItemsContainer->hide();
        plTotals->hide();
    }
    if (strayRows <= 2)
        plComponentsContainer->hide();
    if (costRows > 2 && strayRows > 2)
        costHeight = costItemsPanelHeight(costRows, strayRows, height);
    // The lower bound keeps the second size from going negative: a height of 100 with 120 for the
    // cost items gives 0, not -20.
    spGridDivision->setSizes({costHeight, std::max(0, height - costHeight)});
}

// Cleans the markup text and recalculates, counting its own nesting. Depth 1 means a new edit,
// which may show one error again. If the filter changes the text, setText runs the handler at
// depth 2; that inner run calculates first, and the outer run then calculates again with the
// cleaned text.
void TfmMainForm::edProjectMarkupChange() {
    if (++markupEditDepth == 1)
        markupErrorShown = false;
    const QString filtered = DecimalsOnly(edProjectMarkup->text());
    if (filtered != edProjectMarkup->text())
        edProjectMarkup->setText(filtered); // runs this handler once more, nested
    RecalculateProjectTotals();
    CalculateProjectBOM();
    // Lowered only after the recalculation, which looks at the depth to decide about messages. If
    // it were left raised, the next edit would not start at 1 and an error already shown would
    // keep later ones silent.
    --markupEditDepth;
}

// Only the totals are rebuilt: this option is not among the inputs that CalculateProjectBOM hands
// to the bill.
void TfmMainForm::cbIncludeSpecialPricesInMarginCalculationsClick() {
    RecalculateProjectTotals();
}

void TfmMainForm::btRecalculateClick() {
    RecalculateProjectTotals();
}

void TfmMainForm::btCalculateProjectBOMClick() {
    CalculateProjectBOM();
}

// The order details have no calculation of their own here; the button runs the whole bill, with
// the order table among those whose views are held meanwhile.
void TfmMainForm::btRecalculateOrderClick() {
    CalculateProjectBOM();
}

// Goes to the first row and sets the button's caption by whether there is a bill yet.
void TfmMainForm::tsProjectCostItemsEnter() {
    vtProjectBOM->first();
    btCalculateProjectBOM->setText(vtProjectBOM->isEmpty() ? "Calculate" : "Re-Calculate");
}

// Prepares the page being opened. The five price pages just return to their first row, as
// RecalculateProjectTotals rebuilds their tables. The cable path and cost items pages are
// calculated afresh on each visit.
void TfmMainForm::pcPriceInformationChange() {
    QWidget* page = pcPriceInformation->currentWidget();
    const std::pair<QWidget*, VirtualTable*> tables[] = {
        {tsSumByPrice, vtSumByTypeAndPrice},
        {tsSumByType, vtSumByType},
        {tsSumByTab, vtSumByTab},
        {tsSumByTabAndTypeAndPrice, vtSumByTabAndTypeAndPrice},
        {tsCommentsByTypeAndComment, vtListByTypeAndComment}};
    for (const auto& [shown, table] : tables)
        if (page == shown)
            table->first();
    if (page == tsCablePathSummary) {
        CompileCablePathSummary();
        vtCablePathSummary->first();
        vtCablePathSummarybyCostItem->first();
    }
    if (page == tsProjectCostItems) {
        // Calculation comes first because the call after it reads the finished table.
        // CalculateProjectBOM sets the caption to Re-Calculate, and an empty result then turns it
        // back to Calculate.
        CalculateProjectBOM();
        tsProjectCostItemsEnter();
    }
}
