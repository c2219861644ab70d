#include "shell/windows.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_configure_counter_substitutions.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/fm_line_options_and_hints.h"
#include "cabling/fm_placed_lines.h"
#include "catalogue/fm_component_search.h"
#include "catalogue/fm_component_selector.h"
#include "catalogue/fm_component_suite_float_options.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "catalogue/fm_sub_component_categories.h"
#include "catalogue/fm_sub_component_prices.h"
#include "documents/fm_data_export.h"
#include "documents/fm_document_design.h"
#include "documents/fm_export_documents.h"
#include "documents/fm_pdf_document_create.h"
#include "documents/report_data_sources.h"
#include "placement/fm_placed_components_data_view.h"
#include "placement/fm_placed_components_edit.h"
#include "placement/fm_selected_components.h"
#include "placement/fm_tab_replication.h"
#include "plan/fm_capture_from_window.h"
#include "plan/fm_capture_guide.h"
#include "plan/fm_image_choices.h"
#include "plan/fm_pdf_extract_options.h"
#include "plan/fm_plan_preview.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/fm_screen_capture.h"
#include "plan/fm_tab_details_view.h"
#include "plan/fm_waitfor_pdf_extract.h"
#include "platform/widgets/wheel_focus.h"
#include "project/fm_compiling_project_list.h"
#include "project/fm_find_a_project.h"
#include "project/fm_start_up_window.h"
#include "project/fm_wait_for_load.h"
#include "services/fm_component_view.h"
#include "services/fm_help.h"
#include "services/fm_system_information.h"
#include "services/fm_timed_message.h"
#include "services/fm_wait_message.h"
#include "services/window_registry.h"
#include "shell/fm_tool_button_undock.h"
#include "shell/fm_web_site.h"
#include "shell/main_form.h"

#include <QApplication>
#include <iterator>

namespace {

// One window of the program: its name ("fmHelp"), and how it is found, made and deleted through
// its instance pointer.
struct ProgramWindow {
    const char* name;
    TForm* (*instance)();
    void (*create)();
    void (*destroy)();
};

// A shown window is closed by QWidget's destructor, after the window's own part is gone: a box
// that loses the focus then would run a handler of the window (a tax box left recounts the
// totals) on what is left of it. Its controls stop reaching it before it is deleted.
void endHandlersOf(TForm* window) {
    if (!window)
        return;
    for (QObject* child : window->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, window, nullptr);
}

template <class Window, Window*& pointer>
constexpr ProgramWindow programWindowOf(const char* name) {
    return {name, [] { return static_cast<TForm*>(pointer); }, [] { pointer = new Window(); },
            [] {
                endHandlersOf(pointer);
                delete pointer;
                pointer = nullptr;
            }};
}

#define WINDOW(type, pointer) programWindowOf<type, pointer>(#pointer)

// In the order of creation, which matters: the settings window (24th) is created after every
// window whose controls receive settings and before every window that copies settings while it
// is created.
const ProgramWindow programWindows[] = {
    WINDOW(TfmMainForm, fmMainForm),
    WINDOW(TfmWebSite, fmWebSite),
    WINDOW(TfmHelp, fmHelp),
    WINDOW(TfmPDFDocumentCreate, fmPDFDocumentCreate),
    WINDOW(TfmSelectedComponents, fmSelectedComponents),
    WINDOW(TfmImageChoices, fmImageChoices),
    WINDOW(TfmWaitforPDFExtract, fmWaitforPDFExtract),
    WINDOW(TfmLineOptionsAndHints, fmLineOptionsAndHints),
    WINDOW(TfmReloadComponetSuite, fmReloadComponetSuite),
    WINDOW(TfmPDFExtractOptions, fmPDFExtractOptions),
    WINDOW(TfmCompilingProjectList, fmCompilingProjectList),
    WINDOW(TfmPlanPreview, fmPlanPreview),
    WINDOW(TfmWaitMessage, fmWaitMessage),
    WINDOW(TfmTimedMessage, fmTimedMessage),
    WINDOW(TfmConfigureCounterSubstitutions, fmConfigureCounterSubstitutions),
    WINDOW(TfmComponentSuiteFloatOptions, fmComponentSuiteFloatOptions),
    WINDOW(TfmCaptureFromWindow, fmCaptureFromWindow),
    WINDOW(TfmComponentSearch, fmComponentSearch),
    WINDOW(TfmStartUpWindow, fmStartUpWindow),
    WINDOW(TfmEditComponentDetails, fmEditComponentDetails),
    WINDOW(TfmLineConfiguration, fmLineConfiguration),
    WINDOW(TfmCableCalculations, fmCableCalculations),
    WINDOW(TfmPlacedComponentsEdit, fmPlacedComponentsEdit),
    WINDOW(TfmComponentView, fmComponentView),
    WINDOW(TfmSubComponentPrices, fmSubComponentPrices),
    WINDOW(TfmSubComponentCategories, fmSubComponentCategories),
    WINDOW(TfmDocumentDesign, fmDocumentDesign),
    WINDOW(TfmToolButtonUndock, fmToolButtonUndock),
    WINDOW(TfmPlanTabDetails, fmPlanTabDetails),
    WINDOW(TfmTabDetailsView, fmTabDetailsView),
    WINDOW(TfmPlacedComponentsDataView, fmPlacedComponentsDataView),
    WINDOW(TfmExportDocuments, fmExportDocuments),
    WINDOW(TfmWaitForLoad, fmWaitForLoad),
    WINDOW(TfmScreenCapture, fmScreenCapture),
    WINDOW(TfmFindAProject, fmFindAProject),
    WINDOW(TfmSystemInformation, fmSystemInformation),
    WINDOW(TfmTabReplication, fmTabReplication),
    WINDOW(TfmComponentSelector, fmComponentSelector),
    WINDOW(TfmCaptureGuide, fmCaptureGuide),
    WINDOW(TfmPlacedLines, fmPlacedLines),
    WINDOW(TfmDataExport, fmDataExport),
};

#undef WINDOW

TForm* windowNamed(const char* name) {
    for (const ProgramWindow& window : programWindows)
        if (qstrcmp(window.name, name) == 0)
            return window.instance();
    Q_ASSERT_X(false, "programWindow", name); // a name of no window is a typing error
    return nullptr;
}

} // namespace

void createProgramWindows() {
    // Before any control exists: it takes its focus rule when it is first polished.
    wheelChangesFocusedControlsOnly();
    setProgramWindowLookup(windowNamed);
    for (const ProgramWindow& window : programWindows) {
        window.create();
        // The first is the main window, by which the others are placed.
        if (!TForm::mainWindow())
            TForm::setMainWindow(window.instance());
    }
    if (fmMainForm && fmComponentView)
        limitDocumentTextBoxes(*fmMainForm, *fmComponentView);
}

void endProgramWhenMainWindowCloses() {
    // Not quit(): it asks every window to close first and stays running when one refuses.
    QObject::connect(
        fmMainForm, &TfmMainForm::programClosed, qApp, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
}

void destroyProgramWindows() {
    for (auto window = std::rbegin(programWindows); window != std::rend(programWindows); ++window)
        window->destroy();
}
