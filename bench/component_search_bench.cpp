// One keystroke in the component search box over a suite of 5,000 types: the search list filtered
// again and the search grid's model told. Goal: 5 ms or less per keystroke.
#include "../tests/support/project_data_fixture.h"
#include "bench_run.h"
#include "catalogue/component_search.h"
#include "platform/table/table_model.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Types = 5000;

const char* const Words[] = {"Switch", "Socket", "Downlight", "Fan",      "Heater",
                             "Sensor", "Panel",  "Cable",     "Isolator", "Jack"};
const char* const Categories[] = {"SWITCHES", "SOCKETS",  "LIGHTING", "FANS",
                                  "HEATING",  "SECURITY", "DATA"};

void BM_SearchKeystroke(benchmark::State& state) {
    ProjectDataFixture data;
    VirtualTable& search = *data.vtComponentSearch;
    for (int i = 0; i < Types; ++i) {
        const QString description =
            QStringLiteral("%1 %2 type %3").arg(Words[i % 10], Words[(i / 10) % 10]).arg(i);
        const QString category = QString::fromLatin1(Categories[i % 7]);
        search.append();
        search.setValue("ComponentTypeID", 1000 + i);
        search.setValue("ComponentDescription", description);
        search.setValue("TabName", category);
        search.setValue("UpperComponentDescription", (description + "~" + category).toUpper());
        search.post();
    }
    TableModel model(&search);
    // Typing "switch" letter by letter, then emptying the box, over and over.
    const QStringList texts = {"s", "sw", "swi", "swit", "switc", "switch", ""};
    int n = 0;
    for (auto _ : state) {
        applyComponentSearch(search, texts.at(n++ % texts.size()));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["types"] = Types;
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
