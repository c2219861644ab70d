#include "krx/krx_job.h"
#include "krx/krx_page_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <poppler-qt6.h>

namespace krx {

namespace {

QString unquoted(QString value) {
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

// Paths may arrive in the program's stored form with "\" separators; a path that names a file as
// it stands is kept, since "\" may be part of a file name here.
QString localPath(const QString& path) {
    if (QFileInfo::exists(path))
        return path;
    QString local = path;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return local;
}

bool wholeNumber(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && !text.isEmpty() && text.front().isDigit();
}

// Clockwise degrees from "r<n>" or "l<n>"; false when the text is neither.
bool readRotation(const QString& text, int& degrees) {
    if (text.size() < 2)
        return false;
    const QChar direction = text.front().toLower();
    int value = 0;
    if ((direction != 'r' && direction != 'l') || !wholeNumber(text.mid(1), value))
        return false;
    value %= 360;
    degrees = direction == 'r' ? value : (360 - value) % 360;
    return true;
}

QImage turned(const QImage& page, int degrees) {
    if (degrees == 0)
        return page;
    QTransform turn;
    turn.rotate(degrees);
    if (degrees % 90 == 0)
        return page.transformed(turn);
    // Any other angle: the corners the page no longer covers are white, as paper.
    const QRectF bounds = turn.mapRect(QRectF(page.rect()));
    QImage result(bounds.size().toSize(), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(-bounds.topLeft());
    painter.setTransform(turn, true);
    painter.drawImage(0, 0, page);
    painter.end();
    return result;
}

// Written with libjpeg directly: a 32-bit page goes in as it lies in memory, with no copy or
// conversion of its rows (a large plan page holds tens of millions of pixels).
bool writeJpeg(const QImage& page, const QString& path) {
    const QImage image = page.format() == QImage::Format_RGB32 ||
                                 page.format() == QImage::Format_ARGB32 ||
                                 page.format() == QImage::Format_ARGB32_Premultiplied
                             ? page
                             : page.convertToFormat(QImage::Format_RGB32);
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct jpeg{};
    // A failure inside libjpeg jumps back here instead of ending the program.
    struct Jump {
        jpeg_error_mgr base;
        std::jmp_buf back;
    };
    Jump jump{};
    jpeg.err = jpeg_std_error(&jump.base);
    jump.base.error_exit = [](j_common_ptr info) {
        std::longjmp(reinterpret_cast<Jump*>(info->err)->back, 1);
    };
    if (setjmp(jump.back)) {
        jpeg_destroy_compress(&jpeg);
        std::fclose(file);
        return false;
    }
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    jpeg.image_width = JDIMENSION(image.width());
    jpeg.image_height = JDIMENSION(image.height());
    jpeg.input_components = 4;
    jpeg.in_color_space =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 90, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(jpeg.next_scanline)));
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    return std::fclose(file) == 0 && written;
}

// Poppler answers a page too large to allocate with a tiny picture rather than none: only a
// picture of the page's size at the resolution asked for (within rounding) is the page.
bool isWholePage(const QImage& image, QSizeF points, int resolution, int quarter) {
    if (image.isNull() || points.isEmpty())
        return false;
    QSizeF expected = points * resolution / 72.0;
    if (quarter % 2 != 0)
        expected.transpose();
    const auto near = [](double got, double wanted) {
        return std::abs(got - wanted) <= std::max(2.0, wanted / 100);
    };
    return near(image.width(), expected.width()) && near(image.height(), expected.height());
}

Result failed(const char* code, const QString& detail) {
    return Result{QString::fromLatin1(code), detail, {}};
}

} // namespace

Job parseArguments(const QStringList& arguments) {
    Job job;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.size() < 3 || argument[0] != '-' || argument[2] != ':') {
            job.problem = QStringLiteral("unknown argument ") + argument;
            continue;
        }
        const QChar option = argument[1].toLower();
        QString value = argument.mid(3);
        // A value left apart from its option ("-i:" "file.pdf"); -w: never carries one.
        if (value.isEmpty() && option != 'w' && i + 1 < arguments.size() &&
            !(arguments[i + 1].size() >= 3 && arguments[i + 1][0] == '-' &&
              arguments[i + 1][2] == ':'))
            value = arguments[++i];
        value = unquoted(value);
        switch (option.unicode()) {
        case 'i':
            job.pdfFile = localPath(value);
            break;
        case 'l':
            job.logFile = localPath(value);
            break;
        case 'o':
            job.outputFolder = localPath(value);
            break;
        case 'w':
            job.password = true;
            break;
        case 'r':
            if (!wholeNumber(value, job.resolution) || job.resolution < 1 || job.resolution > 4800)
                job.problem = QStringLiteral("invalid resolution ") + value;
            break;
        case 'p':
            job.pageGiven = true;
            job.pageText = value;
            if (!wholeNumber(value, job.page))
                job.page = -1;
            break;
        case 't':
            if (!readRotation(value, job.degrees))
                job.problem = QStringLiteral("invalid rotation ") + value;
            break;
        default:
            job.problem = QStringLiteral("unknown option ") + argument;
        }
    }
    return job;
}

Result run(const Job& job, const QByteArray& password) {
    if (job.outputFolder.isEmpty() || !QDir().mkpath(job.outputFolder) ||
        !QFileInfo(job.outputFolder).isWritable())
        return failed("E1", QStringLiteral("cannot use the output folder ") + job.outputFolder);
    if (!job.problem.isEmpty())
        return failed("E9", job.problem);
    if (job.pdfFile.isEmpty() || !QFileInfo(job.pdfFile).isFile())
        return failed("E9", QStringLiteral("file not found: ") + job.pdfFile);

    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(job.pdfFile);
    if (!document)
        return failed("E9", QStringLiteral("not a readable PDF document: ") + job.pdfFile);
    if (document->isLocked()) {
        if (!job.password || password.isEmpty())
            return failed("E6", QStringLiteral("the document requires a password"));
        // Newer encryption takes the password as UTF-8, older as Latin-1: try both forms.
        document->unlock(password, password);
        const QByteArray latin1 = QString::fromUtf8(password).toLatin1();
        if (document->isLocked() && latin1 != password)
            document->unlock(latin1, latin1);
        if (document->isLocked())
            return failed("E7", QStringLiteral("the password does not open the document"));
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);

    const int count = document->numPages();
    if (count < 1)
        return failed("E9", QStringLiteral("the document has no pages"));
    int first = 1;
    int last = count;
    if (job.pageGiven) {
        if (job.page < 1 || job.page > count)
            return failed(
                "E8",
                QStringLiteral("page %1 is not one of the %2 pages").arg(job.pageText).arg(count));
        first = last = job.page;
    }

    const QDir folder(job.outputFolder);
    // Quarter turns are rendered turned, which costs nothing; other angles are turned after.
    const int quarter = job.degrees % 90 == 0 ? job.degrees / 90 : 0;
    const int rest = job.degrees % 90 == 0 ? 0 : job.degrees;
    Result result{QStringLiteral("S"), QString(), {}};
    for (int n = first; n <= last; ++n) {
        std::unique_ptr<Poppler::Page> page = document->page(n - 1);
        QImage image;
        if (page)
            image = page->renderToImage(job.resolution, job.resolution, -1, -1, -1, -1,
                                        Poppler::Page::Rotation(quarter));
        if (!page || !isWholePage(image, page->pageSizeF(), job.resolution, quarter))
            return failed(
                "E9",
                QStringLiteral("page %1 cannot be rendered at %2 dpi").arg(n).arg(job.resolution));
        const QString name =
            job.pageGiven ? onePageFileName(job.pdfFile) : allPagesFileName(job.pdfFile, n);
        const QString path = folder.filePath(name);
        if (!writeJpeg(turned(image, rest), path)) {
            // A page cut short (a full disk) is no page: nothing is left that looks like one.
            QFile::remove(path);
            return failed("E1", QStringLiteral("cannot write ") + path);
        }
        result.files << path;
    }
    result.detail = QStringLiteral("%1 page(s) written").arg(result.files.size());
    return result;
}

QByteArray logText(const Result& result) {
    QByteArray text = (result.code + QStringLiteral(": ") + result.detail).toUtf8() + "\r\n";
    for (const QString& file : result.files)
        text += QStringLiteral("P: ").toUtf8() + file.toUtf8() + "\r\n";
    return text;
}

} // namespace krx
