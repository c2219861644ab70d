// Support for the report tests: the fixture tables, a demo report over them, and running the PDF
// tools of poppler.
#pragma once

#include "platform/report/report.h"
#include "platform/table/virtual_table.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

QString reportFixture(const QString& name); // native path of a file in the fixture folder

// The materials of the fixture: Category, Description, Qty (integer), Price (currency), URL.
std::unique_ptr<VirtualTable> loadMaterials();
// One row: CompanyName, Website, Notes (memo), PlanCaption.
std::unique_ptr<VirtualTable> makeParameters(int noteLines);

// A quote of two A4 portrait pages (company head with logo and a linked website, the materials
// grouped by category, long notes) and one A4 landscape plan page; a hidden page after them.
struct DemoReport {
    std::unique_ptr<VirtualTable> materials;
    std::unique_ptr<VirtualTable> parameters;
    Report report;
    int planRows = 0; // times the plan dataset's row callback ran
};
std::unique_ptr<DemoReport> makeDemoReport();

// Runs a program and returns its standard output (empty when it could not run).
QString runTool(const QString& program, const QStringList& arguments);
