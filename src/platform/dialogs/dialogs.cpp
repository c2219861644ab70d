// The dialog service: real Qt dialogs, or the installed script when a test runs.
#include "platform/dialogs/dialogs.h"

#include "common/paths.h"
#include "platform/dialogs/dialog_parts.h"
#include "platform/widgets/focus_events.h"
#include "platform/widgets/form.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace {

DialogScript* currentScript = nullptr;

const QString programName = QStringLiteral("Quorvantide");

QMessageBox::Icon iconOf(MsgKind kind) {
    switch (kind) {
    case MsgKind::Information:
        return QMessageBox::Information;
    case MsgKind::Confirmation:
        return QMessageBox::Question;
    case MsgKind::Warning:
        return QMessageBox::Warning;
    case MsgKind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

struct ButtonPair {
    MsgButton ours;
    QMessageBox::StandardButton qt;
};

// In the order the buttons appear, which is also the order the first one is the default.
constexpr ButtonPair buttonPairs[] = {
    {mbYes, QMessageBox::Yes},       {mbNo, QMessageBox::No},       {mbOK, QMessageBox::Ok},
    {mbCancel, QMessageBox::Cancel}, {mbAbort, QMessageBox::Abort}, {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore},
};

QString enteringPath(const QString& native) {
    return native.isEmpty() ? QString() : storedPath(native);
}

// A file or folder dialog run as a box is, giving the focus back when it goes; the chosen path in
// stored form, empty when cancelled.
QString chosenPath(QFileDialog& dialog) {
    if (execGivingFocusBack(dialog) != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : enteringPath(chosen.first());
}

} // namespace

// Runs a modal dialog; the control that had the focus before has it again afterwards, in its
// window brought back to the front, whatever window the window system activates when the dialog
// goes.
int execGivingFocusBack(QDialog& dialog) {
    const QPointer<QWidget> had = QApplication::focusWidget();
    const int result = dialog.exec();
    if (had && QApplication::focusWidget() != had)
        focusControl(had);
    return result;
}

// Over the window the user works in; with none active (the program was in the background), over
// the main window, so that a modal box never opens behind it.
QWidget* dialogParent() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return TForm::mainWindow();
}

QString scriptedFileAnswer(FileDialogKind kind, const QString& caption, const QString& text) {
    DialogRecord shown;
    shown.type = DialogRecord::Type::File;
    shown.fileKind = kind;
    shown.caption = caption;
    shown.text = text;
    shown.buttons = mbOK | mbCancel;
    return currentScript->answerFile(shown);
}

void Dialogs::setScript(DialogScript* script) {
    currentScript = script;
}

DialogScript* Dialogs::script() {
    return currentScript;
}

int Dialogs::message(MsgKind kind, const QString& text, MsgButtons buttons,
                     const QString& caption) {
    if (buttons == mbNone)
        buttons = mbOK;
    DialogRecord shown;
    shown.type = DialogRecord::Type::Message;
    shown.kind = kind;
    shown.caption = caption.isEmpty() ? programName : caption;
    // Shown as given: each message makes the paths it names native where it is built, and a text
    // the user typed (a name, a refused value) is shown as typed, "\" and "<" included.
    shown.text = text;
    shown.buttons = buttons;
    if (currentScript)
        return currentScript->answerMessage(shown);

    QMessageBox box(iconOf(kind), shown.caption, shown.text, QMessageBox::NoButton, dialogParent());
    box.setTextFormat(Qt::PlainText);
    bool first = true;
    for (const ButtonPair& pair : buttonPairs) {
        if (!(buttons & pair.ours))
            continue;
        QPushButton* button = box.addButton(pair.qt);
        if (first)
            box.setDefaultButton(button);
        first = false;
    }
    const int pressed = execGivingFocusBack(box);
    for (const ButtonPair& pair : buttonPairs) {
        if (pressed == pair.qt)
            return pair.ours;
    }
    // Closed by the window frame or Escape with no escape button among the given ones.
    if (buttons & mbCancel)
        return mbCancel;
    if (buttons & mbNo)
        return mbNo;
    return mbNone;
}

QString Dialogs::fileDialogFilter(const QString& filter) {
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString pattern = QStringLiteral("(") + masks + QLatin1Char(')');
        // Masks match without regard to case, so "(*.pdf)" already shows "*.PDF".
        const QString described = parts[i].trimmed();
        result << (described.endsWith(pattern, Qt::CaseInsensitive)
                       ? described
                       : parts[i] + QLatin1Char(' ') + pattern);
    }
    return result.join(QStringLiteral(";;"));
}

QString Dialogs::openFile(const QString& caption, const QString& initialFolder,
                          const QString& filter) {
    if (currentScript)
        return scriptedFileAnswer(FileDialogKind::Open, caption, initialFolder);
    QFileDialog dialog(dialogParent(), caption, nativePath(initialFolder),
                       fileDialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenPath(dialog);
}

QString Dialogs::saveFile(const QString& caption, const QString& initialFile, const QString& filter,
                          SaveFilePrompt prompt) {
    if (currentScript)
        return scriptedFileAnswer(FileDialogKind::Save, caption, initialFile);
    QFileDialog dialog(dialogParent(), caption, nativePath(initialFile), fileDialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (prompt == SaveFilePrompt::Program)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return chosenPath(dialog);
}

QString Dialogs::chooseFolder(const QString& caption, const QString& initialFolder) {
    if (currentScript)
        return scriptedFileAnswer(FileDialogKind::Folder, caption, initialFolder);
    QFileDialog dialog(dialogParent(), caption, nativePath(initialFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenPath(dialog);
}

bool Dialogs::choosePrinter(FileDialogKind kind, QPrinter& printer, const QString& caption) {
    if (currentScript) {
        const QString answer = scriptedFileAnswer(kind, caption, printer.printerName());
        if (answer.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(nativePath(answer));
        }
        return !answer.isEmpty();
    }
    QPrintDialog dialog(&printer, dialogParent());
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    // The set-up dialog chooses a printer and its paper, not pages or copies; both offer
    // printing to a PDF file.
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    if (kind == FileDialogKind::Print)
        options |= QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies;
    dialog.setOptions(options);
    return execGivingFocusBack(dialog) == QDialog::Accepted;
}
