// The editor's pages built in code: the details page, the two component lists and the calculator
// page with its cost item panel.
#include "catalogue/fm_edit_component_details.h"

#include "catalogue/component_grid_cells.h"
#include "model/project_data.h"
#include "platform/table/db_grid.h"
#include "platform/widgets/make_control.h"
#include "services/main_window_face.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// The new row is appended below what the layout already holds. addLayout makes the outer layout
// its parent, so a caller only fills the returned row and must not delete it.
QHBoxLayout* row(QBoxLayout* into) {
    auto* r = new QHBoxLayout;
    into->addLayout(r);
    return r;
}

// Gives both component lists the same look. The order matters: the title font is copied from the
// grid and set on the header before the grid itself gets its larger font.
void styleComponentGrid(TCRDBGrid* grid) {
    QFont titles = grid->font(); // the titles keep the normal size
    // Setting the size to its own value is not idle. It marks the size as explicitly chosen in the
    // QFont, and a widget takes the attributes that are not chosen from its parent. Without it the
    // header would follow the grid to 19 pixels.
    titles.setPointSizeF(titles.pointSizeF());
    grid->horizontalHeader()->setFont(titles);
    QFont font = grid->font();
    font.setPixelSize(19);
    grid->setFont(font);
    // The 28 pixel rows are sized for the 19 pixel font, so the two numbers have to change
    // together.
    grid->verticalHeader()->setDefaultSectionSize(28);
    grid->verticalHeader()->hide();
    grid->setTitleClickSorting(true);
    grid->horizontalHeader()->setSectionsMovable(true);
}

// Packs the arguments into a GridColumn by position. The two flags at the end are easily swapped:
// visible comes first, then readOnly, so "true, false" means a column that is shown and not
// read-only.
GridColumn col(const QString& field, const QString& title, int width, bool visible, bool readOnly) {
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    c.visible = visible;
    c.readOnly = readOnly;
    return c;
}

} // namespace

// The page holds one panel, plComponentFields, and the form layout inside it holds the fields.
// Each makeControl call has to come before the lines that use its member, since those go straight
// through the pointer.
void TfmEditComponentDetails::buildDetailsPage() {
    auto* page = new QVBoxLayout(tsComponentDetails);
    makeControl(NAMED(plComponentFields), tsComponentDetails);
    page->addWidget(plComponentFields);
    auto* form = new QFormLayout(plComponentFields);
    form->setLabelAlignment(Qt::AlignRight);
    makeControl(NAMED(cbComponentCategory), plComponentFields);
    // The user may type a category that is not in the list, and NoInsert keeps the typed text from
    // being added as a new entry. btSaveComponentChangesClick reads the current text, so a typed
    // category counts and a blank one is refused.
    cbComponentCategory->setEditable(true);
    cbComponentCategory->setInsertPolicy(QComboBox::NoInsert);
    form->addRow("Category:", cbComponentCategory);
    makeControl(NAMED(edComponentDescription), plComponentFields);
    edComponentDescription->setMaxLength(40);
    form->addRow("Description:", edComponentDescription);
    makeControl(NAMED(edStandardRate), plComponentFields);
    form->addRow("Price:", edStandardRate);
    makeControl(NAMED(cbShowOnList), plComponentFields, "Show on Component List:");
    makeControl(NAMED(cbShowOnLegend), plComponentFields, "Show on Legend");
    auto* flags = new QHBoxLayout;
    flags->addWidget(cbShowOnList);
    flags->addWidget(cbShowOnLegend);
    flags->addStretch();
    // The empty label keeps the check boxes in the field column, in line with the edits above
    // them.
    form->addRow(QString(), flags);
    makeControl(NAMED(cbImageFiles), plComponentFields);
    setupSymbolCombo(cbImageFiles);
    form->addRow("Image:", cbImageFiles);
    // The icon designer's buttons, shown by each activation when the user manages the images.
    makeControl(NAMED(plIconImageControls), plComponentFields);
    makeControl(NAMED(btOpenIconDesigner), plIconImageControls, "Edit Image");
    btOpenIconDesigner->setToolTip("Edit the Image for this Component");
    makeControl(NAMED(btNewImage), plIconImageControls, "New Image");
    auto* iconButtons = new QHBoxLayout(plIconImageControls);
    // Without its own margins the panel's buttons start at the same left edge as the other fields.
    iconButtons->setContentsMargins(0, 0, 0, 0);
    iconButtons->addWidget(btOpenIconDesigner);
    iconButtons->addWidget(btNewImage);
    iconButtons->addStretch();
    form->addRow(QString(), plIconImageControls);
    // The two buttons are hidden as well as their panel, because showing a panel does not show
    // children that were hidden explicitly. FormActivate decides on the panel and
    // btOpenIconDesigner, while btSaveComponentChangesClick shows btNewImage once its checks have
    // passed.
    plIconImageControls->hide();
    btOpenIconDesigner->hide();
    btNewImage->hide();

    auto* buttons = new QHBoxLayout;
    makeControl(NAMED(btSaveComponentChanges), plComponentFields, "Save Changes");
    btSaveComponentChanges->setToolTip("Save Component Details Changes");
    // FormActivate shows this button only for a ComponentTypeID of 1000 or more: type 999 cannot
    // be deleted here, type 1000 can.
    makeControl(NAMED(btDeleteComponent), plComponentFields, "Delete Component");
    buttons->addWidget(btSaveComponentChanges);
    buttons->addWidget(btDeleteComponent);
    buttons->addStretch();
    form->addRow(QString(), buttons);
    // Its click handler does not write anything itself. It runs the close checks through
    // TryToDeactivate, and the saving is done by FormHide when the window hides. If a check fails,
    // the window stays open.
    makeControl(NAMED(btSaveComponentDataOnExit), plComponentFields,
                "Close and Save Components Update Component Selector");
    btSaveComponentDataOnExit->setToolTip("Save Component Changes to disc and reload the "
                                          "Component Suite and Close the edit window");
    form->addRow(QString(), btSaveComponentDataOnExit);
    // The stretch takes the spare height, so the fields stay together at the top of a tall page.
    page->addStretch();
}

// Both lists are bound to the same vtComponents table. The left one is wholly read-only, the right
// one leaves the link column open to change. Without project data the table pointer is null, but
// the grids and their columns are still built.
void TfmEditComponentDetails::buildComponentLists() {
    const ProjectData* m = projectData();
    const QString hint =
        "Click column headings to set list order.   Drag titles to change column order";
    makeControl(NAMED(puGridMenuNull), this);

    auto* left = new QVBoxLayout(tsComponentListLeft);
    // This form of makeControl returns the control, which suits a label that no member needs to
    // keep. The page owns it as its parent.
    left->addWidget(makeControl<TLabel>("lbComponentsLeftHint", tsComponentListLeft, hint));
    makeControl(NAMED(dgComponentsLeft), tsComponentListLeft);
    left->addWidget(dgComponentsLeft);
    styleComponentGrid(dgComponentsLeft);
    dgComponentsLeft->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgComponentsLeft->setTable(m ? m->vtComponents : nullptr);
    dgComponentsLeft->setColumns({col("GlyphImageFile", "Image", 50, true, true),
                                  col("ComponentDescription", "Description", 200, true, true),
                                  col("TabName", "Category", 120, true, true),
                                  col("StandardRate", "Price", 80, true, true),
                                  col("ComponentTypeID", "ComponentTypeID", -1, false, true)});
    dgComponentsLeft->setReadOnly(true);
    dgComponentsLeft->OnDrawColumnCell = componentGridCellPainter(dgComponentsLeft);

    auto* right = new QVBoxLayout(tsComponentListRight);
    right->addWidget(makeControl<TLabel>("lbComponentsRightHint", tsComponentListRight, hint));
    makeControl(NAMED(dgComponentsRight), tsComponentListRight);
    right->addWidget(dgComponentsRight);
    styleComponentGrid(dgComponentsRight);
    dgComponentsRight->setTable(m ? m->vtComponents : nullptr);
    // URL is the one column here that is not read-only, and for its sake the grid is not made
    // read-only as a whole, unlike the left list.
    dgComponentsRight->setColumns({col("GlyphImageFile", "Image", 50, true, true),
                                   col("ComponentDescription", "Description", 260, true, true),
                                   col("URL", "URL - Website Link", 380, true, false)});
    dgComponentsRight->OnDrawColumnCell = componentGridCellPainter(dgComponentsRight);
    makeControl(NAMED(btTestComponentURL), tsComponentListRight, "Open URL - Website Link");
    auto* urlRow = row(right);
    urlRow->addWidget(btTestComponentURL);
    urlRow->addStretch();
    // This runs last because both grids must exist by now. Under NoContextMenu Qt leaves a right
    // click to the parent widget.
    for (TCRDBGrid* grid : {dgComponentsLeft, dgComponentsRight}) {
        grid->setContextMenuPolicy(Qt::NoContextMenu); // the grid's own options never open
        grid->setPictureColumn("GlyphImageFile", "ComponentDescription");
    }
}

// Stacks the total and its buttons, the bill of materials, its navigator and the cost item panel.
// The page layout has to stay a QVBoxLayout: applyLayout casts to that type when it brings the
// panel back from the supplier prices page, and would otherwise not add it to the layout.
void TfmEditComponentDetails::buildCalculatorPage() {
    const ProjectData* m = projectData();
    auto* page = new QVBoxLayout(tsComponentCalculator);
    auto* top = row(page);
    top->addWidget(
        makeControl<TLabel>("lbComponentBOMTotalCaption", tsComponentCalculator, "Total"));
    makeControl(NAMED(lbComponentBOMTotal), tsComponentCalculator, "$0.00");
    // The fixed minimum keeps the buttons beside it from shifting as the total changes length, as
    // long as the text fits in 90 pixels.
    lbComponentBOMTotal->setMinimumWidth(90);
    top->addWidget(lbComponentBOMTotal);
    makeControl(NAMED(btBOMRecalculate), tsComponentCalculator, "Re-Calcalculate");
    makeControl(NAMED(btUpdatePriceFromCalculator), tsComponentCalculator,
                "Save Price to Component");
    makeControl(NAMED(btComponentRePriceFromBOM), tsComponentCalculator,
                "Update Prices - All Components");
    for (TButton* b : {btBOMRecalculate, btUpdatePriceFromCalculator, btComponentRePriceFromBOM})
        top->addWidget(b);
    top->addStretch();
    btUpdatePriceFromCalculator->setEnabled(false);

    makeControl(NAMED(dgSubComponentsBOM), tsComponentCalculator);
    dgSubComponentsBOM->setAccessibleName("Bill of Materials");
    dgSubComponentsBOM->setToolTip("Double Click to locate Cost Item Code");
    dgSubComponentsBOM->verticalHeader()->hide();
    dgSubComponentsBOM->setTable(m ? m->vtSubComponentsBOM : nullptr);
    // Only the product range and the quantity are open to change.
    dgSubComponentsBOM->setColumns({col("SubComponentIDView", "ID Code", 90, true, true),
                                    col("Description", "Description", 175, true, true),
                                    col("ProductRange", "Product Range", 110, true, false),
                                    col("Qty", "Quantity", 65, true, false),
                                    col("Unit", "Unit", 45, true, true),
                                    col("TotalCost", "Total Buy", 80, true, true),
                                    col("MarkedUpCost", "Buy + Margin", 100, true, true)});
    // The grid takes the height the other parts leave. FormResize fixes the cost item panel at 0.6
    // of the page control's height, rounded down: 701 pixels give the panel 420.
    page->addWidget(dgSubComponentsBOM, 1);
    makeControl(NAMED(dnSubComponentsBOM), tsComponentCalculator);
    dnSubComponentsBOM->setTable(m ? m->vtSubComponentsBOM : nullptr);
    // Insert is left out on purpose of this list: a cost item is added to the calculation with
    // btAddToBOM in the panel below.
    dnSubComponentsBOM->setShownActions({dnSubComponentsBOM->actDelete, dnSubComponentsBOM->actEdit,
                                         dnSubComponentsBOM->actPost,
                                         dnSubComponentsBOM->actCancel});
    page->addWidget(dnSubComponentsBOM);

    // Must run before the next line, since it creates the panel that is added there.
    buildCostItemPanel();
    page->addWidget(plSubComponentsDefinition);
}

// Everything made here is a child of plSubComponentsDefinition, directly or through its layouts.
// That lets applyLayout move the whole panel between the calculator and supplier prices pages by
// changing one parent. A control parented to the page instead would stay behind.
void TfmEditComponentDetails::buildCostItemPanel() {
    const ProjectData* m = projectData();
    makeControl(NAMED(plSubComponentsDefinition), tsComponentCalculator);
    auto* panel = new QVBoxLayout(plSubComponentsDefinition);
    // rightPagesNeed counts the grid's distance from the left edge twice, so a left margin of 10
    // here would raise the least width of the right pages by 20.
    panel->setContentsMargins(0, 0, 0, 0);
    auto* filters = row(panel);
    filters->addWidget(makeControl<TLabel>("lbCostItemCategoryFilter", plSubComponentsDefinition,
                                           "Select Category"));
    makeControl(NAMED(cbCostItemCategoryFilter), plSubComponentsDefinition);
    cbCostItemCategoryFilter->setMinimumWidth(130);
    filters->addWidget(cbCostItemCategoryFilter);
    filters->addWidget(
        makeControl<TLabel>("lbCostItemSearch", plSubComponentsDefinition, "Search"));
    makeControl(NAMED(edCostItemSearch), plSubComponentsDefinition);
    // The search box takes the spare width of the row, and the two combo boxes keep at least their
    // minimum widths.
    filters->addWidget(edCostItemSearch, 1);
    makeControl(NAMED(lbDefaultProductRangeSelect), plSubComponentsDefinition,
                "Default Product Range");
    filters->addWidget(lbDefaultProductRangeSelect);
    makeControl(NAMED(cbDefaultProductRange), plSubComponentsDefinition);
    cbDefaultProductRange->setMinimumWidth(90);
    filters->addWidget(cbDefaultProductRange);

    makeControl(NAMED(dgSubComponentsDefinition), plSubComponentsDefinition);
    // No label stands over it: the screen reader is told what it lists.
    dgSubComponentsDefinition->setAccessibleName("Cost Items");
    // rightPagesNeed adds this header's width only while it is visible. It also adds up the
    // columns, so the widths below, 550 in total, feed into the least width of the right pages.
    dgSubComponentsDefinition->verticalHeader()->hide();
    dgSubComponentsDefinition->setTable(m ? m->vtSubComponents : nullptr);
    // The titles of the short-valued columns take two lines: on one, the eight columns are
    // wider than the right pages and the grid would scroll sideways on a laptop's screen.
    dgSubComponentsDefinition->setColumns(
        {col("SubComponentIDView", "ID Code", 75, true, false),
         col("SubComponentDesc", "Description", 120, true, false),
         col("SubComponentProductRange", "Product\nRange", 60, true, false),
         col("SubComponentCategory", "Category", 85, true, false),
         col("SubComponentUnit", "Unit", 45, true, false),
         col("SubComponentUnitCost", "Buy\nPrice", 50, true, false),
         col("SubComponentMarkupPercent", "Margin\n%", 55, true, false),
         col("BuyPlusMargin", "Buy +\nMargin", 60, true, true)});
    dgSubComponentsDefinition->OnDrawColumnCell =
        costItemGridCellPainter(dgSubComponentsDefinition);
    // With the panel's height fixed by FormResize, the grid gets what the filter and button rows
    // leave. Any row added here makes the grid shorter.
    panel->addWidget(dgSubComponentsDefinition, 1);
    // FormActivate shows this button when vtSubComponents has no rows.
    makeControl(NAMED(btLoadSampleCostItems), plSubComponentsDefinition);
    panel->addWidget(btLoadSampleCostItems);

    auto* actions = row(panel);
    makeControl(NAMED(dnSubComponentsDefinition), plSubComponentsDefinition);
    // The navigator and the grid above share one table, so its actions work on the cost items
    // listed there.
    dnSubComponentsDefinition->setTable(m ? m->vtSubComponents : nullptr);
    dnSubComponentsDefinition->actInsert->setToolTip("Add Cost Item");
    dnSubComponentsDefinition->setShownActions(
        {dnSubComponentsDefinition->actInsert, dnSubComponentsDefinition->actDelete,
         dnSubComponentsDefinition->actEdit, dnSubComponentsDefinition->actPost,
         dnSubComponentsDefinition->actCancel});
    dnSubComponentsDefinition->actDelete->setToolTip("Delete Cost Item");
    dnSubComponentsDefinition->actEdit->setToolTip("Edit Cost Item");
    dnSubComponentsDefinition->actPost->setToolTip("Save Changes");
    dnSubComponentsDefinition->actCancel->setToolTip("Cancel Changes");
    actions->addWidget(dnSubComponentsDefinition);
    // applyLayout swaps this button with the two supplier buttons: when supplierButtons is true it
    // is hidden and they are shown, when false the reverse, and when unset all three stay as they
    // are.
    makeControl(NAMED(btAddToBOM), plSubComponentsDefinition,
                "Add selected Cost Item to Calculation for Component");
    makeControl(NAMED(btCopyMarginToSelectedCategory), plSubComponentsDefinition,
                "Copy Margin to Selected Category");
    btCopyMarginToSelectedCategory->setEnabled(false);
    // Shown by the supplier prices layout.
    makeControl(NAMED(btAddSupplierPriceRecord), plSubComponentsDefinition,
                "Add Supplier Product Code to Price Records");
    makeControl(NAMED(btCostItemCostUpdate), plSubComponentsDefinition,
                "Update Buy Price - All Cost Items");
    // Both start hidden to match the panel's first place on the calculator page, where btAddToBOM
    // is the one in use.
    btAddSupplierPriceRecord->hide();
    btCostItemCostUpdate->hide();
    actions->addWidget(btAddToBOM);
    actions->addWidget(btCopyMarginToSelectedCategory);
    actions->addStretch();
    // A row of their own: beside the others they would not fit the page.
    auto* supplierActions = row(panel);
    // Hidden widgets take no room in a layout, so this row adds no height while both buttons are
    // hidden.
    supplierActions->addWidget(btAddSupplierPriceRecord);
    supplierActions->addWidget(btCostItemCostUpdate);
    supplierActions->addStretch();
}
