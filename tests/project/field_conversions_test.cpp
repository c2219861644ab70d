// The project file reader's numbers and texts read as the general conversions read them: the
// reader takes short plain numbers and repeated texts a quicker way, and every field text of
// these tables must give the same value, or the same refusal, as the text read in full would.
// Each record is read from a list of lines and from a file's bytes.
#include "common/number_text.h"
#include "common/shared_numbers.h"
#include "common/text_file.h"
#include "project/project_file_reader.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Plants a number or a text in chosen fields of a project file's record, parses the record and
// holds the outcome to what the general conversion says of the same text. The number tests take
// the expected value and verdict from TryStrToInt, TryStrToFloat or TryStrToCurr; the text tests
// compare with the strings they put in. readBoth does the parsing by both routes with this one
// geometry and reports where they differ, and refusal builds the reader's expected error words. A
// row is looked at only after the test has established that the read succeeded, since a refused
// file need not have one.
const ProjectReadGeometry geometry{200, 1000, 700, 150};

// The outcome of one parse: ok is the parser's return value, and project and error are what it
// filled in. The tests take values from project when ok is true and the reason from error when it
// is false.
struct Read {
    bool ok = false;
    StagedProject project;
    ProjectReadError error;
};

// The lines read as a list and as the bytes of a file; both readings agree on the outcome.
Read readBoth(const QStringList& lines) {
    // Each parse gets its own fresh Read, so nothing staged by the first reading can make the
    // second one look right.
    Read fromList;
    fromList.ok = parseProjectFile(lines, geometry, fromList.project, fromList.error);
    // The same lines are turned into file bytes here, which selects the reader's other input type.
    // Any character the encoding did not carry through would show up below as a difference between
    // the two readings.
    const TextLines file(encodeTextLines(lines));
    Read fromFile;
    fromFile.ok = parseProjectFile(file, geometry, fromFile.project, fromFile.error);
    // These checks are EXPECT and not ASSERT because a fatal assertion returns without a value,
    // which a function returning Read cannot do. The joined lines in the message show which record
    // the two readings disagree on.
    EXPECT_EQ(fromList.ok, fromFile.ok) << lines.join('\n').toStdString();
    EXPECT_EQ(fromList.error.line, fromFile.error.line);
    EXPECT_EQ(fromList.error.reason, fromFile.error.reason);
    EXPECT_EQ(fromList.project.lineEnds.size(), fromFile.project.lineEnds.size());
    // Both sizes bound the loop, so when the counts differ the mismatch is reported above and the
    // rows both have are still compared without indexing past the shorter list.
    for (qsizetype i = 0;
         i < fromList.project.lineEnds.size() && i < fromFile.project.lineEnds.size(); ++i) {
        EXPECT_EQ(fromList.project.lineEnds[i], fromFile.project.lineEnds[i]);
    }
    EXPECT_EQ(fromList.project.components.size(), fromFile.project.components.size());
    for (qsizetype i = 0;
         i < fromList.project.components.size() && i < fromFile.project.components.size(); ++i) {
        EXPECT_EQ(fromList.project.components[i], fromFile.project.components[i]);
    }
    // The reading from bytes is handed back, so the callers' own checks fall on it directly. For
    // line ends and components they hold for the list's reading too, through the comparisons
    // above.
    return fromFile;
}

// Builds the exact sentence the reader must give for a refused field. Fields are counted from 1
// with the record's name as field 1, so in a PLACEDLINE record the other end's number is field 5.
// A text of --1 there gives: field 5 (other end's number) holds "--1" where a whole number is
// needed. An empty text is shown as the word nothing, without quotes.
QString refusal(int field, const char* what, const QString& text, const char* expected) {
    const QString shown = text.isEmpty() ? QStringLiteral("nothing") : "\"" + text + "\"";
    // The number fills %1 first, then the three strings go in together in a single call. Strings
    // passed together are not searched for place markers, so a percent sign in the shown text
    // would stay as it is.
    return QStringLiteral("field %1 (%2) holds %3 where %4 is needed")
        .arg(field)
        .arg(QLatin1String(what), shown, QLatin1String(expected));
}

// Signs, blanks, leading zeros, every length from one digit to past an int, overflow, bytes next
// to the digits, points and exponents, non-ASCII digits and letters, quotes.
const char* const NumberTexts[] = {"0",
                                   "-0",
                                   "7",
                                   "-7",
                                   "42",
                                   "007",
                                   "1234",
                                   "-1234",
                                   "12345",
                                   "-12345",
                                   "99999",
                                   "123456",
                                   "1000000",
                                   "1000001",
                                   "-1000000",
                                   "1234567",
                                   "12345678",
                                   "-12345678",
                                   "99999999",
                                   "00000000",
                                   "00000012",
                                   "123456789",
                                   "-123456789",
                                   "999999999",
                                   "1234567890",
                                   "2000000000",
                                   "2000000001",
                                   "2147483647",
                                   "-2147483648",
                                   "2147483648",
                                   "-2147483649",
                                   "99999999999",
                                   "",
                                   "-",
                                   "--1",
                                   "+5",
                                   "+",
                                   " 12",
                                   "12 ",
                                   " ",
                                   "\t7",
                                   "1x0",
                                   "12a45678",
                                   "1234567:",
                                   "123/5678",
                                   "1234567/",
                                   "/1234567",
                                   "12345 78",
                                   "0x10",
                                   "1e3",
                                   "1E3",
                                   "1.5",
                                   "2.5",
                                   "-2.5",
                                   "0.5",
                                   "12.25",
                                   "5.",
                                   ".5",
                                   "-.25",
                                   ".",
                                   "1.2.3",
                                   "0.00",
                                   "-0.00",
                                   "1.00",
                                   "45.5",
                                   "12.3456",
                                   "12.34565",
                                   "-12.34575",
                                   "0.00005",
                                   "12345678901234",
                                   "123456789012345",
                                   "99999999999999.9999",
                                   "9999999999999.9999",
                                   "922337203685477.5807",
                                   "-922337203685477.5808",
                                   "3.14159265358979",
                                   "1234567890.12345",
                                   "9007199254740993",
                                   "1e400",
                                   "-1e400",
                                   "1e-400",
                                   "nan",
                                   "inf",
                                   "\"12\"",
                                   "'5'",
                                   "\xC3\xA9",
                                   "1\xC3\xA9",
                                   "\xD9\xA1\xD9\xA2",
                                   "\xEF\xBC\x91\xEF\xBC\x92",
                                   "\xC2\xA0"
                                   "5",
                                   "5\xC2\xA0"};

// The field's text as the file holds it (the tables hold UTF-8 literals).
QString textOf(const char* bytes) {
    // Decoding as UTF-8 matters for the entries written as byte escapes: the two bytes C3 A9
    // become the one letter é, not two characters.
    return QString::fromUtf8(bytes);
}

// Tries each text in three whole number fields that differ in their rules: one takes any int, one
// has an upper limit, and one has a fallback and a clamp. No text in the table holds a comma, so
// each stays within its field and the fields after it keep their places.
TEST(FieldConversions, WholeNumbersReadAsTheGeneralConversion) {
    for (const char* bytes : NumberTexts) {
        const QString text = textOf(bytes);
        SCOPED_TRACE(text.toStdString());
        int expected = 0;
        // This verdict decides for all three records below whether the reader must accept the
        // text. The value in expected is used only where the verdict is true.
        const bool valid = TryStrToInt(text, expected);
        {
            // In the middle of a line end, after the first eight bytes.
            const Read r = readBoth({"PLACEDLINE,1,P,1000000," + text + ",0,0,2,0,0,1,,,,,,,,,"});
            // Must stop the test on a mismatch: with an unexpected refusal, lineEnds[0] below
            // could index an empty list. The return also leaves the loop, so later texts are not
            // tried after such a failure.
            ASSERT_EQ(r.ok, valid) << r.error.reason.toStdString();
            if (valid) {
                EXPECT_EQ(r.project.lineEnds[0].OtherEndTag, expected);
            } else {
                EXPECT_EQ(r.error.line, 1);
                EXPECT_EQ(r.error.reason, refusal(5, "other end's number", text, "a whole number"));
            }
        }
        {
            // A plan number, within the line's first eight bytes when it is short, and counted.
            const Read r = readBoth({"PLAN," + text + ",A,,,,,,,,,,0,0,0,0,0,0,,0,9,"});
            // A plan number has an upper limit besides having to be a whole number, and no lower
            // one is expected here. So 2000000000 is accepted, while 2000000001 and 2147483647 fit
            // an int and are still refused, with the wording that names the limit.
            const bool counted = valid && expected <= ItemNumberLimit;
            ASSERT_EQ(r.ok, counted) << r.error.reason.toStdString();
            if (counted) {
                EXPECT_EQ(r.project.plans[0].TabSheetNumber, expected);
            } else if (valid) {
                EXPECT_EQ(r.error.reason,
                          refusal(2, "plan number", text, "a whole number up to 2000000000"));
            } else {
                EXPECT_EQ(r.error.reason, refusal(2, "plan number", text, "a whole number"));
            }
        }
        {
            // An empty field takes its fallback.
            const Read r =
                readBoth({"PLACEDLINE,1,P,1000000,1000001,0,0,2,0,0,1,,," + text + ",,,,,,"});
            // An empty font size is not an error but reads as 10. For a text that is refused, the
            // value picked here is never looked at.
            const int font = text.isEmpty() ? 10 : expected;
            ASSERT_EQ(r.ok, valid || text.isEmpty()) << r.error.reason.toStdString();
            if (r.ok) {
                // A size beyond 500 either way is brought to the limit and not refused: 1234 reads
                // as 500 and -1234 as -500, while 42 stays 42.
                EXPECT_EQ(r.project.lineEnds[0].TextFontSize, std::clamp(font, -500, 500));
            } else {
                EXPECT_EQ(r.error.reason, refusal(14, "font size", text, "a whole number"));
            }
        }
    }
}

// Tries each text in two fields that accept decimals: the colour, which is rounded to an int, and
// the cable run length, which is kept as a double.
TEST(FieldConversions, RoundedAndDecimalNumbersReadAsTheGeneralConversion) {
    for (const char* bytes : NumberTexts) {
        const QString text = textOf(bytes);
        SCOPED_TRACE(text.toStdString());
        double expected = 0;
        // A number must also be finite to count as valid. 1e400 is larger than a double can hold,
        // so it is expected to be refused whether the general conversion rejects it or returns
        // infinity.
        const bool valid = TryStrToFloat(text, expected) && std::isfinite(expected);
        {
            const Read r =
                readBoth({"PLACEDLINE,1,P,1000000,1000001,0,0,2," + text + ",0,1,,,,,,,,,"});
            // The range is checked before rounding, and both limits are exact as doubles.
            // -2147483648 is accepted and 2147483648 refused. The check also keeps the cast to int
            // below defined, as converting a double outside int's range is not.
            const bool inRange = valid && expected <= 2147483647.0 && expected >= -2147483648.0;
            ASSERT_EQ(r.ok, inRange) << r.error.reason.toStdString();
            if (inRange) {
                // nearbyint follows the current rounding mode, by default to the nearest with
                // halves going to the even number: 1.5 and 2.5 both give 2, 0.5 gives 0 and -2.5
                // gives -2. A reader that rounded halves away from zero would fail on 2.5.
                EXPECT_EQ(r.project.lineEnds[0].LineColour, int(std::nearbyint(expected)));
            } else {
                EXPECT_EQ(r.error.reason, refusal(9, "colour", text, "a number"));
            }
        }
        {
            const Read r =
                readBoth({"PLACEDLINE,1,P,1000000,1000001,0,0,2,0,0,1,,,,,,,," + text + ","});
            // An empty length means zero here, whereas the colour above has no such fallback and
            // follows the conversion's verdict on an empty text.
            const double value = text.isEmpty() ? 0.0 : expected;
            ASSERT_EQ(r.ok, valid || text.isEmpty()) << r.error.reason.toStdString();
            if (r.ok) {
                // Comparing the bits is stricter than comparing the doubles: 0.0 and -0.0 are
                // equal as numbers but differ in the sign bit, and a result one step away in the
                // last place shows as well.
                EXPECT_EQ(std::bit_cast<quint64>(r.project.lineEnds[0].CableLengthRun),
                          std::bit_cast<quint64>(value));
            } else {
                EXPECT_EQ(r.error.reason, refusal(19, "cable run length", text, "a number"));
            }
        }
    }
}

// Amounts past what a job holds are held to it, so no total of them can wrap.
TEST(FieldConversions, AmountsOfMoneyReadAsTheGeneralConversionHeldToAJobsLimit) {
    // Each text goes into field 9 of a COMPONENT record, the standard rate. An empty text gets no
    // exception here: it is accepted or refused as TryStrToCurr decides.
    for (const char* bytes : NumberTexts) {
        const QString text = textOf(bytes);
        SCOPED_TRACE(text.toStdString());
        Currency expected;
        const bool valid = TryStrToCurr(text, expected);
        // The limit is applied to the expected value as well, so a huge but valid amount must come
        // back held to the limit and not refused. For an invalid text the result is not used.
        expected = heldToJobLimit(expected);
        const Read r = readBoth({"COMPONENT,1,P,1,12,D,0,0," + text + ",0.00,,0,0,"});
        ASSERT_EQ(r.ok, valid) << r.error.reason.toStdString();
        if (!valid) {
            EXPECT_EQ(r.error.reason, refusal(9, "standard rate", text, "an amount of money"));
            continue;
        }
        const std::optional<Currency> rate = r.project.components[0].StandardRate;
        // The exact text 0.00 is what stands for no value, not the amount zero: 0, -0.00 and 0.5
        // must each give a rate that is present.
        if (text == QLatin1String("0.00")) {
            EXPECT_FALSE(rate.has_value()); // the writer's text for no value
        } else {
            ASSERT_TRUE(rate.has_value());
            // Compared in the currency's own units and not as decimals, so no rounding can hide a
            // difference.
            EXPECT_EQ(rate->units(), expected.units());
        }
        // The record's fixed 0.00 after the rate must go on reading as no special price, whatever
        // rate was read just before it.
        EXPECT_FALSE(r.project.components[0].SpecialPrice.has_value());
    }
}

// Texts that repeat the one before, or one a few records back, are shared; texts that differ
// only in front of their last eight bytes, in the middle of a long one, or by one byte of a
// short one, are each their own.
TEST(FieldConversions, RepeatedTextsReadAsEachRecordHoldsThem) {
    // The order matters as much as the texts. AAAAAAAAxyz12345 and BBBBBBBBxyz12345 share their
    // last eight characters, and the two boards differ in the case of the final letter. Near the
    // end, Comp2 to Comp17 put sixteen different names in a row before Comp1 returns, and then
    // Comp17 comes back after two others. Adding or moving entries changes which distances are
    // tried.
    const QStringList links = {"Comp1",
                               "Comp1",
                               "Comp2",
                               "Comp1",
                               "AAAAAAAAxyz12345",
                               "BBBBBBBBxyz12345",
                               "AAAAAAAAxyz12345",
                               "xyz12345",
                               "Axyz12345",
                               "abc",
                               "abd",
                               "abc",
                               "ab",
                               "a",
                               "",
                               "a",
                               "",
                               "0123456789abcdefXYZ",
                               "0123456789abcdegXYZ",
                               "0123456789abcdefXYZ",
                               "caf\u00e9",
                               "cafe",
                               "caf\u00e9",
                               "\u20ac5",
                               "\u20ac5",
                               "\u0141\u00f3d\u017a",
                               "The long cable run to the far board",
                               "The long cable run to the far boarD",
                               "The long cable run to the far board",
                               "Comp2",
                               "Comp3",
                               "Comp4",
                               "Comp5",
                               "Comp6",
                               "Comp7",
                               "Comp8",
                               "Comp9",
                               "Comp10",
                               "Comp11",
                               "Comp12",
                               "Comp13",
                               "Comp14",
                               "Comp15",
                               "Comp16",
                               "Comp17",
                               "Comp1",
                               "Comp2",
                               "Comp17"};
    QStringList lines;
    // %1 stands five times in the pattern, so each record repeats its text across its own columns
    // as well as across records. The two end numbers move on by two per record, giving 1000000 and
    // 1000001, then 1000002 and 1000003, so no number is used twice. The texts hold no percent
    // sign, which the later arg calls could take for a place marker.
    for (qsizetype i = 0; i < links.size(); ++i)
        lines << QString("PLACEDLINE,1,%1,%2,%3,0,0,2,0,0,1,%1,Arial,10,%1,%1,,,,%1")
                     .arg(links[i])
                     .arg(1000000 + 2 * i)
                     .arg(1000001 + 2 * i);
    const Read r = readBoth(lines);
    ASSERT_TRUE(r.ok) << r.error.reason.toStdString();
    // One row per record, in the order of the list, is what lets the loop pair row i with
    // links[i].
    ASSERT_EQ(r.project.lineEnds.size(), links.size());
    for (qsizetype i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(links[i].toStdString());
        const LineEndRow& l = r.project.lineEnds[i];
        // All five columns are checked because a text wrongly taken from an earlier one could
        // appear in a single column while the others are right.
        EXPECT_EQ(l.TabDescription, links[i]);
        EXPECT_EQ(l.Text, links[i]);
        EXPECT_EQ(l.ComponentLink, links[i]);
        EXPECT_EQ(l.CablePathID, links[i]);
        EXPECT_EQ(l.CableSubComponentID, links[i]);
    }
}

// A line longer than most (a long text, many empty fields after the last one read) is split
// as a short one is: every field where it stands.
TEST(FieldConversions, LongLinesSplitAsShortOnes) {
    // Ten characters forty times make 400, longer than the whole of an ordinary record.
    const QString longText = QString("Long text ").repeated(40);
    // The long text stands in a different place in each record: in field 12, in field 20 with 300
    // empty fields after it, and in field 90, reached by 70 commas after field 20. In the last
    // record it lies past the fields checked below, so it must not turn up in any of them.
    const QStringList lines = {
        "PLACEDLINE,3,P,1000000,1000001,-17,23,2,255,0,1," + longText +
            ",Arial,12,Comp9,Path 1,4,0.5,12.25,TPS2.5",
        "PLACEDLINE,3,P,1000002,1000003,-17,23,2,255,0,1,,Arial,12,Comp9,Path 1,4,0.5,12.25," +
            longText + QString(",").repeated(300),
        "PLACEDLINE,3,P,1000004,1000005,-17,23,2,255,0,1,x,Arial,12,Comp9,Path 1,4,0.5,12.25,A" +
            QString(",").repeated(70) + longText};
    const Read r = readBoth(lines);
    ASSERT_TRUE(r.ok) << r.error.reason.toStdString();
    ASSERT_EQ(r.project.lineEnds.size(), 3);
    // These fields hold the same values in all three records and lie on both sides of field 12, so
    // a split that lost or gained a field at the long text would shift the later ones.
    for (const LineEndRow& l : r.project.lineEnds) {
        EXPECT_EQ(l.TabLocationTag, 3);
        EXPECT_EQ(l.LocationX, -17);
        EXPECT_EQ(l.LocationY, 23);
        EXPECT_EQ(l.LineColour, 255);
        EXPECT_EQ(l.TextFontSize, 12);
        EXPECT_EQ(l.ComponentLink, QLatin1String("Comp9"));
        EXPECT_EQ(l.CablePathOrder, 4);
        // Plain equality is enough, as 12.25 has an exact binary form.
        EXPECT_EQ(l.CableLengthRun, 12.25);
    }
    EXPECT_EQ(r.project.lineEnds[0].Text, longText);
    EXPECT_EQ(r.project.lineEnds[0].CableSubComponentID, QLatin1String("TPS2.5"));
    EXPECT_EQ(r.project.lineEnds[1].CableSubComponentID, longText);
    EXPECT_EQ(r.project.lineEnds[2].Text, QLatin1String("x"));
    // The last field read must end at its own comma, giving A alone without the empty fields or
    // the long text that follow.
    EXPECT_EQ(r.project.lineEnds[2].CableSubComponentID, QLatin1String("A"));
}

} // namespace
