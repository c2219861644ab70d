// The program's resident memory with the benchmark project open, its ten plans with pictures of
// 3000 x 2000 (half of them scans whose paper is not white): opened (its first plan shown), then
// every plan shown once; and a project of one such plan at 400 %. Each figure is the growth over
// the empty program measured in the same run, beside its baseline: the plan pictures held once at
// 32 bits a pixel. The peaks are the highest resident memory while the step ran. Figures are in MB
// from /proc/self/status, taken after freed memory went back to the system.
#include "bench_support.h"
#include "common/text_file.h"
#include "large_project.h"
#include "platform/profile/ini_file.h"
#include "process_memory.h"
#include "services/settings_face.h"
#include "shell/main_form.h"
#include "shell/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <string>

namespace {

// Resident memory now, after what the heap holds free has gone back to the system.
double residentMB() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    malloc_trim(0);
    return statusMB("VmRSS");
}

constexpr QSize PlanPictureSize = LargeProjectPictureSize;

// The settings of the program folder: the projects in the folder itself, the plan pictures in
// the named folder.
QByteArray folderSettings(const char* pictureFolder) {
    return QByteArray("[Folders]\r\nProjectFiles=\r\nTabImageFiles=") + pictureFolder + "\r\n";
}

// The settings file rewritten and read into the settings window, as a changed installation's
// file is read at start; false when the folders are not the ones written.
bool readFolderSettings(const char* pictureFolder) {
    writeProgramSettings(folderSettings(pictureFolder).constData());
    settings::readSettings(IniFile(QString::fromLatin1(programSettingsFile)));
    return projectFolder().isEmpty() && planImageFolder() == QLatin1String(pictureFolder);
}

class ProjectWithPictures {
    ProgramWindowsInTempFolder program_{mbOK, folderSettings("TabImages\\").constData()};

public:
    double emptyMB = 0;
    const QString large = "Large as at 2024-03-05 14-07-09.txt";
    const QString zoomed = "Zoomed as at 2024-03-05 14-07-09.txt";

    ProjectWithPictures() {
        fmMainForm->resize(1600, 1000);
        QDir().mkpath("TabImages");
        writeLargeProjectPictures("TabImages");
        const QStringList lines = largeProject(10000, 20000);
        writeTextFileAtomically(large, lines);
        // The first plan alone, at 400 %, with no items.
        QStringList one = largeProject(0, 0);
        one.removeIf(
            [](const QString& l) { return l.startsWith("PLAN,") && !l.startsWith("PLAN,1,"); });
        for (QString& l : one)
            if (l.startsWith("PLAN,1,")) {
                QStringList fields = l.split(',');
                fields[11] = "400";
                l = fields.join(',');
            }
        writeTextFileAtomically(zoomed, one);
        emptyMB = residentMB();
    }
};

ProjectWithPictures* setup = nullptr;

void showEveryPlan() {
    TfmMainForm& f = *fmMainForm;
    for (int i = 1; i < f.pcPlans->count(); ++i)
        f.setActivePlanPageQuietly(f.pcPlans->widget(i));
    f.setActivePlanPageQuietly(f.pcPlans->widget(1));
}

double pictureMB(QSize size, int count) {
    return double(size.width()) * size.height() * 4 * count / (1024.0 * 1024.0);
}

void closeProject() {
    fmMainForm->DeleteAllPlanTabs();
    residentMB();
}

// Runs step and sets the counters name_MB (held after it, over the empty program) and
// name_peak_MB (the highest while it ran, over the empty program).
template <class Step> void measure(benchmark::State& state, const std::string& name, Step step) {
    resetPeak();
    step();
    state.counters[name + "_MB"] = residentMB() - setup->emptyMB;
    state.counters[name + "_peak_MB"] = statusMB("VmHWM") - setup->emptyMB;
}

// Opens file over an empty program, then shows every plan when asked.
void measureProject(benchmark::State& state, const QString& file, bool showAll) {
    for (auto _ : state) {
        closeProject();
        measure(state, "open", [&] { fmMainForm->OpenNominatedProject(file); });
        if (showAll)
            measure(state, "shown", showEveryPlan);
    }
    state.counters["empty_MB"] = setup->emptyMB;
    closeProject();
}

void BM_MemoryLargeProjectOpen(benchmark::State& state) {
    measureProject(state, setup->large, true);
    state.counters["pictures_once_MB"] = pictureMB(PlanPictureSize, 10);
}
BENCHMARK(BM_MemoryLargeProjectOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

// Baseline: the same project with its pictures missing (drawn white, no pixels held), so the
// difference to the figures above is what the plan pictures take.
void BM_MemoryLargeProjectOpenWithoutPictures(benchmark::State& state) {
    if (!readFolderSettings("NoTabImages\\")) {
        state.SkipWithError("the plan picture folder was not changed");
        return;
    }
    measureProject(state, setup->large, true);
    if (!readFolderSettings("TabImages\\"))
        state.SkipWithError("the plan picture folder was not set back");
}
BENCHMARK(BM_MemoryLargeProjectOpenWithoutPictures)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MemoryPlanAt400Percent(benchmark::State& state) {
    measureProject(state, setup->zoomed, false);
    state.counters["picture_once_MB"] = pictureMB(PlanPictureSize * 4, 1);
}
BENCHMARK(BM_MemoryPlanAt400Percent)->Unit(benchmark::kMillisecond)->Iterations(1);

struct Setup {
    ProjectWithPictures project;
    Setup() { setup = &project; }
    ~Setup() { setup = nullptr; }
};

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<Setup>(argc, argv);
}
