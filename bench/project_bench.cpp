// Opening and saving a large project: 10,000 placed components and 20,000 line ends on ten plans,
// read into the main window's tables and written back as an automatic save.
#include "common/text_file.h"
#include "platform/dialogs/dialogs.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"
#include "shell/windows.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// No one answers dialogs in a benchmark: every message is acknowledged.
class AcknowledgeAll : public DialogScript {
public:
    int answerMessage(const DialogRecord&) override { return mbOK; }
    QString answerFile(const DialogRecord&) override { return QString(); }
};

QStringList largeProject(int components, int lineEnds) {
    QStringList lines = {"PROJECT,1.2,Last Saved : 2024-03-05 14-07-09,Q-1,N", "DESCOFWORK",
                         "Large job", "ENDDESCOFWORK"};
    const int plans = 10;
    for (int plan = 1; plan <= plans; ++plan)
        lines << QString("PLAN,%1,Plan %1,plan%1.jpg,3000,2000,0,0,0,0,1,100,0,0,2900,1900,2700,"
                         "10,,2.75,9,")
                     .arg(plan);
    for (int tag = 1; tag <= components; ++tag)
        lines << QString("COMPONENT,%1,Plan %1,%2,1001,Downlight,%3,%4,45.5,0.00,,0,0,TPS2.5")
                     .arg(tag % plans + 1)
                     .arg(tag)
                     .arg(tag % 2900)
                     .arg(tag % 1900);
    for (int i = 0; i < lineEnds; ++i) {
        const int tag = 1000000 + i;
        lines << QString("PLACEDLINE,%1,Plan %1,%2,%3,%4,%5,2,255,0,2,,Arial,10,Comp%6,Path %7,%8,"
                         "0.5,12.25,TPS2.5")
                     .arg(i / 2 % plans + 1)
                     .arg(tag)
                     .arg(tag ^ 1)
                     .arg(i % 2900)
                     .arg(i % 1900)
                     .arg(i / 2 % components + 1)
                     .arg(i / 20)
                     .arg(i % 20);
    }
    lines << "ADDITIONAL ITEMS TITLE,Additional Items"
          << "ADDITIONAL ITEMS TEXT,"
          << "PROJECTNOTES"
          << "Notes"
          << ""
          << "PROJECTNOTEURLS";
    return lines;
}

class LargeProject {
public:
    LargeProject() {
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        Dialogs::setScript(&script_);
        createProgramWindows();
        fmComponentView->edLocationOfProjectFiles->setText("");
        fmMainForm->resize(1600, 1000);
        fileSpec_ = "Large as at 2024-03-05 14-07-09.txt";
        writeTextFileAtomically(fileSpec_, largeProject(10000, 20000));
    }
    ~LargeProject() {
        destroyProgramWindows();
        Dialogs::setScript(nullptr);
        QDir::setCurrent(previous_);
    }
    const QString& fileSpec() const { return fileSpec_; }

private:
    QTemporaryDir dir_;
    QString previous_;
    AcknowledgeAll script_;
    QString fileSpec_;
};

LargeProject* project = nullptr;

void BM_OpenLargeProject(benchmark::State& state) {
    for (auto _ : state)
        fmMainForm->OpenNominatedProject(project->fileSpec());
    state.counters["components"] = fmMainForm->vtPlacedComponents->recordCount();
    state.counters["line_ends"] = fmMainForm->vtPlacedLines->recordCount();
}
BENCHMARK(BM_OpenLargeProject)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveLargeProject(benchmark::State& state) {
    fmMainForm->OpenNominatedProject(project->fileSpec());
    for (auto _ : state)
        fmMainForm->SaveProject("AutoSave");
    state.counters["components"] = fmMainForm->vtPlacedComponents->recordCount();
}
BENCHMARK(BM_SaveLargeProject)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    LargeProject large;
    project = &large;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    project = nullptr;
    return 0;
}
