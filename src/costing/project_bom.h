// The project bill of materials: the cost items of every placed component's type multiplied out
// (with one column per plan when there are two or more), the placed types without a bill of
// materials, the materials order list, the cost items left out for cable paths and the bill's
// totals. A plain function over the tables, called by the main window's calculation.
#pragma once

#include "model/summary_tables.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class VirtualTable;
struct ProjectData;

struct PlanColumn {
    int number = 0;  // the plan's TabSheetNumber: names its fields ("3Desc", "3Qty", "3Total")
    QString caption; // the title of its grid column
};

struct ProjectBOMInput {
    QString compareRange;
    QString defaultRange;
    std::function<QString(int typeId)> productRangeOptions; // absent: no ranges listed

    // One entry per plan in tab order when the project has two or more plans, else empty.
    QVector<PlanColumn> plans;
};

// Rebuilds the bill-of-materials tables of data from its placed components and catalogue, the
// quantities of the order list (vtOrderComments keeps the rows with the user's comments) and the
// five bill-of-materials fields of vtSumTotalOnly; writes the costs back to the counted
// bill-of-materials lines. The bill-of-materials table keeps its filter. Returns the five fields'
// figures.
ProjectBOMTotals rebuildProjectBOM(const ProjectBOMInput& in, const ProjectData& data);

// The per-plan field names of a table (those not beginning with the designed prefix).
QStringList perPlanFieldNames(const VirtualTable& table, const QString& designedPrefix);

// The range whose bill-of-materials lines count for a type: "*" when the catalogue has no
// ranges; the compare range when the type is offered in it; the default range otherwise.
QString rangeForType(bool catalogueHasRanges, const QString& compareRange,
                     const QString& defaultRange, const QString& typeRanges);

// Whether a line of a range counts under the chosen range.
bool lineCounts(const QString& chosenRange, const QString& lineRange);

// Height of the cost items panel when both grids are shown: its share of the container by row
// counts (fixed rows included), at least a third of it.
int costItemsPanelHeight(int costItemRows, int strayRows, int containerHeight);
