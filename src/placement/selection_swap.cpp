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

void writeSwappedType(VirtualTable& row, const VirtualTable& types, bool keepPrices) {
    const int type = types.asInteger("ComponentTypeID");
    row.setValue("ComponentTypeID", type);
    if (row.fieldIndex("CounterComponentID") >= 0)
        row.setValue("CounterComponentID", type == CircuitCounterTypeId ? CircuitCounterTypeId : 0);
    row.setValue("ComponentDescription", types.asString("ComponentDescription"));
    row.setValue("GlyphSize", types.asInteger("GlyphSize"));
    row.setValue("StandardRate", QVariant::fromValue(types.asCurrency("StandardRate")));
    row.setValue("IconRotation", 0);
    if (!keepPrices) {
        row.setValue("SpecialPrice", QVariant::fromValue(Currency()));
        row.setValue("PriceComment", QString());
    }
}
