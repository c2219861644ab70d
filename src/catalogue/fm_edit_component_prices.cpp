// The editor's Matched Supplier Prices page: the current cost item's matches, a match added by
// hand, removed or chosen for pricing, and the copy of the chosen buy prices into the cost items.
#include "catalogue/fm_edit_component_details.h"

#include "catalogue/fm_sub_component_prices.h"
#include "catalogue/supplier_prices.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/db_grid.h"
#include "platform/widgets/make_control.h"
#include "shell/main_form.h"

#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

VirtualTable* matches() {
    return fmSubComponentPrices ? fmSubComponentPrices->vtSubComponentPrices : nullptr;
}

GridColumn priceColumn(const QString& field, const QString& title, int width, bool readOnly) {
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    c.readOnly = readOnly;
    return c;
}

// Runs a handler on every key pressed in the watched grid.
class KeyWatcher : public QObject {
public:
    KeyWatcher(QObject* parent, std::function<void()> onKey)
        : QObject(parent), onKey_(std::move(onKey)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            onKey_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onKey_;
};

} // namespace

void TfmEditComponentDetails::buildSupplierPricesPage() {
    auto* page = new QVBoxLayout(tsSupplierPrices);
    makeControl(NAMED(plPriceMatches), tsSupplierPrices);
    page->addWidget(plPriceMatches, 1);
    auto* panel = new QVBoxLayout(plPriceMatches);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(makeControl<TLabel>(
        "lbSupplierPricesNote", plPriceMatches,
        "< = Seleted match for pricing   -  Double Click another item to change the selection"));
    makeControl(NAMED(dgSubComponentPrices), plPriceMatches);
    dgSubComponentPrices->verticalHeader()->hide();
    panel->addWidget(dgSubComponentPrices, 1);
    auto* actions = new QHBoxLayout;
    panel->addLayout(actions);
    makeControl(NAMED(dnSubComponentPrices), plPriceMatches);
    dnSubComponentPrices->setShownActions({dnSubComponentPrices->actEdit,
                                           dnSubComponentPrices->actPost,
                                           dnSubComponentPrices->actCancel});
    actions->addWidget(dnSubComponentPrices);
    makeControl(NAMED(btUnMatchPrice), plPriceMatches, "Remove Record");
    btUnMatchPrice->setEnabled(false);
    actions->addWidget(btUnMatchPrice);
    actions->addStretch(1);

    connect(btUnMatchPrice, &QPushButton::clicked, this, [this] { btUnMatchPriceClick(); });
    connect(dgSubComponentPrices, &QAbstractItemView::doubleClicked, this,
            [this] { dgSubComponentPricesDblClick(); });
    dgSubComponentPrices->installEventFilter(
        new KeyWatcher(dgSubComponentPrices, [this] { dgSubComponentPricesKeyDown(); }));
    connect(btAddSupplierPriceRecord, &QPushButton::clicked, this,
            [this] { btAddSupplierPriceRecordClick(); });
    connect(btCostItemCostUpdate, &QPushButton::clicked, this,
            [this] { btCostItemCostUpdateClick(); });
}

void TfmEditComponentDetails::attachSupplierPrices(VirtualTable* prices) {
    dgSubComponentPrices->setTable(prices);
    dgSubComponentPrices->setColumns(
        {priceColumn("Supplier", "Supplier", 80, false),
         priceColumn("ProductCode", "Product Code", 120, false),
         priceColumn("ProductDescription", "Suppliers Description", 250, false),
         priceColumn("Units", "Unit", 50, false), priceColumn("BuyPrice", "Buy Price", 80, false),
         priceColumn("Selected", " ", 30, true)});
    dnSubComponentPrices->setTable(prices);
}

void TfmEditComponentDetails::SupplierPricesUpdated() {
    btUnMatchPrice->setEnabled(true);
}

void TfmEditComponentDetails::btAddSupplierPriceRecordClick() {
    VirtualTable* prices = matches();
    if (!prices || !fmMainForm)
        return;
    const CostItemRef item = currentCostItem(*fmMainForm->vtSubComponents);
    if (item.viewCode.isEmpty())
        return;
    filterMatchesOnCostItem(*prices, item.viewCode);
    const bool supplierTaken = appendHandMatch(*prices, item);
    SupplierPricesUpdated();
    dgSubComponentPrices->setReadOnly(false);
    dgSubComponentPrices->setFocus();
    const int column = supplierTaken ? 1 : 0;
    const QModelIndex at =
        dgSubComponentPrices->model()->index(std::max(0, prices->recNo() - 1), column);
    dgSubComponentPrices->setCurrentIndex(at);
}

void TfmEditComponentDetails::btCostItemCostUpdateClick() {
    VirtualTable* prices = matches();
    if (!prices || !fmMainForm)
        return;
    if (!AskYesNo("COST ITEM BUY PRICE UPDATE from SUPPLIER DATA\n\nThis function will update the "
                  "Buy Price of all\nCost Items from the matching Supplier Product Codes.\n\nOk "
                  "to proceed ?"))
        return;
    VirtualTable* costItems = fmMainForm->vtSubComponents;
    const int count = copySelectedBuyPrices(*costItems, *prices);
    ShowMessage(buyPriceUpdateReport(count, costItems->recordCount(), fmMainForm->SystemName));
    if (count != 0)
        fmMainForm->RecordChangesToComponents();
    costItems->Tag = 0;
    fmSubComponentPrices->UpdateForCurrentCostItem();
}

void TfmEditComponentDetails::btUnMatchPriceClick() {
    VirtualTable* prices = matches();
    if (!prices)
        return;
    removeCurrentMatch(*prices);
    btUnMatchPrice->setEnabled(!prices->isEmpty());
}

void TfmEditComponentDetails::dgSubComponentPricesDblClick() {
    if (VirtualTable* prices = matches())
        selectCurrentMatch(*prices);
}

void TfmEditComponentDetails::dgSubComponentPricesKeyDown() {
    SupplierPricesUpdated();
    VirtualTable* prices = matches();
    dgSubComponentPrices->setReadOnly(!prices || prices->isEmpty());
}
