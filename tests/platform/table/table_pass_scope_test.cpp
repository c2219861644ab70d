// A pass over a shared table puts its filter, index and current row back when it ends.
#include "platform/table/table_pass_scope.h"
#include "support/qt_warnings.h"

#include <gtest/gtest.h>

namespace {

// Rows A..F with Group 1, 2, 1, 2, 1, 2 and Rank 6..1 (so Rank order is the reverse).
class Pass : public ::testing::Test {
protected:
    VirtualTable t{"vtRows"};
    int scrolls = 0;

    void SetUp() override {
        t.addField("Name", FieldType::String, 10);
        t.addField("Group", FieldType::Integer);
        t.addField("Rank", FieldType::Integer);
        t.open();
        fill();
        t.AfterScroll = [this] { ++scrolls; };
    }
    void fill() {
        const QStringList names{"A", "B", "C", "D", "E", "F"};
        for (int i = 0; i < names.size(); ++i) {
            t.append();
            t.setValue("Name", names[i]);
            t.setValue("Group", i % 2 + 1);
            t.setValue("Rank", 6 - i);
            t.post();
        }
    }
    QStringList names() {
        QStringList out;
        for (int p = 0; p < t.recordCount(); ++p)
            out << t.textAt(p, t.fieldIndex("Name"));
        return out;
    }
    // A pass as the program's operations make them: its own index and filter, a walk to the end.
    void foreignPass() {
        const TablePassScope pass(t);
        t.setIndexFieldNames("Rank");
        t.setFilter("Group = 2");
        t.setFilterPredicate([](const VirtualTable& r) { return r.asString("Name") != "B"; });
        t.setFiltered(true);
        for (t.first(); !t.eof(); t.next()) {
        }
    }
};

TEST_F(Pass, FilterIndexAndRowComeBack) {
    struct Case {
        const char* name;
        QString filter;
        bool predicate;
        bool filtered;
        QString index;
        QStringList rows;
    };
    const Case cases[] = {
        {"unfiltered, insertion order", "", false, false, "", {"A", "B", "C", "D", "E", "F"}},
        {"filtered by text, by rank", "Group = 1", false, true, "Rank", {"E", "C", "A"}},
        {"filtered by predicate", "", true, true, "Name DESC", {"F", "E", "D", "B", "A"}},
        {"text and predicate, filter off",
         "Group = 1",
         true,
         false,
         "",
         {"A", "B", "C", "D", "E", "F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.setFiltered(false);
        t.setFilterPredicate(nullptr);
        t.setFilter(c.filter);
        if (c.predicate)
            t.setFilterPredicate([](const VirtualTable& r) { return r.asString("Name") != "C"; });
        t.setFiltered(c.filtered);
        t.setIndexFieldNames(c.index);
        t.setRecNo(2);
        const QString current = t.asString("Name");

        foreignPass();

        EXPECT_EQ(t.filter(), c.filter);
        EXPECT_EQ(t.filtered(), c.filtered);
        EXPECT_EQ(t.indexFieldNames(), c.index);
        EXPECT_EQ(names(), c.rows);
        EXPECT_EQ(t.asString("Name"), current);
        EXPECT_EQ(t.recNo(), 2);
        EXPECT_FALSE(t.eof());
    }
}

TEST_F(Pass, APassThatChangesNothingFiresNothing) {
    t.setRecNo(3);
    scrolls = 0;
    {
        const TablePassScope pass(t);
        const Bookmark b = t.bookmark();
        t.first();
        t.gotoBookmark(b); // back on its own: nothing left to put back
        scrolls = 0;
    }
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(t.recNo(), 3);
}

// The users of the table follow the row put back: AfterScroll fires once, on that row.
TEST_F(Pass, TheRowPutBackIsAnnouncedOnce) {
    t.setRecNo(4);
    QStringList seen;
    {
        const TablePassScope pass(t);
        t.setIndexFieldNames("Rank");
        t.last();
        t.AfterScroll = [&] { seen << t.asString("Name"); };
    }
    EXPECT_EQ(seen, QStringList{"D"});
    EXPECT_EQ(t.recNo(), 4);
}

TEST_F(Pass, ARowDeletedDuringThePassLeavesTheRowAtItsPlace) {
    struct Case {
        const char* name;
        int current;       // RecNo when the pass starts
        QString deleted;   // the row the pass deletes
        QString afterPass; // the current row when the pass ends
    };
    const Case cases[] = {
        {"the current row", 3, "C", "D"},
        {"the last row, current", 6, "F", "E"},
        {"another row", 3, "A", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.emptyTable(); // six fresh rows for each case
        fill();
        t.setRecNo(c.current);
        {
            const TablePassScope pass(t);
            t.setIndexFieldNames("Rank");
            ASSERT_TRUE(t.locate("Name", c.deleted));
            t.deleteRecord();
        }
        EXPECT_EQ(t.indexFieldNames(), "");
        EXPECT_EQ(t.recordCount(), 5);
        EXPECT_EQ(t.asString("Name"), c.afterPass);
    }
}

// A table filtered when the pass starts: the pass may show every row and change one so that the
// filter hides it; the filter comes back and hides it again.
TEST_F(Pass, ATableFilteredWhenThePassStartsIsFilteredAgain) {
    t.setFilter("Group = 1");
    t.setFiltered(true);
    t.setRecNo(2); // C
    {
        const TablePassScope pass(t);
        t.setFiltered(false);
        ASSERT_TRUE(t.locate("Name", QString("C")));
        t.edit();
        t.setValue("Group", 2);
        // left in Edit: the pass's own edit is posted before the filter comes back
    }
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_TRUE(t.filtered());
    EXPECT_EQ(names(), (QStringList{"A", "E"}));
    EXPECT_EQ(t.asString("Name"), "E"); // the row now at C's place
    t.setFiltered(false);
    ASSERT_TRUE(t.locate("Name", QString("C")));
    EXPECT_EQ(t.asInteger("Group"), 2);
}

TEST_F(Pass, AnEmptyTableAndATableGoneAreLeftAlone) {
    VirtualTable* gone = new VirtualTable("vtGone");
    gone->addField("Name", FieldType::String, 10);
    gone->open();
    {
        const TablePassScope pass(*gone);
        gone->setIndexFieldNames("Name");
        delete gone; // the scope must not touch it
    }
    VirtualTable empty("vtEmpty");
    empty.addField("Name", FieldType::String, 10);
    empty.open();
    {
        const TablePassScope pass(empty);
        empty.setFilter("Name = 'x'");
        empty.setFiltered(true);
    }
    EXPECT_FALSE(empty.filtered());
    EXPECT_EQ(empty.filter(), "");
}

} // namespace
