// Every message box and common dialog of the program goes through this one service, so that tests
// can script the answers and record what the program said.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

enum class MsgKind { Information, Confirmation, Warning, Error };

enum MsgButton {
    mbNone = 0,
    mbOK = 1,
    mbCancel = 2,
    mbYes = 4,
    mbNo = 8,
    mbAbort = 16,
    mbRetry = 32,
    mbIgnore = 64,
};
using MsgButtons = int;

enum class FileDialogKind { Open, Save, Folder, Colour, PrinterSetup, Print };

// Who asks before a chosen file that exists is replaced: the save dialog, or the program itself
// after the dialog (when it writes more files than the one chosen, and asks once for all).
enum class SaveFilePrompt { Dialog, Program };

// What was shown, as the script records it.
struct DialogRecord {
    enum class Type { Message, File } type = Type::Message;
    MsgKind kind = MsgKind::Information;
    FileDialogKind fileKind = FileDialogKind::Open;
    QString caption;
    QString text; // message text, or the file dialog's initial folder / file name
    MsgButtons buttons = mbOK;
};

// Answers dialogs instead of the user. Installed by tests; without one, real dialogs are shown.
class DialogScript {
public:
    virtual ~DialogScript() = default;
    // The button that answers a message box.
    virtual int answerMessage(const DialogRecord& shown) = 0;
    // The chosen path (empty: cancelled) of a file or folder dialog; for a colour dialog the
    // stored colour as text; for printer dialogs "" cancels and anything else accepts.
    virtual QString answerFile(const DialogRecord& shown) = 0;
};

class Dialogs {
public:
    static void setScript(DialogScript* script); // nullptr: real dialogs
    static DialogScript* script();

    // A message box with the kind's icon; returns the button pressed (mbCancel, else mbNo, else
    // mbNone when closed without one). Caption empty: the program's name. No buttons: OK.
    static int message(MsgKind kind, const QString& text, MsgButtons buttons = mbOK,
                       const QString& caption = QString());

    // Files and folders in stored form ("\" separators); empty when cancelled.
    static QString openFile(const QString& caption, const QString& initialFolder,
                            const QString& filter);
    static QString saveFile(const QString& caption, const QString& initialFile,
                            const QString& filter, SaveFilePrompt prompt = SaveFilePrompt::Dialog);
    static QString chooseFolder(const QString& caption, const QString& initialFolder);
    // The filter of a file dialog in Qt's form ("Text (*.txt *.csv);;All (*)") from Qt's form or
    // the pairs form ("Text files|*.txt;*.csv|All files|*.*"); a description that already shows
    // its pattern is not given it twice.
    static QString fileDialogFilter(const QString& filter);
    // Returns false when cancelled.
    static bool chooseColour(QColor& colour);
    // The printer set-up or print dialog (kind PrinterSetup or Print) on printer; false when
    // cancelled. Both offer "Print to File (PDF)" beside the printers, so that a machine without
    // a printer still prints. A script sees the printer's name as the text; an answer ending in
    // ".pdf" (any case) chooses printing to that file.
    static bool choosePrinter(FileDialogKind kind, QPrinter& printer,
                              const QString& caption = QString());
};

// The common forms.
inline void ShowMessage(const QString& text) {
    Dialogs::message(MsgKind::Information, text, mbOK);
}
// Confirmation with Yes and No: true for Yes.
inline bool AskYesNo(const QString& text, MsgKind kind = MsgKind::Confirmation) {
    return Dialogs::message(kind, text, mbYes | mbNo) == mbYes;
}
