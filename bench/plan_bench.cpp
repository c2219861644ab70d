// Plan pages: building a page of 5,000 placed components and 5,000 line ends from the tables,
// switching between two plan pages as a tab click does, and repainting the plan after a scroll.
#include "bench_support.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"
#include "shell/windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

void addPlan(TfmMainForm& f, int number, int w, int h) {
    VirtualTable& t = *f.vtPlanDetails;
    t.append();
    t.setValue("TabSheetNumber", number);
    t.setValue("PageNumber", number);
    t.setValue("TabSheetCaption", "Plan " + QString::number(number));
    t.setValue("ImageWidth", w);
    t.setValue("ImageHeight", h);
    t.setValue("ImageZoom", "100%");
    t.setValue("CornerBRX", w + 177);
    t.setValue("CornerBRY", h - 25);
    t.setValue("LegendTLX", w);
    t.setValue("LegendTLY", 10);
    t.post();
}

class LargePlan {
    // First in, last out: the program folder and windows stand around the setup.
    ProgramWindowsInTempFolder program_;

public:
    LargePlan() {
        TfmMainForm& f = *fmMainForm;
        f.vtComponents->append();
        f.vtComponents->setValue("ComponentTypeID", 12);
        f.vtComponents->setValue("ComponentDescription", "Downlight");
        f.vtComponents->setValue("GlyphSize", 16);
        f.vtComponents->post();
        f.btSaveProject->Tag = 0;
        f.tiAutoSave->setInterval(0);
        f.btFindAProject->Tag = 1; // as while a project is read
        addPlan(f, 1, 3000, 2000);
        addPlan(f, 2, 3000, 2000);
        for (int tag = 1; tag <= 5000; ++tag) {
            VirtualTable& c = *f.vtPlacedComponents;
            c.append();
            c.setValue("TabLocationTag", 1);
            c.setValue("ComponentTag", tag);
            c.setValue("ComponentTypeID", 12);
            c.setValue("ComponentDescription", "Downlight");
            c.setValue("LocationX", tag * 7 % 2900);
            c.setValue("LocationY", tag * 13 % 1900);
            c.setValue("Relocate", false);
            c.setValue("Name", "Comp" + QString::number(tag));
            c.post();
        }
        for (int i = 0; i < 5000; ++i) {
            VirtualTable& l = *f.vtPlacedLines;
            l.append();
            l.setValue("TabLocationTag", 1);
            l.setValue("LineTag", 1000000 + i);
            l.setValue("LocationX", i * 11 % 2900);
            l.setValue("LocationY", i * 17 % 1900);
            l.setValue("LinePath", 2);
            l.setValue("Relocate", false);
            l.setValue("Name", "LineEnd" + QString::number(1000000 + i));
            l.post();
        }
        f.btFindAProject->Tag = 0;
        f.resize(1600, 1000);
        f.show();
        QCoreApplication::processEvents();
    }
};

void BM_BuildLargePlanPage(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    double firstPaint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.DeleteAllPlanTabs();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        f.btFindAProject->Tag = 1;
        f.AddPlanTab("", "", 3000, 2000, 0, 0, "100%", false, 1);
        f.btFindAProject->Tag = 0;
        QElapsedTimer paint;
        paint.start();
        QCoreApplication::processEvents();
        firstPaint += paint.nsecsElapsed() / 1e6;
    }
    state.counters["items"] = f.ActivePlanPage()->itemCount();
    state.counters["first_paint_ms"] = firstPaint / state.iterations();
}
BENCHMARK(BM_BuildLargePlanPage)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SwitchPlanPages(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    f.DeleteAllPlanTabs();
    f.AddPlanTab("", "", 3000, 2000, 0, 0, "100%", false, 1);
    f.AddPlanTab("", "", 3000, 2000, 0, 0, "100%", false, 2);
    int index = 1;
    for (auto _ : state) {
        index = index == 1 ? 2 : 1;
        f.setActivePlanPageQuietly(f.pcPlans->widget(index));
        f.pcPlansChanging();
        f.pcPlansChange();
        f.ActivePlanPage()->scrollBox()->viewport()->repaint();
    }
}
BENCHMARK(BM_SwitchPlanPages)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ScrollAndRepaintLargePlan(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    f.DeleteAllPlanTabs();
    f.AddPlanTab("", "", 3000, 2000, 0, 0, "100%", false, 1);
    PlanPage* page = f.ActivePlanPage();
    page->updateScrollRange();
    QScrollBar* bar = page->scrollBox()->verticalScrollBar();
    int step = 20;
    for (auto _ : state) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < 0)
            step = -step;
        bar->setValue(bar->value() + step);
        page->scrollBox()->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollAndRepaintLargePlan)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<LargePlan>(argc, argv);
}
