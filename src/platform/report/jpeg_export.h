// JPEG output of prepared pages, written with libjpeg row by row: one file per page, or all pages
// under each other in one picture, recording the resolution in the file.
#pragma once

#include "platform/report/display_list.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

struct JpegOptions {
    int dpi = 200;
    bool filePerPage = false;
    int quality = 95;
};

struct JpegResult {
    bool ok = false;
    QStringList files; // stored form, in page order
    QString notice;    // the output differs from what was asked (one file per page instead)
    QString error;
};

// The tallest picture the JPEG format holds.
constexpr int jpegMaxDimension = 65500;

// One page drawn at dpi on white.
QImage renderPageImage(const DisplayPage& page, int dpi);

// With filePerPage, page n goes to the chosen name with "_n" before its extension
// ("Job12.JPG": "Job12_1.JPG", "Job12_2.JPG"); otherwise all pages, as wide as the widest,
// go into the chosen file, unless that picture would pass the format's limit, in which case the
// pages are written one per file and notice says so.
JpegResult writeReportJpeg(const QVector<DisplayPage>& pages, const QString& path,
                           const JpegOptions& options, const PageProgress& progress = {});

// Whether the pages are written one per file: asked for, or too tall for one picture.
bool jpegWritesFilePerPage(const QVector<DisplayPage>& pages, const JpegOptions& options);

// The files writeReportJpeg writes for the pages, in page order.
QStringList jpegOutputFiles(const QVector<DisplayPage>& pages, const QString& path,
                            const JpegOptions& options);

// The file name of page n (from 1) of pageCount pages written one per file. The number has as
// many digits as the last page's, so that the files sort in page order ("_01" ... "_12").
QString jpegPageFileName(const QString& path, int pageNumber, int pageCount);

// Compresses rows into a JPEG in memory. Rows are added top to bottom, each picture exactly as
// wide as the JPEG; narrower pictures are padded with white on the right.
class JpegStreamWriter {
public:
    JpegStreamWriter();
    ~JpegStreamWriter();
    JpegStreamWriter(const JpegStreamWriter&) = delete;
    JpegStreamWriter& operator=(const JpegStreamWriter&) = delete;

    bool begin(int width, int height, int dpi, int quality);
    bool addRows(const QImage& rows);
    bool finish(QByteArray& jpeg);
    QString errorString() const;

private:
    struct Impl;
    Impl* d;
};
