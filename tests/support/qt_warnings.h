// Qt warnings fail tests: a message handler installed by the test main fails the running test on
// every Qt warning or critical message that no ExpectQtWarning in scope declares, so a misspelt
// field or index name shows up as a failure rather than as noise in the log. A change a table
// ignores (an edit or post from its own event handler, a field set outside Edit) fails the test
// even while the check is off; a test that means it declares it as it declares a warning.
#pragma once

#include <QRegularExpression>
#include <QString>

// Declares, for its lifetime, the warnings a test triggers on purpose: every Qt warning whose text
// matches pattern (a regular expression) is taken. Unless declared optional, at least one such
// warning must arrive before the end of the scope, or the test fails.
class ExpectQtWarning {
public:
    enum class Need { AtLeastOnce, Optional };
    explicit ExpectQtWarning(const QString& pattern, Need need = Need::AtLeastOnce);
    ~ExpectQtWarning();
    ExpectQtWarning(const ExpectQtWarning&) = delete;
    ExpectQtWarning& operator=(const ExpectQtWarning&) = delete;

    // How many warnings this expectation has taken so far.
    int seen() const;

    // Used by the message handler: true when a declared expectation takes text.
    static bool take(const QString& text);

private:
    QRegularExpression pattern_;
    Need need_;
    int seen_ = 0;
};

// The next Qt warning whose text holds containing is taken (once), for tests that expect one
// warning at a known step rather than throughout a scope. Forgotten at the end of each test.
void expectQtWarning(const QString& containing);

// Runs step with the check off: for set-up steps whose warnings belong to other subsystems.
void setQtWarningCheck(bool on);
template <class F> void withoutQtWarningCheck(F step) {
    setQtWarningCheck(false);
    step();
    setQtWarningCheck(true);
}

// Installs the handler (the test main calls it once, after the application exists).
void installQtWarningGuard();
