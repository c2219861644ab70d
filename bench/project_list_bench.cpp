// The project list of a folder of 2,000 saved project files, compiled as the project list window
// does it when it opens: the file times, the names and the header fields of every file, with the
// compiling window shown and counting.
#include "bench_support.h"
#include "platform/table/virtual_table.h"

#include "project/fm_compiling_project_list.h"
#include "project/fm_find_a_project.h"
#include "project/project_list.h"

#include <QFile>

namespace {

constexpr int Files = 2000;

// A saved project as the program writes it: the header, three plans, 150 components and 40 line
// ends, the notes.
QByteArray projectFile(int n) {
    QByteArray out;
    auto line = [&out](const QString& text) { out += text.toLatin1() + "\r\n"; };
    line(QString("PROJECT,1.2,Last Saved : 2024-02-01 08-00-00,REF-%1,N").arg(n));
    const char* keys[] = {"CLIENTNAME",     "CLIENTCONTACT",  "CLIENTPHONE",    "CLIENTMOBILE",
                          "CLIENTEMAIL",    "CLIENTADDRESS1", "CLIENTADDRESS2", "CLIENTADDRESS3",
                          "CLIENTADDRESS4", "CLIENTADDRESS5", "CLIENTFAX"};
    for (const char* key : keys)
        line(QString("CLIENT DETAILS,%1,Value %2 of %3").arg(key).arg(n).arg(key));
    line("PRICEADJUSTMENT,");
    line("DESCOFWORK");
    for (int i = 0; i < 8; ++i)
        line(QString("Supply and install the fittings of room %1 as discussed on site.").arg(i));
    line("ENDDESCOFWORK");
    for (int p = 1; p <= 3; ++p)
        line(
            QString("PLAN,%1,Level %1,plan%1.jpg,1200,900,0,0,0,0,1,100,0,0,0,0,0,0,,0,9,").arg(p));
    for (int c = 1; c <= 150; ++c)
        line(QString("COMPONENT,%1,Level 1,%2,12,Downlight,%3,%4,12.5,0,,0,Comp%2,0,")
                 .arg(1 + c % 3)
                 .arg(c)
                 .arg(c * 7 % 1100)
                 .arg(c * 13 % 800));
    for (int l = 0; l < 40; ++l)
        line(QString("PLACEDLINE,1,Level 1,%1,%2,%3,%4,1,0,0,2,,,,Arial,10,Comp%5,,0,0,0,")
                 .arg(1000000 + l)
                 .arg(1000000 + (l % 2 ? l - 1 : l + 1))
                 .arg(l * 11 % 1100)
                 .arg(l * 17 % 800)
                 .arg(1 + l));
    line("PROJECTNOTES");
    line("Keys with the site manager.");
    line("");
    line("PROJECTNOTEURLS");
    return out;
}

class ProjectFolder {
public:
    ProjectFolder() {
        QDir().mkpath("Projects"); // the default project folder
        // 500 projects of four versions each.
        for (int i = 0; i < Files; ++i) {
            const QString name = QString("Projects/Project %1 as at 2024-%2-%3 10-00-00.txt")
                                     .arg(i / 4, 3, 10, QChar('0'))
                                     .arg(1 + i % 4, 2, 10, QChar('0'))
                                     .arg(1 + i % 28, 2, 10, QChar('0'));
            QFile file(name);
            if (file.open(QIODevice::WriteOnly))
                file.write(projectFile(i));
        }
    }

private:
    ProgramWindowsInTempFolder windows_;
};

// The window's compilation, with the compiling window shown as when the list opens.
void BM_GetProjectList(benchmark::State& state) {
    fmCompilingProjectList->reset();
    fmCompilingProjectList->show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        fmFindAProject->GetProjectList();
    fmCompilingProjectList->hide();
    state.counters["rows"] = fmFindAProject->vtProjectList->recordCount();
}
BENCHMARK(BM_GetProjectList)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same list without any window.
void BM_CompileProjectListAlone(benchmark::State& state) {
    VirtualTable& list = *fmFindAProject->vtProjectList;
    for (auto _ : state)
        compileProjectList(list, "Projects\\");
    state.counters["rows"] = list.recordCount();
}
BENCHMARK(BM_CompileProjectListAlone)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<ProjectFolder>(argc, argv);
}
