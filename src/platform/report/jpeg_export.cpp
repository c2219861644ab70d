/*
 * Draws prepared pages into images, compresses them with libjpeg in memory and writes the result
 * through AtomicFileWriter. writeReportJpeg measures the pages stacked under each other, then
 * either gives each page a JpegStreamWriter and a file of its own or feeds them all into one. A
 * JpegStreamWriter is used in the order begin, addRows, finish; once a call has failed, addRows
 * and finish return false and errorString tells why. libjpeg reports errors by a jump back into
 * the method that called it, so each method that compresses sets its own jump target.
 */
#include "platform/report/jpeg_export.h"

#include "common/atomic_file.h"
#include "common/paths.h"
#include "platform/report/report_painter.h"

#include <QPainter>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace {

// base must stay the first member: libjpeg only knows a pointer to it, and errorExit casts that
// pointer back to the whole struct. The message is stored here so that it is still there after the
// jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's own handler ends the process; ours returns to the call that failed.
void errorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Replaces the libjpeg default, which prints messages to stderr.
void silent(j_common_ptr) {}

// "page 3" or "pages 3 to 5".
QString pageRange(int first, int last) {
    return first == last ? QStringLiteral("page %1").arg(first)
                         : QStringLiteral("pages %1 to %2").arg(first).arg(last);
}

bool writeFile(const QString& path, const QByteArray& bytes, QString& error) {
    AtomicFileWriter writer(nativePath(path));
    if (writer.open() && writer.write(bytes) && writer.commit())
        return true;
    error = writer.errorString();
    return false;
}

} // namespace

// Keeps the libjpeg types out of the header. started is true from a successful begin until finish
// has ended the picture, and written counts the rows compressed so far, never more than height.
// buffer and size hold the complete JPEG only after jpeg_finish_compress.
struct JpegStreamWriter::Impl {
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool started = false;
    bool failed = false;
    int width = 0, height = 0, written = 0;
    QString error;
};

JpegStreamWriter::JpegStreamWriter() : d(new Impl) {
    // jpeg_std_error fills in all default handlers, so the two replacements have to come after it.
    // The error manager must be in place before jpeg_create_compress, which keeps this pointer
    // while it clears the rest of the struct.
    d->cinfo.err = jpeg_std_error(&d->err.base);
    d->err.base.error_exit = errorExit;
    d->err.base.output_message = silent;
    jpeg_create_compress(&d->cinfo);
}

JpegStreamWriter::~JpegStreamWriter() {
    jpeg_destroy_compress(&d->cinfo);
    std::free(d->buffer);
    delete d;
}

QString JpegStreamWriter::errorString() const {
    return d->error;
}

bool JpegStreamWriter::begin(int width, int height, int dpi, int quality) {
    if (width <= 0 || height <= 0 || width > jpegMaxDimension || height > jpegMaxDimension) {
        d->error = QStringLiteral("A picture of %1 x %2 pixels cannot be a JPEG file")
                       .arg(width)
                       .arg(height);
        d->failed = true;
        return false;
    }
    d->width = width;
    d->height = height;
    // setjmp returns 0 on the direct call and 1 when errorExit jumps back here. The target is
    // valid only while this method runs, so addRows and finish each set it again. Create no object
    // with a destructor between setjmp and the libjpeg calls, because the jump would skip its
    // destructor.
    if (setjmp(d->err.jump)) {
        d->failed = true;
        d->error = QString::fromLocal8Bit(d->err.message);
        return false;
    }
    // With a null buffer libjpeg allocates the output memory itself and enlarges it as needed.
    jpeg_mem_dest(&d->cinfo, &d->buffer, &d->size);
    d->cinfo.image_width = JDIMENSION(width);
    d->cinfo.image_height = JDIMENSION(height);
    d->cinfo.input_components = 3;
    d->cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and resets quality and density, so those are set
    // after it.
    jpeg_set_defaults(&d->cinfo);
    jpeg_set_quality(&d->cinfo, quality, TRUE);
    d->cinfo.write_JFIF_header = TRUE;
    d->cinfo.density_unit = 1; // dots per inch
    d->cinfo.X_density = UINT16(dpi);
    d->cinfo.Y_density = UINT16(dpi);
    jpeg_start_compress(&d->cinfo, TRUE);
    d->started = true;
    return true;
}

bool JpegStreamWriter::addRows(const QImage& rows) {
    if (d->failed || !d->started)
        return false;
    // Three bytes per pixel in the order red, green, blue, as begin declared with JCS_RGB.
    QImage rgb = rows.convertToFormat(QImage::Format_RGB888);
    // libjpeg reads a full row of the declared width, so a narrower picture needs padding: in a
    // JPEG 1654 wide, a picture of 1169 gets 485 white columns on the right. A wider picture loses
    // what lies beyond the right edge.
    if (rgb.width() != d->width) {
        QImage padded(d->width, rgb.height(), QImage::Format_RGB888);
        padded.fill(Qt::white);
        QPainter(&padded).drawImage(0, 0, rgb);
        rgb = padded;
    }
    // Rows past the declared height are dropped: with height 100 and 90 rows written, a picture of
    // 20 rows adds only 10.
    const int count = qMin(rgb.height(), d->height - d->written);
    if (setjmp(d->err.jump)) {
        d->failed = true;
        d->error = QString::fromLocal8Bit(d->err.message);
        return false;
    }
    for (int y = 0; y < count; ++y) {
        // libjpeg wants a non-const pointer but only reads the row. constScanLine avoids detaching
        // the image, which could copy it.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(y));
        jpeg_write_scanlines(&d->cinfo, &row, 1);
    }
    d->written += count;
    return true;
}

bool JpegStreamWriter::finish(QByteArray& jpeg) {
    if (d->failed || !d->started)
        return false;
    // libjpeg reports an error when a picture is finished with fewer rows than declared, so the
    // rest is filled with white. This comes before the setjmp below because addRows sets the same
    // jump target to itself.
    if (d->written < d->height) {
        QImage white(d->width, d->height - d->written, QImage::Format_RGB888);
        white.fill(Qt::white);
        if (!addRows(white))
            return false;
    }
    if (setjmp(d->err.jump)) {
        d->failed = true;
        d->error = QString::fromLocal8Bit(d->err.message);
        return false;
    }
    jpeg_finish_compress(&d->cinfo);
    d->started = false;
    // A deep copy, because the buffer belongs to Impl and is freed with it.
    jpeg = QByteArray(reinterpret_cast<const char*>(d->buffer), qsizetype(d->size));
    return true;
}

// Returns a null image when the memory for it cannot be had; writeReportJpeg turns that into an
// error naming the page.
QImage renderPageImage(const DisplayPage& page, int dpi) {
    const QSize size = pageSizeInDots(page.size, dpi);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // An inch is 0.0254 m, so 200 dpi is stored as 7874 dots per metre.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintDisplayPage(painter, page, dpi);
    return image;
}

// Page 3 of 12 needs two digits, so "Job12.JPG" becomes "Job12_03.JPG". The larger of the two
// numbers sets the width, so a pageNumber above pageCount is not cut either.
QString jpegPageFileName(const QString& path, int pageNumber, int pageCount) {
    const QString ext = extractFileExt(path);
    const int digits = int(QString::number(qMax(pageCount, pageNumber)).size());
    return path.left(path.size() - ext.size()) + '_' +
           QStringLiteral("%1").arg(pageNumber, digits, 10, QLatin1Char('0')) + ext;
}

namespace {

struct PictureSize {
    int width = 0;
    // 64 bits, so that the sum over many pages can be compared with the limit before it is
    // narrowed to int.
    qint64 height = 0;
};

// The one picture of all pages under each other.
PictureSize allPagesPicture(const QVector<DisplayPage>& pages, int dpi) {
    PictureSize size;
    for (const DisplayPage& page : pages) {
        const QSize dots = pageSizeInDots(page.size, dpi);
        size.width = qMax(size.width, dots.width());
        size.height += dots.height();
    }
    return size;
}

// The limit itself is still allowed, as in JpegStreamWriter::begin. With pages 2339 dots high, 28
// make 65492 and fit, while 29 make 67831 and do not.
bool pastTheFormatsLimit(const PictureSize& size) {
    return size.height > jpegMaxDimension || size.width > jpegMaxDimension;
}

} // namespace

// Must decide exactly as writeReportJpeg does, or jpegOutputFiles would announce other files than
// those written.
bool jpegWritesFilePerPage(const QVector<DisplayPage>& pages, const JpegOptions& options) {
    return options.filePerPage || pastTheFormatsLimit(allPagesPicture(pages, options.dpi));
}

QStringList jpegOutputFiles(const QVector<DisplayPage>& pages, const QString& path,
                            const JpegOptions& options) {
    if (pages.isEmpty())
        return {};
    if (!jpegWritesFilePerPage(pages, options))
        return {path};
    QStringList files;
    const int count = int(pages.size());
    for (int page = 1; page <= count; ++page)
        files << jpegPageFileName(path, page, count);
    return files;
}

JpegResult writeReportJpeg(const QVector<DisplayPage>& pages, const QString& path,
                           const JpegOptions& options, const PageProgress& progress) {
    JpegResult result;
    if (pages.isEmpty()) {
        result.error = QStringLiteral("The report has no pages");
        return result;
    }
    bool perPage = options.filePerPage;
    const PictureSize all = allPagesPicture(pages, options.dpi);
    const int width = all.width;
    const qint64 height = all.height;
    if (!perPage && pastTheFormatsLimit(all)) {
        perPage = true;
        result.notice = QStringLiteral("The %1 pages at %2 dpi would make a picture of %3 pixels "
                                       "high, more than a JPEG file holds (%4).\n\nEach page "
                                       "has been saved as a file of its own.")
                            .arg(pages.size())
                            .arg(options.dpi)
                            .arg(height)
                            .arg(jpegMaxDimension);
    }
    // Returns a copy of result with ok still false. Its files may already name pages that were
    // prepared before the failure, so the list counts only when ok is true.
    auto failed = [&](const QString& error) {
        result.error = error;
        return result;
    };
    if (perPage) {
        // Every page reaches the disk before any replaces its file, so a disk that fills midway
        // leaves the earlier set whole instead of new pages mixed with old ones.
        const int count = int(pages.size());
        // Holds every page's writer open until all pages are written; the loop after this one
        // commits them.
        std::vector<std::unique_ptr<AtomicFileWriter>> files;
        for (int i = 0; i < count; ++i) {
            const QImage image = renderPageImage(pages[i], options.dpi);
            if (image.isNull())
                return failed(QStringLiteral("Not enough memory to draw page %1").arg(i + 1));
            JpegStreamWriter writer;
            QByteArray jpeg;
            if (!writer.begin(image.width(), image.height(), options.dpi, options.quality) ||
                !writer.addRows(image) || !writer.finish(jpeg))
                return failed(writer.errorString());
            const QString name = jpegPageFileName(path, i + 1, count);
            auto file = std::make_unique<AtomicFileWriter>(nativePath(name));
            if (!file->open() || !file->write(jpeg) || !file->finishWriting())
                return failed(file->errorString());
            files.push_back(std::move(file));
            result.files << name;
            if (progress)
                progress(i + 1, count);
        }
        // A rename that still fails (the folder changed under the export) says which pages
        // are new and which keep their earlier files.
        for (int i = 0; i < count; ++i)
            if (!files[size_t(i)]->commit()) {
                // i counts from 0, so pages 1 to i are already in place and i + 1 to count are
                // not. If the third of five fails, i is 2: "Written: pages 1 to 2. Earlier files
                // kept: pages 3 to 5."
                QString which =
                    QStringLiteral("Earlier files kept: %1.").arg(pageRange(i + 1, count));
                if (i > 0)
                    which = QStringLiteral("Written: %1. ").arg(pageRange(1, i)) + which;
                return failed(files[size_t(i)]->errorString() + QStringLiteral("\n\n") + which);
            }
    } else {
        JpegStreamWriter writer;
        // The cast loses nothing: a height past the limit has already switched to one file per
        // page.
        if (!writer.begin(width, int(height), options.dpi, options.quality))
            return failed(writer.errorString());
        // Only one page image is held at a time; its rows are compressed before the next page is
        // drawn.
        for (int i = 0; i < pages.size(); ++i) {
            const QImage image = renderPageImage(pages[i], options.dpi);
            if (image.isNull())
                return failed(QStringLiteral("Not enough memory to draw page %1").arg(i + 1));
            if (!writer.addRows(image))
                return failed(writer.errorString());
            if (progress)
                progress(i + 1, int(pages.size()));
        }
        QByteArray jpeg;
        QString error;
        if (!writer.finish(jpeg))
            return failed(writer.errorString());
        if (!writeFile(path, jpeg, error))
            return failed(error);
        result.files << path;
    }
    result.ok = true;
    return result;
}
