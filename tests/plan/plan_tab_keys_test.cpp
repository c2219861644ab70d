// The plan tabs with the keyboard: Tab reaches the tab bar and goes on around the main window,
// a click on a tab leaves the focus on the tabs, and Ctrl+PgUp, Ctrl+PgDn, Ctrl+Tab and
// Ctrl+Shift+Tab turn the plans from anywhere in the main window, as a click on a tab does.
#include "plan/plan_page.h"
#include "plan_fixture.h"
#include "support/user_input.h"

#include <QApplication>
#include <QTabBar>

namespace {

class PlanTabKeys : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        nameTheJob();
        addNewPlans({"A", "B", "C"});
    }

    QTabBar* tabs() const { return f->pcPlans->tabBar(); }

    // Presses key until w has the focus; false when it never comes within a lap of the window.
    static bool tabTo(QWidget* w, Qt::Key key = Qt::Key_Tab) {
        for (int guard = 0; guard < 200; ++guard) {
            if (user::hasFocus(w))
                return true;
            user::key(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        }
        return user::hasFocus(w);
    }
};

TEST_F(PlanTabKeys, TabAndShiftTabReachThePlanTabsAndGoOnAroundTheWindow) {
    user::click(f->edComponentSearch);
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        ASSERT_TRUE(tabTo(tabs(), key));
        // Past the plan and the palette, on around to where it started.
        ASSERT_TRUE(tabTo(f->edComponentSearch, key));
    }
}

TEST_F(PlanTabKeys, AClickOnATabLeavesTheFocusOnTheTabsAndTheKeysTurnThePlans) {
    user::clickAt(tabs(), tabs()->tabRect(2).center());
    ASSERT_EQ(f->pcPlans->currentIndex(), 2);
    EXPECT_TRUE(user::hasFocus(tabs()));

    // On the tabs, and then from a button outside them: the page after or before, the
    // project page after the last plan.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int index;
    } turns[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, 3},
        {Qt::Key_PageUp, Qt::ControlModifier, 2},
        {Qt::Key_Tab, Qt::ControlModifier, 3},
        {Qt::Key_Tab, Qt::ControlModifier, 0},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3},
        {Qt::Key_Right, Qt::NoModifier, 3},
        {Qt::Key_Left, Qt::NoModifier, 2},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.key);
        user::key(turn.key, turn.modifiers);
        EXPECT_EQ(f->pcPlans->currentIndex(), turn.index);
        EXPECT_TRUE(user::hasFocus(tabs()));
    }

    user::click(f->edComponentSearch);
    user::key(Qt::Key_Tab);
    ASSERT_TRUE(user::hasFocus(f->btSearchClear));
    for (const auto& turn : turns) {
        if (turn.modifiers == Qt::NoModifier)
            continue; // the arrows turn only the tabs that have the focus
        SCOPED_TRACE(turn.key);
        user::key(turn.key, turn.modifiers);
        EXPECT_EQ(f->pcPlans->currentIndex(), turn.index);
        EXPECT_TRUE(user::hasFocus(f->btSearchClear));
    }
    // Turned by the keys as by a click: the project page leaves no plan command enabled.
    ASSERT_EQ(f->pcPlans->currentIndex(), 3);
    for (int back = 0; back < 3; ++back)
        user::key(Qt::Key_PageUp, Qt::ControlModifier);
    ASSERT_EQ(f->pcPlans->currentWidget(), f->tsProjectDetails);
    EXPECT_FALSE(f->btPlanZoomIn->isEnabled());
    user::key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(f->pcPlans->currentIndex(), 1);
    EXPECT_EQ(static_cast<QWidget*>(f->ActivePlanPage()), f->pcPlans->widget(1));
}

} // namespace
