// The main window's product-range pricing: the compare range box of the project page with its
// premium totals and grid columns, the two range services of the totals and the bill of
// materials, and the price update of the placed components.
#include "catalogue/catalogue_settings.h"
#include "common/clock.h"
#include "costing/costing_views.h"
#include "costing/product_ranges.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/db_grid.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QCursor>
#include <QSignalBlocker>

// Gives the price difference of one component type for a range. The default range is read at each
// call, so a changed default counts from the next call on. Callers turn the double back into
// Currency before they sum it.
double TfmMainForm::GetProductRangePremium(int ComponentTypeID, const QString& Range) {
    return productRangePremium(*vtComponents, *vtSubComponentsBOM, ComponentTypeID, Range,
                               defaultProductRange())
        .toDouble();
}

QString TfmMainForm::GetProductRangeOptions(int ComponentTypeID) {
    return productRangeOptions(*vtComponents, *vtSubComponentsBOM, ComponentTypeID,
                               defaultProductRange());
}

// Settles the text of the range box first, then labels and columns, and rebuilds the figures last,
// because both rebuilds read the box again for themselves.
void TfmMainForm::cbProjectInfoSelectedProductRangeChange() {
    const QString typed = cbProjectInfoSelectedProductRange->currentText();
    // Empty text skips the lookup, since it means that no compare range is wanted. Other text must
    // match a row of vtSubComponentProductRanges or it is wiped, with signals blocked so the
    // wiping does not run this handler again.
    if (!typed.isEmpty() && !vtSubComponentProductRanges->locate("ProductRange", typed)) {
        const QSignalBlocker quiet(cbProjectInfoSelectedProductRange);
        cbProjectInfoSelectedProductRange->setCurrentIndex(-1);
        cbProjectInfoSelectedProductRange->setEditText(QString());
    }
    lbProjectDetailsDefaultsProductRange->setText(defaultProductRange());
    // Read again rather than reusing the typed text: after a rejected entry this is empty and the
    // compare display is hidden.
    const QString range = cbProjectInfoSelectedProductRange->currentText();
    const bool chosen = !range.isEmpty();
    lbProductRangeExtra->setText(chosen ? "Extra: " + range : QString());
    lbTotalIncludingExtra->setText(chosen ? "Total Incl: " + range : QString());
    lbProductRangeExtra->setVisible(chosen);
    lbTotalIncludingExtra->setVisible(chosen);
    dtProductRangeExtra->setVisible(chosen);
    dtTotalIncludingPremium->setVisible(chosen);

    // These two grids have a piece price and a total to compare. The plan totals grid below has
    // just the total column.
    for (TCRDBGrid* grid : {dgSumByTypeAndPrice, dgSumByTabAndTypeAndPrice}) {
        grid->setColumnVisible("PremiumPrice", chosen);
        grid->setColumnVisible("PremiumTotal", chosen);
        if (chosen) {
            grid->setColumnTitle("PremiumPrice", "+ " + range);
            grid->setColumnTitle("PremiumTotal", "Tot. " + range);
        }
    }
    dgSumByTab->setColumnVisible("PremiumTotal", chosen);
    if (chosen)
        dgSumByTab->setColumnTitle("PremiumTotal", "Tot. " + range);

    RecalculateProjectTotals();
    CalculateProjectBOM();
}

// Both changes to the box are made silently, then the handler is called once, so the totals and
// the bill are rebuilt a single time.
void TfmMainForm::btProductSelectionBlankClick() {
    {
        const QSignalBlocker quiet(cbProjectInfoSelectedProductRange);
        cbProjectInfoSelectedProductRange->setCurrentIndex(-1);
        cbProjectInfoSelectedProductRange->setEditText(QString());
    }
    cbProjectInfoSelectedProductRangeChange();
}

void TfmMainForm::btUpdatePricesClick() {
    const QString range = cbProjectInfoSelectedProductRange->currentText();
    // Answering yes opens the list and ends here; the update has to be started again after
    // choosing. Answering no goes on without a range.
    if (range.isEmpty() && cbProjectInfoSelectedProductRange->count() > 0 &&
        AskYesNo("Do you want to select a Product Range ?")) {
        cbProjectInfoSelectedProductRange->setFocus();
        if (cbProjectInfoSelectedProductRange->isVisible())
            cbProjectInfoSelectedProductRange->showPopup();
        return;
    }
    QString question = "Ok to Update Placed Component Prices to current Component Prices ?";
    if (!range.isEmpty())
        question += "\n\nAdjusted to Product Range: " + range;
    if (!AskYesNo(question))
        return;

    PriceUpdateInput in;
    in.markupText = edProjectMarkup->text();
    in.clearSpecialPrices = AskYesNo("Overwrite Special Prices ?");
    // The range is captured by value, so one update prices each type against the range that was
    // confirmed in the question.
    in.premium = [this, range](int type) {
        return Currency::fromDouble(GetProductRangePremium(type, range));
    };

    PriceUpdateResult result;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ShowWaitMessage("Updating Component Prices", "Show");
        {
            // The flag covers just the update itself and ends with this block, before the totals
            // are recalculated.
            const BusyFlag busy(btUpdatePrices->Tag);
            result = updatePlacedComponentPrices(in, *this);
        }
        // A refused update changed nothing, so there is nothing to total again.
        if (result.ok)
            RecalculateProjectTotals();
        QApplication::restoreOverrideCursor();
        ShowWaitMessage(QString(), "Hide");
    }

    // A run that overwrote one special price but updated 0 prices still lands in the last branch,
    // which marks the project as changed and writes the notice. A refused or empty run does
    // neither.
    if (!result.ok) {
        Dialogs::message(MsgKind::Error, result.error, mbOK);
    } else if (result.updatedPrices == 0 && result.overwrittenSpecialPrices == 0) {
        ShowMessage("All prices were up to date");
    } else {
        ShowMessage("Prices Updated : " + QString::number(result.updatedPrices) +
                    "\n\nIncluding Special Prices Overwritten : " +
                    QString::number(result.overwrittenSpecialPrices));
        RegisterProjectDataChange(100);
        lbProjectPriceAdjustmentNotice->setText(priceUpdateNotice(range, currentDateTime()));
    }
    // Puts the component table back on the type held in the selection panel's Tag, whatever the
    // result was.
    vtComponents->locate("ComponentTypeID", plSelectedComponent->Tag);
}
