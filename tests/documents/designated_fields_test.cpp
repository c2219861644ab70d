// The designated text fields over the program's windows: one-line names, blocks and the list the
// design editor offers.
#include "documents/designated_fields.h"
#include "platform/table/virtual_table.h"
#include "services/fm_component_view.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"

namespace {

// Reads designated fields through the program's real windows: a test types values into the
// controls, then compares what the lookup returns for a name with what was typed.
class DesignatedFields : public ProgramWindowsFixture {
protected:
    // Dereferences fmMainForm on each call, so the main window has to exist before a test uses
    // this helper.
    QString field(const QString& text, DesignatedTextMode mode = DesignatedTextMode::ProjectData) {
        return FieldText(text, mode, *fmMainForm);
    }
};

TEST_F(DesignatedFields, OneLineNamesResolveExactlyInProjectDataMode) {
    main_window::showQuietly();
    // The three values come from different places: the client name and bonding result from the
    // main form, the company name from the settings form. Each is distinct, so a name wired to the
    // wrong control shows up as a mismatch.
    user::enter(fmMainForm->edClientName, "Harbour View Homes");
    settings_window::type(fmComponentView->edCompanyName, "Bright Sparks");
    settings_window::close();
    user::enter(fmMainForm->edCertBonding, "Pass");
    // Text that doesn't resolve is expected back unchanged, not blanked. The whole text must equal
    // a name, case included: "#ClientName" gives "Harbour View Homes", while "Client: #ClientName"
    // stays as it is.
    struct Case {
        const char* name;
        const char* text;
        DesignatedTextMode mode;
        const char* expected;
    } cases[] = {
        {"a client field", "#ClientName", DesignatedTextMode::ProjectData, "Harbour View Homes"},
        {"a company field", "#CompanyName", DesignatedTextMode::ProjectData, "Bright Sparks"},
        {"a certificate field", "#CertificateTestBonding", DesignatedTextMode::ProjectData, "Pass"},
        {"letter case matters", "#clientname", DesignatedTextMode::ProjectData, "#clientname"},
        {"no name inside a longer text", "Client: #ClientName", DesignatedTextMode::ProjectData,
         "Client: #ClientName"},
        {"a name not in the table", "#Nothing", DesignatedTextMode::ProjectData, "#Nothing"},
        {"a heading entry", "* System Data Fields", DesignatedTextMode::ProjectData,
         "* System Data Fields"},
        {"field name mode shows the name", "#ClientName", DesignatedTextMode::FieldName,
         "#ClientName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(field(c.text, c.mode), c.expected);
    }
}

TEST_F(DesignatedFields, BlocksTakeTheirMemoLinesWithinTheirLimits) {
    // The limit applies in both modes: a three-line contact memo gives two rows, whether of text
    // or of the repeated name. An empty memo still gives one empty row, whereas an unknown block
    // name gives no rows at all.
    struct Case {
        const char* name;
        const char* field;
        QString memo;
        DesignatedTextMode mode;
        QStringList rows;
    } cases[] = {
        {"five lines, limit 2",
         "##CertificateContactDetails",
         "1\n2\n3\n4\n5",
         DesignatedTextMode::ProjectData,
         {"1", "2"}},
        {"one line",
         "##CertificateContactDetails",
         "only",
         DesignatedTextMode::ProjectData,
         {"only"}},
        {"an empty memo gives one empty row",
         "##CertificateContactDetails",
         "",
         DesignatedTextMode::ProjectData,
         {""}},
        {"notes have no limit",
         "##ProjectNotes",
         "a\nb\nc\nd",
         DesignatedTextMode::ProjectData,
         {"a", "b", "c", "d"}},
        {"names on every row",
         "##CertificateContactDetails",
         "1\n2\n3",
         DesignatedTextMode::FieldName,
         {"##CertificateContactDetails", "##CertificateContactDetails"}},
        {"the notes' name once",
         "##ProjectNotes",
         "a\nb\nc\nd",
         DesignatedTextMode::FieldName,
         {"##ProjectNotes"}},
        {"not a block name", "##Nothing", "a", DesignatedTextMode::ProjectData, {}},
    };
    main_window::showQuietly();
    VirtualTable memoStrings("vtMemoStrings");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both memos typed over on their pages; the contact details, left for the notes with
        // more lines than they take, say so.
        user::enter(fmMainForm->moCertContactDetails, c.memo);
        // Two line breaks mean three lines, one over the limit. The expectation has to be set
        // before focus moves to the notes, since that move brings up the message.
        if (c.memo.count('\n') >= 2)
            dialogs().expectMessageText(mbOK, "Contact Details - Name and Address\n"
                                              "2 lines max - extra lines will be ignored");
        user::enter(fmMainForm->moProjectNotes, c.memo);
        // Checked inside the loop so that a message that never appeared fails under its own case.
        dialogs().verifyAllUsed();
        const QStringList rows = MemoText(c.field, c.mode, *fmMainForm);
        EXPECT_EQ(rows, c.rows);
        // The table is shared by all the cases, so the count also proves that each fill replaces
        // the earlier rows: after two rows, the "only" case must leave one, not three.
        fillMemoStrings(memoStrings, rows);
        EXPECT_EQ(memoStrings.recordCount(), rows.size());
    }
}

TEST_F(DesignatedFields, TheListOfferedHasItsHeadingsAndEveryNameOnce) {
    const QStringList options = designatedTextFieldOptions();
    // The sum is 61, taken in list order: 19 system names fill indexes 3 to 21, 28 project names
    // 24 to 51 and five block names 54 to 58. It's an ASSERT because the fixed indexes below would
    // be out of range in a shorter list.
    ASSERT_EQ(options.size(), 3 + 19 + 2 + 28 + 2 + 5 + 2);
    EXPECT_EQ(options[0], " -- Type text or select option -- ");
    EXPECT_EQ(options[1], "");
    EXPECT_EQ(options[2], "* System Data Fields");
    EXPECT_EQ(options[3], "#BankAccountDetails");
    EXPECT_EQ(options[21], "#WebSite");
    EXPECT_EQ(options[23], "* Project Data Fields");
    EXPECT_EQ(options[24], "#CertificateAdditionalStandards");
    EXPECT_EQ(options[51], "#ProjectName");
    EXPECT_EQ(options[53], "* Multi-Line Fields");
    EXPECT_EQ(options.last(), "* Text Files");
    EXPECT_EQ(options.count("#ProjectName"), 1);
    // Goes from the name table to the list, so a name added to the table but not offered, or
    // offered twice, fails here.
    for (const DesignatedTextField& f : designatedTextFields())
        EXPECT_EQ(options.count(QString::fromLatin1(f.name)), 1) << f.name;
}

} // namespace
