// The texts the certificate page's fill buttons and its PDF form button make from the client
// details and the company settings.
#pragma once

#include <QString>
#include <QStringList>

// The three parts joined by blanks, trimmed.
QString joinedAddress(const QString& part1, const QString& part2, const QString& part3);
// "Name (Contact)", or the name alone without a contact person.
QString contactNameLine(const QString& name, const QString& contact);
// Phone, two blanks, mobile, two blanks, e-mail; empty parts keep their blanks.
QString phoneAndEmail(const QString& phone, const QString& mobile, const QString& email);
// The seven lines of the PDF form data, each followed by a tab, as one text.
QString pdfFillText(const QString& contactPerson, const QString& companyName,
                    const QString& address1, const QString& address2, const QString& address3);
