// Small text rules of the costing: product-range names in a list, the display order of the bill
// of materials' categories, and the texts of the per-plan columns.
#pragma once

#include "common/currency.h"

#include <QString>

// True when name is one of the blank-separated names of list (whole names: "PR" is not in
// "PRO"). An empty name is in no list.
bool rangeNameIn(const QString& list, const QString& name);

// The order in which the bill of materials shows its categories: blanks first, then "_", then
// other signs, digits and letters (letters without regard to case; case breaks ties). Item rows,
// whose category begins with a blank, so come before the "______" row and that before "TOTALS".
int compareDisplayText(const QString& a, const QString& b);

// A money amount with two decimals and a point, without symbol or grouping: "1234.50".
QString twoDecimalText(Currency value);

// The text of a plan's column: "$30.00 (2.5 m)" for a cost item, "$30.00 (2)" for a component
// type, "$30.00" for a totals row. Quantities in their shortest form.
QString planColumnText(Currency total);
QString planColumnText(Currency total, double quantity);
QString planColumnText(Currency total, double quantity, const QString& unit);
