// Building plan pages through the main window: the new plan's row, page and handles, pictures
// scaled by their zoom and offsets, components and line ends from the tables, stacking, missing
// and unreadable pictures, and the plan view adapter (with its fake).
#include "common/text_file.h"
#include "model/project_rows.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_pictures.h"
#include "project/fm_wait_for_load.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"

#include "plan_fixture.h"
#include "support/fake_plan_view.h"
#include "support/picture_bytes.h"
#include "support/project_list_open.h"
#include "support/user_input.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTabBar>
#include <functional>

namespace {

// The page builder every plan source and the open call is what these tests check: it is called by
// code, with rows and numbers no control gives.
TEST_F(PlanFixture, NewPlanWithoutPictureGetsItsRowPageAndHandles) {
    f->pcPlans->Tag = 4;
    const int tally = f->Tag;
    f->AddPlanTab(
        PlanRow{
            .TabSheetCaption = "New Plan", .ImageWidth = 985, .ImageHeight = 670, .ImageZoom = "0"},
        QString(), true);

    EXPECT_EQ(f->pcPlans->Tag, 5);
    ASSERT_EQ(f->vtPlanDetails->recordCount(), 1);
    VirtualTable& row = *f->vtPlanDetails;
    EXPECT_EQ(row.asInteger("TabSheetNumber"), 4);
    EXPECT_EQ(row.asInteger("PageNumber"), 4);
    EXPECT_EQ(row.asString("TabSheetCaption"), "New Plan");
    EXPECT_EQ(row.asString("TabSheetImage"), "");
    EXPECT_EQ(row.asInteger("ImageWidth"), 985);
    EXPECT_EQ(row.asInteger("ImageHeight"), 670);
    EXPECT_EQ(row.asString("ImageZoom"), "0");
    EXPECT_EQ(row.asInteger("CornerBRX"), 1162);
    EXPECT_EQ(row.asInteger("CornerBRY"), 645);
    EXPECT_EQ(row.asInteger("LegendTLX"), 985);
    EXPECT_EQ(row.asInteger("LegendTLY"), 10);
    EXPECT_EQ(row.asInteger("LegendColumns"), 1);
    EXPECT_EQ(row.asInteger("LegendFontSize"), 9);
    EXPECT_FALSE(row.asBoolean("RefreshImage"));
    EXPECT_EQ(f->Tag, tally + 100);

    PlanPage* page = f->ActivePlanPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "Loading4");
    EXPECT_EQ(page->Tag, 4);
    EXPECT_EQ(f->pcPlans->tabText(f->pcPlans->indexOf(page)), "New Plan");
    EXPECT_EQ(f->pcPlans->indexOf(page), f->pcPlans->count() - 1);
    EXPECT_EQ(page->findControl("PlanFrame4"), page->scrollBox());
    EXPECT_EQ(page->itemRect("PlanImage4"), QRect(0, 0, 985, 670));
    EXPECT_EQ(page->itemRect("ExportTopLeft"), QRect(0, 0, 25, 25));
    EXPECT_EQ(page->itemRect("ExportBottomRight"), QRect(1162, 645, 25, 25));
    EXPECT_EQ(page->itemRect("LegendCorner"), QRect(985, 10, 25, 25));
    EXPECT_EQ(page->itemTag("ExportTopLeft"), -1);
    EXPECT_EQ(page->itemTag("ExportBottomRight"), -2);
    EXPECT_EQ(page->itemTag("LegendCorner"), -3);
    EXPECT_EQ(page->stackingOrder(), QStringList({"PlanImage4", "GridImage4", "ExportTopLeft",
                                                  "ExportBottomRight", "LegendCorner"}));
    // The white picture is resampled to the plan's size.
    const QImage picture = page->itemPicture("PlanImage4");
    EXPECT_EQ(picture.size(), QSize(985, 670));
    EXPECT_EQ(picture.pixel(500, 300), qRgb(255, 255, 255));
    // The scrollable area reaches the bottom-right handle.
    EXPECT_EQ(page->rangeSize().width(), std::max(1162 + 25, page->viewportSize().width()));
    for (QWidget* command : std::initializer_list<QWidget*>{
             f->btNameTab, f->btDeletePlanTab, f->btViewGrid, f->btNewPlan, f->plPlanButtons})
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
}

TEST_F(PlanFixture, NumbersComeFromTheCounterWhateverTheCallerPasses) {
    f->AddPlanTab(PlanRow{.TabSheetNumber = 7,
                          .TabSheetCaption = "A",
                          .ImageWidth = 100,
                          .ImageHeight = 100,
                          .ImageZoom = "0"},
                  QString(), true);
    f->AddPlanTab(PlanRow{.TabSheetNumber = 7,
                          .TabSheetCaption = "B",
                          .ImageWidth = 100,
                          .ImageHeight = 100,
                          .ImageZoom = "0"},
                  QString(), true);
    EXPECT_EQ(f->pcPlans->Tag, 3);
    EXPECT_NE(f->PlanPageOf(1), nullptr);
    EXPECT_NE(f->PlanPageOf(2), nullptr);
    EXPECT_EQ(f->PlanPageOf(7), nullptr);
}

TEST_F(PlanFixture, UseWholeImageFlagMovesTheHandlesAndIsCleared) {
    ASSERT_NE(fmScreenCapture, nullptr);
    TButton* flag = fmScreenCapture->btUseWholeImage;
    ASSERT_NE(flag, nullptr);
    flag->Tag = 1;
    f->AddPlanTab(PlanRow{.TabSheetCaption = "New Plan",
                          .ImageWidth = 1000,
                          .ImageHeight = 500,
                          .ImageZoom = "0"},
                  QString(), true);
    EXPECT_EQ(f->vtPlanDetails->asInteger("CornerBRX"), 1173);
    EXPECT_EQ(f->vtPlanDetails->asInteger("LegendTLX"), 824);
    EXPECT_EQ(flag->Tag, 0);
}

TEST_F(PlanFixture, PictureIsScaledByItsZoomAndDrawnAtItsOffsets) {
    writePicture("TabImages/plan.png", QSize(200, 100), Qt::blue);
    addPlanRow(3, "Zoomed", "plan.png", 200, 100, 5, 6, "75%");
    f->AddPlanTab(PlanRow{.TabSheetNumber = 3,
                          .ImageWidth = 200,
                          .ImageHeight = 100,
                          .HorizontalOffset = 5,
                          .VerticalOffset = 6,
                          .ImageZoom = "75%"},
                  "TabImages\\plan.png", false);
    PlanPage* page = f->PlanPageOf(3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(f->pcPlans->tabText(f->pcPlans->indexOf(page)), "Zoomed");
    EXPECT_EQ(page->itemRect("PlanImage3"), QRect(0, 0, 150 + 5, 75 + 6));
    const QImage shown = page->itemPicture("PlanImage3");
    EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 255, 255)); // the blank margin
    EXPECT_EQ(shown.pixel(5 + 10, 6 + 10), QColor(Qt::blue).rgb());
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(PlanFixture, ZeroSizeRowTakesThePictureFilesSize) {
    writePicture("TabImages/p.png", QSize(40, 30), Qt::red);
    f->AddPlanTab(PlanRow{.TabSheetCaption = "P", .ImageZoom = "0"}, "TabImages\\p.png", true);
    EXPECT_EQ(f->vtPlanDetails->asInteger("ImageWidth"), 40);
    EXPECT_EQ(f->vtPlanDetails->asInteger("ImageHeight"), 30);
    EXPECT_EQ(f->vtPlanDetails->asString("TabSheetImage"), "p.png");
    EXPECT_EQ(f->ActivePlanPage()->itemRect("PlanImage1").size(), QSize(40, 30));
}

TEST_F(PlanFixture, MissingOrUnreadablePictureWarnsOnceAndTheStoredSizeIsKept) {
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes; // empty: no file
        const char* message;
    } cases[] = {
        {"missing picture", "gone.jpg", QByteArray(),
         "Image file : TabImages/gone.jpg\n\nFor Plan: P not found"},
        {"unreadable picture", "bad.jpg", QByteArray("not a picture at all"),
         "Image file : TabImages/bad.jpg\n\nFor Plan: P could not be read"},
        // Not a GIF, whatever its name says: its first bytes would read as a huge screen.
        {"picture named as another kind", "comma.gif",
         QByteArray("\xff") + QByteArray(51, ',') + QByteArray("\0\xf7", 2),
         "Image file : TabImages/comma.gif\n\nFor Plan: P could not be read (Unsupported image "
         "format)."},
        {"picture whose file ends long before it", "hollow.bmp", hollowBitmap(8000, 8000),
         "Image file : TabImages/hollow.bmp\n\nFor Plan: P could not be read (the file holds "
         "too little of the picture it describes)."},
        // Whole, but its one block of data would be decoded into 16000 x 16000 pixels.
        {"picture whose data cannot fill it", "lying.jpg", lyingJpeg(16000, 16000),
         "Image file : TabImages/lying.jpg\n\nFor Plan: P could not be read (the file holds "
         "too little of the picture it describes)."},
    };
    // Each case's page is built from its row as an open builds it, and taken down by code after,
    // as the next open takes it down: the case is the picture's, not the opening's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(writeFile(QString("TabImages/") + c.file, c.bytes));
        }
        dialogs().expectMessage(mbOK, c.message);
        f->vtPlanDetails->emptyTable();
        addPlanRow(2, "P", c.file, 300, 200, 0, 0, "0");
        f->AddPlanTab(
            PlanRow{.TabSheetNumber = 2, .ImageWidth = 300, .ImageHeight = 200, .ImageZoom = "0"},
            QString("TabImages\\") + c.file, false);
        dialogs().verifyAllUsed();
        PlanPage* page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->itemRect("PlanImage2").size(), QSize(300, 200)) << c.name;
        EXPECT_TRUE(page->hasItem("LegendCorner")) << c.name;
        f->DeleteAllPlanTabs();

        // A row that stored no size keeps 0 x 0: the picture could not give it one.
        dialogs().expectMessage(mbOK, c.message);
        f->vtPlanDetails->emptyTable();
        addPlanRow(3, "P", c.file, 0, 0, 0, 0, "0");
        f->AddPlanTab(PlanRow{.TabSheetNumber = 3, .ImageZoom = "0"},
                      QString("TabImages\\") + c.file, false);
        dialogs().verifyAllUsed();
        ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 3));
        EXPECT_EQ(f->vtPlanDetails->asInteger("ImageWidth"), 0);
        EXPECT_EQ(f->vtPlanDetails->asInteger("ImageHeight"), 0);
        f->DeleteAllPlanTabs();
    }
}

TEST_F(PlanFixture, ComponentsAndLineEndsComeFromTheirRows) {
    writePicture("Images/switch.png", QSize(24, 24), Qt::green);
    addComponentType(12, "Switch", 24, "switch.png");
    addComponentType(13, "Lamp", 20, "no such file.png");
    addPlanRow(1, "Ground", "", 400, 300, 0, 0, "0");
    addPlanRow(2, "Other", "", 400, 300, 0, 0, "0");
    addComponent(1, 1, 12, 10, 20, 90);
    addComponent(1, 2, 13, 30, 40, 0);
    addComponent(1, 3, 77, 50, 60, 0);       // type gone
    addComponent(1, 4, 903, 70, 80, 0);      // label, not in the suite
    addComponent(1, 5, 12, 90, 90, 0, true); // being relocated
    addComponent(2, 6, 12, 5, 5, 0);
    addLineEnd(1, 1000000, 11, 15, 25);
    addLineEnd(1, 1000001, 11, 75, 85, "Comp4", "Label line\nTwo");
    addLineEnd(2, 1000002, 2, 1, 1);
    addLineEnd(1, 1000003, 2, 1, 1, QString(), QString(), true);

    dialogs().expectMessageText(
        mbOK, "Plan : Ground\n\n1 components could not be found in the current component "
              "suite.\n\nThese will be shown using the Default Image Icon and will not appear "
              "on the Plan Legend.");
    fmWaitForLoad->lbComponentProgress->Tag = 0;
    f->AddPlanTab(
        PlanRow{.TabSheetNumber = 1, .ImageWidth = 400, .ImageHeight = 300, .ImageZoom = "0"},
        QString(), false);
    dialogs().verifyAllUsed();
    PlanPage* page = f->PlanPageOf(1);
    ASSERT_NE(page, nullptr);

    EXPECT_EQ(page->itemRect("Comp1"), QRect(10, 20, 24, 24));
    EXPECT_EQ(page->itemRect("Comp2"), QRect(30, 40, 16, 16));
    EXPECT_EQ(page->itemRect("Comp3"), QRect(50, 60, 16, 16));
    EXPECT_EQ(page->itemTag("Comp3"), 3);
    EXPECT_TRUE(page->hasItem("Comp4"));
    EXPECT_GT(page->itemRect("Comp4").width(), 20);
    EXPECT_FALSE(page->hasItem("Comp5"));
    EXPECT_FALSE(page->hasItem("Comp6"));
    EXPECT_TRUE(page->hasItem("LineEnd1000000"));
    EXPECT_FALSE(page->itemVisible("LineEnd1000000"));
    EXPECT_EQ(page->itemRect("LineEnd1000000"), QRect(15, 25, 16, 16));
    EXPECT_FALSE(page->hasItem("LineEnd1000002"));
    EXPECT_FALSE(page->hasItem("LineEnd1000003"));
    // Line ends under components, handles over everything.
    EXPECT_EQ(page->stackingOrder(),
              QStringList({"PlanImage1", "GridImage1", "LineEnd1000000", "LineEnd1000001", "Comp1",
                           "Comp2", "Comp3", "Comp4", "ExportTopLeft", "ExportBottomRight",
                           "LegendCorner"}));

    // Rows written back: glyph sizes, the gone type as 0.
    auto glyph = [&](int tag) {
        EXPECT_TRUE(f->vtPlacedComponents->locate("ComponentTag", tag));
        return f->vtPlacedComponents->asInteger("GlyphSize");
    };
    EXPECT_EQ(glyph(1), 24);
    EXPECT_EQ(glyph(2), 16);
    EXPECT_EQ(glyph(3), 16);
    EXPECT_EQ(f->vtPlacedComponents->asInteger("ComponentTypeID"), 0);
    EXPECT_EQ(glyph(4), 20);
    EXPECT_EQ(f->vtPlacedComponents->asInteger("ComponentTypeID"), 903);

    // Every visited row counts: four line rows from the first of plan 1 on, five of plan 1.
    EXPECT_EQ(fmWaitForLoad->lbComponentProgress->Tag, 4 + 5);
}

// The same corrections when a file is opened: made once as the rows are read, whichever plan is
// shown first, with one warning per plan, and the project as read has nothing to save.
TEST_F(PlanFixture, AnOpenedFileHasItsRowsCorrectedOnceAndNoChangeToSave) {
    writePicture("Images/switch.png", QSize(24, 24), Qt::green);
    writePicture("TabImages/ground.png", QSize(400, 300), Qt::white);
    writePicture("TabImages/other.png", QSize(400, 300), Qt::white);
    addComponentType(12, "Switch", 24, "switch.png");
    addComponentType(13, "Lamp", 20, "no such file.png");
    settings_window::type(fmComponentView->edLocationOfProjectFiles, "Projects\\");
    settings_window::close();
    const QString plan = "PLAN,%1,%2,%3,400,300,0,0,0,0,1,100,0,0,577,275,400,10,,2.75,9,";
    const QString component = "COMPONENT,%1,P,%2,%3,Item,%4,20,0.00,0.00,,0,0,";
    const QStringList lines = {
        "PROJECT,1.2,Last Saved : 2024-03-05 14-07-09,Q-1,N",
        plan.arg(1).arg("Ground", "ground.png"),
        plan.arg(2).arg("Other", "other.png"),
        component.arg(1).arg(1).arg(12).arg(10),
        component.arg(1).arg(2).arg(13).arg(40),
        component.arg(1).arg(3).arg(77).arg(70),   // type gone
        component.arg(1).arg(4).arg(903).arg(100), // label, not in the suite
        component.arg(2).arg(5).arg(12).arg(10),
        component.arg(2).arg(6).arg(78).arg(40), // type gone
        component.arg(2).arg(7).arg(79).arg(70), // type gone
        component.arg(9).arg(8).arg(77).arg(10), // on no plan of the file: left as it is
        "PROJECTNOTES",
        "Notes",
        "PROJECTNOTEURLS"};
    const QString file = "Job as at 2024-03-05 14-07-09.txt";
    ASSERT_TRUE(writeTextFileAtomically(pathOf("Projects/" + file), lines));
    const QString lost = " components could not be found in the current component suite.\n\n"
                         "These will be shown using the Default Image Icon and will not appear "
                         "on the Plan Legend.";
    dialogs().expectMessageText(mbOK, "Plan : Ground\n\n1" + lost);
    dialogs().expectMessageText(mbOK, "Plan : Other\n\n2" + lost);
    user::openFromProjectList("Job");
    dialogs().verifyAllUsed();

    VirtualTable& placed = *f->vtPlacedComponents;
    const auto row = [&placed](int tag) {
        EXPECT_TRUE(placed.locate("ComponentTag", tag));
        return QString("type %1, glyph %2")
            .arg(placed.asInteger("ComponentTypeID"))
            .arg(placed.fieldByName("GlyphSize").isNull()
                     ? QString("none")
                     : QString::number(placed.asInteger("GlyphSize")));
    };
    const QStringList expected = {"type 12, glyph 24",  "type 13, glyph 16",  "type 0, glyph 16",
                                  "type 903, glyph 20", "type 12, glyph 24",  "type 0, glyph 16",
                                  "type 0, glyph 16",   "type 77, glyph none"};
    for (int tag = 1; tag <= 8; ++tag)
        EXPECT_EQ(row(tag), expected[tag - 1]) << "component " << tag;
    // Every row of the plans counted once in the progress, as it was corrected.
    EXPECT_EQ(fmWaitForLoad->lbComponentProgress->Tag, 7);
    EXPECT_EQ(f->Tag, 0);
    EXPECT_FALSE(f->btSaveProject->isEnabled());

    // The second plan, shown by its tab, is built from the corrected rows and changes nothing.
    PlanPage* other = f->PlanPageOf(2);
    ASSERT_NE(other, nullptr);
    user::showTab(f->pcPlans, other);
    EXPECT_EQ(other->itemRect("Comp5"), QRect(10, 20, 24, 24));
    EXPECT_EQ(other->itemRect("Comp6"), QRect(40, 20, 16, 16));
    EXPECT_EQ(f->Tag, 0);
    EXPECT_FALSE(f->btSaveProject->isEnabled());
}

TEST_F(PlanFixture, RotatedComponentTurnsByQuarterTurns) {
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    glyph.setPixel(0, 0, qRgb(255, 0, 0)); // top-left red
    ASSERT_TRUE(glyph.save(pathOf("Images/arrow.png")));
    addComponentType(12, "Arrow", 16, "arrow.png");
    addPlanRow(1, "P", "", 100, 100, 0, 0, "0");
    const int rotations[] = {0, 90, 180, 270, 45};
    const QPoint corners[] = {{0, 0}, {15, 0}, {15, 15}, {0, 15}, {0, 0}};
    for (int i = 0; i < 5; ++i)
        addComponent(1, i + 1, 12, 0, 0, rotations[i]);
    f->AddPlanTab(
        PlanRow{.TabSheetNumber = 1, .ImageWidth = 100, .ImageHeight = 100, .ImageZoom = "0"},
        QString(), false);
    PlanPage* page = f->ActivePlanPage();
    for (int i = 0; i < 5; ++i) {
        const QImage p = page->itemPicture("Comp" + QString::number(i + 1));
        EXPECT_EQ(p.pixel(corners[i]), qRgb(255, 0, 0)) << rotations[i];
    }
}

TEST_F(PlanFixture, ScrollRangeFollowsTheItemsAndShownPositionsSubtractTheScroll) {
    f->AddPlanTab(
        PlanRow{
            .TabSheetCaption = "Big", .ImageWidth = 2000, .ImageHeight = 1500, .ImageZoom = "0"},
        QString(), true);
    PlanPage* page = f->ActivePlanPage();
    page->updateScrollRange();
    EXPECT_EQ(page->rangeSize(), QSize(2175 + 2 + 25, 1500));
    page->setScrollPosition(QPoint(100, 40));
    EXPECT_EQ(page->scrollPosition(), QPoint(100, 40));
    EXPECT_EQ(page->shownItemPosition("LegendCorner"), QPoint(2000 - 100, 10 - 40));
    page->moveItemShown("ExportTopLeft", QPoint(10, 10));
    EXPECT_EQ(page->itemRect("ExportTopLeft").topLeft(), QPoint(110, 50));
    // The surface fills the scrollable area.
    EXPECT_EQ(page->surface()->geometry(), QRect(QPoint(0, 0), page->rangeSize()));
    // Items freed and created by name through the adapter.
    PlanItemSetup setup;
    setup.name = "Comp9";
    setup.tag = 9;
    setup.pos = QPoint(3000, 3000);
    setup.picture = QImage(16, 16, QImage::Format_RGB32);
    page->createItem(setup);
    page->updateScrollRange();
    EXPECT_EQ(page->rangeSize(), QSize(3016, 3016));
    page->freeItem("Comp9");
    page->updateScrollRange();
    EXPECT_FALSE(page->hasItem("Comp9"));
    EXPECT_EQ(page->rangeSize().height(), 1500);
}

// The range as items come, go, move, resize, hide and show, each step through the page's own
// coalesced update: an item that held the range out and then went, moved in, shrank or hid gives
// the range back, whichever items lie on its edge.
TEST_F(PlanFixture, ScrollRangeFollowsEachItemChangeInTurn) {
    f->AddPlanTab(
        PlanRow{
            .TabSheetCaption = "Big", .ImageWidth = 2000, .ImageHeight = 1500, .ImageZoom = "0"},
        QString(), true);
    PlanPage* page = f->ActivePlanPage();
    QCoreApplication::processEvents();
    const QSize plan(2175 + 2 + 25, 1500);
    ASSERT_EQ(page->rangeSize(), plan);
    const auto create = [page](const char* name, QPoint pos) {
        PlanItemSetup setup;
        setup.name = name;
        setup.pos = pos;
        setup.picture = QImage(16, 16, QImage::Format_RGB32);
        setup.picture.fill(Qt::red);
        page->createItem(setup);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        QSize range;
    } steps[] = {
        {"an item beyond the right edge", [&] { create("A", QPoint(3000, 100)); }, {3016, 1500}},
        {"one beyond both edges", [&] { create("B", QPoint(2990, 2500)); }, {3016, 2516}},
        {"the furthest right freed", [&] { page->freeItem("A"); }, {3006, 2516}},
        {"the other moved in", [&] { page->moveItem("B", QPoint(100, 100)); }, plan},
        {"one made hidden",
         [&] {
             create("C", QPoint(2500, 1800));
             page->setItemVisible("C", false);
         },
         plan},
        {"shown", [&] { page->setItemVisible("C", true); }, {2516, 1816}},
        {"grown", [&] { page->resizeItem("C", QSize(100, 100)); }, {2600, 1900}},
        {"shrunk", [&] { page->resizeItem("C", QSize(10, 10)); }, {2510, 1810}},
        {"one wholly above and left of the origin",
         [&] { create("D", QPoint(-50, -50)); },
         {2510, 1810}},
        {"hidden again", [&] { page->setItemVisible("C", false); }, plan},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        QCoreApplication::processEvents();
        EXPECT_EQ(page->rangeSize(), step.range);
        EXPECT_EQ(page->surface()->geometry(), QRect(QPoint(0, 0), step.range));
    }
}

// Records what a page hands to its tool.
class RecordingTool : public PlanTool {
public:
    void press(PlanPage&, const PlanMouse& m) override { presses << m; }
    void release(PlanPage&, const PlanMouse& m) override { releases << m; }
    void enter(PlanPage&, const PlanMouse& m) override { entered << m.name; }
    QVector<PlanMouse> presses;
    QVector<PlanMouse> releases;
    QStringList entered;
};

TEST_F(PlanFixture, MouseOnItemsAndSurfaceGoesToThePagesTool) {
    addPlanRow(1, "P", "", 800, 600, 0, 0, "0");
    addComponent(1, 7, 1, 100, 50, 0);
    // A recording tool stands in for the program's own, by code: no control installs a tool
    // that only records what it is given.
    RecordingTool tool;
    f->SetPlanTool(&tool);
    f->AddPlanTab(
        PlanRow{.TabSheetNumber = 1, .ImageWidth = 800, .ImageHeight = 600, .ImageZoom = "0"},
        QString(), false);
    PlanPage* page = f->ActivePlanPage();
    ASSERT_EQ(page->tool(), &tool);
    page->setScrollPosition(QPoint(30, 20));

    // The surface covers the plan from its origin: its points are plan points.
    QWidget* surface = page->surface();
    user::activateWindowOf(surface);
    auto press = [surface](QPoint at, Qt::KeyboardModifiers modifiers) {
        window_mouse::press(surface, at, Qt::LeftButton, modifiers);
        window_mouse::release(surface, at, Qt::LeftButton, modifiers);
    };
    press(QPoint(103, 54), Qt::ControlModifier);
    press(QPoint(200, 150), Qt::NoModifier);
    ASSERT_EQ(tool.presses.size(), 2);
    EXPECT_EQ(tool.presses[0].name, "Comp7");
    EXPECT_EQ(tool.presses[0].tag, 7);
    EXPECT_FALSE(tool.presses[0].onSurface);
    EXPECT_EQ(tool.presses[0].pos, QPoint(3, 4));
    EXPECT_EQ(tool.presses[0].planPos, QPoint(103, 54)); // plan coordinates, scroll or not
    EXPECT_EQ(tool.presses[0].modifiers, Qt::ControlModifier);
    EXPECT_TRUE(tool.presses[1].onSurface);
    EXPECT_EQ(tool.presses[1].name, "GridImage1");
    EXPECT_EQ(tool.presses[1].planPos, QPoint(200, 150));
    EXPECT_EQ(tool.releases.size(), 2);
    // The pointer entered the component, then the bare plan.
    EXPECT_EQ(tool.entered, QStringList({"Comp7", "GridImage1"}));

    // Off the plan onto the tab bar, then back onto the plan frame's handle.
    tool.entered.clear();
    QTabBar* bar = f->pcPlans->tabBar();
    window_mouse::move(bar, QPoint(2, bar->height() / 2));
    const QPoint handle = page->itemRect("ExportTopLeft").topLeft() + QPoint(1, 1);
    window_mouse::move(surface, handle);
    EXPECT_EQ(tool.entered, QStringList({"ExportTopLeft"}));
    f->SetPlanTool(nullptr);
    EXPECT_EQ(page->tool(), nullptr);
}

// Plan logic written against the adapter runs with the fake as with a page.
void raiseNamed(PlanView& view, const QString& name) {
    view.raiseItem(name);
}

TEST(PlanPictures, TheLineEndIsWhiteWithADottedBlackBorderAndASmallRedCross) {
    const QImage end = lineEndPicture();
    ASSERT_EQ(end.size(), QSize(16, 16));
    const auto colourAt = [&end](int x, int y) { return QColor(end.pixel(x, y)); };
    // The border: black dots with white between them, on all four sides.
    int black = 0;
    int white = 0;
    for (int i = 0; i < 16; ++i)
        for (const QPoint p : {QPoint(i, 0), QPoint(i, 15), QPoint(0, i), QPoint(15, i)}) {
            const QColor c = colourAt(p.x(), p.y());
            black += c == Qt::black;
            white += c == Qt::white;
        }
    EXPECT_GT(black, 16);
    EXPECT_GT(white, 16);
    // The small cross: red in the middle and on its diagonals, white around it.
    for (const QPoint p : {QPoint(7, 7), QPoint(6, 6), QPoint(9, 6), QPoint(6, 9), QPoint(9, 9)}) {
        SCOPED_TRACE(QString("%1,%2").arg(p.x()).arg(p.y()).toStdString());
        const QColor c = colourAt(p.x(), p.y());
        EXPECT_GT(c.red(), 180);
        EXPECT_LT(c.green(), 60);
    }
    for (const QPoint p : {QPoint(3, 3), QPoint(12, 12), QPoint(7, 3), QPoint(3, 7)})
        EXPECT_EQ(colourAt(p.x(), p.y()), Qt::white);
}

TEST(FakePlanView, BehavesAsThePage) {
    FakePlanView view;
    PlanItemSetup setup;
    for (const char* name : {"A", "B", "C"}) {
        setup.name = name;
        setup.size = QSize(10, 10);
        view.createItem(setup);
    }
    raiseNamed(view, "A");
    EXPECT_EQ(view.stackingOrder(), QStringList({"B", "C", "A"}));
    view.moveItem("C", QPoint(1000, 700));
    view.setScrollPosition(QPoint(5000, -3));
    EXPECT_EQ(view.scrollPosition(), QPoint(1010 - 800, 0));
    EXPECT_EQ(view.shownItemPosition("C"), QPoint(1000 - 210, 700));
}

} // namespace
