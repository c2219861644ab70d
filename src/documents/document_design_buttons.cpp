// The settings window's hidden buttons that show and hide the design editor and the preview.
#include "documents/fm_document_design.h"
#include "documents/fm_pdf_document_create.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"

namespace {

// Beside the main window's plan pages, 30 pixels below their top; shown or hidden in turn.
void toggleBesidePlans(QWidget* window) {
    const QPoint plans = fmMainForm->pcPlans->mapTo(fmMainForm, QPoint(0, 0));
    window->move(fmMainForm->pos() + QPoint(plans.x(), plans.y() + 30));
    window->setVisible(!window->isVisible());
}

} // namespace

void TfmComponentView::btOpenDocumentDesignClick() {
    toggleBesidePlans(fmDocumentDesign);
}

void TfmComponentView::btOpenDocumentCreateClick() {
    toggleBesidePlans(fmPDFDocumentCreate);
}
