// The rows of joining a chain of components: tags, orders, positions, memos and the junction
// rows of cable paths, for a connection and for an extension, and the run length of a new line.
#include "cabling/chain_lines.h"

#include <gtest/gtest.h>

namespace {

// Component i is named "Comp" plus i and stands at (100 * i, 200), so a name or position in a
// result tells which component it came from. An n of 0 gives an empty chain.
QVector<ChainComponent> chainOf(int n) {
    QVector<ChainComponent> chain;
    for (int i = 1; i <= n; ++i)
        chain.append({"Comp" + QString::number(i), "Item " + QString::number(i),
                      QPoint(100 * i, 200), 25, 5});
    return chain;
}

// The path goes into both Text and CablePathID. Left out, both stay null, which suits the kinds
// that belong to no cable path.
LineEndRow penOf(int kind, const QString& path = QString()) {
    LineEndRow pen;
    pen.TabLocationTag = 2;
    pen.TabDescription = "First Floor";
    pen.LinePath = kind;
    pen.LineWidth = 2;
    pen.LineColour = 255;
    pen.Text = path;
    pen.CablePathID = path;
    return pen;
}

// Collects one member of every end in the order the ends were made, so a whole numbering can be
// compared at once.
QVector<int> field(const ChainLines& made, int LineEndRow::*member) {
    QVector<int> values;
    for (const LineEndRow& end : made.ends)
        values.append(end.*member);
    return values;
}

// Three components make two lines and so four ends. Tags run on in pairs: 1000040 and 1000041 are
// the first line, 1000042 and 1000043 the second, and each end names its partner.
TEST(ChainLines, ACablePathOfThreeComponentsNumbersItsEndsAndJunctions) {
    ChainOptions options;
    options.firstTag = 1000040;
    options.cablePath = true;
    const ChainLines made = chainLines(chainOf(3), penOf(10, "Riser"), options);
    EXPECT_EQ(field(made, &LineEndRow::LineTag),
              QVector<int>({1000040, 1000041, 1000042, 1000043}));
    EXPECT_EQ(field(made, &LineEndRow::OtherEndTag),
              QVector<int>({1000041, 1000040, 1000043, 1000042}));
    // The order counts ends, not lines, and runs on from one line to the next.
    EXPECT_EQ(field(made, &LineEndRow::CablePathOrder), QVector<int>({1, 2, 3, 4}));
    // The first unused tag: 1000040 plus four ends.
    EXPECT_EQ(made.nextTag, 1000044);
    // Each end centred on its component's 25-pixel picture: (25 - 16) div 2 = 4 in.
    EXPECT_EQ(QPoint(made.ends[0].LocationX, made.ends[0].LocationY), QPoint(104, 204));
    EXPECT_EQ(QPoint(made.ends[3].LocationX, made.ends[3].LocationY), QPoint(304, 204));
    // The middle component closes the first line and opens the second, so two ends link to it.
    EXPECT_EQ(made.ends[1].ComponentLink, "Comp2");
    EXPECT_EQ(made.ends[2].ComponentLink, "Comp2");
    for (const LineEndRow& end : made.ends) {
        EXPECT_EQ(end.CablePathID, "Riser");
        EXPECT_EQ(end.TabLocationTag, 2);
        EXPECT_EQ(end.LineWidth, 2);
        EXPECT_FALSE(end.MemoText.has_value());
    }
    // Components and runs alternate, giving 2 * 3 - 1 = 5 rows. A run is named after the tag of
    // its line's first end, hence 1000040 and 1000042.
    const QVector<JunctionRow> junctions = {{"Riser", 1, "Item 1", "Comp1"},
                                            {"Riser", 2, "Cable Run", "LineEnd1000040"},
                                            {"Riser", 3, "Item 2", "Comp2"},
                                            {"Riser", 4, "Cable Run", "LineEnd1000042"},
                                            {"Riser", 5, "Item 3", "Comp3"}};
    EXPECT_EQ(made.junctions, junctions);
}

// The cablePath option keeps its default here, so no junction rows are expected and the order only
// tells a line's first end (1) from its second (0).
TEST(ChainLines, OtherKindsNumberFirstEndsOneAndSecondEndsNought) {
    struct Case {
        const char* name;
        int kind;
        QString memo;
        std::optional<QString> secondMemo;
    };
    // The direct line is given a memo as well, to show that the kind decides whether the text
    // reaches a row.
    const Case cases[] = {
        {"direct line", 2, "ignored", std::nullopt},
        {"connection curve", 7, QString(), std::nullopt},
        {"memo box: the second ends carry the memo", 9, "? Text ?\n", QString("? Text ?\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainOptions options;
        options.memo = c.memo;
        const ChainLines made = chainLines(chainOf(3), penOf(c.kind), options);
        ASSERT_EQ(made.ends.size(), 4);
        EXPECT_EQ(field(made, &LineEndRow::CablePathOrder), QVector<int>({1, 0, 1, 0}));
        EXPECT_TRUE(made.junctions.isEmpty());
        EXPECT_FALSE(made.ends[0].MemoText.has_value());
        // An absent memo must be null: an empty string would not equal nullopt.
        EXPECT_EQ(made.ends[1].MemoText, c.secondMemo);
        EXPECT_EQ(made.ends[3].MemoText, c.secondMemo);
    }
}

TEST(ChainLines, AnExtensionContinuesThePathsNumberingWithoutClosingRow) {
    // A path of three components extended by two: the chain starts at its last component.
    QVector<ChainComponent> chain = chainOf(5).mid(2);
    ChainOptions options;
    options.firstTag = 1000100;
    options.cablePath = true;
    // A path of three has ends 1 to 4 and junctions 1 to 5. The new ends therefore start at 5,
    // which is also the junction order of Comp3, where the extension begins.
    options.firstOrder = 2 * 3 - 1;
    // Leaves out the row of the last component: Comp3, run, Comp4, run take orders 5 to 8, and
    // Comp5 gets none.
    options.closeJunctions = false;
    const ChainLines made = chainLines(chain, penOf(10, "Riser"), options);
    EXPECT_EQ(field(made, &LineEndRow::CablePathOrder), QVector<int>({5, 6, 7, 8}));
    EXPECT_EQ(made.ends[0].ComponentLink, "Comp3");
    EXPECT_EQ(made.ends[3].ComponentLink, "Comp5");
    ASSERT_EQ(made.junctions.size(), 4);
    EXPECT_EQ(made.junctions.first().itemOrder, 5);
    EXPECT_EQ(made.junctions.last(), (JunctionRow{"Riser", 8, "Cable Run", "LineEnd1000102"}));
}

// A single component uses no tag but still gets its own junction row, as the closing row of a path
// without runs. An empty chain gives no junction row either.
TEST(ChainLines, FewerThanTwoComponentsMakeNoLine) {
    ChainOptions options;
    options.firstTag = 1000000;
    options.cablePath = true;
    const ChainLines one = chainLines(chainOf(1), penOf(10, "P"), options);
    EXPECT_TRUE(one.ends.isEmpty());
    EXPECT_EQ(one.nextTag, 1000000);
    EXPECT_EQ(one.junctions, (QVector<JunctionRow>{{"P", 1, "Item 1", "Comp1"}}));
    EXPECT_TRUE(chainLines({}, penOf(10, "P"), options).junctions.isEmpty());
}

// The length is the pixel distance divided by the marker distance, times the metres: 100 / 50 * 5
// = 10. The tie is 25 / 100 = 0.25, which becomes 0.2 and not 0.3. A marker distance of 0 or -1
// gives 0.
TEST(ChainLines, RunLengthIsRoundedToATenthAndNoughtWithoutAScale) {
    struct Case {
        const char* name;
        QPoint b;
        double metres;
        int distance;
        double expected;
    };
    const Case cases[] = {
        {"100 px at 5 m per 50 px", {100, 0}, 5, 50, 10.0},
        {"3-4-5 diagonal", {30, 40}, 1, 10, 5.0},
        {"a tie goes to the even tenth", {25, 0}, 1, 100, 0.2},
        {"no markers", {100, 0}, 5, -1, 0.0},
        {"markers on one another", {100, 0}, 5, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only b is placed; the expected lengths rely on a keeping its default position at the
        // origin.
        LineEndRow a, b;
        b.LocationX = c.b.x();
        b.LocationY = c.b.y();
        EXPECT_DOUBLE_EQ(chainRunLength(a, b, c.metres, c.distance), c.expected);
    }
}

} // namespace
