// The settings window's hidden buttons that show and hide the design editor and the preview.
#include "documents/fm_document_design.h"
#include "documents/fm_pdf_document_create.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"

#include <QScreen>
#include <algorithm>

namespace {

// Beside the main window's plan pages, 30 pixels below their top; shown or hidden in turn.
void toggleBesidePlans(QWidget* window) {
    const QPoint plans = fmMainForm->pcPlans->mapTo(fmMainForm, QPoint(0, 0));
    QPoint at = fmMainForm->pos() + QPoint(plans.x(), plans.y() + 30);
    if (!window->isVisible() && fmMainForm->screen()) {
        // A window designed for a large screen is made to fit a small one, frame included.
        const QRect room = fmMainForm->screen()->availableGeometry();
        const QSize frame = window->frameGeometry().size() - window->size();
        window->resize(window->size().boundedTo(room.size() - frame));
        at.setX(
            std::clamp(at.x(), room.left(),
                       std::max(room.left(), room.right() + 1 - window->width() - frame.width())));
        at.setY(std::clamp(
            at.y(), room.top(),
            std::max(room.top(), room.bottom() + 1 - window->height() - frame.height())));
    }
    window->move(at);
    window->setVisible(!window->isVisible());
}

} // namespace

void TfmComponentView::btOpenDocumentDesignClick() {
    toggleBesidePlans(fmDocumentDesign);
}

void TfmComponentView::btOpenDocumentCreateClick() {
    toggleBesidePlans(fmPDFDocumentCreate);
}
