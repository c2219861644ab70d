// A date picker used as a one-shot question: its calendar drops down on request, and one
// function runs when the user is done with the calendar.
#pragma once

#include <functional>

class QDateEdit;

// Drops the calendar of a picker with calendar popup on, as a press on its arrow does. The
// picker must be shown.
void dropDownCalendar(QDateEdit* picker);

// closeUp runs whenever the dropped calendar closes: a day clicked, a date typed into it and
// Return pressed, Escape or a press outside. It runs after the picker has the chosen date.
void onCalendarCloseUp(QDateEdit* picker, std::function<void()> closeUp);
