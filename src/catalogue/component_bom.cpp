/*
 * Prices the lines of bills of materials from a table of cost items. The recalculations first set
 * the filter of the line table, then index the cost items by code, then make one pass that
 * refreshes, deletes and totals the visible lines, so the filter decides which component types are
 * touched. A new line goes through the same cost formula as a recalculated one. Sample cost items
 * take two steps, parsing a text line and appending the result, so that a bad line can be dropped
 * in between.
 */
#include "catalogue/component_bom.h"

#include "common/number_text.h"
#include "common/text_fields.h"
#include "platform/table/table_field.h"

#include <QVector>

namespace {

// The visible rows of a table, by bookmark, so that deleting one leaves the others reachable.
QVector<Bookmark> visibleRows(const VirtualTable& table) {
    QVector<Bookmark> rows;
    const int count = table.recordCount();
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append(table.bookmarkAt(i));
    return rows;
}

// A null field differs from whatever the new text is, an empty one included, so a line with a null
// copy gets posted.
bool differs(const VirtualTable& t, const QString& field, const QString& now) {
    return t.isNull(field) || t.asString(field) != now;
}

// A null cost likewise differs from a zero cost.
bool differs(const VirtualTable& t, const QString& field, Currency now) {
    return t.isNull(field) || t.asCurrency(field) != now;
}

} // namespace

// Rows hidden by a filter on the cost items are missing from the result, and recalculateBOMLines
// deletes lines whose code it cannot find. The table must therefore show its full set of items
// when this runs ahead of a recalculation.
QHash<QString, CostItemValues> costItemsByCode(const VirtualTable& subComponents) {
    QHash<QString, CostItemValues> items;
    const TableField id(subComponents, "SubComponentID");
    const TableField view(subComponents, "SubComponentIDView");
    const TableField desc(subComponents, "SubComponentDesc");
    const TableField unit(subComponents, "SubComponentUnit");
    const TableField range(subComponents, "SubComponentProductRange");
    const TableField cost(subComponents, "SubComponentUnitCost");
    const TableField margin(subComponents, "SubComponentMarkupPercent");
    const int count = subComponents.recordCount();
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString code = id.textAt(subComponents, i);
        if (items.contains(code))
            continue; // the first match, as a locate finds it
        CostItemValues v;
        v.idView = view.textAt(subComponents, i);
        v.description = desc.textAt(subComponents, i);
        v.unit = unit.textAt(subComponents, i);
        v.productRange = range.textAt(subComponents, i);
        v.unitCost = cost.moneyAt(subComponents, i);
        v.margin = margin.floatAt(subComponents, i);
        items.insert(code, v);
    }
    return items;
}

LineCost lineCost(Currency unitCost, double quantity, double marginPercent) {
    LineCost c;
    c.total = unitCost * quantity;
    c.markedUp = c.total * (marginPercent / 100.0 + 1.0);
    return c;
}

// The comparison is exact, case included. With the default "Trade", items of "" and "Trade" count
// and one of "Retail" does not; with an empty default only items without a range count.
bool countsInBOMTotal(const QString& productRange, const QString& defaultRange) {
    return productRange.isEmpty() || productRange == defaultRange;
}

void filterBOMToComponent(VirtualTable& subComponentsBOM, int componentTypeId) {
    // The type id is captured by value because the table keeps the predicate after this call
    // returns.
    subComponentsBOM.setFilterPredicate([componentTypeId](const VirtualTable& t) {
        return t.asInteger("ComponentTypeID") == componentTypeId;
    });
    subComponentsBOM.setFiltered(true);
}

QHash<int, Currency> recalculateBOMLines(VirtualTable& bom,
                                         const QHash<QString, CostItemValues>& costItems,
                                         const QString& defaultRange) {
    QHash<int, Currency> totals;
    for (const Bookmark row : visibleRows(bom)) {
        bom.gotoBookmark(row);
        const int type = bom.asInteger("ComponentTypeID");
        // The lookup goes by the internal code; the view code is just one of the copies refreshed
        // below.
        const auto item = costItems.constFind(bom.asString("SubComponentID"));
        if (item == costItems.constEnd()) {
            bom.deleteRecord(); // its cost item was deleted
            continue;
        }
        const LineCost cost = lineCost(item->unitCost, bom.asFloat("Qty"), item->margin);
        // This decides only about the post. The total further down uses the computed cost, so an
        // unchanged line counts just as a changed one does.
        const bool changed =
            differs(bom, "SubComponentIDView", item->idView) ||
            differs(bom, "Description", item->description) || differs(bom, "Unit", item->unit) ||
            differs(bom, "ProductRange", item->productRange) ||
            differs(bom, "TotalCost", cost.total) || differs(bom, "MarkedUpCost", cost.markedUp);
        if (changed) {
            bom.edit();
            bom.setValue("SubComponentIDView", item->idView);
            bom.setValue("Description", item->description);
            bom.setValue("Unit", item->unit);
            bom.setValue("ProductRange", item->productRange);
            bom.fieldByName("TotalCost").setAsCurrency(cost.total);
            bom.fieldByName("MarkedUpCost").setAsCurrency(cost.markedUp);
            bom.post();
        }
        // Looking the type up creates a zero entry, so a type whose lines all belong to other
        // ranges still reports 0. A type left without any line has no entry at all.
        Currency& total = totals[type];
        if (countsInBOMTotal(item->productRange, defaultRange))
            total += cost.markedUp;
    }
    return totals;
}

Currency recalculateComponentBOM(VirtualTable& subComponents, VirtualTable& subComponentsBOM,
                                 int componentTypeId, const QString& defaultRange) {
    // The filter must be in place before the pass, which would otherwise reprice and delete lines
    // of other types. When no line of the type remains, value() falls back to a default Currency.
    filterBOMToComponent(subComponentsBOM, componentTypeId);
    return recalculateBOMLines(subComponentsBOM, costItemsByCode(subComponents), defaultRange)
        .value(componentTypeId);
}

QHash<int, Currency> recalculateAllComponentBOMs(VirtualTable& subComponents,
                                                 VirtualTable& subComponentsBOM,
                                                 const QString& defaultRange) {
    // Neither the filter nor its predicate is put back, so a caller that shows a single type has
    // to call filterBOMToComponent again afterwards.
    subComponentsBOM.setFiltered(false);
    subComponentsBOM.setFilterPredicate({});
    return recalculateBOMLines(subComponentsBOM, costItemsByCode(subComponents), defaultRange);
}

// The cost item is the row on which subComponents stands, so the cursor must be placed first. The
// quantity starts at 1: an item of 8.00 with a margin of 50 percent gives a total of 8.00 and a
// marked-up cost of 12.00.
void appendBOMLine(VirtualTable& bom, int componentTypeId, const VirtualTable& subComponents) {
    const LineCost cost = lineCost(subComponents.asCurrency("SubComponentUnitCost"), 1,
                                   subComponents.asFloat("SubComponentMarkupPercent"));
    bom.append();
    bom.setValue("ComponentTypeID", componentTypeId);
    bom.setValue("SubComponentID", subComponents.asString("SubComponentID"));
    bom.setValue("SubComponentIDView", subComponents.asString("SubComponentIDView"));
    bom.setValue("Qty", 1.0);
    bom.setValue("Unit", subComponents.asString("SubComponentUnit"));
    bom.setValue("Description", subComponents.asString("SubComponentDesc"));
    bom.fieldByName("TotalCost").setAsCurrency(cost.total);
    bom.fieldByName("MarkedUpCost").setAsCurrency(cost.markedUp);
    bom.post();
}

SampleCostItem parseSampleCostItemLine(const QString& line) {
    const QString padded = "," + line + ",,,,";
    auto field = [&](int n) { return GetText(padded, ",,", n); };
    SampleCostItem item;
    item.id = field(1);
    item.description = field(2);
    item.category = field(3);
    item.unit = field(4);
    const QString margin = field(6);
    // The cost has to parse, while a blank margin is accepted and stays at 0. The text members are
    // filled in even when ok ends up false.
    item.ok = TryStrToJobAmount(field(5), item.unitCost) &&
              (margin.trimmed().isEmpty() || TryStrToFloat(margin, item.margin));
    return item;
}

// Neither item.ok nor an existing row with the same id is looked at here, so the caller has to
// drop failed lines and duplicates. The internal code and the view code start out equal.
void appendSampleCostItem(VirtualTable& subComponents, const SampleCostItem& item) {
    subComponents.append();
    subComponents.setValue("SubComponentID", item.id);
    subComponents.setValue("SubComponentIDView", item.id);
    subComponents.setValue("SubComponentDesc", item.description);
    subComponents.setValue("SubComponentCategory", item.category);
    subComponents.setValue("SubComponentUnit", item.unit);
    subComponents.fieldByName("SubComponentUnitCost").setAsCurrency(item.unitCost);
    subComponents.setValue("SubComponentMarkupPercent", item.margin);
    subComponents.setValue("SubComponentProductRange", QString());
    subComponents.post();
}
