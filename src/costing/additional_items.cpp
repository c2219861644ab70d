#include "costing/additional_items.h"

#include "costing/row_values.h"
#include "platform/table/virtual_table.h"

QStringList componentPickList(VirtualTable& components) {
    QStringList out;
    const QString order = components.indexFieldNames();
    components.setIndexFieldNames(QStringLiteral("TabName,ComponentDescription"));
    const RowValues rows(&components);
    const int tab = rows.column(QStringLiteral("TabName"));
    const int description = rows.column(QStringLiteral("ComponentDescription"));
    const int shown = rows.column(QStringLiteral("ShowOnList"));
    for (int r = 0; r < rows.rows(); ++r)
        if (rows.text(r, shown) == QLatin1String("1"))
            out << rows.text(r, tab) + QStringLiteral(" : ") + rows.text(r, description);
    components.setIndexFieldNames(order);
    components.last();
    components.next();
    return out;
}

QStringList costItemPickList(const VirtualTable& costItems) {
    QStringList out;
    const RowValues rows(&costItems);
    const int id = rows.column(QStringLiteral("SubComponentID"));
    const int description = rows.column(QStringLiteral("SubComponentDesc"));
    for (int r = 0; r < rows.rows(); ++r)
        out << rows.text(r, id) + QStringLiteral(" : ") + rows.text(r, description);
    return out;
}

QStringList supplierCodePickList(const VirtualTable& prices, const QString& supplier) {
    QStringList out;
    const RowValues rows(&prices);
    const int supplierColumn = rows.column(QStringLiteral("Supplier"));
    const int code = rows.column(QStringLiteral("ProductCode"));
    const int description = rows.column(QStringLiteral("ProductDescription"));
    for (int r = 0; r < rows.rows(); ++r)
        if (rows.text(r, supplierColumn) == supplier)
            out << rows.text(r, code) + QStringLiteral(" : ") + rows.text(r, description);
    return out;
}

DesignatedTextResult addDesignatedText(QString& description, const QString& designated, int size) {
    if (description.toUpper().contains(designated.toUpper()))
        return DesignatedTextResult::AlreadyAdded;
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
    const int lines =
        int(text.count(QLatin1Char('\n'))) + (text.endsWith(QLatin1Char('\n')) ? 0 : 1);
    return lines > limit;
}
