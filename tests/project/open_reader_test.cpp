// The project file reader's staging form: every record kind of a full file, the conversions and
// defaults, the old-file frame, the counters, and the failing line of a broken file.
#include "common/text_file.h"
#include "project/project_file_reader.h"

#include <bit>
#include <charconv>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// Round sizes keep the derived numbers in the checks easy to follow. Old plans get their lower
// right corner at 1000 - 26 = 974 and 700 - 26 = 674, two legend panels take 2 * 150 = 300, and a
// legend position stops at 200. Changing a value here shifts those expectations.
const ProjectReadGeometry geometry{/*legendRightmost*/ 200, /*planAreaWidth*/ 1000,
                                   /*planAreaHeight*/ 700, /*legendPanelWidth*/ 150};

// Returns the fixture as one string per line, the form the parser takes, so an index plus one is
// the line number an error reports.
QStringList fixtureLines(const QString& name) {
    QStringList lines;
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void. After a failed read the test goes on with whatever lines there are, and the file name
    // in the message tells which fixture was at fault.
    EXPECT_TRUE(
        readTextLines(QStringLiteral(QV_FIXTURES_DIR "/project/") + name, lines, ProjectFileLimit))
        << name.toStdString();
    return lines;
}

// For input that must parse. A failure is recorded with the reader's own line and reason but does
// not stop the test, so a caller that indexes into a list should first assert its size.
StagedProject parsed(const QStringList& lines) {
    StagedProject project;
    ProjectReadError error;
    EXPECT_TRUE(parseProjectFile(lines, geometry, project, error))
        << "line " << error.line << ": " << error.reason.toStdString();
    return project;
}

// The indexes below follow the order of records in the fixture, so a record added in the middle of
// it moves the later checks. Each list is checked with ASSERT_EQ on its size before it is indexed,
// so a short list ends the test instead of reading past the end.
TEST(OpenReader, FullFileFillsEveryPart) {
    const StagedProject p = parsed(fixtureLines("open_full.txt"));

    EXPECT_TRUE(p.hasProjectRecord);
    EXPECT_EQ(p.projectMarkup, "1.2");
    EXPECT_EQ(p.lastSaveTime, "2024-03-05 14-07-09");
    EXPECT_EQ(p.projectReference, "Q-1043");
    EXPECT_TRUE(p.includeSpecialPrices);

    ASSERT_EQ(p.clientDetails.size(), 11); // the unknown key is left out
    // The two blanks between the words must come through; the reader does not collapse runs of
    // blanks inside a value.
    EXPECT_EQ(p.clientDetails[0], qMakePair(QString("CLIENTNAME"), QString("Smith  J")));
    // A known key with an empty value still takes its place in the list, which keeps the entries
    // after it at their positions. A null and an empty QString compare equal, so either form
    // passes.
    EXPECT_EQ(p.clientDetails[7], qMakePair(QString("CLIENTADDRESS3"), QString()));
    EXPECT_EQ(p.clientDetails[10], qMakePair(QString("CLIENTBILLINGADDRESS3"), QString("3010")));
    // The blank at the end belongs to the expected text: this value is not trimmed.
    EXPECT_EQ(p.priceAdjustmentNotice.value(),
              "Component Prices updated to Premium at 05-Mar-24 14:00 ");

    // Block lines go in unchanged, even when they look like records.
    EXPECT_EQ(p.descriptionOfWork,
              QStringList({"Rewire the kitchen, and the hall.", "PLAN lights in the lounge"}));

    ASSERT_EQ(p.plans.size(), 2);
    const PlanRow& ground = p.plans[0];
    // The page number and the tab sheet number are separate values, here 1 and 3. Components refer
    // to the plan by the second.
    EXPECT_EQ(ground.PageNumber, 1);
    EXPECT_EQ(ground.TabSheetNumber, 3);
    EXPECT_EQ(ground.TabSheetCaption, "Ground Floor");
    EXPECT_EQ(ground.TabSheetImage, "Smith-TabImage-3.jpg");
    EXPECT_EQ(ground.ImageWidth, 1200);
    EXPECT_EQ(ground.ImageHeight, 800);
    EXPECT_EQ(ground.ImageZoom, "75%"); // field 12 overrides field 9
    EXPECT_EQ(ground.LegendPosition, 0);
    EXPECT_EQ(ground.LegendColumns, 2);
    EXPECT_EQ(ground.CornerTLX, 10);
    EXPECT_EQ(ground.CornerTLY, 20);
    EXPECT_EQ(ground.CornerBRX, 1100);
    EXPECT_EQ(ground.CornerBRY, 700);
    EXPECT_EQ(ground.LegendTLX, 900);
    EXPECT_EQ(ground.LegendTLY, 30);
    EXPECT_EQ(ground.FrameState, "USER");
    EXPECT_DOUBLE_EQ(ground.MeasurementMtrs, 4.5);
    EXPECT_EQ(ground.LegendFontSize, 9);
    const PlanRow& upper = p.plans[1];
    EXPECT_EQ(upper.PageNumber, 2);
    EXPECT_EQ(upper.TabSheetImage, "C:\\Plans\\upper.png");
    EXPECT_EQ(upper.HorizontalOffset, 5);
    EXPECT_EQ(upper.VerticalOffset, 6);
    EXPECT_EQ(upper.ImageZoom, "Fit");
    EXPECT_EQ(upper.LegendPosition, 200); // never right of the rightmost position
    EXPECT_EQ(upper.FrameState, "");
    EXPECT_EQ(upper.LegendFontSize, 11);
    EXPECT_FALSE(p.oldFile);

    ASSERT_EQ(p.components.size(), 4);
    const PlacedComponentRow& first = p.components[0];
    // Tag 3 matches the first plan's TabSheetNumber, not its PageNumber of 1. That match lets the
    // component take the caption of the plan; the last component has no matching plan and keeps
    // the description from its own record.
    EXPECT_EQ(first.TabLocationTag, 3);
    EXPECT_EQ(first.TabDescription, "Ground Floor"); // the plan's caption wins
    EXPECT_EQ(first.ComponentTag, 1);
    EXPECT_EQ(first.ComponentTypeID, 12);
    EXPECT_EQ(first.ComponentDescription, "Downlight");
    EXPECT_EQ(first.LocationX, 100);
    EXPECT_EQ(first.LocationY, 200);
    // Currency values are compared exactly, while the lengths and measurements further down are
    // doubles.
    EXPECT_EQ(first.StandardRate.value(), Currency::fromUnits(455000));
    EXPECT_FALSE(first.SpecialPrice.has_value()); // "0.00": a price never set
    const PlacedComponentRow& counter = p.components[1];
    EXPECT_EQ(counter.SpecialPrice.value(), Currency::fromUnits(125000));
    EXPECT_FALSE(counter.StandardRate.has_value());
    EXPECT_EQ(counter.PriceComment, "special");
    EXPECT_EQ(counter.IconRotation, 90);
    EXPECT_EQ(counter.CounterComponentID, 12);
    EXPECT_EQ(counter.CableSubComponentID, "TPS-2.5");
    EXPECT_EQ(p.components[2].IconRotation, 0); // defaults for empty fields
    EXPECT_EQ(p.components[2].CounterComponentID, 0);
    EXPECT_EQ(p.components[3].TabDescription, "Lost Plan"); // no such plan: kept
    EXPECT_EQ(p.components[3].StandardRate.value(), Currency::fromUnits(125));
    EXPECT_EQ(p.components[3].SpecialPrice.value(), Currency::fromInt(1250));

    ASSERT_EQ(p.lineEnds.size(), 4);
    const LineEndRow& end = p.lineEnds[0];
    // A placed line is stored as two records, one for each end, and each names the other in
    // OtherEndTag. Here 1000000 and 1000001 form the pair.
    EXPECT_EQ(end.LineTag, 1000000);
    EXPECT_EQ(end.OtherEndTag, 1000001);
    EXPECT_EQ(end.LineWidth, 2);
    EXPECT_EQ(end.LineColour, 255);
    EXPECT_EQ(end.LinePath, 1);
    EXPECT_EQ(end.ComponentLink, "Comp1");
    EXPECT_EQ(end.CablePathID, "CP1");
    EXPECT_EQ(end.CablePathOrder, 1);
    EXPECT_DOUBLE_EQ(end.CableLengthComponent, 0.5);
    EXPECT_DOUBLE_EQ(end.CableLengthRun, 3.25);
    EXPECT_EQ(end.CableSubComponentID, "TPS-2.5");
    EXPECT_FALSE(end.MemoText.has_value());
    const LineEndRow& memoFirst = p.lineEnds[2];
    EXPECT_EQ(memoFirst.TextFontName, "Arial"); // defaults
    EXPECT_EQ(memoFirst.TextFontSize, 10);
    // Only the end with the higher tag carries the memo text, so the first end of the same line
    // has none while the next record holds it.
    EXPECT_FALSE(memoFirst.MemoText.has_value());
    // Memo lines are joined with a line feed and are not split into fields, so the comma in the
    // first line stays.
    EXPECT_EQ(p.lineEnds[3].MemoText.value(), "Check the height, with the client\nSecond line");

    EXPECT_EQ(p.additionalItemsTitle.value(), "Extras");
    EXPECT_EQ(p.additionalItemsText.value(), "Items not on the plans");
    ASSERT_EQ(p.additionalItems.size(), 3);
    const StagedAdditionalItem& travel = p.additionalItems[0];
    EXPECT_EQ(travel.Description, "Travel");
    EXPECT_EQ(travel.DescriptionMemo, "Travel to site, two trips");
    EXPECT_EQ(travel.Cost.value(), Currency::fromInt(120));
    EXPECT_TRUE(travel.ShowInExportDocument);
    EXPECT_FALSE(travel.ShowValueInDocument);
    EXPECT_FALSE(travel.Quantity.has_value()); // "1.00": no quantity given
    const StagedAdditionalItem& skip = p.additionalItems[1];
    EXPECT_EQ(skip.DescriptionMemo, ""); // the empty memo replaces the description
    EXPECT_EQ(skip.AdditionalItemType, "S");
    EXPECT_EQ(skip.AdditionalItemSupplier, "Bins Ltd");
    EXPECT_EQ(skip.AdditionalItemID, "SK1");
    EXPECT_FALSE(skip.Cost.has_value());
    EXPECT_DOUBLE_EQ(skip.Quantity.value(), 2.0);
    EXPECT_EQ(skip.UnitCost.value(), Currency::fromUnits(955000));
    const StagedAdditionalItem& permit = p.additionalItems[2]; // older keyword, no memo block
    // Without a memo block the description is used as the memo. That differs from the item before,
    // whose block is present but empty.
    EXPECT_EQ(permit.DescriptionMemo, "Permit");
    EXPECT_EQ(permit.Cost.value(), Currency::fromInt(50));
    EXPECT_FALSE(permit.Quantity.has_value()); // empty fields take the defaults
    EXPECT_FALSE(permit.UnitCost.has_value());

    // The empty last line is part of the block and is kept as an entry of its own.
    EXPECT_EQ(p.additionalPriceNote, QStringList({"Prices valid for 30 days, from today", ""}));
    EXPECT_EQ(p.certificateBlocks.value("COC DATA CONTACT DETAILS"),
              QStringList({"12 Main St, Hilltown", "Phone 555"}));
    EXPECT_TRUE(p.certificateBlocks.value("COC DATA HIGH RISK").isEmpty());
    EXPECT_EQ(p.certificateBlocks.value("COC DATA DESCRIPTION OF WORK"),
              QStringList({"New kitchen circuits"}));
    ASSERT_EQ(p.certificate.size(), 35); // the unknown key is left out
    // Each entry has a key and one value in the member that suits it: text for a reference, ticked
    // for a yes or no, date for a day. The checks go by position, so they also hold the order of
    // the entries.
    EXPECT_EQ(p.certificate[0].key, "REFERENCE");
    EXPECT_EQ(p.certificate[0].text, "COC-7");
    EXPECT_EQ(p.certificate[6].key, "ADDITIONS");
    EXPECT_TRUE(p.certificate[6].ticked);
    EXPECT_FALSE(p.certificate[7].ticked);
    EXPECT_EQ(p.certificate[30].key, "DATE");
    EXPECT_EQ(p.certificate[30].date, QDate(2024, 3, 5));
    // 29 February exists in 2024, so the date check must accept it; the failure cases below use
    // 31/02/2024, which must be refused.
    EXPECT_EQ(p.certificate[34].date, QDate(2024, 2, 29));

    ASSERT_EQ(p.orderComments.size(), 2);
    EXPECT_EQ(p.orderComments[1].OrderItemType, "P");
    EXPECT_EQ(p.orderComments[1].OrderItemID, "12");
    EXPECT_EQ(p.orderComments[1].PriceFlag, 1);
    EXPECT_EQ(p.orderComments[1].OrderComments, "Warm white");

    EXPECT_TRUE(p.hasNotesSection);
    EXPECT_EQ(p.projectNotes, QStringList({"Note line one", "Note, line two", ""}));
    EXPECT_EQ(p.projectNoteUrls, QStringList({"Help;https://example.com/help",
                                              "Supplier;https://example.com/supplier"}));

    // None of the three counters can come from counting records: there are two plans and the next
    // number is 8, four components and the next tag is 18. They follow the numbers in use, so a
    // new item does not take one already in the file.
    EXPECT_EQ(p.nextPlanNumber, 8);
    EXPECT_EQ(p.nextComponentTag, 18);
    EXPECT_EQ(p.nextLineTag, 1000006);
}

// Builds the lines in code so that the largest number of each kind is known, first in rising order
// and then out of order.
TEST(OpenReader, CountersFollowTheLargestNumbers) {
    QStringList lines;
    for (int tag = 1; tag <= 17; ++tag)
        lines << QString("COMPONENT,1,P,%1,12,D,0,0,0.00,0.00,,0,0,").arg(tag);
    // The exclusive or with 1 flips the last bit and so gives the other end of each pair: 1000000
    // and 1000001 name each other, then 1000002 and 1000003, up to 1000010 and 1000011.
    for (int tag = 1000000; tag < 1000012; ++tag)
        lines << QString("PLACEDLINE,1,P,%1,%2,0,0,1,0,0,1,,,,,,,,,").arg(tag).arg(tag ^ 1);
    StagedProject p = parsed(lines);
    EXPECT_EQ(p.nextComponentTag, 18);
    EXPECT_EQ(p.nextLineTag, 1000012);
    EXPECT_EQ(p.nextPlanNumber, 1); // no plan: stays 1

    // Out-of-order numbers still leave the counters past the largest.
    p = parsed({"COMPONENT,1,P,40,12,D,0,0,0,0,,0,0,", "COMPONENT,1,P,3,12,D,0,0,0,0,,0,0,",
                "PLACEDLINE,1,P,1000021,1000020,0,0,1,0,0,1,,,,,,,,,",
                "PLACEDLINE,1,P,1000020,1000021,0,0,1,0,0,1,,,,,,,,,", "PLAN,0,Zero,,,,,,,,,,"});
    EXPECT_EQ(p.nextComponentTag, 41);
    // The order of a pair shows in the result. Here the higher end, 1000021, comes first and the
    // counter lands two past it; in the rising run above the lower end came first and the counter
    // landed one past the largest, 1000011.
    EXPECT_EQ(p.nextLineTag, 1000023);
    EXPECT_EQ(p.nextPlanNumber, 2); // a plan numbered 0 still counts as a plan
}

// A plan record that ends before the frame fields marks the file as old. Such plans get a frame
// worked out from the geometry, with the state SCREEN.
TEST(OpenReader, OldFilePlansGetTheScreenFrame) {
    const StagedProject p = parsed(fixtureLines("open_old_format.txt"));
    EXPECT_TRUE(p.oldFile);
    ASSERT_EQ(p.plans.size(), 2);
    EXPECT_EQ(p.plans[0].ImageZoom, "100%");
    EXPECT_EQ(p.plans[0].FrameState, "SCREEN");
    EXPECT_EQ(p.plans[0].CornerTLX, 0);
    EXPECT_EQ(p.plans[0].CornerBRX, 1000 - 26);
    EXPECT_EQ(p.plans[0].CornerBRY, 700 - 26);
    // This comes to 1000 - 1 - 300 = 699.
    EXPECT_EQ(p.plans[0].LegendTLX, 1000 - 1 - 2 * 150); // two legend columns at the right edge
    EXPECT_EQ(p.plans[0].LegendTLY, 10);
    EXPECT_EQ(p.plans[1].LegendPosition, 200);
    EXPECT_EQ(p.plans[1].LegendTLX, 200); // a placed legend keeps its position
    EXPECT_EQ(p.plans[1].ImageZoom, "0");
    EXPECT_EQ(p.plans[1].FrameState, "SCREEN");
    EXPECT_EQ(p.nextPlanNumber, 3);

    // A current plan before the first old one keeps its frame; every plan after it is adjusted.
    const StagedProject mixed =
        parsed({"PLAN,1,A,,0,0,0,0,0,0,1,,5,6,7,8,9,10,USER,0,9,", "PLAN,2,B,,0,0,0,0,0,0,1,",
                "PLAN,3,C,,0,0,0,0,0,0,1,,5,6,7,8,9,10,USER,0,9,"});
    EXPECT_EQ(mixed.plans[0].FrameState, "USER");
    EXPECT_EQ(mixed.plans[0].CornerBRX, 7);
    EXPECT_EQ(mixed.plans[1].FrameState, "SCREEN");
    EXPECT_EQ(mixed.plans[2].FrameState, "SCREEN");
    // The adjustment replaces the lower right corner, 7 by 1000 - 26 = 974, and the frame state,
    // USER by SCREEN, but leaves the upper left corner as the record gave it.
    EXPECT_EQ(mixed.plans[2].CornerTLX, 5);
    EXPECT_EQ(mixed.plans[2].CornerBRX, 974);
}

// PROJECTNOTES opens the section, the lines up to the first PROJECTNOTEURLS are notes, and what
// follows is read as links to the end of the lines. Neither part is looked at for records.
TEST(OpenReader, NotesSections) {
    struct Case {
        const char* name;
        QStringList lines;
        bool hasNotesSection;
        QStringList notes;
        QStringList urls;
    };
    // A list holding one empty string and an empty list are different results: the first is a
    // section with one blank note line, the second a section with no line at all.
    const Case cases[] = {
        {"no section", {"PROJECT,1,,,N"}, false, {}, {}},
        {"empty notes", {"PROJECTNOTES", "", "PROJECTNOTEURLS"}, true, {""}, {}},
        {"no note line",
         {"PROJECTNOTES", "PROJECTNOTEURLS", "A;http://a"},
         true,
         {},
         {"A;http://a"}},
        // A notes line that looks like a record is still a notes line.
        {"record-like lines",
         {"PROJECTNOTES", "PLAN,x", "PROJECTNOTEURLS", "PROJECTNOTEURLS"},
         true,
         {"PLAN,x"},
         {"PROJECTNOTEURLS"}},
        {"truncated before the links", {"PROJECTNOTES", "one"}, true, {"one"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StagedProject p = parsed(c.lines);
        EXPECT_EQ(p.hasNotesSection, c.hasNotesSection);
        EXPECT_EQ(p.projectNotes, c.notes);
        EXPECT_EQ(p.projectNoteUrls, c.urls);
    }
}

// A block whose end keyword is missing is closed by the end of the lines, and what it had gathered
// is kept rather than reported as an error.
TEST(OpenReader, OpenBlocksEndWithTheFile) {
    const StagedProject p = parsed({"DESCOFWORK", "one", "two"});
    EXPECT_EQ(p.descriptionOfWork, QStringList({"one", "two"}));

    // Field 11 is 11 here and 9 in other cases; both open a memo block. The block is expected
    // because this end, 1000001, is numbered above its other end, 1000000.
    const StagedProject memo = parsed(
        {"PLACEDLINE,1,P,1000001,1000000,0,0,1,0,0,11,,,,,,,,,", "LINEMEMOTEXT", "label text"});
    EXPECT_EQ(memo.lineEnds[0].MemoText.value(), "label text");

    // The memo of an item is trimmed as a whole, so " x " becomes "x", and it replaces the
    // description "Bin". Lines of the description of work go in unchanged.
    const StagedProject item = parsed({"ADDITIONALITEMMO,Bin,5,,,,,,,", "DESCRIPTIONMEMO", " x "});
    EXPECT_EQ(item.additionalItems[0].DescriptionMemo, "x");
}

TEST(OpenReader, ValuesThatHoldKeywordsStayValues) {
    // A line is one record only, so a value naming a block never opens that block.
    const StagedProject p = parsed({"CLIENT DETAILS,CLIENTNAME,PROJECTNOTES Ltd",
                                    "PROJECT,1,,ADDITIONAL PRICE NOTE,N", "PLAN,1,P,,,,,,,,,,"});
    EXPECT_EQ(p.clientDetails[0].second, "PROJECTNOTES Ltd");
    EXPECT_EQ(p.projectReference, "ADDITIONAL PRICE NOTE");
    EXPECT_FALSE(p.hasNotesSection);
    EXPECT_EQ(p.plans.size(), 1);
}

// After the second end of a memo line the reader takes the next line as the place of its block.
// When that line is something else it is used up all the same, so component 1 is lost and
// component 2 is the first one kept.
TEST(OpenReader, LineAfterAMemoRecordIsPassedOverWhenNotItsBlock) {
    const StagedProject p =
        parsed({"PLACEDLINE,1,P,1000001,1000000,0,0,1,0,0,9,,,,,,,,,",
                "COMPONENT,1,P,1,12,D,0,0,0,0,,0,0,", "COMPONENT,1,P,2,12,D,0,0,0,0,,0,0,"});
    EXPECT_FALSE(p.lineEnds[0].MemoText.has_value());
    ASSERT_EQ(p.components.size(), 1);
    EXPECT_EQ(p.components[0].ComponentTag, 2);

    // The first end of a memo line (its number below the other end's) has no block.
    const StagedProject first = parsed({"PLACEDLINE,1,P,1000000,1000001,0,0,1,0,0,9,,,,,,,,,",
                                        "COMPONENT,1,P,1,12,D,0,0,0,0,,0,0,"});
    EXPECT_EQ(first.components.size(), 1);
}

// Lengths and widths read as the nearest double to their text, as the general conversion reads
// it, whether the text is short enough for the digits to be read as one whole number or not.
TEST(OpenReader, DecimalsReadAsTheNearestDouble) {
    // The texts lie on both sides of what a double can hold exactly. 9007199254740993 is 2 to the
    // power 53 plus 1 and has no double of its own, so it must read as 9007199254740992. Other
    // entries cover a missing digit before or after the point, leading zeros and a long run of
    // decimals.
    const char* const texts[] = {"0",
                                 "-0",
                                 "12.5",
                                 "0.1",
                                 "-0.3",
                                 "5.",
                                 ".5",
                                 "-.25",
                                 "007.250",
                                 "3.14159265358979",
                                 "1234567890.12345",
                                 "123456789012345",
                                 "0.00000000000001",
                                 "0.000000000000001",
                                 "9007199254740993",
                                 "1234567890123456789.5",
                                 "2.675",
                                 "1.0000000000000002"};
    for (const char* text : texts) {
        // A single arg call replaces both %1 marks, so fields 18 and 19, the two cable lengths,
        // hold the same text. Field 8, the width, is fixed at 2.5.
        const QString line =
            QStringLiteral("PLACEDLINE,1,P,1000000,1000001,0,0,2.5,0,0,1,,,,,,,%1,%1,")
                .arg(QLatin1String(text));
        const StagedProject p = parsed({line});
        ASSERT_EQ(p.lineEnds.size(), 1) << text;
        double expected = 0;
        const std::string_view view(text);
        // std::from_chars rounds to the nearest double and ignores the locale, which makes it an
        // independent reference for the reader's result.
        std::from_chars(view.data(), view.data() + view.size(), expected);
        // Comparing the bits is stricter than comparing the values: 0.0 == -0.0 is true, but their
        // bits differ, so "-0" must keep its sign. A result one step off the nearest double fails
        // as well.
        EXPECT_EQ(std::bit_cast<quint64>(p.lineEnds[0].CableLengthComponent),
                  std::bit_cast<quint64>(expected))
            << text;
        EXPECT_EQ(std::bit_cast<quint64>(p.lineEnds[0].CableLengthRun),
                  std::bit_cast<quint64>(expected))
            << text;
        EXPECT_EQ(p.lineEnds[0].LineWidth, 2) << text; // 2.5 rounds to even
    }
}

// Lines and fields both count from 1, and the keyword is field 1. In "COMPONENT,1,P,1,12,D,1x0"
// the bad value is therefore field 7, and a record cut off after four fields is reported at field
// 5, the first one missing.
TEST(OpenReader, BadValuesNameTheLineAndField) {
    struct Case {
        const char* name;
        QStringList lines;
        int line;
        const char* reasonHolds;
    };
    const Case cases[] = {
        {"letter in a component's left",
         {"PROJECT,1,,,N", "COMPONENT,1,P,1,12,D,1x0,0,0,0,,0,0,"},
         2,
         "field 7 (left) holds \"1x0\""},
        {"truncated component", {"PLAN,1,A,,,,,,,,,,", "COMPONENT,1,P,1"}, 2, "field 5"},
        {"empty plan number", {"PLAN,,A,,,,,,,,,,"}, 1, "field 2 (plan number) holds nothing"},
        {"bad currency", {"COMPONENT,1,P,1,12,D,0,0,12.5.1,0,,0,0,"}, 1, "field 9 (standard rate)"},
        {"decimal comma in a plan measurement",
         {"PLAN,1,A,,,,,,,,,,0,0,0,0,0,0,,4x5,9,"},
         1,
         "field 20"},
        {"bad line end number", {"PLACEDLINE,1,P,abc,1,0,0,1,0,0,1,,,,,,,,,"}, 1, "field 4"},
        {"bad additional quantity", {"ADDITIONALITEMMO,Bin,5,,,,,,two,"}, 1, "field 9"},
        {"bad order price flag", {"ORDERCOMMENT,C,X,,note"}, 1, "field 4"},
        {"certificate date out of layout",
         {"DESCOFWORK", "ENDDESCOFWORK", "COC DATA,DATE,5/3/2024"},
         3,
         "DATE"},
        {"certificate date that does not exist", {"COC DATA,DATE ISSUE,31/02/2024"}, 1, "31/02"},
        {"bad line after a memo block",
         {"PLACEDLINE,1,P,1000001,1000000,0,0,1,0,0,9,,,,,,,,,", "LINEMEMOTEXT", "a",
          "ENDLINEMEMOTEXT", "PLACEDLINE,1,P,1000002,1000003,0,0,1,0,0,q,,,,,,,,,"},
         5,
         "field 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StagedProject p;
        // Filled beforehand to show that a failed parse empties the project it was given. Neither
        // the old markup nor components read before the bad line may remain.
        p.projectMarkup = "left over";
        ProjectReadError error;
        EXPECT_FALSE(parseProjectFile(c.lines, geometry, p, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_TRUE(error.reason.contains(c.reasonHolds))
            << c.name << ": " << error.reason.toStdString();
        EXPECT_TRUE(p.projectMarkup.isEmpty() && p.components.isEmpty());
    }
}

TEST(OpenReader, BadComponentFixtureFailsAtItsLine) {
    StagedProject p;
    ProjectReadError error;
    EXPECT_FALSE(parseProjectFile(fixtureLines("open_bad_component.txt"), geometry, p, error));
    EXPECT_EQ(error.line, 23);
    // The value ends in the letter O, not a zero, and the reason must quote it as written so that
    // the user can find it in the file.
    EXPECT_TRUE(error.reason.contains("15O"));
}

TEST(OpenReader, ProjectNameFromFileName) {
    // The name is what is left once the folder, the last extension, the automatic save prefix with
    // its optional user in brackets, and the saved time are gone. "C:\Jobs\Demo.Project.txt" loses
    // its folder and then ".txt", which leaves "Demo.Project". Both kinds of slash end a folder.
    const struct {
        const char* name;
        const char* file;
        const char* projectName;
    } cases[] = {
        {"saved version in a folder", "Projects\\Smith House as at 2024-03-05 14-07-09.txt",
         "Smith House"},
        {"saved version", "Smith House as at 2024-03-05 14-07-09.txt", "Smith House"},
        {"automatic save", "Projects\\AutoSave Smith House.txt", "Smith House"},
        {"group user's automatic save", "Projects\\AutoSave (Anna) Jones.txt", "Jones"},
        {"a point in the name", "AutoSave (Anna) Job 2.5.txt", "Job 2.5"},
        {"only the last extension goes", "C:\\Jobs\\Demo.Project.txt", "Demo.Project"},
        {"slash folders", "/home/user/Projects/Unix Path as at 2024-01-01 00-00-00.txt",
         "Unix Path"},
        {"no extension", "Projects\\NoExtension", "NoExtension"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(projectNameFromFileName(c.file), c.projectName);
    }
}

TEST(OpenReader, TrimWhiteSpaceTakesControlCharacters) {
    // Only the two ends are trimmed, of blanks and of control characters such as character 1. The
    // line feed inside the text and the blank after it stay.
    EXPECT_EQ(trimWhiteSpace("\r\n\t  text\n with lines \r\n\x01"), "text\n with lines");
    EXPECT_EQ(trimWhiteSpace("\n\n"), "");
}

} // namespace
