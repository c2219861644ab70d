// The import rules over any project file: every plan of it offers its choices, and imported with
// every choice taken it brings its components and lines with new numbers from the counters, each
// line with both ends naming each other and every end on a component naming one that came in.
#include "fuzz_support.h"

#include "../tests/support/project_data_fixture.h"
#include "common/text_file.h"
#include "platform/table/virtual_table.h"
#include "project/project_file_reader.h"
#include "project/project_import.h"

#include <QSet>
#include <algorithm>

namespace {

const ProjectReadGeometry geometry{/*legendRightmost*/ 1200, /*planAreaWidth*/ 1000,
                                   /*planAreaHeight*/ 700, /*legendPanelWidth*/ 150};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    StagedProject p;
    ProjectReadError error;
    if (!parseProjectFile(textLinesOf(bytesOf(data, size)), geometry, p, error))
        return 0;

    // A suite that knows every other type the file uses.
    ProjectDataFixture tables;
    VirtualTable& types = *tables.vtComponents;
    QSet<int> chosen;
    for (const PlacedComponentRow& c : p.components) {
        if (chosen.contains(c.ComponentTypeID) || (c.ComponentTypeID & 1))
            continue;
        chosen.insert(c.ComponentTypeID);
        types.append();
        types.setValue("ComponentTypeID", c.ComponentTypeID);
        types.setValue("TabName", QStringLiteral("TAB"));
        types.setValue("ComponentDescription",
                       QStringLiteral("Type ") + QString::number(c.ComponentTypeID));
        types.post();
    }
    const ImportSuite suite(&types);

    // The open project's counters, past its own numbers.
    ImportCounters counters;
    counters.plan = 3;
    counters.component = 10;
    counters.lineEnd = 1000010;
    for (int planIndex = 0; planIndex < p.plans.size(); ++planIndex) {
        const PlanRow& plan = p.plans[planIndex];
        const int picked = importPlanIndex(p, importPlanKey(plan));
        FUZZ_CHECK(picked >= 0, importPlanKey(plan));
        // The import page picks a plan by its key, so of plans alike in it only the first is
        // ever imported (one plan an import: a file of many alike would otherwise cost plans x
        // line ends here, which no import does).
        if (picked != planIndex)
            continue;
        QSet<QString> kinds;
        for (const ImportChoice& choice : importChoices(p, planIndex, suite))
            if (!choice.LineTypeID.isEmpty())
                kinds.insert(choice.LineTypeID);
        const ImportedPlan in = importPlan(p, planIndex, chosen, kinds, counters, suite);
        FUZZ_CHECK(in.plan.TabSheetNumber == counters.plan && in.next.plan == counters.plan + 1,
                   QString());
        QSet<int> components;
        for (const PlacedComponentRow& c : in.components) {
            FUZZ_CHECK(c.ComponentTag >= counters.component && c.ComponentTag < in.next.component,
                       QString::number(c.ComponentTag));
            FUZZ_CHECK(!components.contains(c.ComponentTag), QString::number(c.ComponentTag));
            components.insert(c.ComponentTag);
        }
        QHash<int, const LineEndRow*> ends;
        for (const LineEndRow& e : in.lineEnds) {
            FUZZ_CHECK(e.LineTag >= counters.lineEnd && e.LineTag < in.next.lineEnd,
                       QString::number(e.LineTag));
            FUZZ_CHECK(!ends.contains(e.LineTag), QString::number(e.LineTag));
            ends.insert(e.LineTag, &e);
        }
        for (const LineEndRow& e : in.lineEnds) {
            if (const LineEndRow* other = ends.value(e.OtherEndTag))
                FUZZ_CHECK(other->OtherEndTag == e.LineTag, QString::number(e.LineTag));
            if (!e.ComponentLink.isEmpty()) {
                bool linked = false;
                for (const int tag : components)
                    linked =
                        linked || e.ComponentLink == QStringLiteral("Comp") + QString::number(tag);
                FUZZ_CHECK(linked, e.ComponentLink);
            }
        }
        counters = in.next;
    }
    return 0;
}
