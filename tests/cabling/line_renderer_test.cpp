// The line renderer on offscreen images: routes, outlines, texts, measurements, pictures, memo
// boxes, the walk over the rows and the export frame.
#include "cabling/connection_curve.h"
#include "cabling/line_renderer.h"
#include "cabling_support.h"
#include "common/colours.h"
#include "support/program_folder_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QThread>
#include <functional>
#include <limits>
#include <optional>
#include <sys/resource.h>

namespace {

const QColor black(0, 0, 0);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor grey(200, 200, 200);

class Render : public ProgramFolderFixture {
protected:
    TestLine line(int kind, QPoint a, QPoint b) {
        TestLine l;
        l.firstTag = nextTag;
        nextTag += 2;
        l.kind = kind;
        l.a = a;
        l.b = b;
        return l;
    }
    void add(const TestLine& l) { appendLine(lines, l); }

    QImage render(QColor background = Qt::white, QPoint origin = QPoint(),
                  Qt::PenStyle startStyle = Qt::SolidLine) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        result = LineRenderer(measure, pictures)
                     .paint(painter, PlanLines::read(lines, 1), origin, startStyle);
        return image;
    }

    bool isBlack(const QImage& image, int x, int y) const {
        return image.pixelColor(x, y).rgb() == black.rgb();
    }

    ProjectDataFixture data;
    VirtualTable& lines = *data.vtPlacedLines;
    FixedTextMeasure measure;
    PictureCache pictures;
    LinePaintResult result;
    int nextTag = 1000000;
};

struct RouteCase {
    const char* name;
    int kind;
    std::vector<QPoint> inked;
    std::vector<QPoint> blank;
};

TEST_F(Render, RoutesOfEveryLineKind) {
    // A = (20, 20), B = (120, 80); halves are (70, 50).
    const RouteCase cases[] = {
        {"corner horizontal then vertical", 0, {{70, 20}, {120, 50}}, {{20, 50}, {70, 80}}},
        {"corner vertical then horizontal", 1, {{20, 50}, {70, 80}}, {{70, 20}, {120, 50}}},
        {"direct", 2, {{70, 50}}, {{70, 20}, {20, 50}}},
        {"dog-leg horizontal, vertical, horizontal",
         3,
         {{45, 20}, {70, 50}, {95, 80}},
         {{20, 50}, {120, 50}}},
        {"dog-leg vertical, horizontal, vertical",
         4,
         {{20, 35}, {70, 50}, {120, 65}},
         {{70, 20}, {70, 80}}},
        {"rectangle", 5, {{70, 20}, {120, 50}, {20, 50}, {70, 80}}, {{70, 50}}},
        {"component label", 11, {{70, 50}}, {{70, 20}}},
        {"an unknown kind draws nothing", 13, {}, {{70, 20}, {20, 50}, {70, 50}}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        lines.emptyTable();
        add(line(c.kind, QPoint(20, 20), QPoint(120, 80)));
        const QImage image = render();
        for (const QPoint& p : c.inked)
            EXPECT_TRUE(isBlack(image, p.x(), p.y()))
                << "kind " << c.kind << " at " << p.x() << "," << p.y();
        for (const QPoint& p : c.blank)
            EXPECT_FALSE(isBlack(image, p.x(), p.y()))
                << "kind " << c.kind << " at " << p.x() << "," << p.y();
    }
}

TEST_F(Render, PenWidthColourAndStyleComeFromTheFirstEnd) {
    TestLine wide = line(2, QPoint(20, 100), QPoint(380, 100));
    wide.width = 5;
    wide.colour = 0xFF0000; // stored BGR: blue
    add(wide);
    // The second end's pen fields play no part.
    lines.last();
    lines.edit();
    lines.setValue("LineColour", 0x0000FF);
    lines.post();
    const QImage image = render();
    EXPECT_EQ(rowsWithColour(image, 200, blue), QVector<int>({98, 99, 100, 101, 102}));
}

TEST_F(Render, DashStylesAndAnUnknownStyleKeepsThePreviousOne) {
    TestLine dashed = line(2, QPoint(0, 50), QPoint(399, 50));
    dashed.style = 1;
    add(dashed);
    TestLine unknown = line(2, QPoint(0, 150), QPoint(399, 150));
    unknown.style = 9;
    add(unknown);
    const QImage image = render();
    const int dashedInk = countColour(image, QRect(0, 50, 400, 1), black);
    EXPECT_GT(dashedInk, 150);
    EXPECT_LT(dashedInk, 350);
    EXPECT_EQ(countColour(image, QRect(0, 150, 400, 1), black), dashedInk);

    // With nothing drawn before, the unknown style takes the style it starts with.
    lines.emptyTable();
    add(unknown);
    EXPECT_EQ(countColour(render(), QRect(0, 150, 400, 1), black), 400);
    EXPECT_LT(countColour(render(Qt::white, QPoint(), Qt::DashLine), QRect(0, 150, 400, 1), black),
              350);
}

TEST_F(Render, DashesAreMeasuredInPenWidthsWithFlatEnds) {
    struct Case {
        const char* name;
        int style, width;
        QVector<int> pattern; // on, off, ... in pixels along the run
    };
    const Case cases[] = {
        {"dashed, width 1", 1, 1, {4, 2}},
        {"dashed, width 2", 1, 2, {8, 4}},
        {"dotted, width 3", 2, 3, {3, 6}},
        {"dash-dot, width 1", 3, 1, {4, 2, 1, 2}},
        {"dash-dot-dot, width 2", 4, 2, {8, 4, 2, 4, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn right or down from the first end, and left or up towards the plan's origin.
        for (bool upright : {false, true})
            for (bool back : {false, true}) {
                lines.emptyTable();
                const int start = back ? 290 : 10; // the first end, along the run
                const int end = back ? 10 : 290;
                TestLine l = upright ? line(2, QPoint(100, start), QPoint(100, end))
                                     : line(2, QPoint(start, 100), QPoint(end, 100));
                l.style = c.style;
                l.width = c.width;
                add(l);
                const QImage image = render();
                int along = 0;
                for (int part = 0; along < 200; part = (part + 1) % int(c.pattern.size())) {
                    for (int k = 0; k < c.pattern[part]; ++k, ++along) {
                        const int at = back ? start - along : start + along;
                        const QPoint pixel = upright ? QPoint(100, at) : QPoint(at, 100);
                        ASSERT_EQ(isBlack(image, pixel.x(), pixel.y()), part % 2 == 0)
                            << "style " << c.style << " width " << c.width << " upright " << upright
                            << " back " << back << " at " << along;
                    }
                }
                // Across the run: the pen's width, centred.
                const int first = 100 - c.width / 2;
                for (int k = -1; k <= c.width; ++k) {
                    const QPoint at = upright ? QPoint(first + k, start) : QPoint(start, first + k);
                    EXPECT_EQ(isBlack(image, at.x(), at.y()), k >= 0 && k < c.width)
                        << "style " << c.style << " width " << c.width << " back " << back
                        << " across " << k;
                }
            }
    }
}

TEST_F(Render, DashPatternGoesOnRoundCornersAndSolidCornersAreClosed) {
    TestLine dashed = line(0, QPoint(10, 50), QPoint(14, 100)); // 4 pixels across, then down
    dashed.style = 1;
    add(dashed);
    TestLine wide = line(0, QPoint(200, 50), QPoint(300, 150));
    wide.width = 3;
    add(wide);
    const QImage image = render();
    for (int x = 10; x < 14; ++x)
        EXPECT_TRUE(isBlack(image, x, 50)) << x;
    // The dash ended at the corner: the run down starts with its gap.
    EXPECT_FALSE(isBlack(image, 14, 50));
    EXPECT_FALSE(isBlack(image, 14, 51));
    for (int y = 52; y < 56; ++y)
        EXPECT_TRUE(isBlack(image, 14, y)) << y;
    // A wide solid route: its outer corner and the caps at both ends are filled.
    EXPECT_TRUE(isBlack(image, 301, 49));
    EXPECT_TRUE(isBlack(image, 199, 49));
    EXPECT_TRUE(isBlack(image, 301, 151));
    EXPECT_FALSE(isBlack(image, 302, 49));
    EXPECT_FALSE(isBlack(image, 301, 152));
}

// A dashed run millions of pixels long paints in view exactly what a short run with the same
// start of its pattern paints, before and after a corner, without a rectangle per dash.
TEST_F(Render, FarDashedRunsPaintTheirVisibleDashesInPlace) {
    const int period = 18; // dash-dot at width 2: 8 on, 4 off, 2 on, 4 off
    const int far = period * 1000000;
    struct Case {
        const char* name;
        int kind;
        QPoint a, b;           // the long run
        QPoint shortA, shortB; // the same in view, short
    };
    const Case cases[] = {
        {"starts far to the left", 2, {10 - far, 100}, {390, 100}, {10, 100}, {390, 100}},
        {"ends far to the right", 2, {10, 100}, {10 + far, 100}, {10, 100}, {450, 100}},
        {"starts far above", 2, {200, 20 - far}, {200, 280}, {200, 20}, {200, 280}},
        {"far across, then down round a corner",
         0,
         {10 - far, 50},
         {200, 250},
         {10, 50},
         {200, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage images[2];
        for (int which = 0; which < 2; ++which) {
            lines.emptyTable();
            TestLine l = which == 0 ? line(c.kind, c.a, c.b) : line(c.kind, c.shortA, c.shortB);
            l.style = 3;
            l.width = 2;
            add(l);
            images[which] = render();
        }
        const QRect compared = c.a.y() < 0 ? QRect(0, 20, 400, 280) : QRect(10, 0, 390, 300);
        EXPECT_EQ(images[0].copy(compared), images[1].copy(compared));
        EXPECT_GT(countInk(images[0], compared), 0);
    }
}

TEST_F(Render, SlantedDashedLinesHaveGaps) {
    TestLine l = line(2, QPoint(10, 10), QPoint(290, 290));
    l.style = 1;
    l.width = 2;
    add(l);
    const QImage image = render();
    int onDiagonal = 0;
    for (int t = 20; t < 260; ++t)
        onDiagonal += isBlack(image, 10 + t, 10 + t);
    EXPECT_GT(onDiagonal, 100);
    EXPECT_LT(onDiagonal, 220);
}

TEST_F(Render, WidthZeroDrawsNoOutlineButKeepsTextsCurvesPicturesAndMemos) {
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(blue);
    ASSERT_TRUE(picture.save(pathOf("blue.png")));

    for (int kind : {0, 1, 2, 3, 4, 5, 10, 11}) {
        lines.emptyTable();
        TestLine l = line(kind, QPoint(20, 20), QPoint(120, 80));
        l.width = 0;
        add(l);
        const QImage image = render();
        EXPECT_EQ(countInk(image, QRect(0, 0, 400, 300)), 0) << "kind " << kind;
    }

    lines.emptyTable();
    TestLine text = line(6, QPoint(20, 20), QPoint(180, 120));
    text.width = 0;
    text.text = "Switch";
    add(text);
    TestLine curve = line(7, QPoint(200, 20), QPoint(380, 20));
    curve.width = 0;
    add(curve);
    TestLine image = line(8, QPoint(200, 100), QPoint(240, 140));
    image.width = 0;
    image.text = "blue.png";
    add(image);
    TestLine memo = line(9, QPoint(20, 200), QPoint(300, 290));
    memo.width = 0;
    memo.memo = "Note";
    add(memo);
    const QImage shown = render();
    EXPECT_EQ(countInk(shown, QRect(20, 20, 161, 1)), 0);               // no rectangle edge
    EXPECT_GT(countInk(shown, QRect(60, 55, 80, 30)), 0);               // the text
    EXPECT_GT(countInk(shown, QRect(200, 0, 181, 21)), 100);            // the curve
    EXPECT_EQ(countColour(shown, QRect(200, 100, 40, 40), blue), 1600); // the picture
    EXPECT_GT(countInk(shown, QRect(36, 216, 40, 16)), 0);              // the memo line
    EXPECT_EQ(countInk(shown, QRect(20, 200, 1, 60)), 0);               // no memo box edge
}

// A curve in a 1-pixel pen inks each of its points and nothing more than a pixel away from them,
// in the pen's colour over any background, whether painted once or from the picture kept of it:
// curves short and long, low and tall (many rows), drawn either way.
TEST_F(Render, ACurveInksItsPointsAndNothingAwayFromThem) {
    struct Case {
        const char* name;
        QPoint a, b;
    };
    const Case cases[] = {
        {"wide and low", QPoint(20, 40), QPoint(380, 70)},
        {"tall", QPoint(50, 10), QPoint(120, 290)},
        {"drawn up and to the left", QPoint(350, 280), QPoint(30, 20)},
        {"short and straight", QPoint(20, 150), QPoint(60, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.emptyTable();
        add(line(7, c.a, c.b));
        const QImage onWhite = render(Qt::white);
        const QImage onGrey = render(grey);
        const QPolygon curve = connectionCurve(c.a, c.b);
        ASSERT_GT(curve.size(), 30);
        QSet<QPair<int, int>> near; // the points and their neighbours
        for (const QPoint& p : curve)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    near.insert({p.x() + dx, p.y() + dy});
        for (const QPoint& p : curve) {
            ASSERT_TRUE(isBlack(onWhite, p.x(), p.y())) << p.x() << "," << p.y();
        }
        for (int y = 0; y < onWhite.height(); ++y)
            for (int x = 0; x < onWhite.width(); ++x) {
                const bool inked = isBlack(onWhite, x, y);
                if (inked) {
                    ASSERT_TRUE(near.contains({x, y})) << x << "," << y;
                } else {
                    ASSERT_EQ(onWhite.pixel(x, y), QColor(Qt::white).rgb()) << x << "," << y;
                }
                ASSERT_EQ(onGrey.pixel(x, y), inked ? black.rgb() : grey.rgb()) << x << "," << y;
            }
    }
}

// A curve whose ends are far apart (a hostile record) paints at once and keeps no picture of its
// whole span; the part on the page is still drawn.
TEST_F(Render, CurvesWithFarEndsPaintTheirVisiblePart) {
    constexpr int high = std::numeric_limits<int>::max();
    constexpr int low = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        QPoint a, b;
    };
    const Case cases[] = {{"10^9 apart", QPoint(20, 150), QPoint(1000000020, 150)},
                          {"integer limits", QPoint(low, low), QPoint(high, high)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.emptyTable();
        add(line(7, c.a, c.b));
        const QImage shown = render();
        if (c.a.x() >= 0) {
            EXPECT_GT(countInk(shown, QRect(20, 100, 380, 60)), 100);
        }
    }
}

TEST_F(Render, TextWithoutSemicolonSitsOnAWindowColouredBox) {
    TestLine l = line(6, QPoint(100, 100), QPoint(300, 200)); // centre (200, 150)
    l.width = 0;
    l.text = "ABCD"; // 32 x 16: hw 16, hh 8
    l.colour = 0x0000FF;
    add(l);
    const QImage image = render(grey);
    const QColor window = colorFromStored(StoredColor::Window);
    // The box covers (179, 137) to (220, 162) inclusive: five pixels beyond the text each side.
    for (const QPoint& p : {QPoint(179, 137), QPoint(220, 137), QPoint(179, 162), QPoint(220, 162)})
        EXPECT_EQ(image.pixelColor(p).rgb(), window.rgb()) << p.x() << "," << p.y();
    for (const QPoint& p : {QPoint(178, 150), QPoint(221, 150), QPoint(200, 136), QPoint(200, 163)})
        EXPECT_EQ(image.pixelColor(p).rgb(), grey.rgb()) << p.x() << "," << p.y();
    // The text is written in the line's colour from (184, 142).
    EXPECT_GT(countColour(image, QRect(184, 142, 40, 16), red), 0);
    EXPECT_EQ(countColour(image, QRect(150, 100, 33, 100), red), 0);
}

TEST_F(Render, TextWithSemicolonsShowsTwoLinesWithoutABox) {
    TestLine l = line(6, QPoint(100, 100), QPoint(300, 200)); // centre (200, 150)
    l.width = 0;
    l.text = "Aa;Bb;Cc";
    add(l);
    const QImage threeParts = render(grey);
    // No box: the background stays around the texts.
    EXPECT_LT(
        countColour(threeParts, QRect(180, 130, 60, 40), colorFromStored(StoredColor::Window)), 20);
    // Line 1 above the centre, line 2 below it, both from x = 200 - 8.
    EXPECT_GT(countOther(threeParts, QRect(192, 134, 30, 16), grey), 0);
    EXPECT_GT(countOther(threeParts, QRect(192, 150, 30, 16), grey), 0);
    EXPECT_EQ(countOther(threeParts, QRect(100, 100, 91, 100), grey), 0);
    // Anything after a second ";" is not shown.
    lines.emptyTable();
    l.text = "Aa;Bb";
    add(l);
    EXPECT_EQ(render(grey), threeParts);
}

TEST_F(Render, MeasurementIsAStraightLineOnlyForADistanceTemplate) {
    struct Case {
        const char* name;
        const char* firstText;
        bool straight;
    };
    const Case cases[] = {
        {"distance template", "Dist= D.Dm", true},
        {"distance template in lower case", "dist= d.dm", true},
        {"distance template in mixed case", "Dist= D.dm", true},
        {"distance template with an accented letter", "Dist\xC3\xA9= D.Dm", true},
        // The fl ligature upper-cases to "FL", so its "l.L" reads as a length.
        {"ligature that upper-cases to a length", "Dist= D.Dm \xEF\xAC\x82.L", false},
        {"several values", "Width= W.Wm Length= L.Lm ;Dist= D.Dm Area= A.Asqm", false},
        {"distance and area", "Dist= D.Dm Area= A.A", false},
        {"length only", "Length= L.Lm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.emptyTable();
        TestLine m = line(12, QPoint(20, 20), QPoint(220, 220));
        m.firstText = c.firstText;
        m.text = "Dist= 4.5m";
        add(m);
        const QImage image = render();
        EXPECT_EQ(isBlack(image, 20, 120), !c.straight) << c.firstText;       // the box's left edge
        EXPECT_EQ(isBlack(image, 50, 50), c.straight) << c.firstText;         // the diagonal
        EXPECT_GT(countInk(image, QRect(82, 112, 60, 16)), 0) << c.firstText; // the text
    }
    // The shown text is the second end's: the filled-in default template splits at ";".
    lines.emptyTable();
    TestLine m = line(12, QPoint(20, 20), QPoint(220, 220));
    m.firstText = "Width= W.Wm Length= L.Lm ;Dist= D.Dm Area= A.Asqm";
    m.text = "Width= 2.0m Length= 3.0m ;Dist= 3.6m Area= 6.0sqm";
    add(m);
    const QImage split = render();
    // Two left-aligned lines, the longer 25 characters: from x = 120 - 100, one line height over
    // the centre and from the centre down.
    EXPECT_GT(countInk(split, QRect(22, 104, 30, 16)), 0);
    EXPECT_GT(countInk(split, QRect(22, 120, 30, 16)), 0);
    EXPECT_EQ(countInk(split, QRect(22, 86, 30, 16)), 0);
}

class RenderPictures : public Render {
protected:
    void writePicture(const QString& name, int width, int height, QColor colour) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
        ASSERT_TRUE(writeFile(name, bytes));
    }
    TestLine imageItem(const QString& file, QPoint a, QPoint b) {
        TestLine l = line(8, a, b);
        l.width = 0;
        l.text = file;
        return l;
    }
    int imageTextInk(const QImage& image, QPoint centre) {
        return countColour(image, QRect(centre.x() - 40, centre.y() - 10, 80, 20), red);
    }
};

TEST_F(RenderPictures, PictureIsFittedToItsShapeFromTheFirstCorner) {
    writePicture("Pictures/Wide.png", 200, 100, blue);
    writePicture("Pictures/Tall.png", 50, 100, blue);
    writePicture("Pictures/Narrow.png", 3, 7, blue);
    struct Case {
        const char* name;
        const char* file;
        QPoint b;
        QRect drawn;
    };
    const Case cases[] = {
        {"wide picture", "Pictures\\Wide.png", QPoint(110, 110), QRect(10, 10, 100, 50)},
        {"tall picture", "Pictures\\Tall.png", QPoint(110, 110), QRect(10, 10, 50, 100)},
        {"name in another case, larger box", "pictures\\wide.PNG", QPoint(150, 300),
         QRect(10, 10, 140, 70)},
        // 100 * 3 / 7 rounds down to 42; the height then follows the new width, 42 * 7 / 3 = 98,
        // so the picture keeps its exact shape instead of being stretched by the rounding.
        {"inexact ratio", "Pictures\\Narrow.png", QPoint(110, 110), QRect(10, 10, 42, 98)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.emptyTable();
        add(imageItem(c.file, QPoint(10, 10), c.b));
        const QImage image = render();
        EXPECT_EQ(countColour(image, c.drawn, blue), c.drawn.width() * c.drawn.height()) << c.file;
        EXPECT_EQ(countColour(image, image.rect(), blue), c.drawn.width() * c.drawn.height())
            << c.file;
    }
    // The outline keeps the box as stored.
    lines.emptyTable();
    TestLine outlined = imageItem("Pictures\\Wide.png", QPoint(10, 10), QPoint(110, 110));
    outlined.width = 1;
    add(outlined);
    const QImage image = render();
    EXPECT_TRUE(isBlack(image, 10, 100));
    EXPECT_TRUE(isBlack(image, 110, 100));
    EXPECT_TRUE(isBlack(image, 60, 110));
}

TEST_F(RenderPictures, MissingUnreadableOrFlatPicturesShowTheImageText) {
    writePicture("Good.png", 40, 40, blue);
    ASSERT_TRUE(writeFile("Broken.png", "this is no picture"));
    add(imageItem("Missing.png", QPoint(10, 10), QPoint(110, 110)));
    add(imageItem("Broken.png", QPoint(150, 10), QPoint(250, 110)));
    add(imageItem("Good.png", QPoint(300, 10), QPoint(300, 110))); // no width
    add(imageItem("Good.png", QPoint(10, 200), QPoint(110, 200))); // no height
    add(imageItem("Good.png", QPoint(150, 150), QPoint(250, 250)));
    const QImage image = render();
    EXPECT_GT(imageTextInk(image, QPoint(60, 60)), 10);
    EXPECT_GT(imageTextInk(image, QPoint(200, 60)), 10);
    EXPECT_GT(imageTextInk(image, QPoint(300, 60)), 10);
    EXPECT_GT(imageTextInk(image, QPoint(60, 200)), 10);
    // The paint went on with the lines after them.
    EXPECT_EQ(countColour(image, QRect(150, 150, 100, 100), blue), 100 * 100);
}

TEST_F(RenderPictures, PicturesAreReadOnceUntilTheFileChanges) {
    writePicture("Item.png", 40, 40, blue);
    ASSERT_TRUE(writeFile("Broken.png", "no picture"));
    add(imageItem("Item.png", QPoint(10, 10), QPoint(50, 50)));
    add(imageItem("Broken.png", QPoint(100, 10), QPoint(140, 50)));
    render();
    render();
    render();
    EXPECT_EQ(pictures.readCount(), 2);

    writePicture("Item.png", 40, 40, red); // a different file: another size or time of change
    QFile file(pathOf("Item.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                 QFileDevice::FileModificationTime));
    file.close();
    const QImage image = render();
    EXPECT_EQ(pictures.readCount(), 3);
    EXPECT_EQ(countColour(image, QRect(10, 10, 40, 40), red), 1600);
}

// Scaled copies of item pictures stay within the cache's budget; a box whose copy alone would be
// larger still shows its picture, scaled while painting.
TEST_F(RenderPictures, ScaledCopiesStayWithinTheBudgetAndAHugeBoxStillShowsItsPicture) {
    writePicture("Item.png", 40, 40, blue);
    for (int side = 1000; side <= 5000; side += 1000) {
        SCOPED_TRACE(side);
        EXPECT_FALSE(pictures.scaledPicture("Item.png", QSize(side, side)).isNull());
        EXPECT_LE(pictures.scaledBytes(), PictureCache::ScaledPictureBudget);
    }
    EXPECT_TRUE(pictures.scaledPicture("Item.png", QSize(20000, 20000)).isNull());
    lines.emptyTable();
    add(imageItem("Item.png", QPoint(10, 10), QPoint(20010, 20010)));
    const QImage image = render();
    EXPECT_EQ(countColour(image, QRect(10, 10, 390, 290), blue), 390 * 290);
    EXPECT_LE(pictures.scaledBytes(), PictureCache::ScaledPictureBudget);
}

// A text whose picture would be larger than the text budget is drawn from its glyphs, without
// ever making that picture.
TEST_F(Render, ATextTooLargeToKeepAsAPictureIsStillDrawn) {
    const auto peakMegabytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024;
    };
    const long before = peakMegabytes();
    FontTextMeasure fonts;
    for (const bool memo : {false, true}) {
        SCOPED_TRACE(memo ? "memo" : "centred text");
        lines.emptyTable();
        TestLine l = line(memo ? 9 : 6, QPoint(20, 20), QPoint(200, 150));
        l.fontSize = 500;
        (memo ? l.memo : l.text) = QString(400, QLatin1Char('W'));
        add(l);
        QImage image(1600, 1600, QImage::Format_RGB32); // a memo's first line starts a line down
        image.fill(Qt::white);
        QPainter painter(&image);
        LineRenderer(fonts, pictures).paint(painter, PlanLines::read(lines, 1));
        painter.end();
        EXPECT_GT(countColour(image, image.rect(), black), 20000);
    }
    EXPECT_LT(peakMegabytes() - before, 150);
}

// A repaint of a plan with large captions beside small ones draws the same pixels from what the
// first paint made: large pictures must not push the others out and have every paint make them
// again.
TEST_F(Render, ARepaintOfLargeAndSmallTextsMakesNoPictureAgain) {
    FontTextMeasure fonts;
    for (const int points : {500, 500, 250, 10, 10}) {
        TestLine l = line(6, QPoint(20, 20 + 300 * int(lines.recordCount() / 2)),
                          QPoint(1200, 200 + 300 * int(lines.recordCount() / 2)));
        l.fontSize = points;
        l.text = QString("Board %1 at %2 points").arg(lines.recordCount() / 2).arg(points);
        add(l);
    }
    const LineRenderer renderer(fonts, pictures);
    const auto paint = [&] {
        QImage image(1400, 1600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.paint(painter, PlanLines::read(lines, 1));
        return image;
    };
    const QImage first = paint();
    const int made = renderer.picturesMade();
    EXPECT_GE(made, 2); // the small texts are kept as pictures
    const QImage again = paint();
    EXPECT_EQ(renderer.picturesMade(), made);
    EXPECT_EQ(again, first);
    EXPECT_GT(countColour(first, first.rect(), black), 20000);
}

TEST_F(Render, MemoBoxGrowsToItsTextAndReportsTheCornerOnce) {
    TestLine memo = line(9, QPoint(100, 100), QPoint(300, 280));
    memo.memo = "Hello\r\nHi";
    add(memo);
    const QImage image = render();
    // Two lines of height 16: the box reaches (n + 2) x 16 = 64 down, and 2 x 16 beyond the
    // widest line (40) across.
    ASSERT_EQ(result.memoCorrections.size(), 1);
    EXPECT_EQ(result.memoCorrections[0].LineTag, 1000001);
    EXPECT_EQ(result.memoCorrections[0].LocationX, 172 - 8);
    EXPECT_EQ(result.memoCorrections[0].LocationY, 164 - 8);
    EXPECT_TRUE(isBlack(image, 172, 130));
    EXPECT_TRUE(isBlack(image, 136, 164));
    EXPECT_TRUE(isBlack(image, 100, 130));
    EXPECT_FALSE(isBlack(image, 300, 200)); // nothing where the second end was stored
    EXPECT_GT(countInk(image, QRect(116, 116, 48, 16)), 0); // line 0 at (A + h, A + h)
    EXPECT_GT(countInk(image, QRect(116, 132, 48, 16)), 0); // line 1 one line lower
    // Rendering reads only: the row still has its old place.
    lines.last();
    EXPECT_EQ(lines.asInteger("LocationX"), 292);

    int posts = 0;
    lines.AfterPost = [&posts] { ++posts; };
    lines.first();
    const QVector<MemoCorrection> applied = applyMemoCorrections(lines, result.memoCorrections);
    EXPECT_EQ(applied.size(), 1);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(lines.asInteger("LineTag"), 1000000); // the current row is kept
    lines.last();
    EXPECT_EQ(lines.asInteger("LocationX"), 164);
    EXPECT_EQ(lines.asInteger("LocationY"), 156);

    // The next paint finds the end in place and changes nothing.
    const QImage again = render();
    EXPECT_TRUE(result.memoCorrections.isEmpty());
    EXPECT_TRUE(applyMemoCorrections(lines, result.memoCorrections).isEmpty());
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(again, image);
    // Applying a stale correction again is harmless too.
    EXPECT_TRUE(applyMemoCorrections(lines, applied).isEmpty());
    EXPECT_EQ(posts, 1);
}

TEST_F(Render, EmptyMemoPutsTheSecondEndOnTheFirst) {
    TestLine memo = line(9, QPoint(100, 100), QPoint(300, 280));
    add(memo);
    render();
    ASSERT_EQ(result.memoCorrections.size(), 1);
    EXPECT_EQ(result.memoCorrections[0].LocationX, 92);
    EXPECT_EQ(result.memoCorrections[0].LocationY, 92);
}

TEST_F(Render, WalkSkipsOtherPlansAndLinesWithoutTheirOtherEnd) {
    add(line(2, QPoint(10, 20), QPoint(390, 20)));
    add(line(2, QPoint(10, 40), QPoint(390, 40)));
    TestLine elsewhere = line(2, QPoint(10, 60), QPoint(390, 60));
    elsewhere.plan = 2;
    add(elsewhere);
    add(line(2, QPoint(10, 80), QPoint(390, 80)));
    // The second line loses its other end.
    ASSERT_TRUE(lines.locate("LineTag", 1000003));
    lines.deleteRecord();
    ASSERT_TRUE(lines.locate("LineTag", 1000000));
    int moves = 0;
    lines.AfterScroll = [&moves] { ++moves; };

    const QImage image = render();
    EXPECT_EQ(rowsWithColour(image, 200, black), QVector<int>({20, 80}));
    EXPECT_EQ(moves, 0); // read without moving the shared cursor
    EXPECT_EQ(lines.asInteger("LineTag"), 1000000);
}

TEST_F(Render, WalkFollowsLineTagOrderWhateverTheIndex) {
    TestLine first = line(2, QPoint(10, 20), QPoint(390, 20));
    TestLine second = line(2, QPoint(10, 40), QPoint(390, 40));
    add(second);
    add(first);
    lines.setIndexFieldNames("");
    const PlanLines plan = PlanLines::read(lines, 1);
    ASSERT_EQ(plan.lines.size(), 2);
    EXPECT_EQ(plan.lines[0].first.LineTag, 1000000);
    EXPECT_EQ(plan.lines[0].second.LineTag, 1000001);
    EXPECT_EQ(plan.lines[1].first.LineTag, 1000002);
    EXPECT_TRUE(plan.tableHasRows);
    EXPECT_FALSE(PlanLines::read(VirtualTable(), 1).tableHasRows);
}

TEST_F(Render, SecondEndStoredBeforeTheFirstDoesNotSendTheWalkBack) {
    // Two rows naming each other the wrong way round, as a damaged file may hold them.
    TestLine l = line(2, QPoint(10, 20), QPoint(390, 20));
    add(l);
    lines.first();
    lines.edit();
    lines.setValue("OtherEndTag", 999999);
    lines.post();
    TestLine stray = line(2, QPoint(10, 60), QPoint(390, 60));
    stray.firstTag = 999998;
    add(stray);
    lines.last();
    lines.edit();
    lines.setValue("OtherEndTag", 999998); // 1000001 names 999998, before it
    lines.post();
    const PlanLines plan = PlanLines::read(lines, 1);
    EXPECT_EQ(plan.lines.size(), 3);
}

TEST_F(Render, PlanLinesCacheReadsAgainAfterEveryChangeToTheRows) {
    add(line(2, QPoint(10, 20), QPoint(390, 20)));
    PlanLinesCache cache;
    EXPECT_EQ(cache.lines(lines, 1).lines.size(), 1);
    const PlanLines* kept = &cache.lines(lines, 1);
    EXPECT_EQ(&cache.lines(lines, 1), kept); // nothing changed: not read again

    add(line(2, QPoint(10, 40), QPoint(390, 40)));
    EXPECT_EQ(cache.lines(lines, 1).lines.size(), 2);
    lines.last();
    lines.edit();
    lines.setValue("LocationY", 92);
    lines.post();
    EXPECT_EQ(cache.lines(lines, 1).lines[1].second.LocationY, 92);
    lines.deleteRecord();
    EXPECT_EQ(cache.lines(lines, 1).lines.size(), 1);
    lines.setFilter("TabLocationTag = 1");
    lines.setFiltered(true);
    EXPECT_EQ(cache.lines(lines, 1).lines.size(), 1);
    lines.setFilter("LineTag > 1000000"); // the first end filtered out of view
    EXPECT_EQ(cache.lines(lines, 1).lines.size(), 0);
    lines.setFiltered(false);
    lines.emptyTable();
    EXPECT_FALSE(cache.lines(lines, 1).tableHasRows);

    // Another table, even at the same place, is read afresh.
    auto other = std::make_unique<ProjectDataFixture>();
    appendLine(*other->vtPlacedLines, line(2, QPoint(10, 60), QPoint(390, 60)));
    EXPECT_EQ(cache.lines(*other->vtPlacedLines, 1).lines.size(), 1);
    other.reset();
    ProjectDataFixture fresh;
    EXPECT_TRUE(cache.lines(*fresh.vtPlacedLines, 1).lines.isEmpty());
}

TEST_F(Render, OriginShiftsTheDrawingToTheDevice) {
    add(line(2, QPoint(10, 120), QPoint(390, 120)));
    const QImage image = render(Qt::white, QPoint(0, 100));
    EXPECT_EQ(rowsWithColour(image, 200, black), QVector<int>({20}));
}

TEST_F(Render, ExportFrameIsDashedGreyOnTheScreenAreaAndRedOtherwise) {
    for (bool screen : {true, false}) {
        QImage image = whiteImage(400, 300);
        QPainter painter(&image);
        drawExportFrame(painter, QPoint(10, 10), QPoint(300, 200), screen);
        painter.end();
        const QColor colour = colorFromStored(screen ? 0xFF000011 : StoredColor::Red);
        const int top = countColour(image, QRect(10, 10, 291, 1), colour);
        EXPECT_GT(top, 100) << screen;
        EXPECT_LT(top, 291) << screen; // dashed
        EXPECT_GT(countColour(image, QRect(300, 10, 1, 191), colour), 50) << screen;
        EXPECT_GT(countColour(image, QRect(10, 200, 291, 1), colour), 100) << screen;
        EXPECT_EQ(countInk(image, QRect(11, 11, 289, 189)), 0) << screen;
    }
}

} // namespace

// Lines drawn over a picture of the lines before, only inside the area changedLinesArea gives,
// match the lines after drawn whole.
class ChangedLines : public Render {
protected:
    void SetUp() override {
        Render::SetUp();
        addLines();
    }
    // A dashed line, a corner in the style carried from it and a rectangle.
    void addLines() {
        TestLine across = line(2, QPoint(10, 20), QPoint(390, 20));
        across.style = 1;
        add(across);
        TestLine carried = line(0, QPoint(20, 60), QPoint(200, 150));
        carried.style = 9; // not one of the five: drawn in the style before it
        carried.width = 3;
        add(carried);
        add(line(5, QPoint(220, 160), QPoint(380, 280)));
    }
    QImage draw(const PlanLines& plan, QImage image, const QRect& area = QRect()) {
        QPainter painter(&image);
        if (!area.isNull()) {
            painter.setClipRect(area);
            painter.fillRect(area, Qt::white);
        }
        LineRenderer(measure, pictures).paint(painter, plan, QPoint(), Qt::SolidLine);
        return image;
    }
    // The lines drawn again in area alone, as a widget's paint event of that area draws them: the
    // area is the device's system clip.
    QImage repaintOf(const PlanLines& plan, const QImage& shown, const QRect& area) {
        QImage image = shown.copy();
        image.paintEngine()->setSystemClip(QRegion(area));
        {
            QPainter painter(&image);
            painter.fillRect(area, Qt::white);
            LineRenderer(measure, pictures).paint(painter, plan, QPoint(), Qt::SolidLine);
        }
        image.paintEngine()->setSystemClip(QRegion());
        return image;
    }
    void removeLine(int firstTag) {
        for (const int tag : {firstTag, firstTag + 1}) {
            ASSERT_TRUE(lines.locate("LineTag", tag));
            lines.deleteRecord();
        }
    }
    void setField(int tag, const char* field, const QVariant& value) {
        ASSERT_TRUE(lines.locate("LineTag", tag));
        lines.edit();
        lines.setValue(field, value);
        lines.post();
    }
};

TEST_F(ChangedLines, RepaintingTheChangedAreaGivesTheWholeRepaint) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a line removed", [&] { removeLine(1000004); }},
        {"the line before a carried style removed", [&] { removeLine(1000000); }},
        {"a colour changed", [&] { setField(1000002, "LineColour", 255); }},
        {"an end moved", [&] { setField(1000005, "LocationX", 100); }},
        {"a width changed", [&] { setField(1000002, "LineWidth", 9); }},
        {"a line added", [&] { add(line(3, QPoint(30, 200), QPoint(150, 290))); }},
    };
    const QImage blank = whiteImage(400, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanLines before = PlanLines::read(lines, 1);
        const QImage shown = draw(before, blank);
        c.change();
        const PlanLines after = PlanLines::read(lines, 1);
        const std::optional<QRect> area = changedLinesArea(before, after, Qt::SolidLine);
        ASSERT_TRUE(area.has_value());
        EXPECT_FALSE(area->isEmpty());
        EXPECT_LT(area->width() * area->height(), 400 * 300);
        EXPECT_EQ(draw(after, shown, *area), draw(after, blank));
        lines.emptyTable();
        nextTag = 1000000;
        addLines();
    }
}

// The plan drawn tile by tile, each tile a repaint of its own, is the plan drawn whole: a tile
// that a line misses passes over it, and a line drawn in a tile still takes its style from the
// styled line before it and its place beside the cable path drawn with it, though those lie
// elsewhere. The same for lines put together by hand, without their reaches.
TEST_F(ChangedLines, TilesDrawnOneByOneGiveTheWholeDrawing) {
    // Two cable paths between the same two points, drawn side by side.
    for (const char* id : {"P1", "P2"}) {
        TestLine path = line(10, QPoint(20, 230), QPoint(200, 270));
        path.cablePath = id;
        path.width = 2;
        add(path);
    }
    const QImage blank = whiteImage(400, 300);
    PlanLines byHand = PlanLines::read(lines, 1);
    ASSERT_EQ(byHand.cableLines.size(), 2);
    byHand.reaches.clear();
    for (const PlanLines& plan : {PlanLines::read(lines, 1), byHand}) {
        SCOPED_TRACE(plan.reaches.isEmpty() ? "by hand" : "as read");
        const QImage whole = draw(plan, blank);
        QImage tiled = blank;
        for (int y = 0; y < 300; y += 20)
            for (int x = 0; x < 400; x += 20)
                tiled = repaintOf(plan, tiled, QRect(x, y, 20, 20));
        EXPECT_EQ(tiled, whole);
        EXPECT_GT(countColour(whole, QRect(0, 0, 400, 300), black), 1000);
    }
}

TEST_F(ChangedLines, NothingChangedIsAnEmptyArea) {
    const PlanLines before = PlanLines::read(lines, 1);
    setField(1000002, "LocationX", 12); // posted as it was
    const std::optional<QRect> area =
        changedLinesArea(before, PlanLines::read(lines, 1), Qt::SolidLine);
    ASSERT_TRUE(area.has_value());
    EXPECT_TRUE(area->isEmpty());
}

TEST_F(ChangedLines, LinesThatMayDrawBeyondTheirEndsAskForTheWholePlan) {
    const struct {
        const char* name;
        int kind;
    } kinds[] = {
        {"rectangle with text", 6}, {"connection curve", 7}, {"picture", 8}, {"memo box", 9},
        {"cable path", 10},         {"measurement", 12}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        TestLine extra = line(k.kind, QPoint(30, 200), QPoint(150, 290));
        extra.text = "T";
        extra.cablePath = k.kind == 10 ? "CP1" : QString();
        const PlanLines without = PlanLines::read(lines, 1);
        add(extra);
        const PlanLines with = PlanLines::read(lines, 1);
        EXPECT_FALSE(changedLinesArea(without, with, Qt::SolidLine).has_value());
        EXPECT_FALSE(changedLinesArea(with, without, Qt::SolidLine).has_value());
        removeLine(extra.firstTag);
    }
}

TEST_F(ChangedLines, AFirstEndTagMetTwiceAsksForTheWholePlan) {
    const PlanLines before = PlanLines::read(lines, 1);
    PlanLines twice = before;
    twice.lines.append(twice.lines.last());
    EXPECT_FALSE(changedLinesArea(before, twice, Qt::SolidLine).has_value());
    EXPECT_FALSE(changedLinesArea(twice, before, Qt::SolidLine).has_value());
}
