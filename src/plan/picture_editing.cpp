// Picture work of the import editor on QImage; see the header.
#include "plan/picture_editing.h"

#include "common/atomic_file.h"
#include "common/image_allocation_limit.h"
#include "common/paths.h"
#include "common/picture_cut_short.h"
#include "common/text_fields.h"
#include "plan/plan_picture_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QVector>
#include <algorithm>
#include <vector>

namespace picture_editing {

namespace {

// A scanned A1 drawing at 300 dpi is about 10000 x 7000 pixels: far over Qt's default limit.
// What the editor reads becomes a plan picture, so it keeps to the plan's own limit (with room
// for the reader's working memory) rather than taking pictures no plan could show.
constexpr int PictureAllocationLimitMB = PlanPictureAllocationLimitMB + 64;

QImage editable(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ? image
                                                  : image.convertToFormat(QImage::Format_RGB32);
}

bool writeEncoded(const QImage& image, const QString& storedPath, const char* format, int quality,
                  QString* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    forceDirectories(extractFilePath(storedPath));
    AtomicFileWriter file(nativePath(storedPath));
    if (!file.open() || !file.write(bytes) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// The pixels of a path as the pen covers them, each once (so an inverting pen never flips a
// pixel back where segments meet).
class PixelSet {
public:
    explicit PixelSet(QSize bounds) : bounds_(bounds) {}
    void add(int x, int y) {
        if (x >= 0 && y >= 0 && x < bounds_.width() && y < bounds_.height())
            points_.push_back(qint64(y) * bounds_.width() + x);
    }
    void paint(QImage& image, const Pen& pen) {
        std::sort(points_.begin(), points_.end());
        points_.erase(std::unique(points_.begin(), points_.end()), points_.end());
        const QRgb colour = pen.colour.rgb() & 0xFFFFFF;
        for (const qint64 p : points_) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(int(p / bounds_.width())));
            QRgb& pixel = line[p % bounds_.width()];
            if (pen.mode == PenMode::Invert)
                pixel = 0xFF000000u | (~(colour ^ pixel) & 0xFFFFFFu);
            else
                pixel = 0xFF000000u | colour;
        }
    }

private:
    QSize bounds_;
    std::vector<qint64> points_;
};

// On and off lengths of the dashed pens, in pixels along the line.
std::vector<int> dashPattern(Qt::PenStyle style) {
    switch (style) {
    case Qt::DashLine:
        return {18, 6};
    case Qt::DotLine:
        return {3, 3};
    case Qt::DashDotLine:
        return {9, 6, 3, 6};
    case Qt::DashDotDotLine:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// Walks the segments of a path with Bresenham's steps, the dash pattern running on across
// segments, and collects the pixels the pen sets.
void rasterisePath(PixelSet& pixels, const QPolygon& points, bool closed, const Pen& pen) {
    const std::vector<int> pattern = dashPattern(pen.style);
    size_t dash = 0;
    int left = pattern.empty() ? 0 : pattern[0];
    auto stepDash = [&]() -> bool {
        if (pattern.empty())
            return true;
        const bool on = dash % 2 == 0;
        if (--left <= 0) {
            dash = (dash + 1) % pattern.size();
            left = pattern[dash];
        }
        return on;
    };
    const int count = int(points.size());
    const int segments = closed ? count : count - 1;
    if (count == 1) {
        pixels.add(points[0].x(), points[0].y());
        return;
    }
    for (int s = 0; s < segments; ++s) {
        const QPoint a = points[s];
        const QPoint b = points[(s + 1) % count];
        int x = a.x(), y = a.y();
        const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
        const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
        const bool flat = dx >= -dy;
        int err = dx + dy;
        // Each segment stops before its end point; the next segment (or the last point of an open
        // path, below) sets it.
        while (x != b.x() || y != b.y()) {
            if (stepDash()) {
                pixels.add(x, y);
                if (pen.width > 1)
                    flat ? pixels.add(x, y + 1) : pixels.add(x + 1, y);
            }
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }
    if (!closed && stepDash()) {
        const QPoint end = points[count - 1];
        pixels.add(end.x(), end.y());
        if (pen.width > 1)
            pixels.add(end.x() + 1, end.y());
    }
}

} // namespace

QImage loadPicture(const QString& storedPath, QString* error) {
    const QString native = nativePath(storedPath);
    // A named pipe or a device would hold the reader in open() for good.
    const QFileInfo info(native);
    if (info.exists() && !info.isFile()) {
        if (error)
            *error = QStringLiteral("not a regular file");
        return QImage();
    }
    const ImageAllocationLimit planPicture(PictureAllocationLimitMB);
    QImageReader reader(native);
    reader.setDecideFormatFromContent(true);
    if (const QSize size = reader.size(); size.isValid() && planPictureTooLarge(size)) {
        if (error)
            *error = QStringLiteral("too large for a plan: %1 x %2 pixels")
                         .arg(size.width())
                         .arg(size.height());
        return QImage();
    }
    // Only a file holding a fair part of its picture is decoded, its missing part filled in.
    if (pictureFileCut(storedPath) == PictureCut::Hollow) {
        if (error)
            *error = pictureCutShortReason();
        return QImage();
    }
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

bool saveJpeg(const QImage& image, const QString& storedPath, int quality, QString* error) {
    return writeEncoded(image.convertToFormat(QImage::Format_RGB32), storedPath, "jpeg", quality,
                        error);
}

bool saveBitmap(const QImage& image, const QString& storedPath, QString* error) {
    return writeEncoded(image, storedPath, "bmp", -1, error);
}

QSize fitPreview(QSize picture, QSize box) {
    const qint64 w = picture.width(), h = picture.height();
    const qint64 cw = box.width(), ch = box.height();
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0)
        return picture;
    if (w < cw && h < ch)
        return picture;
    // cw / ch < w / h, compared without division.
    if (cw * h < w * ch)
        return QSize(int(cw), int(h * cw / w));
    return QSize(int(w * ch / h), int(ch));
}

ZoomStep zoomPreview(QSize picture, QPoint pictureTopLeft, QSize box, bool zoomIn) {
    // C++ integer division truncates towards zero, as the step is defined.
    const int dx = (box.width() / 2 - pictureTopLeft.x()) / 10;
    const int dy = (box.height() / 2 - pictureTopLeft.y()) / 10;
    const QSize step(picture.width() / 10, picture.height() / 10);
    if (zoomIn)
        return {picture + step, QPoint(dx, dy)};
    return {picture - step, QPoint(-dx, -dy)};
}

QPoint centreOnPoint(QPoint pressed, QPoint pictureTopLeft, QSize box) {
    const int cx = box.width() / 2 - pictureTopLeft.x();
    const int cy = box.height() / 2 - pictureTopLeft.y();
    return QPoint(pressed.x() - cx, pressed.y() - cy);
}

QImage rotateQuarter(const QImage& sourceImage, bool clockwise) {
    const QImage source = editable(sourceImage);
    const int w = source.width(), h = source.height();
    QImage target(h, w, QImage::Format_RGB32);
    if (source.isNull())
        return QImage();
    // In tiles, so both the rows read and the columns written stay in the cache.
    constexpr int tile = 64;
    const qsizetype targetStride = target.bytesPerLine() / 4;
    QRgb* targetBits = reinterpret_cast<QRgb*>(target.bits());
    for (int y0 = 0; y0 < h; y0 += tile) {
        for (int x0 = 0; x0 < w; x0 += tile) {
            const int y1 = std::min(h, y0 + tile), x1 = std::min(w, x0 + tile);
            for (int y = y0; y < y1; ++y) {
                const QRgb* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
                for (int x = x0; x < x1; ++x) {
                    // +90: (x, y) goes to (h - 1 - y, x); -90: to (y, w - 1 - x).
                    const int tx = clockwise ? h - 1 - y : y;
                    const int ty = clockwise ? x : w - 1 - x;
                    targetBits[ty * targetStride + tx] = row[x];
                }
            }
        }
    }
    return target;
}

QImage capturePreviewArea(const QImage& pictureImage, QSize shownSize, QPoint scroll,
                          QSize areaSize, QColor background) {
    QImage area(areaSize.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    area.fill(background.rgb());
    if (pictureImage.isNull() || shownSize.isEmpty() || area.isNull())
        return area;
    const QImage picture = editable(pictureImage);
    const qint64 w = picture.width(), h = picture.height();
    const qint64 sw = shownSize.width(), sh = shownSize.height();
    // Source column of every area column (-1: beyond the shown picture).
    QVector<int> columns(areaSize.width());
    for (int x = 0; x < areaSize.width(); ++x) {
        const qint64 shown = qint64(x) + scroll.x();
        columns[x] = shown >= 0 && shown < sw ? int(shown * w / sw) : -1;
    }
    for (int y = 0; y < areaSize.height(); ++y) {
        const qint64 shown = qint64(y) + scroll.y();
        if (shown < 0 || shown >= sh)
            continue;
        const QRgb* source =
            reinterpret_cast<const QRgb*>(picture.constScanLine(int(shown * h / sh)));
        QRgb* target = reinterpret_cast<QRgb*>(area.scanLine(y));
        for (int x = 0; x < areaSize.width(); ++x) {
            if (columns[x] >= 0)
                target[x] = source[columns[x]];
        }
    }
    return area;
}

QPoint clampCorner(QPoint corner) {
    return QPoint(std::max(0, corner.x()), std::max(0, corner.y()));
}

QRect innerSelection(QPoint start, QPoint end) {
    const int x1 = std::min(start.x(), end.x()), x2 = std::max(start.x(), end.x());
    const int y1 = std::min(start.y(), end.y()), y2 = std::max(start.y(), end.y());
    return QRect(x1 + 1, y1 + 1, x2 - x1 - 2, y2 - y1 - 2);
}

QImage copyArea(const QImage& image, const QRect& area) {
    if (area.width() <= 0 || area.height() <= 0)
        return QImage();
    QImage block(area.size(), QImage::Format_RGB32);
    block.fill(Qt::white);
    const QImage source = editable(image);
    const QRect inside = area.intersected(source.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(block.scanLine(y - area.top()));
        std::copy(from + inside.left(), from + inside.right() + 1,
                  to + (inside.left() - area.left()));
    }
    return block;
}

void drawRectangleOutline(QImage& image, QPoint a, QPoint b, const Pen& pen) {
    const int x1 = std::min(a.x(), b.x()), x2 = std::max(a.x(), b.x());
    const int y1 = std::min(a.y(), b.y()), y2 = std::max(a.y(), b.y());
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    QPolygon outline;
    outline << QPoint(x1, y1) << QPoint(x2 - 1, y1) << QPoint(x2 - 1, y2 - 1) << QPoint(x1, y2 - 1);
    drawPath(image, outline, true, pen);
}

void drawPath(QImage& image, const QPolygon& points, bool closed, const Pen& pen) {
    if (points.isEmpty() || image.isNull())
        return;
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    PixelSet pixels(image.size());
    rasterisePath(pixels, points, closed, pen);
    pixels.paint(image, pen);
}

void drawCross(QImage& image, QPoint at, const Pen& pen) {
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    // Both strokes go into one set, so the centre is inverted once.
    PixelSet pixels(image.size());
    rasterisePath(pixels, QPolygon({at - QPoint(0, 10), at + QPoint(0, 10)}), false, pen);
    rasterisePath(pixels, QPolygon({at - QPoint(10, 0), at + QPoint(10, 0)}), false, pen);
    pixels.paint(image, pen);
}

void fillRectangle(QImage& image, QPoint a, QPoint b, QRgb colour) {
    const QRect area = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1))
                           .intersected(image.rect());
    if (area.isEmpty())
        return;
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, 0xFF000000u | colour);
    }
}

qint64 fillToBorder(QImage& image, QPoint seed, QRgb border, QRgb fill) {
    if (!image.rect().contains(seed))
        return 0;
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    border &= 0xFFFFFF;
    fill = 0xFF000000u | (fill & 0xFFFFFF);
    auto row = [&](int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); };
    auto isBorder = [&](const QRgb* line, int x) { return (line[x] & 0xFFFFFF) == border; };
    if (isBorder(row(seed.y()), seed.x()))
        return 0;
    // The fill colour may be any colour, so what has been filled is remembered apart.
    std::vector<quint8> done(size_t(w) * size_t(h), 0);
    auto open = [&](const QRgb* line, int x, int y) {
        return !done[size_t(y) * w + x] && !isBorder(line, x);
    };
    qint64 filled = 0;
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        QRgb* line = row(p.y());
        if (!open(line, p.x(), p.y()))
            continue;
        int left = p.x(), right = p.x();
        while (left > 0 && open(line, left - 1, p.y()))
            --left;
        while (right < w - 1 && open(line, right + 1, p.y()))
            ++right;
        for (int x = left; x <= right; ++x) {
            line[x] = fill;
            done[size_t(p.y()) * w + x] = 1;
        }
        filled += right - left + 1;
        // One seed per open run in the rows above and below.
        for (const int ny : {p.y() - 1, p.y() + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            const QRgb* next = row(ny);
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool isOpen = open(next, x, ny);
                if (isOpen && !inRun)
                    stack.emplace_back(x, ny);
                inRun = isOpen;
            }
        }
    }
    return filled;
}

QString firstFreePlanPictureName(const QString& folder, const QString& projectName) {
    // The project name without the characters a file name may not hold, so no name reaches out
    // of the folder, and as one line, as the plan row keeps it.
    const QString part = OneLine(OkFileName(projectName));
    for (int n = 1;; ++n) {
        const QString name = folder + part + "-TabImage-" + QString::number(n) + ".jpg";
        if (!fileExists(name))
            return name;
    }
}

} // namespace picture_editing
