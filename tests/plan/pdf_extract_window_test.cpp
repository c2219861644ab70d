// The PDF source on the main window: the options window, the run of the PDF-to-image program
// (with stand-in programs for the failures a real one rarely shows) and the page chooser.
#include "common/paths.h"
#include "plan/fm_image_choices.h"
#include "plan/fm_pdf_extract_options.h"
#include "plan/fm_screen_capture.h"
#include "plan/fm_waitfor_pdf_extract.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/image.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/keyboard_walk.h"
#include "support/krx_test_support.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/screenshot_on_request.h"
#include "support/settings_driver.h"
#include "support/user_input.h"
#include "support/window_mouse.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class PdfExtractWindows : public ProgramWindowsFixture {
protected:
    PdfExtractWindows() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        // Pages read at 300 dpi, as this installation's settings file has it.
        writeFile(settings_window::fileName, "[Settings]\r\nPDFExtractResolution=300\r\n");
        createWindows();
        ASSERT_EQ(fmComponentView->edKRXResolution->text(), "300");
    }

    // Shows the main window as after its first activation (a suite loaded), so the loading of
    // suite, notes and history stays out of these tests.
    void showMainWindowQuietly() {
        fmMainForm->vtComponents->append();
        fmMainForm->vtComponents->post();
        fmMainForm->show();
    }
    // The program folder gets the PDF-to-image program of this build.
    void installBuiltProgram() {
        QDir().mkpath(pathOf("KRX"));
        ASSERT_TRUE(QFile::link(builtKrxProgram(), pathOf("KRX/KRX")));
    }
    // ... or a stand-in script.
    void installScript(const QByteArray& body) {
        ASSERT_TRUE(writeFile("KRX/KRX", "#!/bin/sh\n" + body));
        QFile::setPermissions(pathOf("KRX/KRX"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The PDF source chosen from "New Plan"'s menu, its file dialog answered with pdf. A new
    // plan needs the project's name first.
    void choosePdf(const QString& pdf) {
        if (!fmMainForm->isVisible())
            showMainWindowQuietly();
        if (fmMainForm->edProjectName->text() != "Job")
            user::enter(fmMainForm->edProjectName, "Job");
        dialogs().expectFile(pdf);
        user::click(fmMainForm->btNewPlan);
        user::chooseInMenu(fmMainForm->puNewTabImage, fmMainForm->puSelectImageFromPDFDocument);
    }
    // Chooses pdf in the file dialog and starts the extraction with the options window as set
    // by setOptions.
    // A message the run is expected to end with goes in message.
    void extract(const QString& pdf, const std::function<void(TfmPDFExtractOptions*)>& setOptions,
                 const QString& message = QString()) {
        choosePdf(pdf);
        if (!message.isEmpty())
            dialogs().expectMessageText(mbOK, message);
        ASSERT_TRUE(fmPDFExtractOptions->isVisible());
        // Its activation fills the window afresh.
        settings_window::activated(fmPDFExtractOptions);
        if (setOptions)
            setOptions(fmPDFExtractOptions);
        user::click(fmPDFExtractOptions->btExtract);
    }
    // The options window shown by the PDF command for pdf, filled by its activation.
    void showOptions(const QString& pdf) {
        choosePdf(pdf);
        ASSERT_TRUE(fmPDFExtractOptions->isVisible());
        settings_window::activated(fmPDFExtractOptions);
    }
};

TEST_F(PdfExtractWindows, OptionsWindowStartsFreshOnEachActivation) {
    showMainWindowQuietly();
    TfmPDFExtractOptions* o = fmPDFExtractOptions;
    showOptions("Plans\\Job 7.pdf");
    user::type(o->edPDFPassword, "x");
    user::type(o->edDegrees, "45");
    // Cancelled, the main window worked in, and the window opened again.
    user::click(o->btCancel);
    ASSERT_FALSE(o->isVisible());
    ASSERT_TRUE(window_focus::makeActive(fmMainForm));
    showOptions("Plans\\Job 7.pdf");
    EXPECT_EQ(o->Caption(), "PDF Extract Options");
    EXPECT_EQ(o->lbSelectedPDFFileName->text(), "Job 7.pdf");
    // The folder in the desktop's form.
    EXPECT_EQ(o->lbSelectedPDFFileLocation->text(), "Plans/");
    EXPECT_EQ(o->rgPDFPages->ItemIndex(), 0);
    EXPECT_FALSE(o->edPages->isEnabled());
    EXPECT_EQ(o->edPDFPassword->text(), "");
    EXPECT_EQ(o->edPDFPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(o->edResolution->text(), "110");
    EXPECT_EQ(o->edDegrees->text(), "0");
    EXPECT_EQ(o->btUseIniPreset->text(), "Use Preset ( 300 )");
    EXPECT_TRUE(o->rotateRight());

    user::click(o->btIncResolution);
    EXPECT_EQ(o->edResolution->text(), "210");
    user::chooseOption(o->rgPDFPages, 1);
    EXPECT_TRUE(o->edPages->isEnabled());
    EXPECT_EQ(o->edResolution->text(), "300");
    user::chooseOption(o->rgRotationDirection, 0);
    EXPECT_EQ(o->edDegrees->text(), "90");
    // Digits only in the number boxes.
    user::type(o->edPages, "3", false);
    user::keys("a");
    EXPECT_EQ(o->edPages->text(), "3");
}

TEST_F(PdfExtractWindows, TheOptionsWindowIsWalkedBothWaysAndEveryControlIsNamed) {
    showOptions("Plans\\Job 7.pdf");
    user::chooseOption(fmPDFExtractOptions->rgPDFPages, 1);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(keyboard_walk::unreached(fmPDFExtractOptions, first), QStringList());
    EXPECT_EQ(keyboard_walk::unnamed(fmPDFExtractOptions), QStringList());
    EXPECT_EQ(keyboard_walk::accessibleName(fmPDFExtractOptions->edResolution),
              "Resolution (100-1000)");
    EXPECT_EQ(keyboard_walk::accessibleName(fmPDFExtractOptions->edPDFPassword), "Password");
}

TEST_F(PdfExtractWindows, SelectedPageWithoutANumberIsRefused) {
    showOptions("x.pdf");
    user::chooseOption(fmPDFExtractOptions->rgPDFPages, 1);
    user::type(fmPDFExtractOptions->edPages, "0");
    dialogs().expectMessageText(mbOK, "Page Not Selected");
    user::click(fmPDFExtractOptions->btExtract);
    EXPECT_TRUE(fmPDFExtractOptions->isVisible());
    EXPECT_EQ(dialogs().shown().last().kind, MsgKind::Warning);
}

TEST_F(PdfExtractWindows, ViewPdfOfAMissingFileSaysSo) {
    showOptions("Plans\\gone.pdf");
    dialogs().expectMessageText(mbOK, "PDF file : Plans/gone.pdf not found");
    user::click(fmPDFExtractOptions->btOpenPDFImportFile);
}

TEST_F(PdfExtractWindows, ThreePagesOpenTheChooserWithOneThumbnailEach) {
    installBuiltProgram();
    ASSERT_TRUE(writeTestPdf(pathOf("Job.pdf"), {{210, 297}, {297, 210}, {210, 297}}));
    // The first picture import since the start, on a laptop's screen.
    fmMainForm->resize(1366, 740);
    showMainWindowQuietly();
    writeFile("KRX/Images/old page.jpg", "stale");
    choosePdf(storedPath(pathOf("Job.pdf")));
    ASSERT_TRUE(fmPDFExtractOptions->isVisible());
    window_mouse::click(fmPDFExtractOptions->btExtract, QPoint(10, 10));

    // The chooser covers the whole plan area, tabs included, as it is once the palette and the
    // toolbar have made room: nothing of the plans shows through or over it.
    ASSERT_TRUE(fmImageChoices->isVisible());
    QApplication::processEvents();
    const QRect plans(fmMainForm->pcPlans->mapTo(fmMainForm, QPoint(0, 0)),
                      fmMainForm->pcPlans->size());
    EXPECT_GT(plans.width(), 1000);
    EXPECT_EQ(fmMainForm->plScreenInsert->geometry(), plans);
    EXPECT_EQ(fmImageChoices->geometry(), fmMainForm->plScreenInsert->rect());
    const QPoint tabs = plans.topLeft() + fmMainForm->pcPlans->tabBar()->geometry().center();
    EXPECT_EQ(fmMainForm->childAt(tabs)->window(), fmMainForm);
    EXPECT_TRUE(fmImageChoices->isAncestorOf(fmMainForm->childAt(tabs)) ||
                fmMainForm->childAt(tabs) == fmImageChoices)
        << fmMainForm->childAt(tabs)->objectName().toStdString();
    screenshotOnRequest(fmMainForm, "pdf_page_chooser");
    const QImage screen = fmMainForm->grab().toImage();
    const QColor chooser = fmImageChoices->palette().color(QPalette::Window);
    EXPECT_EQ(screen.pixelColor(plans.right() - 3, plans.bottom() - 3), chooser);
    EXPECT_TRUE(fmMainForm->rect().contains(fmImageChoices->btCancelPDFImageSelect->mapTo(
        fmMainForm, fmImageChoices->btCancelPDFImageSelect->rect().bottomRight())));
    // The main window made smaller and larger again while the chooser is open: it keeps covering
    // the plan area.
    for (const QSize size : {QSize(1100, 640), QSize(1366, 740)}) {
        fmMainForm->resize(size);
        QApplication::processEvents();
        const QRect now(fmMainForm->pcPlans->mapTo(fmMainForm, QPoint(0, 0)),
                        fmMainForm->pcPlans->size());
        EXPECT_EQ(now.width() < plans.width(), size.width() < 1366);
        EXPECT_EQ(fmMainForm->plScreenInsert->geometry(), now);
        EXPECT_EQ(fmImageChoices->geometry(), fmMainForm->plScreenInsert->rect());
    }

    EXPECT_EQ(fmImageChoices->btCancelPDFImageSelect->Tag, 1);
    EXPECT_FALSE(exists("KRX/Images/old page.jpg"));
    EXPECT_TRUE(fmImageChoices->isVisible());
    EXPECT_EQ(fmImageChoices->parentWidget(), fmMainForm->plScreenInsert);
    EXPECT_EQ(fmImageChoices->lbImageFileFolder->text(), "KRX/Images");
    EXPECT_EQ(fmImageChoices->sbImageChoices->Tag, 3);
    EXPECT_EQ(fmImageChoices->vtImageList->recordCount(), 3);
    EXPECT_FALSE(fmWaitforPDFExtract->isVisible());
    const int width = fmImageChoices->sbImageChoices->width() / 2 - 40;
    for (int i = 0; i < 3; ++i) {
        TImage* thumb = fmImageChoices->sampleImage(i);
        ASSERT_NE(thumb, nullptr) << i;
        EXPECT_EQ(thumb->Tag, i + 1);
        EXPECT_EQ(thumb->Hint(), "KRX/Images/Job" + QString::number(i + 1) + ".jpg");
        EXPECT_EQ(thumb->width(), width);
    }
    // The thumbnail shows its page: the mark at the page's top-left corner, white paper below.
    const QImage shown = fmImageChoices->sampleImage(0)->grab().toImage();
    EXPECT_LT(qGray(shown.pixel(int(shown.width() * 0.05), int(shown.height() * 0.025))), 80);
    EXPECT_GT(qGray(shown.pixel(shown.width() / 2, shown.height() - 10)), 220);
    // The landscape page gets the lower box; the third starts the second row.
    EXPECT_EQ(fmImageChoices->sampleImage(0)->height(), width * 297 / 210);
    EXPECT_EQ(fmImageChoices->sampleImage(1)->height(), width * 210 / 297);
    EXPECT_EQ(fmImageChoices->sampleImage(2)->y(), 20 + width * 297 / 210 + 20);

    // Larger Images: one column.
    window_mouse::click(fmImageChoices->cbLargerImages, QPoint(6, 6));
    ASSERT_TRUE(fmImageChoices->cbLargerImages->isChecked());
    // The first page (909 pixels wide at 110 dpi) is narrower than its box would be.
    EXPECT_EQ(fmImageChoices->sampleImage(0)->width(),
              std::min(909, fmImageChoices->sbImageChoices->width() - 20));

    // A double click picks the page and closes the chooser.
    QTest::mouseDClick(fmImageChoices->sampleImage(1), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(fmImageChoices->btCancelPDFImageSelect->Tag, 2);
    EXPECT_FALSE(fmImageChoices->isVisible());
    EXPECT_EQ(fmImageChoices->parentWidget(), nullptr);
    EXPECT_EQ(fmImageChoices->sampleImage(0), nullptr);
}

TEST_F(PdfExtractWindows, TheOptionsAndTheChooserOpenOnAControlAndArrowsAndEnterChooseAPage) {
    installBuiltProgram();
    ASSERT_TRUE(writeTestPdf(pathOf("Job.pdf"), {{210, 297}, {297, 210}, {210, 297}}));
    showMainWindowQuietly();
    choosePdf(storedPath(pathOf("Job.pdf")));
    ASSERT_TRUE(fmPDFExtractOptions->isVisible());
    // A control of the options window has the focus, ready for the keys.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(fmPDFExtractOptions->isAncestorOf(focus)) << focus->objectName().toStdString();
    // Tab on to the extract button and press it with Enter.
    for (int guard = 0; guard < 30 && !user::hasFocus(fmPDFExtractOptions->btExtract); ++guard)
        user::key(Qt::Key_Tab);
    ASSERT_TRUE(user::hasFocus(fmPDFExtractOptions->btExtract));
    user::key(Qt::Key_Return);

    // Two pages to a row: 1 2 / 3. The chooser opens on page 1.
    ASSERT_TRUE(fmImageChoices->isVisible());
    ASSERT_NE(fmImageChoices->sampleImage(2), nullptr);
    EXPECT_TRUE(user::hasFocus(fmImageChoices->sampleImage(0)));
    EXPECT_EQ(fmImageChoices->sampleImage(1)->accessibleName(), "Page 2");
    const struct {
        Qt::Key key;
        int page; // the picture with the focus after the key
    } steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 1}, {Qt::Key_Left, 0}, {Qt::Key_Down, 2},
                 {Qt::Key_Right, 2}, {Qt::Key_Up, 0},   {Qt::Key_Left, 0}, {Qt::Key_Right, 1}};
    for (const auto& step : steps) {
        user::key(step.key);
        EXPECT_TRUE(user::hasFocus(fmImageChoices->sampleImage(step.page)))
            << "key " << step.key << " page " << step.page;
    }
    // The focused picture shows its frame.
    const QImage shown = fmImageChoices->sampleImage(1)->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, shown.height() / 2),
              fmImageChoices->palette().color(QPalette::Highlight));
    user::key(Qt::Key_Return);
    EXPECT_EQ(fmImageChoices->btCancelPDFImageSelect->Tag, 2);
    EXPECT_FALSE(fmImageChoices->isVisible());
}

TEST_F(PdfExtractWindows, CancelInTheChooserRemovesThePagesAndGivesThePlanAreaBack) {
    installBuiltProgram();
    ASSERT_TRUE(writeTestPdf(pathOf("Two.pdf"), {{210, 297}, {210, 297}}));
    showMainWindowQuietly();
    extract(storedPath(pathOf("Two.pdf")), {});
    ASSERT_TRUE(fmImageChoices->isVisible());
    ASSERT_TRUE(exists("KRX/Images/Two1.jpg"));
    user::click(fmImageChoices->btCancelPDFImageSelect);
    EXPECT_EQ(fmImageChoices->btCancelPDFImageSelect->Tag, -1);
    EXPECT_FALSE(fmImageChoices->isVisible());
    EXPECT_FALSE(fmMainForm->plScreenInsert->isVisible());
    EXPECT_FALSE(exists("KRX/Images"));
    EXPECT_TRUE(exists("KRX/KRX"));
}

TEST_F(PdfExtractWindows, OnePageGoesStraightOnWithoutTheChooser) {
    installBuiltProgram();
    ASSERT_TRUE(writeTestPdf(pathOf("Job.pdf"), {{210, 297}, {210, 297}, {210, 297}}));
    extract(storedPath(pathOf("Job.pdf")), [](TfmPDFExtractOptions* o) {
        user::chooseOption(o->rgPDFPages, 1);
        user::type(o->edPages, "3");
    });
    EXPECT_EQ(fmImageChoices->btCancelPDFImageSelect->Tag, 3);
    EXPECT_TRUE(exists("KRX/Images/Job.jpg"));
    EXPECT_EQ(fmImageChoices->sbImageChoices->Tag, 1);
    EXPECT_FALSE(fmImageChoices->isVisible());
    EXPECT_FALSE(fmWaitforPDFExtract->isVisible());
}

// A "\" in a native name comes through the file dialog as a separator of the stored form; the
// file it named is still the one extracted.
TEST_F(PdfExtractWindows, APdfWhoseNameHoldsABackslashIsExtracted) {
    installBuiltProgram();
    const QString pdf = folder() + "/Site\\2024.pdf";
    ASSERT_TRUE(writeTestPdf(pdf, {{210, 297}, {210, 297}}));
    extract(storedPath(pdf), [](TfmPDFExtractOptions* o) {
        user::chooseOption(o->rgPDFPages, 1);
        user::type(o->edPages, "2");
    });
    EXPECT_EQ(fmImageChoices->btCancelPDFImageSelect->Tag, 2);
    EXPECT_TRUE(exists("KRX/Images/2024.jpg"));
    EXPECT_EQ(fmImageChoices->sbImageChoices->Tag, 1);
}

TEST_F(PdfExtractWindows, FailedRunsShowTheirMessages) {
    installBuiltProgram();
    ASSERT_TRUE(writeTestPdf(pathOf("Job.pdf"), {{210, 297}}));
    extract(
        storedPath(pathOf("Job.pdf")),
        [](TfmPDFExtractOptions* o) {
            user::chooseOption(o->rgPDFPages, 1);
            user::type(o->edPages, "9");
        },
        "Invalid page number");
    EXPECT_EQ(dialogs().shown().last().kind, MsgKind::Error);
    EXPECT_FALSE(fmImageChoices->isVisible());

    extract(storedPath(pathOf("Missing.pdf")), {}, "Images cannot be extracted from this file");
}

TEST_F(PdfExtractWindows, SuccessWithoutPagesSaysNoImagesFound) {
    installScript("for a in \"$@\"; do case \"$a\" in -l:*) printf 'S: done\\r\\n' > "
                  "\"${a#-l:}\";; esac; done\n");
    extract("Empty.pdf", {}, "No images found in the PDF file: \n\nEmpty.pdf");
    EXPECT_EQ(dialogs().shown().last().kind, MsgKind::Information);
    EXPECT_EQ(fmImageChoices->sbImageChoices->Tag, 0);
}

// The run itself is called by code where a test checks the status it gives back: only the
// options window reads it, no control shows it.
TEST_F(PdfExtractWindows, AnOldLogNeverPassesForANewResult) {
    // The stand-in ends without writing a log.
    installScript("exit 0\n");
    writeFile("KRX.LOG", "S: from an earlier run\r\n");
    QString status = "x";
    dialogs().expectMessage(mbOK, "without writing its log file KRX.LOG");
    fmMainForm->RunKRXExtract("Job.pdf", " -r:110", status);
    EXPECT_EQ(status, "");
    EXPECT_FALSE(exists("KRX.LOG"));
}

TEST_F(PdfExtractWindows, TheRunsPasswordArrivesOnStandardInputAndNotInTheArguments) {
    installScript("cat > stdin.txt\nprintf '%s\\n' \"$@\" > args.txt\n"
                  "for a in \"$@\"; do case \"$a\" in -l:*) printf 'E7: no\\r\\n' > "
                  "\"${a#-l:}\";; esac; done\n");
    extract(
        "Locked.pdf", [](TfmPDFExtractOptions* o) { user::type(o->edPDFPassword, "pa ss -p:1"); },
        "Opening the file: \n\nLocked.pdf\n\nRequires a Password");
    EXPECT_EQ(readFile("stdin.txt"), "pa ss -p:1\n");
    EXPECT_EQ(readFile("args.txt"), "-i:Locked.pdf\n-r:110\n-w:\n-l:KRX.LOG\n-o:KRX/Images\n");
    EXPECT_EQ(fmPDFExtractOptions->edPDFPassword->text(), "");
}

TEST_F(PdfExtractWindows, AHungRendererIsEndedAtTheTimeLimit) {
    installScript("echo $$ > pid.txt\nexec sleep 30\n");
    fmMainForm->KRXTimeLimitMs = 300;
    QString status = "x";
    dialogs().expectMessage(mbOK, "did not finish in the time allowed (1 s) and was stopped.");
    fmMainForm->RunKRXExtract("Job.pdf", " -r:110", status);
    EXPECT_EQ(status, "");
    const QByteArray pid = readFile("pid.txt").trimmed();
    ASSERT_FALSE(pid.isEmpty());
    EXPECT_FALSE(QFileInfo::exists("/proc/" + QString::fromLatin1(pid)));
}

TEST_F(PdfExtractWindows, CancelInTheWaitWindowEndsTheRun) {
    installScript("exec sleep 30\n");
    QString status = "x";
    QTimer::singleShot(200, [] { user::click(fmWaitforPDFExtract->btCancelExtract); });
    QElapsedTimer timer;
    timer.start();
    fmMainForm->RunKRXExtract("Job.pdf", " -r:110", status);
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(status, "");
    EXPECT_FALSE(fmWaitforPDFExtract->isVisible());
}

TEST_F(PdfExtractWindows, AProgramThatCannotStartIsReportedAndAMissingOneNamed) {
    const QString command = "Unable to start the program command: \n\nKRX\\KRX "
                            "-i:\"Job.pdf\" -r:110 -w: -l:\"KRX.LOG\" -o:\"KRX\\Images\"";
    const auto withPassword = [](TfmPDFExtractOptions* o) {
        user::type(o->edPDFPassword, "secret");
    };
    // No program file at all: the message says which program is missing.
    extract("Job.pdf", withPassword,
            shownText(command) +
                "\n\nThe PDF-to-image program KRX/KRX is missing from the program folder.");
    dialogs().verifyAllUsed();
    // A program file that cannot be run.
    ASSERT_TRUE(writeFile("KRX/KRX", "not a program"));
    extract("Job.pdf", withPassword, shownText(command));
    dialogs().verifyAllUsed();
    EXPECT_FALSE(dialogs().shownTexts().join(' ').contains("secret"));
}

TEST_F(PdfExtractWindows, OnlyTheProgramsOwnWorkFolderIsEverEmptied) {
    installScript("exit 0\n");
    writeFile("elsewhere/keep.txt", "keep");
    fmMainForm->KRXOutputDirectory = "KRX\\..\\elsewhere";
    QString status;
    fmMainForm->RunKRXExtract("Job.pdf", " -r:110", status);
    EXPECT_EQ(status, "E1");
    EXPECT_TRUE(exists("elsewhere/keep.txt"));
}

TEST_F(PdfExtractWindows, AWorkFolderThatIsALinkIsReplacedAndItsTargetKept) {
    installBuiltProgram();
    writeFile("Projects/Smith Job 2025-01-01.TXT", "project");
    QDir().mkpath(pathOf("KRX"));
    ASSERT_TRUE(QFile::link("../Projects", pathOf("KRX/Images")));
    ASSERT_TRUE(writeTestPdf(pathOf("Job.pdf"), {{210, 297}}));
    extract(storedPath(pathOf("Job.pdf")), [](TfmPDFExtractOptions* o) {
        user::chooseOption(o->rgPDFPages, 1);
        user::type(o->edPages, "1");
    });
    EXPECT_EQ(readFile("Projects/Smith Job 2025-01-01.TXT"), "project");
    EXPECT_FALSE(exists("Projects/Job.jpg"));
    EXPECT_FALSE(QFileInfo(pathOf("KRX/Images")).isSymLink());
    EXPECT_TRUE(exists("KRX/Images/Job.jpg"));
}

TEST_F(PdfExtractWindows, TheWheelScrollsTheChooserByTwentyPixels) {
    // Three pages shown one under another ("Larger Images"): far taller than the chooser.
    installBuiltProgram();
    ASSERT_TRUE(writeTestPdf(pathOf("Job.pdf"), {{210, 297}, {210, 297}, {210, 297}}));
    extract(storedPath(pathOf("Job.pdf")), {});
    ASSERT_TRUE(fmImageChoices->isVisible());
    window_mouse::click(fmImageChoices->cbLargerImages, QPoint(6, 6));
    ASSERT_TRUE(fmImageChoices->cbLargerImages->isChecked());
    QScrollBar* bar = fmImageChoices->sbImageChoices->verticalScrollBar();
    QWidget* view = fmImageChoices->sbImageChoices->viewport();
    const QPoint inside(50, 50);
    ASSERT_EQ(bar->value(), 0);
    user::wheel(view, inside, -5);
    ASSERT_EQ(bar->value(), 100);
    user::wheel(view, inside, 1);
    EXPECT_EQ(bar->value(), 80);
    user::wheel(view, inside, -1);
    // A sideways turn has no upward part: it steps down too.
    QWindow* window = window_mouse::windowOf(view);
    const QPointF local = window_mouse::inWindow(view, inside);
    QWindowSystemInterface::handleWheelEvent(window, local, window->mapToGlobal(local), QPoint(),
                                             QPoint(120, 0), Qt::NoModifier, Qt::NoScrollPhase,
                                             Qt::MouseEventNotSynthesized);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), 120);
    // Over the chooser's buttons, outside the pages, the wheel scrolls nothing.
    QWidget* cancel = fmImageChoices->btCancelPDFImageSelect;
    ASSERT_TRUE(cancel->isVisible());
    user::wheel(cancel, cancel->rect().center(), 1);
    EXPECT_EQ(bar->value(), 120);
    user::click(fmImageChoices->btCancelPDFImageSelect);
    EXPECT_FALSE(fmImageChoices->isVisible());
}

TEST_F(PdfExtractWindows, OnePageOpensTheEditorAndReExtractRendersItAgain) {
    installBuiltProgram();
    ASSERT_TRUE(writeTestPdf(pathOf("Job.pdf"), {{210, 297}, {210, 297}}));
    showMainWindowQuietly();
    extract(storedPath(pathOf("Job.pdf")), [](TfmPDFExtractOptions* o) {
        user::chooseOption(o->rgPDFPages, 1);
        user::type(o->edPages, "2");
        user::type(o->edResolution, "100");
    });
    TfmScreenCapture* editor = fmScreenCapture;
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->SourceFileName, "KRX\\Images\\Job.jpg");
    EXPECT_TRUE(editor->plReExtractImage->isVisible());
    EXPECT_NEAR(editor->imFilePreView->picture().width(), 827, 2);

    // Twice the resolution, turned a quarter to the left: a landscape page twice the size.
    user::type(editor->edResolution, "200");
    user::type(editor->edDegrees, "90");
    user::chooseOption(editor->rgRotationDirection, 0);
    user::click(editor->btReExtractImage);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->lbJPGOutputDirectory->text(), "KRX\\Images");
    EXPECT_NEAR(editor->imFilePreView->picture().width(), 2339, 3);
    EXPECT_NEAR(editor->imFilePreView->picture().height(), 1654, 3);
    EXPECT_TRUE(editor->btUseWholeImage->isEnabled());

    // A page the document does not have.
    fmImageChoices->btCancelPDFImageSelect->Tag = 9;
    dialogs().expectMessageText(mbOK, "Invalid Page Range, Please Re-try");
    user::click(editor->btReExtractImage);
}

TEST_F(PdfExtractWindows, APageTheEditorCannotReadGivesTheMainWindowBack) {
    // The stand-in reports success and leaves a page that is no picture.
    installScript("for a in \"$@\"; do case \"$a\" in -l:*) printf 'S: done\\r\\n' > "
                  "\"${a#-l:}\";; -o:*) echo junk > \"${a#-o:}/Bad.jpg\";; esac; done\n");
    showMainWindowQuietly();
    fmMainForm->plComponents->show();
    choosePdf("Bad.pdf");
    dialogs().expectMessage(mbOK, "cannot be read as a picture");
    settings_window::activated(fmPDFExtractOptions);
    user::click(fmPDFExtractOptions->btExtract);
    EXPECT_FALSE(fmScreenCapture->isVisible());
    EXPECT_TRUE(fmMainForm->plComponents->isVisible());
}

TEST_F(PdfExtractWindows, ThePdfDialogStartsWhereTheLastPictureOrPdfWasChosen) {
    showMainWindowQuietly();
    user::enter(fmMainForm->edProjectName, "Job");
    const auto choosePdfFrom = [this](const QString& answer, const QString& startFolder) {
        dialogs().expectFileText(answer, startFolder);
        user::click(fmMainForm->btNewPlan);
        user::chooseInMenu(fmMainForm->puNewTabImage, fmMainForm->puSelectImageFromPDFDocument);
    };
    // First use: nowhere in particular; then in the last PDF's folder.
    choosePdfFrom("Plans\\Level 1\\Job.pdf", "");
    user::click(fmPDFExtractOptions->btCancel);
    choosePdfFrom("Plans\\Level 2\\Job.pdf", "Plans\\Level 1\\");
    user::click(fmPDFExtractOptions->btCancel);
    // A picture chosen since (one that is not there, so it is only reported): the PDF dialog
    // starts in its folder.
    dialogs().expectFile("Pictures\\Site\\Front.jpg");
    dialogs().expectMessage(mbOK, "cannot be read as a picture");
    user::click(fmMainForm->btNewPlan);
    user::chooseInMenu(fmMainForm->puNewTabImage, fmMainForm->puSelectImageFromGraphicFile);
    choosePdfFrom(QString(), "Pictures\\Site\\");
    dialogs().verifyAllUsed();
}

} // namespace
