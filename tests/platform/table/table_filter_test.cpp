// Filters of the in-memory table (expressions and predicates) and saving and loading a table.
#include "platform/table/table_filter.h"
#include "platform/table/virtual_table.h"
#include "support/named_pipe.h"
#include "support/qt_warnings.h"

#include "common/text_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks which rows a table shows under a filter text, a predicate or both, and that saving and
// loading keep fields and rows while a refused file or failed write changes nothing. The filter
// tests fill a table, set a filter and compare the names or the count with what should be left;
// the file tests write to a temporary folder and read back. This helper walks the table with its
// own cursor, so it sees just the rows shown, in their present order. It leaves the cursor past
// the last row, and a caller that needs a row must move there first.
QStringList column(VirtualTable& t, const QString& field) {
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.asString(field);
    return out;
}

// Six rows whose names differ in case and in where "mit" stands. The dates are year-first text of
// fixed length, so comparing them as text also puts them in date order. The cursor is left on the
// last row, Ng.
class ProjectFiles : public ::testing::Test {
protected:
    VirtualTable t{"vtProjectList"};
    void SetUp() override {
        t.addField("Name", FieldType::String, 50);
        t.addField("SaveDate", FieldType::String, 10);
        t.open();
        const QList<QPair<QString, QString>> rows = {
            {"Smith", "2024-01-31"}, {"Goldsmith", "2024-02-01"}, {"SMITHERS", "2023-12-01"},
            {"Jones", "2024-01-30"}, {"Asmit", "2024-02-15"},     {"Ng", "2024-01-31"},
        };
        for (const auto& [name, date] : rows) {
            t.append();
            t.setValue("Name", name);
            t.setValue("SaveDate", date);
            t.post();
        }
    }
};

TEST_F(ProjectFiles, WildcardAndDateFilters) {
    // The expected names stand in row order. Wildcards respect case: 'S*' finds both Smith and
    // SMITHERS only because each begins with a capital S. With two conditions both must hold:
    // before 2024-01-31 come SMITHERS and Jones, and the second condition drops Jones.
    struct Case {
        const char* name;
        const char* filter;
        QStringList names;
    } cases[] = {
        {"contains", "Name='*mit*'", {"Smith", "Goldsmith", "Asmit"}}, // case counts
        {"equals, case kept", "Name='Smith'", {"Smith"}},
        {"starts with, any case", "Name='S*'", {"Smith", "SMITHERS"}},
        {"ends with", "Name='*s'", {"Jones"}}, // "SMITHERS" ends in a capital
        {"date on or before", "SaveDate<='2024-01-31'", {"Smith", "SMITHERS", "Jones", "Ng"}},
        {"date on or after", "SaveDate>='2024-01-31'", {"Smith", "Goldsmith", "Asmit", "Ng"}},
        {"two conditions", "SaveDate<'2024-01-31' and Name<>'Jones'", {"SMITHERS"}},
        {"two conditions in capitals with blanks",
         "Name = 'Ng' AND SaveDate = '2024-01-31'",
         {"Ng"}},
        {"not containing", "Name<>'*mit*'", {"SMITHERS", "Jones", "Ng"}},
        {"no filter", "", {"Smith", "Goldsmith", "SMITHERS", "Jones", "Asmit", "Ng"}},
    };
    // Filtering stays on for all cases, so each new text takes effect at once.
    t.setFiltered(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.setFilter(c.filter);
        EXPECT_EQ(column(t, "Name"), c.names) << c.filter;
        // The count covers the rows shown, not the rows stored.
        EXPECT_EQ(t.recordCount(), c.names.size()) << c.filter;
    }
}

TEST_F(ProjectFiles, FilteredSwitchesTheFilterApartFromItsText) {
    t.setFilter("Name='*mit*'");
    EXPECT_EQ(t.recordCount(), 6); // text set, filtering off
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 3);
    // The cursor stood on Ng, which the filter hides, so it comes to the first row shown. Record
    // numbers count the shown rows too.
    EXPECT_EQ(t.recNo(), 1);
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 6);
    EXPECT_EQ(t.filter(), "Name='*mit*'");
}

TEST_F(ProjectFiles, FilteredRowsComeAndGoWhenPosted) {
    t.setFilter("Name='*mit*'");
    t.setFiltered(true);
    t.append();
    t.setValue("Name", "Jones"); // not shown once posted
    t.post();
    EXPECT_EQ(t.recordCount(), 3);
    // The first shown row is Smith. As "Smythe" it no longer contains "mit", so it drops out on
    // posting and two of the three remain.
    t.first();
    t.edit();
    t.setValue("Name", "Smythe");
    t.post();
    EXPECT_EQ(column(t, "Name"), (QStringList{"Goldsmith", "Asmit"}));
    t.setFiltered(false);
    // The six rows and the added Jones are all there: the filter hid rows but lost none.
    EXPECT_EQ(t.recordCount(), 7);
}

TEST_F(ProjectFiles, BadFiltersShowNoRows) {
    ExpectQtWarning expected0("vtProjectList: filter .* not understood");
    ExpectQtWarning expected1("vtProjectList: filter field Missing not found");
    t.setFiltered(true);
    // In order: no value, a quote left open, an unknown field, no operator, and "or", which the
    // filter language does not have. Each hides all rows instead of showing them unfiltered.
    for (const char* bad :
         {"Name=", "Name='open", "Missing=1", "Name 'x'", "Name='a' or Name='b'"}) {
        t.setFilter(bad);
        EXPECT_EQ(t.recordCount(), 0) << bad;
        EXPECT_TRUE(t.eof()) << bad;
    }
    // This text is well formed; the count is 0 because no row is named It's.
    t.setFilter("Name='It''s'"); // a doubled quote stands for one
    EXPECT_EQ(t.recordCount(), 0);
    t.setFilter("");
    EXPECT_EQ(t.recordCount(), 6);
}

TEST(TableFilter, NumbersAndPredicates) {
    VirtualTable t("vtPlacedComponents");
    t.addField("ComponentTypeID", FieldType::Integer);
    t.addField("TabLocationTag", FieldType::Integer);
    t.addField("Price", FieldType::Currency);
    t.open();
    // Component type and tab tag of each row. 9010 begins with the digits of 901, so it would slip
    // in if numbers were compared as text beginnings.
    const int rows[][2] = {{901, 2}, {901, 1}, {100, 2}, {901, 2}, {9010, 2}};
    int n = 0;
    for (const auto& r : rows) {
        t.append();
        t.setValue("ComponentTypeID", r[0]);
        t.setValue("TabLocationTag", r[1]);
        // A unit is a ten-thousandth, so the five rows cost 0.5, 1, 1.5, 2 and 2.5.
        t.fieldByName("Price").setAsCurrency(Currency::fromUnits(++n * 5000));
        t.post();
    }
    t.append(); // a row with nulls: numbers that are null match no comparison
    t.post();
    t.setFiltered(true);
    t.setFilter("ComponentTypeID = 901 and TabLocationTag = 2");
    // The first and fourth rows have type 901 and tag 2, and their prices 0.5 and 2 tell them
    // apart from the others.
    QStringList got = column(t, "Price");
    EXPECT_EQ(got, (QStringList{"0.5", "2"}));
    t.setFilter("ComponentTypeID=901");
    EXPECT_EQ(t.recordCount(), 3);
    // The bound itself counts: 1.5, 2 and 2.5 pass, which are the third to fifth rows.
    t.setFilter("Price >= 1.5");
    EXPECT_EQ(column(t, "ComponentTypeID"), (QStringList{"100", "901", "9010"}));
    t.setFilter("ComponentTypeID <> 901");
    EXPECT_EQ(t.recordCount(), 3); // 100, 9010 and the null row

    t.setFilter("");
    // Only the second row has tag 1.
    t.setFilterPredicate(
        [](const VirtualTable& row) { return row.asInteger("TabLocationTag") == 1; });
    EXPECT_EQ(t.recordCount(), 1);
    t.setFilter("ComponentTypeID = 901"); // both apply
    EXPECT_EQ(t.recordCount(), 1);
    // Without the predicate the text filter stands alone again and shows all three rows of type
    // 901.
    t.setFilterPredicate(nullptr);
    EXPECT_EQ(t.recordCount(), 3);
}

TEST(TableFilter, WildcardMatching) {
    EXPECT_TRUE(matchesWildcard("Smith", "*mit*"));
    // A star may stand for no characters at all, here on both sides.
    EXPECT_TRUE(matchesWildcard("mit", "*mit*"));
    EXPECT_FALSE(matchesWildcard("MIT", "*mit*"));
    // The first "ab" is followed by "c", so the matcher must not give up there but try again
    // further on, where "abd" ends the text.
    EXPECT_TRUE(matchesWildcard("abcabd", "*abd"));
    EXPECT_TRUE(matchesWildcard("", "*"));
    EXPECT_FALSE(matchesWildcard("", "a*"));
    // A star in the text is an ordinary character, which the star of the pattern covers like any
    // other.
    EXPECT_TRUE(matchesWildcard("a*b", "a*b"));
}

// ---- save and load

TEST(TablePersistence, SaveThenLoadGivesTheSameFieldsAndRows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    VirtualTable t("vtAll");
    // "héllo" has five characters but six bytes in UTF-8. It comes back whole, so the size counts
    // characters.
    t.addField("S", FieldType::String, 5);
    t.addField("I", FieldType::Integer);
    t.addField("F", FieldType::Float);
    t.addField("C", FieldType::Currency);
    t.addField("B", FieldType::Boolean);
    t.addField("M", FieldType::Memo);
    t.addField("D", FieldType::DateTime);
    t.open();
    t.append();
    t.setValue("S", "héllo");
    t.setValue("I", -7);
    t.setValue("F", 0.1);
    t.fieldByName("C").setAsCurrency(Currency::fromUnits(-123456789));
    t.setValue("B", false);
    t.setValue("M", "line 1\r\nline 2 ünïcode €");
    // A leap day and a time with milliseconds: both must come back exactly, as the values are
    // compared below.
    t.setValue("D", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123)));
    t.post();
    t.append(); // all null
    t.post();
    t.first();
    t.insert(); // physical order is kept, not the index
    t.setValue("S", "first");
    t.post();
    // The index changes the order in which t shows its rows, while the file must keep the stored
    // order: "first", "héllo", then the null row.
    t.setIndexFieldNames("S DESC");

    const QString path = dir.filePath("table.bin");
    ASSERT_TRUE(t.saveToFile(path));

    VirtualTable u("vtCopy");
    // Loading replaces the fields a table had, so 7 are expected afterwards and not 8. It also
    // opens the table, which nothing here does by hand.
    u.addField("Other", FieldType::Integer);
    ASSERT_TRUE(u.loadFromFile(path));
    EXPECT_TRUE(u.active());
    ASSERT_EQ(u.fieldCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(u.fieldDef(i).name, t.fieldDef(i).name);
        EXPECT_EQ(u.fieldDef(i).type, t.fieldDef(i).type);
        EXPECT_EQ(u.fieldDef(i).size, t.fieldDef(i).size);
    }
    ASSERT_EQ(u.recordCount(), 3);
    EXPECT_EQ(column(u, "S"), (QStringList{"first", "héllo", ""}));
    // Reading the column left u past its end. Its second row is the "héllo" one, but in t the
    // index puts that row elsewhere, so there it is found by its text.
    u.setRecNo(2);
    for (int i = 0; i < 7; ++i) {
        t.locate("S", "héllo");
        EXPECT_EQ(u.field(i).value(), t.field(i).value()) << i;
    }
    // The null row must come back as nulls, not as empty text, zero or false.
    u.last();
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(u.field(i).isNull()) << i;
}

// One name field holding "kept": what a refused load or save must leave as it is.
void fillKept(VirtualTable& t) {
    t.addField("Name", FieldType::String, 10);
    t.open();
    t.append();
    t.setValue("Name", "kept");
    t.post();
}

TEST(TablePersistence, AFailedLoadOrSaveChangesNothing) {
    // One pattern covers the three messages met below: an unreadable table file, a missing file
    // and a failed write.
    ExpectQtWarning expected(
        "vtKeep: .*(is not a readable table file|cannot read|failed: Cannot write)");
    QTemporaryDir dir;
    VirtualTable t("vtKeep");
    fillKept(t);
    const QString path = dir.filePath("t.bin");
    ASSERT_TRUE(t.saveToFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes of a sound file serve twice: to make the damaged ones, and to check at the end
    // that the file is unchanged.
    const QByteArray good = f.readAll();
    f.close();

    // Cut short and garbage files are refused; the table stays as it was.
    for (const QByteArray& bytes :
         {good.left(good.size() - 3), QByteArray("not a table"), good + QByteArray("x")}) {
        // Three kinds of damage: the last 3 bytes cut off, no table at all, and one byte too many
        // after a complete table.
        QFile w(dir.filePath("bad.bin"));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(bytes);
        w.close();
        EXPECT_FALSE(t.loadFromFile(dir.filePath("bad.bin")));
        EXPECT_EQ(t.recordCount(), 1);
        EXPECT_EQ(t.asString("Name"), "kept");
    }
    EXPECT_FALSE(t.loadFromFile(dir.filePath("missing.bin")));

    // A write that fails part way leaves the previous file whole.
    t.edit();
    // The row must differ from the saved one, or a file that had been overwritten would look the
    // same as one left alone.
    t.setValue("Name", "changed");
    t.post();
    setWriteFailureAfterBytesForTesting(10);
    // EXPECT and not ASSERT: the test has to run on to the next line, which switches the forced
    // failure off again for later saves.
    EXPECT_FALSE(t.saveToFile(path));
    setWriteFailureAfterBytesForTesting(-1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), good);
}

// A named pipe would hold the load in open() for good, and a link to a device such as /dev/zero
// would never end: neither is opened, and the table stays as it was.
TEST(TablePersistence, NoNamedPipeOrDeviceIsOpened) {
    ExpectQtWarning refused("vtKeep: cannot read .*: not a regular file");
    QTemporaryDir dir;
    VirtualTable t("vtKeep");
    fillKept(t);
    // The pipe is made by this object, so it has to stay in scope while the load is tried.
    const NamedPipe pipe(dir.filePath("pipe.bin"));
    ASSERT_TRUE(pipe.made());
    EXPECT_FALSE(t.loadFromFile(dir.filePath("pipe.bin")));
    // The path names a link, not the device itself, so the check has to look at what the link
    // leads to.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.bin")));
    EXPECT_FALSE(t.loadFromFile(dir.filePath("zero.bin")));
    // Both loads must be refused for not being regular files; a load that failed for some other
    // reason would leave the count short.
    EXPECT_EQ(refused.seen(), 2);
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.asString("Name"), "kept");
}

} // namespace
