// The picture source menu: its items, the existing-plan submenu rebuilt on opening, another
// plan's picture in replace mode, the help topics and the rules for file names and sizes.
#include "picture_test_support.h"

#include "common/paths.h"
#include "model/project_rows.h"
#include "plan/fm_pdf_extract_options.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_picture_sources.h"
#include "services/fm_help.h"
#include "support/krx_test_support.h"
#include "support/test_rows.h"
#include "support/user_input.h"
#include "support/window_layout.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <functional>

namespace {

// Plans are added here as rows and pages by code, because the tests are about the menu and what it
// does with existing plans. Their field values are computed from the plan number, and help
// addresses are collected instead of opened.
class PictureSources : public PictureEditorFixture {
protected:
    void SetUp() override {
        PictureEditorFixture::SetUp();
        // The opener is set on the class and captures this test object, so TearDown has to clear
        // it before the object goes away.
        TfmHelp::setAddressOpener([this](const QString& a) { opened << a; });
    }
    void TearDown() override {
        TfmHelp::setAddressOpener({});
        PictureEditorFixture::TearDown();
    }
    // Each value is derived from the plan number, so a field found in another row tells which plan
    // it came from. Plan 1 gets offsets 1 and 2, zoom "10%" and corner 100; plan 2 gets offsets 2
    // and 4, zoom "20%" and corner 200.
    void addPlan(int number, const QString& caption, const QString& image, int width) {
        test_rows::add(*fmMainForm->vtPlanDetails,
                       test_rows::Plan{.TabSheetNumber = number,
                                       .TabSheetCaption = caption,
                                       .TabSheetImage = image,
                                       .ImageWidth = width,
                                       .ImageHeight = width / 2,
                                       .HorizontalOffset = number,
                                       .VerticalOffset = number * 2,
                                       .ImageZoom = QString::number(number * 10) + "%",
                                       .CornerTLX = number * 100,
                                       .LegendTLX = number * 7});
    }
    // A plan's row and its page built from it, as an open builds them.
    void addPlanPage(int number, const QString& caption, const QString& image, int width) {
        addPlan(number, caption, image, width);
        // A plan without an image name gets no file. A failed assertion here leaves only this
        // helper, and the calling test goes on.
        if (!image.isEmpty()) {
            ASSERT_TRUE(probePicture(width, width / 2).save(pathOf("Plans/" + image), "JPEG"));
        }
        // False as the last argument: the row was added above, and the call builds only the page.
        fmMainForm->AddPlanTab(PlanRow{.TabSheetNumber = number,
                                       .ImageWidth = width,
                                       .ImageHeight = width / 2,
                                       .HorizontalOffset = number,
                                       .VerticalOffset = number * 2,
                                       .ImageZoom = QString::number(number * 10) + "%"},
                               QString(), false);
    }
    // A one-page PDF through the PDF source, extracted by the program of this build: the editor
    // opens on its page.
    void openPdfPage() {
        QDir().mkpath(pathOf("KRX"));
        // The extraction program is looked for under the program folder, so the built one is
        // linked in there before the source is chosen.
        ASSERT_TRUE(QFile::link(builtKrxProgram(), pathOf("KRX/KRX")));
        ASSERT_TRUE(writeTestPdf(pathOf("Job.pdf"), {{210, 297}}));
        dialogs().expectFile(storedPath(pathOf("Job.pdf")));
        newPlanFrom(fmMainForm->puSelectImageFromPDFDocument);
        ASSERT_TRUE(fmPDFExtractOptions->isVisible());
        settings_window::activated(fmPDFExtractOptions);
        user::click(fmPDFExtractOptions->btExtract);
        // The extraction is done by a separate program, so the editor doesn't open within the
        // click; up to 10 seconds are allowed.
        ASSERT_TRUE(waitFor([this] { return editor->isVisible(); }, 10000));
    }
    // Read anew on each call, because the submenu is rebuilt on opening and a list kept from
    // before could hold items that are no longer in it.
    QList<QAction*> planItems() const { return fmMainForm->puExistingPlans->actions(); }
    // Addresses the help asked to open, in the order of the clicks.
    QStringList opened;
};

TEST_F(PictureSources, MenuItemsInOrder) {
    QStringList captions;
    QStringList visible;
    for (QAction* a : fmMainForm->puNewTabImage->actions()) {
        // Captions are taken from hidden items too, so the order check covers the whole menu,
        // while visibility is checked apart.
        captions << a->text();
        if (a->isVisible())
            visible << a->text();
    }
    EXPECT_EQ(captions,
              (QStringList{"Get Plan Image from PDF Document",
                           "Get Plan Image from an Existing Graphic File "
                           "(JPG/PNG/GIF/BMP/TIF) ",
                           "Get Plan Image from an Existing Plan",
                           "Get Plan Image from another Application Window",
                           "Add Plan with No Image", "Cancel", "Help with Creating a New Plan"}));
    EXPECT_TRUE(visible.contains("Get Plan Image from another Application Window"));
    EXPECT_TRUE(visible.contains("Get Plan Image from an Existing Plan"));
    EXPECT_TRUE(visible.contains("Get Plan Image from PDF Document"));
    EXPECT_TRUE(visible.contains("Help with Creating a New Plan"));
}

TEST_F(PictureSources, ExistingPlanItemIsDisabledWithoutPlans) {
    // Without a plan no button shows the window: it is shown by code.
    fmPlanTabDetails->show();
    openNewPlanMenu();
    EXPECT_FALSE(fmMainForm->puGetPlanImagefromanExistingPlan->isEnabled());
    // Pressing "New Plan" hides an open details window.
    EXPECT_FALSE(fmPlanTabDetails->isVisible());
    user::closeMenu(fmMainForm->puNewTabImage);
}

TEST_F(PictureSources, SubmenuListsEveryPlanAndIsRebuiltOnOpening) {
    addPlanPage(1, "Ground", "Job-TabImage-1.jpg", 800);
    addPlanPage(2, "First", "Job-TabImage-2.jpg", 600);
    // Makes plan 2 current. Building the submenu walks all the plans, and the record number
    // checked below shows that the table is put back on this one.
    user::showTab(fmMainForm->pcPlans, fmMainForm->PlanPageOf(2));
    openNewPlanMenu();
    ASSERT_EQ(planItems().size(), 2);
    EXPECT_EQ(planItems()[0]->text(), "Ground");
    // The item carries its plan's number in Tag, so the choice doesn't depend on the caption.
    EXPECT_EQ(static_cast<TMenuItem*>(planItems()[1])->Tag, 2);
    EXPECT_EQ(fmMainForm->vtPlanDetails->recNo(), 2);
    EXPECT_TRUE(fmMainForm->puGetPlanImagefromanExistingPlan->isEnabled());
    user::closeMenu(fmMainForm->puNewTabImage);

    // Added after the menu was opened once, so it can appear only if the list is built again. It
    // has no picture and is listed all the same.
    addPlanPage(3, "Roof", "", 500);
    openNewPlanMenu();
    ASSERT_EQ(planItems().size(), 3);
    EXPECT_EQ(planItems()[2]->text(), "Roof");
    user::closeMenu(fmMainForm->puNewTabImage);
}

TEST_F(PictureSources, AnotherPlansPictureReplacesOnlyThePictureFields) {
    addPlanPage(1, "Ground", "Job-TabImage-1.jpg", 800);
    addPlanPage(2, "First", "Job-TabImage-2.jpg", 600);
    addPlanPage(3, "Roof", "", 500);
    user::showTab(fmMainForm->pcPlans, fmMainForm->PlanPageOf(2));
    enterReplaceMode();
    // Entering replace mode is kept out of the count checked at the end.
    fmMainForm->Tag = 0;
    user::openSubmenu(fmMainForm->puNewTabImage, fmMainForm->puGetPlanImagefromanExistingPlan);
    // The list is read after the submenu has opened; its first item is plan 1, while plan 2 is the
    // one being changed.
    user::chooseInMenu(fmMainForm->puExistingPlans, planItems()[0]);

    VirtualTable* t = fmMainForm->vtPlanDetails;
    EXPECT_EQ(t->recNo(), 2);
    EXPECT_EQ(t->asString("TabSheetCaption"), "First");
    EXPECT_EQ(t->asString("TabSheetImage"), "Job-TabImage-1.jpg");
    // Size, offsets and zoom are plan 1's: 800 x 400, 1 and 2, "10%". The caption above and the
    // frame below keep plan 2's values, 2 * 100 = 200 and 2 * 7 = 14.
    EXPECT_EQ(t->asInteger("ImageWidth"), 800);
    EXPECT_EQ(t->asInteger("ImageHeight"), 400);
    EXPECT_EQ(t->asInteger("HorizontalOffset"), 1);
    EXPECT_EQ(t->asInteger("VerticalOffset"), 2);
    EXPECT_EQ(t->asString("ImageZoom"), "10%");
    EXPECT_EQ(t->asInteger("CornerTLX"), 200); // the frame stays
    EXPECT_EQ(t->asInteger("LegendTLX"), 14);
    EXPECT_EQ(fmMainForm->Tag, 10);
}

TEST_F(PictureSources, HelpTopics) {
    // The help item opens an address and no editor, so the menu can be used again straight away.
    newPlanFrom(fmMainForm->puHelpwithAddingaNewPlan1);
    pictureFile("pictures/plan.png", probePicture(300, 200));
    dialogs().expectFile(pathOf("pictures/plan.png"));
    newPlanFrom(fmMainForm->puSelectImageFromGraphicFile);
    ASSERT_TRUE(editor->isVisible());
    user::click(editor->btImportHelp);
    user::click(editor->btStartCapture);
    // The button has to be scrolled into view first, because the click goes to its place on the
    // screen.
    user::bringIntoSight(editor->btCustomEraseHelp);
    user::click(editor->btCustomEraseHelp);
    // Asserted, not expected, since the lines below index the list.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened[0].endsWith("insights/#new-plan"));
    EXPECT_TRUE(opened[1].endsWith("insights/#new-plan"));
    EXPECT_TRUE(opened[2].endsWith("insights/#new-plan-custom-erase"));
}

TEST_F(PictureSources, ReExtractPanelOnlyForAPdfPage) {
    const QString file = pictureFile("pictures/page.png", probePicture(200, 100));
    openPdfPage();
    EXPECT_TRUE(editor->plReExtractImage->isVisible());
    // Queued ahead for the Cancel click: once the capture has started, leaving the editor asks
    // first.
    dialogs().expectMessageText(mbYes, "Ok to Cancel ?");
    user::click(editor->btStartCapture);
    user::click(editor->btCancel);
    // The same editor window is used again, so this shows that the panel left visible by the PDF
    // page is hidden for a graphic file.
    importPicture(file);
    EXPECT_FALSE(editor->plReExtractImage->isVisible());
}

// The guide panel is narrow: every caption of the Re-Extract panel is shown whole, on two lines
// where one cannot hold it.
TEST_F(PictureSources, ReExtractCaptionsAreShownWhole) {
    openPdfPage();
    ASSERT_TRUE(editor->plReExtractImage->isVisible());
    // Lets the layout settle before anything is measured.
    QApplication::processEvents();
    QStringList captions;
    for (QLabel* label : editor->plReExtractImage->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        captions << label->text();
        int need = 0, room = 0;
        // Fills need and room for the label; the comparison below is only meaningful when it
        // succeeds.
        ASSERT_TRUE(window_layout::captionRoom(label, need, room));
        EXPECT_LE(need, room);
        // No word wider than the label either: a wrapped line never breaks inside one.
        const QFontMetrics metrics(label->font());
        for (const QString& word : label->text().split(' ', Qt::SkipEmptyParts))
            EXPECT_LE(metrics.horizontalAdvance(word), label->contentsRect().width())
                << word.toStdString();
        // An empty answer means that nothing up to the editor window cuts the label off.
        EXPECT_EQ(window_layout::cutBy(label, editor), "");
    }
    // Guards against a loop that passes because it skipped every label.
    EXPECT_TRUE(captions.contains("Resolution (100-1000)")) << captions.join('|').toStdString();
}

TEST_F(PictureSources, ReExtractInputsKeepTheirRange) {
    // A PDF page in the editor: its re-extract boxes are shown.
    openPdfPage();
    ASSERT_TRUE(editor->plReExtractImage->isVisible());
    struct Case {
        const char* name;
        const char* typed;
        // The step button pressed after the typing; none: leaving the box is the step.
        TButton* TfmScreenCapture::*step;
        const char* result;
    };
    // Stepping is clamped to the nearer limit: 950 + 100 is held at 1000, and 150 - 100 is raised
    // to 100. Typed text outside the range is not clamped that way: 1200 becomes 100, not 1000.
    const Case cases[] = {
        {"step up stops at 1000", "950", &TfmScreenCapture::btIncResolution, "1000"},
        {"step up by 100", "300", &TfmScreenCapture::btIncResolution, "400"},
        {"step down stops at 100", "150", &TfmScreenCapture::btDecResolution, "100"},
        {"empty text becomes 100", "", nullptr, "100"},
        {"above 1000 becomes 100", "1200", nullptr, "100"},
        {"in range kept", "450", nullptr, "450"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole text, so no case depends on the result of the one before.
        user::type(editor->edResolution, c.typed);
        if (c.step)
            user::click(editor->*c.step);
        EXPECT_EQ(editor->edResolution->text(), c.result) << c.typed;
    }
    // Choosing a direction with 0 degrees in the box puts 90 there, so a direction never stands
    // beside a rotation of nothing.
    user::type(editor->edDegrees, "0");
    user::chooseOption(editor->rgRotationDirection, 0);
    EXPECT_EQ(editor->edDegrees->text(), "90");
    EXPECT_FALSE(editor->btUseWholeImage->isEnabled());
}

// "Get Plan Image from an Existing Plan" finds the source plan's picture as opening does.
TEST(PictureSourceRules, FileOfASourcePlan) {
    // These rules work on strings alone, so no fixture, window or file is needed. A name that is
    // empty or a single letter gives an empty path.
    EXPECT_EQ(planPicturePath("Plans\\", ""), "");
    EXPECT_EQ(planPicturePath("Plans\\", "x"), "");
    EXPECT_EQ(planPicturePath("Plans\\", "Job-TabImage-1.jpg"), "Plans\\Job-TabImage-1.jpg");
    // A drive path of another machine, or one that climbs out, stays inside the folder.
    EXPECT_EQ(planPicturePath("Plans\\", "C:\\Drawings\\a.jpg"), "Plans\\a.jpg");
    // Only the last part of the stored name is kept and put behind the folder, so both the drive
    // and the climbing parts drop out.
    EXPECT_EQ(planPicturePath("Plans\\", "..\\..\\a.jpg"), "Plans\\a.jpg");
}

} // namespace
