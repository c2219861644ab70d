// Memo texts: field references among literals, display formats, and line wrapping.
#include "report_fixture.h"

#include "platform/report/report_text.h"

#include <gtest/gtest.h>

namespace {

// Turns memo texts with field references and style tags into wrapped, measured lines and checks
// the result at each stage. resolverOf supplies the field values: it joins dataset and field with
// a dot, so ds."Total" is looked up as ds.Total. A missing key answers false, which makes the
// reference unknown, while a key holding an empty QVariant answers true and counts as known. The
// lambda keeps its own copy of the map, so the resolver stays usable after the map is gone.
FieldResolver resolverOf(const QVariantMap& fields) {
    return [fields](const QString& ds, const QString& field, QVariant& value) {
        const QString key = ds + '.' + field;
        if (!fields.contains(key))
            return false;
        value = fields.value(key);
        return true;
    };
}

} // namespace

TEST(MemoTextTest, ExpandsReferencesAmongLiterals) {
    const QVariantMap fields{
        {"frxReportParameters.ProjectName", "Job12"},
        {"frxPlanTabDetails.TabSheetCaption", "Level 1"},
        {"ds.Total", QVariant::fromValue(Currency::fromDouble(1305))},
        {"ds.Zero", QVariant::fromValue(Currency())},
        {"ds.Count", 3},
        {"ds.Empty", QVariant()},
        {"ds.Lines", "first\r\nsecond"},
    };
    // With DisplayFormat::None a Currency still prints as money, so 1305 gives $1,305.00, while
    // the integer 3 prints as 3. hideZero blanks both a zero and an empty value under Money2.
    const struct {
        const char* name;
        const char* text;
        DisplayFormat format;
        bool hideZero;
        const char* expected;
    } cases[] = {
        {"two fields of two tables",
         "[frxReportParameters.\"ProjectName\"] : [frxPlanTabDetails.\"TabSheetCaption\"]",
         DisplayFormat::None, false, "Job12 : Level 1"},
        {"money field inside text, as its table shows it", "Total [ds.\"Total\"] due",
         DisplayFormat::None, false, "Total $1,305.00 due"},
        {"money format", "[ds.\"Total\"]", DisplayFormat::Money2, false, "$1,305.00"},
        {"zero in money format", "[ds.\"Zero\"]", DisplayFormat::Money2, false, "$0.00"},
        {"zero hidden", "[ds.\"Zero\"]", DisplayFormat::Money2, true, ""},
        {"whole number", "[ds.\"Count\"] items", DisplayFormat::None, false, "3 items"},
        {"empty value hidden", "[ds.\"Empty\"]", DisplayFormat::Money2, true, ""},
        {"multi-line value", "[ds.\"Lines\"]", DisplayFormat::None, false, "first\r\nsecond"},
        {"blanks inside the brackets", "[ ds.\"Count\" ]", DisplayFormat::None, false, "3"},
        {"brackets without a field", "No [brackets] here", DisplayFormat::None, false,
         "No [brackets] here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each row, because an entry left by one row would fail the emptiness
        // check of the rows after it.
        QStringList problems;
        EXPECT_EQ(expandMemoText(c.text, resolverOf(fields), c.format, c.hideZero, &problems),
                  QString::fromUtf8(c.expected))
            << c.text;
        EXPECT_TRUE(problems.isEmpty()) << c.text;
    }
}

TEST(MemoTextTest, UnknownReferencesPrintNothingAndAreNamed) {
    QStringList problems;
    // Only the reference vanishes: the blank before it and the blank after it both stay, which
    // leaves two between a and b.
    EXPECT_EQ(expandMemoText("a [nope.\"Field\"] b", resolverOf({}), DisplayFormat::None, false,
                             &problems),
              "a  b");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("[nope.\"Field\"]"));
}

TEST(MemoTextTest, ParsesReferencesWithAndWithoutBrackets) {
    FieldReference ref;
    ASSERT_TRUE(parseFieldReference("frxMaterialsOrder.\"Category\"", ref));
    EXPECT_EQ(ref.dataset, "frxMaterialsOrder");
    EXPECT_EQ(ref.field, "Category");
    ASSERT_TRUE(parseFieldReference("[dsCoCData.\"CertDate\"]", ref));
    EXPECT_EQ(ref.dataset, "dsCoCData");
    // A bare name without a dataset and a quoted field is refused, and ref is not read after that.
    EXPECT_FALSE(parseFieldReference("Category", ref));
    const auto refs = fieldReferences("[a.\"X\"] - [b.\"Y\"]");
    ASSERT_EQ(refs.size(), 2);
    EXPECT_EQ(refs[1].dataset, "b");
    EXPECT_EQ(refs[1].field, "Y");
}

TEST(MemoTextTest, WrapsAtWordsWithinTheWidthAndKeepsLineEnds) {
    const ReportFont font;
    const QString text = "The quick brown fox jumps over the lazy dog again and again\r\n\r\nEnd";
    const auto lines = ReportText::wrap(font, text, 40, true);
    // The first paragraph needs at least two lines at this width, and the blank line and End add
    // one each, hence four.
    ASSERT_GE(lines.size(), 4);
    QStringList words;
    for (const TextLine& line : lines) {
        EXPECT_LE(ReportText::width(font, line.text), 40.0) << line.text.toStdString();
        // Lines are compared by their words, since the blank at a break need not belong to either
        // line.
        words += line.text.split(' ', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(words.join(' '), "The quick brown fox jumps over the lazy dog again and again End");
    EXPECT_EQ(lines.last().text, "End");
    EXPECT_TRUE(lines.last().paragraphEnd);
    EXPECT_TRUE(lines[lines.size() - 2].text.isEmpty()); // the blank line stays
    // This line ends because the width ran out, not at a line end of the text.
    EXPECT_FALSE(lines.first().paragraphEnd);

    // With wrapping off the width of 10 has no effect.
    const auto unwrapped = ReportText::wrap(font, "one long line that is not wrapped", 10, false);
    ASSERT_EQ(unwrapped.size(), 1);

    // A word longer than the width stays whole on its own line, unless it may be broken.
    const auto whole = ReportText::wrap(font, "to " + QString(60, 'W') + " end", 20, true);
    ASSERT_EQ(whole.size(), 3);
    EXPECT_EQ(whole[1].text, QString(60, 'W'));
    // The null stands for no styles, and the final true permits breaks inside a word.
    const auto broken = ReportText::wrap(font, QString(60, 'W'), 20, true, nullptr, true);
    EXPECT_GT(broken.size(), 1);
}

TEST(MemoTextTest, NumbersAndWordsAreNeverBrokenInside) {
    const ReportFont font;
    for (const QString& text :
         {QStringLiteral("$256,250.00"), QStringLiteral("Electricity (Safety) Regulations 2010")}) {
        SCOPED_TRACE(text.toStdString());
        const double width = ReportText::width(font, text);
        // At 80% of its own width neither text fits on one line. The regulation title can break at
        // its blanks, but the amount has none and must run over the width.
        const auto lines = ReportText::wrap(font, text, width * 0.8, true);
        QStringList words;
        for (const TextLine& line : lines)
            words += line.text.split(' ', Qt::SkipEmptyParts);
        // A break inside a word would add pieces to the list, such as "$256," and "250.00" in
        // place of one amount.
        EXPECT_EQ(words, text.split(' '));
    }
}

TEST(MemoTextTest, MeasuresTheSameWhateverTheScreen) {
    const ReportFont font;
    // Arial 10 point (Liberation Sans here): a line is a little over 4 mm high.
    EXPECT_NEAR(ReportText::lineHeight(font), 4.06, 0.3);
    ReportFont big = font;
    big.size = 20;
    EXPECT_NEAR(ReportText::width(big, "Quote"), 2 * ReportText::width(font, "Quote"), 0.2);
}

TEST(MemoTextTest, FormattingTagsStyleTheTextBetweenThem) {
    // The closing </B> ends <b> despite its case, and </u>, which closes nothing, is dropped from
    // the text.
    const StyledText styled = parseFormattingTags("Total <b>due <i>now</i></B> <x>ok</u>");
    EXPECT_EQ(styled.text, "Total due now <x>ok");
    // One style value for each character left after the tags are taken out: d of due is at 6, n of
    // now at 10 and the < of <x> at 14.
    ASSERT_EQ(styled.styles.size(), styled.text.size());
    EXPECT_EQ(styled.styles[0], 0);
    EXPECT_EQ(styled.styles[6], StyleBold);
    EXPECT_EQ(styled.styles[10], StyleBold | StyleItalic);
    EXPECT_EQ(styled.styles[14], 0); // a tag it does not know stays as text
}

TEST(MemoTextTest, StyledLinesWrapWithTheirStyles) {
    const ReportFont font;
    const StyledText styled = parseFormattingTags("<b>Bold words that wrap</b>\nplain");
    const auto lines = ReportText::wrap(font, styled.text, 25, true, &styled.styles);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.last().text, "plain");
    // start is an index into the whole text, so a line's styles can be found from it.
    EXPECT_EQ(styled.text.mid(lines.last().start, 5), "plain");
    const ReportFont bold = styledFont(font, StyleBold);
    // The last line is left out because it is not bold. The others are measured in bold, the font
    // they are wrapped for.
    for (const TextLine& line : lines.mid(0, lines.size() - 1))
        EXPECT_LE(ReportText::width(bold, line.text), 25.0) << line.text.toStdString();
}
