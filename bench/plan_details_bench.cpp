// The plan details window's "Save and Close" with a zoom change on a plan of 5,000 placed
// components and 5,000 line ends: every row of the plan is relocated and posted and its picture
// control moved, the totals recomputed once. The window is shown (outside the timing) before
// each save, alternating between 100 % and 110 %. The time includes the repaint of the whole
// plan that follows; save_ms is the save call (the frame check's message lets the repaint run
// inside it).
#include "bench_support.h"
#include "model/project_rows.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_page.h"
#include "plan/plan_relocation.h"
#include "platform/dialogs/dialogs.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// A project of one 3000 x 2000 plan with its picture file and 5,000 items of each kind.
class CrowdedPlan {
    // First in, last out: the program folder and windows stand around the setup.
    ProgramWindowsInTempFolder program_;

public:
    CrowdedPlan() {
        TfmMainForm& f = *fmMainForm;
        QDir().mkpath("TabImages");
        QImage picture(3000, 2000, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.save("TabImages/plan.png"); // in the default plan picture folder
        f.edProjectName->setText("Bench");
        f.btSaveProject->Tag = 0;
        f.tiAutoSave->setInterval(0);
        f.vtComponents->append();
        f.vtComponents->setValue("ComponentTypeID", 12);
        f.vtComponents->setValue("ComponentDescription", "Downlight");
        f.vtComponents->setValue("GlyphSize", 16);
        f.vtComponents->post();

        VirtualTable& plan = *f.vtPlanDetails;
        plan.append();
        plan.setValue("TabSheetNumber", 1);
        plan.setValue("PageNumber", 1);
        plan.setValue("TabSheetCaption", "Crowded");
        plan.setValue("TabSheetImage", "plan.png");
        plan.setValue("ImageWidth", 3000);
        plan.setValue("ImageHeight", 2000);
        plan.setValue("ImageZoom", "100%");
        plan.setValue("LegendColumns", 1);
        plan.setValue("CornerBRX", 3177);
        plan.setValue("CornerBRY", 1975);
        plan.setValue("LegendTLX", 3000);
        plan.setValue("LegendTLY", 10);
        plan.post();
        f.btFindAProject->Tag = 1; // filled as a project reader fills it
        for (int tag = 1; tag <= 5000; ++tag) {
            VirtualTable& c = *f.vtPlacedComponents;
            c.append();
            c.setValue("TabLocationTag", 1);
            c.setValue("ComponentTag", tag);
            c.setValue("ComponentTypeID", 12);
            c.setValue("LocationX", tag * 7 % 2900);
            c.setValue("LocationY", tag * 13 % 1900);
            c.setValue("Name", "Comp" + QString::number(tag));
            c.post();
            VirtualTable& l = *f.vtPlacedLines;
            l.append();
            l.setValue("TabLocationTag", 1);
            l.setValue("LineTag", 999999 + tag);
            l.setValue("OtherEndTag", tag % 2 ? 1000000 + tag : 999998 + tag);
            l.setValue("LinePath", 2);
            l.setValue("LocationX", tag * 11 % 2900);
            l.setValue("LocationY", tag * 17 % 1900);
            l.setValue("Name", "LineEnd" + QString::number(999999 + tag));
            l.post();
        }
        f.btFindAProject->Tag = 0;
        f.resize(1600, 1000);
        f.show();
        f.AddPlanTab(
            PlanRow{
                .TabSheetNumber = 1, .ImageWidth = 3000, .ImageHeight = 2000, .ImageZoom = "100%"},
            QString(), false);
        QCoreApplication::processEvents();
    }
};

void BM_SaveZoomChangeOnCrowdedPlan(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    TfmPlanTabDetails& d = *fmPlanTabDetails;
    bool in = true;
    double saveMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.btNameTabClick();
        d.edZoomPercentage->setText(in ? "110" : "100");
        d.AddChange(PlanChange::Zoom);
        in = !in;
        QCoreApplication::processEvents(); // the shown window and picture are painted first
        state.ResumeTiming();
        QElapsedTimer save;
        save.start();
        d.btSaveClick();
        saveMs += save.nsecsElapsed() / 1e6;
        // The repaint the save asks for, as the event loop runs it.
        QCoreApplication::processEvents();
    }
    state.counters["save_ms"] = saveMs / state.iterations();
    state.counters["rows"] = f.vtPlacedComponents->recordCount() + f.vtPlacedLines->recordCount();
}
BENCHMARK(BM_SaveZoomChangeOnCrowdedPlan)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<CrowdedPlan>(argc, argv);
}
