// PDF output of prepared pages: Qt's PDF writer draws them (texts as text, pictures as JPEG,
// links as link annotations, no encryption), and a small post-pass adds the author and subject
// that Qt's writer cannot set.
#pragma once

#include "platform/report/report_model.h"

#include <QByteArray>
#include <QString>

struct PdfDocumentInfo {
    QString title, author, subject, creator;
};

// The PDF bytes of the pages (one page each, at each page's own paper size and orientation).
QByteArray renderPdf(const QVector<DisplayPage>& pages, const PdfDocumentInfo& info,
                     const PageProgress& progress = {});

// Appends an incremental update to a PDF whose trailer names its document information: a new
// information dictionary with every field of info (and the producer and creation date). False
// when the file's trailer cannot be read; pdf is then unchanged.
bool addPdfDocumentInfo(QByteArray& pdf, const PdfDocumentInfo& info);

// Gives a PDF file that another writer made (a printer printing to a file) the document
// information of info, as addPdfDocumentInfo does, and writes it back through the atomic writer.
bool addPdfDocumentInfoToFile(const QString& path, const PdfDocumentInfo& info,
                              QString* error = nullptr);

// Writes the report to a PDF file (path in stored or native form) through the atomic writer; on
// failure the previous file stays as it was and error says why.
bool writeReportPdf(const PreparedReport& report, const QString& path, QString* error = nullptr,
                    const PageProgress& progress = {});
