/*
 * Draws prepared pages into a PDF in memory with QPdfWriter, then appends a section with the
 * document information. writeReportPdf runs renderPdf, addPdfDocumentInfo and writeWhole in that
 * order; addPdfDocumentInfoToFile does the last two steps for a PDF already on disk. A PDF finds
 * its objects by byte offset, so existing bytes may only be overwritten at equal length and
 * everything new goes at the end.
 */
#include "platform/report/pdf_export.h"

#include "common/atomic_file.h"
#include "common/paths.h"
#include "platform/report/report_painter.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

// Coordinates are passed to Qt's writer in dots of this resolution; the PDF itself is in points.
constexpr int pdfDpi = 1200;

// A text string in UTF-16 with its byte order mark, written in hex so that no character of the
// text can end the string early.
QByteArray pdfText(const QString& text) {
    // "A(" becomes <FEFF00410028>. A character outside the 16-bit range arrives as two QChars,
    // which is the surrogate pair UTF-16 asks for.
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

QByteArray xmlText(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// The document's XMP metadata, naming the creator as the producer too.
QByteArray xmpMetadata(const PdfDocumentInfo& info) {
    const QByteArray creator = xmlText(info.creator);
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
           "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
           "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
           "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
           "xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
           "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" +
           xmlText(info.title) +
           "</rdf:li></rdf:Alt></dc:title>\n"
           "<dc:creator><rdf:Seq><rdf:li>" +
           xmlText(info.author) +
           "</rdf:li></rdf:Seq></dc:creator>\n"
           "<pdf:Producer>" +
           creator + "</pdf:Producer>\n<xmp:CreatorTool>" + creator +
           "</xmp:CreatorTool>\n"
           "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>";
}

// Blanks the value of the library's own /Producer entry in place (same length, so every offset of
// the file stays right): the document's information names the program alone.
void blankLibraryProducer(QByteArray& pdf) {
    const qsizetype key = pdf.indexOf("/Producer (");
    if (key < 0)
        return;
    const qsizetype from = key + qsizetype(sizeof("/Producer (") - 1);
    // A backslash escapes the character after it, so both are skipped and an escaped bracket does
    // not end the string. The step of 2 can pass the end of the data, hence the test for >= below.
    qsizetype to = from;
    while (to < pdf.size() && pdf[to] != ')')
        to += pdf[to] == '\\' ? 2 : 1;
    if (to >= pdf.size())
        return; // not a string this writer made: left as it is
    // The brackets stay, which leaves a valid string of spaces.
    for (qsizetype at = from; at < to; ++at)
        pdf[at] = ' ';
}

} // namespace

QByteArray renderPdf(const QVector<DisplayPage>& pages, const PdfDocumentInfo& info,
                     const PageProgress& progress) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(pdfDpi);
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        // Without a creator, the metadata that Qt writes by itself is kept.
        if (!info.creator.isEmpty())
            writer.setDocumentXmpMetadata(xmpMetadata(info));
        // A document needs at least one page, so an empty list gives one blank A4 sheet.
        const QVector<DisplayPage> drawn =
            pages.isEmpty() ? QVector<DisplayPage>{DisplayPage{QSizeF(210, 297), {}}} : pages;
        // The first layout must be set before the painter starts, since that opens page one. Later
        // layouts are set before newPage because they apply to the page that follows.
        writer.setPageLayout(pageLayoutFor(drawn.first().size));
        QPainter painter(&writer);
        for (int i = 0; i < drawn.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(pageLayoutFor(drawn[i].size));
                writer.newPage();
            }
            // Must be the resolution given to the writer above, or the millimetres would come out
            // at the wrong scale.
            paintDisplayPage(painter, drawn[i], pdfDpi);
            if (progress)
                progress(i + 1, int(drawn.size()));
        }
        // Ends the document, so that bytes is complete before it is returned.
        painter.end();
    }
    return bytes;
}

bool addPdfDocumentInfo(QByteArray& pdf, const PdfDocumentInfo& info) {
    // The last trailer is the current one, since each incremental update adds its own. A PDF that
    // keeps its cross-references in a stream has no trailer keyword and is refused here.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt)
        return false;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const auto size = QRegularExpression(QStringLiteral(R"(/Size\s+(\d+))")).match(trailer);
    const auto root =
        QRegularExpression(QStringLiteral(R"(/Root\s+(\d+\s+\d+\s+R))")).match(trailer);
    const auto prev = QRegularExpression(QStringLiteral(R"(startxref\s+(\d+))"))
                          .match(QString::fromLatin1(pdf.mid(startAt, 64)));
    // An encrypted document would need its new strings encrypted too, so it is refused. All checks
    // come before the first change to pdf, which keeps it untouched when the result is false.
    if (!size.hasMatch() || !root.hasMatch() || !prev.hasMatch() || trailer.contains("/Encrypt"))
        return false;
    // /Size is one more than the highest object number, so it is the first free one: with /Size 42
    // the new object is 42 and the new trailer says 43.
    const int object = size.captured(1).toInt();
    if (!info.creator.isEmpty())
        blankLibraryProducer(pdf);

    QByteArray update;
    if (!pdf.endsWith('\n'))
        update += '\n';
    // The offset counts from the start of the finished file, so it includes the line break that
    // may just have been added.
    const qsizetype objectAt = pdf.size() + update.size();
    update += QByteArray::number(object) + " 0 obj\n<<\n";
    // Empty fields are left out of the dictionary.
    auto entry = [&](const char* key, const QString& value) {
        if (!value.isEmpty())
            update += QByteArray("/") + key + ' ' + pdfText(value) + '\n';
    };
    entry("Title", info.title);
    entry("Author", info.author);
    entry("Subject", info.subject);
    entry("Creator", info.creator);
    // The program that made the document is also its producer, not the library under it.
    entry("Producer", info.creator.isEmpty()
                          ? QStringLiteral("Qt ") + QString::fromLatin1(qVersion())
                          : info.creator);
    update += "/CreationDate (D:" +
              QDateTime::currentDateTimeUtc().toString("yyyyMMddhhmmss").toLatin1() + "Z)\n";
    update += ">>\nendobj\n";
    const qsizetype xrefAt = pdf.size() + update.size();
    update += "xref\n" + QByteArray::number(object) + " 1\n";
    // A cross-reference entry is exactly 20 bytes: ten digits of offset, five of generation, the
    // letter n, the spaces between and a two-byte line end. Offset 51234 is written as 0000051234.
    update += QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // /Prev leads to the earlier table, where readers find all the old objects. /Root is repeated
    // from the old trailer because readers start from the new one, and /Info points to the object
    // just added.
    update += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " +
              root.captured(1).toLatin1() + "\n/Info " + QByteArray::number(object) +
              " 0 R\n/Prev " + prev.captured(1).toLatin1() + "\n>>\n";
    update += "startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    pdf += update;
    return true;
}

namespace {

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error) {
    AtomicFileWriter writer(nativePath(path));
    if (!writer.open() || !writer.write(bytes) || !writer.commit()) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    return true;
}

} // namespace

// Reads the whole file into memory and closes it before the same path is replaced. If the
// information cannot be added, nothing is written.
bool addPdfDocumentInfoToFile(const QString& path, const PdfDocumentInfo& info, QString* error) {
    QFile file(nativePath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QByteArray pdf = file.readAll();
    file.close();
    if (!addPdfDocumentInfo(pdf, info)) {
        if (error)
            *error = QStringLiteral("The PDF document could not be read back");
        return false;
    }
    return writeWhole(path, pdf, error);
}

bool writeReportPdf(const PreparedReport& report, const QString& path, QString* error,
                    const PageProgress& progress) {
    // renderPdf would make a blank sheet of an empty list, so a report without pages is refused
    // before it.
    if (report.pages.isEmpty()) {
        if (error)
            *error = QStringLiteral("The report has no pages");
        return false;
    }
    const PdfDocumentInfo info{report.title, report.author, report.subject, report.creator};
    QByteArray pdf = renderPdf(report.pages, info, progress);
    if (pdf.isEmpty() || !addPdfDocumentInfo(pdf, info)) {
        if (error)
            *error = QStringLiteral("The PDF document could not be made");
        return false;
    }
    return writeWhole(path, pdf, error);
}
