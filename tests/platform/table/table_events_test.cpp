// Row events of the in-memory table: their order for operations made by code, aborting
// handlers, handlers working on other tables, and re-entrant calls refused without harm.
#include "platform/table/virtual_table.h"
#include "support/qt_warnings.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks which row events and view signals a table gives, in what order, and how handlers can stop
// or change the work under way. The fixture opens a table with rows A, B and C and hooks its
// events to write into a shared log, so a test makes its calls and compares the log with an
// expected list. Some tests put their own handler over a logging one to refuse, fill in or call
// back. The last ones listen to the Qt signals too, which can be held back and given once the hold
// ends.
class Events : public ::testing::Test {
protected:
    VirtualTable t{"vtItems"};
    QStringList log;

    void SetUp() override {
        t.addField("Name", FieldType::String, 20);
        t.addField("Qty", FieldType::Integer);
        t.open();
        for (const char* n : {"A", "B", "C"}) {
            t.append();
            t.setValue("Name", n);
            t.post();
        }
        // The cursor returns to A before the handlers are set, so neither the filling nor this
        // move reaches the log: a test starts on row 1 with an empty log.
        t.first();
        // The comma binds weakest, so the word is logged first and true is then returned, which
        // lets the operation go on; false would abort it.
        t.BeforeInsert = [this] { return log << "BeforeInsert", true; };
        t.AfterInsert = [this] { log << "AfterInsert"; };
        t.BeforePost = [this] { return log << "BeforePost", true; };
        t.AfterPost = [this] { log << "AfterPost"; };
        t.BeforeDelete = [this] { log << "BeforeDelete:" + t.asString("Name"); };
        t.AfterDelete = [this] { log << "AfterDelete"; };
        // Runs while the cursor is still on the old row, and AfterScroll once it is on the new
        // one: a move from A to B logs BeforeScroll:A, then AfterScroll:B.
        t.BeforeScroll = [this] { return log << "BeforeScroll:" + t.asString("Name"), true; };
        t.AfterScroll = [this] { log << "AfterScroll:" + t.asString("Name"); };
        t.OnStateChange = [this] { log << "State"; };
    }

    // Each view signal of t, as it comes, by a short name.
    void hearViewSignals(QStringList& heard) {
        // The lambdas copy this pointer and use it long after the method has returned, so the
        // caller's list must live as long as t can still emit.
        QStringList* h = &heard;
        QObject::connect(&t, &VirtualTable::rowsChanged, [h] { *h << "rows"; });
        QObject::connect(&t, &VirtualTable::currentRowChanged, [h] { *h << "current"; });
        QObject::connect(&t, &VirtualTable::stateChanged, [h] { *h << "state"; });
        // The number is the field's position from 0, so a change to Qty is heard as "field 1".
        QObject::connect(&t, &VirtualTable::fieldChanged,
                         [h](int f) { *h << "field " + QString::number(f); });
        QObject::connect(&t, &VirtualTable::structureChanged, [h] { *h << "structure"; });
    }
};

TEST_F(Events, MovesMadeByCode) {
    t.next();
    t.last();
    t.next(); // at the end: still a scroll, as the original
    // Record numbers count from 1, so this goes from C back to A.
    t.setRecNo(1);
    EXPECT_EQ(log,
              (QStringList{"BeforeScroll:A", "AfterScroll:B", "BeforeScroll:B", "AfterScroll:C",
                           "BeforeScroll:C", "AfterScroll:C", "BeforeScroll:C", "AfterScroll:A"}));
    log.clear();
    EXPECT_TRUE(t.locate("Name", "B"));
    EXPECT_FALSE(t.locate("Name", "Z")); // nothing moves, nothing fires
    EXPECT_EQ(log, (QStringList{"BeforeScroll:A", "AfterScroll:B"}));
}

TEST_F(Events, AppendEditPostAndDelete) {
    // The new row has no name yet when AfterScroll runs, so nothing follows the colon in the log.
    // An append gives no BeforeScroll, unlike a move.
    t.append();
    t.setValue("Name", "D");
    t.post();
    EXPECT_EQ(log, (QStringList{"BeforeInsert", "State", "AfterInsert",
                                "AfterScroll:", "BeforePost", "State", "AfterPost"}));
    log.clear();
    t.first();
    t.edit();
    t.setValue("Qty", 5);
    t.next(); // the move posts first
    EXPECT_EQ(log, (QStringList{"BeforeScroll:D", "AfterScroll:A", "State", "BeforePost", "State",
                                "AfterPost", "BeforeScroll:A", "AfterScroll:B"}));
    log.clear();
    // C takes the place of the deleted B, so the cursor stands on another row without a move:
    // AfterScroll comes alone.
    t.deleteRecord();
    EXPECT_EQ(log, (QStringList{"BeforeDelete:B", "AfterDelete", "AfterScroll:C"}));
    log.clear();
    // A, C and D are still there, yet clearing the table fires no delete or scroll event for them.
    t.emptyTable();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Events, BeforeInsertCanAbortSilently) {
    // On the first row eof() is false, so both the append and the insert below are aborted: the
    // table stays in Browse with its 3 rows.
    t.BeforeInsert = [this] { return t.eof(); }; // appends only at the end of the table
    t.first();
    t.append();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.recordCount(), 3);
    t.insert();
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.asString("Name"), "A");
    t.last();
    // Going past C makes eof() true, so the handler now lets the append through and the count goes
    // from 3 to 4.
    t.next();
    t.append();
    EXPECT_EQ(t.state(), TableState::Insert);
    t.post();
    EXPECT_EQ(t.recordCount(), 4);
}

TEST_F(Events, BeforePostKeepsTheRowInEditAndStopsTheMove) {
    bool allow = false;
    // The flag is captured by reference, so setting it later changes the handler's answer without
    // hooking it again.
    t.BeforePost = [&] { return allow; };
    t.edit();
    t.setValue("Qty", 7);
    t.post();
    EXPECT_EQ(t.state(), TableState::Edit);
    t.next(); // the refused post stops the move
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_EQ(t.state(), TableState::Edit);
    allow = true;
    // The same call now succeeds: the pending edit is posted first, then the cursor goes from 1 to
    // 2. The way back to row 1 below shows that Qty kept its 7.
    t.next();
    EXPECT_EQ(t.recNo(), 2);
    t.first();
    EXPECT_EQ(t.asInteger("Qty"), 7);
}

TEST_F(Events, BeforeScrollCanCancelTheMove) {
    t.BeforeScroll = [] { return false; };
    t.last();
    EXPECT_EQ(t.recNo(), 1);
    // C exists, but the cursor may not go there, so a cancelled locate answers false just as a
    // failed search does.
    EXPECT_FALSE(t.locate("Name", "C"));
    EXPECT_EQ(t.recNo(), 1);
}

TEST_F(Events, AfterInsertGivesDefaultsAndBeforePostCleans) {
    // The row is already in Insert state here, so the handler can write to it; the caller's own
    // values come later and can replace the defaults.
    t.AfterInsert = [this] { t.setValue("Qty", 1); };
    // Runs before the row is stored, so what it writes is part of the post: "  D  " is kept as
    // "D".
    t.BeforePost = [this] {
        t.setValue("Name", t.asString("Name").trimmed());
        return true;
    };
    t.append();
    t.setValue("Name", "  D  ");
    t.post();
    EXPECT_EQ(t.asInteger("Qty"), 1);
    EXPECT_EQ(t.asString("Name"), "D");
}

TEST_F(Events, HandlersMayMoveAndPostOtherTables) {
    VirtualTable other("vtLog");
    other.addField("Text", FieldType::String, 40);
    other.open();
    // Calls are refused only for the table whose handler is running, so a handler of t may append,
    // post and move in the other table. It reads the name after the post and so gets "A2".
    t.AfterPost = [&] {
        other.append();
        other.setValue("Text", t.asString("Name"));
        other.post();
        other.first();
    };
    t.AfterScroll = [&] { other.last(); };
    t.edit();
    t.setValue("Name", "A2");
    t.post();
    t.next();
    EXPECT_EQ(other.recordCount(), 1);
    EXPECT_EQ(other.asString("Text"), "A2");
}

TEST_F(Events, ReentrantCallsOnTheSameTableAreRefused) {
    ExpectQtWarning expected("vtItems: \\w+ inside one of its own event handlers ignored");
    int calls = 0;
    // The next() below runs this once, and the three calls in it are ignored with a warning. Had
    // they worked, calls would pass 1, B would be gone or a new row would be open.
    t.AfterScroll = [&] {
        ++calls;
        t.next(); // would recurse without end
        t.deleteRecord();
        t.append();
    };
    t.AfterPost = [&] { t.post(); };
    t.next();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(t.state(), TableState::Browse);
    // A filter predicate may read the row but not move the cursor.
    t.setFilterPredicate([&](const VirtualTable& table) {
        // The predicate gets a const table, so the cast is needed to try a move at all. The move
        // is refused and the test of each row goes on: B is hidden and 2 rows remain.
        const_cast<VirtualTable&>(table).first();
        return table.asString("Name") != "B";
    });
    t.AfterScroll = nullptr;
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 2);
}

// While held, the view signals are gathered: each kind that happened comes once when the last
// hold ends, the field changes only while their row is still being edited. The row events,
// which are program logic, fire as they happen.
TEST_F(Events, HeldViewSignalsComeOnceAfterTheLastHold) {
    QStringList heard;
    hearViewSignals(heard);
    // The pass runs under both holds. The events are what the log must show while the holds stand,
    // and heard is what the views get after the outer one ends.
    struct Case {
        const char* name;
        std::function<void()> pass;
        QStringList events;
        QStringList heard;
    } cases[] = {
        {"rows appended and posted",
         [&] {
             // Two rows give fourteen row events but three view signals. No field change is among
             // them, since both rows are posted by the time the hold ends.
             for (const char* n : {"D", "E"}) {
                 t.append();
                 t.setValue("Name", n);
                 t.post();
             }
         },
         {"BeforeInsert", "State", "AfterInsert", "AfterScroll:", "BeforePost", "State",
          "AfterPost", "BeforeInsert", "State", "AfterInsert", "AfterScroll:", "BeforePost",
          "State", "AfterPost"},
         {"rows", "current", "state"}},
        {"a move only", [&] { t.next(); }, {"BeforeScroll:A", "AfterScroll:B"}, {"current"}},
        {"an edit left open",
         [&] {
             // The edit is still open when the hold ends, so the change to Qty is passed on as
             // "field 1".
             t.edit();
             t.setValue("Qty", 4);
         },
         {"State"},
         {"field 1", "state"}},
        {"a field added",
         [&] { t.addField("Note", FieldType::String, 10); },
         {},
         {"structure", "rows"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the edit a case may have left open and goes back to A; the lists are cleared only
        // afterwards, so these steps do not count. Rows and fields added by a case stay for the
        // next ones.
        t.cancel();
        t.first();
        log.clear();
        heard.clear();
        {
            const ViewSignalsHeld outer({&t});
            {
                // A null table in the list is allowed. The end of this inner hold gives nothing,
                // because the outer one still stands.
                const ViewSignalsHeld inner({&t, nullptr});
                c.pass();
            }
            EXPECT_EQ(log, c.events) << "row events as they happen";
            EXPECT_TRUE(heard.isEmpty()) << "nothing while a hold stands";
        }
        EXPECT_EQ(heard, c.heard);
    }
    t.edit();
    heard.clear();
    t.cancel();
    EXPECT_EQ(heard, (QStringList{"state", "current"})) << "not held: as they happen";
}

// A rebuilding pass held with Reset gives its views one structure signal, whatever happened and
// whichever of two nested holds asked for it.
TEST_F(Events, AHoldReleasedWithResetGivesOneStructureSignal) {
    QStringList heard;
    hearViewSignals(heard);
    using Release = ViewSignalsHeld::Release;
    // Changes rows, cursor, state and a field, so a plain hold would have several signals to give;
    // a reset replaces them all by one.
    const auto rebuild = [&] {
        t.emptyTable();
        t.append();
        t.setValue("Name", "Z");
        t.post();
    };
    const struct {
        const char* name;
        Release outer, inner;
        std::function<void()> pass;
    } cases[] = {
        {"reset outside", Release::Reset, Release::Gathered, rebuild},
        {"reset inside", Release::Gathered, Release::Reset, rebuild},
        {"nothing happened", Release::Reset, Release::Reset, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        {
            const ViewSignalsHeld outer({&t}, c.outer);
            {
                // When only this hold asks for Reset, the request has to be kept until the outer
                // hold ends, as nothing may be heard before that.
                const ViewSignalsHeld inner({&t}, c.inner);
                c.pass();
            }
            EXPECT_TRUE(heard.isEmpty()) << "nothing while a hold stands";
        }
        EXPECT_EQ(heard, QStringList{"structure"});
    }
    t.edit();
    heard.clear();
    t.cancel();
    EXPECT_EQ(heard, (QStringList{"state", "current"})) << "not held: as they happen";
    heard.clear();
    {
        const ViewSignalsHeld held({&t});
        // The rebuild left Z as the only row, and a move that stays on it still counts as a change
        // of the current row. The earlier Reset has no effect on this hold.
        t.next();
    }
    EXPECT_EQ(heard, QStringList{"current"}) << "a later plain hold gives what it gathered";
}

TEST_F(Events, ReleasingViewSignalsNotHeldIsRefused) {
    ExpectQtWarning expected("vtItems: view signals released but not held");
    // No hold stands here, so the call is refused with a warning. A hold can still be taken
    // afterwards, and the rows are untouched.
    t.releaseViewSignals();
    const ViewSignalsHeld held({&t});
    EXPECT_EQ(t.recordCount(), 3);
}

} // namespace
