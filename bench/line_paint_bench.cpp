// Painting a plan's lines: 2,500 lines of every kind (5,000 line ends) read from vtPlacedLines,
// drawn on a plan-sized image and vtCableLines refilled, as each repaint of a plan does.
#include "cabling/cable_lines.h"
#include "cabling/line_renderer.h"
#include "platform/table/virtual_table.h"
#include "project/project_tables.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void appendEnd(VirtualTable& t, int tag, int other, QPoint p, int kind, int i, bool first,
               const QString& picture) {
    t.append();
    t.setValue("TabLocationTag", 1);
    t.setValue("LineTag", tag);
    t.setValue("OtherEndTag", other);
    t.setValue("LocationX", p.x() - 8);
    t.setValue("LocationY", p.y() - 8);
    t.setValue("LineWidth", 1 + i % 3);
    t.setValue("LineColour", (i * 2654435761u) & 0xFFFFFF);
    t.setValue("LineStyle", i % 5);
    t.setValue("LinePath", kind);
    t.setValue("Name", QString("LineEnd%1").arg(tag));
    switch (kind) {
    case 6:
        t.setValue("Text", i % 2 ? "Kitchen" : "Hall;Lights");
        break;
    case 8:
        t.setValue("Text", picture);
        break;
    case 12:
        t.setValue("Text", first ? "Width= W.Wm Length= L.Lm ;Dist= D.Dm Area= A.Asqm"
                                 : "Width= 2.0m Length= 3.0m ;Dist= 3.6m Area= 6.0sqm");
        break;
    default:
        break;
    }
    if (kind == 9 && !first)
        t.setValue("MemoText", "Switchboard\r\nCircuit 4");
    t.setValue("TextFontName", "Arial");
    t.setValue("TextFontSize", 8 + i % 4);
    t.setValue("ComponentLink", QString("Comp%1").arg(first ? i % 40 : (i + 1) % 40));
    t.setValue("CablePathID", QString("Path %1").arg(i % 50));
    t.post();
}

void BM_PaintPlanLines(benchmark::State& state) {
    QTemporaryDir dir;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString pictureFile = dir.path() + "/item.png";
    picture.save(pictureFile);

    VirtualTable lines;
    definePlacedLinesFields(lines);
    lines.setIndexFieldNames("LineTag");
    lines.open();
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        const int kind = i % 13;
        const QPoint a(40 + (i * 37) % 2800, 40 + (i * 53) % 1800);
        // Short lines and boxes, as on a real plan; curves of 60 to 180 pixels.
        const QPoint b = a + QPoint(30 + (i * 17) % 150, 20 + (i * 29) % 90);
        const int tag = 1000000 + 2 * i;
        appendEnd(lines, tag, tag + 1, a, kind, i, true, pictureFile);
        appendEnd(lines, tag + 1, tag, b, kind, i, false, pictureFile);
    }
    VirtualTable cableLines;
    defineCableLinesFields(cableLines);
    cableLines.open();

    QImage image(3000, 2000, QImage::Format_RGB32);
    image.fill(Qt::white); // once: clearing the surface is not line painting
    const FontTextMeasure measure;
    LinePictureCache pictures;
    const LineRenderer renderer(measure, pictures);
    for (auto _ : state) {
        QPainter painter(&image);
        const LinePaintResult result = renderer.paint(painter, PlanLines::read(lines, 1));
        painter.end();
        fillCableLines(cableLines, result.cableLines);
        benchmark::DoNotOptimize(result.memoCorrections.size());
    }
    state.counters["lines"] = count;
}
BENCHMARK(BM_PaintPlanLines)->Arg(2500)->Unit(benchmark::kMillisecond);

// Reading the rows alone.
void BM_ReadPlanLines(benchmark::State& state) {
    VirtualTable lines;
    definePlacedLinesFields(lines);
    lines.setIndexFieldNames("LineTag");
    lines.open();
    for (int i = 0; i < 2500; ++i) {
        const QPoint a(40 + (i * 37) % 2800, 40 + (i * 53) % 1800);
        const int tag = 1000000 + 2 * i;
        appendEnd(lines, tag, tag + 1, a, 2, i, true, "");
        appendEnd(lines, tag + 1, tag, a + QPoint(50, 50), 2, i, false, "");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PlanLines::read(lines, 1).lines.size());
}
BENCHMARK(BM_ReadPlanLines)->Unit(benchmark::kMillisecond);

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
