// Numbers and dates as text, never following the locale: a point as decimal separator, English
// month names, and the program's fixed formats.
#pragma once

#include "common/currency.h"

#include <QDateTime>
#include <QString>

// General float text with 15 significant digits and no trailing zeros: 2.75 -> "2.75",
// 1E-5 -> "1E-5", 1250 -> "1250".
QString FloatToStr(double value);

// Shortest currency text: 12.5 -> "12.5", 1250 -> "1250", 0.0125 -> "0.0125".
QString CurrToStr(Currency value);

// The same texts as Latin-1 characters written at out, which has room for NumberCharsLimit;
// the count written is returned. For writers that put many numbers into one text.
constexpr int NumberCharsLimit = 64;
int FloatToChars(double value, char* out);
int CurrToChars(Currency value, char* out);

// Money for users: "$1,305.00" (thousands commas, two decimals; "-$5.00" when negative).
QString formatMoney(Currency value);
// Money as users type it or see it shown: blanks around, thousands commas and one "$" (also after
// a leading minus, as formatMoney writes it) are allowed: "1,250" -> 1250, "$1,250.50" -> 1250.5,
// "-$5.00" -> -5. False for anything else (an empty text included).
bool parseMoneyText(const QString& text, Currency& value);

// Whole and decimal numbers from text (blanks around allowed, point as separator).
bool TryStrToInt(const QString& text, int& value);
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToCurr(const QString& text, Currency& value);
// The same over a view, for readers that hold their fields where they stand.
bool TryStrToFloat(QStringView text, double& value);
bool TryStrToCurr(QStringView text, Currency& value);
// An amount read from a file: as TryStrToCurr reads it, then held to JobAmountLimit either way.
bool TryStrToJobAmount(QStringView text, Currency& value);
int StrToIntDef(const QString& text, int fallback);
double StrToFloatDef(const QString& text, double fallback);

// Formats with the pattern letters of the program's formats: yyyy yy mmmm mmm mm m dd d hh h nn n
// ss s zzz am/pm, where mm after hh (or before ss) means minutes; any other character is copied.
// Example: "yyyy-mm-dd hh-mm-ss".
QString FormatDateTime(const QString& format, const QDateTime& value);

// Parses text written by FormatDateTime with the same pattern; invalid QDateTime on failure.
QDateTime parseDateTime(const QString& format, const QString& text);
