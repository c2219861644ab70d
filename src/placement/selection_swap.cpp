#include "placement/selection_swap.h"

#include "common/currency.h"
#include "common/shared_numbers.h"
#include "platform/table/virtual_table.h"

bool membersHavePricesOrComments(const VirtualTable& rows) {
    const int price = rows.fieldIndex("SpecialPrice");
    const int comment = rows.fieldIndex("PriceComment");
    for (int r = 0, n = rows.recordCount(); r < n; ++r) {
        const QVariant special = rows.valueAt(r, price);
        if ((!special.isNull() && special.value<Currency>() != Currency()) ||
            !rows.textAt(r, comment).isEmpty())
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
