// The rules behind the additional items, order and certificate pages: pick lists, the designated
// tax text, memo line limits, supplier product matches, order cell texts and the fill texts.
#include "catalogue/catalogue_tables.h"
#include "costing/additional_items.h"
#include "costing/certificate_fill.h"
#include "costing/order_options.h"
#include "costing_tables.h"

#include <gtest/gtest.h>

namespace {

// Checks the rule functions behind the costing pages with literal inputs and expected outputs,
// without opening a window. Text rules get plain strings. The pick list and match rules read
// VirtualTable rows that the tests append in memory, through CostingTables or a supplier price
// table defined on the spot. Where a rule has to sort or look past a filter, the test also checks
// that the caller's index or filter is still in place afterwards.
TEST(AdditionalItemRules, TheDesignatedTextIsAddedOnceAndOnlyWhenItFits) {
    struct Case {
        const char* name;
        QString description;
        QString designated;
        DesignatedTextResult result;
        QString after;
    } cases[] = {
        {"added after a blank", "Travel", "GST Free", DesignatedTextResult::Added,
         "Travel GST Free"},
        {"already there in other capitals", "Travel gst free", "GST Free",
         DesignatedTextResult::AlreadyAdded, "Travel gst free"},
        {"exactly 50 characters", QString(41, 'x'), "GST Free", DesignatedTextResult::Added,
         QString(41, 'x') + " GST Free"},
        {"51 characters", QString(42, 'x'), "GST Free", DesignatedTextResult::NoSpace,
         QString(42, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The function edits the text it is given, so each row works on a copy. The refused rows
        // expect that copy back unchanged.
        QString description = c.description;
        // The joining blank counts towards the limit: 41 characters, the blank and the 8 of "GST
        // Free" make 50 and fit, while 42 make 51 and are refused.
        EXPECT_EQ(addDesignatedText(description, c.designated), c.result);
        EXPECT_EQ(description, c.after);
    }
}

TEST(AdditionalItemRules, LinesAreCountedAsTheMemoShowsThem) {
    // An empty text has no line at all, so even a limit of zero is not exceeded.
    EXPECT_FALSE(moreLinesThan("", 0));
    EXPECT_FALSE(moreLinesThan("a\nb", 2));
    EXPECT_FALSE(moreLinesThan("a\nb\n", 2)); // a last line break starts no line
    EXPECT_TRUE(moreLinesThan("a\nb\nc", 2));
    EXPECT_TRUE(moreLinesThan("a\n\n\n", 2)); // empty lines count
}

TEST(AdditionalItemRules, PickListsOfComponentsCostItemsAndSupplierCodes) {
    CostingTables t;
    t.addType(10, "Fan", "Power");
    t.addType(20, "Downlight", "Lights");
    // This type is the one given a "0", and the pick list below leaves it out.
    t.addType(30, "Hidden", "Lights", "0");
    // The index puts type 10, Power, first, yet the list must come out in the order of its texts
    // with Lights first. The index is checked again afterwards because the caller's order has to
    // survive the call.
    t.components.setIndexFieldNames("ComponentTypeID");
    EXPECT_EQ(componentPickList(t.components), (QStringList{"Lights : Downlight", "Power : Fan"}));
    EXPECT_EQ(t.components.indexFieldNames(), "ComponentTypeID");

    t.addItem("TPS25", "TPS 2.5mm", "Cable", "m", 1, 0);
    t.addItem("GPO", "Socket", "Fittings", "each", 1, 0);
    // Size and membership are checked apart, so the order of the cost items is left open here.
    EXPECT_EQ(costItemPickList(t.subComponents).size(), 2);
    EXPECT_TRUE(costItemPickList(t.subComponents).contains("TPS25 : TPS 2.5mm"));

    VirtualTable prices;
    defineSubComponentPricesTable(prices);
    for (auto [supplier, code] : {std::pair{"ACME", "P1"}, std::pair{"BOLT", "Q1"}}) {
        prices.append();
        prices.setValue("Supplier", supplier);
        prices.setValue("ProductCode", code);
        prices.setValue("ProductDescription", QString("Item ") + code);
        prices.post();
    }
    EXPECT_EQ(supplierCodePickList(prices, "BOLT"), QStringList{"Q1 : Item Q1"});
    // The supplier must match in its exact capitals; "bolt" finds nothing of BOLT.
    EXPECT_TRUE(supplierCodePickList(prices, "bolt").isEmpty());
}

class SupplierMatches : public ::testing::Test {
protected:
    void SetUp() override { defineSubComponentPricesTable(prices); }
    // Rows are appended in the order of the calls, and the run counted below depends on that
    // order. A "<" marks the selected product.
    void match(const char* supplier, const char* code, const char* item, const char* selected) {
        prices.append();
        prices.setValue("Supplier", supplier);
        prices.setValue("ProductCode", code);
        prices.setValue("SubComponentID", item);
        prices.setValue("ProductDescription", QString("Item ") + code);
        prices.setValue("Selected", selected);
        prices.post();
    }
    VirtualTable prices;
};

TEST_F(SupplierMatches, TheRunAfterTheFirstMatchIsCountedWithItsSelection) {
    match("ACME", "P1", "GPO", "");
    match("ACME", "P2", "GPO", "<");
    match("ACME", "P3", "TPS25", "<");
    match("ACME", "P4", "GPO", ""); // after another item: not in the run
    match("BOLT", "Q1", "GPO", "<");
    // P1 starts the run, P2 extends it and gives the selection, and P3 ends it by belonging to
    // another item. That leaves a count of 2.
    const ProductMatches gpo = productMatches(prices, "ACME", "GPO");
    EXPECT_EQ(gpo.count, 2);
    EXPECT_EQ(gpo.selected, "P2 : Item P2");
    EXPECT_EQ(gpo.entries, (QStringList{"P1 : Item P1", "P2 : Item P2"}));
    const ProductMatches none = productMatches(prices, "ACME", "RCD");
    EXPECT_EQ(none.count, 0);
    EXPECT_TRUE(none.selected.isEmpty());

    // The filter hides the ACME rows, yet both suppliers must be listed. Afterwards the filter
    // must be on again, with the single BOLT row in view.
    prices.setFilter("Supplier='BOLT'");
    prices.setFiltered(true);
    EXPECT_EQ(suppliersWithMatches(prices), (QStringList{"ACME", "BOLT"}));
    EXPECT_TRUE(prices.filtered());
    EXPECT_EQ(prices.recordCount(), 1);
}

TEST(OrderCells, TextsByColumnTitle) {
    struct Case {
        const char* title;
        QString kind;
        bool drawn;
        QString text;
        int pointSize;
        bool right;
    } cases[] = {
        {"Item ID", "C", true, "TPS25", 10, false},
        {"Category", "C", true, "Cable", 10, false},
        {"Description", "C", true, "TPS 2.5mm", 10, false},
        {"Qty", "C", true, "2.5", 10, true},
        {"Unit", "C", true, "m", 10, true},
        {"Order Comments (90 characters max)", "C", true, "Bring 100m", 12, false},
        {"Options", "C", false, "", 10, false},
        {"Category", "", false, "", 10, false}, // a blank row keeps the default drawing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The same row values go in for each title, so the title and the kind alone decide which
        // text comes out and how it is drawn.
        const OrderCellText cell =
            orderCellText(c.title, c.kind, "TPS25", "Cable", "TPS 2.5mm", 2.5, "m", "Bring 100m");
        EXPECT_EQ(cell.drawn, c.drawn);
        // For a cell left to the default drawing, the other fields carry no promise and are not
        // compared.
        if (!c.drawn)
            continue;
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.pointSize, c.pointSize);
        EXPECT_EQ(cell.rightAligned, c.right);
    }
}

TEST(CertificateFill, TextsFromTheClientAndCompanyDetails) {
    EXPECT_EQ(joinedAddress("", "", ""), "");
    // An empty middle part keeps its separator, which is why two blanks stand before Nelson.
    EXPECT_EQ(joinedAddress("12 Main Rd", "", "Nelson"), "12 Main Rd  Nelson");
    EXPECT_EQ(contactNameLine("Jones Ltd", ""), "Jones Ltd");
    EXPECT_EQ(contactNameLine("Jones Ltd", "Ann"), "Jones Ltd (Ann)");
    // The parts are joined by two blanks each, also when they are empty, so a lone e-mail address
    // starts after four.
    EXPECT_EQ(phoneAndEmail("", "", "jo@example.com"), "    jo@example.com");
    EXPECT_EQ(phoneAndEmail("03 1", "027 2", "jo@x.nz"), "03 1  027 2  jo@x.nz");
    // The fields are separated by tabs, with one more after the last. The three address parts are
    // joined by commas, so an empty second part shows as two commas together.
    EXPECT_EQ(pdfFillText("Jo", "Sparks", "1 Rd", "", "Nelson"),
              "Jo\tBuilding Consent\tSparks\tSparky Rego\tPerformance Standard Text\tLegal "
              "Description\t1 Rd,,Nelson\t");
}

} // namespace
