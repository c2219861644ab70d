// The text of a PDF file as pdftotext reads it: empty when the tool is missing or fails.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString pdfText(const QString& pdf, QStringList options = {"-enc", "UTF-8"}) {
    QProcess process;
    options << pdf << "-";
    process.start("pdftotext", options);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
