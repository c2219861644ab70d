// Importing a large plan from another project: 5,000 placed components and 10,000 line ends (half
// of the lines between two components, half free), every choice ticked, through the import
// button into an empty open project, and the rules alone over the source as read; and the
// cross-reference of component numbers the import fills, at growing sizes.
#include "bench_support.h"

#include "common/text_file.h"
#include "platform/table/virtual_table.h"
#include "project/fm_find_a_project.h"
#include "project/project_file_reader.h"
#include "project/project_import.h"
#include "shell/main_form.h"

#include <QCheckBox>

namespace {

constexpr int Components = 5000;
constexpr int LineEnds = 10000;

QStringList sourceProject() {
    QStringList lines = {"PROJECT,1.2,Last Saved : 2024-03-05 14-07-09,Q-1,N",
                         "PLAN,1,Ground,,3000,2000,0,0,0,0,1,100,0,0,2900,1900,2700,10,,2.75,9,"};
    for (int tag = 1; tag <= Components; ++tag)
        lines << QString("COMPONENT,1,Ground,%1,1001,Downlight,%2,%3,45.5,0.00,,0,0,TPS2.5")
                     .arg(tag)
                     .arg(tag % 2900)
                     .arg(tag % 1900);
    for (int i = 0; i < LineEnds; ++i) {
        const int tag = 1000000 + i;
        const int line = i / 2;
        // Even lines join two components, odd ones are free.
        const QString link = line % 2 == 0 ? "Comp" + QString::number(i % Components + 1) : "";
        lines << QString("PLACEDLINE,1,Ground,%1,%2,%3,%4,2,255,0,2,,Arial,10,%5,,0,0,0,")
                     .arg(tag)
                     .arg(tag ^ 1)
                     .arg(i % 2900)
                     .arg(i % 1900)
                     .arg(link);
    }
    lines << "PROJECTNOTES"
          << "Notes"
          << ""
          << "PROJECTNOTEURLS";
    return lines;
}

class ImportSetup : public ProgramWindowsInTempFolder {
public:
    // Projects are found in the program folder itself.
    ImportSetup() : ProgramWindowsInTempFolder(mbOK, "[Folders]\r\nProjectFiles=\r\n") {
        fmMainForm->resize(1600, 1000);
        VirtualTable& suite = *fmMainForm->vtComponents;
        suite.append();
        suite.setValue("ComponentTypeID", 1001);
        suite.setValue("ComponentDescription", "Downlight");
        suite.setValue("TabName", "Lighting");
        suite.post();
        writeTextFileAtomically(SourceFile, sourceProject());
        writeTextFileAtomically(EmptyFile, {"PROJECT,1.2,Last Saved : 2024-03-05 14-07-09,Q-1,N"});
    }
    static constexpr const char* SourceFile = "Source as at 2024-03-05 14-07-09.txt";
    static constexpr const char* EmptyFile = "Empty as at 2024-03-05 14-07-09.txt";
};

void BM_ImportLargePlanThroughTheButton(benchmark::State& state) {
    TfmFindAProject& w = *fmFindAProject;
    fmMainForm->OpenNominatedProject(ImportSetup::EmptyFile);
    w.show();
    w.vtProjectList->locate("ProjectName", "Source");
    w.btImportOptionsClick(); // the single plan is chosen at once
    w.cbSelectAllItems->setChecked(true);
    w.cbSelectAllItemsClick();
    for (auto _ : state) {
        state.PauseTiming();
        fmMainForm->OpenNominatedProject(ImportSetup::EmptyFile);
        state.ResumeTiming();
        w.btImportClick();
    }
    state.counters["components"] = fmMainForm->vtPlacedComponents->recordCount();
    state.counters["line_ends"] = fmMainForm->vtPlacedLines->recordCount();
}
BENCHMARK(BM_ImportLargePlanThroughTheButton)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportRulesOverTheReadSource(benchmark::State& state) {
    const QStringList lines = sourceProject();
    const ImportSuite suite(fmMainForm->vtComponents);
    for (auto _ : state) {
        StagedProject source;
        ProjectReadError error;
        parseProjectFile(lines, ProjectReadGeometry(), source, error);
        const ImportedPlan plan =
            importPlan(source, 0, {1001}, {"Width=2  Solid  "}, {1, 1, 1000000}, suite);
        benchmark::DoNotOptimize(plan.lineEnds.size());
    }
}
BENCHMARK(BM_ImportRulesOverTheReadSource)->Unit(benchmark::kMillisecond);

// The cross-reference of component numbers an import fills, for n components, beside the
// baseline of appending as many rows of three numbers to a table alike: the fill grows as the
// rows do.
ImportedPlan importedComponents(int n) {
    ImportedPlan plan;
    for (int i = 0; i < n; ++i) {
        PlacedComponentRow c;
        c.ComponentTag = 40 + i;
        c.ComponentTypeID = 1001 + i % 7;
        plan.components.append(c);
        plan.componentNumbers.append({i + 1, c.ComponentTag});
    }
    return plan;
}

VirtualTable* numberTable() {
    auto* t = new VirtualTable("vtNumbers", fmFindAProject);
    t->addField("SourceNumber", FieldType::Integer);
    t->addField("NewImportNumber", FieldType::Integer);
    t->addField("ComponentTypeID", FieldType::Integer);
    t->open();
    return t;
}

void BM_FillComponentNumberXRef(benchmark::State& state) {
    const ImportedPlan plan = importedComponents(int(state.range(0)));
    VirtualTable& xref = *numberTable();
    for (auto _ : state) {
        state.PauseTiming();
        xref.emptyTable();
        state.ResumeTiming();
        fillComponentNumberXRef(xref, plan);
    }
    if (xref.recordCount() != state.range(0))
        state.SkipWithError("the cross-reference was not filled");
    delete &xref;
}
BENCHMARK(BM_FillComponentNumberXRef)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

void BM_AppendThreeNumberRowsBaseline(benchmark::State& state) {
    const int n = int(state.range(0));
    VirtualTable& rows = *numberTable();
    for (auto _ : state) {
        state.PauseTiming();
        rows.emptyTable();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            rows.append();
            rows.setValue("SourceNumber", i + 1);
            rows.setValue("NewImportNumber", 40 + i);
            rows.setValue("ComponentTypeID", 1001 + i % 7);
            rows.post();
        }
    }
    delete &rows;
}
BENCHMARK(BM_AppendThreeNumberRowsBaseline)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<ImportSetup>(argc, argv);
}
