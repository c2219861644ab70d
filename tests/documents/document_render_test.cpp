// Renders every page of the fixture project to PDF and JPEG, as the export writes them. With
// QV_DOCUMENT_RENDER_DIR set the files stay in that folder to be looked at.
#include "document_project.h"

#include "platform/report/jpeg_export.h"
#include "platform/report/pdf_export.h"
#include "support/pdf_text.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lays out a fixture project's report three ways and writes each layout out twice. outputFolder
// picks where the files go: the folder named in the environment, made if missing, or else a
// temporary one that is deleted with the test. One prepared report feeds both writers, so the PDF
// and the JPEGs come from the same pages. The PDF is then read back as text.
QString outputFolder(const QTemporaryDir& fallback) {
    const QString asked = qEnvironmentVariable("QV_DOCUMENT_RENDER_DIR");
    if (asked.isEmpty())
        return fallback.path();
    QDir().mkpath(asked);
    return asked;
}

TEST(DocumentRender, EveryPageToPdfAndJpeg) {
    QTemporaryDir work, fallback;
    const QString out = outputFolder(fallback);
    DocumentProject project(work.path(), 3, 80);
    struct Case {
        const char* file;
        const char* sections;
        bool classic, a3;
    } cases[] = {
        {"all-sections", "TLINSMPCA", false, false},
        {"classic-plans", "P", true, false},
        {"a3-plans", "P", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto report = project.report(c.sections, c.classic, c.a3);
        const PreparedReport prepared = report->prepare();
        EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join("; ").toStdString();
        const QString pdf = out + "/" + c.file + ".pdf";
        ASSERT_TRUE(writeReportPdf(prepared, pdf));
        // With true each page becomes a file of its own, which is why the number of files must
        // equal the number of pages below.
        const JpegResult jpeg =
            writeReportJpeg(prepared.pages, out + "/" + c.file + ".jpg", {100, true, 90});
        ASSERT_TRUE(jpeg.ok) << jpeg.error.toStdString();
        EXPECT_EQ(jpeg.files.size(), prepared.pages.size());
        // The wording looked for below is expected only with all nine sections; the two plan-only
        // cases end here.
        if (QString(c.sections) != "TLINSMPCA")
            continue;
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        const QString text = pdfText(pdf);
        EXPECT_TRUE(
            text.contains(QString::fromUtf8("CUSTOMER COPY \u2013 THIS IS AN IMPORTANT DOCUMENT")));
        EXPECT_TRUE(text.contains("Bright Sparks Electrical Ltd"));
        EXPECT_TRUE(text.contains("Terms and Conditions Acceptance"));
    }
}

} // namespace
