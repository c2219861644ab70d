// Test main: the offscreen platform unless a display is asked for, the C locale, one application,
// and Qt warnings that fail the test that caused them unless it declared them.
#include "support/qt_warnings.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv) {
    // Tests of the X11 event path ask for xcb; with no display they run offscreen and skip.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        (qEnvironmentVariable("QT_QPA_PLATFORM") == "xcb" &&
         qEnvironmentVariableIsEmpty("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A runtime folder of our own, so Qt does not warn about a missing or foreign one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + "/qv-test-runtime-" + QString::number(getuid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    installQtWarningGuard();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
