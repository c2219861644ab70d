// Recalculating the bill of materials of every component type of a large suite (1,000 types,
// 5,000 lines over 500 cost items), as "Update Prices - All Components" does. Goal: 50 ms or
// less per pass.
#include "../tests/support/project_data_fixture.h"
#include "bench_run.h"
#include "catalogue/component_bom.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Types = 1000;
constexpr int Lines = 5000;
constexpr int CostItems = 500;

struct Suite {
    ProjectDataFixture data;
    VirtualTable &costItems = *data.vtSubComponents, &bom = *data.vtSubComponentsBOM;

    Suite() {
        for (int i = 0; i < CostItems; ++i) {
            costItems.append();
            const QString code = QStringLiteral("CI%1").arg(i, 4, 10, QChar('0'));
            costItems.setValue("SubComponentID", code);
            costItems.setValue("SubComponentIDView", code);
            costItems.setValue("SubComponentDesc", QStringLiteral("Cost item %1").arg(i));
            costItems.setValue("SubComponentUnit", "each");
            costItems.setValue("SubComponentProductRange", i % 3 == 0 ? "GOLD" : "");
            costItems.setValue("SubComponentMarkupPercent", 10.0 + i % 20);
            costItems.post();
        }
        for (int i = 0; i < Lines; ++i) {
            bom.append();
            bom.setValue("ComponentTypeID", 1000 + (i * 7) % Types);
            bom.setValue("SubComponentID",
                         QStringLiteral("CI%1").arg((i * 13) % CostItems, 4, 10, QChar('0')));
            bom.setValue("Qty", 1.0 + i % 4);
            bom.post();
        }
    }

    // New buy prices, so that every line is written again.
    void reprice(int round) {
        for (costItems.first(); !costItems.eof(); costItems.next()) {
            costItems.edit();
            costItems.fieldByName("SubComponentUnitCost")
                .setAsCurrency(Currency::fromUnits(12345 + costItems.recNo() * 7 + round));
            costItems.post();
        }
    }
};

void BM_RecalculateEveryComponentBOM(benchmark::State& state) {
    Suite suite;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        suite.reprice(++round);
        state.ResumeTiming();
        const QHash<int, Currency> totals =
            recalculateAllComponentBOMs(suite.costItems, suite.bom, "GOLD");
        benchmark::DoNotOptimize(totals.size());
    }
    state.counters["types"] = Types;
    state.counters["lines"] = Lines;
}
BENCHMARK(BM_RecalculateEveryComponentBOM)->Unit(benchmark::kMillisecond);

// One type's lines, as a move to another component in the editor recalculates them.
void BM_RecalculateOneComponentBOM(benchmark::State& state) {
    Suite suite;
    int type = 0;
    for (auto _ : state) {
        type = (type + 37) % Types;
        benchmark::DoNotOptimize(
            recalculateComponentBOM(suite.costItems, suite.bom, 1000 + type, "GOLD"));
    }
}
BENCHMARK(BM_RecalculateOneComponentBOM)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
