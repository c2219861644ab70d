/*
 * Describes the data export's sources as pairs of comma-separated lists, field names and column
 * titles, that belong together by position. A source is found by index or by name; offeredTitles
 * splits its title list into the titles on offer, and GetTableColumn leads a chosen title back to
 * the field at the same position. exportIndexOrder is keyed by the same index, so the order of the
 * table, the cases of that switch and the source constants in the header have to change together.
 */
#include "documents/data_export_sources.h"

#include <array>

namespace {

const std::array<DataExportSource, DataSourceCount>& sources() {
    // Both lists begin with a comma, so splitting gives an empty entry 0 and the real entries
    // count from 1. An empty title holds its field's place without offering it: in Component
    // Suite, Price is title 4 and stands for StandardRate, six empty titles follow, and URL is
    // title 11 for field 11. A field added to one list needs its place in the other.
    static const std::array<DataExportSource, DataSourceCount> table = {{
        {"Component Suite",
         ",TabName,ComponentTypeID,ComponentDescription,StandardRate,ShowOnList,GlyphSize,"
         "GlyphImageFile,Legend,InSelector,ShowOnLegend,URL",
         ",Category,Unique ID,Description,Price,,,,,,,URL,#,"},
        {"Components by Price",
         ",Count,ComponentDescription,Price,MarkedUpPrice,MarkedUpTotal,Comments,ComponentTypeID,"
         "Category",
         ",Quantity,Description,Price,Marked Up Price,Marked Up Total,Comments,Unique ID,#,"},
        {"Components by Type", ",ComponentTypeID,ComponentDescription,Count",
         ",,Description,Count,#,"},
        {"Components by Plan-Type-Price",
         ",TabLocationTag,Count,TabDescription,ComponentDescription,Price,MarkedUpPrice,"
         "MarkedUpTotal,Comments,ComponentTypeID",
         ",,Count,Plan Name,Description,Price,Marked Up Price,Marked Up Total,Comments,Unique "
         "ID,#,"},
        {"Components by Type and Comment",
         ",Count,ComponentDescription,Comment,ComponentTypeID,Category",
         ",Count,Description,Comment,Unique ID,Category,#,"},
        {"Cost Items",
         ",SubComponentID,SubComponentIDView,SubComponentDesc,SubComponentCategory,"
         "SubComponentUnit,SubComponentUnitCost,SubComponentMarkupPercent",
         ",ID Code,,Description,Category,Unit,Unit Cost,MarkUp%,#,"},
        {"Order Details",
         ",OrderItemType,OrderItemID,Description,Category,PriceFlag,TotalQty,Unit,OrderComments,"
         "ProductOptions",
         ",,Item ID,Description,Category,Special Price,Quantity,Unit,Comments,#,"},
        {"Cost Item Totals",
         ",ItemType,Category,SubComponentID,Description,Quantity,Units,UnitCost,TotalCost,Margin,"
         "Price,Total",
         ",,Category,Item ID,Description,Quantity,Unit,Unit Cost,Total Cost,Margin,Price,Total,#,"},
        {"Cable Path Summary",
         ",TabSheetNumber,TabSheetCaption,CablePathID,SubComponentID,SubComponentDesc,"
         "SubComponentCategory,SubComponentUnit,TotalLength,SubComponentUnitCost,"
         "SubComponentMarkupPercent,TotalCost,Margin,TotalPrice",
         ",,Plan Name,Cable Path ID,ID Code,Description,Category,Unit,Total Length,Unit "
         "Cost,Markup%,Total Cost,Margin,Total Price,#,"},
        {"Cable Paths by Cost Code",
         ",TabSheetCaption,SubComponentID,SubComponentDesc,SubComponentCategory,SubComponentUnit,"
         "TotalLength,SubComponentUnitCost,SubComponentMarkupPercent,TotalCost,Margin,TotalPrice",
         ",Plan Name,ID Code,Description,Category,Unit,Total Length,Unit Cost,Markup%,Total "
         "Cost,Margin,Total Price,#,"},
    }};
    return table;
}

// std::array does not check its subscript, so an index from a caller has to pass here before it
// reaches the table.
bool validIndex(int index) {
    return index >= 0 && index < DataSourceCount;
}

} // namespace

const DataExportSource& dataExportSource(int index) {
    // A bad index gets this one shared empty entry; being static, it can be returned by reference
    // just like a row of the table.
    static const DataExportSource none;
    return validIndex(index) ? sources()[size_t(index)] : none;
}

int dataExportSourceIndex(const QString& name) {
    for (int i = 0; i < DataSourceCount; ++i)
        if (sources()[size_t(i)].name == name)
            return i;
    return -1;
}

QStringList dataExportSourceNames() {
    QStringList names;
    for (const DataExportSource& s : sources())
        names << s.name;
    return names;
}

QStringList offeredTitles(int index) {
    QStringList out;
    if (!validIndex(index))
        return out;
    const QStringList titles = dataExportSource(index).descriptions.split(QLatin1Char(','));
    // Entry 0 is the empty text before the leading comma. The "#" ends the list, so the empty
    // entry after its trailing comma is not reached.
    for (qsizetype i = 1; i < titles.size() && titles[i] != QLatin1String("#"); ++i)
        if (!titles[i].isEmpty())
            out << titles[i];
    return out;
}

QString GetTableColumn(int Index, const QString& Title) {
    // An empty title is refused because it would equal the first unnamed position: in Component
    // Suite that is 5, which would give ShowOnList.
    if (!validIndex(Index) || Title.isEmpty())
        return QString();
    const QStringList titles = dataExportSource(Index).descriptions.split(QLatin1Char(','));
    const QStringList fields = dataExportSource(Index).fields.split(QLatin1Char(','));
    for (qsizetype i = 1; i < titles.size() && titles[i] != QLatin1String("#"); ++i)
        if (titles[i] == Title)
            return i < fields.size() ? fields[i] : QString();
    return QString();
}

QString exportIndexOrder(int index, const QString& firstItem) {
    // Only the beginning is compared, and case counts. Where it matters, the sort then starts with
    // the field behind the title Category: TabName in Component Suite, SubComponentCategory in
    // Cost Items.
    const bool byCategory = firstItem.startsWith(QLatin1String("Category"));
    switch (index) {
    case 0:
        return byCategory ? "TabName,ComponentDescription" : "ComponentDescription";
    case 1:
        return "ComponentDescription,Price";
    case 2:
        return "ComponentDescription";
    case 3:
        return "TabDescription,ComponentDescription,Price";
    case 4:
        return byCategory ? "Category,ComponentDescription" : "ComponentDescription";
    case 5:
        return byCategory ? "SubComponentCategory,SubComponentID" : "SubComponentID";
    case 6:
        return byCategory ? "Category,Description" : "Description";
    case 8:
        return "TabSheetCaption,CablePathID";
    case 9:
        return "TabSheetCaption,SubComponentID";
    // Index 7, the Cost Item Totals, has no case of its own and ends here with the indexes out of
    // range.
    default:
        return QString();
    }
}
