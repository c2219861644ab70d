// Running the PDF-to-image program (KRX) and reading what it leaves: the option text, the argument
// list, the names of its log and work folder, the status in its log, the page files and what the
// program does with them, and the thumbnail layout of the page chooser. Plain functions, so the
// rules are tested without windows; the window handlers only read controls and call them.
#pragma once

#include "common/text_file.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

// The program, relative to the program folder.
inline constexpr char krxProgram[] = "KRX\\KRX";

// ----------------------------------------------------------------------------- resolution box
// "+" and "-": a hundred up to 1000 at most, a hundred down to 100 at least.
QString increasedResolution(const QString& text);
QString decreasedResolution(const QString& text);
// Leaving the box: an empty text or a value outside 100..1000 becomes "100".
QString checkedResolution(const QString& text);
// Choosing a direction turns a degree value of "0" into "90".
QString degreesAfterDirectionChoice(const QString& degrees);

// ---------------------------------------------------------------------------------- options
// " -t:" + "r" (right) or "l" (left) + degrees mod 360; empty for an empty box or "0".
QString rotationOption(const QString& degrees, bool right);
// The first extraction: " -r:" + resolution, " -w:" when a password is given (the password itself
// travels on standard input), " -p:" + page when one page is asked for (page neither empty nor
// "0"), then the rotation.
QString firstExtractionOptions(const QString& resolution, bool passwordGiven, bool selectedPage,
                               const QString& page, const QString& degrees, bool right);
// A re-extraction of the page in use: never with the password option.
QString reExtractOptions(const QString& resolution, int page, const QString& degrees, bool right);
// True when the options ask for the password on standard input.
bool optionsWantPassword(const QString& options);

// ------------------------------------------------------------------------- names and command
// The log file: "KRX.LOG", or for a group user "KRX" + contact person + ".LOG"; the contact
// person is cleaned so the name cannot leave the program folder.
QString krxLogFileName(bool groupUser, const QString& contactPerson);
// The arguments: "-i:" + PDF file, the options, "-l:" + log file, "-o:" + work folder (paths
// native). No password is ever among them.
QStringList krxArguments(const QString& pdfFile, const QString& options, const QString& logFile,
                         const QString& workFolder);
// The same as one line, for messages: "KRX\KRX -i:"file" -r:110 -l:"KRX.LOG" -o:"KRX\Images"".
QString krxCommandText(const QString& pdfFile, const QString& options, const QString& logFile,
                       const QString& workFolder);

// ---------------------------------------------------------------------------------- the log
// The status of the log's lines: "S" for the first line beginning with "S:", or the code of the
// first beginning with "E1:", "E6:", "E7:", "E8:" or "E9:"; the first status line wins; "" when
// there is none.
QString krxStatusOfLines(const TextLineView& lines);
// The status of a log file; logFound tells whether it could be read at all.
QString krxStatusOfLog(const QString& logFile, bool* logFound = nullptr);

// ---------------------------------------------------------------------------------- the run
struct KrxRun {
    QString program = QString::fromLatin1(krxProgram);
    QString pdfFile;
    QString options;
    QString password; // written on standard input when the options ask for it
    QString logFile;
    QString workFolder;
    int timeLimitMs = 10 * 60 * 1000;
};
// Missing: there is no program file to start at all (an incomplete program folder).
enum class KrxEnd { Finished, Missing, NotStarted, TimedOut, Cancelled };
// Starts the program and waits for its end, keeping events flowing so a Cancel can be pressed:
// started gets the process id, cancelRequested is asked while it runs. A run past the time
// limit or cancelled is ended (terminated, then killed).
KrxEnd runKrxProgram(const KrxRun& run, const std::function<void(qint64)>& started = {},
                     const std::function<bool()>& cancelRequested = {});

// -------------------------------------------------------------------------------- the result
// Every file directly in the folder (stored-form paths), by name.
QStringList krxPageFiles(const QString& workFolder);

enum class PdfRoute { Failed, NoPages, OnePage, Chooser };
PdfRoute pdfRoute(const QString& status, int pageFiles);
// The error box of a failed first extraction; empty when there is none to show.
QString firstExtractionMessage(const QString& status, const QString& pdfFile);
// The error box of a failed re-extraction.
QString reExtractMessage(const QString& status);

// ------------------------------------------------------------------------- the re-extraction
// The view centre a re-extraction keeps, in percent of the scroll range: "0" (none) at scroll
// position 0, else Floor(((box size div 2) + position) x 100 / range).
QString rememberedViewCentre(int boxSize, int position, int range);
// The page file a re-extraction writes: work folder + "\" + PDF name without its last four
// characters + ".jpg".
QString reExtractedPageFile(const QString& workFolder, const QString& pdfFile);

// ------------------------------------------------------------------------------ the chooser
// The thumbnails' boxes, in file order, inside a scroll box of the given width with one or two
// columns; pictures holds each page picture's own size.
QList<QRect> thumbnailBoxes(int scrollBoxWidth, int columns, const QList<QSize>& pictures);
