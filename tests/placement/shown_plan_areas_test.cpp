// What a shown plan draws after the steps a user takes on it, one after another: a band drawn
// over components and lines and drawn back, a component dragged far, an alignment and its undo, a
// line's end dragged away in line draw mode, a deletion, a zoom, the project opened again. After
// each step the screen shows what lies on the plan now, exactly as the whole plan drawn again shows
// it, though each step drew only the areas it changed.
#include "placement/selection_window_fixture.h"

#include "common/text_file.h"
#include "project/project_file_writer.h"
#include "project/project_save.h"
#include "support/line_draw_button.h"
#include "support/on_screen.h"
#include "support/user_input.h"

#include <QDir>
#include <QTest>

namespace {

using namespace selection_window;

class ShownPlanAreas : public SelectionWindow {
protected:
    void SetUp() override {
        SelectionWindow::SetUp();
        component(1, 100, 300);
        component(2, 300, 360);
        component(3, 500, 200);
        line(1000000, "Comp1", "Comp2");
        // A line of no component, whose ends line draw mode shows.
        addLineEnd(1, 1000002, 2, 200, 500);
        addLineEnd(1, 1000003, 2, 260, 540);
        build();
    }

    // The screen after the step's own repaints; it must be what the whole plan drawn again
    // shows.
    QImage shownAfterStep() {
        const QImage shown = onScreen(viewport());
        page->repaint();
        EXPECT_TRUE(shown == onScreen(viewport()))
            << "the areas drawn again differ from the whole plan drawn again";
        return shown;
    }
    // The colour shown at a plan point.
    static QColor at(const QImage& shown, const PlanPage& page, QPoint plan) {
        return QColor(shown.pixel(plan - page.scrollPosition()));
    }
    // The red pixels of column x from row top to row bottom of the viewport.
    static int redIn(const QImage& shown, int x, int top, int bottom) {
        int red = 0;
        for (int y = top; y <= bottom; ++y)
            red += shown.pixel(x, y) == Red;
        return red;
    }
    QPoint middleOf(const QString& name) const { return page->itemRect(name).center(); }
    void expectComponentAt(const QImage& shown, const QString& name) const {
        ASSERT_TRUE(page->hasItem(name)) << name.toStdString();
        EXPECT_EQ(at(shown, *page, middleOf(name)), QColor(Blue)) << name.toStdString();
    }
    void click(QWidget* button) {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_F(ShownPlanAreas, EachStepShowsWhatLiesOnThePlanNow) {
    QImage shown = shownAfterStep();
    for (const char* name : {"Comp1", "Comp2", "Comp3"})
        expectComponentAt(shown, name);

    {
        SCOPED_TRACE("a band whose edge crosses Comp1 and the line, drawn back again");
        const QPoint start(50, 250);
        window_mouse::move(viewport(), start);
        window_mouse::press(viewport(), start, Qt::LeftButton, Qt::ShiftModifier);
        // Its right edge through Comp1's middle and across the line from Comp1 to Comp2.
        window_mouse::move(viewport(), QPoint(112, 650));
        EXPECT_GT(redIn(onScreen(viewport()), 112, 260, 640), 100);
        window_mouse::move(viewport(), QPoint(80, 400));
        shown = shownAfterStep();
        expectComponentAt(shown, "Comp1");
        EXPECT_GT(redIn(shown, 80, 260, 390), 40) << "the band's edge where it is now";
        EXPECT_EQ(redIn(shown, 112, 260, 640), 0) << "and none where it was";
        window_mouse::release(viewport(), QPoint(80, 400), Qt::LeftButton, Qt::ShiftModifier);
        shown = shownAfterStep();
        EXPECT_FALSE(fmSelectedComponents->isVisible()) << "the band held no component";
        EXPECT_EQ(redIn(shown, 80, 260, 390), 0);
    }
    {
        SCOPED_TRACE("Comp2 dragged far, out of the cells it lay in");
        const QPoint from = middleOf("Comp2");
        window_mouse::drag(viewport(), from, from + QPoint(420, 180));
        QCoreApplication::processEvents();
        ASSERT_EQ(page->itemRect("Comp2").topLeft(), QPoint(720, 540));
        shown = shownAfterStep();
        expectComponentAt(shown, "Comp2");
        EXPECT_EQ(at(shown, *page, from), QColor(Qt::white));
    }
    {
        SCOPED_TRACE("Comp2 aligned on Comp1, then the alignment undone");
        ctrlClick("Comp1");
        ctrlClick("Comp2");
        ASSERT_EQ(members(), QStringList({"Comp1", "Comp2"}));
        if (!fmSelectedComponents->cbAlignHoriz->isChecked())
            click(fmSelectedComponents->cbAlignHoriz);
        click(fmSelectedComponents->btAlignDo);
        ASSERT_EQ(page->itemRect("Comp2").topLeft(), QPoint(720, 300));
        shown = shownAfterStep();
        expectComponentAt(shown, "Comp2");
        click(fmSelectedComponents->btSpaceAlighUnDo);
        ASSERT_EQ(page->itemRect("Comp2").topLeft(), QPoint(720, 540));
        shown = shownAfterStep();
        expectComponentAt(shown, "Comp2");
        EXPECT_EQ(at(shown, *page, QPoint(732, 312)), QColor(Qt::white));
        fmSelectedComponents->hide();
        QCoreApplication::processEvents();
    }
    {
        SCOPED_TRACE("a line's end dragged away in line draw mode");
        line_draw::on();
        const QString end = "LineEnd1000003";
        const QPoint from = page->itemRect(end).topLeft() + QPoint(8, 8);
        window_mouse::drag(viewport(), from - page->scrollPosition(),
                           from + QPoint(400, -300) - page->scrollPosition());
        QCoreApplication::processEvents();
        ASSERT_EQ(page->itemRect(end).topLeft(), QPoint(660, 240));
        shown = shownAfterStep();
        // The end's small red cross where it lies now, and none where it was.
        EXPECT_GT(at(shown, *page, QPoint(667, 247)).red(), 180);
        EXPECT_LT(at(shown, *page, QPoint(667, 247)).green(), 60);
        EXPECT_EQ(at(shown, *page, from), QColor(Qt::white));
        line_draw::off();
        shownAfterStep();
    }
    {
        SCOPED_TRACE("Comp3 deleted with the right button");
        const QPoint was = middleOf("Comp3");
        window_mouse::move(viewport(), QPoint(2, 2));
        window_mouse::click(viewport(), was - page->scrollPosition(), Qt::RightButton);
        QCoreApplication::processEvents();
        ASSERT_FALSE(page->hasItem("Comp3"));
        shown = shownAfterStep();
        EXPECT_EQ(at(shown, *page, was), QColor(Qt::white));
    }
    {
        SCOPED_TRACE("the plan shown again from the project's tab, then a zoom step out");
        user::showTab(f->pcPlans, f->tsProjectDetails);
        user::showTab(f->pcPlans, page);
        shown = shownAfterStep();
        expectComponentAt(shown, "Comp1");
        const QRect before = page->itemRect("Comp1");
        user::click(f->btPlanZoomOut);
        QCoreApplication::processEvents();
        page = f->ActivePlanPage();
        ASSERT_NE(page->itemRect("Comp1"), before);
        shown = shownAfterStep();
        expectComponentAt(shown, "Comp1");
        expectComponentAt(shown, "Comp2");
    }
    {
        SCOPED_TRACE("the project saved and opened again");
        const QString name = "Areas as at 2024-01-01 10-00-00.txt";
        QDir().mkpath(pathOf("Projects"));
        ASSERT_TRUE(writeTextFileAtomically(pathOf("Projects/" + name),
                                            projectFileLines(projectFileValuesOf(*f), *f)));
        const QRect comp2 = page->itemRect("Comp2");
        f->Tag = 0; // nothing to save before the open
        // By code: the saved file opened by name, as the project lists open it.
        f->OpenNominatedProject("Projects\\" + name);
        QCoreApplication::processEvents();
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->itemRect("Comp2"), comp2);
        shown = shownAfterStep();
        expectComponentAt(shown, "Comp1");
        expectComponentAt(shown, "Comp2");
        EXPECT_FALSE(page->hasItem("Comp3"));
    }
}

} // namespace
