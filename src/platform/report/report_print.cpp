/*
 * Prints prepared pages through one QPainter, changing the paper between pages where sizes differ.
 * printReport sets up the printer, shows the dialog, calls printPages and then stampPrintedPdf;
 * the page range travels between these steps in the printer itself. A failed step ends the job
 * with false.
 */
#include "platform/report/report_print.h"

#include "common/paths.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/report_painter.h"

#include <QPainter>
#include <QPrinter>

bool printPages(QPrinter& printer, const QVector<DisplayPage>& pages, QString* error,
                const PageProgress& progress) {
    int from = 1, to = int(pages.size());
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // Page numbers count from 1. The range is cut to the pages there are: 8 to 12 of 10 pages
        // prints 8 to 10, while 12 to 14 leaves from above to and is refused below.
        from = qMax(1, printer.fromPage());
        to = qMin(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (pages.isEmpty() || from > to) {
        if (error)
            *error = QStringLiteral("There are no pages to print");
        return false;
    }
    // With no printer installed Qt falls back to a PDF file, which needs a name.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        if (error)
            *error = QStringLiteral("No printer is available");
        return false;
    }
    printer.setFullPage(true);
    // The layout must be set before the painter begins, and for later pages before newPage,
    // because it applies to the page started next.
    printer.setPageLayout(pageLayoutFor(pages[from - 1].size));
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("The printer could not be started");
        return false;
    }
    const double dpi = printer.resolution();
    for (int n = from; n <= to; ++n) {
        if (n > from) {
            printer.setPageLayout(pageLayoutFor(pages[n - 1].size));
            if (!printer.newPage()) {
                if (error)
                    *error = QStringLiteral("The printer stopped at page %1").arg(n);
                painter.end();
                return false;
            }
        }
        paintDisplayPage(painter, pages[n - 1], dpi);
        // Progress counts within the range: for pages 8 to 10, page 9 reports 2 of 3.
        if (progress)
            progress(n - from + 1, to - from + 1);
    }
    return painter.end();
}

bool printReport(const PreparedReport& report, const QString& caption, QString* error,
                 QPrinter* given, const PageProgress& progress) {
    // Cleared first, so that a cancelled dialog returns false with an empty error.
    if (error)
        error->clear();
    QPrinter own(QPrinter::HighResolution);
    QPrinter& printer = given ? *given : own;
    printer.setDocName(report.title);
    printer.setFromTo(1, int(report.pages.size()));
    printer.setPrintRange(QPrinter::AllPages);
    if (!Dialogs::choosePrinter(FileDialogKind::Print, printer, caption))
        return false;
    if (!printPages(printer, report.pages, error, progress))
        return false;
    // Comes after printPages, whose painter.end() has finished the file that is now to be changed.
    return stampPrintedPdf(printer, {report.title, report.author, report.subject, report.creator},
                           error);
}

bool stampPrintedPdf(const QPrinter& printer, const PdfDocumentInfo& info, QString* error) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return true;
    return addPdfDocumentInfoToFile(storedPath(printer.outputFileName()), info, error);
}
