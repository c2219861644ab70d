#include "costing/product_ranges.h"

#include "common/number_text.h"
#include "costing/project_totals.h"
#include "costing/row_values.h"
#include "model/project_data.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <QVector>

namespace {

bool typeInCatalogue(const VirtualTable& components, int typeId) {
    const RowValues rows(&components);
    const int typeColumn = rows.column(QStringLiteral("ComponentTypeID"));
    for (int r = 0; r < rows.rows(); ++r)
        if (rows.integer(r, typeColumn) == typeId)
            return true;
    return false;
}

// Calls line(range, markedUpCost) for each bill-of-materials line of the type, in the table's
// order, over all lines whatever the filter; the filter and row are put back after the walk.
template <class Line> void forEachLineOfType(VirtualTable& bom, int typeId, Line line) {
    const TablePassScope pass(bom);
    bom.setFiltered(false);
    const RowValues rows(&bom);
    const int typeColumn = rows.column(QStringLiteral("ComponentTypeID"));
    const int rangeColumn = rows.column(QStringLiteral("ProductRange"));
    const int costColumn = rows.column(QStringLiteral("MarkedUpCost"));
    for (int r = 0; r < rows.rows(); ++r)
        if (rows.integer(r, typeColumn) == typeId)
            line(rows.text(r, rangeColumn), rows.money(r, costColumn));
}

} // namespace

Currency productRangePremium(VirtualTable& components, VirtualTable& bom, int typeId,
                             const QString& range, const QString& defaultRange) {
    if (range.isEmpty() || defaultRange.isEmpty() || !typeInCatalogue(components, typeId))
        return {};
    Currency defaultSum;
    Currency rangeSum;
    forEachLineOfType(bom, typeId, [&](const QString& lineRange, Currency cost) {
        if (lineRange == defaultRange)
            defaultSum += cost;
        if (lineRange == range)
            rangeSum += cost;
    });
    return rangeSum != Currency() ? rangeSum - defaultSum : Currency();
}

QString productRangeOptions(VirtualTable& components, VirtualTable& bom, int typeId,
                            const QString& defaultRange) {
    QString result;
    if (defaultRange.isEmpty() || !typeInCatalogue(components, typeId))
        return result;
    forEachLineOfType(bom, typeId, [&](const QString& lineRange, Currency) {
        // An empty range is never found, so each such line adds a lone blank.
        if (lineRange.isEmpty() || !result.contains(lineRange))
            result += QLatin1Char(' ') + lineRange;
    });
    bom.first();
    return result;
}

QString priceUpdateNotice(const QString& compareRange, const QDateTime& at) {
    QString notice = QStringLiteral("Component Prices updated");
    if (!compareRange.isEmpty())
        notice += QStringLiteral(" to ") + compareRange;
    return notice + QStringLiteral(" at ") + FormatDateTime(QStringLiteral("dd-mmm-yy hh:mm"), at) +
           QLatin1Char(' ');
}

PriceUpdateResult updatePlacedComponentPrices(const PriceUpdateInput& in, const ProjectData& data) {
    PriceUpdateResult result;
    if (!data.vtPlacedComponents || !data.vtComponents)
        return result;

    QHash<int, Currency> catalogueRates;
    {
        const RowValues types(data.vtComponents);
        const int typeColumn = types.column(QStringLiteral("ComponentTypeID"));
        const int rateColumn = types.column(QStringLiteral("StandardRate"));
        for (int r = 0; r < types.rows(); ++r) {
            const int type = types.integer(r, typeColumn);
            if (!catalogueRates.contains(type))
                catalogueRates.insert(type, types.money(r, rateColumn));
        }
    }

    // Every new price is worked out first: a factor that cannot be read must stop the update
    // before any row is written, not halfway through the project.
    struct Change {
        Bookmark row;
        bool newRate = false;
        Currency rate;
        bool clearSpecial = false;
    };
    QVector<Change> changes;
    QHash<int, Currency> premiums;
    bool factorRead = false;
    Currency factor;
    VirtualTable& placed = *data.vtPlacedComponents;
    const RowValues rows(&placed);
    const int typeColumn = rows.column(QStringLiteral("ComponentTypeID"));
    const int rateColumn = rows.column(QStringLiteral("StandardRate"));
    const int specialColumn = rows.column(QStringLiteral("SpecialPrice"));
    for (int r = 0; r < rows.rows(); ++r) {
        const int type = rows.integer(r, typeColumn);
        const auto rate = catalogueRates.constFind(type);
        if (rate == catalogueRates.cend())
            continue;
        auto premium = premiums.find(type);
        if (premium == premiums.end()) {
            const Currency p = in.premium ? in.premium(type) : Currency();
            Currency marked;
            if (p != Currency()) {
                if (!factorRead) {
                    if (!TryStrToCurr(in.markupText, factor)) {
                        result.ok = false;
                        result.error =
                            "'" + in.markupText + "' is not a valid floating point value";
                        return result;
                    }
                    factorRead = true;
                }
                marked = markedUp(p, factor);
            }
            premium = premiums.insert(type, marked);
        }
        Change c;
        c.row = placed.bookmarkAt(r);
        c.rate = *rate + *premium;
        c.newRate = rows.money(r, rateColumn) != c.rate;
        c.clearSpecial = in.clearSpecialPrices && rows.money(r, specialColumn) != Currency();
        if (c.newRate || c.clearSpecial)
            changes << c;
    }

    for (const Change& c : changes) {
        placed.gotoBookmark(c.row);
        placed.edit();
        if (c.newRate) {
            placed.setValue(QStringLiteral("StandardRate"), QVariant::fromValue(c.rate));
            ++result.updatedPrices;
        }
        if (c.clearSpecial) {
            placed.setValue(QStringLiteral("SpecialPrice"), QVariant::fromValue(Currency()));
            ++result.overwrittenSpecialPrices;
        }
        placed.post();
    }
    return result;
}
