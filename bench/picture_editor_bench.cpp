// The import editor's picture work on a scanned A1 drawing of 6000 x 4000 pixels: reading the
// file, a quarter turn, freezing the shown area, a border fill and taking a selected area as a
// JPEG plan picture. Peak memory (VmHWM) is reported as a counter.
#include "bench_run.h"
#include "plan/picture_editing.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace picture_editing;

namespace {

constexpr int DrawingWidth = 6000;
constexpr int DrawingHeight = 4000;

// A drawing-like picture: white paper with a grid of dark lines and some text.
QImage drawing() {
    QImage image(DrawingWidth, DrawingHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 3));
    for (int x = 0; x < DrawingWidth; x += 150)
        p.drawLine(x, 0, x, DrawingHeight);
    for (int y = 0; y < DrawingHeight; y += 150)
        p.drawLine(0, y, DrawingWidth, y);
    p.setPen(Qt::darkBlue);
    for (int y = 50; y < DrawingHeight; y += 300)
        p.drawText(40, y, "Ground floor lighting and power layout");
    return image;
}

struct Fixture {
    QTemporaryDir dir;
    QString file;
    QImage picture;
    Fixture() {
        QDir::setCurrent(dir.path());
        picture = drawing();
        file = "drawing.jpg";
        picture.save(file, "JPEG", 90);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void reportPeakMemory(benchmark::State& state) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            state.counters["peak_MB"] = line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
}

void BM_LoadDrawing(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        QImage image = loadPicture(f.file);
        benchmark::DoNotOptimize(image.bits());
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_LoadDrawing)->Unit(benchmark::kMillisecond);

void BM_RotateDrawing(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        QImage turned = rotateQuarter(f.picture, state.range(0) != 0);
        benchmark::DoNotOptimize(turned.bits());
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_RotateDrawing)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CaptureShownArea(benchmark::State& state) {
    Fixture& f = fixture();
    // Zoomed to 150 % and scrolled to the middle, in a 1775 x 1000 picture area.
    for (auto _ : state) {
        QImage area =
            capturePreviewArea(f.picture, {9000, 6000}, {3600, 2500}, {1775, 1000}, Qt::lightGray);
        benchmark::DoNotOptimize(area.bits());
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_CaptureShownArea)->Unit(benchmark::kMillisecond);

void BM_SelectAreaAsPlanPicture(benchmark::State& state) {
    Fixture& f = fixture();
    // The whole drawing at its own size, as after "Image size Ok" on a large screen area.
    int n = 0;
    for (auto _ : state) {
        const QImage block =
            copyArea(f.picture, innerSelection({0, 0}, {DrawingWidth, DrawingHeight}));
        QString error;
        saveJpeg(block, "Job-TabImage-" + QString::number(++n) + ".jpg", 90, &error);
        state.PauseTiming();
        QFile::remove("Job-TabImage-" + QString::number(n) + ".jpg");
        state.ResumeTiming();
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_SelectAreaAsPlanPicture)->Unit(benchmark::kMillisecond);

void BM_FillAroundFigure(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        QImage work = f.picture.copy();
        const QPolygon figure({{1000, 1000}, {5000, 1200}, {4500, 3000}, {1200, 3500}});
        drawPath(work, figure, true, {QColor(255, 0, 255), 1, Qt::SolidLine, PenMode::Copy});
        state.ResumeTiming();
        // Outside the figure: most of the drawing, through the grid's gaps.
        benchmark::DoNotOptimize(
            fillToBorder(work, {10, 10}, qRgb(255, 0, 255), qRgb(255, 255, 255)));
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_FillAroundFigure)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
