// Numbers as text and back, independent of the locale.
#include "common/number_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// A value given by its significant digits (no trailing zeros) and decimal exponent, written as
// printf's "%.15G" writes it in the program's form: fixed from 1E-4 up to below 1E15, else the
// exponent form with "E" and the exponent's digits alone ("1E20", "1.5E-5").
QString generalText(bool negative, std::string_view digits, int exponent) {
    char out[64];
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
        p = std::to_chars(p, out + sizeof out, exponent).ptr;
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
    return QString::fromLatin1(out, qsizetype(p - out));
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
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");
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
    return generalText(s.negative, std::string_view(s.digits, size_t(s.count)), s.exponent);
}

QString CurrToStr(Currency value) {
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
    return QString::fromLatin1(p, qsizetype(end - p));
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

// Decimal number syntax: sign, digits with at most one point, optional exponent.
bool isDecimalText(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return pattern.match(text).hasMatch();
}

// Text to units of 1/10000 straight from the digits, so "0.00005" is an exact tie.
bool decimalTextToUnits(const QString& text, qint64& units) {
    bool negative = false;
    QString digits;
    int pointExponent = 0; // value = digits * 10^pointExponent
    bool afterPoint = false;
    qsizetype i = 0;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.startsWith(QLatin1Char('-'));
        i = 1;
    }
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c.isDigit()) {
            digits += c;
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
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // Shift to units: digits * 10^(pointExponent + 4).
    const int shift = pointExponent + 4;
    QString whole = digits;
    QString dropped;
    if (shift >= 0) {
        if (digits != QLatin1String("0"))
            whole += QString(shift, QLatin1Char('0'));
    } else if (-shift >= digits.size()) {
        dropped = QString(-shift - digits.size(), QLatin1Char('0')) + digits;
        whole = QStringLiteral("0");
    } else {
        whole = digits.left(digits.size() + shift);
        dropped = digits.mid(digits.size() + shift);
    }
    if (whole.size() > 19)
        return false;
    bool ok = false;
    quint64 magnitude = whole.toULongLong(&ok);
    if (!ok)
        return false;
    if (!dropped.isEmpty()) {
        const QChar first = dropped.at(0);
        const bool restZero = dropped.mid(1).count(QLatin1Char('0')) == dropped.size() - 1;
        if (first > QLatin1Char('5') ||
            (first == QLatin1Char('5') && (!restZero || magnitude % 2 != 0)))
            ++magnitude;
    }
    const quint64 limit = negative ? quint64(9223372036854775807) + 1 : 9223372036854775807;
    if (magnitude > limit)
        return false;
    units = negative ? qint64(quint64(0) - magnitude) : qint64(magnitude);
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
    const QString trimmed = text.trimmed();
    if (!isDecimalText(trimmed))
        return false;
    bool ok = false;
    const double parsed = trimmed.toDouble(&ok); // C locale, whatever the user's locale
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool TryStrToCurr(const QString& text, Currency& value) {
    const QString trimmed = text.trimmed();
    qint64 units = 0;
    if (!isDecimalText(trimmed) || !decimalTextToUnits(trimmed, units))
        return false;
    value = Currency::fromUnits(units);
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
