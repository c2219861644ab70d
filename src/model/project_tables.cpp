// Field definitions of the project tables.
#include "model/project_tables.h"

#include "platform/table/virtual_table.h"

// Adds the fields only and leaves the table unopened, as do the other functions here; the ones for
// the summary tables end by opening theirs. BandSelectionTool::press finds a plan's row by
// comparing TabSheetNumber with the page's Tag, so that field must stay an Integer under this
// name.
void definePlanDetailsFields(VirtualTable& t) {
    t.addField("TabSheetNumber", FieldType::Integer);
    t.addField("TabSheetCaption", FieldType::String, 30);
    // An empty value means the plan has no picture, and BandSelectionTool::press then refuses to
    // start a scroll on it.
    t.addField("TabSheetImage", FieldType::String, 120);
    t.addField("ImageWidth", FieldType::Integer);
    t.addField("ImageHeight", FieldType::Integer);
    t.addField("HorizontalOffset", FieldType::Integer);
    t.addField("VerticalOffset", FieldType::Integer);
    // The zoom is text of up to 6 characters, not a number, so it has to be parsed before any
    // arithmetic.
    t.addField("ImageZoom", FieldType::String, 6);
    t.addField("LegendPosition", FieldType::Integer);
    t.addField("TabSheetSnapshot", FieldType::String, 120);
    t.addField("PageNumber", FieldType::Integer);
    t.addField("LegendColumns", FieldType::Integer);
    t.addField("CornerTLX", FieldType::Integer);
    t.addField("CornerTLY", FieldType::Integer);
    t.addField("CornerBRX", FieldType::Integer);
    t.addField("CornerBRY", FieldType::Integer);
    t.addField("LegendTLX", FieldType::Integer);
    t.addField("LegendTLY", FieldType::Integer);
    t.addField("LegendHeight", FieldType::Integer);
    t.addField("FrameState", FieldType::String, 20);
    t.addField("MeasurementMtrs", FieldType::Float);
    t.addField("RefreshImage", FieldType::Boolean);
    t.addField("LegendFontSize", FieldType::Integer);
}

// ComponentTypeID is an Integer here and in the summary tables that carry it; changing its type in
// one place would break the match between them.
void definePlacedComponentsFields(VirtualTable& t) {
    t.addField("TabLocationTag", FieldType::Integer);
    t.addField("TabDescription", FieldType::String, 30);
    t.addField("ComponentTag", FieldType::Integer);
    t.addField("ComponentTypeID", FieldType::Integer);
    t.addField("ComponentDescription", FieldType::String, 40);
    t.addField("GlyphSize", FieldType::Integer);
    t.addField("LocationX", FieldType::Integer);
    t.addField("LocationY", FieldType::Integer);
    // The two amounts are separate fields of the row, so writing one leaves the other as it was.
    t.addField("StandardRate", FieldType::Currency);
    t.addField("SpecialPrice", FieldType::Currency);
    t.addField("PriceComment", FieldType::String, 40);
    t.addField("IconRotation", FieldType::Integer);
    t.addField("Relocate", FieldType::Boolean);
    t.addField("Name", FieldType::String, 20);
    t.addField("CounterComponentID", FieldType::Integer);
    t.addField("CounterComponentCount", FieldType::Integer);
    // The same width, 20, is used for this field in the placed lines and in the cable path table;
    // widen all three together or a longer value fits one and not another.
    t.addField("CableSubComponentID", FieldType::String, 20);
}

// CablePathID is 50 characters wide and CableSubComponentID 20, the widths the cable path summary
// gives its CablePathID and SubComponentID, so values carried over from these rows fit there
// whole.
void definePlacedLinesFields(VirtualTable& t) {
    t.addField("TabLocationTag", FieldType::Integer);
    t.addField("TabDescription", FieldType::String, 30);
    t.addField("LineTag", FieldType::Integer);
    t.addField("OtherEndTag", FieldType::Integer);
    t.addField("LocationX", FieldType::Integer);
    t.addField("LocationY", FieldType::Integer);
    t.addField("LineWidth", FieldType::Integer);
    t.addField("LineColour", FieldType::Integer);
    t.addField("LineStyle", FieldType::Integer);
    t.addField("LinePath", FieldType::Integer);
    t.addField("LineTypeID", FieldType::String, 35);
    t.addField("Relocate", FieldType::Boolean);
    t.addField("Name", FieldType::String, 20);
    t.addField("Text", FieldType::String, 100);
    // A Memo field takes no width, whereas Text beside it is limited to 100 characters.
    t.addField("MemoText", FieldType::Memo);
    t.addField("TextFontName", FieldType::String, 20);
    t.addField("TextFontSize", FieldType::Integer);
    t.addField("ComponentLink", FieldType::String, 20);
    t.addField("CablePathID", FieldType::String, 50);
    t.addField("CablePathOrder", FieldType::Integer);
    t.addField("CableLengthComponent", FieldType::Float);
    t.addField("CableLengthRun", FieldType::Float);
    t.addField("CableSubComponentID", FieldType::String, 20);
}

// A file name as a folder lists it, whole: no name there is longer than 255 bytes, so none has
// more characters. A name cut short would open, move or delete another file, or none.
constexpr int FileNameLength = 255;

// Both vtProjectList and vtArchive get this layout, so a field added or resized here changes the
// two alike.
void defineProjectListFields(VirtualTable& t) {
    t.addField("ProjectName", FieldType::String, 50);
    // This and SaveDate are text, so code that needs to order or compare them as dates must
    // convert them first.
    t.addField("SaveDateAndTime", FieldType::String, 25);
    t.addField("ProjectReference", FieldType::String, 15);
    t.addField("ClientName", FieldType::String, 25);
    t.addField("ClientContact", FieldType::String, 20);
    t.addField("ClientNumbers", FieldType::String, 25);
    // This is the one field of the row wide enough for any file name; ProjectName stops at 50
    // characters and cannot stand in for it.
    t.addField("RawFileName", FieldType::String, FileNameLength);
    t.addField("SaveDate", FieldType::String, 10);
}

void defineTabImageListFields(VirtualTable& t) {
    t.addField("ImageFileName", FieldType::String, FileNameLength);
    t.addField("ProjectName", FieldType::String, 50);
    t.addField("UsesCounter", FieldType::Integer);
    // A one-character text rather than a Boolean: code must compare it as a string.
    t.addField("MissingFile", FieldType::String, 1);
}

// The two Show fields are text of up to 3 characters, not Booleans. Cost, Quantity and UnitCost
// are plain stored fields, and nothing in this definition recalculates one when another changes.
void defineAdditionalItemsFields(VirtualTable& t) {
    t.addField("Description", FieldType::String, 50);
    t.addField("Cost", FieldType::Currency);
    t.addField("ShowInExportDocument", FieldType::String, 3);
    t.addField("ShowValueInDocument", FieldType::String, 3);
    t.addField("AdditionalItemType", FieldType::String, 20);
    t.addField("AdditionalItemSupplier", FieldType::String, 10);
    t.addField("AdditionalItemID", FieldType::String, 70);
    t.addField("Quantity", FieldType::Float);
    t.addField("UnitCost", FieldType::Currency);
    t.addField("DescriptionMemo", FieldType::Memo);
    t.addField("ItemNumber", FieldType::Integer);
}

// The widths cover both kinds of costing row. Description takes 40 characters and Category 25, as
// for the stray components, which also leaves room for a bill of materials row with its 30 and 20.
// OrderItemID and Unit match that row's SubComponentID and SubComponentUnit at 20 and 5.
void defineOrderCommentsFields(VirtualTable& t) {
    t.addField("OrderItemType", FieldType::String, 1);
    t.addField("OrderItemID", FieldType::String, 20);
    t.addField("Description", FieldType::String, 40);
    t.addField("Category", FieldType::String, 25);
    t.addField("PriceFlag", FieldType::Integer);
    t.addField("TotalQty", FieldType::Float);
    t.addField("Unit", FieldType::String, 5);
    t.addField("OrderComments", FieldType::String, 90);
    t.addField("ProductOptions", FieldType::Integer);
    t.addField("OrderListItemID", FieldType::String, 20);
}
