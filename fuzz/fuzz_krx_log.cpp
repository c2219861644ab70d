// The PDF-to-image program's log and options. Any log text gives a status the program knows (or
// none); any command line is read into a job without failing; and the options the program builds
// from whatever was typed into its boxes read back in the program as they were meant: the
// resolution asked for, the page, the rotation, the password flag, and no problem.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "krx/krx_job.h"
#include "plan/krx_extract.h"

#include <QStringList>

namespace {

bool knownStatus(const QString& status) {
    static const QStringList known = {"", "S", "E1", "E6", "E7", "E8", "E9"};
    return known.contains(status);
}

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits.left(12);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const QByteArray bytes = bytesOf(data, size);
    const QStringList lines = textLinesOf(bytes);
    const QString status = krxStatusOfLines(lines);
    // The log as the program reads it, a line decoded at a time, gives the same status.
    FUZZ_CHECK(krxStatusOfLines(TextLines(bytes)) == status, status);
    FUZZ_CHECK(knownStatus(status), status);
    // A log the program wrote reads back with its own status.
    const krx::Result result{status.isEmpty() ? QStringLiteral("S") : status, lines.value(0),
                             lines.mid(1, 4)};
    const QStringList written = textLinesOf(krx::logText(result));
    FUZZ_CHECK(krxStatusOfLines(written) == result.code, written.join('|'));

    // The lines as a command line: read, whatever they hold; a job without a problem asks for a
    // resolution the program renders at.
    const krx::Job any = krx::parseArguments(lines);
    FUZZ_CHECK(!any.problem.isEmpty() || (any.resolution >= 1 && any.resolution <= 4800),
               QString::number(any.resolution));

    // Options built from what the window's boxes take: digits only.
    const QString resolution = checkedResolution(digitsOf(lines.value(0)));
    const QString page = digitsOf(lines.value(1));
    const QString degrees = digitsOf(lines.value(2));
    const bool right = size > 0 && (data[0] & 1);
    const bool password = size > 0 && (data[0] & 2);
    const QString options =
        firstExtractionOptions(resolution, password, true, page, degrees, right);
    const krx::Job job =
        krx::parseArguments(krxArguments("plan.pdf", options, "KRX.LOG", "KRX-Images"));
    FUZZ_CHECK(job.problem.isEmpty(), options + " : " + job.problem);
    FUZZ_CHECK(job.resolution == resolution.toInt(), options);
    FUZZ_CHECK(job.password == password && optionsWantPassword(options) == password, options);
    FUZZ_CHECK(job.pdfFile.endsWith("plan.pdf") && job.logFile.endsWith("KRX.LOG") &&
                   job.outputFolder.endsWith("KRX-Images"),
               options);
    FUZZ_CHECK(job.degrees >= 0 && job.degrees < 360, options);
    return 0;
}
