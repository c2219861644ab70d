/*
 * Turns costing amounts into text, finds names in a list and orders category names, all without
 * state. The three column texts build on each other: the longer forms append a quantity in
 * brackets to the plain amount, which comes from the two-decimal text.
 */
#include "costing/costing_text.h"

#include "common/number_text.h"

#include <QStringList>

bool rangeNameIn(const QString& list, const QString& name) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return false;
    const QStringList names = list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return names.contains(wanted);
}

namespace {

// Primary weight of a character: its class, then its case-folded code.
int charClass(QChar c) {
    if (c == QLatin1Char(' '))
        return 0;
    if (c == QLatin1Char('_'))
        return 1;
    if (c.isDigit())
        return 3;
    if (c.isLetter())
        return 4;
    return 2;
}

} // namespace

int compareDisplayText(const QString& a, const QString& b) {
    const int n = int(qMin(a.size(), b.size()));
    // The first position that differs in class or folded code decides: "_x" (class 1) comes before
    // "5x" (3), and that before "ax" (4). If none differs, the shorter text comes first.
    for (int i = 0; i < n; ++i) {
        const QChar ca = a.at(i), cb = b.at(i);
        if (ca == cb) // the same class and fold: texts that sort together share long beginnings
            continue;
        const int ka = charClass(ca), kb = charClass(cb);
        if (ka != kb)
            return ka < kb ? -1 : 1;
        const ushort fa = ca.toCaseFolded().unicode(), fb = cb.toCaseFolded().unicode();
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b); // same letters: case decides, so the order is total
}

QString twoDecimalText(Currency value) {
    // Works in whole numbers: 12.5 is 125000 units, so 1250 cents, split into 12 and 50.
    const qint64 cents = RoundTo(value, 2).units() / 100;
    const qint64 whole = cents / 100;
    const qint64 part = cents % 100;
    QString text = QString::number(qAbs(whole)) + QLatin1Char('.') +
                   QString::number(qAbs(part)).rightJustified(2, QLatin1Char('0'));
    // The sign comes from cents because whole loses it for small amounts: -0.05 has a whole of 0.
    return cents < 0 ? QLatin1Char('-') + text : text;
}

QString planColumnText(Currency total) {
    return QLatin1Char('$') + twoDecimalText(total);
}

QString planColumnText(Currency total, double quantity) {
    return planColumnText(total) + QStringLiteral(" (") + FloatToStr(quantity) + QLatin1Char(')');
}

QString planColumnText(Currency total, double quantity, const QString& unit) {
    return planColumnText(total) + QStringLiteral(" (") + FloatToStr(quantity) + QLatin1Char(' ') +
           unit + QLatin1Char(')');
}
