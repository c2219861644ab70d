// The main window's help and about buttons.
#include "platform/widgets/screen_fit.h"
#include "services/fm_help.h"
#include "services/fm_system_information.h"
#include "services/help_links.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

namespace {
// Shows a tool window at the given place when it is hidden, hides it when it is shown.
void toggleToolWindow(QWidget* window, const QPoint& at) {
    if (window->isVisible()) {
        window->hide();
        return;
    }
    window->move(at);
    keepWithinScreen(window);
    window->show();
    // Again with its frame, known once it is shown.
    keepWithinScreen(window);
    window->raise();
}
} // namespace

QPoint TfmMainForm::PlanAreaToolWindowPosition() const {
    return pcPlans->mapToGlobal(QPoint(0, 0)) + QPoint(0, 30);
}

void TfmMainForm::btHelpClick() {
    hideWindow("fmSelectedComponents");
    toggleToolWindow(fmHelp, PlanAreaToolWindowPosition());
}

void TfmMainForm::btAboutClick() {
    hideWindow("fmSelectedComponents");
    toggleToolWindow(fmSystemInformation, PlanAreaToolWindowPosition());
}

void TfmMainForm::btQuickStartGuideClick() {
    fmHelp->OpenWebsiteWindow(QuickStartGuideTopic);
}

void TfmMainForm::btSelectHelpClick() {
    fmHelp->OpenWebsiteWindow(PlacingComponentsTopic);
}

void TfmMainForm::btAddlItemsSettingHelpClick() {
    fmHelp->OpenWebsiteWindow(AdditionalItemsTopic);
}
