#include "shell/windows.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_configure_counter_substitutions.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/fm_line_options_and_hints.h"
#include "cabling/fm_placed_lines.h"
#include "catalogue/fm_component_search.h"
#include "catalogue/fm_component_selector.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "catalogue/fm_sub_component_categories.h"
#include "catalogue/fm_sub_component_prices.h"
#include "documents/fm_data_export.h"
#include "documents/fm_document_design.h"
#include "documents/fm_export_documents.h"
#include "documents/fm_pdf_document_create.h"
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
#include "shell/fm_component_suite_float_options.h"
#include "shell/fm_component_view.h"
#include "shell/fm_help.h"
#include "shell/fm_system_information.h"
#include "shell/fm_timed_message.h"
#include "shell/fm_tool_button_undock.h"
#include "shell/fm_wait_message.h"
#include "shell/fm_web_site.h"
#include "shell/main_form.h"

#include <QApplication>

void createProgramWindows() {
    // Before any control exists: it takes its focus rule when it is first polished.
    wheelChangesFocusedControlsOnly();
    // The order matters: the settings window (24th) is created after every window whose controls
    // receive settings and before every window that copies settings while it is created.
    fmMainForm = new TfmMainForm();
    fmWebSite = new TfmWebSite();
    fmHelp = new TfmHelp();
    fmPDFDocumentCreate = new TfmPDFDocumentCreate();
    fmSelectedComponents = new TfmSelectedComponents();
    fmImageChoices = new TfmImageChoices();
    fmWaitforPDFExtract = new TfmWaitforPDFExtract();
    fmLineOptionsAndHints = new TfmLineOptionsAndHints();
    fmReloadComponetSuite = new TfmReloadComponetSuite();
    fmPDFExtractOptions = new TfmPDFExtractOptions();
    fmCompilingProjectList = new TfmCompilingProjectList();
    fmPlanPreview = new TfmPlanPreview();
    fmWaitMessage = new TfmWaitMessage();
    fmTimedMessage = new TfmTimedMessage();
    fmConfigureCounterSubstitutions = new TfmConfigureCounterSubstitutions();
    fmComponentSuiteFloatOptions = new TfmComponentSuiteFloatOptions();
    fmCaptureFromWindow = new TfmCaptureFromWindow();
    fmComponentSearch = new TfmComponentSearch();
    fmStartUpWindow = new TfmStartUpWindow();
    fmEditComponentDetails = new TfmEditComponentDetails();
    fmLineConfiguration = new TfmLineConfiguration();
    fmCableCalculations = new TfmCableCalculations();
    fmPlacedComponentsEdit = new TfmPlacedComponentsEdit();
    fmComponentView = new TfmComponentView();
    fmSubComponentPrices = new TfmSubComponentPrices();
    fmSubComponentCategories = new TfmSubComponentCategories();
    fmDocumentDesign = new TfmDocumentDesign();
    fmToolButtonUndock = new TfmToolButtonUndock();
    fmPlanTabDetails = new TfmPlanTabDetails();
    fmTabDetailsView = new TfmTabDetailsView();
    fmPlacedComponentsDataView = new TfmPlacedComponentsDataView();
    fmExportDocuments = new TfmExportDocuments();
    fmWaitForLoad = new TfmWaitForLoad();
    fmScreenCapture = new TfmScreenCapture();
    fmFindAProject = new TfmFindAProject();
    fmSystemInformation = new TfmSystemInformation();
    fmTabReplication = new TfmTabReplication();
    fmComponentSelector = new TfmComponentSelector();
    fmCaptureGuide = new TfmCaptureGuide();
    fmPlacedLines = new TfmPlacedLines();
    fmDataExport = new TfmDataExport();
}

namespace {

// Each window by its name, in the order of creation.
struct NamedWindow {
    const char* name;
    TForm* (*instance)();
};
const NamedWindow namedWindows[] = {
    {"fmMainForm", [] { return static_cast<TForm*>(fmMainForm); }},
    {"fmWebSite", [] { return static_cast<TForm*>(fmWebSite); }},
    {"fmHelp", [] { return static_cast<TForm*>(fmHelp); }},
    {"fmPDFDocumentCreate", [] { return static_cast<TForm*>(fmPDFDocumentCreate); }},
    {"fmSelectedComponents", [] { return static_cast<TForm*>(fmSelectedComponents); }},
    {"fmImageChoices", [] { return static_cast<TForm*>(fmImageChoices); }},
    {"fmWaitforPDFExtract", [] { return static_cast<TForm*>(fmWaitforPDFExtract); }},
    {"fmLineOptionsAndHints", [] { return static_cast<TForm*>(fmLineOptionsAndHints); }},
    {"fmReloadComponetSuite", [] { return static_cast<TForm*>(fmReloadComponetSuite); }},
    {"fmPDFExtractOptions", [] { return static_cast<TForm*>(fmPDFExtractOptions); }},
    {"fmCompilingProjectList", [] { return static_cast<TForm*>(fmCompilingProjectList); }},
    {"fmPlanPreview", [] { return static_cast<TForm*>(fmPlanPreview); }},
    {"fmWaitMessage", [] { return static_cast<TForm*>(fmWaitMessage); }},
    {"fmTimedMessage", [] { return static_cast<TForm*>(fmTimedMessage); }},
    {"fmConfigureCounterSubstitutions",
     [] { return static_cast<TForm*>(fmConfigureCounterSubstitutions); }},
    {"fmComponentSuiteFloatOptions",
     [] { return static_cast<TForm*>(fmComponentSuiteFloatOptions); }},
    {"fmCaptureFromWindow", [] { return static_cast<TForm*>(fmCaptureFromWindow); }},
    {"fmComponentSearch", [] { return static_cast<TForm*>(fmComponentSearch); }},
    {"fmStartUpWindow", [] { return static_cast<TForm*>(fmStartUpWindow); }},
    {"fmEditComponentDetails", [] { return static_cast<TForm*>(fmEditComponentDetails); }},
    {"fmLineConfiguration", [] { return static_cast<TForm*>(fmLineConfiguration); }},
    {"fmCableCalculations", [] { return static_cast<TForm*>(fmCableCalculations); }},
    {"fmPlacedComponentsEdit", [] { return static_cast<TForm*>(fmPlacedComponentsEdit); }},
    {"fmComponentView", [] { return static_cast<TForm*>(fmComponentView); }},
    {"fmSubComponentPrices", [] { return static_cast<TForm*>(fmSubComponentPrices); }},
    {"fmSubComponentCategories", [] { return static_cast<TForm*>(fmSubComponentCategories); }},
    {"fmDocumentDesign", [] { return static_cast<TForm*>(fmDocumentDesign); }},
    {"fmToolButtonUndock", [] { return static_cast<TForm*>(fmToolButtonUndock); }},
    {"fmPlanTabDetails", [] { return static_cast<TForm*>(fmPlanTabDetails); }},
    {"fmTabDetailsView", [] { return static_cast<TForm*>(fmTabDetailsView); }},
    {"fmPlacedComponentsDataView", [] { return static_cast<TForm*>(fmPlacedComponentsDataView); }},
    {"fmExportDocuments", [] { return static_cast<TForm*>(fmExportDocuments); }},
    {"fmWaitForLoad", [] { return static_cast<TForm*>(fmWaitForLoad); }},
    {"fmScreenCapture", [] { return static_cast<TForm*>(fmScreenCapture); }},
    {"fmFindAProject", [] { return static_cast<TForm*>(fmFindAProject); }},
    {"fmSystemInformation", [] { return static_cast<TForm*>(fmSystemInformation); }},
    {"fmTabReplication", [] { return static_cast<TForm*>(fmTabReplication); }},
    {"fmComponentSelector", [] { return static_cast<TForm*>(fmComponentSelector); }},
    {"fmCaptureGuide", [] { return static_cast<TForm*>(fmCaptureGuide); }},
    {"fmPlacedLines", [] { return static_cast<TForm*>(fmPlacedLines); }},
    {"fmDataExport", [] { return static_cast<TForm*>(fmDataExport); }},
};

} // namespace

TForm* programWindow(const char* name) {
    for (const NamedWindow& window : namedWindows)
        if (qstrcmp(window.name, name) == 0)
            return window.instance();
    Q_ASSERT_X(false, "programWindow", name); // a name of no window is a typing error
    return nullptr;
}

void hideWindows(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (TForm* window = programWindow(name))
            window->hide();
}

void endProgramWhenMainWindowCloses() {
    // Not quit(): it asks every window to close first and stays running when one refuses.
    QObject::connect(
        fmMainForm, &TfmMainForm::programClosed, qApp, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
}

void destroyProgramWindows() {
    delete fmDataExport;
    fmDataExport = nullptr;
    delete fmPlacedLines;
    fmPlacedLines = nullptr;
    delete fmCaptureGuide;
    fmCaptureGuide = nullptr;
    delete fmComponentSelector;
    fmComponentSelector = nullptr;
    delete fmTabReplication;
    fmTabReplication = nullptr;
    delete fmSystemInformation;
    fmSystemInformation = nullptr;
    delete fmFindAProject;
    fmFindAProject = nullptr;
    delete fmScreenCapture;
    fmScreenCapture = nullptr;
    delete fmWaitForLoad;
    fmWaitForLoad = nullptr;
    delete fmExportDocuments;
    fmExportDocuments = nullptr;
    delete fmPlacedComponentsDataView;
    fmPlacedComponentsDataView = nullptr;
    delete fmTabDetailsView;
    fmTabDetailsView = nullptr;
    delete fmPlanTabDetails;
    fmPlanTabDetails = nullptr;
    delete fmToolButtonUndock;
    fmToolButtonUndock = nullptr;
    delete fmDocumentDesign;
    fmDocumentDesign = nullptr;
    delete fmSubComponentCategories;
    fmSubComponentCategories = nullptr;
    delete fmSubComponentPrices;
    fmSubComponentPrices = nullptr;
    delete fmComponentView;
    fmComponentView = nullptr;
    delete fmPlacedComponentsEdit;
    fmPlacedComponentsEdit = nullptr;
    delete fmCableCalculations;
    fmCableCalculations = nullptr;
    delete fmLineConfiguration;
    fmLineConfiguration = nullptr;
    delete fmEditComponentDetails;
    fmEditComponentDetails = nullptr;
    delete fmStartUpWindow;
    fmStartUpWindow = nullptr;
    delete fmComponentSearch;
    fmComponentSearch = nullptr;
    delete fmCaptureFromWindow;
    fmCaptureFromWindow = nullptr;
    delete fmComponentSuiteFloatOptions;
    fmComponentSuiteFloatOptions = nullptr;
    delete fmConfigureCounterSubstitutions;
    fmConfigureCounterSubstitutions = nullptr;
    delete fmTimedMessage;
    fmTimedMessage = nullptr;
    delete fmWaitMessage;
    fmWaitMessage = nullptr;
    delete fmPlanPreview;
    fmPlanPreview = nullptr;
    delete fmCompilingProjectList;
    fmCompilingProjectList = nullptr;
    delete fmPDFExtractOptions;
    fmPDFExtractOptions = nullptr;
    delete fmReloadComponetSuite;
    fmReloadComponetSuite = nullptr;
    delete fmLineOptionsAndHints;
    fmLineOptionsAndHints = nullptr;
    delete fmWaitforPDFExtract;
    fmWaitforPDFExtract = nullptr;
    delete fmImageChoices;
    fmImageChoices = nullptr;
    delete fmSelectedComponents;
    fmSelectedComponents = nullptr;
    delete fmPDFDocumentCreate;
    fmPDFDocumentCreate = nullptr;
    delete fmHelp;
    fmHelp = nullptr;
    delete fmWebSite;
    fmWebSite = nullptr;
    delete fmMainForm;
    fmMainForm = nullptr;
}
