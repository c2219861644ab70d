// Program entry: no parameter, or one naming a group user (further parameters are ignored).
#include "common/program_folder.h"
#include "common/program_icon.h"
#include "platform/dialogs/dialogs.h"
#include "services/program_info.h"
#include "shell/main_form.h"
#include "shell/program_folder_lock.h"
#include "shell/windows.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    // Qt sees the program's name alone: the one parameter is a group user's name, whatever it
    // looks like.
    const QStringList parameters = programParametersOf(argc, argv);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    app.setWindowIcon(programWindowIcon());
    // Every file name of the program is relative to its folder, wherever it was started from.
    QString notEntered;
    if (!enterProgramFolder(&notEntered)) {
        Dialogs::message(MsgKind::Error, notEntered);
        return 1;
    }
    programParameters() = parameters;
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
