// Program entry: no parameter, or one naming a group user (further parameters are ignored).
#include "common/program_folder.h"
#include "common/program_icon.h"
#include "platform/dialogs/dialogs.h"
#include "shell/main_form.h"
#include "shell/program_folder_lock.h"
#include "shell/windows.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(programWindowIcon());
    // Every file name of the program is relative to its folder, wherever it was started from.
    QString notEntered;
    if (!enterProgramFolder(&notEntered)) {
        Dialogs::message(MsgKind::Error, notEntered);
        return 1;
    }
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1)
        programParameters() = QStringList{arguments.at(1)};
    // The program ends when the main window's closing completes, whatever tool windows are up.
    app.setQuitOnLastWindowClosed(false);
    createProgramWindows();
    endProgramWhenMainWindowCloses();
    int result = 0;
    // A start that could not go on (the settings reading marked the tally) ends here, and so does
    // a second copy on the same program folder.
    std::unique_ptr<ProgramFolderLock> lock;
    if (fmMainForm->Tag != AbortedStartTally && (lock = lockProgramFolder())) {
        // The screen's working area first: without a window manager nothing maximises it.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            fmMainForm->setGeometry(screen->availableGeometry());
        fmMainForm->showMaximized();
        fmMainForm->activateWindow();
        result = app.exec();
    }
    destroyProgramWindows();
    return result;
}
