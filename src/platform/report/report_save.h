// The report outputs as the program's windows use them: what the user needs to know (a failure,
// or JPEG pages written one per file) is told in a message box.
#pragma once

#include "platform/report/jpeg_export.h"
#include "platform/report/report_model.h"

// Writes the PDF file; false (after an error message) when it could not be written.
bool saveReportAsPdf(const PreparedReport& report, const QString& path,
                     const PageProgress& progress = {});

// Writes the JPEG files; a change to one file per page is told with an information message, a
// failure with an error message. The files written are in the result.
JpegResult saveReportAsJpeg(const PreparedReport& report, const QString& path,
                            const JpegOptions& options, const PageProgress& progress = {});
