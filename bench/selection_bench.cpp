// The selection on a plan of 5,000 components: a band that takes 500 of them and fills the
// selection window, a Ctrl + click that toggles one member of a 500-member selection, each
// driven by mouse events on the shown plan page with all they set off, and joining 200 members
// as one cable path.
#include "bench_support.h"

#include "../tests/support/window_mouse.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "placement/fm_selected_components.h"
#include "plan/plan_page.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"

#include <QScrollArea>
#include <string>

namespace {

constexpr int Columns = 100;
constexpr int Rows = 50;
constexpr int Spacing = 30;
// The grid keeps clear of the legend corner at the plan's top left, where a band cannot start.
constexpr int Margin = 100;
// 25 columns by 20 rows of the grid: 500 components.
const QPoint BandStart(Margin - 5, Margin - 5);
const QPoint BandEnd(Margin - 5 + 25 * Spacing, Margin - 5 + 20 * Spacing);

class GridPlan;
GridPlan* plan = nullptr;

class GridPlan {
public:
    GridPlan() : windows_(mbYes) {
        TfmMainForm& f = *fmMainForm;
        f.vtComponents->append();
        f.vtComponents->setValue("ComponentTypeID", 12);
        f.vtComponents->setValue("ComponentDescription", "Downlight");
        f.vtComponents->setValue("GlyphSize", 16);
        f.vtComponents->post();
        f.btSaveProject->Tag = 0;
        f.tiAutoSave->setInterval(0);
        fmComponentView->cbGridVisible->setChecked(false);
        VirtualTable& t = *f.vtPlanDetails;
        t.append();
        t.setValue("TabSheetNumber", 1);
        t.setValue("PageNumber", 1);
        t.setValue("TabSheetCaption", "Plan 1");
        t.setValue("ImageWidth", 3200);
        t.setValue("ImageHeight", 1700);
        t.setValue("ImageZoom", "100%");
        t.post();
        f.btFindAProject->Tag = 1; // as while a project is read
        VirtualTable& c = *f.vtPlacedComponents;
        for (int i = 0; i < Columns * Rows; ++i) {
            c.append();
            c.setValue("TabLocationTag", 1);
            c.setValue("ComponentTag", i + 1);
            c.setValue("ComponentTypeID", 12);
            c.setValue("ComponentDescription", "Downlight");
            c.setValue("GlyphSize", 16);
            c.setValue("LocationX", Margin + i % Columns * Spacing);
            c.setValue("LocationY", Margin + i / Columns * Spacing);
            c.setValue("Relocate", false);
            c.setValue("Name", "Comp" + QString::number(i + 1));
            c.post();
        }
        c.Tag = Columns * Rows + 1;
        // The page is made as a user's new plan is, built at once with the page's tools.
        f.btFindAProject->Tag = 0;
        f.resize(1600, 1000);
        f.show();
        QCoreApplication::processEvents();
        f.AddPlanTab("", "", 3200, 1700, 0, 0, "100%", false, 1);
        QCoreApplication::processEvents();
        page_ = f.ActivePlanPage();
        plan = this;
    }
    ~GridPlan() { plan = nullptr; }
    PlanPage* page() const { return page_; }

    QWidget* viewport() const { return page_->scrollBox()->viewport(); }

    // A band from BandStart to end (over 500 components by default), through the window system
    // onto the plan's viewport, as a user draws it.
    void drawBand(QPoint end = BandEnd) const {
        window_mouse::move(viewport(), BandStart);
        window_mouse::press(viewport(), BandStart, Qt::LeftButton, Qt::ShiftModifier);
        window_mouse::move(viewport(), (BandStart + end) / 2);
        window_mouse::move(viewport(), end);
        window_mouse::release(viewport(), end, Qt::LeftButton, Qt::ShiftModifier);
    }

private:
    ProgramWindowsInTempFolder windows_;
    PlanPage* page_ = nullptr;
};

void BM_BandSelects500Of5000(benchmark::State& state) {
    for (auto _ : state) {
        plan->drawBand();
        QCoreApplication::processEvents(); // the window and the outlined pictures are painted
        state.PauseTiming();
        const int taken = fmSelectedComponents->selection().count();
        fmSelectedComponents->hide();
        QCoreApplication::processEvents();
        if (taken != 500) {
            state.SkipWithError(
                ("the band took " + std::to_string(taken) + " components, not 500").c_str());
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BandSelects500Of5000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CtrlClickTogglesOneOf500(benchmark::State& state) {
    plan->drawBand();
    QCoreApplication::processEvents();
    // A member in the middle of the band.
    const QString name = "Comp" + QString::number(10 * Columns + 13);
    if (!plan->page()->findItem(name) || fmSelectedComponents->selection().count() != 500) {
        state.SkipWithError("the band did not take 500 components");
        return;
    }
    QWidget* viewport = plan->viewport();
    const QPoint at = plan->page()->shownItemPosition(name) + QPoint(8, 8);
    for (auto _ : state) {
        // From the bare plan, so the component is entered and identified.
        state.PauseTiming();
        window_mouse::move(viewport, QPoint(2, 2));
        window_mouse::move(viewport, at);
        state.ResumeTiming();
        window_mouse::press(viewport, at, Qt::LeftButton, Qt::ControlModifier);
        window_mouse::release(viewport, at, Qt::LeftButton, Qt::ControlModifier);
    }
    state.counters["members"] = fmSelectedComponents->selection().count();
    fmSelectedComponents->hide();
}
BENCHMARK(BM_CtrlClickTogglesOneOf500)->Unit(benchmark::kMillisecond)->Iterations(50);

// 200 selected components joined as one cable path: the lines, their end pictures, the undo
// list and the junction rows; the window it opens is shown once it is painted.
void BM_ConnectTwoHundredAsOneCablePath(benchmark::State& state) {
    plan->drawBand(BandStart + QPoint(20 * Spacing, 10 * Spacing));
    QCoreApplication::processEvents();
    const int members = fmSelectedComponents->selection().count();
    if (members != 200) {
        state.SkipWithError("the band did not take 200 components");
        return;
    }
    TfmLineConfiguration& config = *fmLineConfiguration;
    config.cbLinePath->setCurrentIndex(10);
    fmSelectedComponents->cbClosureMode->setCurrentIndex(0);
    for (auto _ : state) {
        config.edLineText->setText("Bench Path");
        fmSelectedComponents->ConnectAllWithLines();
        QCoreApplication::processEvents();
        state.PauseTiming();
        fmCableCalculations->hide();
        fmSelectedComponents->btUndoLineConnectClick();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["members"] = members;
    fmSelectedComponents->hide();
}
BENCHMARK(BM_ConnectTwoHundredAsOneCablePath)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<GridPlan>(argc, argv);
}
