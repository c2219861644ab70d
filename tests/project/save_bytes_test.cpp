// The bytes of a saved project: a large project whose rows hold every kind of awkward value is
// saved through the save button's path and compared byte for byte with a golden copy, so a faster
// way of building the file cannot change one byte of what is stored.
#include "save_support.h"

#include "common/text_file.h"
#include "model/project_rows.h"
#include "support/golden_file.h"

#include <limits>

namespace {

// Texts a user can type or paste into a box, cycled over the rows.
const QString AwkwardTexts[] = {
    "",
    "Plain",
    "Ground, Floor, north",
    "Pasted\r\nfrom an e-mail",
    "Line\nfeed and\rreturn",
    "Tab\there and\x7f delete",
    QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac 12 \xe2\x80\x93 quote \xe2\x80\x9cx\xe2\x80\x9d"),
    QString::fromUtf8("Snowman \xe2\x98\x83 and face \xf0\x9f\x98\x80 outside the code page"),
    QString::fromUtf8("Next\xc2\x85line and\xe2\x80\xa8separator"),
    "  blanks around  ",
    "ENDLINEMEMOTEXT",
    ",,,",
    "\r\n",
};
constexpr int AwkwardCount = int(std::size(AwkwardTexts));

QString awkward(int i) {
    return AwkwardTexts[i % AwkwardCount];
}

// Memo texts of the ends that carry one, including the keyword that ends a memo block.
const QString Memos[] = {
    "",
    "One line",
    "First, with comma\r\nSecond",
    "Ends with a break\n",
    "ENDLINEMEMOTEXT",
    "\r\n\r\n",
    "ENDLINEMEMOTEXT\nafter",
    QString::fromUtf8("W\xc3\xa4rme\r\n\xe2\x98\x83"),
};

const int Numbers[] = {
    0, 1, -1, 17, 2899, -250, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
const double Floats[] = {0, 0.5, 12.25, -3.125, 1e-5, 123456789012.5, 1e20, 2.0 / 3};

class SavedBytes : public ProjectSaveFixture {
protected:
    void fillLargeProject() {
        TfmMainForm& f = *fmMainForm;
        // Filled as a project being read fills the tables: totals are left to the end.
        f.btFindAProject->Tag = 1;
        const int plans = 3;
        for (int plan = 1; plan <= plans; ++plan) {
            auto* page = new TTabSheet;
            page->Tag = plan;
            f.pcPlans->addTab(page, "Plan");
            appendRow(*f.vtPlanDetails,
                      PlanRow{.PageNumber = plan,
                              .TabSheetNumber = plan,
                              .TabSheetCaption = awkward(plan + 1),
                              .TabSheetImage = QString("TabImages\\plan%1.jpg").arg(plan),
                              .ImageWidth = 3000,
                              .ImageHeight = 2000,
                              .ImageZoom = plan == 2 ? "75%" : "2",
                              .LegendPosition = 100 * plan,
                              .LegendColumns = plan,
                              .CornerTLX = 10,
                              .CornerBRX = 2900,
                              .CornerBRY = 1900,
                              .FrameState = plan == 1 ? "SCREEN" : "",
                              .MeasurementMtrs = Floats[plan]});
        }
        // Components are added out of plan order: the file lists them by plan, each plan's in the
        // order they were added.
        const int components = 400;
        for (int i = 0; i < components; ++i) {
            const int tag = (i * 37) % components + 1;
            PlacedComponentRow row{.TabLocationTag = (i * 7) % plans + 1,
                                   .TabDescription = awkward(i),
                                   .ComponentTag = tag,
                                   .ComponentTypeID = 1000 + i % 9,
                                   .ComponentDescription = awkward(i + 3),
                                   .LocationX = Numbers[i % 8],
                                   .LocationY = Numbers[(i + 3) % 8],
                                   .PriceComment = awkward(i + 5),
                                   .IconRotation = i % 4 * 90,
                                   .CounterComponentID = i % 5 == 0 ? 9001 : 0,
                                   .CableSubComponentID = awkward(i + 7)};
            if (i % 3 != 0)
                row.StandardRate = Currency::fromDouble(Floats[i % 8]);
            if (i % 4 == 1)
                row.SpecialPrice = Currency::fromDouble(-12.3456);
            appendRow(*f.vtPlacedComponents, row);
        }
        // Pairs of ends: plain lines, cable runs, memo rectangles (9) and labels (11).
        const int kinds[] = {2, 9, 11, 1};
        for (int pair = 0; pair < 400; ++pair) {
            const int kind = kinds[pair % 4];
            const int first = 1000000 + 2 * pair;
            for (int end = 0; end < 2; ++end) {
                const int i = 2 * pair + end;
                LineEndRow row{.TabLocationTag = pair % plans + 1,
                               .TabDescription = awkward(pair),
                               .LineTag = first + end,
                               .OtherEndTag = first + 1 - end,
                               .LocationX = Numbers[i % 8],
                               .LocationY = Numbers[(i + 5) % 8],
                               .LineWidth = i % 5,
                               .LineColour = i * 4099 % 16777216,
                               .LineStyle = i % 3,
                               .LinePath = kind,
                               .Text = awkward(i + 2),
                               .TextFontName = i % 2 ? "Arial" : awkward(i),
                               .TextFontSize = 8 + i % 5,
                               .ComponentLink = kind == 2 ? "Comp" + QString::number(pair) : "",
                               .CablePathID = kind == 2 ? awkward(pair + 1) : "",
                               .CablePathOrder = pair % 20,
                               .CableLengthComponent = Floats[i % 8],
                               .CableLengthRun = Floats[(i + 1) % 8],
                               .CableSubComponentID = awkward(i + 4)};
                // Some ends of memo kinds carry no memo at all (a null field).
                if (pair % 5 != 4)
                    row.MemoText = Memos[pair / 4 % int(std::size(Memos))];
                appendRow(*f.vtPlacedLines, row);
            }
        }
        f.btFindAProject->Tag = 0;
        // Set by code: golden values no typing gives (a line break in a one-line box).
        f.edProjectName->setText("Smith");
        f.edProjectMarkup->setText("1.2");
        f.edClientName->setText("Smith, Jones\r\nand Co");
        f.edClientAddress1->setText(awkward(6));
        f.moDescriptionOfWork->setPlainText("Rewire\nENDDESCOFWORK\nkitchen");
        f.moProjectNotes->setPlainText("Notes, first\nPROJECTNOTEURLS inside");
        f.moProjectNotesURLs->setPlainText("https://example.com/a,b");
    }
};

TEST_F(SavedBytes, ALargeProjectSavesTheSameBytesAsBefore) {
    fillLargeProject();
    VirtualTable& components = *fmMainForm->vtPlacedComponents;
    components.setIndexFieldNames("ComponentTag");
    ASSERT_TRUE(components.locate("ComponentTag", 77));
    ASSERT_TRUE(fmMainForm->SaveProject("User"));
    const QByteArray saved = readFile("Projects/Smith as at 2024-03-06 10-00-00.txt");
    EXPECT_GT(saved.size(), 100000);
    EXPECT_TRUE(matchesGoldenFile(saved, "project/save_large.txt"));
    // The tables keep their order and their current rows.
    EXPECT_EQ(components.indexFieldNames(), "ComponentTag");
    EXPECT_EQ(components.asInteger("ComponentTag"), 77);
}

// A project whose texts hold characters of the code page beyond ASCII is stored in its bytes, one
// a character; one whose bytes would read back as UTF-8 (or that holds a character the code page
// lacks) is stored in UTF-8. Either way the texts read back as they were typed, also where the
// first character past U+00FF comes after others beyond ASCII.
TEST_F(SavedBytes, TextsBeyondAsciiAreStoredInTheCodecThatReadsThemBack) {
    struct Case {
        QString description;
        QString memo;
        QByteArray storedDescription, storedMemo;
    };
    const Case cases[] = {
        {QString::fromUtf8("Caf\xc3\xa9 at 20\xc2\xb0 \xc2\xbd"), QString::fromUtf8("W\xc3\xa4rme"),
         "Caf\xe9 at 20\xb0 \xbd", "W\xe4rme"},
        // As code page bytes "\xc3\xa9" would be taken for the UTF-8 of one character.
        {QString::fromUtf8("\xc3\x83\xc2\xa9 here"), "Plain", "\xc3\x83\xc2\xa9 here", "Plain"},
        // A C1 control the code page has no byte for, inside a memo line where it stays.
        {"Plain", QString::fromUtf8("Next\xc2\x85line"), "Plain", "Next\xc2\x85line"},
        // Characters past U+00FF after others of the code page: the euro sign has a byte there,
        // the snowman none.
        {QString::fromUtf8("Caf\xc3\xa9 20\xc2\xb0"), QString::fromUtf8("5 \xe2\x82\xac"),
         "Caf\xe9 20\xb0", "5 \x80"},
        {QString::fromUtf8("Caf\xc3\xa9"), QString::fromUtf8("Snowman \xe2\x98\x83"), "Caf\xc3\xa9",
         "Snowman \xe2\x98\x83"},
    };
    TfmMainForm& f = *fmMainForm;
    f.edProjectName->setText("Smith");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedDescription.toStdString());
        f.vtPlacedComponents->emptyTable();
        f.vtPlacedLines->emptyTable();
        appendRow(*f.vtPlacedComponents, PlacedComponentRow{.TabLocationTag = 1,
                                                            .ComponentTag = 1,
                                                            .ComponentDescription = c.description});
        for (int end = 0; end < 2; ++end)
            appendRow(*f.vtPlacedLines, LineEndRow{.TabLocationTag = 1,
                                                   .LineTag = 1000000 + end,
                                                   .OtherEndTag = 1000001 - end,
                                                   .LinePath = 9,
                                                   .MemoText = c.memo});
        ASSERT_TRUE(f.SaveProject("User"));
        const QByteArray saved = readFile("Projects/Smith as at 2024-03-06 10-00-00.txt");
        EXPECT_TRUE(saved.contains("COMPONENT,1,,1,0," + c.storedDescription + ",0,0,"));
        EXPECT_TRUE(saved.contains("LINEMEMOTEXT\r\n" + c.storedMemo + "\r\nENDLINEMEMOTEXT"));
        const QString text = decodeText(saved);
        EXPECT_TRUE(text.contains("COMPONENT,1,,1,0," + c.description + ","));
        EXPECT_TRUE(text.contains("LINEMEMOTEXT\r\n" + c.memo + "\r\nENDLINEMEMOTEXT"));
    }
}

} // namespace
