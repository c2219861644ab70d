// Starting external programs: a command line split into program and arguments and handed to
// QProcess directly, never to a shell, so no word of it can change what runs.
#include "common/paths.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/system_services.h"

#include <QDir>
#include <QProcess>

void allowExecuteInBrowserRemoting(const QString& pattern) {
    Q_UNUSED(pattern);
}

QStringList splitCommandLine(const QString& cmd) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (const QChar c : cmd) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true; // "" alone is an empty word
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

bool startProgram(const QString& program, const QStringList& arguments, bool wait) {
    if (program.isEmpty())
        return false;
    const QString native = nativePath(program);
    QStringList nativeArguments;
    nativeArguments.reserve(arguments.size());
    for (const QString& argument : arguments)
        nativeArguments << (argument.contains(QLatin1Char('\\')) ? nativePath(argument) : argument);

    if (!wait)
        return QProcess::startDetached(native, nativeArguments, QDir::currentPath());

    QProcess process;
    // Output goes where the program's own goes; nothing here reads it, and a pipe nobody empties
    // would stall a talkative child.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(native, nativeArguments);
    if (!process.waitForStarted(-1))
        return false;
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return true;
}

namespace {

void sayUnableToStart(const QString& command) {
    // Shown as it was run: every word holding "\" went to the program as a native path.
    Dialogs::message(
        MsgKind::Error,
        QStringLiteral("Unable to start the program command: \n\n") + shownText(command), mbOK);
}

} // namespace

void ExecuteNewProcess(const QString& Cmd, bool Wait) {
    allowExecuteInBrowserRemoting(QStringLiteral(".+"));
    QStringList words = splitCommandLine(Cmd);
    const QString program = words.isEmpty() ? QString() : words.takeFirst();
    if (!startProgram(program, words, Wait))
        sayUnableToStart(Cmd);
}

void executeProgram(const QString& program, const QStringList& arguments, bool wait) {
    allowExecuteInBrowserRemoting(QStringLiteral(".+"));
    if (!startProgram(program, arguments, wait))
        sayUnableToStart((QStringList{program} + arguments).join(QLatin1Char(' ')));
}
