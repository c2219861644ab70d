// Drawn rather than shipped, so that the program can always write them into the image folder.
#include "catalogue/catalogue_symbols.h"

#include "catalogue/catalogue_settings.h"
#include "common/atomic_file.h"
#include "common/paths.h"
#include "common/picture_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {

QImage blank() {
    QImage image(16, 16, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill must come before any drawing.
    image.fill(Qt::white);
    return image;
}

} // namespace

QImage circuitCounterSymbol() {
    QImage image = blank();
    QPainter p(&image);
    p.setPen(QPen(QColor(0, 0, 160), 1));
    p.setBrush(QColor(255, 255, 160));
    p.drawEllipse(1, 1, 13, 13);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawLine(8, 4, 8, 11); // a "1" for the counted circuit
    p.drawLine(6, 6, 8, 4);
    return image;
}

QImage measurementMarkerSymbol() {
    QImage image = blank();
    QPainter p(&image);
    p.setPen(QPen(QColor(192, 0, 0), 1));
    p.drawLine(1, 8, 14, 8);
    p.drawLine(1, 4, 1, 12);
    p.drawLine(14, 4, 14, 12);
    // The ticks stand at x = 4, 7, 10 and 13, between the end bars at 1 and 14.
    for (int x = 4; x < 14; x += 3)
        p.drawLine(x, 6, x, 8);
    return image;
}

QImage cablePathJunctionSymbol() {
    QImage image = blank();
    QPainter p(&image);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawLine(1, 8, 14, 8);
    p.drawLine(8, 1, 8, 14);
    p.setBrush(QColor(0, 128, 0));
    // Drawn after the two lines so that the filled disc covers their crossing.
    p.drawEllipse(5, 5, 6, 6);
    return image;
}

QImage defaultComponentSymbol() {
    // Drawn on the first call only; later calls return copies that share the same pixels until one
    // is modified.
    static const QImage symbol = [] {
        QImage image = blank();
        QPainter p(&image);
        p.setPen(QPen(Qt::darkGray, 1));
        // With a pen one pixel wide, a rectangle of width 15 reaches pixel 15, so the frame runs
        // along the outer edge of the image.
        p.drawRect(0, 0, 15, 15);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(5, 5, 8, 3);
        p.drawLine(8, 3, 11, 5);
        p.drawLine(11, 5, 8, 9);
        p.drawLine(8, 9, 8, 10);
        p.drawPoint(8, 13);
        return image;
    }();
    return symbol;
}

namespace {

// One cache serves both the lookups and refreshComponentSymbols; a second one would miss the
// refresh.
PictureCache& symbolFiles() {
    static PictureCache cache;
    return cache;
}

} // namespace

QImage componentSymbolFile(const QString& glyphImageFile) {
    // Without a name the path would be the image folder itself.
    if (glyphImageFile.isEmpty())
        return QImage();
    return symbolFiles().picture(componentImageFolder() + glyphImageFile);
}

QImage componentSymbol(const QString& glyphImageFile) {
    const QImage image = componentSymbolFile(glyphImageFile);
    return image.isNull() ? defaultComponentSymbol() : image;
}

QImage placedComponentSymbol(const QString& glyphImageFile, int glyphSize) {
    // A size of 0 or below skips the file altogether. The default symbol then comes back at its
    // own 16 by 16, as it also does for a missing file, so callers must take the size from the
    // picture and not from glyphSize.
    const QImage image = glyphSize > 0 ? componentSymbolFile(glyphImageFile) : QImage();
    if (image.isNull())
        return defaultComponentSymbol();
    // Scaling ignores the proportions: a 32 by 16 file at glyphSize 24 is stretched to 24 by 24.
    return image.size() == QSize(glyphSize, glyphSize) ? image : image.scaled(glyphSize, glyphSize);
}

void refreshComponentSymbols() {
    symbolFiles().beginPaint();
}

bool ensureSymbolFile(const QString& path, const QImage& image, QString* error) {
    if (fileExists(path) && !QImageReader(nativePath(path)).read().isNull())
        return true;
    // The picture is encoded in memory first, so a failed encoding leaves whatever is at path
    // untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) {
        if (error)
            *error = QStringLiteral("the picture could not be encoded");
        return false;
    }
    AtomicFileWriter writer(nativePath(path));
    if (writer.open() && writer.write(bytes) && writer.commit()) {
        // The cache may still hold the earlier result for this path, so it is told to look at the
        // files again once the new one is in place.
        refreshComponentSymbols();
        return true;
    }
    if (error)
        *error = writer.errorString();
    return false;
}
