// A project whose memos hold lines that look like the file's block ends saves and opens back
// through the main window with the same content.
#include "common/clock.h"
#include "project/project_save.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"

#include "platform/table/virtual_table.h"
#include "project/fixture_project_windows.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"
#include "support/user_settings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

// The soft hyphen that keeps a keyword from ending its block does not show.
QString seen(QString text) {
    return text.remove(QChar(0x00AD));
}

class KeywordMemos : public FixtureProjectWindows {
protected:
    // The full fixture project, opened through the window. Its second plan's picture is not on
    // this machine, each time the project is opened.
    void openFixtureProject() {
        ASSERT_NO_FATAL_FAILURE(main_window::showQuietly(QSize(3000, 900)));
        ASSERT_TRUE(
            copyFixture("project/writer_full.txt", "Projects/Smith as at 2024-03-05 14-07-09.txt"));
        dialogs().expectMessage(mbOK, "Image file : /home/other/plan.png");
        f->OpenNominatedProject("Projects\\Smith as at 2024-03-05 14-07-09.txt");
        dialogs().verifyAllUsed();
    }
};

TEST_F(KeywordMemos, EveryMemoSavesAndOpensBackTheSame) {
    ASSERT_NO_FATAL_FAILURE(openFixtureProject());

    const QString memo = "ENDLINEMEMOTEXT\n#FOOTER x\nPROJECTNOTEURLS\nENDDESCOFWORK here\n"
                         "ENDDESCRIPTIONMEMO\nADDITIONAL PRICE NOTE,last";
    const QList<TMemo*> memos = {f->moDescriptionOfWork,     f->moAdditionalPriceNote,
                                 f->moCertContactDetails,    f->moCertHighRisk,
                                 f->moCertDescriptionOfWork, f->moProjectNotes};
    // The certificate's short memos say, as they are left, that their extra lines are ignored.
    dialogs().expectMessage(mbOK, "2 lines max - extra lines will be ignored");
    dialogs().expectMessage(mbOK, "3 lines max - extra lines will be ignored");
    for (TMemo* m : memos) {
        if (m == f->moAdditionalPriceNote)
            m->setPlainText(memo); // never shown: only a project file fills it
        else
            user::set(m, memo);
    }
    user::set(f->moProjectNotesURLs, "Site;https://example.com\nPROJECTNOTEURLS");
    user::set(f->edCertLocation, "ADDITIONAL PRICE NOTE");
    dialogs().verifyAllUsed();

    const QString lineMemo = "ENDLINEMEMOTEXT\nlone\rCR\n#FOOTER x\n\n";
    VirtualTable* lines = f->vtPlacedLines;
    ASSERT_TRUE(lines->locate("LineTag", 1000003));
    lines->edit();
    lines->setValue("MemoText", lineMemo);
    lines->post();
    VirtualTable* items = f->vtAdditionalItems;
    items->first();
    const QString itemText = items->asString("Description");
    items->edit();
    items->setValue("DescriptionMemo", memo);
    items->post();

    const int lineEnds = lines->recordCount();
    const int itemCount = items->recordCount();
    const int components = f->vtPlacedComponents->recordCount();
    user::set(f->edProjectName, "Smith");
    f->SaveProject("User");
    ASSERT_TRUE(exists("Projects/Smith as at 2024-04-01 08-30-00.txt"));

    for (TMemo* m : memos)
        m->clear();
    dialogs().expectMessage(mbOK, "Image file : /home/other/plan.png");
    f->OpenNominatedProject("Projects\\Smith as at 2024-04-01 08-30-00.txt");
    dialogs().verifyAllUsed();

    for (TMemo* m : memos)
        EXPECT_EQ(seen(m->toPlainText()), memo) << m->objectName().toStdString();
    EXPECT_EQ(f->moProjectNotesURLs->toPlainText(), "Site;https://example.com\nPROJECTNOTEURLS");
    EXPECT_EQ(f->edCertLocation->text(), "ADDITIONAL PRICE NOTE");
    ASSERT_TRUE(lines->locate("LineTag", 1000003));
    EXPECT_EQ(seen(lines->asString("MemoText")), lineMemo);
    ASSERT_TRUE(items->locate("Description", itemText));
    EXPECT_EQ(seen(items->asString("DescriptionMemo")), memo);
    // The rest of the project came back too.
    EXPECT_EQ(lines->recordCount(), lineEnds);
    EXPECT_EQ(items->recordCount(), itemCount);
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), components);
}

// The note addresses as the file holds them: the lines after "PROJECTNOTEURLS".
QStringList noteAddressLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"<not read>"};
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    return lines.mid(lines.indexOf("PROJECTNOTEURLS") + 1);
}

// A memo typed with an empty last line keeps it through a save, an open and a second save, so
// each save of an unchanged project writes the same lines.
TEST_F(KeywordMemos, NoteAddressesKeepTheirEmptyLastLineThroughSaves) {
    ASSERT_NO_FATAL_FAILURE(openFixtureProject());

    // Typed over, the last two Returns leaving an empty last line.
    user::enter(f->moProjectNotesURLs, "Site;https://example.com\n\n");
    const QString typed = f->moProjectNotesURLs->toPlainText();
    ASSERT_EQ(typed, "Site;https://example.com\n\n");
    user::set(f->edProjectName, "Smith");
    f->SaveProject("User");
    const QString first = pathOf("Projects/Smith as at 2024-04-01 08-30-00.txt");
    ASSERT_TRUE(QFile::exists(first));

    dialogs().expectMessage(mbOK, "Image file : /home/other/plan.png");
    f->OpenNominatedProject("Projects\\Smith as at 2024-04-01 08-30-00.txt");
    dialogs().verifyAllUsed();
    EXPECT_EQ(f->moProjectNotesURLs->toPlainText(), typed);
    setClockForTesting([] { return QDateTime(QDate(2024, 4, 2), QTime(9, 0, 0)); });
    f->SaveProject("User");
    const QString second = pathOf("Projects/Smith as at 2024-04-02 09-00-00.txt");
    ASSERT_TRUE(QFile::exists(second));
    EXPECT_EQ(noteAddressLines(second), noteAddressLines(first));
    EXPECT_EQ(noteAddressLines(first), QStringList({"Site;https://example.com", "", ""}));
}

} // namespace
