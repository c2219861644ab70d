// Shared helpers of the fuzz targets.
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

void initFuzzing() {
    static bool done = false;
    if (done)
        return;
    done = true;
    std::setlocale(LC_ALL, "C");
    qInstallMessageHandler(quiet);
    QDir().mkpath(scratchFolder());
    // The scratch folder is this process's own: it goes when the run ends.
    std::atexit([] { QDir(scratchFolder()).removeRecursively(); });
}

QString scratchFolder() {
    return QDir::tempPath() + QStringLiteral("/qv-fuzz-%1").arg(::getpid());
}

QString scratchFile(const QByteArray& bytes, const char* name) {
    const QString path = scratchFolder() + QLatin1Char('/') + QLatin1String(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzzFailure("scratch file not written", path);
    return path;
}

void fuzzFailure(const char* what, const QString& detail) {
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, qPrintable(detail));
    // The whole detail, control characters and all, where QV_FUZZ_DETAIL names a file.
    if (const QString path = qEnvironmentVariable("QV_FUZZ_DETAIL"); !path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(detail.toUtf8());
    }
    std::abort();
}
