// The supplier prices window's matching: the match state for the current cost item, a match made
// from the current grid row, and the price import with its report.
#include "catalogue/fm_sub_component_prices.h"

#include "catalogue/fm_edit_component_details.h"
#include "common/clock.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "model/project_data.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/string_grid.h"
#include "services/main_window_face.h"
#include "services/settings_face.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

namespace {

// Without project data this gives an empty CostItemRef; UpdateForCurrentCostItem and btMatchClick
// take its empty viewCode to mean that there is no cost item to match.
CostItemRef currentItem() {
    const ProjectData* data = projectData();
    return data ? currentCostItem(*data->vtSubComponents) : CostItemRef{};
}

void setUnMatchEnabled(bool on) {
    if (fmEditComponentDetails && fmEditComponentDetails->btUnMatchPrice)
        fmEditComponentDetails->btUnMatchPrice->setEnabled(on);
}

} // namespace

// Brings the match controls in line with the current cost item and the grid row's product code.
// The un-match button goes off first and comes back only when the filter on the item's viewCode
// leaves at least one match; with an empty viewCode the filter is not touched and the button stays
// off.
void TfmSubComponentPrices::UpdateForCurrentCostItem() {
    const CostItemRef item = currentItem();
    const QString code = lbDataFileItemProductCode->text();
    showMatchCaption();
    btMatch->setEnabled(matchPossible(item.viewCode, code));
    setUnMatchEnabled(false);
    if (!item.viewCode.isEmpty()) {
        filterMatchesOnCostItem(*vtSubComponentPrices, item.viewCode);
        if (!vtSubComponentPrices->isEmpty())
            setUnMatchEnabled(true);
    }
}

// Sets the whole caption first, measures it against the gap up to the import button, and shortens
// only the product code when it does not fit.
void TfmSubComponentPrices::showMatchCaption() {
    const QString code = lbDataFileItemProductCode->text();
    const QString viewCode = currentItem().viewCode;
    const QString whole = matchButtonCaption(viewCode, code);
    const QFontMetrics metrics = btMatch->fontMetrics();
    // The button's frame and margins beside its text, as its size hint has them.
    btMatch->setText(whole);
    // The size hint follows the text just set, so the whole caption must be in place before this
    // line: a hint of 120 pixels for a text of 96 gives a padding of 24.
    const int padding = btMatch->sizeHint().width() - metrics.horizontalAdvance(whole);
    const int spacing =
        std::max(0, btMatch->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    // (The button keeps its least width; a row not laid out yet gives no room to judge.)
    const int room = std::max(btImportProcesFromDataFile->x() - btMatch->x() - spacing,
                              btMatch->minimumWidth()) -
                     padding;
    const bool cut = matchPossible(viewCode, code) && btMatch->isVisible() &&
                     btImportProcesFromDataFile->x() > btMatch->x() &&
                     metrics.horizontalAdvance(whole) > room;
    if (cut) {
        // The code gives way; what it is matched with stays whole.
        const QString with = " with " + viewCode;
        // With the buttons at x 10 and 200, spacing 6, padding 24 and a small minimum width, room
        // is 160; if the words around the code take 100, the code gets 60. When those words alone
        // exceed the room, the code's width is held at 0 instead of going negative.
        const int codeRoom = room - metrics.horizontalAdvance("Match " + with);
        btMatch->setText("Match " +
                         metrics.elidedText(code, Qt::ElideRight, std::max(0, codeRoom)) + with);
    }
    btMatch->setToolTip(cut ? whole : QString());
}

void TfmSubComponentPrices::btMatchClick() {
    if (!CheckValidTitles()) {
        Dialogs::message(MsgKind::Error,
                         missingTitlesMessage(findRequiredColumns(sgWholesaleDataView->titles())));
        return;
    }
    const CostItemRef item = currentItem();
    if (item.viewCode.isEmpty())
        return;
    filterMatchesOnCostItem(*vtSubComponentPrices, item.viewCode);
    // The returned text is the reason for a refusal; an empty one means the match went in, and
    // only then is the un-match button enabled.
    const QString refused =
        appendDataFileMatch(*vtSubComponentPrices, item, supplierCode(), currentDataFileRow());
    if (!refused.isEmpty()) {
        Dialogs::message(MsgKind::Warning, refused);
        return;
    }
    setUnMatchEnabled(true);
}

// Runs in stages: confirm, read the file, plan the updates in memory, write the report, apply the
// plan, then offer the report as a new catalogue entry. A refusal, a cancel or a failure ends the
// run before the next stage.
void TfmSubComponentPrices::btImportProcesFromDataFileClick() {
    if (!CheckValidTitles())
        return;
    const QString dataFile = lbDataFileName->text();
    const QString supplier = supplierCode();
    if (!AskYesNo("IMPORT PRICES from DATA FILE :\n\n" + nativePath(dataFile) +
                  "\n\nfrom Supplier : " + supplier +
                  "\n\nThis process will read the prices\nof Product Codes for "
                  "Supplier : " +
                  supplier +
                  "\nand (optionally) report % changes.\n\nCost Item Buy prices are not "
                  "updated.\n\nOk to proceed ?"))
        return;
    const QChar separator = supplierSeparator(dataFile);
    // One stamp serves the report name, the plan and the applied updates, so all three carry the
    // same time.
    const QString stamp = importStamp(currentDateTime());
    const bool group = groupUser();
    const QString contact = contactPerson();
    const QString reportPath =
        extractFilePath(dataFile) +
        importReportFileName(supplier, group, contact, stamp, extractFileName(dataFile));

    QByteArray bytes;
    QString tooLarge;
    if (!readRegularFile(dataFile, bytes, SupplierFileLimit, &tooLarge)) {
        ShowMessage(tooLarge.isEmpty() ? "Cannot Open the file : " + nativePath(dataFile)
                                       : tooLarge);
        return;
    }

    // Override cursors are stacked, so every path from here must reach the restore below; a cancel
    // or a failed write therefore returns only after it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lbReadStatsLabel->setText("Data Records Read / Updated :");
    plImportStrings->show();
    hideTitleControls();
    const ImportColumns columns{lbDataFileItemProductCode->Tag, lbDataFileItemDescription->Tag,
                                lbDataFileItemUnits->Tag, lbDataFileItemBuyPrice->Tag};
    // Worked out first and written only when the report is on disk: a cancelled or failed
    // import changes no match.
    const PriceImport plan =
        planPriceImport(bytes, separator, columns, supplier, stamp, *vtSubComponentPrices,
                        [this](qint64 done, qint64 total) { return readingProgress(done, total); });
    endReadingProgress();
    QString error;
    // A cancelled plan stops the condition before the write, so no report file is made. The flag
    // is then false too, which is why the cancel is tested first further down and ends quietly
    // instead of showing a file error.
    const bool written =
        !plan.cancelled && writeTextFileAtomically(reportPath, plan.report, &error);
    if (written) {
        applyPriceImport(plan, stamp, *vtSubComponentPrices);
        if (!plan.updates.isEmpty()) {
            const PriceUpdate& last = plan.updates.constLast();
            lbImportDescription->setText(last.description);
            lbImportUnit->setText(last.unit);
        }
        lbReadStatsNumbers->setText(QString::number(plan.read) + " / " +
                                    QString::number(plan.updates.size()));
    }
    plImportStrings->hide();
    plColumnID->show();
    btHideColumn->show();
    QApplication::restoreOverrideCursor();
    UpdateForCurrentCostItem();
    if (plan.cancelled)
        return;
    if (!written) {
        ShowMessage("Cannot create the file : " + nativePath(reportPath));
        return;
    }

    // The prices are already applied here; answering no only leaves the report out of the
    // catalogue.
    if (!AskYesNo("Import of Prices complete :\n\nReport file created : " + nativePath(reportPath) +
                  "\n\nAdd this report to the cataloge and open ?"))
        return;
    const QString catalogue = lbDataSpecFileName->text();
    if (!catalogueCanHoldPath(reportPath)) {
        ShowMessage(catalogueCannotHoldPathMessage(reportPath));
        return;
    }
    if (!appendCatalogueLine(catalogue, reportCatalogueLine(reportPath, supplier))) {
        ShowMessage("Cannot Add to the file : \n\n" + nativePath(catalogue) +
                    "\n\nIs the file open in another application ?");
        return;
    }
    GetDataFileCatalogue();
    // The new line was appended, so it is taken to be the last entry of the reloaded lists. Both
    // boxes must hold the entries in the same order, as one index selects the shown entry and its
    // hidden line.
    const int last = cbDataFileCatalogue->count() - 1;
    cbDataFileCatalogue->setCurrentIndex(last);
    cbDataFileCatalogueContent->setCurrentIndex(last);
    for (TButton* b : {btAddDataFileTypeToCatalogue, btSaveCatalogueChanges,
                       btImportProcesFromDataFile, btUnHide})
        b->setEnabled(false);
    btDeleteCatalogueItem->setEnabled(true);
    const CatalogueEntry entry = parseCatalogueEntry(cbDataFileCatalogueContent->itemText(last));
    edDataFileDescription->setText(entry.description);
    edSupplierID->setText(entry.supplier);
    lbDataFileName->setText(entry.path);
    cbFirstRowAsTitles->setChecked(true);
    cbDataSelectMode->setCurrentText(AllRecordsMode);
    btOpenDataFileClick();
}
