// A Qt warning fails the test that caused it unless the test declared it first.
#pragma once

#include <QString>

// The next Qt warning whose text holds containing is expected (once).
void expectQtWarning(const QString& containing);

// Qt warnings raised while the program's windows are created come from other subsystems' table
// set-up; a fixture passes that step through here so only its own test's warnings count.
template <class F> void withoutQtWarningCheck(F step) {
    void setQtWarningCheck(bool on);
    setQtWarningCheck(false);
    step();
    setQtWarningCheck(true);
}
