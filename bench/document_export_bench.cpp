// The quote export through the export window, as a contractor makes it: a project of two plans
// with pictures, ten components and two cable paths, exported to a PDF of the price page, the
// component list and the two plan pages (goal: 1.5 s or less). And the memory the program still
// holds after several such exports of plans of 3000 x 2000, beside what it held before the
// first: the snapshots and pages of an export are freed when it ends.
#include "bench_support.h"
#include "process_memory.h"

#include "documents/fm_export_documents.h"
#include "model/project_rows.h"
#include "shell/main_form.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Every save dialog gets the same file; every question is answered Yes.
class SaveTo : public DialogScript {
public:
    explicit SaveTo(const QString& file) : file_(file) {}
    int answerMessage(const DialogRecord&) override { return mbYes; }
    QString answerFile(const DialogRecord&) override { return file_; }

private:
    QString file_;
};

void writePlanPicture(const QString& file, int shade, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(shade, shade, shade), 6));
    for (int x = 50; x < size.width(); x += 300)
        p.drawRect(x, 60, 260, size.height() - 200);
    image.save(file);
}

void buildQuoteProject(TfmMainForm& m, QSize pictureSize = QSize(1600, 1100)) {
    QDir().mkpath("TabImages"); // the default plan picture folder
    m.edProjectName->setText("Harbour View Renovation");
    m.edProjectMarkup->setText("1.0");
    m.btSaveProject->Tag = 0;
    const char* types[] = {"Double Socket", "LED Downlight", "One Gang Switch", "Smoke Alarm",
                           "Data Point"};
    for (int t = 0; t < 5; ++t) {
        m.vtComponents->append();
        m.vtComponents->setValue("ComponentTypeID", 1001 + t);
        m.vtComponents->setValue("ComponentDescription", types[t]);
        m.vtComponents->setValue("GlyphSize", 16);
        m.vtComponents->setValue("ShowOnList", "1");
        m.vtComponents->setValue("TabName", t < 2 ? "Power" : "Lighting");
        m.vtComponents->post();
    }
    for (int plan = 1; plan <= 2; ++plan) {
        const QString picture = QStringLiteral("plan%1.png").arg(plan);
        writePlanPicture("TabImages/" + picture, 60 * plan, pictureSize);
        appendRow(*m.vtPlanDetails, PlanRow{.PageNumber = plan,
                                            .TabSheetNumber = plan,
                                            .TabSheetCaption = plan == 1 ? "Ground" : "Upstairs",
                                            .TabSheetImage = picture,
                                            .ImageWidth = pictureSize.width(),
                                            .ImageHeight = pictureSize.height(),
                                            .ImageZoom = "100%",
                                            .CornerBRX = pictureSize.width() - 25,
                                            .CornerBRY = pictureSize.height() - 25,
                                            .LegendTLX = pictureSize.width() - 300,
                                            .LegendTLY = 10});
        for (int c = 0; c < 5; ++c) {
            const int tag = (plan - 1) * 5 + c + 1;
            appendRow(*m.vtPlacedComponents,
                      PlacedComponentRow{.TabLocationTag = plan,
                                         .ComponentTag = tag,
                                         .ComponentTypeID = 1001 + c,
                                         .ComponentDescription = types[c],
                                         .LocationX = 150 + 220 * c,
                                         .LocationY = 300 + 90 * c,
                                         .StandardRate = Currency::fromInt(40 + 10 * c)});
        }
        // One cable path on each plan, between its first two components.
        const int first = 1000000 + plan * 2;
        for (int end = 0; end < 2; ++end)
            appendRow(
                *m.vtPlacedLines,
                LineEndRow{.TabLocationTag = plan,
                           .LineTag = first + end,
                           .OtherEndTag = first + 1 - end,
                           .LocationX = 150 + 220 * end,
                           .LocationY = 300 + 90 * end,
                           .LineWidth = 2,
                           .LinePath = 10,
                           .TextFontName = "Arial",
                           .ComponentLink = "Comp" + QString::number((plan - 1) * 5 + end + 1),
                           .CablePathID = QStringLiteral("Path %1").arg(plan)});
    }
    for (int plan = 1; plan <= 2; ++plan)
        m.AddPlanTab(PlanRow{.TabSheetNumber = plan,
                             .ImageWidth = pictureSize.width(),
                             .ImageHeight = pictureSize.height(),
                             .ImageZoom = "100%"},
                     "TabImages\\plan" + QString::number(plan) + ".png", false);
    m.pcPlans->setCurrentIndex(0);
    m.Tag = 0;
}

void QuoteExportToPdf(benchmark::State& state) {
    // The quote's sections by default are the price, the component list and the plans; there is
    // no certificate text.
    ProgramWindowsInTempFolder program(mbOK, "[Settings]\r\nDefaultExportOptions=TLP\r\n"
                                             "[DocumentFiles]\r\nCertificateTextFilespec=\r\n");
    buildQuoteProject(*fmMainForm);
    SaveTo script(QDir::current().absoluteFilePath("Quote.PDF"));
    Dialogs::setScript(&script);
    fmExportDocuments->cbOpenPDFOnCompletion->setChecked(false);
    qint64 bytes = 0;
    for (auto _ : state) {
        fmExportDocuments->FormActivate();
        fmExportDocuments->btExportToPDF->click();
        if (fmExportDocuments->lastOutputFiles().isEmpty()) {
            state.SkipWithError("no PDF written");
            break;
        }
        bytes = QFileInfo("Quote.PDF").size();
    }
    state.counters["bytes"] = double(bytes);
    Dialogs::setScript(nullptr);
}
BENCHMARK(QuoteExportToPdf)->Unit(benchmark::kMillisecond);

// Resident memory in MB as the system counts it for the program: freed memory the heap keeps
// for later counts too.
double residentMB() {
    QCoreApplication::sendPostedEvents();
    return statusMB("VmRSS");
}

// Three exports of two plans of 3000 x 2000, to a PDF (argument 0) or to JPEG pictures, a file per
// page (1). held: what the program holds after them over what it held after the project was shown,
// beside one plan snapshot (baseline, 24 MB; goal: held well under it, nothing of the export
// stays); firstExport: the same after the first export alone.
void QuoteExportMemoryHeld(benchmark::State& state) {
    ProgramWindowsInTempFolder program(mbOK, "[Settings]\r\nDefaultExportOptions=TLP\r\n"
                                             "[DocumentFiles]\r\nCertificateTextFilespec=\r\n");
    const QSize picture(3000, 2000);
    buildQuoteProject(*fmMainForm, picture);
    const bool jpeg = state.range(0) == 1;
    SaveTo script(QDir::current().absoluteFilePath(jpeg ? "Quote.JPG" : "Quote.PDF"));
    Dialogs::setScript(&script);
    fmExportDocuments->cbOpenPDFOnCompletion->setChecked(false);
    fmExportDocuments->rgFileFormat->setItemIndex(1);
    // Each plan shown once, as the user has seen them before exporting.
    for (int i = 1; i < fmMainForm->pcPlans->count(); ++i)
        fmMainForm->pcPlans->setCurrentIndex(i);
    fmMainForm->pcPlans->setCurrentIndex(0);
    const double before = residentMB();
    double first = 0, after = 0;
    for (auto _ : state) {
        for (int run = 1; run <= 3; ++run) {
            fmExportDocuments->FormActivate();
            (jpeg ? fmExportDocuments->btExportToJPG : fmExportDocuments->btExportToPDF)->click();
            if (fmExportDocuments->lastOutputFiles().isEmpty()) {
                state.SkipWithError("nothing written");
                break;
            }
            if (run == 1)
                first = residentMB();
        }
        after = residentMB();
    }

    state.counters["heldMB"] = after - before;
    state.counters["firstExportMB"] = first - before;
    state.counters["baselineMB"] = double(picture.width()) * picture.height() * 4 / (1 << 20);
    Dialogs::setScript(nullptr);
}
BENCHMARK(QuoteExportMemoryHeld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

struct NoSetup {
    NoSetup() {}
};

int main(int argc, char** argv) {
    return runBenchmarksWith<NoSetup>(argc, argv);
}
