// One run of the PDF-to-image program: its command line read into a job, and the job carried out
// (pages rendered with poppler, named, turned and written as JPEG files) with a status for the log.
#pragma once

#include <QString>
#include <QStringList>

namespace krx {

struct Job {
    QString pdfFile;       // -i:
    int resolution = 110;  // -r: dots per inch
    bool password = false; // -w: a password follows on standard input
    int page = 0;          // -p: 0 for all pages
    bool pageGiven = false;
    QString pageText;     // -p: as given, for the log of a bad value
    int degrees = 0;      // -t: clockwise, 0..359
    QString logFile;      // -l:
    QString outputFolder; // -o:
    QString problem;      // an option that could not be read
};

// Reads the arguments (without the program name): "-x:value" or "-x:" followed by the value as
// the next argument, the value with or without surrounding double quotes.
Job parseArguments(const QStringList& arguments);

// The outcome: the status code ("S", "E1", "E6", "E7", "E8", "E9"), a line of explanation and the
// files written.
struct Result {
    QString code;
    QString detail;
    QStringList files;
};

// Carries out the job with the given password (used only when job.password is set).
Result run(const Job& job, const QByteArray& password);

// The log text: the status line first ("S: ..." or "E8: ..."), then one line per file written.
QByteArray logText(const Result& result);

} // namespace krx
