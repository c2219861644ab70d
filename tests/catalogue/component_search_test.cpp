// The component search's rules without a window: which types a text finds, where the search
// window opens, the selector's column steps and the palette pages' flow of buttons.
#include "catalogue/component_search.h"
#include "catalogue/palette_layout.h"
#include "support/project_data_fixture.h"

#include <gtest/gtest.h>

#include <QToolButton>
#include <QWidget>

namespace {

// GoogleTest builds a fresh fixture for each test, so a filter left by one test can't reach the
// next. The six rows are chosen to overlap: "sw" is in two descriptions, "fan" in two, and 1004
// and 1005 carry an apostrophe, a percent sign and a star that must match literally.
class SearchRows : public ::testing::Test {
protected:
    void SetUp() override {
        add(1001, "Light Switch", "SWITCHES");
        add(1002, "Double Socket", "SOCKETS");
        add(1003, "Swivel Downlight", "LIGHTING");
        add(1004, "O'Brien's Fan", "FANS");
        add(1005, "Heater 50% * 2", "HEATING");
        add(1006, "Fan Controller", "FANS");
    }
    void add(int type, const QString& description, const QString& category) {
        search.append();
        search.setValue("ComponentTypeID", type);
        search.setValue("ComponentDescription", description);
        search.setValue("TabName", category);
        // Joined text in capitals, such as "LIGHT SWITCH~SWITCHES". A typed text can match across
        // the tilde: "fan~fans" finds 1004 but not 1006, whose text is "FAN CONTROLLER~FANS".
        search.setValue("UpperComponentDescription", (description + "~" + category).toUpper());
        search.post();
    }
    // Walks the table from the first row under whatever filter is set, so the result checks both
    // which rows remain and their order. It moves the table's cursor to the end.
    QList<int> shown() {
        QList<int> types;
        for (search.first(); !search.isEmpty() && !search.eof(); search.next())
            types << search.asInteger("ComponentTypeID");
        return types;
    }
    ProjectDataFixture data;
    // Bound to the table that data holds, so data must stay declared above it: members are
    // initialised in declaration order.
    VirtualTable& search = *data.vtComponentSearch;
};

} // namespace

TEST_F(SearchRows, TextFindsDescriptionOrCategoryInAnyCase) {
    struct Case {
        const char* name;
        QString typed;
        QList<int> types;
    } cases[] = {
        {"two letters", "sw", {1001, 1003}},
        {"upper case", "SW", {1001, 1003}},
        {"category only", "sockets", {1002}},
        {"across the tilde", "fan~fans", {1004}},
        {"description then category", "controller~", {1006}},
        {"an apostrophe", "O'Brien", {1004}},
        {"an apostrophe nobody has", "Smith's", {}},
        {"a star is a star", "*", {1005}},
        {"a percent sign", "50%", {1005}},
        {"nothing typed", "", {1001, 1002, 1003, 1004, 1005, 1006}},
        {"the placeholder", "Component Find", {1001, 1002, 1003, 1004, 1005, 1006}},
    };
    // The cases share one table with no reset between them, so each search must replace the last
    // filter: "sockets" needs 1002, which "SW" had just hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        applyComponentSearch(search, c.typed);
        EXPECT_EQ(shown(), c.types);
    }
}

TEST_F(SearchRows, EmptyingTheBoxShowsEveryTypeAgain) {
    applyComponentSearch(search, "sw");
    // Proves the filter took hold first; otherwise the six rows below would show nothing about
    // clearing it.
    ASSERT_EQ(search.recordCount(), 2);
    applyComponentSearch(search, "");
    EXPECT_FALSE(search.filtered());
    EXPECT_EQ(search.recordCount(), 6);
}

TEST(ComponentSearchPlace, BesideTheSelectorOrInThePlanArea) {
    struct Case {
        const char* name;
        bool selectorShown;
        QRect selector;
        QPoint place;
    } cases[] = {
        {"left of the selector", true, QRect(900, 120, 338, 675), QPoint(900 - 340 - 10, 120)},
        {"selector at the screen's left", true, QRect(100, 120, 338, 675), QPoint(438, 120)},
        {"just fits", true, QRect(350, 50, 200, 400), QPoint(0, 50)},
        {"selector hidden", false, QRect(900, 120, 338, 675), QPoint(245, 95)},
    };
    // With a 340 wide window and a gap of 10, a selector at 900 gives 550. At 100 the left side
    // would be -250, so the window goes to the selector's right edge, 100 + 338 = 438. Exactly 0
    // still counts as fitting. A hidden selector's rectangle is ignored, and the place is the plan
    // point plus 20 each way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(componentSearchWindowPlace(c.selectorShown, c.selector, 340, QPoint(225, 75)),
                  c.place);
    }
}

TEST(ComponentSelectorWidth, StepsByAColumnAndNarrowsOnlyAbove183) {
    // A step is the column plus 10: 338 + 200 + 10 = 548.
    EXPECT_EQ(widenedSelectorWidth(338, 200), 548);
    EXPECT_EQ(widenedSelectorWidth(5000, 200), 5210); // no limit
    EXPECT_EQ(narrowedSelectorWidth(548, 200), 338);
    // The limit is on the width before the step, not after it, so 184 may drop to 31 while 183
    // gives no value.
    EXPECT_EQ(narrowedSelectorWidth(184, 143), 31);
    EXPECT_EQ(narrowedSelectorWidth(183, 143), std::nullopt);
    EXPECT_EQ(narrowedSelectorWidth(120, 100), std::nullopt);
}

TEST(PaletteFlow, ButtonsFillRowsAsWideAsThePage) {
    // The page is never shown, so isVisible() is false for all its buttons; only an explicit
    // hide() sets one apart.
    QWidget page;
    auto* flow = new PaletteFlowLayout(&page);
    flow->setContentsMargins(2, 2, 2, 2);
    flow->setSpacing(3);
    QList<QToolButton*> buttons;
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(&page);
        b->setFixedSize(100, 24);
        flow->addWidget(b);
        buttons << b;
    }
    buttons[2]->hide(); // a hidden button takes no place
    struct Case {
        const char* name;
        int width;
        QList<QPoint> places; // of buttons 0, 1, 3, 4
    } cases[] = {
        {"one column", 150, {{2, 2}, {2, 29}, {2, 56}, {2, 83}}},
        {"two columns", 210, {{2, 2}, {105, 2}, {2, 29}, {105, 29}}},
        {"narrower than a button", 60, {{2, 2}, {2, 29}, {2, 56}, {2, 83}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called directly because an unshown page gets no layout pass. At 210 the second button
        // ends at 205, within the right margin at 208; at 150 it would pass 148 and wraps. A
        // button wider than the page still gets its own row.
        flow->setGeometry(QRect(0, 0, c.width, 400));
        EXPECT_EQ(buttons[0]->pos(), c.places[0]);
        EXPECT_EQ(buttons[1]->pos(), c.places[1]);
        EXPECT_EQ(buttons[3]->pos(), c.places[2]);
        EXPECT_EQ(buttons[4]->pos(), c.places[3]);
    }
    // The page asks for no room beyond its margins, and for one column by its hint.
    EXPECT_EQ(flow->minimumSize(), QSize(4, 4));
    // Four visible buttons, three gaps and the margins: 109 high.
    EXPECT_EQ(flow->sizeHint(), QSize(104, 4 * 24 + 3 * 3 + 4));
}
