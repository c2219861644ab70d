// Saving the whole component suite from the catalogue tables, and reloading it when the
// catalogue had unsaved changes.
#include "catalogue/catalogue_settings.h"
#include "catalogue/component_suite_file.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_sub_component_prices.h"
#include "catalogue/main_catalogue.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_pass_scope.h"
#include "shell/main_form.h"

#include <QApplication>

bool TfmEditComponentDetails::SaveComponentData() {
    TfmMainForm* m = fmMainForm;
    const QString fileName = componentSuiteFileName();
    setUpdatesEnabled(false);

    const CatalogueTables tables = mainCatalogueTables();
    QList<PriceMatchRecode> recodes;
    btBOMRecalculate->Tag = 1;
    m->vtSubComponents->Tag = 1;
    const QStringList lines =
        composeComponentSuite(tables, m->lbCircuitCounterSubs->text(), &recodes);
    btBOMRecalculate->Tag = 0;
    m->vtSubComponents->Tag = 0;

    QString reason;
    if (!writeComponentSuiteFile(fileName, lines, &reason)) {
        Dialogs::message(MsgKind::Information,
                         "Cannot Reset the file : " + fileName + "\n\n" + reason);
        setUpdatesEnabled(true);
        return false;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (cbCostItemCategoryFilter->count() > 0)
        cbCostItemCategoryFilter->setCurrentIndex(0);
    btCopyMarginToSelectedCategory->setEnabled(false);

    // The written matches now name their cost item by its view code, as the next read will.
    if (tables.subComponentPrices) {
        m->vtSubComponents->Tag = 1;
        applyPriceMatchRecodes(*tables.subComponentPrices, recodes);
        m->vtSubComponents->Tag = 0;
        tables.subComponentPrices->Tag = 0;
        if (fmSubComponentPrices)
            fmSubComponentPrices->UpdateForCurrentCostItem();
    }

    if (m->vtComponents->Tag != 0) {
        m->ClearComponentSuite();
        m->LoadComponentSuite();
        // Placed components take the descriptions of their types.
        VirtualTable* placed = m->vtPlacedComponents;
        if (placed && placed->fieldIndex("ComponentTypeID") >= 0 &&
            placed->fieldIndex("ComponentDescription") >= 0) {
            const TablePassScope pass(*placed);
            for (placed->first(); !placed->eof(); placed->next()) {
                if (!m->vtComponents->locate("ComponentTypeID",
                                             placed->asInteger("ComponentTypeID")))
                    continue;
                const QString description = m->vtComponents->asString("ComponentDescription");
                if (placed->asString("ComponentDescription") != description) {
                    placed->edit();
                    placed->setValue("ComponentDescription", description);
                    placed->post();
                }
            }
        }
    }
    m->vtComponents->Tag = 0;

    QApplication::restoreOverrideCursor();
    m->btEditComponent->setEnabled(true);
    if (m->plSelectedComponent->Tag == 0) {
        m->btEditComponent->setEnabled(false);
        m->btComponentCalculator->setEnabled(false);
    }
    btComponentEditClose->show();
    if (!m->vtComponents->locate("ComponentTypeID", m->plSelectedComponent->Tag))
        m->vtComponents->first();
    setUpdatesEnabled(true);
    btSaveComponentDataOnExit->setEnabled(false);
    lbHintToReloadComponentSuite->setStyleSheet(QString());
    lbHintToReloadProject->setStyleSheet(QString());
    m->RecalculateProjectTotals();
    return true;
}
