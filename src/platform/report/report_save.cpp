/*
 * Runs the PDF or JPEG writer and shows its outcome in message boxes, then returns that outcome so
 * the caller can act on it too. A PDF that was written is not announced.
 */
#include "platform/report/report_save.h"

#include "common/paths.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/pdf_export.h"

bool saveReportAsPdf(const PreparedReport& report, const QString& path,
                     const PageProgress& progress) {
    QString error;
    if (writeReportPdf(report, path, &error, progress))
        return true;
    Dialogs::message(MsgKind::Error,
                     QStringLiteral("The PDF file could not be written:\n\n%1\n\n%2")
                         .arg(nativePath(path), error));
    return false;
}

JpegResult saveReportAsJpeg(const PreparedReport& report, const QString& path,
                            const JpegOptions& options, const PageProgress& progress) {
    const JpegResult result = writeReportJpeg(report.pages, path, options, progress);
    // The notice does not depend on ok: a failed export that also has a notice shows two boxes,
    // the information first.
    if (!result.notice.isEmpty())
        Dialogs::message(MsgKind::Information, result.notice);
    if (!result.ok)
        Dialogs::message(MsgKind::Error,
                         QStringLiteral("The JPEG file could not be written:\n\n%1\n\n%2")
                             .arg(nativePath(path), result.error));
    return result;
}
