// Parallel cable paths: the sideways offsets, the pair ordering and the rows of vtCableLines.
#include "cabling/cable_lines.h"
#include "cabling_support.h"

#include <QPainter>

namespace {

struct Placed {
    QPoint a, b;
};

// spacer.place works on its arguments in place, so the points come in by value and the links are
// copied into locals first. The moved points are returned; the links as the call leaves them are
// dropped, and the tests read the pair from ComponentIDs instead.
Placed place(CableLineSpacer& spacer, QPoint a, const QString& linkA, QPoint b,
             const QString& linkB, int width = 1) {
    QString la = linkA, lb = linkB;
    spacer.place(a, la, b, lb, width, 0, 0, "Path");
    return {a, b};
}

TEST(CableLineSpacer, HorizontalPathsAlternateSidesOutward) {
    CableLineSpacer spacer;
    QVector<int> ys;
    for (int i = 0; i < 5; ++i)
        ys << place(spacer, QPoint(50, 100), "Comp1", QPoint(250, 100), "Comp2").a.y();
    // Width 1 steps by 1 div 2 + 1 + 1 = 2 pixels: the first path stays on the centre line, the
    // next two take 102 and 98, and the two after them go 2 further out to 104 and 96.
    EXPECT_EQ(ys, QVector<int>({100, 102, 98, 104, 96}));
    const QVector<CableLine>& rows = spacer.lines();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].ComponentIDs, "Comp1Comp2");
    // The pair's first row keeps the tally for all five paths: their count and how far each side
    // is used, here 4 pixels both ways. The later rows stay at Count 1 with an LHSAccum of 0.
    EXPECT_EQ(rows[0].Count, 5);
    EXPECT_EQ(rows[0].LHSAccum, 4);
    EXPECT_EQ(rows[0].RHSAccum, 4);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(rows[i].Count, 1);
        EXPECT_EQ(rows[i].LHSAccum, 0);
        EXPECT_EQ(rows[i].Y1, ys[i]);
        EXPECT_EQ(rows[i].Y2, ys[i]);
    }
}

TEST(CableLineSpacer, WidthTwoStartsHalfAWidthOut) {
    CableLineSpacer spacer;
    QVector<int> ys;
    for (int i = 0; i < 3; ++i)
        ys << place(spacer, QPoint(50, 100), "Comp1", QPoint(250, 100), "Comp2", 2).a.y();
    // w div 2 + 1 + w = 4 pixels to each side.
    EXPECT_EQ(ys, QVector<int>({100, 104, 96}));
}

TEST(CableLineSpacer, ReversedEndsAreTheSamePairAndDrawnFromTheSmallerLink) {
    CableLineSpacer spacer;
    place(spacer, QPoint(50, 100), "Comp1", QPoint(250, 100), "Comp2");
    const Placed second = place(spacer, QPoint(250, 100), "Comp2", QPoint(50, 100), "Comp1");
    // Given from Comp2 to Comp1, the ends come back swapped, so a is at Comp1 with x = 50. As the
    // second path of the pair it also moves 2 pixels, to 102.
    EXPECT_EQ(second.a, QPoint(50, 102));
    EXPECT_EQ(second.b, QPoint(250, 102));
    EXPECT_EQ(spacer.lines()[1].ComponentIDs, "Comp1Comp2");
    EXPECT_EQ(spacer.lines()[0].Count, 2);
    // Another pair starts on its own centre line.
    EXPECT_EQ(place(spacer, QPoint(50, 100), "Comp1", QPoint(250, 100), "Comp3").a.y(), 100);
}

TEST(CableLineSpacer, VerticalPathsGoSideways) {
    CableLineSpacer spacer;
    QVector<int> xs;
    for (int i = 0; i < 3; ++i) {
        const Placed p = place(spacer, QPoint(100, 40), "Comp1", QPoint(100, 240), "Comp2");
        EXPECT_EQ(p.a.x(), p.b.x());
        xs << p.a.x();
    }
    EXPECT_EQ(xs[0], 100);
    // Either side may come first: 99 then 101 passes as well as 101 then 99.
    EXPECT_NE(xs[1], 100);
    EXPECT_EQ(xs[1] + xs[2], 200) << xs[1] << " " << xs[2]; // one to each side
    EXPECT_EQ(std::abs(xs[1] - 100), 1);                    // Ceil takes the steep sine toward zero
}

TEST(CableLinesTable, FillReplacesTheRowsInDrawingOrder) {
    VirtualTable table;
    defineCableLinesFields(table);
    table.open();
    // Sorted by pair, Comp1Comp2 comes first below although it was placed second.
    table.setIndexFieldNames("ComponentIDs");
    CableLineSpacer spacer;
    place(spacer, QPoint(0, 0), "Comp2", QPoint(10, 0), "Comp3");
    place(spacer, QPoint(0, 0), "Comp1", QPoint(10, 0), "Comp2");
    fillCableLines(table, spacer.lines());
    // The second fill must leave two rows; adding to the first fill would give four.
    fillCableLines(table, spacer.lines());
    ASSERT_EQ(table.recordCount(), 2);
    table.first();
    EXPECT_EQ(table.asString("ComponentIDs"), "Comp1Comp2");
    EXPECT_EQ(table.asString("CablePathID"), "Path");
    EXPECT_EQ(table.asInteger("X2"), 10);
    EXPECT_EQ(table.asInteger("LineWidth"), 1);
}

TEST(CablePathRender, ParallelPathsArePaintedSideBySide) {
    ProjectDataFixture data;
    VirtualTable& lines = *data.vtPlacedLines;
    for (int i = 0; i < 4; ++i) {
        TestLine path;
        path.firstTag = 1000000 + 2 * i;
        path.kind = 10;
        path.width = 1;
        // The second line is stored with its ends reversed: still the same pair.
        const bool reversed = i == 1;
        path.a = reversed ? QPoint(300, 100) : QPoint(50, 100);
        path.b = reversed ? QPoint(50, 100) : QPoint(300, 100);
        path.linkA = reversed ? "Comp2" : "Comp1";
        path.linkB = reversed ? "Comp1" : "Comp2";
        // Each line is a path of its own, so the spacing has to go by the pair of components and
        // not by CablePathID.
        path.cablePath = QString("Path%1").arg(i);
        appendLine(lines, path);
    }
    FixedTextMeasure measure;
    PictureCache pictures;
    QImage image = whiteImage(400, 200);
    QPainter painter(&image);
    const LinePaintResult result =
        LineRenderer(measure, pictures).paint(painter, PlanLines::read(lines, 1));
    painter.end();

    // The rows are read from top to bottom, while cableLines keeps the drawing order 100, 102, 98,
    // 104. The first line is painted at 100 although appendLine stored its ends at 92.
    EXPECT_EQ(rowsWithColour(image, 175, Qt::black), QVector<int>({98, 100, 102, 104}));
    ASSERT_EQ(result.cableLines.size(), 4);
    EXPECT_EQ(result.cableLines[0].Count, 4);
    EXPECT_EQ(result.cableLines[1].CablePathID, "Path1");
    EXPECT_EQ(result.cableLines[1].Y1, 102);
    EXPECT_EQ(result.cableLines[2].Y1, 98);
    EXPECT_EQ(result.cableLines[3].Y1, 104);
}

} // namespace
