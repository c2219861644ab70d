// The main window's cable path summary: its two tables, the page "Cable Path Details" of the
// price information pages, and the operation that compiles it.
#include "cabling/cable_path_summary.h"
#include "costing/costing_views.h"
#include "platform/table/db_grid.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/make_control.h"
#include "shell/main_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSet>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

namespace {

// The summary grids' numeric columns carry right-aligned titles.
const QSet<QString>& numericFields() {
    // Matched by field name because the two grids order their columns differently:
    // "SubComponentMarkupPercent" is column 8 in one and 7 in the other. The set governs titles
    // only; the cells get their alignment from delegates in summaryGrid, so a new numeric column
    // needs attention in both places.
    static const QSet<QString> fields = {
        "TotalLength", "SubComponentUnitCost", "SubComponentMarkupPercent", "TotalCost", "Margin",
        "TotalPrice"};
    return fields;
}

// A header that aligns each title by the field its column shows. It looks the field up whenever a
// title's style is prepared, so it can be installed before the grid has its columns.
class SummaryHeader : public QHeaderView {
public:
    explicit SummaryHeader(TCRDBGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
        // A QHeaderView made by hand starts with neither clickable nor highlighted sections, so
        // both are switched on here.
        setSectionsClickable(true);
        setHighlightSections(true);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        // The base class fills in the option first, including the default left alignment; the
        // override below would be lost if the order were reversed.
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        const auto& columns = grid_->tableModel()->columns();
        // The range check keeps a section without a matching grid column from indexing past the
        // list; it keeps the default alignment.
        if (logicalIndex >= 0 && logicalIndex < columns.size() &&
            numericFields().contains(columns[logicalIndex].fieldName))
            option->textAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    TCRDBGrid* grid_;
};

// Both strings are read as Latin-1, so a title with characters outside that set would come out
// wrong.
GridColumn column(const char* field, const char* title) {
    GridColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.title = QString::fromLatin1(title);
    return c;
}

// Builds either of the page's two grids, read-only and selected by whole rows, so that they differ
// only in table and columns. The columns must be set before the delegates, which are assigned by
// column position.
TCRDBGrid* summaryGrid(const char* name, QWidget* parent, VirtualTable* table,
                       const QVector<GridColumn>& columns) {
    auto* grid = makeControl<TCRDBGrid>(QString::fromLatin1(name), parent);
    grid->setTitleHeader(new SummaryHeader(grid));
    grid->setTable(table);
    grid->setColumns(columns);
    grid->setReadOnly(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    showMoneyColumns(grid);
    // Lengths and margin percentages are numbers too.
    auto* right = ownDelegate<RightAlignedDelegate>(grid);
    // Qt keeps delegates by position, so each field is first turned into its column number; a
    // field the grid does not show gives a negative one and is skipped.
    for (const char* field : {"TotalLength", "SubComponentMarkupPercent"}) {
        const int c = grid->tableModel()->columnOf(QString::fromLatin1(field));
        if (c >= 0)
            grid->setItemDelegateForColumn(c, right);
    }
    return grid;
}

} // namespace

// Builds the page from the top down: label, then a vertical splitter with the detail grid above
// the totals panel. Both table pointers are handed to the grids here, so they must already be set
// when this runs. The tab sheet is made first because the layout, label and splitter take it as
// their parent.
void TfmMainForm::buildCablePathSummaryPage() {
    addTabSheet(pcPriceInformation, NAMED(tsCablePathSummary), "Cable Path Details");
    auto* layout = new QVBoxLayout(tsCablePathSummary);
    layout->addWidget(makeControl<TLabel>("lbCablePathSummary", tsCablePathSummary,
                                          QStringLiteral("Cable Path Details ...")));
    spCablePathSummary = new QSplitter(Qt::Vertical, tsCablePathSummary);
    spCablePathSummary->setObjectName("spCablePathSummary");
    // The stretch of 1 gives the splitter the spare height, and the label keeps its own.
    layout->addWidget(spCablePathSummary, 1);

    dgCablePathSummary = summaryGrid(
        "dgCablePathSummary", spCablePathSummary, vtCablePathSummary,
        {column("TabSheetCaption", "Plan"), column("CablePathID", "Cable Path ID"),
         column("TotalLength", "Length (m)"), column("SubComponentID", "Cost Item"),
         column("SubComponentDesc", "Cost Item  Description"),
         column("SubComponentCategory", "Category"), column("SubComponentUnit", "Unit"),
         column("SubComponentUnitCost", "Buy Price"),
         column("SubComponentMarkupPercent", "Margin %"), column("TotalCost", "Total Cost"),
         column("Margin", "Margin"), column("TotalPrice", "Cost + Margin")});
    // Its label stands over the splitter, not beside the grid.
    dgCablePathSummary->setAccessibleName("Cable Path Details");
    spCablePathSummary->addWidget(dgCablePathSummary);

    auto* totals = makeControl<TPanel>("plCablePathSummarybyCostItem", spCablePathSummary);
    auto* totalsLayout = new QHBoxLayout(totals);
    totalsLayout->setContentsMargins(0, 0, 0, 0);
    auto* caption = makeControl<TLabel>("lbCablePathSummarybyCostItem", totals,
                                        QStringLiteral("Totals by Plan and Cost Item"));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    totalsLayout->addWidget(caption);
    dgCablePathSummarybyCostItem = summaryGrid(
        "dgCablePathSummarybyCostItem", totals, vtCablePathSummarybyCostItem,
        {column("TabSheetCaption", "Plan"), column("SubComponentID", "Cost Item"),
         column("TotalLength", "Length (m)"), column("SubComponentDesc", "Cost Item  Description"),
         column("SubComponentCategory", "Category"), column("SubComponentUnit", "Unit"),
         column("SubComponentUnitCost", "Buy Price"),
         column("SubComponentMarkupPercent", "Margin %"), column("TotalCost", "Total Cost"),
         column("Margin", "Margin"), column("TotalPrice", "Cost + Margin")});
    totalsLayout->addWidget(dgCablePathSummarybyCostItem, 1);
    spCablePathSummary->addWidget(totals);
}

void TfmMainForm::CompileCablePathSummary() {
    compileCablePathSummary(*this);
}

// Brings the page to the front from the outermost tab control inwards, then compiles, so the
// summary is worked out afresh on each click with its page already current.
// buildCablePathSummaryPage must have run before, as it creates the innermost page.
void TfmMainForm::puSummaryofallProjectCablePathsClick() {
    pcPlans->setCurrentWidget(tsProjectDetails);
    pcSummaries->setCurrentWidget(tsPriceInformation);
    pcPriceInformation->setCurrentWidget(tsCablePathSummary);
    pcPriceInformation->setFocus();
    CompileCablePathSummary();
}
