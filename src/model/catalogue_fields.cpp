// Fields, indexes and the open state of the catalogue tables.
#include "model/catalogue_fields.h"

#include "platform/table/virtual_table.h"

namespace {

// The shared last step of the definitions: the index is set while the table is still closed and
// after its fields exist, as it refers to them by name. An empty name sets no index.
void openWith(VirtualTable& t, const QString& index) {
    if (!index.isEmpty())
        t.setIndexFieldNames(index);
    t.open();
}

} // namespace

void defineComponentsTable(VirtualTable& t) {
    t.addField("TabName", FieldType::String, 25);
    t.addField("ComponentTypeID", FieldType::Integer);
    t.addField("ComponentDescription", FieldType::String, 40);
    t.addField("StandardRate", FieldType::Currency);
    // ShowOnList and ShowOnLegend are one-character texts while InSelector is a real Boolean, so
    // code that reads or writes them must not treat the three alike.
    t.addField("ShowOnList", FieldType::String, 1);
    t.addField("GlyphSize", FieldType::Integer);
    t.addField("GlyphImageFile", FieldType::String, 50);
    t.addField("Legend", FieldType::Integer);
    t.addField("InSelector", FieldType::Boolean);
    t.addField("ShowOnLegend", FieldType::String, 1);
    t.addField("URL", FieldType::String, 100);
    openWith(t, "ComponentTypeID");
    // Filtering is on with no filter text: the search window sets the text.
    t.setFilter(QString());
    t.setFiltered(true);
}

void defineComponentSearchTable(VirtualTable& t) {
    t.addField("TabName", FieldType::String, 25);
    t.addField("ComponentTypeID", FieldType::Integer);
    t.addField("ComponentDescription", FieldType::String, 40);
    t.addField("GlyphSize", FieldType::Integer);
    t.addField("GlyphImageFile", FieldType::String, 50);
    // Has the same 40 characters as ComponentDescription; if one grows, the other has to follow
    // for equally long texts to fit.
    t.addField("UpperComponentDescription", FieldType::String, 40);
    openWith(t, QString());
}

void defineSubComponentsTable(VirtualTable& t) {
    t.addField("SubComponentID", FieldType::String, 20);
    t.addField("SubComponentIDView", FieldType::String, 20);
    t.addField("SubComponentDesc", FieldType::String, 30);
    t.addField("SubComponentCategory", FieldType::String, 20);
    t.addField("SubComponentUnit", FieldType::String, 5);
    t.addField("SubComponentUnitCost", FieldType::Currency);
    t.addField("SubComponentMarkupPercent", FieldType::Float);
    t.addField("SubComponentProductRange", FieldType::String, 10);
    // The index is on SubComponentIDView and not on SubComponentID, so a lookup through the index
    // has to use the view form.
    openWith(t, "SubComponentIDView");
}

// Unit, Description and ProductRange have the sizes of their counterparts in the sub-components
// table (5, 30 and 10) although the names differ. Change them together, or a text that fits in one
// table may not fit in the other.
void defineSubComponentsBOMTable(VirtualTable& t) {
    t.addField("ComponentTypeID", FieldType::Integer);
    t.addField("SubComponentID", FieldType::String, 20);
    t.addField("SubComponentIDView", FieldType::String, 20);
    t.addField("Qty", FieldType::Float);
    t.addField("Unit", FieldType::String, 5);
    t.addField("Description", FieldType::String, 30);
    t.addField("TotalCost", FieldType::Currency);
    t.addField("MarkedUpCost", FieldType::Currency);
    t.addField("ProductRange", FieldType::String, 10);
    openWith(t, "SubComponentIDView");
}

void defineSubComponentCategoriesTable(VirtualTable& t) {
    // The same 20 characters as the field of this name in the sub-components table.
    t.addField("SubComponentCategory", FieldType::String, 20);
    openWith(t, "SubComponentCategory");
}

void defineSubComponentProductRangesTable(VirtualTable& t) {
    t.addField("ProductRange", FieldType::String, 10);
    // No index is set here, unlike for the categories.
    openWith(t, QString());
}

void defineSubComponentPricesTable(VirtualTable& t) {
    t.addField("SubComponentID", FieldType::String, 20);
    t.addField("SubComponentIDView", FieldType::String, 20);
    t.addField("SubComponentDescription", FieldType::String, 30);
    t.addField("Supplier", FieldType::String, 10);
    t.addField("ProductCode", FieldType::String, 20);
    t.addField("ProductDescription", FieldType::String, 40);
    t.addField("BuyPrice", FieldType::Currency);
    t.addField("Units", FieldType::String, 5);
    // A text and not a date, so comparing or sorting on it goes by characters.
    t.addField("LastPriceUpdate", FieldType::String, 20);
    t.addField("Selected", FieldType::String, 1);
    // The semicolon separates two index fields: rows are ordered by supplier first and by product
    // code within each supplier.
    openWith(t, "Supplier;ProductCode");
}
