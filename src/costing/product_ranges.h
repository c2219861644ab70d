// Product ranges: what a component type costs more in another range than in the default one, the
// ranges a type is offered in, and the re-pricing of the placed components from the catalogue.
// Plain functions over the tables, called by the main window's handlers.
#pragma once

#include "common/currency.h"

#include <QDateTime>
#include <QString>
#include <functional>

class VirtualTable;
struct ProjectData;

// The sum of the type's bill-of-materials lines in range less the sum of those in the default
// range; 0 when the type has no lines in range, is not in the catalogue, or either range is
// empty. The filter switch of bom and the cursor of components are left as they were.
Currency productRangePremium(VirtualTable& components, VirtualTable& bom, int typeId,
                             const QString& range, const QString& defaultRange);

// The type's ranges in the order of its lines, each after a blank (" ECO PRO"); a range whose
// name already occurs in the text is not added again. Empty for a type not in the catalogue or
// without a default range. bom is left on its first row with its filter switch as it was.
QString productRangeOptions(VirtualTable& components, VirtualTable& bom, int typeId,
                            const QString& defaultRange);

// "Component Prices updated to B at 05-Mar-25 14:07 " (without " to B" when no range is
// chosen); the month is English whatever the desktop's language.
QString priceUpdateNotice(const QString& compareRange, const QDateTime& at);

struct PriceUpdateInput {
    QString markupText; // the project markup factor as typed
    bool clearSpecialPrices = false;
    // The premium of one component of a type in the compare range, not marked up.
    std::function<Currency(int typeId)> premium;
};

struct PriceUpdateResult {
    bool ok = true;
    QString error; // a markup factor that is not a number, found before any price was changed
    int updatedPrices = 0;
    int overwrittenSpecialPrices = 0;
};

// Rewrites StandardRate of every placed component whose type is in the catalogue to the
// catalogue rate plus its marked-up premium, and clears special prices when asked; each change
// is posted by itself. Every new rate is worked out before the first is written, so a markup
// factor that cannot be read changes nothing.
PriceUpdateResult updatePlacedComponentPrices(const PriceUpdateInput& in, const ProjectData& data);

// Raises a busy flag (a control's Tag) for its lifetime: the flag comes down however the work
// under it ends.
class BusyFlag {
public:
    explicit BusyFlag(int& flag) : flag_(flag) { flag_ = 1; }
    ~BusyFlag() { flag_ = 0; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    int& flag_;
};
