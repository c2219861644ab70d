// Splitting a plan: the entries listed for the active plan, what moves and what is deleted, and
// "Create New Plan" through the window's button, with the rows and pages of both plans checked.
#include "placement/selection_window_fixture.h"

#include "placement/fm_tab_replication.h"
#include "placement/placement_rules.h"
#include "placement/plan_replication.h"
#include "plan/fm_plan_tab_details.h"
#include "support/check_list_mouse.h"
#include "support/keyboard_walk.h"
#include "support/user_input.h"

#include <QListWidget>
#include <QProgressBar>
#include <QTest>

namespace {

using namespace selection_window;

// Adds tabs and types to the base window's data so that two types share an entry and a third
// stands apart, with helpers to read back which plan a row is on.
class Replication : public SelectionWindow {
protected:
    void SetUp() override {
        // The base setup has to come first: type 5 is not added here, yet its tab is set below and
        // its row must already exist.
        SelectionWindow::SetUp();
        addComponentType(6, "Socket", 25, "socket.png"); // the same tab and description as 5
        addComponentType(7, "Switch", 25, QString());
        setTab(5, "Power");
        setTab(6, "Power");
        setTab(7, "Lighting");
    }
    void setTab(int type, const QString& tab) {
        // A failed assertion leaves only this helper, not the test that called it; the failure is
        // still recorded.
        ASSERT_TRUE(f->vtComponents->locate("ComponentTypeID", type));
        f->vtComponents->edit();
        f->vtComponents->setValue("TabName", tab);
        f->vtComponents->post();
    }
    // A free line of kind and pen on plan 1, both ends unattached.
    void freeLine(int tag, int kind, int width, int style) {
        line(tag, QString(), QString(), kind);
        // A line is stored as two rows, its tag and the tag after it. Both get the same pen, so
        // the line has one description whichever end is read.
        for (const int t : {tag, tag + 1}) {
            ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", t));
            f->vtPlacedLines->edit();
            f->vtPlacedLines->setValue("LineWidth", width);
            f->vtPlacedLines->setValue("LineStyle", style);
            f->vtPlacedLines->post();
        }
    }
    // Gives -1 when no row has the name, which no expected plan number equals. The lookup also
    // moves the table's current row, so a test that reads other fields must locate its row again.
    int planOf(const QString& name) {
        return f->vtPlacedComponents->locate("Name", name)
                   ? f->vtPlacedComponents->asInteger("TabLocationTag")
                   : -1;
    }
    // Here -1 is what a deleted line end looks like, and tests use it to prove a line is gone from
    // both plans.
    int planOfEnd(int tag) {
        return f->vtPlacedLines->locate("LineTag", tag)
                   ? f->vtPlacedLines->asInteger("TabLocationTag")
                   : -1;
    }
    // Headings are included, in list order, so a comparison also checks how entries are grouped.
    QStringList listTexts() const {
        QStringList texts;
        for (int i = 0; i < fmTabReplication->cbSelectTabItems->count(); ++i)
            texts << fmTabReplication->cbSelectTabItems->item(i)->text();
        return texts;
    }
    QListWidgetItem* entry(const QString& text) {
        const auto items = fmTabReplication->cbSelectTabItems->findItems(text, Qt::MatchExactly);
        // The exact match must find one entry. A miss is recorded but does not stop the test, so
        // callers have to check for null before using the result.
        EXPECT_EQ(items.size(), 1) << text.toStdString();
        return items.isEmpty() ? nullptr : items.first();
    }
    // Ticks an entry as a user does, by a click on its tick box, once the window is active
    // (becoming active rebuilds the list).
    void tick(const QString& text) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(fmTabReplication));
        // Looked up only after the wait, since a pointer taken before the list was rebuilt would
        // no longer belong to it.
        QListWidgetItem* item = entry(text);
        ASSERT_NE(item, nullptr);
        check_list_mouse::clickBox(fmTabReplication->cbSelectTabItems, item);
        ASSERT_EQ(item->checkState(), Qt::Checked) << text.toStdString();
    }
};

TEST(PlanReplicationRules, FreeLinesAreDescribedByWidthStyleAndKind) {
    struct Case {
        int width, style, kind;
        const char* expected;
    };
    // Styles 1 and 2 both read as dashed; only 0 is solid here. An unknown kind such as 9 leaves
    // the name empty but keeps the two blanks before it, and this text is also what picks free
    // lines for a move.
    const Case cases[] = {{1, 0, 0, "Width=1  Solid  Corner"},
                          {2, 1, 2, "Width=2  Dashed  Diagonal"},
                          {3, 2, 4, "Width=3  Dashed  DogLeg"},
                          {1, 0, 7, "Width=1  Solid  Curve"},
                          {1, 0, 9, "Width=1  Solid  "}};
    for (const Case& c : cases)
        EXPECT_EQ(freeLineDescription(c.width, c.style, c.kind), c.expected);
}

TEST_F(Replication, TheListHasOneEntryPerTabAndDescriptionAndPerFreeLineKind) {
    component(1, 100, 100, 6);
    component(2, 200, 100, 5); // shares tab and description with type 6: one entry, type 6
    component(3, 300, 100, 7);
    // Type 901 is a marker. It is on the plan but must give no entry, as markers are not offered
    // for moving.
    component(4, 400, 100, 901);
    freeLine(1000000, 7, 2, 1);
    freeLine(1000002, 7, 2, 1);
    build();
    const QVector<ReplicationEntry> entries =
        replicationEntries(*f->vtPlacedComponents, *f->vtComponents, *f->vtPlacedLines, 1);
    // The two free lines with the same pen and kind fold into one entry, which carries type 0
    // because no component type stands behind it. For the shared socket entry, the type of the
    // first component placed, 6, is kept.
    EXPECT_EQ(entries, (QVector<ReplicationEntry>{{"LINES by TYPE", "Width=2  Dashed  Curve", 0},
                                                  {"Lighting", "Switch", 7},
                                                  {"Power", "Socket", 6}}));
    user::click(f->btReplicatePlanTab);
    ASSERT_TRUE(fmTabReplication->isVisible());
    // Each tab name is a heading followed by its entries. A type's entry has its number as text,
    // while a free line's entry has its description.
    EXPECT_EQ(listTexts(), QStringList({"LINES by TYPE", "Width=2  Dashed  Curve", "Lighting", "7",
                                        "Power", "6"}));
    EXPECT_FALSE(fmTabReplication->cbSelectTabItems->item(0)->flags() & Qt::ItemIsUserCheckable);
    user::click(fmTabReplication->btSelectAll);
    // Select all must pass over headings, which cannot be ticked by hand either.
    EXPECT_EQ(fmTabReplication->cbSelectTabItems->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(fmTabReplication->cbSelectTabItems->item(1)->checkState(), Qt::Checked);
    fmTabReplication->hide();
}

// A type's entry shows its description beside its picture: a screen reader reads that, not the
// type's number the entry stands for.
TEST_F(Replication, TheListsEntriesAreReadAsWhatTheyShow) {
    component(1, 100, 100, 6);
    component(3, 300, 100, 7);
    freeLine(1000000, 7, 2, 1);
    build();
    user::click(f->btReplicatePlanTab);
    ASSERT_TRUE(fmTabReplication->isVisible());
    // The stored text stays the type number, which the other tests use to find an entry, so the
    // spoken names have to come from somewhere other than this text.
    ASSERT_EQ(listTexts(), QStringList({"LINES by TYPE", "Width=2  Dashed  Curve", "Lighting", "7",
                                        "Power", "6"}));
    EXPECT_EQ(keyboard_walk::cellNames(fmTabReplication->cbSelectTabItems, 0),
              QStringList({"LINES by TYPE", "Width=2  Dashed  Curve", "Lighting", "Switch", "Power",
                           "Socket"}));
    fmTabReplication->hide();
}

TEST_F(Replication, LinesStayWholeAndOnlyLinesBetweenAMovingAndAStayingComponentGo) {
    component(1, 100, 100, 5);
    component(2, 200, 100, 5);
    component(3, 300, 100, 7);
    component(4, 400, 100, 7);
    component(5, 500, 100, ComponentLabelTypeId);
    line(1000000, "Comp1", "Comp2");                // both move
    line(1000002, "Comp2", "Comp3");                // one moves: deleted
    // A line whose ends both stay appears in neither result set, which means its rows are left
    // alone.
    line(1000004, "Comp3", "Comp4");                // both stay
    // The unattached end 1000007 has no component to follow, so it goes with its partner.
    line(1000006, "Comp1", QString());              // one end on a moving component
    // The label is not of a ticked type. It moves only because its label line ties it to Comp1,
    // and that line goes along instead of being cut as an ordinary line to a staying component
    // would be.
    line(1000008, "Comp1", "Comp5", LabelLineKind); // the label of a moving component
    freeLine(1000010, 7, 1, 0);
    // Same pen as the chosen curve but another kind, so its description differs and it stays.
    freeLine(1000012, 2, 1, 0);
    build();
    const ReplicationMoves moves = replicationMoves(*f->vtPlacedComponents, *f->vtPlacedLines, 1,
                                                    {5}, {"Width=1  Solid  Curve"});
    EXPECT_EQ(moves.components, (QSet<QString>{"Comp1", "Comp2", "Comp5"}));
    // Ends are listed in pairs: four moving lines give eight tags. A tag without its partner would
    // split a line across two plans.
    EXPECT_EQ(moves.lineEnds,
              (QSet<int>{1000000, 1000001, 1000006, 1000007, 1000008, 1000009, 1000010, 1000011}));
    EXPECT_EQ(moves.deletedEnds, (QSet<int>{1000002, 1000003}));
}

TEST_F(Replication, CreateNewPlanMovesTheTickedTypesToANewPlanWithThePicture) {
    component(1, 100, 100, 5);
    component(2, 200, 100, 7);
    component(3, 300, 100, 901);
    line(1000000, "Comp1", "Comp2");
    build();
    // Count and position are taken before the split so that the new page and the old plan's place
    // can be compared afterwards.
    const int plans = f->pcPlans->count();
    const int oldIndex = f->pcPlans->indexOf(page);
    user::click(f->btReplicatePlanTab);
    tick("5");
    QTest::mouseClick(fmTabReplication->btCreateNewTab, Qt::LeftButton);
    EXPECT_FALSE(fmTabReplication->isVisible());
    ASSERT_EQ(f->pcPlans->count(), plans + 1);
    PlanPage* created = f->ActivePlanPage();
    ASSERT_NE(created, nullptr);
    const int newPlan = created->Tag;
    EXPECT_NE(newPlan, 1);
    EXPECT_EQ(f->pcPlans->tabText(f->pcPlans->indexOf(created)), "New Plan");
    // The rows are checked first and the drawn pages further down, since a component could change
    // plan in the table and still be drawn on the old page.
    EXPECT_EQ(planOf("Comp1"), newPlan);
    EXPECT_EQ(planOf("Comp2"), 1);
    EXPECT_EQ(planOf("Comp3"), 1) << "markers never move";
    EXPECT_EQ(planOfEnd(1000000), -1) << "the line between them is gone from both plans";
    EXPECT_EQ(planOfEnd(1000001), -1);
    EXPECT_TRUE(created->hasItem("Comp1"));
    EXPECT_FALSE(created->hasItem("Comp2"));
    // Looked up again by its plan number, so the check does not depend on the old page object
    // having survived the split.
    PlanPage* old = f->PlanPageOf(1);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(f->pcPlans->indexOf(old), oldIndex) << "the old plan keeps its place";
    EXPECT_FALSE(old->hasItem("Comp1"));
    EXPECT_TRUE(old->hasItem("Comp2"));
    // The new plan needs its own details row, and the picture's width must have come with it.
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", newPlan));
    EXPECT_EQ(f->vtPlanDetails->asInteger("ImageWidth"), 1600);
    // Located again because the lookups above left the table on another row.
    ASSERT_TRUE(f->vtPlacedComponents->locate("Name", "Comp1"));
    EXPECT_EQ(f->vtPlacedComponents->asString("TabDescription"), "New Plan");
    EXPECT_FALSE(f->vtPlacedComponents->asBoolean("Relocate"));
    fmPlanTabDetails->hide();
}

TEST_F(Replication, AClickOnATickBoxOrOnItsTextTicksTheEntryOnceAndTheTicksAreReplicated) {
    component(1, 100, 100, 5);
    component(2, 200, 100, 7);
    component(3, 300, 100, 901);
    freeLine(1000000, 7, 2, 1);
    build();
    user::click(f->btReplicatePlanTab);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmTabReplication));
    QListWidget* list = fmTabReplication->cbSelectTabItems;
    // Box and text, once and twice; the heading above them takes no tick either way.
    struct Click {
        const char* entry;
        bool onBox;
        int times;
        Qt::CheckState after;
    };
    // The order matters because ticks carry over: at the end types 5 and 7 are ticked and the free
    // line is not, which is what the split below relies on. A single click that toggled twice
    // would leave its entry unticked and fail here.
    const Click clicks[] = {{"5", true, 1, Qt::Checked},
                            {"7", false, 1, Qt::Checked},
                            {"Width=2  Dashed  Curve", true, 2, Qt::Unchecked},
                            {"Width=2  Dashed  Curve", false, 2, Qt::Unchecked},
                            {"Power", true, 1, Qt::Unchecked}};
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::string(c.entry) + (c.onBox ? " box" : " text"));
        QListWidgetItem* item = entry(c.entry);
        ASSERT_NE(item, nullptr);
        for (int i = 0; i < c.times; ++i) {
            if (c.onBox)
                check_list_mouse::clickBox(list, item);
            else
                check_list_mouse::clickText(list, item);
            // Without this look in between, two clicks that did nothing would pass as well, since
            // the entry starts and ends unticked.
            if (c.times == 2 && i == 0) {
                EXPECT_EQ(item->checkState(), Qt::Checked) << "the first click ticks";
            }
        }
        EXPECT_EQ(item->checkState(), c.after);
    }
    // The keyboard ticks too.
    QListWidgetItem* line = entry("Width=2  Dashed  Curve");
    // Made current with the arrow keys, which tick nothing.
    for (int guard = list->count(); list->currentItem() != line && guard > 0; --guard)
        QTest::keyClick(list, list->currentRow() < list->row(line) ? Qt::Key_Down : Qt::Key_Up);
    // The loop above stops after as many key presses as there are rows, so a line that cannot be
    // reached fails here and does not hang the test.
    ASSERT_EQ(list->currentItem(), line);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(line->checkState(), Qt::Checked);
    // The second press also puts the line back to unticked, so that it stays on plan 1 in the
    // split.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(line->checkState(), Qt::Unchecked);

    QTest::mouseClick(fmTabReplication->btCreateNewTab, Qt::LeftButton);
    PlanPage* created = f->ActivePlanPage();
    ASSERT_NE(created, nullptr);
    const int newPlan = created->Tag;
    ASSERT_NE(newPlan, 1);
    EXPECT_EQ(planOf("Comp1"), newPlan) << "ticked by its box";
    EXPECT_EQ(planOf("Comp2"), newPlan) << "ticked by its text";
    EXPECT_EQ(planOf("Comp3"), 1);
    EXPECT_EQ(planOfEnd(1000000), 1) << "the free line was unticked";
    EXPECT_EQ(planOfEnd(1000001), 1);
    fmPlanTabDetails->hide();
}

TEST_F(Replication, APlanOfMarkersOnlyListsNothingAndCopiesThePictureOnly) {
    component(3, 300, 100, 901);
    build();
    user::click(f->btReplicatePlanTab);
    // No headings are listed either, as a heading appears only with entries under it.
    EXPECT_EQ(fmTabReplication->cbSelectTabItems->count(), 0);
    EXPECT_EQ(fmTabReplication->lbMessage->text(),
              "There are no components on this plan. The image only will be copied to a new "
              "plan.");
    QTest::mouseClick(fmTabReplication->btCreateNewTab, Qt::LeftButton);
    EXPECT_EQ(planOf("Comp3"), 1);
    // With nothing to move, a new plan is still made and becomes the active one.
    EXPECT_NE(f->ActivePlanPage()->Tag, 1);
    fmPlanTabDetails->hide();
}

// The window's bar as the user sees it each time it is painted during a split, with the step
// that is bold then.
class BarSeen : public QObject {
public:
    struct Sight {
        int value = 0, maximum = 0;
        bool shown = false;
        QString boldStep;
    };
    // The bar is watched, not owned, and must outlive this object, whose destructor takes the
    // filter off again.
    explicit BarSeen(QProgressBar* bar) : bar_(bar) { bar->installEventFilter(this); }
    ~BarSeen() override { bar_->removeEventFilter(this); }
    QList<Sight> sights;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // A filter gets the event before the bar does, so the values noted are those about to be
        // painted.
        if (e->type() == QEvent::Paint) {
            QString bold;
            for (const QLabel* step : fmTabReplication->plProgressLabels->findChildren<QLabel*>())
                if (step->font().bold())
                    bold = step->text();
            sights.append({bar_->value(), bar_->maximum(), bar_->isVisible(), bold});
        }
        // The event is passed on, so watching does not keep the bar from painting.
        return false;
    }

private:
    QProgressBar* bar_;
};

TEST_F(Replication, TheSplitShowsHowFarItHasComeOnABarUnderItsSteps) {
    component(1, 100, 100, 5);
    component(2, 200, 100, 7);
    line(1000000, "Comp1", "Comp2");
    build();
    user::click(f->btReplicatePlanTab);
    tick("5");
    // Put on after the tick and just before the split, so paints from opening the window and
    // ticking are not noted.
    BarSeen seen(fmTabReplication->pbReplication);
    // The click returns once the split is done, so the sights hold only what was painted while it
    // ran.
    QTest::mouseClick(fmTabReplication->btCreateNewTab, Qt::LeftButton);
    EXPECT_FALSE(fmTabReplication->isVisible());
    EXPECT_EQ(planOf("Comp1"), f->ActivePlanPage()->Tag);
    EXPECT_EQ(planOf("Comp2"), 1);

    // Painted at each step, the bar going forward to its end.
    ASSERT_FALSE(seen.sights.isEmpty());
    QStringList steps;
    // Starting below zero lets the first sight, at value 0, pass the comparison in the loop.
    int last = -1;
    for (const BarSeen::Sight& s : seen.sights) {
        EXPECT_TRUE(s.shown);
        EXPECT_EQ(s.maximum, 5);
        // Equal values are allowed because the bar may be painted more than once at the same step;
        // only going back is an error.
        EXPECT_GE(s.value, last);
        last = s.value;
        // Each step is noted at its first appearance, so repeated paints do not upset the order
        // compared below.
        if (!s.boldStep.isEmpty() && !steps.contains(s.boldStep))
            steps << s.boldStep;
    }
    EXPECT_EQ(seen.sights.first().value, 0);
    EXPECT_EQ(last, 5);
    // Five steps match the bar's maximum of 5, so adding or removing a step means changing both
    // numbers and this list.
    EXPECT_EQ(steps, QStringList({"Replicating ...", "Analysing ...", "Selecting Components ...",
                                  "Redrawing Current Plan ...", "Redrawing New Plan ..."}));
    fmPlanTabDetails->hide();
}

} // namespace
