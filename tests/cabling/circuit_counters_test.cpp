// The counter substitution list and its edits, and the recount of a plan's circuit counters over
// the placed-component, line-end and catalogue tables.
#include "cabling/circuit_counters.h"
#include "common/shared_numbers.h"
#include "model/project_rows.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"

#include <functional>
#include <gtest/gtest.h>

// Each digit of the order names the old position whose entry comes next. "13245678" swaps the
// second and third, and a position left out is deleted. Positions past the end of the list add
// nothing, so the same strings serve lists of any length up to eight. The closing 0 is kept
// throughout.
TEST(CounterSubstitutionList, OrdersDeleteAndMoveEntries) {
    struct Case {
        const char* name;
        const char* list;
        const char* order;
        const char* expected;
    } cases[] = {
        {"delete the first", "905 906 912 0", "2345678", "906 912 0"},
        {"delete the last", "905 906 912 0", "1245678", "905 906 0"},
        {"move the third up", "905 906 912 0", "13245678", "905 912 906 0"},
        {"move the second up", "905 906 912 0", "21345678", "906 905 912 0"},
        {"delete the only entry", "905 0", "2345678", "0"},
        {"empty list", "0", "21345678", "0"},
        {"delete the eighth of eight", "1 2 3 4 5 6 7 8 0", "1234567", "1 2 3 4 5 6 7 0"},
        {"move the eighth up", "1 2 3 4 5 6 7 8 0", "12345687", "1 2 3 4 5 6 8 7 0"},
        {"a type listed twice", "905 905 906 0", "2345678", "905 906 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changeSubstitutionOrder(c.list, c.order), c.expected);
    }
}

// A new entry goes in before the closing 0, which is never itself an entry. Duplicates are kept
// because the position carries the meaning: "905 905 0" gives 905 for one curve and for two.
TEST(CounterSubstitutionList, AddsAtTheEnd) {
    EXPECT_EQ(addCounterSubstitution("0", 905), "905 0");
    EXPECT_EQ(addCounterSubstitution("905 0", 906), "905 906 0");
    EXPECT_EQ(addCounterSubstitution("905 0", 905), "905 905 0"); // also a listed type
    EXPECT_EQ(counterSubstitutionEntries("905 906 0"), (QStringList{"905", "906"}));
    EXPECT_TRUE(counterSubstitutionEntries("0").isEmpty());
}

// The count is a position in the list starting at 1, held at the last entry when it is larger. An
// empty list, or a chosen entry that is not a number, gives no type instead of falling back to a
// neighbour. The closing 0 may be missing.
TEST(CounterSubstitutionList, GivesTheTypeForACount) {
    struct Case {
        const char* name;
        const char* list;
        int count;
        std::optional<int> type;
    } cases[] = {
        {"one curve", "905 906 0", 1, 905},
        {"two curves", "905 906 0", 2, 906},
        {"more curves than entries: the last", "905 906 0", 3, 906},
        {"empty list", "0", 2, std::nullopt},
        {"an entry that is no number", "905 x 0", 2, std::nullopt},
        {"no terminator", "905 906", 5, 906},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(counterSubstituteType(c.list, c.count), c.type);
    }
}

namespace {

// Runs the recount on bare tables without any window. SetUp fills the catalogue; a test adds
// counters and lines, calls recountCircuitCounters and reads the result back with row().
class Recount : public ::testing::Test {
protected:
    // The three types differ in description, glyph size and rate, so a value copied from the wrong
    // catalogue row shows up.
    void SetUp() override {
        addType(CircuitCounterTypeId, "Circuit Counter", 16, 0);
        addType(905, "One circuit", 24, 10);
        addType(906, "Two circuits", 32, 20);
    }
    // The picture file is named after the description, which is where an expected name such as
    // "Two circuits.bmp" comes from.
    void addType(int id, const QString& description, int glyph, int rate) {
        test_rows::add(components, test_rows::Type{.ComponentTypeID = id,
                                                   .ComponentDescription = description,
                                                   .GlyphSize = glyph,
                                                   .GlyphImageFile = description + ".bmp",
                                                   .StandardRate = Currency::fromInt(rate)});
    }
    // CounterComponentID marks the row as a counter; ComponentTypeID cannot, since the recount
    // replaces it. Line ends refer to the row as "Comp" plus its tag.
    void addCounter(int plan, int tag) {
        appendRow(placed, PlacedComponentRow{.TabLocationTag = plan,
                                             .ComponentTag = tag,
                                             .ComponentTypeID = CircuitCounterTypeId,
                                             .ComponentDescription = "Circuit Counter",
                                             .CounterComponentID = CircuitCounterTypeId});
    }
    // A line of kind between two components (empty: a free end).
    void addLine(int plan, int kind, const QString& a, const QString& b) {
        // The ends point at each other: with nextTag 1000000, end 0 has tag 1000000 and partner
        // 1000001, end 1 the reverse.
        for (int end = 0; end < 2; ++end)
            appendRow(lines, LineEndRow{.TabLocationTag = plan,
                                        .LineTag = nextTag + end,
                                        .OtherEndTag = nextTag + 1 - end,
                                        .LinePath = kind,
                                        .ComponentLink = end == 0 ? a : b});
        nextTag += 2;
    }
    // Finds the row by tag alone, whatever its plan, so a test must not use a tag twice. It also
    // leaves the table on that row. recNo counts from 1 and readRow from 0, hence the - 1.
    PlacedComponentRow row(int tag) {
        EXPECT_TRUE(placed.locate("ComponentTag", tag));
        return readRow<PlacedComponentRow>(placed, placed.recNo() - 1);
    }
    // Must stay declared before the table references, which are initialised from it in declaration
    // order.
    ProjectDataFixture data;
    VirtualTable &placed = *data.vtPlacedComponents, &lines = *data.vtPlacedLines,
                 &components = *data.vtComponents;
    // Runs on through a whole test, also after the tables are emptied, so line tags stay unique.
    int nextTag = 1000000;
};

} // namespace

TEST_F(Recount, EachCounterTakesTheTypeOfItsCurveCount) {
    // Counters 1 to 4 with 0 to 3 curves from plain components.
    for (int tag = 1; tag <= 4; ++tag)
        addCounter(1, tag);
    // Has a substitute's type but no CounterComponentID, so it must be left alone although six
    // curves end on it.
    appendRow(placed,
              PlacedComponentRow{.TabLocationTag = 1, .ComponentTag = 9, .ComponentTypeID = 905});
    // Counter n gets n - 1 curves: none for 1, then one, two and three.
    for (int counter = 2; counter <= 4; ++counter)
        for (int k = 1; k < counter; ++k)
            addLine(1, ConnectionCurveKind, "Comp" + QString::number(counter), "Comp9");
    const QVector<CounterPictureChange> changed =
        recountCircuitCounters(placed, lines, components, 1, "905 906 0");

    struct Case {
        int tag;
        int count;
        int type;
        const char* description;
        int glyph;
        int rate;
    } cases[] = {{1, 0, 900, "Circuit Counter", 16, 0},
                 {2, 1, 905, "One circuit", 24, 10},
                 {3, 2, 906, "Two circuits", 32, 20},
                 {4, 3, 906, "Two circuits", 32, 20}};
    // Without curves the counter has its own type 900. Three curves exceed the two entries and
    // take the last, 906.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const PlacedComponentRow r = row(c.tag);
        EXPECT_EQ(r.CounterComponentCount, c.count);
        EXPECT_EQ(r.ComponentTypeID, c.type);
        EXPECT_EQ(r.ComponentDescription, c.description);
        // Read from the table's current record, which row() above has just set, so it has to
        // follow that call.
        EXPECT_EQ(placed.asInteger("GlyphSize"), c.glyph);
        EXPECT_EQ(r.StandardRate.value_or(Currency()), Currency::fromInt(c.rate));
        // Unchanged by the substitution, so the next recount still knows the row as a counter.
        EXPECT_EQ(r.CounterComponentID, CircuitCounterTypeId);
    }
    // The plain component is not a counter and keeps its type.
    EXPECT_EQ(row(9).ComponentTypeID, 905);
    // One entry for each of the four counters in table order, including Comp1, whose type stayed
    // 900. Index 2 is therefore Comp3.
    ASSERT_EQ(changed.size(), 4);
    EXPECT_EQ(changed[2].name, "Comp3");
    EXPECT_EQ(changed[2].glyphSize, 32);
    EXPECT_EQ(changed[2].glyphImageFile, "Two circuits.bmp");
}

// What is counted is line ends and not lines, which is why a curve looping back to its own counter
// gives 2.
TEST_F(Recount, CountsCurveEndsOfThePlanOnly) {
    struct Case {
        const char* name;
        std::function<void()> lines;
        int countOfComp1;
        int countOfComp2;
    } cases[] = {
        {"both ends of one curve on one counter count 2",
         [this] { addLine(1, ConnectionCurveKind, "Comp1", "Comp1"); }, 2, 0},
        {"a curve between two counters counts for each",
         [this] { addLine(1, ConnectionCurveKind, "Comp1", "Comp2"); }, 1, 1},
        {"a curve on another plan", [this] { addLine(2, ConnectionCurveKind, "Comp1", "Comp2"); },
         0, 0},
        {"other kinds of line",
         [this] {
             // Both lines touch both counters on the right plan, so only their kind can keep them
             // from counting.
             addLine(1, 2, "Comp1", "Comp2");
             addLine(1, 10, "Comp1", "Comp2");
         },
         0, 0},
        {"a free end and an end on no placed component",
         [this] { addLine(1, ConnectionCurveKind, "Comp1", "Comp77"); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without components and lines; the catalogue from SetUp stays.
        placed.emptyTable();
        lines.emptyTable();
        addCounter(1, 1);
        addCounter(1, 2);
        c.lines();
        recountCircuitCounters(placed, lines, components, 1, "905 906 0");
        EXPECT_EQ(row(1).CounterComponentCount, c.countOfComp1);
        EXPECT_EQ(row(2).CounterComponentCount, c.countOfComp2);
    }
}

// Ends are matched to their counter by the whole name, in its case: names that share a start or
// a length, or differ in case only, each count apart.
TEST_F(Recount, EachEndCountsForTheCounterOfExactlyItsName) {
    // 1, 10 and 100 share a start, 10 and 11 a length. A match by prefix or by length would mix up
    // their counts.
    for (const int tag : {1, 10, 11, 2, 100})
        addCounter(1, tag);
    appendRow(placed,
              PlacedComponentRow{.TabLocationTag = 1, .ComponentTag = 12, .ComponentTypeID = 905});
    addLine(1, ConnectionCurveKind, "Comp1", "Comp12");
    addLine(1, ConnectionCurveKind, "Comp10", "Comp12");
    addLine(1, ConnectionCurveKind, "Comp10", "Comp100");
    // Differs from Comp11 in case only, so counter 11 stays at 0.
    addLine(1, ConnectionCurveKind, "COMP11", "Comp12");
    // A bare prefix and a longer name: neither end belongs to a placed counter.
    addLine(1, ConnectionCurveKind, "Comp", "Comp1000");
    recountCircuitCounters(placed, lines, components, 1, "905 906 0");
    const struct {
        int tag, count, type;
    } cases[] = {{1, 1, 905}, {10, 2, 906}, {11, 0, 900}, {2, 0, 900}, {100, 1, 905}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const PlacedComponentRow r = row(c.tag);
        EXPECT_EQ(r.CounterComponentCount, c.count);
        EXPECT_EQ(r.ComponentTypeID, c.type);
    }
}

// The count is brought up to date even when no substitute can be found. Type and description then
// stay, and no picture change is reported.
TEST_F(Recount, AnUnusableListOrTypeLeavesTheCounterAsItWas) {
    struct Case {
        const char* name;
        const char* list;
    } cases[] = {{"empty list", "0"}, {"type missing from the catalogue", "777 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placed.emptyTable();
        lines.emptyTable();
        // Starts with a substituted type, so that a fall back to 900 would be noticed.
        appendRow(placed, PlacedComponentRow{.TabLocationTag = 1,
                                             .ComponentTag = 1,
                                             .ComponentTypeID = 905,
                                             .ComponentDescription = "One circuit",
                                             .CounterComponentID = CircuitCounterTypeId});
        // Two curves with a free second end give a count of 2. For "777 0" that picks the last
        // entry, 777, which the catalogue does not hold.
        addLine(1, ConnectionCurveKind, "Comp1", "");
        addLine(1, ConnectionCurveKind, "Comp1", "");
        const QVector<CounterPictureChange> changed =
            recountCircuitCounters(placed, lines, components, 1, c.list);
        EXPECT_TRUE(changed.isEmpty());
        const PlacedComponentRow r = row(1);
        EXPECT_EQ(r.ComponentTypeID, 905);
        EXPECT_EQ(r.ComponentDescription, "One circuit");
        EXPECT_EQ(r.CounterComponentCount, 2);
    }
}
