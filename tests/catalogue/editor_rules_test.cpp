// The component editor's rules as plain functions: configuration codes and their layouts, the
// bill-of-materials recalculation, the symbol list, component links and sample cost items.
#include "catalogue/catalogue_tables.h"
#include "catalogue/component_bom.h"
#include "catalogue/editor_configuration.h"
#include "catalogue/symbol_image_list.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "support/program_folder_fixture.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Sizes shared by the layout tests: a 1600 wide main window with a 220 wide palette. Fields not
// set here keep their defaults, so a test overrides just the ones it is about.
EditorLayoutInput defaults() {
    EditorLayoutInput in;
    in.mainWindowWidth = 1600;
    in.paletteWidth = 220;
    in.clientWidth = 1250;
    return in;
}

} // namespace

// The two supplier cases both start from 600 for the supplier data. S-V gives 600 + 10 + 720 + 10
// = 1340 and a left side 20 narrower, while SPV gives 600 + 20 + 720 + 10 = 1350 and keeps the
// left side at 600.
TEST(EditorConfiguration, CodesGiveTheirPagesAndWidths) {
    struct Case {
        const char* name;
        QString code;
        bool enlarged;
        int clientWidth, leftWidth;
        bool tools;
        EditorLeftPage left;
        // Left empty for the codes with a dash in the middle that show a component page alone, so
        // the comparison also fails if such a layout names a right page.
        std::optional<EditorRightPage> right;
    } cases[] = {
        {"details alone", "C-F", false, 520, 500, false, EditorLeftPage::ComponentDetails, {}},
        {"list alone", "L-F", false, 520, 500, false, EditorLeftPage::ComponentList, {}},
        {"details and list", "CLF", false, 1250, 500, true, EditorLeftPage::ComponentDetails,
         EditorRightPage::ComponentList},
        {"details and calculator", "CCF", false, 1250, 500, true, EditorLeftPage::ComponentDetails,
         EditorRightPage::ComponentCalculator},
        {"palette click from supplier prices", "CPF", false, 1250, 500, true,
         EditorLeftPage::ComponentDetails, EditorRightPage::ComponentList},
        // 1600 - 220 - 720 - 60 = 600 for the supplier data.
        {"supplier data wide", "S-V", false, 1340, 1320, false, EditorLeftPage::SupplierData,
         EditorRightPage::SupplierPrices},
        {"supplier data and prices", "SPV", false, 1350, 600, true, EditorLeftPage::SupplierData,
         EditorRightPage::SupplierPrices},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorLayoutInput in = defaults();
        in.enlarged = c.enlarged;
        const EditorLayout l = editorLayoutFor(c.code, in);
        // Fatal checks, because the next lines dereference the optional width. A failure here ends
        // the whole test, not just this case.
        ASSERT_TRUE(l.known);
        ASSERT_TRUE(l.clientWidth.has_value());
        EXPECT_EQ(*l.clientWidth, c.clientWidth);
        // A missing left width becomes -1, which no case expects, so it is reported as a mismatch
        // instead of being read from an empty optional.
        EXPECT_EQ(l.leftWidth.value_or(-1), c.leftWidth);
        EXPECT_EQ(l.toolsShown, c.tools);
        EXPECT_EQ(l.leftPage, c.left);
        EXPECT_EQ(l.rightPage, c.right);
    }
}

// When enlarged, S-V returns no client width, so the window is left as it is, and the left side is
// 1600 - 20 = 1580. In SPV the left side gets 850 and the prices start at 870; 870 + 720 + 10
// comes to exactly 1600.
TEST(EditorConfiguration, EnlargedSupplierLayoutsKeepTheWindowWidth) {
    EditorLayoutInput in = defaults();
    in.enlarged = true;
    in.clientWidth = 1600;
    const EditorLayout wide = editorLayoutFor("S-V", in);
    EXPECT_FALSE(wide.clientWidth.has_value());
    EXPECT_EQ(wide.leftWidth, 1580);
    const EditorLayout both = editorLayoutFor("SPV", in);
    EXPECT_EQ(both.leftWidth, 1600 - 720 - 30);
    // The prices beside the widened supplier data, not over it.
    EXPECT_EQ(both.rightLeft, 1600 - 720 - 30 + 20);
}

TEST(EditorConfiguration, SupplierDataKeepsTheWidthItsControlsNeedBesideWiderPrices) {
    // A laptop's main window at a larger desktop font: the prices' pages need 880, which leaves
    // the supplier data less than its controls take.
    EditorLayoutInput in = defaults();
    in.mainWindowWidth = 1366;
    in.paletteWidth = 253;
    in.rightTag = 880;
    in.leftLeast = 383;
    // The main window leaves 1366 - 253 - 880 - 60 = 173, below the least width of 383, so 383 is
    // used and the client width grows to 1293 around it.
    const EditorLayout both = editorLayoutFor("SPV", in);
    EXPECT_EQ(both.leftWidth, 383);
    EXPECT_EQ(both.clientWidth, 383 + 20 + 880 + 10);
    EXPECT_EQ(both.rightLeft, 383 + 20);
    EXPECT_EQ(editorLayoutFor("S-V", in).clientWidth, 383 + 10 + 880 + 10);
    // Where the main window leaves more, the supplier data takes it, up to 800.
    in.mainWindowWidth = 1920;
    // This comes to 727, which lies between the least width of 383 and the limit of 800, so
    // neither bound applies.
    EXPECT_EQ(editorLayoutFor("SPV", in).leftWidth, 1920 - 253 - 880 - 60);
}

TEST(EditorConfiguration, UnknownCodeAndIconDesignerPage) {
    EXPECT_FALSE(editorLayoutFor("XYZ", defaults()).known);
    EXPECT_FALSE(editorLayoutFor("", defaults()).known);
    // Without the icon designer its letter leaves the list page chosen by the first letter.
    EXPECT_EQ(editorLayoutFor("CIF", defaults()).rightPage, EditorRightPage::ComponentList);
    EditorLayoutInput in = defaults();
    in.iconDesignerBuilt = true;
    EXPECT_EQ(editorLayoutFor("CIF", in).rightPage, EditorRightPage::IconDesigner);
}

// Each function takes the current three-letter code and returns the next one. The first letter
// chooses the left page and the middle one the right page, with a dash for no right page.
TEST(EditorConfiguration, Transitions) {
    // The button works in steps: the list alone gives way to the details alone, the details alone
    // gain the list beside them, and a calculator on the right is closed with the left page kept.
    // A supplier code gives an empty string.
    EXPECT_EQ(codeAfterShowButton("L-F"), "C-F");
    EXPECT_EQ(codeAfterShowButton("C-F"), "CLF");
    EXPECT_EQ(codeAfterShowButton("CCF"), "C-F");
    EXPECT_EQ(codeAfterShowButton("LCF"), "L-F");
    EXPECT_EQ(codeAfterShowButton("SPV"), "");
    // A palette click always ends with the details on the left here. The middle letter is carried
    // over, so SPV becomes CPF and keeps its P, and LCF becomes CCF.
    EXPECT_EQ(codeAfterPaletteClick("SPV"), "CPF");
    EXPECT_EQ(codeAfterPaletteClick("L-F"), "C-F");
    EXPECT_EQ(codeAfterPaletteClick("LCF"), "CCF");
    EXPECT_EQ(codeAfterSupplierWidth("S-V"), "SPV");
    EXPECT_EQ(codeAfterSupplierWidth("SPV"), "S-V");
    // L-F has no right side, so the calculator passed as the right page has no effect and the dash
    // stays. With LCF below, the right side is in use and its letter is kept.
    EXPECT_EQ(codeAfterLeftPageChange(EditorLeftPage::ComponentDetails, "L-F",
                                      EditorRightPage::ComponentCalculator),
              "C-F");
    EXPECT_EQ(codeAfterLeftPageChange(EditorLeftPage::ComponentDetails, "LCF",
                                      EditorRightPage::ComponentCalculator),
              "CCF");
    EXPECT_EQ(codeAfterLeftPageChange(EditorLeftPage::ComponentList, "CLF",
                                      EditorRightPage::ComponentList),
              "LIF");
}

TEST(EditorConfiguration, RestoreStateReadsBack) {
    // The order is top, left, width, height, with a comma before the first and after the last
    // number. The negative left checks that a sign survives the round trip.
    const QString text = restoreStateText(120, -5, 1250, 640);
    EXPECT_EQ(text, ",120,-5,1250,640,");
    int top = 0, left = 0, w = 0, h = 0;
    ASSERT_TRUE(readRestoreState(text, top, left, w, h));
    EXPECT_EQ(QList<int>({top, left, w, h}), QList<int>({120, -5, 1250, 640}));
    EXPECT_FALSE(readRestoreState(",1,2,x,4,", top, left, w, h));
    // The text before had a readable 1 in first place and failed only at the third number. The top
    // is still 120, so values may be handed out only after all four have been read.
    EXPECT_EQ(top, 120);
}

namespace {

// Builds cost items and bill lines in the project's tables. GoogleTest makes a new fixture object
// for each test, so rows never carry over from one test to the next.
class Bom : public ::testing::Test {
protected:
    // The cost is passed as text and parsed into a Currency, which keeps four decimals exact
    // instead of going through a double. The function must return void, since the fatal assertion
    // inside it does not compile otherwise.
    void costItem(const QString& id, const char* cost, double margin,
                  const QString& range = QString()) {
        costItems.append();
        costItems.setValue("SubComponentID", id);
        costItems.setValue("SubComponentIDView", id);
        costItems.setValue("SubComponentDesc", "Item " + id);
        costItems.setValue("SubComponentUnit", "each");
        Currency c;
        ASSERT_TRUE(TryStrToCurr(cost, c));
        costItems.fieldByName("SubComponentUnitCost").setAsCurrency(c);
        costItems.setValue("SubComponentMarkupPercent", margin);
        costItems.setValue("SubComponentProductRange", range);
        costItems.post();
    }
    // Sets only the type, the cost item and the quantity. Description, unit, range and costs are
    // left for the recalculation to fill, which is what the tests then look at.
    void line(int type, const QString& id, double qty) {
        bom.append();
        bom.setValue("ComponentTypeID", type);
        bom.setValue("SubComponentID", id);
        bom.setValue("Qty", qty);
        bom.post();
    }
    // Walks the rows the table currently shows, so after a recalculation it sees that type's lines
    // only. It leaves the cursor at the end; locate a row again before reading fields.
    QStringList lineIds() {
        QStringList ids;
        for (bom.first(); !bom.eof(); bom.next())
            ids << bom.asString("SubComponentID");
        return ids;
    }
    ProjectDataFixture data;
    // These references bind to tables owned by the fixture above, and members are initialised in
    // the order they are declared, so data has to stay in front of them.
    VirtualTable &costItems = *data.vtSubComponents, &bom = *data.vtSubComponentsBOM;
};

} // namespace

TEST_F(Bom, LineCostsAndTotal) {
    costItem("A", "12.3456", 25);
    costItem("Z", "2", 0);
    line(7, "A", 3);
    line(7, "Z", 2);
    // A line of another type using the same cost item. Its 10 must not reach the total for type 7,
    // nor may the line be counted among the rows shown.
    line(8, "Z", 5);
    const Currency total = recalculateComponentBOM(costItems, bom, 7, QString());
    ASSERT_TRUE(bom.locate("SubComponentID", "A"));
    // Units are ten-thousandths: 3 x 12.3456 = 37.0368 is 370368 units, and a margin of 25 percent
    // makes it 46.2960, or 462960 units.
    EXPECT_EQ(bom.asCurrency("TotalCost"), Currency::fromUnits(370368));
    EXPECT_EQ(bom.asCurrency("MarkedUpCost"), Currency::fromUnits(462960));
    EXPECT_EQ(bom.asString("Description"), "Item A");
    EXPECT_EQ(bom.asString("Unit"), "each");
    // A margin of 0 leaves the cost as it is.
    ASSERT_TRUE(bom.locate("SubComponentID", "Z"));
    EXPECT_EQ(bom.asCurrency("MarkedUpCost"), Currency::fromInt(4));
    EXPECT_EQ(total, Currency::fromUnits(462960 + 40000));
    // The filter shows the type's lines only.
    EXPECT_EQ(bom.recordCount(), 2);
}

TEST_F(Bom, OnlyTheDefaultRangeAndLinesWithoutOneAreSummed) {
    costItem("A", "10", 0, "A");
    costItem("B", "100", 0, "B");
    costItem("N", "1", 0);
    line(7, "A", 1);
    line(7, "B", 1);
    line(7, "N", 1);
    // 10 from range A plus 1 from the item without a range gives 11; the 100 of range B stays out
    // of the sum.
    EXPECT_EQ(recalculateComponentBOM(costItems, bom, 7, "A"), Currency::fromInt(11));
    // The line of range B is still shown and priced.
    ASSERT_TRUE(bom.locate("SubComponentID", "B"));
    EXPECT_EQ(bom.asCurrency("MarkedUpCost"), Currency::fromInt(100));
    EXPECT_EQ(bom.asString("ProductRange"), "B");
}

// Two deleted items stand next to each other and one stands last. Deleting a row brings the next
// one under the cursor, so a loop that also steps on would pass over gone2. The total is 1 + 2 x 5
// = 11.
TEST_F(Bom, LinesOfDeletedCostItemsGoAndTheNextIsStillCounted) {
    costItem("A", "1", 0);
    costItem("D", "5", 0);
    line(7, "A", 1);
    line(7, "gone1", 1);
    line(7, "gone2", 1);
    line(7, "D", 2);
    line(7, "gone3", 1);
    EXPECT_EQ(recalculateComponentBOM(costItems, bom, 7, QString()), Currency::fromInt(11));
    EXPECT_EQ(lineIds(), (QStringList{"A", "D"}));
}

TEST_F(Bom, AllTypesInOnePassMatchOneByOne) {
    costItem("A", "3.5", 10);
    costItem("B", "0.25", 50, "X");
    line(1, "A", 2);
    line(2, "B", 4);
    line(2, "A", 1);
    line(3, "gone", 1);
    // The pass over all types runs before the single calls, because those filter the table and
    // remove lines, and its results are kept in the hash for comparison.
    const QHash<int, Currency> all = recalculateAllComponentBOMs(costItems, bom, "X");
    EXPECT_EQ(all.value(1), recalculateComponentBOM(costItems, bom, 1, "X"));
    EXPECT_EQ(all.value(2), recalculateComponentBOM(costItems, bom, 2, "X"));
    // Item A gives 3.5 plus 10 percent = 3.85, and item B gives 4 x 0.25 = 1 plus 50 percent =
    // 1.50; B counts because its range X is the default here.
    EXPECT_EQ(all.value(2), Currency::fromUnits(38500 + 15000));
    // Asks for the key itself, since value() would return a default Currency for a missing type. A
    // type whose only line lost its cost item gets no entry.
    EXPECT_FALSE(all.contains(3));
}

TEST_F(Bom, AppendedLineCopiesTheCostItem) {
    costItem("A", "12.3456", 25);
    // Copies from the cost item row the cursor is on, here the one just posted. The new line has a
    // quantity of 1 and is priced at once: 12.3456 plus 25 percent = 15.4320.
    appendBOMLine(bom, 9, costItems);
    EXPECT_EQ(bom.asInteger("ComponentTypeID"), 9);
    EXPECT_EQ(bom.asString("SubComponentIDView"), "A");
    EXPECT_EQ(bom.asFloat("Qty"), 1.0);
    EXPECT_EQ(bom.asCurrency("MarkedUpCost"), Currency::fromUnits(154320));
}

// The fields used are the id first, the unit fourth, the cost fifth and the margin sixth. A
// missing margin counts as 0 and fields after the sixth are ignored.
TEST(SampleCostItems, LinesAreReadByPosition) {
    struct Case {
        const char* name;
        QString line;
        bool ok;
        QString id, unit;
        qint64 cost;
        double margin;
    } cases[] = {
        {"five fields", "C1,Cable,CABLE,m,1.25", true, "C1", "m", 12500, 0},
        {"six fields", "C2,Clip,SUNDRIES,each,0.5,20,extra", true, "C2", "each", 5000, 20},
        {"cost not a number", "C3,Bad,X,each,abc,1", false, "C3", "each", 0, 0},
        {"margin not a number", "C4,Bad,X,each,1,ten", false, "C4", "each", 10000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SampleCostItem item = parseSampleCostItemLine(c.line);
        EXPECT_EQ(item.ok, c.ok);
        EXPECT_EQ(item.id, c.id);
        EXPECT_EQ(item.unit, c.unit);
        // A rejected line still has to give its id and unit, checked above, but its cost and
        // margin are left unchecked, so those columns mean nothing in the failing cases.
        if (c.ok) {
            EXPECT_EQ(item.unitCost, Currency::fromUnits(c.cost));
            EXPECT_EQ(item.margin, c.margin);
        }
    }
}

// The scheme alone is not enough: a web link also needs a host and a mail link an address, as the
// last two cases show.
TEST(ComponentLinks, OnlyWebAndMailAddressesOpen) {
    struct Case {
        const char* name;
        QString link;
        bool opens;
    } cases[] = {{"web", "https://example.com/lights", true},
                 {"plain web", "http://example.com", true},
                 {"mail", "mailto:sales@example.com", true},
                 {"local file", "file:///etc/passwd", false},
                 {"program", "/usr/bin/xterm", false},
                 {"script", "javascript:alert(1)", false},
                 {"no host", "http://", false},
                 {"empty mail", "mailto:", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isOpenableComponentLink(c.link), c.opens);
    }
}

// Query names are compared after percent-decoding and without regard to case, so %61ttach counts
// as attach. Other items keep their order and encoding, and the question mark goes when nothing is
// left behind it.
TEST(ComponentLinks, AMailLinkGoesOutWithoutAttachments) {
    struct Case {
        const char* name;
        QString link;
        QString opened;
    } cases[] = {
        {"plain mail", "mailto:sales@example.com", "mailto:sales@example.com"},
        {"subject kept", "mailto:a@example.com?subject=Quote%20please",
         "mailto:a@example.com?subject=Quote%20please"},
        {"attach dropped", "mailto:a@example.com?attach=/etc/passwd", "mailto:a@example.com"},
        {"any case, encoded", "mailto:a@example.com?ATTACHMENT=x&%61ttach=y&body=b",
         "mailto:a@example.com?body=b"},
        {"web link unchanged", "https://example.com/?attach=x", "https://example.com/?attach=x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fully encoded text keeps %20 as written; the default form of toString would show it as a
        // space and the subject case would not match.
        EXPECT_EQ(componentLinkToOpen(c.link).toString(QUrl::FullyEncoded), c.opened);
    }
}

namespace {

// TEST_F takes the suite's name from the fixture class, so this empty class gives the tests their
// own name on top of the shared program folder.
class SymbolImageList : public ProgramFolderFixture {};

} // namespace

TEST_F(SymbolImageList, ListSkipsReservedNamesAndNeedsTheBaseFile) {
    QDir().mkpath(pathOf("Images"));
    for (const char* file : {"Image.bmp", "Checked.bmp", "Default Component Image.bmp",
                             "Switch.bmp", "Switch.old.bmp", "Lamp.old.bmp", "Socket.bmp"})
        ASSERT_TRUE(writeFile(QString("Images/") + file, "BM"));
    // The folder is passed with a backslash though it was created without one. Switch.old.bmp adds
    // no entry of its own, Lamp.old.bmp has no Lamp.bmp and so gives none, and the names come back
    // sorted.
    EXPECT_EQ(symbolImageNames("Images\\"), (QStringList{"Socket", "Switch"}));
}

// The default image has just one user here, type 1003, and still may not be deleted, so counting
// the users is not sufficient. An empty file name is never free either.
TEST(SymbolFileUse, DeletedOnlyWhenNoOtherTypeUsesIt) {
    ProjectDataFixture data;
    VirtualTable& components = *data.vtComponents;
    auto add = [&](int id, const QString& glyph) {
        test_rows::add(components, test_rows::Type{.ComponentTypeID = id, .GlyphImageFile = glyph});
    };
    add(1000, "Shared.bmp");
    add(1001, "Shared.bmp");
    add(1002, "Own.bmp");
    add(1003, DefaultComponentImageFile);
    struct Case {
        const char* name;
        int type;
        bool free;
    } cases[] = {{"shared", 1000, false}, {"own", 1002, true}, {"default", 1003, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name passed below is read from the current row, so the cursor must be on the
        // type being deleted first.
        ASSERT_TRUE(components.locate("ComponentTypeID", c.type));
        EXPECT_EQ(symbolFileFreeAfterDelete(components, components.asString("GlyphImageFile")),
                  c.free);
    }
    EXPECT_FALSE(symbolFileFreeAfterDelete(components, QString()));
}
