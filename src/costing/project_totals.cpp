#include "costing/project_totals.h"

#include "costing/id_lookup.h"

#include "common/number_text.h"
#include "common/text_fields.h"
#include "model/project_data.h"
#include "model/summary_tables.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <QVector>
#include <optional>
#include <utility>

Currency markedUp(Currency price, Currency factor) {
    // The product is formed in floating point and only then rounded to cents.
    return Currency::fromDouble(RoundTo(price.toDouble() * factor.toDouble(), 2));
}

namespace {

constexpr int commentsSize = 100;

Currency roundedTimes(int count, Currency value) {
    return Currency::fromDouble(RoundTo(double(count) * value.toDouble(), 2));
}

// Appends the comment to a list of distinct comments joined by ", " (as stored: cut to size).
void mergeComment(QString& comments, const QString& comment) {
    if (comment.isEmpty())
        return;
    if (comments.isEmpty())
        comments = comment;
    else if (!comments.contains(comment))
        comments += QStringLiteral(", ") + comment;
    comments = LeftCharacters(comments, commentsSize);
}

struct TabRow {
    int tab = 0;
    QString description;
    Currency total;
    Currency premiumSum;
};

struct PriceRow {
    int tab = 0;
    int type = 0;
    int count = 0;
    QString tabDescription;
    QString description;
    QString category;
    Currency price;
    Currency markedUpPrice;
    QString comments;
    QString premiumPrice;
    // The premium total is of the rows counted up to the last one with a premium.
    Currency premium;
    int premiumCount = 0;
};

struct TypeRow {
    int type = 0;
    QString description;
    int count = 0;
    QString ranges;
};

struct CommentRow {
    int type = 0;
    QString description;
    QString comment;
    QString category;
    int count = 0;
    QString ranges;
};

// Rows in the order they were first met (equal display keys keep that order), found by key.
template <class Key, class Row> struct KeyedRows {
    QHash<Key, int> index;
    QVector<Row> rows;

    // The row of key; a new one is made by init when there is none.
    template <class Init> Row& at(const Key& key, Init init) { return rows[indexOf(key, init)]; }
    template <class Init> int indexOf(const Key& key, Init init) {
        auto it = index.constFind(key);
        if (it != index.constEnd())
            return *it;
        index.insert(key, int(rows.size()));
        rows.append(init());
        return int(rows.size()) - 1;
    }
};

struct Totals {
    Currency components, additions, exempt, taxable, premium;
};

// The components that read alike in every summary: one plan, one type, one price and whether it
// is a special price. Each summary row they add to is found once, when the first of them is met.
struct GroupKey {
    int tab = 0;
    int type = 0;
    qint64 price = 0;
    bool special = false;
    bool operator==(const GroupKey& o) const {
        return tab == o.tab && type == o.type && price == o.price && special == o.special;
    }
};
size_t qHash(const GroupKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.tab, k.type, k.price, k.special);
}

struct Group {
    GroupKey key;
    Currency marked, premium;
    int tabRow = -1, tabTypePriceRow = -1, typePriceRow = -1, typeRow = -1;
    // The comment of the group's last component and its row of the per-comment list: the next
    // component mostly has the same.
    bool commentMet = false;
    QString comment;
    int commentRow = -1;
    int typeAt = -1; // its type's row
};

// A table filled afresh: empty, insertion order while appending, then its display order. Its
// views follow once, when it is finished, not at every row.
class Refill {
public:
    Refill(VirtualTable* t) : t_(t) {
        if (!t_)
            return;
        held_.emplace(std::initializer_list<VirtualTable*>{t_});
        fields_.emplace(*t_);
        t_->emptyTable();
        t_->setIndexFieldNames(QString());
    }
    bool active() const { return t_ != nullptr; }
    void begin() { t_->append(); }
    // Names are literals: each is looked up once.
    void set(const char* name, const QVariant& v) { (*fields_)[name].set(*t_, v); }
    void end() { t_->post(); }
    void finish(const QString& displayOrder) {
        if (!t_)
            return;
        t_->setIndexFieldNames(displayOrder);
        t_->first();
        held_.reset();
    }

private:
    VirtualTable* t_;
    std::optional<ViewSignalsHeld> held_;
    std::optional<TableFields> fields_;
};

// The table emptied to one row in Append state, every total at 0.
void startTotalsRow(VirtualTable& t) {
    t.emptyTable();
    t.append();
    int count = 0;
    const char* const* names = sumTotalOnlyFieldNames(&count);
    for (int i = 0; i < count; ++i)
        if (t.fieldIndex(names[i]) >= 0)
            t.setValue(names[i], QString(names[i]) == "ProjectBOMTimeTotalHours"
                                     ? QVariant(0.0)
                                     : money(Currency()));
}

// The price totals as the row holds them.
ProjectTotals totalsInRow(const VirtualTable* t) {
    ProjectTotals out;
    if (!t || t->isEmpty())
        return out;
    const std::pair<Currency*, const char*> fields[] = {
        {&out.components, "ComponentsTotal"},
        {&out.additions, "AdditionsTotal"},
        {&out.additionsExempt, "AdditionsExemptTotal"},
        {&out.additionsTaxable, "AdditionsTaxableTotal"},
        {&out.project, "ProjectTotal"},
        {&out.productRangePremium, "ProductRangePremium"},
        {&out.totalIncludingPremium, "TotalIncludingPremium"},
    };
    for (const auto& [figure, name] : fields)
        *figure = TableField(t, QLatin1String(name)).moneyAt(*t, 0);
    return out;
}

} // namespace

void writeZeroTotals(VirtualTable& sumTotalOnly) {
    startTotalsRow(sumTotalOnly);
    sumTotalOnly.post();
}

ProjectTotalsResult rebuildProjectTotals(const ProjectTotalsInput& in, const ProjectData& data) {
    ProjectTotalsResult result;

    // The component types: the first row of each type, as a locate would find it.
    const VirtualTable* types = data.vtComponents;
    const TableField tType(types, "ComponentTypeID"), tShow(types, "ShowOnList"),
        tTab(types, "TabName");
    // Each type's row and whether it is listed, read once per type rather than per component;
    // its row of the per-type sums and its premium once they are known.
    struct TypeAt {
        int row = 0;
        bool listed = false;
        int byTypeRow = -1;
        std::optional<Currency> premium;
        int lastGroup = -1; // the group of its last component: mostly that of the next one too
    };
    IdLookup<TypeAt> typeRow;
    for (int r = rowCount(types) - 1; r >= 0; --r)
        typeRow[tType.intAt(*types, r)] = {r, tShow.textAt(*types, r) == QLatin1String("1"), -1,
                                           std::nullopt, -1};
    typeRow.seal();

    const VirtualTable* placed = data.vtPlacedComponents;
    const TableField pTab(placed, "TabLocationTag"), pTabDesc(placed, "TabDescription"),
        pType(placed, "ComponentTypeID"), pDesc(placed, "ComponentDescription"),
        pRate(placed, "StandardRate"), pSpecial(placed, "SpecialPrice"),
        pComment(placed, "PriceComment");

    bool factorRead = false;
    Currency factor;
    int lastFoundType = 0;
    bool anyFound = false;

    KeyedRows<int, TabRow> byTab;
    KeyedRows<std::pair<std::pair<int, int>, qint64>, PriceRow> byTabTypePrice;
    KeyedRows<int, TypeRow> byType;
    KeyedRows<std::pair<int, qint64>, PriceRow> byTypePrice;
    KeyedRows<std::pair<int, QString>, CommentRow> byTypeComment;
    QHash<int, QString> rangesOfType;
    QHash<qint64, Currency> markedUpPrice;
    std::vector<Group> groups;
    QHash<GroupKey, int> groupOf;
    Totals totals;

    const auto rangesOf = [&](int type) -> QString {
        if (!in.productRangeOptions)
            return QString();
        auto it = rangesOfType.constFind(type);
        if (it == rangesOfType.constEnd())
            it = rangesOfType.insert(type, in.productRangeOptions(type));
        return *it;
    };

    // A project has few distinct prices: each is marked up once.
    const auto markedUpOnce = [&](Currency p) {
        auto it = markedUpPrice.constFind(p.units());
        if (it == markedUpPrice.constEnd())
            it = markedUpPrice.insert(p.units(), markedUp(p, factor));
        return *it;
    };
    // The group of key, met first at row r: its prices and its rows of the summaries, made
    // where they are new.
    const auto newGroup = [&](const GroupKey& key, int r, TypeAt& type) {
        Group made;
        made.key = key;
        const int tab = key.tab, typeId = key.type;
        const Currency price = Currency::fromUnits(key.price);
        if (key.special) {
            made.marked = in.includeSpecialPrices ? markedUpOnce(price) : price;
        } else {
            made.marked = markedUpOnce(price);
            if (in.productRangePremium) {
                // The premium depends on the type and the range only: asked once per type.
                if (!type.premium) {
                    const Currency p = in.productRangePremium(typeId, in.compareRange);
                    type.premium = p != Currency() ? markedUp(p, factor) : Currency();
                }
                made.premium = *type.premium;
            }
        }

        // Read only for a row that is new.
        const int typeAt = made.typeAt = type.row;
        const auto tabDescription = [&] { return pTabDesc.textAt(*placed, r); };
        const auto description = [&] { return pDesc.textAt(*placed, r); };
        auto newPriceRow = [&] {
            PriceRow p;
            p.tab = tab;
            p.type = typeId;
            p.tabDescription = tabDescription();
            p.description = description();
            p.category = tTab.textAt(*types, typeAt);
            p.price = price;
            p.markedUpPrice = made.marked;
            return p;
        };
        made.tabRow = byTab.indexOf(tab, [&] { return TabRow{tab, tabDescription(), {}, {}}; });
        made.tabTypePriceRow = byTabTypePrice.indexOf({{tab, typeId}, key.price}, newPriceRow);
        made.typePriceRow = byTypePrice.indexOf({typeId, key.price}, newPriceRow);
        // A price row can be made by a special price's group, which has no premium: the premium
        // is the standard group's, whichever of them came first.
        if (made.premium != Currency())
            for (PriceRow* p : {&byTabTypePrice.rows[made.tabTypePriceRow],
                                &byTypePrice.rows[made.typePriceRow]}) {
                p->premium = made.premium;
                p->premiumPrice = formatMoney(made.premium);
            }
        if (type.byTypeRow < 0)
            type.byTypeRow = byType.indexOf(typeId, [&] {
                return TypeRow{typeId, description(), 0, rangesOf(typeId)};
            });
        made.typeRow = type.byTypeRow;
        groups.push_back(std::move(made));
        return int(groups.size()) - 1;
    };

    QString scratch;
    for (int r = 0; r < rowCount(placed); ++r) {
        const int type = pType.intAt(*placed, r);
        TypeAt* found = typeRow.find(type);
        if (!found)
            continue;
        lastFoundType = type;
        anyFound = true;
        if (!found->listed)
            continue;

        if (!factorRead) {
            if (!TryStrToCurr(in.markupText, factor)) {
                result.ok = false;
                result.error = "'" + in.markupText + "' is not a valid floating point value";
                result.totals = totalsInRow(data.vtSumTotalOnly);
                return result;
            }
            factorRead = true;
        }

        const Currency special = pSpecial.moneyAt(*placed, r);
        const bool isSpecial = special != Currency();
        const Currency price = isSpecial ? special : pRate.moneyAt(*placed, r);
        const int tab = pTab.intAt(*placed, r);
        const GroupKey key{tab, type, price.units(), isSpecial};
        if (found->lastGroup < 0 || !(groups[size_t(found->lastGroup)].key == key)) {
            auto known = groupOf.constFind(key);
            if (known == groupOf.constEnd())
                known = groupOf.insert(key, newGroup(key, r, *found));
            found->lastGroup = *known;
        }
        Group* g = &groups[size_t(found->lastGroup)];

        const QString& comment = pComment.textRefAt(*placed, r, scratch);
        if (!g->commentMet || g->comment != comment) {
            // Merging a comment a row already has changes nothing: merged at each change.
            for (PriceRow* p :
                 {&byTabTypePrice.rows[g->tabTypePriceRow], &byTypePrice.rows[g->typePriceRow]})
                mergeComment(p->comments, comment);
            const int typeAt = g->typeAt;
            g->commentRow = byTypeComment.indexOf({type, comment}, [&] {
                return CommentRow{type,    pDesc.textAt(*placed, r),
                                  comment, tTab.textAt(*types, typeAt),
                                  0,       rangesOf(type)};
            });
            g->comment = comment;
            g->commentMet = true;
        }

        TabRow& t = byTab.rows[g->tabRow];
        t.total += g->marked;
        t.premiumSum += g->premium;
        for (PriceRow* p :
             {&byTabTypePrice.rows[g->tabTypePriceRow], &byTypePrice.rows[g->typePriceRow]}) {
            ++p->count;
            if (g->premium != Currency())
                p->premiumCount = p->count;
        }
        byType.rows[g->typeRow].count++;
        byTypeComment.rows[g->commentRow].count++;

        totals.components += g->marked;
        totals.premium += g->premium;
    }

    // Additional items: exempt ones only while a tax applies and a designated text is set.
    double taxRate = 0;
    if (!TryStrToFloat(in.taxRateText, taxRate))
        taxRate = 0;
    const QString designated = in.exemptText.toUpper();
    const VirtualTable* items = data.vtAdditionalItems;
    const TableField iDesc(items, "Description"), iCost(items, "Cost");
    for (int r = 0; r < rowCount(items); ++r) {
        const Currency cost = iCost.moneyAt(*items, r);
        const bool exempt = in.exemptAdditionalItems && taxRate != 0 && !designated.isEmpty() &&
                            iDesc.textAt(*items, r).toUpper().contains(designated);
        (exempt ? totals.exempt : totals.taxable) += cost;
        totals.additions += cost;
    }

    // The whole result is known: now the tables are rewritten.
    ProjectTotals& out = result.totals;
    out.components = totals.components;
    out.additions = totals.additions;
    out.additionsExempt = totals.exempt;
    out.additionsTaxable = totals.taxable;
    out.project = totals.components + totals.taxable;
    out.productRangePremium = totals.premium;
    out.totalIncludingPremium = out.project + totals.premium;
    if (data.vtSumTotalOnly) {
        VirtualTable& t = *data.vtSumTotalOnly;
        startTotalsRow(t);
        t.setValue("ComponentsTotal", money(out.components));
        t.setValue("AdditionsTotal", money(out.additions));
        t.setValue("AdditionsExemptTotal", money(out.additionsExempt));
        t.setValue("AdditionsTaxableTotal", money(out.additionsTaxable));
        t.setValue("ProjectTotal", money(out.project));
        t.setValue("ProductRangePremium", money(out.productRangePremium));
        t.setValue("TotalIncludingPremium", money(out.totalIncludingPremium));
        t.post();
    }

    Refill tab(data.vtSumByTab);
    if (tab.active())
        for (const TabRow& r : byTab.rows) {
            tab.begin();
            tab.set("TabLocationTag", r.tab);
            tab.set("TabDescription", r.description);
            tab.set("Total", money(r.total));
            // An empty text when the premiums cancel out: the sum is what the column shows.
            tab.set("PremiumTotal",
                    r.premiumSum != Currency() ? formatMoney(RoundTo(r.premiumSum, 2)) : QString());
            tab.set("PremiumTotalSum", money(r.premiumSum));
            tab.end();
        }
    tab.finish("TabDescription");

    auto writePriceRows = [](Refill& out, const QVector<PriceRow>& rows, bool perPlan) {
        if (!out.active())
            return;
        for (const PriceRow& r : rows) {
            out.begin();
            if (perPlan) {
                out.set("TabLocationTag", r.tab);
                out.set("TabDescription", r.tabDescription);
            } else {
                out.set("Category", r.category);
                out.set("PriceTotal", money(roundedTimes(r.count, r.price)));
            }
            out.set("Count", r.count);
            out.set("ComponentDescription", r.description);
            out.set("Price", money(r.price));
            out.set("MarkedUpPrice", money(r.markedUpPrice));
            out.set("MarkedUpTotal", money(roundedTimes(r.count, r.markedUpPrice)));
            out.set("Comments", r.comments);
            out.set("ComponentTypeID", r.type);
            out.set("PremiumPrice", r.premiumPrice);
            out.set("PremiumTotal", r.premiumCount > 0
                                        ? formatMoney(roundedTimes(r.premiumCount, r.premium))
                                        : QString());
            out.end();
        }
    };
    Refill tabTypePrice(data.vtSumByTabAndTypeAndPrice);
    writePriceRows(tabTypePrice, byTabTypePrice.rows, true);
    tabTypePrice.finish("TabDescription;ComponentDescription");

    Refill typeOnly(data.vtSumByType);
    if (typeOnly.active())
        for (const TypeRow& r : byType.rows) {
            typeOnly.begin();
            typeOnly.set("ComponentTypeID", r.type);
            typeOnly.set("ComponentDescription", r.description);
            typeOnly.set("Count", r.count);
            typeOnly.set("ProductRanges", r.ranges);
            typeOnly.end();
        }
    typeOnly.finish("ComponentDescription");

    Refill typePrice(data.vtSumByTypeAndPrice);
    writePriceRows(typePrice, byTypePrice.rows, false);
    typePrice.finish("ComponentDescription");

    Refill typeComment(data.vtListByTypeAndComment);
    if (typeComment.active())
        for (const CommentRow& r : byTypeComment.rows) {
            typeComment.begin();
            typeComment.set("Count", r.count);
            typeComment.set("ComponentDescription", r.description);
            typeComment.set("Comment", r.comment);
            typeComment.set("ComponentTypeID", r.type);
            typeComment.set("Category", r.category);
            typeComment.set("ProductRanges", r.ranges);
            typeComment.end();
        }
    typeComment.finish("ComponentDescription;Comment");

    // The type table's cursor ends on the last type looked up, as the walk by locate left it.
    if (anyFound && data.vtComponents)
        data.vtComponents->locate("ComponentTypeID", lastFoundType);
    return result;
}
