// The line tool's sample as pure drawing: routes, the picture fit, the memo words, and pixels of
// the band for the kinds whose sample differs from the plan's drawing.
#include "cabling/line_renderer.h"
#include "cabling/line_sample.h"
#include "cabling_support.h"
#include "common/colours.h"
#include "support/program_folder_fixture.h"

#include <QFontMetrics>

namespace {

const QPoint A = LineSampleEndA;
const QPoint B = LineSampleEndB;

QColor face() {
    return colorFromStored(StoredColor::BtnFace);
}

// Pixels of the band that are not the face colour.
int inkOf(const QImage& band, QRect rect = QRect(QPoint(0, 0), LineSampleBand)) {
    return countOther(band, rect, face());
}

QRect inkBounds(const QImage& band, QColor colour) {
    QRect bounds;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            if (band.pixelColor(x, y).rgb() == colour.rgb())
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

LineSampleResult draw(const LineSampleSettings& s) {
    Qt::PenStyle style = Qt::SolidLine;
    PictureCache pictures;
    return drawLineSample(s, style, pictures);
}

} // namespace

TEST(LineSampleRoute, EachKindHasItsStrokes) {
    const int mx = (A.x() + B.x()) / 2;
    const int my = (A.y() + B.y()) / 2;
    const QPolygon direct({A, B});
    const QVector<QPolygon> box{QPolygon({A, QPoint(A.x(), B.y()), B}),
                                QPolygon({A, QPoint(B.x(), A.y()), B})};
    const struct {
        const char* name;
        int kind;
        QVector<QPolygon> strokes;
    } cases[] = {
        {"corner horizontal then vertical", 0, {QPolygon({A, QPoint(B.x(), A.y()), B})}},
        {"corner vertical then horizontal", 1, {QPolygon({A, QPoint(A.x(), B.y()), B})}},
        {"direct", 2, {direct}},
        {"dog-leg horizontal, vertical, horizontal",
         3,
         {QPolygon({A, QPoint(mx, A.y()), QPoint(mx, B.y()), B})}},
        {"dog-leg vertical, horizontal, vertical",
         4,
         {QPolygon({A, QPoint(A.x(), my), QPoint(B.x(), my), B})}},
        {"rectangle", 5, box},
        {"rectangle with text", 6, box},
        {"connection curve draws no route", 7, {}},
        {"image", 8, box},
        {"rectangle with memo", 9, box},
        {"cable path", 10, {direct}},  // a single straight line, no sideways offset
        {"component label", 11, box},  // a rectangle, where the plan draws only the leader line
        {"plan measurement", 12, box}, // always the rectangle, never the straight form
        {"unknown kind", 13, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lineSampleRoute(c.kind, A, B), c.strokes) << c.kind;
    }
}

TEST(LineSamplePicture, KeepsThePictureShape) {
    // The band's box is 146 x 47.
    const struct {
        const char* name;
        QSize picture;
        QRect box;
    } cases[] = {
        {"wide picture", QSize(200, 50), QRect(QPoint(56, 16), QPoint(201, 51))}, // wide: shortened
        {"tall picture", QSize(50, 100), QRect(QPoint(56, 16), QPoint(78, 61))},  // tall: narrowed
        {"picture of the box's shape", QSize(146, 47),
         QRect(QPoint(56, 16), QPoint(201, 62))}, // same shape: the whole box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fittedSamplePicture(A, B, c.picture), c.box) << c.picture.width();
    }
}

TEST(LineSampleMemo, FirstTwoWordsAndDots) {
    EXPECT_EQ(memoSampleText("? Text ?"), "? Text ...");
    EXPECT_EQ(memoSampleText("Main switch board room"), "Main switch ...");
    EXPECT_EQ(memoSampleText("Kitchen"), "Kitchen  ...");
    EXPECT_EQ(memoSampleText(""), "  ...");
}

TEST(LineSampleDrawing, WidthZeroDrawsNoRouteButStillTheCurveAndTexts) {
    LineSampleSettings s;
    s.colour = int(StoredColor::Red);
    for (int kind : {0, 1, 2, 3, 4, 5, 10}) {
        s.kind = kind;
        s.width = 0;
        EXPECT_EQ(inkOf(draw(s).band), 0) << kind;
        s.width = 1;
        EXPECT_GT(inkOf(draw(s).band), 100) << kind;
    }
    s.width = 0;
    s.kind = 7;
    const QImage curve = draw(s).band;
    // One pixel wide from end to end.
    const QRect bounds = inkBounds(curve, Qt::red);
    EXPECT_EQ(bounds.left(), A.x());
    EXPECT_GE(bounds.right(), B.x() - 1); // a stroke leaves out its last pixel
    EXPECT_EQ(rowsWithColour(curve, 130, Qt::red).size(), 1);
    s.kind = 12;
    EXPECT_GT(countColour(draw(s).band, QRect(QPoint(0, 0), LineSampleBand), Qt::red), 20);
}

TEST(LineSampleDrawing, RectangleTextIsOneLineCentredWithItsSemicolon) {
    LineSampleSettings s;
    s.kind = 6;
    s.width = 0;
    s.colour = int(StoredColor::Blue);
    s.text = "Kitchen;Lounge";
    const QRect bounds = inkBounds(draw(s).band, Qt::blue);
    const QFont font = lineTextFont(s.fontName, s.fontSize);
    const int advance = QFontMetrics(font).horizontalAdvance(s.text);
    // The whole text on one line: as wide as the text, one line high, about the centre.
    EXPECT_NEAR(bounds.width(), advance, 4);
    EXPECT_LE(bounds.height(), QFontMetrics(font).height());
    EXPECT_NEAR(bounds.center().x(), (A.x() + B.x()) / 2, 3);
}

TEST(LineSampleDrawing, StyleOutsideTheListKeepsThePreviousOne) {
    LineSampleSettings s;
    s.kind = 2;
    s.width = 1;
    Qt::PenStyle style = Qt::SolidLine;
    PictureCache pictures;
    s.style = 2;
    const QImage dotted = drawLineSample(s, style, pictures).band;
    EXPECT_EQ(style, Qt::DotLine);
    s.style = 9;
    EXPECT_EQ(drawLineSample(s, style, pictures).band, dotted);
    s.style = 0;
    EXPECT_NE(drawLineSample(s, style, pictures).band, dotted);
}

class LineSamplePictureFile : public ProgramFolderFixture {};

TEST_F(LineSamplePictureFile, PictureIsStretchedIntoItsBoxOrMissingIsSaid) {
    QImage picture(200, 50, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(pathOf("wide.png")));
    LineSampleSettings s;
    s.kind = 8;
    s.width = 0;
    s.text = "wide.png";
    const LineSampleResult drawn = draw(s);
    EXPECT_EQ(drawn.picture, QSize(200, 50));
    EXPECT_EQ(inkBounds(drawn.band, Qt::green), QRect(QPoint(56, 16), QPoint(201, 51)));

    s.text = "missing.png";
    const LineSampleResult missing = draw(s);
    EXPECT_FALSE(missing.picture.isValid());
    const QRect said = inkBounds(missing.band, Qt::red);
    EXPECT_FALSE(said.isEmpty()); // "SELECT IMAGE" in red about the centre
    EXPECT_NEAR(said.center().x(), (A.x() + B.x()) / 2, 3);
}
