// The supplier price matches of the cost items (vtSubComponentPrices) as functions over the tables:
// a match made from a data file row or by hand, the choice of the match used for pricing, its
// removal, the copy of the chosen buy prices into the cost items, and the price import with its
// report. The supplier prices window and the component editor call them.
#pragma once

#include "catalogue/supplier_data_file.h"
#include "common/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class VirtualTable;

// "Match CODE with VIEW" when a match can be made, else "Match ... ??".
QString matchButtonCaption(const QString& viewCode, const QString& productCode);
bool matchPossible(const QString& viewCode, const QString& productCode);

// Shows only the matches of one cost item (none when its view code is empty: the filter is left
// as it was).
void filterMatchesOnCostItem(VirtualTable& prices, const QString& viewCode);

// A supplier price read as a number: a point as the decimal separator whatever the desktop's
// locale; false when it is not a number.
bool readSupplierPrice(const QString& text, Currency& price);

// The cost item a match is made for (the current row of vtSubComponents).
struct CostItemRef {
    QString id;
    QString viewCode;
    QString description;
};
CostItemRef currentCostItem(const VirtualTable& subComponents);

// The values of the data file row being matched.
struct DataFileRow {
    QString productCode;
    QString description;
    QString unit;
    QString buyPrice;
};

// Appends the match of the row with the cost item (the table filtered on it). Refused, with the
// warning text returned, when the cost item already has a match of the same product code.
// The new match is selected when it is the cost item's first.
QString appendDataFileMatch(VirtualTable& prices, const CostItemRef& item, const QString& supplier,
                            const DataFileRow& row);

// Appends an empty match by hand; it takes the supplier of the current match when there is
// one. Returns true when a supplier was taken.
bool appendHandMatch(VirtualTable& prices, const CostItemRef& item);

// Deletes the current match; when it was the selected one and matches remain, the one now current
// becomes selected.
void removeCurrentMatch(VirtualTable& prices);

// Makes the current match the only selected one of the (filtered) table.
void selectCurrentMatch(VirtualTable& prices);

// Copies the buy price of every selected match into its cost item's unit cost, in the cost items'
// order; returns the count of copies made (two selected matches of one item count twice).
int copySelectedBuyPrices(VirtualTable& subComponents, VirtualTable& prices);
QString buyPriceUpdateReport(int updated, int costItems, const QString& systemName);

// ---- the price import

// "hh-mm am/pm dd-mm-yyyy" of the import time.
QString importStamp(const QDateTime& time);

// Supplier code + " Data Import Report " + (group user: contact + " ") + stamp + "." + the last
// three characters of the data file's name in upper case; the typed parts are cleaned so that the
// name cannot leave its folder.
QString importReportFileName(const QString& supplier, bool groupUser, const QString& contact,
                             const QString& stamp, const QString& dataFileName);

// The whole percent change from stored to updated: the largest whole number not above it; 0 when
// nothing was stored.
qint64 percentChange(Currency stored, Currency updated);

struct ImportColumns {
    int productCode = 0; // 1-based column numbers
    int description = 0;
    int unit = 0;
    int buyPrice = 0;
};

// One match's new values, for the table once the report is safe on disk.
struct PriceUpdate {
    qint64 bookmark = -1;
    QString description;
    QString unit;
    Currency price;
};

struct PriceImport {
    QStringList report; // the report's lines
    QVector<PriceUpdate> updates;
    int read = 0;
    bool cancelled = false;
};

// Works out an import of a data file's bytes for one supplier's matches. The prices table is read
// (unfiltered, in its index order) but not changed: applyPriceImport does that.
PriceImport planPriceImport(const QByteArray& bytes, QChar separator, const ImportColumns& columns,
                            const QString& supplier, const QString& stamp, VirtualTable& prices,
                            const ReadProgress& progress = {});
// Writes the planned values into the matches, each stamped and posted.
void applyPriceImport(const PriceImport& import, const QString& stamp, VirtualTable& prices);

// The line the import adds to the data file catalogue for its report.
QString reportCatalogueLine(const QString& reportPath, const QString& supplier);
