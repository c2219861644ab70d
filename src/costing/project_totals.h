// The project totals: the one-row totals table and the five price summaries, rebuilt from the
// placed components, the component types, the additional items, the markup factor and the tax
// settings. A plain function over the tables, called by the main window's recalculation.
#pragma once

#include "common/currency.h"
#include "model/summary_tables.h"

#include <QString>
#include <functional>

class VirtualTable;
struct ProjectData;

struct ProjectTotalsInput {
    QString markupText;                // the project markup factor as typed
    bool includeSpecialPrices = false; // special prices are marked up too
    QString taxRateText;               // per cent; not a number counts as 0
    bool exemptAdditionalItems = false;
    QString exemptText; // designated text of a tax-exempt additional item
    QString compareRange;

    // The product-range services; absent: no premium and no range list.
    std::function<Currency(int typeId, const QString& range)> productRangePremium;
    std::function<QString(int typeId)> productRangeOptions;
};

struct ProjectTotalsResult {
    bool ok = true;
    QString error; // the message for a markup factor that is not a number
    // The totals the row holds after the rebuild: those it wrote, or when the factor is not a
    // number those it kept (all 0 while the row is empty).
    ProjectTotals totals;
};

// Rebuilds vtSumTotalOnly and the five summaries of data from its placed components, component
// types and additional items (the bill-of-materials tables are not touched). The factor is read
// only when a priced component needs it; when it is not a number the tables are left exactly as
// they were and the result says why.
ProjectTotalsResult rebuildProjectTotals(const ProjectTotalsInput& in, const ProjectData& data);

// The totals row with every total 0, as it reads before the first recalculation.
void writeZeroTotals(VirtualTable& sumTotalOnly);

// The marked-up unit price: price x factor rounded to cents, ties to even.
Currency markedUp(Currency price, Currency factor);
