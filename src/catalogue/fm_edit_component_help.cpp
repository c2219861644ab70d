// The editor's help button: two direct topics, or a menu of the topics that fit the pages shown.
#include "catalogue/fm_edit_component_details.h"

#include "platform/widgets/make_control.h"
#include "services/fm_help.h"

namespace {

// When an entry of the help menu is shown.
enum class HelpWhen {
    Always,
    NotSupplierData,       // data page is not Supplier Data
    SupplierData,          // data page Supplier Data
    Calculator,            // tools page Component Calculator, second letter not "-"
    CalculatorOrPrices,    // tools page Calculator or Matched Supplier Prices, letter not "-"
    Prices,                // tools page Matched Supplier Prices, letter not "-"
    SupplierDataAndPrices, // data page Supplier Data and Prices, letter not "-"
};

// One row of the menu table. The name serves twice: buildHelpMenu gives it to the menu item as its
// object name, and preparePuHelpOptions finds the item again by it. It must therefore be unique in
// the table.
struct HelpEntry {
    const char* name;
    QString caption;
    HelpWhen when;
    const char* topic; // empty: a heading, nothing opens
};

// The table is a local static, so its strings are built on the first call and not during program
// start. Building and showing the menu both walk this one list, and its order is the order of the
// menu.
const QVector<HelpEntry>& helpEntries() {
    static const QVector<HelpEntry> entries = {
        {"puComponentCustomisation", "Component Customisation", HelpWhen::NotSupplierData, ""},
        {"puEditingComponentDetails", "Editing Component Details", HelpWhen::NotSupplierData, ""},
        {"puSimplePricingMode", "Simple Pricing Mode", HelpWhen::Always,
         "insights2/#simple-pricing"},
        {"puPriciingCostCalculator",
         QString::fromUtf8("Pricing with Cost Items using the \u201cComponent Calculator\""),
         HelpWhen::Calculator, "insights2/#cost-item-pricing"},
        {"puPricingSuppDataCostItemCompCalc",
         QString::fromUtf8("Pricing with Downloaded Supplier Price Data and Cost Items using the "
                           "\u201cComponent Calculator\""),
         HelpWhen::SupplierData, "insights2/#supplier-data-pricing"},
        {"puAddorEditaCostItem1", "Add or Edit a Cost Item", HelpWhen::Calculator,
         "insights2/#add-edit-cost-item"},
        {"puUseCostCalcBuildPrice",
         QString::fromUtf8(
             "Use the \u201cCost Calculator\u201d to build the Cost/Price of a Component"),
         HelpWhen::Calculator, "insights2/#use-cost-calc"},
        {"puProductRangeiForPriceComparisons",
         QString::fromUtf8(
             "Use the Product Range in the \u201cCost Calculator\u201d for Price Comparisons"),
         HelpWhen::Calculator, ""},
        {"puUpdateComponentPrices", "Update All Component Prices from the Cost Calculator",
         HelpWhen::CalculatorOrPrices, "insights2/#update-comp-prices"},
        {"puCatalogeSuppDataFile", "Catalogue a Supplier's Data File Download",
         HelpWhen::SupplierData, "insights2/#catalogue-download"},
        {"puImportSuppDataFile",
         "Import and Match Supplier's Product Data with Quorvantide Cost Items",
         HelpWhen::SupplierData, "insights2/#import-match"},
        {"puUpdateProductPrices", "Update all Product Prices with the latest Supplier Data",
         HelpWhen::Prices, "insights2/#update-prod-prices"},
        {"puUpdateCostItems", "Update all Cost Items with the latest Supplier Prices",
         HelpWhen::SupplierDataAndPrices, "insights2/#update-cost-item-prices"},
        {"puListOfCostItemsForProject",
         "See a list of the Cost Items quantities required for the project",
         HelpWhen::CalculatorOrPrices, "insights2/#list-cost-item-quant"},
    };
    return entries;
}

// Decides one entry from the two pages now open and the second letter of the configuration code.
// With the code "CIF" the second letter is "I", so twoPages is true and the tools page alone
// decides the Calculator and Prices entries.
bool entryShown(HelpWhen when, EditorLeftPage data, EditorRightPage tools, QChar second) {
    const bool twoPages = second != '-';
    switch (when) {
    case HelpWhen::Always:
        return true;
    case HelpWhen::NotSupplierData:
        return data != EditorLeftPage::SupplierData;
    case HelpWhen::SupplierData:
        return data == EditorLeftPage::SupplierData;
    case HelpWhen::Calculator:
        return tools == EditorRightPage::ComponentCalculator && twoPages;
    case HelpWhen::CalculatorOrPrices:
        return (tools == EditorRightPage::ComponentCalculator ||
                tools == EditorRightPage::SupplierPrices) &&
               twoPages;
    case HelpWhen::Prices:
        return tools == EditorRightPage::SupplierPrices && twoPages;
    case HelpWhen::SupplierDataAndPrices:
        return data == EditorLeftPage::SupplierData && tools == EditorRightPage::SupplierPrices &&
               twoPages;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new HelpWhen value is left out.
    return false;
}

} // namespace

// Creates the items for the whole table, whatever pages are open; preparePuHelpOptions hides the
// unsuitable ones later. It must run before the help button is used, because that code uses
// puHelpOptions without a null check.
void TfmEditComponentDetails::buildHelpMenu() {
    makeControl(NAMED(puHelpOptions), this);
    for (const HelpEntry& entry : helpEntries()) {
        // The menu is the item's parent, which is what lets findChild on puHelpOptions reach it.
        auto* item = makeControl<TMenuItem>(entry.name, puHelpOptions);
        item->setText(entry.caption);
        puHelpOptions->addAction(item);
        // The handler captures this local string by value, since it is gone when the loop moves
        // on.
        const QString topic = QString::fromLatin1(entry.topic);
        // A heading has no topic and gets no handler, so choosing it opens nothing.
        if (!topic.isEmpty())
            connect(item, &QAction::triggered, this, [topic] {
                // Tested when the entry is chosen, not when the menu is built, so the menu may be
                // built before the help window exists.
                if (fmHelp)
                    fmHelp->OpenWebsiteWindow(topic);
            });
    }
}

// Works from the state at the moment of the click, so a change of page or code needs no update of
// the menu.
void TfmEditComponentDetails::preparePuHelpOptions() {
    const QString code = lbWindowConfiguration->text();
    // A code shorter than two letters gives a null character, which differs from "-" and so counts
    // as two pages.
    const QChar second = code.size() > 1 ? code.at(1) : QChar();
    for (const HelpEntry& entry : helpEntries())
        if (auto* item = puHelpOptions->findChild<TMenuItem*>(entry.name))
            item->setVisible(entryShown(entry.when, leftPage(), rightPage(), second));
}

void TfmEditComponentDetails::btHelpClick() {
    // While a component is being added or edited the button skips the menu and opens the matching
    // topic directly.
    if (btHelp->Tag == 1 || btHelp->Tag == 2) {
        if (fmHelp)
            fmHelp->OpenWebsiteWindow(btHelp->Tag == 1 ? "insights/#component-add"
                                                       : "insights/#component-edit");
        return;
    }
    // Values other than 0, 1 and 2 do nothing.
    if (btHelp->Tag != 0)
        return;
    // Visibility is settled before the popup, so the menu opens with the right entries and size.
    preparePuHelpOptions();
    // Opens 10 pixels to the right of the button, level with its top: for a button 80 wide the
    // point is (90, 0) in the button, turned into screen coordinates.
    puHelpOptions->popup(btHelp->mapToGlobal(QPoint(btHelp->width() + 10, 0)));
}
