// The import editor on the offscreen main window: opening from a picture file, the two steps,
// Select and Cancel, Use Whole Image, replacing the current plan's picture, and erasing.
#include "picture_test_support.h"
#include "support/picture_bytes.h"
#include "support/screenshot_on_request.h"
#include "support/user_input.h"

#include "catalogue/fm_component_selector.h"
#include "model/project_rows.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_picture_file.h"
#include "support/test_rows.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>

using namespace picture_editing;

namespace {

class PictureEditor : public PictureEditorFixture {
protected:
    // A project with one plan, its page built from its row as an open builds it, in replace
    // mode (the picture sources up).
    void onePlanInReplaceMode() {
        test_rows::add(*fmMainForm->vtPlanDetails, test_rows::Plan{.TabSheetNumber = 1,
                                                                   .TabSheetCaption = "Ground",
                                                                   .TabSheetImage = "Old.jpg",
                                                                   .ImageWidth = 900,
                                                                   .ImageHeight = 700,
                                                                   .HorizontalOffset = 5,
                                                                   .VerticalOffset = 6,
                                                                   .ImageZoom = "85%",
                                                                   .LegendPosition = 40,
                                                                   .LegendColumns = 3,
                                                                   .CornerTLX = 11});
        ASSERT_TRUE(probePicture(900, 700).save(pathOf("Plans/Old.jpg"), "JPEG"));
        fmMainForm->AddPlanTab(PlanRow{.TabSheetNumber = 1,
                                       .ImageWidth = 900,
                                       .ImageHeight = 700,
                                       .HorizontalOffset = 5,
                                       .VerticalOffset = 6,
                                       .ImageZoom = "85%"},
                               "Plans\\Old.jpg", false);
        enterReplaceMode();
        fmMainForm->Tag = 0;
    }
    int eraseCounter() const { return editor->imScreenCaptureOriginal->Tag; }
    QString unErase(int n) const {
        return pathOf("PlanPictureWork/UnErase" + QString::number(n) + ".bmp");
    }
};

TEST_F(PictureEditor, UnreadablePictureIsReportedAndNothingChanges) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"pictures/broken.png", "no picture here", ""},
        // A few bytes claiming 8000 x 8000 pixels are refused before any of them is decoded.
        {"pictures/hollow.bmp", hollowBitmap(8000, 8000),
         "\n\ncannot be read as a picture (the file holds too little of the picture it describes)"},
        // Whole, but its one block of data would be decoded into 16000 x 16000 pixels.
        {"pictures/lying.jpg", lyingJpeg(16000, 16000),
         "\n\ncannot be read as a picture (the file holds too little of the picture it describes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, c.bytes);
        importPicture(c.name, [&] {
            dialogs().expectMessage(mbOK, "Image file : " + pathOf(c.name) + c.message);
        });
        dialogs().verifyAllUsed();
        EXPECT_EQ(dialogs().shown().last().kind, MsgKind::Error);
        EXPECT_FALSE(fmMainForm->plScreenInsert->isVisible());
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(fmMainForm->plButtons->isVisible());
        EXPECT_TRUE(fmMainForm->plComponents->isEnabled());
    }
}

// A JPEG or bitmap file cut short still decodes, the missing rows filled in: the import warns
// before the editor opens on it. Whole files and other formats open without a word.
TEST_F(PictureEditor, APictureFileCutShortIsImportedWithAWarning) {
    struct Case {
        const char* name;
        const char* format;
        bool cut;
    };
    const Case cases[] = {
        {"pictures/whole.jpg", "JPEG", false}, {"pictures/half.jpg", "JPEG", true},
        {"pictures/whole.bmp", "BMP", false},  {"pictures/half.bmp", "BMP", true},
        {"pictures/whole.png", "PNG", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = pictureFile(c.name, probePicture(300, 200), c.format);
        if (c.cut) {
            QFile f(pathOf(c.name));
            ASSERT_TRUE(f.resize(f.size() / 2));
        }
        // Qt's JPEG reader notes the missing data too.
        ExpectQtWarning decoder("premature end", ExpectQtWarning::Need::Optional);
        EXPECT_EQ(pictureFileCut(file), c.cut ? PictureCut::CutShort : PictureCut::Whole);
        importPicture(file, [&] {
            if (c.cut)
                dialogs().expectMessageText(
                    mbOK, "Image file : " + pathOf(c.name) +
                              "\n\nends before its picture does (the file is incomplete): the "
                              "missing part shows grey or black.");
        });
        dialogs().verifyAllUsed();
        if (c.cut) {
            EXPECT_EQ(dialogs().shown().last().kind, MsgKind::Warning);
        }
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->imFilePreView->picture().size(), QSize(300, 200));
        dialogs().expectMessageText(mbYes, "Ok to Cancel ?");
        user::click(editor->btCancel);
        ASSERT_FALSE(editor->isVisible());
    }
    EXPECT_FALSE(pictureBytesCutShort(nullptr, 0));
    // A bitmap header may claim any size: far past the file, and no product that overflows.
    const QByteArray huge = QByteArray::fromHex(
        "424d3e0001000000000000005c02425c5c5c5c5c5c5c5c3b5c5c00023a000000000000003e4d00");
    EXPECT_TRUE(
        pictureBytesCutShort(reinterpret_cast<const uchar*>(huge.constData()), huge.size()));

    // A cut file is decoded while its picture takes at most 1024 times its bytes in memory.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    ASSERT_TRUE(probePicture(300, 200).save(&encoded, "JPEG"));
    const QByteArray jpeg = encoded.data();
    // One pixel: the screen, a colour table of two, a control extension, the picture, the trailer.
    const QByteArray tinyGif = QByteArray::fromHex("4749463839610100010080000"
                                                   "0ffffff00000021f90401000000002c000000000100"
                                                   "01000002024401003b");
    const struct {
        const char* name;
        QByteArray bytes;
        PictureCut cut;
    } sized[] = {
        {"bitmap holding a few bytes of 8000 x 8000", hollowBitmap(8000, 8000), PictureCut::Hollow},
        {"bitmap holding a few bytes of 40 x 40", hollowBitmap(40, 40), PictureCut::CutShort},
        // 70 bytes: 17,920 pixels of 4 bytes are 1024 times that.
        {"bitmap at the limit", hollowBitmap(17920, 1), PictureCut::CutShort},
        {"bitmap past the limit", hollowBitmap(17921, 1), PictureCut::Hollow},
        {"JPEG cut to its first tenth, claiming 10000 x 10000",
         withJpegSize(jpeg, 10000, 10000).left(jpeg.size() / 10), PictureCut::Hollow},
        {"JPEG cut to its half", jpeg.left(jpeg.size() / 2), PictureCut::CutShort},
        // Every bit of scan data makes at most 32 x 32 pixels: the decoder fills the rest.
        {"whole JPEG claiming 10000 x 10000", withJpegSize(jpeg, 10000, 10000), PictureCut::Hollow},
        {"whole JPEG claiming twice its size", withJpegSize(jpeg, 600, 400), PictureCut::Whole},
        {"whole JPEG of one block claiming 16000 x 16000", lyingJpeg(16000, 16000),
         PictureCut::Hollow},
        {"whole JPEG of one block at its own size", lyingJpeg(8, 8), PictureCut::Whole},
        // The decoder skips a stray byte before a marker, so the check does too.
        {"JPEG of one block claiming 16000 x 16000 with a stray byte",
         QByteArray(lyingJpeg(16000, 16000))
             .insert(lyingJpeg(16000, 16000).indexOf(QByteArray("\xff\xc0", 2)), '\x00'),
         PictureCut::Hollow},
        {"whole GIF", tinyGif, PictureCut::Whole},
        {"GIF without its trailer", tinyGif.chopped(1), PictureCut::CutShort},
        {"GIF cut in its picture", tinyGif.left(tinyGif.size() - 4), PictureCut::CutShort},
        {"GIF without its trailer claiming 8000 x 8000",
         tinyGif.chopped(1).replace(6, 4, QByteArray::fromHex("401f401f")), PictureCut::Hollow},
        // Its two bytes of picture data make at most 65,536 pixels.
        {"whole GIF claiming 8000 x 8000",
         QByteArray(tinyGif).replace(6, 4, QByteArray::fromHex("401f401f")), PictureCut::Hollow},
        {"whole GIF claiming 256 x 256",
         QByteArray(tinyGif).replace(6, 4, QByteArray::fromHex("00010001")), PictureCut::Whole},
        {"whole GIF claiming 256 x 257",
         QByteArray(tinyGif).replace(6, 4, QByteArray::fromHex("00010101")), PictureCut::Hollow},
        // The decoder's screen reaches as far down as the picture when the header names none.
        {"whole GIF of 8000 x 0 whose picture starts 8000 rows down",
         QByteArray(tinyGif)
             .replace(6, 4, QByteArray::fromHex("401f0000"))
             .replace(30, 2, QByteArray::fromHex("401f")),
         PictureCut::Hollow},
        {"whole GIF whose picture holds no data", QByteArray(tinyGif).remove(38, 3),
         PictureCut::CutShort},
        {"whole GIF whose picture holds no data, claiming 8000 x 8000",
         QByteArray(tinyGif).replace(6, 4, QByteArray::fromHex("401f401f")).remove(38, 3),
         PictureCut::Hollow},
        // The decoder stops at a block of no known kind: the rest of the picture is not there.
        {"GIF with a stray byte for its trailer", tinyGif.chopped(1) + "\x01",
         PictureCut::CutShort},
        {"GIF with a stray byte claiming 8000 x 8000",
         QByteArray(tinyGif.chopped(1) + "\x01").replace(6, 4, QByteArray::fromHex("401f401f")),
         PictureCut::Hollow},
    };
    for (const auto& c : sized) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        EXPECT_EQ(
            pictureBytesCut(reinterpret_cast<const uchar*>(c.bytes.constData()), c.bytes.size()),
            c.cut);
    }
}

TEST_F(PictureEditor, HashOrCancelledDialogDoNothing) {
    // "#" is what the other picture sources pass when they have no file: no control gives it,
    // so the import's own rule is called by code.
    fmMainForm->GetImageFromGraphicFile("#");
    EXPECT_FALSE(editor->isVisible());
    dialogs().expectFile("");
    newPlanFrom(fmMainForm->puSelectImageFromGraphicFile);
    dialogs().verifyAllUsed();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(fmMainForm->odPlanFile.Filter,
              "JPG/PNG/GIF/BMP/TIF files|*.jpg;*.png;*.gif;*.bmp;*.tif");
}

TEST_F(PictureEditor, OpeningDocksTheFittedPreviewAndLocksTheMainWindow) {
    const QString file = pictureFile("pictures/wide.png", probePicture(4000, 1000));
    dialogs().expectFile(pathOf("pictures/wide.png"));
    newPlanFrom(fmMainForm->puSelectImageFromGraphicFile);
    EXPECT_EQ(fmMainForm->puNewTabImage->Tag, 2);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->parentWidget(), fmMainForm->plScreenInsert);
    EXPECT_TRUE(fmMainForm->plScreenInsert->isVisible());
    // It lies over the plan area as that is without the palette and the toolbar.
    const QRect laidOut = fmMainForm->plScreenInsert->geometry();
    QCoreApplication::processEvents();
    EXPECT_EQ(fmMainForm->pcPlans->mapTo(fmMainForm, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(laidOut, QRect(QPoint(0, 0), fmMainForm->pcPlans->size()));
    const QSize box = editor->sbFilePreView->viewport()->size();
    EXPECT_EQ(editor->imFilePreView->size(), fitPreview({4000, 1000}, box));
    EXPECT_EQ(editor->imFilePreView->width(), box.width());
    EXPECT_EQ(editor->sbFilePreView->Tag, 1);
    // Step 1.
    EXPECT_TRUE(editor->btStartCapture->isVisible());
    EXPECT_TRUE(editor->btUseWholeImage->isVisible());
    EXPECT_TRUE(editor->plImageZoomControls->isVisible());
    EXPECT_FALSE(editor->plReExtractImage->isVisible());
    EXPECT_FALSE(editor->pcSelectTools->isVisible());
    EXPECT_FALSE(editor->btUndoErase->isVisible());
    EXPECT_FALSE(editor->btExit->isVisible());
    EXPECT_FALSE(fmMainForm->plComponents->isVisible());
    EXPECT_FALSE(fmMainForm->plButtons->isVisible());
    EXPECT_FALSE(fmMainForm->plMouseActivatedComponenetSuiteVisibilityLeft->isEnabled());
    EXPECT_EQ(editor->lbPlanViewHeight->text().toInt(), fmMainForm->tsProjectDetails->height());

    // The main window resized while the editor is open: the editor still covers the plan area,
    // its tool panel down its whole height and the preview beside it.
    fmMainForm->resize(fmMainForm->size() - QSize(150, 120));
    QCoreApplication::processEvents();
    const QRect now(fmMainForm->pcPlans->mapTo(fmMainForm, QPoint(0, 0)),
                    fmMainForm->pcPlans->size());
    EXPECT_LT(now.width(), laidOut.width());
    EXPECT_EQ(fmMainForm->plScreenInsert->geometry(), now);
    EXPECT_EQ(editor->geometry(), fmMainForm->plScreenInsert->rect());
    EXPECT_EQ(editor->plCaptureGuide->height(), editor->height());
    EXPECT_EQ(editor->sbFilePreView->mapTo(editor, QPoint(0, 0)).x() +
                  editor->sbFilePreView->width(),
              editor->width());
}

TEST_F(PictureEditor, NothingOfTheProjectPageShowsThroughTheEditor) {
    // The project page painted a colour no control of the editor has.
    user::showTab(fmMainForm->pcPlans, fmMainForm->tsProjectDetails);
    fmMainForm->tsProjectDetails->setStyleSheet("background: rgb(255, 0, 255)");
    pictureFile("pictures/wide.png", probePicture(1000, 400));
    dialogs().expectFile(pathOf("pictures/wide.png"));
    newPlanFrom(fmMainForm->puSelectImageFromGraphicFile);
    ASSERT_TRUE(editor->isVisible());
    QCoreApplication::processEvents();
    const QRect tools(editor->plCaptureGuide->mapTo(fmMainForm, QPoint()),
                      editor->plCaptureGuide->size());
    ASSERT_GT(tools.height(), 300);
    screenshotOnRequest(fmMainForm, "picture_import_editor");
    const QImage shown = fmMainForm->grab().toImage();
    int seeThrough = 0;
    for (int y = tools.top(); y <= tools.bottom(); ++y)
        for (int x = tools.left(); x <= tools.right(); ++x)
            seeThrough += shown.pixelColor(x, y) == QColor(255, 0, 255);
    EXPECT_EQ(seeThrough, 0);
    fmMainForm->tsProjectDetails->setStyleSheet(QString());
}

TEST_F(PictureEditor, FloatingSelectorIsHiddenAndComesBack) {
    // Floated with its button, the selector holds the palette: both go while the import is open.
    user::click(fmMainForm->btFloatComponents);
    ASSERT_TRUE(fmComponentSelector->isVisible());
    ASSERT_TRUE(fmComponentSelector->isAncestorOf(fmMainForm->plComponents));
    importPicture(pictureFile("pictures/plan.png", probePicture(200, 100)));
    EXPECT_FALSE(fmComponentSelector->isVisible());
    EXPECT_FALSE(fmMainForm->plComponents->isVisible());
    EXPECT_FALSE(fmMainForm->plComponents->isEnabled());
    user::click(editor->btStartCapture);
    dialogs().expectMessageText(mbYes, "Ok to Cancel ?");
    user::click(editor->btCancel);
    EXPECT_TRUE(fmComponentSelector->isVisible());
    EXPECT_TRUE(fmMainForm->plComponents->isVisible());
    EXPECT_TRUE(fmMainForm->plComponents->isEnabled());
}

TEST_F(PictureEditor, ZoomRotateAndCaptureGiveTheShownPixels) {
    importPicture(pictureFile("pictures/plan.png", probePicture(300, 200)));
    const QSize start = editor->imFilePreView->size();
    ASSERT_EQ(start, QSize(300, 200));
    user::click(editor->btZoomIn);
    EXPECT_EQ(editor->imFilePreView->size(), QSize(330, 220));
    EXPECT_FALSE(editor->btUseWholeImage->isEnabled());
    user::click(editor->btZoomOut);
    EXPECT_EQ(editor->imFilePreView->size(), QSize(297, 198));
    user::click(editor->btRotate90);
    EXPECT_EQ(editor->imFilePreView->size(), QSize(198, 297));
    EXPECT_EQ(editor->imFilePreView->picture().size(), QSize(200, 300));

    user::click(editor->btStartCapture);
    const QImage working = editor->imScreenCapture->picture();
    EXPECT_EQ(working.size(), editor->plPictureArea->size());
    EXPECT_FALSE(editor->sbFilePreView->isVisible());
    EXPECT_TRUE(editor->pcSelectTools->isVisible());
    EXPECT_FALSE(editor->btStartCapture->isVisible());
    EXPECT_FALSE(editor->btUndoErase->isEnabled());
    // The working pixel (0, 0) is the turned picture's (0, 0): the source's bottom-left.
    const QImage source = probePicture(300, 200);
    EXPECT_EQ(working.pixel(0, 0), source.pixel(0, 199));
    // Shown pixels map back onto the 200 x 300 turned picture shown at 198 x 297.
    EXPECT_EQ(working.pixel(197, 296), rotateQuarter(source, true).pixel(198, 298));
    EXPECT_EQ(editor->imScreenCaptureOriginal->picture(), working);
}

TEST_F(PictureEditor, WheelAndClickMoveThePreview) {
    // Zoomed in far enough to scroll both ways over the whole plan area the editor covers.
    importPicture(pictureFile("pictures/tall.png", probePicture(5000, 3000)));
    for (int i = 0; i < 8; ++i)
        user::click(editor->btZoomIn);
    QScrollBar* v = editor->sbFilePreView->verticalScrollBar();
    QScrollBar* h = editor->sbFilePreView->horizontalScrollBar();
    ASSERT_GT(v->maximum(), 20);
    ASSERT_GT(h->maximum(), 100);
    const int before = v->value();
    QWidget* viewport = editor->sbFilePreView->viewport();
    const QPoint inside(50, 50);
    user::wheel(viewport, inside, -1);
    EXPECT_EQ(v->value(), before + v->singleStep());
    user::wheel(viewport, inside, 1);
    EXPECT_EQ(v->value(), before);

    // A press on the preview brings that point to the box's centre. The bars moved first, the
    // wheel turned over each of them.
    user::wheel(h, h->rect().center(), -1);
    user::wheel(v, v->rect().center(), -2);
    const QPoint scrolled(h->value(), v->value());
    ASSERT_GT(scrolled.x(), 0);
    ASSERT_GT(scrolled.y(), before);
    ASSERT_LE(scrolled.x() + 40, h->maximum());
    ASSERT_LE(scrolled.y() + 25, v->maximum());
    const QSize box = editor->sbFilePreView->size();
    const QPoint pressed = scrolled + QPoint(box.width() / 2 + 40, box.height() / 2 + 25);
    window_mouse::press(editor->imFilePreView, pressed);
    EXPECT_EQ(h->value(), scrolled.x() + 40);
    EXPECT_EQ(v->value(), scrolled.y() + 25);
    window_mouse::release(editor->imFilePreView, pressed);
}

TEST_F(PictureEditor, SelectReplacesTheCurrentPlansPicture) {
    onePlanInReplaceMode();
    openAndCapture(probePicture(600, 400));
    drag({300, 200}, {100, 50});
    EXPECT_TRUE(editor->btExit->isVisible());
    EXPECT_TRUE(editor->btErase->isVisible());
    // "Select" below the bottom-right corner, "Erase" above the top-right corner.
    EXPECT_EQ(editor->btExit->geometry().right() + 1, editor->guideWidth() + 300);
    EXPECT_EQ(editor->btExit->y(), 200);
    EXPECT_EQ(editor->btErase->y(), 25);

    dialogs().expectMessageText(mbYes, "Ok to use image as selected ?");
    user::click(editor->btExit);

    VirtualTable* t = fmMainForm->vtPlanDetails;
    EXPECT_EQ(t->asString("TabSheetImage"), "Job-TabImage-1.jpg");
    EXPECT_EQ(t->asInteger("ImageWidth"), 198);
    EXPECT_EQ(t->asInteger("ImageHeight"), 148);
    EXPECT_EQ(t->asInteger("HorizontalOffset"), 0);
    EXPECT_EQ(t->asInteger("VerticalOffset"), 0);
    EXPECT_EQ(t->asString("ImageZoom"), "100%");
    EXPECT_EQ(t->asInteger("LegendPosition"), 0);
    EXPECT_EQ(t->asInteger("LegendColumns"), 1);
    EXPECT_EQ(t->asInteger("CornerTLX"), 11);
    EXPECT_EQ(t->asString("TabSheetCaption"), "Ground");
    EXPECT_EQ(fmMainForm->Tag, 20);

    const QImage saved = loadPicture("Plans\\Job-TabImage-1.jpg");
    ASSERT_EQ(saved.size(), QSize(198, 148));
    EXPECT_TRUE(readFile("Plans/Job-TabImage-1.jpg").startsWith("\xFF\xD8"));
    // JPEG keeps colours to within a few steps: the top-left is the working pixel (101, 51).
    const QColor got(saved.pixel(40, 40)), want(captured.pixel(141, 91));
    EXPECT_NEAR(got.red(), want.red(), 12);
    EXPECT_NEAR(got.green(), want.green(), 12);

    // The editor has closed and the main window is given back.
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->parentWidget(), nullptr);
    EXPECT_FALSE(fmMainForm->plScreenInsert->isVisible());
    EXPECT_TRUE(fmMainForm->plComponents->isVisible());
    EXPECT_TRUE(fmMainForm->plButtons->isEnabled());
    EXPECT_EQ(editor->sbFilePreView->Tag, 0);
}

TEST_F(PictureEditor, FromAGraphicFileToTheCurrentPlanAsAUserWould) {
    onePlanInReplaceMode();
    const QImage source = probePicture(300, 200);
    pictureFile("pictures/drawing.png", source);
    dialogs().expectFile(pathOf("pictures/drawing.png"));
    user::chooseInMenu(fmMainForm->puNewTabImage, fmMainForm->puSelectImageFromGraphicFile);
    ASSERT_TRUE(editor->isVisible());
    user::click(editor->btZoomIn);
    user::click(editor->btRotate270);
    ASSERT_EQ(editor->imFilePreView->size(), QSize(220, 330));
    user::click(editor->btStartCapture);
    const QImage turned = rotateQuarter(source, false);
    const QImage working = editor->imScreenCapture->picture();
    // Each working pixel is the turned picture's pixel under it at the zoom shown.
    for (const QPoint p : {QPoint(0, 0), QPoint(21, 31), QPoint(219, 329), QPoint(100, 250)})
        EXPECT_EQ(working.pixel(p), turned.pixel(p.x() * 200 / 220, p.y() * 300 / 330))
            << p.x() << "," << p.y();

    drag({20, 30}, {120, 180});
    dialogs().expectMessageText(mbYes, "Ok to use image as selected ?");
    user::click(editor->btExit);
    const QImage saved = loadPicture("Plans\\Job-TabImage-1.jpg");
    ASSERT_EQ(saved.size(), QSize(98, 148));
    for (const QPoint p : {QPoint(10, 10), QPoint(50, 70), QPoint(85, 130)}) {
        const QColor got(saved.pixel(p)), want(working.pixel(p + QPoint(21, 31)));
        EXPECT_NEAR(got.red(), want.red(), 10) << p.x() << "," << p.y();
        EXPECT_NEAR(got.green(), want.green(), 10) << p.x() << "," << p.y();
    }
    EXPECT_EQ(fmMainForm->vtPlanDetails->asString("TabSheetImage"), "Job-TabImage-1.jpg");
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(PictureEditor, SelectWarnsAboutAreasLargerThanThePlanView) {
    onePlanInReplaceMode();
    openAndCapture(probePicture(600, 400));
    // The plan view's size is held in hidden labels the import fills from the main window, no
    // control: set by code to a small view, so that a drag of the test's size passes both ways.
    editor->lbPlanViewWidth->setText("100");
    editor->lbPlanViewHeight->setText("100");
    drag({10, 10}, {250, 250});
    dialogs().expectMessageText(mbNo, "Selected Area\n\nWIDER than the Window viewing area\n\n"
                                      "HIGHER than Main Window viewing area\n\n"
                                      "Ok to use image as selected ?");
    user::click(editor->btExit);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(exists("Plans/Job-TabImage-1.jpg"));
}

TEST_F(PictureEditor, TooSmallSelectionIsRefusedAndEmptyOneCloses) {
    onePlanInReplaceMode();
    openAndCapture(probePicture(600, 400));
    drag({50, 50}, {52, 90});
    dialogs().expectMessageText(mbYes, "Ok to use image as selected ?");
    dialogs().expectMessage(mbOK, "too small");
    user::click(editor->btExit);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(fmMainForm->Tag, 0);

    drag({50, 50}, {50, 90});
    dialogs().expectMessageText(mbYes, "Ok to use image as selected ?");
    user::click(editor->btExit);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(fmMainForm->vtPlanDetails->asString("TabSheetImage"), "Old.jpg");
    EXPECT_EQ(fmMainForm->Tag, 0);
}

TEST_F(PictureEditor, CancelAnsweredNoKeepsTheSelectionAndTheWork) {
    onePlanInReplaceMode();
    openAndCapture(probePicture(600, 400));
    drag({100, 100}, {200, 180});
    dialogs().expectMessageText(mbNo, "Ok to Cancel ?");
    user::click(editor->btCancel);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->btCancel->Tag, 0);
    EXPECT_EQ(editor->lbEndX->text(), "200");
    // Select now asks about the selection, and uses it.
    dialogs().expectMessageText(mbYes, "Ok to use image as selected ?");
    user::click(editor->btExit);
    EXPECT_EQ(fmMainForm->vtPlanDetails->asInteger("ImageWidth"), 98);

    // Cancel answered Yes closes without a plan.
    openAndCapture(probePicture(600, 400));
    drag({100, 100}, {200, 180});
    dialogs().expectMessageText(mbYes, "Ok to Cancel ?");
    user::click(editor->btCancel);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(exists("Plans/Job-TabImage-2.jpg"));
}

TEST_F(PictureEditor, UseWholeImageWritesARealJpeg) {
    importPicture(pictureFile("pictures/plan.png", probePicture(320, 240)));
    dialogs().expectMessageText(mbYes, "Ok to use whole image ?");
    user::click(editor->btUseWholeImage);
    const QByteArray bytes = readFile("Plans/Job-TabImage-1.jpg");
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_EQ(loadPicture("Plans\\Job-TabImage-1.jpg").size(), QSize(320, 240));
    EXPECT_FALSE(editor->isVisible());
    // The new plan's details window is closed before the next plan.
    ASSERT_TRUE(fmPlanTabDetails->isVisible());
    user::click(fmPlanTabDetails->btSave);

    // A JPEG source is copied as it is.
    pictureFile("pictures/photo.jpg", probePicture(100, 80), "JPEG");
    importPicture("pictures\\photo.jpg");
    dialogs().expectMessageText(mbYes, "Ok to use whole image ?");
    user::click(editor->btUseWholeImage);
    EXPECT_EQ(readFile("Plans/Job-TabImage-2.jpg"), readFile("pictures/photo.jpg"));
}

TEST_F(PictureEditor, UseWholeImageThatCannotBeWrittenIsReported) {
    settings_window::type(fmComponentView->edLocationOfTabImageFiles, "blocked\\");
    settings_window::close();
    importPicture(pictureFile("pictures/plan.png", probePicture(50, 40)));
    writeFile("blocked", "a file where the folder should be");
    dialogs().expectMessageText(mbYes, "Ok to use whole image ?");
    dialogs().expectMessage(mbOK,
                            "Unable to create a Plan Image using the whole image\nError Code = ");
    user::click(editor->btUseWholeImage);
    // The message gives the system's reason after its own text.
    EXPECT_TRUE(dialogs().shown().last().text.contains("initial image\n\nCannot create "))
        << dialogs().shown().last().text.toStdString();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->btUseWholeImage->Tag, 0);
}

TEST_F(PictureEditor, TwoErasesUndoneGiveTheCapturedPictureBack) {
    openAndCapture(probePicture(600, 400));
    drag({10, 10}, {60, 40});
    user::click(editor->btErase);
    EXPECT_EQ(eraseCounter(), 1);
    EXPECT_TRUE(editor->btUndoErase->isEnabled());
    EXPECT_FALSE(editor->btExit->isVisible());
    // The rectangle is filled with the colour under the press, the outline included.
    EXPECT_EQ(editor->imScreenCapture->picture().pixel(59, 39), captured.pixel(10, 10));
    drag({200, 100}, {100, 50});
    user::click(editor->btErase);
    EXPECT_EQ(eraseCounter(), 2);
    EXPECT_TRUE(QFileInfo::exists(unErase(1)));
    EXPECT_TRUE(QFileInfo::exists(unErase(2)));
    EXPECT_FALSE(QFileInfo::exists(pathOf("UnErase1.bmp"))); // not in the program folder itself

    user::click(editor->btUndoErase);
    EXPECT_EQ(eraseCounter(), 1);
    EXPECT_EQ(editor->imScreenCapture->picture().pixel(150, 70), captured.pixel(150, 70));
    EXPECT_NE(editor->imScreenCapture->picture().pixel(30, 20), captured.pixel(30, 20));
    user::click(editor->btUndoErase);
    EXPECT_EQ(editor->imScreenCapture->picture(), captured);
    EXPECT_EQ(eraseCounter(), 0);
    EXPECT_FALSE(editor->btUndoErase->isEnabled());
    EXPECT_FALSE(editor->btRestoreOriginalImage->isEnabled());
}

TEST_F(PictureEditor, EraseAfterAnUndoOverwritesTheUndoneStep) {
    openAndCapture(probePicture(600, 400));
    for (int i = 0; i < 3; ++i) {
        drag({10 + 50 * i, 10}, {40 + 50 * i, 40});
        user::click(editor->btErase);
    }
    const QByteArray third = readFile("PlanPictureWork/UnErase3.bmp");
    user::click(editor->btUndoErase);
    EXPECT_EQ(eraseCounter(), 2);
    EXPECT_TRUE(QFileInfo::exists(unErase(3)));
    drag({300, 300}, {350, 330});
    user::click(editor->btErase);
    EXPECT_EQ(eraseCounter(), 3);
    EXPECT_NE(readFile("PlanPictureWork/UnErase3.bmp"), third);
    EXPECT_EQ(loadPicture("PlanPictureWork\\UnErase3.bmp").convertToFormat(QImage::Format_RGB32),
              editor->imScreenCapture->picture());

    user::click(editor->btRestoreOriginalImage);
    EXPECT_EQ(editor->imScreenCapture->picture(), captured);
    EXPECT_FALSE(QFileInfo::exists(unErase(1)));

    // Closing the editor removes its work folder.
    drag({10, 10}, {60, 40});
    user::click(editor->btErase);
    ASSERT_TRUE(QFileInfo::exists(unErase(1)));
    dialogs().expectMessageText(mbYes, "Ok to Cancel ?");
    user::click(editor->btCancel);
    EXPECT_FALSE(QFileInfo::exists(pathOf("PlanPictureWork")));
}

// A work folder that is a link to another folder is replaced by a real one before an erase step
// is written, and closing the editor takes the link away, not what it points to.
TEST_F(PictureEditor, AWorkFolderThatIsALinkIsReplacedAndItsTargetKept) {
    ASSERT_TRUE(writeFile("Projects/UnErase1.bmp", "project's own"));
    ASSERT_TRUE(writeFile("Projects/Smith Job.TXT", "project"));
    ASSERT_TRUE(QFile::link("Projects", pathOf("PlanPictureWork")));
    openAndCapture(probePicture(600, 400));
    drag({10, 10}, {60, 40});
    user::click(editor->btErase);
    EXPECT_EQ(eraseCounter(), 1);
    EXPECT_FALSE(QFileInfo(pathOf("PlanPictureWork")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(unErase(1)));
    EXPECT_EQ(readFile("Projects/UnErase1.bmp"), "project's own");

    // A link made again while the editor is open goes with the editor's close.
    QDir(pathOf("PlanPictureWork")).removeRecursively();
    ASSERT_TRUE(QFile::link("Projects", pathOf("PlanPictureWork")));
    dialogs().expectMessageText(mbYes, "Ok to Cancel ?");
    user::click(editor->btCancel);
    EXPECT_FALSE(QFileInfo(pathOf("PlanPictureWork")).isSymLink());
    EXPECT_EQ(readFile("Projects/UnErase1.bmp"), "project's own");
    EXPECT_EQ(readFile("Projects/Smith Job.TXT"), "project");
}

class CustomErase : public PictureEditor {
protected:
    // A white working picture with a black blot inside the figure and one outside it.
    void SetUp() override {
        PictureEditor::SetUp();
        QImage white(600, 400, QImage::Format_RGB32);
        white.fill(Qt::white);
        white.setPixel(150, 150, qRgb(0, 0, 0));
        white.setPixel(400, 300, qRgb(0, 0, 0));
        fill = qRgb(250, 250, 250);
        openAndCapture(white);
        // Fill colour from the picture: a pale grey pixel at the press points.
        editor->workingPicture().setPixel(120, 120, fill);
        editor->workingPicture().setPixel(500, 350, fill);
        captured = editor->imScreenCapture->picture();
        user::showTab(editor->pcSelectTools, editor->tsPolygonErase);
    }
    void corners() {
        click({100, 100});
        EXPECT_FALSE(editor->btRemoveAllCorners->isEnabled());
        click({250, 100});
        EXPECT_TRUE(editor->btRemoveAllCorners->isEnabled());
        EXPECT_FALSE(editor->btCornersComplete->isEnabled());
        click({250, 250});
        EXPECT_TRUE(editor->btCornersComplete->isEnabled());
        click({100, 250});
        user::click(editor->btCornersComplete);
        EXPECT_EQ(editor->btCornersComplete->Tag, 1);
        EXPECT_TRUE(editor->btCancelErase->isEnabled());
    }
    QRgb pixel(int x, int y) const { return editor->imScreenCapture->picture().pixel(x, y); }
    QRgb fill = 0;
};

TEST_F(CustomErase, FillInsideTheFigure) {
    corners();
    click({120, 120});
    EXPECT_EQ(pixel(150, 150), fill);          // inside, blot erased
    EXPECT_EQ(pixel(100, 170), fill);          // the outline in the erase colour
    EXPECT_EQ(pixel(400, 300), qRgb(0, 0, 0)); // outside untouched
    EXPECT_EQ(pixel(50, 50), qRgb(255, 255, 255));
    EXPECT_EQ(editor->btCornersComplete->Tag, 0);
    EXPECT_EQ(editor->vtPolygonToErase->recordCount(), 0);
    EXPECT_EQ(eraseCounter(), 1);
    EXPECT_TRUE(editor->btUndoErase->isEnabled());
}

TEST_F(CustomErase, FillOutsideKeepsTheFigure) {
    corners();
    click({500, 350});
    EXPECT_EQ(pixel(400, 300), fill);
    EXPECT_EQ(pixel(5, 5), fill);
    EXPECT_EQ(pixel(150, 150), qRgb(0, 0, 0));
    EXPECT_EQ(pixel(200, 200), qRgb(255, 255, 255));
}

TEST_F(CustomErase, CornerMarksComeAndGoWithoutTrace) {
    click({100, 100});
    click({250, 100});
    click({250, 250});
    EXPECT_NE(editor->imScreenCapture->picture(), captured);
    user::click(editor->btREmoveLastCorner);
    user::click(editor->btRemoveAllCorners);
    EXPECT_EQ(editor->imScreenCapture->picture(), captured);
    corners();
    user::click(editor->btCancelErase);
    EXPECT_EQ(editor->btCornersComplete->Tag, 0);
    user::click(editor->btRemoveAllCorners);
    EXPECT_EQ(editor->imScreenCapture->picture(), captured);
}

TEST_F(CustomErase, UndoOrPageChangeAfterCornersCompleteDisarmsTheFill) {
    corners();
    user::showTab(editor->pcSelectTools, editor->tsRectangleSelect);
    EXPECT_EQ(editor->btCornersComplete->Tag, 0);
    EXPECT_EQ(editor->imScreenCapture->picture(), captured);
    user::showTab(editor->pcSelectTools, editor->tsPolygonErase);
    // A press now starts a new figure instead of filling.
    click({300, 300});
    EXPECT_EQ(editor->vtPolygonToErase->recordCount(), 1);
    EXPECT_EQ(eraseCounter(), 0);
}

} // namespace
