// The line tool's rules: choosing a kind, what Apply writes to each end of a line, and when Apply
// refuses.
#include "cabling/line_tool.h"

#include <gtest/gtest.h>

namespace {

// Only the kind varies. Text and memo are both filled for every kind, so an empty text or an
// absent memo in a result comes from the rule for that kind and not from an empty tool.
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
    // Each memo line is closed by CR LF, the last one too, so the two entries from toolOf end in a
    // trailing line break.
    const QString memo = "First line\r\nSecond\r\n";
    struct Case {
        const char* name;
        int kind;
        bool lowerTag;
        QString text;
        // std::nullopt means the end gets no memo value, which is not the same as an empty memo;
        // the optional keeps the two apart in the comparison.
        std::optional<QString> memo;
    };
    // Kinds 6 and 8 put the text on both ends, kind 12 on the lower end only. Kinds 9 and 11 put
    // the memo on the upper end only and leave the text empty.
    const Case cases[] = {
        {"direct, lower end", 2, true, "", std::nullopt},
        {"direct, upper end", 2, false, "", std::nullopt},
        {"rectangle with text, lower end", 6, true, "Text box", std::nullopt},
        {"rectangle with text, upper end", 6, false, "Text box", std::nullopt},
        {"image, lower end", 8, true, "Text box", std::nullopt},
        {"image, upper end", 8, false, "Text box", std::nullopt},
        {"rectangle with memo, lower end", 9, true, "", std::nullopt},
        {"rectangle with memo, upper end", 9, false, "", memo},
        {"component label, lower end", 11, true, "", std::nullopt},
        {"component label, upper end", 11, false, "", memo},
        {"plan measurement, lower end", 12, true, "Text box", std::nullopt},
        {"plan measurement, upper end", 12, false, "", std::nullopt},
        {"connection curve", 7, false, "", std::nullopt},
        {"corner", 0, true, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineEndFields f = lineEndFields(toolOf(c.kind), c.lowerTag);
        EXPECT_EQ(f.text, c.text) << c.kind << " lower " << c.lowerTag;
        EXPECT_EQ(f.memo, c.memo) << c.kind << " lower " << c.lowerTag;
        // From here on the values are the same for every row: neither the kind nor the end may
        // alter them.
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
    // An optional without a value never equals a QString, so this passes only if the upper end
    // does carry a memo, and that memo is empty.
    EXPECT_EQ(lineEndFields(t, false).memo, QString());
}

TEST(KindChosen, WidthTextAndTemplateRules) {
    struct Case {
        const char* name;
        int kind;
        int width;
        QString text;
        int expectedWidth;
        QString expectedText;
    };
    const QString templ = "Width= W.Wm Length= L.Lm ;Dist= D.Dm Area= A.Asqm";
    // A backslash alone marks a text as a file name: "Path\2" is cleared for kind 10, while "Room;
    // 4" stays. Kind 12 replaces any text, even an empty one, and keeps its width; only kind 10
    // raises width 0 to 1.
    const Case cases[] = {
        {"a cable path is drawn at least 1 wide", 10, 0, "C1", 1, "C1"},
        {"a wider cable path keeps its width", 10, 4, "C1", 4, "C1"},
        {"other kinds keep width 0", 2, 0, "x", 0, "x"},
        {"measurement: always the template", 12, 0, "x", 0, templ},
        {"measurement of width 2: the template", 12, 2, "", 2, templ},
        {"a file name left from the Image kind", 6, 1, "C:\\plans\\a.png", 1, ""},
        {"any kind but the image drops a file name", 10, 1, "Path\\2", 1, ""},
        {"the Image kind keeps it", 8, 1, "C:\\plans\\a.png", 1, "C:\\plans\\a.png"},
        {"a text without a backslash stays", 6, 1, "Room; 4", 1, "Room; 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineTool t;
        t.kind = c.kind;
        t.width = c.width;
        t.text = c.text;
        // The tool is changed in place, so the checks below read the same object.
        kindChosen(t);
        EXPECT_EQ(t.width, c.expectedWidth) << c.kind << " " << c.text.toStdString();
        EXPECT_EQ(t.text, c.expectedText) << c.kind << " " << c.text.toStdString();
    }
}

TEST(ApplyRefusal, ChecksBeforeAnyRowChanges) {
    struct Case {
        const char* name;
        int kind;
        bool selectionVisible;
        int selectedRows;
        double mtrs;
        ApplyRefusal expected;
    };
    // Each rule looks at its own input: kind 10 needs a visible selection, kind 11 is refused at
    // two rows but passes at one or none, and kind 12 needs more than 1 metre, so 1.0 fails and
    // 1.1 passes. The distance of 5 in the rows for kinds 10 and 11 keeps the metre limit out of
    // their results.
    const Case cases[] = {
        {"cable path outside the selection", 10, false, 0, 5,
         ApplyRefusal::CablePathOutsideSelection},
        {"cable path inside the selection", 10, true, 3, 5, ApplyRefusal::None},
        {"label for several components", 11, true, 2, 5, ApplyRefusal::LabelForSeveral},
        {"label for one component", 11, true, 1, 5, ApplyRefusal::None},
        {"label without a selection", 11, false, 0, 5, ApplyRefusal::None},
        {"measurement at exactly 1 metre is refused", 12, false, 0, 1.0,
         ApplyRefusal::MeasurementWithoutDistance},
        {"measurement without a distance", 12, false, 0, 0,
         ApplyRefusal::MeasurementWithoutDistance},
        {"measurement just over 1 metre", 12, false, 0, 1.1, ApplyRefusal::None},
        {"measurement of 1.5 metres", 12, false, 0, 1.5, ApplyRefusal::None},
        {"rectangle with text", 6, false, 0, 0, ApplyRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(applyRefusal(c.kind, c.selectionVisible, c.selectedRows, c.mtrs), c.expected)
            << c.kind << " " << c.mtrs;
    }
}
