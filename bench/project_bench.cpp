// Opening and saving a large project: 10,000 placed components and 20,000 line ends on ten plans
// (and all on one plan), read into the main window's tables and written back as an automatic
// save; the open and the parse, and the old pages removed when another project is opened over
// it, at 1, 4 and 16 times that size. Each measure runs beside its baseline: the same file
// without its plans, reading and splitting the lines alone, deleting as many plain widgets as the
// pages hold, and writing the saved bytes once, durably.
#include "bench_run.h"
#include "bench_support.h"
#include "common/atomic_file.h"
#include "common/text_file.h"
#include "large_project.h"
#include "model/project_file_names.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "process_memory.h"
#include "project/project_file_reader.h"
#include "services/settings_face.h"
#include "shell/main_form.h"
#include "shell/windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace {

// No one answers dialogs in a benchmark: every message is acknowledged.
class AcknowledgeAll : public DialogScript {
public:
    int answerMessage(const DialogRecord&) override { return mbOK; }
    QString answerFile(const DialogRecord&) override { return QString(); }
};

class LargeProject {
public:
    LargeProject() {
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        // Projects and their automatic saves are in the program folder itself.
        writeProgramSettings("[Folders]\r\nProjectFiles=\r\n");
        Dialogs::setScript(&script_);
        createProgramWindows();
        fmMainForm->resize(1600, 1000);
        // The plans' pictures in the default plan picture folder, so opening and showing a plan
        // decodes and scales its picture as a user's does.
        QDir().mkpath("TabImages");
        writeLargeProjectPictures("TabImages");
        fileSpec_ = "Large as at 2024-03-05 14-07-09.txt";
        writeTextFileAtomically(fileSpec_, largeProject(10000, 20000));
        QStringList noPlans = largeProject(10000, 20000);
        noPlans.removeIf([](const QString& l) { return l.startsWith("PLAN,"); });
        writeTextFileAtomically(withoutPlans(), noPlans);
        writeTextFileAtomically(onOnePlan(), largeProject(10000, 20000, 1));
    }
    ~LargeProject() {
        destroyProgramWindows();
        Dialogs::setScript(nullptr);
        QDir::setCurrent(previous_);
    }
    const QString& fileSpec() const { return fileSpec_; }
    QString withoutPlans() const { return "No Plans as at 2024-03-05 14-07-09.txt"; }
    // The same components and line ends, all on one plan.
    QString onOnePlan() const { return "One Plan as at 2024-03-05 14-07-09.txt"; }
    // The project at scale times the size, written on first use.
    QString scaled(int scale) {
        if (scale == 1)
            return fileSpec_;
        const QString name = QString("Large x%1 as at 2024-03-05 14-07-09.txt").arg(scale);
        if (!QFile::exists(name))
            writeTextFileAtomically(name, largeProject(10000 * scale, 20000 * scale));
        return name;
    }

private:
    QTemporaryDir dir_;
    QString previous_;
    AcknowledgeAll script_;
    QString fileSpec_;
};

LargeProject* project = nullptr;

// What the event loop does between two commands of the user.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Every plan page shown once, so each is built.
void showEveryPlan() {
    TfmMainForm& f = *fmMainForm;
    for (int i = 1; i < f.pcPlans->count(); ++i)
        f.setActivePlanPageQuietly(f.pcPlans->widget(i));
    f.setActivePlanPageQuietly(f.pcPlans->widget(1));
}

int planItems() {
    int items = 0;
    for (int i = 1; i < fmMainForm->pcPlans->count(); ++i)
        if (auto* page = dynamic_cast<PlanPage*>(fmMainForm->pcPlans->widget(i)))
            items += page->itemCount();
    return items;
}

// Whether the shown plan page shows its picture: a dark wall line of the drawing across its top
// rows, where a missing picture would stand in as white.
bool showsPlanPicture() {
    PlanPage* page = fmMainForm->ActivePlanPage();
    if (!page)
        return false;
    const QImage shown = page->grab(QRect(0, 0, 400, 40)).toImage();
    for (int x = 0; x < shown.width(); ++x)
        if (qGray(shown.pixel(x, 20)) < 200)
            return true;
    return false;
}

// The baseline of a plan's picture: its file decoded and scaled with Qt's smooth scale, to 110 %
// (Qt's scale to the picture's own size makes no pixel).
QImage decodedAndScaledWithQt(const QString& file) {
    const QImage picture(file);
    return picture.scaled(picture.size() * 110 / 100, Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

// Whether the timed opens follow an untimed open of the same file.
enum class WarmUp { None, SameFile };

// Each iteration opens the file; the pages of the previous open are removed first, outside the
// measure. The fresh pages each open touched (minor page faults) are counted with it.
//
// A process gets its memory from the system once and reuses it: the first open in a process
// takes about 1,900 fresh pages, an open after another almost none. So that two opens compare
// like with like whatever ran before them, a benchmark that is compared with another opens its
// file once, untimed, first; that open's time and fresh pages are given beside the measure
// (warm_up_ms, warm_up_pages), so the cost of a first open stays in sight.
void openEachIteration(benchmark::State& state, const QString& file, WarmUp warmUp,
                       const std::function<void()>& alsoTimed = {}) {
    if (warmUp == WarmUp::SameFile) {
        fmMainForm->DeleteAllPlanTabs();
        settle();
        const long faults = minorPageFaults();
        QElapsedTimer clock;
        clock.start();
        fmMainForm->OpenNominatedProject(file);
        state.counters["warm_up_ms"] = double(clock.nsecsElapsed()) / 1e6;
        state.counters["warm_up_pages"] = double(minorPageFaults() - faults);
    }
    long fresh = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fmMainForm->DeleteAllPlanTabs();
        settle();
        state.ResumeTiming();
        const long faults = minorPageFaults();
        fmMainForm->OpenNominatedProject(file);
        if (alsoTimed)
            alsoTimed();
        fresh += minorPageFaults() - faults;
    }
    state.counters["fresh_pages"] =
        benchmark::Counter(double(fresh), benchmark::Counter::kAvgIterations);
}
// Open to the first plan shown and usable.
void BM_OpenLargeProject(benchmark::State& state) {
    openEachIteration(state, project->fileSpec(), WarmUp::SameFile);
    if (!showsPlanPicture())
        state.SkipWithError("the first plan does not show its picture");
    state.counters["components"] = fmMainForm->vtPlacedComponents->recordCount();
    state.counters["line_ends"] = fmMainForm->vtPlacedLines->recordCount();
}
BENCHMARK(BM_OpenLargeProject)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: the same file without its PLAN records (no pages to build).
void BM_OpenLargeProjectWithoutPlans(benchmark::State& state) {
    openEachIteration(state, project->withoutPlans(), WarmUp::SameFile);
}
BENCHMARK(BM_OpenLargeProjectWithoutPlans)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline of the open to the first plan: the open without plans, and the first plan's picture
// decoded and scaled with Qt.
void BM_OpenWithoutPlansAndOnePictureBaseline(benchmark::State& state) {
    bool scaled = true;
    openEachIteration(state, project->withoutPlans(), WarmUp::SameFile, [&] {
        scaled = !decodedAndScaledWithQt("TabImages/plan1.jpg").isNull() && scaled;
    });
    if (!scaled)
        state.SkipWithError("the plan picture was not decoded");
}
BENCHMARK(BM_OpenWithoutPlansAndOnePictureBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline of a plan's first showing: its picture decoded and scaled with Qt.
void BM_DecodeAndScalePlanPictureBaseline(benchmark::State& state) {
    int plan = 0;
    for (auto _ : state) {
        const QImage scaled =
            decodedAndScaledWithQt(QString("TabImages/plan%1.jpg").arg(plan++ % 10 + 1));
        if (scaled.isNull()) {
            state.SkipWithError("the plan picture was not decoded");
            break;
        }
        benchmark::DoNotOptimize(scaled.constBits());
    }
}
BENCHMARK(BM_DecodeAndScalePlanPictureBaseline)->Unit(benchmark::kMillisecond)->Iterations(9);

// The same rows all on one plan, so the first plan shown holds every item; beside it in the
// same run, the baseline above.
void BM_OpenLargeProjectOnOnePlan(benchmark::State& state) {
    openEachIteration(state, project->onOnePlan(), WarmUp::SameFile);
    state.counters["items"] = planItems();
}
BENCHMARK(BM_OpenLargeProjectOnOnePlan)->Unit(benchmark::kMillisecond)->Iterations(3);

// Growth: the open, the parse and the baseline's read and split at 1, 4 and 16 times the
// project; each should grow about as the project does.
void BM_OpenLargeProjectAtScale(benchmark::State& state) {
    const QString file = project->scaled(int(state.range(0)));
    // Each scale's one open is the first of its file, as a user's first open of a large project.
    openEachIteration(state, file, WarmUp::None);
    state.counters["components"] = fmMainForm->vtPlacedComponents->recordCount();
}
BENCHMARK(BM_OpenLargeProjectAtScale)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The first showing of another plan after the open (each of the nine others in turn).
void BM_ShowAnotherPlanFirstTime(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    f.DeleteAllPlanTabs();
    settle();
    f.OpenNominatedProject(project->fileSpec());
    settle();
    int next = 2;
    for (auto _ : state) {
        if (next >= f.pcPlans->count()) {
            state.PauseTiming();
            f.DeleteAllPlanTabs();
            settle();
            f.OpenNominatedProject(project->fileSpec());
            settle();
            next = 2;
            state.ResumeTiming();
        }
        f.pcPlans->setCurrentIndex(next++);
        f.pcPlansChange();
        f.ActivePlanPage()->grab(); // the first paint as well
    }
    if (!showsPlanPicture())
        state.SkipWithError("the plan shown does not show its picture");
}
BENCHMARK(BM_ShowAnotherPlanFirstTime)->Unit(benchmark::kMillisecond)->Iterations(9);

// Opening over an open project: the old pages (every plan shown once) removed; at 1, 4 and 16
// times the project. Unsettled: removed right after the open, before the event loop ran.
void deleteAllPlanTabs(benchmark::State& state, bool settled) {
    const QString file = project->scaled(int(state.range(0)));
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fmMainForm->DeleteAllPlanTabs();
        settle();
        fmMainForm->OpenNominatedProject(file);
        showEveryPlan();
        if (settled)
            settle();
        items = planItems();
        state.ResumeTiming();
        fmMainForm->DeleteAllPlanTabs();
    }
    state.counters["items"] = items;
}
void BM_DeleteAllPlanTabs(benchmark::State& state) {
    deleteAllPlanTabs(state, true);
}
BENCHMARK(BM_DeleteAllPlanTabs)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
void BM_DeleteAllPlanTabsUnsettled(benchmark::State& state) {
    deleteAllPlanTabs(state, false);
}
BENCHMARK(BM_DeleteAllPlanTabsUnsettled)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Baseline: as many plain child widgets (the 30,000 items of the 1x project per unit) deleted
// with their parent.
void BM_DeletePlainWidgets(benchmark::State& state) {
    const int count = 30000 * int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* parent = new QWidget;
        for (int i = 0; i < count; ++i)
            (new QWidget(parent))->setGeometry(i % 2900, i % 1900, 16, 16);
        // Not shown: Qt paints overlapping siblings recursively, one stack frame each.
        parent->resize(3000, 2000);
        settle();
        state.ResumeTiming();
        delete parent;
    }
}
BENCHMARK(BM_DeletePlainWidgets)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Reading and staging the file (no tables, no pages).
void parseLargeProject(const QString& file) {
    TextLines lines;
    readTextLines(file, lines, ProjectFileLimit);
    StagedProject staged;
    ProjectReadError error;
    parseProjectFile(lines, ProjectReadGeometry(), staged, error);
    benchmark::DoNotOptimize(staged.components.size());
}
void BM_ParseLargeProject(benchmark::State& state) {
    for (auto _ : state)
        parseLargeProject(project->fileSpec());
}
BENCHMARK(BM_ParseLargeProject)->Unit(benchmark::kMillisecond)->Iterations(5);
// Each scale also counts the pages it touched fresh per iteration (minor page faults): the
// allocator maps blocks above its threshold (at most 32 MB) anew each time and hands back the
// rest of the heap's top, and each such page is a fault again on the next iteration.
void countFreshPages(benchmark::State& state, long faultsBefore) {
    state.counters["fresh_pages"] = benchmark::Counter(double(minorPageFaults() - faultsBefore),
                                                       benchmark::Counter::kAvgIterations);
}
void BM_ParseLargeProjectAtScale(benchmark::State& state) {
    const QString file = project->scaled(int(state.range(0)));
    const long faults = minorPageFaults();
    for (auto _ : state)
        parseLargeProject(file);
    countFreshPages(state, faults);
}
BENCHMARK(BM_ParseLargeProjectAtScale)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Baseline: the file read into one buffer of its size and split into lines and fields as the
// program's reader splits them, into the offsets of their ends, with no text made. The buffer and
// the list of offsets keep their memory from one read to the next, as the program's reader keeps
// its buffer: from 4 times the project on, both are above the allocator's 32 MB threshold and
// would be mapped fresh from the system on every read, so that the baseline would measure page
// faults instead of the bytes.
void readAndSplitLines(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return;
    static QByteArray bytes;
    bytes.resize(file.size());
    const qint64 read = file.read(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(read);
    static std::vector<qsizetype> fieldEnds;
    fieldEnds.clear();
    const char* const in = bytes.constData();
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        if (in[i] == ',' || in[i] == '\n')
            fieldEnds.push_back(i);
    benchmark::DoNotOptimize(fieldEnds.data());
    benchmark::DoNotOptimize(fieldEnds.size());
}
void BM_ReadAndSplitLines(benchmark::State& state) {
    for (auto _ : state)
        readAndSplitLines(project->fileSpec());
}
BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_ReadAndSplitLinesAtScale(benchmark::State& state) {
    const QString file = project->scaled(int(state.range(0)));
    const long faults = minorPageFaults();
    for (auto _ : state)
        readAndSplitLines(file);
    countFreshPages(state, faults);
}
BENCHMARK(BM_ReadAndSplitLinesAtScale)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The automatic save of the open project.
QString autoSavePath() {
    TfmMainForm& f = *fmMainForm;
    return autoSaveFilePath(projectFolder(), f.edProjectName->text(), f.RunWithParameter,
                            contactPerson());
}

void BM_SaveLargeProject(benchmark::State& state) {
    fmMainForm->OpenNominatedProject(project->fileSpec());
    for (auto _ : state)
        fmMainForm->SaveProject("AutoSave");
    state.counters["components"] = fmMainForm->vtPlacedComponents->recordCount();
    state.counters["bytes"] = double(QFileInfo(autoSavePath()).size());
}
BENCHMARK(BM_SaveLargeProject)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: the bytes of that save written to a temporary file, flushed to disk and renamed over
// the file, the least a safe replacement of it can cost.
void BM_WriteSavedBytesBaseline(benchmark::State& state) {
    fmMainForm->OpenNominatedProject(project->fileSpec());
    fmMainForm->SaveProject("AutoSave");
    const QString path = autoSavePath();
    QFile saved(path);
    if (!saved.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the save was not written");
        return;
    }
    const QByteArray bytes = saved.readAll();
    saved.close();
    for (auto _ : state) {
        AtomicFileWriter writer(path);
        if (!writer.open() || !writer.write(bytes) || !writer.commit())
            state.SkipWithError("the bytes were not written");
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_WriteSavedBytesBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    LargeProject large;
    project = &large;
    const int status = runCheckedBenchmarks();
    project = nullptr;
    return status;
}
