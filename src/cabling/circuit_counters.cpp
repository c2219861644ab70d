/*
 * Edits the text list that maps a number of curves to a component type, and applies it to the
 * counters of a plan. The list functions share one path: split into entries, change them, join
 * them again with the closing 0. The recount first collects the plan's counters, then counts the
 * curve ends linked to each by name, and last picks a type per counter and looks it up in the
 * catalogue. Rows are posted only where a stored value differs, while the returned list serves the
 * reloading of pictures.
 */
#include "cabling/circuit_counters.h"

#include "common/number_text.h"
#include "common/shared_numbers.h"
#include "model/component_types.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <algorithm>
#include <type_traits>
#include <vector>

QStringList counterSubstitutionEntries(const QString& list) {
    QStringList entries;
    for (const QString& entry : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Whatever follows the first 0 is dropped, and repeated spaces make no entries: "905  906
        // 0 912" gives 905 and 906.
        if (entry == QLatin1String("0"))
            break;
        entries.append(entry);
    }
    return entries;
}

QString counterSubstitutionList(const QStringList& entries) {
    if (entries.isEmpty())
        return QStringLiteral("0");
    return entries.join(QLatin1Char(' ')) + QStringLiteral(" 0");
}

namespace {

// The substitute of a count from a list already split into its entries.
std::optional<int> substituteTypeOf(const QStringList& entries, int count) {
    if (entries.isEmpty() || count <= 0)
        return std::nullopt;
    int type = 0;
    // The count is capped at the number of entries and then turned into an index from 0. With 905
    // and 906, a count of 1 reads index 0 and a count of 5 reads index 1, the last entry.
    if (!TryStrToInt(entries.at(std::min<qsizetype>(count, entries.size()) - 1), type))
        return std::nullopt;
    return type;
}

} // namespace

std::optional<int> counterSubstituteType(const QString& list, int count) {
    return substituteTypeOf(counterSubstitutionEntries(list), count);
}

QString changeSubstitutionOrder(const QString& list, const QString& order) {
    const QStringList entries = counterSubstitutionEntries(list);
    QStringList result;
    for (const QChar digit : order) {
        const int position = digit.digitValue();
        // digitValue gives -1 for a character that is not a digit, so such a character ends the
        // list just as 0 or a position past the end does. With "905 906 0", the order "21" gives
        // "906 905 0" and "01" gives "0".
        if (position < 1 || position > entries.size())
            break;
        result.append(entries.at(position - 1));
    }
    return counterSubstitutionList(result);
}

// Does not check MaxCounterSubstitutions; keeping to that limit is up to the caller.
QString addCounterSubstitution(const QString& list, int type) {
    QStringList entries = counterSubstitutionEntries(list);
    entries.append(QString::number(type));
    return counterSubstitutionList(entries);
}

namespace {

CatalogueType catalogueTypeAt(const VirtualTable& components, int position) {
    return {TableField(components, "ComponentDescription").textAt(components, position),
            TableField(components, "GlyphSize").intAt(components, position),
            TableField(components, "StandardRate").moneyAt(components, position),
            TableField(components, "GlyphImageFile").textAt(components, position)};
}

// Built once per recount, so that each counter's type is a hash lookup; findCatalogueType scans
// the table instead, which suits a single request.
QHash<int, CatalogueType> catalogueTypes(const VirtualTable& components) {
    return firstRowOfEachType(components,
                              [&](int row) { return catalogueTypeAt(components, row); });
}

} // namespace

std::optional<CatalogueType> findCatalogueType(const VirtualTable& components, int type) {
    const TableField id(components, "ComponentTypeID");
    // The null test keeps a row without a type from matching, whatever number intAt gives for it.
    for (int i = 0, n = components.recordCount(); i < n; ++i)
        if (id.intAt(components, i) == type && !id.isNullAt(components, i))
            return catalogueTypeAt(components, i);
    return std::nullopt;
}

QVector<CounterPictureChange> recountCircuitCounters(VirtualTable& placed,
                                                     const VirtualTable& lines,
                                                     const VirtualTable& components, int plan,
                                                     const QString& substitutions) {
    // The plan's counters first: most plans have none, and then its line ends need no pass.
    const TableField tab(placed, "TabLocationTag"), counterId(placed, "CounterComponentID"),
        nameField(placed, "Name");
    // Row positions counted from 0. The vector ends runs parallel to this one: ends[k] belongs to
    // the counter at counters[k]. The positions are used again when posting, so the rows must keep
    // their places until the last post.
    QVector<int> counters;
    for (int i = 0, n = placed.recordCount(); i < n; ++i)
        if (tab.intAt(placed, i) == plan && counterId.intAt(placed, i) == CircuitCounterTypeId)
            counters.append(i);
    if (counters.isEmpty())
        return {};

    // The curve ends of the plan on each counter. Only the counters' names are looked up, in a
    // list sorted by length and then by characters, so most comparisons stop at the length.
    QVector<int> ends(counters.size());
    {
        struct Named {
            QString name;
            int counter;
        };
        // The sort and the binary search must both use this order, or lower_bound misses names. It
        // puts Comp9 before Comp10, since the shorter name comes first.
        const auto before = [](const QString& a, const QString& b) {
            return a.size() != b.size() ? a.size() < b.size() : QStringView(a).compare(b) < 0;
        };
        std::vector<Named> named;
        named.reserve(size_t(counters.size()));
        for (int k = 0; k < counters.size(); ++k) {
            // A counter without a name is left out, as it would otherwise collect the curve ends
            // that have an empty link; its count stays 0.
            QString name = nameField.textAt(placed, counters[k]);
            if (!name.isEmpty())
                named.push_back({std::move(name), k});
        }
        std::sort(named.begin(), named.end(),
                  [&](const Named& a, const Named& b) { return before(a.name, b.name); });
        const TableField lineTab(lines, "TabLocationTag"), path(lines, "LinePath"),
            link(lines, "ComponentLink");
        // Declared outside the loop so that it outlives the reference textRefAt may return into
        // it.
        QString scratch;
        for (int i = 0, n = lines.recordCount(); i < n && !named.empty(); ++i) {
            if (lineTab.intAt(lines, i) != plan || path.intAt(lines, i) != ConnectionCurveKind)
                continue;
            const QString& name = link.textRefAt(lines, i, scratch);
            auto at = std::lower_bound(
                named.begin(), named.end(), name,
                [&](const Named& a, const QString& b) { return before(a.name, b); });
            // Counters that share a name lie next to each other after the sort, and each of them
            // gets the end. A curve with both ends on one counter passes here twice and adds 2.
            for (; at != named.end() && at->name == name; ++at)
                ++ends[at->counter];
        }
    }

    const QHash<int, CatalogueType> types = catalogueTypes(components);
    const TableField countField(placed, "CounterComponentCount"),
        typeField(placed, "ComponentTypeID"), descriptionField(placed, "ComponentDescription"),
        glyphField(placed, "GlyphSize"), rateField(placed, "StandardRate"),
        rotationField(placed, "IconRotation");
    // Whether the row already holds value in field (a null holds nothing).
    auto holds = [&](int position, const TableField& field, const auto& value) {
        // A null differs from every value, even from 0 or an empty text, so a count that was never
        // written is stored on the first recount.
        if (field.isNullAt(placed, position))
            return false;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, int>)
            return field.intAt(placed, position) == value;
        else if constexpr (std::is_same_v<Value, Currency>)
            return field.moneyAt(placed, position) == value;
        else
            return field.textAt(placed, position) == value;
    };
    const QStringList substitutes = counterSubstitutionEntries(substitutions);
    QVector<CounterPictureChange> changed;
    for (int k = 0; k < counters.size(); ++k) {
        const int position = counters[k];
        const QString name = nameField.textAt(placed, position);
        const int count = ends[k];
        // Without a curve the counter goes back to its own CounterComponentID, which is the plain
        // counter type because only such rows were collected.
        const std::optional<int> type = count == 0
                                            ? std::optional<int>(counterId.intAt(placed, position))
                                            : substituteTypeOf(substitutes, count);
        // Both a list that gives no type and a type the catalogue lacks end at constEnd; the row
        // then keeps its former type and only its count is brought up to date.
        const auto found = type ? types.constFind(*type) : types.constEnd();
        const bool typed = found != types.constEnd();
        // Listed before the comparison below, so a counter whose row needs no post is still
        // returned for its picture.
        if (typed)
            changed.append({name, found->glyphSize, found->glyphImageFile,
                            rotationField.intAt(placed, position)});
        // Most counters keep their count and type from one recount to the next: only a row
        // whose values change is posted.
        if (holds(position, countField, count) &&
            (!typed || (holds(position, typeField, *type) &&
                        holds(position, descriptionField, found->description) &&
                        holds(position, glyphField, found->glyphSize) &&
                        holds(position, rateField, found->rate))))
            continue;
        // Record numbers start at 1, the collected positions at 0.
        placed.setRecNo(position + 1);
        placed.edit();
        placed.setValue("CounterComponentCount", count);
        if (typed) {
            placed.setValue("ComponentTypeID", *type);
            placed.setValue("ComponentDescription", found->description);
            placed.setValue("GlyphSize", found->glyphSize);
            placed.fieldByName("StandardRate").setAsCurrency(found->rate);
        }
        placed.post();
    }
    // Done even when no row was posted, so that where the cursor ends up does not depend on what
    // changed.
    placed.setRecNo(counters.last() + 1);
    return changed;
}
