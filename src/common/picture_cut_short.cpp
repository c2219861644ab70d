#include "common/picture_cut_short.h"

#include "common/paths.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace {

quint32 littleEndian(const uchar* p, int bytes) {
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// A JPEG's markers walked from its start: segments by their lengths, scans to the next marker;
// cut short when the file ends before the end-of-picture marker. A file whose structure is
// broken otherwise is the decoder's to judge.
bool jpegCutShort(const uchar* p, qint64 n) {
    qint64 i = 2;
    while (i < n) {
        if (p[i] != 0xFF)
            return false;
        while (i < n && p[i] == 0xFF)
            ++i;
        if (i >= n)
            return true;
        const uchar marker = p[i++];
        if (marker == 0xD9)
            return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (i + 2 > n)
            return true;
        const int length = (p[i] << 8) | p[i + 1];
        if (length < 2)
            return false;
        i += length;
        if (i > n)
            return true;
        if (marker != 0xDA)
            continue;
        // The entropy-coded data runs to a marker: "FF" not followed by a stuffed zero, a
        // restart marker or another "FF".
        while (i + 1 < n && !(p[i] == 0xFF && p[i + 1] != 0x00 && p[i + 1] != 0xFF &&
                              (p[i + 1] < 0xD0 || p[i + 1] > 0xD7)))
            ++i;
        if (i + 1 >= n)
            return true;
    }
    return true;
}

// An uncompressed bitmap (or one with bit fields) holds its rows in full after the pixel offset.
bool bitmapCutShort(const uchar* p, qint64 n) {
    if (n < 26)
        return true;
    const qint64 offset = littleEndian(p + 10, 4);
    const quint32 header = littleEndian(p + 14, 4);
    qint64 width = 0, height = 0;
    quint32 bits = 0, compression = 0;
    if (header == 12) {
        width = littleEndian(p + 18, 2);
        height = littleEndian(p + 20, 2);
        bits = littleEndian(p + 24, 2);
    } else if (header >= 40) {
        if (n < 34)
            return true;
        width = qint32(littleEndian(p + 18, 4));
        height = qint32(littleEndian(p + 22, 4));
        bits = littleEndian(p + 28, 2);
        compression = littleEndian(p + 30, 4);
    } else {
        return false;
    }
    // Compressed rows have no size of their own to check against.
    if ((compression != 0 && compression != 3 && compression != 6) || width <= 0 || height == 0 ||
        bits == 0 || bits > 64)
        return false;
    // n < offset + rowBytes x rows, without the product (a header may claim any size).
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    const qint64 rows = std::abs(height);
    return n <= offset || (n - offset) / rowBytes < rows;
}

} // namespace

bool pictureBytesCutShort(const uchar* bytes, qint64 size) {
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return jpegCutShort(bytes, size);
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return bitmapCutShort(bytes, size);
    return false;
}

bool pictureFileCutShort(const QString& path) {
    QFile file(nativePath(path));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    // Mapped, so a plan of many megabytes is walked without a copy in memory.
    const uchar* bytes = file.map(0, file.size());
    if (!bytes) {
        const QByteArray all = file.readAll();
        return pictureBytesCutShort(reinterpret_cast<const uchar*>(all.constData()), all.size());
    }
    return pictureBytesCutShort(bytes, file.size());
}
