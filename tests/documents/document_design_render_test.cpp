// The geometry and drawing of document designs: justified text boxes, frames that keep a
// picture's shape, hit testing, moving and sizing with the handles, zoom steps, the preview's
// memo rows, and the pixels the report painter puts on the page picture.
#include "documents/document_design_render.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A one pixel wide solid line or frame from one corner to the other. Equal y values make a level
// line, equal x values an upright one.
DesignItem lines(int x, int y, int x1, int y1) {
    DesignItem item;
    item.ItemType = "LINES";
    item.ItemName = "L";
    item.X = x;
    item.Y = y;
    item.X1 = x1;
    item.Y1 = y1;
    item.PenStyle = "SOLID";
    item.PenWidth = 1;
    return item;
}

// With keep at 1 the frame is shrunk to the picture's shape; with 0 the picture is stretched to
// fill the frame.
DesignItem image(int x, int y, int x1, int y1, int keep) {
    DesignItem item;
    item.ItemType = "IMAGE";
    item.ItemName = "I";
    item.X = x;
    item.Y = y;
    item.X1 = x1;
    item.Y1 = y1;
    item.PreserveAspect = keep;
    return item;
}

DesignSources noSources() {
    return {[](const QString& t) { return t; }, [](const QString&) { return QStringList(); },
            [](const QString&, QString*) { return QImage(); }};
}

// 794 by 1122 pixels, the edges at which the moves and sizings below stop.
const QSize portrait = designPageSize(false);

} // namespace

TEST(DesignGeometry, JustifiedTextBoxes) {
    struct Case {
        const char* name;
        int x, w, justification;
        int adjust, left, right;
    } cases[] = {
        {"left", 100, 60, 0, 0, 100, 160},
        {"centred", 100, 60, 1, 30, 70, 130},
        {"right", 100, 60, 2, 60, 40, 100},
        {"right near the left edge", 20, 60, 2, 60, 0, 20},
        {"left past the right edge", 780, 60, 0, 0, 780, 794},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The adjustment is nothing, half or all of the width, and is taken off x. Each side is
        // then held to the page by itself: at x 20 with width 60, right-justified, left would be
        // -40 and becomes 0, while right stays at -40 + 60 = 20.
        const TextBox box = justifiedTextBox(c.x, c.w, c.justification, 794);
        EXPECT_EQ(box.adjust, c.adjust);
        EXPECT_EQ(box.left, c.left);
        EXPECT_EQ(box.right, c.right);
    }
}

TEST(DesignGeometry, FramesKeepThePicturesShape) {
    struct Case {
        const char* name;
        DesignItem item;
        QSize picture;
        int x1, y1;
    } cases[] = {
        {"a wide picture in a square", image(0, 0, 100, 100, 1), QSize(200, 100), 100, 50},
        {"a tall picture in a square", image(0, 0, 100, 100, 1), QSize(100, 200), 50, 100},
        {"rounded up", image(10, 10, 110, 110, 1), QSize(300, 100), 110, 44},
        {"stretched when not kept", image(0, 0, 100, 100, 0), QSize(200, 100), 100, 100},
        {"a picture of no width counts as square", image(0, 0, 100, 50, 1), QSize(0, 0), 50, 50},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The top left corner stays and the side that is too long is shortened. For a 300 by 100
        // picture in a frame 100 wide, the height is 100 * 100 / 300 = 33.3, rounded up to 34, so
        // Y1 is 10 + 34 = 44.
        fitFrameToPicture(c.item, c.picture);
        EXPECT_EQ(c.item.X1, c.x1);
        EXPECT_EQ(c.item.Y1, c.y1);
    }
}

TEST(DesignGeometry, ZoomConversionsRoundUpAndStepsRoundDown) {
    EXPECT_EQ(zoomedValue(100, 794, 794), 100);
    EXPECT_EQ(zoomedValue(100, 873, 794), 110); // 109.9 up
    EXPECT_EQ(unzoomedValue(32, 873, 794), 30); // 29.1 up
    EXPECT_EQ(unzoomedValue(32, 794, 794), 32);
    // A step is a tenth of the current width: 794 * 1.1 = 873.4 gives 873, and 1122 * 0.9 = 1009.8
    // gives 1009.
    EXPECT_EQ(zoomStep(794, true), 873);
    EXPECT_EQ(zoomStep(1122, false), 1009);
    EXPECT_EQ(centredOffset(1000, 794), 103);
    // A page wider than its window starts at 0 and not at a negative offset.
    EXPECT_EQ(centredOffset(500, 794), 0);
    // Each round halves both sides and drops the fraction: 793 becomes 396, 198, then 99.
    QSize s(1122, 793);
    for (int i = 0; i < 3; ++i)
        s = diminished(s);
    EXPECT_EQ(s, QSize(140, 99));
}

TEST(DesignGeometry, ClicksFindTheFirstItemAndLinesOnlyNearTheirSides) {
    DesignSources none = noSources();
    DesignItem flat = lines(100, 200, 300, 200); // a straight line: box 95..305 x 195..205
    DesignItem frame = image(0, 0, 400, 400, 0);
    // Display comes first because it fills in the item's box, and the hit test looks at that box.
    designItemDisplay(flat, none, portrait);
    designItemDisplay(frame, none, portrait);
    const QVector<DesignItem> items = {flat, frame};
    struct Case {
        const char* name;
        int px, py;
        int found;
    } cases[] = {
        {"exactly on the line: its box sides are 5 away", 200, 200, 1},
        {"4 above the line", 200, 196, 0},
        {"1 below the line", 200, 201, 0},
        {"inside the frame only", 50, 50, 1},
        {"nowhere", 500, 500, -1},
    };
    // A line is hit less than 5 pixels from a side of its box. At y 200 both sides, 195 and 205,
    // are exactly 5 away, so the click falls through to the frame; at 196 the upper side is 1
    // away. There the frame lies under the click too, but the earlier item in the list wins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(designItemAt(items, c.px, c.py), c.found);
    }
}

TEST(DesignGeometry, MovingStopsAtThePageEdgesAndKeepsTheSize) {
    struct Case {
        const char* name;
        DesignItem item;
        int dx, dy;
        int x, y, x1, y1;
    } cases[] = {
        {"a plain move", image(100, 100, 200, 150, 0), 10, -20, 110, 80, 210, 130},
        {"past the left and top", image(100, 100, 200, 150, 0), -150, -150, 0, 0, 100, 50},
        {"past the right and bottom", image(100, 100, 200, 150, 0), 900, 2000, 694, 1072, 794,
         1122},
        {"a straight line stays straight", lines(100, 300, 400, 300), 0, 900, 100, 1117, 400, 1117},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        designItemDisplay(c.item, noSources(), portrait);
        // A move that goes too far is cut short, and both corners shift by the same amount. A
        // level line stops at 1117, because its box reaches 5 pixels further and 1117 + 5 is the
        // page's 1122.
        moveDesignItem(c.item, c.dx, c.dy, portrait);
        EXPECT_EQ(QList<int>({c.item.X, c.item.Y, c.item.X1, c.item.Y1}),
                  QList<int>({c.x, c.y, c.x1, c.y1}));
    }
}

TEST(DesignGeometry, SizingHasASmallestSizeAndStraightensNearlyStraightLines) {
    struct Case {
        const char* name;
        DesignItem item;
        int dx, dy, minSize;
        int x1, y1;
    } cases[] = {
        {"further left than the item is wide", image(100, 100, 200, 200, 0), -150, 10, 32, 132,
         210},
        {"at another zoom the smallest size is in page pixels", image(100, 100, 200, 200, 0), -150,
         0, 30, 130, 200},
        {"past the page", image(100, 100, 200, 200, 0), 900, 5000, 32, 794, 1122},
        {"a flat rectangle becomes a line", lines(10, 10, 200, 14), 0, -2, 32, 200, 10},
        {"a nearly vertical one too", lines(10, 10, 50, 300), -35, 0, 32, 10, 300},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        designItemDisplay(c.item, noSources(), portrait);
        // Only the lower right corner moves. A picture stops at the smallest size: 200 - 150 = 50
        // is less than 100 + 32, so X1 becomes 132. Lines are straightened instead: a height of 14
        // - 2 - 10 = 2 is too little for a rectangle, and Y1 falls back to Y.
        sizeDesignItem(c.item, c.dx, c.dy, portrait, c.minSize);
        EXPECT_EQ(c.item.X1, c.x1);
        EXPECT_EQ(c.item.Y1, c.y1);
    }
}

TEST(DesignDrawing, ATextsBoxIsItsMeasuredSizeAroundItsAnchor) {
    DesignItem t;
    t.ItemType = "TEXT";
    t.ItemName = "T";
    t.X = 400;
    t.Y = 50;
    t.FontName = "Arial";
    t.FontSize = 12;
    t.FontStyle = "[BOLD ]";
    t.Justification = 1;
    t.FieldText = "#ClientName";
    DesignSources sources = noSources();
    // The box must be measured from the replaced text, not from the placeholder, which has another
    // width.
    sources.fieldText = [](const QString& text) {
        return text == "#ClientName" ? QString("Harbour View Homes") : text;
    };
    const QVector<DisplayItem> out = designItemDisplay(t, sources, portrait);
    // Measured with the same font functions as the drawing, so the expected box holds whichever
    // font the machine puts in Arial's place.
    const QSize size = designTextSize(designFont("Arial", 12, "[BOLD ]"), "Harbour View Homes");
    EXPECT_GT(size.width(), 100);
    EXPECT_EQ(t.JustificationAdjust, size.width() / 2);
    EXPECT_EQ(t.XTL, 400 - size.width() / 2);
    EXPECT_EQ(t.YBR, 50 + size.height());
    ASSERT_EQ(out.size(), 2); // the white under the text, then the text
    EXPECT_EQ(out[0].fill, QColor(Qt::white));
    EXPECT_EQ(out[1].text, "Harbour View Homes");
    EXPECT_TRUE(out[1].font.bold);
}

// A text starting with "##" is a block whose rows come from memoText. Each row takes the height of
// an empty text, so the blank third row needs as much room as the others, and the box is as wide
// as the widest row. The six display items are two for each of the three rows.
TEST(DesignDrawing, BlocksAreRowsOfOneHeight) {
    DesignItem t;
    t.ItemType = "TEXT";
    t.X = 10;
    t.Y = 100;
    t.FontName = "Arial";
    t.FontSize = 10;
    t.FieldText = "##ProjectNotes";
    DesignSources sources = noSources();
    sources.memoText = [](const QString&) { return QStringList({"one", "a longer row", ""}); };
    const QVector<DisplayItem> out = designItemDisplay(t, sources, portrait);
    const ReportFont font = designFont("Arial", 10, "");
    const int h = designTextSize(font, "").height();
    EXPECT_EQ(t.YBR, 100 + 3 * h);
    EXPECT_EQ(t.XBR, 10 + designTextSize(font, "a longer row").width());
    EXPECT_EQ(out.size(), 6);
}

TEST(DesignDrawing, PreviewMemoRowsAreTheGapAndTheRowHeightApart) {
    // The first row starts at the given top with no gap before it; each next one adds the row
    // height and the gap: 30 + 16 + 4 = 50, then 70.
    EXPECT_EQ(memoRowTops(30, 4, {16, 16, 16}), QVector<int>({30, 50, 70}));
    EXPECT_EQ(memoRowTops(30, 0, {}), QVector<int>());
}

TEST(DesignDrawing, ThePainterPutsLinesAndTheirErasureOnThePage) {
    QImage page = blankDesignPage(portrait);
    DesignItem rule = lines(100, 300, 600, 300);
    rule.PenWidth = 3;
    rule.PenColour = 0x0000FF; // red, stored as blue-green-red
    paintOnDesignPage(page, designItemDisplay(rule, noSources(), portrait));
    EXPECT_EQ(page.pixelColor(350, 300), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(350, 310), QColor(Qt::white));
    DesignItem frame = lines(100, 400, 300, 500);
    frame.PenStyle = "DASHED";
    frame.PenWidth = 2;
    paintOnDesignPage(page, designItemDisplay(frame, noSources(), portrait));
    int dark = 0;
    // Counts dark pixels along the top side, keeping 10 pixels clear of the corners. Of 180
    // columns a solid line would darken nearly all and a missing one none, so the wide limits
    // prove dashes without fixing their pattern.
    for (int x = 110; x < 290; ++x)
        dark += page.pixelColor(x, 400).lightness() < 128;
    EXPECT_GT(dark, 40);                                     // dashes
    EXPECT_LT(dark, 170);                                    // with gaps
    EXPECT_EQ(page.pixelColor(200, 450), QColor(Qt::white)); // an outline only
    // The erasure has to cover the full pen, so the pixel that was red is white again.
    paintOnDesignPage(page, designItemErasure(rule));
    EXPECT_EQ(page.pixelColor(350, 300), QColor(Qt::white));
}

TEST(DesignDrawing, PreviewPicturesAreScaledFromTheirOwnSize) {
    PreviewItem logo;
    logo.ItemType = "IMAGE";
    logo.X = 10;
    logo.Y = 20;
    logo.Scalefactor = 0.5;
    DesignSources sources = noSources();
    sources.picture = [](const QString&, QString*) {
        // The odd width shows the rounding: 201 * 0.5 = 100.5 becomes 101 pixels, while 100 gives
        // exactly 50. The size comes from the picture alone, as the item has no corners set.
        QImage p(201, 100, QImage::Format_RGB32);
        p.fill(Qt::blue);
        return p;
    };
    const QVector<DisplayItem> out = previewItemDisplay(logo, sources);
    ASSERT_EQ(out.size(), 1);
    EXPECT_NEAR(out[0].rect.width(), designPixelsToMm(101), 1e-9);
    EXPECT_NEAR(out[0].rect.height(), designPixelsToMm(50), 1e-9);
    // A scale of 0 leaves nothing to draw, and the page must stay white at the picture's corner.
    logo.Scalefactor = 0;
    QImage page = blankDesignPage(QSize(1122, 793));
    paintOnDesignPage(page, previewItemDisplay(logo, sources));
    EXPECT_EQ(page.pixelColor(10, 20), QColor(Qt::white));
}

// Drawn at the bounds a design file may hold, with pictures of any shape, and texts far wider than
// a page right-justified at the far edge, nothing wraps around: a frame fitted to its picture
// stays where the file can hold it, so the design saves and reads back as drawn.
TEST(DesignDrawing, ItemsAtTheBoundsDrawWithoutWrappingAndSaveBackAsDrawn) {
    const int far = DesignCoordinateLimit;
    // Only the extreme shapes matter, one 4000 times wider than high and one the other way round;
    // the pixels are never set or painted.
    const QImage thin(4000, 1, QImage::Format_RGB32);
    const QImage tall(1, 4000, QImage::Format_RGB32);
    DesignSources sources = noSources();
    sources.fieldText = [](const QString&) { return QString(200000, QLatin1Char('W')); };
    sources.memoText = [](const QString&) { return QStringList(20000, QStringLiteral("W")); };
    for (const QImage& picture : {thin, tall}) {
        sources.picture = [picture](const QString&, QString*) { return picture; };
        DocumentDesign design;
        // The frames turned inside out would be fitted billions of pixels away.
        design.items = {image(-far, -far, far, far, 1), image(far, -far, -far, far, 1),
                        image(-far, far, far, -far, 1), lines(-far, -far, far, -far),
                        lines(far, far, -far, -far)};
        DesignItem text;
        text.ItemType = "TEXT";
        text.ItemName = "T";
        text.X = far;
        text.Y = -far;
        text.FontName = "Arial";
        text.FontSize = DesignSizeLimit;
        text.Justification = 2; // right: the text starts a whole width left of far
        text.FieldText = "x";
        design.items << text;
        // The list keeps its own copy of the first text, so the same variable can be turned into a
        // left-justified block for the second.
        text.FieldText = "##NOTES";
        text.Justification = 0;
        design.items << text;
        // Taken by reference, because display writes the fitted corners back into the item and the
        // design is saved from those below.
        for (DesignItem& item : design.items) {
            const QVector<DisplayItem> shown = designItemDisplay(item, sources, portrait);
            for (const DisplayItem& d : shown)
                EXPECT_TRUE(std::isfinite(d.rect.width()));
            // A corner beyond the bound would be refused when the saved file is read, so the
            // fitted frame has to stay inside it.
            for (const int corner : {item.X, item.Y, item.X1, item.Y1})
                EXPECT_LE(std::abs(corner), far) << item.ItemName.toStdString();
        }
        const DesignReadResult back = readDesignLines(designFileLines(design));
        ASSERT_TRUE(back.ok) << back.error.toStdString();
        ASSERT_EQ(back.design.items.size(), design.items.size());
        for (int i = 0; i < design.items.size(); ++i) {
            const DesignItem& a = design.items[i];
            const DesignItem& b = back.design.items[i];
            // The rectangles only bundle the four corner numbers into one comparison; they may be
            // inside out.
            EXPECT_EQ(QRect(QPoint(a.X, a.Y), QPoint(a.X1, a.Y1)),
                      QRect(QPoint(b.X, b.Y), QPoint(b.X1, b.Y1)))
                << i;
        }
    }
    // Growing the largest int by a tenth must stop there and not turn negative.
    EXPECT_EQ(zoomStep(2147483647, true), 2147483647);
    // The second row's top would be 2147483600 + 10 + 2147483647, far past an int, and is held at
    // the largest one.
    EXPECT_EQ(memoRowTops(2147483600, 2147483647, {10, 10}).value(1), 2147483647);
}
