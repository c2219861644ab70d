// Plan pages: building a page of 5,000 placed components and 5,000 line ends from the tables,
// switching between two plan pages as a tab click does, repainting the plan after a scroll, and
// pages of 5,000 to 80,000 items built and first painted beside as many pictures drawn by one
// paint handler.
#include "bench_support.h"
#include "model/project_rows.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

// Adds one plan row to the plan table, with the same number for the tab sheet and the page. The
// legend starts at the picture's right edge and the corner lies beyond it: a width of 3000 and a
// height of 2000 give a corner at 3177, 1975 and a legend at 3000, 10.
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

// Fills the main form's tables in its constructor. The benchmarks below share that form and those
// rows; they remove and add only pages, so each starts by deleting the pages left by the one
// before. All placed rows belong to tab 1, which leaves plan 2 without items.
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
            // The remainders keep a 16 pixel glyph inside the 3000 x 2000 picture: tag 500 lands
            // at 3500 % 2900 = 600 and 6500 % 1900 = 800. The x and y cycles together repeat only
            // after 55,100 tags, so no two components share a place.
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
            // Line tags start at 1,000,000, clear of the component tags 1 to 5000.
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
        // Handles the events of the first showing here, before a benchmark starts its clock.
        QCoreApplication::processEvents();
    }
};

// The iteration time covers both adding the page and the event processing after it. The second
// part is also clocked on its own, so first_paint_ms is a share of the reported time, not an
// addition to it.
void BM_BuildLargePlanPage(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    double firstPaint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.DeleteAllPlanTabs();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        f.btFindAProject->Tag = 1;
        f.AddPlanTab(
            PlanRow{
                .TabSheetNumber = 1, .ImageWidth = 3000, .ImageHeight = 2000, .ImageZoom = "100%"},
            QString(), false);
        f.btFindAProject->Tag = 0;
        QElapsedTimer paint;
        paint.start();
        QCoreApplication::processEvents();
        // Nanoseconds to milliseconds, summed over the iterations and divided by their number
        // below.
        firstPaint += paint.nsecsElapsed() / 1e6;
    }
    if (PlanPage* page = f.PlanPageOf(1))
        state.counters["items"] = page->itemCount();
    state.counters["first_paint_ms"] = firstPaint / state.iterations();
}
BENCHMARK(BM_BuildLargePlanPage)->Unit(benchmark::kMillisecond)->Iterations(5);

// Starting from index 1, the first switch goes to plan 2 and the next back to plan 1. The 20
// iterations thus show the full page and the empty one ten times each, and the result is the mean
// of both.
void BM_SwitchPlanPages(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    f.DeleteAllPlanTabs();
    f.AddPlanTab(
        PlanRow{.TabSheetNumber = 1, .ImageWidth = 3000, .ImageHeight = 2000, .ImageZoom = "100%"},
        QString(), false);
    f.AddPlanTab(
        PlanRow{.TabSheetNumber = 2, .ImageWidth = 3000, .ImageHeight = 2000, .ImageZoom = "100%"},
        QString(), false);
    int index = 1;
    for (auto _ : state) {
        index = index == 1 ? 2 : 1;
        f.setActivePlanPageQuietly(f.pcPlans->widget(index));
        f.pcPlansChanging();
        f.pcPlansChange();
        // repaint() paints before it returns, so the painting falls inside the iteration; update()
        // would only queue it.
        f.ActivePlanPage()->scrollBox()->viewport()->repaint();
    }
}
BENCHMARK(BM_SwitchPlanPages)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ScrollAndRepaintLargePlan(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    f.DeleteAllPlanTabs();
    f.AddPlanTab(
        PlanRow{.TabSheetNumber = 1, .ImageWidth = 3000, .ImageHeight = 2000, .ImageZoom = "100%"},
        QString(), false);
    PlanPage* page = f.ActivePlanPage();
    page->updateScrollRange();
    QScrollBar* bar = page->scrollBox()->verticalScrollBar();
    int step = 20;
    for (auto _ : state) {
        // Turns round at either end of the range, so that each step still moves the plan. With a
        // maximum of 1000, a bar at 990 would pass the end, so the step becomes -20 and the bar
        // goes to 970.
        if (bar->value() + step > bar->maximum() || bar->value() + step < 0)
            step = -step;
        bar->setValue(bar->value() + step);
        page->scrollBox()->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollAndRepaintLargePlan)->Unit(benchmark::kMillisecond)->Iterations(50);

// Items spread over a 3000 x 2000 plan, many of them overlapping.
QVector<QRect> itemPlaces(int count) {
    QVector<QRect> places;
    places.reserve(count);
    // Neighbours are 7 and 13 pixels apart, less than the 16 pixel size, hence the overlap. The
    // largest x is 2979, so the right edge stays within 3000. No place repeats even at 80,000
    // items.
    for (int i = 0; i < count; ++i)
        places << QRect(i * 7 % 2980, i * 13 % 1980, 16, 16);
    return places;
}

QImage glyph() {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return picture;
}

// A plan page of n items made, shown and painted whole.
void buildAndPaintPage(const QVector<QRect>& places, const QImage& picture) {
    // The page is local, so its destruction is part of the measured time too.
    PlanPage page(9);
    page.resize(1600, 1000);
    {
        // The inner block ends the build scope before the page is shown and painted.
        const PlanPageBuildScope scope(page);
        page.setPlanPicture(QImage(3000, 2000, QImage::Format_RGB32), QPoint());
        PlanItemSetup setup;
        setup.picture = picture;
        for (int i = 0; i < places.size(); ++i) {
            setup.name = "Comp" + QString::number(i + 1);
            setup.tag = i + 1;
            setup.pos = places[i].topLeft();
            page.addItem(setup);
        }
    }
    page.show();
    // grab() renders the page at once, without waiting for the event loop.
    benchmark::DoNotOptimize(page.grab());
}

void BM_PlanPageOfItemsBuiltAndPainted(benchmark::State& state) {
    const QVector<QRect> places = itemPlaces(int(state.range(0)));
    const QImage picture = glyph();
    buildAndPaintPage(itemPlaces(10), picture); // the first showing's one-off costs
    for (auto _ : state)
        buildAndPaintPage(places, picture);
}
BENCHMARK(BM_PlanPageOfItemsBuiltAndPainted)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The baseline: a widget of the plan's size whose one paint handler draws as many pictures.
class PicturesInOnePaint : public QWidget {
public:
    // Both members share their data with the arguments through Qt's implicit sharing; no pixels
    // are copied.
    PicturesInOnePaint(const QVector<QRect>& places, const QImage& picture)
        : places_(places), picture_(picture) {}

protected:
    // Pictures outside the exposed rectangle cost only the intersection test; later ones are drawn
    // over earlier ones.
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(e->rect(), Qt::white);
        for (const QRect& r : places_)
            if (r.intersects(e->rect()))
                p.drawImage(r.topLeft(), picture_);
    }

private:
    QVector<QRect> places_;
    QImage picture_;
};

// Uses the same window size, glyph, places and grab() as the plan page benchmark, so the two
// differ in how the items are held and drawn.
void BM_PicturesDrawnInOnePaintHandler(benchmark::State& state) {
    const QImage picture = glyph();
    for (auto _ : state) {
        PicturesInOnePaint widget(itemPlaces(int(state.range(0))), picture);
        widget.resize(1600, 1000);
        widget.show();
        benchmark::DoNotOptimize(widget.grab());
    }
}
// Keep these counts equal to those of the plan page benchmark, since the results are read in
// pairs.
BENCHMARK(BM_PicturesDrawnInOnePaintHandler)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<LargePlan>(argc, argv);
}
