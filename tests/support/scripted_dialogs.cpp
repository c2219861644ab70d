// A dialog script for tests: queued answers, a record of what was shown, failures on surprises.
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Serves the failure texts only. A message returns from the first switch; other types are named by
// fileKind, and the last line covers values the switches do not list.
QString kindName(const DialogRecord& shown) {
    if (shown.type == DialogRecord::Type::Message) {
        switch (shown.kind) {
        case MsgKind::Information:
            return QStringLiteral("information message");
        case MsgKind::Confirmation:
            return QStringLiteral("confirmation message");
        case MsgKind::Warning:
            return QStringLiteral("warning message");
        case MsgKind::Error:
            return QStringLiteral("error message");
        }
    }
    switch (shown.fileKind) {
    case FileDialogKind::Open:
        return QStringLiteral("open dialog");
    case FileDialogKind::Save:
        return QStringLiteral("save dialog");
    case FileDialogKind::Folder:
        return QStringLiteral("folder dialog");
    case FileDialogKind::Colour:
        return QStringLiteral("colour dialog");
    case FileDialogKind::PrinterSetup:
        return QStringLiteral("printer set-up dialog");
    case FileDialogKind::Print:
        return QStringLiteral("print dialog");
    }
    return QStringLiteral("dialog");
}

// A modal window with the message, in front of the active window until it has had the focus for
// a few turns of its event loop (or two seconds have passed).
void showAsWindow(const DialogRecord& shown) {
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle(shown.caption);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(shown.text, &box));
    QElapsedTimer clock;
    clock.start();
    // Counts the polls, 10 ms apart, that find the box active; they need not be consecutive. Five
    // of them close it, after about 50 ms at best; a box that never becomes active closes at the
    // first poll past 2000 ms, so the test cannot hang on it.
    int activeTurns = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        activeTurns += box.isActiveWindow() ? 1 : 0;
        if (activeTurns >= 5 || clock.elapsed() > 2000)
            box.done(0);
    });
    poll.start(10);
    box.exec();
}

} // namespace

// previous_ is read before setScript replaces it, which lets one script be nested inside another.
ScriptedDialogs::ScriptedDialogs() : previous_(Dialogs::script()) {
    Dialogs::setScript(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    // The earlier script comes back only while this one is still installed; a script installed
    // later and still in place is left alone.
    if (Dialogs::script() == this)
        Dialogs::setScript(previous_);
    verifyAllUsed();
}

ScriptedDialogs& ScriptedDialogs::enqueue(Answer answer) {
    queue_.push_back(std::move(answer));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectMessage(int button, const QString& textContains) {
    return enqueue({DialogRecord::Type::Message, button, QString(),
                    textContains.isEmpty() ? Match::Any : Match::Contains, textContains});
}

// An empty text is matched exactly too: it demands a box with no text, where expectMessage would
// accept any.
ScriptedDialogs& ScriptedDialogs::expectMessageText(int button, const QString& text) {
    return enqueue({DialogRecord::Type::Message, button, QString(), Match::Exact, text});
}

ScriptedDialogs& ScriptedDialogs::expectFile(const QString& answer, const QString& textContains) {
    return enqueue({DialogRecord::Type::File, mbNone, answer,
                    textContains.isEmpty() ? Match::Any : Match::Contains, textContains});
}

ScriptedDialogs& ScriptedDialogs::expectFileText(const QString& answer, const QString& text) {
    return enqueue({DialogRecord::Type::File, mbNone, answer, Match::Exact, text});
}

QStringList ScriptedDialogs::shownTexts() const {
    QStringList texts;
    for (const DialogRecord& record : shown_)
        texts << record.text;
    return texts;
}

// Each piece has its %1 filled in before it is joined on, so a path or text that itself holds "%1"
// is left as it is.
QString ScriptedDialogs::describe(const Answer& answer) {
    QString what = answer.type == DialogRecord::Type::Message
                       ? QStringLiteral("a message answered %1").arg(answer.button)
                       : QStringLiteral("a file dialog answered \"%1\"").arg(answer.path);
    if (answer.match == Match::Exact)
        what += QStringLiteral(" with the text \"%1\"").arg(answer.text);
    else if (answer.match == Match::Contains)
        what += QStringLiteral(" with a text holding \"%1\"").arg(answer.text);
    return what;
}

void ScriptedDialogs::verifyAllUsed() {
    for (const Answer& answer : queue_)
        ADD_FAILURE() << "Expected dialog never shown: " << describe(answer).toStdString();
    // Emptying the queue keeps a second call, such as the destructor's after the test's own, from
    // reporting the same answers again.
    queue_.clear();
}

// The dialog is recorded before it is checked, so shown() lists surprises too. Only the front
// answer is compared: with a message and then a file answer queued, a file dialog shown first
// fails and the message answer stays in front for the next dialog. On false, answer is left as the
// caller set it.
bool ScriptedDialogs::takeAnswer(const DialogRecord& shown, Answer& answer) {
    shown_ << shown;
    const std::string seen =
        (kindName(shown) + QStringLiteral(" \"") + shown.text + QStringLiteral("\" (caption \"") +
         shown.caption + QStringLiteral("\")"))
            .toStdString();
    if (queue_.empty()) {
        ADD_FAILURE() << "Unexpected " << seen << ": no answer queued";
        return false;
    }
    const Answer& front = queue_.front();
    bool fits = front.type == shown.type;
    if (fits && front.match == Match::Exact)
        fits = shown.text == front.text;
    else if (fits && front.match == Match::Contains)
        fits = shown.text.contains(front.text);
    if (!fits) {
        ADD_FAILURE() << "Unexpected " << seen << ": the next answer is for "
                      << describe(front).toStdString();
        return false;
    }
    // front refers into the queue, so the answer is copied before pop_front destroys it.
    answer = front;
    queue_.pop_front();
    return true;
}

int ScriptedDialogs::answerMessage(const DialogRecord& shown) {
    Answer answer;
    // The answer is taken before the box is shown, because the window's event loop may bring up
    // another dialog, which must find the next answer in front.
    const bool taken = takeAnswer(shown, answer);
    if (asWindows_)
        showAsWindow(shown);
    if (taken)
        return answer.button;
    // The fallback for a surprise prefers Cancel, then No, then OK: a Yes/No box gets mbNo and an
    // OK-only box mbOK. A box offering none of the three gets mbCancel.
    if (shown.buttons & mbCancel)
        return mbCancel;
    if (shown.buttons & mbNo)
        return mbNo;
    return shown.buttons & mbOK ? mbOK : mbCancel;
}

QString ScriptedDialogs::answerFile(const DialogRecord& shown) {
    Answer answer;
    // File dialogs are answered at once, whatever asWindows_ says.
    if (takeAnswer(shown, answer))
        return answer.path;
    return QString();
}
