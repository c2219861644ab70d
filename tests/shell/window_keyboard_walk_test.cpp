// Every window the program shows for a job, as a keyboard and screen reader user finds it: it
// opens with a control focused, Tab and Shift+Tab from there reach every shown control and come
// back round, and every such control has a name and the window a window's role.
#include "shell/main_form.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_configure_counter_substitutions.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/fm_line_options_and_hints.h"
#include "catalogue/fm_component_search.h"
#include "catalogue/fm_edit_component_details.h"
#include "documents/fm_document_design.h"
#include "documents/fm_export_documents.h"
#include "placement/fm_placed_components_edit.h"
#include "placement/fm_selected_components.h"
#include "placement/fm_tab_replication.h"
#include "project/fm_find_a_project.h"
#include "project/fm_start_up_window.h"
#include "services/fm_component_view.h"
#include "services/fm_help.h"
#include "services/fm_system_information.h"
#include "support/keyboard_walk.h"
#include "support/program_windows_fixture.h"
#include "support/window_focus.h"

#include <QApplication>
#include <QTest>

namespace {

class WindowKeyboardWalk : public ProgramWindowsFixture {};

} // namespace

// The windows are shown as the program shows them; each opens with a control focused.
TEST_F(WindowKeyboardWalk, EveryWindowOpensOnAControlIsWalkedRoundAndNamed) {
    QStringList faults;
    for (QWidget* window :
         QList<QWidget*>{fmExportDocuments, fmCableCalculations, fmLineConfiguration,
                         fmLineOptionsAndHints, fmSelectedComponents, fmEditComponentDetails,
                         fmComponentView, fmFindAProject, fmStartUpWindow, fmPlacedComponentsEdit,
                         fmTabReplication, fmConfigureCounterSubstitutions, fmComponentSearch,
                         fmDocumentDesign, fmSystemInformation, fmHelp}) {
        window->show();
        EXPECT_TRUE(window_focus::makeActive(window)) << window->objectName().toStdString();
        QCoreApplication::processEvents();
        QWidget* first = QApplication::focusWidget();
        if (!first || first->window() != window) {
            faults << window->objectName() + ": opens with no control focused";
            window->hide();
            continue;
        }
        for (const QString& u : keyboard_walk::unreached(window, first))
            faults << window->objectName() + " unreached " + u;
        for (const QString& u : keyboard_walk::unnamed(window))
            faults << window->objectName() + " unnamed " + u;
        window->hide();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(faults.join("\n").toStdString(), "");
}
