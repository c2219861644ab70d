// The supplier price matches as functions over the tables: matching, the choice used for pricing,
// removal, the buy price copy and the price import with its report.
#include "catalogue/catalogue_tables.h"
#include "catalogue/supplier_prices.h"
#include "common/number_text.h"
#include "common/text_file.h"
#include "platform/table/table_field.h"
#include "support/golden_file.h"
#include "support/project_data_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Rows are initialised by position, so the field order here is the column order of each braced row
// in the tests. Price stays as text until addMatch parses it, and selected is either "<" for the
// chosen match or an empty string.
struct Match {
    const char* supplier;
    const char* code;
    const char* viewCode;
    const char* costItem;
    const char* price;
    const char* description;
    const char* selected;
};

// Each test gets a new price table and project data, so no test depends on the rows another one
// left. The helpers only append; filtering and positioning are left to the tests.
class SupplierPrices : public ::testing::Test {
protected:
    // The columns have to exist before addMatch can set values by field name.
    void SetUp() override { defineSubComponentPricesTable(prices); }
    // Writes one match as a complete append and post. The view code goes into both ID columns, and
    // the posted record is left for the caller to move away from or filter.
    void addMatch(const Match& m) {
        prices.append();
        prices.setValue("SubComponentID", m.viewCode);
        prices.setValue("SubComponentIDView", m.viewCode);
        prices.setValue("SubComponentDescription", m.costItem);
        prices.setValue("Supplier", m.supplier);
        prices.setValue("ProductCode", m.code);
        prices.setValue("ProductDescription", m.description);
        prices.setValue("Units", "each");
        Currency c;
        EXPECT_TRUE(TryStrToCurr(m.price, c));
        prices.fieldByName("BuyPrice").setAsCurrency(c);
        // The "*" marks a price that no import has stamped, so a test can tell an untouched match
        // from an updated one.
        prices.setValue("LastPriceUpdate", "*");
        prices.setValue("Selected", m.selected);
        prices.post();
    }
    // The one code fills both the ID and the view ID, which lets a match with the same viewCode
    // find this item.
    void addItem(const QString& code, const char* cost = "0") {
        items.append();
        items.setValue("SubComponentID", code);
        items.setValue("SubComponentIDView", code);
        items.setValue("SubComponentDesc", "Item " + code);
        Currency c;
        EXPECT_TRUE(TryStrToCurr(cost, c));
        items.fieldByName("SubComponentUnitCost").setAsCurrency(c);
        items.post();
    }
    // The matches of the fixture price list: five of supplier SUP, one of another supplier
    // with a product code SUP also has.
    void addImportMatches() {
        // P100 is sold by two suppliers, so a lookup needs the supplier as well as the code. P200
        // is matched to both CI2 and CI6, so one line of a price file can update two matches. P300
        // starts at a zero price, the case where a percentage has nothing to divide by.
        const Match matches[] = {
            {"SUP", "P100", "CI1", "Cable 2.5", "10.00", "Cable", "<"},
            {"SUP", "P200", "CI2", "Switch", "3", "Switch", "<"},
            {"OTH", "P100", "CI1", "Cable 2.5", "11", "Other cable", ""},
            {"SUP", "P300", "CI3", "Socket", "0", "Socket", "<"},
            {"SUP", "P400", "CI4", "Box", "2.25", "Box shallow", "<"},
            {"SUP", "P500", "CI5", "Deep box", "7", "Old box", "<"},
            {"SUP", "P200", "CI6", "Switch spare", "3", "Switch", "<"},
        };
        for (const Match& m : matches)
            addMatch(m);
        // The cable is sold by the metre.
        ASSERT_TRUE(prices.locate("Supplier;ProductCode", QVariantList{"SUP", "P100"}));
        // Works on the record that locate has just made current; addMatch gave it the unit "each"
        // like the others.
        prices.edit();
        prices.setValue("Units", "m");
        prices.post();
    }
    // Returns the raw bytes, so encoding and line ends reach the code under test unchanged. The
    // open is checked with EXPECT because a GoogleTest ASSERT cannot be used in a function that
    // returns a value; a missing file fails the test and gives empty bytes.
    QByteArray fixture(const QString& name) {
        QFile f(QStringLiteral(QV_FIXTURES_DIR) + "/catalogue/supplier/" + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }
    // Builds the bytes a report file is compared with: Windows-1252 text and CR LF after every
    // line, the last one included.
    static QByteArray joined(const QStringList& lines) {
        QByteArray bytes;
        for (const QString& l : lines)
            bytes += toWindows1252(l) + "\r\n";
        return bytes;
    }

    VirtualTable prices{"vtSubComponentPrices"};
    ProjectDataFixture data;
    // A reference into data, so it must stay declared after it: members are constructed in
    // declaration order.
    VirtualTable& items = *data.vtSubComponents;
};

// These fit the four-field lines the tests build, such as P999,x,each,1, with the product code
// first and the price last.
constexpr ImportColumns FixtureColumns{1, 2, 3, 4};
// The same text importStamp gives for 9:30 on that day, fixed here so that reports and stamps do
// not depend on the clock.
const QString ImportStamp = QStringLiteral("09-30 am 16-12-2026");

} // namespace

// Runs the import in its two steps: planPriceImport works out the updates and the report from the
// file, then applyPriceImport writes them to the table.
TEST_F(SupplierPrices, ImportWritesTheReportAndStampsOnlyThatSuppliersMatches) {
    addImportMatches();
    const PriceImport plan =
        planPriceImport(fixture("prices.csv"), ',', FixtureColumns, "SUP", ImportStamp, prices);
    EXPECT_FALSE(plan.cancelled);
    EXPECT_EQ(plan.read, 6);
    // Updates count matches, not file lines: P100, P300 and P200 twice, once for each of its cost
    // items. P400 and P500 are left out.
    EXPECT_EQ(plan.updates.size(), 4);
    EXPECT_TRUE(sameText(fixture("import_report.csv"), joined(plan.report)));
    // Nothing changes until the report is safely written.
    EXPECT_TRUE(prices.locate("Supplier;ProductCode", QVariantList{"SUP", "P100"}));
    // Reads the record found by the locate above, which still has the mark addMatch gave it.
    EXPECT_EQ(prices.asString("LastPriceUpdate"), "*");

    applyPriceImport(plan, ImportStamp, prices);
    struct Case {
        const char* name;
        const char* supplier;
        const char* code;
        const char* price;
        const char* stamp;
        const char* description;
    };
    const Case cases[] = {
        {"updated", "SUP", "P100", "9.99", "09-30 am 16-12-2026", "Cable 2.5mm TPS"},
        {"quoted product code", "SUP", "P200", "4", "09-30 am 16-12-2026", "Switch 1 gang"},
        {"other supplier untouched", "OTH", "P100", "11", "*", "Other cable"},
        {"not in the file", "SUP", "P400", "2.25", "*", "Box shallow"},
        {"price not a number keeps the old one", "SUP", "P500", "7", "*", "Old box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT stops the test if the record is missing; otherwise the checks below would read
        // whichever record happened to be current.
        ASSERT_TRUE(prices.locate("Supplier;ProductCode", QVariantList{c.supplier, c.code}));
        Currency expected;
        ASSERT_TRUE(TryStrToCurr(c.price, expected));
        // Compared as Currency, so "4" and "4.00" would count as the same price.
        EXPECT_EQ(prices.asCurrency("BuyPrice"), expected);
        EXPECT_EQ(prices.asString("LastPriceUpdate"), c.stamp);
        EXPECT_EQ(prices.asString("ProductDescription"), c.description);
    }

    // Again within the same minute: the matches the first import updated are not "not updated".
    const PriceImport again =
        planPriceImport("P999,x,each,1\r\n", ',', FixtureColumns, "SUP", ImportStamp, prices);
    // P999 matches nothing, so this plan updates no match. The four matches that already carry
    // ImportStamp are left out of the "not updated" section, which leaves P400 and P500 after
    // three other lines.
    EXPECT_EQ(again.report.size(), 5);
    EXPECT_TRUE(again.report.at(3).startsWith("P400,"));
    EXPECT_TRUE(again.report.at(4).startsWith("P500,"));
}

// The separator passed in is used for the report's data lines too, while the section titles keep
// their commas.
TEST_F(SupplierPrices, ATabFileGivesATabReportWithCommaSectionLines) {
    addImportMatches();
    QByteArray tdv = fixture("prices.csv");
    tdv.replace(',', '\t');
    const PriceImport plan = planPriceImport(tdv, '\t', FixtureColumns, "SUP", ImportStamp, prices);
    QByteArray expected = fixture("import_report.csv");
    // The order matters: every comma becomes a tab first, then the two section lines are turned
    // back. Each has one separator before the title and six after it, which makes eight columns.
    expected.replace(',', '\t');
    expected.replace("\tITEMS UPDATED\t\t\t\t\t\t", ",ITEMS UPDATED,,,,,,");
    expected.replace("\tITEMS NOT UPDATED\t\t\t\t\t\t", ",ITEMS NOT UPDATED,,,,,,");
    EXPECT_TRUE(sameText(expected, joined(plan.report)));
}

// The progress callback cancels by returning false. Each line of the file would match SUP P100, so
// the empty update list comes from the cancel and not from a lack of matches.
TEST_F(SupplierPrices, CancelledImportPlansNothing) {
    addImportMatches();
    QByteArray big;
    for (int i = 0; i < 10000; ++i)
        big += "P100,Cable,m,1\r\n";
    const PriceImport plan = planPriceImport(big, ',', FixtureColumns, "SUP", ImportStamp, prices,
                                             [](qint64, qint64) { return false; });
    EXPECT_TRUE(plan.cancelled);
    EXPECT_TRUE(plan.updates.isEmpty());
}

// Rounds towards minus infinity, not towards zero. From 10.00 to 9.99 is -0.1 percent and gives
// -1, where truncation would give 0; from 3 to 4 is 33.3 and gives 33. A stored price of zero
// gives 0 instead of a division by zero.
TEST_F(SupplierPrices, PercentChangeIsTheWholeNumberBelow) {
    struct Case {
        const char* name;
        const char* stored;
        const char* updated;
        qint64 percent;
    };
    const Case cases[] = {
        {"small fall", "10.00", "9.99", -1}, {"a third up", "3", "4", 33},
        {"nothing stored", "0", "5", 0},     {"same", "2.5", "2.5", 0},
        {"halved", "8", "4", -50},           {"doubled", "0.01", "0.02", 100},
        {"to nothing", "12.34", "0", -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Currency stored, updated;
        ASSERT_TRUE(TryStrToCurr(c.stored, stored));
        ASSERT_TRUE(TryStrToCurr(c.updated, updated));
        EXPECT_EQ(percentChange(stored, updated), c.percent);
    }
}

// The stamp uses a 12-hour clock and drops the seconds, so 9:30:15 becomes 09-30 am and 21:05
// becomes 09-05 pm. It has hyphens because it becomes part of a file name, where Windows does not
// allow colons.
TEST_F(SupplierPrices, StampAndReportNames) {
    const QDateTime morning(QDate(2026, 12, 16), QTime(9, 30, 15));
    const QDateTime evening(QDate(2026, 12, 16), QTime(21, 5));
    EXPECT_EQ(importStamp(morning), "09-30 am 16-12-2026");
    EXPECT_EQ(importStamp(evening), "09-05 pm 16-12-2026");
    EXPECT_EQ(importReportFileName("SUP", false, "Ann", ImportStamp, "list.csv"),
              "SUP Data Import Report 09-30 am 16-12-2026.CSV");
    // The user's name appears only when the flag is true, and the extension is the data file's own
    // in capitals. In the next check slashes, backslashes and colons are dropped but dots stay, so
    // "..\\S/U:P" becomes "..SUP".
    EXPECT_EQ(importReportFileName("SUP", true, "Ann", ImportStamp, "list.tdv"),
              "SUP Data Import Report Ann 09-30 am 16-12-2026.TDV");
    // Typed names cannot lead the report out of the data file's folder.
    EXPECT_EQ(importReportFileName("..\\S/U:P", true, "..\\..\\Ann", ImportStamp, "list.csv"),
              "..SUP Data Import Report ....Ann 09-30 am 16-12-2026.CSV");
    // The line holds the report name without folder or extension, the supplier, the full path, a 1
    // and then the eight column headings of the report.
    EXPECT_EQ(
        reportCatalogueLine("C:\\Data\\SUP Data Import Report 09-30 am 16-12-2026.CSV", "SUP"),
        "SUP Data Import Report 09-30 am 16-12-2026,SUP,C:\\Data\\SUP Data Import Report "
        "09-30 am 16-12-2026.CSV,1,Product Code,Description,Unit,Previous Price,Updated "
        "Price,% Change,Cost Item,Description");
}

TEST_F(SupplierPrices, PricesReadWithAPointWhateverTheLocale) {
    // Takes a copy of the current default, which is process-wide and would otherwise stay German
    // for later tests. The checks below use EXPECT, so a failure still reaches the line that
    // restores it.
    const QLocale was;
    QLocale::setDefault(QLocale(QLocale::German));
    Currency price;
    EXPECT_TRUE(readSupplierPrice("12.50", price));
    // Currency counts in ten-thousandths, so 12.50 is 125000 units.
    EXPECT_EQ(price, Currency::fromUnits(125000));
    EXPECT_FALSE(readSupplierPrice("12,50", price));
    EXPECT_FALSE(readSupplierPrice("n/a", price));
    QLocale::setDefault(was);
}

TEST_F(SupplierPrices, MatchesFromTheFileAndByHand) {
    const CostItemRef item{"ID1", "CI1", "Cable"};
    // The filter comes first: the append functions work on the matches visible for this cost item.
    filterMatchesOnCostItem(prices, item.viewCode);
    EXPECT_EQ(appendDataFileMatch(prices, item, "SUP", {"P1", "Cable, grey", "m", "2.5"}),
              QString());
    // The first match of a cost item is selected at once. An empty return string means the match
    // was added, and the comma in the description has become a space, which leaves two spaces
    // before "grey".
    EXPECT_EQ(prices.asString("Selected"), "<");
    EXPECT_EQ(prices.asString("ProductDescription"), "Cable  grey");
    EXPECT_EQ(prices.asString("LastPriceUpdate"), "*");
    EXPECT_EQ(prices.asCurrency("BuyPrice"), Currency::fromUnits(25000));
    // The same product from another supplier is refused; a second product is not selected.
    EXPECT_EQ(appendDataFileMatch(prices, item, "OTH", {"P1", "x", "m", "1"}),
              "Data Item : P1 already matched");
    // A price that cannot be read does not refuse the match; it is stored with a price of zero.
    EXPECT_EQ(appendDataFileMatch(prices, item, "OTH", {"P2", "x", "m", "not a price"}), QString());
    EXPECT_EQ(prices.asString("Selected"), "");
    EXPECT_EQ(prices.asCurrency("BuyPrice"), Currency());
    EXPECT_EQ(prices.recordCount(), 2);
    // A hand record takes the current match's supplier and is not selected.
    EXPECT_TRUE(appendHandMatch(prices, item));
    // The append of P2 left that record current, which is why the supplier is OTH and not SUP.
    EXPECT_EQ(prices.asString("Supplier"), "OTH");
    EXPECT_EQ(prices.asString("Selected"), "");
    EXPECT_EQ(prices.asString("LastPriceUpdate"), "");

    // Another cost item's matches are not seen.
    filterMatchesOnCostItem(prices, "CI'2");
    // The apostrophe in the code checks that a quote character does not break the filter.
    EXPECT_TRUE(prices.isEmpty());
    // False means there was no current match to take a supplier from. The record is still added
    // and, as the first of its cost item, selected.
    EXPECT_FALSE(appendHandMatch(prices, {"ID2", "CI'2", "Quote"}));
    EXPECT_EQ(prices.asString("Selected"), "<");
    EXPECT_EQ(prices.recordCount(), 1);

    EXPECT_EQ(matchButtonCaption("CI1", "P1"), "Match P1 with CI1");
    // A question mark in the product code, or either code empty, gives the placeholder caption.
    EXPECT_EQ(matchButtonCaption("CI1", "P?1"), "Match ... ??");
    EXPECT_EQ(matchButtonCaption("", "P1"), "Match ... ??");
    EXPECT_EQ(matchButtonCaption("CI1", ""), "Match ... ??");
}

TEST_F(SupplierPrices, RemovingAndChoosingTheSelectedMatch) {
    addMatch({"SUP", "A", "CI1", "x", "1", "a", "<"});
    addMatch({"SUP", "B", "CI1", "x", "2", "b", ""});
    addMatch({"SUP", "C", "CI1", "x", "3", "c", ""});
    filterMatchesOnCostItem(prices, "CI1");
    // Record numbers count from 1 within the filtered rows, so this is C.
    prices.setRecNo(3);
    selectCurrentMatch(prices);
    // Joins each visible product code with its mark, so "ABC<" means that C is selected. Rows are
    // read by an index from 0, and the current record stays where it is.
    auto marks = [this] {
        QString s;
        for (int i = 0; i < prices.recordCount(); ++i)
            s += TableField(prices, "ProductCode").textAt(prices, i) +
                 TableField(prices, "Selected").textAt(prices, i);
        return s;
    };
    EXPECT_EQ(marks(), "ABC<");
    EXPECT_EQ(prices.asString("ProductCode"), "C");

    prices.setRecNo(2);
    removeCurrentMatch(prices); // not the selected one: the choice stays
    EXPECT_EQ(marks(), "AC<");
    // With B gone, C has moved up to record 2.
    prices.setRecNo(2);
    removeCurrentMatch(prices); // the selected one: the one now current takes it
    EXPECT_EQ(marks(), "A<");
    // A is current after the last removal; taking the final match leaves no record to pass the
    // mark to.
    removeCurrentMatch(prices);
    EXPECT_TRUE(prices.isEmpty());
}

TEST_F(SupplierPrices, SelectedBuyPricesGoIntoTheCostItems) {
    addItem("CI1", "1");
    addItem("CI2", "2");
    addItem("CI3", "3");
    addMatch({"SUP", "A", "CI1", "x", "10", "a", "<"});
    addMatch({"OTH", "B", "CI1", "x", "20", "b", ""});
    addMatch({"SUP", "C", "CI3", "x", "30", "c", "<"});
    addMatch({"SUP", "D", "CI3", "x", "31", "d", "<"});
    // Puts the items on CI2 and hides every match, as CI2 has none. The copy must therefore look
    // past the filter, and the checks below show that it puts back both the item position and the
    // filter.
    items.setRecNo(2);
    filterMatchesOnCostItem(prices, "CI2");
    int posts = 0;
    // Hooked up after the items are added, so only the posts made by the copy are counted.
    items.AfterPost = [&] { ++posts; };
    const int count = copySelectedBuyPrices(items, prices);
    // Two selected matches of one item: the later one's price, counted twice.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(posts, 3);
    EXPECT_EQ(items.asString("SubComponentIDView"), "CI2");
    EXPECT_EQ(items.Tag, 0);
    EXPECT_TRUE(prices.filtered());
    // CI1 takes the selected 10 and not the unselected 20, CI2 has no match and keeps its 2, and
    // CI3 ends with 31 because D is copied after C.
    const std::pair<const char*, qint64> expected[] = {{"CI1", 10}, {"CI2", 2}, {"CI3", 31}};
    for (auto [code, whole] : expected) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(items.locate("SubComponentIDView", code));
        EXPECT_EQ(items.asCurrency("SubComponentUnitCost"), Currency::fromInt(whole));
    }
    EXPECT_EQ(buyPriceUpdateReport(3, 3, "Quorvantide"),
              "Cost Item Buy Price Update from Supplier Data completed\n\n3 of 3 Cost Items "
              "updated\n\nPlease save these Component updates before exiting Quorvantide");
}
