#include "common/clock.h"
#include "common/number_text.h"

#include <gtest/gtest.h>

namespace {

// Sets the clock for one test and puts the system clock back after it.
class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { setClockForTesting(nullptr); }
    static void setNow(const QDateTime& now) {
        setClockForTesting([now] { return now; });
    }
};

TEST_F(ClockTest, StampsFollowTheSetTime) {
    const QDateTime set(QDate(2031, 7, 4), QTime(23, 59, 58));
    setNow(set);
    EXPECT_EQ(currentDateTime(), set);
    EXPECT_EQ(currentDate(), QDate(2031, 7, 4));

    // Back on the system clock, the time is today's again.
    setClockForTesting(nullptr);
    EXPECT_LE(qAbs(currentDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

// A two-digit year lands within fifty years of the clock's year, so the century moves with it.
TEST_F(ClockTest, TwoDigitYearsTakeTheCenturyOfTheClock) {
    struct Case {
        const char* name;
        int clockYear;
        const char* text;
        int year;
    };
    const Case cases[] = {
        {"same century", 2024, "07-Mar-24", 2024},
        {"fifty years on stays this century", 2024, "07-Mar-74", 2074},
        {"past fifty years on is the last century", 2024, "07-Mar-75", 1975},
        {"late in a century looks ahead", 2090, "07-Mar-10", 2110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNow(QDateTime(QDate(c.clockYear, 1, 1), QTime(12, 0)));
        EXPECT_EQ(parseDateTime("dd-mmm-yy", c.text).date().year(), c.year);
    }
}

} // namespace
