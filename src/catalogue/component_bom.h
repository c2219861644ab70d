// A component type's bill of materials priced from the cost items: the recalculation of one type's
// lines or of every type's at once, adding a cost item as a line, and reading the sample cost
// items file. Plain functions over the catalogue tables, so that they run with no window.
#pragma once

#include "common/currency.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <QString>
#include <QStringList>

// What a line copies and prices from its cost item.
struct CostItemValues {
    QString idView;
    QString description;
    QString unit;
    QString productRange;
    Currency unitCost;
    double margin = 0; // percent
};

// The cost items by their internal code (SubComponentID), read over the table's visible rows
// without moving its cursor.
QHash<QString, CostItemValues> costItemsByCode(const VirtualTable& subComponents);

// TotalCost and MarkedUpCost of a line: the unit cost times the quantity, and that stored total
// marked up by the margin.
struct LineCost {
    Currency total;
    Currency markedUp;
};
LineCost lineCost(Currency unitCost, double quantity, double marginPercent);

// True when a line of productRange counts in a total under the default product range: an empty
// range or the default itself.
bool countsInBOMTotal(const QString& productRange, const QString& defaultRange);

// Shows only the lines of one component type (the filter stays on for the grid and later
// searches).
void filterBOMToComponent(VirtualTable& subComponentsBOM, int componentTypeId);

// Recalculates the visible lines of subComponentsBOM: refreshes each line's copies and costs from
// its cost item and deletes the lines whose cost item is gone. Returns the counted totals by
// ComponentTypeID. A line is posted only when something of it changed.
QHash<int, Currency> recalculateBOMLines(VirtualTable& subComponentsBOM,
                                         const QHash<QString, CostItemValues>& costItems,
                                         const QString& defaultRange);

// The whole recalculation of one type: the filter to its lines, then the lines. Returns its total.
Currency recalculateComponentBOM(VirtualTable& subComponents, VirtualTable& subComponentsBOM,
                                 int componentTypeId, const QString& defaultRange);

// Every type's lines in one pass (the filter is removed first); the totals by type.
QHash<int, Currency> recalculateAllComponentBOMs(VirtualTable& subComponents,
                                                 VirtualTable& subComponentsBOM,
                                                 const QString& defaultRange);

// Appends and posts a line of the current cost item to componentTypeId's bill of materials.
void appendBOMLine(VirtualTable& subComponentsBOM, int componentTypeId,
                   const VirtualTable& subComponents);

// One line of the sample cost items file, read; ok false when its cost or margin is no number.
struct SampleCostItem {
    bool ok = false;
    QString id;
    QString description;
    QString category;
    QString unit;
    Currency unitCost;
    double margin = 0;
};
SampleCostItem parseSampleCostItemLine(const QString& line);
// Appends and posts one read item as a row of vtSubComponents (no product range).
void appendSampleCostItem(VirtualTable& subComponents, const SampleCostItem& item);

inline const QString SampleCostItemsFileName = QStringLiteral("Sample Cost Items.txt");
