// New plans from the picture sources: a cut or whole picture from the import editor, another
// plan's picture, and a replaced picture shown on the active page.
#include "picture_test_support.h"

#include "model/project_rows.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_page.h"

using namespace picture_editing;

namespace {

// Each test drives the real menus and editor and then checks three places that must agree: the
// plan's row in the table, the picture on the active page, and the count the main form keeps in
// its Tag.
class NewPlanFromPicture : public PictureEditorFixture {
protected:
    void SetUp() override {
        PictureEditorFixture::SetUp();
        ASSERT_EQ(fmPlanTabDetails->btReplacePlanImage->Tag, 0); // not in replace mode
        // Cleared after the fixture has typed its settings, so the count read at the end of a test
        // comes from that test's own steps.
        fmMainForm->Tag = 0;
    }
    // Asked again on every call, so it follows the active tab. It can be null, which is why tests
    // assert it before use.
    PlanPage* page() const { return fmMainForm->ActivePlanPage(); }
    // A plan made with "Add Plan with No Image", whose details window opens, and replace mode
    // entered on it.
    static void planWithNoImageInReplaceMode() {
        // The new plan opens its details window, which enterReplaceMode needs. The sources menu is
        // left up at the end, so a following importPicture chooses from it instead of pressing
        // "New Plan".
        newPlanFrom(fmMainForm->puNoImageForNewTab);
        enterReplaceMode();
    }
    // The field readers work on the table's current record, so a test that doesn't locate a row
    // also checks that the new or replaced plan is the current one.
    VirtualTable& plans() const { return *fmMainForm->vtPlanDetails; }
};

TEST_F(NewPlanFromPicture, FromAGraphicFileAsAUserWould) {
    const QImage source = probePicture(300, 200);
    pictureFile("pictures/drawing.png", source);
    // Answers are queued before the step that opens the dialog.
    dialogs().expectFile(pathOf("pictures/drawing.png"));
    newPlanFrom(fmMainForm->puSelectImageFromGraphicFile);
    user::click(editor->btZoomIn);
    user::click(editor->btRotate90);
    user::click(editor->btStartCapture);
    // Zoom and rotation have changed the pixels, so the source can't serve as the reference. The
    // working picture is copied before the drag and before the editor closes.
    const QImage working = editor->imScreenCapture->picture();
    // The outline itself is left out on every side: 150 - 10 - 2 = 138 wide and 250 - 20 - 2 = 228
    // high, starting at (11, 21).
    drag({10, 20}, {150, 250});
    dialogs().expectMessageText(mbYes, "Ok to use image as selected ?");
    user::click(editor->btExit);

    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(plans().recordCount(), 1);
    EXPECT_EQ(plans().asString("TabSheetCaption"), "New Plan");
    EXPECT_EQ(plans().asString("TabSheetImage"), "Job-TabImage-1.jpg");
    EXPECT_EQ(plans().asInteger("ImageWidth"), 138);
    EXPECT_EQ(plans().asInteger("ImageHeight"), 228);
    EXPECT_EQ(plans().asString("ImageZoom"), "0");
    EXPECT_EQ(page()->planImage()->picture().size(), QSize(138, 228));
    // The new plan shows the cut picture: the working pixels inside the outline.
    for (const QPoint p : {QPoint(20, 20), QPoint(70, 110), QPoint(120, 200)}) {
        // Point (20, 20) of the plan is compared with (31, 41) of the working picture. The plan
        // picture went through a JPEG file, which is lossy, hence the tolerance of 12.
        const QColor got(page()->planImage()->picture().pixel(p));
        const QColor want(working.pixel(p + QPoint(11, 21)));
        EXPECT_NEAR(got.red(), want.red(), 12) << p.x() << "," << p.y();
        EXPECT_NEAR(got.green(), want.green(), 12) << p.x() << "," << p.y();
    }
    EXPECT_TRUE(fmPlanTabDetails->isVisible());
    EXPECT_FALSE(editor->isVisible());
    // A new plan counts far more than a replaced picture, which gives exactly 20 in the last test.
    EXPECT_GE(fmMainForm->Tag, 100);
}

TEST_F(NewPlanFromPicture, UseWholeImageLaysTheFrameOutForTheWholePicture) {
    planWithNoImageInReplaceMode(); // whole pictures always make a new plan
    importPicture(pictureFile("pictures/plan.png", probePicture(500, 300)));
    dialogs().expectMessageText(mbYes, "Ok to use whole image ?");
    user::click(editor->btUseWholeImage);
    // The plan without image stays as it was; the import adds a second row beside it, although
    // replace mode is on.
    ASSERT_EQ(plans().recordCount(), 2);
    EXPECT_EQ(plans().asInteger("TabSheetNumber"), 2);
    EXPECT_EQ(plans().asInteger("ImageWidth"), 500);
    // Frame and legend follow the picture's width, not the size of the plan before it: 500 + 173 =
    // 673 and 500 - 176 = 324.
    EXPECT_EQ(plans().asInteger("CornerBRX"), 500 + 173);
    EXPECT_EQ(plans().asInteger("LegendTLX"), 500 - 176);
    EXPECT_EQ(editor->btUseWholeImage->Tag, 0);
    EXPECT_EQ(page()->planImage()->picture().size(), QSize(500, 300));
}

// Folder parts in the project name stay in the picture's name: the picture is written in the plan
// folder, under the name the plan row keeps, so the plan finds it again.
TEST_F(NewPlanFromPicture, AProjectNameWithFolderPartsKeepsThePictureInThePlanFolder) {
    // Entered before the import, because the picture's name is built from the project name at that
    // moment.
    user::enter(fmMainForm->edProjectName, "..\\..\\Up2/../Job");
    planWithNoImageInReplaceMode();
    importPicture(pictureFile("pictures/plan.png", probePicture(500, 300)));
    dialogs().expectMessageText(mbYes, "Ok to use whole image ?");
    user::click(editor->btUseWholeImage);
    ASSERT_EQ(plans().recordCount(), 2);
    EXPECT_EQ(plans().asInteger("TabSheetNumber"), 2);
    const QString stored = plans().asString("TabSheetImage");
    // The separators are dropped and the dots stay. The number is 1 although this is plan 2, as
    // the first plan has no picture.
    EXPECT_TRUE(stored.endsWith("Up2..Job-TabImage-1.jpg")) << stored.toStdString();
    EXPECT_FALSE(stored.contains('\\') || stored.contains('/')) << stored.toStdString();
    // Loading from disk proves the file lies under the stored name; a missing file would give an
    // empty size.
    EXPECT_EQ(QImage(pathOf("Plans/" + stored)).size(), QSize(500, 300));
    // entryList looks at one level only, so the picture inside "Plans" is not found here. A hit
    // would mean that a folder part of the name had been followed.
    EXPECT_EQ(QDir(folder()).entryList({"*Up2*"}), QStringList());
    EXPECT_EQ(QDir(folder() + "/..").entryList({"*Up2*"}), QStringList());
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->planImage()->picture().size(), QSize(500, 300));
}

TEST_F(NewPlanFromPicture, AnotherPlanGivesASecondPlanWithItsPictureAndFrame) {
    ASSERT_TRUE(probePicture(400, 300).save(pathOf("Plans/Job-TabImage-1.jpg"), "JPEG"));
    // With true as the last argument the call also adds the plan's row, which the edit below then
    // changes.
    fmMainForm->AddPlanTab(PlanRow{.TabSheetCaption = "Ground",
                                   .ImageWidth = 400,
                                   .ImageHeight = 300,
                                   .HorizontalOffset = 3,
                                   .VerticalOffset = 4,
                                   .ImageZoom = "90%"},
                           "Plans\\Job-TabImage-1.jpg", true);
    // Frame values set by hand, so that finding them in the second row shows they were copied and
    // not laid out anew from the width.
    plans().edit();
    plans().setValue("CornerTLX", 12);
    plans().setValue("CornerBRX", 350);
    plans().setValue("LegendTLY", 40);
    plans().post();
    openNewPlanMenu();
    user::openSubmenu(fmMainForm->puNewTabImage, fmMainForm->puGetPlanImagefromanExistingPlan);
    ASSERT_EQ(fmMainForm->puExistingPlans->actions().size(), 1);
    user::chooseInMenu(fmMainForm->puExistingPlans, fmMainForm->puExistingPlans->actions()[0]);

    ASSERT_EQ(plans().recordCount(), 2);
    EXPECT_EQ(plans().asString("TabSheetCaption"), "New Plan");
    // Both plans name the same file; taking another plan's picture makes no copy under a new
    // number.
    EXPECT_EQ(plans().asString("TabSheetImage"), "Job-TabImage-1.jpg");
    EXPECT_EQ(plans().asInteger("ImageWidth"), 400);
    EXPECT_EQ(plans().asInteger("HorizontalOffset"), 3);
    EXPECT_EQ(plans().asString("ImageZoom"), "90%");
    EXPECT_EQ(plans().asInteger("CornerTLX"), 12);
    EXPECT_EQ(plans().asInteger("CornerBRX"), 350);
    EXPECT_EQ(plans().asInteger("LegendTLY"), 40);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->itemRect("ExportTopLeft").topLeft(), QPoint(12, 0));
    EXPECT_EQ(page()->itemRect("LegendCorner").topLeft(), QPoint(400, 40));
}

TEST_F(NewPlanFromPicture, ReplacedPictureShowsOnTheActivePage) {
    fmMainForm->AddPlanTab(PlanRow{.TabSheetCaption = "Ground",
                                   .ImageWidth = 300,
                                   .ImageHeight = 200,
                                   .HorizontalOffset = 10,
                                   .VerticalOffset = 10,
                                   .ImageZoom = "0"},
                           QString(), true);
    enterReplaceMode();
    // Cleared again, since adding the plan and entering replace mode come before the step being
    // counted.
    fmMainForm->Tag = 0;
    // openAndCapture asserts a working picture of at least 600 x 400.
    QImage red(600, 400, QImage::Format_RGB32);
    red.fill(qRgb(200, 0, 0));
    openAndCapture(red);
    drag({0, 0}, {251, 151});
    dialogs().expectMessageText(mbYes, "Ok to use image as selected ?");
    user::click(editor->btExit);
    EXPECT_EQ(fmMainForm->Tag, 20);
    const QImage shown = page()->planImage()->picture();
    // The same outline rule: 251 - 2 = 249 and 151 - 2 = 149. There is no blank margin, so the
    // plan's earlier offsets of 10 are gone.
    EXPECT_EQ(shown.size(), QSize(249, 149));
    EXPECT_EQ(page()->planImage()->pos(), QPoint(0, 0));
    EXPECT_NEAR(QColor(shown.pixel(100, 100)).red(), 200, 6);
    EXPECT_EQ(plans().asString("ImageZoom"), "100%");
}

} // namespace
