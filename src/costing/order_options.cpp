/*
 * Reads the supplier price matches into a supplier list and into one supplier's run of products
 * for a cost item, and settles the text and placement of an order grid cell. The functions share
 * no state. The two that read the table resolve their fields once by name, then walk it by row
 * index.
 */
#include "costing/order_options.h"

#include "common/number_text.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

QStringList suppliersWithMatches(VirtualTable& prices) {
    QStringList out;
    const TablePassScope pass(prices);
    // Comes after the pass scope, which has to see the old switch to be able to put it back.
    prices.setFiltered(false);
    const TableField supplier(prices, QStringLiteral("Supplier"));
    for (int r = 0; r < prices.recordCount(); ++r) {
        const QString s = supplier.textAt(prices, r);
        // The comparison is case-sensitive, so "Acme" and "ACME" stay two entries.
        if (!out.contains(s))
            out << s;
    }
    out.sort();
    return out;
}

ProductMatches productMatches(const VirtualTable& prices, const QString& supplier,
                              const QString& costItem) {
    ProductMatches out;
    const TableField supplierField(prices, QStringLiteral("Supplier"));
    const TableField item(prices, QStringLiteral("SubComponentID"));
    const TableField code(prices, QStringLiteral("ProductCode"));
    const TableField description(prices, QStringLiteral("ProductDescription"));
    const TableField selected(prices, QStringLiteral("Selected"));
    const auto matches = [&](int r) {
        return supplierField.textAt(prices, r) == supplier && item.textAt(prices, r) == costItem;
    };
    const int rows = prices.recordCount();
    int r = 0;
    // With no match r ends at rows, the second loop does not start and count stays 0.
    while (r < rows && !matches(r))
        ++r;
    for (; r < rows && matches(r); ++r) {
        const QString entry =
            code.textAt(prices, r) + QStringLiteral(" : ") + description.textAt(prices, r);
        ++out.count;
        out.entries << entry;
        // If two rows of the run are marked, the later one wins; with no mark, selected stays
        // empty.
        if (selected.textAt(prices, r) == QLatin1String("<"))
            out.selected = entry;
    }
    return out;
}

OrderCellText orderCellText(const QString& title, const QString& kind, const QString& itemId,
                            const QString& category, const QString& description, double quantity,
                            const QString& unit, const QString& comment) {
    OrderCellText out;
    if (kind.isEmpty())
        return out;
    out.drawn = true;
    if (title == QLatin1String("Item ID"))
        out.text = itemId; // a component row shows its symbol instead
    else if (title == QLatin1String("Category"))
        out.text = category;
    else if (title == QLatin1String("Description"))
        out.text = description;
    else if (title == QLatin1String("Qty")) {
        out.text = FloatToStr(quantity);
        out.rightAligned = true;
    } else if (title == QLatin1String("Unit")) {
        out.text = unit;
        out.rightAligned = true;
    } else if (title.startsWith(QLatin1String("Order"))) {
        out.text = comment;
        out.pointSize = 12;
    } else {
        // Takes back the flag set above, so a column with an unknown title keeps the grid's
        // drawing.
        out.drawn = false;
    }
    return out;
}
