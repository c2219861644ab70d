// The picture control taking a picture, as every plan page (a plan picture of 4000 x 3000) and
// every placed component (a 16 x 16 symbol with its transparent colour) does when it is built,
// each beside the copy of the same pixels that is the least such a step can cost.
#include "platform/widgets/image.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

QImage planPicture() {
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 3));
    for (int x = 0; x < image.width(); x += 150)
        p.drawLine(x, 0, x, image.height());
    return image;
}

QImage symbol() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setBrush(Qt::red);
    p.drawEllipse(2, 2, 12, 12);
    return image;
}

void BM_PlanPictureIntoControl(benchmark::State& state) {
    const QImage picture = planPicture();
    TImage control;
    control.setAutoSize(true);
    for (auto _ : state) {
        control.setPicture(picture);
        control.clearPicture();
    }
}
BENCHMARK(BM_PlanPictureIntoControl)->Unit(benchmark::kMillisecond);

// Baseline: one copy of the plan picture's pixels.
void BM_PlanPictureCopyBaseline(benchmark::State& state) {
    const QImage picture = planPicture();
    for (auto _ : state) {
        QImage copy = picture.copy();
        benchmark::DoNotOptimize(copy.constBits());
    }
}
BENCHMARK(BM_PlanPictureCopyBaseline)->Unit(benchmark::kMillisecond);

void BM_TransparentSymbolsIntoControls(benchmark::State& state) {
    const QImage picture = symbol();
    std::vector<std::unique_ptr<TImage>> controls(1000);
    for (auto& c : controls) {
        c = std::make_unique<TImage>();
        c->setTransparent(true);
    }
    for (auto _ : state)
        for (auto& c : controls)
            c->setPicture(picture);
    state.SetItemsProcessed(state.iterations() * qint64(controls.size()));
}
BENCHMARK(BM_TransparentSymbolsIntoControls)->Unit(benchmark::kMillisecond);

// Baseline: each symbol converted once to a format with transparency.
void BM_TransparentSymbolsConvertBaseline(benchmark::State& state) {
    const QImage picture = symbol();
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            QImage converted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            benchmark::DoNotOptimize(converted.constBits());
        }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TransparentSymbolsConvertBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
