// The PDF-to-image program: renders the pages of a PDF document as JPEG files into a folder and
// writes its status to a log file. A password is read from standard input (when -w: is given),
// never from the command line, which other users of the machine can read.
#include "krx/krx_job.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <poppler-qt6.h>

namespace {

// Poppler's diagnostics go nowhere: the log carries what the caller needs.
void quiet(const QString&, const QVariant&) {}

QByteArray readPassword() {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return QByteArray();
    QByteArray line = in.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Poppler::setDebugErrorFunction(quiet, QVariant());
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    const krx::Job job = krx::parseArguments(arguments);
    const QByteArray password = job.password ? readPassword() : QByteArray();
    const krx::Result result = krx::run(job, password);

    if (job.logFile.isEmpty()) {
        std::fputs("KRX: no log file given (-l:)\n", stderr);
        return 2;
    }
    QFile log(job.logFile);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fputs("KRX: cannot write the log file\n", stderr);
        return 2;
    }
    const QByteArray text = krx::logText(result);
    if (log.write(text) != text.size() || !log.flush()) {
        // A log cut short would read as one with no status; none at all is reported as such.
        log.close();
        if (QFileInfo(job.logFile).isFile())
            log.remove();
        for (const QString& page : result.files)
            QFile::remove(page);
        std::fputs("KRX: cannot write the log file\n", stderr);
        return 2;
    }
    return result.code == QLatin1String("S") ? 0 : 1;
}
