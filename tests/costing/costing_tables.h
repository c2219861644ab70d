// The project, catalogue and costing tables without a window, with helpers that add rows, for
// the totals and bill-of-materials tests and the benchmark.
#pragma once

#include "../support/project_data_fixture.h"
#include "../support/test_rows.h"

#include "catalogue/catalogue_tables.h"
#include "costing/project_bom.h"
#include "costing/project_totals.h"

// The fixture is itself the set of tables: the two rebuild functions get *this, work from the rows
// the helpers added, and the test reads the results through the references below. The helpers only
// add rows and recalculate nothing, so a test calls totals or calculateBOM after its last change.
struct CostingTables : ProjectDataFixture {
    // The references bind while the object is constructed, so the base must have made its tables
    // by then, and they cannot be pointed at other tables later.
    VirtualTable &placed = *vtPlacedComponents, &components = *vtComponents,
                 &subComponents = *vtSubComponents, &bom = *vtSubComponentsBOM,
                 &ranges = *vtSubComponentProductRanges, &additional = *vtAdditionalItems,
                 &orders = *vtOrderComments;
    VirtualTable &sumTotalOnly = *vtSumTotalOnly, &sumByTab = *vtSumByTab,
                 &sumByTabAndTypeAndPrice = *vtSumByTabAndTypeAndPrice,
                 &sumByTypeAndPrice = *vtSumByTypeAndPrice, &sumByType = *vtSumByType,
                 &listByTypeAndComment = *vtListByTypeAndComment, &projectBOM = *vtProjectBOM,
                 &stray = *vtProjectBOMStrayComponents, &cable = *vtCablePathAndBOM;
    // Goes up by one for each placed component, so tags stay unique within a fixture and the names
    // follow them: Comp1, Comp2.
    int nextTag = 1;

    void addType(int id, const QString& description, const QString& tab = "Power",
                 const QString& showOnList = "1") {
        test_rows::add(components, test_rows::Type{.ComponentTypeID = id,
                                                   .ComponentDescription = description,
                                                   .TabName = tab,
                                                   .ShowOnList = showOnList});
    }
    // Without a caption the plan is named from its number, so plan 3 becomes "Plan 3". Rows meant
    // for the same plan should be given the same caption.
    void place(int plan, int type, double rate, double special = 0, const QString& comment = {},
               const QString& cableItem = {}, const QString& planCaption = {}) {
        // The description is taken from the catalogue at this moment. A type not added yet leaves
        // it unset, so addType comes before place. The lookup also moves the current row of
        // components.
        test_rows::Set<QString> description;
        if (components.locate("ComponentTypeID", type))
            description = components.asString("ComponentDescription");
        const int tag = nextTag++;
        test_rows::add(placed,
                       test_rows::Component{.TabLocationTag = plan,
                                            .TabDescription = planCaption.isEmpty()
                                                                  ? "Plan " + QString::number(plan)
                                                                  : planCaption,
                                            .ComponentTag = tag,
                                            .ComponentTypeID = type,
                                            .ComponentDescription = description,
                                            .StandardRate = Currency::fromDouble(rate),
                                            .SpecialPrice = Currency::fromDouble(special),
                                            .PriceComment = comment,
                                            .CableSubComponentID = cableItem,
                                            .Name = "Comp" + QString::number(tag)});
    }
    // The one id fills both id fields. The margin is a percentage and not a factor: 20 means cost
    // plus a fifth.
    void addItem(const QString& id, const QString& description, const QString& category,
                 const QString& unit, double cost, double marginPercent) {
        subComponents.append();
        subComponents.setValue("SubComponentID", id);
        subComponents.setValue("SubComponentIDView", id);
        subComponents.setValue("SubComponentDesc", description);
        subComponents.setValue("SubComponentCategory", category);
        subComponents.setValue("SubComponentUnit", unit);
        subComponents.setValue("SubComponentUnitCost",
                               QVariant::fromValue(Currency::fromDouble(cost)));
        subComponents.setValue("SubComponentMarkupPercent", marginPercent);
        subComponents.post();
    }
    // States how much of the item one component of the type takes. Neither is looked up, so a line
    // may name a type or item that is not in the tables.
    void addLine(int type, const QString& item, double qty, const QString& range = {}) {
        bom.append();
        bom.setValue("ComponentTypeID", type);
        bom.setValue("SubComponentID", item);
        bom.setValue("SubComponentIDView", item);
        bom.setValue("Qty", qty);
        bom.setValue("ProductRange", range);
        bom.post();
    }
    void addAdditional(const QString& description, double cost) {
        additional.append();
        additional.setValue("Description", description);
        additional.setValue("Cost", QVariant::fromValue(Currency::fromDouble(cost)));
        additional.post();
    }

    // The markup is a factor and travels as text, as does the tax rate, so a test can also hand
    // over text that is not a number. Other inputs keep their defaults until the test sets them on
    // the returned struct.
    ProjectTotalsInput totalsInput(const QString& markup = "1.0") {
        ProjectTotalsInput in;
        in.markupText = markup;
        in.taxRateText = "15";
        return in;
    }
    // Passing *this works because the base class holds the tables. Results of an earlier call
    // should be read before the next one, which writes to the same tables.
    ProjectTotalsResult totals(const ProjectTotalsInput& in) {
        return rebuildProjectTotals(in, *this);
    }
    ProjectBOMInput bomInput() { return {}; }
    ProjectBOMTotals calculateBOM(const ProjectBOMInput& in) {
        return rebuildProjectBOM(in, *this);
    }
    ProjectBOMTotals calculateBOM() { return calculateBOM(bomInput()); }
};

// Money of a field of the current row, as a double for readable expectations.
inline double moneyOf(const VirtualTable& t, const QString& field) {
    // Reads wherever the table stands, so after a rebuild the caller first moves to the row it
    // means.
    return t.asCurrency(field).toDouble();
}
