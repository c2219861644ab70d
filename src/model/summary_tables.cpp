/*
 * Lays out the in-memory tables that hold calculated costing results and opens each one, so that
 * it can take rows as soon as its function returns. Fields are added before the table is opened,
 * and each function expects an empty table, since a second call would add the same names again.
 * The totals row is built from one array of names, which is also handed out to callers so that
 * both follow the same order. The two cable path summaries share a block of cost fields and differ
 * in the fields that identify a row and in their sort order.
 */
#include "model/summary_tables.h"

#include "platform/table/virtual_table.h"

namespace {

// The order here is the order of the fields in the totals row. A name added here becomes a
// Currency field by default; the hours field is picked out by its spelling in
// defineSumTotalOnlyFields, so renaming it here alone would turn it into money.
constexpr const char* totalsFields[] = {"ComponentsTotal",
                                        "AdditionsTotal",
                                        "AdditionsExemptTotal",
                                        "AdditionsTaxableTotal",
                                        "ProjectTotal",
                                        "ComponentBOMTotal",
                                        "ProjectBOMTotal",
                                        "ProjectBOMTotalMarkup",
                                        "ProjectBOMTimeTotal",
                                        "ProjectBOMNonTimeTotal",
                                        "ProjectBOMTimeTotalHours",
                                        "ProductRangePremium",
                                        "TotalIncludingPremium"};

} // namespace

// The array has no null at its end, so a caller that loops over it needs the count, which is 13
// for the present list. A null count is accepted and skipped. The names are static and must not be
// freed.
const char* const* sumTotalOnlyFieldNames(int* count) {
    if (count)
        *count = int(sizeof totalsFields / sizeof totalsFields[0]);
    return totalsFields;
}

void defineSumTotalOnlyFields(VirtualTable& t) {
    // The name is wrapped in a QString because comparing two plain character pointers would
    // compare addresses, not text.
    for (const char* name : totalsFields)
        t.addField(name, QString(name) == "ProjectBOMTimeTotalHours" ? FieldType::Float
                                                                     : FieldType::Currency);
    t.open();
}

void defineSumByTabFields(VirtualTable& t) {
    t.addField("TabLocationTag", FieldType::Integer);
    t.addField("TabDescription", FieldType::String, 40);
    t.addField("Total", FieldType::Currency);
    // This premium is text of up to 10 characters; the Currency field after it holds an amount
    // that can be added up without parsing.
    t.addField("PremiumTotal", FieldType::String, 10);
    t.addField("PremiumTotalSum", FieldType::Currency);
    t.open();
}

// Carries the plan's tag and description beside the component, which the summary by type and price
// lacks; that one has Category and PriceTotal instead. Count is the second field here and the
// first there, so code serving both must go by field name, not position.
void defineSumByTabAndTypeAndPriceFields(VirtualTable& t) {
    t.addField("TabLocationTag", FieldType::Integer);
    t.addField("Count", FieldType::Integer);
    t.addField("TabDescription", FieldType::String, 40);
    t.addField("ComponentDescription", FieldType::String, 40);
    t.addField("Price", FieldType::Currency);
    t.addField("MarkedUpPrice", FieldType::Currency);
    t.addField("MarkedUpTotal", FieldType::Currency);
    t.addField("Comments", FieldType::String, 100);
    t.addField("ComponentTypeID", FieldType::Integer);
    t.addField("PremiumPrice", FieldType::String, 10);
    t.addField("PremiumTotal", FieldType::String, 10);
    t.open();
}

void defineSumByTypeAndPriceFields(VirtualTable& t) {
    t.addField("Count", FieldType::Integer);
    t.addField("ComponentDescription", FieldType::String, 40);
    t.addField("Price", FieldType::Currency);
    t.addField("MarkedUpPrice", FieldType::Currency);
    t.addField("MarkedUpTotal", FieldType::Currency);
    t.addField("Comments", FieldType::String, 100);
    t.addField("ComponentTypeID", FieldType::Integer);
    t.addField("Category", FieldType::String, 25);
    t.addField("PremiumPrice", FieldType::String, 10);
    t.addField("PremiumTotal", FieldType::String, 10);
    t.addField("PriceTotal", FieldType::Currency);
    t.open();
}

// Holds counts without any money field, so prices cannot be read from this table.
void defineSumByTypeFields(VirtualTable& t) {
    t.addField("ComponentTypeID", FieldType::Integer);
    t.addField("ComponentDescription", FieldType::String, 40);
    t.addField("Count", FieldType::Integer);
    t.addField("ProductRanges", FieldType::String, 100);
    t.open();
}

void defineListByTypeAndCommentFields(VirtualTable& t) {
    t.addField("Count", FieldType::Integer);
    t.addField("ComponentDescription", FieldType::String, 40);
    // Named Comment and 50 wide, unlike the Comments field of 100 in the price summaries: a longer
    // text from there does not fit whole.
    t.addField("Comment", FieldType::String, 50);
    t.addField("ComponentTypeID", FieldType::Integer);
    t.addField("Category", FieldType::String, 25);
    t.addField("ProductRanges", FieldType::String, 100);
    t.open();
}

// The quantity is a Float because it is measured in the row's unit and need not be whole.
void defineProjectBOMFields(VirtualTable& t) {
    t.addField("SubComponentID", FieldType::String, 20);
    t.addField("SubComponentIDView", FieldType::String, 20);
    t.addField("SubComponentDesc", FieldType::String, 30);
    t.addField("SubComponentCategory", FieldType::String, 20);
    t.addField("SubComponentTotalQty", FieldType::Float);
    t.addField("SubComponentUnit", FieldType::String, 5);
    t.addField("SubComponentUnitCost", FieldType::Currency);
    t.addField("SubComponentCost", FieldType::Currency);
    t.addField("SubComponentTotalMarkup", FieldType::Currency);
    t.addField("SubComponentTotalCost", FieldType::Currency);
    t.open();
}

void defineProjectBOMStrayComponentsFields(VirtualTable& t) {
    // An Integer here, while the bill of materials identifies its rows by a String of 20, so the
    // two identifiers cannot be compared directly.
    t.addField("ComponentID", FieldType::Integer);
    t.addField("ComponentCategory", FieldType::String, 25);
    t.addField("ComponentDescription", FieldType::String, 40);
    t.addField("ComponentTotalQty", FieldType::Float);
    t.addField("ComponentPrice", FieldType::Currency);
    t.addField("ComponentPriceTotal", FieldType::Currency);
    t.open();
}

void defineCablePathAndBOMFields(VirtualTable& t) {
    t.addField("ComponentName", FieldType::String, 20);
    t.addField("TabSheetNumber", FieldType::Integer);
    t.addField("ComponentTypeID", FieldType::Integer);
    t.addField("CableSubComponentID", FieldType::String, 20);
    t.addField("ComponentCalcQty", FieldType::Float);
    // Orders the rows by component and then by cable sub-component, which keeps one component's
    // rows together. Both names must match fields added above.
    t.setIndexFieldNames("ComponentName;CableSubComponentID");
    t.open();
}

namespace {

// The cost item and the money of a row, the same in both tables.
void addPricedFields(VirtualTable& t) {
    // These fields land after whatever the caller has already added, so the call must come after
    // the identifying fields and before open.
    t.addField("SubComponentDesc", FieldType::String, 30);
    t.addField("SubComponentCategory", FieldType::String, 20);
    t.addField("SubComponentUnit", FieldType::String, 5);
    t.addField("TotalLength", FieldType::Float);
    t.addField("SubComponentUnitCost", FieldType::Currency);
    t.addField("SubComponentMarkupPercent", FieldType::Float);
    t.addField("TotalCost", FieldType::Currency);
    t.addField("Margin", FieldType::Currency);
    t.addField("TotalPrice", FieldType::Currency);
}

} // namespace

void defineCablePathSummaryFields(VirtualTable& t) {
    t.addField("TabSheetNumber", FieldType::Integer);
    t.addField("TabSheetCaption", FieldType::String, 30);
    t.addField("CablePathID", FieldType::String, 50);
    t.addField("SubComponentID", FieldType::String, 20);
    addPricedFields(t);
    t.open();
    // Plans that share a caption sort together here; TabSheetNumber still tells their rows apart.
    t.setIndexFieldNames("TabSheetCaption;CablePathID");
}

void defineCablePathSummarybyCostItemFields(VirtualTable& t) {
    t.addField("TabSheetCaption", FieldType::String, 30);
    t.addField("SubComponentID", FieldType::String, 20);
    addPricedFields(t);
    t.open();
    // The cost item leads, so its rows for the different plans stand next to each other, ordered
    // by plan caption.
    t.setIndexFieldNames("SubComponentID;TabSheetCaption");
}
