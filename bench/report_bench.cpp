// Report engine: a 10-page report (200 table rows over five portrait pages, five landscape plan
// pages with pictures) laid out and written to PDF, and its pages drawn to JPEG at 200 dpi.
#include "bench_run.h"
#include "platform/report/report.h"
#include "platform/table/virtual_table.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The seed shifts the lines and moves the filled box 50 pixels right per step, so each plan gets a
// different picture: seed 4 puts the box at x 300 to 600. The modulo operations keep every line
// end inside the 2000 by 1400 image.
QImage planPicture(int seed) {
    QImage image(2000, 1400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 3));
    for (int i = 0; i < 60; ++i)
        p.drawLine((i * 37 + seed * 11) % 2000, (i * 53) % 1400, (i * 91) % 2000,
                   (i * 17 + seed * 29) % 1400);
    p.fillRect(100 + seed * 50, 100, 300, 200, QColor(200, 220, 255));
    return image;
}

// The report is handed plain pointers to the two tables, which stay owned here. They are declared
// before it and so are destroyed after it. The row callback set in the constructor captures this,
// so an instance has to stay at its address while its report is in use.
struct BenchReport {
    std::unique_ptr<VirtualTable> rows = std::make_unique<VirtualTable>("rows");
    std::unique_ptr<VirtualTable> plans = std::make_unique<VirtualTable>("plans");
    Report report;
    QVector<QImage> pictures;

    BenchReport() {
        rows->addField("Category", FieldType::String, 20);
        rows->addField("Description", FieldType::String, 80);
        rows->addField("Count", FieldType::Integer);
        rows->addField("Price", FieldType::Currency);
        rows->open();
        // Dividing by 20 puts equal categories next to each other: rows 0 to 19 are Category 0 and
        // rows 180 to 199 are Category 9. The group header's condition therefore sees ten runs of
        // 20 rows.
        for (int i = 0; i < 200; ++i) {
            rows->append();
            rows->setValue("Category", QStringLiteral("Category %1").arg(i / 20));
            rows->setValue("Description", QStringLiteral("Component number %1 with a longer "
                                                         "description")
                                              .arg(i));
            rows->setValue("Count", i % 17 + 1);
            rows->setValue("Price", QVariant::fromValue(Currency::fromDouble(i * 1.25)));
            rows->post();
        }
        plans->addField("Caption", FieldType::String, 30);
        plans->open();
        // Pictures are appended in the same order as the rows, which the lookup by record number
        // below relies on.
        for (int i = 0; i < 5; ++i) {
            plans->append();
            plans->setValue("Caption", QStringLiteral("Plan %1").arg(i + 1));
            plans->post();
            pictures << planPicture(i);
        }
        report.author = "Bench";
        report.subject = "Bench";
        report.addDataset("rows", rows.get());
        ReportDataset* planRows = report.addDataset("plans", plans.get());

        ReportPage* list = report.addPage("list");
        ReportBand* head = list->addBand(ReportBand::Kind::PageHeader, "head", 25);
        head->addMemo("company", 50, 5, 130, 8, "Bright Sparks Electrical")->font.size = 18;
        ReportBand* group = list->addBand(ReportBand::Kind::GroupHeader, "group", 9);
        group->condition = "rows.\"Category\"";
        group->keepTogether = true;
        group->addMemo("category", 0, 1, 100, 7, "[rows.\"Category\"]")->font.bold = true;
        ReportBand* data = list->addBand(ReportBand::Kind::MasterData, "data", 5);
        data->dataset = "rows";
        data->addMemo("description", 0, 0, 90, 5, "[rows.\"Description\"]");
        data->addMemo("count", 95, 0, 15, 5, "[rows.\"Count\"]")->align = TextAlign::Right;
        MemoView* price = data->addMemo("price", 115, 0, 30, 5, "[rows.\"Price\"]");
        price->align = TextAlign::Right;
        price->displayFormat = DisplayFormat::Money2;

        ReportPage* planPage = report.addPage("plan");
        planPage->landscape = true;
        ReportBand* band = planPage->addBand(ReportBand::Kind::MasterData, "planBand", 190);
        band->dataset = "plans";
        band->addMemo("caption", 0, 0, 100, 8, "[plans.\"Caption\"]");
        PictureView* picture = band->add<PictureView>("picture");
        // The picture starts below the caption and ends at 10 + 175 = 185, inside the band's
        // height of 190.
        picture->setGeometry(0, 10, 277, 175);
        // One picture view serves all five rows, its image being replaced for each. Record numbers
        // count from 1 and the vector from 0, so record 1 takes pictures[0]. A plan row added
        // without a picture would index past the end.
        planRows->onRow = [this, picture] { picture->image = pictures[plans->recNo() - 1]; };
    }
};

// Layout and PDF writing are timed together; building the tables and pictures is not. Every pass
// writes to the same file name in the temporary folder.
void BM_ReportToPdf(benchmark::State& state) {
    BenchReport bench;
    QTemporaryDir dir;
    // Kept outside the loop because each prepared report is gone when its pass ends, while the
    // counter is set afterwards.
    int pages = 0;
    for (auto _ : state) {
        const PreparedReport prepared = bench.report.prepare();
        pages = int(prepared.pages.size());
        if (!writeReportPdf(prepared, dir.filePath("bench.pdf")))
            state.SkipWithError("PDF not written");
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

void BM_ReportToJpeg200Dpi(benchmark::State& state) {
    BenchReport bench;
    QTemporaryDir dir;
    // Laid out once before the loop, so the timing covers only drawing and writing the JPEG
    // output.
    const PreparedReport prepared = bench.report.prepare();
    for (auto _ : state) {
        const JpegResult result =
            writeReportJpeg(prepared.pages, dir.filePath("bench.jpg"), {200, true, 95});
        if (!result.ok)
            state.SkipWithError("JPEG not written");
    }
    state.counters["pages"] = int(prepared.pages.size());
}
BENCHMARK(BM_ReportToJpeg200Dpi)->Unit(benchmark::kMillisecond);

// The layout share of the PDF case, without any file output, so the two times can be compared.
void BM_ReportLayoutOnly(benchmark::State& state) {
    BenchReport bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.report.prepare());
}
BENCHMARK(BM_ReportLayoutOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is constructed, so the variable
    // must be set before that. A value already given by the caller is kept; otherwise no display
    // is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Constructed before the benchmark library reads the arguments, so Qt first removes the
    // options it recognises from argc and argv. Painting text also needs this object to exist.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
