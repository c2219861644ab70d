/*
 * Compares the cost of a component type between product ranges, lists the ranges found on its
 * bill-of-materials lines, and re-prices the placed components. The first two tasks share one walk
 * over the bill of materials with its filter off. Re-pricing gets its premiums through a callback
 * in the input and runs in two passes: the first collects changes by bookmark, the second writes
 * them.
 */
#include "costing/product_ranges.h"

#include "common/number_text.h"
#include "costing/project_totals.h"
#include "model/project_data.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <QVector>

namespace {

// Scans by row index and stops at the first row of the type, which leaves the table's cursor
// alone.
bool typeInCatalogue(const VirtualTable& components, int typeId) {
    const TableField type(components, QStringLiteral("ComponentTypeID"));
    for (int r = 0; r < components.recordCount(); ++r)
        if (type.intAt(components, r) == typeId)
            return true;
    return false;
}

// Calls line(range, markedUpCost) for each bill-of-materials line of the type, in the table's
// order, over all lines whatever the filter; the filter and row are put back after the walk.
template <class Line> void forEachLineOfType(VirtualTable& bom, int typeId, Line line) {
    const TablePassScope pass(bom);
    bom.setFiltered(false);
    const TableField type(bom, QStringLiteral("ComponentTypeID"));
    const TableField range(bom, QStringLiteral("ProductRange"));
    const TableField cost(bom, QStringLiteral("MarkedUpCost"));
    for (int r = 0; r < bom.recordCount(); ++r)
        if (type.intAt(bom, r) == typeId)
            line(range.textAt(bom, r), cost.moneyAt(bom, r));
}

} // namespace

Currency productRangePremium(VirtualTable& components, VirtualTable& bom, int typeId,
                             const QString& range, const QString& defaultRange) {
    if (range.isEmpty() || defaultRange.isEmpty() || !typeInCatalogue(components, typeId))
        return {};
    Currency defaultSum;
    Currency rangeSum;
    forEachLineOfType(bom, typeId, [&](const QString& lineRange, Currency cost) {
        // Two separate tests, so with range equal to the default both sums grow alike and the
        // premium is 0. Default lines of 40 and 10 against one line of 70 in range give 70 - 50 =
        // 20.
        if (lineRange == defaultRange)
            defaultSum += cost;
        if (lineRange == range)
            rangeSum += cost;
    });
    // Without this test a type that has no lines in range would get minus its default sum, -50 in
    // the case above, as a premium.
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
    // Runs after the walk has put its own row back, so the first row is the one that stays
    // current.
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
    // A missing table is not an error: ok stays true and both counts stay 0.
    if (!data.vtPlacedComponents || !data.vtComponents)
        return result;

    QHash<int, Currency> catalogueRates;
    {
        const VirtualTable& types = *data.vtComponents;
        const TableField typeField(types, QStringLiteral("ComponentTypeID"));
        const TableField rateField(types, QStringLiteral("StandardRate"));
        for (int r = 0; r < types.recordCount(); ++r) {
            const int type = typeField.intAt(types, r);
            // Where a type occurs twice in the catalogue, its first row gives the rate.
            if (!catalogueRates.contains(type))
                catalogueRates.insert(type, rateField.moneyAt(types, r));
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
    // Rows are remembered by bookmark, so the writing pass does not depend on row positions while
    // it posts.
    QVector<Change> changes;
    QHash<int, Currency> premiums;
    bool factorRead = false;
    Currency factor;
    VirtualTable& placed = *data.vtPlacedComponents;
    const TableField typeField(placed, QStringLiteral("ComponentTypeID"));
    const TableField rateField(placed, QStringLiteral("StandardRate"));
    const TableField specialField(placed, QStringLiteral("SpecialPrice"));
    for (int r = 0; r < placed.recordCount(); ++r) {
        const int type = typeField.intAt(placed, r);
        const auto rate = catalogueRates.constFind(type);
        if (rate == catalogueRates.cend())
            continue;
        // The callback is asked once for each type met, and a premium of 0 is remembered too.
        // Without a callback the premium is 0.
        auto premium = premiums.find(type);
        if (premium == premiums.end()) {
            const Currency p = in.premium ? in.premium(type) : Currency();
            Currency marked;
            if (p != Currency()) {
                // The factor is read when the first non-zero premium needs it, so an unreadable
                // text does no harm while no type has a premium.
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
        // A catalogue rate of 100 and a marked-up premium of 25 give 125; a row already at 125
        // with no special price to clear is not collected and so not posted.
        c.newRate = rateField.moneyAt(placed, r) != c.rate;
        c.clearSpecial = in.clearSpecialPrices && specialField.moneyAt(placed, r) != Currency();
        if (c.newRate || c.clearSpecial)
            changes << c;
    }

    for (const Change& c : changes) {
        placed.gotoBookmark(c.row);
        placed.edit();
        // One post carries both changes of a row, and such a row raises both counters.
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
