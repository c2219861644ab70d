// The line tool's rules: choosing a kind, what Apply writes to each end of a line, and when Apply
// refuses.
#include "cabling/line_tool.h"

#include <gtest/gtest.h>

namespace {

LineTool toolOf(int kind) {
    LineTool t;
    t.kind = kind;
    t.width = 3;
    t.colour = 0x0000FF;
    t.style = 2;
    t.text = "Text box";
    t.memo = {"First line", "Second"};
    t.fontName = "Tahoma";
    t.fontSize = 14;
    return t;
}

} // namespace

TEST(LineEndFields, TextAndMemoByKindAndEnd) {
    const QString memo = "First line\r\nSecond\r\n";
    struct Case {
        int kind;
        bool lowerTag;
        QString text;
        std::optional<QString> memo;
    };
    const Case cases[] = {
        {2, true, "", std::nullopt},          {2, false, "", std::nullopt},
        {6, true, "Text box", std::nullopt},  {6, false, "Text box", std::nullopt},
        {8, true, "Text box", std::nullopt},  {8, false, "Text box", std::nullopt},
        {9, true, "", std::nullopt},          {9, false, "", memo},
        {11, true, "", std::nullopt},         {11, false, "", memo},
        {12, true, "Text box", std::nullopt}, {12, false, "", std::nullopt},
        {7, false, "", std::nullopt},         {0, true, "", std::nullopt},
    };
    for (const Case& c : cases) {
        const LineEndFields f = lineEndFields(toolOf(c.kind), c.lowerTag);
        EXPECT_EQ(f.text, c.text) << c.kind << " lower " << c.lowerTag;
        EXPECT_EQ(f.memo, c.memo) << c.kind << " lower " << c.lowerTag;
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.width, 3);
        EXPECT_EQ(f.colour, 0x0000FF);
        EXPECT_EQ(f.style, 2);
        EXPECT_EQ(f.fontName, "Tahoma");
        EXPECT_EQ(f.fontSize, 14);
    }
}

TEST(LineEndFields, EmptyMemoWritesAnEmptyText) {
    LineTool t = toolOf(lkRectangleMemo);
    t.memo.clear();
    EXPECT_EQ(lineEndFields(t, false).memo, QString());
}

TEST(KindChosen, WidthTextAndTemplateRules) {
    struct Case {
        int kind;
        int width;
        QString text;
        int expectedWidth;
        QString expectedText;
    };
    const QString templ = "Width= W.Wm Length= L.Lm ;Dist= D.Dm Area= A.Asqm";
    const Case cases[] = {
        {10, 0, "C1", 1, "C1"},                            // a cable path is drawn at least 1 wide
        {10, 4, "C1", 4, "C1"},                            //
        {2, 0, "x", 0, "x"},                               // other kinds keep width 0
        {12, 0, "x", 0, templ},                            // measurement: always the template
        {12, 2, "", 2, templ},                             //
        {6, 1, "C:\\plans\\a.png", 1, ""},                 // a file name left from the Image kind
        {10, 1, "Path\\2", 1, ""},                         // any kind but 8
        {8, 1, "C:\\plans\\a.png", 1, "C:\\plans\\a.png"}, // the Image kind keeps it
        {6, 1, "Room; 4", 1, "Room; 4"},
    };
    for (const Case& c : cases) {
        LineTool t;
        t.kind = c.kind;
        t.width = c.width;
        t.text = c.text;
        kindChosen(t);
        EXPECT_EQ(t.width, c.expectedWidth) << c.kind << " " << c.text.toStdString();
        EXPECT_EQ(t.text, c.expectedText) << c.kind << " " << c.text.toStdString();
    }
}

TEST(ApplyRefusal, ChecksBeforeAnyRowChanges) {
    struct Case {
        int kind;
        bool selectionVisible;
        int selectedRows;
        double mtrs;
        ApplyRefusal expected;
    };
    const Case cases[] = {
        {10, false, 0, 5, ApplyRefusal::CablePathOutsideSelection},
        {10, true, 3, 5, ApplyRefusal::None},
        {11, true, 2, 5, ApplyRefusal::LabelForSeveral},
        {11, true, 1, 5, ApplyRefusal::None},
        {11, false, 0, 5, ApplyRefusal::None},
        {12, false, 0, 1.0, ApplyRefusal::MeasurementWithoutDistance}, // exactly 1 is refused
        {12, false, 0, 0, ApplyRefusal::MeasurementWithoutDistance},
        {12, false, 0, 1.1, ApplyRefusal::None},
        {12, false, 0, 1.5, ApplyRefusal::None},
        {6, false, 0, 0, ApplyRefusal::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applyRefusal(c.kind, c.selectionVisible, c.selectedRows, c.mtrs), c.expected)
            << c.kind << " " << c.mtrs;
}
