// The icon designer's pixel rules with no window: turning and mirroring, the design space and
// the pixel under a point, reading glyph files, the save names and when an old glyph may go.
#include "catalogue/catalogue_tables.h"
#include "catalogue/icon_design.h"
#include "support/picture_bytes.h"
#include "support/program_folder_fixture.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A glyph whose every pixel has its own colour, so any misplaced pixel shows.
QImage numberedIcon(int size) {
    // Two QImages are equal only when their formats match too, so the whole-image comparisons
    // below also hold the transforms to RGB32.
    QImage icon(size, size, QImage::Format_RGB32);
    // Red carries the column and green the row. At the largest size used, 25, both peak at 240 and
    // stay within a byte, so no two pixels match; pixel (3, 1) is (30, 10, 24).
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            icon.setPixel(x, y, qRgb(x * 10, y * 10, (x * 7 + y * 3) % 256));
    return icon;
}

} // namespace

TEST(IconDesign, FourTurnsAndTwoMirrorsOfEachKindLeaveThePixels) {
    struct Case {
        const char* name;
        IconTransform transform;
        int times;
    };
    const Case cases[] = {{"rotate", IconTransform::Rotate90, 4},
                          {"flip horizontally", IconTransform::FlipHorizontal, 2},
                          {"flip vertically", IconTransform::FlipVertical, 2}};
    // One even edge and one odd: mirrored at 16, columns 7 and 8 change places, while at 25 column
    // 12 stays where it is.
    for (int size : {16, 25}) {
        const QImage icon = numberedIcon(size);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size));
            QImage turned = icon;
            for (int i = 0; i < c.times; ++i) {
                turned = transformedIcon(turned, c.transform);
                // A transform that returned its input untouched would pass the round trip, so the
                // first step is compared as well.
                if (i == 0) {
                    EXPECT_NE(turned, icon); // one step alone does change the glyph
                }
            }
            EXPECT_EQ(turned.size(), icon.size());
            EXPECT_EQ(turned, icon);
        }
    }
}

// Round trips cannot tell clockwise from anticlockwise, nor one mirror from the other. Following
// single pixels through one step fixes the direction.
TEST(IconDesign, OneTurnIsClockwiseAndMirrorsSwapTheirSide) {
    const QImage icon = numberedIcon(16);
    const QImage turned = transformedIcon(icon, IconTransform::Rotate90);
    const QImage acrossX = transformedIcon(icon, IconTransform::FlipHorizontal);
    const QImage acrossY = transformedIcon(icon, IconTransform::FlipVertical);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // A clockwise turn sends (x, y) to (15 - y, x). ASSERT ends the test at the first
            // misplaced pixel, which the message names, instead of reporting up to 256 of them.
            ASSERT_EQ(turned.pixel(15 - y, x), icon.pixel(x, y)) << x << "," << y;
            ASSERT_EQ(acrossX.pixel(15 - x, y), icon.pixel(x, y)) << x << "," << y;
            ASSERT_EQ(acrossY.pixel(x, 15 - y), icon.pixel(x, y)) << x << "," << y;
        }
    }
    // The top-left corner goes to the top-right, the top-right to the bottom-right.
    EXPECT_EQ(turned.pixel(15, 0), icon.pixel(0, 0));
    EXPECT_EQ(turned.pixel(15, 15), icon.pixel(15, 0));
    // A point off the corners and diagonals: an anticlockwise turn would put (3, 1) at (1, 12)
    // instead.
    EXPECT_EQ(turned.pixel(14, 3), icon.pixel(3, 1));
}

TEST(IconDesign, ThePixelUnderAPointStaysInsideTheGlyph) {
    struct Case {
        const char* name;
        int size;
        QPoint point;
        QPoint pixel;
    };
    // The design space is 400 points wide at both sizes, so x 24 is still in column 0 of a
    // 16-pixel glyph and x 25 starts column 1. Points outside go to the nearest edge pixel on each
    // axis separately: (450, 200) gives column 15 but row 200 / 25 = 8. Integer division turns -5
    // into 0 by itself, but -100 / 25 is -4 and needs the clamp.
    const Case cases[] = {
        {"first cell", 16, {0, 0}, {0, 0}},
        {"last point of the first cell", 16, {24, 24}, {0, 0}},
        {"second cell", 16, {25, 0}, {1, 0}},
        {"bottom-right corner", 16, {399, 399}, {15, 15}},
        {"left of and above", 16, {-5, -100}, {0, 0}},
        {"far right", 16, {450, 200}, {15, 8}},
        {"just past the edge", 16, {400, 400}, {15, 15}},
        {"large glyph second cell", 25, {16, 0}, {1, 0}},
        {"large glyph corner", 25, {399, 399}, {24, 24}},
        {"large glyph outside", 25, {1000, -1}, {24, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(iconPixelAt(c.point, c.size), c.pixel);
    }
    // Cell size times glyph size has to stay 400 for both sizes, 16 x 25 and 25 x 16, or the cells
    // would not fill the design space exactly.
    EXPECT_EQ(iconCellSize(16), 25);
    EXPECT_EQ(iconCellSize(25), 16);
    EXPECT_EQ(iconSizeForItem(0), 16);
    EXPECT_EQ(iconSizeForItem(1), 25);
}

TEST(IconDesign, TheDesignSpaceDrawsEachPixelAsItsCell) {
    QImage icon = filledIcon(16, Qt::white);
    icon.setPixel(3, 2, qRgb(255, 0, 0));
    const QImage design = designSpaceImage(icon);
    ASSERT_EQ(design.size(), QSize(400, 400));
    const QRgb red = qRgb(255, 0, 0);
    // Pixel (3, 2) covers x 75 to 99 and y 50 to 74. Two opposite corners of that cell are
    // checked, then a point just left, right and below it.
    EXPECT_EQ(design.pixel(75, 50), red);
    EXPECT_EQ(design.pixel(99, 74), red);
    EXPECT_NE(design.pixel(74, 50), red);
    EXPECT_NE(design.pixel(100, 74), red);
    EXPECT_NE(design.pixel(75, 75), red);

    // The other cell size, at the right edge: pixel (24, 3) starts at (384, 48), and the point
    // read is the last column of its top row.
    const QImage large = designSpaceImage(numberedIcon(25));
    EXPECT_EQ(large.pixel(16 * 24 + 15, 16 * 3), numberedIcon(25).pixel(24, 3));
}

TEST(IconDesign, SaveNamesLoseTheirPointsAndCannotLeaveTheFolder) {
    // A file's save name drops the folder, with either slash, and everything from the first point
    // on. Trimming a typed name removes only the points themselves, so the same "Arrow.old"
    // becomes "Arrowold" there.
    EXPECT_EQ(iconSaveNameOfFile("Components\\Arrow.old.bmp"), "Arrow");
    EXPECT_EQ(iconSaveNameOfFile("Components/Switch.bmp"), "Switch");
    EXPECT_EQ(iconSaveNameOfFile("No Point"), "No Point");
    EXPECT_EQ(trimmedIconSaveName("  Arrow.old "), "Arrowold");

    struct Case {
        const char* name;
        QString typed;
        QString description;
        QString saved;
    };
    // Points and slashes are dropped rather than followed as a path, so "../sub/name" becomes
    // "subname" and keeps both parts. The description steps in only when nothing is left of the
    // typed name, and is cleaned the same way. The result can still be empty, so a caller has to
    // handle that.
    const Case cases[] = {
        {"typed name kept", "Garden Light", "Anything", "Garden Light"},
        {"climbing out", "..\\..\\Escape", "Anything", "Escape"},
        {"into a subfolder", "../sub/name", "Anything", "subname"},
        {"absolute", "/tmp/x", "Anything", "tmpx"},
        {"empty takes the description", "", "Socket, double.", "Socket double"},
        {"only illegal characters take the description", "\\/:", "Fan", "Fan"},
        {"nothing at all", " ", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(systemIconSaveName(c.typed, c.description), c.saved);
    }
}

// Glyphs are written through pathOf and read back by relative name, so both must lead to the
// folder this fixture provides.
class IconFiles : public ProgramFolderFixture {};

TEST_F(IconFiles, OnlyGlyphsOfTheTwoSizesAreRead) {
    struct Case {
        const char* name;
        QSize size;
        IconFileRead::Status status;
    };
    // Both sides must match one allowed size: 16x25 is refused although each of its sides is
    // allowed on its own.
    const Case cases[] = {{"16x16", {16, 16}, IconFileRead::Status::Read},
                          {"25x25", {25, 25}, IconFileRead::Status::Read},
                          {"24x24", {24, 24}, IconFileRead::Status::WrongSize},
                          {"6x16", {6, 16}, IconFileRead::Status::WrongSize},
                          {"16x25", {16, 25}, IconFileRead::Status::WrongSize}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(c.size, QImage::Format_RGB32);
        // A QImage built from a size starts with undefined pixels, so the colour check below needs
        // this fill.
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(pathOf(QString(c.name) + ".bmp"), "BMP"));
        const IconFileRead read = readIconFile(QString(c.name) + ".bmp");
        EXPECT_EQ(read.status, c.status);
        if (c.status == IconFileRead::Status::Read) {
            EXPECT_EQ(read.icon.size(), c.size);
            EXPECT_EQ(read.icon.pixel(0, 0), qRgb(0, 0, 255));
        }
    }
    EXPECT_EQ(readIconFile("Missing.bmp").status, IconFileRead::Status::Missing);
    ASSERT_TRUE(writeFile("Broken.bmp", "BM not a picture"));
    // A file that exists but cannot be decoded shares the status of a wrong size; only an absent
    // file is reported as Missing.
    EXPECT_EQ(readIconFile("Broken.bmp").status, IconFileRead::Status::WrongSize);

    // A bitmap stored top down gives its height negative: a glyph so stored reads, and a few
    // bytes claiming a huge one (4109 x 50944 pixels) are refused without being decoded (the
    // decoder would warn that the picture is past its allocation limit).
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::blue);
    // The first 54 bytes are the two bitmap headers, 14 and 40 bytes long; the pixels are appended
    // after them.
    QByteArray topDown = hollowBitmap(16, -16).left(54);
    // Bitmap pixels are stored blue first. A row takes 16 x 3 = 48 bytes, already a multiple of
    // four, so it needs no padding. The explicit length keeps the zero bytes, which would
    // otherwise end the string.
    for (int pixel = 0; pixel < 16 * 16; ++pixel)
        topDown += QByteArray("\xff\x00\x00", 3);
    ASSERT_TRUE(writeFile("TopDown.bmp", topDown));
    const IconFileRead read = readIconFile("TopDown.bmp");
    EXPECT_EQ(read.status, IconFileRead::Status::Read);
    EXPECT_EQ(read.icon, glyph);
    ASSERT_TRUE(writeFile("Huge.bmp", hollowBitmap(4109, -50944)));
    EXPECT_EQ(readIconFile("Huge.bmp").status, IconFileRead::Status::WrongSize);
    // Read by what it holds, not by its name: taken for a GIF it would claim a huge screen.
    ASSERT_TRUE(writeFile("Commas.gif", QByteArray("\xff") + QByteArray(51, ',')));
    EXPECT_EQ(readIconFile("Commas.gif").status, IconFileRead::Status::WrongSize);
}

TEST(IconDesign, AnOldGlyphGoesOnlyWhenNoOtherTypeShowsIt) {
    ProjectDataFixture data;
    VirtualTable& t = *data.vtComponents;
    // Types 1 and 2 share a file, 3 has its own, 4 and 5 name the default image in different
    // letters, and 6 has none.
    const std::pair<int, QString> rows[] = {{1, "Shared.bmp"},
                                            {2, "Shared.bmp"},
                                            {3, "Own.bmp"},
                                            {4, DefaultComponentImageFile},
                                            {5, "default component image.BMP"},
                                            {6, ""}};
    for (const auto& [type, glyph] : rows)
        test_rows::add(t, test_rows::Type{.ComponentTypeID = type, .GlyphImageFile = glyph});
    struct Case {
        const char* name;
        int type;
        QString newGlyph;
        bool removable;
    };
    // Only the first case may remove the file. In the last, "OWN.bmp" and "Own.bmp" are one file
    // where the file system ignores case, so removing the old glyph would delete the picture just
    // saved.
    const Case cases[] = {{"own glyph", 3, "Fresh.bmp", true},
                          {"shared glyph", 1, "Fresh.bmp", false},
                          {"default image", 4, "Fresh.bmp", false},
                          {"default image in other letters", 5, "Fresh.bmp", false},
                          {"no glyph", 6, "Fresh.bmp", false},
                          {"the new file in other letters", 3, "OWN.bmp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old glyph is read from the current row, so the table has to stand on the type before
        // the call.
        ASSERT_TRUE(t.locate("ComponentTypeID", c.type));
        EXPECT_EQ(oldGlyphRemovable(t, t.asString("GlyphImageFile"), c.newGlyph), c.removable);
        // Looking for other types that show the glyph must leave the table on the row it started
        // from, or a caller's next edit would reach another type.
        EXPECT_EQ(t.asInteger("ComponentTypeID"), c.type);
    }
}
