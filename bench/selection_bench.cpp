// The selection on a plan of 5,000 components: a band that takes 500 of them and fills the
// selection window, a Ctrl + click that toggles one member of a 500-member selection, both also
// on plans that hold cable paths of 200 members, aligning and spacing the members and undoing
// it, each driven by mouse events on the shown plan page with all they set off, joining 200
// members as one cable path, and the repaint and drag of a plan that holds cable paths.
#include "bench_support.h"

#include "../tests/support/window_mouse.h"
#include "model/project_rows.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "placement/fm_selected_components.h"
#include "plan/plan_page.h"
#include "platform/table/db_grid.h"
#include "services/settings_face.h"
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

// Every case makes its own plan, so none relies on what a case before it left: the benchmarks run
// in any order (--benchmark_enable_random_interleaving) on the plan they name.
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
        setGridVisible(false);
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
        f.AddPlanTab(
            PlanRow{
                .TabSheetNumber = 1, .ImageWidth = 3200, .ImageHeight = 1700, .ImageZoom = "100%"},
            QString(), false);
        QCoreApplication::processEvents();
        page_ = f.ActivePlanPage();
    }
    PlanPage* page() const { return page_; }

    QWidget* viewport() const { return page_->scrollBox()->viewport(); }

    // A band from BandStart to end (over 500 components by default), through the window system
    // onto the plan's viewport, as a user draws it.
    void drawBand(QPoint end = BandEnd, QPoint start = BandStart) const {
        window_mouse::move(viewport(), start);
        window_mouse::press(viewport(), start, Qt::LeftButton, Qt::ShiftModifier);
        window_mouse::move(viewport(), (start + end) / 2);
        window_mouse::move(viewport(), end);
        window_mouse::release(viewport(), end, Qt::LeftButton, Qt::ShiftModifier);
    }

    // Cable paths of 200 members each (20 columns by 10 rows of the grid, block by block), joined
    // as a user joins them: a band, then the join; the window it opens is closed again.
    void ensureCablePaths(int wanted) {
        TfmLineConfiguration& config = *fmLineConfiguration;
        config.cbLinePath->setCurrentIndex(10);
        fmSelectedComponents->cbClosureMode->setCurrentIndex(0);
        while (cablePaths_ < wanted) {
            const int block = cablePaths_;
            const QPoint start(Margin - 5 + block % 5 * 20 * Spacing,
                               Margin - 5 + block / 5 * 10 * Spacing);
            page_->setScrollPosition(start - BandStart);
            QCoreApplication::processEvents();
            const QPoint shown = page_->shownPosition(start);
            drawBand(shown + QPoint(20 * Spacing, 10 * Spacing), shown);
            QCoreApplication::processEvents();
            config.edLineText->setText("Bench Path " + QString::number(block + 1));
            fmSelectedComponents->ConnectAllWithLines();
            QCoreApplication::processEvents();
            fmCableCalculations->hide();
            fmSelectedComponents->hide();
            ++cablePaths_;
        }
        page_->setScrollPosition(QPoint(0, 0));
        QCoreApplication::processEvents();
    }
    int cablePaths() const { return cablePaths_; }

    // Whether the plan holds the cable lines of exactly paths cable paths (199 lines each);
    // skips the case with an error when not, so nothing is timed on another plan.
    bool holdsCablePaths(benchmark::State& state, int paths) const {
        const int lines = fmCableCalculations->vtCableLines->recordCount();
        if (lines == 199 * paths)
            return true;
        state.SkipWithError(("the plan holds " + std::to_string(lines) + " cable lines, not " +
                             std::to_string(199 * paths))
                                .c_str());
        return false;
    }

private:
    ProgramWindowsInTempFolder windows_;
    PlanPage* page_ = nullptr;
    int cablePaths_ = 0;
};

void cablePathSeries(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Arg(4)->Arg(10)->Arg(16);
}

// Argument: the cable paths of 200 members on the plan first (0 is the baseline of 10; 1, 4 and
// 16 are the growth series).
void BM_BandSelects500Of5000(benchmark::State& state) {
    GridPlan ownPlan;
    GridPlan* plan = &ownPlan;
    plan->ensureCablePaths(int(state.range(0)));
    if (!plan->holdsCablePaths(state, int(state.range(0))))
        return;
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
BENCHMARK(BM_BandSelects500Of5000)
    ->Apply(cablePathSeries)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Argument as above.
void BM_CtrlClickTogglesOneOf500(benchmark::State& state) {
    GridPlan ownPlan;
    GridPlan* plan = &ownPlan;
    plan->ensureCablePaths(int(state.range(0)));
    if (!plan->holdsCablePaths(state, int(state.range(0))))
        return;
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
BENCHMARK(BM_CtrlClickTogglesOneOf500)
    ->Apply(cablePathSeries)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// The members a band of the growth series takes: 125 times the argument (1, 4 or 16), from the
// grid's top-left corner, 25 columns wide up to 500 and then as wide as the grid. False, with the
// case skipped, when the band took another count.
bool selectMembersOfTheSeries(const GridPlan& plan, benchmark::State& state) {
    const int members = 125 * int(state.range(0));
    const int columns = members <= 500 ? 25 : Columns;
    plan.drawBand(BandStart + QPoint(columns * Spacing, members / columns * Spacing));
    QCoreApplication::processEvents();
    const int taken = fmSelectedComponents->selection().count();
    if (taken == members)
        return true;
    state.SkipWithError(
        ("the band took " + std::to_string(taken) + " components, not " + std::to_string(members))
            .c_str());
    return false;
}

void memberSeries(benchmark::internal::Benchmark* b) {
    b->Arg(4)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(10);
}

// The selection window's align, space and undo on the shown plan page, as clicked there, with
// the repaints they set off; the argument sets the members as above (4 is 500 of 5,000).
void BM_AlignAndSpace500Of5000(benchmark::State& state) {
    GridPlan ownPlan;
    const GridPlan* plan = &ownPlan;
    if (!selectMembersOfTheSeries(*plan, state))
        return;
    TfmSelectedComponents& window = *fmSelectedComponents;
    QTest::mouseClick(window.cbAlignHoriz, Qt::LeftButton);
    QTest::mouseClick(window.cbSpaceHoriz, Qt::LeftButton);
    QCoreApplication::processEvents();
    PlanItem* last = plan->page()->findItem(window.selection().members().last().name);
    const QPoint lastAt = last->pos();
    for (auto _ : state) {
        QTest::mouseClick(window.btAlignDo, Qt::LeftButton);
        QTest::mouseClick(window.btSpaceDo, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::mouseClick(window.btSpaceAlighUnDo, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    if (last->pos() != lastAt)
        state.SkipWithError("the undo did not put the members back");
    state.counters["members"] = window.selection().count();
    window.hide();
}
BENCHMARK(BM_AlignAndSpace500Of5000)->Apply(memberSeries);

// The baseline: the moves of those three steps made on the shown page alone (each member after
// the first, three times), with their repaints and no row read or written.
void BM_AlignAndSpaceMovesOnThePageAlone(benchmark::State& state) {
    GridPlan ownPlan;
    const GridPlan* plan = &ownPlan;
    if (!selectMembersOfTheSeries(*plan, state))
        return;
    const QVector<SelectionKey> keys = fmSelectedComponents->selection().members();
    fmSelectedComponents->hide();
    QCoreApplication::processEvents();
    PlanPage& page = *plan->page();
    for (auto _ : state) {
        for (int step = 0; step < 3; ++step) {
            for (int i = 1; i < keys.size(); ++i)
                page.moveItem(keys[i].name, QPoint(Margin + i, Margin + step));
            QCoreApplication::processEvents();
        }
    }
}
BENCHMARK(BM_AlignAndSpaceMovesOnThePageAlone)->Apply(memberSeries);

// 200 selected components joined as one cable path: the lines, their end pictures, the undo
// list and the junction rows; the window it opens is shown once it is painted. The join closes
// the selection window, so every iteration draws its band first and deletes the path in the
// window after, both outside the time.
void BM_ConnectTwoHundredAsOneCablePath(benchmark::State& state) {
    GridPlan ownPlan;
    const GridPlan* plan = &ownPlan;
    if (!plan->holdsCablePaths(state, 0))
        return;
    VirtualTable& lines = *fmMainForm->vtPlacedLines;
    const int endsBefore = lines.recordCount();
    const QPoint bandEnd = BandStart + QPoint(20 * Spacing, 10 * Spacing);
    TfmLineConfiguration& config = *fmLineConfiguration;
    config.cbLinePath->setCurrentIndex(10);
    fmSelectedComponents->cbClosureMode->setCurrentIndex(0);
    for (auto _ : state) {
        state.PauseTiming();
        plan->drawBand(bandEnd);
        QCoreApplication::processEvents();
        const int members = fmSelectedComponents->selection().count();
        if (members != 200) {
            state.SkipWithError(
                ("the band took " + std::to_string(members) + " components, not 200").c_str());
            break;
        }
        config.edLineText->setText("Bench Path");
        state.ResumeTiming();

        fmSelectedComponents->ConnectAllWithLines();
        QCoreApplication::processEvents();

        state.PauseTiming();
        const int made = lines.recordCount() - endsBefore;
        // The path goes again through the window the join opened.
        fmCableCalculations->btDeleteCablePath->click();
        fmCableCalculations->hide();
        QCoreApplication::processEvents();
        if (made != 2 * 199 || lines.recordCount() != endsBefore) {
            state.SkipWithError(("the join made " + std::to_string(made) +
                                 " line ends, not 398, or they did not go again")
                                    .c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.counters["members"] = 200;
}
BENCHMARK(BM_ConnectTwoHundredAsOneCablePath)->Unit(benchmark::kMillisecond)->Iterations(20);

// The grid of the cable calculations window off its table while it lives, as the baseline of
// the paints below: what they cost without a view over vtCableLines.
class CableLinesGridDetached {
public:
    explicit CableLinesGridDetached(bool detach) : detach_(detach) {
        if (detach_)
            fmCableCalculations->dgCableLines->setTable(nullptr);
    }
    ~CableLinesGridDetached() {
        if (detach_)
            fmCableCalculations->dgCableLines->setTable(fmCableCalculations->vtCableLines);
    }
    CableLinesGridDetached(const CableLinesGridDetached&) = delete;
    CableLinesGridDetached& operator=(const CableLinesGridDetached&) = delete;

private:
    bool detach_;
};

// The cable path counts measured, each with the grid bound and, as the baseline, detached.
void cablePathCases(benchmark::internal::Benchmark* b) {
    b->Args({0, 0})->Args({1, 0})->Args({1, 1})->Args({10, 0})->Args({10, 1});
}

// A repaint of the shown plan with argument 0 cable paths of 200 members; argument 1 is 1 for
// the baseline, the same paint with the grid over vtCableLines detached.
void BM_RepaintPlanWithCablePaths(benchmark::State& state) {
    GridPlan ownPlan;
    GridPlan* plan = &ownPlan;
    plan->ensureCablePaths(int(state.range(0)));
    if (!plan->holdsCablePaths(state, int(state.range(0))))
        return;
    const CableLinesGridDetached grid(state.range(1) == 1);
    // The surface is as large as the plan; what its repaint draws is the part the viewport shows.
    QWidget* surface = plan->page()->surface();
    for (auto _ : state)
        surface->repaint();
    state.counters["cable_lines"] = fmCableCalculations->vtCableLines->recordCount();
}
BENCHMARK(BM_RepaintPlanWithCablePaths)
    ->Apply(cablePathCases)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Each mouse move while a member of the first cable path is held on the plan (the drag image
// follows the pointer), with the repaint it sets off; arguments as above.
void BM_EachDragMoveWithCablePaths(benchmark::State& state) {
    GridPlan ownPlan;
    GridPlan* plan = &ownPlan;
    plan->ensureCablePaths(int(state.range(0)));
    if (!plan->holdsCablePaths(state, int(state.range(0))))
        return;
    const CableLinesGridDetached grid(state.range(1) == 1);
    QWidget* surface = plan->page()->surface();
    // A member of the first path's block, away from its edges.
    PlanItem* image = plan->page()->findItem("Comp" + QString::number(5 * Columns + 11));
    const QPoint at = image->pos() + QPoint(8, 8);
    QTest::mouseMove(surface, at);
    fmMainForm->IdentifyClickedPlacedComponent(image);
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        ++i;
        QTest::mouseMove(surface, at + QPoint(i % 300, i % 200));
        QCoreApplication::processEvents();
    }
    // Back where it was pressed: a click, so nothing moves.
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at);
    fmMainForm->UnIdentifyClickedPlacedComponent(image);
    fmSelectedComponents->hide();
    QCoreApplication::processEvents();
    state.counters["cable_lines"] = fmCableCalculations->vtCableLines->recordCount();
}
// The drag is measured on the ten-path plan only.
BENCHMARK(BM_EachDragMoveWithCablePaths)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

} // namespace

// Each case makes its plan in a program folder of its own.
struct EachCaseItsOwnPlan {
    EachCaseItsOwnPlan() {} // nothing to set up for all of them
};

int main(int argc, char** argv) {
    return runBenchmarksWith<EachCaseItsOwnPlan>(argc, argv);
}
