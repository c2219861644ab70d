// Recounting the circuit counters of a shown plan that holds 5,000 components (500 of them
// counters) and 2,000 connection curves: the rows, the substitutes and the counters' pictures.
// Goal: 5 ms or less; the baseline is one pass over the rows it reads.
#include "bench_support.h"

#include "cabling/circuit_counters.h"
#include "model/project_rows.h"
#include "plan/plan_page.h"
#include "platform/table/table_field.h"
#include "shell/main_form.h"

namespace {

constexpr int Components = 5000;
constexpr int Counters = 500;
constexpr int Curves = 2000;

void addType(VirtualTable& t, int id, const QString& description) {
    t.append();
    t.setValue("ComponentTypeID", id);
    t.setValue("ComponentDescription", description);
    t.setValue("GlyphSize", 16);
    t.setValue("StandardRate", 12.5);
    t.post();
}

class CountedPlan {
public:
    CountedPlan() {
        TfmMainForm& f = *fmMainForm;
        addType(*f.vtComponents, 900, "Circuit Counter");
        addType(*f.vtComponents, 12, "Downlight");
        for (int type = 905; type < 905 + MaxCounterSubstitutions; ++type)
            addType(*f.vtComponents, type, "Circuit of " + QString::number(type - 904));
        f.lbCircuitCounterSubs->setText("905 906 907 908 909 910 911 912 0");
        f.btSaveProject->Tag = 0;

        VirtualTable& t = *f.vtPlanDetails;
        t.append();
        t.setValue("TabSheetNumber", 1);
        t.setValue("PageNumber", 1);
        t.setValue("TabSheetCaption", "Plan 1");
        t.setValue("ImageWidth", 3000);
        t.setValue("ImageHeight", 2000);
        t.setValue("ImageZoom", "100%");
        t.post();
        f.btFindAProject->Tag = 1; // as while a project is read
        VirtualTable& c = *f.vtPlacedComponents;
        for (int tag = 1; tag <= Components; ++tag) {
            const bool counter = tag <= Counters;
            c.append();
            c.setValue("TabLocationTag", 1);
            c.setValue("ComponentTag", tag);
            c.setValue("ComponentTypeID", counter ? 900 : 12);
            c.setValue("CounterComponentID", counter ? 900 : 0);
            c.setValue("GlyphSize", 16);
            c.setValue("LocationX", tag * 7 % 2900);
            c.setValue("LocationY", 40 + tag * 13 % 1900);
            c.setValue("Relocate", false);
            c.setValue("Name", "Comp" + QString::number(tag));
            c.post();
        }
        // Each curve from a counter to a plain component.
        VirtualTable& l = *f.vtPlacedLines;
        for (int i = 0; i < 2 * Curves; ++i) {
            const int component = i % 2 ? Counters + 1 + i : 1 + (i / 2) % Counters;
            l.append();
            l.setValue("TabLocationTag", 1);
            l.setValue("LineTag", 1000000 + i);
            l.setValue("OtherEndTag", 1000000 + (i % 2 ? i - 1 : i + 1));
            l.setValue("LinePath", 7);
            l.setValue("LineWidth", 1);
            l.setValue("Relocate", false);
            l.setValue("Name", "LineEnd" + QString::number(1000000 + i));
            l.setValue("ComponentLink", "Comp" + QString::number(component));
            l.post();
        }
        c.Tag = Components + 1;
        l.Tag = 1000000 + 2 * Curves;
        f.AddPlanTab(
            PlanRow{
                .TabSheetNumber = 1, .ImageWidth = 3000, .ImageHeight = 2000, .ImageZoom = "100%"},
            QString(), false);
        f.btFindAProject->Tag = 0;
        // The page of a project being read waits to be shown: it is shown as the read's end does,
        // so the recount has a page to work on.
        f.setActivePlanPageQuietly(f.PlanPageOf(1));
        f.pcPlansChange();
        f.resize(1600, 1000);
        f.show();
        QCoreApplication::processEvents();
    }

private:
    ProgramWindowsInTempFolder windows_;
};

void BM_UpdateCircuitCounters(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    if (!f.ActivePlanPage()) {
        state.SkipWithError("no plan page is shown: the recount would return at once");
        return;
    }
    for (auto _ : state)
        f.UpdateCircuitCounters();
    VirtualTable& c = *f.vtPlacedComponents;
    c.locate("ComponentTag", 1);
    state.counters["count"] = c.asInteger("CounterComponentCount");
    state.counters["type"] = c.asInteger("ComponentTypeID");
}
BENCHMARK(BM_UpdateCircuitCounters)->Unit(benchmark::kMillisecond);

// The baseline: one pass over what the recount must read, the plan's curve ends and its counters,
// with nothing written.
void BM_ReadCounterRowsOnce(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    const VirtualTable& l = *f.vtPlacedLines;
    const VirtualTable& c = *f.vtPlacedComponents;
    const TableField lineTab(l, "TabLocationTag"), kind(l, "LinePath"), link(l, "ComponentLink");
    const TableField tab(c, "TabLocationTag"), counter(c, "CounterComponentID"), name(c, "Name");
    for (auto _ : state) {
        qsizetype read = 0;
        for (int i = 0, n = l.recordCount(); i < n; ++i)
            if (lineTab.intAt(l, i) == 1 && kind.intAt(l, i) == ConnectionCurveKind)
                read += link.textAt(l, i).size();
        for (int i = 0, n = c.recordCount(); i < n; ++i)
            if (tab.intAt(c, i) == 1 && counter.intAt(c, i) == 900)
                read += name.textAt(c, i).size();
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadCounterRowsOnce)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<CountedPlan>(argc, argv);
}
