// Writing the settings file at close, every key from its control, and the program's closing
// itself, beside writing the same lines once through the atomic writer (write, flush to disk and
// rename), the least a safe replacement of the file can cost.
#include "bench_support.h"

#include "common/text_file.h"
#include "platform/widgets/form.h"
#include "services/window_registry.h"
#include "shell/settings_file.h"
#include "shell/windows.h"

#include <QCoreApplication>

namespace {

void BM_WriteSettingsAtClose(benchmark::State& state) {
    const QString file = settings::sharedSettingsFile();
    for (auto _ : state)
        if (settings::writeSettings(file) != settings::WriteResult::Written)
            state.SkipWithError("the settings were not written");
}
BENCHMARK(BM_WriteSettingsAtClose)->Unit(benchmark::kMillisecond);

// The main window closed by the user: every step of its closing (the save history, the automatic
// save's removal, the settings file, the work folders), through the close event. The whole exit
// also deletes every window of the program, as at the end of a run; they are made again outside
// the measure.
void closeMainWindow(benchmark::State& state, bool exit) {
    for (auto _ : state) {
        state.PauseTiming();
        TForm* mainWindow = programWindow("fmMainForm");
        mainWindow->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!mainWindow->close())
            state.SkipWithError("the main window stayed open");
        if (!exit)
            continue;
        destroyProgramWindows();
        state.PauseTiming();
        createProgramWindows();
        state.ResumeTiming();
    }
}
void BM_CloseMainWindow(benchmark::State& state) {
    closeMainWindow(state, false);
}
BENCHMARK(BM_CloseMainWindow)->Unit(benchmark::kMillisecond);
void BM_ExitProgram(benchmark::State& state) {
    closeMainWindow(state, true);
}
BENCHMARK(BM_ExitProgram)->Unit(benchmark::kMillisecond)->Iterations(10);

// Baseline: the same file's lines written once.
void BM_WriteSameLinesOnceBaseline(benchmark::State& state) {
    const QString file = settings::sharedSettingsFile();
    settings::writeSettings(file);
    QStringList lines;
    readTextLines(file, lines, ListFileLimit);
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
