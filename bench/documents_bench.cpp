// The documents of a project with 5 plans and 2,000 placed components: the report data compiled,
// all nine pages laid out and written to PDF (goal: 2 s or less), and the layout alone. Then a
// document design of 1,000 to 8,000 items opened in the design editor: read into its item table
// and drawn, in time that grows with the items, not with their square.
#include "../tests/documents/document_project.h"
#include "bench_support.h"

#include "common/text_file.h"
#include "documents/fm_document_design.h"
#include "platform/report/pdf_export.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct LargeDocuments {
    QTemporaryDir dir;
    DocumentProject project{dir.path(), 5, 2000};
};

void AllNinePagesToPdf(benchmark::State& state) {
    LargeDocuments large;
    int pages = 0;
    for (auto _ : state) {
        auto report = large.project.report("TLINSMPCA");
        const PreparedReport prepared = report->prepare();
        pages = int(prepared.pages.size());
        if (!writeReportPdf(prepared, large.dir.filePath("all.pdf")))
            state.SkipWithError("PDF not written");
    }
    state.counters["pages"] = pages;
    state.counters["components"] = large.project.placed.recordCount();
}
BENCHMARK(AllNinePagesToPdf)->Unit(benchmark::kMillisecond);

void AllNinePagesLayoutOnly(benchmark::State& state) {
    LargeDocuments large;
    auto report = large.project.report("TLINSMPCA");
    for (auto _ : state)
        benchmark::DoNotOptimize(report->prepare());
}
BENCHMARK(AllNinePagesLayoutOnly)->Unit(benchmark::kMillisecond);

void CompileReportData(benchmark::State& state) {
    LargeDocuments large;
    for (auto _ : state)
        benchmark::DoNotOptimize(large.project.compile("TLINSMPCA"));
}
BENCHMARK(CompileReportData)->Unit(benchmark::kMillisecond);

void OpenLargeDesign(benchmark::State& state) {
    const int items = int(state.range(0));
    const ProgramWindowsInTempFolder windows;
    QStringList lines{"// many items", "[HEADER]"};
    for (int i = 0; i < items; ++i)
        lines << QStringLiteral("L%1,LINES,%2,%3,%4,%5,SOLID,1,0")
                     .arg(i)
                     .arg(i % 700)
                     .arg(i % 1000)
                     .arg(i % 700 + 40)
                     .arg(i % 1000 + 20);
    if (!writeTextFileAtomically("Large.qvt", lines))
        state.SkipWithError("design not written");
    for (auto _ : state) {
        fmDocumentDesign->ReadDocumentSpec("Large.qvt");
        fmDocumentDesign->RedrawDocumentDesign();
    }
    state.SetComplexityN(items);
}
BENCHMARK(OpenLargeDesign)
    ->RangeMultiplier(2)
    ->Range(1000, 8000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

// The benchmarks make their own folders, and the program windows where they need them.
struct NoSetup {
    NoSetup() {}
};

int main(int argc, char** argv) {
    return runBenchmarksWith<NoSetup>(argc, argv);
}
