/*
 * Joins client and company texts into single strings with fixed separators, leaving the parts
 * themselves unchecked.
 */
#include "costing/certificate_fill.h"

QString joinedAddress(const QString& part1, const QString& part2, const QString& part3) {
    // Only the outer ends are trimmed: an empty middle part leaves two blanks between the first
    // and the third, while an empty first or last part leaves none.
    return (part1 + QLatin1Char(' ') + part2 + QLatin1Char(' ') + part3).trimmed();
}

QString contactNameLine(const QString& name, const QString& contact) {
    return contact.isEmpty() ? name : name + QStringLiteral(" (") + contact + QLatin1Char(')');
}

QString phoneAndEmail(const QString& phone, const QString& mobile, const QString& email) {
    return phone + QStringLiteral("  ") + mobile + QStringLiteral("  ") + email;
}

QString pdfFillText(const QString& contactPerson, const QString& companyName,
                    const QString& address1, const QString& address2, const QString& address3) {
    const QStringList lines = {contactPerson,
                               QStringLiteral("Building Consent"),
                               companyName,
                               QStringLiteral("Sparky Rego"),
                               QStringLiteral("Performance Standard Text"),
                               QStringLiteral("Legal Description"),
                               address1 + QLatin1Char(',') + address2 + QLatin1Char(',') +
                                   address3};
    QString text;
    // An empty value still adds its tab, so the values after it keep their position in the text.
    for (const QString& line : lines)
        text += line + QLatin1Char('\t');
    return text;
}
