/*
 * Builds the cable window: its tables, grids, pen and cost item controls, and the layouts that
 * hold them. The constructor makes the line table first, then the scale controls, then the visible
 * controls, and connects the handlers last. The grids show tables that other methods refill, so
 * little data is loaded here. The column titles, tab positions and list order set here are also
 * read by the drawing and editing methods, and must change together with them.
 */
#include "cabling/fm_cable_calculations.h"

#include "cabling/cable_lines.h"
#include "cabling/cable_path_details.h"
#include "cabling/main_form_lines.h"
#include "costing/costing_views.h"
#include "model/project_data.h"
#include "platform/table/db_grid.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/make_control.h"
#include "services/main_window_face.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

TfmCableCalculations* fmCableCalculations = nullptr;

namespace {

// Columns are read-only unless the caller says otherwise; in this window only the junction grid's
// Length column is opened for typing.
GridColumn gridColumn(const char* field, const char* title, int width = -1, bool readOnly = true,
                      const QColor& background = QColor()) {
    GridColumn c;
    c.background = background;
    c.fieldName = QString::fromLatin1(field);
    c.title = QString::fromLatin1(title);
    c.width = width;
    c.readOnly = readOnly;
    return c;
}

} // namespace

// These flags give a title bar without a close button, so the user leaves through btClose, whose
// handler refuses while a path still needs a name.
TfmCableCalculations::TfmCableCalculations(QWidget* parent)
    : TForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmCableCalculations");
    setWindowTitle("Cable Specifications");
    vtCableLines = new VirtualTable("vtCableLines", this);
    defineCableLinesFields(*vtCableLines);
    vtCableLines->open();
    vtCableLines->setIndexFieldNames("ComponentIDs");
    // The plan pages draw their lines through the renderer from the moment the cabling windows
    // exist.
    installPlanLinePainter();
    // Has to run before buildWindowControls, which binds a grid and a signal to
    // vtCablePathJunctions without creating that table.
    buildScaleControls();
    buildWindowControls();
    // Connected last because adding the first tab already emits currentChanged, and the handler
    // for it reads lbDetailsApplied, which is created after the pages.
    connectHandlers();
}

void TfmCableCalculations::buildWindowControls() {
    vtCablePathsForPlan = new VirtualTable("vtCablePathsForPlan", this);
    defineCablePathsForPlanFields(*vtCablePathsForPlan);

    auto* outer = new QVBoxLayout(this);

    // The identifier of the path shown.
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(new QLabel("Cable Path ID", this));
    makeControl(NAMED(edCablePathID), this);
    edCablePathID->setMaxLength(50);
    edCablePathID->setMinimumWidth(220);
    idRow->addWidget(edCablePathID);
    makeControl(NAMED(btApplyNewID), this, "Apply New ID");
    // Typing in edCablePathID enables it again through edCablePathIDChange.
    btApplyNewID->setEnabled(false);
    idRow->addWidget(btApplyNewID);
    makeControl(NAMED(lbCablePathIDCheck), this);
    QFont bold = lbCablePathIDCheck->font();
    bold.setBold(true);
    lbCablePathIDCheck->setFont(bold);
    lbCablePathIDCheck->setMinimumWidth(230);
    idRow->addWidget(lbCablePathIDCheck, 1);
    outer->addLayout(idRow);
    // Holds the name the path has in the tables while edCablePathID may already contain a new one;
    // renaming and deleting take the old name from here.
    makeControl(NAMED(lbCablePathIDInTable), this)->hide();
    makeControl(NAMED(lbCableRunLength), this)->hide();

    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // The pages: the path shown, all paths of the plan, and the two pages kept out of sight.
    makeControl(NAMED(pcCablePathDetails), this);
    body->addWidget(pcCablePathDetails, 1);
    addTabSheet(pcCablePathDetails, NAMED(tsSelectedCablePath), "Selected Cable Path");
    auto* selected = new QVBoxLayout(tsSelectedCablePath);
    selected->addWidget(
        new QLabel("Scroll  to another line to update total length", tsSelectedCablePath));
    makeControl(NAMED(dgCablePathJunctions), tsSelectedCablePath);
    dgCablePathJunctions->setTable(vtCablePathJunctions);
    // drawJunctionCell picks what to paint by the trimmed column title, not by the field. The Type
    // column is bound to CablePathID but shows a fixed text, so renaming a title here without
    // changing it there loses that cell's drawing.
    dgCablePathJunctions->setColumns({gridColumn("ComponentName", "Image", 52),
                                      gridColumn("ItemOrder", "Order", 50),
                                      gridColumn("ComponentDescription", "   Description", 170),
                                      gridColumn("CableLength", "Length", 70, false, MoneyGreen),
                                      gridColumn("CablePathID", "Type", 220)});
    dgCablePathJunctions->setPictureColumn("ComponentName", "ComponentDescription");
    // Leaves room for the 25 pixel picture box that drawJunctionCell places one pixel below the
    // top of the cell.
    dgCablePathJunctions->verticalHeader()->setDefaultSectionSize(27);
    // Description and Type are drawn larger than the grid's own text: their columns take the
    // width of what they draw.
    connect(vtCablePathJunctions, &VirtualTable::rowsChanged, this, [this] {
        // The fonts measured here have to match drawJunctionCell: 10 points for Type, 11 bold for
        // a component's description. A segment's description is drawn at 10 points plain but
        // measured in the larger font too.
        QFont type = dgCablePathJunctions->font();
        type.setPointSize(10);
        QFont description = dgCablePathJunctions->font();
        description.setPointSize(11);
        description.setBold(true);
        const QFontMetrics descriptions(description);
        constexpr int Indent = 10 + 10; // the drawn text starts 10 pixels into its cell
        // Each refill starts again from the smallest width, so the column shrinks back after a
        // path with long descriptions and stays at 170 when there are no rows.
        int descriptionWidth = 170;
        const VirtualTable& j = *vtCablePathJunctions;
        const TableField field(j, "ComponentDescription");
        // The members of a path often share their description: each is measured once.
        QSet<QString> measured;
        for (int row = 0; row < j.recordCount(); ++row) {
            QString text = field.textAt(j, row);
            if (measured.contains(text))
                continue;
            // A text 200 pixels wide asks for 220; one of 120 asks for 140 and leaves the 170
            // alone.
            descriptionWidth =
                std::max(descriptionWidth, descriptions.horizontalAdvance(text) + Indent);
            // The text is moved away here, so it must not be used after this line.
            measured.insert(std::move(text));
        }
        dgCablePathJunctions->setColumnWidth(
            "ComponentDescription", std::min(descriptionWidth, TCRDBGrid::FittedColumnMax));
        // The text measured is the longer of the two that drawJunctionCell writes in this column,
        // so it has to be changed in both places.
        dgCablePathJunctions->setColumnWidth(
            "CablePathID",
            std::max(220,
                     QFontMetrics(type).horizontalAdvance("Height + Termination Length") + Indent));
        // The last column stays clear of the scroll bar a long path brings: the grid is as wide
        // as its columns with that bar beside them.
        int columns = 0;
        for (int c = 0; c < dgCablePathJunctions->model()->columnCount(); ++c)
            if (!dgCablePathJunctions->isColumnHidden(c))
                columns += dgCablePathJunctions->columnWidth(c);
        // Columns adding up to 562 with a hidden row header, a 15 pixel scroll bar and a 1 pixel
        // frame give 562 + 0 + 15 + 2 = 579. It is only a minimum: the layout may still make the
        // grid wider.
        dgCablePathJunctions->setMinimumWidth(
            columns +
            (dgCablePathJunctions->verticalHeader()->isHidden()
                 ? 0
                 : dgCablePathJunctions->verticalHeader()->width()) +
            dgCablePathJunctions->verticalScrollBar()->sizeHint().width() +
            2 * dgCablePathJunctions->frameWidth());
    });
    selected->addWidget(dgCablePathJunctions, 1);
    makeControl(NAMED(lbJunctionsTotal), tsSelectedCablePath, "0.00");
    lbJunctionsTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    selected->addWidget(lbJunctionsTotal);

    addTabSheet(pcCablePathDetails, NAMED(tsAllCablePaths), "All Cable Paths for ");
    auto* all = new QVBoxLayout(tsAllCablePaths);
    makeControl(NAMED(dgCablePathsForPlan), tsAllCablePaths);
    dgCablePathsForPlan->setTable(vtCablePathsForPlan);
    // drawPathCell also goes by the trimmed titles: it paints "Cable Path ID", "Start" and "Line"
    // itself and leaves the other columns to the grid.
    dgCablePathsForPlan->setColumns(
        {gridColumn("CablePathID", "   Cable Path ID", 170),
         gridColumn("StartComponentName", "Start", 40),
         gridColumn("LineStyleDescription", "Line", 80), gridColumn("LineWidth", "Width", 50),
         gridColumn("TotalLength", "Length", 70), gridColumn("SubComponentID", "Cost Item", 110)});
    // The start is drawn as the component's picture on the plan and read as what that shows.
    dgCablePathsForPlan->setPictureColumn("StartComponentName",
                                          [this](int position) { return startCellText(position); });
    dgCablePathsForPlan->setPictureColumn("LineStyleDescription");
    dgCablePathsForPlan->setReadOnly(true);
    dgCablePathsForPlan->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgCablePathsForPlan->verticalHeader()->setDefaultSectionSize(27);
    all->addWidget(dgCablePathsForPlan);

    addTabSheet(pcCablePathDetails, NAMED(tsLines), "Lines");
    auto* linesLayout = new QVBoxLayout(tsLines);
    makeControl(NAMED(dgCableLines), tsLines);
    dgCableLines->setTable(vtCableLines);
    dgCableLines->setReadOnly(true);
    linesLayout->addWidget(dgCableLines);
    addTabSheet(pcCablePathDetails, NAMED(tsBOM), "BOM");
    auto* bomLayout = new QVBoxLayout(tsBOM);
    makeControl(NAMED(dgCablePathAndBOM), tsBOM);
    // Without project data the grid is left with no table.
    if (const ProjectData* data = projectData())
        dgCablePathAndBOM->setTable(data->vtCablePathAndBOM);
    dgCablePathAndBOM->setReadOnly(true);
    bomLayout->addWidget(dgCablePathAndBOM);
    // Pages are addressed by position: 2 is Lines and 3 is BOM, and FormActivate rewrites the
    // title of page 1. Adding a page before these would shift all three.
    pcCablePathDetails->setTabVisible(2, false);
    pcCablePathDetails->setTabVisible(3, false);
    pcCablePathDetails->setCurrentIndex(0);

    // The pen, the cost item and the commands.
    auto* side = new QVBoxLayout;
    body->addLayout(side);
    auto* pen = makeControl<TGroupBox>("gbCablePathPen", this, "Line");
    buildPenControls(pen);
    side->addWidget(pen);
    auto* cost = makeControl<TGroupBox>("gbCablePathCostItem", this, "Cost Item");
    buildCostItemControls(cost);
    side->addWidget(cost);
    makeControl(NAMED(lbDetailsApplied), this, "Applying Changes ...");
    lbDetailsApplied->setStyleSheet("color: green; font-weight: bold");
    side->addWidget(lbDetailsApplied);
    side->addStretch(1);
    makeControl(NAMED(btDeleteCablePath), this, "Delete Cable Path");
    side->addWidget(btDeleteCablePath);
    makeControl(NAMED(btAllProjectCablePaths), this, "Summary of all Project Cable Paths");
    side->addWidget(btAllProjectCablePaths);
    auto* closeRow = new QHBoxLayout;
    makeControl(NAMED(btHelp), this, "Help");
    closeRow->addWidget(btHelp);
    makeControl(NAMED(btClose), this, "Close");
    closeRow->addWidget(btClose);
    side->addLayout(closeRow);

    makeControl(NAMED(tiChangesTimer), this);
    // The timer repeats by itself, but its handler hides the "Applying Changes ..." note and stops
    // it, so each start shows the note for about a second. The start below clears the note that is
    // visible from the beginning.
    tiChangesTimer->setInterval(1000);
    tiChangesTimer->start();
    resize(980, 500);
}

void TfmCableCalculations::buildPenControls(QWidget* panel) {
    auto* form = new QFormLayout(panel);
    makeControl(NAMED(cbLineStyle), panel);
    // The position in this list is the LineStyle value stored for a path, and penStyle maps it
    // back: 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot. Reordering the items would
    // change how stored paths are drawn.
    cbLineStyle->addItems(
        {"Solid Line", "Dashed Line", "Dotted Line", "Dash-Dot Line", "Dash-Dot-Dot Line"});
    form->addRow("Line Style for width =1", cbLineStyle);
    auto* widthRow = new QHBoxLayout;
    makeControl(NAMED(edLineWidth), panel);
    edLineWidth->setReadOnly(true); // changed only by the two buttons
    edLineWidth->setAlignment(Qt::AlignRight);
    edLineWidth->setFixedWidth(40);
    // Zero stands for no width yet: drawJunctionCell draws a segment's line only when the width is
    // above 0.
    edLineWidth->setText("0");
    widthRow->addWidget(edLineWidth);
    makeControl(NAMED(btDecLineWidth), panel, "-");
    btDecLineWidth->setFixedWidth(28);
    widthRow->addWidget(btDecLineWidth);
    makeControl(NAMED(btIncLineWidth), panel, "+");
    btIncLineWidth->setFixedWidth(28);
    widthRow->addWidget(btIncLineWidth);
    widthRow->addStretch(1);
    form->addRow("Line Width", widthRow);
    makeControl(NAMED(cbCablePathColour), panel);
    // No colour is selected until setPenControls takes one from a path row.
    cbCablePathColour->setCurrentIndex(-1);
    form->addRow("Line Colour", cbCablePathColour);
}

// The lookup starts empty; refillCostItemLookup fills it when a cost item is shown or the box is
// ticked.
void TfmCableCalculations::buildCostItemControls(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    makeControl(NAMED(cbSetCostCodeforCableRun), panel, "Set Cost Item for Cable Run");
    layout->addWidget(cbSetCostCodeforCableRun);
    makeControl(NAMED(plCostItemDetails), panel);
    auto* form = new QFormLayout(plCostItemDetails);
    form->setContentsMargins(0, 0, 0, 0);
    makeControl(NAMED(cbCostItemLookup), plCostItemDetails);
    cbCostItemLookup->setMaxVisibleItems(10);
    cbCostItemLookup->setMinimumWidth(200);
    form->addRow("Cost Code", cbCostItemLookup);
    const ProjectData* data = projectData();
    // Both texts below follow the current row of this table, which is why showCostItem and
    // cbCostItemLookupCloseUp locate the item in it.
    VirtualTable* items = data ? data->vtSubComponents : nullptr;
    dtCostItemDescription = new DbText(items, "SubComponentDesc", plCostItemDetails);
    dtCostItemDescription->setObjectName("dtCostItemDescription");
    form->addRow("Description", dtCostItemDescription);
    dtCostItemCategory = new DbText(items, "SubComponentCategory", plCostItemDetails);
    dtCostItemCategory->setObjectName("dtCostItemCategory");
    form->addRow("Category", dtCostItemCategory);
    layout->addWidget(plCostItemDetails);
    // Hidden until a path has a cost item or the user ticks the box above.
    plCostItemDetails->hide();
}
