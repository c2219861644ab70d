// Supplier data files and the data file catalogue as plain values: the separator, the field
// splitter, the reader's view modes and counts, catalogue lines, titles and the grid search.
#include "catalogue/supplier_data_file.h"

#include "support/typed_text.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Feeds literal bytes and lines to the supplier file reader, the catalogue line functions and the
// grid search, and compares the plain values that come back; no window is opened. The reading
// tests go from one line to a whole file: separator and fields first, then view modes, column
// widths, codec, cancelling and the column bound. Catalogue lines are built, given a leading comma
// and parsed back, in one test by way of a real file. Where a test runs a table of cases,
// SCOPED_TRACE names the one that fails.
TEST(SupplierDataFile, SeparatorFollowsTheFileNameEnding) {
    struct Case {
        const char* name;
        const char* file;
        char separator;
    };
    const Case cases[] = {
        {"upper TDV", "C:\\Data\\LIST.TDV", '\t'},
        {"lower tdv", "list.tdv", '\t'},
        {"mixed case", "list.TdV", '\t'},
        {"no point before it", "PRICESTDV", '\t'},
        {"csv", "list.csv", ','},
        {"other ending", "list.txt", ','},
        {"tdv not at the end", "list.tdv.bak", ','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ending is compared in any case and needs no point before it, so PRICESTDV gives a
        // tab; list.tdv.bak ends otherwise and gets the comma.
        EXPECT_EQ(supplierSeparator(c.file), QChar(c.separator));
    }
}

TEST(SupplierDataFile, FieldsAreSplitUnquotedAndEndAtTwoTildes) {
    struct Case {
        const char* name;
        QString line;
        QChar separator;
        QStringList fields;
    };
    // A piece with a quote at both ends gives the text between its first and second quote, so
    // "abc"def" gives abc and loses def. The end mark is looked for before the quotes come off,
    // which is why a quoted ~~ stays a value. An empty line has one empty field, while a line that
    // starts with ~~ has none.
    const Case cases[] = {
        {"plain", "A1,Cable 2.5mm,12.50,m", ',', {"A1", "Cable 2.5mm", "12.50", "m"}},
        {"quoted field", "\"A1\",\"Cable\",3", ',', {"A1", "Cable", "3"}},
        // A separator inside quotes still splits; neither half both begins and ends with a quote.
        {"comma inside quotes", "\"Smith, J\",5", ',', {"\"Smith", " J\"", "5"}},
        {"text between first and second quote", "\"abc\"def\"", ',', {"abc"}},
        {"a lone quote", "\",x", ',', {"", "x"}},
        {"empty quotes", "\"\",x", ',', {"", "x"}},
        {"two tildes end the line", "A,B,~~,C,D", ',', {"A", "B"}},
        {"tildes first", "~~,A", ',', {}},
        {"quoted tildes are a value", "\"~~\",A", ',', {"~~", "A"}},
        {"three tildes are a value", "~~~,A", ',', {"~~~", "A"}},
        {"empty line", "", ',', {""}},
        {"empty fields", ",,", ',', {"", "", ""}},
        {"tabs", "A\tB, C\t\"D\"", '\t', {"A", "B, C", "D"}},
        {"commas in a tab file stay", "A,B", '\t', {"A,B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitSupplierLine(c.line, c.separator), c.fields);
    }
}

TEST(SupplierDataFile, ImportFieldsAreTakenByNumber) {
    EXPECT_EQ(supplierField("A,\"B\",C", ',', 2), "B");
    EXPECT_EQ(supplierField("A,B,C", ',', 3), "C");
    // Numbers count from 1: 4 is past the third field and 0 lies before the first, and both give
    // an empty text.
    EXPECT_EQ(supplierField("A,B,C", ',', 4), "");
    EXPECT_EQ(supplierField("A,B,C", ',', 0), "");
    EXPECT_EQ(supplierField("A\tB", '\t', 2), "B");
}

namespace {

// Builds count CRLF records such as "P1,Item 1,1.50", with " special" added to each third
// description: of 20 records, 3, 6, 9, 12, 15 and 18 hold it, six in all. The title line comes on
// top of count, so 20 records with titles make 21 lines.
QByteArray numberedLines(int count, bool titles) {
    QByteArray bytes;
    if (titles)
        bytes += "Code,Desc,Price\r\n";
    for (int i = 1; i <= count; ++i)
        bytes += "P" + QByteArray::number(i) + ",Item " + QByteArray::number(i) +
                 (i % 3 == 0 ? " special" : "") + "," + QByteArray::number(i) + ".50\r\n";
    return bytes;
}

} // namespace

TEST(SupplierDataFile, ViewModesDecideWhatIsShownAndCounted) {
    struct Case {
        const char* name;
        bool titles;
        bool firstTen;
        QString search;
        // Counts the lines looked at, title line included, whether shown or not: a search that
        // finds nothing still reads 20.
        int read;
        int shown;
        // The shown lines less the title line: 10 shown with titles leave 9 records.
        int records;
        // Two more than the shown lines in each case, with or without titles from the file: 10
        // gives 12, and 0 gives 2.
        int rows;
    };
    const Case cases[] = {
        {"first ten with titles: title row and nine records", true, true, "", 10, 10, 9, 12},
        {"first ten without titles: ten records", false, true, "", 10, 10, 10, 12},
        {"all records", false, false, "", 20, 20, 20, 22},
        {"all with the title row", true, false, "", 21, 21, 20, 23},
        // The title line is shown whatever the search; the others only when they hold the text.
        {"search with titles", true, false, "SPECIAL", 21, 7, 6, 9},
        {"search in any case", false, false, "sPeCiAl", 20, 6, 6, 8},
        {"search nothing found", false, false, "zzz", 20, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SupplierReadOptions options;
        options.firstRowAsTitles = c.titles;
        options.firstTenOnly = c.firstTen;
        options.searchText = c.search;
        // The bytes carry a title line just when the options ask for one, so titleRowFromFile must
        // equal the option.
        const SupplierGridData data = readSupplierData(numberedLines(20, c.titles), ',', options);
        EXPECT_EQ(data.read, c.read);
        EXPECT_EQ(data.shown, c.shown);
        EXPECT_EQ(data.records.size(), c.records);
        EXPECT_EQ(data.rowCount(), c.rows);
        EXPECT_EQ(data.titleRowFromFile, c.titles);
        if (c.titles) {
            EXPECT_EQ(data.titles, QStringList({"Code", "Desc", "Price"}));
        }
    }
}

TEST(SupplierDataFile, TheLastShownLineGivesTheColumnCountAndWidthsOnlyGrow) {
    SupplierReadOptions all;
    all.firstTenOnly = false;
    // LF line ends and a last line without one; the short last line leaves two columns.
    const QByteArray bytes = "AAAAAAAA,B,C\nA,BB\n";
    const SupplierGridData data =
        readSupplierData(bytes, ',', all, [](const QString& s) { return int(s.size()) * 10; });
    EXPECT_EQ(data.columnCount, 2);
    // The widths are cut to the final column count: the one the first line gave its third column
    // is gone. ASSERT, because the next checks index the list.
    ASSERT_EQ(data.widths.size(), 2);
    // 80 + 50 exceeds 30: max(30, 80) + 50; then "A" (10 + 50 <= 130) leaves it.
    EXPECT_EQ(data.widths[0], 130);
    // "B": 10 + 50 > 30 gives 80; "BB": 20 + 50 <= 80 leaves it.
    EXPECT_EQ(data.widths[1], 80);
    EXPECT_EQ(data.records.at(1), QStringList({"A", "BB"}));

    const SupplierGridData empty = readSupplierData("X,Y\n\n", ',', all);
    EXPECT_EQ(empty.columnCount, 1); // an empty last line has one field
    // The final LF ends the second line and starts no third one.
    EXPECT_EQ(empty.read, 2);
}

// Skipping the texts too narrow to widen a column gives the widths that measuring every text
// gives, in a real font, for kerned pairs, wide and narrow letters and characters past Latin-1.
TEST(SupplierDataFile, TextsLeftUnmeasuredWouldNotHaveWidenedTheirColumn) {
    QByteArray bytes;
    // None of these texts holds a comma, which would split it into further columns once the fields
    // are joined.
    const QStringList texts = {"AVAVAVAVAV",       "WWWWWWWW",        "iiiiiiiiiiiiiiiiiiii",
                               "Ta Te To Ty",      "ffi fl ffl",      "\u00c5ngstr\u00f6m \u20ac",
                               "LT-AV-WA-Yo",      "mmmmmmmmmmmmmmm", "1.1.1.1.1",
                               "\u2603\u2603 snow"};
    // Each column steps through the texts at its own pace, c + 3, and the repeats mix the lengths.
    // Row 1, column 0 takes text 3 % 10 = 3, "Ta Te To Ty", repeated 1 + 1 % 5 = 2 times.
    for (int i = 0; i < 200; ++i) {
        QStringList fields;
        for (int c = 0; c < 4; ++c)
            fields << texts.at((i * (c + 3)) % texts.size()).repeated(1 + (i + c) % 5);
        bytes += fields.join(',').toUtf8() + "\n";
    }
    const QFontMetrics metrics{QFont()};
    const CellTextWidth measure = [&metrics](const QString& t) {
        return metrics.horizontalAdvance(t);
    };
    SupplierReadOptions everyText;
    everyText.firstTenOnly = false;
    SupplierReadOptions skipping = everyText;
    // The bounds come from the same metrics as measure. Taken from a narrower font, they could
    // rule out a text that would have widened its column.
    skipping.maxCharWidth = metrics.maxWidth();
    skipping.latin1Widths = latin1Widths(metrics);
    const QVector<int> expected = readSupplierData(bytes, ',', everyText, measure).widths;
    // Without this check, two empty lists of widths would compare equal and the test would prove
    // nothing.
    ASSERT_EQ(expected.size(), 4);
    EXPECT_EQ(readSupplierData(bytes, ',', skipping, measure).widths, expected);
}

TEST(SupplierDataFile, WindowsBytesAreDecoded) {
    SupplierReadOptions all;
    all.firstTenOnly = false;
    // In UTF-8 the byte E9 opens a longer sequence that a comma cannot continue, so the bytes are
    // read in the Windows code page, where E9 is é and 80 is the euro sign. The digit 5 is written
    // \x35 because a hex escape takes in all hex digits after it: \x805 would be one number.
    const SupplierGridData data = readSupplierData("Caf\xe9,\x80\x35\r\n", ',', all);
    ASSERT_EQ(data.records.size(), 1);
    EXPECT_EQ(data.records[0], QStringList({QString::fromUtf8("Café"), QString::fromUtf8("€5")}));
}

TEST(SupplierDataFile, AUtf8FileIsDecodedAsUtf8WithOrWithoutItsMark) {
    SupplierReadOptions all;
    all.firstTenOnly = false;
    const QStringList expected = {QString::fromUtf8("Przew\u00F3d \u0142"),
                                  QString::fromUtf8("\u20AC5 M\u03A9")};
    for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(mark.size());
        // The literal is broken before "d" and "5" because both are hex digits and would otherwise
        // be read as part of the escape in front of them.
        const SupplierGridData data = readSupplierData(mark + "Przew\xC3\xB3"
                                                              "d \xC5\x82,\xE2\x82\xAC"
                                                              "5 M\xCE\xA9\r\nx,y\r\n",
                                                       ',', all);
        ASSERT_EQ(data.records.size(), 2);
        // With the mark in front, the first field must still begin at "P": a mark left in the text
        // would stand there as the character FEFF.
        EXPECT_EQ(data.records[0], expected);
    }
}

// The codec is the whole file's even where the first ten records show only part of it: plain
// ASCII lines first, then "é" in UTF-8, then, in some files, a byte that is no UTF-8 far below.
TEST(SupplierDataFile, LinesAfterPlainAsciiOnesTakeTheWholeFilesCodec) {
    QByteArray ascii;
    // P0 to P9 take 10 bytes each with their line end, so left(5 * 10) below cuts after five whole
    // lines and makes Q1 record 5. After all twelve lines Q1 is record 12, out of reach of the
    // first ten.
    for (int i = 0; i < 12; ++i)
        ascii += "P" + QByteArray::number(i) + ",Plain\r\n";
    const QByteArray utf8Line = "Q1,Caf\xC3\xA9\r\n";
    QByteArray tail;
    // These lines put about 35,000 bytes between the accent and the end of the file, so a codec
    // chosen from the opening lines alone would miss the odd byte in the last one.
    for (int i = 0; i < 3000; ++i)
        tail += "R" + QByteArray::number(i) + ",More\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        int line; // the record that holds the accent, from 0
        // One E9 in the last line turns the whole file to the Windows code page, so the bytes C3
        // A9 in record 5 are then expected as the two characters Ã and ©, even when only ten
        // records are shown.
        QStringList record;
    } cases[] = {
        {"UTF-8 in the first ten",
         ascii.left(5 * 10) + utf8Line + tail,
         5,
         {"Q1", QString::fromUtf8("Café")}},
        {"UTF-8 with a Windows byte far below",
         ascii.left(5 * 10) + utf8Line + tail + "S,\xE9\r\n",
         5,
         {"Q1", QString::fromUtf8("CafÃ©")}},
        {"UTF-8 after the first ten",
         ascii + utf8Line + tail,
         12,
         {"Q1", QString::fromUtf8("Café")}},
        {"a Windows byte after the first ten",
         ascii + "Q1,Caf\xE9\r\n" + tail,
         12,
         {"Q1", QString::fromUtf8("Café")}},
        // Not a mark where it stands: text, read as the UTF-8 it is.
        {"a line that starts with the mark's bytes",
         ascii + "\xEF\xBB\xBFQ,x\r\n" + tail,
         12,
         {QString(QChar(0xFEFF)) + "Q", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool firstTen : {true, false}) {
            SupplierReadOptions options;
            options.firstTenOnly = firstTen;
            const SupplierGridData data = readSupplierData(c.bytes, ',', options);
            // No title row is asked for, so each LF stands for one record: 12 + 1 + 3000 = 3013
            // where all twelve plain lines come first.
            ASSERT_EQ(data.records.size(), firstTen ? 10 : c.bytes.count('\n'));
            EXPECT_EQ(data.records[0], QStringList({"P0", "Plain"}));
            // Record 12 does not exist when ten are read; that run checks only the count and the
            // first record.
            if (c.line < data.records.size()) {
                EXPECT_EQ(data.records[c.line], c.record) << firstTen;
            }
        }
    }
}

TEST(SupplierDataFile, CancellingTheReadingGivesNothingToShow) {
    SupplierReadOptions all;
    all.firstTenOnly = false;
    int asked = 0;
    // The callback's answer decides whether the reading goes on: the first call gives 1 < 2, true,
    // and the second 2 < 2, false. The 20000 records make the file long enough for a second call.
    const SupplierGridData data =
        readSupplierData(numberedLines(20000, false), ',', all, {}, [&](qint64 done, qint64 total) {
            EXPECT_LE(done, total);
            return ++asked < 2;
        });
    // The records are dropped on a cancel, so this flag is what tells a stopped reading from a
    // file that has none.
    EXPECT_TRUE(data.cancelled);
    EXPECT_TRUE(data.records.isEmpty());
    // A count of 2 also shows that the callback is not asked again once it has refused.
    EXPECT_EQ(asked, 2);
}

// A real price list has tens of columns: a line past the bound stops the reading with nothing to
// show, and its fields are never all made.
TEST(SupplierDataFile, ALinePastTheColumnBoundStopsTheReading) {
    SupplierReadOptions all;
    all.firstTenOnly = false;
    // A line of n commas has n + 1 fields: one comma less than the limit gives exactly the limit,
    // and as many commas as the limit give one field too many.
    const QByteArray atBound = QByteArray(SupplierColumnLimit - 1, ',');
    const QByteArray past = QByteArray(SupplierColumnLimit, ',');
    const struct {
        const char* name;
        QByteArray bytes;
        // Lines count from 1 here, and 0 means that none was refused.
        int refusedLine;
        // A refused reading falls back to one column, even after a good "a,b" line. In the tildes
        // case nothing is refused: the fields end at ~~, so "a" is the only one.
        int columns;
    } cases[] = {
        {"a line at the bound", "a,b\r\n" + atBound + "\r\n", 0, SupplierColumnLimit},
        {"a first line past it", past + "\r\na,b\r\n", 1, 1},
        {"a third line past it", "a,b\r\nc\r\n" + past + "\r\n", 3, 1},
        {"a million commas", QByteArray(1000000, ','), 1, 1},
        {"past it after two tildes", "a,~~," + past + "\r\n", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SupplierGridData data = readSupplierData(c.bytes, ',', all);
        EXPECT_EQ(data.lineOverColumnLimit, c.refusedLine);
        EXPECT_EQ(data.columnCount, c.columns);
        EXPECT_EQ(data.widths.size(), c.columns);
        if (c.refusedLine > 0) {
            EXPECT_TRUE(data.records.isEmpty());
            // The refused line counts as read: a third line past the bound gives 3.
            EXPECT_EQ(data.read, c.refusedLine);
        }
    }
    EXPECT_EQ(splitSupplierLine(QString(past), ',').size(), SupplierColumnLimit + 1);
    // With a bound of 2 the splitter stops after three fields and leaves "d" unmade. The one field
    // over the bound is enough to tell such a line from one that just meets it.
    EXPECT_EQ(splitSupplierLine("a,b,c,d", ',', 2), QStringList({"a", "b", "c"}));
}

TEST(SupplierDataFile, ViewModeSearchTextIsBetweenTheBrackets) {
    EXPECT_EQ(viewModeSearchText("Search for bracketed text [cable]"), "cable");
    EXPECT_EQ(viewModeSearchText(SearchMode), "");
    EXPECT_EQ(viewModeSearchText(FirstTenRecordsMode), "");
    // The text ends at the first closing bracket, so "c]" is left out.
    EXPECT_EQ(viewModeSearchText("[a b]c]"), "a b");
}

TEST(DataFileCatalogue, LinesKeepTitlesAndWidths) {
    // Each column is written as title[width] and a comma, so the line ends in a comma and an
    // untitled column keeps its place as [30]. The comma in "Buy, Price" becomes a blank next to
    // the one already there, hence two blanks.
    EXPECT_EQ(catalogueLine("Desc", "SUP", "C:\\Data\\list.csv", true,
                            {"Product Code", "", "Buy, Price"}, {120, 30, 0}),
              "Desc,SUP,C:\\Data\\list.csv,1,Product Code[120],[30],Buy  Price[0],");
    // Commas in the description and the supplier code would move every field after them.
    EXPECT_EQ(catalogueLine("Wholesale, north", "S,1", "f.csv", false, {"Unit"}, {50}),
              "Wholesale  north,S 1,f.csv,0,Unit[50],");

    // The parser takes the description from behind a first comma, which catalogueLine does not
    // write. Lines it made therefore get a "," in front before they are parsed.
    const CatalogueEntry entry =
        parseCatalogueEntry(",Desc,SUP,C:\\Data\\list.csv,1,Product Code[120],[30],Buy Price,");
    EXPECT_EQ(entry.description, "Desc");
    EXPECT_EQ(entry.supplier, "SUP");
    // Read in either form, the file is the entry's in the desktop's form.
    EXPECT_EQ(entry.path, "C:/Data/list.csv");
    EXPECT_TRUE(entry.firstRowAsTitles);
    struct Case {
        const char* name;
        int column;
        QString title;
        // A missing width is nullopt and not 0, because 0 is a width a line can hold: Buy
        // Price[0] above.
        std::optional<int> width;
    };
    // Asking past the last column gives an empty title and no width, so a caller need not know how
    // many columns the entry has.
    const Case cases[] = {
        {"title and width", 0, "Product Code", 120},
        {"width alone", 1, "", 30},
        {"title without width", 2, "Buy Price", std::nullopt},
        {"past the line", 3, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogueColumn column = entry.column(c.column);
        EXPECT_EQ(column.title, c.title);
        EXPECT_EQ(column.width, c.width);
    }
    EXPECT_FALSE(parseCatalogueEntry(",a,b,c,0,").firstRowAsTitles);
    // A width that is not a whole number only comes from a hand-edited line: the title is cut.
    EXPECT_EQ(parseCatalogueColumn("Unit[wide]").title, "Unit");
    EXPECT_FALSE(parseCatalogueColumn("Unit[wide]").width.has_value());
    EXPECT_FALSE(parseCatalogueColumn("Unit[-5]").width.has_value());
    // This is more than a 32-bit int holds (2147483647); it must count as no width and not wrap
    // round to some other number.
    EXPECT_FALSE(parseCatalogueColumn("Unit[99999999999]").width.has_value());
    EXPECT_TRUE(catalogueCanHoldPath("C:\\Data\\list.csv"));
    // A comma in a description can become a blank, but a changed path would name another file, so
    // the path is refused instead.
    EXPECT_FALSE(catalogueCanHoldPath("C:\\Smith, J\\list.csv"));
    // A line break would end the line and start a broken one.
    EXPECT_FALSE(catalogueCanHoldPath("C:\\Data\\list\n.csv"));
    EXPECT_FALSE(catalogueCanHoldPath("C:\\Data\\list\r.csv"));
    EXPECT_TRUE(catalogueCannotHoldPathMessage("a\nb.csv").contains("holds a line break"));
    EXPECT_TRUE(catalogueCannotHoldPathMessage("a,b.csv").contains("holds a comma"));
}

TEST(DataFileCatalogue, TypedTextsReadBackAsTheLineCanHoldThem) {
    // Brackets in a title are the title's; a comma or a line break anywhere becomes a blank.
    const QString line = catalogueLine("North\nyard", "S\r\nUP", "f.csv", true,
                                       {"Size [mm]", "a]b", "Two\nlines", "[x]"}, {80, 30, 40, 50});
    EXPECT_EQ(line, "North yard,S UP,f.csv,1,Size [mm][80],a]b[30],Two lines[40],[x][50],");
    const CatalogueEntry entry = parseCatalogueEntry("," + line);
    EXPECT_EQ(entry.description, "North yard");
    EXPECT_EQ(entry.supplier, "S UP");
    EXPECT_EQ(entry.path, "f.csv");
    const QStringList titles{"Size [mm]", "a]b", "Two lines", "[x]"};
    const int widths[] = {80, 30, 40, 50};
    for (int c = 0; c < 4; ++c) {
        // The last pair of brackets holds the width, whatever brackets the title has: "a]b[30]"
        // gives "a]b" and 30, and "[x][50]" gives "[x]" and 50.
        EXPECT_EQ(entry.column(c).title, titles[c]);
        EXPECT_EQ(entry.column(c).width, widths[c]);
    }
}

TEST(DataFileCatalogue, DescriptionsOfEveryCharacterAddedToTheCatalogueReadBackTheSame) {
    QTemporaryDir dir;
    const QString path = dir.filePath("DataFile Specifications.txt");
    QStringList descriptions;
    // The texts the code page holds come first: the file stays in it until the first text it
    // cannot hold turns the whole file into UTF-8.
    for (const TypedText& typed : typedTexts) {
        SCOPED_TRACE(typed.name);
        ASSERT_TRUE(appendCatalogueLine(
            path, catalogueLine(typed.text, "SUP", "f.csv", false, {"Unit"}, {50})));
        descriptions << typed.text;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Only the end of the file is compared byte by byte: that is the line just added, in the
        // codec the file has by now.
        EXPECT_TRUE(bytes.endsWith(bytesInFile(typed) + ",SUP,f.csv,0,Unit[50],\r\n"));
        EXPECT_EQ(textCodecOf(bytes), codecOfFile(typed));
        QStringList lines;
        ASSERT_TRUE(readTextLines(path, lines, ProjectFileLimit));
        QStringList read;
        for (const QString& line : lines)
            read << parseCatalogueEntry("," + line).description;
        // The same file grows with each pass, so this compares the earlier descriptions too: one
        // damaged when the file changes its codec would show here.
        EXPECT_EQ(read, descriptions);
    }
}

TEST(DataFileCatalogue, GroupUsersHaveTheirOwnCopy) {
    EXPECT_EQ(dataFileCataloguePath("Components\\", false, "Ann"),
              "Components\\DataFile Specifications.txt");
    // The name is used only when the second argument is true. Its backslashes are dropped, so
    // ..\..\x ends up as ....x inside a single file name.
    EXPECT_EQ(dataFileCataloguePath("Components\\", true, "Ann"),
              "Components\\DataFile Specifications - Ann.txt");
    // The contact person's name cannot lead out of the folder.
    EXPECT_EQ(dataFileCataloguePath("Components\\", true, "..\\..\\x"),
              "Components\\DataFile Specifications - ....x.txt");
}

TEST(SupplierDataTitles, RequiredTitlesAreExactAndTheLastOneCounts) {
    RequiredColumns c = findRequiredColumns(
        {"Description", "Product Code", "Unit", "Buy Price", "x", "Description"});
    // Places count from 1: "Product Code" is the second title and gives 2.
    EXPECT_EQ(c.productCode, 2);
    EXPECT_EQ(c.description, 6);
    EXPECT_EQ(c.unit, 3);
    EXPECT_EQ(c.buyPrice, 4);
    EXPECT_TRUE(c.complete());

    // Case matters for these titles: "product code" is not taken for "Product Code", so the
    // message lists it beside "Unit", which is not there at all.
    c = findRequiredColumns({"product code", "Description", "Buy Price"});
    EXPECT_FALSE(c.complete());
    EXPECT_EQ(missingTitlesMessage(c), "Please check column titles -\n\n\"Product Code\" not "
                                       "defined\n\"Unit\" not defined\n");
}

TEST(SupplierDataTitles, ChoosingATitleTakesItFromOtherColumns) {
    EXPECT_EQ(assignColumnTitle({"Description", "", "Unit"}, 1, "Description"),
              QStringList({"", "Description", "Unit"}));
    // The list is filled up with empty titles as far as the chosen column: one title and column 2
    // give three entries.
    EXPECT_EQ(assignColumnTitle({"A"}, 2, "Unit"), QStringList({"A", "", "Unit"}));
    // The first record only fills gaps: "Kept" stays although the record has "Other", and an empty
    // cell leaves its title empty.
    EXPECT_EQ(titlesFromFirstRecord({"", "Kept", ""}, {"Code", "Other", ""}),
              QStringList({"Code", "Kept", ""}));
    // Widths below 50 are raised to 50, the hidden 0 and the narrow 20 alike, while 51 stays.
    EXPECT_EQ(unhiddenWidths({0, 50, 51, 20}), QVector<int>({50, 50, 51, 50}));
}

TEST(SupplierDataTitles, HideButtonAndDescriptionPlaces) {
    // With room on the left the button goes there at the same top: 200 - 60 - 5 = 135. From 40
    // that would be -25, so it keeps the left of 40 and moves above instead: 32 - 26 - 5 = 1.
    EXPECT_EQ(hideButtonPlace(200, 32, 60, 26).left, 135);
    EXPECT_EQ(hideButtonPlace(200, 32, 60, 26).top, 32);
    EXPECT_EQ(hideButtonPlace(40, 32, 60, 26).left, 40);
    EXPECT_EQ(hideButtonPlace(40, 32, 60, 26).top, 1);
    // 150 leaves the label at its usual 190, while 250 pushes it on to 250 + 30 = 280.
    EXPECT_EQ(descriptionLabelLeft(190, 150), 190);
    EXPECT_EQ(descriptionLabelLeft(190, 250), 280);
}

TEST(SupplierDataFind, SearchRunsAlongRowsAndStopsAtTheEnds) {
    // Row 0 titles, rows 1-2 records, row 3 the empty row below them.
    const QVector<QStringList> cells = {
        {"Code", "Desc"}, {"A1", "red cable"}, {"B2", "blue cable"}, {"", "cable"}};
    // The search asks for column then row, while the table is stored by rows. value() gives an
    // empty text outside the table where an index would fail.
    auto cell = [&](int c, int r) { return cells.value(r).value(c); };
    struct Case {
        const char* name;
        GridCell from;
        int direction;
        QString text;
        std::optional<std::pair<int, int>> hit;
    };
    // Cells are given as column, row. The starting cell itself is not searched: {1, 1} holds "red
    // cable", yet the hit from there is {1, 2}.
    const Case cases[] = {
        {"next cell on the row", {0, 1}, 1, "CABLE", std::pair{1, 1}},
        {"wraps to the next row", {1, 1}, 1, "cable", std::pair{1, 2}},
        {"the empty last row is not searched", {1, 2}, 1, "cable", std::nullopt},
        {"backwards to the previous row", {0, 2}, -1, "cable", std::pair{1, 1}},
        {"backwards reaches the titles", {0, 1}, -1, "desc", std::pair{1, 0}},
        {"never above row 0", {0, 0}, -1, "code", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = findInGrid(cell, 2, 4, c.from, c.direction, c.text);
        // ASSERT ends the test on a mismatch; otherwise a hit where none is expected would go on
        // to read the empty c.hit.
        ASSERT_EQ(hit.has_value(), c.hit.has_value());
        if (hit) {
            EXPECT_EQ(hit->column, c.hit->first);
            EXPECT_EQ(hit->row, c.hit->second);
        }
    }
}
