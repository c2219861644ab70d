// Editing a component label under X11: after a real Ctrl + click selects the labelled component,
// "Edit Comp. Label" puts the X pointer on the line configuration's "..." button, and the editor
// of placed components opens on a real double click. Skipped without an X display.
#include "plan/plan_fixture.h"

#include "cabling/fm_line_configuration.h"
#include "model/project_rows.h"
#include "placement/fm_placed_components_edit.h"
#include "placement/fm_selected_components.h"
#include "plan/plan_page.h"
#include "services/fm_component_view.h"
#include "support/window_focus.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>

namespace {

class LabelEditPointer : public PlanFixture {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") {
            skipped = true;
            GTEST_SKIP() << "needs an X display";
        }
        PlanFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        ASSERT_TRUE(window_focus::makeActive(f));
        f->btSaveProject->Tag = 0;
        settings_window::tick(fmComponentView->cbGridVisible, false);
        settings_window::close();
        addComponentType(5, "Socket", 25, QString());
        addPlanRow(1, "Ground", QString(), 1600, 1200, 0, 0, "100%");
        addComponent(1, 1, 5, 100, 100, 0);
        // Its label: the leader's two ends and the label component.
        addComponent(1, 2, 903, 150, 150, 0);
        addLineEnd(1, 1000000, 11, 104, 104, "Comp1");
        addLineEnd(1, 1000001, 11, 150, 150, "Comp2", "Label text\n");
        f->vtPlacedComponents->Tag = 3;
        f->vtPlacedLines->Tag = 1000002;
        withoutQtWarningCheck([&] {
            // By code: a plan page built from its row, as opening a project builds it.
            f->AddPlanTab(PlanRow{.TabSheetNumber = 1,
                                  .ImageWidth = 1600,
                                  .ImageHeight = 1200,
                                  .ImageZoom = "100%"},
                          QString(), false);
            QCoreApplication::processEvents();
        });
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        if (skipped)
            return;
        fmSelectedComponents->hide();
        fmLineConfiguration->hide();
        fmPlacedComponentsEdit->hide();
        PlanFixture::TearDown();
    }
    QWindow* window() const { return f->windowHandle(); }
    QPoint at(QPoint plan) const {
        return page->scrollBox()->viewport()->mapTo(f, plan - page->scrollPosition());
    }
    // The pointer comes from the bare plan onto the component's middle.
    void onto(QPoint plan) {
        for (int i = 0; i <= 5; ++i)
            QTest::mouseMove(window(), at(plan + QPoint(0, 60) * (5 - i) / 5));
    }

    PlanPage* page = nullptr;
    bool skipped = false;
};

TEST_F(LabelEditPointer, EditPutsThePointerOnTheBrowseButton) {
    onto(QPoint(112, 112));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::ControlModifier, at(QPoint(112, 112)));
    ASSERT_TRUE(fmSelectedComponents->isVisible());
    ASSERT_TRUE(fmSelectedComponents->btEditComponentLabel->isVisible());
    fmSelectedComponents->btEditComponentLabel->click();
    TfmLineConfiguration& config = *fmLineConfiguration;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&config));
    EXPECT_EQ(config.moLineMemo->toPlainText(), "Label text");
    const QPoint button =
        config.btBrowseForImage->mapToGlobal(config.btBrowseForImage->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == button; }, 2000));
}

TEST_F(LabelEditPointer, ADoubleClickOpensTheEditor) {
    onto(QPoint(112, 112));
    QTest::mouseDClick(window(), Qt::LeftButton, {}, at(QPoint(112, 112)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fmPlacedComponentsEdit->isVisible());
    EXPECT_EQ(f->imLastDoubleClickedImage, "Comp1");
}

} // namespace
