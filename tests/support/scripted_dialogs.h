// A dialog script for tests: the answers the test expects to give, in order, and a record of every
// dialog shown. A dialog the queue does not expect fails the test at once and is answered with
// Cancel (or No, or an empty path) so the code under test goes on; answers left unused when the
// script ends fail the test too. Installed for its lifetime, restoring the previous script after.
#pragma once

#include "platform/dialogs/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

class ScriptedDialogs : public DialogScript {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // A message box answered with button; when textContains is given, the text must hold it.
    ScriptedDialogs& expectMessage(int button, const QString& textContains = QString());
    // A message box whose text is exactly text.
    ScriptedDialogs& expectMessageText(int button, const QString& text);
    // A file, folder, colour or printer dialog answered with answer ("" cancels); when
    // textContains is given, the dialog's initial folder or file name must hold it.
    ScriptedDialogs& expectFile(const QString& answer, const QString& textContains = QString());
    ScriptedDialogs& expectFileText(const QString& answer, const QString& text);

    // Shows each message box as a window of its own for a moment before it is answered, as a
    // box in front of the program is: it takes the focus from the window that asked, and what
    // happens meanwhile (timers, the asking window's deactivation) runs inside its event loop.
    ScriptedDialogs& showMessagesAsWindows(bool on = true) {
        asWindows_ = on;
        return *this;
    }

    // Every dialog shown, expected or not, in order.
    const QList<DialogRecord>& shown() const { return shown_; }
    QStringList shownTexts() const;
    int pendingAnswers() const { return int(queue_.size()); }
    // Fails the test for every answer not used yet and forgets them.
    void verifyAllUsed();

    int answerMessage(const DialogRecord& shown) override;
    QString answerFile(const DialogRecord& shown) override;

private:
    enum class Match { Any, Exact, Contains };
    struct Answer {
        DialogRecord::Type type;
        int button = mbNone;
        QString path;
        Match match = Match::Any;
        QString text;
    };
    ScriptedDialogs& enqueue(Answer answer);
    // The front answer when it fits the dialog (and is taken off the queue), else a failure.
    bool takeAnswer(const DialogRecord& shown, Answer& answer);
    static QString describe(const Answer& answer);

    DialogScript* previous_ = nullptr;
    std::deque<Answer> queue_;
    QList<DialogRecord> shown_;
    bool asWindows_ = false;
};
