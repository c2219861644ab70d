// Support for the PDF extraction tests: PDF files made on the spot and the PDF-to-image program
// of this build.
#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Writes a PDF of the given page sizes in millimetres (portrait when higher than wide); each page
// carries its number in large digits. False when it cannot be written.
bool writeTestPdf(const QString& path, const QList<QSizeF>& pagesMm);
// The same PDF encrypted with qpdf (user password given, key length 256 or 128 bits); false when
// qpdf is missing or fails.
bool encryptWithQpdf(const QString& in, const QString& out, const QString& password,
                     int bits = 256);
bool qpdfAvailable();

// The PDF-to-image program built beside the tests (program/KRX/KRX), native path.
QString builtKrxProgram();
