// The suite file's reading and writing over plain tables, with no window.
#include "catalogue/catalogue_symbols.h"
#include "catalogue/component_suite_file.h"
#include "common/atomic_file.h"
#include "common/text_file.h"
#include "support/program_folder_fixture.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"
#include "support/typed_text.h"

#include <QDir>

namespace {

// Gives each test a program folder with a Components folder, a set of empty-handed tables to read
// into or compose from, and a place for what the reader reports. Tests write a suite as raw bytes,
// run read() on it and check the tables, or fill the tables and check what the writer makes of
// them. The folder is written with forward slashes but passed to the program's functions with
// backslashes, so path conversion is exercised as well.
class SuiteFileTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // The price table is no part of the data set below, so its fields have to be defined here
        // before a reader or writer is given its address.
        defineSubComponentPricesTable(prices);
        QDir().mkpath(pathOf("Components"));
        // A picture name in a suite is kept if its file is in this folder; otherwise the type gets
        // the default picture's name. These three let the tests tell the two results apart.
        for (const char* symbol : {"Double Socket.bmp", "LED Downlight.bmp", "Wall Light.bmp"})
            copyResource(QString("Components/") + symbol);
    }

    // Reads a suite; the failed lines are collected instead of shown.
    bool read(const QString& file) {
        ComponentSuiteReader reader(tables, &prices, file, "Components\\",
                                    defaultComponentSymbol());
        // Set before read() runs, as lines are reported while they are read. The list is not
        // cleared here, so a test that reads several times collects the failures of all its reads.
        reader.lineFailed = [this](const QString& padded) { failed << padded; };
        const bool ok = reader.read();
        // Taken after read(), which finds the counter's list in the file; it is copied even when
        // the read returns false.
        counterSubs = reader.counterSubs();
        return ok;
    }

    // Has to stay above the references: members are initialised in the order of their declaration,
    // and those below dereference this object's pointers.
    ProjectDataFixture data;
    VirtualTable &components = *data.vtComponents, &search = *data.vtComponentSearch,
                 &items = *data.vtSubComponents, &bom = *data.vtSubComponentsBOM,
                 &categories = *data.vtSubComponentCategories,
                 &ranges = *data.vtSubComponentProductRanges;
    VirtualTable prices{"vtSubComponentPrices"};
    const CatalogueTables& tables = data;
    QStringList failed;
    QString counterSubs;
};

// Collects one field from each row in the table's present order. It leaves the cursor past the
// last row, so a test must call locate() or first() before it reads single fields again.
QStringList column(VirtualTable& t, const QString& name) {
    QStringList values;
    for (t.first(); !t.eof(); t.next())
        values << t.asString(name);
    return values;
}

} // namespace

TEST_F(SuiteFileTest, ReadsEverySectionAndSkipsOnlyTheBadLine) {
    copyFixture("catalogue/Components.txt", "Components/Components.txt");
    ASSERT_TRUE(read("Components\\Components.txt"));

    // The rate "12x" is no number. A line is reported in its padded form, with a comma in front
    // and extra empty fields behind, not as it stands in the file. The lines after it still load:
    // 1014 is in the list checked next.
    EXPECT_EQ(failed, QStringList{",LIGHTING,1013,Bad Rate,,12x,1,1,,,,,,,,"});
    EXPECT_EQ(column(components, "ComponentTypeID"),
              (QStringList{"900", "901", "1001", "1002", "1012", "1014"}));
    ASSERT_TRUE(components.locate("ComponentTypeID", 1001));
    EXPECT_EQ(components.asString("TabName"), "SOCKETS"); // upper-cased
    EXPECT_EQ(components.asInteger("GlyphSize"), 16);
    EXPECT_TRUE(components.asBoolean("InSelector"));
    ASSERT_TRUE(components.locate("ComponentTypeID", 1002));
    EXPECT_EQ(components.asString("GlyphImageFile"), "Default Component Image.bmp");
    EXPECT_EQ(components.asString("ShowOnList"), "0");
    EXPECT_EQ(components.asString("ShowOnLegend"), "1"); // "Y" reads as 1
    EXPECT_EQ(components.asCurrency("StandardRate"), Currency::fromDouble(45.5));
    EXPECT_EQ(components.asString("URL"), "http://example.com/gpo");
    ASSERT_TRUE(components.locate("ComponentTypeID", 1012));
    EXPECT_EQ(components.asInteger("GlyphSize"), 25);
    EXPECT_EQ(components.asString("ShowOnLegend"), "0");
    // 1013 stays in the counter's list although its own line failed: the list is not checked
    // against the types that loaded. The closing 0 marks its end.
    EXPECT_EQ(counterSubs, "1012 1013 0");

    // One search row for each of the six types loaded; the failed line leaves none behind.
    EXPECT_EQ(search.recordCount(), 6);
    ASSERT_TRUE(search.locate("ComponentTypeID", 1012));
    // Description and category are joined with "~" in capitals, so one search in this field covers
    // both.
    EXPECT_EQ(search.asString("UpperComponentDescription"), "DOWNLIGHT~LIGHTING");

    // The empty cost item line is a cost item with an empty code.
    EXPECT_EQ(column(items, "SubComponentIDView"), (QStringList{"", "GPO-DBL", "LED", "TIME-HR"}));
    ASSERT_TRUE(items.locate("SubComponentID", "LED"));
    EXPECT_DOUBLE_EQ(items.asFloat("SubComponentMarkupPercent"), 12.5);
    // The categories come out in alphabetical order, while the product ranges checked next do not.
    EXPECT_EQ(column(categories, "SubComponentCategory"),
              (QStringList{"LIGHTING", "SOCKETS", "TIME"}));
    EXPECT_EQ(column(ranges, "ProductRange"), (QStringList{"STD", "PREMIUM"}));

    ASSERT_TRUE(bom.locate("SubComponentID", "LED"));
    // The bill line takes its markup from the cost item: 12.5 percent of 36 is 4.50, which gives
    // the marked-up 40.50 below.
    EXPECT_EQ(bom.asCurrency("TotalCost"), Currency::fromInt(36));
    EXPECT_EQ(bom.asCurrency("MarkedUpCost"), Currency::fromDouble(40.5));
    EXPECT_EQ(bom.asString("ProductRange"), "PREMIUM");
    ASSERT_TRUE(bom.locate("SubComponentID", "TIME-HR"));
    EXPECT_EQ(bom.asString("ProductRange"), ""); // field 4 is not read
    // No cost item has this code. The bill line is kept all the same, with an empty description
    // and a zero cost, and is not reported as failed.
    ASSERT_TRUE(bom.locate("SubComponentID", "NOSUCH"));
    EXPECT_EQ(bom.asString("Description"), "");
    EXPECT_EQ(bom.asCurrency("TotalCost"), Currency());

    EXPECT_EQ(prices.recordCount(), 2);
}

// The row added first must survive: a read that cannot open its file returns false before it
// touches the tables.
TEST_F(SuiteFileTest, MissingFileChangesNothing) {
    test_rows::add(components, test_rows::Type{.ComponentTypeID = 1001});
    EXPECT_FALSE(read("Components\\Nothing.txt"));
    EXPECT_EQ(components.recordCount(), 1);
}

// One suite with a borderline case for each rule. A component line that is too short is dropped
// without a report. A marker must match exactly, so the one with a trailing space starts a section
// whose lines are passed over. Text that begins with two slashes is ordinary data in the cost item
// and bill sections.
TEST_F(SuiteFileTest, SectionRulesAndLineLengths) {
    writeFile("Components/S.txt",
              "SOCKETS,1001,Socket,,1,1,1,,\r\n" // 28 characters: read
              "AB,1002,Plug,x.bmp,2\r\n"         // 21 characters: read
              "AB,1003,Plu,,2,,,\r\n"            // 18 characters: ignored
              "~SubComponents~ \r\n"             // not the marker: ignored section
              "X1,Ignored,CAT,each,1,1,\r\n"
              "~SubComponents~\r\n"
              "// not a comment,desc,CAT,each,1,,\r\n"
              "~SubComponentsBOM~\r\n"
              "// fails,X,1\r\n"
              "1001,X1,\r\n"); // empty quantity fails
    ASSERT_TRUE(read("Components\\S.txt"));
    EXPECT_EQ(column(components, "ComponentTypeID"), (QStringList{"1001", "1002"}));
    EXPECT_EQ(column(items, "SubComponentID"), QStringList{"// not a comment"});
    // Just the two bill lines are reported; the short component line and the line under the false
    // marker are not. Each has one comma added in front and four behind, so "1001,X1," ends in
    // five.
    EXPECT_EQ(failed, (QStringList{",// fails,X,1,,,,", ",1001,X1,,,,,"}));
    // With no counter line in the suite the list is the end mark alone.
    EXPECT_EQ(counterSubs, "0");
}

// In memory the list ends with a 0 that the file does not hold. Reading adds it, writing takes it
// off, and an empty list is "0" in memory and an empty text in the file.
TEST_F(SuiteFileTest, CounterListInFileAndMemory) {
    EXPECT_EQ(counterSubsFromFile("1012 1013"), "1012 1013 0");
    EXPECT_EQ(counterSubsFromFile(""), "0");
    // A list holds eight types, as the window keeps it; what a file holds past them is cut.
    EXPECT_EQ(counterSubsFromFile("1 2 3 4 5 6 7 8"), "1 2 3 4 5 6 7 8 0");
    EXPECT_EQ(counterSubsFromFile("1 2 3 4 5 6 7 8 9"), "1 2 3 4 5 6 7 8 0");
    // Entries are counted up to the first 0, here two, so the limit of eight is not reached and
    // the whole text is kept, with the usual 0 added.
    EXPECT_EQ(counterSubsFromFile("1 2 0 3 4 5 6 7 8 9"), "1 2 0 3 4 5 6 7 8 9 0")
        << "the types after its end are no entries";
    EXPECT_EQ(counterSubsForFile("1012 1013 0"), "1012 1013");
    EXPECT_EQ(counterSubsForFile("0"), "");
}

// The name is made by cutting the end of the path, not by looking for a dot, so the dot in
// "Data.2" plays no part.
TEST_F(SuiteFileTest, BackupNameKeepsDotsInFolders) {
    EXPECT_EQ(suiteBackupName("Components\\Components.txt"), "Components\\Components.bak");
    EXPECT_EQ(suiteBackupName("C:\\Data.2\\Components.txt"), "C:\\Data.2\\Components.bak");
}

// The save and the settings window's restore share this one name, so a backup is found whatever
// the suite is called; a name of four characters or fewer loses the end of its folder too.
TEST_F(SuiteFileTest, BackupNameCutsFourCharactersOffThePath) {
    struct Case {
        const char* name;
        const char* suite;
        const char* backup;
    };
    // Each result is the path less its last four characters, plus ".bak". "Components\Suite.tx"
    // loses "e.tx" and leaves "Components\Suit"; "Components\ab" loses "s\ab", separator included,
    // and leaves "Component"; "ab" has fewer than four, so nothing but ".bak" remains.
    const Case cases[] = {
        {"no extension", "Components\\Suite", "Components\\S.bak"},
        {"short extension", "Components\\Suite.tx", "Components\\Suit.bak"},
        {"four-character name", "Components\\Abcd", "Components\\.bak"},
        {"short name", "Components\\ab", "Component.bak"},
        {"shorter than four", "ab", ".bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(suiteBackupName(c.suite), c.backup);
    }
}

TEST_F(SuiteFileTest, WriterKeepsEveryCategoryInOneRunAndCleansCommas) {
    // The rows differ just in category, id and description, so any difference in the order or
    // wording of the written lines comes from those three.
    auto add = [&](const QString& category, int id, const QString& description) {
        test_rows::add(components, test_rows::Type{.ComponentTypeID = id,
                                                   .ComponentDescription = description,
                                                   .TabName = category,
                                                   .GlyphImageFile = "x.bmp",
                                                   .ShowOnList = "1",
                                                   .ShowOnLegend = "1"});
    };
    add("CABLE CALCULATIONS", 901, "Measurement Marker");
    add("CABLE CALCULATIONS", 1500, "Cable Tray"); // above 1000 in a reserved category
    add("CABLE CALCULATIONS", 850, "Cable Joint"); // below 900 in a reserved category
    add("CIRCUIT COUNTER", 900, "Circuit Counter");
    add("LIGHTS, OUTDOOR", 1001, "Flood, 30W");
    add("LIGHTS, OUTDOOR", 950, "Odd One"); // reserved block, other category
    add("  ", 1002, "   ");                 // both blank: not written
    add("", 1003, "No Category");
    add("MISC", 1004, "");

    const QStringList lines = composeComponentSuite(tables, &prices, "0", nullptr);
    EXPECT_EQ(lines.mid(3), (QStringList{
                                "Category ?,1003,No Category,x.bmp,0.00,1,1,,",
                                "LIGHTS  OUTDOOR,1001,Flood  30W,x.bmp,0.00,1,1,,",
                                "LIGHTS  OUTDOOR,950,Odd One,x.bmp,0.00,1,1,,",
                                "MISC,1004,Description ?,x.bmp,0.00,1,1,,",
                                "CABLE CALCULATIONS,850,Cable Joint,x.bmp,0.00,1,1,,",
                                "CABLE CALCULATIONS,901,Measurement Marker,x.bmp,0.00,1,1,,",
                                "CABLE CALCULATIONS,1500,Cable Tray,x.bmp,0.00,1,1,,",
                                "CIRCUIT COUNTER,900,Circuit Counter,x.bmp,0.00,1,1,,",
                            }));

    // Read back, every line loads.
    ASSERT_TRUE(writeComponentSuiteFile("Components\\Out.txt", lines));
    // A second, empty data set, so the count at the end can come from nothing but the written
    // file.
    ProjectDataFixture second;
    VirtualTable& c2 = *second.vtComponents;
    VirtualTable p2;
    defineSubComponentPricesTable(p2);
    ComponentSuiteReader reader(second, &p2, "Components\\Out.txt", "Components\\", QImage());
    // Any line the reader refuses fails the test, since the writer must not produce one.
    reader.lineFailed = [](const QString& padded) { ADD_FAILURE() << padded.toStdString(); };
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(c2.recordCount(), 8);
}

TEST_F(SuiteFileTest, NamesOfEveryCharacterReadBackTheSame) {
    for (const TypedText& typed : typedTexts) {
        SCOPED_TRACE(typed.name);
        // Each round starts from an empty table, or the types of earlier texts would be written
        // along with this one.
        components.emptyTable();
        test_rows::add(components, test_rows::Type{.ComponentTypeID = 1001,
                                                   .ComponentDescription = typed.text,
                                                   .TabName = typed.text,
                                                   .GlyphImageFile = "x.bmp",
                                                   .ShowOnList = "1",
                                                   .ShowOnLegend = "1"});
        ASSERT_TRUE(writeComponentSuiteFile("Components\\Out.txt",
                                            composeComponentSuite(tables, &prices, "0", nullptr)));
        const QByteArray bytes = readFile("Components/Out.txt");
        // The description follows the id in a component line, so the search is tied to that field
        // and cannot be met by the category, which holds the same text.
        EXPECT_TRUE(bytes.contains(",1001," + bytesInFile(typed) + ","));
        // The encoding belongs to the whole file and depends on the text in it, so it is checked
        // apart from the bytes of the name.
        EXPECT_EQ(textCodecOf(bytes), codecOfFile(typed));

        ProjectDataFixture second;
        VirtualTable& c2 = *second.vtComponents;
        VirtualTable p2;
        defineSubComponentPricesTable(p2);
        ComponentSuiteReader reader(second, &p2, "Components\\Out.txt", "Components\\", QImage());
        reader.lineFailed = [](const QString& padded) { ADD_FAILURE() << padded.toStdString(); };
        ASSERT_TRUE(reader.read());
        ASSERT_TRUE(c2.locate("ComponentTypeID", 1001));
        EXPECT_EQ(c2.asString("ComponentDescription"), typed.text);
        // Categories are kept in capitals.
        EXPECT_EQ(c2.asString("TabName"), typed.text.toUpper());
    }
}

TEST_F(SuiteFileTest, FailedWriteLeavesSuiteAndBackupAlone) {
    writeFile("Components/Components.txt", "old suite\r\n");
    writeFile("Components/Components.bak", "older suite\r\n");
    // The write breaks off after five bytes, in the middle of the first line, when the new text is
    // incomplete.
    setWriteFailureAfterBytesForTesting(5);
    QString error;
    EXPECT_FALSE(writeComponentSuiteFile("Components\\Components.txt",
                                         {"new suite", "with more lines"}, &error));
    // The setting stays in force until it is changed; -1 turns it off so the save below can
    // succeed.
    setWriteFailureAfterBytesForTesting(-1);
    EXPECT_EQ(readFile("Components/Components.txt"), "old suite\r\n");
    EXPECT_EQ(readFile("Components/Components.bak"), "older suite\r\n");

    // A save that succeeds moves both files on by one version: the old suite becomes the backup,
    // and the older backup is gone. The temporary ".new" file must not be left behind.
    EXPECT_TRUE(writeComponentSuiteFile("Components\\Components.txt", {"new suite"}));
    EXPECT_EQ(readFile("Components/Components.txt"), "new suite\r\n");
    EXPECT_EQ(readFile("Components/Components.bak"), "old suite\r\n");
    EXPECT_FALSE(exists("Components/Components.txt.new"));
}

// A kill after every step of a save: the suite is always whole under its own name, the backup is
// always a whole earlier suite, and the save after the restart still leaves a full backup.
TEST_F(SuiteFileTest, AKillAtAnyStepOfASaveLeavesAWholeSuiteAndBackup) {
    bool completed = false;
    // Each round allows the save one more file step before the kill, from none upwards, until a
    // save gets through. That covers every point of interruption without the test knowing how many
    // steps there are.
    for (int steps = 0; !completed; ++steps) {
        SCOPED_TRACE(steps);
        // Ends the test if no save ever completes, which would otherwise loop forever.
        ASSERT_LT(steps, 20) << "the save never completed";
        // Both files are put back first, as the round before has changed them.
        writeFile("Components/Components.txt", "old suite\r\n");
        writeFile("Components/Components.bak", "older suite\r\n");
        setKillAfterFileStepsForTesting(steps);
        completed = writeComponentSuiteFile("Components\\Components.txt", {"new suite"});
        // The writer must report success exactly when the kill did not strike.
        EXPECT_EQ(completed, !fileStepsKilledForTesting());
        // The kill is turned off before the checks and the next save, which stand for the program
        // after its restart.
        setKillAfterFileStepsForTesting(-1);
        const QByteArray suite = readFile("Components/Components.txt");
        EXPECT_TRUE(suite == "old suite\r\n" || suite == "new suite\r\n") << suite.data();
        const QByteArray backup = readFile("Components/Components.bak");
        EXPECT_TRUE(backup == "older suite\r\n" || backup == "old suite\r\n") << backup.data();
        // The suite exists under its own name after any kill, so recovery finds nothing to do.
        EXPECT_FALSE(recoverMissingComponentSuite("Components\\Components.txt").restored);

        // The next start saves again.
        ASSERT_TRUE(writeComponentSuiteFile("Components\\Components.txt", {"newer suite"}));
        EXPECT_EQ(readFile("Components/Components.txt"), "newer suite\r\n");
        // The backup must equal whatever suite the kill left, old or new: had it left "old suite",
        // that is now the backup and "newer suite" the current file.
        EXPECT_EQ(readFile("Components/Components.bak"), suite);
    }
}

// What an earlier save stopped between its renames left: no suite, its complete new file and the
// backup; or the backup alone. The suite comes back from the newest whole copy.
TEST_F(SuiteFileTest, AMissingSuiteIsPutBackFromItsNewFileOrBackup) {
    // The new file is preferred to the backup when both are there, as it holds the later version.
    // An empty restoredFrom stands for no recovery, and an empty suite for no file afterwards.
    const struct {
        const char* name;
        bool newFile;
        bool backup;
        const char* restoredFrom;
        QByteArray suite;
    } cases[] = {
        {"new file and backup", true, true, "Components\\Components.txt.new", "new suite\r\n"},
        {"backup alone", false, true, "Components\\Components.bak", "old suite\r\n"},
        {"nothing", false, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied for each case, or the suite restored in one round would still be
        // there in the next and nothing would be missing.
        QDir(pathOf("Components")).removeRecursively();
        QDir().mkpath(pathOf("Components"));
        if (c.newFile)
            writeFile("Components/Components.txt.new", "new suite\r\n");
        if (c.backup)
            writeFile("Components/Components.bak", "old suite\r\n");
        const SuiteRecovery r = recoverMissingComponentSuite("Components\\Components.txt");
        // Compares with whether the expected source name has a first character, so the empty name
        // means that nothing was restored.
        EXPECT_EQ(r.restored, *c.restoredFrom != 0);
        EXPECT_EQ(r.from, QString(c.restoredFrom));
        EXPECT_EQ(exists("Components/Components.txt"), !c.suite.isEmpty());
        if (!c.suite.isEmpty()) {
            EXPECT_EQ(readFile("Components/Components.txt"), c.suite);
        }
        // The backup stays: it is the only copy of the version before.
        EXPECT_EQ(exists("Components/Components.bak"), c.backup);
    }
}

TEST_F(SuiteFileTest, AMissingComponentsFolderIsMadeAgainOnSave) {
    // SetUp made the folder, so it is taken away again; the save has to create it before it can
    // write, and has no earlier suite to keep as a backup.
    QDir(pathOf("Components")).removeRecursively();
    QString error;
    EXPECT_TRUE(writeComponentSuiteFile("Components\\Components.txt", {"new suite"}, &error))
        << error.toStdString();
    EXPECT_EQ(readFile("Components/Components.txt"), "new suite\r\n");
}

// A suite whose counter lists ten thousand types is read with the first eight of them, and
// written back with those.
TEST_F(SuiteFileTest, ACounterListOfThousandsIsReadWithItsFirstEight) {
    QStringList types;
    // The ids alternate between 1001 and 1002, both of which the suite defines further down.
    for (int i = 0; i < 10000; ++i)
        types << QString::number(1001 + i % 2);
    // The list is the eighth field of the counter's line, with spaces between its ids, so its
    // length adds no fields.
    writeFile("Components/S.txt", "CIRCUIT COUNTER,900,Circuit Counter,,0,0,1," +
                                      types.join(' ').toLatin1() +
                                      ",\r\nSOCKETS,1001,Socket,,0,0,1,,\r\n"
                                      "SOCKETS,1002,Double,,0,0,1,,\r\n");
    ASSERT_TRUE(read("Components\\S.txt"));
    // Repeats count as entries of their own: the first eight are 1001 and 1002 four times over,
    // followed by the end mark.
    EXPECT_EQ(counterSubs, "1001 1002 1001 1002 1001 1002 1001 1002 0");
    EXPECT_EQ(counterSubsForFile(counterSubs), "1001 1002 1001 1002 1001 1002 1001 1002");
}

TEST_F(SuiteFileTest, ASymbolIsABareFileNameOfTheImageFolder) {
    // These files really exist, so the names that lead to them are turned down for their path and
    // not because the file is missing.
    writeFile("Projects/Victim Job 2025-01-01.TXT", "project");
    writeFile("Components/sub/Nested.bmp", "BM");
    const struct {
        const char* name;
        // The symbol is the text as it stands in the suite; kept is the name expected in the
        // table, with nullptr for the default picture's name.
        const char* symbol;
        const char* kept;
    } cases[] = {
        {"a file of the folder", "Wall Light.bmp", "Wall Light.bmp"},
        {"a name that climbs out", "..\\Projects\\Victim Job 2025-01-01.TXT", nullptr},
        {"climbing with slashes", "../Projects/Victim Job 2025-01-01.TXT", nullptr},
        {"a subfolder", "sub\\Nested.bmp", nullptr},
        {"an absolute path", "/etc/hostname", nullptr},
        {"the folder itself", ".", nullptr},
        {"the folder above", "..", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(
            "Components/Components.txt",
            QString("// header\r\n// note\r\n\r\nSOCKETS,1001,Double Socket,%1,45.5,1,1,,\r\n")
                .arg(c.symbol)
                .toLatin1());
        // A symbol that is turned down does not fail its line: the type is still loaded, just with
        // the default picture.
        ASSERT_TRUE(read("Components\\Components.txt"));
        ASSERT_TRUE(components.locate("ComponentTypeID", 1001));
        EXPECT_EQ(components.asString("GlyphImageFile"),
                  c.kept ? c.kept : "Default Component Image.bmp");
    }
}

// Amounts past what a job can hold are held to the limit as they are read, so no total made of
// them can wrap; the lines are read, not refused.
TEST_F(SuiteFileTest, AmountsPastAJobsLimitAreHeldToIt) {
    // The same oversized amount goes into each kind of price: a component's rate, with both signs,
    // a cost item's unit cost and a supplier's buy price. The price section follows the cost items
    // directly, as a suite need not have a bill section.
    writeFile("Components/Components.txt",
              "// header\r\n// note\r\n\r\n"
              "SOCKETS,1001,Double Socket,Double Socket.bmp,461168601842738.7904,1,1,,\r\n"
              "SOCKETS,1002,Cheap Socket,Double Socket.bmp,-461168601842738.7904,1,1,,\r\n"
              "~SubComponents~\r\n"
              "BIG,Big item,CABLE,m,461168601842738.7904,10,STD\r\n"
              "~CostItemPriceMatches~\r\n"
              "BIG,Big item,SUP,P1,Product,461168601842738.7904,m,01-01-2026,<\r\n");
    ASSERT_TRUE(read("Components\\Components.txt"));
    EXPECT_TRUE(failed.isEmpty()) << failed.join('\n').toStdString();
    ASSERT_TRUE(components.locate("ComponentTypeID", 1001));
    EXPECT_EQ(components.asCurrency("StandardRate"), JobAmountLimit);
    ASSERT_TRUE(components.locate("ComponentTypeID", 1002));
    // The limit works on both sides: a large negative amount is held to the negative limit, not to
    // zero.
    EXPECT_EQ(components.asCurrency("StandardRate"), -JobAmountLimit);
    ASSERT_TRUE(items.locate("SubComponentID", "BIG"));
    EXPECT_EQ(items.asCurrency("SubComponentUnitCost"), JobAmountLimit);
    ASSERT_EQ(prices.recordCount(), 1);
    // Fields are read at the table's cursor, so it is put on the single row first.
    prices.first();
    EXPECT_EQ(prices.asCurrency("BuyPrice"), JobAmountLimit);
}
