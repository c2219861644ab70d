// Drawing prepared pages: where texts, rectangles, lines and pictures land in the pixels.
#include "report_fixture.h"

#include "platform/report/report_painter.h"

#include <gtest/gtest.h>

namespace {

constexpr int dpi = 200;
// The result stays fractional: 10 mm is 78.74 pixels. Callers truncate it when they need a pixel
// index.
double px(double mm) {
    return mm * dpi / 25.4;
}

// The first and last columns of dark pixels in a row band of the picture (-1 when none).
std::pair<int, int> inkColumns(const QImage& image, int top, int bottom) {
    // The bottom row is excluded. Rows are scanned one after another, so a later row can still
    // move the first column further left.
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0 || x < first)
                    first = x;
                last = qMax(last, x);
            }
    return {first, last};
}

// Each text gets an area from 20 to 120 mm across and 6 mm high; the alignment checks rely on
// these edges and on the middle at 70 mm.
DisplayItem textItem(const QString& text, double top, TextAlign align) {
    DisplayItem item;
    item.kind = DisplayItem::Kind::Text;
    item.rect = QRectF(20, top, 100, 6);
    item.text = text;
    item.align = align;
    return item;
}

} // namespace

TEST(ReportPainterTest, TextsAreAlignedInTheirArea) {
    DisplayPage page{QSizeF(210, 297), {}};
    page.items << textItem("Left", 10, TextAlign::Left) << textItem("Right", 20, TextAlign::Right)
               << textItem("Centre", 30, TextAlign::Center)
               << textItem("Spread out over the whole width", 40, TextAlign::Justify);
    const QImage image = renderPageImage(page, dpi);
    ASSERT_EQ(image.size(), QSize(1654, 2339));
    const double left = px(20), right = px(120), centre = px(70);
    // The areas start 10 mm apart and are 6 mm high, so each band contains the ink of one text.
    const auto l = inkColumns(image, int(px(10)), int(px(16)));
    // The tolerance of 1 mm, about 8 pixels, allows for the blank space that glyphs have at their
    // sides.
    EXPECT_NEAR(l.first, left, px(1));
    EXPECT_LT(l.second, centre);
    const auto r = inkColumns(image, int(px(20)), int(px(26)));
    EXPECT_NEAR(r.second, right, px(1));
    EXPECT_GT(r.first, centre);
    const auto c = inkColumns(image, int(px(30)), int(px(36)));
    // Centring is judged by the midpoint of the ink, so the width of the font in use does not
    // matter.
    EXPECT_NEAR((c.first + c.second) / 2.0, centre, px(1));
    const auto j = inkColumns(image, int(px(40)), int(px(46)));
    EXPECT_NEAR(j.first, left, px(1));
    // Reaching the right edge as well as the left is what tells justified text from left-aligned
    // text.
    EXPECT_NEAR(j.second, right, px(1));
}

TEST(ReportPainterTest, ShapesLinesAndPicturesFillTheirAreas) {
    DisplayPage page{QSizeF(297, 210), {}};
    DisplayItem bar;
    bar.kind = DisplayItem::Kind::Rect;
    bar.rect = QRectF(10, 10, 50, 10);
    bar.fill = QColor(200, 200, 200);
    DisplayItem line;
    line.kind = DisplayItem::Kind::Line;
    // For a line the rectangle carries the two end points, so a horizontal line has a height of
    // zero.
    line.rect = QRectF(QPointF(10, 50), QPointF(200, 50));
    line.penWidth = 1;
    DisplayItem picture;
    picture.kind = DisplayItem::Kind::Picture;
    picture.rect = QRectF(100, 100, 80, 40);
    picture.image = loadReportPicture(reportFixture("logo.png")).image; // red | blue
    DisplayItem fitted = picture;
    fitted.rect = QRectF(200, 100, 80, 80);
    fitted.keepAspect = true;
    page.items << bar << line << picture << fitted;
    const QImage image = renderPageImage(page, dpi);
    ASSERT_EQ(image.size(), QSize(2339, 1654));
    EXPECT_EQ(QColor(image.pixel(px(30), px(15))), QColor(200, 200, 200));
    EXPECT_EQ(QColor(image.pixel(px(70), px(15))), QColor(Qt::white));
    // The 1 mm pen is centred on y = 50 mm and covers 49.5 to 50.5 mm, so the row at 50 is dark
    // and the one at 52 is blank.
    EXPECT_LT(qGray(image.pixel(px(100), px(50))), 60);
    EXPECT_EQ(QColor(image.pixel(px(100), px(52))), QColor(Qt::white));
    // Stretched over its area: red on the left half, blue on the right half.
    EXPECT_GT(qRed(image.pixel(px(110), px(130))), 200);
    // The picture spans 100 to 180 mm, so its colours meet at 140 mm; the samples at 110 and 170
    // mm lie well inside each half.
    EXPECT_GT(qBlue(image.pixel(px(170), px(130))), 200);
    // Fitted with its shape kept: 80 x 40 mm centred in the 80 x 80 area.
    EXPECT_EQ(QColor(image.pixel(px(240), px(110))), QColor(Qt::white));
    // The fitted picture covers 120 to 160 mm in height, so y = 110 above is in the empty margin,
    // while (210, 140) falls in its red left half.
    EXPECT_GT(qRed(image.pixel(px(210), px(140))), 200);
}
