// The picture control taking a picture, as every plan page (a plan picture of 4000 x 3000) and
// every placed component (a 16 x 16 symbol with its transparent colour) does when it is built,
// each beside the copy of the same pixels that is the least such a step can cost; and painting a
// window's view of a plan picture whose corner colour is made transparent, beside the same view of
// a picture drawn as it is.
#include "bench_run.h"
#include "platform/widgets/image.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

QImage planPicture(QColor paper = Qt::white) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(paper);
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
BENCHMARK(BM_PlanPictureIntoControl)->Unit(benchmark::kNanosecond);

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

// The 1600 x 1000 view of a scroll area over the plan picture painted, as scrolling a plan
// repaints it; transparent tells whether the picture's corner colour is left out.
void paintView(benchmark::State& state, QColor paper, bool transparent) {
    QScrollArea area;
    area.resize(1600, 1000);
    auto* control = new TImage;
    control->setAutoSize(true);
    control->setPicture(planPicture(paper));
    control->setTransparent(transparent);
    area.setWidget(control);
    area.horizontalScrollBar()->setValue(800);
    area.verticalScrollBar()->setValue(600);
    QImage view(area.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.fill(Qt::white);
        area.viewport()->render(&view, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(view.constBits());
    }
}

void BM_PaintScannedPlanPictureView(benchmark::State& state) {
    paintView(state, QColor(236, 234, 228), true);
}
BENCHMARK(BM_PaintScannedPlanPictureView)->Unit(benchmark::kMillisecond);

// Baseline: the same picture drawn as it is, as one on white paper is.
void BM_PaintPlanPictureViewBaseline(benchmark::State& state) {
    paintView(state, QColor(236, 234, 228), false);
}
BENCHMARK(BM_PaintPlanPictureViewBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
