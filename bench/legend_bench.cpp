// Building a plan's legend and running the frame check over a large project: 400 component types,
// 5,000 placed components on two plans, 2,000 line ends. The legend counts the plan's components
// into the catalogue, orders the types, wraps and lays out their texts and draws the picture with
// the fonts of this machine; it runs after every placement on a plan whose legend is shown.
#include "../tests/support/project_data_fixture.h"
#include "bench_support.h"

#include "plan/plan_frame.h"
#include "plan/plan_legend.h"

namespace {

constexpr int Types = 400;
constexpr int Components = 5000;
constexpr int LineEnds = 2000;

struct LargeProject {
    LargeProject() {
        for (int id = 1; id <= Types; ++id) {
            types.append();
            types.setValue("ComponentTypeID", id);
            types.setValue("ComponentDescription", "Component type number " +
                                                       QString::number(Types - id) +
                                                       " with a description long enough to wrap");
            types.setValue("TabName", "Page " + QString::number(id % 12));
            types.setValue("GlyphSize", 16);
            types.setValue("ShowOnLegend", id % 5 == 0 ? "0" : "1");
            types.post();
        }
        for (int tag = 1; tag <= Components; ++tag) {
            placed.append();
            placed.setValue("TabLocationTag", tag % 2 + 1);
            placed.setValue("ComponentTag", tag);
            // A plan uses few types, as real plans do.
            placed.setValue("ComponentTypeID", 1 + (tag * 7) % 40);
            placed.setValue("LocationX", (tag * 37) % 3900);
            placed.setValue("LocationY", (tag * 53) % 2900);
            placed.setValue("GlyphSize", 16);
            placed.setValue("Name", "Comp" + QString::number(tag));
            placed.post();
            items.append({(tag * 37) % 3900, (tag * 53) % 2900, 16});
        }
        for (int i = 0; i < LineEnds; ++i)
            ends.append({(i * 41) % 3900, (i * 29) % 2900, 16});
    }
    ProjectDataFixture data;
    VirtualTable &types = *data.vtComponents, &placed = *data.vtPlacedComponents;
    QVector<FrameItem> items;
    QVector<FrameItem> ends;
};

LargeProject* project = nullptr;

void BM_CompileLegend(benchmark::State& state) {
    LegendBuild build;
    build.plan = 1;
    build.columns = 3;
    build.frameHeight = 2900;
    build.sortOption = int(state.range(0));
    build.symbol = [](const QString&) {
        QImage symbol(16, 16, QImage::Format_RGB32);
        symbol.fill(Qt::darkBlue);
        return symbol;
    };
    int entries = 0;
    for (auto _ : state) {
        const LegendResult r = compileLegend(project->placed, project->types, build);
        entries = int(r.layout.entries.size());
        benchmark::DoNotOptimize(r.picture.constBits());
    }
    state.counters["entries"] = entries;
}
BENCHMARK(BM_CompileLegend)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FrameCheck(benchmark::State& state) {
    PlanFrameInput in;
    in.code = FrameCheck;
    in.TLX = 0;
    in.TLY = 0;
    in.BRX = 4000;
    in.BRY = 3000;
    in.LL = 3000;
    in.LT = 10;
    in.LR = 3525;
    in.LB = 400;
    in.lineEnds = project->ends;
    in.components = project->items;
    for (auto _ : state) {
        const FrameCheckCounts counts = checkFrameAlignment(in);
        benchmark::DoNotOptimize(counts.total());
    }
}
BENCHMARK(BM_FrameCheck)->Unit(benchmark::kMicrosecond);

struct Setup {
    Setup() { project = &large; }
    ~Setup() { project = nullptr; }
    LargeProject large;
};

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<Setup>(argc, argv);
}
