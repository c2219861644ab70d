/*
 * Turns Qt warnings and critical messages into GoogleTest failures unless something accounts for
 * them. Once installed, guardHandler drops platform noise, messages muted by the check flag and
 * those a declaration claims; the rest fail the running test, or go to stderr when none is
 * running. Scoped ExpectQtWarning objects and one-shot texts wait in two lists under one mutex,
 * and the scoped ones are asked first.
 */
#include "support/qt_warnings.h"

#include "platform/table/ignored_table_change.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Qt may call a message handler from whichever thread logs, so both lists are used under this
// lock.
QMutex expectationsMutex;
std::vector<ExpectQtWarning*>& expectations() {
    static std::vector<ExpectQtWarning*> list;
    return list;
}

// What the offscreen platform says about window operations it cannot perform: the platform's
// limits, not the program's faults.
bool isPlatformNoise(const QString& text) {
    static const QStringList noise = {
        "This plugin does not support",
        "QStandardPaths: XDG_RUNTIME_DIR not set",
        "QStandardPaths: runtime directory",
    };
    for (const QString& n : noise)
        if (text.startsWith(n))
            return true;
    return false;
}

QStringList& oneShotExpectations() {
    static QStringList list;
    return list;
}

bool checking = true;

// The oldest matching text goes first and one entry is removed per warning, so the same text
// declared twice covers two warnings.
bool takeOneShot(const QString& text) {
    QMutexLocker lock(&expectationsMutex);
    for (qsizetype i = 0; i < oneShotExpectations().size(); ++i) {
        if (text.contains(oneShotExpectations()[i])) {
            oneShotExpectations().removeAt(i);
            return true;
        }
    }
    return false;
}

// Forgets the one-shot expectations of a finished test.
class ForgetOneShots : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QMutexLocker lock(&expectationsMutex);
        oneShotExpectations().clear();
        checking = true;
    }
};

// A change a table dropped loses the user's data without a word, whichever step caused it: it
// fails the test even where the check is off for another subsystem's set-up.
bool isIgnoredTableChange(const QMessageLogContext& context) {
    return context.category && qstrcmp(context.category, IgnoredTableChangeCategory) == 0;
}

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool warning = type == QtWarningMsg || type == QtCriticalMsg;
    const bool ignoredChange = warning && isIgnoredTableChange(context);
    // The order of these tests matters. With the check off, an ordinary warning stops before a
    // declaration is asked, so it neither raises seen_ nor uses up a one-shot; a dropped table
    // change still reaches the declarations. When a pattern and a one-shot both fit, the one-shot
    // stays queued.
    if (!warning || (!checking && !ignoredChange) || isPlatformNoise(text) ||
        ExpectQtWarning::take(text) || takeOneShot(text)) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(text));
            std::abort();
        }
        return;
    }
    if (ignoredChange) {
        if (::testing::UnitTest::GetInstance()->current_test_info())
            ADD_FAILURE() << "Table ignored a change: " << text.toStdString();
        else
            std::fprintf(stderr, "Table ignored a change outside a test: %s\n", qPrintable(text));
        return;
    }
    // current_test_info() is null while no test runs. A plain qWarning has the category "default";
    // another one, say "qt.qpa", is appended as " [qt.qpa]".
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << "Undeclared Qt warning: " << text.toStdString()
                      << (context.category && qstrcmp(context.category, "default") != 0
                              ? std::string(" [") + context.category + "]"
                              : std::string());
    } else {
        std::fprintf(stderr, "Qt warning outside a test: %s\n", qPrintable(text));
    }
}

} // namespace

void expectQtWarning(const QString& containing) {
    QMutexLocker lock(&expectationsMutex);
    oneShotExpectations() << containing;
}

void setQtWarningCheck(bool on) {
    checking = on;
}

ExpectQtWarning::ExpectQtWarning(const QString& pattern, Need need)
    : pattern_(pattern), need_(need) {
    EXPECT_TRUE(pattern_.isValid()) << "bad warning pattern " << pattern.toStdString();
    QMutexLocker lock(&expectationsMutex);
    expectations().push_back(this);
}

ExpectQtWarning::~ExpectQtWarning() {
    {
        // Once off the list, this object is out of the handler's reach, so seen_ is final below
        // and the failure is reported with the lock released.
        QMutexLocker lock(&expectationsMutex);
        std::erase(expectations(), this);
    }
    if (need_ == Need::AtLeastOnce && seen_ == 0)
        ADD_FAILURE() << "Expected a Qt warning matching \"" << pattern_.pattern().toStdString()
                      << "\"; none arrived";
}

int ExpectQtWarning::seen() const {
    QMutexLocker lock(&expectationsMutex);
    return seen_;
}

bool ExpectQtWarning::take(const QString& text) {
    QMutexLocker lock(&expectationsMutex);
    // Of two overlapping patterns in scope, the one declared earlier counts the warning and the
    // later one stays at 0.
    for (ExpectQtWarning* e : expectations()) {
        if (e->pattern_.match(text).hasMatch()) {
            ++e->seen_;
            return true;
        }
    }
    return false;
}

void installQtWarningGuard() {
    qInstallMessageHandler(guardHandler);
}
