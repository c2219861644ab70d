// The documents of a project with 5 plans and 2,000 placed components: the report data compiled,
// all nine pages laid out and written to PDF (goal: 2 s or less), and the layout alone.
#include "../tests/documents/document_project.h"

#include "platform/report/pdf_export.h"

#include <QGuiApplication>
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
