// One A1 plan page rendered at 300 dpi to a JPEG file by the program's PDF-to-image program, and
// by pdftoppm on the same page for comparison. Both run as separate processes, as they are used.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

void runProgram(benchmark::State& state, const QString& program, const QStringList& arguments,
                const QString& output) {
    for (auto _ : state) {
        QFile::remove(output);
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(10 * 60 * 1000) || !QFileInfo::exists(output)) {
            state.SkipWithError("the renderer did not write the page");
            return;
        }
    }
    state.counters["MB"] = double(QFileInfo(output).size()) / 1e6;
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
