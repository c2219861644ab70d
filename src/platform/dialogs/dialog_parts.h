// Helpers shared by the units of the dialog service (not for use outside it).
#pragma once

#include "platform/dialogs/dialogs.h"

class QDialog;
class QWidget;

// The window a real dialog belongs to.
QWidget* dialogParent();
// Asks the installed script for the answer to a file, folder, colour or printer dialog.
QString scriptedFileAnswer(FileDialogKind kind, const QString& caption, const QString& text);
// Runs a modal dialog; afterwards the control that had the focus before has it again.
int execGivingFocusBack(QDialog& dialog);
