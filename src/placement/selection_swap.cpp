/*
 * Reads the current row of the component types into a plain value and writes that value field by
 * field into a given row. Because the value is a copy, the types' cursor may move between the
 * reading and the writing. The write only sets fields: it neither puts the row into edit state nor
 * posts it, so both are left to the caller.
 */
#include "placement/selection_swap.h"

#include "common/currency.h"
#include "common/shared_numbers.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

bool membersHavePricesOrComments(const VirtualTable& rows) {
    const TableField price(rows, "SpecialPrice");
    const TableField comment(rows, "PriceComment");
    for (int r = 0, n = rows.recordCount(); r < n; ++r) {
        if (price.moneyAt(rows, r) != Currency() || !comment.textAt(rows, r).isEmpty())
            return true;
    }
    return false;
}

SwapType swapTypeOf(const VirtualTable& types) {
    return {types.asInteger("ComponentTypeID"), types.asString("ComponentDescription"),
            types.asInteger("GlyphSize"), types.asCurrency("StandardRate")};
}

void writeSwappedType(VirtualTable& row, const SwapType& type, bool keepPrices) {
    row.setValue("ComponentTypeID", type.id);
    // Only some rows have this field, and its index is tested first so that one routine serves
    // both kinds.
    if (row.fieldIndex("CounterComponentID") >= 0)
        row.setValue("CounterComponentID",
                     type.id == CircuitCounterTypeId ? CircuitCounterTypeId : 0);
    row.setValue("ComponentDescription", type.description);
    row.setValue("GlyphSize", type.glyphSize);
    row.setValue("StandardRate", QVariant::fromValue(type.standardRate));
    row.setValue("IconRotation", 0);
    if (!keepPrices) {
        row.setValue("SpecialPrice", QVariant::fromValue(Currency()));
        row.setValue("PriceComment", QString());
    }
}
