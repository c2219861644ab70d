/*
 * Turns the choices for a PDF extraction into option text, runs the external program with them and
 * reads back what it left. The option builders feed krxArguments, which runKrxProgram uses to
 * start the process; afterwards the caller takes the status from krxStatusOfLog and lets pdfRoute
 * weigh it against the number of page files. No state is kept between calls, and nothing here
 * removes an old log or old pages, so the caller has to clear both before a run.
 */
#include "plan/krx_extract.h"

#include "krx/krx_page_names.h"

#include "common/paths.h"
#include "common/text_fields.h"
#include "common/text_file.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <cmath>

namespace {

// The whole trimmed text must be a number: "120dpi", an empty text and a value too large for int
// all give the fallback.
int numberOr(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool noRotation(const QString& degrees) {
    return degrees.isEmpty() || degrees == QLatin1String("0");
}

} // namespace

QString increasedResolution(const QString& text) {
    // "950" gives 1000, not 1050; unreadable text counts as 0 and gives "100".
    return QString::number(std::min(numberOr(text, 0) + 100, 1000));
}

QString decreasedResolution(const QString& text) {
    return QString::number(std::max(numberOr(text, 0) - 100, 100));
}

QString checkedResolution(const QString& text) {
    // Unreadable text becomes 0 and so fails the lower bound like any number that is too small.
    const int value = numberOr(text, 0);
    return text.isEmpty() || value < 100 || value > 1000 ? QStringLiteral("100") : text;
}

QString degreesAfterDirectionChoice(const QString& degrees) {
    // An empty box stays empty, which rotationOption still takes as no rotation.
    return degrees == QLatin1String("0") ? QStringLiteral("90") : degrees;
}

QString rotationOption(const QString& degrees, bool right) {
    if (noRotation(degrees))
        return QString();
    // "450" turned right gives " -t:r90".
    return QStringLiteral(" -t:") + (right ? "r" : "l") +
           QString::number(numberOr(degrees, 0) % 360);
}

QString firstExtractionOptions(const QString& resolution, bool passwordGiven, bool selectedPage,
                               const QString& page, const QString& degrees, bool right) {
    // Every option brings its own leading blank, so the pieces can be joined freely and split
    // again in krxArguments.
    QString options = QStringLiteral(" -r:") + resolution;
    // optionsWantPassword looks for this very word, and runKrxProgram writes the password only
    // when it finds it.
    if (passwordGiven)
        options += QStringLiteral(" -w:");
    if (selectedPage && !page.isEmpty() && page != QLatin1String("0"))
        options += QStringLiteral(" -p:") + page;
    return options + rotationOption(degrees, right);
}

QString reExtractOptions(const QString& resolution, int page, const QString& degrees, bool right) {
    return QStringLiteral(" -r:") + resolution + QStringLiteral(" -p:") + QString::number(page) +
           rotationOption(degrees, right);
}

bool optionsWantPassword(const QString& options) {
    return options.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QLatin1String("-w:"));
}

QString krxLogFileName(bool groupUser, const QString& contactPerson) {
    return groupUser ? QStringLiteral("KRX") + OkFileName(contactPerson) + QStringLiteral(".LOG")
                     : QStringLiteral("KRX.LOG");
}

QStringList krxArguments(const QString& pdfFile, const QString& options, const QString& logFile,
                         const QString& workFolder) {
    // The PDF comes from the file dialog as a path of this system, where "\" may be part of a
    // name: it is turned from the stored form only when it names no file as it stands.
    const QString pdf = QFileInfo::exists(pdfFile) ? pdfFile : nativePath(pdfFile);
    // A switch and its path form one list element, so blanks in a folder name need no quotes here,
    // unlike in krxCommandText.
    QStringList arguments{QStringLiteral("-i:") + pdf};
    // The options hold only option letters and digits, so blanks are the only separators.
    arguments << options.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments << QStringLiteral("-l:") + nativePath(logFile)
              << QStringLiteral("-o:") + nativePath(workFolder);
    return arguments;
}

QString krxCommandText(const QString& pdfFile, const QString& options, const QString& logFile,
                       const QString& workFolder) {
    // No blank is added before the options because they begin with one.
    return QString::fromLatin1(krxProgram) + " -i:\"" + pdfFile + "\"" + options + " -l:\"" +
           logFile + "\" -o:\"" + workFolder + "\"";
}

QString krxStatusOfLines(const TextLineView& lines) {
    static const char* const errors[] = {"E1:", "E6:", "E7:", "E8:", "E9:"};
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("S:")))
            return QStringLiteral("S");
        // The code is cut to two characters: a line starting with "E6:" gives "E6", the form the
        // message functions compare with.
        for (const char* code : errors)
            if (line.startsWith(QLatin1String(code)))
                return QString::fromLatin1(code, 2);
    }
    return QString();
}

QString krxStatusOfLog(const QString& logFile, bool* logFound) {
    TextLines lines;
    // The lines are looked at only after a successful read, so a log that failed halfway gives no
    // status.
    const bool read = fileExists(logFile) && readTextLines(logFile, lines, ListFileLimit);
    const QString status = read ? krxStatusOfLines(lines) : QString();
    // A log without a status line (empty after a full disk, or cut short) says no more than a
    // missing one: it is reported the same way.
    if (logFound)
        *logFound = !status.isEmpty();
    return status;
}

KrxEnd runKrxProgram(const KrxRun& run, const std::function<void(qint64)>& started,
                     const std::function<bool()>& cancelRequested) {
    if (!fileExists(run.program))
        return KrxEnd::Missing;
    QProcess process;
    // Neither output is read here, so both are sent elsewhere before the start and nothing piles
    // up in memory during a long run.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(nativePath(run.program),
                  krxArguments(run.pdfFile, run.options, run.logFile, run.workFolder));
    // This wait handles no events, so a Cancel is noticed only once the loop below runs.
    if (!process.waitForStarted(30000))
        return KrxEnd::NotStarted;
    if (started)
        started(process.processId());
    if (optionsWantPassword(run.options))
        process.write(run.password.toUtf8() + '\n');
    // The channel closes after the pending password has been written; a program reading on then
    // meets the end of input instead of waiting.
    process.closeWriteChannel();

    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // The timer wakes the loop every 50 ms even when the process says nothing, so cancel and time
    // limit are checked regularly.
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
    const QDeadlineTimer deadline(run.timeLimitMs);
    KrxEnd end = KrxEnd::Finished;
    // Finished means only that the process ended by itself; whether it succeeded is read from the
    // log.
    while (process.state() != QProcess::NotRunning) {
        if (cancelRequested && cancelRequested()) {
            end = KrxEnd::Cancelled;
            break;
        }
        if (deadline.hasExpired()) {
            end = KrxEnd::TimedOut;
            break;
        }
        // Clicks and other events are handled in here, so window handlers may run while this call
        // is still on the stack.
        loop.exec();
    }
    // The process is stopped before returning so that it does not go on writing to the work
    // folder; the two waits can take about four seconds together.
    if (end != KrxEnd::Finished) {
        process.terminate();
        if (!process.waitForFinished(2000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
    return end;
}

QStringList krxPageFiles(const QString& workFolder) {
    QString folder = workFolder;
    // "KRX\Images" with or without a closing backslash gives the same paths.
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    QStringList files;
    // A folder that does not exist gives an empty list, which pdfRoute turns into NoPages after a
    // status of "S".
    const QDir dir(nativePath(workFolder));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files << folder + name;
    return files;
}

PdfRoute pdfRoute(const QString& status, int pageFiles) {
    // The status comes first: pages left by a failed run are not offered, and an empty status
    // counts as failed.
    if (status != QLatin1String("S"))
        return PdfRoute::Failed;
    if (pageFiles > 1)
        return PdfRoute::Chooser;
    return pageFiles == 1 ? PdfRoute::OnePage : PdfRoute::NoPages;
}

QString firstExtractionMessage(const QString& status, const QString& pdfFile) {
    if (status == QLatin1String("E6") || status == QLatin1String("E7"))
        return QStringLiteral("Opening the file: \n\n") + nativePath(pdfFile) +
               QStringLiteral("\n\nRequires a Password");
    if (status == QLatin1String("E8"))
        return QStringLiteral("Invalid page number");
    if (status == QLatin1String("E9"))
        return QStringLiteral("Images cannot be extracted from this file");
    if (status == QLatin1String("E1"))
        return QStringLiteral("Error setting working directory, Please Re-try");
    // An empty status ends here without a second box, because RunKRXExtract has already reported
    // the trouble, or the user cancelled.
    return QString();
}

QString reExtractMessage(const QString& status) {
    if (status == QLatin1String("E1"))
        return QStringLiteral("Error setting working directory, Please Re-try");
    if (status == QLatin1String("E8"))
        return QStringLiteral("Invalid Page Range, Please Re-try");
    return QStringLiteral("Error: ") + status +
           QStringLiteral(" Re-Extracting image from PDF file");
}

QString rememberedViewCentre(int boxSize, int position, int range) {
    // This also keeps the division below from meeting a range of zero.
    if (position <= 0 || range <= 0)
        return QStringLiteral("0");
    // Half the box is a whole number: box 401, position 133 and range 1000 give 200 + 133 = 333,
    // then 33.3, so "33".
    return QString::number(qint64(std::floor((boxSize / 2 + position) * 100.0 / range)));
}

QString reExtractedPageFile(const QString& workFolder, const QString& pdfFile) {
    // The separator is added unconditionally, so the folder must come without a closing one.
    return workFolder + QLatin1Char('\\') + krx::onePageFileName(pdfFile);
}

QList<QRect> thumbnailBoxes(int scrollBoxWidth, int columns, const QList<QSize>& pictures) {
    QList<QRect> boxes;
    int left = 20;
    int top = 20;
    int rowHeight = 0;
    for (int i = 0; i < pictures.size(); ++i) {
        // A width of 800 gives 360 for two columns and 780 for one; columns must not be zero.
        const int width = scrollBoxWidth / columns - columns * 20;
        int height = int(std::floor(width * 297.0 / 210.0));
        const QSize picture = pictures[i];
        // Width 360 gives a height of 509 upright and 254 for a wide picture; a square one counts
        // as upright.
        if (picture.width() > picture.height())
            height = int(std::floor(width * 210.0 / 297.0));
        QSize box(width, height);
        // Small pictures are not enlarged, and each side is limited separately: 300 x 600 in a 360
        // x 509 box gives 300 x 509.
        if (picture.width() < box.width() || picture.height() < box.height())
            box = QSize(std::min(picture.width(), box.width()),
                        std::min(picture.height(), box.height()));
        boxes << QRect(QPoint(left, top), box);
        if (columns == 1) {
            top += box.height() + 20;
        } else if (i % 2 == 0) {
            // An even index is the left half of a row; its height is kept until the right half is
            // placed.
            left = scrollBoxWidth / 2;
            rowHeight = box.height();
        } else {
            left = 20;
            // The taller of the two sets the next row: heights 509 and 254 move top from 20 to
            // 549.
            top += std::max(rowHeight, box.height()) + 20;
        }
    }
    return boxes;
}
