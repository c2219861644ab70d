// The main window's creation, its recent lists and its closing.
#include "shell/main_form.h"
#include "shell/windows.h"

#include "cabling/fm_cable_calculations.h"
#include "documents/fm_data_export.h"
#include "model/project_rows.h"
#include "placement/fm_selected_components.h"
#include "plan/fm_pdf_extract_options.h"
#include "plan/fm_screen_capture.h"
#include "plan/plan_page.h"
#include "project/fm_start_up_window.h"
#include "services/fm_component_view.h"
#include "shell/fm_tool_button_undock.h"
#include "support/ground_plan.h"
#include "support/krx_test_support.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"
#include "support/user_settings.h"
#include "support/wait_for.h"
#include "support/window_mouse.h"

#include "common/paths.h"
#include "common/text_file.h"
#include "support/test_rows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

class MainFormLifecycle : public ProgramWindowsFixture {
protected:
    void SetUp() override { ProgramWindowsFixture::SetUp(); }
    QStringList folderContent() const {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // A plan of the project with a picture and one placed 25-pixel socket, and with two
    // measurement markers when asked, built as opening a project builds it and shown; the
    // socket's centre on the plan's viewport.
    QPoint showPlanWithComponent(bool markers = false) {
        TfmMainForm& f = *fmMainForm;
        test_rows::add(*f.vtComponents, test_rows::Type{.ComponentTypeID = 5,
                                                        .ComponentDescription = "Socket",
                                                        .GlyphSize = 25});
        QVector<PlacedComponentRow> further;
        if (markers)
            for (const int tag : {2, 3})
                further << PlacedComponentRow{.TabLocationTag = 1,
                                              .ComponentTag = tag,
                                              .ComponentTypeID = f.acMeasurementMarker,
                                              .ComponentDescription = "Measurement Marker",
                                              .LocationX = 300 * tag,
                                              .LocationY = 500};
        ground_plan::appendRows(folder(), 5, "Socket", further);
        withoutQtWarningCheck([&f] {
            f.AddPlanTab(ground_plan::page, ground_plan::picture, false);
            QCoreApplication::processEvents();
        });
        return QPoint(300 + 12, 200 + 12);
    }
    // The data export window opened and its profile "Quote" renamed "Quotes", not saved yet.
    static void renameTheQuoteProfile() {
        user::click(fmMainForm->btDataExport);
        ASSERT_TRUE(fmDataExport->isVisible());
        QListWidget* profiles = fmDataExport->lbSavedExportsSorted;
        const QList<QListWidgetItem*> quote = profiles->findItems("Quote", Qt::MatchExactly);
        ASSERT_EQ(quote.size(), 1);
        user::clickAt(profiles->viewport(), profiles->visualItemRect(quote.first()).center());
        user::type(fmDataExport->edSelectedProfile, "Quotes", false);
        ASSERT_TRUE(fmDataExport->btSaveChanges->isEnabled());
    }
    // A Ctrl + click on the plan's viewport at a point, as it selects a component.
    static void ctrlClickOnThePlan(QPoint at) {
        PlanPage* page = fmMainForm->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        QWidget* viewport = page->scrollBox()->viewport();
        window_mouse::move(viewport, at);
        window_mouse::press(viewport, at, Qt::LeftButton, Qt::ControlModifier);
        window_mouse::release(viewport, at, Qt::LeftButton, Qt::ControlModifier);
    }
};

TEST_F(MainFormLifecycle, CreationLeavesAnEmptyNewProjectWithCountersAtTheirStart) {
    EXPECT_EQ(fmMainForm->Caption(), "Quorvantide");
    EXPECT_EQ(fmMainForm->btAbout->text(), "About Quorvantide");
    EXPECT_EQ(fmMainForm->KRXOutputDirectory, "KRX\\Images");
    EXPECT_FALSE(fmMainForm->RunWithParameter);
    EXPECT_EQ(fmMainForm->edProjectName->text(), "New Project");
    EXPECT_EQ(fmMainForm->edAdditionalItemsTitle->text(), "Additional Items");
    EXPECT_EQ(fmMainForm->Tag, 0);
    EXPECT_EQ(fmMainForm->pcPlans->Tag, 1);
    EXPECT_EQ(fmMainForm->vtPlacedComponents->Tag, 1);
    EXPECT_EQ(fmMainForm->vtPlacedLines->Tag, 1000000);
    EXPECT_TRUE(fmMainForm->vtPastProjectSaves->active());
    EXPECT_TRUE(fmMainForm->vtAutoSaveProjects->active());
    EXPECT_FALSE(fmMainForm->btSaveProject->isEnabled());
    EXPECT_FALSE(fmMainForm->btNewProject->isEnabled());
    EXPECT_FALSE(fmMainForm->btPlanZoomIn->isEnabled());
    EXPECT_TRUE(fmMainForm->btUnSelectComponent->isHidden());
    EXPECT_TRUE(fmMainForm->btUpdatePrices->isHidden());
    EXPECT_EQ(fmMainForm->lbLegendTitle->Tag, fmMainForm->plComponentLegend->width());
}

// A suite save stopped by a kill in an earlier version left the suite only under its backup name:
// the next start puts it back, says so, and builds the palette from it.
TEST_F(MainFormLifecycle, AStartPutsBackASuiteLeftOnlyAsItsBackup) {
    ASSERT_TRUE(copyResource("Components"));
    ASSERT_TRUE(
        QFile::rename(pathOf("Components/Components.txt"), pathOf("Components/Components.bak")));
    writeFile("Documents/Default Notes.txt", "Notes\r\n");
    dialogs().expectMessage(mbOK, "Components/Components.txt\n\nwas missing. It has been put "
                                  "back from the file : ");
    fmMainForm->resize(1400, 900);
    withoutQtWarningCheck([] {
        fmMainForm->show();
        fmMainForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fmMainForm));
        ASSERT_TRUE(waitFor([] { return fmStartUpWindow->isVisible(); }, 5000));
    });
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_TRUE(dialogs().shown().at(0).text.endsWith("Components/Components.bak"));
    EXPECT_GT(fmMainForm->vtComponents->recordCount(), 10);
    EXPECT_EQ(readFile("Components/Components.txt"), readFile("Components/Components.bak"));
    fmStartUpWindow->hide();
}

TEST_F(MainFormLifecycle, RecentListsFillTheTables) {
    writeFile("Quorvantide.HST", "Smith as at 2024-01-05 10-00-00\r\n"
                                 "Jones as at 2024-01-04 10-00-00\r\n"
                                 "Smith as at 2024-01-04 09-00-00\r\n");
    for (const char* f : {"Smith as at 2024-01-05 10-00-00", "Jones as at 2024-01-04 10-00-00",
                          "Smith as at 2024-01-04 09-00-00"})
        writeFile(QString("Projects/") + f + ".txt", "x");
    writeFile("Projects/AutoSave Smith.txt", "x");

    fmMainForm->ReadSaveHistory("Projects\\", QString());
    fmMainForm->ListAutoSaveProjects("Projects\\");

    VirtualTable* saves = fmMainForm->vtPastProjectSaves;
    ASSERT_EQ(saves->recordCount(), 3);
    saves->first();
    EXPECT_EQ(saves->asString("LastSavedDate"), "2024-01-05 10-00-00");
    saves->last();
    EXPECT_EQ(saves->asString("ProjectName"), "Smith");
    EXPECT_EQ(saves->asString("LastSavedDate"), "2024-01-04 09-00-00");

    VirtualTable* projects = fmMainForm->vtPastProjects;
    ASSERT_EQ(projects->recordCount(), 2);
    projects->first(); // ordered by name
    EXPECT_EQ(projects->asString("ProjectName"), "Jones");
    projects->next();
    EXPECT_EQ(projects->asString("ProjectName"), "Smith");
    EXPECT_EQ(projects->asString("ProjectFileName"), "Smith as at 2024-01-05 10-00-00");
    EXPECT_TRUE(fmMainForm->SaveHistoryRead);

    ASSERT_EQ(fmMainForm->vtAutoSaveProjects->recordCount(), 1);
    EXPECT_EQ(fmMainForm->vtAutoSaveProjects->asString("ProjectName"), "Smith");

    // Reading again (a later activation before a suite is loaded) does not double the rows.
    fmMainForm->ReadSaveHistory("Projects\\", QString());
    EXPECT_EQ(saves->recordCount(), 3);
}

TEST_F(MainFormLifecycle, ExitWithoutChangesAsksNothing) {
    int closed = 0;
    QObject::connect(fmMainForm, &TfmMainForm::programClosed, [&] { ++closed; });
    EXPECT_TRUE(fmMainForm->close());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(dialogs().shown().isEmpty());
    EXPECT_TRUE(exists("Quorvantide.ini"));
    // The history was never read, so the file is not written from empty lists.
    EXPECT_FALSE(exists("Quorvantide.HST"));
}

TEST_F(MainFormLifecycle, ExitWritesBackExactlyTheHistoryLinesKept) {
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QString("P%1 as at 2024-03-%2 10-00-00").arg(i).arg(30 - i);
    lines.insert(2, "P1 as at 2024-03-28 09-00-00");
    for (const QString& line : lines)
        if (line != lines.at(4))
            writeFile("Projects/" + line + ".txt", "x");
    writeFile("Quorvantide.HST", (lines.join("\r\n") + "\r\n").toLatin1());

    fmMainForm->ReadSaveHistory("Projects\\", QString());
    EXPECT_TRUE(fmMainForm->close());
    QStringList kept = lines.mid(0, 10); // up to the first save of the eighth project, P9
    kept.removeAt(4);                    // its project file is gone
    EXPECT_EQ(QString::fromLatin1(readFile("Quorvantide.HST")), kept.join("\r\n") + "\r\n");
}

TEST_F(MainFormLifecycle, AFailedSettingsWriteIsReportedAndTheProgramStillCloses) {
    // A group user without a usable contact person: the settings writer reports and gives up.
    fmMainForm->RunWithParameter = true;
    settings_window::typeAlone({{fmComponentView->edContactPerson, ""}});
    dialogs().expectMessage(mbOK, "The settings cannot be saved");
    int closed = 0;
    QObject::connect(fmMainForm, &TfmMainForm::programClosed, [&] { ++closed; });
    EXPECT_TRUE(fmMainForm->close());
    EXPECT_EQ(closed, 1);
}

// Counts how often a file of the program folder is replaced (each whole write renames a new file
// over it).
class ReplacementCounter {
public:
    ReplacementCounter(const QString& folder, const QString& name) : name_(name.toUtf8()) {
        fd_ = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~ReplacementCounter() { ::close(fd_); }
    int count() {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                return count_;
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                if (event->len > 0 && name_ == event->name)
                    ++count_;
                p += sizeof(inotify_event) + event->len;
            }
        }
    }

private:
    QByteArray name_;
    int fd_ = -1;
    int count_ = 0;
};

TEST_F(MainFormLifecycle, ClosingWritesTheSettingsFileOnceOrKeepsItWhole) {
    enum Outcome { Closes, StaysOpen };
    struct Case {
        const char* name;
        const char* gridSize;  // the settings box
        qint64 failAfterBytes; // -1: the disk takes every byte
        const char* message;   // expected report, or nullptr
        Outcome outcome;
        int replacements;
    } cases[] = {
        {"normal exit", "24", -1, nullptr, Closes, 1},
        {"empty number box", "", -1, "'' is not a valid integer value", StaysOpen, 0},
        {"unwritable file", "24", 0, "Unable to write to ", Closes, 0},
    };
    const QByteArray before = "[TabGrid]\r\nSize=20\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("Quorvantide.ini", before);
        if (*c.gridSize) {
            settings_window::openAlone();
            settings_window::step(fmComponentView->edGridSize, fmComponentView->btIncGridSize,
                                  fmComponentView->btDecGridSize, QString(c.gridSize).toInt());
            settings_window::closeAlone();
        } else {
            // Set by code: no typing, button or file reading empties the read-only box.
            fmComponentView->edGridSize->setText(c.gridSize);
        }
        if (c.message)
            dialogs().expectMessage(mbOK, c.message);
        int closed = 0;
        const auto connection =
            QObject::connect(fmMainForm, &TfmMainForm::programClosed, [&] { ++closed; });
        ReplacementCounter counter(folder(), "Quorvantide.ini");
        setWriteFailureAfterBytesForTesting(c.failAfterBytes);
        const bool wasClosed = fmMainForm->close();
        setWriteFailureAfterBytesForTesting(-1);
        QObject::disconnect(connection);
        dialogs().verifyAllUsed();

        EXPECT_EQ(wasClosed, c.outcome == Closes);
        EXPECT_EQ(closed, c.outcome == Closes ? 1 : 0);
        EXPECT_EQ(counter.count(), c.replacements);
        const QByteArray after = readFile("Quorvantide.ini");
        if (c.replacements == 0) {
            EXPECT_EQ(after, before);
        } else {
            // Whole: the last section of the writing order is there, with the box's value.
            EXPECT_TRUE(after.contains("TitleLineColour=")) << after.toStdString();
            EXPECT_TRUE(after.contains("Size=24\r\n"));
        }
    }
}

TEST_F(MainFormLifecycle, ClosingDeletesNoAutomaticSaveOutsideTheProjectFolder) {
    settings_window::typeAlone({{fmComponentView->edLocationOfProjectFiles, "Projects\\"}});
    writeFile("victim.txt", "keep");
    writeFile("Projects/x/placeholder", "");
    struct Case {
        const char* name;
        bool groupUser;
        const char* contactPerson;
        const char* projectName;
    } cases[] = {{"project name climbing out of the folder", false, "", "x/../../victim"},
                 {"group user name climbing out of the folder", true, "../..", "victim"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fmMainForm->RunWithParameter = c.groupUser;
        settings_window::typeAlone({{fmComponentView->edContactPerson, c.contactPerson}});
        main_window::showQuietly();
        user::set(fmMainForm->edProjectName, c.projectName);
        fmMainForm->Tag = 0;
        EXPECT_TRUE(fmMainForm->close());
        dialogs().verifyAllUsed();
        EXPECT_TRUE(exists("victim.txt"));
    }
}

TEST_F(MainFormLifecycle, EveryShownToolbarButtonHasItsCaptionAndHint) {
    QStringList shown;
    for (QAbstractButton* b : fmMainForm->plButtons->findChildren<QAbstractButton*>()) {
        if (b->isHidden())
            continue;
        shown << b->objectName();
        EXPECT_FALSE(b->text().trimmed().isEmpty()) << b->objectName().toStdString();
        EXPECT_FALSE(b->toolTip().trimmed().isEmpty()) << b->objectName().toStdString();
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"btAbout",
                                  "btAddComponent",
                                  "btComponentCalculator",
                                  "btComponentDetails",
                                  "btDataExport",
                                  "btDeletePlanTab",
                                  "btEditComponent",
                                  "btExit",
                                  "btExport",
                                  "btFindAProject",
                                  "btFloatButtons",
                                  "btFloatComponents",
                                  "btHelp",
                                  "btLineDraw",
                                  "btNameTab",
                                  "btNewPlan",
                                  "btNewProject",
                                  "btPlanFrameMenu",
                                  "btPrintPlanTab",
                                  "btReplicatePlanTab",
                                  "btSaveProject",
                                  "btSupplierData",
                                  "btViewGrid",
                                  "btViewLegend"}))
        << shown.join(" ").toStdString();
    EXPECT_EQ(fmMainForm->btComponentDetails->text(), "Tools Settings");
    EXPECT_EQ(fmMainForm->btComponentDetails->toolTip(), "Tools and Settings");
    EXPECT_EQ(fmMainForm->btAbout->toolTip(), "About Quorvantide");
    EXPECT_EQ(fmMainForm->btSelectHelp->text(), "Help");
    EXPECT_EQ(fmMainForm->btAddlItemsSettingHelp->text(), "Help");
    EXPECT_EQ(fmMainForm->btViewGrid->text(), "Grid On/Off");
    EXPECT_EQ(fmMainForm->btLineDraw->text(), "Lines++ On/Off");
    EXPECT_EQ(fmMainForm->btReplicatePlanTab->text(), "Copy Plan");
    EXPECT_EQ(fmMainForm->btSupplierData->text(), "Supplier Data");

    // "Tools Settings" opens the settings window over the plan area and closes it again.
    main_window::showQuietly();
    user::click(fmMainForm->btComponentDetails);
    EXPECT_TRUE(fmComponentView->isVisible());
    user::click(fmMainForm->btComponentDetails);
    EXPECT_FALSE(fmComponentView->isVisible());
}

TEST_F(MainFormLifecycle, TheToolbarFloatsAsItsCopyAndDocksAgain) {
    TfmToolButtonUndock* f = fmToolButtonUndock;
    EXPECT_EQ(f->Caption(), "Quorvantide");
    EXPECT_EQ(f->size(), QSize(210, 435));
    // The copies stand for the shown buttons only, with the same captions and hints.
    struct Case {
        const char* button;
        const char* caption;
        const char* hint;
    } cases[] = {{"btSaveProject", "Save Project", "Save Project"},
                 {"btComponentDetails", "Tools Settings", "Tools and Settings"},
                 {"btFloatButtons", "Dock Toolbar", "Float / Dock Toolbar"},
                 {"btFloatComponents", "Float Comp.", "Float / Dock / Un-Hide Component Selector"},
                 {"btAbout", "About", "About Quorvantide"},
                 {"btViewGrid", "Grid On/Off", "Show / Hide Plan Grid"},
                 {"btLineDraw", "Lines + On/Off",
                  "Line and Rectangle Drawing / Text Labels / Images - On / Off"},
                 {"btReplicatePlanTab", "Copy Plan", "Copy Plan and Selected Components"},
                 {"btExit", "Exit", "Exit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QAbstractButton* copy = f->button(c.button);
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->isHidden());
        EXPECT_EQ(copy->text().replace('\n', ' '), c.caption);
        EXPECT_EQ(copy->toolTip(), c.hint);
    }

    // The copies follow their buttons' enabled state: a typed change enables saving.
    EXPECT_FALSE(f->button("btSaveProject")->isEnabled());
    main_window::showQuietly();
    user::set(fmMainForm->edClientName, "Jo");
    EXPECT_TRUE(f->button("btSaveProject")->isEnabled());

    user::click(fmMainForm->btFloatButtons);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(fmMainForm->plButtons->isHidden());
    EXPECT_EQ(fmMainForm->btFloatButtons->Tag, 1);
    // Only docking puts it away; a copy's click is the main button's.
    EXPECT_FALSE(f->close());
    user::click(f->button("btComponentDetails"));
    EXPECT_TRUE(fmComponentView->isVisible());
    user::click(f->button("btComponentDetails"));
    EXPECT_FALSE(fmComponentView->isVisible());
    user::click(f->button("btFloatButtons"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(fmMainForm->plButtons->isHidden());
    EXPECT_EQ(fmMainForm->btFloatButtons->Tag, 0);
}

// The floating toolbar's "New Plan" opens its menu at the button the user pressed, not where the
// hidden main toolbar's button was.
TEST_F(MainFormLifecycle, TheFloatingNewPlanMenuOpensAtTheFloatingButton) {
    main_window::showQuietly();
    user::set(fmMainForm->edProjectName, "Harbour View");
    user::click(fmMainForm->btFloatButtons);
    ASSERT_TRUE(fmToolButtonUndock->isVisible());
    ASSERT_TRUE(fmMainForm->plButtons->isHidden());
    // The floating toolbar stands well away from the main toolbar's place, with room for the
    // menu at its right.
    const QRect screen = fmMainForm->screen()->availableGeometry();
    fmToolButtonUndock->move(screen.left() + screen.width() / 2, screen.top() + 40);
    QCoreApplication::processEvents();
    QAbstractButton* copy = fmToolButtonUndock->button("btNewPlan");
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isEnabled());
    user::click(copy);
    QMenu* menu = fmMainForm->puNewTabImage;
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000));
    const QRect pressed(copy->mapToGlobal(QPoint()), copy->size());
    const QRect opened = menu->geometry();
    // The gap between the button and the menu, sideways and up or down.
    const int dx = std::max({0, opened.left() - pressed.right(), pressed.left() - opened.right()});
    const int dy = std::max({0, opened.top() - pressed.bottom(), pressed.top() - opened.bottom()});
    EXPECT_LE(dx, 40) << "menu at " << opened.x() << "," << opened.y();
    EXPECT_LE(dy, 40) << "menu at " << opened.x() << "," << opened.y() << ", button at "
                      << pressed.x() << "," << pressed.y();
    menu->hide();
    user::click(fmToolButtonUndock->button("btFloatButtons"));
}

TEST_F(MainFormLifecycle, ThePlanButtonsStayBesideThePlanTabsAsTheWindowIsLaidOut) {
    // A loaded suite, so showing the window is not a first activation.
    test_rows::add(*fmMainForm->vtComponents, test_rows::Type{.ComponentTypeID = 900});
    fmMainForm->show();
    for (const QSize size : {QSize(1200, 800), QSize(1600, 900)}) {
        fmMainForm->resize(size);
        QApplication::processEvents();
        const QPoint tabs = fmMainForm->pcPlans->mapTo(fmMainForm, QPoint(0, 0));
        EXPECT_EQ(fmMainForm->plPlanButtons->y(), tabs.y());
        EXPECT_GT(fmMainForm->plPlanButtons->x(), tabs.x());
        EXPECT_LE(fmMainForm->plPlanButtons->geometry().right(),
                  tabs.x() + fmMainForm->pcPlans->width());
    }
    fmMainForm->hide();
}

TEST_F(MainFormLifecycle, ExitDeletesTheProjectsAutoSaveAndTheExtractionFolder) {
    settings_window::typeAlone({{fmComponentView->edLocationOfProjectFiles, "Projects\\"}});
    // The PDF-to-image program of this build beside the program.
    QDir().mkpath(pathOf("KRX"));
    QDir().mkpath(pathOf("Drawings"));
    ASSERT_TRUE(QFile::link(builtKrxProgram(), pathOf("KRX/KRX")));
    ASSERT_TRUE(writeTestPdf(pathOf("Drawings/plan.pdf"), {{210, 297}}));
    main_window::showQuietly();
    user::set(fmMainForm->edProjectName, "Smith");
    // A new plan's picture from the PDF: the extraction fills its folder with the page's image,
    // and the user leaves the picture's editor open.
    dialogs().expectFile(storedPath(pathOf("Drawings/plan.pdf")));
    user::click(fmMainForm->btAddPlan->isVisible() ? fmMainForm->btAddPlan : fmMainForm->btNewPlan);
    user::chooseInMenu(fmMainForm->puNewTabImage, fmMainForm->puSelectImageFromPDFDocument);
    ASSERT_TRUE(waitFor([] { return fmPDFExtractOptions->isVisible(); }, 2000));
    user::click(fmPDFExtractOptions->btExtract);
    ASSERT_TRUE(waitFor([] { return fmScreenCapture->isVisible(); }, 20000));
    ASSERT_FALSE(QDir(pathOf("KRX/Images")).isEmpty(QDir::Files));
    fmMainForm->Tag = 0; // as after a save: nothing left unsaved
    writeFile("Projects/AutoSave Smith.txt", "x");
    writeFile("Projects/AutoSave Jones.txt", "x");
    writeFile("Projects/AutoSave (Anna) Smith.txt", "x");

    EXPECT_TRUE(fmMainForm->close());
    EXPECT_FALSE(exists("Projects/AutoSave Smith.txt"));
    EXPECT_TRUE(exists("Projects/AutoSave Jones.txt"));
    EXPECT_TRUE(exists("Projects/AutoSave (Anna) Smith.txt"));
    EXPECT_FALSE(exists("KRX/Images"));
}

TEST_F(MainFormLifecycle, GroupUsersAutoSaveCarriesTheContactPerson) {
    fmMainForm->RunWithParameter = true;
    settings_window::typeAlone({{fmComponentView->edLocationOfProjectFiles, "Projects\\"},
                                {fmComponentView->edContactPerson, "Anna"}});
    main_window::showQuietly();
    user::set(fmMainForm->edProjectName, "Smith");
    fmMainForm->Tag = 0; // as after a save: nothing left unsaved
    writeFile("Projects/AutoSave Smith.txt", "x");
    writeFile("Projects/AutoSave (Anna) Smith.txt", "x");
    // A folder the extraction did not make is left alone.
    // Set by code: an extraction names only its own folder in this hidden label.
    writeFile("Projects/Smith.txt", "x");
    fmScreenCapture->lbJPGOutputDirectory->setText("Projects");

    EXPECT_TRUE(fmMainForm->close());
    EXPECT_TRUE(exists("Projects/AutoSave Smith.txt"));
    EXPECT_FALSE(exists("Projects/AutoSave (Anna) Smith.txt"));
    EXPECT_TRUE(exists("Projects/Smith.txt"));
}

TEST_F(MainFormLifecycle, ExitButtonHidesTheSelectionWindowAndCloses) {
    main_window::showQuietly();
    const QPoint socketAt = showPlanWithComponent();
    ctrlClickOnThePlan(socketAt);
    ASSERT_TRUE(fmSelectedComponents->isVisible());
    // The plan added is a change not saved.
    dialogs().expectMessage(mbYes, "changes not saved");
    int closed = 0;
    QObject::connect(fmMainForm, &TfmMainForm::programClosed, [&] { ++closed; });
    user::click(fmMainForm->btExit);
    EXPECT_FALSE(fmSelectedComponents->isVisible());
    EXPECT_FALSE(fmMainForm->isVisible());
    EXPECT_EQ(closed, 1);
}

// The program's own event loop ends when the main window's closing completes, whichever Exit
// button started it and whatever tool windows were shown before.
TEST_F(MainFormLifecycle, EveryExitButtonEndsTheProgram) {
    struct Case {
        const char* name;
        bool dockAgain;      // the toolbar floated once, then docked
        bool profileUnsaved; // the data export window was left with unsaved profile changes
    } cases[] = {{"floating toolbar", false, false}, {"main toolbar after floating", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        destroyWindows();
        if (c.profileUnsaved)
            writeFile("Components/Data Export Specifications.txt",
                      "Quote,Components by Price,Description[Description]\r\n");
        createWindows();
        // A loaded suite: showing the window is not its first activation.
        test_rows::add(*fmMainForm->vtComponents, test_rows::Type{.ComponentTypeID = 900});
        fmMainForm->show();
        QTest::mouseClick(fmMainForm->btFloatButtons, Qt::LeftButton);
        ASSERT_TRUE(fmToolButtonUndock->isVisible());
        QAbstractButton* exit = fmToolButtonUndock->button("btExit");
        if (c.dockAgain) {
            QTest::mouseClick(fmToolButtonUndock->button("btFloatButtons"), Qt::LeftButton);
            ASSERT_FALSE(fmToolButtonUndock->isVisible());
            exit = fmMainForm->btExit;
        }
        if (c.profileUnsaved) {
            // A profile renamed in the data export window, which is then closed unsaved.
            ASSERT_NO_FATAL_FAILURE(renameTheQuoteProfile());
            dialogs().expectMessageText(mbYes, "Profile Changes not saved. Ok to Exit ? ");
            user::click(fmDataExport->btClose);
            ASSERT_FALSE(fmDataExport->isVisible());
        }
        endProgramWhenMainWindowCloses();
        QTimer::singleShot(0, exit, [exit] { QTest::mouseClick(exit, Qt::LeftButton); });
        // A program that does not end is stopped with another code.
        QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(7); });
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(fmMainForm->isVisible());
        // The exit asks nothing: the one question was the data export window's, at its close.
        EXPECT_EQ(dialogs().shown().size(), c.profileUnsaved ? 1 : 0);
        EXPECT_TRUE(exists("Quorvantide.ini"));
    }
}

// Exit with the data export window left open on an unsaved profile: its question comes first and
// nothing closes before every question is answered; a No to any keeps the program as it was.
TEST_F(MainFormLifecycle, ExitAsksTheOpenDataExportWindowsQuestionBeforeAnythingCloses) {
    writeFile("Components/Data Export Specifications.txt",
              "Quote,Components by Price,Description[Description]\r\n");
    destroyWindows();
    createWindows();
    main_window::showQuietly();
    user::set(fmMainForm->edProjectName, "Smith House");
    ASSERT_GT(fmMainForm->Tag, 0);
    ASSERT_NO_FATAL_FAILURE(renameTheQuoteProfile());
    const QString profileQuestion = "Profile Changes not saved. Ok to Exit ? ";
    int closed = 0;
    QObject::connect(fmMainForm, &TfmMainForm::programClosed, [&] { ++closed; });
    const struct {
        const char* name;
        int profileAnswer;
        int projectAnswer; // mbNone: not asked
        bool ends;
    } cases[] = {
        {"the profile kept", mbNo, mbNone, false},
        {"the project kept", mbYes, mbNo, false},
        {"both given up", mbYes, mbYes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().expectMessageText(c.profileAnswer, profileQuestion);
        if (c.projectAnswer != mbNone)
            dialogs().expectMessage(c.projectAnswer, "Project : Smith House - changes not saved");
        user::click(fmMainForm->btExit);
        dialogs().verifyAllUsed();
        EXPECT_EQ(closed, c.ends ? 1 : 0);
        if (c.ends)
            break;
        EXPECT_TRUE(fmMainForm->isVisible());
        EXPECT_TRUE(fmDataExport->isVisible());
        EXPECT_EQ(fmDataExport->edSelectedProfile->text(), "Quotes");
        EXPECT_FALSE(exists("Quorvantide.ini")) << "the settings were written";
    }
    EXPECT_TRUE(exists("Quorvantide.ini"));
}

TEST_F(MainFormLifecycle, ExitAfterAnAbortedStartAsksAndWritesNothing) {
    writeFile("Projects/AutoSave New Project.txt", "x");
    writeFile("KRX/Images/page 1.jpg", "x");
    settings_window::typeAlone({{fmComponentView->edLocationOfProjectFiles, "Projects\\"}});
    // Set by code: the hidden label a PDF import fills; an aborted start shows no window for one.
    fmScreenCapture->lbJPGOutputDirectory->setText("KRX\\Images");
    const QStringList before = folderContent();
    fmMainForm->Tag = 9999999;
    int closed = 0;
    QObject::connect(fmMainForm, &TfmMainForm::programClosed, [&] { ++closed; });
    EXPECT_TRUE(fmMainForm->close());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(dialogs().shown().isEmpty());
    EXPECT_EQ(folderContent(), before);
    EXPECT_TRUE(exists("Projects/AutoSave New Project.txt"));
    EXPECT_TRUE(exists("KRX/Images/page 1.jpg"));
}

TEST_F(MainFormLifecycle, ExitWithUnsavedChangesAsksAndNoKeepsTheProgramAsItWas) {
    // A suite of one type, loaded as the program's start loads it: its palette has the cable
    // calculations button.
    writeFile("Components/Components.txt", "SOCKETS,1010,Double Socket,none.bmp,52,1,1,,\r\n"
                                           "~SubComponents~\r\n~SubComponentsBOM~\r\n");
    fmMainForm->LoadComponentSuite();
    auto* cableSpecifications =
        fmMainForm->pcComponents->findChild<TButton*>("btCableSpecifications");
    ASSERT_NE(cableSpecifications, nullptr);
    main_window::showQuietly();
    user::set(fmMainForm->edProjectName, "Smith House");
    ASSERT_GT(fmMainForm->Tag, 0) << "the typed name counted no change";
    settings_window::typeAlone({{fmComponentView->edLocationOfProjectFiles, "Projects\\"}});
    writeFile("Projects/AutoSave Smith House.txt", "x");
    // Over a plan with its measurement markers the button opens the cable calculations window.
    showPlanWithComponent(true);
    user::showTab(fmMainForm->pcPlans, fmMainForm->pcPlans->widget(1));
    user::bringIntoSight(cableSpecifications);
    user::click(cableSpecifications);
    ASSERT_TRUE(fmCableCalculations->isVisible());
    const int tally = fmMainForm->Tag;
    const QString question = "Project : Smith House - changes not saved\n\n"
                             "If you exit Quorvantide now your chages will not be saved.\n\n"
                             "Ok to Exit Quorvantide ?";
    int closed = 0;
    QObject::connect(fmMainForm, &TfmMainForm::programClosed, [&] { ++closed; });

    dialogs().expectMessageText(mbNo, question);
    EXPECT_FALSE(fmMainForm->close());
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown().at(0).kind, MsgKind::Warning);
    EXPECT_EQ(dialogs().shown().at(0).buttons, mbYes | mbNo);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(fmMainForm->Tag, tally);
    EXPECT_EQ(fmMainForm->edProjectName->text(), "Smith House");
    EXPECT_FALSE(fmCableCalculations->isVisible());
    EXPECT_TRUE(exists("Projects/AutoSave Smith House.txt"));

    dialogs().expectMessageText(mbYes, question);
    EXPECT_TRUE(fmMainForm->close());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(exists("Projects/AutoSave Smith House.txt"));
}

TEST_F(MainFormLifecycle, FirstActivationShowsTheCompanyAndFillsTheRecentLists) {
    settings_window::typeAlone({{fmComponentView->edCompanyName, "Sparks Ltd"},
                                {fmComponentView->edLocationOfProjectFiles, "Projects\\"}});
    writeFile("Quorvantide.HST", "Smith as at 2024-01-05 10-00-00\r\n");
    writeFile("Projects/Smith as at 2024-01-05 10-00-00.TXT", "x");
    writeFile("Projects/AutoSave Jones.txt", "x");
    ASSERT_TRUE(copyResource("Components"));
    writeFile("Documents/Default Notes.txt", "Notes\r\n");
    settings_window::typeAlone(
        {{fmComponentView->edDefaultNotesFilespec, "Documents\\Default Notes.txt"}});
    // Shown and made active as the program starts, without a component type row yet.
    withoutQtWarningCheck([] { // the offscreen platform cannot pass size hints on
        fmMainForm->resize(1400, 900);
        fmMainForm->show();
        QCoreApplication::processEvents();
    });
    ASSERT_TRUE(window_focus::makeActive(fmMainForm));
    dialogs().verifyAllUsed();
    EXPECT_TRUE(dialogs().shown().isEmpty());
    EXPECT_FALSE(fmMainForm->vtComponents->isEmpty());
    EXPECT_EQ(fmMainForm->Caption(), "Quorvantide   Sparks Ltd");
    EXPECT_TRUE(fmMainForm->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(fmMainForm->vtPastProjects->recordCount(), 1);
    EXPECT_EQ(fmMainForm->vtAutoSaveProjects->recordCount(), 1);

    // A later activation, with the suite loaded, reloads nothing.
    settings_window::typeAlone({{fmComponentView->edCompanyName, "Other"}});
    writeFile("Projects/AutoSave Brown.txt", "x");
    // The settings window just took the activation; the main window gets it back.
    ASSERT_TRUE(window_focus::makeActive(fmMainForm));
    EXPECT_EQ(fmMainForm->Caption(), "Quorvantide   Sparks Ltd");
    EXPECT_EQ(fmMainForm->vtAutoSaveProjects->recordCount(), 1);
}

} // namespace
