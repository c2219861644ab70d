// The ten data sources of the data export: their names, the table fields they offer with the
// column titles the user sees, and the order each source is written in.
#pragma once

#include <QString>
#include <QStringList>

constexpr int DataSourceCount = 10;

// Sources whose rows are filtered or built by the export itself.
constexpr int ComponentSuiteSource = 0;
constexpr int CostItemsSource = 5;
constexpr int CostItemTotalsSource = 7;

struct DataExportSource {
    QString name;         // "Component Suite", ...
    QString fields;       // ",TabName,ComponentTypeID,..." (position n names the table field)
    QString descriptions; // ",Category,Unique ID,...,#," (position n is field n's title)
};

// The sources in their order.
const DataExportSource& dataExportSource(int index);
// The position of a source by its exact name; -1 when none has it.
int dataExportSourceIndex(const QString& name);
QStringList dataExportSourceNames();

// The titles a source offers, in list order: every non-empty title before the "#" marker.
QStringList offeredTitles(int index);

// The table field at the position of the first title equal to Title in the source's title list;
// empty when no title before the marker equals it.
QString GetTableColumn(int Index, const QString& Title);

// The index order a source is walked in; firstItem is the profile's first item (some sources
// sort by category first when it begins with "Category"). Empty for the export's own table,
// whose index stays as it is.
QString exportIndexOrder(int index, const QString& firstItem);
