// The alignment check that follows each click and drop on a shown plan: it counts the items as the
// rows stand at that click, after drags out of the frame and back, line ends added and the line
// rows emptied, however often the plan was clicked in between.
#include "shown_plan_fixture.h"

#include "placement/fm_selected_components.h"
#include "plan/plan_page.h"
#include "services/fm_timed_message.h"
#include "support/user_input.h"
#include "support/window_mouse.h"

namespace {

class FrameCheckAfterClicks : public ShownPlanFixture {
protected:
    void SetUp() override {
        ShownPlanFixture::SetUp();
        addComponentType(10, "Socket", 16, QString());
        // The frame from (0, 0) to (600, 400), the legend's corner inside it, away from the items.
        ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 1));
        f->vtPlanDetails->edit();
        f->vtPlanDetails->setValue("CornerTLX", 0);
        f->vtPlanDetails->setValue("CornerTLY", 0);
        f->vtPlanDetails->setValue("CornerBRX", 575);
        f->vtPlanDetails->setValue("CornerBRY", 375);
        f->vtPlanDetails->setValue("LegendTLX", 500);
        f->vtPlanDetails->setValue("LegendTLY", 300);
        f->vtPlanDetails->post();
        addComponent(1, 1, 10, 100, 100, 0);
        addComponent(1, 2, 10, 200, 100, 0);
    }
    void TearDown() override {
        fmSelectedComponents->hide();
        ShownPlanFixture::TearDown();
    }

    // A Ctrl + click that selects the component, the selection window closed again by its button.
    void selectAndClose(const QString& name) {
        ctrlClick(name);
        ASSERT_TRUE(fmSelectedComponents->isVisible());
        user::click(fmSelectedComponents->btClose);
        ASSERT_FALSE(fmSelectedComponents->isVisible());
    }
    void dragBy(const QString& name, QPoint by) {
        const QPoint from = middleOf(name);
        window_mouse::move(viewport(), from + QPoint(-40, -40));
        window_mouse::drag(viewport(), from, from + by);
    }
    // The check's report: empty while it is silent.
    static QString report() {
        return fmTimedMessage->isVisible() ? fmTimedMessage->lbMessage->text() : QString();
    }
};

TEST_F(FrameCheckAfterClicks, EachCheckCountsTheRowsAsTheyAreAtThatClick) {
    build();
    ASSERT_EQ(page->itemRect("ExportBottomRight").topLeft(), QPoint(575, 375));
    selectAndClose("Comp1");
    EXPECT_EQ(report(), QString());
    selectAndClose("Comp1");
    EXPECT_EQ(report(), QString());

    // A component dragged out of the frame and back.
    dragBy("Comp2", QPoint(500, 0));
    ASSERT_GT(page->itemRect("Comp2").left(), 600);
    EXPECT_EQ(report(), QString("1  Components Outside Frame\n"));
    selectAndClose("Comp1");
    EXPECT_EQ(report(), QString("1  Components Outside Frame\n"));
    dragBy("Comp2", QPoint(-500, 0));
    ASSERT_LT(page->itemRect("Comp2").right(), 600);
    EXPECT_EQ(report(), QString());

    // Line ends added to the rows between two clicks (as a paste or an import adds them), then
    // the line rows emptied (as a project's close or reread empties them).
    addLineEnd(1, 1000000, 2, 700, 100);
    addLineEnd(1, 1000001, 2, 300, 200);
    selectAndClose("Comp1");
    EXPECT_EQ(report(), QString("1  Line Ends Outside Frame\n"));
    f->vtPlacedLines->emptyTable();
    selectAndClose("Comp1");
    EXPECT_EQ(report(), QString());
}

} // namespace
