// The materials order's supplier options as plain functions over the supplier price matches
// (ordered by supplier, then product code): the suppliers that have matches, and a cost item's
// run of matches of one supplier with the one the user selected.
#pragma once

#include <QString>
#include <QStringList>

class VirtualTable;

// The distinct suppliers of the matches, sorted; the filter is switched off for the walk and put
// back after it.
QStringList suppliersWithMatches(VirtualTable& prices);

struct ProductMatches {
    int count = 0;
    QString selected;    // "ProductCode : ProductDescription" of the match marked "<"
    QStringList entries; // every match of the run, in that form
};

// From the first match of supplier and cost item, the matches that follow it in the table's
// order while both still match.
ProductMatches productMatches(const VirtualTable& prices, const QString& supplier,
                              const QString& costItem);

// How the order grid draws the text of a cell over its background.
struct OrderCellText {
    bool drawn = false; // false: the grid's own drawing stays
    QString text;
    int pointSize = 10;
    bool rightAligned = false; // right end 10 pixels inside the cell; else 5 from the left
};
// By the column's title; the row's kind, code, texts, quantity and unit as read from the row.
OrderCellText orderCellText(const QString& title, const QString& kind, const QString& itemId,
                            const QString& category, const QString& description, double quantity,
                            const QString& unit, const QString& comment);
