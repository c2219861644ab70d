// Two cable paths between the same two components, drawn side by side on a shown plan: what the
// plan shows follows every change of their ends (an alignment, its undo, the project saved and
// opened again), never the spacing of an earlier paint.
#include "placement/selection_window_fixture.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "common/text_file.h"
#include "project/project_file_writer.h"
#include "project/project_save.h"
#include "support/user_input.h"
#include "support/wait_for.h"

#include <QDir>
#include <QTest>

namespace {

using namespace selection_window;

class ParallelCablePaths : public SelectionWindow {
protected:
    // Comp2 lower right of Comp1, so the paths between them run at a slant until aligned.
    void SetUp() override {
        SelectionWindow::SetUp();
        component(1, 100, 300);
        component(2, 300, 360);
        markers(5);
        build();
    }
    void click(QWidget* button) {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A band around both, from the bare plan above Comp1.
    void selectBoth() {
        band(QPoint(90, 290), QPoint(340, 400));
        QCoreApplication::processEvents();
        ASSERT_EQ(members(), QStringList({"Comp1", "Comp2"}));
    }
    // A cable path from Comp1 to Comp2, joined through the selection window.
    void joinCablePath(const QString& id) {
        selectBoth();
        TfmLineConfiguration* config = fmLineConfiguration;
        if (!config->isVisible())
            user::click(fmSelectedComponents->btLineConfiguration);
        ASSERT_TRUE(waitFor([config] { return config->isVisible(); }, 2000));
        user::choose(config->cbLinePath, config->cbLinePath->itemText(10));
        config->edLineText->selectAll();
        user::type(config->edLineText, id);
        click(fmSelectedComponents->btConnectWithCablePath);
        fmCableCalculations->hide();
        QCoreApplication::processEvents();
    }
    // The rows of the plan where column x of the shown plan is not white, from y 280 to 400.
    QVector<int> drawnRows(int x) const {
        const QImage shot = page->surface()->grab(QRect(x, 280, 1, 121)).toImage();
        QVector<int> rows;
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixel(0, y) != qRgb(255, 255, 255))
                rows.append(280 + y);
        return rows;
    }
    void alignHorizontally() {
        if (!fmSelectedComponents->cbAlignHoriz->isChecked())
            click(fmSelectedComponents->cbAlignHoriz);
        click(fmSelectedComponents->btAlignDo);
        QCoreApplication::processEvents();
    }
};

TEST_F(ParallelCablePaths, TheDrawnPathsFollowAnAlignmentItsUndoAndAReopenedProject) {
    joinCablePath("Riser A");
    joinCablePath("Riser B");
    ASSERT_EQ(fmCableCalculations->vtCableLines->recordCount(), 2);

    // Half way between the two ends (112, 312) and (312, 372): both slanted paths, side by side.
    const QVector<int> slanted = drawnRows(212);
    ASSERT_FALSE(slanted.isEmpty());
    EXPECT_GT(slanted.first(), 330);
    EXPECT_LT(slanted.last(), 355);

    // Aligned on Comp1, the ends are level: one path on the line between them, the other a
    // line's width and a pixel below it.
    selectBoth();
    alignHorizontally();
    EXPECT_EQ(page->itemRect("Comp2").topLeft(), QPoint(300, 300));
    const QVector<int> level{312, 314};
    EXPECT_EQ(drawnRows(212), level);

    click(fmSelectedComponents->btSpaceAlighUnDo);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->itemRect("Comp2").topLeft(), QPoint(300, 360));
    EXPECT_EQ(drawnRows(212), slanted) << "the undone alignment draws the paths where they were";

    alignHorizontally();
    EXPECT_EQ(drawnRows(212), level);
    const QString name = "Parallel as at 2024-01-01 10-00-00.txt";
    QDir().mkpath(pathOf("Projects"));
    ASSERT_TRUE(writeTextFileAtomically(pathOf("Projects/" + name),
                                        projectFileLines(projectFileValuesOf(*f), *f)));
    // Before the open, the saved paths moved back to their slant, so nothing shown is left over.
    click(fmSelectedComponents->btSpaceAlighUnDo);
    fmSelectedComponents->hide();
    QCoreApplication::processEvents();
    ASSERT_EQ(drawnRows(212), slanted);
    f->Tag = 0; // nothing to save before the open
    // By code: the saved file opened by name, as the project lists open it.
    f->OpenNominatedProject("Projects\\" + name);
    QCoreApplication::processEvents();
    page = f->ActivePlanPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->itemRect("Comp2").topLeft(), QPoint(300, 300));
    EXPECT_EQ(drawnRows(212), level);
    ASSERT_EQ(fmCableCalculations->vtCableLines->recordCount(), 2);
}

} // namespace
