// One A1 plan page rendered at 300 dpi to a JPEG file by the program's PDF-to-image program, and
// by pdftoppm on the same page for comparison. Both run as separate processes, as they are used;
// each reports the highest resident memory its process reached.
#include "bench_run.h"
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

QTemporaryDir* work = nullptr;

QString a1Plan() {
    const QString path = work->filePath("A1 plan.pdf");
    if (QFileInfo::exists(path))
        return path;
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A1));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // A floor plan's worth of walls, rooms and labels.
    const QRect page(0, 0, 1684, 2384);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(page.adjusted(40, 40, -40, -40));
    painter.setPen(QPen(Qt::black, 1));
    for (int x = 80; x < page.width() - 80; x += 120)
        for (int y = 80; y < page.height() - 80; y += 90) {
            painter.drawRect(x, y, 110, 80);
            painter.drawLine(x, y, x + 110, y + 80);
            painter.drawText(QRect(x, y, 110, 80), Qt::AlignCenter, QString("Room %1").arg(x + y));
        }
    painter.end();
    return path;
}

// Runs the program to its end; false when it could not be started or failed. peakMB gets the
// highest resident memory of the process.
bool runOnce(const QString& program, const QStringList& arguments, double& peakMB) {
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        texts.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    peakMB = double(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void runProgram(benchmark::State& state, const QString& program, const QStringList& arguments,
                const QString& output) {
    double peakMB = 0;
    for (auto _ : state) {
        QFile::remove(output);
        if (!runOnce(program, arguments, peakMB) || !QFileInfo::exists(output)) {
            state.SkipWithError("the renderer did not write the page");
            return;
        }
    }
    state.counters["MB"] = double(QFileInfo(output).size()) / 1e6;
    state.counters["peak_MB"] = peakMB;
}

void BM_KrxA1At300Dpi(benchmark::State& state) {
    const QString pdf = a1Plan();
    const QString out = work->filePath("krx");
    runProgram(state, QStringLiteral(QV_KRX_PROGRAM),
               {"-i:" + pdf, "-r:300", "-p:1", "-l:" + work->filePath("KRX.LOG"), "-o:" + out},
               out + "/A1 plan.jpg");
}

void BM_PdftoppmA1At300Dpi(benchmark::State& state) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) {
        state.SkipWithError("pdftoppm is not installed");
        return;
    }
    const QString pdf = a1Plan();
    const QString stem = work->filePath("pdftoppm");
    runProgram(state, pdftoppm,
               {"-jpeg", "-jpegopt", "quality=90", "-r", "300", "-f", "1", "-l", "1", "-singlefile",
                pdf, stem},
               stem + ".jpg");
}

BENCHMARK(BM_KrxA1At300Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdftoppmA1At300Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    work = &dir;
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
