// The plan commands and their floating copies; see the header.
#include "plan/plan_commands.h"

#include "services/main_window_face.h"
#include "shell/main_form.h"

#include <QWidget>

// Gives a command and its floating-toolbar copy the same enabled state, with calls running from
// the plan page's list through one command to its copy. A null command, or a command without a
// copy, is passed over, so callers need no test.
void setFloatingCopyEnabled(QWidget* command, bool enabled) {
    if (command)
        if (QWidget* copy = floatingToolbarCopy(command->objectName()))
            copy->setEnabled(enabled);
}

void setPlanCommandEnabled(QWidget* command, bool enabled) {
    if (!command)
        return;
    command->setEnabled(enabled);
    setFloatingCopyEnabled(command, enabled);
}

void setPlanPageCommandsEnabled(TfmMainForm& f, bool enabled) {
    for (QWidget* command : std::initializer_list<QWidget*>{
             f.btNameTab, f.btPrintPlanTab, f.btDeletePlanTab, f.btViewGrid, f.btViewLegend,
             f.btPlanFrameMenu, f.btLineDraw, f.btReplicatePlanTab})
        setPlanCommandEnabled(command, enabled);
}
