/*
 * Makes numbered PDFs with Qt, encrypts them by running the external qpdf program, and locates the
 * built program relative to the test binary. Failures come back as false, without failing the
 * test.
 */
#include "support/krx_test_support.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

bool writeTestPdf(const QString& path, const QList<QSizeF>& pagesMm) {
    QPdfWriter writer(path);
    // At 72 dpi one painter unit is one point, so a 210 mm wide page is about 595 units wide.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    for (int i = 0; i < pagesMm.size(); ++i) {
        const QPageSize size(pagesMm[i], QPageSize::Millimeter);
        // begin() starts the first page and newPage() each later one, so the size must be set
        // before either call.
        if (i == 0) {
            writer.setPageSize(size);
            if (!painter.begin(&writer))
                return false;
        } else {
            writer.setPageSize(size);
            writer.newPage();
        }
        QFont font("DejaVu Sans");
        font.setPixelSize(60);
        painter.setFont(font);
        painter.fillRect(QRect(10, 10, 40, 20), Qt::black);
        painter.drawText(QRect(0, 0, 300, 300), Qt::AlignCenter, QString::number(i + 1));
    }
    // With no pages the painter was never begun, and end() returns false.
    return painter.end();
}

bool qpdfAvailable() {
    return !QStandardPaths::findExecutable("qpdf").isEmpty();
}

bool encryptWithQpdf(const QString& in, const QString& out, const QString& password, int bits) {
    if (!qpdfAvailable())
        return false;
    QProcess qpdf;
    QStringList arguments{"--encrypt", password, "owner-" + password, QString::number(bits)};
    if (bits == 128)
        arguments << "--use-aes=y";
    qpdf.start("qpdf", arguments << "--" << in << out);
    // A qpdf that ends with warnings has a non-zero exit code and counts as failed.
    return qpdf.waitForFinished(30000) && qpdf.exitCode() == 0 && QFileInfo::exists(out);
}

QString builtKrxProgram() {
    return QCoreApplication::applicationDirPath() + "/../program/KRX/KRX";
}
