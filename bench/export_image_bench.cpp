// The export image of a large plan through the main window, as printing and the document export
// make it: a 4000 x 3000 plan picture (JPEG) at 100 %, 2,000 placed components and 1,000 lines of
// every kind, framed whole with its legend. Beside it, its baselines: the same parts drawn with
// plain QPainter calls from the pictures the page holds, and the same again with the plan picture
// decoded from its file first.
#include "bench_support.h"
#include "cabling/main_form_lines.h"
#include "model/project_rows.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

class LargePlan {
    // First in, last out: the program folder and windows stand around the setup.
    ProgramWindowsInTempFolder program_;

public:
    LargePlan() {
        QDir().mkpath("TabImages"); // the default plan picture folder
        // A drawing-like picture: white with a grid of dark lines, saved as the plans are.
        QImage picture(4000, 3000, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter p(&picture);
            p.setPen(QPen(Qt::darkGray, 3));
            for (int x = 0; x < 4000; x += 97)
                p.drawLine(x, 0, x, 2999);
            for (int y = 0; y < 3000; y += 89)
                p.drawLine(0, y, 3999, y);
        }
        picture.save("TabImages/Big-TabImage-1.jpg", "JPG", 85);

        TfmMainForm& f = *fmMainForm;
        f.vtComponents->append();
        f.vtComponents->setValue("ComponentTypeID", 12);
        f.vtComponents->setValue("ComponentDescription", "Downlight");
        f.vtComponents->setValue("GlyphSize", 16);
        f.vtComponents->post();
        f.btSaveProject->Tag = 0;
        f.tiAutoSave->setInterval(0);
        f.btFindAProject->Tag = 1; // as while a project is read

        VirtualTable& plans = *f.vtPlanDetails;
        plans.append();
        plans.setValue("TabSheetNumber", 1);
        plans.setValue("PageNumber", 1);
        plans.setValue("TabSheetCaption", "Big");
        plans.setValue("TabSheetImage", "Big-TabImage-1.jpg");
        plans.setValue("ImageWidth", 4000);
        plans.setValue("ImageHeight", 3000);
        plans.setValue("ImageZoom", "100%");
        plans.setValue("CornerTLX", 0);
        plans.setValue("CornerTLY", 0);
        plans.setValue("CornerBRX", 4000 + 177);
        plans.setValue("CornerBRY", 3000 - 25);
        plans.setValue("LegendTLX", 4000);
        plans.setValue("LegendTLY", 10);
        plans.setValue("LegendColumns", 1);
        plans.setValue("LegendHeight", 400);
        plans.post();
        for (int tag = 1; tag <= 2000; ++tag) {
            VirtualTable& c = *f.vtPlacedComponents;
            c.append();
            c.setValue("TabLocationTag", 1);
            c.setValue("ComponentTag", tag);
            c.setValue("ComponentTypeID", 12);
            c.setValue("ComponentDescription", "Downlight");
            c.setValue("LocationX", tag * 37 % 3950);
            c.setValue("LocationY", tag * 53 % 2950);
            c.setValue("Relocate", false);
            c.setValue("Name", "Comp" + QString::number(tag));
            c.post();
        }
        for (int i = 0; i < 1000; ++i) {
            const int kind = i % 13 == 8 ? 2 : i % 13; // image items need files of their own
            const QPoint a(40 + (i * 37) % 3800, 40 + (i * 53) % 2800);
            const QPoint b = a + QPoint(30 + (i * 17) % 150, 20 + (i * 29) % 90);
            for (int end = 0; end < 2; ++end) {
                VirtualTable& l = *f.vtPlacedLines;
                const int tag = 1000000 + 2 * i + end;
                const QPoint p = end == 0 ? a : b;
                l.append();
                l.setValue("TabLocationTag", 1);
                l.setValue("LineTag", tag);
                l.setValue("OtherEndTag", end == 0 ? tag + 1 : tag - 1);
                l.setValue("LocationX", p.x() - 8);
                l.setValue("LocationY", p.y() - 8);
                l.setValue("LinePath", kind);
                l.setValue("LineWidth", 1 + i % 3);
                l.setValue("LineColour", 0x0000FF * (i % 2));
                l.setValue("LineStyle", i % 5);
                l.setValue("TextFontName", "Arial");
                l.setValue("TextFontSize", 10);
                l.setValue("Text", kind == 6 ? "Kitchen" : "");
                l.setValue("MemoText", kind == 9 && end == 1 ? "Switchboard\r\nCircuit 4" : "");
                l.setValue("ComponentLink", QString("Comp%1").arg((i + end) % 40 + 1));
                l.setValue("Relocate", false);
                l.setValue("Name", "LineEnd" + QString::number(tag));
                l.post();
            }
        }
        f.AddPlanTab(
            PlanRow{
                .TabSheetNumber = 1, .ImageWidth = 4000, .ImageHeight = 3000, .ImageZoom = "100%"},
            "TabImages\\Big-TabImage-1.jpg", false);
        f.btFindAProject->Tag = 0;
        // A page added while a project is read waits for its showing: show it, as opening does.
        f.setActivePlanPageQuietly(f.PlanPageOf(1));
        // The legend corner as a compiled legend of one column.
        QImage legend(175, 400, QImage::Format_RGB32);
        legend.fill(Qt::white);
        f.ActivePlanPage()->setItemPicture("LegendCorner", legend);
        // The memo boxes' ends settle on their corners at the first export, as on the screen.
        QImage image;
        f.CompileExportImage(image);
    }
};

void BM_CompileExportImage(benchmark::State& state) {
    for (auto _ : state) {
        QImage image;
        const bool made = fmMainForm->CompileExportImage(image);
        benchmark::DoNotOptimize(made);
        if (!made || image.size() != QSize(4000 + 177 + 25, 3000)) {
            state.SkipWithError("no export image");
            break;
        }
    }
}
BENCHMARK(BM_CompileExportImage)->Unit(benchmark::kMillisecond)->Iterations(10);

// The parts of the export image drawn one after the other on a white image of its size.
QImage drawExportParts(const QImage& planPicture) {
    TfmMainForm& f = *fmMainForm;
    PlanPage& page = *f.ActivePlanPage();
    QImage image(4000 + 177 + 25, 3000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), planPicture);
    paintPlanLines(painter, 1, QPoint(0, 0));
    for (int tag = 1; tag <= 2000; ++tag) {
        const QString name = "Comp" + QString::number(tag);
        painter.drawImage(page.itemRect(name).topLeft(), page.itemPicture(name));
    }
    painter.drawImage(QPoint(4000, 10), page.itemPicture("LegendCorner"));
    return image;
}

void BM_DrawExportPartsBaseline(benchmark::State& state) {
    const QImage held = fmMainForm->ActivePlanPage()->itemPicture("PlanImage1");
    for (auto _ : state)
        benchmark::DoNotOptimize(drawExportParts(held));
}
BENCHMARK(BM_DrawExportPartsBaseline)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DecodeAndDrawExportPartsBaseline(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(drawExportParts(QImage("TabImages/Big-TabImage-1.jpg")));
}
BENCHMARK(BM_DecodeAndDrawExportPartsBaseline)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<LargePlan>(argc, argv);
}
