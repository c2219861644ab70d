/*
 * Works out a project's costs from its placed components. The catalogue and its bill of materials
 * are read into memory, then one walk over the placed components adds each one's lines to cost
 * items, order rows and plan columns; a component whose type has no lines is priced by itself as a
 * stray. The rows built on the way refer to each other by index, since their vectors grow during
 * the walk. Afterwards the costs go back to the bill-of-materials lines, the result tables and the
 * order list are written, and the totals row comes last.
 */
#include "costing/project_bom.h"

#include "common/quantity.h"
#include "costing/costing_text.h"
#include "costing/id_lookup.h"
#include "model/project_data.h"
#include "model/summary_tables.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

// Returns the names in the table's field order, which matters because shapePerPlanFields compares
// the list with the wanted one as a whole.
QStringList perPlanFieldNames(const VirtualTable& table, const QString& designedPrefix) {
    QStringList names;
    for (const FieldDef& f : table.fieldDefs())
        if (!f.name.startsWith(designedPrefix))
            names << f.name;
    return names;
}

// Picks the range whose lines count for a type. With default "ECO" and compare range "PRO", a type
// offered in " ECO PRO" gets "PRO" and one offered in " ECO" falls back to "ECO". The "*" is
// understood by lineCounts as every line.
QString rangeForType(bool catalogueHasRanges, const QString& compareRange,
                     const QString& defaultRange, const QString& typeRanges) {
    if (!catalogueHasRanges)
        return QStringLiteral("*");
    if (compareRange.isEmpty() || compareRange == defaultRange)
        return defaultRange;
    return rangeNameIn(typeRanges, compareRange) ? compareRange : defaultRange;
}

// A line whose range is empty or just blanks belongs to each range, so it counts whatever was
// chosen.
bool lineCounts(const QString& chosenRange, const QString& lineRange) {
    return chosenRange == QLatin1String("*") || lineRange.trimmed().isEmpty() ||
           rangeNameIn(chosenRange, lineRange);
}

// Shares the height by row count but gives the cost items at least a third. At a height of 600, 30
// cost items and 10 strays give 450, while 10 and 30 give a share of 150 that is raised to 200.
// Without rows the panel takes half, which also avoids dividing by zero.
int costItemsPanelHeight(int costItemRows, int strayRows, int containerHeight) {
    const int total = costItemRows + strayRows;
    if (total <= 0)
        return containerHeight / 2;
    const int share = int(std::floor(double(costItemRows) * containerHeight / total));
    return std::max(share, containerHeight / 3);
}

namespace {

const QString totalsCategory = QStringLiteral("TOTALS");
const QString separatorCategory = QStringLiteral("______");

// One plan's part of a row.
struct PlanPart {
    Quantity qty;
    Currency total;
    // Set by addToPlan, and tells a plan that received something adding up to 0 from one that
    // received nothing; an untouched plan gets no text.
    bool touched = false;
};

// One row of the cost item list. cost is before markup and markedUp after it; plans holds one
// entry for each plan given, in the same order.
struct CostItemRow {
    QString id, view, description, category, unit;
    Currency unitCost, cost, markedUp;
    Quantity qty;
    std::vector<PlanPart> plans;
};

// One row for each pair of type and price, so a type placed at two prices takes two rows.
struct StrayRow {
    int type = 0;
    QString category, description;
    Currency price;
    Quantity qty;
    std::vector<PlanPart> plans;
};

struct TotalsRow {
    // For the strays cost stays 0, since their prices are summed in markedUp.
    Currency cost, markedUp;
    std::vector<PlanPart> plans;
};

// Identifies an order row: "C" with the cost item's id and flag 0, or "P" with the type number and
// flag 1 when a special price applies.
struct OrderKey {
    QString type, id;
    int flag = 0;
    bool operator==(const OrderKey& o) const {
        return flag == o.flag && type == o.type && id == o.id;
    }
};
// Has to cover the same three fields as the comparison above, or equal keys could land in
// different places of a hash.
size_t qHash(const OrderKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.type, k.id, k.flag);
}

// The key and texts of an order row. Its quantity is kept apart, in orderQty at the same index.
struct NewOrderRow {
    OrderKey key;
    QString description, category, unit, listItemId;
};

// A bill-of-materials line of the catalogue, what it adds for each component of its type (worked
// out when the type is first met) and what this run writes back to it.
struct BomLine {
    Bookmark mark = NoBookmark;
    int at = -1; // its position while the table is walked unfiltered
    QString subId, view, range;
    Quantity qty;
    bool counts = false; // in the type's range and its cost item found
    bool time = false;
    int item = -1;       // its cost item's row
    int costRow = -1;    // its row of the bill of materials, once counted
    int orderRow = -1;   // its order row, once counted (none for "TIME")
    bool costed = false; // counted at least once: its costs are written back
    QString newView, newDescription, newUnit, category;
    Currency totalCost, markedUpCost;
};

// total and time are marked-up sums, while nonTime is the cost before markup; the markup in the
// result is derived from that difference.
struct BomTotals {
    Currency total, nonTime, time;
    Quantity hours;
};

// Sets fields of the row being written by name, each name looked up once (names are literals).
class RowWriter {
public:
    explicit RowWriter(VirtualTable& t) : t_(t), fields_(t) {}
    // Writes into the table's current row, so callers append or edit before the first call and
    // post after the last.
    void operator()(const char* name, const QVariant& v) { fields_[name].set(t_, v); }
    void at(const TableField& field, const QVariant& v) { field.set(t_, v); }

private:
    VirtualTable& t_;
    TableFields fields_;
};

struct PlanFields {
    TableField desc, qty, total;
};

// Looks up the three fields of each plan by number, plan 3 giving "3Desc", "3Qty" and "3Total".
// Called after shapePerPlanFields, when these fields exist; the result has the order of plans.
QVector<PlanFields> planFieldsOf(const VirtualTable& t, const QVector<PlanColumn>& plans) {
    QVector<PlanFields> out;
    for (const PlanColumn& p : plans) {
        const QString n = QString::number(p.number);
        out.append(
            {TableField(t, n + "Desc"), TableField(t, n + "Qty"), TableField(t, n + "Total")});
    }
    return out;
}

// Brings a table's per-plan fields to the plans given: the others removed, these added in order.
void shapePerPlanFields(VirtualTable& t, const QString& prefix, const QVector<PlanColumn>& plans) {
    QStringList wanted;
    for (const PlanColumn& p : plans) {
        const QString n = QString::number(p.number);
        wanted << n + "Desc" << n + "Qty" << n + "Total";
    }
    // The same names in the same order mean there is nothing to do; any difference, even in order
    // alone, rebuilds the whole set.
    if (perPlanFieldNames(t, prefix) == wanted)
        return;
    // The list is a copy made before the loop, so removing fields does not disturb the walk over
    // it.
    for (const QString& name : perPlanFieldNames(t, prefix))
        t.removeField(name);
    for (const PlanColumn& p : plans) {
        const QString n = QString::number(p.number);
        t.addField(n + "Desc", FieldType::String, 30);
        t.addField(n + "Qty", FieldType::Float);
        t.addField(n + "Total", FieldType::Currency);
    }
}

// Ignores a position outside the plans, such as the -1 of a component on a tab that is not among
// them. Such a component still counts in its row and in the overall totals, so the plan columns
// can add up to less than the total.
void addToPlan(std::vector<PlanPart>& parts, int plan, Quantity qty, Currency total) {
    if (plan < 0 || plan >= int(parts.size()))
        return;
    parts[plan].qty += qty;
    parts[plan].total += total;
    parts[plan].touched = true;
}

} // namespace

// Runs in a fixed order: catalogue, placed components, costs back to the lines, project tables,
// order list, totals. A result table whose pointer is null is left out. Only the walk over the
// placed components adds to the sums; the stages after it read them.
ProjectBOMTotals rebuildProjectBOM(const ProjectBOMInput& in, const ProjectData& data) {
    const int planCount = int(in.plans.size());
    // Maps a plan number to its position in in.plans. If a number occurs twice the later position
    // replaces the earlier.
    QHash<int, int> planOfTab;
    for (int i = 0; i < planCount; ++i)
        planOfTab.insert(in.plans[i].number, i);

    // ---- the catalogue, read once, every row whatever filter the editor has on it
    std::optional<TablePassScope> itemsPass;
    if (data.vtSubComponents) {
        // The scope is taken before the filter is switched off and lasts until the function
        // returns, because the cost items are read by row index during the whole walk.
        itemsPass.emplace(*data.vtSubComponents);
        data.vtSubComponents->setFiltered(false);
    }

    const VirtualTable* types = data.vtComponents;
    const TableField tType(types, "ComponentTypeID"), tShow(types, "ShowOnList"),
        tTab(types, "TabName"), tDesc(types, "ComponentDescription");
    // What each type gives, found once: its catalogue row (the first of its id) and its lines,
    // made ready when the type is first met.
    struct TypeMet {
        int row = -1;
        bool met = false;
        // Points into linesOfType, so that hash must not change once the walk over the placed
        // components has begun.
        const QVector<int>* lines = nullptr;
    };
    IdLookup<TypeMet> typesMet;
    // Walked backwards so that the first row of an id is stored last and stands: with the same id
    // in rows 2 and 7, row 7 is stored first and row 2 replaces it.
    for (int r = rowCount(types) - 1; r >= 0; --r)
        typesMet[tType.intAt(*types, r)].row = r;
    typesMet.seal();

    const VirtualTable* items = data.vtSubComponents;
    const TableField sId(items, "SubComponentID"), sView(items, "SubComponentIDView"),
        sDesc(items, "SubComponentDesc"), sCategory(items, "SubComponentCategory"),
        sUnit(items, "SubComponentUnit"), sCost(items, "SubComponentUnitCost"),
        sMargin(items, "SubComponentMarkupPercent");
    QHash<QString, int> itemRow;
    // Backwards for the same reason, as insert replaces an earlier value.
    for (int r = rowCount(items) - 1; r >= 0; --r)
        itemRow.insert(sId.textAt(*items, r), r);

    VirtualTable* bom = data.vtSubComponentsBOM;
    const int bomTag = bom ? bom->Tag : 0;
    std::optional<TablePassScope> bomPass;
    if (bom) {
        bom->Tag = 1; // its own after-post handler does nothing meanwhile
        bomPass.emplace(*bom);
        bom->setFiltered(false);
    }
    // Complete before the placed components are walked and not resized after that, so references
    // and pointers to its elements hold through the write-back.
    std::vector<BomLine> lines;
    QHash<int, QVector<int>> linesOfType; // in the table's order
    {
        const TableField bType(bom, "ComponentTypeID"), bId(bom, "SubComponentID"),
            bView(bom, "SubComponentIDView"), bQty(bom, "Qty"), bRange(bom, "ProductRange");
        for (int r = 0; r < rowCount(bom); ++r) {
            BomLine line;
            line.mark = bom->bookmarkAt(r);
            line.at = r;
            line.subId = bId.textAt(*bom, r);
            line.view = bView.textAt(*bom, r);
            line.qty = Quantity::fromDouble(bQty.floatAt(*bom, r));
            line.range = bRange.textAt(*bom, r);
            // The size before the push is the index the line is about to get.
            linesOfType[bType.intAt(*bom, r)].append(int(lines.size()));
            lines.push_back(std::move(line));
        }
    }
    const bool catalogueHasRanges =
        data.vtSubComponentProductRanges && !data.vtSubComponentProductRanges->isEmpty();

    // ---- the placed components
    std::vector<CostItemRow> costRows;
    // Keyed by the shown code, not the id: two cost items with the same code share a row, whose
    // id, description and unit cost come from the first one counted. Their order rows stay apart,
    // being keyed by id.
    QHash<QString, int> costRowOfView;
    std::vector<StrayRow> strayRows;
    // The price enters the key in the currency's whole units, so prices compare exactly.
    QHash<std::pair<int, qint64>, int> strayRowOfKey;
    TotalsRow costTotals{{}, {}, std::vector<PlanPart>(size_t(planCount))};
    TotalsRow strayTotals{{}, {}, std::vector<PlanPart>(size_t(planCount))};
    BomTotals bomTotals;
    QVector<NewOrderRow> orderRows; // in the order first met
    // Runs parallel to orderRows; orderRow below lets both grow together.
    std::vector<Quantity> orderQty;
    QHash<OrderKey, int> orderRowOf;
    // Saves building the text key again for each further stray of the same type and flag.
    QHash<std::pair<int, int>, int> strayOrderRowOf; // (type, price flag)
    QHash<std::pair<QString, QString>, int> cableRowOf;
    struct CableRow {
        QString name, cableId;
        int tab = 0, type = 0;
        Quantity qty;
    };
    QVector<CableRow> cableRows;

    // Returns the index of the order row with this key, adding it with a quantity of 0 when it is
    // new. For a known key the texts passed in are ignored, so those of the first caller stand.
    auto orderRow = [&](const NewOrderRow& row) {
        auto it = orderRowOf.constFind(row.key);
        if (it == orderRowOf.constEnd()) {
            it = orderRowOf.insert(row.key, int(orderRows.size()));
            orderRows.append(row);
            orderQty.push_back(Quantity());
        }
        return *it;
    };

    // The lines of a type, once: whether each counts under the type's range and what it costs.
    auto prepareType = [&](int type, const QVector<int>& typeLines) {
        const QString range =
            rangeForType(catalogueHasRanges, in.compareRange, in.defaultRange,
                         catalogueHasRanges && in.productRangeOptions ? in.productRangeOptions(type)
                                                                      : QString());
        for (int lineAt : typeLines) {
            BomLine& line = lines[lineAt];
            const auto item = itemRow.constFind(line.subId);
            // A line whose cost item is not found does not count, whatever its range.
            line.counts = lineCounts(range, line.range) && item != itemRow.constEnd();
            if (!line.counts)
                continue;
            const int it = *item;
            line.item = it;
            line.category = sCategory.textAt(*items, it);
            line.time = line.category == QLatin1String("TIME");
            line.newView = sView.textAt(*items, it);
            line.newDescription = sDesc.textAt(*items, it);
            line.newUnit = sUnit.textAt(*items, it);
            // A unit cost of 12.50 and a quantity of 4 give 50.00; a markup of 20 percent then
            // gives 60.00. Both are costs for one component, which the walk adds once for each
            // component placed.
            line.totalCost = sCost.moneyAt(*items, it) * line.qty.toDouble();
            line.markedUpCost = line.totalCost * (1 + sMargin.floatAt(*items, it) / 100);
        }
    };

    // A counting line's first use makes its rows.
    auto firstCount = [&](BomLine& line) {
        line.costed = true;
        auto rowIt = costRowOfView.constFind(line.newView);
        if (rowIt == costRowOfView.constEnd()) {
            CostItemRow row;
            row.id = sId.textAt(*items, line.item);
            row.view = line.newView;
            row.description = line.newDescription;
            row.category = QLatin1Char(' ') + line.category;
            row.unit = line.newUnit;
            row.unitCost = sCost.moneyAt(*items, line.item);
            row.plans.resize(planCount);
            rowIt = costRowOfView.insert(line.newView, int(costRows.size()));
            costRows.push_back(std::move(row));
        }
        line.costRow = *rowIt;
        // A "TIME" line keeps orderRow at -1, which keeps working hours off the order list.
        if (!line.time)
            line.orderRow = orderRow({{QStringLiteral("C"), line.subId, 0},
                                      line.newDescription,
                                      line.category,
                                      line.newUnit,
                                      line.subId});
    };

    const VirtualTable* placed = data.vtPlacedComponents;
    const TableField pTab(placed, "TabLocationTag"), pType(placed, "ComponentTypeID"),
        pName(placed, "Name"), pRate(placed, "StandardRate"), pSpecial(placed, "SpecialPrice"),
        pCable(placed, "CableSubComponentID");

    // The plan of each plan number, found once.
    std::vector<int> planOfSmallTab; // by plan number, for the usual small numbers
    for (const PlanColumn& p : in.plans)
        if (p.number >= 0 && p.number < 4096) {
            // Grows the table to the highest number met so far and fills the gaps with -1, the
            // mark for a number without a plan.
            if (int(planOfSmallTab.size()) <= p.number)
                planOfSmallTab.resize(size_t(p.number) + 1, -1);
            if (planOfSmallTab[size_t(p.number)] < 0)
                planOfSmallTab[size_t(p.number)] = planOfTab.value(p.number);
        }
    // Small numbers are answered from the vector and others from the hash. Both give the position
    // stored in planOfTab, or -1 when the tab is not among the plans.
    const auto planOf = [&](int tab) {
        return tab >= 0 && tab < int(planOfSmallTab.size()) ? planOfSmallTab[size_t(tab)]
                                                            : planOfTab.value(tab, -1);
    };

    // Declared outside the loop because it has to outlive the reference that textRefAt returns.
    QString cableScratch;
    for (int r = 0; r < rowCount(placed); ++r) {
        const int type = pType.intAt(*placed, r);
        TypeMet* met = typesMet.find(type);
        // A type missing from the catalogue is passed over completely, and reaches neither the
        // costs nor the strays nor the order list.
        if (!met)
            continue;
        // Marked as met even without lines; lines then stays null, which sends each component of
        // the type to the stray branch below.
        if (!met->met) {
            met->met = true;
            const auto typeLines = linesOfType.constFind(type);
            if (typeLines != linesOfType.constEnd() && !typeLines->isEmpty()) {
                met->lines = &*typeLines;
                prepareType(type, *typeLines);
            }
        }
        const int typeAt = met->row;
        const int tab = pTab.intAt(*placed, r);
        const int plan = planOf(tab);

        if (met->lines) {
            const QString& cableId = pCable.textRefAt(*placed, r, cableScratch);
            for (int lineAt : *met->lines) {
                BomLine& line = lines[lineAt];
                // A component on a cable path does not count the cable's own cost item twice.
                if (!cableId.isEmpty() && cableId == line.view) {
                    const QString name = pName.textAt(*placed, r);
                    // One row for each component name and cable; the tab, type and quantity of the
                    // first one met stand.
                    if (!cableRowOf.contains({name, cableId})) {
                        cableRowOf.insert({name, cableId}, int(cableRows.size()));
                        cableRows.append({name, cableId, tab, type, line.qty});
                    }
                    continue;
                }
                if (!line.counts)
                    continue;
                if (!line.costed)
                    firstCount(line);

                // Taken after firstCount, which may add to costRows and so move its elements.
                CostItemRow& row = costRows[line.costRow];
                row.qty += line.qty;
                row.cost += line.totalCost;
                row.markedUp += line.markedUpCost;
                addToPlan(row.plans, plan, line.qty, line.markedUpCost);
                if (line.orderRow >= 0)
                    orderQty[line.orderRow] += line.qty;
                if (line.time) {
                    bomTotals.time += line.markedUpCost;
                    bomTotals.hours += line.qty;
                } else {
                    // Time is summed with its markup and the rest without, so the difference left
                    // at the end is the markup on the non-time items.
                    bomTotals.nonTime += line.totalCost;
                }
                bomTotals.total += line.markedUpCost;
                costTotals.cost += line.totalCost;
                costTotals.markedUp += line.markedUpCost;
                // The totals rows carry money but no quantity, since the items are counted in
                // different units.
                addToPlan(costTotals.plans, plan, Quantity(), line.markedUpCost);
            }
        } else if (tShow.textAt(*types, typeAt) == QLatin1String("1")) {
            const Currency special = pSpecial.moneyAt(*placed, r);
            // A special price other than 0 takes the place of the standard rate.
            const int flag = special != Currency() ? 1 : 0;
            const Currency price = flag ? special : pRate.moneyAt(*placed, r);
            // The flag is not part of this key: a special price of 80 and a standard rate of 80
            // share one stray row, although they go to two order rows.
            const std::pair<int, qint64> key{type, price.units()};
            auto rowIt = strayRowOfKey.constFind(key);
            if (rowIt == strayRowOfKey.constEnd()) {
                StrayRow row;
                row.type = type;
                row.category = QLatin1Char(' ') + tTab.textAt(*types, typeAt);
                row.description = tDesc.textAt(*types, typeAt);
                row.price = price;
                row.plans.resize(planCount);
                rowIt = strayRowOfKey.insert(key, int(strayRows.size()));
                strayRows.push_back(std::move(row));
            }
            StrayRow& row = strayRows[*rowIt];
            row.qty += Quantity::fromInt(1);
            addToPlan(row.plans, plan, Quantity::fromInt(1), price);
            strayTotals.markedUp += price;
            addToPlan(strayTotals.plans, plan, Quantity(), price);
            // Order rows go by type and flag, not by price: two components with special prices of
            // 80 and 90 share the row marked "*" with a quantity of 2.
            auto orderIt = strayOrderRowOf.constFind({type, flag});
            if (orderIt == strayOrderRowOf.constEnd())
                orderIt = strayOrderRowOf.insert(
                    {type, flag}, orderRow({{QStringLiteral("P"), QString::number(type), flag},
                                            tDesc.textAt(*types, typeAt) +
                                                (flag ? QStringLiteral("*") : QString()),
                                            tTab.textAt(*types, typeAt),
                                            QStringLiteral("each"),
                                            QString()}));
            orderQty[*orderIt] += Quantity::fromInt(1);
        }
    }

    // ---- costs written back to the counted lines
    if (bom) {
        RowWriter put(*bom);
        // The lines are compared where they stand; only those that change are visited.
        const TableField bView(bom, "SubComponentIDView"), bDesc(bom, "Description"),
            bUnit(bom, "Unit"), bTotal(bom, "TotalCost"), bMarkedUp(bom, "MarkedUpCost");
        std::vector<const BomLine*> changed;
        // Lines that were not counted in this run are passed over and keep the costs they had.
        for (const BomLine& line : lines) {
            if (!line.costed)
                continue;
            const int r = line.at;
            // The stored position is valid here because the filter is still off. A null cost is
            // written even when the new cost is 0, as the value alone would not show the
            // difference.
            if (bView.textAt(*bom, r) == line.newView &&
                bDesc.textAt(*bom, r) == line.newDescription &&
                bUnit.textAt(*bom, r) == line.newUnit &&
                bTotal.moneyAt(*bom, r) == line.totalCost &&
                bMarkedUp.moneyAt(*bom, r) == line.markedUpCost && !bTotal.isNullAt(*bom, r) &&
                !bMarkedUp.isNullAt(*bom, r))
                continue;
            changed.push_back(&line);
        }
        // Editing and posting begin after the comparison is finished, and go by bookmark, not by
        // position.
        for (const BomLine* line : changed) {
            if (!bom->bookmarkValid(line->mark))
                continue;
            bom->gotoBookmark(line->mark);
            bom->edit();
            put("SubComponentIDView", line->newView);
            put("Description", line->newDescription);
            put("Unit", line->newUnit);
            put("TotalCost", money(line->totalCost));
            put("MarkedUpCost", money(line->markedUpCost));
            bom->post();
        }
        // The filter and row are put back first and the old Tag after them, so the handler is
        // still quiet while that happens.
        bomPass.reset();
        bom->Tag = bomTag;
    }

    // ---- the cost items and the stray components, in their display order
    auto writePlans = [&](RowWriter& put, const QVector<PlanFields>& fields,
                          const std::vector<PlanPart>& parts, bool totalsRow, const QString& unit,
                          bool costItem) {
        for (int i = 0; i < planCount; ++i) {
            const PlanPart& p = parts[i];
            put.at(fields[i].total, money(p.total));
            if (totalsRow) {
                put.at(fields[i].desc, p.touched ? planColumnText(p.total) : QString());
                continue;
            }
            put.at(fields[i].qty, p.qty.toDouble());
            // An untouched plan gets a quantity and total of 0 but no text. The text of a cost
            // item carries its unit, that of a stray does not.
            if (p.touched)
                put.at(fields[i].desc, costItem ? planColumnText(p.total, p.qty.toDouble(), unit)
                                                : planColumnText(p.total, p.qty.toDouble()));
        }
    };

    if (VirtualTable* t = data.vtProjectBOM) {
        const ViewSignalsHeld fill({t}); // its views follow once, when it is filled
        t->emptyTable();
        // Without index fields the rows stand in the order they are appended, which keeps the
        // separator and the totals at the end.
        t->setIndexFieldNames(QString());
        shapePerPlanFields(*t, QStringLiteral("SubComponent"), in.plans);
        const QVector<PlanFields> planFields = planFieldsOf(*t, in.plans);
        RowWriter put(*t);
        // Rows equal in the display order keep the order of the filling key (the code). The
        // rows stay where they are: only their order is sorted.
        std::vector<const CostItemRow*> ordered;
        // The pointers stay good because costRows no longer grows after the walk.
        for (const CostItemRow& row : costRows)
            ordered.push_back(&row);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const CostItemRow* a, const CostItemRow* b) {
                             const int c = compareDisplayText(a->category, b->category);
                             if (c != 0)
                                 return c < 0;
                             const int v = compareDisplayText(a->view, b->view);
                             // Where the display comparison finds two codes equal, the plain
                             // string comparison settles the order, so the outcome does not depend
                             // on which component was placed first.
                             return v != 0 ? v < 0 : a->view < b->view;
                         });
        for (const CostItemRow* costRow : ordered) {
            const CostItemRow& row = *costRow;
            t->append();
            put("SubComponentID", row.id);
            put("SubComponentIDView", row.view);
            put("SubComponentDesc", row.description);
            put("SubComponentCategory", row.category);
            put("SubComponentTotalQty", row.qty.toDouble());
            put("SubComponentUnit", row.unit);
            put("SubComponentUnitCost", money(row.unitCost));
            put("SubComponentCost", money(row.cost));
            // The markup is the difference of two sums: cost 50 and marked-up 60 give 10.
            put("SubComponentTotalMarkup", money(row.markedUp - row.cost));
            put("SubComponentTotalCost", money(row.markedUp));
            writePlans(put, planFields, row.plans, false, row.unit, true);
            t->post();
        }
        // The separator and totals are appended after the sorted rows and take no part in the
        // sort.
        t->append();
        put("SubComponentCategory", separatorCategory);
        t->post();
        t->append();
        put("SubComponentCategory", totalsCategory);
        put("SubComponentCost", money(costTotals.cost));
        put("SubComponentTotalCost", money(costTotals.markedUp));
        put("SubComponentTotalMarkup", money(costTotals.markedUp - costTotals.cost));
        writePlans(put, planFields, costTotals.plans, true, QString(), true);
        t->post();
        t->first();
    }

    if (VirtualTable* t = data.vtProjectBOMStrayComponents) {
        const ViewSignalsHeld fill({t}); // its views follow once, when it is filled
        t->emptyTable();
        t->setIndexFieldNames(QString());
        shapePerPlanFields(*t, QStringLiteral("Component"), in.plans);
        const QVector<PlanFields> planFields = planFieldsOf(*t, in.plans);
        RowWriter put(*t);
        // Rows equal in the display order keep the order of the filling key (type, price).
        std::vector<const StrayRow*> ordered;
        for (const StrayRow& row : strayRows)
            ordered.push_back(&row);
        std::stable_sort(ordered.begin(), ordered.end(), [](const StrayRow* a, const StrayRow* b) {
            const int c = compareDisplayText(a->category, b->category);
            if (c != 0)
                return c < 0;
            const int d = compareDisplayText(a->description, b->description);
            if (d != 0)
                return d < 0;
            // Type and then price settle the order of strays that show the same category and
            // description.
            return a->type != b->type ? a->type < b->type : a->price < b->price;
        });
        for (const StrayRow* strayRow : ordered) {
            const StrayRow& row = *strayRow;
            t->append();
            put("ComponentID", row.type);
            put("ComponentCategory", row.category);
            put("ComponentDescription", row.description);
            put("ComponentTotalQty", row.qty.toDouble());
            put("ComponentPrice", money(row.price));
            // Three components at a price of 80 give 240.
            put("ComponentPriceTotal", money(row.price * row.qty.toDouble()));
            writePlans(put, planFields, row.plans, false, QString(), false);
            t->post();
        }
        t->append();
        put("ComponentCategory", separatorCategory);
        t->post();
        t->append();
        put("ComponentCategory", totalsCategory);
        // Strays carry no markup of their own, so the total is the plain sum of the prices used.
        put("ComponentPriceTotal", money(strayTotals.markedUp));
        writePlans(put, planFields, strayTotals.plans, true, QString(), false);
        t->post();
        t->first();
    }

    if (VirtualTable* t = data.vtCablePathAndBOM) {
        const ViewSignalsHeld fill({t}); // its views follow once, when it is filled
        t->emptyTable();
        RowWriter put(*t);
        // Written in the order the cables were first met among the placed components.
        for (const CableRow& row : cableRows) {
            t->append();
            put("ComponentName", row.name);
            put("TabSheetNumber", row.tab);
            put("ComponentTypeID", row.type);
            put("CableSubComponentID", row.cableId);
            put("ComponentCalcQty", row.qty.toDouble());
            t->post();
        }
        t->first();
    }

    // ---- the order list: kept rows get their new quantity, new items a row of their own
    if (VirtualTable* t = data.vtOrderComments) {
        const int tag = t->Tag;
        t->Tag = 1;
        // The filter set at the end of this block hides rows at 0. They must be seen here, or an
        // item that comes back into the project would get a second row.
        if (t->filtered())
            t->setFiltered(false);
        const TableField oType(*t, "OrderItemType"), oId(*t, "OrderItemID"), oFlag(*t, "PriceFlag"),
            oQty(*t, "TotalQty");
        // The changes are collected before the first post, so the walk by position is not
        // disturbed by writing.
        QVector<std::pair<Bookmark, double>> updates;
        QSet<OrderKey> kept;
        for (int r = 0; r < t->recordCount(); ++r) {
            const OrderKey key{oType.textAt(*t, r), oId.textAt(*t, r), oFlag.intAt(*t, r)};
            // A second row of the same item (a file may hold one) stays at 0.
            double qty = 0;
            if (!kept.contains(key)) {
                kept.insert(key);
                // An item no longer in the project gets 0 instead of being deleted, so its row and
                // order comment are still there if it returns.
                const int at = orderRowOf.value(key, -1);
                qty = at >= 0 ? orderQty[at].toDouble() : 0;
            }
            // Rows that already hold the right quantity are not posted; a null is replaced even by
            // 0.
            if (oQty.isNullAt(*t, r) || oQty.floatAt(*t, r) != qty)
                updates.append({t->bookmarkAt(r), qty});
        }
        RowWriter put(*t);
        for (const auto& [mark, qty] : updates) {
            t->gotoBookmark(mark);
            t->edit();
            put("TotalQty", qty);
            t->post();
        }
        // An item whose key was found in the table was dealt with above; the others are added with
        // an empty comment, in the order first met.
        for (const NewOrderRow& row : orderRows) {
            if (kept.contains(row.key))
                continue;
            t->append();
            put("OrderItemType", row.key.type);
            put("OrderItemID", row.key.id);
            put("Description", row.description);
            put("Category", row.category);
            put("PriceFlag", row.key.flag);
            put("TotalQty", orderQty[orderRowOf.value(row.key)].toDouble());
            put("Unit", row.unit);
            put("OrderComments", QString());
            put("OrderListItemID", row.listItemId);
            t->post();
        }
        // The sort order and the filter are set after the last row is written, so neither acts on
        // the rows while they are being filled in.
        t->setIndexFieldNames(QStringLiteral("Category;Description;PriceFlag"));
        t->setFilter(QStringLiteral("TotalQty <> 0"));
        t->setFiltered(true);
        t->first();
        t->Tag = tag;
    }

    // ---- the bill's five fields of the totals row
    ProjectBOMTotals out;
    out.total = bomTotals.total;
    // An item of cost 50 marked up to 60 and time marked up to 36 give a total of 96, and 96 - 50
    // - 36 leaves a markup of 10. The markup on time is part of the time sum and does not appear
    // here.
    out.markup = bomTotals.total - bomTotals.nonTime - bomTotals.time;
    out.time = bomTotals.time;
    out.nonTime = bomTotals.nonTime;
    out.timeHours = bomTotals.hours.toDouble();
    if (VirtualTable* t = data.vtSumTotalOnly) {
        RowWriter put(*t);
        t->first();
        // A new row starts with 0 in the other money fields; the hours are left out because they
        // are not money and are set below. An existing row keeps what its other fields hold.
        if (t->isEmpty()) {
            t->append();
            int count = 0;
            const char* const* names = sumTotalOnlyFieldNames(&count);
            for (int i = 0; i < count; ++i)
                if (QLatin1String(names[i]) != QLatin1String("ProjectBOMTimeTotalHours"))
                    put(names[i], money(Currency()));
        } else {
            t->edit();
        }
        put("ProjectBOMTotal", money(out.total));
        put("ProjectBOMTotalMarkup", money(out.markup));
        put("ProjectBOMTimeTotal", money(out.time));
        put("ProjectBOMNonTimeTotal", money(out.nonTime));
        put("ProjectBOMTimeTotalHours", out.timeHours);
        t->post();
    }
    return out;
}
