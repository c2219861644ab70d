// The totals and the bill of materials that run after every placement: 5,000 and 10,000 placed
// components of 60 types on ten plans, each type with 5 bill-of-materials lines, some components
// at special prices and some on cable paths; beside them the same sums over flat arrays.
#include "../tests/costing/costing_tables.h"
#include "bench_run.h"

#include "platform/dialogs/dialogs.h"
#include "shell/main_form.h"
#include "shell/windows.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

struct LargeProject : CostingTables {
    explicit LargeProject(int components = 5000) {
        const int types = 60, itemsPerType = 5, plans = 10;
        for (int t = 0; t < types; ++t)
            addType(1001 + t, "Type " + QString::number(t), "Category " + QString::number(t % 7));
        for (int i = 0; i < 120; ++i)
            addItem("ITEM" + QString::number(i), "Item " + QString::number(i),
                    i % 10 == 0 ? "TIME" : "Cat" + QString::number(i % 6), "m", 1 + i % 17, i % 30);
        for (int t = 0; t < types; ++t)
            for (int l = 0; l < itemsPerType; ++l)
                addLine(1001 + t, "ITEM" + QString::number((t * 7 + l * 13) % 120), 0.5 + l);
        for (int c = 0; c < components; ++c)
            // One standard rate per type; every ninth component at a special price.
            place(c % plans + 1, 1001 + c % types, 20 + (c % types) % 11, c % 9 == 0 ? 15 : 0,
                  c % 5 == 0 ? "Comment " + QString::number(c % 3) : QString(),
                  c % 13 == 0 ? "ITEM" + QString::number((c * 7) % 120) : QString());
        for (int p = 1; p <= plans; ++p)
            planColumns.append({p, "Plan " + QString::number(p)});
    }
    QVector<PlanColumn> planColumns;
};

void TotalsAndBillOfMaterials(benchmark::State& state) {
    LargeProject project(int(state.range(0)));
    ProjectTotalsInput totals = project.totalsInput("1.15");
    ProjectBOMInput bom = project.bomInput();
    bom.plans = project.planColumns;
    for (auto _ : state) {
        project.totals(totals);
        project.calculateBOM(bom);
    }
    state.counters["components"] = project.placed.recordCount();
}
BENCHMARK(TotalsAndBillOfMaterials)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Baseline: the per-plan, per-type and per-price sums of as many components and their
// bill-of-materials lines over flat arrays.
void SumsOverFlatArrays(benchmark::State& state) {
    const int components = int(state.range(0)), types = 60, plans = 10, lines = 5;
    std::vector<int> type(components), plan(components);
    std::vector<qint64> price(components);
    for (int c = 0; c < components; ++c) {
        type[c] = c % types;
        plan[c] = c % plans;
        price[c] = (20 + (c % types) % 11) * 10000;
    }
    std::vector<double> qty(types * lines);
    for (int i = 0; i < types * lines; ++i)
        qty[i] = 0.5 + i % lines;
    for (auto _ : state) {
        std::vector<qint64> byPlan(plans), byType(types);
        std::vector<double> itemQty(types * lines * plans);
        for (int c = 0; c < components; ++c) {
            byPlan[plan[c]] += price[c];
            byType[type[c]] += price[c];
            for (int l = 0; l < lines; ++l)
                itemQty[(type[c] * lines + l) * plans + plan[c]] += qty[type[c] * lines + l];
        }
        benchmark::DoNotOptimize(byPlan.data());
        benchmark::DoNotOptimize(itemQty.data());
    }
}
BENCHMARK(SumsOverFlatArrays)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void TotalsOnly(benchmark::State& state) {
    LargeProject project;
    ProjectTotalsInput totals = project.totalsInput("1.15");
    for (auto _ : state)
        project.totals(totals);
}
BENCHMARK(TotalsOnly)->Unit(benchmark::kMillisecond);

// Every row of from appended to to, field by field by name. The window's grids hear of the
// rows once, as a whole, as they do of a project read.
void copyRows(VirtualTable& from, VirtualTable& to) {
    {
        const QSignalBlocker quiet(&to);
        to.emptyTable();
        QVector<std::pair<int, int>> fields; // (from, to)
        for (const FieldDef& f : from.fieldDefs())
            if (const int t = to.fieldIndex(f.name); t >= 0)
                fields.append({from.fieldIndex(f.name), t});
        for (int r = 0; r < from.recordCount(); ++r) {
            to.append();
            for (const auto& [source, target] : fields)
                to.setValue(to.fieldDef(target).name, from.valueAt(r, source));
            to.post();
        }
    }
    emit to.structureChanged();
}

// No one answers dialogs in a benchmark: every message is acknowledged.
class AcknowledgeAll : public DialogScript {
public:
    int answerMessage(const DialogRecord&) override { return mbOK; }
    QString answerFile(const DialogRecord&) override { return QString(); }
};

// The same project in the main window, whose grids and labels follow the tables.
void MainWindowTotalsAndBillOfMaterials(benchmark::State& state) {
    const int components = int(state.range(0));
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    AcknowledgeAll acknowledge;
    Dialogs::setScript(&acknowledge);
    createProgramWindows();
    {
        LargeProject project(components);
        TfmMainForm* m = fmMainForm;
        m->btFindAProject->Tag = 1; // as while a project is read: no totals after each row
        copyRows(project.components, *m->vtComponents);
        copyRows(project.subComponents, *m->vtSubComponents);
        copyRows(project.bom, *m->vtSubComponentsBOM);
        copyRows(project.placed, *m->vtPlacedComponents);
        m->btFindAProject->Tag = 0;
        for (const PlanColumn& p : project.planColumns) {
            auto* page = new TTabSheet;
            page->Tag = p.number;
            m->pcPlans->addTab(page, p.caption);
        }
        m->edProjectMarkup->setText("1.15");
        for (auto _ : state) {
            m->RecalculateProjectTotals();
            m->CalculateProjectBOM();
        }
    }
    destroyProgramWindows();
    Dialogs::setScript(nullptr);
    QDir::setCurrent(previous);
}
BENCHMARK(MainWindowTotalsAndBillOfMaterials)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return runCheckedBenchmarks();
}
