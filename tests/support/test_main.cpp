// Test main: the offscreen platform unless a display is asked for, the C locale (or the one
// QV_TEST_LOCALE names), one application,
// and Qt warnings that fail the test that caused them unless it declared them.
#include "support/qt_warnings.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryFile>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv) {
    // Tests of the X11 event path ask for xcb; with no display they run offscreen and skip.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        (qEnvironmentVariable("QT_QPA_PLATFORM") == "xcb" &&
         qEnvironmentVariableIsEmpty("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's one screen is 800 x 600 unless it is told otherwise: too small for
    // the main window at the sizes the tests give it, so that every window placed by it would be
    // moved back onto the screen. It gets a desktop's screen instead.
    QTemporaryFile screenConfig(QDir::tempPath() + "/qv-test-screen-XXXXXX.json");
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen") &&
        screenConfig.open()) {
        screenConfig.write(
            R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1920, )"
            R"("height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screenConfig.flush();
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" + QFile::encodeName(screenConfig.fileName()));
    }
    // A runtime folder of our own, so Qt does not warn about a missing or foreign one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + "/qv-test-runtime-" + QString::number(getuid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    // CTest runs every test under the C locale; QV_TEST_LOCALE names another (CI runs the suite
    // once under one that writes a decimal comma), which the run then takes as the program does
    // when a user of that locale starts it: for the C library and for Qt's default locale.
    const QByteArray testLocale = qgetenv("QV_TEST_LOCALE");
    if (testLocale.isEmpty()) {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    } else {
        qputenv("LC_ALL", testLocale);
        qputenv("LANG", testLocale);
    }
    QApplication app(argc, argv); // sets the C library's locale from the environment
    if (!testLocale.isEmpty() && std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C") == 0) {
        std::fprintf(stderr, "QV_TEST_LOCALE=%s is not installed\n", testLocale.constData());
        return 1;
    }
    installQtWarningGuard();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
