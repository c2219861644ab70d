/*
 * Turns the line ends of the project's cable paths into two priced tables. The lines are walked
 * once into a map ordered by plan and path, which gathers lengths and settles each path's cost
 * item; lookups built beforehand from the cost item and plan tables supply prices and names. A
 * second pass prices each path and adds it to the per-plan and per-item totals, and only then are
 * the two output tables emptied and refilled. Their signals stay blocked during the refill, and
 * one structureChanged for each follows at the end.
 */
#include "cabling/cable_path_summary.h"

#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace {

// What a cost item brings to a summary row.
struct CostItem {
    QString id;
    QString desc;
    QString category;
    QString unit;
    Currency unitCost;
    double markupPercent = 0;
};

// One summary row in the making. The walk over the line ends fills in everything but the money,
// which is worked out once the length is complete.
struct PathTotals {
    QString caption;
    CostItem item;
    // The end the cost item came from: the first in path order, ties in the order added.
    int firstOrder = 0;
    Bookmark firstAdded = 0;
    double length = 0;
    Currency cost;
    Currency margin;
    Currency price;
};

// The field order matters: compileCablePathSummary builds one from a braced list of length, cost,
// margin and price.
struct Totals {
    double length = 0;
    Currency cost;
    Currency margin;
    Currency price;
};

// Cost, margin and price of a length of an item, as the rows hold them.
Totals priced(double length, const CostItem& item) {
    Totals t;
    t.length = length;
    // Each amount becomes a Currency before the next uses it, so the margin is taken on the cost
    // as stored and the price is exactly cost plus margin. A length of 12.5 at 2.40 with 10
    // percent markup gives 30.00, 3.00 and 33.00.
    t.cost = Currency::fromDouble(length * item.unitCost.toDouble());
    t.margin = Currency::fromDouble(t.cost.toDouble() * item.markupPercent / 100.0);
    t.price = t.cost + t.margin;
    return t;
}

// The cost items by SubComponentIDView; the first row in the table's order wins, as a locate
// would find it.
QHash<QString, CostItem> costItems(const VirtualTable* items) {
    QHash<QString, CostItem> found;
    if (!items)
        return found;
    const TableField view(*items, "SubComponentIDView"), desc(*items, "SubComponentDesc"),
        cat(*items, "SubComponentCategory"), unit(*items, "SubComponentUnit"),
        cost(*items, "SubComponentUnitCost"), pct(*items, "SubComponentMarkupPercent");
    // Without the key field no item can be looked up; paths then keep the identifier of their cost
    // item but get no description.
    if (!view.exists())
        return found;
    for (int r = 0, n = items->recordCount(); r < n; ++r) {
        const QString id = view.textAt(*items, r);
        if (found.contains(id))
            continue;
        CostItem item;
        item.id = id;
        item.desc = desc.textAt(*items, r);
        item.category = cat.textAt(*items, r);
        item.unit = unit.textAt(*items, r);
        item.unitCost = cost.moneyAt(*items, r);
        item.markupPercent = pct.floatAt(*items, r);
        found.insert(id, item);
    }
    return found;
}

// Sheet names by plan number; when a number is repeated, the first row in table order wins. A
// missing table or field gives an empty map, and the paths then show an empty name.
QHash<int, QString> planCaptions(const VirtualTable* plans) {
    QHash<int, QString> captions;
    if (!plans)
        return captions;
    const TableField number(*plans, "TabSheetNumber"), caption(*plans, "TabSheetCaption");
    if (!number.exists() || !caption.exists())
        return captions;
    for (int r = 0, n = plans->recordCount(); r < n; ++r) {
        const int plan = number.intAt(*plans, r);
        if (!captions.contains(plan))
            captions.insert(plan, caption.textAt(*plans, r));
    }
    return captions;
}

// One cable-path end as the walk needs it.
struct WalkedPathEnd {
    QString path;
    int order = 0;
    Bookmark added = 0;
    int plan = 0;
    double length = 0;
    QString costItem;
};

// Collects the rows of kind 10 in table order. The two ends of a line are separate entries, each
// with its own length. If a field is missing there are no ends, which leaves the summary empty and
// the cost item table with just its blank row.
std::vector<WalkedPathEnd> cablePathEnds(const VirtualTable& lines) {
    std::vector<WalkedPathEnd> ends;
    const TableField kind(lines, "LinePath"), plan(lines, "TabLocationTag"),
        path(lines, "CablePathID"), order(lines, "CablePathOrder"),
        comp(lines, "CableLengthComponent"), run(lines, "CableLengthRun"),
        item(lines, "CableSubComponentID");
    for (const TableField* f : {&kind, &plan, &path, &order, &comp, &run, &item})
        if (!f->exists())
            return ends;
    const int n = lines.recordCount();
    ends.reserve(n);
    for (int r = 0; r < n; ++r) {
        if (kind.intAt(lines, r) != 10)
            continue;
        WalkedPathEnd e;
        e.path = path.textAt(lines, r);
        // A null order becomes the lowest int so that it sorts ahead of ordinary numbers: of the
        // orders 3, null and 1, the null end is first and supplies the cost item.
        e.order =
            order.isNullAt(lines, r) ? std::numeric_limits<int>::min() : order.intAt(lines, r);
        e.added = lines.bookmarkAt(r);
        e.plan = plan.intAt(lines, r);
        e.length = comp.floatAt(lines, r) + run.floatAt(lines, r);
        e.costItem = item.textAt(lines, r);
        ends.push_back(std::move(e));
    }
    return ends;
}

// Writes into the row being appended or edited; the caller posts it.
void putCostItem(VirtualTable& t, const CostItem& item) {
    t.setValue("SubComponentID", item.id);
    t.setValue("SubComponentDesc", item.desc);
    t.setValue("SubComponentCategory", item.category);
    t.setValue("SubComponentUnit", item.unit);
    t.setValue("SubComponentUnitCost", QVariant::fromValue(item.unitCost));
    t.setValue("SubComponentMarkupPercent", item.markupPercent);
}

void putTotals(VirtualTable& t, const Totals& totals) {
    t.setValue("TotalLength", totals.length);
    t.setValue("TotalCost", QVariant::fromValue(totals.cost));
    t.setValue("Margin", QVariant::fromValue(totals.margin));
    t.setValue("TotalPrice", QVariant::fromValue(totals.price));
}

} // namespace

void compileCablePathSummary(const ProjectData& data) {
    VirtualTable& summary = *data.vtCablePathSummary;
    VirtualTable& byCostItem = *data.vtCablePathSummarybyCostItem;
    const QHash<QString, CostItem> items = costItems(data.vtSubComponents);
    const QHash<int, QString> captions = planCaptions(data.vtPlanDetails);

    // Per plan and path, in plan number then identifier order.
    std::map<std::pair<int, QString>, PathTotals> paths;
    if (data.vtPlacedLines) {
        for (const WalkedPathEnd& end : cablePathEnds(*data.vtPlacedLines)) {
            // The key includes the plan, so a path that crosses two plans gets a row on each, with
            // the cost item of its first end on that plan.
            auto [it, added] = paths.try_emplace({end.plan, end.path});
            PathTotals& p = it->second;
            if (added)
                // A plan row that no longer exists leaves the name empty rather than borrowing
                // another plan's.
                p.caption = captions.value(end.plan);
            // The pairs compare orders first and bookmarks only on a tie, so the outcome does not
            // depend on the order in which the table shows its rows. Ends (2, 40), (1, 55) and (1,
            // 50) leave (1, 50) as the first.
            if (added || std::pair{end.order, end.added} < std::pair{p.firstOrder, p.firstAdded}) {
                p.firstOrder = end.order;
                p.firstAdded = end.added;
                // Cleared first so that nothing of an earlier candidate's item stays behind. An
                // end without a cost item must leave none, and an identifier the cost items lack
                // keeps just the identifier.
                p.item = CostItem();
                p.item.id = end.costItem;
                if (!end.costItem.isEmpty()) {
                    const auto found = items.constFind(end.costItem);
                    if (found != items.constEnd())
                        p.item = *found;
                }
            }
            p.length += end.length;
        }
    }

    // Plan rows by name (two plans of one name share a row) and cost item rows, in the order the
    // walk meets them.
    QVector<QString> planOrder;
    // A QHash has no order of its own, so planOrder and itemOrder hold the sequence in which the
    // rows are written.
    QHash<QString, Totals> planTotals;
    QVector<QString> itemOrder;
    QHash<QString, double> itemLengths;
    for (auto& [key, p] : paths) {
        const Totals own = priced(p.length, p.item);
        p.cost = own.cost;
        p.margin = own.margin;
        p.price = own.price;
        // This test has to come before planTotals[p.caption], which creates the entry and would
        // hide that the caption is new.
        if (!planTotals.contains(p.caption))
            planOrder << p.caption;
        Totals& plan = planTotals[p.caption];
        plan.length += p.length;
        // The length is already added by now: a path without a cost item counts towards its plan's
        // length but not its money.
        if (p.item.id.isEmpty())
            continue;
        plan.cost += own.cost;
        plan.margin += own.margin;
        plan.price += own.price;
        if (!itemLengths.contains(p.item.id))
            itemOrder << p.item.id;
        itemLengths[p.item.id] += p.length;
    }

    // The views follow the finished tables once, not every row written.
    {
        const QSignalBlocker quietSummary(&summary);
        const QSignalBlocker quietItems(&byCostItem);
        summary.emptyTable();
        summary.setIndexFieldNames(QString());
        for (const auto& [key, p] : paths) {
            summary.append();
            summary.setValue("TabSheetNumber", key.first);
            summary.setValue("TabSheetCaption", p.caption);
            summary.setValue("CablePathID", key.second);
            summary.setValue("SubComponentID", p.item.id);
            summary.setValue("TotalLength", p.length);
            if (p.item.id.isEmpty()) {
                // The texts are written as empty and the money fields are not set at all, so the
                // row carries no price rather than a price of 0.
                for (const char* text :
                     {"SubComponentDesc", "SubComponentCategory", "SubComponentUnit"})
                    summary.setValue(QString::fromLatin1(text), QString());
            } else {
                putCostItem(summary, p.item);
                putTotals(summary, {p.length, p.cost, p.margin, p.price});
            }
            summary.post();
        }
        summary.setIndexFieldNames("TabSheetCaption;CablePathID");
        summary.first();

        byCostItem.emptyTable();
        // The blank row is appended first and with no index in force, so that first() in the plan
        // loop reaches it however many named plans were written before.
        byCostItem.setIndexFieldNames(QString());
        byCostItem.append();
        byCostItem.setValue("SubComponentID", QString());
        byCostItem.setValue("TabSheetCaption", QString());
        byCostItem.post();
        for (const QString& caption : planOrder) {
            // A plan without a name adds up in the blank row, which has no name either.
            if (caption.isEmpty()) {
                byCostItem.first();
                byCostItem.edit();
            } else {
                byCostItem.append();
                byCostItem.setValue("SubComponentID", QString());
                byCostItem.setValue("TabSheetCaption", caption);
            }
            putTotals(byCostItem, planTotals.value(caption));
            byCostItem.post();
        }
        for (const QString& id : itemOrder) {
            // An identifier missing from the cost items yields a default item with an empty id,
            // hence the assignment that follows.
            CostItem item = items.value(id);
            item.id = id;
            byCostItem.append();
            byCostItem.setValue("TabSheetCaption", QString());
            putCostItem(byCostItem, item);
            // Priced from the item's whole length, not by adding up the path costs, so the last
            // decimal may differ from the sum of the paths' rows.
            putTotals(byCostItem, priced(itemLengths.value(id), item));
            byCostItem.post();
        }
        // Plan rows have an empty SubComponentID, so this index keeps them together and apart from
        // the cost item rows.
        byCostItem.setIndexFieldNames("SubComponentID;TabSheetCaption");
        byCostItem.first();
    }
    // These come after the inner block because the blockers must be gone by now; inside it the
    // signals would be swallowed.
    emit summary.structureChanged();
    emit byCostItem.structureChanged();
}
