// The selection on a plan of 5,000 components: a band that takes 500 of them and fills the
// selection window, a Ctrl + click that toggles one member of a 500-member selection, each
// driven by mouse events on the shown plan page with all they set off, and joining 200 members
// as one cable path.
#include "bench_support.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "placement/fm_selected_components.h"
#include "plan/plan_page.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"

#include <QMouseEvent>

namespace {

constexpr int Columns = 100;
constexpr int Rows = 50;
constexpr int Spacing = 30;
// 25 columns by 20 rows of the grid: 500 components.
const QPoint BandStart(5, 5);
const QPoint BandEnd(5 + 25 * Spacing, 5 + 20 * Spacing);

void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers keys, QPoint pos) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, keys);
    QApplication::sendEvent(w, &e);
}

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
        t.setValue("ImageWidth", 3100);
        t.setValue("ImageHeight", 1600);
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
            c.setValue("LocationX", 10 + i % Columns * Spacing);
            c.setValue("LocationY", 10 + i / Columns * Spacing);
            c.setValue("Relocate", false);
            c.setValue("Name", "Comp" + QString::number(i + 1));
            c.post();
        }
        c.Tag = Columns * Rows + 1;
        f.AddPlanTab("", "", 3100, 1600, 0, 0, "100%", false, 1);
        f.btFindAProject->Tag = 0;
        f.resize(1600, 1000);
        f.show();
        QCoreApplication::processEvents();
        page_ = f.ActivePlanPage();
        plan = this;
    }
    ~GridPlan() { plan = nullptr; }
    PlanPage* page() const { return page_; }

    // A band from BandStart to end (over 500 components by default), through the plan's surface.
    void drawBand(QPoint end = BandEnd) const {
        QWidget* s = page_->surface();
        mouse(s, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier,
              BandStart);
        mouse(s, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier,
              (BandStart + end) / 2);
        mouse(s, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier, end);
        mouse(s, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier, end);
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
        if (fmSelectedComponents->selection().count() != 500)
            state.SkipWithError("the band did not take 500 components");
        fmSelectedComponents->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BandSelects500Of5000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CtrlClickTogglesOneOf500(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    plan->drawBand();
    QCoreApplication::processEvents();
    // A member in the middle of the band.
    PlanItem* image = plan->page()->findItem("Comp" + QString::number(10 * Columns + 13));
    QWidget* s = plan->page()->surface();
    const QPoint at = image->pos() + QPoint(8, 8);
    for (auto _ : state) {
        f.IdentifyClickedPlacedComponent(image);
        mouse(s, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, at);
        mouse(s, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier, at);
        QCoreApplication::processEvents();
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
    state.counters["members"] = fmSelectedComponents->selection().count();
    fmSelectedComponents->hide();
}
BENCHMARK(BM_ConnectTwoHundredAsOneCablePath)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<GridPlan>(argc, argv);
}
