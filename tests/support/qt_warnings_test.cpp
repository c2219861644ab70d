// The warning guard of the test main: undeclared warnings fail, declared ones are taken.
#include "support/qt_warnings.h"

#include "platform/table/virtual_table.h"

#include <QtGlobal>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(QtWarningGuard, AnUndeclaredWarningFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(qWarning("field Nmae not found"),
                            "Undeclared Qt warning: field Nmae not found");
    EXPECT_NONFATAL_FAILURE(qCritical("index broken"), "Undeclared Qt warning: index broken");
}

TEST(QtWarningGuard, ADeclaredWarningIsTakenAndCounted) {
    ExpectQtWarning expected("^filter .* not understood");
    qWarning("filter \"Name=\" not understood");
    qWarning("filter \"x\" not understood");
    EXPECT_EQ(expected.seen(), 2);
    // A warning the declaration does not match still fails.
    EXPECT_NONFATAL_FAILURE(qWarning("something else"), "Undeclared Qt warning: something else");
}

TEST(QtWarningGuard, ADeclaredWarningThatNeverArrivesFails) {
    EXPECT_NONFATAL_FAILURE({ ExpectQtWarning expected("never printed"); },
                            "Expected a Qt warning matching \"never printed\"");
    // An optional declaration may go unused.
    ExpectQtWarning optional("maybe", ExpectQtWarning::Need::Optional);
}

TEST(QtWarningGuard, DebugMessagesAndPlatformLimitsPass) {
    qDebug("a debug line");
    qInfo("an info line");
    qWarning("This plugin does not support raise()");
}

TEST(QtWarningGuard, AOneShotExpectationTakesOneWarningOnly) {
    expectQtWarning("picture cannot be read");
    qWarning("the picture cannot be read: plan.jpg");
    EXPECT_NONFATAL_FAILURE(qWarning("the picture cannot be read: plan.jpg"),
                            "Undeclared Qt warning");
    withoutQtWarningCheck([] { qWarning("another subsystem's set-up"); });
}

// A change a table drops fails the test even where the check is off, naming table and operation;
// a test that means it declares it as it declares a warning.
TEST(QtWarningGuard, AnIgnoredTableChangeFailsTheTest) {
    VirtualTable t("vtGuarded");
    t.addField("Name", FieldType::String, 10);
    t.open();
    t.append();
    t.post();
    t.AfterScroll = [&] { t.edit(); };
    EXPECT_NONFATAL_FAILURE(withoutQtWarningCheck([&] { t.first(); }),
                            "Table ignored a change: VirtualTable vtGuarded: Edit inside one of "
                            "its own event handlers ignored");
    t.AfterScroll = nullptr;
    EXPECT_NONFATAL_FAILURE(t.post(), "vtGuarded: Post outside Edit or Insert state ignored");
    {
        ExpectQtWarning expected("vtGuarded: Post outside Edit or Insert state ignored");
        t.post();
    }
    expectQtWarning("vtGuarded: field Name set outside Edit or Insert state ignored");
    t.setValue("Name", "y");
}
