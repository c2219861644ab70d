// Painting a plan's lines: 2,500 lines of every kind (5,000 line ends) read from vtPlacedLines,
// drawn on a plan-sized image and vtCableLines refilled, as a repaint after a change of the
// lines does.
#include "../tests/support/project_data_fixture.h"
#include "bench_run.h"
#include "cabling/cable_lines.h"
#include "cabling/connection_curve.h"
#include "cabling/line_renderer.h"
#include "platform/table/virtual_table.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Pens as a plan has them: mostly the line tool's default (1 pixel, solid), in runs of the same
// colour and width; with everyPenItsOwn, every line a pen of its own, a third of them wide and
// four in five dashed (the worst case for stroking).
void setPen(VirtualTable& t, int i, bool everyPenItsOwn) {
    if (everyPenItsOwn) {
        t.setValue("LineWidth", 1 + i % 3);
        t.setValue("LineColour", (i * 2654435761u) & 0xFFFFFF);
        t.setValue("LineStyle", i % 5);
        return;
    }
    static const int widths[10] = {1, 1, 1, 1, 1, 1, 1, 2, 2, 3};
    static const int colours[6] = {0x000000, 0x0000FF, 0xFF0000, 0x008000, 0x808080, 0x00A5FF};
    t.setValue("LineWidth", widths[(i / 7) % 10]);
    t.setValue("LineColour", colours[(i / 20) % 6]);
    t.setValue("LineStyle", (i / 20) % 7 == 6 ? 1 + (i / 140) % 4 : 0);
}

void appendEnd(VirtualTable& t, int tag, int other, QPoint p, int kind, int i, bool first,
               const QString& picture, bool everyPenItsOwn) {
    t.append();
    t.setValue("TabLocationTag", 1);
    t.setValue("LineTag", tag);
    t.setValue("OtherEndTag", other);
    t.setValue("LocationX", p.x() - 8);
    t.setValue("LocationY", p.y() - 8);
    setPen(t, i, everyPenItsOwn);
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

// A plan of count lines of the thirteen kinds in turn (two line ends each), spread over a
// 3000 x 2000 plan: short lines and boxes, curves of 60 to 180 pixels, one picture file.
struct Plan {
    explicit Plan(int count, bool everyPenItsOwn) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        pictureFile = dir.path() + "/item.png";
        picture.save(pictureFile);
        for (int i = 0; i < count; ++i) {
            const int kind = i % 13;
            const QPoint a(40 + (i * 37) % 2800, 40 + (i * 53) % 1800);
            const QPoint b = a + QPoint(30 + (i * 17) % 150, 20 + (i * 29) % 90);
            const int tag = 1000000 + 2 * i;
            appendEnd(lines, tag, tag + 1, a, kind, i, true, pictureFile, everyPenItsOwn);
            appendEnd(lines, tag + 1, tag, b, kind, i, false, pictureFile, everyPenItsOwn);
        }
        defineCableLinesFields(cableLines);
        cableLines.open();
    }
    QTemporaryDir dir;
    QString pictureFile;
    ProjectDataFixture data;
    VirtualTable& lines = *data.vtPlacedLines;
    VirtualTable cableLines;
};

// A repaint of the plan as the paint box makes it: the lines as read since the last change, drawn
// on the plan's surface, and vtCableLines refilled. Argument 1 is 1 for every line a pen of its
// own.
void BM_PaintPlanLines(benchmark::State& state) {
    Plan plan(int(state.range(0)), state.range(1) == 1);
    QImage image(3000, 2000, QImage::Format_RGB32);
    image.fill(Qt::white); // once: clearing the surface is not line painting
    const FontTextMeasure measure;
    PictureCache pictures;
    const LineRenderer renderer(measure, pictures);
    PlanLinesCache planLines;
    for (auto _ : state) {
        QPainter painter(&image);
        const LinePaintResult result = renderer.paint(painter, planLines.lines(plan.lines, 1));
        painter.end();
        fillCableLines(plan.cableLines, result.cableLines);
        benchmark::DoNotOptimize(result.memoCorrections.size());
    }
    state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_PaintPlanLines)->Args({2500, 0})->Args({2500, 1})->Unit(benchmark::kMillisecond);

// The baseline: the same plan's lines stroked with the same pens by QPainter alone, what any
// program drawing these pens pays. Each line's outline is worked out before the timing (routes,
// dog legs and boxes as the polylines the plan draws, a curve as its points, every box from its
// first end to its second); the timed loop only sets each pen and strokes each polyline. Texts,
// pictures and the cable-line rows are left out: this is the stroking alone.
void BM_PaintPlanLinesBareQPainter(benchmark::State& state) {
    Plan plan(int(state.range(0)), state.range(1) == 1);
    QImage image(3000, 2000, QImage::Format_RGB32);
    image.fill(Qt::white);
    struct Stroke {
        QPen pen;
        QPolygon points;
    };
    std::vector<Stroke> strokes;
    Qt::PenStyle style = Qt::SolidLine;
    for (const PlanLine& line : PlanLines::read(plan.lines, 1).lines) {
        const QPen pen =
            planLinePen(line.first.LineColour, line.first.LineWidth, line.first.LineStyle, style);
        const QPoint a = line.first.drawingPoint();
        const QPoint b = line.second.drawingPoint();
        const auto add = [&](QPolygon points) { strokes.push_back({pen, std::move(points)}); };
        const auto box = [&] {
            add(QPolygon({a, QPoint(a.x(), b.y()), b}));
            add(QPolygon({a, QPoint(b.x(), a.y()), b}));
        };
        if (line.second.LineWidth == 0 && line.second.LinePath != 7)
            continue;
        switch (line.second.LinePath) {
        case 0:
            add(QPolygon({a, QPoint(b.x(), a.y()), b}));
            break;
        case 1:
            add(QPolygon({a, QPoint(a.x(), b.y()), b}));
            break;
        case 3:
            add(QPolygon(
                {a, QPoint((a.x() + b.x()) / 2, a.y()), QPoint((a.x() + b.x()) / 2, b.y()), b}));
            break;
        case 4:
            add(QPolygon(
                {a, QPoint(a.x(), (a.y() + b.y()) / 2), QPoint(b.x(), (a.y() + b.y()) / 2), b}));
            break;
        case 7:
            add(connectionCurve(a, b));
            break;
        case 2:
        case 10:
        case 11:
            add(QPolygon({a, b}));
            break;
        default:
            box();
            break;
        }
    }
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const Stroke& stroke : strokes) {
            painter.setPen(stroke.pen);
            painter.drawPolyline(stroke.points);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_PaintPlanLinesBareQPainter)
    ->Args({2500, 0})
    ->Args({2500, 1})
    ->Unit(benchmark::kMillisecond);

// Reading the rows again, as the first repaint after a change to the lines does.
void BM_ReadPlanLines(benchmark::State& state) {
    Plan plan(2500, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlanLines::read(plan.lines, 1).lines.size());
}
BENCHMARK(BM_ReadPlanLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
