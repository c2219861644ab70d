// Printer output of prepared pages, each on its own paper size and orientation.
#pragma once

#include "platform/report/pdf_export.h"
#include "platform/report/report_model.h"

class QPrinter;

// Asks for the printer with the print dialog, then prints; false when the dialog was cancelled
// or printing failed (error says why, empty when cancelled). Without a printer given, the
// system's default printer is offered.
bool printReport(const PreparedReport& report, const QString& caption = QString(),
                 QString* error = nullptr, QPrinter* printer = nullptr,
                 const PageProgress& progress = {});

// A printer that printed to a PDF file ("Print to File (PDF)"): the file gets the document
// information of info, naming the program as its creator and producer. True when there is
// nothing to do.
bool stampPrintedPdf(const QPrinter& printer, const PdfDocumentInfo& info,
                     QString* error = nullptr);

// Prints the pages (within the printer's page range, when one is chosen) on printer.
bool printPages(QPrinter& printer, const QVector<DisplayPage>& pages, QString* error = nullptr,
                const PageProgress& progress = {});
