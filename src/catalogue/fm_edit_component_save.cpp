// Saving the whole component suite from the catalogue tables, and reloading it when the
// catalogue had unsaved changes.
#include "catalogue/catalogue_settings.h"
#include "catalogue/component_suite_file.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_sub_component_prices.h"
#include "catalogue/main_catalogue.h"
#include "common/paths.h"
#include "model/component_types.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QHash>
#include <QList>
#include <QScopedValueRollback>
#include <utility>

namespace {

// Each component type's description by its number.
QHash<int, QString> typeDescriptions(const VirtualTable& components) {
    const TableField description(components, "ComponentDescription");
    return firstRowOfEachType(components,
                              [&](int row) { return description.textAt(components, row); });
}

} // namespace

bool TfmEditComponentDetails::SaveComponentData() {
    TfmMainForm* m = fmMainForm;
    const QString fileName = componentSuiteFileName();
    setUpdatesEnabled(false);

    VirtualTable* const priceMatches = supplierPriceMatches();
    QList<PriceMatchRecode> recodes;
    btBOMRecalculate->Tag = 1;
    m->vtSubComponents->Tag = 1;
    const QStringList lines =
        composeComponentSuite(*m, priceMatches, m->lbCircuitCounterSubs->text(), &recodes);
    btBOMRecalculate->Tag = 0;
    m->vtSubComponents->Tag = 0;

    QString reason;
    if (!writeComponentSuiteFile(fileName, lines, &reason)) {
        Dialogs::message(MsgKind::Information,
                         "Cannot Reset the file : " + nativePath(fileName) + "\n\n" + reason);
        setUpdatesEnabled(true);
        return false;
    }

    // The file is now this user's own: its time is the one a later check compares with, whether
    // or not the suite is read again below.
    m->lbComponentFileDateStamp->setText(m->GetComponentFileDateTime());

    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (cbCostItemCategoryFilter->count() > 0)
        cbCostItemCategoryFilter->setCurrentIndex(0);
    btCopyMarginToSelectedCategory->setEnabled(false);

    // The written matches now name their cost item by its view code, as the next read will.
    if (priceMatches) {
        m->vtSubComponents->Tag = 1;
        applyPriceMatchRecodes(*priceMatches, recodes);
        m->vtSubComponents->Tag = 0;
        priceMatches->Tag = 0;
        if (fmSubComponentPrices)
            fmSubComponentPrices->UpdateForCurrentCostItem();
    }

    if (m->vtComponents->Tag != 0) {
        m->ClearComponentSuite();
        m->LoadComponentSuite();
        // Placed components take the descriptions of their types. The types are read without
        // moving their cursor, and the placed table comes back to the component it stood on.
        VirtualTable* placed = m->vtPlacedComponents;
        if (placed && placed->fieldIndex("ComponentTypeID") >= 0 &&
            placed->fieldIndex("ComponentDescription") >= 0) {
            const QHash<int, QString> descriptions = typeDescriptions(*m->vtComponents);
            if (placed->state() != TableState::Browse)
                placed->post();
            const TablePassScope pass(*placed);
            const TableField typeField(*placed, "ComponentTypeID");
            const TableField descriptionField(*placed, "ComponentDescription");
            QList<std::pair<Bookmark, QString>> renamed;
            for (int row = 0; row < placed->recordCount(); ++row) {
                const auto type = descriptions.constFind(typeField.intAt(*placed, row));
                if (type != descriptions.constEnd() &&
                    descriptionField.textAt(*placed, row) != *type)
                    renamed.append({placed->bookmarkAt(row), *type});
            }
            const QScopedValueRollback busy(m->btFindAProject->Tag, 1);
            for (const auto& [row, description] : renamed) {
                placed->gotoBookmark(row);
                placed->edit();
                placed->setValue("ComponentDescription", description);
                placed->post();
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
