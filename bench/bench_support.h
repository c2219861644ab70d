// What the program benchmarks share: the program's windows in a fresh temporary program folder
// with every message box answered, and a main that runs the benchmarks inside such a folder.
#pragma once

#include "bench_run.h"
#include "platform/dialogs/dialogs.h"
#include "shell/windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

class AnswerEveryDialog : public DialogScript {
public:
    explicit AnswerEveryDialog(int button) : button_(button) {}
    int answerMessage(const DialogRecord&) override { return button_; }
    QString answerFile(const DialogRecord&) override { return QString(); }

private:
    int button_;
};

// The program's settings file in its program folder, read as the windows are made.
inline const char* const programSettingsFile = "Quorvantide.ini";

// The settings file of the current folder, in the file's own form ("[Section]\r\nKey=value\r\n").
inline void writeProgramSettings(const char* settings) {
    QFile file(QString::fromLatin1(programSettingsFile));
    if (file.open(QIODevice::WriteOnly))
        file.write(settings);
}

// The current folder is a new empty program folder while it lives. Settings, when given, are
// its settings file, which the windows read as they are made, as an installation's file is;
// every other setting has its default.
class ProgramWindowsInTempFolder {
public:
    explicit ProgramWindowsInTempFolder(int answer = mbOK, const char* settings = nullptr)
        : script_(answer) {
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        if (settings)
            writeProgramSettings(settings);
        Dialogs::setScript(&script_);
        createProgramWindows();
    }
    ~ProgramWindowsInTempFolder() {
        destroyProgramWindows();
        Dialogs::setScript(nullptr);
        QDir::setCurrent(previous_);
    }
    ProgramWindowsInTempFolder(const ProgramWindowsInTempFolder&) = delete;
    ProgramWindowsInTempFolder& operator=(const ProgramWindowsInTempFolder&) = delete;

private:
    QTemporaryDir dir_;
    QString previous_;
    AnswerEveryDialog script_;
};

// Runs the registered benchmarks on the offscreen platform while a Setup lives.
template <class Setup> int runBenchmarksWith(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Setup setup;
    return runCheckedBenchmarks();
}
