#include "costing/order_options.h"

#include "common/number_text.h"
#include "costing/row_values.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

QStringList suppliersWithMatches(VirtualTable& prices) {
    QStringList out;
    const TablePassScope pass(prices);
    prices.setFiltered(false);
    const RowValues rows(&prices);
    const int supplier = rows.column(QStringLiteral("Supplier"));
    for (int r = 0; r < rows.rows(); ++r) {
        const QString s = rows.text(r, supplier);
        if (!out.contains(s))
            out << s;
    }
    out.sort();
    return out;
}

ProductMatches productMatches(const VirtualTable& prices, const QString& supplier,
                              const QString& costItem) {
    ProductMatches out;
    const RowValues rows(&prices);
    const int supplierColumn = rows.column(QStringLiteral("Supplier"));
    const int itemColumn = rows.column(QStringLiteral("SubComponentID"));
    const int code = rows.column(QStringLiteral("ProductCode"));
    const int description = rows.column(QStringLiteral("ProductDescription"));
    const int selected = rows.column(QStringLiteral("Selected"));
    const auto matches = [&](int r) {
        return rows.text(r, supplierColumn) == supplier && rows.text(r, itemColumn) == costItem;
    };
    int r = 0;
    while (r < rows.rows() && !matches(r))
        ++r;
    for (; r < rows.rows() && matches(r); ++r) {
        const QString entry =
            rows.text(r, code) + QStringLiteral(" : ") + rows.text(r, description);
        ++out.count;
        out.entries << entry;
        if (rows.text(r, selected) == QLatin1String("<"))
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
        out.drawn = false;
    }
    return out;
}
