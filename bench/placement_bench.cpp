// Placing, dragging and deleting a component on a plan that already holds 5,000 components and
// 2,000 line ends, each driven by real mouse events on the shown plan page and timed with all it
// sets off: the rows, the pictures, the totals, the change count and the repaint that follows.
#include "bench_support.h"

#include "model/project_rows.h"
#include "plan/plan_page.h"
#include "shell/main_form.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QTest>

namespace {

constexpr int Components = 5000;
constexpr int LineEnds = 2000;

void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
           QPoint pos) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void addPlacedComponent(VirtualTable& c, int tag, QPoint at) {
    c.append();
    c.setValue("TabLocationTag", 1);
    c.setValue("TabDescription", "Plan 1");
    c.setValue("ComponentTag", tag);
    c.setValue("ComponentTypeID", 12);
    c.setValue("ComponentDescription", "Downlight");
    c.setValue("GlyphSize", 16);
    c.setValue("LocationX", at.x());
    c.setValue("LocationY", at.y());
    c.setValue("StandardRate", 12.5);
    c.setValue("Relocate", false);
    c.setValue("Name", "Comp" + QString::number(tag));
    c.post();
}

class LargePlan;
LargePlan* plan = nullptr;

class LargePlan {
public:
    // Deleting asks nothing; the grid is shown with its snap of 8, as by default.
    LargePlan() : windows_(mbYes, "[Settings]\r\nComponentDeleteConfirm=0\r\n") {
        TfmMainForm& f = *fmMainForm;
        f.vtComponents->append();
        f.vtComponents->setValue("ComponentTypeID", 12);
        f.vtComponents->setValue("ComponentDescription", "Downlight");
        f.vtComponents->setValue("GlyphSize", 16);
        f.vtComponents->setValue("StandardRate", 12.5);
        f.vtComponents->post();
        f.btSaveProject->Tag = 0; // no automatic save in the middle of a measurement
        f.tiAutoSave->setInterval(0);

        VirtualTable& t = *f.vtPlanDetails;
        t.append();
        t.setValue("TabSheetNumber", 1);
        t.setValue("PageNumber", 1);
        t.setValue("TabSheetCaption", "Plan 1");
        t.setValue("ImageWidth", 3000);
        t.setValue("ImageHeight", 2000);
        t.setValue("ImageZoom", "100%");
        t.setValue("CornerBRX", 3177);
        t.setValue("CornerBRY", 1975);
        t.setValue("LegendTLX", 3000);
        t.setValue("LegendTLY", 10);
        t.post();
        f.btFindAProject->Tag = 1; // as while a project is read
        for (int tag = 1; tag <= Components; ++tag)
            addPlacedComponent(*f.vtPlacedComponents, tag,
                               QPoint(tag * 7 % 2900, 40 + tag * 13 % 1900));
        // Lines between pairs of components, both ends attached.
        VirtualTable& l = *f.vtPlacedLines;
        for (int i = 0; i < LineEnds; ++i) {
            const int component = 1 + i * 2;
            l.append();
            l.setValue("TabLocationTag", 1);
            l.setValue("LineTag", 1000000 + i);
            l.setValue("OtherEndTag", 1000000 + (i % 2 ? i - 1 : i + 1));
            l.setValue("LocationX", component * 7 % 2900);
            l.setValue("LocationY", 40 + component * 13 % 1900);
            l.setValue("LinePath", 2);
            l.setValue("LineWidth", 1);
            l.setValue("Relocate", false);
            l.setValue("Name", "LineEnd" + QString::number(1000000 + i));
            l.setValue("ComponentLink", "Comp" + QString::number(component));
            l.post();
        }
        f.vtPlacedComponents->Tag = Components + 1;
        f.vtPlacedLines->Tag = 1000000 + LineEnds;
        f.AddPlanTab(
            PlanRow{
                .TabSheetNumber = 1, .ImageWidth = 3000, .ImageHeight = 2000, .ImageZoom = "100%"},
            QString(), false);
        f.btFindAProject->Tag = 0;
        // The page of a project being read waits to be shown: it is shown as the read's end does.
        f.setActivePlanPageQuietly(f.PlanPageOf(1));
        f.pcPlansChange();
        f.resize(1600, 1000);
        f.show();
        QCoreApplication::processEvents();
        page_ = f.ActivePlanPage();
        plan = this;
    }
    ~LargePlan() { plan = nullptr; }
    PlanPage* page() const { return page_; }

private:
    ProgramWindowsInTempFolder windows_;
    PlanPage* page_ = nullptr;
};

// The palette choice of the one type, as a click on its button makes it.
void chooseType(TfmMainForm& f) {
    if (auto* button = f.findChild<QAbstractButton*>("sb12")) {
        f.sbSelectActiveComponentClick(button);
        return;
    }
    f.plSelectedComponent->Tag = 12;
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::blue);
    f.imSelectedComponentImage->setPixmap(QPixmap::fromImage(glyph));
    f.lbSelectedComponentDescription->setText("Downlight");
    f.ToggleComponentSelection("ON");
}

void BM_PlaceOneComponent(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    PlanPage& page = *plan->page();
    chooseType(f);
    int i = 0;
    for (auto _ : state) {
        const QPoint at(100 + (i * 37) % 1200, 100 + (i * 53) % 700);
        ++i;
        mouse(page.surface(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
        mouse(page.surface(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
        QCoreApplication::processEvents(); // the repaint of the plan
    }
    f.ToggleComponentSelection("OFF");
    state.counters["components"] = f.vtPlacedComponents->recordCount();
}
BENCHMARK(BM_PlaceOneComponent)->Unit(benchmark::kMillisecond)->Iterations(50);

// Hover, press, move and release on one component with two attached line ends.
void BM_DragAndDropOneComponent(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    PlanPage& page = *plan->page();
    PlanItem* image = page.findItem("Comp1");
    int step = 40;
    QWidget* s = page.surface();
    for (auto _ : state) {
        const QPoint at = image->pos();
        f.IdentifyClickedPlacedComponent(image);
        mouse(s, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at + QPoint(8, 8));
        mouse(s, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at + QPoint(8 + step, 8));
        mouse(s, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
              at + QPoint(8 + step, 8));
        f.UnIdentifyClickedPlacedComponent(image);
        QCoreApplication::processEvents();
        step = -step;
    }
}
BENCHMARK(BM_DragAndDropOneComponent)->Unit(benchmark::kMillisecond)->Iterations(50);

// Each mouse move while a component is held on the plan (the drag image follows the pointer),
// with the repaint it sets off.
void BM_EachMoveOfAHeldComponent(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    PlanPage& page = *plan->page();
    QWidget* s = page.surface();
    PlanItem* image = page.findItem("Comp1");
    const QPoint at = image->pos() + QPoint(8, 8);
    page.setScrollPosition(QPoint(0, 0));
    QTest::mouseMove(s, at);
    f.IdentifyClickedPlacedComponent(image);
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        ++i;
        QTest::mouseMove(s, at + QPoint(i % 300, i % 200));
        QCoreApplication::processEvents();
    }
    // Back where it was pressed: a click, so nothing moves.
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    state.counters["items"] = page.itemCount();
}
BENCHMARK(BM_EachMoveOfAHeldComponent)->Unit(benchmark::kMillisecond)->Iterations(300);

// The baseline: one plain widget moved over a shown window, with its repaint.
void BM_EachMoveOfOneWidget(benchmark::State& state) {
    QWidget window;
    window.resize(1600, 1000);
    auto* moved = new QWidget(&window);
    moved->setAutoFillBackground(true);
    moved->resize(16, 16);
    window.show();
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        ++i;
        moved->move(100 + i % 300, 100 + i % 200);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_EachMoveOfOneWidget)->Unit(benchmark::kMillisecond)->Iterations(300);

// A right-button press on one component after another, each with its lines.
void BM_DeleteOneComponent(benchmark::State& state) {
    TfmMainForm& f = *fmMainForm;
    PlanPage& page = *plan->page();
    // The plan lives across repetitions: each one goes on with components not yet deleted.
    static int tag = 3;
    for (auto _ : state) {
        state.PauseTiming();
        PlanItem* image = page.findItem("Comp" + QString::number(tag));
        tag += 2;
        state.ResumeTiming();
        if (!image) {
            state.SkipWithError("no component left to delete");
            break;
        }
        f.IdentifyClickedPlacedComponent(image);
        const QPoint at = image->pos() + QPoint(5, 5);
        mouse(page.surface(), QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, at);
        mouse(page.surface(), QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, at);
        QCoreApplication::processEvents(); // the repaint, and the freed pictures go
    }
    state.counters["components"] = f.vtPlacedComponents->recordCount();
    state.counters["line_ends"] = f.vtPlacedLines->recordCount();
}
BENCHMARK(BM_DeleteOneComponent)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<LargePlan>(argc, argv);
}
