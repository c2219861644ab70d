// Opening a project through the main window: tables, controls, counters, the project name, notes,
// old files, refused files that leave the open project alone, the automatic save held off while
// reading, and the round trip with the writer's golden file.
#include "project/fm_wait_for_load.h"
#include "project/project_save.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"

#include "common/clock.h"
#include "common/number_text.h"
#include "common/text_file.h"
#include "platform/table/virtual_table.h"
#include "support/golden_file.h"
#include "support/main_window_shown.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"
#include "support/user_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

class OpenProject : public ProgramWindowsFixture {
protected:
    OpenProject() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        // The default notes beside the program, as the settings file names them.
        writeFile(settings_window::fileName,
                  "[DocumentFiles]\r\nDefaultNotesFileName=Default Notes.txt\r\n");
        createWindows();
        f = fmMainForm;
        EXPECT_EQ(fmComponentView->edLocationOfProjectFiles->text(), "Projects\\");
        EXPECT_EQ(fmComponentView->edLocationOfTabImageFiles->text(), "TabImages\\");
        EXPECT_EQ(fmComponentView->edDefaultNotesFilespec->text(), "Default Notes.txt");
        QDir(folder()).mkdir("Projects");
        // Each plan read becomes a page with its picture: the pictures the fixture files name
        // are there, as in an installation.
        QDir(folder()).mkdir("TabImages");
        QImage picture(12, 8, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (const char* name :
             {"Smith-TabImage-2.jpg", "Smith-TabImage-3.jpg", "upper.png", "plan1.jpg"})
            picture.save(pathOf(QString("TabImages/") + name));
    }

    // Without a catalogue the components of each plan page are of unknown types.
    void expectFullFileWarnings() {
        dialogs().expectMessage(mbOK, "Plan : Ground Floor\n\n2 components could not be found");
        dialogs().expectMessage(mbOK, "Plan : Upper Floor\n\n1 components could not be found");
    }

    // Copies a fixture into the project folder under fileName and opens it.
    void open(const QString& fixture, const QString& fileName) {
        ASSERT_TRUE(copyFixture("project/" + fixture, "Projects/" + fileName));
        f->OpenNominatedProject("Projects\\" + fileName);
    }
    void openLines(const QStringList& lines, const QString& fileName) {
        ASSERT_TRUE(writeTextFileAtomically(pathOf("Projects/" + fileName), lines));
        f->OpenNominatedProject("Projects\\" + fileName);
    }
    void writeDefaultNotes() {
        ASSERT_TRUE(writeTextFileAtomically(
            pathOf("Default Notes.txt"),
            {"Default note", "~URLS~   Do not alter this line", "Default;https://example.com"}));
    }

    // Every row of a table as text, field by field, in its current order.
    static QStringList rows(VirtualTable* t) {
        QStringList out;
        t->first();
        for (int i = 0; i < t->recordCount(); ++i, t->next()) {
            QStringList values;
            for (int n = 0; n < t->fieldCount(); ++n)
                values << t->field(n).asString();
            out << values.join('|');
        }
        return out;
    }

    // What the project's controls and tables hold, for comparing before and after.
    QStringList snapshot() {
        QStringList s = rows(f->vtPlanDetails) + rows(f->vtPlacedComponents) +
                        rows(f->vtPlacedLines) + rows(f->vtAdditionalItems) +
                        rows(f->vtOrderComments);
        s << f->edProjectName->text() << f->edClientName->text() << f->lbLastSaveTime->text()
          << f->moDescriptionOfWork->toPlainText() << f->moProjectNotes->toPlainText()
          << f->edCertificateReference->text() << f->dtCertDate->date().toString()
          << QString::number(f->pcPlans->Tag) << QString::number(f->vtPlacedComponents->Tag)
          << QString::number(f->vtPlacedLines->Tag)
          << QString::number(f->dmAddlItemDescription->Tag);
        return s;
    }

    TfmMainForm* f = nullptr;
};

TEST_F(OpenProject, FullFileFillsTablesAndControls) {
    f->resize(1400, 900);
    expectFullFileWarnings();
    open("open_full.txt", "Smith House as at 2024-03-05 14-07-09.txt");
    dialogs().verifyAllUsed();

    EXPECT_EQ(f->edProjectName->text(), "Smith House");
    EXPECT_EQ(f->lbProjectLoadOrSaveName->text(), "Smith House");
    EXPECT_EQ(f->pcPlans->tabText(f->pcPlans->indexOf(f->tsProjectDetails)), "Smith House");
    EXPECT_EQ(f->lbLastLoadedOrSavedProjectFileSpec->text(),
              "Projects\\Smith House as at 2024-03-05 14-07-09.txt");
    EXPECT_EQ(f->lbLastSaveTime->text(), "2024-03-05 14-07-09");
    EXPECT_EQ(f->edProjectMarkup->text(), "1.2");
    EXPECT_EQ(f->cbProjectReference->currentText(), "Q-1043");
    EXPECT_TRUE(f->cbIncludeSpecialPricesInMarginCalculations->isChecked());
    EXPECT_EQ(f->edClientName->text(), "Smith  J");
    EXPECT_EQ(f->edClientBillingAddress3->text(), "3010");
    EXPECT_EQ(f->lbProjectPriceAdjustmentNotice->text(),
              "Component Prices updated to Premium at 05-Mar-24 14:00 ");
    EXPECT_EQ(f->moDescriptionOfWork->toPlainText(),
              "Rewire the kitchen, and the hall.\nPLAN lights in the lounge");
    EXPECT_EQ(f->moAdditionalPriceNote->toPlainText(), "Prices valid for 30 days, from today");
    EXPECT_EQ(f->edAdditionalItemsTitle->text(), "Extras");
    EXPECT_EQ(f->edAdditionalItemsText->text(), "Items not on the plans");

    EXPECT_EQ(f->edCertificateReference->text(), "COC-7");
    EXPECT_EQ(f->moCertContactDetails->toPlainText(), "12 Main St, Hilltown\nPhone 555");
    EXPECT_EQ(f->moCertDescriptionOfWork->toPlainText(), "New kitchen circuits");
    EXPECT_TRUE(f->cbCertAdditions->isChecked());
    EXPECT_FALSE(f->cbCertAlterations->isChecked());
    EXPECT_TRUE(f->cbCertSafeToConnect->isChecked());
    EXPECT_EQ(f->edCertInsulationResistance->text(), ">200 MOhm");
    EXPECT_EQ(f->dtCertDate->date(), QDate(2024, 3, 5));
    EXPECT_EQ(f->dtCertIssueDate->date(), QDate(2024, 3, 6));
    EXPECT_EQ(f->dtCertConnectionDate->date(), QDate(2024, 2, 29));

    EXPECT_EQ(f->moProjectNotes->toPlainText(), "Note line one\nNote, line two");
    EXPECT_EQ(f->moProjectNotesURLs->toPlainText(),
              "Help;https://example.com/help\nSupplier;https://example.com/supplier");
    EXPECT_EQ(f->pcSummaries->tabText(f->pcSummaries->indexOf(f->tsProjectNotes)), "Project Notes");

    // Plans in file order with their page numbers; the table then ordered by plan number.
    ASSERT_EQ(f->vtPlanDetails->recordCount(), 2);
    EXPECT_EQ(f->vtPlanDetails->indexFieldNames(), "TabSheetNumber");
    EXPECT_EQ(f->vtPlanDetails->asInteger("PageNumber"), 1); // the first page is current
    f->vtPlanDetails->last();
    EXPECT_EQ(f->vtPlanDetails->asInteger("TabSheetNumber"), 7);
    EXPECT_EQ(f->vtPlanDetails->asInteger("PageNumber"), 2);
    EXPECT_EQ(f->vtPlanDetails->asString("ImageZoom"), "Fit");
    EXPECT_FALSE(f->vtPlanDetails->asBoolean("RefreshImage"));

    ASSERT_EQ(f->vtPlacedComponents->recordCount(), 4);
    EXPECT_EQ(f->vtPlacedComponents->indexFieldNames(), "ComponentTag");
    f->vtPlacedComponents->first();
    EXPECT_EQ(f->vtPlacedComponents->asInteger("ComponentTag"), 1);
    EXPECT_EQ(f->vtPlacedComponents->asString("TabDescription"), "Ground Floor");
    EXPECT_EQ(f->vtPlacedComponents->asString("Name"), "Comp1");
    EXPECT_FALSE(f->vtPlacedComponents->asBoolean("Relocate"));
    EXPECT_EQ(f->vtPlacedComponents->asInteger("CounterComponentCount"), 0);
    EXPECT_EQ(f->vtPlacedComponents->asCurrency("StandardRate"), Currency::fromUnits(455000));
    f->vtPlacedComponents->last();
    EXPECT_EQ(f->vtPlacedComponents->asInteger("ComponentTag"), 17);
    EXPECT_EQ(f->vtPlacedComponents->asCurrency("SpecialPrice"), Currency::fromUnits(125000));
    f->vtPlacedComponents->first();
    EXPECT_TRUE(f->vtPlacedComponents->isNull("SpecialPrice")); // "0.00": never set

    ASSERT_EQ(f->vtPlacedLines->recordCount(), 4);
    ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", 1000005));
    EXPECT_EQ(f->vtPlacedLines->asString("Name"), "LineEnd1000005");
    EXPECT_EQ(f->vtPlacedLines->asString("MemoText"),
              "Check the height, with the client\nSecond line");
    EXPECT_EQ(f->vtPlacedLines->asString("TextFontName"), "Arial");

    // Additional items numbered by the insert defaults, the first row current.
    ASSERT_EQ(f->vtAdditionalItems->recordCount(), 3);
    EXPECT_EQ(f->vtAdditionalItems->asString("Description"), "Travel");
    QList<int> numbers;
    QStringList shows;
    for (f->vtAdditionalItems->first(); !f->vtAdditionalItems->eof();
         f->vtAdditionalItems->next()) {
        numbers << f->vtAdditionalItems->asInteger("ItemNumber");
        shows << f->vtAdditionalItems->asString("ShowInExportDocument") + "/" +
                     f->vtAdditionalItems->asString("ShowValueInDocument");
        if (f->vtAdditionalItems->recNo() == f->vtAdditionalItems->recordCount())
            break;
    }
    EXPECT_EQ(numbers, QList<int>({10, 20, 30}));
    EXPECT_EQ(shows, QStringList({"Yes/No", "No/Yes", "No/No"}));
    EXPECT_EQ(f->dmAddlItemDescription->Tag, 40);

    // Without a catalogue no item is counted: the rows are kept, hidden by the quantity filter.
    f->vtOrderComments->setFiltered(false);
    ASSERT_EQ(f->vtOrderComments->recordCount(), 2);
    ASSERT_TRUE(f->vtOrderComments->locate("OrderItemType", "C"));
    EXPECT_EQ(f->vtOrderComments->asString("OrderComments"), "Order 100m");

    // Counters past the largest numbers read.
    EXPECT_EQ(f->pcPlans->Tag, 8);
    EXPECT_EQ(f->vtPlacedComponents->Tag, 18);
    EXPECT_EQ(f->vtPlacedLines->Tag, 1000006);

    // The project as read has no unsaved change and saving waits for the next change.
    EXPECT_EQ(f->Tag, 0);
    EXPECT_EQ(f->lbAutoSaveTally->text(), "0");
    EXPECT_FALSE(f->tiAutoSave->isActive());
    EXPECT_EQ(f->lbAutoSaveStatus->text(), "Disabled");
    EXPECT_FALSE(f->btSaveProject->isEnabled());
    EXPECT_TRUE(f->btNewProject->isEnabled());
    EXPECT_EQ(f->btFindAProject->Tag, 0);
    EXPECT_FALSE(fmWaitForLoad->isVisible());
    EXPECT_EQ(fmWaitForLoad->lbFileProgress->text(), "Plans : 2   Components : 8");
    EXPECT_EQ(f->pcSummaries->currentWidget(), f->tsClientDetails);

    // The next change switches saving on again.
    main_window::showQuietly();
    user::set(f->edClientName, "Smith  J.");
    EXPECT_GT(f->Tag, 0);
    EXPECT_TRUE(f->tiAutoSave->isActive());
}

TEST_F(OpenProject, ProjectNameComesFromTheFileName) {
    const struct {
        const char* name;
        const char* file;
        const char* projectName;
    } cases[] = {
        {"group user's automatic save", "AutoSave (Anna) Jones.txt", "Jones"},
        {"automatic save", "AutoSave Smith House.txt", "Smith House"},
        {"saved version", "Smith House as at 2024-03-05 14-07-09.txt", "Smith House"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openLines({"PROJECT,1,Last Saved : 2024-03-05 14-07-09* AutoSave,,N", "PROJECTNOTES", "n",
                   "PROJECTNOTEURLS"},
                  c.file);
        EXPECT_EQ(f->edProjectName->text(), c.projectName);
        EXPECT_EQ(f->lbLastSaveTime->text(), "2024-03-05 14-07-09* AutoSave");
    }
}

TEST_F(OpenProject, NotesEmptyOrDefault) {
    writeDefaultNotes();
    openLines({"PROJECTNOTES", "", "PROJECTNOTEURLS"}, "Empty as at 2024-01-01 00-00-00.txt");
    EXPECT_EQ(f->moProjectNotes->toPlainText(), "");
    EXPECT_EQ(f->moProjectNotesURLs->toPlainText(), "");

    openLines({"PROJECT,1,,,N", "PROJECTNOTES", "PROJECTNOTEURLS", "Mine;https://mine"},
              "NoLine as at 2024-01-01 00-00-00.txt");
    EXPECT_EQ(f->moProjectNotes->toPlainText(), "Default note");
    EXPECT_EQ(f->moProjectNotesURLs->toPlainText(), "Default;https://example.com");

    openLines({"PROJECT,1,,,N"}, "NoSection as at 2024-01-01 00-00-00.txt");
    EXPECT_EQ(f->moProjectNotes->toPlainText(), "Default note");
    EXPECT_EQ(f->Tag, 0);
}

TEST_F(OpenProject, OldFileGetsTheScreenFrameAndOneWarning) {
    writeDefaultNotes();
    // First the plan page's warning for its component of a type not in a catalogue.
    dialogs().expectMessage(mbOK, "Plan : Ground\n\n1 components could not be found");
    dialogs().expectMessageText(mbOK, "This project was last saved with an earlier version\n"
                                      "of " +
                                          f->SystemName +
                                          " that used the screen dimensions\n"
                                          "to define the plan area to be exported.\n\n"
                                          "The Plan Frame (now used to define the plan export\n"
                                          "area) has been set to the current screen size.\n\n"
                                          "See \"Setting the Plan Frame\" in the Help system.");
    open("open_old_format.txt", "Old as at 2019-01-02 03-04-05.txt");
    dialogs().verifyAllUsed();
    EXPECT_EQ(dialogs().shown().size(), 2);
    ASSERT_EQ(f->vtPlanDetails->recordCount(), 2);
    for (f->vtPlanDetails->first(); !f->vtPlanDetails->eof(); f->vtPlanDetails->next()) {
        EXPECT_EQ(f->vtPlanDetails->asString("FrameState"), "SCREEN");
        EXPECT_EQ(f->vtPlanDetails->asInteger("LegendTLY"), 10);
        if (f->vtPlanDetails->recNo() == 2)
            break;
    }
    EXPECT_EQ(f->pcPlans->Tag, 3);
}

TEST_F(OpenProject, BadNumberIsRefusedAndTheOpenProjectStays) {
    f->resize(1400, 900);
    expectFullFileWarnings();
    open("open_full.txt", "Smith House as at 2024-03-05 14-07-09.txt");
    dialogs().verifyAllUsed();
    main_window::showQuietly();
    user::set(f->edClientName, "Edited"); // an unsaved change that must survive
    const int tally = f->Tag;
    const QStringList before = snapshot();

    dialogs().expectMessage(mbOK, "Line 23 : field 7 (left) holds \"15O\"");
    open("open_bad_component.txt", "Broken as at 2024-03-06 09-00-00.txt");
    dialogs().verifyAllUsed();
    ASSERT_EQ(dialogs().shown().size(), 3); // the two warnings of the first file, then this
    EXPECT_EQ(dialogs().shown()[2].kind, MsgKind::Error);
    EXPECT_TRUE(dialogs().shown()[2].text.contains("Broken as at 2024-03-06 09-00-00.txt"));

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(f->Tag, tally);
    EXPECT_EQ(f->lbLastLoadedOrSavedProjectFileSpec->text(),
              "Projects\\Smith House as at 2024-03-05 14-07-09.txt");
    EXPECT_EQ(f->btFindAProject->Tag, 0);
    EXPECT_FALSE(fmWaitForLoad->isVisible());
}

TEST_F(OpenProject, MissingFileIsReportedAndChangesNothing) {
    main_window::showQuietly();
    user::set(f->edClientName, "Kept");
    const QStringList before = snapshot();
    dialogs().expectMessageText(mbOK, "Cannot Open the file : Projects/Gone.txt");
    f->OpenNominatedProject("Projects\\Gone.txt");
    dialogs().verifyAllUsed();
    EXPECT_EQ(snapshot(), before);
}

// A file past what a project holds (sparse: no disk is used) is refused unread by its name, and
// the open project stays as it was.
TEST_F(OpenProject, AFileTooLargeForAProjectIsRefusedByNameAndChangesNothing) {
    expectFullFileWarnings();
    open("open_full.txt", "Smith House as at 2024-03-05 14-07-09.txt");
    const QStringList before = snapshot();
    {
        QFile big(pathOf("Projects/Huge as at 2024-03-05 14-07-09.txt"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.write("PROJECT,1.2,Last Saved : 2024-03-05 14-07-09,Q-1,N\r\n") > 0);
        ASSERT_TRUE(big.resize(ProjectFileLimit + 1));
    }
    dialogs().expectMessageText(
        mbOK, "The file\n\n" +
                  QDir::toNativeSeparators(pathOf("Projects/Huge as at 2024-03-05 14-07-09.txt")) +
                  "\n\nis larger than the 256 MB this program reads for it, so it was not read.");
    f->OpenNominatedProject("Projects\\Huge as at 2024-03-05 14-07-09.txt");
    dialogs().verifyAllUsed();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(f->lbLastLoadedOrSavedProjectFileSpec->text(),
              "Projects\\Smith House as at 2024-03-05 14-07-09.txt");
}

// A message box runs an event loop of its own: the answers come after the pending events ran.
class EventLoopDialogs : public DialogScript {
public:
    int answerMessage(const DialogRecord& shown) override {
        texts << shown.text;
        QCoreApplication::processEvents();
        return mbOK;
    }
    QString answerFile(const DialogRecord&) override { return QString(); }
    QStringList texts;
};

TEST_F(OpenProject, AutomaticSaveNeverFiresWhileReading) {
    // No default notes file: reading shows a message, whose event loop would let the timer run.
    f->tiAutoSave->setInterval(0);
    EventLoopDialogs script;
    DialogScript* previous = Dialogs::script();
    Dialogs::setScript(&script);
    openLines({"PROJECT,1,,,N", "COMPONENT,1,P,1,12,D,0,0,0,0,,0,0,"}, "AutoSave (Anna) Jones.txt");
    QCoreApplication::processEvents();
    Dialogs::setScript(previous);

    ASSERT_EQ(script.texts.size(), 1);
    EXPECT_TRUE(script.texts[0].contains("Default Project Notes"));
    EXPECT_FALSE(exists("Projects/AutoSave Jones.txt"));
    EXPECT_FALSE(f->tiAutoSave->isActive());
    // The rows read counted nothing; what is left is the recovered work an automatic save holds.
    EXPECT_EQ(f->Tag, 1);
}

TEST_F(OpenProject, GoldenFileReadsBackToTheSameRecords) {
    f->resize(3000, 900); // legend positions in the file stay as they are
    const QString name = "Smith as at 2024-03-05 14-07-09.txt";
    // The placed type is in the catalogue (without a bill of materials), so each plan page shows
    // its components; reading takes the catalogue's description for them. The second plan's
    // picture is not on this machine.
    test_rows::add(*f->vtComponents, test_rows::Type{.ComponentTypeID = 1001,
                                                     .ComponentDescription = "Power point",
                                                     .TabName = "Power",
                                                     .ShowOnList = "1"});
    dialogs().expectMessageText(mbOK,
                                "Image file : /home/other/plan.png\n\nFor Plan: Upper not found");
    open("writer_full.txt", name);
    dialogs().verifyAllUsed();
    // The bill of materials counts the type on the order list at its special price, which keeps
    // the comment read, and at its standard rate.
    f->CalculateProjectBOM();
    f->Tag = 0;

    QStringList original;
    ASSERT_TRUE(readTextLines(pathOf("Projects/" + name), original, ProjectFileLimit));
    for (QString& line : original) {
        if (!line.startsWith("COMPONENT,"))
            continue;
        QStringList fields = line.split(',');
        fields[5] = "Power point";
        line = fields.join(',');
    }
    // PLAN records are written per plan page and checked in the plan tests; the rest is
    // compared and those rows are checked in the tables.
    auto withoutPlansAndOrders = [](QStringList lines) {
        lines.removeIf([](const QString& l) { return l.startsWith("PLAN,"); });
        return lines.join("\n").toUtf8();
    };
    const QStringList again = projectFileLines(projectFileValuesOf(*f), *f);
    EXPECT_TRUE(sameText(withoutPlansAndOrders(original), withoutPlansAndOrders(again)));
    ASSERT_EQ(f->vtPlanDetails->recordCount(), 2);
    f->vtPlanDetails->last();
    EXPECT_EQ(f->vtPlanDetails->asString("TabSheetImage"), "/home/other/plan.png");
    EXPECT_EQ(f->vtPlanDetails->asInteger("LegendPosition"), 1400);
    EXPECT_EQ(f->vtPlanDetails->asString("ImageZoom"), "2");
    ASSERT_EQ(f->vtOrderComments->recordCount(), 2);
    f->vtOrderComments->last();
    EXPECT_EQ(f->vtOrderComments->asInteger("PriceFlag"), 1);
    EXPECT_EQ(f->vtOrderComments->asFloat("TotalQty"), 1);
    EXPECT_EQ(f->vtOrderComments->asString("OrderComments"), "Deliver Monday  early");

    // Saved again by the user: only the time stamp differs.
    setClockForTesting([] { return QDateTime(QDate(2024, 4, 1), QTime(8, 30, 0)); });
    // Keep the version it came from, chosen in the settings window.
    settings_window::openAlone();
    settings_window::chooseIndex(fmComponentView->cbSaveOptions, 2);
    settings_window::closeAlone();
    // Set by code, the main window hidden: shown, it moves the note line 1000003 before the save.
    f->edProjectName->setText("Smith");
    f->SaveProject("User");
    setClockForTesting(nullptr);
    QStringList saved;
    ASSERT_TRUE(readTextLines(pathOf("Projects/Smith as at 2024-04-01 08-30-00.txt"), saved,
                              ProjectFileLimit));
    original[0].replace("2024-03-05 14-07-09", "2024-04-01 08-30-00");
    EXPECT_TRUE(sameText(withoutPlansAndOrders(original), withoutPlansAndOrders(saved)));
}

} // namespace
