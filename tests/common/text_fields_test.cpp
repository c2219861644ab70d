/*
 * Checks field extraction and text clean-up against tables of inputs and expected results. Each
 * row of the field table becomes a googletest case of its own, while the clean-up rows run in
 * loops inside one test, where a trace names the row that fails. Most literals are UTF-8 and pass
 * through QString::fromUtf8 before the call. The tests share no data that one of them changes, so
 * they can run in any order.
 */
#include "common/text_fields.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// A row of the field table; its name (letters only) names the test.
struct GetTextCase {
    // Must also be unique in the table, because googletest does not accept two cases of the same
    // name in a suite.
    const char* name;
    const char* text;
    // Two characters: field n starts after the nth occurrence of the first, and whichever of the
    // two comes next ends it. With "[]", field 0 of "x]y[z]w" is "x" and field 1 is "z".
    const char* delims;
    int n;
    const char* expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GetTextCase; without it a failure would print the row as raw bytes.
void PrintTo(const GetTextCase& c, std::ostream* out) {
    *out << c.name;
}

class GetTextTable : public ::testing::TestWithParam<GetTextCase> {};

TEST_P(GetTextTable, ReadsField) {
    const auto& c = GetParam();
    EXPECT_EQ(GetText(QString::fromUtf8(c.text), QString::fromUtf8(c.delims), c.n),
              QString::fromUtf8(c.expected))
        << c.text << " " << c.delims << " " << c.n;
}

// In ",a,b,,c," field 4 starts after the fourth comma and is "c"; field 3, between the third and
// fourth, is empty. Negative numbers and numbers past the last field give empty text too, so a
// caller cannot tell a missing field from an empty one.
INSTANTIATE_TEST_SUITE_P(
    Fields, GetTextTable,
    ::testing::Values(GetTextCase{"FieldZeroIsBeforeTheFirstSeparator", ",a,b,,c,", ",,", 0, ""},
                      GetTextCase{"FirstField", ",a,b,,c,", ",,", 1, "a"},
                      GetTextCase{"SecondField", ",a,b,,c,", ",,", 2, "b"},
                      GetTextCase{"EmptyFieldBetweenSeparators", ",a,b,,c,", ",,", 3, ""},
                      GetTextCase{"FieldAfterAnEmptyOne", ",a,b,,c,", ",,", 4, "c"},
                      GetTextCase{"FieldAfterTheLastSeparator", ",a,b,,c,", ",,", 5, ""},
                      GetTextCase{"FieldBeyondTheEnd", ",a,b,,c,", ",,", 6, ""},
                      GetTextCase{"WholeTextWithoutSeparator", "abc", ",,", 0, "abc"},
                      GetTextCase{"MissingField", "abc", ",,", 1, ""},
                      GetTextCase{"TextBeforeTheBracket", "Description[Title]", "[]", 0,
                                  "Description"},
                      GetTextCase{"TextInBrackets", "Description[Title]", "[]", 1, "Title"},
                      GetTextCase{"TerminatorEndsFieldZero", "x]y[z]w", "[]", 0, "x"},
                      GetTextCase{"FieldUpToTheTerminator", "x]y[z]w", "[]", 1, "z"},
                      GetTextCase{"NegativeFieldNumber", ",a,b,", ",,", -1, ""},
                      GetTextCase{"EmptyText", "", ",,", 0, ""},
                      GetTextCase{"PercentSeparators", "a%b%c", "%%", 2, "c"},
                      GetTextCase{"PointSeparators", "1.5.7", "..", 1, "5"},
                      GetTextCase{"SemicolonSeparators", "a;b", ";;", 1, "b"},
                      GetTextCase{"Parentheses", "f(x)y", "()", 1, "x"},
                      GetTextCase{"BlankSeparatorsWithAnEmptyField", "a b  c", "  ", 3, "c"},
                      GetTextCase{"ColonAndTilde", "k:v~w", ":~", 1, "v"},
                      GetTextCase{"QuoteSeparators", "a\"b\"c", "\"\"", 1, "b"},
                      GetTextCase{"TildeSeparators", "a~b", "~~", 1, "b"},
                      GetTextCase{"OpenBracketSeparators", "a[b[c", "[[", 2, "c"},
                      GetTextCase{"CloseBracketSeparators", "a]b", "]]", 1, "b"}),
    [](const ::testing::TestParamInfo<GetTextCase>& info) { return std::string(info.param.name); });

struct CleanCase {
    const char* name;
    // Only functions of exactly this signature fit the table; LeftCharacters, which also takes a
    // count, has a test of its own.
    QString (*fn)(const QString&);
    const char* input;
    const char* expected;
};

TEST(CleanUp, FunctionsKeepOnlyWhatTheyAllow) {
    // DecimalsOnly gives "0" for text without a digit but keeps empty text empty, and it drops a
    // comma instead of reading it as a decimal point: "12,50 m" becomes "1250". OneLine turns CR
    // LF into one blank, not two. The literal with \x01 is split because the c after it is a
    // hexadecimal digit and would join the escape.
    const CleanCase cases[] = {
        {"file name without separators", OkFileName, "A:B/C|D?.txt", "ABCD.txt"},
        {"file name without punctuation", OkFileName, "a[b]c\\d=e+f<g>h;i,j*k^l\"m n",
         "abcdefghijklm n"},
        {"empty file name", OkFileName, "", ""},
        {"decimals only: digits of a measure", DecimalsOnly, "12,50 m", "1250"},
        {"decimals only: no digit", DecimalsOnly, "abc", "0"},
        {"decimals only: empty", DecimalsOnly, "", ""},
        {"decimals only: no sign", DecimalsOnly, "-1.2.3", "1.2.3"},
        {"component name without blanks", ValidComponentName, "CIRCUIT COUNTER", "CIRCUITCOUNTER"},
        {"component name without punctuation", ValidComponentName, "Power_Point 2-way!",
         "Power_Point2way"},
        {"empty component name", ValidComponentName, "", ""},
        {"component name of dashes only", ValidComponentName, "--", ""},
        {"commas become blanks", NoComma, "a,b", "a b"},
        {"only commas", NoComma, ",,", "  "},
        {"LF becomes a blank", OneLine, "12 Main Street\nPLANT ROOM 2",
         "12 Main Street PLANT ROOM 2"},
        {"CR LF becomes one blank", OneLine, "Unit 5\r\nNear", "Unit 5 Near"},
        {"lone CR becomes a blank", OneLine, "a\rb\r", "a b "},
        {"tabs and other controls become blanks", OneLine,
         "a\tb\x01"
         "c\x7f",
         "a b c "},
        {"line and paragraph separators become blanks", OneLine, "a\u2028b\u2029c", "a b c"},
        {"commas stay for the field writer", OneLine, "a,b", "a,b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fn(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
    }
}

TEST(CleanUp, CharactersOutsideTheBasicPlaneAreCountedAndKeptWhole) {
    // One character, but two UTF-16 units in a QString, so "ab" + plug + "c" has size 5 and four
    // characters. Its first three characters take four units; a cut after three units would split
    // the pair.
    const QString plug = QString::fromUtf8("\U0001F50C");
    const struct {
        const char* name;
        QString text;
        qsizetype count;
        QString kept;
    } cases[] = {
        {"shorter", "abc", 5, "abc"},
        {"cut", "abcdef", 3, "abc"},
        {"none", "abc", 0, ""},
        {"pairs count as one", plug + plug + plug, 2, plug + plug},
        {"a pair at the cut stays whole", "ab" + plug + "c", 3, "ab" + plug},
        {"a pair past the cut goes whole", "abc" + plug, 3, "abc"},
        {"letters of other scripts", QString::fromUtf8("\u4E2D\u6587\u0142\u03A9"), 3,
         QString::fromUtf8("\u4E2D\u6587\u0142")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LeftCharacters(c.text, c.count), c.kept);
    }
    EXPECT_EQ(WholeCharacters("ab" + plug + "c"), "ab" + plug + "c");
    // left(1) and right(1) tear the pair into its high and low halves. A half without its partner
    // is dropped, and in the next check the low half comes first, so neither finds one.
    EXPECT_EQ(WholeCharacters("ab" + plug.left(1)), "ab");
    EXPECT_EQ(WholeCharacters(plug.right(1) + "x" + plug.left(1) + "y"), "xy");
}

TEST(CleanUp, RemoveCharacterNeedsExactlyOneCharacter) {
    EXPECT_EQ(RemoveCharacter("a.b.c", "."), "abc");
    EXPECT_EQ(RemoveCharacter("a.b.c", ".."), "a.b.c");
    EXPECT_EQ(RemoveCharacter("a.b.c", ""), "a.b.c");
    // Both ampersands go and the blanks around them stay, which leaves two blanks in a row.
    EXPECT_EQ(RemoveCharacter("Save && Exit", "&"), "Save  Exit");
}

} // namespace
