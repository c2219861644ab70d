// The plan picture's resample, as a plan page makes it: a 3000 x 2000 drawing-like picture (a
// JPEG, decoded) resampled at 32 bits to 100 % and 110 %. Beside it, its baseline: Qt's smooth
// scale of the same picture to 110 %, on the same cores and the same thread pool.
#include "bench_run.h"
#include "plan/plan_geometry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

double fastest(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}

const QImage& planPicture() {
    static const QImage picture = [] {
        QImage drawn(3000, 2000, QImage::Format_RGB32);
        drawn.fill(QColor(236, 234, 228));
        QPainter p(&drawn);
        p.setPen(QPen(Qt::darkGray, 3));
        for (int x = 7; x < drawn.width(); x += 97)
            p.drawLine(x, 0, x, drawn.height() - 1);
        for (int y = 5; y < drawn.height(); y += 89)
            p.drawLine(0, y, drawn.width() - 1, y);
        p.end();
        // Through JPEG, as the plans are stored, so the picture has a scan's small variations.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        drawn.save(&buffer, "JPG", 85);
        return QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_RGB32);
    }();
    return picture;
}

QSize atPercent(int percent) {
    return planPicture().size() * percent / 100;
}

void BM_SmoothResized(benchmark::State& state) {
    const QImage& picture = planPicture();
    const QSize size = atPercent(int(state.range(0)));
    for (auto _ : state) {
        QImage resized = smoothResized(picture, size.width(), size.height(), QImage::Format_RGB32);
        if (resized.size() != size) {
            state.SkipWithError("no resampled picture");
            break;
        }
        benchmark::DoNotOptimize(resized.constBits());
    }
}
BENCHMARK(BM_SmoothResized)
    ->Arg(100)
    ->Arg(110)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);

void BM_QtSmoothScaleTo110Baseline(benchmark::State& state) {
    const QImage& picture = planPicture();
    const QSize size = atPercent(110);
    for (auto _ : state) {
        QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (scaled.size() != size) {
            state.SkipWithError("no scaled picture");
            break;
        }
        benchmark::DoNotOptimize(scaled.constBits());
    }
}
BENCHMARK(BM_QtSmoothScaleTo110Baseline)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
