// The data export: sources and items, the comma-separated lines, the profile file, and the data
// export window's profile editing and export.
#include "catalogue/catalogue_tables.h"
#include "common/atomic_file.h"
#include "common/currency.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "documents/data_export_csv.h"
#include "documents/data_export_profiles.h"
#include "documents/data_export_sources.h"
#include "documents/fm_data_export.h"
#include "model/summary_tables.h"
#include "platform/table/virtual_table.h"
#include "services/fm_component_view.h"
#include "services/fm_timed_message.h"
#include "support/csv_records.h"
#include "support/keyboard_walk.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/project_data_fixture.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"
#include "support/typed_text.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <optional>

namespace {

// Checks the data export from its item texts up to the window that edits profiles and writes the
// files. An item reads as a title or text, a column title in brackets and an optional count, and a
// profile is a set of lines with name, source and item separated by commas. The first groups call
// the functions that take items apart, build lines and rewrite profile files. The window tests
// then go the whole way by mouse and keyboard, and they queue the answer to each dialog before the
// click that raises it.
void addCostItem(VirtualTable& t, const QString& id, const QString& description,
                 const QString& category, double cost) {
    t.append();
    t.setValue("SubComponentID", id);
    t.setValue("SubComponentIDView", id);
    t.setValue("SubComponentDesc", description);
    t.setValue("SubComponentCategory", category);
    t.setValue("SubComponentUnit", "m");
    t.setValue("SubComponentUnitCost", QVariant::fromValue(Currency::fromDouble(cost)));
    // The markup is the same for each cost item, so an exported MarkUp% column reads 20 whatever
    // the cost.
    t.setValue("SubComponentMarkupPercent", 20.0);
    t.post();
}

// ------------------------------------------------------------------------------ sources, items

TEST(DataExportSources, EachSourceOffersItsTitledFieldsBeforeTheMarker) {
    // The source numbers are positions in the list of source names. Only fields ahead of the
    // marker that have a title are offered, in the order the user sees them.
    const struct {
        const char* name;
        int source;
        QStringList titles;
    } cases[] = {
        {"component suite", 0, {"Category", "Unique ID", "Description", "Price", "URL"}},
        {"by price",
         1,
         {"Quantity", "Description", "Price", "Marked Up Price", "Marked Up Total", "Comments",
          "Unique ID"}},
        {"by type", 2, {"Description", "Count"}},
        {"cost items", 5, {"ID Code", "Description", "Category", "Unit", "Unit Cost", "MarkUp%"}},
        {"cable by cost code",
         9,
         {"Plan Name", "ID Code", "Description", "Category", "Unit", "Total Length", "Unit Cost",
          "Markup%", "Total Cost", "Margin", "Total Price"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(offeredTitles(c.source), c.titles);
    }
    // The names and the count must grow together, because a source is addressed by its position.
    EXPECT_EQ(dataExportSourceNames().size(), DataSourceCount);
    EXPECT_EQ(dataExportSourceIndex("Cost Item Totals"), 7);
    // The lookup distinguishes capitals: a profile line whose source is spelled differently finds
    // no source and gets -1.
    EXPECT_EQ(dataExportSourceIndex("cost item totals"), -1);
}

TEST(DataExportSources, ATitleNamesTheFieldAtItsPosition) {
    // The same title can lead to different fields, or to none, depending on the source: Category
    // is TabName in source 0 but lies after the marker in source 1. An empty result stands for
    // each kind of miss, including a source number beyond the list, so callers test for empty.
    const struct {
        const char* name;
        int source;
        const char* title;
        const char* field;
    } cases[] = {
        {"category of the suite", 0, "Category", "TabName"},
        {"url after the untitled fields", 0, "URL", "URL"},
        {"quantity", 1, "Quantity", "Count"},
        {"after the marker", 1, "Category", ""},
        {"untitled field", 2, "", ""},
        {"special price", 6, "Special Price", "PriceFlag"},
        {"cable path id", 8, "Cable Path ID", "CablePathID"},
        {"unknown", 5, "Colour", ""},
        {"no such source", 12, "Category", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetTableColumn(c.source, c.title), QString(c.field));
    }
}

TEST(DataExportItems, ItemsTellTheirTitlesAndHowManyColumnsTheyFill) {
    // Whether something follows the last bracket decides the kind of item: nothing makes it a data
    // field with one column, a count makes it a text. A count that is no number reads as 1, a
    // negative one as 0, and a huge one is held at MaxRepeatCount. A bare title has no brackets
    // yet and is not taken for a data field.
    const struct {
        const char* name;
        const char* item;
        bool dataField;
        const char* title;
        const char* column;
        int columns;
    } cases[] = {
        {"data field", "Unit Cost[Cost]", true, "Unit Cost", "Cost", 1},
        {"text three times", "INV[Type]3", false, "INV", "Type", 3},
        {"empty text three times", "[Blank]3", false, "", "Blank", 3},
        {"count of zero", "X[Y]0", false, "X", "Y", 0},
        {"negative count", "X[Y]-2", false, "X", "Y", 0},
        {"count that is no number", "X[Y]two", false, "X", "Y", 1},
        {"huge count", "X[Y]99999999999", false, "X", "Y", MaxRepeatCount},
        {"bare title", "Description", false, "Description", "", 1},
        // Forms files hold from before brackets could be kept read as they always did.
        {"text holding ]", "a]b[T]2", false, "a]b", "T", 2},
        {"column title opening with [", "a[[T]1", false, "a", "[T", 1},
        {"text holding a backslash", "C:\\x[T]1", false, "C:\\x", "T", 1},
        // A hand-edited count with a plus sign: the text counts as escaped only when it holds "\[".
        {"backslash and a count of +5", "C:\\x[T]+5", false, "C:\\x", "T", 5},
        {"doubled backslash and a +count", "a\\\\b[T]+2", false, "a\\\\b", "T", 2},
        {"text ending in a backslash, +count", "a\\[T]+3", false, "a\\", "T", 3},
        {"no ] after the [", "a]b[c", false, "a]b", "c", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isDataFieldItem(c.item), c.dataField);
        EXPECT_EQ(itemTitle(c.item), QString(c.title));
        EXPECT_EQ(itemColumnTitle(c.item), QString(c.column));
        EXPECT_EQ(itemColumnCount(c.item), c.columns);
    }
    // A bare title is given itself as column title, which turns it into a data field item. An item
    // that already has its brackets comes back unchanged.
    EXPECT_EQ(completedItem("Description"), "Description[Description]");
    EXPECT_EQ(completedItem("INV[Type]3"), "INV[Type]3");
}

TEST(DataExportItems, TextsAndColumnTitlesWithBracketsReadBackAsGiven) {
    // Writes each item and reads its three parts back. The texts are chosen so that brackets and
    // backslashes fall at the start, the end and next to each other, where a wrong split would
    // move characters from one part to another.
    const struct {
        const char* text;
        const char* column;
        const char* count;
    } texts[] = {
        {"Size [mm]", "Width [mm]", "2"},
        {"[", "]", "1"},
        {"]", "[", "3"},
        {"a[b]c[", "x]y[z]", "0"},
        {"C:\\[x]\\", "\\]", "4"},
        {"\\[", "[Blank]", "1"},
        {"", "[]", "2"},
        {"plain", "[T", "1"},
        {"+1[", "T]", "12"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        const QString item = textFieldItem(t.text, t.column, t.count);
        EXPECT_FALSE(isDataFieldItem(item)) << item.toStdString();
        EXPECT_EQ(itemTitle(item), QString(t.text)) << item.toStdString();
        EXPECT_EQ(itemColumnTitle(item), QString(t.column)) << item.toStdString();
        EXPECT_EQ(itemCountText(item), QString(t.count)) << item.toStdString();
        EXPECT_EQ(itemColumnCount(item), QString(t.count).toInt()) << item.toStdString();
        // An item made by textFieldItem is complete already. If this changed it, loading a profile
        // would alter texts the user had typed.
        EXPECT_EQ(completedItem(item), item);
        // A text without "[" is stored as it always was.
        if (!QString(t.text).contains('[')) {
            // Escaping begins only when the text holds an opening bracket. A closing bracket or a
            // backslash alone leaves the plain form.
            EXPECT_EQ(item, QString(t.text) + "[" + t.column + "]" + t.count);
        }
    }
    // A data field's column title is stored without escaping. The field title has no bracket, so
    // whatever stands between the first opening bracket and the closing one at the end is the
    // column title.
    for (const char* column : {"Cost [$]", "]", "[", "a]b[c]", "[Cost]"}) {
        SCOPED_TRACE(column);
        const QString item = dataFieldItem("Unit Cost", column);
        EXPECT_EQ(item, QString("Unit Cost[") + column + "]");
        EXPECT_TRUE(isDataFieldItem(item));
        EXPECT_EQ(itemTitle(item), "Unit Cost");
        EXPECT_EQ(itemColumnTitle(item), QString(column));
        EXPECT_EQ(itemColumnCount(item), 1);
    }
}

TEST(DataExportCsv, OnlyValuesWithACommaAQuoteOrALineBreakAreQuoted) {
    // Quotes inside a value are doubled and the whole value is wrapped, so 12" tray becomes "12""
    // tray". Blanks at the ends are neither trimmed nor a reason to quote.
    const struct {
        const char* name;
        const char* value;
        const char* written;
    } cases[] = {
        {"plain", "TPS 2.5mm", "TPS 2.5mm"},
        {"empty", "", ""},
        {"comma", "Supply, fit", "\"Supply, fit\""},
        {"quote", "12\" tray", "\"12\"\" tray\""},
        {"line feed", "one\ntwo", "\"one\ntwo\""},
        {"carriage return", "one\rtwo", "\"one\rtwo\""},
        {"blanks", "  padded  ", "  padded  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(csvValue(c.value), QString(c.written));
        // Reads the written value back with a CSV reader. The line end is added because the reader
        // takes records, and a lone line feed or carriage return inside the quotes must not start
        // a new one.
        EXPECT_EQ(readCsv(csvValue(c.value) + "\r\n"), QList<QStringList>{{QString(c.value)}});
    }
}

// ------------------------------------------------------------------------------ lines

class ExportLines : public ::testing::Test {
protected:
    // TPS25 goes in before BOX, so the BOX, TPS25 order expected in the tests comes from the
    // export's own sorting and not from the order of entry.
    void SetUp() override {
        addCostItem(items, "TPS25", "TPS 2.5mm", "Cable", 1.25);
        addCostItem(items, "BOX", "Flush box", "Boxes", 0.8);
    }
    ProjectDataFixture data;
    // Initialised from the member above it, so data has to stay declared first.
    VirtualTable& items = *data.vtSubComponents;
};

// The title before the bracket picks the field and the one inside heads the column, so "Unit
// Cost[Cost]" writes the unit cost under Cost. Costs are written as plain numbers, 0.8 and not
// $0.80.
TEST_F(ExportLines, ATitleRowAndADataLinePerCostItem) {
    const QStringList lines = exportLines(
        CostItemsSource, {"ID Code[Code]", "Unit Cost[Cost]", "MarkUp%[MarkUp%]"}, items, true);
    EXPECT_EQ(lines, QStringList({"Code,Cost,MarkUp%", "BOX,0.8,20", "TPS25,1.25,20"}));
    EXPECT_EQ(exportLines(CostItemsSource, {"ID Code[Code]"}, items, false),
              QStringList({"BOX", "TPS25"}));
}

// A count repeats both the column title and the value, so titles and data stay in step: 3 + 3 + 1
// = 7 columns, with nothing from the item whose count is 0. The repeated blank item is the way to
// leave gaps for a program that expects fixed columns.
TEST_F(ExportLines, TextItemsFillTheirCountOfColumns) {
    const QStringList lines = exportLines(
        CostItemsSource, {"SALE[Type]3", "[Blank]3", "ID Code[Code]", "X[Never]0"}, items, true);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Type,Type,Type,Blank,Blank,Blank,Code");
    EXPECT_EQ(lines[1], "SALE,SALE,SALE,,,,BOX");
    const QList<QStringList> read = readCsv(lines.join("\r\n") + "\r\n");
    for (const QStringList& record : read)
        EXPECT_EQ(record.size(), 7);
}

// CMB sorts between BOX and TPS25, so its line is the third after the title row. Only the one
// value that needs quotes gets them; its neighbours on the line stay bare.
TEST_F(ExportLines, AValueWithACommaStaysOneColumn) {
    addCostItem(items, "CMB", "Supply, fit \"and\" test", "Labour", 45);
    const QStringList lines = exportLines(
        CostItemsSource, {"ID Code[Code]", "Description[Description]", "Unit[Unit]"}, items, true);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2], "CMB,\"Supply, fit \"\"and\"\" test\",m");
    // Every other line is exactly as it always was.
    EXPECT_EQ(lines[1], "BOX,Flush box,m");
    const QList<QStringList> read = readCsv(lines.join("\r\n") + "\r\n");
    ASSERT_EQ(read.size(), 4);
    EXPECT_EQ(read[2], QStringList({"CMB", "Supply, fit \"and\" test", "m"}));
}

TEST_F(ExportLines, TheFileIsTheLinesInTheCodePageEachEndedByCrLf) {
    addCostItem(items, "EUR", "Prise €5, grün", "Imports", 5);
    const QStringList profile = {"ID Code[Code]", "Description[Description]"};
    const ExportFile file = exportFile(CostItemsSource, profile, items, true);
    // The count includes the title row: one title line and three cost items.
    EXPECT_EQ(file.lines, 4);
    // The literal is split after \x80 because a hex escape takes in as many hex digits as follow,
    // and the 5 of the price would become part of it. The \xFC needs no split, since n is not a
    // hex digit.
    EXPECT_EQ(file.bytes, QByteArray("Code,Description\r\nBOX,Flush box\r\n"
                                     "EUR,\"Prise \x80"
                                     "5, gr\xFCn\"\r\nTPS25,TPS 2.5mm\r\n"));
    EXPECT_EQ(fromWindows1252(file.bytes),
              exportLines(CostItemsSource, profile, items, true).join("\r\n") + "\r\n");
}

// The export puts its own order on a table that the program is using at the same time. The
// caller's index, row number and current record must be as they were afterwards.
TEST_F(ExportLines, TheSourceOrderIsUsedAndTheTablesOrderAndRowKept) {
    items.setIndexFieldNames("SubComponentDesc");
    items.locate("SubComponentID", "BOX");
    const int row = items.recNo();
    EXPECT_EQ(exportLines(CostItemsSource, {"Category[Category]", "ID Code[Code]"}, items, false),
              QStringList({"Boxes,BOX", "Cable,TPS25"}));
    EXPECT_EQ(exportLines(CostItemsSource, {"ID Code[Code]", "Category[Category]"}, items, false),
              QStringList({"BOX,Boxes", "TPS25,Cable"}));
    EXPECT_EQ(items.indexFieldNames(), "SubComponentDesc");
    EXPECT_EQ(items.recNo(), row);
    EXPECT_EQ(items.asString("SubComponentID"), "BOX");
}

// An unknown title drops its column from the data lines altogether: the result is "BOX,m" and not
// "BOX,,m".
TEST_F(ExportLines, ATitleThatNamesNoFieldAddsNothingToTheDataLines) {
    EXPECT_EQ(exportLines(CostItemsSource, {"ID Code[Code]", "Colour[Colour]", "Unit[Unit]"}, items,
                          false),
              QStringList({"BOX,m", "TPS25,m"}));
}

TEST(ExportSuite, OnlyListedTypesInCategoryOrderWhenTheFirstItemIsTheCategory) {
    ProjectDataFixture data;
    VirtualTable& types = *data.vtComponents;
    for (auto [category, id, description, listed] :
         {std::tuple{"Power", 1, "Socket", "1"}, std::tuple{"Lighting", 2, "Downlight", "1"},
          std::tuple{"Lighting", 3, "Wall Light", "0"},
          std::tuple{"Data", 4, "Access Point", "1"}}) {
        // The price is the type number times 10.50, which makes each line traceable: type 4 gives
        // 42, type 2 gives 21 and type 1 gives 10.5.
        test_rows::add(types, test_rows::Type{.ComponentTypeID = id,
                                              .ComponentDescription = description,
                                              .TabName = category,
                                              .ShowOnList = listed,
                                              .StandardRate = Currency::fromDouble(id * 10.5)});
    }
    EXPECT_EQ(exportLines(0, {"Category[Category]", "Description[Description]", "Price[Price]"},
                          types, false),
              QStringList({"Data,Access Point,42", "Lighting,Downlight,21", "Power,Socket,10.5"}));
    // Wall Light, with ShowOnList "0", is missing from both exports, whichever item comes first.
    EXPECT_EQ(exportLines(0, {"Description[Description]", "Unique ID[ID]"}, types, false),
              QStringList({"Access Point,4", "Downlight,2", "Socket,1"}));
}

TEST(ExportProjectItems, CostItemsComeBeforeComponentsAndOnlyRowsWithADescriptionAreWritten) {
    ProjectDataFixture data;
    VirtualTable &bom = *data.vtProjectBOM, &stray = *data.vtProjectBOMStrayComponents;
    VirtualTable items("vtProjectItems");
    defineProjectItemsFields(items);
    // The component goes into its table before the cost items are added, yet it must end up after
    // them in the export.
    stray.append();
    stray.setValue("ComponentCategory", "Appliances");
    stray.setValue("ComponentDescription", "Heat Pump");
    stray.setValue("ComponentTotalQty", 2.0);
    stray.setValue("ComponentPrice", QVariant::fromValue(Currency::fromInt(1500)));
    stray.setValue("ComponentPriceTotal", QVariant::fromValue(Currency::fromInt(3000)));
    stray.post();
    // The amounts follow from the quantity: 12.5 at 2 costs 25, the margin is 12.5 x 0.5 = 6.25
    // and the total 31.25. The second row has no description and should disappear.
    for (auto [id, description, qty] :
         {std::tuple{"TPS25", "TPS 2.5mm", 12.5}, std::tuple{"NONE", "", 1.0}}) {
        bom.append();
        bom.setValue("SubComponentID", id);
        bom.setValue("SubComponentDesc", description);
        bom.setValue("SubComponentCategory", "Cable");
        bom.setValue("SubComponentTotalQty", qty);
        bom.setValue("SubComponentUnit", "m");
        bom.setValue("SubComponentUnitCost", QVariant::fromValue(Currency::fromInt(2)));
        bom.setValue("SubComponentCost", QVariant::fromValue(Currency::fromDouble(qty * 2)));
        bom.setValue("SubComponentTotalMarkup",
                     QVariant::fromValue(Currency::fromDouble(qty * 0.5)));
        bom.setValue("SubComponentTotalCost", QVariant::fromValue(Currency::fromDouble(qty * 2.5)));
        bom.post();
    }
    fillProjectItems(items, bom, stray);
    // The row without a description is still in the filled table, so the count is 3. It is dropped
    // when the lines are written, not when the table is filled.
    EXPECT_EQ(items.recordCount(), 3);
    // Every amount of a cost item reaches its column: the cost, the margin and the total an
    // accounts import takes as the sale's amount.
    EXPECT_EQ(exportLines(CostItemTotalsSource,
                          {"Item ID[ID]", "Description[Description]", "Quantity[Qty]", "Unit[Unit]",
                           "Unit Cost[Unit Cost]", "Total Cost[Cost]", "Margin[Margin]",
                           "Price[Price]", "Total[Total]"},
                          items, false),
              QStringList({"TPS25,TPS 2.5mm,12.5,m,2,25,6.25,0,31.25",
                           "Component,Heat Pump,2,each,0,0,0,1500,3000"}));
}

// ------------------------------------------------------------------------------ profile file

TEST(ProfileFile, ProfilesAreListedOncePerRunOfLines) {
    // The Quote profile is interrupted by Costs, as can happen in a file edited by hand. The
    // directory then lists it twice, once per run, while profileItems gathers its items from the
    // whole file in order.
    const QStringList lines = {
        "Quote,Components by Price,Description[Description]",
        "Quote,Components by Price,Quantity[Qty]",
        "Costs,Cost Items,ID Code",
        "Quote,Components by Price,Price[Price]",
    };
    const ProfileDirectory d = listProfiles(lines);
    EXPECT_EQ(d.names, QStringList({"Quote", "Costs", "Quote"}));
    EXPECT_EQ(d.sources, QStringList({"Components by Price", "Cost Items", "Components by Price"}));
    EXPECT_EQ(profileItems(lines, "Quote", "Components by Price"),
              QStringList({"Description[Description]", "Quantity[Qty]", "Price[Price]"}));
    // A bare title in the file comes back completed, so the callers of profileItems get an item
    // with a column title.
    EXPECT_EQ(profileItems(lines, "Costs", "Cost Items"), QStringList({"ID Code[ID Code]"}));
    // Name and source must both match: Quote exists, but not for Cost Items.
    EXPECT_TRUE(profileItems(lines, "Quote", "Cost Items").isEmpty());
    // Parts missing from a short line come back empty, so a damaged line gives no item instead of
    // an error.
    const ProfileLine short_ = parseProfileLine("Only a name");
    EXPECT_EQ(short_.name, "Only a name");
    EXPECT_TRUE(short_.source.isEmpty());
    EXPECT_TRUE(short_.item.isEmpty());
}

// A profile reads no more columns than a spreadsheet shows: the item that would pass them and all
// after it are left out, and the reader says so; up to them every item comes in.
TEST(ProfileFile, AProfileIsReadUpToTheColumnsASpreadsheetShows) {
    QStringList lines;
    // The first of these items already fills MaxRepeatCount columns, so the second would pass the
    // limit and reading stops with one item.
    for (int i = 0; i < 5000; ++i)
        lines << "Wide,Cost Items,Filler[F]" + QString::number(MaxRepeatCount);
    lines << "Other,Cost Items,ID Code[Code]";
    bool cut = false;
    EXPECT_EQ(profileItems(lines, "Wide", "Cost Items", &cut),
              QStringList{"Filler[F]" + QString::number(MaxRepeatCount)});
    EXPECT_TRUE(cut);
    // The titles hold no commas, so commas plus one is the number of columns.
    EXPECT_EQ(exportTitleRow(profileItems(lines, "Wide", "Cost Items")).count(',') + 1,
              MaxRepeatCount);

    // The first three items fill the limit exactly, 1 + (MaxRepeatCount - 2) + 1, and the fourth
    // is one column too many.
    const QStringList exact = {"Exact,Cost Items,ID Code[Code]",
                               "Exact,Cost Items,Gap[G]" + QString::number(MaxRepeatCount - 2),
                               "Exact,Cost Items,Unit[Unit]", "Exact,Cost Items,Late[L]1"};
    EXPECT_EQ(profileItems(exact, "Exact", "Cost Items", &cut).size(), 3);
    EXPECT_TRUE(cut);
    // The flag is still set from the call before, so a false here shows that it is written in both
    // directions and not only raised when something is cut.
    EXPECT_EQ(profileItems(exact.mid(0, 3), "Exact", "Cost Items", &cut).size(), 3);
    EXPECT_FALSE(cut);
    EXPECT_TRUE(profileCutMessage("Wide").contains(QString::number(MaxRepeatCount)));
}

// The old name selects the lines to take out, and the new lines are added after those that remain.
// Whatever items are passed replace the profile as a whole, so Description, not passed here, is
// gone.
TEST(ProfileFile, ARenameReplacesTheOldLinesAndMovesTheProfileToTheEnd) {
    const QStringList lines = {
        "Quote,Components by Price,Description[Description]",
        "Quote,Components by Price,Quantity[Qty]",
        "Costs,Cost Items,ID Code[Code]",
    };
    const QStringList renamed = rewrittenProfileLines(
        lines, "Quote", "Client Quote", "Components by Price", {"Quantity[Qty]", "X[Y]2"});
    EXPECT_EQ(renamed, QStringList({"Costs,Cost Items,ID Code[Code]",
                                    "Client Quote,Components by Price,Quantity[Qty]",
                                    "Client Quote,Components by Price,X[Y]2"}));
    // Deleting uses the same function with no new name, source or items: the chosen profile's
    // lines go and none are added.
    EXPECT_EQ(rewrittenProfileLines(lines, "Costs", QString(), QString(), {}), lines.mid(0, 2));
    // A new profile (no chosen name) removes no profile's lines.
    EXPECT_EQ(rewrittenProfileLines(lines, QString(), "New", "Cost Items", {"Unit[Unit]"}).size(),
              4);
}

class ProfileFileOnDisk : public ProgramFolderFixture {};

// The name and the titles hold a euro sign and an accented letter, so the test also shows that
// writing and reading agree on the encoding.
TEST_F(ProfileFileOnDisk, AWrittenProfileFileReadsBackTheSame) {
    const QStringList lines = rewrittenProfileLines({}, QString(), "Prix €", "Cost Items",
                                                    {"ID Code[Code]", "Bemærk[Note]2", "[Blank]1"});
    ASSERT_TRUE(writeTextFileAtomically("Data Export Specifications.txt", lines));
    QStringList read;
    ASSERT_TRUE(readTextLines("Data Export Specifications.txt", read, ProjectFileLimit));
    EXPECT_EQ(read, lines);
    EXPECT_EQ(listProfiles(read).names, QStringList({"Prix €"}));
    EXPECT_EQ(profileItems(read, "Prix €", "Cost Items"),
              QStringList({"ID Code[Code]", "Bemærk[Note]2", "[Blank]1"}));
}

// ------------------------------------------------------------------------------ the window

class DataExportWindow : public ProgramWindowsFixture {
protected:
    // The windows are not made by the base fixture's SetUp, so a test can first write the profile
    // or settings file they are to find. start then creates them.
    DataExportWindow() : ProgramWindowsFixture(Windows::OnRequest) {}

    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        // A private trash.
        QDir().mkpath(pathOf("home/.local/share"));
        // Recycled files go to the trash below these folders, so pointing both variables into the
        // test's own folder keeps the user's trash out of it and lets trashed() list exactly what
        // the window recycled.
        home_.emplace("HOME", pathOf("home"));
        data_.emplace("XDG_DATA_HOME", pathOf("home/.local/share"));
        QDir().mkpath(pathOf("Components"));
        QDir().mkpath(pathOf("Quotes"));
    }
    void TearDown() override {
        // Undoes a write failure a test has asked for, also when the test stopped early at a
        // failed assertion. The setting would otherwise reach the tests that follow.
        setWriteFailureAfterBytesForTesting(-1);
        ProgramWindowsFixture::TearDown();
        // The two variables are given back in the reverse order of their setting, after the base
        // fixture has finished with the windows.
        data_.reset();
        home_.reset();
    }
    void start(const QStringList& profileLines) {
        // An empty list writes no file at all, which is the state a new installation starts in and
        // the one the sample profiles need.
        if (!profileLines.isEmpty())
            writeFile("Components/Data Export Specifications.txt",
                      (profileLines.join("\r\n") + "\r\n").toUtf8());
        // The windows are created after the file is written, so that the data export window finds
        // the profiles.
        createWindows();
        w = fmDataExport;
        w->show();
    }
    // Reads the file from disk through the window's own path, so the tests compare what was saved
    // and not what the window shows.
    QStringList profileLines() {
        QStringList lines;
        readTextLines(w->profileFilePath(), lines, ProjectFileLimit);
        return lines;
    }
    QStringList texts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // A box clicked into and its text typed over, each key through the box's filter; left
    // where it is.
    static void typeOver(QLineEdit* box, const QString& text) {
        user::click(box);
        user::key(Qt::Key_A, Qt::ControlModifier);
        // With Ctrl+A the old text is selected and the first key typed replaces it. An empty text
        // has no key to do that, so Delete clears the box.
        if (text.isEmpty())
            user::key(Qt::Key_Delete);
        else
            user::keys(text);
    }
    // Chooses an entry as a user does, with a click in its middle, so a disabled list does not
    // react. The entry is scrolled into view first, because a position outside the viewport cannot
    // be hit.
    void click(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        list->scrollToItem(found.first());
        user::clickAt(list->viewport(), list->visualItemRect(found.first()).center());
    }
    // Unlike click this does not scroll, so the entry has to be in view already. The window is
    // made active before the mouse events are sent.
    void doubleClick(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        const QPoint at = list->visualItemRect(found.first()).center();
        user::activateWindowOf(list);
        window_mouse::doubleClick(list->viewport(), at);
    }
    QStringList trashed() {
        return QDir(pathOf("home/.local/share/Trash/files")).entryList(QDir::Files);
    }

    // The Quote lines come first, so mid(0, 2) is the file expected once Costs is deleted.
    static inline const QStringList TwoProfiles = {
        "Quote,Components by Price,Description[Description]",
        "Quote,Components by Price,Quantity[Qty]",
        "Costs,Cost Items,ID Code[Code]",
        "Costs,Cost Items,Unit Cost[Cost]",
    };

    TfmDataExport* w = nullptr;

private:
    // Sets an environment variable for as long as the object lives and puts the earlier value back
    // when it is destroyed. The name is kept as a pointer and used again in the destructor, so it
    // must outlive the object, as a string literal does.
    class ScopedEnv {
    public:
        // The old value is read in the initialiser list, before the body overwrites it.
        ScopedEnv(const char* name, const QString& value) : name_(name), old_(qgetenv(name)) {
            qputenv(name, value.toLocal8Bit());
        }
        ~ScopedEnv() { qputenv(name_, old_); }

    private:
        const char* name_;
        QByteArray old_;
    };
    // Held as optionals because the paths are only known in SetUp, and so that TearDown can end
    // them at a chosen point.
    std::optional<ScopedEnv> home_, data_;
};

// The visible list is sorted while the other keeps the order of the file. Choosing a profile fills
// the item list and allows export and delete, but it is not an edit, so Save stays disabled.
TEST_F(DataExportWindow, TheProfilesAreListedSortedAndAChosenProfileShowsItsItems) {
    start(TwoProfiles);
    EXPECT_EQ(texts(w->lbSavedExportsSorted), QStringList({"Costs", "Quote"}));
    EXPECT_EQ(texts(w->lbSavedExportsUnsorted), QStringList({"Quote", "Costs"}));
    EXPECT_EQ(texts(w->lbDataSources).size(), DataSourceCount);
    EXPECT_FALSE(w->btExportData->isEnabled());

    click(w->lbSavedExportsSorted, "Quote");
    EXPECT_EQ(w->edSelectedProfile->text(), "Quote");
    EXPECT_EQ(w->edDataSource->text(), "Components by Price");
    EXPECT_EQ(texts(w->lbSavedFields), QStringList({"Description[Description]", "Quantity[Qty]"}));
    EXPECT_EQ(texts(w->lbDataFields), offeredTitles(1));
    EXPECT_TRUE(w->btExportData->isEnabled());
    EXPECT_TRUE(w->btDeleteProfile->isEnabled());
    EXPECT_FALSE(w->btSaveChanges->isEnabled());
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(DataExportWindow, ARenamedProfileReplacesItsLinesAtTheEndAndTheOldFileIsRecycled) {
    start(TwoProfiles);
    ASSERT_TRUE(fmComponentView->cbRecycleDeletedFiles->isChecked()); // as the program starts
    click(w->lbSavedExportsSorted, "Quote");
    // The comma separates the parts of a profile line, so the box does not take one: "Client,
    // Quote" arrives as "Client Quote".
    typeOver(w->edSelectedProfile, "Client, Quote");
    EXPECT_EQ(w->edSelectedProfile->text(), "Client Quote");
    EXPECT_TRUE(w->btSaveChanges->isEnabled());
    // The list is locked while there are unsaved changes, so another profile cannot be chosen over
    // them.
    EXPECT_FALSE(w->lbSavedExportsSorted->isEnabled());

    dialogs().expectMessageText(mbYes, "Ok to Save Changes to Profile : Client Quote ?");
    user::click(w->btSaveChanges);
    // The renamed profile's lines move behind those of Costs, because a rewrite takes the old
    // lines out and adds the new ones at the end.
    EXPECT_EQ(profileLines(),
              QStringList({"Costs,Cost Items,ID Code[Code]", "Costs,Cost Items,Unit Cost[Cost]",
                           "Client Quote,Components by Price,Description[Description]",
                           "Client Quote,Components by Price,Quantity[Qty]"}));
    EXPECT_EQ(trashed(), QStringList({"Data Export Specifications.txt"}));
    // The profile file's kind as its file name has it, in the singular.
    const QString kind = QString("Export Specifications").chopped(1);
    EXPECT_EQ(fmTimedMessage->Caption(), "Previous " + kind + " file Recycled");
    EXPECT_FALSE(exists("Components/Data Export Specifications.NEW"));
    // Reloaded: nothing chosen, no items.
    EXPECT_EQ(texts(w->lbSavedExportsSorted), QStringList({"Client Quote", "Costs"}));
    EXPECT_EQ(w->lbSavedFields->count(), 0);
    EXPECT_TRUE(w->lbSavedExportsSorted->selectedItems().isEmpty());
}

TEST_F(DataExportWindow, WithoutRecyclingTheOldFileIsReplacedOutright) {
    // Deleted files deleted outright, as this installation's settings file has it.
    writeFile(settings_window::fileName, "[Settings]\r\nFilesToRecycleBin=0\r\n");
    // The settings are on disk before the windows are made, so the recycle box comes up clear
    // without a click.
    start(TwoProfiles);
    ASSERT_FALSE(fmComponentView->cbRecycleDeletedFiles->isChecked());
    click(w->lbSavedExportsSorted, "Costs");
    dialogs().expectMessageText(mbYes, "Ok to Delete the Profile : Costs ?");
    user::click(w->btDeleteProfile);
    EXPECT_EQ(profileLines(), TwoProfiles.mid(0, 2));
    EXPECT_TRUE(trashed().isEmpty());
    const QString kind = QString("Export Specifications").chopped(1);
    EXPECT_EQ(fmTimedMessage->Caption(), "Previous " + kind + " file Deleted");
}

TEST_F(DataExportWindow, AFailedRewriteKeepsTheOldFileAndSaysSo) {
    start(TwoProfiles);
    const QByteArray before = readFile("Components/Data Export Specifications.txt");
    click(w->lbSavedExportsSorted, "Costs");
    // Blanked first, so that a caption still empty at the end shows that no success message was
    // given.
    fmTimedMessage->setCaption(QString());
    // The write breaks off after 10 bytes, in the middle of the first line. The partial text must
    // not reach the profile file.
    setWriteFailureAfterBytesForTesting(10);
    dialogs().expectMessageText(mbYes, "Ok to Delete the Profile : Costs ?");
    dialogs().expectMessage(mbOK, "Cannot Reset the file : ");
    user::click(w->btDeleteProfile);
    // Both dialogs, the question and the error, must have appeared before the second is looked at.
    ASSERT_EQ(dialogs().shown().size(), 2);
    EXPECT_EQ(dialogs().shown().at(1).kind, MsgKind::Error);
    EXPECT_EQ(readFile("Components/Data Export Specifications.txt"), before);
    EXPECT_TRUE(trashed().isEmpty());
    EXPECT_TRUE(fmTimedMessage->Caption().isEmpty());
    // The profile is still chosen and can be tried again.
    EXPECT_EQ(texts(w->lbSavedFields), QStringList({"ID Code[Code]", "Unit Cost[Cost]"}));
}

// A kill after each step of a recycled rewrite: the profile file is always whole under its own
// name, the old profiles or the new. The rewrite takes six steps: its new file's temporary file
// and rename, the link kept for the trash and its rename, the move to the trash, and the rename
// over the profile file.
TEST_F(DataExportWindow, AKillAtAnyStepOfARecycledRewriteLeavesTheProfileFileWhole) {
    // Deletes the same profile again and again, each time with one more file step allowed. Until
    // the last step the old file must be unchanged, so Costs is still in the list to be chosen in
    // the next pass.
    start(TwoProfiles);
    ASSERT_TRUE(fmComponentView->cbRecycleDeletedFiles->isChecked());
    const QByteArray before = readFile("Components/Data Export Specifications.txt");
    constexpr int Steps = 6;
    for (int steps = 0; steps <= Steps; ++steps) {
        SCOPED_TRACE(steps);
        click(w->lbSavedExportsSorted, "Costs");
        dialogs().expectMessageText(mbYes, "Ok to Delete the Profile : Costs ?");
        // An interrupted rewrite ends in an error message that has to be answered. In the last
        // pass the steps are enough, and no message is expected.
        if (steps < Steps)
            dialogs().expectMessage(mbOK);
        setKillAfterFileStepsForTesting(steps);
        user::click(w->btDeleteProfile);
        EXPECT_EQ(fileStepsKilledForTesting(), steps < Steps);
        // Lifted before the file is read and before the next pass, so that each pass is stopped
        // only by its own limit.
        setKillAfterFileStepsForTesting(-1);
        const QStringList lines = profileLines();
        EXPECT_TRUE(lines == TwoProfiles || lines == TwoProfiles.mid(0, 2))
            << lines.join('|').toStdString();
        if (steps < Steps) {
            EXPECT_EQ(readFile("Components/Data Export Specifications.txt"), before);
        }
    }
    // After the pass with six steps allowed the delete has gone through, and only the Quote lines
    // are left.
    EXPECT_EQ(profileLines(), TwoProfiles.mid(0, 2));
}

// A No leaves the bytes of the file as they were and the chosen profile's two items on show.
TEST_F(DataExportWindow, ANoToTheQuestionWritesNothing) {
    start(TwoProfiles);
    const QByteArray before = readFile("Components/Data Export Specifications.txt");
    click(w->lbSavedExportsSorted, "Costs");
    dialogs().expectMessage(mbNo, "Ok to Delete the Profile : Costs ?");
    user::click(w->btDeleteProfile);
    EXPECT_EQ(readFile("Components/Data Export Specifications.txt"), before);
    EXPECT_EQ(w->lbSavedFields->count(), 2);
}

// Goes through the refusals in the order a user may meet them: a field before a source, a field
// twice, then names that are missing or taken. Only after these is a profile saved.
TEST_F(DataExportWindow, ANewProfileNeedsASourceANameOfItsOwnAndFields) {
    start(TwoProfiles);
    user::click(w->btAddNewProfile);
    EXPECT_EQ(w->edSelectedProfile->text(), "New Profile");
    EXPECT_EQ(w->btSaveChanges->text(), "Save New Profile");
    EXPECT_TRUE(w->plNewProfileHelp->isVisible());
    EXPECT_EQ(w->lbDataSources->currentRow(), 0);

    // The first source is highlighted, not chosen.
    click(w->lbSavedExportsSorted, "Quote"); // disabled: nothing happens
    EXPECT_EQ(w->edSelectedProfile->text(), "New Profile");
    // Fills the field list directly, without a source being chosen. This is the only way to
    // double-click a field in that state and see the request for a source.
    w->GetDataSpecifications2("Cost Items");
    dialogs().expectMessageText(mbOK, "Please select Data Source");
    doubleClick(w->lbDataFields, "ID Code");
    EXPECT_EQ(w->lbSavedFields->count(), 0);

    click(w->lbDataSources, "Cost Items");
    EXPECT_EQ(w->edDataSource->text(), "Cost Items");
    doubleClick(w->lbDataFields, "ID Code");
    doubleClick(w->lbDataFields, "Unit");
    dialogs().expectMessageText(mbOK, "Field  ID Code[ID Code]  already included");
    // The message names the whole item, title and column title together, and the list keeps its
    // two entries.
    doubleClick(w->lbDataFields, "ID Code");
    EXPECT_EQ(texts(w->lbSavedFields), QStringList({"ID Code[ID Code]", "Unit[Unit]"}));
    // Once fields are included the source is fixed, since the titles in the list belong to that
    // source.
    EXPECT_FALSE(w->lbDataSources->isEnabled());

    const struct {
        const char* name;
        const char* profile;
        const char* message;
    } refused[] = {
        {"placeholder", "New Profile", "Enter a New Profile Name"},
        {"blank", "   ", "Enter a New Profile Name"},
        {"first of the sorted list", "Costs", "Profile Name : Costs already used"},
        {"last of the sorted list", " Quote ", "Profile Name : Quote already used"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // Names are compared without the blanks around them, so " Quote " meets Quote. Costs and
        // Quote are the first and last entries of the sorted list, so a search that misses either
        // end would let one of them through.
        typeOver(w->edSelectedProfile, c.profile);
        dialogs().expectMessageText(mbOK, c.message);
        user::click(w->btSaveChanges);
        // Checked in each pass, so a message that did not appear is reported under its own case
        // and is not left to answer a dialog of the next one.
        dialogs().verifyAllUsed();
    }

    typeOver(w->edSelectedProfile, "Cable Price List");
    dialogs().expectMessageText(mbYes, "Ok to Save Profile : Cable Price List ?");
    user::click(w->btSaveChanges);
    // A new profile replaces nothing: its two lines follow the four that were there.
    EXPECT_EQ(profileLines(),
              TwoProfiles + QStringList({"Cable Price List,Cost Items,ID Code[ID Code]",
                                         "Cable Price List,Cost Items,Unit[Unit]"}));
    EXPECT_EQ(w->btSaveChanges->text(), "Save Changes");
    EXPECT_FALSE(w->newProfileMode());
    EXPECT_FALSE(w->plNewProfileHelp->isVisible());
}

TEST_F(DataExportWindow, TheItemEditorAddsAndEditsTextAndColumnTitles) {
    start(TwoProfiles);
    click(w->lbSavedExportsSorted, "Costs");
    user::click(w->btAddTextField);
    EXPECT_TRUE(w->plAddTextField->isVisible());
    EXPECT_FALSE(w->lbAddFieldLabel->isVisible());
    // Commas are dropped in the item boxes as well, giving SALES and Type, because an item is the
    // last part of a line separated by commas.
    typeOver(w->edFieldlText, "SALE,S");
    typeOver(w->edColumnHeader, "Type,");
    typeOver(w->edFieldRepeat, "");
    // An emptied repeat box goes back to 1, so a text item always has a count and cannot be
    // mistaken for a data field.
    EXPECT_EQ(w->edFieldRepeat->text(), "1");
    typeOver(w->edFieldRepeat, "3");
    user::click(w->btConfirmText);
    EXPECT_EQ(texts(w->lbSavedFields).last(), "SALES[Type]3");
    EXPECT_FALSE(w->plAddTextField->isVisible());
    EXPECT_TRUE(w->btSaveChanges->isEnabled());

    click(w->lbSavedFields, "Unit Cost[Cost]");
    EXPECT_EQ(w->btEdiitColumnHeader->text(), "Edit Column Header");
    user::click(w->btEdiitColumnHeader);
    // A data field takes its value from the table and fills one column, so only its column title
    // can be edited. The text is locked and the repeat box hidden.
    EXPECT_FALSE(w->edFieldlText->isEnabled());
    EXPECT_FALSE(w->edFieldRepeat->isVisible());
    typeOver(w->edColumnHeader, "Cost Each");
    user::click(w->btConfirmText);

    click(w->lbSavedFields, "SALES[Type]3");
    EXPECT_EQ(w->btEdiitColumnHeader->text(), "Edit Added Field");
    user::click(w->btEdiitColumnHeader);
    EXPECT_TRUE(w->edFieldlText->isEnabled());
    EXPECT_EQ(w->edFieldRepeat->text(), "3");
    // An emptied text is allowed and gives "[Type]2", two empty columns under Type.
    typeOver(w->edFieldlText, "");
    typeOver(w->edFieldRepeat, "2");
    user::click(w->btConfirmText);
    EXPECT_EQ(texts(w->lbSavedFields),
              QStringList({"ID Code[Code]", "Unit Cost[Cost Each]", "[Type]2"}));
}

// Takes bracketed texts through the editor, the profile file and the exported file. At the end the
// user's own characters must appear in the CSV, with nothing of the stored form showing.
TEST_F(DataExportWindow, BracketsTypedIntoATextItemReachTheFileAndTheExportAsTyped) {
    start(TwoProfiles);
    addCostItem(*fmMainForm->vtSubComponents, "BOX", "Flush box", "Boxes", 0.8);
    click(w->lbSavedExportsSorted, "Costs");
    user::click(w->btAddTextField);
    typeOver(w->edFieldlText, "Size [mm]");
    typeOver(w->edColumnHeader, "Width [mm]");
    typeOver(w->edFieldRepeat, "2");
    user::click(w->btConfirmText);
    // The data field's column title takes brackets too.
    click(w->lbSavedFields, "Unit Cost[Cost]");
    user::click(w->btEdiitColumnHeader);
    typeOver(w->edColumnHeader, "Cost [$]");
    user::click(w->btConfirmText);
    dialogs().expectMessageText(mbYes, "Ok to Save Changes to Profile : Costs ?");
    user::click(w->btSaveChanges);

    // Read back from the file, the item edits as it was typed.
    click(w->lbSavedExportsSorted, "Costs");
    ASSERT_EQ(w->lbSavedFields->count(), 3);
    // The list shows the item as stored, which for a text with an opening bracket is not what was
    // typed. textFieldItem gives that form, so the entry can be found.
    click(w->lbSavedFields, textFieldItem("Size [mm]", "Width [mm]", "2"));
    user::click(w->btEdiitColumnHeader);
    EXPECT_EQ(w->edFieldlText->text(), "Size [mm]");
    EXPECT_EQ(w->edColumnHeader->text(), "Width [mm]");
    EXPECT_EQ(w->edFieldRepeat->text(), "2");
    // The editor was opened only to look at the values; cancelling leaves the saved profile
    // without changes before the export.
    user::click(w->btCancelText);

    dialogs().expectFile(currentFolder() + "Quotes\\Costs.CSV");
    user::click(w->btExportData);
    // The text and its column title appear twice for the count of 2, and the title "Cost [$]"
    // heads the unit cost.
    EXPECT_EQ(readFile("Quotes/Costs.CSV"), "Code,Cost [$],Width [mm],Width [mm]\r\n"
                                            "BOX,0.8,Size [mm],Size [mm]\r\n");
}

TEST_F(DataExportWindow, TextItemsOfEveryCharacterReachTheProfileFileAndTheExport) {
    start(TwoProfiles);
    addCostItem(*fmMainForm->vtSubComponents, "BOX", "Flush box", "Boxes", 0.8);
    // Each text is added to the items before: the texts the code page holds come first, so the
    // files stay in it until the first text it cannot hold.
    QString titles = "Code,Cost", values = "BOX,0.8";
    bool first = true;
    for (const TypedText& typed : typedTexts) {
        SCOPED_TRACE(typed.name);
        click(w->lbSavedExportsSorted, "Costs");
        user::click(w->btAddTextField);
        typeOver(w->edFieldlText, typed.text);
        typeOver(w->edColumnHeader, typed.text);
        user::click(w->btConfirmText);
        dialogs().expectMessageText(mbYes, "Ok to Save Changes to Profile : Costs ?");
        user::click(w->btSaveChanges);
        const QByteArray profile = readFile("Components/Data Export Specifications.txt");
        // Looks at the bytes on disk before anything is decoded, so an encoding that is wrong in
        // the same way for writing and reading is still noticed. The count is 1 because the repeat
        // box is not touched.
        EXPECT_TRUE(profile.contains("Costs,Cost Items," + bytesInFile(typed) + "[" +
                                     bytesInFile(typed) + "]1\r\n"));
        EXPECT_EQ(textCodecOf(profile), codecOfFile(typed));

        // Saving reloads the profiles with nothing chosen, so the profile has to be chosen again
        // before its items can be compared and exported.
        click(w->lbSavedExportsSorted, "Costs");
        EXPECT_EQ(texts(w->lbSavedFields).last(), typed.text + "[" + typed.text + "]1");
        dialogs().expectFile(currentFolder() + "Quotes\\Costs.CSV");
        // From the second pass on the CSV of the pass before is there, and the window asks before
        // it overwrites it.
        if (!first)
            dialogs().expectMessage(mbYes, "already exists");
        first = false;
        user::click(w->btExportData);
        titles += "," + typed.text;
        values += "," + typed.text;
        const QByteArray csv = readFile("Quotes/Costs.CSV");
        EXPECT_EQ(decodeText(csv), titles + "\r\n" + values + "\r\n");
        EXPECT_EQ(textCodecOf(csv), codecOfFile(typed));
    }
}

TEST_F(DataExportWindow, DraggingAnItemMovesItToTheItemUnderTheDrop) {
    start({"P,Cost Items,ID Code[A]", "P,Cost Items,Unit[B]", "P,Cost Items,Category[C]",
           "P,Cost Items,Description[D]"});
    click(w->lbSavedExportsSorted, "P");
    QWidget* viewport = w->lbSavedFields->viewport();
    // The position is worked out from the list as it stands at the call, so each drag uses the
    // rows as the previous one left them.
    const auto rowAt = [&](int row) {
        return w->lbSavedFields->visualItemRect(w->lbSavedFields->item(row)).center();
    };
    const auto drag = [&](QPoint from, QPoint to) {
        user::activateWindowOf(viewport);
        window_mouse::move(viewport, from);
        window_mouse::press(viewport, from);
        // A short move with the button held comes before the long one, so that the list sees a
        // drag under way and not only a press and a release.
        window_mouse::move(viewport, from + QPoint(0, 3));
        window_mouse::move(viewport, to);
        window_mouse::release(viewport, to);
    };
    drag(rowAt(0), rowAt(2)); // down: after C
    EXPECT_EQ(texts(w->lbSavedFields),
              QStringList({"Unit[B]", "Category[C]", "ID Code[A]", "Description[D]"}));
    EXPECT_TRUE(w->btSaveChanges->isEnabled());
    drag(rowAt(3), rowAt(0)); // up: before B
    EXPECT_EQ(texts(w->lbSavedFields),
              QStringList({"Description[D]", "Unit[B]", "Category[C]", "ID Code[A]"}));
    // A drop on the empty area under the rows counts as a drop at the end, so B becomes the last
    // item.
    drag(rowAt(1), QPoint(rowAt(3).x(), viewport->height() - 2)); // below the last item
    EXPECT_EQ(texts(w->lbSavedFields),
              QStringList({"Description[D]", "Category[C]", "ID Code[A]", "Unit[B]"}));
}

TEST_F(DataExportWindow, IsWalkedBothWaysAndEveryControlIsNamed) {
    start(TwoProfiles);
    // A profile is chosen first, because its buttons are disabled until then and the walk is meant
    // to include them.
    click(w->lbSavedExportsSorted, "Costs");
    EXPECT_EQ(keyboard_walk::unreached(w, w->lbSavedExportsSorted), QStringList());
    EXPECT_EQ(keyboard_walk::unnamed(w), QStringList());
}

TEST_F(DataExportWindow, TheKeysAddTheCurrentFieldAndMoveTheProfilesFields) {
    start({"P,Cost Items,ID Code[A]", "P,Cost Items,Unit[B]"});
    click(w->lbSavedExportsSorted, "P");
    // A source field made current with the arrows and added with Enter, another with Space.
    click(w->lbDataFields, "ID Code");
    for (const char* wanted : {"Description", "Category"}) {
        // Home gives each search the same starting point, since the current field is wherever the
        // last search ended. The guard ends the loop if the title is not in the list, and the
        // assertion after it then fails instead of the test hanging.
        user::key(Qt::Key_Home);
        for (int guard = 0; guard < 20 && w->lbDataFields->currentItem()->text() != wanted; ++guard)
            user::key(Qt::Key_Down);
        ASSERT_EQ(w->lbDataFields->currentItem()->text(), wanted);
        user::key(std::string(wanted) == "Description" ? Qt::Key_Return : Qt::Key_Space);
    }
    EXPECT_EQ(
        texts(w->lbSavedFields),
        QStringList({"ID Code[A]", "Unit[B]", "Description[Description]", "Category[Category]"}));
    EXPECT_TRUE(w->btSaveChanges->isEnabled());
    // Ctrl+Up and Ctrl+Down move the current field of the profile by one; at the ends it stays.
    click(w->lbSavedFields, "Description[Description]");
    // The field starts in the third place. Two steps up bring it to the top, the third changes
    // nothing, and one step down shows that the extra key press was not remembered.
    const struct {
        Qt::Key key;
        QStringList order;
    } moves[] = {
        {Qt::Key_Up, {"ID Code[A]", "Description[Description]", "Unit[B]", "Category[Category]"}},
        {Qt::Key_Up, {"Description[Description]", "ID Code[A]", "Unit[B]", "Category[Category]"}},
        {Qt::Key_Up, {"Description[Description]", "ID Code[A]", "Unit[B]", "Category[Category]"}},
        {Qt::Key_Down, {"ID Code[A]", "Description[Description]", "Unit[B]", "Category[Category]"}},
    };
    for (const auto& move : moves) {
        user::key(move.key, Qt::ControlModifier);
        EXPECT_EQ(texts(w->lbSavedFields), move.order);
        // The moved field stays current, so that the next key press moves the same field and not
        // the one that took its place.
        EXPECT_EQ(w->lbSavedFields->currentItem()->text(), "Description[Description]");
    }
}

TEST_F(DataExportWindow, TheSampleProfilesAreInstalledFromTheSampleFile) {
    // The sample file is put in place before the window exists, and start is given no lines, so
    // samples are there but no profiles of the user's own.
    copyResource("Components/Sample Data Export Specifications.txt");
    start({});
    const QByteArray sample = readFile("Components/Sample Data Export Specifications.txt");
    // Made active as the window manager makes a shown window active; its activation offers
    // the samples.
    user::activateWindowOf(w);
    QApplication::processEvents();
    ASSERT_TRUE(w->btLoadSampleProfiles->isVisible());
    user::click(w->btLoadSampleProfiles);
    EXPECT_FALSE(w->btLoadSampleProfiles->isVisible());
    // The samples are taken over byte for byte, and the sample file itself stays where it is.
    EXPECT_EQ(readFile("Components/Data Export Specifications.txt"), sample);
    EXPECT_EQ(readFile("Components/Sample Data Export Specifications.txt"), sample);
    EXPECT_EQ(w->lbSavedExportsSorted->count(), 11);
    // Every sample profile names a source and offered titles.
    QStringList lines;
    readTextLines(w->profileFilePath(), lines, ProjectFileLimit);
    for (const QString& text : lines) {
        SCOPED_TRACE(text.toStdString());
        const ProfileLine line = parseProfileLine(text);
        const int source = dataExportSourceIndex(line.source);
        ASSERT_GE(source, 0);
        // A text item's title is free text and names no field, so only data fields are looked up.
        // An empty result would mean a sample column that the export leaves out.
        if (isDataFieldItem(line.item)) {
            EXPECT_FALSE(GetTableColumn(source, itemTitle(line.item)).isEmpty());
        }
    }
}

TEST_F(DataExportWindow, AnExportRecalculatesFirstAndWritesTheFileWhole) {
    start({"Types,Components by Type,Description[Description]",
           "Types,Components by Type,Count[Count]"});
    TfmMainForm* m = fmMainForm;
    test_rows::add(*m->vtComponents, test_rows::Type{.ComponentTypeID = 10,
                                                     .ComponentDescription = "Double Socket",
                                                     .TabName = "Power",
                                                     .ShowOnList = "1"});
    // Placed with the totals held back, so the summary tables are stale.
    m->btFindAProject->Tag = 1;
    for (int tag = 1; tag <= 2; ++tag)
        test_rows::add(*m->vtPlacedComponents,
                       test_rows::Component{.TabLocationTag = 1,
                                            .ComponentTag = tag,
                                            .ComponentTypeID = 10,
                                            .ComponentDescription = "Double Socket"});
    m->btFindAProject->Tag = 0;
    ASSERT_EQ(m->vtSumByType->recordCount(), 0);

    click(w->lbSavedExportsSorted, "Types");
    const QString target = currentFolder() + "Quotes\\Types.CSV";
    dialogs().expectFileText(currentFolder() + "Quotes\\Types", "Quotes\\Types.CSV");
    // Remembered so that the test can show the export leaves the main window's Tag as it found it,
    // in spite of the recalculation.
    const int tally = m->Tag;
    user::click(w->btExportData);
    // The summary was empty before the click, so a count of 2 can only come from a recalculation
    // made by the export itself.
    EXPECT_EQ(readFile("Quotes/Types.CSV"), "Description,Count\r\nDouble Socket,2\r\n");
    // The number in the caption is that of the lines written: the title row and one type. Without
    // the title row, further down, the same data gives 1.
    EXPECT_EQ(fmTimedMessage->Caption(), "Export Done ... 2 records exported to file ...");
    EXPECT_EQ(fmTimedMessage->lbMessage->text(), shownText(target));
    EXPECT_EQ(m->Tag, tally);

    // Without the title row the count is the number of data rows.
    user::tick(w->cbTitlesRecord, false);
    dialogs().expectFile(target);
    dialogs().expectMessageText(mbYes, "File : " + shownText(target) +
                                           " already exists\n\nOk to overwrite ?");
    user::click(w->btExportData);
    EXPECT_EQ(readFile("Quotes/Types.CSV"), "Double Socket,2\r\n");
    EXPECT_EQ(fmTimedMessage->Caption(), "Export Done ... 1 records exported to file ...");

    // An existing file is replaced only on Yes, and a failed write leaves it whole.
    writeFile("Quotes/Types.CSV", "kept");
    dialogs().expectFile(target);
    dialogs().expectMessage(mbNo, "already exists");
    user::click(w->btExportData);
    // The user has said Yes to overwriting when the write fails after 2 bytes. The old content
    // must survive even then, so the new text may not be written straight over the file.
    setWriteFailureAfterBytesForTesting(2);
    dialogs().expectFile(target);
    dialogs().expectMessage(mbYes, "already exists");
    dialogs().expectMessageText(mbOK, "Cannot Reset the file : " + shownText(target) +
                                          "\n\nIs the file being used by another application ?");
    user::click(w->btExportData);
    EXPECT_EQ(readFile("Quotes/Types.CSV"), "kept");
}

// The description in the middle of the line has a comma, and the three blank columns after it
// would shift if it were split. The line must still read back as six values, with Unit in the last
// one.
TEST_F(DataExportWindow, ACostItemDescriptionWithACommaIsOneColumnOfTheFile) {
    start({"Costs,Cost Items,ID Code[Code]", "Costs,Cost Items,Description[Description]",
           "Costs,Cost Items,[Blank]3", "Costs,Cost Items,Unit[Unit]"});
    addCostItem(*fmMainForm->vtSubComponents, "CMB", "Supply, fit and test", "Labour", 45);
    addCostItem(*fmMainForm->vtSubComponents, "BOX", "Flush box", "Boxes", 0.8);
    click(w->lbSavedExportsSorted, "Costs");
    dialogs().expectFile(currentFolder() + "Quotes\\Costs.CSV");
    user::click(w->btExportData);
    const QByteArray bytes = readFile("Quotes/Costs.CSV");
    EXPECT_EQ(bytes, "Code,Description,Blank,Blank,Blank,Unit\r\n"
                     "BOX,Flush box,,,,m\r\n"
                     "CMB,\"Supply, fit and test\",,,,m\r\n");
    // The content is plain ASCII, so reading it as Latin-1 changes no character.
    const QList<QStringList> read = readCsv(QString::fromLatin1(bytes));
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[2], QStringList({"CMB", "Supply, fit and test", "", "", "", "m"}));
}

TEST_F(DataExportWindow, ClosingWithUnsavedChangesAsksFirst) {
    start(TwoProfiles);
    click(w->lbSavedExportsSorted, "Costs");
    typeOver(w->edSelectedProfile, "Costs 2");
    // No keeps the window open with the edit in it, so the second attempt to close has to ask
    // again.
    dialogs().expectMessageText(mbNo, "Profile Changes not saved. Ok to Exit ? ");
    user::click(w->btClose);
    EXPECT_TRUE(w->isVisible());
    dialogs().expectMessageText(mbYes, "Profile Changes not saved. Ok to Exit ? ");
    user::click(w->btClose);
    EXPECT_FALSE(w->isVisible());
    // The edit survives closing and reopening.
    main_window::showQuietly();
    user::bringIntoSight(fmMainForm->btDataExport);
    user::click(fmMainForm->btDataExport);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->edSelectedProfile->text(), "Costs 2");
}

} // namespace
