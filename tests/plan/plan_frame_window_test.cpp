// The plan frame and legend on the main window: frame actions on a plan page move the handles,
// store the corners and switch the legend on; the check's timed message; refusals; the frame
// menu's plan items; the legend corner's picture, its stored height, the toggle, Find Legend and
// the catalogue's change count.
#include "model/project_rows.h"
#include "placement/placement_rules.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_frame.h"
#include "plan/plan_legend.h"
#include "plan/plan_page.h"
#include "services/fm_timed_message.h"

#include "plan_fixture.h"
#include "support/menu_path.h"
#include "support/plan_mouse.h"

#include <QMenu>

namespace {

class FixedMeasure : public TextMeasure {
public:
    int textWidth(const QFont&, const QString& text) const override { return 7 * int(text.size()); }
    int textHeight(const QFont&) const override { return 14; }
};

class PlanFrameWindow : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        setLegendTextMeasure(&measure);
        user::enter(f->edProjectName, "Job");
        f->btSaveProject->Tag = 0;
        f->tiAutoSave->setInterval(0);
        addComponentType(10, "Socket", 16, QString());
        addComponentType(20, "Light", 16, QString());
        for (const int id : {10, 20})
            if (f->vtComponents->locate("ComponentTypeID", id)) {
                f->vtComponents->edit();
                f->vtComponents->setValue("ShowOnLegend", "1");
                f->vtComponents->post();
            }
        writePicture("TabImages\\Plan.jpg", QSize(1000, 800), Qt::white);
        addPlanRow(1, "Ground Floor", "Plan.jpg", 1000, 800, 0, 0, "0");
    }
    void TearDown() override {
        setLegendTextMeasure(nullptr);
        PlanFixture::TearDown();
    }

    // The plan's page built from its row by code, as an open builds it.
    PlanPage* build() {
        f->AddPlanTab(PlanRow{.TabSheetNumber = 1,
                              .TabSheetCaption = "Ground Floor",
                              .ImageWidth = 1000,
                              .ImageHeight = 800,
                              .ImageZoom = "0"},
                      pathOf("TabImages\\Plan.jpg"), false);
        f->vtPlanDetails->locate("TabSheetNumber", 1);
        return f->ActivePlanPage();
    }
    int field(const char* name) { return f->vtPlanDetails->asInteger(name); }

    // "Resize Plan : Plan Frame to SCREEN SIZE" chosen in the plan frame menu.
    void zoomToFrame() {
        user::click(f->btPlanFrameMenu);
        user::chooseThrough(f->puPlanFrameSize, {f->SCREEN1, f->puEnlargeFramedAreatofitScreen});
    }
    // An item of the legend menu, opened with its button.
    void legendMenu(QAction* item) {
        user::click(f->btViewLegend);
        user::chooseInMenu(f->puLegendRightClick, item);
    }
    void legendMenu(std::initializer_list<QAction*> path) {
        user::click(f->btViewLegend);
        user::chooseThrough(f->puLegendRightClick, path);
    }
    // An item of the plan frame menu, opened with its button, through its submenu. The menu
    // runs the silent alignment check after each frame action.
    void frameMenu(std::initializer_list<QAction*> path) {
        user::click(f->btPlanFrameMenu);
        user::chooseThrough(f->puPlanFrameSize, path);
    }
    void framePicture() { frameMenu({f->PLAN1, f->puSameSizeAsPlan}); }

    FixedMeasure measure;
};

TEST_F(PlanFrameWindow, PictureActionsMoveTheHandlesAndSwitchTheLegendOn) {
    PlanPage* page = build();
    ASSERT_TRUE(page);
    ASSERT_EQ(f->btViewLegend->Tag, 0);
    const int tally = f->Tag;
    framePicture();
    EXPECT_EQ(page->itemRect("ExportTopLeft").topLeft(), QPoint(0, 0));
    EXPECT_EQ(page->itemRect("ExportBottomRight").topLeft(), QPoint(974, 774));
    EXPECT_EQ(field("CornerTLX"), 0);
    EXPECT_EQ(field("CornerTLY"), 0);
    EXPECT_EQ(field("CornerBRX"), 974);
    EXPECT_EQ(field("CornerBRY"), 774);
    EXPECT_EQ(f->Tag, tally + 1);
    // The menu holds the code of the last action run: the check it runs after each action.
    EXPECT_EQ(f->puPlanFrameSize->Tag, FrameCheck);
    // The legend is on: the corner holds the drawn legend, one column wide.
    EXPECT_EQ(f->btViewLegend->Tag, 1);
    EXPECT_EQ(page->itemPicture("LegendCorner").width(), 175);
    EXPECT_EQ(page->itemRect("LegendCorner").size(), QSize(175, 30));
    EXPECT_EQ(field("LegendHeight"), 30);

    frameMenu({f->PLAN1, f->puSettoPlanSizeMargin});
    EXPECT_EQ(page->itemRect("ExportTopLeft").topLeft(), QPoint(0, 0));
    EXPECT_EQ(page->itemRect("ExportBottomRight").topLeft(), QPoint(1024, 824));
    EXPECT_TRUE(f->vtPlanDetails->asString("FrameState").isEmpty());
    frameMenu({f->SCREEN1, f->puSetToScreenSize});
    EXPECT_EQ(f->vtPlanDetails->asString("FrameState"), QString("SCREEN"));
}

TEST_F(PlanFrameWindow, CheckReportsProblemsAndSuccess) {
    PlanPage* page = build();
    ASSERT_TRUE(page);
    framePicture();
    // The legend inside the frame, away from everything.
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("LegendTLX", 700);
    f->vtPlanDetails->setValue("LegendTLY", 100);
    f->vtPlanDetails->post();
    page->moveItem("LegendCorner", QPoint(700, 100));
    frameMenu({f->puCheckExportImageSizeandLegendLocation1});
    EXPECT_TRUE(fmTimedMessage->isVisible());
    EXPECT_EQ(fmTimedMessage->Caption(), QString("Alignment check ..."));
    EXPECT_EQ(fmTimedMessage->lbMessage->text(), QString("Alignment Ok"));
    // Code 6 is silent when all is well. It is the check the program runs after its own
    // changes (a move, a save, a frame action), no menu item of its own: called by code.
    f->RunPlanFrameAction(FrameCheck);
    EXPECT_FALSE(fmTimedMessage->isVisible());

    addLineEnd(1, 1000000, 2, 1100, 100);
    addLineEnd(1, 1000001, 2, 1200, 100);
    page->moveItem("LegendCorner", QPoint(900, 100)); // crosses the frame's right edge
    f->RunPlanFrameAction(FrameCheck);
    EXPECT_TRUE(fmTimedMessage->isVisible());
    EXPECT_EQ(fmTimedMessage->Caption(), QString("Alignment check on plan: Ground Floor"));
    EXPECT_EQ(fmTimedMessage->lbMessage->text(),
              QString("2  Line Ends Outside Frame\nPart of Legend Outside Frame"));
    // A frame action itself hides the message. Called by code: the menu runs the check after
    // it, which shows the message again for the ends still outside.
    f->RunPlanFrameAction(FramePicture);
    EXPECT_FALSE(fmTimedMessage->isVisible());
}

TEST_F(PlanFrameWindow, ItemsActionFramesComponentsAndLegend) {
    addComponent(1, 1, 10, 300, 200, 0);
    addComponent(1, 2, 20, 500, 400, 0);
    PlanPage* page = build();
    ASSERT_TRUE(page);
    page->moveItem("LegendCorner", QPoint(600, 100));
    frameMenu({f->COMPONENTS1, f->puCentreonComponentsAndIncludeLegend});
    // The legend is compiled first: two entries on two rows of 19.
    const QRect legend = page->itemRect("LegendCorner");
    EXPECT_EQ(legend.size(), QSize(175, 83));
    EXPECT_EQ(page->itemRect("ExportTopLeft").topLeft(), QPoint(250, 50));
    EXPECT_EQ(page->itemRect("ExportBottomRight").topLeft(),
              QPoint(775 + 1 + 50 - 25, 416 + 1 + 50 - 25));
}

TEST_F(PlanFrameWindow, CrossedHandlesAreRefusedWithAMessage) {
    PlanPage* page = build();
    ASSERT_TRUE(page);
    page->moveItem("ExportTopLeft", QPoint(500, 500));
    page->moveItem("ExportBottomRight", QPoint(100, 100));
    const QString zoom = fmPlanTabDetails->edZoomPercentage->text();
    dialogs().expectMessage(mbOK, "bottom right corner is above or left");
    zoomToFrame();
    dialogs().verifyAllUsed();
    EXPECT_FALSE(fmPlanTabDetails->isVisible());
    EXPECT_EQ(fmPlanTabDetails->edZoomPercentage->text(), zoom);

    // A picture of no width cannot be framed: the frame stays as it was.
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("ImageWidth", 0);
    f->vtPlanDetails->post();
    dialogs().expectMessage(mbOK, "The Plan Frame was not changed");
    framePicture();
    dialogs().verifyAllUsed();
    EXPECT_EQ(page->itemRect("ExportTopLeft").topLeft(), QPoint(500, 500));
}

TEST_F(PlanFrameWindow, ZoomToFrameFillsTheScreenWithTheFrame) {
    PlanPage* page = build();
    ASSERT_TRUE(page);
    ASSERT_TRUE(fmPlanTabDetails->cbAdjustComponentPositions->isChecked()); // as it starts
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("FrameState", "SCREEN");
    f->vtPlanDetails->setValue("CornerTLX", 100);
    f->vtPlanDetails->setValue("CornerTLY", 100);
    f->vtPlanDetails->setValue("CornerBRX", 375);
    f->vtPlanDetails->setValue("CornerBRY", 275);
    f->vtPlanDetails->post();
    page->moveItem("ExportTopLeft", QPoint(100, 100));
    page->moveItem("ExportBottomRight", QPoint(375, 275));
    page->updateScrollRange();
    const QSize box = page->scrollBox()->size();
    zoomToFrame();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->vtPlanDetails->asString("FrameState").isEmpty());
    EXPECT_TRUE(f->vtPlanDetails->asString("ImageZoom").endsWith('%'));
    // The framed area, zoomed with the plan, fills most of the box and fits in it.
    const QRect tl = page->itemRect("ExportTopLeft");
    const QRect br = page->itemRect("ExportBottomRight");
    const int across = br.right() - tl.left();
    const int down = br.bottom() - tl.top();
    EXPECT_LE(across, box.width());
    EXPECT_LE(down, box.height());
    EXPECT_GE(std::max(double(across) / box.width(), double(down) / box.height()), 0.85);
    // The plan is scrolled to the frame's corner where it scrolls.
    const QSize range = page->rangeSize();
    const QSize viewport = page->viewportSize();
    if (range.width() > viewport.width()) {
        EXPECT_EQ(page->scrollPosition().x(),
                  std::min(tl.left(), range.width() - viewport.width()));
    }
}

TEST_F(PlanFrameWindow, ScrollToFrameBringsTheCornerToTheTopLeft) {
    // A plan wider than the window, so it scrolls.
    writePicture("TabImages\\Plan.jpg", QSize(3000, 2000), Qt::white);
    ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 1));
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("ImageWidth", 3000);
    f->vtPlanDetails->setValue("ImageHeight", 2000);
    f->vtPlanDetails->post();
    PlanPage* page = build();
    ASSERT_TRUE(page);
    page->moveItem("ExportTopLeft", QPoint(200, 150));
    page->updateScrollRange();
    frameMenu({f->SCREEN1, f->MoveExportFrametoTOPLEFTofSCREEN});
    const QSize range = page->rangeSize();
    const QSize viewport = page->viewportSize();
    ASSERT_GT(range.width(), viewport.width());
    EXPECT_EQ(page->scrollPosition().x(), std::min(200, range.width() - viewport.width()));
}

TEST_F(PlanFrameWindow, PlanItemsOfTheMenuNeedAPicture) {
    addPlanRow(2, "Empty", QString(), 600, 400, 0, 0, "0");
    f->AddPlanTab(PlanRow{.TabSheetNumber = 2,
                          .TabSheetCaption = "Empty",
                          .ImageWidth = 600,
                          .ImageHeight = 400,
                          .ImageZoom = "0"},
                  QString(), false);
    f->vtPlanDetails->locate("TabSheetNumber", 2);
    user::click(f->btPlanFrameMenu);
    EXPECT_FALSE(f->puSameSizeAsPlan->isEnabled());
    EXPECT_FALSE(f->puSettoPlanSizeMargin->isEnabled());
    EXPECT_FALSE(f->puCentreExportImageonPlanComponentsLegendwithMargin->isEnabled());
    EXPECT_TRUE(f->puCentreonComponentsAndIncludeLegend->isEnabled());
    user::closeMenu(f->puPlanFrameSize);
    build();
    user::click(f->btPlanFrameMenu);
    EXPECT_TRUE(f->puSameSizeAsPlan->isEnabled());
    EXPECT_TRUE(f->puSettoPlanSizeMargin->isEnabled());
    EXPECT_TRUE(f->puCentreExportImageonPlanComponentsLegendwithMargin->isEnabled());
    EXPECT_TRUE(f->MoveComponentsinPlanFrametoAnotherPlan1->isVisible());
    user::closeMenu(f->puPlanFrameSize);
}

TEST_F(PlanFrameWindow, LegendIsNoCatalogueChange) {
    addComponent(1, 1, 10, 300, 200, 0);
    addComponent(1, 2, 10, 340, 200, 0);
    addComponent(1, 3, 20, 380, 200, 0);
    PlanPage* page = build();
    ASSERT_TRUE(page);
    const int catalogueChanges = f->vtComponents->Tag;
    chooseComponentType(20);
    legendMenu(f->puToggleLegendOnOff);
    EXPECT_EQ(f->vtComponents->Tag, catalogueChanges);
    EXPECT_EQ(f->plComponentLegend->Tag, 0);
    // The palette's type is current again.
    EXPECT_EQ(f->vtComponents->asInteger("ComponentTypeID"), 20);
    ASSERT_TRUE(f->vtComponents->locate("ComponentTypeID", 10));
    EXPECT_EQ(f->vtComponents->asInteger("Legend"), 2);
    EXPECT_EQ(page->itemRect("LegendCorner").height(), 30 + 19 + 5 + 19 + 10);
    EXPECT_EQ(field("LegendHeight"), 83);
}

TEST_F(PlanFrameWindow, LegendShowsTheSymbolFilesAndTheDefaultForMissingOnes) {
    writePicture("Images\\Socket.bmp", QSize(16, 16), Qt::red);
    ASSERT_TRUE(f->vtComponents->locate("ComponentTypeID", 10));
    f->vtComponents->edit();
    f->vtComponents->setValue("GlyphImageFile", "Socket.bmp");
    f->vtComponents->post();
    ASSERT_TRUE(f->vtComponents->locate("ComponentTypeID", 20));
    f->vtComponents->edit();
    f->vtComponents->setValue("GlyphImageFile", "Gone.bmp");
    f->vtComponents->post();
    addComponent(1, 1, 10, 300, 200, 0);
    addComponent(1, 2, 20, 340, 200, 0);
    PlanPage* page = build();
    ASSERT_TRUE(page);
    legendMenu(f->puToggleLegendOnOff);
    const QImage legend = page->itemPicture("LegendCorner");
    // Light (the missing file) first, then Socket (red) on the next row.
    EXPECT_NE(legend.pixelColor(17, 37), QColor(Qt::red));
    bool drawn = false;
    for (int y = 30; y < 46 && !drawn; ++y)
        for (int x = 10; x < 26 && !drawn; ++x)
            drawn = legend.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(drawn); // the default symbol
    EXPECT_EQ(legend.pixelColor(17, 54 + 7), QColor(Qt::red));
    EXPECT_EQ(legend.pixelColor(5, 54 + 7), QColor(Qt::white));
}

TEST_F(PlanFrameWindow, ToggleShowsTheIconAndRebuilds) {
    addComponent(1, 1, 10, 300, 200, 0);
    PlanPage* page = build();
    ASSERT_TRUE(page);
    f->btViewLegend->Tag = 0;
    legendMenu(f->puToggleLegendOnOff);
    EXPECT_EQ(f->btViewLegend->Tag, 1);
    EXPECT_EQ(page->itemPicture("LegendCorner").width(), 175);
    legendMenu(f->puToggleLegendOnOff);
    EXPECT_EQ(f->btViewLegend->Tag, 0);
    EXPECT_EQ(page->itemPicture("LegendCorner").size(), QSize(25, 25));
    // The corner keeps its size while it shows the icon.
    EXPECT_EQ(page->itemRect("LegendCorner").width(), 175);
}

TEST_F(PlanFrameWindow, ColumnsAndFontSizeAreStoredAndCounted) {
    build();
    legendMenu(f->puToggleLegendOnOff);
    ASSERT_EQ(f->btViewLegend->Tag, 1);
    const int tally = f->Tag;
    legendMenu({f->puSetNumberofLegendColumns, f->puLegendColumns2});
    EXPECT_EQ(field("LegendColumns"), 2);
    EXPECT_EQ(f->ActivePlanPage()->itemRect("LegendCorner").width(), 350);
    legendMenu({f->puSetLegendFontSize, f->N111});
    EXPECT_EQ(field("LegendFontSize"), 11);
    EXPECT_EQ(f->Tag, tally + 2);
    // The order is a setting: no change counted.
    legendMenu({f->OrderofLegendItems1, f->puOrderofLegendItemsDescriptionwithinCategory});
    EXPECT_EQ(fmComponentView->rgLegendSortOption->ItemIndex(), 1);
    EXPECT_EQ(f->Tag, tally + 2);
}

TEST_F(PlanFrameWindow, FindLegendPutsItNearTheTopRight) {
    PlanPage* page = build();
    ASSERT_TRUE(page);
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("LegendColumns", 3);
    f->vtPlanDetails->post();
    page->setScrollPosition(QPoint(40, 30));
    const QPoint scroll = page->scrollPosition();
    const int tally = f->Tag;
    legendMenu(f->FindLegend);
    const QPoint shown = page->shownItemPosition("LegendCorner");
    EXPECT_EQ(shown.x(), f->pcPlans->width() - 575);
    EXPECT_EQ(shown.y(), f->pcPlans->y() + 25);
    EXPECT_EQ(field("LegendTLX"), shown.x() + scroll.x());
    EXPECT_EQ(field("LegendTLY"), shown.y() + scroll.y());
    EXPECT_EQ(f->Tag, tally + 110);
    EXPECT_EQ(f->btViewLegend->Tag, 1);
    EXPECT_EQ(page->itemRect("LegendCorner").width(), 525);
}

TEST_F(PlanFrameWindow, RightClickOnAHandleOrTheCornerOpensItsMenu) {
    PlanPage* page = build();
    ASSERT_TRUE(page);
    plan_mouse::press(*page, plan_mouse::on(*page, "ExportBottomRight", QPoint(5, 5)),
                      Qt::RightButton);
    EXPECT_TRUE(f->puPlanFrameSize->isVisible());
    EXPECT_FALSE(f->puLegendRightClick->isVisible());
    f->puPlanFrameSize->hide();
    plan_mouse::press(*page, plan_mouse::on(*page, "LegendCorner", QPoint(5, 5)), Qt::RightButton);
    EXPECT_TRUE(f->puLegendRightClick->isVisible());
    f->puLegendRightClick->hide();
    // The toolbar buttons open the same menus.
    user::click(f->btPlanFrameMenu);
    EXPECT_TRUE(f->puPlanFrameSize->isVisible());
    f->puPlanFrameSize->hide();
}

} // namespace
