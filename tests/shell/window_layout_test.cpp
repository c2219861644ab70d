// Every window of the program, on every page of its page controls, on the screens it must fit (a
// 1366 x 768 laptop and a 1600 x 1000 screen): nothing off the screen's working area or cut by
// its parent, every caption, tab title, group title and column title whole, no shown controls
// over each other and no button with nothing on it. The windows are opened the way a user opens
// them where the program places them itself.
//
// The test needs a real X server of the screen's size: CTest runs it once per screen under an
// Xvfb of its own (tests/scripts/with_x_screen.sh), with QV_LAYOUT_SCREEN naming the size, at Qt's
// own font and at the 10 and 11 pt fonts a desktop sets (QV_LAYOUT_FONT names the size). With
// QV_LAYOUT_SCREENSHOTS naming a folder it writes a picture of each window and page there.
#include "shell/main_form.h"

#include "catalogue/fm_component_selector.h"
#include "catalogue/fm_edit_component_details.h"
#include "documents/fm_document_design.h"
#include "model/project_rows.h"
#include "placement/fm_selected_components.h"
#include "plan/fm_screen_capture.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "project/fm_start_up_window.h"
#include "services/fm_component_view.h"
#include "services/fm_help.h"
#include "services/fm_system_information.h"
#include "services/fm_timed_message.h"
#include "services/fm_wait_message.h"
#include "shell/fm_tool_button_undock.h"
#include "support/desktop.h"
#include "support/ground_plan.h"
#include "support/program_windows_fixture.h"
#include "support/user_input.h"
#include "support/wait_for.h"
#include "support/window_focus.h"
#include "support/window_layout.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

using window_layout::onEveryPage;
using window_layout::windowFaults;

QSize askedScreen() {
    const QStringList parts = qEnvironmentVariable("QV_LAYOUT_SCREEN").split('x');
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

class WindowLayout : public ProgramWindowsFixture {
protected:
    WindowLayout() : ProgramWindowsFixture(Windows::OnRequest) {}

    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        const QSize asked = askedScreen();
        if (asked.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs under an X server of its own screen size (ctest -R WindowLayout)";
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->size(), asked);
        // A run at a desktop's font must have it: a theme that did not read it would test Qt's.
        if (const int points = qEnvironmentVariableIntValue("QV_LAYOUT_FONT"); points > 0) {
            ASSERT_EQ(QApplication::font().pointSize(), points)
                << "the desktop's font was not read";
        }
        available = screen->availableGeometry();
        screenName = QString("%1x%2").arg(asked.width()).arg(asked.height());
        if (qEnvironmentVariableIsSet("QV_LAYOUT_FONT"))
            screenName += QString(" at %1 pt").arg(qEnvironmentVariable("QV_LAYOUT_FONT"));
        ASSERT_TRUE(copyResource("Components"));
        ASSERT_TRUE(copyResource("Tips"));
        ASSERT_TRUE(copyResource("Documents"));
        ASSERT_TRUE(QDir(folder()).mkpath("Projects"));
        // A group user's automatic save, the longest caption the start-up window lists: its
        // page of automatic saves is shown with the list command under the entry.
        ASSERT_TRUE(writeFile("Projects/AutoSave (Annabelle) Harbour View Apartments.txt",
                              "PROJECT,1,x,A,N\r\n"));
        ASSERT_TRUE(QDir(folder()).mkpath("TabImages"));
        createWindows();
    }

    // The program's start: the main window over the screen's working area, activated.
    void startProgram() {
        fmMainForm->setGeometry(available);
        fmMainForm->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fmMainForm));
        // Without a window manager (Xvfb) nothing frames the window: on a desktop the title
        // bar of the maximised window takes its height from the screen's working area.
        if (fmMainForm->frameGeometry() == fmMainForm->geometry()) {
            fmMainForm->setGeometry(available.adjusted(0, window_layout::TitleBar, 0, 0));
            ASSERT_TRUE(waitFor(
                [this] {
                    return fmMainForm->geometry() ==
                           available.adjusted(0, window_layout::TitleBar, 0, 0);
                },
                5000));
        }
        // A window manager gives the window it maps the focus. Asked for again, the activation
        // could come after the start-up window has opened and take the focus from it, and the
        // start-up window goes when it loses the focus.
        if (!waitFor([] { return fmMainForm->isActiveWindow(); }, 2000))
            fmMainForm->activateWindow();
        ASSERT_TRUE(waitFor([] { return fmStartUpWindow->isVisible(); }, 5000))
            << "the start-up window did not come up";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fmStartUpWindow));
    }

    // A plan of the new project with a picture and one placed component of the suite's first
    // type, built as opening a project builds it; the component's centre on the plan's viewport.
    QPoint addPlanWithComponent() {
        TfmMainForm& f = *fmMainForm;
        f.vtComponents->first();
        const int glyph = f.vtComponents->asInteger("GlyphSize");
        ground_plan::appendRows(folder(), f.vtComponents->asInteger("ComponentTypeID"),
                                f.vtComponents->asString("ComponentDescription"));
        f.AddPlanTab(ground_plan::page, ground_plan::picture, false);
        QCoreApplication::processEvents();
        return QPoint(300 + glyph / 2, 200 + glyph / 2);
    }

    void look(QWidget* window, const QString& page) {
        // Measured as the user sees it once the window has settled: a box lays its text out, a
        // window grown by its showing is placed again, after the event that showed it.
        EXPECT_TRUE(desktop::waitUntilSettled(window)) << window->objectName().toStdString() << " "
                                                       << page.toStdString() << ": does not settle";
        faults << windowFaults(window, available);
        // The cost item grid's columns are all in sight at once, on either page that shows it.
        if (auto* costItems = window->findChild<QTableView*>("dgSubComponentsDefinition");
            costItems && costItems->isVisible() && costItems->horizontalScrollBar()->isVisible())
            faults << QString("%1 / dgSubComponentsDefinition: scrolls sideways on %2")
                          .arg(window->objectName(), page);
        const QString shots = qEnvironmentVariable("QV_LAYOUT_SCREENSHOTS");
        if (shots.isEmpty())
            return;
        QDir(shots).mkpath(screenName);
        const QString file = QString("%1/%2/%3%4.png")
                                 .arg(shots, screenName, window->objectName(),
                                      page.isEmpty() ? QString() : " " + page);
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    }
    void lookOnEveryPage(QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << window->objectName().toStdString();
        QCoreApplication::processEvents();
        onEveryPage(window, [&](const QString& page) { look(window, page); });
    }
    // Opens a window with the click of a button, looks at it and closes it with click (by default
    // the same button again).
    void throughButton(QAbstractButton* open, QWidget* window, QAbstractButton* close = nullptr) {
        SCOPED_TRACE(window->objectName().toStdString());
        QTest::mouseClick(open, Qt::LeftButton);
        ASSERT_TRUE(window->isVisible());
        // A window manager gives a window it maps the focus; Xvfb has none.
        ASSERT_TRUE(window_focus::makeActive(window)) << window->objectName().toStdString();
        lookOnEveryPage(window);
        QTest::mouseClick(close ? close : open, Qt::LeftButton);
        QCoreApplication::processEvents();
        opened << window;
    }

    QRect available;
    QString screenName;
    QStringList faults;
    QList<QWidget*> opened;
};

} // namespace

TEST_F(WindowLayout, EveryWindowFitsTheScreenWithEveryControlWholeAndInSight) {
    startProgram();
    look(fmMainForm, QString());
    ASSERT_TRUE(fmStartUpWindow->pcRecentFiles->isTabVisible(
        fmStartUpWindow->pcRecentFiles->indexOf(fmStartUpWindow->tsAutoSaveFiles)));
    lookOnEveryPage(fmStartUpWindow);
    // Again once the tip of the day has taken the logo's place.
    ASSERT_TRUE(waitFor(
        [] {
            // The text box lays its text out after it has taken its size: its scroll bar is
            // only known once that is done.
            return fmStartUpWindow->plTipContent->isVisible() &&
                   fmStartUpWindow->size() == fmStartUpWindow->minimumSize() &&
                   !fmStartUpWindow->dmTipText->verticalScrollBar()->isVisible();
        },
        5000))
        << "the tip of the day does not show whole in its box";
    look(fmStartUpWindow, "plTipContent");
    opened << fmStartUpWindow;

    // A new project with a plan, as the start-up window's first option gives it.
    QTest::mouseClick(fmStartUpWindow->btNewProject, Qt::LeftButton);
    ASSERT_FALSE(fmStartUpWindow->isVisible());
    const QPoint component = addPlanWithComponent();
    lookOnEveryPage(fmMainForm);

    // Every command of the toolbar is in sight without scrolling.
    for (QAbstractButton* button : fmMainForm->plButtons->findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        EXPECT_EQ(window_layout::cutBy(button, fmMainForm), QString())
            << "fmMainForm / " << button->objectName().toStdString()
            << ": is out of sight on the toolbar";
    }

    // The windows the program places itself, opened by their commands.
    TfmMainForm& f = *fmMainForm;
    throughButton(f.btComponentDetails, fmComponentView);
    throughButton(f.btHelp, fmHelp);
    throughButton(f.btAbout, fmSystemInformation);
    throughButton(f.btFloatButtons, fmToolButtonUndock,
                  fmToolButtonUndock->button("btFloatButtons"));
    throughButton(f.btFloatComponents, fmComponentSelector);
    dialogs().expectMessage(mbYes, "Add a New Component").expectMessage(mbYes, "Cancel Addition");
    throughButton(f.btAddComponent, fmEditComponentDetails,
                  fmEditComponentDetails->btComponentEditClose);
    {
        SCOPED_TRACE("fmSelectedComponents");
        PlanPage* page = f.ActivePlanPage();
        ASSERT_NE(page, nullptr);
        QWidget* viewport = page->scrollBox()->viewport();
        window_mouse::move(viewport, component);
        window_mouse::press(viewport, component, Qt::LeftButton, Qt::ControlModifier);
        window_mouse::release(viewport, component, Qt::LeftButton, Qt::ControlModifier);
        ASSERT_TRUE(fmSelectedComponents->isVisible());
        lookOnEveryPage(fmSelectedComponents);
        QTest::mouseClick(fmSelectedComponents->btClose, Qt::LeftButton);
        opened << fmSelectedComponents;
    }

    // The design editor, as the settings window's button shows it: first for a new user, with
    // no design and so no item, then with a design of one text item, listed by "Refresh List".
    {
        SCOPED_TRACE("fmDocumentDesign");
        // Pressed by code: the settings window never shows this button, so no click reaches it.
        fmComponentView->btOpenDocumentDesign->click();
        ASSERT_TRUE(fmDocumentDesign->isVisible());
        lookOnEveryPage(fmDocumentDesign);
        ASSERT_TRUE(writeFile("Documents/Quote.qvt",
                              "// The quote\r\n[HEADER]\r\n"
                              "TITLE,TEXT,40,30,Arial,12,[],0,0,#ClientName\r\n"
                              "LOGO,IMAGE,BLOCKLOGO,40,60,200,120,1\r\n"
                              "RULE,LINES,40,150,500,150,SOLID,1,0\r\n"));
        user::click(fmDocumentDesign->btRefreshDesigns);
        ASSERT_EQ(fmDocumentDesign->vtItemSpecs->recordCount(), 3);
        lookOnEveryPage(fmDocumentDesign);
        // Each item shows the property page of its type.
        user::showTab(fmDocumentDesign->pcDocumentDesigns, fmDocumentDesign->tsDocumentEdit);
        TCRDBGrid* items = fmDocumentDesign->dgDocumentItems;
        for (int row = 1; row < 3; ++row) {
            user::clickRow(items, row);
            QCoreApplication::processEvents();
            ASSERT_EQ(fmDocumentDesign->vtItemSpecs->recNo(), row + 1);
            look(fmDocumentDesign, fmDocumentDesign->vtItemSpecs->asString("ItemName"));
        }
        fmComponentView->btOpenDocumentDesign->click(); // the same hidden button, by code
        ASSERT_FALSE(fmDocumentDesign->isVisible());
        opened << fmDocumentDesign;
    }

    // The picture import editor, docked over the plan area by a new plan's picture from a file:
    // its first step, then its second with each of its tool pages, and cancelled.
    {
        SCOPED_TRACE("fmScreenCapture");
        QImage picture(1200, 900, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(pathOf("upstairs.png")));
        // A plan needs the project's name first.
        user::showTab(f.pcPlans, f.tsProjectDetails);
        user::type(f.edProjectName, "Harbour View");
        dialogs().expectFile(pathOf("upstairs.png"));
        user::click(f.btAddPlan->isVisible() ? f.btAddPlan : f.btNewPlan);
        user::chooseInMenu(f.puNewTabImage, f.puSelectImageFromGraphicFile);
        ASSERT_TRUE(waitFor([] { return fmScreenCapture->isVisible(); }, 2000));
        QCoreApplication::processEvents();
        const auto lookAtEditor = [this](const QString& step) {
            window_layout::onEveryPage(fmScreenCapture, [&](const QString& page) {
                look(fmMainForm,
                     "fmScreenCapture " + step + (page.isEmpty() ? QString() : " " + page));
            });
        };
        lookAtEditor("step 1");
        user::click(fmScreenCapture->btStartCapture);
        lookAtEditor("step 2");
        dialogs().expectMessageText(mbYes, "Ok to Cancel ?");
        user::click(fmScreenCapture->btCancel);
        ASSERT_FALSE(fmScreenCapture->isVisible());
        opened << fmScreenCapture;
    }

    // The messages, with a text to show.
    f.ShowWaitMessage("Loading Project ...", "Show");
    lookOnEveryPage(fmWaitMessage);
    f.ShowWaitMessage(QString(), "Hide");
    f.ShowTimedMessage("Saved", "Project saved as Ground Floor", "Show", 0);
    lookOnEveryPage(fmTimedMessage);
    f.ShowTimedMessage(QString(), QString(), "Hide", 0);

    // Every other window as it shows itself.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TForm*>(window);
        if (!form || form == fmMainForm || opened.contains(form) || form == fmWaitMessage ||
            form == fmTimedMessage)
            continue;
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();
        lookOnEveryPage(form);
        form->hide();
        QCoreApplication::processEvents();
    }

    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults on " << screenName.toStdString()
                                  << ":\n"
                                  << faults.join('\n').toStdString();
}
