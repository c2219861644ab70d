/*
 * Answers questions about the main window and its floating toolbar through free functions that
 * read the global form pointers at each call, giving false, null or an empty value while the form
 * asked about does not exist.
 */
#include "services/main_window_face.h"

#include "shell/fm_tool_button_undock.h"
#include "shell/main_form.h"

bool mainWindowExists() {
    return fmMainForm != nullptr;
}

ProjectData* projectData() {
    return fmMainForm;
}

QString systemName() {
    return fmMainForm ? fmMainForm->SystemName : QString();
}

bool groupUser() {
    return fmMainForm && fmMainForm->RunWithParameter;
}

QRect mainWindowFrame() {
    return fmMainForm ? fmMainForm->frameGeometry() : QRect();
}

// Leaves out the window frame that mainWindowFrame() includes. Without a window the result is Qt's
// invalid size, -1 by -1, not 0 by 0.
QSize mainWindowSize() {
    return fmMainForm ? fmMainForm->size() : QSize();
}

QWidget* floatingToolbar() {
    return fmToolButtonUndock;
}

QWidget* floatingToolbarCopy(const QString& controlName) {
    return fmToolButtonUndock ? fmToolButtonUndock->findChild<QWidget*>(controlName) : nullptr;
}
