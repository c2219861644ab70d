// Filling the project's tables from a staged project file.
#include "project/project_table_fill.h"

#include "common/number_text.h"
#include "model/project_rows.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <type_traits>

namespace {

// A value, or no value where the file held the writer's text for none.
void setCurrency(VirtualTable& t, const QString& field, const std::optional<Currency>& value) {
    // A missing value clears the field, so it reads as empty and not as a price of zero.
    if (value)
        t.setValue(field, QVariant::fromValue(*value));
    else
        t.fieldByName(field).clear();
}

// A null table, a closed one and one short of a named column all give false. Callers ask once
// before their loops and can then read those fields by name without further checks.
bool hasFields(const VirtualTable* table, std::initializer_list<const char*> names) {
    if (!table || !table->active())
        return false;
    for (const char* name : names)
        if (table->fieldIndex(QLatin1String(name)) < 0)
            return false;
    return true;
}

// Descriptions of component types from the suite, looked up once per type.
class SuiteLookup {
public:
    // The pointer is kept only when both columns are there; otherwise it is null and each lookup
    // fails without touching the table.
    explicit SuiteLookup(VirtualTable* components)
        : components_(hasFields(components, {"ComponentTypeID", "ComponentDescription"})
                          ? components
                          : nullptr) {}

    // On success description is overwritten; on failure it stays as the caller passed it, so a
    // component of an unknown type keeps its own text. The first request for a type moves the
    // suite table's cursor, later ones are answered from the hash.
    bool componentDescription(int typeId, QString& description) {
        auto found = descriptions_.constFind(typeId);
        if (found == descriptions_.constEnd()) {
            const bool known = components_ && components_->locate("ComponentTypeID", typeId);
            // A type the suite does not have is stored too, as an empty optional, so it is also
            // searched for only once however many components use it.
            found = descriptions_.insert(
                typeId, known
                            ? std::optional<QString>(components_->asString("ComponentDescription"))
                            : std::optional<QString>());
        }
        if (!found->has_value())
            return false;
        description = found->value();
        return true;
    }

private:
    VirtualTable* components_;
    // An entry without a value means the type was looked up and not found; no entry means it has
    // not been looked up yet.
    QHash<int, std::optional<QString>> descriptions_;
};

} // namespace

void appendAdditionalItems(VirtualTable& t, const QVector<StagedAdditionalItem>& items) {
    for (const StagedAdditionalItem& item : items) {
        t.Tag = 1; // append wherever the cursor stands; the insert defaults number the item
        t.append();
        t.setValue("Description", item.Description);
        t.setValue("DescriptionMemo", item.DescriptionMemo);
        setCurrency(t, "Cost", item.Cost);
        // Only a set flag is written: an unset one leaves the field as the append left it.
        // ShowValueInDocument below works the same way.
        if (item.ShowInExportDocument)
            t.setValue("ShowInExportDocument", QStringLiteral("Yes"));
        if (item.ShowValueInDocument)
            t.setValue("ShowValueInDocument", QStringLiteral("Yes"));
        t.setValue("AdditionalItemType", item.AdditionalItemType);
        t.setValue("AdditionalItemSupplier", item.AdditionalItemSupplier);
        t.setValue("AdditionalItemID", item.AdditionalItemID);
        // Clearing, unlike skipping, leaves a missing quantity empty whatever the append put into
        // the field.
        if (item.Quantity)
            t.setValue("Quantity", *item.Quantity);
        else
            t.fieldByName("Quantity").clear();
        setCurrency(t, "UnitCost", item.UnitCost);
        t.post();
        // Tag goes back to 0 and not to its earlier value, so a number held there before the call
        // is lost.
        t.Tag = 0;
    }
}

namespace {

// Each staged comment becomes one row with its four stored fields. A "C" item is looked up by its
// ID as text, a "P" item by its ID as a number, and a match adds description, category, a zero
// quantity and a unit.
void appendOrderComments(VirtualTable& t, const StagedProject& p, const CatalogueTables& suite) {
    VirtualTable* items = suite.vtSubComponents;
    VirtualTable* types = suite.vtComponents;
    // The columns are checked once for the whole list. Without them the matching branch is passed
    // over and the comments still go in, only without descriptions.
    const bool costItems = hasFields(
        items, {"SubComponentID", "SubComponentDesc", "SubComponentCategory", "SubComponentUnit"});
    const bool typed = hasFields(types, {"ComponentTypeID", "ComponentDescription", "TabName"});
    for (const StagedOrderComment& order : p.orderComments) {
        t.append();
        t.setValue("OrderItemType", order.OrderItemType);
        t.setValue("OrderItemID", order.OrderItemID);
        t.setValue("PriceFlag", order.PriceFlag);
        t.setValue("OrderComments", order.OrderComments);
        int typeId = 0;
        if (order.OrderItemType == "C" && costItems &&
            items->locate("SubComponentID", order.OrderItemID)) {
            t.setValue("Description", items->asString("SubComponentDesc"));
            t.setValue("Category", items->asString("SubComponentCategory"));
            t.setValue("TotalQty", 0.0);
            t.setValue("Unit", items->asString("SubComponentUnit"));
            // Only "C" items get this field. A "P" item goes on to the next branch, where an ID
            // that is not a number fails the test before the suite is searched.
            t.setValue("OrderListItemID", order.OrderItemID);
        } else if (order.OrderItemType == "P" && typed && TryStrToInt(order.OrderItemID, typeId) &&
                   types->locate("ComponentTypeID", typeId)) {
            // A PriceFlag of 1 adds a star, so a type described as "Switch" is entered as
            // "Switch*"; other flags leave the text plain.
            t.setValue("Description",
                       types->asString("ComponentDescription") + (order.PriceFlag == 1 ? "*" : ""));
            t.setValue("Category", types->asString("TabName"));
            t.setValue("TotalQty", 0.0);
            t.setValue("Unit", QStringLiteral("each"));
        }
        // The post stands outside both branches, so a comment whose item is no longer in the suite
        // is kept as well.
        t.post();
    }
}

} // namespace

namespace {

// Staged is StagedProject, or a const one whose rows are copied rather than given up.
template <class Staged>
void fillTables(Staged& p, const ProjectData& tables,
                const std::function<void(int plans, int items)>& progress,
                const PlacedComponentCorrection& correct) {
    // The const of the argument decides this: a const StagedProject makes Staged a const type and
    // takeRows false, a plain one makes it true.
    constexpr bool takeRows = !std::is_const_v<Staged>;
    // These three tables are used without a null check, so the caller must supply them; additional
    // items, order comments and the suite tables may be null.
    VirtualTable& plans = *tables.vtPlanDetails;
    VirtualTable& components = *tables.vtPlacedComponents;
    VirtualTable& lines = *tables.vtPlacedLines;
    // The controls that show the current row follow once, when every row is in.
    const ViewSignalsHeld quiet({&plans, &components, &lines});
    // Rows already in the table count too: 10 present and 500 staged reserve room for 510.
    components.reserve(components.recordCount() + int(p.components.size()));
    lines.reserve(lines.recordCount() + int(p.lineEnds.size()));

    // Plans go in first, so their count is final before the first progress call and can be passed
    // unchanged to each one.
    appendRows(plans, p.plans);
    const int planCount = plans.recordCount();

    // Rows go in in file order; the table takes its usual order once all are in.
    components.setIndexFieldNames(QString());
    {
        const PlacedComponentRowTable rows(components);
        // The column is resolved once, outside the row loop. A table without GlyphSize is
        // accepted, and a size given by the correction is then dropped.
        const TableField glyph(components, QStringLiteral("GlyphSize"));
        SuiteLookup lookup(tables.vtComponents);
        // The row as it goes in: the staged one itself when it is given up, else a copy.
        const auto appendComponent = [&](PlacedComponentRow& c) {
            // The suite's description goes in before the correction runs, so the correction sees
            // the text the row would be posted with. The result is ignored because a failed lookup
            // leaves the file's description in place.
            lookup.componentDescription(c.ComponentTypeID, c.ComponentDescription);
            // An empty std::function throws when called, hence the test. The size is taken now
            // because the row's texts may be gone after the write below.
            const std::optional<int> glyphSize = correct ? correct(c) : std::nullopt;
            components.append();
            // The row is given up here, so nothing after this line may read c.
            rows.write(std::move(c));
            if (glyphSize && glyph.exists())
                components.field(glyph.index()).setAsInteger(*glyphSize);
            components.post();
            if (progress)
                progress(planCount, components.recordCount());
        };
        // The loop's non-const reference would not compile against a const project, so the choice
        // has to be made at compile time.
        if constexpr (takeRows) {
            for (PlacedComponentRow& c : p.components)
                appendComponent(c);
        } else {
            // The loop variable is a copy, which lets the lookup, the correction and the move
            // change it while the staged project stays as it was.
            for (PlacedComponentRow c : p.components)
                appendComponent(c);
        }
    }
    // Set after the last append, so the file's counter replaces whatever the inserts left in Tag.
    components.Tag = p.nextComponentTag;

    {
        const LineEndRowTable rows(lines);
        // Line ends are counted on from the components: with 40 components in the table, the third
        // line end of an empty line table reports 43.
        const int componentCount = components.recordCount();
        for (auto& l : p.lineEnds) {
            if constexpr (takeRows)
                rows.append(std::move(l));
            else
                rows.append(l);
            if (progress)
                progress(planCount, componentCount + lines.recordCount());
        }
    }
    lines.Tag = p.nextLineTag;

    // These two lists come last and are not reported to progress, so the last item count given
    // covers components and line ends only.
    if (tables.vtAdditionalItems)
        appendAdditionalItems(*tables.vtAdditionalItems, p.additionalItems);
    if (tables.vtOrderComments)
        appendOrderComments(*tables.vtOrderComments, p, tables);
}

} // namespace

// The const on p selects the copying branch of fillTables, so the same staged project can fill
// tables again.
void fillProjectTables(const StagedProject& p, const ProjectData& tables,
                       const std::function<void(int plans, int items)>& progress,
                       const PlacedComponentCorrection& correct) {
    fillTables(p, tables, progress, correct);
}

// The call looks the same as the one above, but p is not const here, and that alone selects the
// branch that moves the rows out.
void fillProjectTablesTakingRows(StagedProject& p, const ProjectData& tables,
                                 const std::function<void(int plans, int items)>& progress,
                                 const PlacedComponentCorrection& correct) {
    fillTables(p, tables, progress, correct);
}
