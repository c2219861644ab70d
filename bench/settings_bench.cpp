// Writing the settings file at close, every key from its control, beside writing the same lines
// once through the atomic writer (write, flush to disk and rename), the least a safe replacement of
// the file can cost.
#include "bench_support.h"

#include "common/text_file.h"
#include "shell/settings_file.h"

namespace {

void BM_WriteSettingsAtClose(benchmark::State& state) {
    const QString file = settings::sharedSettingsFile();
    for (auto _ : state)
        if (settings::writeSettings(file) != settings::WriteResult::Written)
            state.SkipWithError("the settings were not written");
}
BENCHMARK(BM_WriteSettingsAtClose)->Unit(benchmark::kMillisecond);

// Baseline: the same file's lines written once.
void BM_WriteSameLinesOnceBaseline(benchmark::State& state) {
    const QString file = settings::sharedSettingsFile();
    settings::writeSettings(file);
    QStringList lines;
    readTextLines(file, lines);
    for (auto _ : state)
        if (!writeTextFileAtomically(file, lines))
            state.SkipWithError("the file was not written");
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_WriteSameLinesOnceBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<ProgramWindowsInTempFolder>(argc, argv);
}
