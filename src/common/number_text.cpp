// Numbers as text and back, independent of the locale.
#include "common/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// A value given by its significant digits (no trailing zeros) and decimal exponent, written as
// printf's "%.15G" writes it in the program's form: fixed from 1E-4 up to below 1E15, else the
// exponent form with "E" and the exponent's digits alone ("1E20", "1.5E-5"). Written at out,
// which has room for NumberCharsLimit; returns the count written.
int generalText(bool negative, std::string_view digits, int exponent, char* out) {
    char* p = out;
    if (negative)
        *p++ = '-';
    const int count = int(digits.size());
    if (exponent < -4 || exponent >= 15) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            p = std::copy(digits.begin() + 1, digits.end(), p);
        }
        *p++ = 'E';
        p = std::to_chars(p, out + NumberCharsLimit, exponent).ptr;
    } else if (exponent < 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -exponent - 1, '0');
        p = std::copy(digits.begin(), digits.end(), p);
    } else {
        for (int i = 0; i <= exponent; ++i)
            *p++ = i < count ? digits[size_t(i)] : '0';
        if (count > exponent + 1) {
            *p++ = '.';
            p = std::copy(digits.begin() + exponent + 1, digits.end(), p);
        }
    }
    return int(p - out);
}

int copied(std::string_view text, char* out) {
    std::copy(text.begin(), text.end(), out);
    return int(text.size());
}

// The digits and exponent of to_chars' scientific form ("-1.2345e+06"), trailing zeros dropped.
struct Scientific {
    bool negative = false;
    char digits[32] = {};
    int count = 0;
    int exponent = 0;
};

Scientific scientific(const char* begin, const char* end) {
    Scientific s;
    const char* p = begin;
    if (*p == '-') {
        s.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.' && s.count < int(sizeof s.digits))
            s.digits[s.count++] = *p;
    while (s.count > 1 && s.digits[s.count - 1] == '0')
        --s.count;
    if (p != end) {
        ++p;
        if (p != end && *p == '+')
            ++p;
        std::from_chars(p, end, s.exponent);
    }
    return s;
}

} // namespace

QString FloatToStr(double value) {
    char text[NumberCharsLimit];
    return QString::fromLatin1(text, FloatToChars(value, text));
}

int FloatToChars(double value, char* out) {
    if (std::isnan(value))
        return copied("NAN", out);
    if (std::isinf(value))
        return copied(value < 0 ? "-INF" : "INF", out);
    if (value == 0)
        return copied("0", out);
    // A value of at most four decimals (lengths, quantities, money as read from a file) is the
    // double nearest to n / 10^4 for a whole n below 2^53. When n has at most fifteen digits
    // without its trailing zeros, those are the digits of "%.15G": the value lies within half a
    // unit in its last place of n / 10^4, far inside half a unit of the fifteenth digit. They
    // are found without the general conversion (a project save writes two values for every
    // line end).
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * 1e4;
    if (magnitude >= 1e-4 && scaled < 9007199254740992.0 && std::nearbyint(scaled) == scaled &&
        scaled / 1e4 == magnitude) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, quint64(scaled)).ptr;
        const int count = int(end - digits);
        int kept = count;
        while (kept > 1 && digits[kept - 1] == '0')
            --kept;
        if (kept <= 15)
            return generalText(value < 0, std::string_view(digits, size_t(kept)), count - 1 - 4,
                               out);
    }
    // The value rounded to 15 significant digits, as "%.15G" (to_chars ignores the locale). The
    // shortest digits that read back as a normal value lie within half a unit in its last place,
    // far inside half a unit of the fifteenth digit: when there are fifteen or fewer they are the
    // rounded digits, and they are much cheaper to find (a project save writes two values for
    // every line end).
    char buffer[64];
    Scientific s;
    bool rounded = false;
    if (std::isnormal(value)) {
        const auto r =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        s = scientific(buffer, r.ptr);
        rounded = s.count <= 15;
    }
    if (!rounded) {
        const auto r =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
        s = scientific(buffer, r.ptr);
    }
    return generalText(s.negative, std::string_view(s.digits, size_t(s.count)), s.exponent, out);
}

QString CurrToStr(Currency value) {
    char text[NumberCharsLimit];
    return QString::fromLatin1(text, CurrToChars(value, text));
}

int CurrToChars(Currency value, char* out) {
    const qint64 units = value.units();
    // Work on the magnitude as unsigned so the most negative value has one too. Built backwards
    // in a buffer: exports write this for every money value of every row.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    quint64 fraction = magnitude % 10000;
    int digits = 4;
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    if (digits > 0) {
        for (int i = 0; i < digits; ++i, fraction /= 10)
            *--p = char('0' + fraction % 10);
        *--p = '.';
    }
    quint64 whole = magnitude / 10000;
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (units < 0)
        *--p = '-';
    return copied(std::string_view(p, size_t(end - p)), out);
}

QString formatMoney(Currency value) {
    const qint64 cents = RoundTo(value, 2).units() / 100;
    const quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    QString whole = QString::number(magnitude / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    const QString text =
        QStringLiteral("$%1.%2").arg(whole).arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + text : text;
}

namespace {

// Decimal number syntax: sign, digits with at most one point, optional exponent; ASCII digits
// only. Read by hand: every number of a project file passes here.
bool isDecimalText(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto digitAt = [&](qsizetype at) {
        return at < n && text[at] >= u'0' && text[at] <= u'9';
    };
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    for (; digitAt(i); ++i)
        ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        for (; digitAt(i); ++i)
            ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (!digitAt(i))
            return false;
        while (digitAt(i))
            ++i;
    }
    return i == n;
}

// Text of decimal syntax to units of 1/10000 straight from the digits, so "0.00005" is an exact
// tie (rounded to even).
bool decimalTextToUnits(QStringView text, qint64& units) {
    bool negative = false;
    std::string digits;
    int pointExponent = 0; // value = digits * 10^pointExponent
    bool afterPoint = false;
    qsizetype i = 0;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        i = 1;
    }
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'.') {
            afterPoint = true;
        } else if (c >= u'0' && c <= u'9') {
            digits += char(c.unicode());
            if (afterPoint)
                --pointExponent;
        } else {
            break;
        }
    }
    if (i < text.size()) { // exponent
        bool ok = false;
        const int e = text.mid(i + 1).toInt(&ok);
        if (!ok || e > 100 || e < -100)
            return false;
        pointExponent += e;
    }
    const size_t firstNonZero = digits.find_first_not_of('0');
    digits.erase(0, std::min(firstNonZero, digits.size() - 1));
    // Shift to units: digits * 10^(pointExponent + 4).
    const int shift = pointExponent + 4;
    std::string whole = digits;
    std::string dropped;
    if (shift >= 0) {
        if (digits != "0")
            whole.append(size_t(shift), '0');
    } else if (size_t(-shift) >= digits.size()) {
        dropped.assign(size_t(-shift) - digits.size(), '0');
        dropped += digits;
        whole.assign(1, '0'); // not a literal: GCC 12 warns wrongly of overlap there
    } else {
        whole = digits.substr(0, digits.size() - size_t(-shift));
        dropped = digits.substr(digits.size() - size_t(-shift));
    }
    if (whole.empty() || whole.size() > 19)
        return false;
    quint64 magnitude = 0;
    for (const char c : whole) // 19 digits at most: within 64 bits
        magnitude = magnitude * 10 + quint64(c - '0');
    if (!dropped.empty()) {
        const char first = dropped[0];
        const bool restZero = dropped.find_first_not_of('0', 1) == std::string::npos;
        if (first > '5' || (first == '5' && (!restZero || magnitude % 2 != 0)))
            ++magnitude;
    }
    const quint64 limit = negative ? quint64(9223372036854775807) + 1 : 9223372036854775807;
    if (magnitude > limit)
        return false;
    units = negative ? qint64(quint64(0) - magnitude) : qint64(magnitude);
    return true;
}

// Text of decimal syntax to the nearest double, as QString::toDouble reads it: from_chars for
// what it reads plainly, Qt's reader for the rest (overflow, underflow, the tiniest values).
bool decimalTextToDouble(QStringView text, double& value) {
    char buffer[64];
    const qsizetype skip = text.startsWith(u'+') ? 1 : 0;
    const qsizetype n = text.size() - skip;
    if (n > 0 && n < qsizetype(sizeof buffer)) {
        for (qsizetype i = 0; i < n; ++i)
            buffer[i] = char(text[i + skip].unicode());
        double parsed = 0;
        const auto [end, error] = std::from_chars(buffer, buffer + n, parsed);
        if (error == std::errc() && end == buffer + n && std::isfinite(parsed) &&
            (parsed == 0 || std::fabs(parsed) >= 1e-300)) {
            value = parsed;
            return true;
        }
    }
    bool ok = false;
    const double parsed = text.toDouble(&ok); // C locale, whatever the user's locale
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

bool TryStrToInt(const QString& text, int& value) {
    bool ok = false;
    const QString trimmed = text.trimmed();
    const int parsed = trimmed.toInt(&ok, 10);
    if (!ok)
        return false;
    value = parsed;
    return true;
}

bool TryStrToFloat(const QString& text, double& value) {
    return TryStrToFloat(QStringView(text), value);
}

bool TryStrToFloat(QStringView text, double& value) {
    const QStringView trimmed = text.trimmed();
    return isDecimalText(trimmed) && decimalTextToDouble(trimmed, value);
}

bool TryStrToCurr(const QString& text, Currency& value) {
    return TryStrToCurr(QStringView(text), value);
}

bool TryStrToCurr(QStringView text, Currency& value) {
    const QStringView trimmed = text.trimmed();
    qint64 units = 0;
    if (!isDecimalText(trimmed) || !decimalTextToUnits(trimmed, units))
        return false;
    value = Currency::fromUnits(units);
    return true;
}

bool TryStrToJobAmount(QStringView text, Currency& value) {
    Currency read;
    if (!TryStrToCurr(text, read))
        return false;
    value = heldToJobLimit(read);
    return true;
}

bool parseMoneyText(const QString& text, Currency& value) {
    QString clean = text.trimmed();
    clean.remove(QLatin1Char(','));
    const qsizetype sign = clean.indexOf(QLatin1Char('$'));
    // The sign stands first, or right after a minus: "$-5" and "5$" are not money.
    if (sign > 0 && !(sign == 1 && clean.startsWith(QLatin1Char('-'))))
        return false;
    if (sign >= 0)
        clean.remove(sign, 1);
    // A blank between the sign and the digits is kept apart from a blank inside the number.
    if (clean.startsWith(QLatin1Char('-')))
        clean = QLatin1Char('-') + clean.mid(1).trimmed();
    else
        clean = clean.trimmed();
    return TryStrToCurr(clean, value);
}

int StrToIntDef(const QString& text, int fallback) {
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

double StrToFloatDef(const QString& text, double fallback) {
    double value = 0;
    return TryStrToFloat(text, value) ? value : fallback;
}
