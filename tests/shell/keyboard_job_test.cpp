// A small job done from the start-up window to the written quote with the keyboard alone, but
// for placing components on the plan and drawing their path, which are the mouse's: each step
// reached with Tab and pressed with Enter, typed where the focus is, turned with the arrow keys.
#include "shell/main_form.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "common/text_file.h"
#include "documents/fm_export_documents.h"
#include "placement/fm_selected_components.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/fm_screen_capture.h"
#include "plan/plan_page.h"
#include "platform/table/table_field.h"
#include "project/fm_start_up_window.h"
#include "support/keyboard_walk.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/pdf_text.h"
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
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

class KeyboardJob : public ProgramWindowsFixture {
protected:
    KeyboardJob() : ProgramWindowsFixture(Windows::OnRequest) {}

    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        ASSERT_TRUE(copyResource("Components"));
        ASSERT_TRUE(copyResource("Documents"));
        ASSERT_TRUE(copyResource("Tips"));
        for (const char* sub : {"Projects", "Plans", "Drawings", "Quotes"})
            ASSERT_TRUE(QDir(folder()).mkpath(sub));
        createWindows();
    }

    // A window gone, the window manager gives the keyboard back to the main window it stood
    // over (offscreen, nothing does).
    static bool backToMainWindow() {
        QCoreApplication::processEvents();
        return QApplication::activeWindow() == fmMainForm || window_focus::makeActive(fmMainForm);
    }

    // Tab pressed until target has the focus, then Enter on it.
    static void press(QWidget* window, QWidget* target) {
        ASSERT_TRUE(keyboard_walk::tabTo(window, target))
            << "Tab does not reach " << user::nameOf(target);
        user::key(Qt::Key_Return);
    }
    // Tab pressed until box has the focus, its text selected and typed over, left with Tab.
    static void typeInto(QWidget* window, QLineEdit* box, const QString& text) {
        ASSERT_TRUE(keyboard_walk::tabTo(window, box))
            << "Tab does not reach " << user::nameOf(box);
        user::key(Qt::Key_A, Qt::ControlModifier);
        user::keys(text);
        ASSERT_EQ(box->text(), text) << user::nameOf(box);
        user::key(Qt::Key_Tab);
    }
    // A window shown by the program comes up active with one of its controls focused.
    static void activeWithFocus(QWidget* window) {
        ASSERT_TRUE(waitFor([window] { return QApplication::activeWindow() == window; }, 5000))
            << user::nameOf(window) << " is not active";
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && window->isAncestorOf(focus))
            << user::nameOf(window) << " has no control focused";
    }
    // A page of pages turned to with the arrow keys on its tab bar, reached with Tab.
    static void turnTo(QTabWidget* pages, QWidget* page) {
        ASSERT_TRUE(keyboard_walk::tabTo(pages->window(), pages->tabBar()))
            << user::nameOf(pages) << "'s tabs are not reached";
        for (int i = 0; i < pages->count() && pages->currentWidget() != page; ++i)
            user::key(pages->currentIndex() < pages->indexOf(page) ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(pages->currentWidget(), page) << user::nameOf(page);
    }
};

QImage floorDrawing() {
    QImage image(1200, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST_F(KeyboardJob, ASmallJobFromTheStartUpWindowToTheQuoteByTheKeys) {
    TfmMainForm& f = *fmMainForm;
    ASSERT_TRUE(floorDrawing().save(pathOf("Drawings/ground.png")));
    ASSERT_NO_FATAL_FAILURE(main_window::start(QSize(1600, 1000)));

    // New Project, reached from the start-up window's first control.
    ASSERT_TRUE(waitFor([] { return QApplication::activeWindow() == fmStartUpWindow; }, 2000));
    ASSERT_NO_FATAL_FAILURE(press(fmStartUpWindow, fmStartUpWindow->btNewProject));
    ASSERT_FALSE(fmStartUpWindow->isVisible());
    ASSERT_TRUE(backToMainWindow());
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "the main window has no control focused";

    // The project's and the client's details.
    ASSERT_NO_FATAL_FAILURE(typeInto(&f, f.edProjectName, "Harbour View"));
    ASSERT_NO_FATAL_FAILURE(turnTo(f.pcSummaries, f.tsClientDetails));
    ASSERT_NO_FATAL_FAILURE(typeInto(&f, f.edClientName, "R. Okafor"));

    // A plan from a picture file: New Plan's menu opened with Enter, its item chosen with the
    // arrow keys, the file dialog answered, the whole picture taken.
    dialogs().expectFile(pathOf("Drawings/ground.png"));
    ASSERT_NO_FATAL_FAILURE(press(&f, f.btAddPlan->isVisible() ? f.btAddPlan : f.btNewPlan));
    ASSERT_TRUE(waitFor([&f] { return f.puNewTabImage->isVisible(); }, 2000))
        << "Enter on New Plan opens no menu";
    for (int i = 0; i < f.puNewTabImage->actions().size() &&
                    f.puNewTabImage->activeAction() != f.puSelectImageFromGraphicFile;
         ++i)
        QTest::keyClick(f.puNewTabImage, Qt::Key_Down);
    ASSERT_EQ(f.puNewTabImage->activeAction(), f.puSelectImageFromGraphicFile);
    QTest::keyClick(f.puNewTabImage, Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return fmScreenCapture->isVisible(); }, 2000));
    dialogs().verifyAllUsed();
    dialogs().expectMessageText(mbYes, "Ok to use whole image ?");
    ASSERT_NO_FATAL_FAILURE(press(&f, fmScreenCapture->btUseWholeImage));
    dialogs().verifyAllUsed();
    ASSERT_EQ(f.vtPlanDetails->recordCount(), 1);

    // Plan Details, shown for the new plan.
    ASSERT_TRUE(waitFor([] { return QApplication::activeWindow() == fmPlanTabDetails; }, 2000))
        << "Plan Details is not active";
    ASSERT_NO_FATAL_FAILURE(
        typeInto(fmPlanTabDetails, fmPlanTabDetails->edTabName, "Ground Floor"));
    ASSERT_NO_FATAL_FAILURE(press(fmPlanTabDetails, fmPlanTabDetails->btSave));
    ASSERT_FALSE(fmPlanTabDetails->isVisible());
    ASSERT_EQ(f.pcPlans->tabText(f.pcPlans->currentIndex()), "Ground Floor");
    ASSERT_TRUE(backToMainWindow());

    // Placing is the mouse's: a palette type pressed, then clicks on the plan.
    PlanPage* plan = f.ActivePlanPage();
    ASSERT_NE(plan, nullptr);
    QWidget* viewport = plan->scrollBox()->viewport();
    const auto place = [&f, viewport](int type, const QList<QPoint>& points) {
        QAbstractButton* button = f.PaletteButton(type);
        ASSERT_NE(button, nullptr) << type;
        user::bringIntoSight(button);
        user::click(button);
        for (const QPoint at : points) {
            window_mouse::move(viewport, at + QPoint(-30, -30));
            window_mouse::click(viewport, at);
        }
        if (f.btUnSelectComponent->isVisible())
            user::click(f.btUnSelectComponent);
    };
    // The scale's marker pair first, its distance typed into Plan Details, opened by its button.
    ASSERT_NO_FATAL_FAILURE(place(901, {QPoint(100, 600)}));
    const auto namesOf = [&f](int typeId) {
        const VirtualTable& t = *f.vtPlacedComponents;
        const TableField type(t, "ComponentTypeID"), name(t, "Name");
        QStringList names;
        for (int r = 0; r < t.recordCount(); ++r)
            if (type.intAt(t, r) == typeId)
                names << name.textAt(t, r);
        return names;
    };
    const auto shownMiddle = [plan](const QString& name) {
        const QRect r = plan->itemRect(name);
        return plan->shownItemPosition(name) + QPoint(r.width() / 2, r.height() / 2);
    };
    {
        // The second marker dragged 400 pixels on.
        const QStringList markers = namesOf(901);
        ASSERT_EQ(markers.size(), 2);
        const QPoint from = shownMiddle(markers.at(1));
        window_mouse::move(viewport, from + QPoint(-40, -40));
        window_mouse::drag(viewport, from, from + QPoint(400, 0));
    }
    ASSERT_NO_FATAL_FAILURE(press(&f, f.btNameTab));
    ASSERT_NO_FATAL_FAILURE(activeWithFocus(fmPlanTabDetails));
    ASSERT_NO_FATAL_FAILURE(typeInto(fmPlanTabDetails, fmPlanTabDetails->edMeasurementMtrs, "8"));
    ASSERT_NO_FATAL_FAILURE(press(fmPlanTabDetails, fmPlanTabDetails->btSave));
    ASSERT_FALSE(fmPlanTabDetails->isVisible());
    ASSERT_TRUE(backToMainWindow());
    ASSERT_NO_FATAL_FAILURE(place(1001, {QPoint(200, 200), QPoint(500, 200)}));
    const QStringList sockets = namesOf(1001);
    ASSERT_EQ(sockets.size(), 2);

    // The path drawn: the two selected with Ctrl+clicks, the mouse's too.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    for (const QString& name : sockets) {
        const QPoint at = shownMiddle(name);
        window_mouse::move(viewport, QPoint(2, 2));
        window_mouse::move(viewport, at);
        window_mouse::press(viewport, at, Qt::LeftButton, Qt::ControlModifier);
        window_mouse::release(viewport, at, Qt::LeftButton, Qt::ControlModifier);
    }
    ASSERT_NO_FATAL_FAILURE(activeWithFocus(fmSelectedComponents));
    ASSERT_EQ(fmSelectedComponents->selection().members().size(), 2);

    // Made a cable path: the first press sets the line configuration to cable paths and opens
    // it for the path's name; the second press makes the path and opens its details.
    ASSERT_NO_FATAL_FAILURE(
        press(fmSelectedComponents, fmSelectedComponents->btConnectWithCablePath));
    ASSERT_NO_FATAL_FAILURE(activeWithFocus(fmLineConfiguration));
    ASSERT_NO_FATAL_FAILURE(
        typeInto(fmLineConfiguration, fmLineConfiguration->edLineText, "Kitchen ring"));
    user::key(Qt::Key_Escape);
    ASSERT_FALSE(fmLineConfiguration->isVisible()) << "Escape leaves the line configuration open";
    ASSERT_TRUE(window_focus::makeActive(fmSelectedComponents));
    ASSERT_NO_FATAL_FAILURE(
        press(fmSelectedComponents, fmSelectedComponents->btConnectWithCablePath));
    ASSERT_NO_FATAL_FAILURE(activeWithFocus(fmCableCalculations));
    ASSERT_EQ(fmCableCalculations->edCablePathID->text(), "Kitchen ring");

    // The path's details: an allowance typed into its first row, the cell reached with the arrow
    // keys in the grid reached with Tab; the window closed with Escape, which writes them.
    TCRDBGrid* rows = fmCableCalculations->dgCablePathJunctions;
    ASSERT_TRUE(keyboard_walk::tabTo(fmCableCalculations, rows)) << "Tab does not reach the rows";
    user::key(Qt::Key_Home, Qt::ControlModifier);
    const int lengthColumn = rows->tableModel()->columnOf("CableLength");
    for (int i = 0;
         i < rows->model()->columnCount() && rows->currentIndex().column() != lengthColumn; ++i)
        user::key(rows->currentIndex().column() < lengthColumn ? Qt::Key_Right : Qt::Key_Left);
    ASSERT_EQ(rows->currentIndex().row(), 0);
    ASSERT_EQ(rows->currentIndex().column(), lengthColumn);
    user::keys("0.5");
    user::key(Qt::Key_Return);
    EXPECT_EQ(rows->model()->index(0, lengthColumn).data().toDouble(), 0.5);
    user::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([] { return !fmCableCalculations->isVisible(); }, 2000))
        << "Escape leaves the path's details open";
    // The length typed on the row the window closed on is the start's allowance, kept on the
    // path's first line end.
    {
        const VirtualTable& ends = *f.vtPlacedLines;
        const TableField path(ends, "CablePathID"), allowance(ends, "CableLengthComponent");
        QList<double> allowances;
        for (int r = 0; r < ends.recordCount(); ++r)
            if (path.textAt(ends, r) == "Kitchen ring")
                allowances << allowance.floatAt(ends, r);
        EXPECT_TRUE(allowances.contains(0.5)) << "the typed allowance is lost on close";
    }
    if (fmSelectedComponents->isVisible()) {
        ASSERT_TRUE(window_focus::makeActive(fmSelectedComponents));
        user::key(Qt::Key_Escape);
        ASSERT_FALSE(fmSelectedComponents->isVisible());
    }
    ASSERT_TRUE(backToMainWindow());

    // Saved with the Save Project button, reached with Tab.
    ASSERT_NO_FATAL_FAILURE(press(&f, f.btSaveProject));
    ASSERT_EQ(f.Tag, 0) << "the project is not saved";
    // The save is told in a message that goes by itself.
    ASSERT_TRUE(waitFor(
        [] { return QApplication::activeWindow() == fmMainForm || backToMainWindow(); }, 10000));
    QStringList lines;
    ASSERT_TRUE(readTextLines(pathOf(f.lbLastLoadedOrSavedProjectFileSpec->text()), lines,
                              ProjectFileLimit));
    const QString saved = lines.join('\n');
    for (const char* typed : {"Harbour View", "R. Okafor", "Ground Floor", "Kitchen ring"})
        EXPECT_TRUE(saved.contains(typed)) << typed;

    // The quote exported to PDF from the export window, opened with the Export button.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        return;
    withoutQtWarningCheck([&f] { press(&f, f.btExport); });
    ASSERT_NO_FATAL_FAILURE(activeWithFocus(fmExportDocuments));
    if (fmExportDocuments->cbOpenPDFOnCompletion->isChecked()) {
        ASSERT_TRUE(
            keyboard_walk::tabTo(fmExportDocuments, fmExportDocuments->cbOpenPDFOnCompletion));
        user::key(Qt::Key_Space);
        ASSERT_FALSE(fmExportDocuments->cbOpenPDFOnCompletion->isChecked());
    }
    const QString pdf = pathOf("Quotes/Harbour View.PDF");
    dialogs().expectFile(pdf);
    withoutQtWarningCheck([] { press(fmExportDocuments, fmExportDocuments->btExportToPDF); });
    ASSERT_TRUE(waitFor([this] { return dialogs().pendingAnswers() == 0; }, 10000));
    dialogs().verifyAllUsed();
    ASSERT_TRUE(waitFor([&pdf] { return QFile::exists(pdf); }, 20000)) << "no quote written";
    const QString printed = pdfText(pdf);
    for (const char* typed : {"Harbour View", "R. Okafor"})
        EXPECT_TRUE(printed.contains(typed)) << typed << "\n" << printed.toStdString();
}

} // namespace
