// The outputs: PDF (page sizes, text, links, document information), JPEG and the printer.
#include "report_fixture.h"

#include "common/text_file.h"
#include "platform/dialogs/dialogs.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file. Comparisons with bytes
// known to be non-empty therefore also fail when the file is missing.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Page    2 size:  842 x 595 pts (A4)" lines of pdfinfo for every page.
QStringList pageSizes(const QString& pdf) {
    // The page range makes pdfinfo print one size line per page, and 99 is just a bound well above
    // the page counts used here.
    const QString info = runTool("pdfinfo", {"-f", "1", "-l", "99", pdf});
    QStringList sizes;
    // The page number is required and the trailing paper name is dropped, so the line above is
    // captured as "842 x 595". Order and orientation stay comparable.
    const QRegularExpression re(R"(Page\s+\d+ size:\s+([\d.]+ x [\d.]+) pts)");
    auto it = re.globalMatch(info);
    while (it.hasNext())
        sizes << it.next().captured(1);
    return sizes;
}

// The resolution a JFIF header records (dots per inch), or 0.
int jfifDpi(const QByteArray& jpeg) {
    // The explicit length 5 keeps the terminating zero in the comparison. Byte 13 is the JFIF
    // density unit, where 1 means dots per inch; with another unit the numbers would not be a
    // resolution, so the result is 0.
    if (jpeg.size() < 18 || jpeg.mid(6, 5) != QByteArray("JFIF\0", 5) || jpeg[13] != 1)
        return 0;
    // The horizontal density is stored high byte first: 600 is 0x02 0x58, giving 512 + 88. Without
    // the uchar casts a byte such as 0xC8 (200) could be sign-extended to a negative number.
    return (uchar(jpeg[14]) << 8) | uchar(jpeg[15]);
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder that is
// removed afterwards. That is why tests can reuse names such as Demo.JPG and Tall.jpg.
class ReportOutputTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(ReportOutputTest, DemoReportAsPdf) {
    auto demo = makeDemoReport();
    const PreparedReport prepared = demo->report.prepare();
    const QString pdf = path("Demo.PDF");
    QString error;
    ASSERT_TRUE(writeReportPdf(prepared, pdf, &error)) << error.toStdString();

    // Sizes are in points: 210 mm / 25.4 * 72 is 595 and 297 mm is 842. The third page swaps them
    // because it is landscape.
    EXPECT_EQ(pageSizes(pdf), QStringList({"595 x 842", "595 x 842", "842 x 595"}));

    const QString info = runTool("pdfinfo", {pdf});
    // The newline closes the pattern, so a value with anything appended to it would not match.
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Demo Author\n")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Subject:\\s+Demo Subject\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Demo Quote\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Quorvantide\n")));
    // The program is the producer too, in the information and in the metadata.
    EXPECT_TRUE(info.contains(QRegularExpression("Producer:\\s+Quorvantide\n")));
    // The -meta option prints the XMP metadata, which is stored apart from the information
    // dictionary, so both places have to carry the same producer.
    const QString meta = runTool("pdfinfo", {"-meta", pdf});
    EXPECT_TRUE(meta.contains("<pdf:Producer>Quorvantide</pdf:Producer>")) << meta.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Encrypted:\\s+no")));
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\n")));

    // The final "-" sends the text to standard output, and -layout keeps words of one row together
    // on one line.
    const QString text = runTool("pdftotext", {"-enc", "UTF-8", "-layout", pdf, "-"});
    for (const char* expected :
         {"Bright Sparks Electrical", "https://example.com/quote", "Description",
          "TPS 2.5mm twin and earth", "$1,305.00", "Cable", "Switchgear", "Note line 1 of the job",
          "Note line 45 of the job", "Plan: Ground Floor"})
        EXPECT_TRUE(text.contains(expected)) << expected;
    EXPECT_FALSE(text.contains("Hidden page text"));
    // Page by page: the notes run on to page 2, the plan is on page 3.
    const QStringList pages = text.split('\f');
    // pdftotext ends each page with a form feed, so three pages split into four parts with an
    // empty last one. Hence at least 3 instead of exactly 3, asserted because the lines below
    // index up to 2.
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[1].contains("Note line 45 of the job"));
    EXPECT_TRUE(pages[1].contains("Bright Sparks Electrical"));
    EXPECT_TRUE(pages[2].contains("Plan: Ground Floor"));
    EXPECT_TRUE(pages[2].contains(QString::fromUtf8("CUSTOMER COPY – manufacturer’s")));

    // These searches run on the raw bytes, so they depend on the link dictionaries being written
    // outside compressed streams.
    const QByteArray bytes = readAll(pdf);
    EXPECT_TRUE(bytes.contains("/Subtype /Link"));
    EXPECT_TRUE(bytes.contains("/URI (https://example.com/quote)"));
    EXPECT_EQ(bytes.count("/URI ("), 2);       // one per page header on the two quote pages
    EXPECT_TRUE(bytes.contains("/DCTDecode")); // pictures as JPEG
    // No other engine is named anywhere in the file.
    EXPECT_FALSE(bytes.contains(QByteArray("\0Q\0t\0 ", 6)));
    // The check above looks for the name as two-byte characters, high byte first, as PDF text
    // strings may store it; this one looks for the single-byte form.
    EXPECT_FALSE(bytes.contains("Qt 6"));
}

TEST_F(ReportOutputTest, DocumentInformationPostPass) {
    // Text that would end a PDF string early is written safely.
    QByteArray pdf = renderPdf({DisplayPage{QSizeF(210, 297), {}}}, {"T", "", "", ""});
    // An unbalanced ")" closes a PDF literal string and a backslash starts an escape, so the
    // author value would break the dictionary if copied as it is. The subject adds characters
    // outside ASCII.
    const PdfDocumentInfo info{"Title (1)", "O'Brien \\ Sons) /Evil", "Subject: ünïcode", "C"};
    // The bytes are changed in place, so the same array is then written to disk for pdfinfo to
    // read back.
    ASSERT_TRUE(addPdfDocumentInfo(pdf, info));
    const QString file = path("info.pdf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    out.close();
    const QString shown = runTool("pdfinfo", {"-enc", "UTF-8", file});
    EXPECT_TRUE(shown.contains("Author:          O'Brien \\ Sons) /Evil")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Subject:         Subject: ünïcode")));
    EXPECT_TRUE(shown.contains("Title:           Title (1)"));
    // The page count shows that the file can still be parsed after the information was added.
    EXPECT_TRUE(shown.contains("Pages:           1"));

    QByteArray notPdf("hello");
    EXPECT_FALSE(addPdfDocumentInfo(notPdf, info));
    // On refusal the caller's bytes must stay as they were, since the array is both input and
    // output.
    EXPECT_EQ(notPdf, "hello");
}

TEST_F(ReportOutputTest, AFailedPdfWriteLeavesThePreviousFile) {
    auto demo = makeDemoReport();
    // The folder is never created, so the file cannot be opened for writing.
    const QString pdf = path("missing-folder/Demo.PDF");
    QString error;
    EXPECT_FALSE(writeReportPdf(demo->report.prepare(), pdf, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));

    // A report whose pages are all hidden writes nothing.
    for (const auto& page : demo->report.pages())
        page->visible = false;
    // Visibility is taken into account by prepare(), so the report has to be prepared again after
    // the pages are hidden.
    const PreparedReport empty = demo->report.prepare();
    EXPECT_TRUE(empty.pages.isEmpty());
    EXPECT_FALSE(writeReportPdf(empty, path("Empty.PDF"), &error));
    // The variable still holds the message of the first failure, so the exact comparison also
    // shows that it was replaced.
    EXPECT_EQ(error, "The report has no pages");
    EXPECT_FALSE(QFile::exists(path("Empty.PDF")));
    EXPECT_FALSE(writeReportJpeg(empty.pages, path("Empty.JPG"), {}).ok);
}

TEST_F(ReportOutputTest, JpegOfAnA4PageAt200And600Dpi) {
    DisplayPage page{QSizeF(210, 297), {}};
    DisplayItem bar;
    bar.kind = DisplayItem::Kind::Rect;
    bar.rect = QRectF(10, 10, 100, 20);
    bar.fill = Qt::black;
    page.items << bar;
    for (int dpi : {200, 600}) {
        const QString file = path(QStringLiteral("page%1.JPG").arg(dpi));
        const JpegResult result = writeReportJpeg({page}, file, {dpi, false, 95});
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_TRUE(result.notice.isEmpty());
        EXPECT_EQ(result.files, QStringList{file});
        QImageReader reader(file);
        // Millimetres become pixels by mm / 25.4 * dpi, rounded: 210 mm at 200 dpi is 1653.5, so
        // 1654, and at 600 dpi 4960.6, so 4961.
        const QSize expected = dpi == 200 ? QSize(1654, 2339) : QSize(4961, 7016);
        EXPECT_EQ(reader.size(), expected);
        EXPECT_EQ(jfifDpi(readAll(file)), dpi);
        // Size and resolution come from the header, so the 600 dpi picture of about 35 million
        // pixels need not be decoded.
        if (dpi == 200) {
            const QImage image = reader.read();
            // At 200 dpi pixel (400, 150) is 50.8 mm across and 19 mm down, inside the bar; column
            // 1000 is 127 mm, to the right of it. The limits 40 and 215 leave room for JPEG
            // losses.
            EXPECT_LT(qGray(image.pixel(400, 150)), 40);   // inside the bar (10..110 mm)
            EXPECT_GT(qGray(image.pixel(1000, 150)), 215); // beside it
        }
    }
}

TEST_F(ReportOutputTest, JpegOfTheDemoReportOneFileAndOneFilePerPage) {
    auto demo = makeDemoReport();
    const PreparedReport prepared = demo->report.prepare();
    const JpegResult one = writeReportJpeg(prepared.pages, path("Demo.JPG"), {200, false, 95});
    ASSERT_TRUE(one.ok) << one.error.toStdString();
    // Pages under each other, as wide as the widest (the landscape page).
    EXPECT_EQ(QImageReader(path("Demo.JPG")).size(), QSize(2339, 2339 * 2 + 1654));

    // The same base name is passed, but with the second option set the page number goes in before
    // the extension.
    const JpegResult each = writeReportJpeg(prepared.pages, path("Demo.JPG"), {200, true, 95});
    ASSERT_TRUE(each.ok);
    EXPECT_EQ(each.files,
              QStringList({path("Demo_1.JPG"), path("Demo_2.JPG"), path("Demo_3.JPG")}));
    EXPECT_EQ(QImageReader(path("Demo_3.JPG")).size(), QSize(2339, 1654));
    EXPECT_EQ(jfifDpi(readAll(path("Demo_1.JPG"))), 200);
}

TEST_F(ReportOutputTest, AOneFileJpegPastTheFormatsLimitIsWrittenPerPage) {
    // Twelve tall pages of 5906 pixels at 50 dpi: 70,866 pixels together, past 65,500.
    QVector<DisplayPage> pages(12, DisplayPage{QSizeF(210, 3000), {}});
    const JpegResult result = writeReportJpeg(pages, path("Tall.jpg"), {50, false, 80});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // The result is still a success; the notice is how the caller learns that the single file
    // asked for became several.
    EXPECT_FALSE(result.notice.isEmpty());
    EXPECT_TRUE(result.notice.contains("65500")) << result.notice.toStdString();
    ASSERT_EQ(result.files.size(), 12);
    // Numbered so that the files sort in page order.
    EXPECT_EQ(result.files[0], path("Tall_01.jpg"));
    // The number is padded to the width of the page count: twelve pages give 01 to 12, while the
    // three pages of the demo report give 1 to 3.
    EXPECT_EQ(result.files[11], path("Tall_12.jpg"));
    // The names announced beforehand must equal the names written, so both have to apply the same
    // size limit and numbering.
    EXPECT_EQ(jpegOutputFiles(pages, path("Tall.jpg"), {50, false, 80}), result.files);
    EXPECT_TRUE(jpegWritesFilePerPage(pages, {50, false, 80}));
    // Eleven pages of 3000 mm at 50 dpi come to about 64,960 pixels, just under 65,500, so they
    // still fit in one file.
    EXPECT_FALSE(jpegWritesFilePerPage(pages.mid(0, 11), {50, false, 80}));
    EXPECT_EQ(jpegOutputFiles(pages.mid(0, 11), path("Tall.jpg"), {50, false, 80}),
              QStringList{path("Tall.jpg")});
    EXPECT_FALSE(QFile::exists(path("Tall.jpg")));
    EXPECT_EQ(QImageReader(result.files[0]).size(), QSize(413, 5906));
}

TEST_F(ReportOutputTest, AJpegSetThatCannotBeWrittenWholeLeavesTheEarlierSet) {
    // A blank page, and a page of fine squares that compresses far less.
    DisplayPage blank{QSizeF(100, 100), {}};
    DisplayPage busy{QSizeF(100, 100), {}};
    // Squares of 1 mm stand 4 mm apart, and every other row is shifted by 2 mm: x starts at 0 for
    // y = 0, at 2 for y = 2 and at 0 again for y = 4. That makes 50 rows of 25 squares.
    for (int y = 0; y < 100; y += 2)
        for (int x = (y / 2) % 2 * 2; x < 100; x += 4) {
            DisplayItem square;
            square.kind = DisplayItem::Kind::Rect;
            square.rect = QRectF(x, y, 1, 1);
            square.fill = Qt::black;
            busy.items << square;
        }
    const JpegOptions options{100, true, 95};
    // The trial files go to a folder of their own, because the test ends by listing everything in
    // the fixture's folder.
    QTemporaryDir sizes;
    const JpegResult probe = writeReportJpeg({blank, busy}, sizes.filePath("P.jpg"), options);
    ASSERT_TRUE(probe.ok) << probe.error.toStdString();
    const qint64 small = QFileInfo(probe.files[0]).size();
    const qint64 large = QFileInfo(probe.files[1]).size();
    // The byte limit below is the mean of both sizes, and this gap puts it clearly between them.
    // With 10 and 30 KB the limit is 20 KB: the first page fits, and the second exceeds it whether
    // bytes are counted per file or in total.
    ASSERT_LT(small * 2, large);

    // The earlier set: both pages with a bar.
    DisplayPage barred = blank;
    DisplayItem bar;
    bar.kind = DisplayItem::Kind::Rect;
    bar.rect = QRectF(10, 10, 50, 20);
    bar.fill = Qt::black;
    barred.items << bar;
    const JpegResult earlier = writeReportJpeg({barred, barred}, path("Set.jpg"), options);
    ASSERT_TRUE(earlier.ok);
    // The contents are kept in memory because the next call targets the same two names.
    const QByteArray first = readAll(earlier.files[0]);
    const QByteArray second = readAll(earlier.files[1]);

    // A disk that fills while the second page is written: the first page is not replaced alone.
    setWriteFailureAfterBytesForTesting((small + large) / 2);
    const JpegResult mixed = writeReportJpeg({blank, busy}, path("Set.jpg"), options);
    // The failure setting lives outside the fixture, so it is reset before any check. An assertion
    // placed in between could leave the test with it still active for later ones.
    setWriteFailureAfterBytesForTesting(-1);
    EXPECT_FALSE(mixed.ok);
    EXPECT_TRUE(mixed.error.contains("no space left on device")) << mixed.error.toStdString();
    EXPECT_EQ(readAll(earlier.files[0]), first);
    EXPECT_EQ(readAll(earlier.files[1]), second);
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Set_1.jpg", "Set_2.jpg"}));
}

TEST_F(ReportOutputTest, PrintsEveryPageOnItsPaperThroughThePrintDialog) {
    auto demo = makeDemoReport();
    const PreparedReport prepared = demo->report.prepare();
    {
        ScriptedDialogs script;
        script.expectFile(""); // the print dialog cancelled
        // A non-empty start value shows that cancelling clears the message. False with an empty
        // error means cancelled; false with a text means failed.
        QString error = "x";
        EXPECT_FALSE(printReport(prepared, QString(), &error));
        EXPECT_TRUE(error.isEmpty());
        script.verifyAllUsed();
    }
    // Printing to a PDF file needs no real printer and lets pdfinfo check the paper of each
    // printed page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = path("printed.pdf");
    printer.setOutputFileName(file);
    QString error;
    ASSERT_TRUE(printPages(printer, prepared.pages, &error)) << error.toStdString();
    EXPECT_EQ(pageSizes(file), QStringList({"595 x 842", "595 x 842", "842 x 595"}));
    EXPECT_TRUE(runTool("pdftotext", {file, "-"}).contains("Plan: Ground Floor"));

    // A page range prints only those pages.
    QPrinter ranged(QPrinter::HighResolution);
    ranged.setOutputFormat(QPrinter::PdfFormat);
    ranged.setOutputFileName(path("ranged.pdf"));
    ranged.setPrintRange(QPrinter::PageRange);
    // The range counts from 1, so 3 to 3 is the landscape plan page, recognisable by its size
    // alone.
    ranged.setFromTo(3, 3);
    ASSERT_TRUE(printPages(ranged, prepared.pages));
    EXPECT_EQ(pageSizes(path("ranged.pdf")), QStringList({"842 x 595"}));
}

TEST_F(ReportOutputTest, TheUserIsToldOfPagesWrittenOneByOneAndOfFailures) {
    QVector<DisplayPage> pages(12, DisplayPage{QSizeF(210, 3000), {}});
    // Filled by hand with pages only, which is enough for the save functions. The twelve tall
    // pages exceed the height limit of a single JPEG.
    PreparedReport report;
    report.pages = pages;
    {
        // Each block has its own script, so expected and shown messages do not carry over. The
        // script is set up before the call that opens the dialog.
        ScriptedDialogs script;
        script.expectMessage(mbOK, "Each page has been saved as a file of its own");
        const JpegResult result = saveReportAsJpeg(report, path("Tall.jpg"), {50, false, 80});
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.files.size(), 12);
        script.verifyAllUsed();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Information);
    }
    {
        ScriptedDialogs script;
        script.expectMessage(mbOK, "The PDF file could not be written");
        EXPECT_FALSE(saveReportAsPdf(report, path("no-folder/x.pdf")));
        script.verifyAllUsed();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].kind, MsgKind::Error);
    }
    {
        // One file per page is requested here, so writing twelve files is what the user asked for
        // and no message appears.
        ScriptedDialogs script; // nothing to tell
        EXPECT_TRUE(saveReportAsJpeg(report, path("Each.jpg"), {50, true, 80}).ok);
        EXPECT_TRUE(script.shown().isEmpty());
    }
}

TEST_F(ReportOutputTest, PrintingWithThePrinterChosenInTheDialog) {
    auto demo = makeDemoReport();
    const PreparedReport prepared = demo->report.prepare();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("chosen.pdf"));
    ScriptedDialogs script;
    // A non-empty answer stands for accepting the print dialog, where the empty one in the earlier
    // test stands for cancelling.
    script.expectFile("print");
    QString error;
    // Handing in the printer keeps its PDF format and file name, so the output of the dialog path
    // can be examined.
    ASSERT_TRUE(printReport(prepared, "Print", &error, &printer)) << error.toStdString();
    script.verifyAllUsed();
    EXPECT_EQ(pageSizes(path("chosen.pdf")).size(), 3);

    // A PDF printer without a file cannot start: told, not tried.
    QPrinter nameless(QPrinter::HighResolution);
    nameless.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_FALSE(printPages(nameless, prepared.pages, &error));
    EXPECT_FALSE(error.isEmpty());
}
