// The document export window in the running program: opening and its refusal, the lists an
// opening fills, and exports to PDF and JPEG from plans on the main window, with everything the
// export changed put back on every way out.
#include "../plan/plan_fixture.h"

#include "common/paths.h"
#include "common/text_file.h"
#include "documents/export_rules.h"
#include "documents/fm_export_documents.h"
#include "model/project_rows.h"
#include "platform/widgets/work_progress.h"
#include "shell/fm_tool_button_undock.h"
#include "support/failing_opener.h"
#include "support/page_buttons.h"
#include "support/qt_warnings.h"
#include "support/settings_driver.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// With QV_DOCUMENT_RENDER_DIR set, a copy of the document stays there to be looked at.
void keepToLookAt(const QString& file, const QString& name) {
    if (const QString keep = qEnvironmentVariable("QV_DOCUMENT_RENDER_DIR"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        QFile::remove(keep + "/" + name);
        QFile::copy(file, keep + "/" + name);
    }
}

// Answers every dialog as the test's script does, and notes what the program had done by the
// time the save dialog came up.
class NoteAtSaveDialog : public DialogScript {
public:
    explicit NoteAtSaveDialog(std::function<void()> note)
        : note_(std::move(note)), answers_(Dialogs::script()) {
        Dialogs::setScript(this);
    }
    ~NoteAtSaveDialog() override { Dialogs::setScript(answers_); }
    int answerMessage(const DialogRecord& shown) override { return answers_->answerMessage(shown); }
    QString answerFile(const DialogRecord& shown) override {
        if (shown.fileKind == FileDialogKind::Save)
            note_();
        return answers_->answerFile(shown);
    }

private:
    std::function<void()> note_;
    DialogScript* answers_;
};

// The progress window as the user sees it each time it is painted.
class ProgressSeen : public QObject {
public:
    struct Sight {
        QString text;
        int value = 0, maximum = 0;
        bool shown = false;
        bool overMainWindow = false;
    };
    ProgressSeen() { qApp->installEventFilter(this); }
    ~ProgressSeen() override { qApp->removeEventFilter(this); }
    QList<Sight> sights;
    QStringList texts() const {
        QStringList all;
        for (const Sight& s : sights)
            if (all.isEmpty() || all.last() != s.text)
                all << s.text;
        return all;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && watched->objectName() == "pbProgress") {
            auto* bar = static_cast<QProgressBar*>(watched);
            QWidget* window = bar->window();
            const auto* text = window->findChild<QLabel*>("lbProgressText");
            sights.append({text ? text->text() : QString(), bar->value(), bar->maximum(),
                           window->isVisible(), window->parentWidget() == fmMainForm});
        }
        return false;
    }
};

bool popplerInstalled() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

class ExportWindow : public PlanFixture {
protected:
    TfmExportDocuments* w = nullptr;

    void SetUp() override {
        PlanFixture::SetUp();
        w = fmExportDocuments;
        f->btSaveProject->Tag = 0;
        user::set(f->edProjectName, "Job12");
        user::set(f->edProjectMarkup, "1.0");
        TfmComponentView& v = *fmComponentView;
        // The quote's sections; their text files are not part of these tests.
        const std::pair<TCheckBox*, bool> defaults[] = {{v.cbTotalProjectPrice, true},
                                                        {v.cbComponentListing, true},
                                                        {v.cbAddlItemsListing, false},
                                                        {v.cbProjectNotes, false},
                                                        {v.cbSafetyCertCoc, false},
                                                        {v.cbMaterialsOrder, false},
                                                        {v.cbPlans, true},
                                                        {v.cbTermsAndConditions, false},
                                                        {v.cbAcceptanceOfQuote, false}};
        for (auto [box, on] : defaults)
            settings_window::tick(box, on);
        settings_window::clear(v.edCertificateTextFilespec);
        settings_window::type(v.edCompanyName, "Bright Sparks Electrical");
        QDir(folder()).mkpath("Quotes");
        settings_window::type(v.edLocationOfQuoteFiles, storedPath(folder()) + "\\Quotes\\");
        settings_window::close();
        f->Tag = 0;
    }

    void addPlans(const QStringList& captions) {
        addComponentType(1001, "Double Socket", 16, QString());
        f->vtComponents->edit();
        f->vtComponents->setValue("URL", "https://example.com/double-socket");
        f->vtComponents->setValue("ShowOnList", "1");
        f->vtComponents->setValue("TabName", "Power");
        f->vtComponents->post();
        for (int i = 1; i <= captions.size(); ++i) {
            addPlanRow(i, captions[i - 1], QString(), 400, 300, 0, 0, "100%");
            for (int c = 0; c < 3; ++c)
                addComponent(i, i * 10 + c, 1001, 40 + 60 * c, 80, 0);
        }
        withoutQtWarningCheck([&] {
            for (int i = 1; i <= captions.size(); ++i)
                f->AddPlanTab(PlanRow{.TabSheetNumber = i,
                                      .ImageWidth = 400,
                                      .ImageHeight = 300,
                                      .ImageZoom = "100%"},
                              QString(), false);
        });
        user::showTab(f->pcPlans, f->pcPlans->widget(0));
        f->Tag = 0;
    }

    // Opens the window as the button does, with its activation.
    void open(TButton* button) {
        withoutQtWarningCheck([&] {
            user::bringIntoSight(button);
            user::click(button);
        });
        settings_window::activated(w);
        // The document is not opened after the export.
        user::tick(w->cbOpenPDFOnCompletion, false);
    }

    // The job as saved without plans, with its notes, opened from its file: the Export button,
    // disabled before there is a plan or a project, is enabled for a quote without plans.
    void openWithoutPlans(const QStringList& notes = {"Job notes"}) {
        ASSERT_FALSE(f->btExport->isEnabled());
        const QString file = "Job12 as at 2024-03-05 14-07-09.txt";
        ASSERT_TRUE(writeTextFileAtomically(
            pathOf("Projects/" + file),
            QStringList{"PROJECT,1.0,Last Saved : 2024-03-05 14-07-09,,N", "PROJECTNOTES"} + notes +
                QStringList{"PROJECTNOTEURLS"}));
        withoutQtWarningCheck([&] { f->OpenNominatedProject("Projects\\" + file); });
        ASSERT_EQ(f->pcPlans->count(), 1); // the project page alone
        ASSERT_EQ(f->edProjectName->text(), "Job12");
        ASSERT_EQ(f->Tag, 0);
        open(f->btExport);
    }

    QString letters() const { return exportSectionLetters(w->sectionTicks()); }

    QStringList snapshotFiles() {
        QDir dir(nativePath(w->workFolder()));
        return dir.entryList({"*.bmp"}, QDir::Files) +
               QDir(nativePath(w->snapshotFolder())).entryList(QDir::Files);
    }

    // Exports to PDF, answering the save dialog with name in the quote folder.
    void exportPdf(const QString& proposed, const QString& name) {
        dialogs().expectFile(pathOf("Quotes/" + name), proposed);
        withoutQtWarningCheck([&] { user::click(w->btExportToPDF); });
    }
};

TEST_F(ExportWindow, UnsavedChangesRefuseTheExportButNotTheQuickExports) {
    addPlans({"Level 1", "Level 2"});
    f->Tag = 3;
    dialogs().expectMessageText(mbOK, unsavedChangesRefusal("Job12"));
    withoutQtWarningCheck([&] { user::click(f->btExport); });
    dialogs().verifyAllUsed();
    EXPECT_FALSE(w->isVisible());

    open(f->btSaveCoCtoPDF);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(letters(), "SP");
    EXPECT_EQ(w->planTicks(), QVector<bool>({true, true}));
    EXPECT_EQ(f->btSaveCoCtoPDF->Tag, 0);
    w->hide();

    struct Case {
        const char* name;
        TButton* button;
        const char* letters;
    } cases[] = {{"order", f->btSaveOrderToPDF, "M"},
                 {"component list", f->btSaveComponentListToPDF, "LI"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.button);
        EXPECT_EQ(letters(), c.letters);
        EXPECT_EQ(c.button->Tag, 0);
        w->hide();
    }
    // The next plain opening has the settings' defaults again.
    f->Tag = 0;
    open(f->btExport);
    EXPECT_EQ(letters(), "TLP");
    EXPECT_EQ(w->lbComponentListPrice->text(),
              "Component List - Price Inclusion : None  [Click here to change]");
}

TEST_F(ExportWindow, ThePriceLabelIsReachedWithTabAndPressedWithEnterOrSpace) {
    addPlans({"Ground"});
    for (Qt::Key press : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(press);
        user::showTab(f->pcPlans, f->tsProjectDetails);
        user::showTab(f->pcSummaries, f->pcSummaries->widget(0));
        open(f->btExport);
        ASSERT_TRUE(w->isVisible());
        for (int guard = 0; guard < 40 && !user::hasFocus(w->lbComponentListPrice); ++guard)
            user::key(Qt::Key_Tab);
        ASSERT_TRUE(user::hasFocus(w->lbComponentListPrice));
        user::key(press);
        EXPECT_EQ(f->pcSummaries->currentWidget(), f->tsPriceInformation);
        EXPECT_EQ(f->pcPriceInformation->currentWidget(), f->tsSumByPrice);
        if (w->isVisible())
            user::click(w->btCancel);
    }
}

TEST_F(ExportWindow, WithoutPlansThePlanListIsOffAndPlansCannotBeTicked) {
    openWithoutPlans();
    EXPECT_EQ(letters(), "TL");
    EXPECT_FALSE(w->cbSelectPlanTabs->isEnabled());
    EXPECT_FALSE(w->btCheckAllTabs->isEnabled());
    check_list_mouse::clickBox(w->cbSelectPages, w->cbSelectPages->item(plansSection));
    EXPECT_EQ(letters(), "TL");
    user::click(w->btPlansOnly);
    EXPECT_EQ(letters(), "TL");
    w->hide();
    // A plan added later is offered at the next opening.
    addPlans({"Level 1"});
    open(f->btExport);
    EXPECT_TRUE(w->cbSelectPlanTabs->isEnabled());
    EXPECT_TRUE(w->btCheckAllTabs->isEnabled());
    EXPECT_EQ(w->cbSelectPlanTabs->count(), 1);
}

TEST_F(ExportWindow, PdfOfTwoOfThreePlansLeavesNoSnapshotAndPutsEverythingBack) {
    if (!popplerInstalled())
        GTEST_SKIP() << "poppler-utils are not installed";
    addPlans({"Level 1", "Level 2", "Roof"});
    // The grid taken off for the export, as the settings file has it (the window shows no box
    // for it), and shown on the plans.
    ASSERT_TRUE(fmComponentView->cbRemoveGridForExport->isChecked());
    settings_window::tick(fmComponentView->cbGridVisible, true);
    settings_window::close();
    withoutQtWarningCheck([] {
        fmToolButtonUndock->show();
        QCoreApplication::processEvents();
    });
    user::showTab(f->pcPlans, f->pcPlans->widget(2));
    f->vtPlanDetails->locate("TabSheetNumber", 2);
    open(f->btExport);
    user::checkItem(w->cbSelectPlanTabs, "Level 2", false);

    exportPdf("Job12 - (2 of 3 plans).PDF", "Job12 - (2 of 3 plans).PDF");
    dialogs().verifyAllUsed();
    ASSERT_EQ(w->lastOutputFiles().size(), 1);
    const QString pdf = pathOf("Quotes/Job12 - (2 of 3 plans).PDF");
    ASSERT_TRUE(QFile::exists(pdf));
    keepToLookAt(pdf, "export-window-quote.pdf");

    // Put back: the grid, the floating toolbar, the page and row, the plan list's order.
    EXPECT_TRUE(fmComponentView->cbGridVisible->isChecked());
    EXPECT_TRUE(fmToolButtonUndock->isVisible());
    EXPECT_EQ(f->pcPlans->currentIndex(), 2);
    EXPECT_EQ(f->vtPlanDetails->asInteger("TabSheetNumber"), 2);
    EXPECT_FALSE(f->vtPlanDetails->filtered());
    EXPECT_EQ(f->vtPlanDetails->indexFieldNames(), "TabSheetNumber");
    EXPECT_EQ(f->vtPlanDetails->recordCount(), 3);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(snapshotFiles().isEmpty()) << snapshotFiles().join(", ").toStdString();
    EXPECT_TRUE(QDir(folder()).entryList({"*.bmp"}, QDir::Files).isEmpty());

    // The price page, the component list, then one page per chosen plan in tab order.
    const QString info = toolOutput("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+4"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Quorvantide")));
    EXPECT_TRUE(info.contains(QRegularExpression("Producer:\\s+Quorvantide")));
    QStringList pages;
    for (int page = 1; page <= 4; ++page)
        pages << toolOutput("pdftotext",
                            {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    EXPECT_TRUE(pages[0].contains("Bright Sparks Electrical"));
    // The list takes the placed components' own description (the fixture's "Item <tag>").
    EXPECT_TRUE(pages[1].contains("Item 10")) << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains("Level 1"));
    EXPECT_TRUE(pages[3].contains("Roof"));
    EXPECT_FALSE(pages.join("").contains("Level 2"));
    // The component's catalogue address is a link annotation of the list.
    const QByteArray bytes = readFile("Quotes/Job12 - (2 of 3 plans).PDF");
    EXPECT_TRUE(bytes.contains("https://example.com/double-socket"));
    EXPECT_TRUE(bytes.contains("/Subtype /Link") || bytes.contains("/Subtype/Link"));
}

TEST_F(ExportWindow, FailedSnapshotEndsTheExportAndPutsEverythingBack) {
    addPlans({"Level 1", "Level 2"});
    // The second plan's picture is damaged after the plan was opened.
    ASSERT_TRUE(writeFile("TabImages/plan.png", "not a picture"));
    f->vtPlanDetails->locate("TabSheetNumber", 2);
    f->vtPlanDetails->edit();
    f->vtPlanDetails->setValue("TabSheetImage", "plan.png");
    f->vtPlanDetails->post();
    // The grid taken off for the export, as the settings file has it (the window shows no box
    // for it), and shown on the plans.
    ASSERT_TRUE(fmComponentView->cbRemoveGridForExport->isChecked());
    settings_window::tick(fmComponentView->cbGridVisible, true);
    settings_window::close();
    user::showTab(f->pcPlans, f->pcPlans->widget(0));
    open(f->btExport);
    dialogs().expectFile(pathOf("Quotes/Job12.PDF"));
    dialogs().expectMessage(mbOK, "could not be read");
    withoutQtWarningCheck([&] { user::click(w->btExportToPDF); });
    dialogs().verifyAllUsed();
    EXPECT_TRUE(w->lastOutputFiles().isEmpty());
    EXPECT_FALSE(exists("Quotes/Job12.PDF"));
    EXPECT_TRUE(fmComponentView->cbGridVisible->isChecked());
    EXPECT_EQ(f->pcPlans->currentIndex(), 0);
    EXPECT_FALSE(f->vtPlanDetails->filtered());
    EXPECT_EQ(f->vtPlanDetails->indexFieldNames(), "TabSheetNumber");
    EXPECT_TRUE(snapshotFiles().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ExportWindow, ASnapshotCutShortByAFullDiskEndsTheExportWithTheReason) {
    addPlans({"Level 1"});
    user::showTab(f->pcPlans, f->pcPlans->widget(0));
    open(f->btExport);
    // Past the bitmap header: a snapshot that would have been written in part.
    setWriteFailureAfterBytesForTesting(100);
    dialogs().expectFile(pathOf("Quotes/Job12.PDF"));
    dialogs().expectMessage(mbOK, "The plan picture could not be written:");
    withoutQtWarningCheck([&] { user::click(w->btExportToPDF); });
    setWriteFailureAfterBytesForTesting(-1);
    dialogs().verifyAllUsed();
    EXPECT_TRUE(dialogs().shown().last().text.contains("no space left on device"))
        << dialogs().shown().last().text.toStdString();
    EXPECT_TRUE(w->lastOutputFiles().isEmpty());
    EXPECT_TRUE(snapshotFiles().isEmpty()) << snapshotFiles().join(", ").toStdString();
    EXPECT_FALSE(QFile::exists(pathOf("Quotes/Job12.PDF")));
}

TEST_F(ExportWindow, ExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    addPlans({"Level 1"});
    ASSERT_TRUE(writeFile("Quotes/Job12.PDF", "the quote sent last week"));
    open(f->btExport);
    dialogs().expectFile(pathOf("Quotes/Job12.PDF"), "Job12.PDF");
    dialogs().expectMessage(mbNo, "already exists");
    withoutQtWarningCheck([&] { user::click(w->btExportToPDF); });
    dialogs().verifyAllUsed();
    EXPECT_EQ(readFile("Quotes/Job12.PDF"), "the quote sent last week");

    // A cancelled dialog writes nothing either.
    open(f->btExport);
    dialogs().expectFile(QString());
    withoutQtWarningCheck([&] { user::click(w->btExportToPDF); });
    dialogs().verifyAllUsed();
    EXPECT_TRUE(snapshotFiles().isEmpty());

    open(f->btExport);
    dialogs().expectFile(pathOf("Quotes/Job12.PDF"), "Job12.PDF");
    dialogs().expectMessage(mbYes, "already exists");
    withoutQtWarningCheck([&] { user::click(w->btExportToPDF); });
    dialogs().verifyAllUsed();
    EXPECT_TRUE(readFile("Quotes/Job12.PDF").startsWith("%PDF"));
}

TEST_F(ExportWindow, TheFileIsAskedForBeforeAnyWorkAndACancelDoesNone) {
    addPlans({"Level 1", "Level 2"});
    struct Case {
        TButton* button;
        const char* proposed;
    };
    const Case cases[] = {{w->btExportToPDF, "Job12 - (2 of 2 plans).PDF"},
                          {w->btExportToJPG, "Job12 - (2 of 2 plans).JPG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        open(f->btExport);
        QStringList snapshotsAtDialog{"not asked"};
        int pageAtDialog = -1;
        dialogs().expectFile(QString(), c.proposed);
        {
            NoteAtSaveDialog note([&] {
                snapshotsAtDialog = snapshotFiles();
                pageAtDialog = f->pcPlans->currentIndex();
            });
            withoutQtWarningCheck([&] { user::click(c.button); });
        }
        dialogs().verifyAllUsed();
        // Asked before a plan was shown for its snapshot or one was written; none made after.
        EXPECT_TRUE(snapshotsAtDialog.isEmpty()) << snapshotsAtDialog.join(", ").toStdString();
        EXPECT_EQ(pageAtDialog, 0);
        EXPECT_TRUE(f->imPrintImage->picture().isNull());
        EXPECT_TRUE(snapshotFiles().isEmpty());
        EXPECT_TRUE(QDir(pathOf("Quotes")).isEmpty());
        EXPECT_TRUE(w->lastOutputFiles().isEmpty());
        EXPECT_EQ(f->pcPlans->currentIndex(), 0);
    }
}

TEST_F(ExportWindow, ALongExportShowsItsProgressOverTheMainWindowAndWritesTheSameFiles) {
    addPlans({"Level 1", "Level 2"});
    // Each page a file of its own, compared with an export that showed no progress.
    const auto exportJpeg = [&](const QString& name) {
        open(f->btExport);
        user::chooseOption(w->rgFileFormat, 1);
        dialogs().expectFile(pathOf("Quotes/" + name));
        withoutQtWarningCheck([&] { user::click(w->btExportToJPG); });
        dialogs().verifyAllUsed();
        return w->lastOutputFiles();
    };
    WorkProgress::setShowAfterForTesting(std::numeric_limits<int>::max());
    ProgressSeen quick;
    const QStringList unseen = exportJpeg("Quick.JPG");
    EXPECT_TRUE(quick.sights.isEmpty()) << "work under a second shows no progress";

    // Work that takes longer: the window comes up from its start.
    WorkProgress::setShowAfterForTesting(0);
    ProgressSeen seen;
    const QStringList shown = exportJpeg("Long.JPG");
    WorkProgress::setShowAfterForTesting(1000);
    ASSERT_EQ(shown.size(), 4); // price page, component list, two plans
    ASSERT_EQ(unseen.size(), shown.size());
    const auto bytes = [](const QString& file) {
        QFile in(nativePath(file));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    for (int i = 0; i < shown.size(); ++i) {
        EXPECT_FALSE(bytes(shown[i]).isEmpty()) << shown[i].toStdString();
        EXPECT_EQ(bytes(shown[i]), bytes(unseen[i])) << shown[i].toStdString();
    }

    ASSERT_FALSE(seen.sights.isEmpty());
    for (const ProgressSeen::Sight& s : seen.sights) {
        EXPECT_TRUE(s.shown);
        EXPECT_TRUE(s.overMainWindow);
        EXPECT_LE(s.value, s.maximum);
    }
    const QStringList texts = seen.texts();
    EXPECT_EQ(texts.first(), "Taking the snapshot of plan 1 of 2 ...")
        << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("Taking the snapshot of plan 2 of 2 ..."));
    EXPECT_TRUE(texts.contains("Laying out the pages ..."));
    EXPECT_EQ(texts.last(), "Writing page 4 of 4 ...");
    EXPECT_EQ(seen.sights.last().value, 4);
    EXPECT_EQ(seen.sights.last().maximum, 4);
    // Gone with the export, as are the snapshots and their copy in the print picture.
    EXPECT_EQ(f->findChild<QWidget*>("fmWorkProgress"), nullptr);
    EXPECT_FALSE(f->imPrintImage->hasPicture());
    EXPECT_TRUE(snapshotFiles().isEmpty());
}

// A first full export from a program folder that has only what the program ships: the settings'
// default text files are there, so no box says a file is missing and every text is printed; with
// no program on the desktop to open the quote, the user is told where it was written.
TEST_F(ExportWindow, AFreshProgramFolderPrintsTheShippedTextsAndSaysWhereTheQuoteIs) {
    if (!popplerInstalled())
        GTEST_SKIP() << "poppler-utils are not installed";
    ASSERT_TRUE(copyResource("Documents"));
    ASSERT_TRUE(copyResource("Components"));
    TfmComponentView& v = *fmComponentView;
    // No settings file: the text file settings keep their defaults.
    ASSERT_EQ(v.lbCertificateTextFilespec->text(), "Documents\\Certificate Text.txt");
    settings_window::type(v.edCertificateTextFilespec, v.lbCertificateTextFilespec->text());
    EXPECT_EQ(v.edTermsAndConditionsFilespec->text(), "Documents\\Terms and Conditions.txt");
    EXPECT_EQ(v.edAcceptanceTextFilespec->text(), "Documents\\Acceptance Sheet Text.txt");
    for (TCheckBox* box : {v.cbTotalProjectPrice, v.cbComponentListing, v.cbAddlItemsListing,
                           v.cbProjectNotes, v.cbSafetyCertCoc, v.cbMaterialsOrder, v.cbPlans,
                           v.cbTermsAndConditions, v.cbAcceptanceOfQuote})
        settings_window::tick(box, true);
    settings_window::close();
    addPlans({"Ground"});
    // A desktop with no program for PDF files: its opener says so by its exit code.
    const FailingDesktopOpener opener(pathOf("bin"));
    ASSERT_TRUE(opener.made());
    open(f->btExport);
    QTest::mouseClick(w->cbOpenPDFOnCompletion, Qt::LeftButton, {},
                      w->cbOpenPDFOnCompletion->rect().center());
    ASSERT_TRUE(w->cbOpenPDFOnCompletion->isChecked());

    exportPdf("Job12", "Job12.PDF");
    const QString pdf = pathOf("Quotes/Job12.PDF");
    dialogs().expectMessageText(
        mbOK, "The desktop could not open the file. It was written to:\n\n" + pdf);
    EXPECT_TRUE(waitFor([&] { return dialogs().pendingAnswers() == 0; }, 10000));
    dialogs().verifyAllUsed();
    for (const DialogRecord& shown : dialogs().shown())
        EXPECT_FALSE(shown.text.contains("not found")) << shown.text.toStdString();

    keepToLookAt(pdf, "export-window-first-quote.pdf");
    const QString text = toolOutput("pdftotext", {"-layout", pdf, "-"});
    for (const char* printed : {"All electrical work in this quote", "1. Quote.", "2. Variations.",
                                "9. Certificates.", "I accept the quote described"})
        EXPECT_TRUE(text.contains(printed)) << printed;
    // Every page has something on it.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_FALSE(pages[i].trimmed().isEmpty()) << "page " << i + 1;
}

// Logos that are not set are left out of the plan pages without a reader asked for a file of no
// name, which Qt answers with a warning on every export.
TEST_F(ExportWindow, APlanExportWithoutTitleLogosOpensNoFileOfNoName) {
    addPlans({"Level 1"});
    ASSERT_FALSE(fmComponentView->cbLeftLogoActive->isChecked());
    ASSERT_FALSE(fmComponentView->cbRightLogoActive->isChecked());
    open(f->btExport);
    dialogs().expectFile(pathOf("Quotes/Job12.PDF"), "Job12.PDF");
    {
        // The check stays on for the one warning this test is about; the others of an export
        // belong to other tests.
        ExpectQtWarning others("^(?!QFSFileEngine::open)", ExpectQtWarning::Need::Optional);
        user::click(w->btExportToPDF);
    }
    dialogs().verifyAllUsed();
    EXPECT_TRUE(exists("Quotes/Job12.PDF"));
}

TEST_F(ExportWindow, JpegPagesOfA4At200DotsPerInch) {
    addPlans({"Level 1"});
    open(f->btExport);
    user::chooseOption(w->rgFileFormat, 1);
    // A name typed without extension gets the JPEG one.
    dialogs().expectFile(pathOf("Quotes/Job12"), "Job12.JPG");
    withoutQtWarningCheck([&] { user::click(w->btExportToJPG); });
    dialogs().verifyAllUsed();
    const QStringList files = w->lastOutputFiles();
    ASSERT_EQ(files.size(), 3); // price page, component list, the plan
    const QSize portrait = QImageReader(nativePath(files[0])).size();
    EXPECT_NEAR(portrait.width(), 1654, 2);
    EXPECT_NEAR(portrait.height(), 2339, 2);
    const QSize plan = QImageReader(nativePath(files[2])).size();
    EXPECT_NEAR(plan.width(), 2339, 2); // the titled plan page is landscape
    EXPECT_TRUE(snapshotFiles().isEmpty());
}

TEST_F(ExportWindow, AJpegTooTallForOnePictureAsksOnceForEveryPageFileItReplaces) {
    // Notes long enough for thirty pages: at 200 dpi they cannot be one picture.
    settings_window::tick(fmComponentView->cbProjectNotes, true);
    settings_window::close();
    QStringList notes;
    for (int i = 1; i <= 1700; ++i)
        notes << QStringLiteral("Note line %1 of the job").arg(i);
    ASSERT_TRUE(writeFile("Quotes/Job12_01.JPG", "last week's first page"));
    ASSERT_TRUE(writeFile("Quotes/Job12_03.JPG", "last week's third page"));
    openWithoutPlans(notes);
    ASSERT_EQ(f->moProjectNotes->toPlainText(), notes.join('\n'));
    ASSERT_EQ(w->rgFileFormat->ItemIndex(), 0); // all pages in one file
    dialogs().expectFile(pathOf("Quotes/Job12.JPG"), "Job12.JPG");
    dialogs().expectMessage(mbNo, "2 of the files to write already exist");
    withoutQtWarningCheck([&] { user::click(w->btExportToJPG); });
    dialogs().verifyAllUsed();
    ASSERT_EQ(dialogs().shown().size(), 2);
    EXPECT_TRUE(dialogs().shown()[1].text.contains(pathOf("Quotes/Job12_03.JPG")));
    EXPECT_EQ(readFile("Quotes/Job12_01.JPG"), "last week's first page");
    EXPECT_FALSE(exists("Quotes/Job12_02.JPG"));
    EXPECT_FALSE(exists("Quotes/Job12.JPG"));

    open(f->btExport);
    dialogs().expectFile(pathOf("Quotes/Job12.JPG"), "Job12.JPG");
    dialogs().expectMessage(mbYes, "already exist");
    dialogs().expectMessage(mbOK, "Each page has been saved as a file of its own");
    withoutQtWarningCheck([&] { user::click(w->btExportToJPG); });
    dialogs().verifyAllUsed();
    const QStringList files = w->lastOutputFiles();
    ASSERT_GE(files.size(), 29);
    // Two-digit page numbers: the names sort in page order.
    QStringList sorted = files;
    sorted.sort();
    EXPECT_EQ(sorted, files);
    EXPECT_TRUE(files.first().endsWith("Job12_01.JPG"));
    EXPECT_TRUE(readFile("Quotes/Job12_01.JPG").startsWith("\xFF\xD8"));
    EXPECT_FALSE(exists("Quotes/Job12.JPG"));
}

TEST_F(ExportWindow, PrintingToAPdfFileNamesTheProgramAsItsMaker) {
    if (!popplerInstalled())
        GTEST_SKIP() << "poppler-utils are not installed";
    addPlans({"Level 1"});
    open(f->btExport);
    // The print dialog's "Print to File (PDF)" with a file name.
    dialogs().expectFile(pathOf("Quotes/Printed.pdf"));
    withoutQtWarningCheck([&] { user::click(w->btExportToPrint); });
    dialogs().verifyAllUsed();
    ASSERT_TRUE(exists("Quotes/Printed.pdf"));
    const QString info = toolOutput("pdfinfo", {nativePath(pathOf("Quotes/Printed.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression("Producer:\\s+Quorvantide")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Quorvantide"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Bright Sparks Electrical")));
    EXPECT_TRUE(toolOutput("pdftotext", {nativePath(pathOf("Quotes/Printed.pdf")), "-"})
                    .contains("Level 1"));
}

TEST_F(ExportWindow, AProjectWithoutPlansOpensReadyForAQuoteOfAdditionalItems) {
    if (!popplerInstalled())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString name = "Extras as at 2024-03-05 14-07-09.txt";
    QDir(folder()).mkpath("Projects");
    ASSERT_TRUE(writeFile("Projects/" + name,
                          "PROJECT,1.2,Last Saved : 2024-03-05 14-07-09,Q-1043,I\r\n"
                          "ADDITIONAL ITEMS TITLE,Extras\r\n"
                          "ADDITIONAL ITEMS TEXT,Items not on the plans\r\n"
                          "ADDITIONALITEMMO,Travel,120,Yes,Yes,,,,1.00,120\r\n"
                          "DESCRIPTIONMEMO\r\n"
                          "Travel to site and back, two trips\r\n"
                          "ENDDESCRIPTIONMEMO\r\n"
                          "PROJECTNOTES\r\n"
                          "Note line one\r\n"));
    ASSERT_FALSE(f->btExport->isEnabled());
    withoutQtWarningCheck([&] { f->OpenNominatedProject("Projects\\" + name); });
    ASSERT_EQ(f->pcPlans->count(), 1); // the project page alone
    ASSERT_TRUE(f->btExport->isEnabled());
    settings_window::tick(fmComponentView->cbAddlItemsListing, true);
    settings_window::close();
    open(f->btExport);
    ASSERT_TRUE(w->isVisible());
    EXPECT_FALSE(w->sectionTicks().value(plansSection));
    exportPdf("Extras.PDF", "Extras.PDF");
    dialogs().verifyAllUsed();
    const QString text = toolOutput("pdftotext", {pathOf("Quotes/Extras.PDF"), "-"});
    EXPECT_TRUE(text.contains("Travel to site and back, two trips")) << text.toStdString();
    EXPECT_TRUE(text.contains("$120.00"));
}

} // namespace
