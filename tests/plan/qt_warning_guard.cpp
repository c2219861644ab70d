// Every test of this folder fails on a Qt warning it did not declare (see qt_warning_guard.h).
#include "qt_warning_guard.h"

#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

QStringList& expected() {
    static QStringList list;
    return list;
}

bool& checking() {
    static bool on = true;
    return on;
}

void handler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || !checking())
        return;
    // The offscreen platform's notices about window-system features it lacks.
    if (message.startsWith("This plugin does not support"))
        return;
    for (int i = 0; i < expected().size(); ++i) {
        if (message.contains(expected()[i])) {
            expected().removeAt(i);
            return;
        }
    }
    ADD_FAILURE() << "Qt warning: " << message.toStdString();
}

class Guard : public ::testing::Environment {
public:
    void SetUp() override { qInstallMessageHandler(handler); }
    void TearDown() override { qInstallMessageHandler(nullptr); }
};

const auto* const installed = ::testing::AddGlobalTestEnvironment(new Guard);

} // namespace

void expectQtWarning(const QString& containing) {
    expected() << containing;
}

void setQtWarningCheck(bool on) {
    checking() = on;
}
