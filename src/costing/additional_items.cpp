/*
 * Builds "code : description" pick lists by walking tables by row number, and applies two text
 * rules to descriptions and memos. Fields are bound once before a walk and then read by row index.
 * Only the component list changes its table, by setting another index order for the walk.
 */
#include "costing/additional_items.h"

#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

QStringList componentPickList(VirtualTable& components) {
    QStringList out;
    const QString order = components.indexFieldNames();
    components.setIndexFieldNames(QStringLiteral("TabName,ComponentDescription"));
    const TableField tab(components, QStringLiteral("TabName"));
    const TableField description(components, QStringLiteral("ComponentDescription"));
    const TableField shown(components, QStringLiteral("ShowOnList"));
    for (int r = 0; r < components.recordCount(); ++r)
        if (shown.textAt(components, r) == QLatin1String("1"))
            out << tab.textAt(components, r) + QStringLiteral(" : ") +
                       description.textAt(components, r);
    // The order goes back before the cursor moves, so last() finds the last row of the caller's
    // order.
    components.setIndexFieldNames(order);
    components.last();
    components.next();
    return out;
}

QStringList costItemPickList(const VirtualTable& costItems) {
    QStringList out;
    const TableField id(costItems, QStringLiteral("SubComponentID"));
    const TableField description(costItems, QStringLiteral("SubComponentDesc"));
    for (int r = 0; r < costItems.recordCount(); ++r)
        out << id.textAt(costItems, r) + QStringLiteral(" : ") + description.textAt(costItems, r);
    return out;
}

QStringList supplierCodePickList(const VirtualTable& prices, const QString& supplier) {
    QStringList out;
    const TableField supplierField(prices, QStringLiteral("Supplier"));
    const TableField code(prices, QStringLiteral("ProductCode"));
    const TableField description(prices, QStringLiteral("ProductDescription"));
    for (int r = 0; r < prices.recordCount(); ++r)
        if (supplierField.textAt(prices, r) == supplier)
            out << code.textAt(prices, r) + QStringLiteral(" : ") + description.textAt(prices, r);
    return out;
}

DesignatedTextResult addDesignatedText(QString& description, const QString& designated, int size) {
    // An empty designated text counts as already added, since every string contains the empty one.
    if (description.toUpper().contains(designated.toUpper()))
        return DesignatedTextResult::AlreadyAdded;
    // The joining blank counts too: 40 and 10 characters make 51, which does not fit in 50, and
    // description then stays untouched.
    const QString added = description + QLatin1Char(' ') + designated;
    if (added.size() > size)
        return DesignatedTextResult::NoSpace;
    description = added;
    return DesignatedTextResult::Added;
}

bool moreLinesThan(const QString& text, int limit) {
    // A line break at the very end starts no further line.
    if (text.isEmpty())
        return false;
    // "a\nb" has one break and counts 1 + 1 = 2 lines; "a\nb\n" has two breaks and counts 2 + 0 =
    // 2.
    const int lines =
        int(text.count(QLatin1Char('\n'))) + (text.endsWith(QLatin1Char('\n')) ? 0 : 1);
    return lines > limit;
}
