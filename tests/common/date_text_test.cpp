/*
 * Checks FormatDateTime and parseDateTime, first against tables of written-out texts and then
 * against each other. The literal texts matter because a round trip alone would pass if both
 * directions shared a mistake. The tables run through one loop, where SCOPED_TRACE adds the row's
 * name to a failure message.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

namespace {

// The single-digit fields show whether a pattern pads with zeros, and 42 milliseconds must come
// out as 042 under zzz.
const QDateTime afternoon(QDate(2024, 3, 7), QTime(14, 5, 9, 42));
// Hour 0 has to appear as 12 AM in twelve-hour patterns.
const QDateTime morning(QDate(2009, 11, 23), QTime(0, 30, 0));

TEST(DateText, FormatsWithThePatternLetters) {
    struct Case {
        const char* name;
        const char* format;
        QDateTime value;
        const char* text;
    };
    // mm is month or minute by its neighbours: in "yyyy-mm-dd hh-mm-ss" the first gives 03 and the
    // second 05, and before ss it is the minute even without hours.
    const Case cases[] = {
        {"file time stamp", "yyyy-mm-dd hh-mm-ss", afternoon, "2024-03-07 14-05-09"},
        {"date only", "yyyy-mm-dd", afternoon, "2024-03-07"},
        {"short month name", "dd-mmm-yy hh:mm", afternoon, "07-Mar-24 14:05"},
        {"capital letters for day and year", "dd-MMM-YYYY", morning, "23-Nov-2009"},
        {"capital month", "YYYY-MM-dd", morning, "2009-11-23"},
        {"compact stamp in capitals", "YYMMDDHHMMSS", afternoon, "240307140509"},
        {"single digits and milliseconds", "d/m/yy h:n:s.zzz", afternoon, "7/3/24 14:5:9.042"},
        {"long month name", "mmmm d, yyyy", afternoon, "March 7, 2024"},
        {"mm after hours is minutes", "mm:ss", afternoon, "05:09"},
        {"day names", "ddd dddd", afternoon, "Thu Thursday"},
        {"am/pm in the afternoon", "h:nn am/pm", afternoon, "2:05 pm"},
        {"AM/PM after midnight", "hh:nn AM/PM", morning, "12:30 AM"},
        {"a/p", "h a/p", afternoon, "2 p"},
        {"other characters kept", "# yyyy/mm ~", afternoon, "# 2024/03 ~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatDateTime(c.format, c.value), c.text) << c.format;
    }
}

TEST(DateText, ParsesWhatItFormats) {
    struct Case {
        const char* name;
        const char* format;
        const char* text;
        QDateTime value;
    };
    // A pattern without date letters yields the day 1899-12-30, one without time letters midnight.
    const Case cases[] = {
        {"file time stamp", "yyyy-mm-dd hh-mm-ss", "2024-03-07 14-05-09",
         QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9))},
        {"date only", "yyyy-mm-dd", "2009-11-23", QDateTime(QDate(2009, 11, 23), QTime(0, 0))},
        {"month name in any case", "dd-MMM-YYYY", "23-nov-2009",
         QDateTime(QDate(2009, 11, 23), QTime(0, 0))},
        {"long month name", "mmmm d, yyyy", "March 7, 2024",
         QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"time with pm", "h:nn am/pm", "2:05 pm", QDateTime(QDate(1899, 12, 30), QTime(14, 5))},
        {"midnight with am", "hh:nn am/pm", "12:30 am",
         QDateTime(QDate(1899, 12, 30), QTime(0, 30))},
        {"compact stamp", "YYMMDDHHMMSS", "240307140509",
         QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseDateTime(c.format, c.text), c.value) << c.text;
    }
}

TEST(DateText, RejectsTextThatDoesNotFit) {
    const char* format = "yyyy-mm-dd hh-mm-ss";
    // 30 February and hour 24 have the right shape but name no real moment, so matching digits
    // alone are not enough.
    for (const char* text :
         {"2024-02-30 10-00-00", "2024-03-07 24-00-00", "2024-03-07 14-05", "2024-03-07 14-05-09x",
          "2024/03/07 14-05-09", "", "24-03-07 14-05-09"})
        EXPECT_FALSE(parseDateTime(format, text).isValid()) << text;
    // An hour of 13 contradicts the pm marker.
    EXPECT_FALSE(parseDateTime("h am/pm", "13 pm").isValid());
    // Month names are the English ones, so the German "Mrz" is refused.
    EXPECT_FALSE(parseDateTime("dd-mmm-yyyy", "07-Mrz-2024").isValid());
}

TEST(DateText, RoundTripsEveryMonthName) {
    for (int month = 1; month <= 12; ++month) {
        // Neither pattern below carries seconds, so the value has none to lose, and day 1 exists
        // in each month.
        const QDateTime value(QDate(2023, month, 1), QTime(9, 0));
        for (const char* format : {"dd-mmm-yyyy hh:nn", "mmmm dd yyyy hh:nn"})
            EXPECT_EQ(parseDateTime(format, FormatDateTime(format, value)), value)
                << format << " " << month;
    }
}

} // namespace
