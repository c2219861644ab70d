// Reading a large text file as lines: held as its bytes with the lines decoded in turn (as every
// reader does), and as a list of decoded lines, beside the baseline of reading the file's bytes
// alone; then a list file near its bound (3 MB) read by one of its readers (the export profiles'
// directory), both ways. The file is project-like: lines of some 70
// characters in Windows-1252. Each run reports the time, the heap its result holds ("held_MB",
// from the allocator) and the highest resident memory while it read ("peak_MB"), both over the
// memory before it, and each per MB of the file.
#include "bench_run.h"
#include "common/text_file.h"
#include "documents/data_export_profiles.h"
#include "process_memory.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

double heapMB() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / double(MegaByte);
}

// Frees what the heap keeps and starts the peak anew; the resident memory then.
double startMeasuring() {
    malloc_trim(0);
    resetPeak();
    return statusMB("VmRSS");
}

class ProjectLikeFiles {
public:
    // The file of about mb MB, written once.
    QString file(int mb) {
        const QString path = dir_.filePath(QString("lines-%1.txt").arg(mb));
        if (QFile::exists(path))
            return path;
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        QByteArray chunk;
        for (int i = 0; chunk.size() < MegaByte; ++i)
            chunk += QString("COMPONENT,1,Ground floor,%1,1001,Downlight 12W,%2,%3,45.50,0.00,,0,0,"
                             "TPS2.5\r\n")
                         .arg(i)
                         .arg(i % 2900)
                         .arg(i % 1900)
                         .toLatin1();
        for (int i = 0; i < mb; ++i)
            out.write(chunk);
        return path;
    }

private:
    QTemporaryDir dir_;
};

ProjectLikeFiles* files = nullptr;

// Runs read over the file of state.range(0) MB, keeping its result (of size bytes) until the
// memory is measured.
template <typename Read> void measureRead(benchmark::State& state, Read read) {
    const QString path = files->file(int(state.range(0)));
    const double fileMB = double(QFile(path).size()) / double(MegaByte);
    double held = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double heapBefore = heapMB();
        const double residentBefore = startMeasuring();
        state.ResumeTiming();
        auto result = read(path);
        state.PauseTiming();
        if (!result.first)
            state.SkipWithError("the file was not read");
        held = heapMB() - heapBefore;
        peak = statusMB("VmHWM") - residentBefore;
        benchmark::DoNotOptimize(result.second);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = fileMB;
    state.counters["held_MB"] = held;
    state.counters["peak_MB"] = peak;
    state.counters["held_per_file_MB"] = held / fileMB;
    state.counters["peak_per_file_MB"] = peak / fileMB;
}

void BM_ReadFileBytesBaseline(benchmark::State& state) {
    measureRead(state, [](const QString& path) {
        std::pair<bool, QByteArray> r;
        r.first = readRegularFile(path, r.second, ProjectFileLimit);
        return r;
    });
}

// Every line decoded once, in turn, as a reader walks them.
void BM_ReadTextLinesEachDecodedInTurn(benchmark::State& state) {
    measureRead(state, [](const QString& path) {
        std::pair<bool, TextLines> r;
        r.first = readTextLines(path, r.second, ProjectFileLimit);
        qsizetype characters = 0;
        for (const QString& line : r.second)
            characters += line.size();
        benchmark::DoNotOptimize(characters);
        return r;
    });
}

void BM_ReadTextLinesAsAList(benchmark::State& state) {
    measureRead(state, [](const QString& path) {
        std::pair<bool, QStringList> r;
        r.first = readTextLines(path, r.second, ProjectFileLimit);
        return r;
    });
}

// The profiles' directory as the data export window lists it: every line decoded in turn.
void BM_ListFileReaderOverTheFile(benchmark::State& state) {
    measureRead(state, [](const QString& path) {
        std::pair<bool, ProfileDirectory> r;
        TextLines lines;
        r.first = readTextLines(path, lines, ListFileLimit);
        r.second = listProfiles(lines);
        return r;
    });
}

// The same over the file read as a list first.
void BM_ListFileReaderOverAList(benchmark::State& state) {
    measureRead(state, [](const QString& path) {
        std::pair<bool, ProfileDirectory> r;
        QStringList lines;
        r.first = readTextLines(path, lines, ListFileLimit);
        r.second = listProfiles(lines);
        return r;
    });
}

void fileSizes(benchmark::internal::Benchmark* b) {
    b->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);
}
// Within the list files' bound of 4 MB.
void listFileSize(benchmark::internal::Benchmark* b) {
    b->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(BM_ReadFileBytesBaseline)->Apply(fileSizes);
BENCHMARK(BM_ReadTextLinesEachDecodedInTurn)->Apply(fileSizes);
BENCHMARK(BM_ReadTextLinesAsAList)->Apply(fileSizes);
BENCHMARK(BM_ListFileReaderOverTheFile)->Apply(listFileSize);
BENCHMARK(BM_ListFileReaderOverAList)->Apply(listFileSize);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ProjectLikeFiles made;
    files = &made;
    return runCheckedBenchmarks();
}
