#include "common/text_fields.h"

#include <gtest/gtest.h>

namespace {

struct GetTextCase {
    const char* text;
    const char* delims;
    int n;
    const char* expected;
};

class GetTextTable : public ::testing::TestWithParam<GetTextCase> {};

TEST_P(GetTextTable, ReadsField) {
    const auto& c = GetParam();
    EXPECT_EQ(GetText(QString::fromUtf8(c.text), QString::fromUtf8(c.delims), c.n),
              QString::fromUtf8(c.expected))
        << c.text << " " << c.delims << " " << c.n;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, GetTextTable,
    ::testing::Values(GetTextCase{",a,b,,c,", ",,", 0, ""}, GetTextCase{",a,b,,c,", ",,", 1, "a"},
                      GetTextCase{",a,b,,c,", ",,", 2, "b"}, GetTextCase{",a,b,,c,", ",,", 3, ""},
                      GetTextCase{",a,b,,c,", ",,", 4, "c"}, GetTextCase{",a,b,,c,", ",,", 5, ""},
                      GetTextCase{",a,b,,c,", ",,", 6, ""}, GetTextCase{"abc", ",,", 0, "abc"},
                      GetTextCase{"abc", ",,", 1, ""},
                      GetTextCase{"Description[Title]", "[]", 0, "Description"},
                      GetTextCase{"Description[Title]", "[]", 1, "Title"},
                      GetTextCase{"x]y[z]w", "[]", 0, "x"}, GetTextCase{"x]y[z]w", "[]", 1, "z"},
                      GetTextCase{",a,b,", ",,", -1, ""}, GetTextCase{"", ",,", 0, ""},
                      GetTextCase{"a%b%c", "%%", 2, "c"}, GetTextCase{"1.5.7", "..", 1, "5"},
                      GetTextCase{"a;b", ";;", 1, "b"}, GetTextCase{"f(x)y", "()", 1, "x"},
                      GetTextCase{"a b  c", "  ", 3, "c"}, GetTextCase{"k:v~w", ":~", 1, "v"},
                      GetTextCase{"a\"b\"c", "\"\"", 1, "b"}, GetTextCase{"a~b", "~~", 1, "b"},
                      GetTextCase{"a[b[c", "[[", 2, "c"}, GetTextCase{"a]b", "]]", 1, "b"}));

struct CleanCase {
    QString (*fn)(const QString&);
    const char* input;
    const char* expected;
};

TEST(CleanUp, FunctionsKeepOnlyWhatTheyAllow) {
    const CleanCase cases[] = {
        {OkFileName, "A:B/C|D?.txt", "ABCD.txt"},
        {OkFileName, "a[b]c\\d=e+f<g>h;i,j*k^l\"m n", "abcdefghijklm n"},
        {OkFileName, "", ""},
        {DecimalsOnly, "12,50 m", "1250"},
        {DecimalsOnly, "abc", "0"},
        {DecimalsOnly, "", ""},
        {DecimalsOnly, "-1.2.3", "1.2.3"},
        {ValidComponentName, "CIRCUIT COUNTER", "CIRCUITCOUNTER"},
        {ValidComponentName, "Power_Point 2-way!", "Power_Point2way"},
        {ValidComponentName, "", ""},
        {ValidComponentName, "--", ""},
        {NoComma, "a,b", "a b"},
        {NoComma, ",,", "  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fn(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(CleanUp, RemoveCharacterNeedsExactlyOneCharacter) {
    EXPECT_EQ(RemoveCharacter("a.b.c", "."), "abc");
    EXPECT_EQ(RemoveCharacter("a.b.c", ".."), "a.b.c");
    EXPECT_EQ(RemoveCharacter("a.b.c", ""), "a.b.c");
    EXPECT_EQ(RemoveCharacter("Save && Exit", "&"), "Save  Exit");
}

} // namespace
