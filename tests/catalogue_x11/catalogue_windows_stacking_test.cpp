// The component search window and the suite reload offer on a desktop with a window manager
// (openbox, started beside the X server by the test command): opened over the main window, they
// stay above it when the user clicks the main window or drags on its plan, with the user's own
// mouse through the X server, which the window manager answers by raising the window clicked.
// Skipped without an X display and a window manager.
#include "plan/plan_fixture.h"

#include "catalogue/fm_component_search.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "catalogue/palette_category_bar.h"
#include "plan/plan_page.h"
#include "support/desktop.h"
#include "support/wait_for.h"
#include "support/window_focus.h"
#include "support/x_input.h"

#include <QAbstractButton>
#include <QFile>
#include <QScreen>
#include <QTest>

namespace {

class CatalogueWindowsStacking : public PlanFixture {
protected:
    void SetUp() override {
        if (!desktop::windowManagerRunning() || !x_input::available()) {
            skipped = true;
            GTEST_SKIP() << "needs an X display with a window manager and the XTEST extension "
                            "(ctest runs it under one)";
        }
        PlanFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        f->btSaveProject->Tag = 0; // no automatic save in the middle of a test
        // A group user's program: the suite it read on two palette pages.
        f->RunWithParameter = true;
        writeFile("Components/Components.txt",
                  "// TabName,UniqueID,Description,ImageFile.bmp,StdRate,ShowList,ShowLegend\r\n"
                  "// Note - components on the same tab must be listed together\r\n"
                  "\r\n"
                  "POWER,905,Socket,Socket.bmp,0,1,1,,\r\n"
                  "POWER,906,Switched socket,Socket.bmp,0,1,1,,\r\n"
                  "LIGHTING,912,Downlight,Downlight.bmp,0,1,1,,\r\n");
        // By code: the suite read as the first activation reads it, without its other steps.
        f->ClearComponentSuite();
        f->LoadComponentSuite();
        f->AddPlanTab(PlanRow{.TabSheetCaption = "Ground",
                              .ImageWidth = 1600,
                              .ImageHeight = 1200,
                              .ImageZoom = "0"},
                      QString(), true);
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window_focus::makeActive(f));
    }
    void TearDown() override {
        if (!skipped)
            PlanFixture::TearDown();
    }

    QPoint onPlan(QPoint plan) const {
        return page->scrollBox()->viewport()->mapTo(f, plan - page->scrollPosition());
    }

    // The user clicks the bare plan, then drags on it: each press goes to the window manager
    // first, which raises the main window and gives it the keyboard. After each the window stays
    // above the main window.
    void expectAboveAfterAClickAndADragOnThePlan(QWidget* window) {
        x_input::click(f, onPlan(QPoint(700, 500)));
        ASSERT_TRUE(waitFor([this] { return f->isActiveWindow(); }, 2000))
            << window_focus::focusState();
        EXPECT_TRUE(desktop::stackedAbove(window, f)) << "after a click on the plan";
        x_input::drag(f, onPlan(QPoint(300, 200)), onPlan(QPoint(420, 280)));
        QTest::qWait(100);
        EXPECT_TRUE(desktop::stackedAbove(window, f)) << "after a drag on the plan";
        EXPECT_TRUE(desktop::shownInFront(window));
    }

    PlanPage* page = nullptr;
    bool skipped = false;
};

TEST_F(CatalogueWindowsStacking, TheSearchWindowStaysAboveTheMainWindow) {
    QTest::keyClicks(f->edComponentSearch, "so");
    ASSERT_TRUE(fmComponentSearch->isVisible());
    ASSERT_TRUE(desktop::waitForFrame(fmComponentSearch));
    ASSERT_TRUE(waitFor([this] { return desktop::stackedAbove(fmComponentSearch, f); }, 2000));
    // The typing went on in the search box.
    EXPECT_EQ(f->edComponentSearch->text(), "so");
    EXPECT_EQ(f->vtComponentSearch->recordCount(), 2);

    ASSERT_NO_FATAL_FAILURE(expectAboveAfterAClickAndADragOnThePlan(fmComponentSearch));
    desktop::screenOnRequest("search_window_above_the_main_window");
    user::click(fmComponentSearch->btClose);
    EXPECT_FALSE(fmComponentSearch->isVisible());
}

TEST_F(CatalogueWindowsStacking, TheSuiteReloadOfferStaysAboveTheMainWindow) {
    // Another user saves the suite; the next palette page the user picks offers the reload.
    QFile suite(pathOf("Components/Components.txt"));
    ASSERT_TRUE(suite.open(QIODevice::ReadWrite));
    ASSERT_TRUE(suite.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                  QFileDevice::FileModificationTime));
    suite.close();
    ASSERT_GT(f->pcComponents->count(), 1);
    const int other = f->pcComponents->currentIndex() == 0 ? 1 : 0;
    // The category buttons above the palette choose its pages.
    QAbstractButton* category = nullptr;
    for (auto* button : f->plPaletteCategories->findChildren<QAbstractButton*>())
        if (button->text().remove(u'&') == f->pcComponents->tabText(other).remove(u'&'))
            category = button;
    ASSERT_NE(category, nullptr);
    user::bringIntoSight(category);
    x_input::click(category, category->rect().center());
    ASSERT_TRUE(waitFor([] { return fmReloadComponetSuite->isVisible(); }, 3000));
    ASSERT_TRUE(desktop::waitForFrame(fmReloadComponetSuite));

    ASSERT_NO_FATAL_FAILURE(expectAboveAfterAClickAndADragOnThePlan(fmReloadComponetSuite));
    desktop::screenOnRequest("reload_offer_above_the_main_window");
    // "Not Now" leaves the offer pending.
    x_input::click(fmReloadComponetSuite->btClose, fmReloadComponetSuite->btClose->rect().center());
    EXPECT_TRUE(waitFor([] { return !fmReloadComponetSuite->isVisible(); }, 2000));
    EXPECT_EQ(fmReloadComponetSuite->Tag, 1);
}

} // namespace
