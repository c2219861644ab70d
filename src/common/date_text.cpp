// Dates and times as text with the program's pattern letters, in English whatever the locale.
#include "common/clock.h"
#include "common/number_text.h"

#include <QList>

namespace {

const char* const longMonths[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
// Monday comes first because QDate::dayOfWeek() counts from 1 for Monday, so the index is that
// number less one. The short names are the first three letters of these.
const char* const longDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                "Friday", "Saturday", "Sunday"};

// What one piece of a pattern stands for. Formatting and parsing both switch on it, so a new kind
// needs a case in each as well as a rule in tokenize.
enum class Kind {
    Literal,
    Year2,
    Year4,
    Month,
    Month2,
    MonthShort,
    MonthLong,
    Day,
    Day2,
    DayShort,
    DayLong,
    Hour,
    Hour2,
    Minute,
    Minute2,
    Second,
    Second2,
    Milli,
    Milli3,
    AmPm,   // "am/pm" in the case written
    AP,     // "a/p" in the case written
    AmPmUp, // "ampm"
};

struct Token {
    Kind kind;
    QString text; // the literal, or the pattern as written (for the am/pm case)
};

// Only c is lowered, so letter must be given in lower case. A run may therefore mix cases: "Yyyy"
// is one year.
bool isLetter(QChar c, char letter) {
    return c.toLower() == QLatin1Char(letter);
}

// Splits a pattern into tokens in two passes: the first cuts it into runs of one letter and
// literals, the second decides which months are really minutes. There is no quoting, so a pattern
// letter inside a word still counts: "day" becomes a day, the literal "a" and a two-digit year.
QList<Token> tokenize(const QString& format) {
    QList<Token> tokens;
    // Neighbouring literal characters are joined into one token, so ", " is compared as a whole
    // when text is parsed.
    auto literal = [&tokens](QChar c) {
        if (!tokens.isEmpty() && tokens.back().kind == Kind::Literal)
            tokens.back().text += c;
        else
            tokens.append({Kind::Literal, QString(c)});
    };
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        // A character outside Latin-1 gives 0 here, which matches no pattern letter, so it ends up
        // as a literal.
        const char letter = c.toLower().toLatin1();
        // The half-day markers are tried before the single letters. Otherwise the "a" of "am/pm"
        // would become a literal and its two "m"s would become months.
        if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            tokens.append({Kind::AmPm, format.mid(i, 5)});
            i += 5;
            continue;
        }
        if (format.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            tokens.append({Kind::AP, format.mid(i, 3)});
            i += 3;
            continue;
        }
        if (format.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            tokens.append({Kind::AmPmUp, format.mid(i, 4)});
            i += 4;
            continue;
        }
        if (letter != 'y' && letter != 'm' && letter != 'd' && letter != 'h' && letter != 'n' &&
            letter != 's' && letter != 'z') {
            literal(c);
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && isLetter(format.at(i + run), letter))
            ++run;
        i += run;
        Kind kind = Kind::Literal;
        switch (letter) {
        // Any run length is accepted: "y" reads as "yy", and "yyy" or more than four as "yyyy".
        case 'y':
            kind = run <= 2 ? Kind::Year2 : Kind::Year4;
            break;
        case 'm':
            kind = run == 1   ? Kind::Month
                   : run == 2 ? Kind::Month2
                   : run == 3 ? Kind::MonthShort
                              : Kind::MonthLong;
            break;
        case 'd':
            kind = run == 1   ? Kind::Day
                   : run == 2 ? Kind::Day2
                   : run == 3 ? Kind::DayShort
                              : Kind::DayLong;
            break;
        case 'h':
            kind = run == 1 ? Kind::Hour : Kind::Hour2;
            break;
        case 'n':
            kind = run == 1 ? Kind::Minute : Kind::Minute2;
            break;
        case 's':
            kind = run == 1 ? Kind::Second : Kind::Second2;
            break;
        case 'z':
            kind = run < 3 ? Kind::Milli : Kind::Milli3;
            break;
        }
        tokens.append({kind, QString()});
    }
    // "m" and "mm" mean minutes right after an hour or right before seconds (literals between).
    Kind previous = Kind::Literal;
    // In "mm/dd/yyyy hh:mm" the first "mm" is followed by a day and stays a month, while the last
    // one follows an hour and becomes minutes. In "mm:ss" the seconds ahead decide it. Names of
    // months (three letters or more) are never changed.
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        Token& token = tokens[t];
        if (token.kind == Kind::Literal)
            continue;
        if (token.kind == Kind::Month || token.kind == Kind::Month2) {
            bool beforeSeconds = false;
            // Looks only as far as the next token that is not a literal; anything but seconds
            // there leaves the decision to the token before.
            for (qsizetype u = t + 1; u < tokens.size(); ++u) {
                if (tokens[u].kind == Kind::Literal)
                    continue;
                beforeSeconds = tokens[u].kind == Kind::Second || tokens[u].kind == Kind::Second2;
                break;
            }
            const bool afterHour = previous == Kind::Hour || previous == Kind::Hour2;
            if (afterHour || beforeSeconds)
                token.kind = token.kind == Kind::Month ? Kind::Minute : Kind::Minute2;
        }
        // Taken after the change above, so in "h:m:m" the second "m" follows minutes, not an hour,
        // and stays a month. A literal never gets here, which lets "previous" reach back across
        // the ":".
        previous = token.kind;
    }
    return tokens;
}

bool hasHalfDay(const QList<Token>& tokens) {
    for (const Token& t : tokens)
        if (t.kind == Kind::AmPm || t.kind == Kind::AP || t.kind == Kind::AmPmUp)
            return true;
    return false;
}

// Pads with zeros on the left but never cuts: a value wider than width is written in full.
QString padded(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// "am/pm" written as "AM/PM" gives "AM"; each half keeps the case of its own letters.
QString halfDayText(const Token& token, bool pm) {
    // "ampm" has no two halves to cut from the pattern, so it gives capitals however it was
    // written.
    if (token.kind == Kind::AmPmUp)
        return pm ? QStringLiteral("PM") : QStringLiteral("AM");
    if (token.kind == Kind::AP)
        return token.text.mid(pm ? 2 : 0, 1);
    // In "am/pm" the second half starts at 3, past the slash; in "a/p" above it starts at 2.
    return token.text.mid(pm ? 3 : 0, 2);
}

} // namespace

QString FormatDateTime(const QString& format, const QDateTime& value) {
    // An unset value stands for the zero date of the program's files.
    const QDateTime when = value.isValid() ? value : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    const QDate date = when.date();
    const QTime time = when.time();
    const QList<Token> tokens = tokenize(format);
    // One marker anywhere switches every hour in the pattern to twelve-hour form, even an hour
    // written before it.
    const bool twelveHour = hasHalfDay(tokens);
    int hour = time.hour();
    if (twelveHour) {
        // Midnight and noon both leave 0 and are shown as 12, while 13 becomes 1.
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    QString out;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Kind::Literal:
            out += t.text;
            break;
        case Kind::Year2:
            out += padded(date.year() % 100, 2);
            break;
        case Kind::Year4:
            out += padded(date.year(), 4);
            break;
        case Kind::Month:
            out += QString::number(date.month());
            break;
        case Kind::Month2:
            out += padded(date.month(), 2);
            break;
        case Kind::MonthShort:
            out += QString::fromLatin1(longMonths[date.month() - 1]).left(3);
            break;
        case Kind::MonthLong:
            out += QString::fromLatin1(longMonths[date.month() - 1]);
            break;
        case Kind::Day:
            out += QString::number(date.day());
            break;
        case Kind::Day2:
            out += padded(date.day(), 2);
            break;
        case Kind::DayShort:
            out += QString::fromLatin1(longDays[date.dayOfWeek() - 1]).left(3);
            break;
        case Kind::DayLong:
            out += QString::fromLatin1(longDays[date.dayOfWeek() - 1]);
            break;
        case Kind::Hour:
            out += QString::number(hour);
            break;
        case Kind::Hour2:
            out += padded(hour, 2);
            break;
        case Kind::Minute:
            out += QString::number(time.minute());
            break;
        case Kind::Minute2:
            out += padded(time.minute(), 2);
            break;
        case Kind::Second:
            out += QString::number(time.second());
            break;
        case Kind::Second2:
            out += padded(time.second(), 2);
            break;
        case Kind::Milli:
            out += QString::number(time.msec());
            break;
        case Kind::Milli3:
            out += padded(time.msec(), 3);
            break;
        case Kind::AmPm:
        case Kind::AP:
        case Kind::AmPmUp:
            // Uses the hour of the time itself, since the reduced "hour" can no longer tell
            // morning from afternoon.
            out += halfDayText(t, time.hour() >= 12);
            break;
        }
    }
    return out;
}

namespace {

// Reads between minDigits and maxDigits digits at pos.
bool readNumber(const QString& text, qsizetype& pos, int minDigits, int maxDigits, int& value) {
    // Takes as many digits as allowed and never gives any back. With the pattern "hnn" the text
    // "930" reads 93 as the hour and then fails, as one digit is left for the minutes. Digits of
    // other scripts end the number. On failure neither pos nor value changes.
    qsizetype end = pos;
    while (end < text.size() && end - pos < maxDigits && text.at(end).isDigit() &&
           text.at(end).unicode() < 128)
        ++end;
    if (end - pos < minDigits)
        return false;
    value = text.mid(pos, end - pos).toInt();
    pos = end;
    return true;
}

// Reads an English month or day name (whole or its first three letters); returns its index.
bool readName(const QString& text, qsizetype& pos, const char* const* names, int count, bool whole,
              int& index) {
    // The index counts from 0, and pos moves only on a match. With whole false, "March" matches as
    // "Mar" and leaves "ch" for the next token to deal with.
    for (int i = 0; i < count; ++i) {
        const QString name =
            whole ? QString::fromLatin1(names[i]) : QString::fromLatin1(names[i]).left(3);
        if (text.mid(pos, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            pos += name.size();
            return true;
        }
    }
    return false;
}

} // namespace

// Walks the tokens and the text side by side, each token taking its part from pos. The first
// mismatch, text left over at the end or an impossible date gives an invalid QDateTime, which
// FormatDateTime would show as the zero date, so callers must test isValid() first.
QDateTime parseDateTime(const QString& format, const QString& text) {
    const QList<Token> tokens = tokenize(format);
    // Parts the pattern lacks keep these values, the same zero date FormatDateTime uses, so a
    // pattern with only a time gives that time on 30 December 1899.
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, msec = 0;
    int halfDay = -1; // -1 none, 0 am, 1 pm
    int ignored = 0;
    qsizetype pos = 0;
    for (const Token& t : tokens) {
        bool ok = true;
        switch (t.kind) {
        case Kind::Literal:
            // Literals must match exactly, letter case and spaces included. Past the end of the
            // text mid() gives an empty string, so a text that is too short fails here.
            ok = text.mid(pos, t.text.size()) == t.text;
            pos += t.text.size();
            break;
        case Kind::Year2:
            ok = readNumber(text, pos, 2, 2, year);
            if (ok) {
                // The century that puts the year within 50 years of today.
                const int now = currentDate().year();
                // With 2024 as the current year, "74" gives 2074 and stays, while "75" gives 2075,
                // more than 50 years ahead, and becomes 1975. In 2060, "05" gives 2005 and moves
                // up to 2105.
                year += (now / 100) * 100;
                if (year > now + 50)
                    year -= 100;
                else if (year <= now - 50)
                    year += 100;
            }
            break;
        case Kind::Year4:
            ok = readNumber(text, pos, 4, 4, year);
            break;
        case Kind::Month:
            ok = readNumber(text, pos, 1, 2, month);
            break;
        case Kind::Month2:
            ok = readNumber(text, pos, 2, 2, month);
            break;
        case Kind::MonthShort:
        case Kind::MonthLong:
            ok = readName(text, pos, longMonths, 12, t.kind == Kind::MonthLong, month);
            // readName counts from 0 and QDate counts months from 1.
            ++month;
            break;
        case Kind::Day:
            ok = readNumber(text, pos, 1, 2, day);
            break;
        case Kind::Day2:
            ok = readNumber(text, pos, 2, 2, day);
            break;
        case Kind::DayShort:
        case Kind::DayLong:
            // The weekday has to be a real name but is not checked against the date.
            ok = readName(text, pos, longDays, 7, t.kind == Kind::DayLong, ignored);
            break;
        case Kind::Hour:
            ok = readNumber(text, pos, 1, 2, hour);
            break;
        case Kind::Hour2:
            ok = readNumber(text, pos, 2, 2, hour);
            break;
        case Kind::Minute:
            ok = readNumber(text, pos, 1, 2, minute);
            break;
        case Kind::Minute2:
            ok = readNumber(text, pos, 2, 2, minute);
            break;
        case Kind::Second:
            ok = readNumber(text, pos, 1, 2, second);
            break;
        case Kind::Second2:
            ok = readNumber(text, pos, 2, 2, second);
            break;
        case Kind::Milli:
            // The digits are a count of milliseconds, not a decimal fraction: "5" is 5 ms, which
            // matches how FormatDateTime writes it.
            ok = readNumber(text, pos, 1, 3, msec);
            break;
        case Kind::Milli3:
            ok = readNumber(text, pos, 3, 3, msec);
            break;
        case Kind::AmPm:
        case Kind::AP:
        case Kind::AmPmUp: {
            // The two halves come from the pattern, but the text may have them in either case.
            const QString am = halfDayText(t, false);
            const QString pm = halfDayText(t, true);
            if (text.mid(pos, am.size()).compare(am, Qt::CaseInsensitive) == 0) {
                halfDay = 0;
                pos += am.size();
            } else if (text.mid(pos, pm.size()).compare(pm, Qt::CaseInsensitive) == 0) {
                halfDay = 1;
                pos += pm.size();
            } else {
                ok = false;
            }
            break;
        }
        }
        if (!ok)
            return {};
    }
    if (pos != text.size())
        return {};
    // Done after the loop because the marker may come before or after the hour. 12 am becomes 0,
    // 12 pm stays 12 and 1 pm becomes 13. A pattern with a marker but no hour leaves hour at 0 and
    // is refused.
    if (halfDay >= 0) {
        if (hour < 1 || hour > 12)
            return {};
        hour = hour % 12 + (halfDay == 1 ? 12 : 0);
    }
    // The number readers check only the digits, so values such as month 13, 30 February or minute
    // 75 are caught here.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}
