// A project opened at the highest numbers a project file may hold: what still fits is placed and
// saved so that it opens again; a placement, a line, a copy or a new plan that would need a
// number past the limit is refused with a message and changes nothing.
#include "plan/plan_fixture.h"

#include "cabling/fm_line_configuration.h"
#include "common/text_file.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"
#include "support/line_draw_button.h"
#include "support/scripted_dialogs.h"
#include "support/user_input.h"
#include "support/window_mouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

namespace {

class ItemNumberLimit : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        f->btSaveProject->Tag = 0; // no automatic save under the test
        settings_window::type(fmComponentView->edLocationOfProjectFiles, "Projects\\");
        settings_window::type(fmComponentView->edDefaultNotesFilespec, "Default Notes.txt");
        writeFile("Default Notes.txt", "Default note\r\n");
        settings_window::tick(fmComponentView->cbGridVisible, false);
        settings_window::chooseIndex(fmComponentView->cbSaveOptions, 1);
        settings_window::tick(fmComponentView->cbRecycleDeletedFiles, false);
        settings_window::close();
        addComponentType(5, "Socket", 25, QString());
    }

    // Opens a project whose plan, highest component and highest line end carry these numbers.
    void openProject(int plan, int component, int lineEnd) {
        const QString p = QString::number(plan);
        const QStringList lines = {
            "PROJECT,1.2,Last Saved : 2024-03-05 14-07-09,Q-1,N",
            "PLAN," + p + ",Ground,,1600,1200,0,0,0,0,1,,0,0,0,0,0,0,,0,9",
            "COMPONENT," + p + ",Ground," + QString::number(component) +
                ",5,Socket,100,100,0.00,0.00,,0,0,",
            "PLACEDLINE," + p + ",Ground," + QString::number(lineEnd - 1) + "," +
                QString::number(lineEnd) + ",10,10,1,0,0,1,,Arial,10,,,0,0,0,",
            "PLACEDLINE," + p + ",Ground," + QString::number(lineEnd) + "," +
                QString::number(lineEnd - 1) + ",60,60,1,0,0,1,,Arial,10,,,0,0,0,",
        };
        ASSERT_TRUE(writeTextFileAtomically(pathOf("Projects/" + file), lines));
        reopen("Projects\\" + file);
    }
    void reopen(const QString& projectFile) {
        withoutQtWarningCheck([&] {
            // By code: the saved file opened by name, as the project lists open it.
            f->OpenNominatedProject(projectFile);
            QCoreApplication::processEvents();
        });
        dialogs().verifyAllUsed();
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(f->vtPlanDetails->recordCount(), 1) << "the project opened";
    }

    // A click on the plan's surface at a plan point.
    void clickSurface(QPoint at) { user::clickAt(page->surface(), at); }
    int count(VirtualTable* t) const { return t->recordCount(); }

    const QString file = QStringLiteral("Limits as at 2024-03-05 14-07-09.txt");
    PlanPage* page = nullptr;
};

const char* const ComponentsUsedUp = "used up its component numbers";

TEST_F(ItemNumberLimit, TheLastComponentNumberIsPlacedThenPlacingAndCopyingAreRefused) {
    openProject(1, 1999999999, 1000001);
    chooseComponentType(5);
    clickSurface(QPoint(300, 300));
    ASSERT_EQ(count(f->vtPlacedComponents), 2);
    ASSERT_TRUE(f->vtPlacedComponents->locate("ComponentTag", 2000000000));
    EXPECT_TRUE(page->hasItem("Comp2000000000"));

    // One more would be past what a project file holds.
    dialogs().expectMessage(mbOK, ComponentsUsedUp);
    clickSurface(QPoint(500, 300));
    dialogs().verifyAllUsed();
    EXPECT_EQ(count(f->vtPlacedComponents), 2);
    EXPECT_FALSE(page->hasItem("Comp2000000001"));
    EXPECT_EQ(f->vtPlacedComponents->Tag, 2000000001);

    // A copy of a placed component needs a number too: the chosen type put away, an Alt press
    // on the component, the pointer come onto it from the bare plan. Its number is past the
    // first line end's: it is still pressed as a component, line drawing stays off.
    user::click(f->btUnSelectComponent);
    const QPoint on = page->itemRect("Comp2000000000").center();
    dialogs().expectMessage(mbOK, ComponentsUsedUp);
    window_mouse::move(page->surface(), QPoint(700, 500));
    window_mouse::move(page->surface(), on);
    window_mouse::press(page->surface(), on, Qt::LeftButton, Qt::AltModifier);
    window_mouse::release(page->surface(), on, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(f->btLineDraw->Tag, 0);
    dialogs().verifyAllUsed();
    EXPECT_EQ(count(f->vtPlacedComponents), 2);

    // Saved, the project opens again with the last number.
    ASSERT_NE(f->Tag, 0);
    user::click(f->btSaveProject);
    ASSERT_EQ(f->Tag, 0) << "the project was not saved";
    reopen(f->lbLastLoadedOrSavedProjectFileSpec->text());
    EXPECT_EQ(count(f->vtPlacedComponents), 2);
    EXPECT_TRUE(f->vtPlacedComponents->locate("ComponentTag", 2000000000));
}

TEST_F(ItemNumberLimit, ANewPlanAndANewLinePastTheLimitAreRefused) {
    openProject(2000000000, 5, 2000000000);
    const int components = count(f->vtPlacedComponents);
    const int lines = count(f->vtPlacedLines);
    const int tabs = f->pcPlans->count();

    dialogs().expectMessage(mbOK, "used up its plan numbers");
    QTest::mouseClick(f->btAddPlan, Qt::LeftButton);
    dialogs().verifyAllUsed();
    EXPECT_EQ(f->pcPlans->count(), tabs);
    EXPECT_EQ(count(f->vtPlanDetails), 1);
    for (QMenu* menu : f->findChildren<QMenu*>())
        EXPECT_FALSE(menu->isVisible()) << menu->objectName().toStdString();

    withoutQtWarningCheck([&] { line_draw::on(); });
    dialogs().expectMessage(mbOK, "used up its line numbers");
    clickSurface(QPoint(400, 400));
    dialogs().verifyAllUsed();
    EXPECT_EQ(count(f->vtPlacedLines), lines);
    EXPECT_FALSE(page->hasItem("LineEnd2000000001"));
    EXPECT_FALSE(page->hasItem("LineEnd2000000002"));
    EXPECT_EQ(count(f->vtPlacedComponents), components);
}

TEST_F(ItemNumberLimit, ALineTakesTheLastTwoNumbers) {
    openProject(1, 5, 1999999998);
    withoutQtWarningCheck([&] { line_draw::on(); });
    clickSurface(QPoint(400, 400));
    ASSERT_EQ(count(f->vtPlacedLines), 4);
    EXPECT_TRUE(f->vtPlacedLines->locate("LineTag", 1999999999));
    EXPECT_TRUE(f->vtPlacedLines->locate("LineTag", 2000000000));
    dialogs().expectMessage(mbOK, "used up its line numbers");
    clickSurface(QPoint(600, 400));
    dialogs().verifyAllUsed();
    EXPECT_EQ(count(f->vtPlacedLines), 4);
}

} // namespace
