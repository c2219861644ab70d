// The data export of a large project: 100,000 cost item rows of 10 columns written to a
// comma-separated file, some values needing quotes. The goal is 300 ms or less per export.
#include "bench_run.h"
#include "common/atomic_file.h"
#include "common/currency.h"
#include "documents/data_export_csv.h"
#include "documents/data_export_sources.h"
#include "platform/table/virtual_table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds one large table of cost items, then times the whole way from table to disk: exportFile
// turns the rows into bytes in memory, and AtomicFileWriter opens, writes and commits them. Each
// pass exports the same rows to the same path in a temporary folder, which is removed with its
// contents when the benchmark function returns.
struct ManyItems {
    ManyItems() {
        defineProjectItemsFields(items);
        for (int i = 0; i < 100000; ++i) {
            items.append();
            items.setValue("ItemType", i % 10 == 0 ? "P" : "C");
            items.setValue("Category", "Category " + QString::number(i % 17));
            items.setValue("SubComponentID", "ITEM" + QString::number(i));
            // One row in 50, 2,000 in all, has a comma in its description.
            items.setValue("Description", i % 50 == 0 ? "Supply, fit and test " + QString::number(i)
                                                      : "Cost item " + QString::number(i));
            items.setValue("Quantity", 0.5 + i % 40);
            items.setValue("Units", "m");
            items.setValue("UnitCost", QVariant::fromValue(Currency::fromDouble(1.25 + i % 9)));
            items.setValue("TotalCost", QVariant::fromValue(Currency::fromDouble(12.5 + i % 90)));
            items.setValue("Margin", QVariant::fromValue(Currency::fromDouble(2.5)));
            items.setValue("Price", QVariant::fromValue(Currency::fromInt(i % 3)));
            items.setValue("Total", QVariant::fromValue(Currency::fromDouble(15 + i % 90)));
            items.post();
        }
    }
    VirtualTable items{"vtProjectItems"};
};

void ExportOneHundredThousandRows(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the number
    // of iterations; the rows are built on the first call only, before the timed loop.
    static ManyItems data;
    QStringList profile;
    for (const QString& title : offeredTitles(CostItemTotalsSource))
        profile << title + "[" + title + "]";
    QTemporaryDir dir;
    const QString path = dir.path() + "/Export.CSV";
    qsizetype lines = 0;
    for (auto _ : state) {
        const ExportFile file = exportFile(CostItemTotalsSource, profile, data.items, true);
        AtomicFileWriter writer(path);
        // Each step runs only if the one before it succeeded, so nothing is committed after a
        // failed write. The error also makes the program's exit status 1.
        if (!writer.open() || !writer.write(file.bytes) || !writer.commit())
            state.SkipWithError("the export could not be written");
        // Kept outside the loop because file is gone at the end of each pass.
        lines = file.lines;
    }
    state.counters["lines"] = double(lines);
    state.counters["columns"] = double(profile.size());
}
BENCHMARK(ExportOneHundredThousandRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the run, as it reads the flags that choose the benchmarks and the output
    // format.
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
