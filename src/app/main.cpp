// Program entry: no parameter, or one naming a group user (further parameters are ignored).
#include "shell/main_form.h"
#include "shell/windows.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1)
        programParameters() = QStringList{arguments.at(1)};
    createProgramWindows();
    fmMainForm->showMaximized();
    const int result = app.exec();
    destroyProgramWindows();
    return result;
}
