// What the writer puts in a project file reads back with the same content, also when memo lines
// and values look like the file's own keywords, hold a lone CR or end in empty lines; and the
// reader refuses numbers it could not count on from.
#include "project/project_file_reader.h"
#include "project/project_file_writer.h"

#include "common/text_file.h"
#include "platform/table/virtual_table.h"
#include "support/program_folder_fixture.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"

#include <limits>

namespace {

// Sizes the parser takes as an argument beside the lines. One constant serves every parse here, so
// differences between results come from the lines alone.
const ProjectReadGeometry geometry{/*legendRightmost*/ 200, /*planAreaWidth*/ 1000,
                                   /*planAreaHeight*/ 700, /*legendPanelWidth*/ 150};

// Memo lines that end blocks as the reader looks for them, a lone CR and a record-like line.
const QStringList trickyLines = {"ENDLINEMEMOTEXT",
                                 "#FOOTER x",
                                 "PROJECTNOTEURLS",
                                 "ENDDESCRIPTIONMEMO",
                                 "ENDDESCOFWORK",
                                 "ENDDESCOFWORK later",
                                 "a\rb",
                                 "PLAN,x,y",
                                 "ADDITIONAL PRICE NOTE,z"};

// Text as a user sees it: the soft hyphen that keeps a keyword from ending its block is invisible.
QString seen(QString text) {
    // Takes out every soft hyphen, not just a guard's, so a text compared through it must have
    // none of its own. It is used on what was read back; the expected side stays as it was typed.
    return text.remove(QChar(0x00AD));
}
QStringList seen(QStringList lines) {
    for (QString& line : lines)
        line = seen(line);
    return lines;
}

// The three certificate dates, which an empty certificate writes as empty texts.
void setCertificateDates(ProjectFileValues& v, const QDate& day) {
    for (const char* key : {"DATE", "DATE ISSUE", "DATE CONNECT"})
        v.certificate[key].date = day;
}

// The writer takes two inputs: the values a test builds and the rows it adds to the tables of
// data. writtenAndRead sends both through a real file and hands back the parsed project, so a test
// fills, calls and compares.
class ProjectRoundTrip : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // Rows then come back in the order they were added, which the tests need because they look
        // results up by index.
        data.keepRowsInOrderAdded();
    }

    // Writes the project to a file, reads the file and parses it.
    StagedProject writtenAndRead(const ProjectFileValues& values) {
        // Goes through the disk rather than handing the lines straight to the parser, so the way
        // the file is encoded and split into lines is tested too, with the size limit applied. A
        // lone CR in a memo, for example, has to survive the line reader.
        const QStringList written = projectFileLines(values, data);
        // ASSERT macros need a void function, so failures here are only recorded and staged is
        // returned whatever it holds. That is why the tests assert a list's size before they index
        // it.
        EXPECT_TRUE(writeTextFileAtomically(pathOf("p.txt"), written));
        QStringList read;
        EXPECT_TRUE(readTextLines(pathOf("p.txt"), read, ProjectFileLimit));
        StagedProject staged;
        ProjectReadError error;
        EXPECT_TRUE(parseProjectFile(read, geometry, staged, error))
            << "line " << error.line << ": " << error.reason.toStdString();
        return staged;
    }

    ProjectDataFixture data;
    // These refer to what data's pointers point to, so data has to stay declared above them:
    // members are initialised in the order of declaration.
    VirtualTable &plans = *data.vtPlanDetails, &components = *data.vtPlacedComponents,
                 &lines = *data.vtPlacedLines, &items = *data.vtAdditionalItems,
                 &orders = *data.vtOrderComments;
};

TEST_F(ProjectRoundTrip, EveryRecordKindWithKeywordMemoLinesReadsBackTheSame) {
    ProjectFileValues v;
    v.projectMarkup = "1.5";
    v.lastSaveTime = "2024-03-05 14-07-09";
    // Several one-line values in this test are exactly the word that opens the price note block;
    // each has to stay a value and not start the block early.
    v.projectReference = "ADDITIONAL PRICE NOTE";
    for (int i = 0; i < 11; ++i)
        v.clientDetails << "client " + QString::number(i);
    v.clientDetails[0] = "ADDITIONAL PRICE NOTE";
    v.priceAdjustmentNotice = "Prices updated";
    v.descriptionOfWork = trickyLines;
    v.planTabNumbers = {4};
    v.legendRightmost = 200;
    v.additionalItemsTitle = "PROJECTNOTES";
    v.additionalItemsText = "ADDITIONAL PRICE NOTE";
    v.additionalPriceNote = trickyLines;
    v.certificate["REFERENCE"].text = "ADDITIONAL PRICE NOTE";
    v.certificate["COC DATA CONTACT DETAILS"].lines = trickyLines;
    v.certificate["COC DATA HIGH RISK"].lines = trickyLines;
    v.certificate["COC DATA DESCRIPTION OF WORK"].lines = trickyLines;
    setCertificateDates(v, QDate(2024, 3, 5));
    v.projectNotes = trickyLines;
    v.projectNoteUrls = {"Site;https://example.com", "PROJECTNOTEURLS"};

    test_rows::add(plans, test_rows::Plan{.TabSheetNumber = 4,
                                          .TabSheetCaption = "Ground",
                                          .LegendColumns = 1,
                                          .CornerBRX = 900,
                                          .FrameState = "FRAME"});
    test_rows::add(components, test_rows::Component{.TabLocationTag = 4,
                                                    .ComponentTag = 7,
                                                    .ComponentTypeID = 1001,
                                                    .ComponentDescription = "ENDLINEMEMOTEXT",
                                                    .PriceComment = "ADDITIONAL PRICE NOTE"});
    // Split at LF this is six lines, the last two empty, and the CR in the third is part of its
    // text. Losing a trailing empty line or breaking at the CR would change the memo.
    const QString lineMemo = "ENDLINEMEMOTEXT\nPLAN,1\nlone\rCR\n#FOOTER x\n\n";
    // The two ends name each other: 1000000 has 1000001 as its other end and the reverse, on the
    // same LinePath. Both rows get the memo, though it is read back on the second alone.
    for (int tag : {1000000, 1000001})
        test_rows::add(lines, test_rows::LineEnd{.TabLocationTag = 4,
                                                 .LineTag = tag,
                                                 .OtherEndTag = tag == 1000000 ? 1000001 : 1000000,
                                                 .LinePath = 9,
                                                 .Text = "ADDITIONAL PRICE NOTE",
                                                 .MemoText = lineMemo});
    items.append();
    items.setValue("Description", "Extra");
    items.setValue("DescriptionMemo", trickyLines.join('\n'));
    items.post();
    orders.append();
    orders.setValue("OrderItemType", "C");
    orders.setValue("OrderItemID", "X1");
    orders.setValue("PriceFlag", 0);
    orders.setValue("OrderComments", "ADDITIONAL PRICE NOTE");
    orders.setValue("TotalQty", 2.0);
    orders.post();

    const StagedProject p = writtenAndRead(v);

    EXPECT_EQ(p.projectReference, v.projectReference);
    ASSERT_EQ(p.clientDetails.size(), 11);
    EXPECT_EQ(p.clientDetails[0].second, "ADDITIONAL PRICE NOTE");
    EXPECT_EQ(p.priceAdjustmentNotice.value(), "Prices updated ");
    EXPECT_EQ(seen(p.descriptionOfWork), trickyLines);
    EXPECT_EQ(seen(p.additionalPriceNote), trickyLines);
    EXPECT_EQ(seen(p.certificateBlocks.value("COC DATA CONTACT DETAILS")), trickyLines);
    EXPECT_EQ(seen(p.certificateBlocks.value("COC DATA HIGH RISK")), trickyLines);
    EXPECT_EQ(seen(p.certificateBlocks.value("COC DATA DESCRIPTION OF WORK")), trickyLines);
    EXPECT_EQ(p.additionalItemsTitle.value(), "PROJECTNOTES");
    EXPECT_EQ(p.additionalItemsText.value(), "ADDITIONAL PRICE NOTE");

    ASSERT_EQ(p.plans.size(), 1);
    EXPECT_EQ(p.plans[0].TabSheetNumber, 4);
    EXPECT_EQ(p.plans[0].FrameState, "FRAME");
    ASSERT_EQ(p.components.size(), 1);
    EXPECT_EQ(p.components[0].ComponentDescription, "ENDLINEMEMOTEXT");
    EXPECT_EQ(p.components[0].PriceComment, "ADDITIONAL PRICE NOTE");
    ASSERT_EQ(p.lineEnds.size(), 2);
    EXPECT_FALSE(p.lineEnds[0].MemoText.has_value()); // the first end carries no memo
    EXPECT_EQ(seen(p.lineEnds[1].MemoText.value_or("<none>")), lineMemo);
    ASSERT_EQ(p.additionalItems.size(), 1);
    EXPECT_EQ(seen(p.additionalItems[0].DescriptionMemo), trickyLines.join('\n'));

    // Of the 38 keys in the certificate table, the three COC DATA ones are memo blocks and arrive
    // in certificateBlocks, which leaves 35 single records, dates included.
    ASSERT_EQ(p.certificate.size(), 35);
    EXPECT_EQ(p.certificate[0].key, "REFERENCE");
    EXPECT_EQ(p.certificate[0].text, "ADDITIONAL PRICE NOTE");
    ASSERT_EQ(p.orderComments.size(), 1);
    EXPECT_EQ(p.orderComments[0].OrderComments, "ADDITIONAL PRICE NOTE");

    ASSERT_TRUE(p.hasNotesSection);
    // The writer puts one empty line after the notes; the program trims the notes on opening.
    EXPECT_EQ(seen(p.projectNotes), trickyLines + QStringList{""});
    EXPECT_EQ(p.projectNoteUrls, v.projectNoteUrls);
}

TEST_F(ProjectRoundTrip, GuardedLinesAreWrittenOnceAndStayAsTheyAre) {
    ProjectFileValues v;
    v.descriptionOfWork = {"ENDDESCOFWORK"};
    v.additionalPriceNote = {"#FOOTER x"};
    v.projectNotes = {"PROJECTNOTEURLS"};
    setCertificateDates(v, QDate(2024, 3, 5));
    const StagedProject first = writtenAndRead(v);
    // Feeds the read lines, soft hyphens and all, into a second save. ENDDESCOFWORK has become E,
    // a soft hyphen and NDDESCOFWORK, which no longer matches the keyword and so has to pass
    // unchanged; a guard added each time would make the text grow with every save.
    v.descriptionOfWork = first.descriptionOfWork;
    v.additionalPriceNote = first.additionalPriceNote;
    // Only the first line goes back in. The read notes end with the empty line the writer adds,
    // and passing that on could give the second result one line more than the first.
    v.projectNotes = {first.projectNotes.value(0)};
    const StagedProject second = writtenAndRead(v);
    EXPECT_EQ(second.descriptionOfWork, first.descriptionOfWork);
    EXPECT_EQ(second.additionalPriceNote, first.additionalPriceNote);
    EXPECT_EQ(second.projectNotes, first.projectNotes);
    EXPECT_EQ(first.descriptionOfWork, QStringList{QStringLiteral("E\u00ADNDDESCOFWORK")});
}

// A line or item memo read from a file can hold lines that end in CR (a file edited elsewhere).
// Those CRs belong to the line break, so the first save drops them and every later save of the
// unchanged project writes the same memo; a CR inside a line or at the memo's end stays.
TEST_F(ProjectRoundTrip, MemoLinesEndingInCrAreWrittenTheSameAtEverySave) {
    const QString memo = "one\r\r\ntwo\r\nthree\rmid\r\r\r\nend\r";
    // Traced by line: the first loses two CRs, the second one, and the third loses the three
    // before its LF but keeps the CR inside. The last line has no LF behind it, so its CR is text
    // and stays.
    const QString stored = "one\ntwo\nthree\rmid\nend\r";
    for (int tag : {1000000, 1000001})
        test_rows::add(lines, test_rows::LineEnd{.LineTag = tag,
                                                 .OtherEndTag = tag == 1000000 ? 1000001 : 1000000,
                                                 .LinePath = 11,
                                                 .MemoText = memo});
    items.append();
    items.setValue("Description", "Item");
    items.setValue("DescriptionMemo", memo);
    items.post();
    ProjectFileValues v;
    setCertificateDates(v, QDate(2024, 3, 5));
    const QStringList firstFile = projectFileLines(v, data);
    const StagedProject first = writtenAndRead(v);
    ASSERT_EQ(first.lineEnds.size(), 2);
    EXPECT_EQ(first.lineEnds[1].MemoText.value_or("<none>"), stored);
    ASSERT_EQ(first.additionalItems.size(), 1);
    // chopped(1) takes off the final CR, which counts as white space when an item's memo is
    // trimmed; a line's memo keeps it.
    EXPECT_EQ(first.additionalItems[0].DescriptionMemo, stored.chopped(1)); // an item's is trimmed

    // Replaces the raw memo in every row by the stored form, so the last check compares a save of
    // the one with a save of the other. Each row is posted before next, so the change is in its
    // row when the cursor moves on.
    for (VirtualTable* t : {&lines, &items}) {
        t->first();
        while (!t->eof()) {
            t->edit();
            t->setValue(t == &lines ? "MemoText" : "DescriptionMemo", stored);
            t->post();
            t->next();
        }
    }
    EXPECT_EQ(projectFileLines(v, data), firstFile);
}

// An item of an earlier version without its memo block takes its description as its memo,
// trimmed as a memo read from its block is, so saving and opening it again changes nothing.
TEST_F(ProjectRoundTrip, OldItemDescriptionBecomesATrimmedMemo) {
    StagedProject p;
    ProjectReadError error;
    // A single record with no memo block after it, its description ending in a control character,
    // a tab and a blank. Description keeps that tail; the memo made from it must not.
    // QString::trimmed alone would not do, as it stops at the control character, which is not
    // white space.
    ASSERT_TRUE(parseProjectFile(
        {QStringLiteral("ADDITIONALITEM,Per\x18\t ,0.00,No,No,,,,1.00,0.00")}, geometry, p, error));
    ASSERT_EQ(p.additionalItems.size(), 1);
    EXPECT_EQ(p.additionalItems[0].Description, QStringLiteral("Per\x18\t "));
    EXPECT_EQ(p.additionalItems[0].DescriptionMemo, "Per");
    items.append();
    items.setValue("Description", p.additionalItems[0].Description);
    items.setValue("DescriptionMemo", p.additionalItems[0].DescriptionMemo);
    items.post();
    ProjectFileValues v;
    setCertificateDates(v, QDate(2024, 3, 5));
    const StagedProject again = writtenAndRead(v);
    ASSERT_EQ(again.additionalItems.size(), 1);
    EXPECT_EQ(again.additionalItems[0].DescriptionMemo, "Per");
}

// Values that stored files hold a price note's keyword in are read as their own records.
TEST(ProjectReaderKeywords, PriceNoteKeywordInsideAValueOpensNoBlock) {
    QStringList file;
    ASSERT_TRUE(readTextLines(QV_FIXTURES_DIR "/project/price_note_keyword_in_values.txt", file,
                              ProjectFileLimit));
    StagedProject p;
    ProjectReadError error;
    ASSERT_TRUE(parseProjectFile(file, geometry, p, error)) << error.reason.toStdString();
    // A block opened by the first value would swallow the records behind it. Two certificate
    // records and two order comments, the second ones being LOCATION and X2, show that reading
    // went on record by record.
    ASSERT_EQ(p.certificate.size(), 2);
    EXPECT_EQ(p.certificate[0].text, "see ADDITIONAL PRICE NOTE below");
    EXPECT_EQ(p.certificate[1].key, "LOCATION");
    ASSERT_EQ(p.orderComments.size(), 2);
    EXPECT_EQ(p.orderComments[0].OrderComments, "ADDITIONAL PRICE NOTE applies");
    EXPECT_EQ(p.orderComments[1].OrderItemID, "X2");
    EXPECT_EQ(p.additionalPriceNote, QStringList({"Real note"}));
    EXPECT_EQ(p.projectNotes.value(0), "Note");
}

TEST(ProjectReaderLimits, NumbersTheCountersGrowFromAreBounded) {
    struct Case {
        const char* name;
        const char* line;
        bool accepted;
        const char* field;
    };
    // Each kind of number is tried at 2000000000 and beyond it. The bound stays 147483647 below
    // the largest int, which is the room the next-number counters have to grow without overflow.
    // The field text is read for refused lines only.
    const Case cases[] = {
        {"largest component number", "COMPONENT,1,P,2147483647,5,D,10,10,0.00,0.00,,0,0,", false,
         "component number"},
        {"component number just over the bound",
         "COMPONENT,1,P,2000000001,5,D,10,10,0.00,0.00,,0,0,", false, "component number"},
        {"component number at the bound", "COMPONENT,1,P,2000000000,5,D,10,10,0.00,0.00,,0,0,",
         true, ""},
        {"largest line end number", "PLACEDLINE,1,P,2147483646,1,0,0,1,0,0,0,,Arial,10,,,0,0,0,",
         false, "line end number"},
        {"line end number at the bound",
         "PLACEDLINE,1,P,2000000000,1,0,0,1,0,0,0,,Arial,10,,,0,0,0,", true, ""},
        {"largest plan number", "PLAN,2147483647,P,,0,0,0,0,0,0,1,,0,0,0,0,0,0,,0,9", false,
         "plan number"},
        {"plan number at the bound", "PLAN,2000000000,P,,0,0,0,0,0,0,1,,0,0,0,0,0,0,,0,9", true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StagedProject p;
        ProjectReadError error;
        const bool ok = parseProjectFile({"PROJECT,1,,,N", c.line}, geometry, p, error);
        EXPECT_EQ(ok, c.accepted) << c.line;
        if (!c.accepted) {
            EXPECT_EQ(error.line, 2) << c.line;
            EXPECT_TRUE(error.reason.contains(c.field)) << error.reason.toStdString();
            EXPECT_TRUE(error.reason.contains("up to 2000000000")) << error.reason.toStdString();
        }
    }
    StagedProject p;
    ProjectReadError error;
    // All three kinds at the bound in one file. The component and plan counters go on one past the
    // highest number read, the line counter two past it, and each still fits an int.
    ASSERT_TRUE(parseProjectFile({"COMPONENT,1,P,2000000000,5,D,10,10,0.00,0.00,,0,0,",
                                  "PLACEDLINE,1,P,2000000000,1,0,0,1,0,0,0,,Arial,10,,,0,0,0,",
                                  "PLAN,2000000000,P,,0,0,0,0,0,0,1,,0,0,0,0,0,0,,0,9"},
                                 geometry, p, error));
    EXPECT_EQ(p.nextComponentTag, 2000000001);
    EXPECT_EQ(p.nextLineTag, 2000000002);
    EXPECT_EQ(p.nextPlanNumber, 2000000001);
}

// Positions, sizes, pens and fonts beyond what a plan page can hold are brought within it on
// reading, so nothing later walks or adds up billions of pixels.
TEST(ProjectReaderLimits, PositionsSizesPensAndFontsAreKeptToAPlanPage) {
    // One limit for both signs: too large a value becomes page and too small a one -page, rather
    // than the record being refused.
    constexpr int page = 16777215;
    StagedProject p;
    ProjectReadError error;
    // Positions are tried at the ends of the int range. -2147483648 needs care, since its positive
    // counterpart does not fit an int, so a limit built on abs would overflow. 25000, 12 and 3 are
    // within bounds and must come through as they are.
    ASSERT_TRUE(parseProjectFile(
        {"PROJECT,1,,,N", "PLAN,1,P,,2147483647,25000,-2147483648,5,0,0,1,,0,0,0,0,0,0,,0,9",
         "COMPONENT,1,P,2,5,D,2147483647,-2147483648,0.00,0.00,,0,0,",
         "PLACEDLINE,1,P,1000000,1000001,-2147483648,2147483647,99999,0,1,0,,Arial,5000,,,0,0,0,",
         "PLACEDLINE,1,P,1000001,1000000,1000000000,12,3,0,1,0,,Arial,-5000,,,0,0,0,"},
        geometry, p, error))
        << error.reason.toStdString();
    ASSERT_EQ(p.plans.size(), 1);
    EXPECT_EQ(p.plans[0].ImageWidth, page);
    EXPECT_EQ(p.plans[0].ImageHeight, 25000);
    EXPECT_EQ(p.plans[0].HorizontalOffset, -page);
    ASSERT_EQ(p.components.size(), 1);
    EXPECT_EQ(p.components[0].LocationX, page);
    EXPECT_EQ(p.components[0].LocationY, -page);
    ASSERT_EQ(p.lineEnds.size(), 2);
    EXPECT_EQ(p.lineEnds[0].LocationX, -page);
    EXPECT_EQ(p.lineEnds[0].LocationY, page);
    EXPECT_EQ(p.lineEnds[0].LineWidth, 1000);
    EXPECT_EQ(p.lineEnds[0].TextFontSize, 500);
    EXPECT_EQ(p.lineEnds[1].LocationX, page);
    EXPECT_EQ(p.lineEnds[1].LocationY, 12);
    EXPECT_EQ(p.lineEnds[1].LineWidth, 3);
    // The limit keeps the sign: -5000 becomes -500, not 500 and not a default.
    EXPECT_EQ(p.lineEnds[1].TextFontSize, -500);
}

TEST(ProjectReaderLimits, OldPlanLegendWithHugeColumnCountIsComputedWithoutOverflow) {
    QStringList file;
    ASSERT_TRUE(readTextLines(QV_FIXTURES_DIR "/project/old_plan_huge_legend_columns.txt", file,
                              ProjectFileLimit));
    StagedProject p;
    ProjectReadError error;
    ASSERT_TRUE(parseProjectFile(file, geometry, p, error)) << error.reason.toStdString();
    ASSERT_EQ(p.plans.size(), 2);
    EXPECT_TRUE(p.oldFile);
    // The result stops at the ends of the int range, once on each side. Plain int arithmetic that
    // passed these ends would overflow, which is undefined in C++ and could put the legend
    // anywhere.
    EXPECT_EQ(p.plans[0].LegendTLX, std::numeric_limits<int>::min());
    EXPECT_EQ(p.plans[1].LegendTLX, std::numeric_limits<int>::max());
}

} // namespace

namespace {

// A line break inside a one-line value (pasted, or set by code) must not end its record: each such
// value reads back on one line, and the records after it keep their kind.
TEST_F(ProjectRoundTrip, LineBreaksInOneLineValuesKeepEveryRecord) {
    struct Case {
        const char* name;
        const char* lineEnd;
    };
    for (const Case& c : {Case{"LF", "\n"}, Case{"CR LF", "\r\n"}, Case{"lone CR", "\r"}}) {
        SCOPED_TRACE(c.name);
        const QString br = QString::fromLatin1(c.lineEnd);
        // PROJECTNOTES behind the break would stand as a line of its own and open the notes
        // section. The break becomes one blank, for CR LF also, so the expected text has a single
        // space in all three cases.
        const QString value = "Unit 5" + br + "PROJECTNOTES";
        const QString expected = "Unit 5 PROJECTNOTES";
        // The fixture is made once per test, not once per case, so rows of the case before would
        // otherwise still be there and the sizes of 1 below would fail.
        for (VirtualTable* t : {&plans, &components, &lines, &items, &orders})
            t->emptyTable();
        ProjectFileValues v;
        // The break and the comma both come back as blanks, giving Quote PLAN 1; a bare comma kept
        // in the value would look like the start of another field.
        v.projectReference = "Quote" + br + "PLAN,1";
        for (int i = 0; i < ClientDetailKeyCount; ++i)
            v.clientDetails << value;
        v.priceAdjustmentNotice = "Adjusted" + br + "ENDDESCOFWORK";
        v.additionalItemsTitle = value;
        v.additionalItemsText = value;
        v.certificate["REFERENCE"].text = value;
        setCertificateDates(v, QDate(2024, 3, 5));
        // Plain on purpose: if a value written before it had opened the notes section, the first
        // note read back would be something else.
        v.projectNotes = {"the notes"};
        v.planTabNumbers = {1};
        test_rows::add(plans, test_rows::Plan{.TabSheetNumber = 1,
                                              .TabSheetCaption = "Ground" + br + "COMPONENT,1"});
        test_rows::add(components, test_rows::Component{.TabLocationTag = 1,
                                                        .ComponentTag = 1000,
                                                        .ComponentDescription = value});
        test_rows::add(lines, test_rows::LineEnd{.TabLocationTag = 1,
                                                 .LineTag = 1000001,
                                                 .OtherEndTag = 1000002,
                                                 .Text = value});
        items.append();
        items.setValue("Description", value);
        items.post();
        orders.append();
        orders.setValue("OrderItemType", "P");
        orders.setValue("OrderItemID", "1001");
        orders.setValue("OrderComments", value);
        orders.setValue("TotalQty", 1.0);
        orders.post();

        const StagedProject p = writtenAndRead(v);
        EXPECT_EQ(p.projectReference, "Quote PLAN 1");
        ASSERT_EQ(p.clientDetails.size(), ClientDetailKeyCount);
        for (const auto& [key, read] : p.clientDetails)
            EXPECT_EQ(read, expected) << key.toStdString();
        // The notice reads back with the blank the reader puts behind it (the writer trims it).
        EXPECT_EQ(p.priceAdjustmentNotice.value_or(""), "Adjusted ENDDESCOFWORK ");
        EXPECT_EQ(p.additionalItemsTitle.value_or(""), expected);
        EXPECT_EQ(p.additionalItemsText.value_or(""), expected);
        ASSERT_FALSE(p.certificate.isEmpty());
        EXPECT_EQ(p.certificate[0].text, expected);
        ASSERT_EQ(p.plans.size(), 1);
        EXPECT_EQ(p.plans[0].TabSheetCaption, "Ground COMPONENT 1");
        ASSERT_EQ(p.components.size(), 1);
        EXPECT_EQ(p.components[0].ComponentDescription, expected);
        ASSERT_EQ(p.lineEnds.size(), 1);
        EXPECT_EQ(p.lineEnds[0].Text, expected);
        ASSERT_EQ(p.additionalItems.size(), 1);
        EXPECT_EQ(p.additionalItems[0].Description, expected);
        ASSERT_EQ(p.orderComments.size(), 1);
        EXPECT_EQ(p.orderComments[0].OrderComments, expected);
        EXPECT_EQ(p.projectNotes.value(0), "the notes");
    }
}

} // namespace
