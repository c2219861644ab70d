// The one clock behind every date and time stamp the program writes or shows, so a test can set
// the time.
#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

// The local date and time now, or the test clock's when one is set.
QDateTime currentDateTime();
QDate currentDate();

// Sets the clock for a test; an empty function returns to the system clock.
void setClockForTesting(std::function<QDateTime()> clock);
