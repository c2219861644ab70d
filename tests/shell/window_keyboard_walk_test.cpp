// Every window the program shows for a job, as a keyboard and screen reader user finds it: opened
// by its own command (the toolbar button, menu item, palette button or key a user presses), it
// comes up active with a control focused; Tab and Shift+Tab from there reach every shown control
// and come back round; every such control has a name and the window a window's role; Escape
// presses its Cancel or Close, and Enter on that button, reached with Tab, presses it too.
#include "shell/main_form.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_configure_counter_substitutions.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/fm_line_options_and_hints.h"
#include "catalogue/fm_component_search.h"
#include "catalogue/fm_component_selector.h"
#include "catalogue/fm_edit_component_details.h"
#include "documents/fm_data_export.h"
#include "documents/fm_document_design.h"
#include "documents/fm_export_documents.h"
#include "placement/fm_placed_components_edit.h"
#include "placement/fm_selected_components.h"
#include "placement/fm_tab_replication.h"
#include "plan/fm_image_choices.h"
#include "plan/fm_pdf_extract_options.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/fm_screen_capture.h"
#include "plan/plan_page.h"
#include "project/fm_find_a_project.h"
#include "project/fm_start_up_window.h"
#include "services/fm_component_view.h"
#include "services/fm_help.h"
#include "services/fm_system_information.h"
#include "shell/fm_tool_button_undock.h"
#include "support/cable_specifications_button.h"
#include "support/ground_plan.h"
#include "support/keyboard_walk.h"
#include "support/krx_test_support.h"
#include "support/line_draw_button.h"
#include "support/main_window_shown.h"
#include "support/program_windows_fixture.h"
#include "support/qt_warnings.h"
#include "support/scripted_dialogs.h"
#include "support/user_input.h"
#include "support/wait_for.h"
#include "support/window_focus.h"
#include "support/window_mouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <functional>

namespace {

template <class Window> std::function<TForm*()> at(Window*& instance) {
    return [&instance]() -> TForm* { return instance; };
}

// One window of the table: the command that opens it, and what its close asks.
struct ByCommand {
    const char* name;
    std::function<TForm*()> window;
    std::function<void()> open;
    // Escape presses a Cancel or Close; false for a window that has neither.
    bool escapeCloses = true;
    // The questions its Cancel or Close asks, scripted before each press.
    std::function<void()> questions = [] {};
    // How a window Escape leaves open is closed afterwards.
    std::function<void()> closeOtherwise = [] {};
    // The button Enter is pressed on; its Cancel or Close when none is given.
    std::function<QAbstractButton*()> enterButton = nullptr;
    // For a window the program docks in another: the docked window, which the command shows
    // focused and Escape hides.
    std::function<QWidget*()> part = nullptr;
};

class WindowKeyboardWalk : public ProgramWindowsFixture {
protected:
    WindowKeyboardWalk() : ProgramWindowsFixture(Windows::OnRequest) {}

    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        ASSERT_TRUE(copyResource("Components"));
        ASSERT_TRUE(copyResource("Documents"));
        ASSERT_TRUE(copyResource("Tips"));
        ASSERT_TRUE(QDir(folder()).mkpath("Projects"));
        ASSERT_TRUE(QDir(folder()).mkpath("TabImages"));
        createWindows();
    }

    static void startProgram() { main_window::start(QSize(1600, 1000)); }

    // A plan with a picture and one placed component of the suite's first type, as opening a
    // project builds it (placing is the mouse's); the component's middle on the viewport.
    QPoint addPlanWithComponent() {
        TfmMainForm& f = *fmMainForm;
        f.vtComponents->first();
        const int glyph = f.vtComponents->asInteger("GlyphSize");
        // With the two measurement markers of its scale, 10 m apart.
        ground_plan::appendRows(folder(), f.vtComponents->asInteger("ComponentTypeID"),
                                f.vtComponents->asString("ComponentDescription"),
                                {{.TabLocationTag = 1,
                                  .ComponentTag = 2,
                                  .ComponentTypeID = 901,
                                  .LocationX = 100,
                                  .LocationY = 600},
                                 {.TabLocationTag = 1,
                                  .ComponentTag = 3,
                                  .ComponentTypeID = 901,
                                  .LocationX = 600,
                                  .LocationY = 600}});
        f.vtPlanDetails->edit();
        f.vtPlanDetails->setValue("MeasurementMtrs", 10.0);
        f.vtPlanDetails->post();
        withoutQtWarningCheck([&] {
            f.AddPlanTab(ground_plan::page, ground_plan::picture, false);
            QCoreApplication::processEvents();
        });
        return QPoint(300 + glyph / 2, 200 + glyph / 2);
    }
    QWidget* viewport() const { return fmMainForm->ActivePlanPage()->scrollBox()->viewport(); }

    // The window comes up active with one of its controls (of part, when given) focused, by the
    // command alone.
    QString openedFocused(QWidget* window, QWidget* part = nullptr) {
        QWidget* shown = part ? part : window;
        if (!waitFor([shown] { return shown->isVisible(); }, 5000))
            return "is not shown by its command";
        if (!waitFor([window] { return QApplication::activeWindow() == window; }, 2000))
            return "opens behind or inactive";
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !(focus == shown || shown->isAncestorOf(focus)))
            return "opens with no control focused";
        return QString();
    }

    // A window gone, the window manager gives the keyboard back to the main window it stood
    // over (offscreen, nothing does).
    static bool backToMainWindow() {
        QCoreApplication::processEvents();
        return QApplication::activeWindow() == fmMainForm || window_focus::makeActive(fmMainForm);
    }

    // Opens the window of row by its command, walks it, reads its names, and closes it with
    // Escape; then opens it again and closes it with Enter on its Cancel or Close.
    void check(const ByCommand& row) {
        SCOPED_TRACE(row.name);
        row.open();
        TForm* window = row.window();
        QWidget* part = row.part ? row.part() : nullptr;
        QWidget* shown = part ? part : window;
        const QString name = shown->objectName();
        if (const QString fault = openedFocused(window, part); !fault.isEmpty()) {
            faults << name + ": " + fault;
            shown->hide();
            QCoreApplication::processEvents();
            return;
        }
        QWidget* first = QApplication::focusWidget();
        for (const QString& u : keyboard_walk::unreached(window, first))
            faults << name + " unreached " + u;
        for (const QString& u : keyboard_walk::unnamed(window))
            faults << name + " unnamed " + u;
        if (!row.escapeCloses) {
            user::key(Qt::Key_Escape);
            if (!shown->isVisible())
                faults << name + ": closed by Escape, though it has no Cancel or Close";
            row.closeOtherwise();
            QCoreApplication::processEvents();
            return;
        }
        row.questions();
        user::key(Qt::Key_Escape);
        if (!waitFor([shown] { return !shown->isVisible(); }, 2000)) {
            faults << name + ": Escape leaves it open";
            shown->hide();
            QCoreApplication::processEvents();
            return;
        }
        if (!backToMainWindow()) {
            faults << name + ": the main window cannot be activated again";
            return;
        }
        row.open();
        if (const QString fault = openedFocused(window, part); !fault.isEmpty()) {
            faults << name + ": again " + fault;
            shown->hide();
            return;
        }
        QAbstractButton* cancel = row.enterButton ? row.enterButton() : window->cancelButton();
        if (!cancel || !keyboard_walk::tabTo(window, cancel)) {
            faults << name + ": Tab does not reach its Cancel or Close";
            shown->hide();
            return;
        }
        row.questions();
        user::key(Qt::Key_Return);
        if (!waitFor([shown] { return !shown->isVisible(); }, 2000)) {
            faults << name + ": Enter on " + cancel->objectName() + " leaves it open";
            shown->hide();
        }
        QCoreApplication::processEvents();
    }

    QStringList faults;
};

} // namespace

TEST_F(WindowKeyboardWalk, EveryWindowOpenedByItsCommandIsFocusedWalkedNamedAndClosedByTheKeys) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    TfmMainForm& f = *fmMainForm;
    {
        // The start-up window opens with the program and goes with its first choice.
        SCOPED_TRACE("fmStartUpWindow");
        ASSERT_EQ(openedFocused(fmStartUpWindow), QString());
        QWidget* first = QApplication::focusWidget();
        for (const QString& u : keyboard_walk::unreached(fmStartUpWindow, first))
            faults << "fmStartUpWindow unreached " + u;
        for (const QString& u : keyboard_walk::unnamed(fmStartUpWindow))
            faults << "fmStartUpWindow unnamed " + u;
        ASSERT_TRUE(keyboard_walk::tabTo(fmStartUpWindow, fmStartUpWindow->btNewProject));
        user::key(Qt::Key_Return);
        ASSERT_FALSE(fmStartUpWindow->isVisible()) << "Enter on New Project left it open";
    }
    ASSERT_TRUE(backToMainWindow());
    user::type(f.edProjectName, "Harbour View");
    const QPoint component = addPlanWithComponent();
    const auto click = [](QAbstractButton* b) { return [b] { user::click(b); }; };

    const ByCommand table[] = {
        {"fmFindAProject", at(fmFindAProject), click(f.btFindAProject)},
        {"fmComponentView", at(fmComponentView), click(f.btComponentDetails)},
        {"fmHelp", at(fmHelp), click(f.btHelp)},
        {"fmSystemInformation", at(fmSystemInformation), click(f.btAbout)},
        {"fmToolButtonUndock", at(fmToolButtonUndock), click(f.btFloatButtons), false, [] {},
         [] { user::click(fmToolButtonUndock->button("btFloatButtons")); }},
        {"fmComponentSelector", at(fmComponentSelector), click(f.btFloatComponents), false, [] {},
         [] { user::click(fmMainForm->btFloatComponents); }},
        {"fmEditComponentDetails", at(fmEditComponentDetails),
         [this, &f] {
             dialogs().expectMessage(mbYes, "Add a New Component");
             user::click(f.btAddComponent);
         },
         true, [this] { dialogs().expectMessage(mbYes, "Cancel Addition"); }},
        {"fmSelectedComponents", at(fmSelectedComponents),
         [this, component] {
             // Not taken for the second click of a double click.
             QTest::qWait(QApplication::doubleClickInterval() + 50);
             // Arriving from the bare plan, as a hand moves the pointer.
             window_mouse::move(viewport(), QPoint(2, 2));
             window_mouse::move(viewport(), component);
             window_mouse::press(viewport(), component, Qt::LeftButton, Qt::ControlModifier);
             window_mouse::release(viewport(), component, Qt::LeftButton, Qt::ControlModifier);
         }},
        {"fmPlacedComponentsEdit", at(fmPlacedComponentsEdit),
         [this, component] {
             window_mouse::move(viewport(), QPoint(2, 2));
             window_mouse::doubleClick(viewport(), component);
         }},
        {"fmLineOptionsAndHints", at(fmLineOptionsAndHints), click(f.btLineDraw)},
        {"fmCableCalculations", at(fmCableCalculations),
         [] { palette::pressCableSpecifications(); }},
        {"fmConfigureCounterSubstitutions", at(fmConfigureCounterSubstitutions),
         [] {
             auto* button = fmMainForm->pcComponents->findChild<QAbstractButton*>(
                 "btConfigureCounterSubstitutions");
             ASSERT_NE(button, nullptr);
             user::bringIntoSight(button);
             user::click(button);
         }},
        {"fmTabReplication", at(fmTabReplication), click(f.btReplicatePlanTab)},
        {"fmPlanTabDetails", at(fmPlanTabDetails), click(f.btNameTab), true, [] {}, [] {},
         []() -> QAbstractButton* { return fmPlanTabDetails->btSave; }},
        {"fmDataExport", at(fmDataExport), click(f.btDataExport)},
        // Typing in "Component Find" shows the list and keeps the focus in the box; the down
        // arrow goes on into the list.
        {"fmComponentSearch", at(fmComponentSearch),
         [&f] {
             user::click(f.edComponentSearch);
             user::keys("a");
             ASSERT_TRUE(fmComponentSearch->isVisible());
             ASSERT_TRUE(user::hasFocus(f.edComponentSearch)) << "typing left the box";
             user::key(Qt::Key_Down);
         }},
        // The supplier prices window's controls, in the component editor as its Supplier Data
        // command shows them, and the editor's cost items as Comp. Calc. shows them.
        {"fmEditComponentDetails (Supplier Data)", at(fmEditComponentDetails),
         click(f.btSupplierData)},
        {"fmEditComponentDetails (Comp. Calc.)", at(fmEditComponentDetails),
         [&f] {
             // It works on the type chosen on the palette.
             f.vtComponents->first();
             QAbstractButton* type = f.PaletteButton(f.vtComponents->asInteger("ComponentTypeID"));
             ASSERT_NE(type, nullptr);
             user::bringIntoSight(type);
             user::click(type);
             user::click(f.btComponentCalculator);
         }},
        {"fmExportDocuments", at(fmExportDocuments),
         [&f] {
             // The documents wait for the project to be saved.
             if (f.Tag != 0)
                 user::click(f.btSaveProject);
             ASSERT_EQ(f.Tag, 0);
             user::click(f.btExport);
         }},
        // Line draw mode switched on, through the item chooser.
        {"fmLineConfiguration", at(fmLineConfiguration),
         [] {
             line_draw::off();
             line_draw::on();
         }},
        // The settings window shows no button for it: its hidden one is pressed by code.
        // It has no Cancel or Close either: the same button hides it.
        {"fmDocumentDesign", at(fmDocumentDesign),
         [] { fmComponentView->btOpenDocumentDesign->click(); }, false, [] {},
         [] { fmComponentView->btOpenDocumentDesign->click(); }},
    };
    for (const ByCommand& row : table) {
        check(row);
        ASSERT_TRUE(backToMainWindow()) << row.name;
    }
    line_draw::off();

    // The project page of the main window with each of its summary pages, and each page of
    // its price information: Ctrl+PgUp turns the plan tabs to it, and the arrow keys on the
    // page control's tab bar, reached with Tab, turn its pages. Escape closes nothing there.
    const auto turnTo = [](QTabWidget* pages, QWidget* page) {
        // Pages whose tabs do not fit are chosen from a bar of buttons: Enter presses one.
        if (!pages->tabBar()->isVisible()) {
            QAbstractButton* chooser = nullptr;
            for (QAbstractButton* b : pages->parentWidget()->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->text() == pages->tabText(pages->indexOf(page)))
                    chooser = b;
            ASSERT_NE(chooser, nullptr) << user::nameOf(page) << " has no button";
            ASSERT_TRUE(keyboard_walk::tabTo(fmMainForm, chooser))
                << user::nameOf(page) << "'s button is not reached";
            user::key(Qt::Key_Return);
            ASSERT_EQ(pages->currentWidget(), page) << user::nameOf(page);
            return;
        }
        ASSERT_TRUE(keyboard_walk::tabTo(fmMainForm, pages->tabBar()))
            << user::nameOf(pages) << "'s tabs are not reached";
        for (int i = 0; i < pages->count() && pages->currentWidget() != page; ++i)
            user::key(pages->currentIndex() < pages->indexOf(page) ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(pages->currentWidget(), page) << user::nameOf(page);
    };
    const auto toProjectPage = [&f] {
        for (int i = 0; i < f.pcPlans->count() && f.pcPlans->currentWidget() != f.tsProjectDetails;
             ++i)
            user::key(Qt::Key_PageUp, Qt::ControlModifier);
        ASSERT_EQ(f.pcPlans->currentWidget(), f.tsProjectDetails);
    };
    QList<std::pair<QTabWidget*, QWidget*>> pages;
    for (int i = 0; i < f.pcSummaries->count(); ++i)
        pages.append({f.pcSummaries, f.pcSummaries->widget(i)});
    for (int i = 0; i < f.pcPriceInformation->count(); ++i)
        pages.append({f.pcPriceInformation, f.pcPriceInformation->widget(i)});
    for (const auto& [control, page] : pages) {
        const std::string pageName = page->objectName().toStdString();
        ByCommand row{pageName.c_str(), at(fmMainForm),
                      [&, control, page] {
                          toProjectPage();
                          if (control == f.pcPriceInformation)
                              turnTo(f.pcSummaries, f.tsPriceInformation);
                          turnTo(control, page);
                      },
                      false};
        check(row);
    }
    EXPECT_EQ(faults.join("\n").toStdString(), "");
}

// The windows of a new plan's picture: from a picture file the import editor, docked over the
// plan area; from a PDF the options, then the page chooser, then the editor again.
TEST_F(WindowKeyboardWalk, TheWindowsOfANewPlansPictureAreFocusedWalkedNamedAndClosedByTheKeys) {
    QDir().mkpath(pathOf("KRX"));
    ASSERT_TRUE(QFile::link(builtKrxProgram(), pathOf("KRX/KRX")));
    ASSERT_TRUE(writeTestPdf(pathOf("upper.pdf"), {{210, 297}, {297, 210}}));
    QImage picture(1200, 900, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(pathOf("upstairs.png")));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    TfmMainForm& f = *fmMainForm;
    ASSERT_TRUE(keyboard_walk::tabTo(fmStartUpWindow, fmStartUpWindow->btNewProject));
    user::key(Qt::Key_Return);
    ASSERT_TRUE(backToMainWindow());
    // A plan needs the project's name first.
    user::type(f.edProjectName, "Harbour View");
    // The plan's source chosen from the menu of "New Plan", its file dialog answered.
    const auto newPlanFrom = [this, &f](QAction* source, const QString& file) {
        dialogs().expectFile(file);
        user::click(f.btAddPlan->isVisible() ? f.btAddPlan : f.btNewPlan);
        user::chooseInMenu(f.puNewTabImage, source);
    };
    const auto fromPdf = [&] {
        newPlanFrom(f.puSelectImageFromPDFDocument, pathOf("upper.pdf"));
        ASSERT_TRUE(waitFor([] { return fmPDFExtractOptions->isVisible(); }, 2000));
        ASSERT_TRUE(keyboard_walk::tabTo(fmPDFExtractOptions, fmPDFExtractOptions->btExtract));
        user::key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([] { return fmImageChoices->isVisible(); }, 20000));
    };
    const ByCommand table[] = {
        {"fmScreenCapture", at(fmMainForm),
         [&] { newPlanFrom(f.puSelectImageFromGraphicFile, pathOf("upstairs.png")); }, true,
         [this] { dialogs().expectMessageText(mbYes, "Ok to Cancel ?"); }, [] {}, nullptr,
         []() -> QWidget* { return fmScreenCapture; }},
        {"fmPDFExtractOptions", at(fmPDFExtractOptions),
         [&] { newPlanFrom(f.puSelectImageFromPDFDocument, pathOf("upper.pdf")); }},
        // Docked over the plan area too.
        {"fmImageChoices", at(fmMainForm), fromPdf, true, [] {}, [] {}, nullptr,
         []() -> QWidget* { return fmImageChoices; }},
    };
    for (const ByCommand& row : table) {
        check(row);
        ASSERT_TRUE(backToMainWindow()) << row.name;
    }
    EXPECT_EQ(faults.join("\n").toStdString(), "");
}

// The start-up window shows once, as the program starts: Escape presses its Close.
TEST_F(WindowKeyboardWalk, TheStartUpWindowClosesWithEscape) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_EQ(openedFocused(fmStartUpWindow), QString());
    ASSERT_EQ(fmStartUpWindow->cancelButton(), fmStartUpWindow->btClose);
    user::key(Qt::Key_Escape);
    EXPECT_FALSE(fmStartUpWindow->isVisible());
    EXPECT_TRUE(backToMainWindow());
}
