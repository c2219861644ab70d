/*
 * Reads the local time from the system, unless the function held in one shared static is set and
 * supplies it.
 */
#include "common/clock.h"

namespace {

std::function<QDateTime()>& testClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QDateTime currentDateTime() {
    return testClock() ? testClock()() : QDateTime::currentDateTime();
}

QDate currentDate() {
    return currentDateTime().date();
}

void setClockForTesting(std::function<QDateTime()> clock) {
    testClock() = std::move(clock);
}
