/*
 * Defines the columns of the design tables and copies items between their rows and plain structs.
 * For DesignItem the copying is driven by two lists that pair a column name with a struct member,
 * so reading a row, writing one and reading the whole table share the same pairs. PreviewItem is
 * copied field by field instead. Columns are addressed by name throughout, so a table has to be
 * defined by the matching function before its rows are copied.
 */
#include "documents/design_item_table.h"

#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

namespace {

// Pairs a column with a pointer to a DesignItem member, so one loop can read or write that member
// on whichever item it is given.
struct IntField {
    const char* name;
    int DesignItem::*member;
};
struct TextField {
    const char* name;
    int size;
    QString DesignItem::*member;
};

// Together with intFields this covers the 23 columns of defineItemSpecsFields. A new member of
// DesignItem needs an entry in one of these lists and a column there; without the entry it would
// be dropped on each copy.
const TextField textFields[] = {
    {"Scope", 30, &DesignItem::Scope},          {"ItemName", 30, &DesignItem::ItemName},
    {"ItemType", 20, &DesignItem::ItemType},    {"FileSource", 100, &DesignItem::FileSource},
    {"FontName", 20, &DesignItem::FontName},    {"FontStyle", 30, &DesignItem::FontStyle},
    {"FieldText", 256, &DesignItem::FieldText}, {"PenStyle", 30, &DesignItem::PenStyle},
};
const IntField intFields[] = {
    {"PreserveAspect", &DesignItem::PreserveAspect},
    {"X", &DesignItem::X},
    {"Y", &DesignItem::Y},
    {"FontSize", &DesignItem::FontSize},
    {"Justification", &DesignItem::Justification},
    {"JustificationAdjust", &DesignItem::JustificationAdjust},
    {"FontColour", &DesignItem::FontColour},
    {"X1", &DesignItem::X1},
    {"Y1", &DesignItem::Y1},
    {"PenWidth", &DesignItem::PenWidth},
    {"PenColour", &DesignItem::PenColour},
    {"XTL", &DesignItem::XTL},
    {"YTL", &DesignItem::YTL},
    {"XBR", &DesignItem::XBR},
    {"YBR", &DesignItem::YBR},
};

} // namespace

// The names and text sizes agree with textFields and intFields, but the order is separate: the
// lists group by type, while the columns follow this sequence.
void defineItemSpecsFields(VirtualTable& t) {
    // In the order the grid of the window shows them.
    const auto s = [&t](const char* name, int size) { t.addField(name, FieldType::String, size); };
    const auto i = [&t](const char* name) { t.addField(name, FieldType::Integer); };
    s("Scope", 30);
    s("ItemName", 30);
    s("ItemType", 20);
    s("FileSource", 100);
    i("PreserveAspect");
    i("X");
    i("Y");
    s("FontName", 20);
    i("FontSize");
    s("FontStyle", 30);
    i("Justification");
    i("JustificationAdjust");
    i("FontColour");
    s("FieldText", 256);
    i("X1");
    i("Y1");
    s("PenStyle", 30);
    i("PenWidth");
    i("PenColour");
    i("XTL");
    i("YTL");
    i("XBR");
    i("YBR");
}

// Differs from the editor's table: BitMapSource, Scalefactor and GapAbove are added, while
// FileSource, PreserveAspect, the justification columns and XTL to YBR are absent. itemOfRow and
// writeItemToRow therefore do not fit this table.
void definePreviewItemSpecsFields(VirtualTable& t) {
    const auto s = [&t](const char* name, int size) { t.addField(name, FieldType::String, size); };
    const auto i = [&t](const char* name) { t.addField(name, FieldType::Integer); };
    s("Scope", 30);
    s("ItemName", 30);
    s("ItemType", 20);
    s("BitMapSource", 50);
    i("X");
    i("Y");
    t.addField("Scalefactor", FieldType::Float);
    s("FontName", 20);
    i("FontSize");
    s("FontStyle", 30);
    i("FontColour");
    s("FieldText", 256);
    i("GapAbove");
    i("X1");
    i("Y1");
    s("PenStyle", 30);
    i("PenWidth");
    i("PenColour");
}

void defineDocumentDesignFilesFields(VirtualTable& t) {
    // Wide enough for any file name, so that every listed design opens its own file; names typed
    // for new designs are held to DesignNameMaxLength by the editor.
    t.addField("Name", FieldType::String, 255);
    t.addField("PageOrientation", FieldType::String, 1);
}

// Takes its values from the current row, so the caller positions the table first.
DesignItem itemOfRow(const VirtualTable& t) {
    DesignItem item;
    for (const TextField& f : textFields)
        item.*f.member = t.asString(f.name);
    for (const IntField& f : intFields)
        item.*f.member = t.asInteger(f.name);
    return item;
}

// Sets the values only. Putting the row into edit or insert beforehand and posting it afterwards
// is left to the caller, unlike in appendPreviewItem.
void writeItemToRow(VirtualTable& t, const DesignItem& item) {
    for (const TextField& f : textFields)
        t.setValue(f.name, item.*f.member);
    for (const IntField& f : intFields)
        t.setValue(f.name, item.*f.member);
}

// Addresses rows by position from 0 to recordCount() - 1 instead of going through the current row.
// An empty table gives an empty list.
QVector<DesignItem> itemsOfTable(VirtualTable& t) {
    QVector<DesignItem> items;
    for (int pos = 0; pos < t.recordCount(); ++pos) {
        DesignItem item;
        for (const TextField& f : textFields)
            item.*f.member = TableField(t, f.name).textAt(t, pos);
        for (const IntField& f : intFields)
            item.*f.member = TableField(t, f.name).intAt(t, pos);
        items << item;
    }
    return items;
}

// Does the whole insert itself: append opens the new row, the values go into it, and post
// completes it. A new preview column has to be added here, in previewItemOfRow and in
// definePreviewItemSpecsFields.
void appendPreviewItem(VirtualTable& t, const PreviewItem& item) {
    t.append();
    t.setValue("Scope", item.Scope);
    t.setValue("ItemName", item.ItemName);
    t.setValue("ItemType", item.ItemType);
    t.setValue("BitMapSource", item.BitMapSource);
    t.setValue("X", item.X);
    t.setValue("Y", item.Y);
    t.setValue("Scalefactor", item.Scalefactor);
    t.setValue("FontName", item.FontName);
    t.setValue("FontSize", item.FontSize);
    t.setValue("FontStyle", item.FontStyle);
    t.setValue("FontColour", item.FontColour);
    t.setValue("FieldText", item.FieldText);
    t.setValue("GapAbove", item.GapAbove);
    t.setValue("X1", item.X1);
    t.setValue("Y1", item.Y1);
    t.setValue("PenStyle", item.PenStyle);
    t.setValue("PenWidth", item.PenWidth);
    t.setValue("PenColour", item.PenColour);
    t.post();
}

PreviewItem previewItemOfRow(const VirtualTable& t) {
    PreviewItem item;
    item.Scope = t.asString("Scope");
    item.ItemName = t.asString("ItemName");
    item.ItemType = t.asString("ItemType");
    item.BitMapSource = t.asString("BitMapSource");
    item.X = t.asInteger("X");
    item.Y = t.asInteger("Y");
    // The one column defined as Float, hence the one read with asFloat.
    item.Scalefactor = t.asFloat("Scalefactor");
    item.FontName = t.asString("FontName");
    item.FontSize = t.asInteger("FontSize");
    item.FontStyle = t.asString("FontStyle");
    item.FontColour = t.asInteger("FontColour");
    item.FieldText = t.asString("FieldText");
    item.GapAbove = t.asInteger("GapAbove");
    item.X1 = t.asInteger("X1");
    item.Y1 = t.asInteger("Y1");
    item.PenStyle = t.asString("PenStyle");
    item.PenWidth = t.asInteger("PenWidth");
    item.PenColour = t.asInteger("PenColour");
    return item;
}
