// The cable path summary of a large project: 1,000 cable paths of ten segments each (20,000 line
// ends) on ten plans, with 40 cost items and a path in ten without one. Goal: 20 ms or less.
#include "../tests/support/project_data_fixture.h"
#include "bench_run.h"
#include "cabling/cable_path_summary.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Fills the tables of a project fixture once, then times compileCablePathSummary on that same data
// in every pass. The benchmark reads its row counts after the loop, outside the timing. main ends
// with the checked run, whose result is the exit status.
struct LargeCableProject {
    LargeCableProject() {
        for (int p = 1; p <= 10; ++p) {
            plans.append();
            plans.setValue("TabSheetNumber", p);
            plans.setValue("TabSheetCaption", "Plan " + QString::number(p));
            plans.post();
        }
        for (int i = 0; i < 40; ++i) {
            items.append();
            items.setValue("SubComponentID", "CABLE" + QString::number(i));
            items.setValue("SubComponentIDView", "CABLE" + QString::number(i));
            items.setValue("SubComponentDesc", "Cable " + QString::number(i));
            items.setValue("SubComponentUnitCost",
                           QVariant::fromValue(Currency::fromDouble(0.5 + i % 7)));
            items.setValue("SubComponentMarkupPercent", double(i % 30));
            items.post();
        }
        int tag = 1000000;
        for (int path = 0; path < 1000; ++path) {
            const QString id = "Path " + QString::number(path);
            // Path 57 gets CABLE17; paths 9, 19, 29 and so on get a null id and, since path % 10
            // also picks the plan, all lie on plan 10.
            const QString item = path % 10 == 9 ? QString() : "CABLE" + QString::number(path % 40);
            for (int segment = 0; segment < 10; ++segment)
                for (int end = 0; end < 2; ++end) {
                    lines.append();
                    lines.setValue("TabLocationTag", path % 10 + 1);
                    lines.setValue("LineTag", tag++);
                    lines.setValue("LinePath", 10);
                    lines.setValue("CablePathID", id);
                    lines.setValue("CableLengthComponent", end == 0 ? 0.3 : 0.5);
                    // Only a segment's first end has a run, 2.0 to 2.9, so a path's runs add up to
                    // 24.5 and its component lengths to 10 * 0.8 = 8.
                    lines.setValue("CableLengthRun", end == 0 ? 2.0 + segment * 0.1 : 0.0);
                    // The first segment names the item at both ends, later segments only at their
                    // second end.
                    lines.setValue("CableSubComponentID", end == 0 && segment > 0 ? "" : item);
                    lines.post();
                }
        }
    }
    // Must stay declared before the references: members are initialised in this order, and each
    // reference is bound through a pointer held in data.
    ProjectDataFixture data;
    VirtualTable &lines = *data.vtPlacedLines, &plans = *data.vtPlanDetails,
                 &items = *data.vtSubComponents, &summary = *data.vtCablePathSummary,
                 &byItem = *data.vtCablePathSummarybyCostItem;
};

void CablePathSummaryOfAThousandPaths(benchmark::State& state) {
    LargeCableProject project;
    for (auto _ : state)
        compileCablePathSummary(project.data);
    state.counters["paths"] = project.summary.recordCount();
    state.counters["ends"] = project.lines.recordCount();
}
BENCHMARK(CablePathSummaryOfAThousandPaths)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is built, which is when Qt picks its platform; a value already
    // in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
