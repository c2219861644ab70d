// The main window and the plan windows as a keyboard and screen reader user finds them: Tab and
// Shift+Tab reach every shown control and come back round, and every such control has a name
// and the window a window's role.
#include "plan/fm_pdf_extract_options.h"
#include "plan/fm_plan_tab_details.h"
#include "plan_fixture.h"
#include "support/keyboard_walk.h"
#include "support/user_input.h"

#include <QAccessible>
#include <QApplication>
#include <QTabBar>

namespace {

class KeyboardAndReader : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        nameTheJob();
        addNewPlans({"Ground"});
    }
};

TEST_F(KeyboardAndReader, TheMainWindowsControlsAreReachedBothWaysAndNamed) {
    for (QWidget* page : {static_cast<QWidget*>(f->tsProjectDetails), f->pcPlans->widget(1)}) {
        SCOPED_TRACE(page->objectName().toStdString());
        user::showTab(f->pcPlans, page);
        user::click(f->edComponentSearch);
        EXPECT_EQ(keyboard_walk::unreached(f, f->edComponentSearch), QStringList());
        EXPECT_EQ(keyboard_walk::unnamed(f), QStringList());
    }
    EXPECT_EQ(keyboard_walk::accessibleRole(f), int(QAccessible::Window));
    EXPECT_EQ(keyboard_walk::accessibleName(f->edProjectName), "Project Name:");
    EXPECT_EQ(keyboard_walk::accessibleName(f->edComponentSearch), "Component Find");
}

TEST_F(KeyboardAndReader, ThePlanDetailsWindowOpensOnAControlAndIsAWindowOfNamedControls) {
    user::click(f->btNameTab);
    ASSERT_TRUE(fmPlanTabDetails->isVisible());
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->window(), fmPlanTabDetails);
    EXPECT_EQ(keyboard_walk::unreached(fmPlanTabDetails, first), QStringList());
    EXPECT_EQ(keyboard_walk::unnamed(fmPlanTabDetails), QStringList());
    EXPECT_EQ(keyboard_walk::accessibleRole(fmPlanTabDetails), int(QAccessible::Window));
    EXPECT_EQ(keyboard_walk::accessibleName(fmPlanTabDetails->sbUp10), "Move up 10");
    EXPECT_EQ(keyboard_walk::accessibleName(fmPlanTabDetails->sbRight100), "Move right 100");
}

} // namespace
