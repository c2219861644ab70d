/*
 * Turns small square glyphs into an enlarged picture for editing and settles how they are read,
 * named and replaced. A glyph starts in filledIcon or readIconFile, may pass through
 * transformedIcon, and is drawn large by designSpaceImage; iconPixelAt uses the same cell size to
 * lead a point back to its pixel. Before a save, the naming functions give the file name and the
 * table lookups tell which other component types use the picture. No state is kept between calls.
 */
#include "catalogue/icon_design.h"

#include "catalogue/symbol_image_list.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "platform/table/table_field.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

// Every index but 1 gives 16, so a box with nothing chosen (-1) means the standard size.
int iconSizeForItem(int itemIndex) {
    return itemIndex == 1 ? 25 : 16;
}

int iconItemForSize(int size) {
    return size == 25 ? 1 : 0;
}

bool isIconSize(QSize size) {
    return size == QSize(16, 16) || size == QSize(25, 25);
}

int iconCellSize(int iconSize) {
    // The lower bound of 1 keeps a zero size from dividing by zero. Both glyph sizes divide 400
    // exactly, so their cells fill the design space with no strip left over.
    return IconDesignSpaceSize / std::max(1, iconSize);
}

// For a 16 pixel glyph the point (410, -3) gives 410 / 25 = 16, held to 15, and -3 / 25 = 0, so
// pixel (15, 0). The size must lie from 1 to 400, or the cell or the clamp range breaks down.
QPoint iconPixelAt(QPoint designPoint, int iconSize) {
    const int cell = iconCellSize(iconSize);
    const int last = iconSize - 1;
    return {std::clamp(designPoint.x() / cell, 0, last),
            std::clamp(designPoint.y() / cell, 0, last)};
}

QImage filledIcon(int size, const QColor& colour) {
    QImage icon(size, size, QImage::Format_RGB32);
    icon.fill(colour);
    return icon;
}

QImage designSpaceImage(const QImage& icon) {
    QImage design(IconDesignSpaceSize, IconDesignSpaceSize, QImage::Format_RGB32);
    design.fill(Qt::white);
    if (icon.isNull())
        return design;
    const int cell = iconCellSize(icon.width());
    QPainter p(&design);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            p.fillRect(x * cell, y * cell, cell, cell, QColor(icon.pixel(x, y)));
    return design;
}

// Expects a square glyph, as n comes from the width alone. Pixels are read from icon and written
// to result, which detaches on the first write, so no moved pixel is read again. At 16 x 16, (2,
// 0) rotates to (15, 2).
QImage transformedIcon(const QImage& icon, IconTransform transform) {
    QImage result = icon.convertToFormat(QImage::Format_RGB32);
    const int n = icon.width() - 1;
    for (int y = 0; y <= n && y < icon.height(); ++y) {
        for (int x = 0; x <= n; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            switch (transform) {
            case IconTransform::Rotate90:
                result.setPixel(n - y, x, pixel);
                break;
            case IconTransform::FlipHorizontal:
                result.setPixel(n - x, y, pixel);
                break;
            case IconTransform::FlipVertical:
                result.setPixel(x, n - y, pixel);
                break;
            }
        }
    }
    return result;
}

IconFileRead readIconFile(const QString& path) {
    IconFileRead read;
    if (!fileExists(path))
        return read;
    // Set before decoding, so every later early return reports a wrong size; only the end changes
    // it to Read.
    read.status = IconFileRead::Status::WrongSize;
    QImageReader reader(nativePath(path));
    // By what the file holds: a reader chosen by the name alone decodes any bytes as its format.
    reader.setDecideFormatFromContent(true);
    // The header tells the size (a top-down bitmap's height is negative): a large picture is
    // refused without being decoded.
    if (const QSize claimed = reader.size();
        claimed != QSize() &&
        !isIconSize(QSize(std::abs(claimed.width()), std::abs(claimed.height()))))
        return read;
    // A format whose header gives no size passes the check above, so the decoded picture is
    // measured as well.
    const QImage image = reader.read();
    if (image.isNull() || !isIconSize(image.size()))
        return read;
    read.status = IconFileRead::Status::Read;
    read.icon = image.convertToFormat(QImage::Format_RGB32);
    return read;
}

QString iconSaveNameOfFile(const QString& path) {
    const QString name = extractFileName(path);
    const qsizetype point = name.indexOf('.');
    return point < 0 ? name : name.left(point);
}

QString trimmedIconSaveName(const QString& typed) {
    return RemoveCharacter(typed.trimmed(), QStringLiteral("."));
}

QString systemIconSaveName(const QString& typed, const QString& description) {
    // Emptiness is judged after cleaning, not on the text as typed.
    const QString name = OkFileName(trimmedIconSaveName(typed)).trimmed();
    if (!name.isEmpty())
        return name;
    return OkFileName(RemoveCharacter(description, QStringLiteral("."))).trimmed();
}

bool oldGlyphRemovable(const VirtualTable& components, const QString& oldGlyph,
                       const QString& newGlyph) {
    // A name differing only in case can be the very file just saved, so it is kept.
    if (oldGlyph.compare(newGlyph, Qt::CaseInsensitive) == 0)
        return false;
    return symbolFileFreeAfterDelete(components, oldGlyph);
}

QStringList otherTypesWithSymbol(const VirtualTable& components, const QString& glyphImageFile) {
    QStringList descriptions;
    const TableField description(components, "ComponentDescription");
    // A saved symbol overwrites a file of any spelling, so every type using it is named.
    for (const int row : otherRowsWithSymbol(components, glyphImageFile, Qt::CaseInsensitive)) {
        const QString text = description.textAt(components, row);
        // The placeholder keeps a type without a description in the list, so the overwrite
        // question still counts it.
        descriptions.append(text.isEmpty() ? QStringLiteral("... description not entered ...")
                                           : text);
    }
    return descriptions;
}

QString iconOverwriteQuestion(const QString& name, const QStringList& otherTypes) {
    QString prefix;
    if (otherTypes.size() == 1)
        prefix = "Image used for Component: " + otherTypes.first() + "\n\n";
    else if (otherTypes.size() > 1)
        prefix = "Image used for Components: " + otherTypes.join(", ") + "\n\n";
    return prefix + "Image File: " + name + "  Already exists.\n\nOk to Overwrite ?";
}
