// The import editor's picture work on plain images: fit, zoom, quarter turns, the shown area,
// the selection, outlines, fills, the picture file name and reading by content.
#include "picture_test_support.h"

#include "common/paths.h"
#include "plan/picture_editing.h"
#include "plan/plan_picture_file.h"
#include "support/named_pipe.h"
#include "support/qt_warnings.h"

#include <QFile>
#include <QImageReader>
#include <cmath>
#include <random>

using namespace picture_editing;

namespace {

struct FitCase {
    const char* name;
    QSize picture, box, shown;
};

TEST(PictureFit, FitsLargePicturesAndKeepsSmallOnes) {
    const FitCase cases[] = {
        {"wider than the box", {4000, 1000}, {800, 600}, {800, 200}},
        {"taller than the box", {1000, 4000}, {800, 600}, {150, 600}},
        {"smaller both ways: own size", {300, 200}, {800, 600}, {300, 200}},
        {"exactly as wide as the box is fitted too", {800, 700}, {800, 600}, {685, 600}},
        {"just smaller than the box", {799, 599}, {800, 600}, {799, 599}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitPreview(c.picture, c.box), c.shown)
            << c.picture.width() << "x" << c.picture.height();
    }
}

TEST(PictureZoom, StepsByATenthAndKeepsTheCentre) {
    const ZoomStep in = zoomPreview({800, 600}, {-100, -50}, {400, 300}, true);
    EXPECT_EQ(in.size, QSize(880, 660));
    EXPECT_EQ(in.scrollDelta, QPoint(30, 20));
    const ZoomStep out = zoomPreview({805, 600}, {-100, -50}, {400, 300}, false);
    EXPECT_EQ(out.size, QSize(725, 540));
    EXPECT_EQ(out.scrollDelta, QPoint(-30, -20));
    EXPECT_EQ(centreOnPoint({300, 250}, {-100, -50}, {400, 300}), QPoint(0, 50));
}

TEST(PictureRotation, QuarterTurnsMoveCornersAsExpected) {
    const QImage source = probePicture(300, 200);
    const QImage right = rotateQuarter(source, true);
    const QImage left = rotateQuarter(source, false);
    ASSERT_EQ(right.size(), QSize(200, 300));
    ASSERT_EQ(left.size(), QSize(200, 300));
    struct Probe {
        QPoint from, toRight, toLeft;
    };
    const Probe probes[] = {
        {{0, 0}, {199, 0}, {0, 299}},
        {{299, 0}, {199, 299}, {0, 0}},
        {{0, 199}, {0, 0}, {199, 299}},
        {{120, 35}, {164, 120}, {35, 179}},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(right.pixel(p.toRight), source.pixel(p.from)) << p.from.x() << "," << p.from.y();
        EXPECT_EQ(left.pixel(p.toLeft), source.pixel(p.from)) << p.from.x() << "," << p.from.y();
    }
    EXPECT_EQ(rotateQuarter(right, false), source.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(rotateQuarter(rotateQuarter(right, true), true), left);
}

TEST(PreviewCapture, TakesTheShownPixelsAndTheBackgroundBeyond) {
    const QImage source = probePicture(100, 100);
    const QImage area = capturePreviewArea(source, {200, 200}, {50, 60}, {160, 120}, Qt::gray);
    ASSERT_EQ(area.size(), QSize(160, 120));
    EXPECT_EQ(area.pixel(0, 0), source.pixel(25, 30));
    EXPECT_EQ(area.pixel(149, 139 - 60), source.pixel(99, 69));
    EXPECT_EQ(area.pixel(150, 0), QColor(Qt::gray).rgb()); // past the picture's right edge
}

TEST(Selection, InnerAreaOfTheOutlineWhicheverWayDragged) {
    EXPECT_EQ(innerSelection({300, 200}, {100, 50}), QRect(101, 51, 198, 148));
    EXPECT_EQ(innerSelection({100, 50}, {300, 200}), QRect(101, 51, 198, 148));
    EXPECT_EQ(innerSelection({10, 10}, {13, 40}).width(), 1);
    EXPECT_LE(innerSelection({10, 10}, {12, 40}).width(), 0);
    EXPECT_EQ(clampCorner({-5, 7}), QPoint(0, 7));
    EXPECT_EQ(clampCorner({4, -1}), QPoint(4, 0));

    const QImage picture = probePicture(400, 300);
    const QImage block = copyArea(picture, innerSelection({300, 200}, {100, 50}));
    ASSERT_EQ(block.size(), QSize(198, 148));
    EXPECT_EQ(block.pixel(0, 0), picture.pixel(101, 51));
    EXPECT_EQ(block.pixel(197, 147), picture.pixel(298, 198));
    // Past the picture's edge the block is white.
    const QImage beyond = copyArea(picture, QRect(390, 290, 20, 20));
    EXPECT_EQ(beyond.pixel(5, 5), picture.pixel(395, 295));
    EXPECT_EQ(beyond.pixel(15, 15), qRgb(255, 255, 255));
}

TEST(Outlines, InvertingTwiceRestoresThePicture) {
    std::mt19937 random(7);
    QImage picture(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFF));
    const QImage before = picture;
    const Pen dashed{QColor(0, 0, 255), 1, Qt::DashDotDotLine, PenMode::Invert};
    const Pen thick{QColor(0, 0, 255), 2, Qt::SolidLine, PenMode::Invert};
    const QPolygon figure({{10, 10}, {150, 20}, {120, 140}, {30, 100}});

    drawRectangleOutline(picture, {180, 140}, {20, 30}, dashed);
    drawPath(picture, figure, true, {QColor(255, 0, 255), 1, Qt::SolidLine, PenMode::Invert});
    drawPath(picture, figure, false, dashed);
    drawCross(picture, {10, 10}, thick);
    EXPECT_NE(picture, before);
    drawCross(picture, {10, 10}, thick);
    drawPath(picture, figure, false, dashed);
    drawPath(picture, figure, true, {QColor(255, 0, 255), 1, Qt::SolidLine, PenMode::Invert});
    drawRectangleOutline(picture, {20, 30}, {180, 140}, dashed);
    EXPECT_EQ(picture, before);
}

TEST(Outlines, InvertOnWhiteShowsThePenAndCopyPaintsIt) {
    QImage picture(50, 50, QImage::Format_RGB32);
    picture.fill(Qt::white);
    drawRectangleOutline(picture, {5, 5}, {30, 20},
                         {QColor(0, 0, 255), 1, Qt::SolidLine, PenMode::Invert});
    // The outline runs on the smaller edges and one inside the larger ones.
    EXPECT_EQ(picture.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(29, 19), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(30, 20), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(6, 6), qRgb(255, 255, 255));
    QImage copy(50, 50, QImage::Format_RGB32);
    copy.fill(qRgb(10, 20, 30));
    drawPath(copy, QPolygon({{0, 0}, {40, 0}}), false,
             {QColor(255, 0, 255), 1, Qt::SolidLine, PenMode::Copy});
    EXPECT_EQ(copy.pixel(40, 0), qRgb(255, 0, 255));
    EXPECT_EQ(copy.pixel(20, 1), qRgb(10, 20, 30));
}

TEST(Fills, RectangleIsTheSameWhicheverWayDragged) {
    QImage a(40, 40, QImage::Format_RGB32), b(40, 40, QImage::Format_RGB32);
    a.fill(Qt::white);
    b.fill(Qt::white);
    fillRectangle(a, {5, 5}, {20, 30}, qRgb(0, 0, 0));
    fillRectangle(b, {20, 30}, {5, 5}, qRgb(0, 0, 0));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(a.pixel(19, 29), qRgb(0, 0, 0));
    EXPECT_EQ(a.pixel(20, 29), qRgb(255, 255, 255));
    EXPECT_EQ(a.pixel(19, 30), qRgb(255, 255, 255));
}

TEST(Fills, BorderFillStaysInsideOrOutsideTheFigure) {
    const QRgb magenta = qRgb(255, 0, 255);
    QImage base = probePicture(120, 100);
    const QPolygon figure({{20, 20}, {90, 25}, {70, 80}, {25, 70}});
    drawPath(base, figure, true, {QColor(magenta), 1, Qt::SolidLine, PenMode::Copy});

    QImage inside = base;
    const qint64 filledInside = fillToBorder(inside, {50, 50}, magenta, qRgb(1, 2, 3));
    EXPECT_GT(filledInside, 1000);
    EXPECT_EQ(inside.pixel(50, 50), qRgb(1, 2, 3));
    EXPECT_EQ(inside.pixel(5, 5), base.pixel(5, 5)); // outside untouched
    EXPECT_EQ(inside.pixel(110, 90), base.pixel(110, 90));

    QImage outside = base;
    const qint64 filledOutside = fillToBorder(outside, {5, 5}, magenta, qRgb(1, 2, 3));
    EXPECT_EQ(
        filledInside + filledOutside + 0, qint64(120 * 100) - [&] {
            qint64 border = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 120; ++x)
                    border += base.pixel(x, y) == magenta;
            return border;
        }());
    EXPECT_EQ(outside.pixel(110, 90), qRgb(1, 2, 3));
    EXPECT_EQ(outside.pixel(50, 50), base.pixel(50, 50)); // the figure keeps its content
    // A press on the border itself fills nothing.
    QImage onBorder = base;
    EXPECT_EQ(fillToBorder(onBorder, figure[0], magenta, qRgb(1, 2, 3)), 0);
    EXPECT_EQ(onBorder, base);
}

class PictureFiles : public ProgramFolderFixture {};

TEST_F(PictureFiles, FirstFreeNumberIsChosen) {
    QDir(folder()).mkpath("Plans");
    writeFile("Plans/Job-TabImage-1.jpg", "x");
    writeFile("Plans/Job-TabImage-3.jpg", "x");
    EXPECT_EQ(firstFreePlanPictureName("Plans\\", "Job"), "Plans\\Job-TabImage-2.jpg");
    EXPECT_EQ(firstFreePlanPictureName("Plans\\", "Other"), "Plans\\Other-TabImage-1.jpg");
}

// A project name that holds folder separators or a way up stays in the plan image folder: the
// picture's file has no separator, so the plan row that keeps the name after the last "\" finds
// it again after a reopen.
TEST_F(PictureFiles, AProjectNameNeverLeadsOutOfThePictureFolder) {
    const struct {
        QString project;
        QString picture;
    } cases[] = {
        {"..\\..\\Up2", "....Up2-TabImage-1.jpg"},
        {"../../Up2", "....Up2-TabImage-1.jpg"},
        {"Job/Shed\\Barn", "JobShedBarn-TabImage-1.jpg"},
        {"C:\\Jobs", "CJobs-TabImage-1.jpg"},
        {"Two\nLines\t", "Two Lines -TabImage-1.jpg"},
        {"Caf\u00e9 \u2013 plan", "Caf\u00e9 \u2013 plan-TabImage-1.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project.toStdString());
        const QString name = firstFreePlanPictureName("Plans\\", c.project);
        EXPECT_EQ(name, "Plans\\" + c.picture);
        EXPECT_EQ(extractFileName(name), c.picture);
    }
}

TEST_F(PictureFiles, PicturesAreReadByContentAndFailuresSayWhy) {
    const QImage picture = probePicture(30, 20);
    ASSERT_TRUE(picture.save(pathOf("shot.jpg"), "PNG")); // a PNG under a JPEG name
    QString error;
    EXPECT_EQ(loadPicture("shot.jpg", &error).size(), QSize(30, 20));
    writeFile("broken.png", "not a picture at all");
    EXPECT_TRUE(loadPicture("broken.png", &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(loadPicture("missing.png", &error).isNull());
    // A picture larger than a plan can show is refused on its header, before it is decoded: a PNG
    // signature and header chunk of 20000 x 20000 pixels (the BMP reader would refuse it itself).
    writeFile("huge.png", QByteArray::fromHex("89504e470d0a1a0a"
                                              "0000000d4948445200004e2000004e2008020000006c12d16e"
                                              "0000000049444154"
                                              "35af061e"
                                              "0000000049454e44ae426082"));
    error.clear();
    EXPECT_TRUE(loadPicture("huge.png", &error).isNull());
    EXPECT_EQ(error, "too large for a plan: 20000 x 20000 pixels") << error.toStdString();
    // A named pipe chosen as a picture is refused at once, with a reason the message can show.
    const NamedPipe pipe(pathOf("pipe.png"));
    ASSERT_TRUE(pipe.made());
    error.clear();
    EXPECT_TRUE(loadPicture("pipe.png", &error).isNull());
    EXPECT_EQ(error, "not a regular file");
}

// The plan readers take a picture past Qt's default allocation limit for their own read only:
// afterwards a reader without a limit of its own (a tip graphic, a logo, a glyph) still refuses a
// file whose picture is past the default, as a hostile file claiming gigabytes would be.
TEST_F(PictureFiles, APlanPictureReadLeavesOtherReadersAtTheDefaultLimit) {
    const int limitMB = QImageReader::allocationLimit();
    ASSERT_GT(limitMB, 0);
    // One grey byte a pixel, 16 MB past the limit; the file itself is small.
    const int side = int(std::sqrt((limitMB + 16) * 1024.0 * 1024.0));
    {
        QImage big(side, side, QImage::Format_Grayscale8);
        big.fill(0x80);
        ASSERT_TRUE(big.save(pathOf("big.png"), "PNG"));
    }
    EXPECT_EQ(loadPlanPicture("big.png").image.size(), QSize(side, side));
    EXPECT_EQ(probePlanPicture("big.png").status, PlanPictureLoad::Status::Ok);
    EXPECT_EQ(loadPicture("big.png").size(), QSize(side, side));
    EXPECT_EQ(QImageReader::allocationLimit(), limitMB);
    const ExpectQtWarning refused("exceeds the current allocation limit");
    QImageReader other(pathOf("big.png"));
    EXPECT_TRUE(other.read().isNull());
}

TEST_F(PictureFiles, JpegAndBitmapFilesAreWrittenWhole) {
    const QImage picture = probePicture(64, 48);
    QString error;
    ASSERT_TRUE(saveJpeg(picture, "Plans\\a.jpg", 90, &error)) << error.toStdString();
    const QByteArray jpeg = readFile("Plans/a.jpg");
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    EXPECT_EQ(loadPicture("Plans\\a.jpg").size(), QSize(64, 48));
    ASSERT_TRUE(saveBitmap(picture, "Work\\b.bmp", &error));
    EXPECT_TRUE(readFile("Work/b.bmp").startsWith("BM"));
    EXPECT_EQ(loadPicture("Work\\b.bmp").convertToFormat(QImage::Format_RGB32), picture);
    // A folder that cannot be made is an error, not a success.
    writeFile("blocked", "a file where a folder should be");
    EXPECT_FALSE(saveJpeg(picture, "blocked\\c.jpg", 90, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
