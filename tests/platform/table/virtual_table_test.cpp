// The in-memory table: fields and nulls, cursor, editing, locate, indexes and bookmarks.
#include "platform/table/virtual_table.h"
#include "support/qt_warnings.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace {

// A table of people: Name (string 10), Age (integer), Seq (integer: the order of appending).
class People : public ::testing::Test {
protected:
    // The table's name opens its warnings, and the tests match it in patterns such as "vtPeople:
    // Delete on an empty table ignored". A new name here needs the same change in those patterns.
    VirtualTable t{"vtPeople"};

    // Tests rely on the order of adding: Name, Age and Seq get the indexes 0, 1 and 2, so a field
    // added later gets 3, and reading field 0 by position gives the name.
    void SetUp() override {
        t.addField("Name", FieldType::String, 10);
        t.addField("Age", FieldType::Integer);
        t.addField("Seq", FieldType::Integer);
        t.open();
    }
    // Leaves the new row posted and current, the table in Browse. With an index on, the row stands
    // at its place in that index and not at the end.
    void add(const QString& name, int age) {
        t.append();
        t.setValue("Name", name);
        t.setValue("Age", age);
        // The pending row is not counted until its post, so the first row gets 1 and not 2. After
        // a deletion a number can come twice: with three rows less one, the next row gets 3 again.
        t.setValue("Seq", t.recordCount() + 1);
        t.post();
    }
    // Names in the current order, walking the cursor.
    QStringList names() {
        QStringList out;
        // The walk moves the cursor and ends on the last row shown, with Eof set. A test that
        // checks the current row has to do so before calling this.
        for (t.first(); !t.eof(); t.next())
            out << t.asString("Name");
        return out;
    }
    QList<int> seqs() {
        QList<int> out;
        for (t.first(); !t.eof(); t.next())
            out << t.asInteger("Seq");
        return out;
    }
};

TEST_F(People, AppendPostAndWalk) {
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    // RecNo counts from 1, which leaves 0 to say that no row is current.
    EXPECT_EQ(t.recNo(), 0);
    add("Smith", 40);
    add("Jones", 30);
    add("Brown", 50);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.recNo(), 3); // the appended row is current
    EXPECT_EQ(names(), (QStringList{"Smith", "Jones", "Brown"}));

    t.first();
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    // At the first row there is nowhere to go back to: the cursor stays at 1 and Bof stays set.
    t.prior();
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_TRUE(t.bof());
    t.last();
    EXPECT_EQ(t.asString("Name"), "Brown");
    t.next(); // stays on the last row
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(t.asString("Name"), "Brown");
    // Going to a row by number clears the Eof set by the move past the end, and a row in the
    // middle sets neither flag.
    t.setRecNo(2);
    EXPECT_EQ(t.asString("Name"), "Jones");
    EXPECT_FALSE(t.eof());
    EXPECT_FALSE(t.bof());
}

TEST_F(People, EditCancelAndMovePosts) {
    add("Smith", 40);
    add("Jones", 30);
    // Adding Jones left that row current, so the cursor has to go back before Smith can be edited.
    t.first();
    t.edit();
    EXPECT_EQ(t.state(), TableState::Edit);
    t.setValue("Age", 41);
    EXPECT_EQ(t.asInteger("Age"), 41); // the edit buffer reads back
    t.cancel();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.asInteger("Age"), 40);

    t.edit();
    t.setValue("Age", 42);
    t.next(); // moving posts the pending edit
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.asString("Name"), "Jones");
    // The move above left Jones current; coming back shows that 42 reached the stored row and was
    // not just held in the edit buffer.
    t.first();
    EXPECT_EQ(t.asInteger("Age"), 42);

    // Cancelled insert: nothing added, the former row is current again.
    t.setRecNo(2);
    t.insert();
    EXPECT_EQ(t.state(), TableState::Insert);
    t.setValue("Name", "Ghost");
    t.cancel();
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.asString("Name"), "Jones");
}

TEST_F(People, InsertGoesBeforeTheCurrentRow) {
    add("A", 1);
    add("C", 3);
    // C is row 2. The inserted row takes that place and C moves on to 3, hence the RecNo of 2
    // after the post.
    t.last();
    t.insert();
    t.setValue("Name", "B");
    t.post();
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));
    // With the first row current, an insert is the way to put a row at the very top, where an
    // append could not put it.
    t.first();
    t.insert();
    t.setValue("Name", "0");
    t.post();
    EXPECT_EQ(names(), (QStringList{"0", "A", "B", "C"}));
}

TEST_F(People, DeleteMakesTheFollowingRowCurrent) {
    // Raised by the last deleteRecord of this test, the one made on a table already emptied. The
    // expectation stands first so that it is in place when the warning comes.
    ExpectQtWarning expected("vtPeople: Delete on an empty table ignored");
    for (const char* n : {"A", "B", "C", "D"})
        add(n, 1);
    t.setRecNo(2);
    // Deletes B. C moves up into place 2, so RecNo stays the same while the row under it changes.
    t.deleteRecord();
    EXPECT_EQ(t.asString("Name"), "C");
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_FALSE(t.eof());
    t.last();
    t.deleteRecord(); // the last row: the new last is current and Eof ends a delete loop
    EXPECT_EQ(t.asString("Name"), "C");
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(names(), (QStringList{"A", "C"}));

    // The usual loop: delete some rows while walking.
    add("E", 2);
    add("F", 1);
    t.first();
    // The rows are A 1, C 1, E 2 and F 1. A delete brings up the following row, so next is called
    // just when nothing was deleted; calling it after a delete as well would skip a row. Deleting
    // F makes E current again but sets Eof, which ends the loop before E is visited a second time.
    while (!t.eof()) {
        if (t.asInteger("Age") == 1)
            t.deleteRecord();
        else
            t.next();
    }
    EXPECT_EQ(names(), (QStringList{"E"}));
    // The walk in names() ended on E, the one row left, so this deletes it and empties the table.
    t.deleteRecord();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.recNo(), 0);
    t.deleteRecord(); // on an empty table: ignored
    EXPECT_TRUE(t.isEmpty());
}

TEST_F(People, NullIsDistinctFromZeroAndEmpty) {
    // A row posted with nothing set has null in its fields. The plain reads turn a null into an
    // empty text or 0, so isNull, or an invalid variant from value, is what tells it from a stored
    // zero.
    t.append();
    t.post();
    EXPECT_TRUE(t.isNull("Name"));
    EXPECT_TRUE(t.isNull("Age"));
    EXPECT_FALSE(t.value("Age").isValid());
    EXPECT_EQ(t.asString("Name"), "");
    EXPECT_EQ(t.asInteger("Age"), 0);

    t.edit();
    t.setValue("Name", "");
    t.setValue("Age", 0);
    t.post();
    EXPECT_FALSE(t.isNull("Name"));
    EXPECT_FALSE(t.isNull("Age"));
    EXPECT_EQ(t.value("Age"), QVariant(0));

    t.edit();
    // Clearing a field makes it null again, which setting it to 0 does not do.
    t.fieldByName("Age").clear();
    t.post();
    EXPECT_TRUE(t.isNull("Age"));

    // Nulls sort before every value; locate tells null from 0.
    add("Zero", 0);
    // Two rows now differ in Age: the first one holds null, the row named Zero holds 0. In
    // ascending order the null comes first.
    t.setIndexFieldNames("Age");
    t.first();
    EXPECT_TRUE(t.isNull("Age"));
    // The cursor stands on the null row, which also reads as 0. The search has to pass over it and
    // find the row with a real zero.
    EXPECT_TRUE(t.locate("Age", 0));
    EXPECT_EQ(t.asString("Name"), "Zero");
    // An invalid variant as the value sought means null, so this goes back to the row without an
    // age.
    EXPECT_TRUE(t.locate("Age", QVariant()));
    EXPECT_EQ(t.asString("Name"), "");
}

TEST_F(People, StringsAreCutToTheirSize) {
    add("Bartholomew-Smith", 1);
    EXPECT_EQ(t.asString("Name"), "Bartholome");
    // A field can be added while the table is open and holds rows; the current row can be edited
    // in it straight away.
    t.addField("Notes", FieldType::Memo);
    t.edit();
    const QString longText(5000, u'x');
    t.setValue("Notes", longText);
    t.post();
    EXPECT_EQ(t.asString("Notes"), longText); // memo fields are not cut
}

// The limit counts code points and not QChars, in which a character outside the basic plane takes
// two. In "123456789" with a plug and an x, the plug is the tenth character though it ends at the
// eleventh QChar: it is kept whole and the x goes. A cut at ten QChars would leave half of the
// pair.
TEST_F(People, AStringIsCutByCharactersNeverInsideOne) {
    // Name holds 10 characters; a character outside the basic plane counts as one.
    const struct {
        const char* name;
        const char* given;
        const char* kept;
    } cases[] = {
        {"fits", "Zo\u00EB \u4E2D\u6587", "Zo\u00EB \u4E2D\u6587"},
        {"code page letters", "\u00C9lectricit\u00E9 g\u00E9n\u00E9rale", "\u00C9lectricit"},
        {"Chinese", "\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D",
         "\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587"},
        {"ten pairs fit whole",
         "\U0001F50C\U0001F50C\U0001F50C\U0001F50C\U0001F50C"
         "\U0001F50C\U0001F50C\U0001F50C\U0001F50C\U0001F50C",
         "\U0001F50C\U0001F50C\U0001F50C\U0001F50C\U0001F50C"
         "\U0001F50C\U0001F50C\U0001F50C\U0001F50C\U0001F50C"},
        {"a pair at the cut", "123456789\U0001F50Cx", "123456789\U0001F50C"},
        {"a pair past the cut", "1234567890\U0001F50C", "1234567890"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case so that the two rows added below are at positions 0 and 1.
        t.emptyTable();
        const QString given = QString::fromUtf8(c.given);
        t.append();
        t.setValue("Name", given);
        t.post();
        t.append();
        // The second row goes through the typed setter, the first went through setValue: both ways
        // must cut the text at the same character.
        t.fieldByName("Name").setAsString(given);
        t.post();
        // Positions given to textAt count from 0, unlike RecNo, which counts from 1.
        EXPECT_EQ(t.textAt(0, t.fieldIndex("Name")), QString::fromUtf8(c.kept));
        EXPECT_EQ(t.textAt(1, t.fieldIndex("Name")), QString::fromUtf8(c.kept));
    }
}

TEST_F(People, SettingOutsideEditIsIgnored) {
    // The patterns are regular expressions. This one stands for two warnings, as \w+ matches both
    // Age and Name.
    ExpectQtWarning expected0("vtPeople: field \\w+ set outside Edit or Insert state ignored");
    ExpectQtWarning expected1("vtPeople: field NoSuchField not found; value ignored");
    add("Smith", 40);
    t.setValue("Age", 99); // browse state: warned and ignored
    t.fieldByName("Name").setAsString("X");
    EXPECT_EQ(t.asInteger("Age"), 40);
    EXPECT_EQ(t.asString("Name"), "Smith");
    // The table is in Browse here too, yet the warning expected is the one about the missing
    // field, not the one about the state.
    t.setValue("NoSuchField", 1); // unknown field: ignored
    EXPECT_EQ(t.state(), TableState::Browse);
}

TEST_F(People, TypedFieldsConvert) {
    ExpectQtWarning expected("vtPeople: value seventeen does not suit field Age; ignored");
    t.addField("Price", FieldType::Currency);
    t.addField("Ratio", FieldType::Float);
    t.addField("Done", FieldType::Boolean);
    t.addField("When", FieldType::DateTime);
    t.append();
    // Currency counts in units of a ten-thousandth, so 12345 units read as 1.2345, and the 2.5 set
    // further down is stored as 25000 units.
    t.fieldByName("Price").setAsCurrency(Currency::fromUnits(12345));
    t.fieldByName("Ratio").setAsFloat(2.75);
    t.fieldByName("Done").setAsBoolean(true);
    const QDateTime when(QDate(2024, 1, 31), QTime(10, 20, 30));
    t.fieldByName("When").setAsDateTime(when);
    t.setValue("Age", "17");
    t.post();
    EXPECT_EQ(t.asCurrency("Price").units(), 12345);
    EXPECT_EQ(t.asString("Price"), "1.2345");
    EXPECT_DOUBLE_EQ(t.asFloat("Price"), 1.2345);
    EXPECT_EQ(t.asString("Ratio"), "2.75");
    EXPECT_TRUE(t.asBoolean("Done"));
    EXPECT_EQ(t.asString("Done"), "True");
    EXPECT_EQ(t.fieldByName("When").asDateTime(), when);
    EXPECT_EQ(t.asInteger("Age"), 17);

    t.edit();
    // A refused value does not end the edit or spoil its other values: Age keeps 17, while the
    // price set next is posted.
    t.setValue("Age", "seventeen"); // not an integer: ignored
    t.setValue("Price", 2.5);
    t.post();
    EXPECT_EQ(t.asInteger("Age"), 17);
    EXPECT_EQ(t.asCurrency("Price").units(), 25000);
}

// The typed setters store what setValue stores for the same value, in every field type, and the
// typed reads by position read what valueAt's variant converts to.
TEST_F(People, TypedSettersAndReadsAgreeWithVariants) {
    t.addField("Price", FieldType::Currency);
    t.addField("Ratio", FieldType::Float);
    t.addField("Done", FieldType::Boolean);
    t.addField("Memo", FieldType::Memo);
    // One value given in two ways: through the typed setter called by typed, and as the variant
    // handed to setValue. The field need not be of the value's own type, so the conversions are
    // compared too.
    struct Case {
        const char* name;
        const char* field;
        std::function<void(Field)> typed;
        QVariant value;
    } cases[] = {
        {"text cut to size", "Name", [](Field f) { f.setAsString("Bartholomew-Smith"); },
         QString("Bartholomew-Smith")},
        {"empty text", "Name", [](Field f) { f.setAsString(QString()); }, QString()},
        {"memo text", "Memo", [](Field f) { f.setAsString("Line one"); }, QString("Line one")},
        {"integer", "Age", [](Field f) { f.setAsInteger(-42); }, -42},
        {"integer as text", "Name", [](Field f) { f.setAsInteger(1234); }, 1234},
        {"text as integer", "Age", [](Field f) { f.setAsString(" 17 "); }, QString(" 17 ")},
        // A text the caller keeps is shared, one it gives up is taken over: both the same.
        {"kept text cut to size", "Name",
         [](Field f) {
             const QString kept("Bartholomew-Smith");
             f.setAsString(kept);
         },
         QString("Bartholomew-Smith")},
        {"kept text as integer", "Age",
         [](Field f) {
             const QString kept(" 17 ");
             f.setAsString(kept);
         },
         QString(" 17 ")},
        {"float", "Ratio", [](Field f) { f.setAsFloat(2.75); }, 2.75},
        {"float as money", "Price", [](Field f) { f.setAsFloat(2.00005); }, 2.00005},
        {"float as integer", "Age", [](Field f) { f.setAsFloat(6.5); }, 6.5},
        {"money", "Price", [](Field f) { f.setAsCurrency(Currency::fromUnits(-12345)); },
         QVariant::fromValue(Currency::fromUnits(-12345))},
        {"money as float", "Ratio", [](Field f) { f.setAsCurrency(Currency::fromUnits(5)); },
         QVariant::fromValue(Currency::fromUnits(5))},
        {"money as text", "Name", [](Field f) { f.setAsCurrency(Currency::fromUnits(25000)); },
         QVariant::fromValue(Currency::fromUnits(25000))},
        {"boolean", "Done", [](Field f) { f.setAsBoolean(true); }, true},
        {"boolean as integer", "Age", [](Field f) { f.setAsBoolean(true); }, true},
        {"boolean as text", "Name", [](Field f) { f.setAsBoolean(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.emptyTable();
        const int field = t.fieldIndex(c.field);
        t.append();
        // Row 0 is written by the typed setter and row 1 by setValue. What row 1 holds is then the
        // measure for row 0.
        c.typed(t.field(field));
        t.post();
        t.append();
        t.setValue(c.field, c.value);
        t.post();
        // The cases include values halfway between two results: 2.00005 is 20000.5 currency units,
        // and 6.5 lies between two integers. No rounded value is written down here; the test asks
        // that both ways round alike.
        const QVariant typed = t.valueAt(0, field), viaVariant = t.valueAt(1, field);
        EXPECT_EQ(typed, viaVariant);
        EXPECT_EQ(t.textAt(0, field), t.textAt(1, field));
        EXPECT_EQ(t.integerAt(0, field), viaVariant.toInt());
        EXPECT_EQ(t.floatAt(0, field), viaVariant.toDouble());
        // A variant holding a Currency is compared by its exact units. Other values go through a
        // double first, which is what a read as currency must match for a text, an integer or a
        // float field.
        EXPECT_EQ(t.currencyAt(0, field).units(),
                  viaVariant.metaType() == QMetaType::fromType<Currency>()
                      ? viaVariant.value<Currency>().units()
                      : Currency::fromDouble(viaVariant.toDouble()).units());
        // No case may end as null. A value refused by both ways would leave two equal null cells
        // and pass the comparisons above.
        EXPECT_FALSE(t.isNullAt(0, field));
    }
    t.emptyTable();
    t.append();
    t.post();
    // A row with nothing set, read by position: each field is null and its number reads give 0,
    // whatever the field's type.
    for (int field = 0; field < t.fieldCount(); ++field) {
        SCOPED_TRACE(t.fieldDef(field).name.toStdString());
        EXPECT_TRUE(t.isNullAt(0, field));
        EXPECT_EQ(t.integerAt(0, field), 0);
        EXPECT_EQ(t.floatAt(0, field), 0);
        EXPECT_EQ(t.currencyAt(0, field).units(), 0);
    }
    EXPECT_TRUE(t.isNullAt(1, 0)) << "past the last row";
    // fieldIndex answers -1 for a name it does not find, and that index can be passed on to the
    // reads by position: the cell counts as null. An index past the last field reads as 0 in the
    // same way.
    EXPECT_TRUE(t.isNullAt(0, -1)) << "no such field";
    EXPECT_EQ(t.integerAt(0, 99), 0);
}

TEST_F(People, FieldsAddedAndRemovedAtRunTime) {
    ExpectQtWarning expected("vtPeople: field \"name\" empty or already present; not added");
    add("Smith", 40);
    // Added while a row exists: that row gets the field with a null in it.
    t.addField("City", FieldType::String, 20);
    EXPECT_EQ(t.fieldCount(), 4);
    EXPECT_TRUE(t.isNull("City"));
    EXPECT_EQ(t.fieldIndex("city"), 3); // names match without regard to case
    t.edit();
    t.setValue("City", "Perth");
    t.post();
    // Age stands before City in the field order, so the row's later values must stay with their
    // own fields when it goes.
    t.removeField("Age");
    EXPECT_EQ(t.fieldCount(), 3);
    EXPECT_EQ(t.fieldIndex("Age"), -1);
    EXPECT_EQ(t.asString("City"), "Perth");
    EXPECT_EQ(t.asString("Name"), "Smith");
    t.addField("name", FieldType::Integer); // already present: not added
    EXPECT_EQ(t.fieldCount(), 3);
}

TEST_F(People, LocateExactCaseSensitiveAndFirstInOrder) {
    ExpectQtWarning expected("vtPeople: Locate on unknown field Missing");
    add("Smith", 40);
    add("smith", 41);
    add("Jones", 30);
    add("Smith", 42);
    // The search does not begin at the current row: from the last row, itself a Smith, it still
    // finds the Smith of row 1.
    t.last();
    EXPECT_TRUE(t.locate("Name", "Smith"));
    EXPECT_EQ(t.asInteger("Age"), 40); // the first match in the current order
    // With several fields the values are matched in the order of the names, and all must fit the
    // same row. The names may be parted by a semicolon or, as below, by a comma.
    EXPECT_TRUE(t.locate("Name;Age", {"Smith", 42}));
    EXPECT_EQ(t.recNo(), 4);
    EXPECT_TRUE(t.locate("name,age", {"smith", 41}));
    EXPECT_EQ(t.recNo(), 2);

    // A failed locate leaves the cursor where it was.
    t.setRecNo(3);
    // Five ways to fail: another case, a mere beginning of the text, two values that belong to
    // different rows, a value that is no integer, and an unknown field. The last of these is the
    // one that warns.
    EXPECT_FALSE(t.locate("Name", "SMITH"));
    EXPECT_FALSE(t.locate("Name", "Smi"));
    EXPECT_FALSE(t.locate("Name;Age", {"Smith", 41}));
    EXPECT_FALSE(t.locate("Age", "not a number"));
    EXPECT_FALSE(t.locate("Missing", 1));
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(t.asString("Name"), "Jones");

    // The same answers through an index (binary search on the leading field).
    for (const char* index : {"Name", "Name DESC", "Name CIS", "Age;Name", "Name;Age DESC"}) {
        // The indexes differ in what they offer a search by name: ascending, descending, ordered
        // without regard to case, and led by another field. Under CIS the two Smiths and smith
        // have equal keys, so the match itself must still compare case to find the one aged 41.
        t.setIndexFieldNames(index);
        EXPECT_TRUE(t.locate("Name;Age", {"Smith", 42})) << index;
        EXPECT_EQ(t.asInteger("Age"), 42) << index;
        EXPECT_TRUE(t.locate("Name", "smith")) << index;
        EXPECT_EQ(t.asInteger("Age"), 41) << index;
        // The cursor stays on the row the search before it found, as it does without an index.
        EXPECT_FALSE(t.locate("Name", "SMITH")) << index;
        EXPECT_EQ(t.asInteger("Age"), 41) << index;
    }
    // The two Smiths now stand with 42 before 40, so the same search that gave 40 in insertion
    // order gives 42.
    t.setIndexFieldNames("Name;Age DESC");
    EXPECT_TRUE(t.locate("Name", "Smith"));
    EXPECT_EQ(t.asInteger("Age"), 42); // first in this order
}

TEST_F(People, LocatePostsAPendingEdit) {
    add("Smith", 40);
    add("Jones", 30);
    // Jones, added last, is the current row. The search has to post this edit before it moves, and
    // the 31 is then found as a stored value.
    t.edit();
    t.setValue("Age", 31);
    EXPECT_TRUE(t.locate("Name", "Smith"));
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_TRUE(t.locate("Age", 31));
}

TEST_F(People, IndexSwitchKeepsCurrentRowAndTiesKeepInsertionOrder) {
    add("Carl", 30);
    add("Anna", 20);
    add("Bert", 30);
    add("Dora", 20);
    add("Eve", 30);
    // Bert is third as inserted. By age the order is Anna, Dora, Carl, Bert, Eve, so the row stays
    // current while its RecNo becomes 4. This is checked before names(), which moves the cursor.
    t.locate("Name", "Bert");
    t.setIndexFieldNames("Age");
    EXPECT_EQ(t.asString("Name"), "Bert");
    EXPECT_EQ(t.recNo(), 4);
    EXPECT_EQ(names(), (QStringList{"Anna", "Dora", "Carl", "Bert", "Eve"}));
    // Descending is not the ascending order read backwards: the ages are reversed, but Carl, Bert
    // and Eve, all 30, keep the order they were added in.
    t.setIndexFieldNames("Age DESC");
    EXPECT_EQ(names(), (QStringList{"Carl", "Bert", "Eve", "Anna", "Dora"}));
    t.setIndexFieldNames("Name");
    EXPECT_EQ(names(), (QStringList{"Anna", "Bert", "Carl", "Dora", "Eve"}));
    t.setIndexFieldNames("");
    EXPECT_EQ(names(), (QStringList{"Carl", "Anna", "Bert", "Dora", "Eve"}));
}

// An index put back after a pass gives the order of that index as the rows stand then: rows
// changed, added or deleted while another index was on take their places, and a number index
// sorts nulls first (last when descending), equal keys in insertion order.
TEST_F(People, AnIndexPutBackAfterAPassHasTheRowsAsTheyStandNow) {
    add("Carl", 30);
    add("Anna", 20);
    add("Bert", 30);
    t.setIndexFieldNames("Age");
    EXPECT_EQ(names(), (QStringList{"Anna", "Carl", "Bert"}));
    t.setIndexFieldNames("Name");
    // An order by age was already made before the switch to Name. No row changed since, so the
    // result has to be the same; the steps below change rows between the two switches.
    t.setIndexFieldNames("Age"); // nothing changed in between
    EXPECT_EQ(names(), (QStringList{"Anna", "Carl", "Bert"}));

    t.setIndexFieldNames("Name");
    t.locate("Name", "Anna");
    t.edit();
    // Changed while the order by name is on, where it moves nothing. Back by age, Anna at 40 must
    // stand after Carl and Bert at 30.
    t.setValue("Age", 40);
    t.post();
    t.setIndexFieldNames("Age");
    EXPECT_EQ(names(), (QStringList{"Carl", "Bert", "Anna"}));

    t.setIndexFieldNames("Name");
    t.locate("Name", "Bert");
    t.deleteRecord();
    t.append();
    // One row has gone and one has come since the last order by age. Dora has no age, so she is
    // first when ascending and last when descending.
    t.setValue("Name", "Dora"); // no age: null
    t.post();
    t.setIndexFieldNames("Age");
    EXPECT_EQ(names(), (QStringList{"Dora", "Carl", "Anna"}));
    t.setIndexFieldNames("Age DESC");
    EXPECT_EQ(names(), (QStringList{"Anna", "Carl", "Dora"}));

    // A filter on while the index changes back: the rows it shows, in order.
    t.setIndexFieldNames("Name");
    // Dora's null age does not pass this condition, so the filtered table shows Anna and Carl.
    t.setFilter("Age > 0");
    t.setFiltered(true);
    t.setIndexFieldNames("Age DESC");
    EXPECT_EQ(names(), (QStringList{"Anna", "Carl"}));
    t.setFiltered(false);
    // Switches away and back once more with the filter off. An order kept from the time it was on
    // would lack Dora.
    t.setIndexFieldNames("Name");
    t.setIndexFieldNames("Age DESC");
    EXPECT_EQ(names(), (QStringList{"Anna", "Carl", "Dora"}));
}

TEST_F(People, PostedRowsTakeTheirPlaceInTheIndex) {
    t.setIndexFieldNames("Age;Name");
    add("Carl", 30);
    add("Anna", 20);
    add("Bert", 30);
    // Appended third, but placed by the index: Anna 20, Bert 30, Carl 30. Abe then takes place 2
    // in his turn and moves Bert to 3.
    EXPECT_EQ(t.asString("Name"), "Bert"); // the posted row stays current at its place
    EXPECT_EQ(t.recNo(), 2);
    add("Abe", 30);
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(names(), (QStringList{"Anna", "Abe", "Bert", "Carl"}));
    t.locate("Name", "Anna");
    t.edit();
    // The new age takes Anna from the first place to the last, and the cursor goes with the row:
    // RecNo changes from 1 to 4.
    t.setValue("Age", 99);
    t.post();
    EXPECT_EQ(t.recNo(), 4);
    EXPECT_EQ(t.asString("Name"), "Anna");
    EXPECT_EQ(names(), (QStringList{"Abe", "Bert", "Carl", "Anna"}));
    // Equal keys keep insertion order, also for rows inserted later.
    t.setIndexFieldNames("Age");
    // Carl, Bert, Abe and Zed all have 30 and follow in the order they were added, not in the
    // order of the name index that was on before.
    add("Zed", 30);
    EXPECT_EQ(names(), (QStringList{"Carl", "Bert", "Abe", "Zed", "Anna"}));
}

TEST(VirtualTableIndex, CaseInsensitiveAscendingThenNewestFirst) {
    VirtualTable t("vtProjectList");
    t.addField("ProjectName", FieldType::String, 50);
    t.addField("SaveDateAndTime", FieldType::String, 25);
    t.open();
    // The names repeat in different cases, so that CIS has groups to make. The times are texts
    // written from year to second with fixed widths, so their text order is also their order in
    // time.
    const QList<QPair<QString, QString>> rows = {
        {"smith", "2024-01-02 10-00-00"}, {"Baker", "2024-01-01 09-00-00"},
        {"Smith", "2024-01-05 10-00-00"}, {"alpha", "2023-12-31 23-59-59"},
        {"SMITH", "2024-01-03 08-00-00"}, {"baker", "2024-01-09 09-00-00"},
        {"Zulu", "2024-01-01 00-00-00"},
    };
    for (const auto& [name, when] : rows) {
        t.append();
        t.setValue("ProjectName", name);
        t.setValue("SaveDateAndTime", when);
        t.post();
    }
    // The second field decides within a group of names equal but for case: Smith of January 5,
    // SMITH of the 3rd, smith of the 2nd. How each is spelled plays no part.
    t.setIndexFieldNames("ProjectName ASC CIS;SaveDateAndTime DESC");
    QStringList got;
    for (t.first(); !t.eof(); t.next())
        got << t.asString("ProjectName") + " " + t.asString("SaveDateAndTime");
    EXPECT_EQ(got, (QStringList{"alpha 2023-12-31 23-59-59", "baker 2024-01-09 09-00-00",
                                "Baker 2024-01-01 09-00-00", "Smith 2024-01-05 10-00-00",
                                "SMITH 2024-01-03 08-00-00", "smith 2024-01-02 10-00-00",
                                "Zulu 2024-01-01 00-00-00"}));
    // Without CIS the comparison is ordinal: capitals before small letters.
    t.setIndexFieldNames("ProjectName");
    // The whole order is now Baker, SMITH, Smith, Zulu, alpha, baker, smith.
    t.first();
    EXPECT_EQ(t.asString("ProjectName"), "Baker");
    t.last();
    EXPECT_EQ(t.asString("ProjectName"), "smith");
}

TEST_F(People, RecNoAndBookmarkBringBackTheRowAfterReindexing) {
    // Raised by the gotoBookmark made after the bookmarked row was deleted.
    ExpectQtWarning expected("vtPeople: bookmark of a deleted or hidden row");
    for (int i = 0; i < 20; ++i)
        add(QString("N%1").arg((i * 7) % 20, 2, 10, QChar('0')), 100 - i);
    // As 7 and 20 have no common factor, the loop gives twenty different names, out of order, with
    // ages going down from 100. Row 5 is N08, aged 96; by age it stands at 16, so its number alone
    // would not bring it back after reindexing.
    t.setRecNo(5);
    const Bookmark b = t.bookmark();
    const QString name = t.asString("Name");
    t.setIndexFieldNames("Name DESC");
    t.setIndexFieldNames("Age");
    t.first();
    EXPECT_TRUE(t.bookmarkValid(b));
    t.gotoBookmark(b);
    EXPECT_EQ(t.asString("Name"), name);
    // Taken in the order now on, since a record number holds for one order of the rows.
    const int recNo = t.recNo();
    t.first();
    t.setRecNo(recNo);
    EXPECT_EQ(t.asString("Name"), name);

    t.deleteRecord();
    EXPECT_FALSE(t.bookmarkValid(b));
    // The row that became current by the deletion; going to the dead bookmark must leave the
    // cursor on it.
    const QString now = t.asString("Name");
    t.gotoBookmark(b); // a deleted row: ignored
    EXPECT_EQ(t.asString("Name"), now);
    add("New", 1); // a new row does not take over the old bookmark
    EXPECT_FALSE(t.bookmarkValid(b));
}

TEST_F(People, EmptyTableAndCloseOpen) {
    ExpectQtWarning expected("vtPeople: Append on a closed table ignored");
    add("A", 1);
    add("B", 2);
    t.close();
    EXPECT_FALSE(t.active());
    t.append(); // closed: ignored
    // Closing kept both rows. Opening puts the cursor on the first one, though B was current at
    // the close.
    t.open();
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.asString("Name"), "A");
    int events = 0;
    // Set after the rows are in place, so that what is counted comes from emptyTable alone. Unlike
    // deleteRecord in a loop, it tells neither handler, and the fields stay.
    t.AfterDelete = [&] { ++events; };
    t.AfterScroll = [&] { ++events; };
    t.emptyTable();
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.fieldCount(), 3);
}

TEST_F(People, EditOnAnEmptyTableInserts) {
    // There is no row to edit, so Edit becomes an insert: the field can be set and the post adds
    // the row.
    t.edit();
    EXPECT_EQ(t.state(), TableState::Insert);
    t.setValue("Name", "First");
    t.post();
    EXPECT_EQ(t.recordCount(), 1);
}

// A row being inserted is held apart from the posted rows until its post, whatever happens to
// it: handlers read and set it, views never show it, and an insert dropped by a cancel, an
// emptying, a close or a field change leaves nothing in the row that comes next.
TEST_F(People, ARowBeingInsertedIsSeenOnlyThroughTheCurrentRow) {
    ExpectQtWarning expected("vtPeople: value old does not suit field Age; ignored");
    add("Kept", 70);
    QStringList seen;
    // Writes a null as "null", because asString alone would not show that an integer field has no
    // value.
    const auto current = [&] {
        return t.asString("Name") + "/" + (t.isNull("Age") ? "null" : t.asString("Age")) + "/" +
               (t.isNull("Seq") ? "null" : t.asString("Seq"));
    };
    // Runs inside append, before the caller sets anything, so the row reads "/null/null". What it
    // sets stands until the caller's own value replaces it: Seq goes from 99 to 2, while Age stays
    // 5, its later value being refused.
    t.AfterInsert = [&] {
        seen << "insert " + current();
        t.setValue("Seq", 99); // a default the row's own value replaces
        t.setValue("Age", 5);  // one it keeps
    };
    // Sees the pending row through the current row, already cut and with its defaults, while the
    // count and position 0 still show just the posted row. Returning true lets the post go on.
    t.BeforePost = [&] {
        seen << "post " + current() + " rows " + QString::number(t.recordCount()) + " first " +
                    t.textAt(0, 0);
        return true;
    };
    t.append();
    // Counted from 0: the row would go after the one posted row.
    EXPECT_EQ(t.insertPosition(), 1);
    t.setValue("Name", "Longer than ten");
    t.setValue("Seq", 2);
    t.setValue("Age", "old"); // refused: the default stays
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.textAt(0, 0), "Kept");
    t.post();
    EXPECT_EQ(seen, (QStringList{"insert /null/null", "post Longer tha/5/2 rows 1 first Kept"}));
    EXPECT_EQ(names(), (QStringList{"Kept", "Longer tha"}));
    // The handlers must go before the drops below: their defaults 99 and 5 would fill Seq and Age,
    // which the new rows are expected to have null.
    t.AfterInsert = nullptr;
    t.BeforePost = nullptr;

    // Each way an insert is dropped, then a row appended after it: that row holds only its own
    // values, and the table only the rows posted.
    struct Drop {
        const char* how;
        std::function<void()> drop;
    };
    // The order of the cases matters: the last one removes the City field that the one before it
    // added.
    const Drop drops[] = {
        {"cancel", [&] { t.cancel(); }},
        {"delete", [&] { t.deleteRecord(); }},
        {"empty", [&] { t.emptyTable(); }},
        {"close",
         [&] {
             // Opened again at once, as an append on a closed table is ignored and the row after
             // the drop could not be added.
             t.close();
             t.open();
         }},
        {"field added",
         [&] {
             t.addField("City", FieldType::String, 20);
             t.cancel();
         }},
        {"field removed",
         [&] {
             t.removeField("City");
             t.cancel();
         }},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.how);
        const int rows = t.isEmpty() ? 0 : t.recordCount();
        // Posted rows deleted first, so that the dropped row and the next reuse their slots.
        if (rows > 1) {
            t.last();
            t.deleteRecord();
        }
        const int before = t.recordCount();
        t.append();
        t.setValue("Name", "Dropped");
        t.setValue("Age", 1);
        t.setValue("Seq", 1);
        d.drop();
        EXPECT_EQ(t.state(), TableState::Browse);
        const int left = t.recordCount();
        // Dropping the insert takes no posted row with it, also when it is dropped by
        // deleteRecord. Emptying is the one case in which the count may fall to 0.
        EXPECT_TRUE(left == before || (left == 0 && QString(d.how) == "empty"));
        t.append();
        // Checked before anything is set: a value left behind by the dropped row would show here,
        // as all three of its fields had been set.
        EXPECT_TRUE(t.isNull("Name") && t.isNull("Age") && t.isNull("Seq"));
        t.setValue("Name", "Next");
        t.post();
        EXPECT_EQ(t.recordCount(), left + 1);
        t.last();
        EXPECT_EQ(t.asString("Name"), "Next");
        EXPECT_TRUE(t.isNull("Age") && t.isNull("Seq"));
        EXPECT_FALSE(names().contains("Dropped"));
    }
}

// setValues against the typed setters it stands for, value by value over a field of every type:
// the same cells, the same warnings, the same signals and what a handler sees, with the views
// held (the way a pass writes) and not.
TEST(VirtualTableValues, SetValuesWritesAsTheTypedSettersWould) {
    using As = VirtualTable::RowValue::As;
    // Text is given size 5 so that "abcdefgh" has to be cut on its way in.
    const struct {
        const char* name;
        FieldType type;
        int size;
    } fields[] = {{"Text", FieldType::String, 5},    {"Memo", FieldType::Memo, 0},
                  {"Whole", FieldType::Integer, 0},  {"Real", FieldType::Float, 0},
                  {"Money", FieldType::Currency, 0}, {"Flag", FieldType::Boolean, 0},
                  {"When", FieldType::DateTime, 0}};
    struct Case {
        const char* what;
        VirtualTable::RowValue value;
    };
    const auto text = [](const char* s) {
        return VirtualTable::RowValue{As::String, 0, 0, QString::fromUtf8(s)};
    };
    // A value is its kind, a whole number, a real number and a text. The whole number serves for
    // integers, for booleans as 1 or 0, and for currency as units, so 12.3456 goes in as 123456.
    const Case cases[] = {
        {"integer", {As::Integer, 42, 0, {}}},
        {"negative integer", {As::Integer, -7, 0, {}}},
        {"true", {As::Boolean, 1, 0, {}}},
        {"false", {As::Boolean, 0, 0, {}}},
        {"currency", {As::Currency, Currency::fromDouble(12.3456).units(), 0, {}}},
        {"float", {As::Float, 0, 2.5, {}}},
        {"long text", text("abcdefgh")},
        {"number text", text("12")},
        {"word", text("seventeen")},
        {"empty text", text("")},
        {"null", {As::Null, 0, 0, {}}},
    };
    // Whatever is said about the tables, in order: handlers' readings, signals, warnings.
    QStringList heard;
    // The pattern matches a warning of whatever text, and Optional allows for the many pairs of
    // value and field that raise none. What counts is the number seen during each write.
    ExpectQtWarning warnings(".", ExpectQtWarning::Need::Optional);
    const auto make = [&](VirtualTable& t) {
        for (const auto& f : fields)
            t.addField(f.name, f.type, f.size);
        t.open();
        t.BeforePost = [&heard, &t] {
            for (int f = 0; f < t.fieldCount(); ++f)
                heard << "sees " + (t.field(f).isNull() ? "null" : t.field(f).asString());
            return true;
        };
        QObject::connect(&t, &VirtualTable::fieldChanged,
                         [&heard](int f) { heard << "field " + QString::number(f); });
        QObject::connect(&t, &VirtualTable::stateChanged, [&heard] { heard << "state"; });
    };
    // One value written to one field of a new row, posted, and what was heard meanwhile.
    const auto write = [&](VirtualTable& t, int field, VirtualTable::RowValue value, bool batch,
                           bool held) {
        heard.clear();
        const int before = warnings.seen();
        t.append();
        {
            // Holds the signals just while the values are written: the append comes before it, and
            // leaving the block releases them ahead of the post. The optional lets one path serve
            // both modes.
            std::optional<ViewSignalsHeld> hold;
            if (held)
                hold.emplace(std::initializer_list<VirtualTable*>{&t});
            // Another field first, so that a value is written beside one already there.
            VirtualTable::RowValue first{As::Integer, 5, 0, {}};
            const int whole = t.fieldIndex("Whole");
            if (batch) {
                // When the field under test is Whole itself, it stands here twice. The second
                // value must then replace the 5, or leave it if refused, as with two setter calls
                // in a row.
                const int at[] = {whole, field};
                VirtualTable::RowValue values[] = {first, value};
                t.setValues(at, values, 2);
                // The other branch notes "left " with nothing after it, so the lists agree just
                // when setValues has emptied the text it was given, also where the field refused
                // the value.
                heard << "left " + values[1].text;
            } else {
                t.field(whole).setAsInteger(5);
                Field f = t.field(field);
                switch (value.as) {
                case As::Integer:
                    f.setAsInteger(int(value.whole));
                    break;
                case As::Boolean:
                    f.setAsBoolean(value.whole != 0);
                    break;
                case As::Currency:
                    f.setAsCurrency(Currency::fromUnits(value.whole));
                    break;
                case As::Float:
                    f.setAsFloat(value.real);
                    break;
                case As::String:
                    // The text is given up here, to match setValues, which takes the texts out of
                    // its array.
                    f.setAsString(std::move(value.text));
                    break;
                case As::Null:
                    f.clear();
                    break;
                }
                heard << "left ";
            }
        }
        t.post();
        t.last();
        // Reads back the whole row and not just the field written, so that a value put into the
        // wrong cell shows.
        for (int f = 0; f < t.fieldCount(); ++f)
            heard << "stored " + (t.isNullAt(t.recordCount() - 1, f)
                                      ? QString("null")
                                      : t.textAt(t.recordCount() - 1, f));
        heard << "warnings " + QString::number(warnings.seen() - before);
        return heard;
    };
    VirtualTable batched("vtValues"), bySetters("vtValues");
    make(batched);
    make(bySetters);
    for (const bool held : {true, false})
        for (const Case& c : cases)
            for (int f = 0; f < int(std::size(fields)); ++f) {
                SCOPED_TRACE(QString("%1 into %2%3")
                                 .arg(c.what, fields[f].name, held ? ", views held" : "")
                                 .toStdString());
                // Written through the setters first, as the measure. Both tables get the same
                // writes in the same order, so their rows stay alike throughout.
                const QStringList expected = write(bySetters, f, c.value, false, held);
                EXPECT_EQ(write(batched, f, c.value, true, held), expected);
            }
    // Without this, equal warning counts could mean that neither table warned at all.
    EXPECT_GT(warnings.seen(), 0); // some values do not suit some fields
    // A field the table lacks (-1) is passed over without a word.
    batched.append();
    // The index fieldIndex gives for an unknown name. A caller can look up its fields once and
    // pass them all on, those the table lacks included.
    const int none[] = {-1};
    VirtualTable::RowValue value{As::Integer, 1, 0, {}};
    batched.setValues(none, &value, 1);
    batched.post();
}

} // namespace
