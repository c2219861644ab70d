#include "common/picture_cut_short.h"

#include "common/paths.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

quint32 littleEndian(const uchar* p, int bytes) {
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// Whether a file ends early, and the pixels its header claims (0 when it names none).
struct Walk {
    bool cut = false;
    qint64 pixels = 0;
};

// The most pixels one bit of a JPEG's scan data can give: every block of 8 x 8 samples takes at
// least a bit, and a component sampled four times fewer each way than the picture spans 32 x 32
// of its pixels with one block.
inline constexpr qint64 JpegPixelsPerScanBit = 32 * 32;

// A JPEG's markers walked from its start: segments by their lengths, scans to the next marker;
// cut short when the file ends before the end-of-picture marker, or when its scans hold too few
// bytes to make the picture its frame claims (the decoder fills what they lack). A file whose
// structure is broken otherwise is the decoder's to judge.
Walk jpegWalk(const uchar* p, qint64 n) {
    Walk out;
    const auto cut = [&out] {
        out.cut = true;
        return out;
    };
    qint64 scanBytes = 0;
    qint64 i = 2;
    while (i < n) {
        // The decoder skips stray bytes before a marker, so the walk does too.
        if (p[i] != 0xFF) {
            ++i;
            continue;
        }
        while (i < n && p[i] == 0xFF)
            ++i;
        if (i >= n)
            return cut();
        const uchar marker = p[i++];
        if (marker == 0xD9) {
            out.cut = out.pixels > scanBytes * 8 * JpegPixelsPerScanBit;
            return out;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (i + 2 > n)
            return cut();
        const int length = (p[i] << 8) | p[i + 1];
        if (length < 2)
            return out;
        // A start of frame (C0 to CF but for the table markers C4, C8 and CC) gives the size.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC && length >= 7 && i + 7 <= n)
            out.pixels = qint64((p[i + 3] << 8) | p[i + 4]) * ((p[i + 5] << 8) | p[i + 6]);
        i += length;
        if (i > n)
            return cut();
        if (marker != 0xDA)
            continue;
        // The entropy-coded data runs to a marker: "FF" not followed by a stuffed zero, a
        // restart marker or another "FF".
        const qint64 start = i;
        while (i + 1 < n && !(p[i] == 0xFF && p[i + 1] != 0x00 && p[i + 1] != 0xFF &&
                              (p[i + 1] < 0xD0 || p[i + 1] > 0xD7)))
            ++i;
        if (i + 1 >= n)
            return cut();
        scanBytes += i - start;
    }
    return cut();
}

// An uncompressed bitmap (or one with bit fields) holds its rows in full after the pixel offset.
Walk bitmapWalk(const uchar* p, qint64 n) {
    Walk out;
    if (n < 26) {
        out.cut = true;
        return out;
    }
    const qint64 offset = littleEndian(p + 10, 4);
    const quint32 header = littleEndian(p + 14, 4);
    qint64 width = 0, height = 0;
    quint32 bits = 0, compression = 0;
    if (header == 12) {
        width = littleEndian(p + 18, 2);
        height = littleEndian(p + 20, 2);
        bits = littleEndian(p + 24, 2);
    } else if (header >= 40) {
        if (n < 34) {
            out.cut = true;
            return out;
        }
        width = qint32(littleEndian(p + 18, 4));
        height = qint32(littleEndian(p + 22, 4));
        bits = littleEndian(p + 28, 2);
        compression = littleEndian(p + 30, 4);
    } else {
        return out;
    }
    // Compressed rows have no size of their own to check against.
    if ((compression != 0 && compression != 3 && compression != 6) || width <= 0 || height == 0 ||
        bits == 0 || bits > 64)
        return out;
    // n < offset + rowBytes x rows, without the product (a header may claim any size).
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    const qint64 rows = std::abs(height);
    out.cut = n <= offset || (n - offset) / rowBytes < rows;
    // Both sides are below 2^31, so their product fits.
    out.pixels = width * rows;
    return out;
}

// A GIF's blocks walked from its start: extensions and pictures by their sub-blocks; cut short
// when the file ends, or holds a block of no known kind, before the trailer, or when its picture
// data is too little to make its screen. The decoder fills the whole screen, or a picture
// reaching past it, whatever the file holds.
Walk gifWalk(const uchar* p, qint64 n) {
    Walk out;
    const auto cut = [&out] {
        out.cut = true;
        return out;
    };
    if (n < 13)
        return cut();
    // The decoder's screen: the header's, or as far as a picture reaches when it names none or
    // a picture reaches past it. This may count more than the decoder makes, never less.
    qint64 width = littleEndian(p + 6, 2), height = littleEndian(p + 8, 2);
    out.pixels = width * height;
    const auto colourTable = [](uchar flags) {
        return (flags & 0x80) ? 3 * (qint64(1) << ((flags & 7) + 1)) : 0;
    };
    qint64 i = 13 + colourTable(p[10]);
    // The bytes of picture data in the pictures' sub-blocks.
    qint64 data = 0;
    // Sub-blocks run to one of length 0; false when the file ends first.
    const auto skipSubBlocks = [&](bool picture) {
        while (i < n) {
            const uchar length = p[i++];
            if (length == 0)
                return true;
            i += length;
            if (picture)
                data += length;
        }
        return false;
    };
    while (i < n) {
        const uchar block = p[i++];
        if (block == 0x3B) {
            // A byte of data holds at most 8 codes, each of at most 4096 pixels, so a screen
            // past that is filled from nothing the file holds.
            out.cut = out.pixels > data * 8 * 4096;
            return out;
        }
        if (block == 0x21) {
            ++i; // the extension's label
            if (!skipSubBlocks(false))
                return cut();
        } else if (block == 0x2C) {
            if (i + 9 > n)
                return cut();
            width = std::max(width, qint64(littleEndian(p + i, 2)) + littleEndian(p + i + 4, 2));
            height =
                std::max(height, qint64(littleEndian(p + i + 2, 2)) + littleEndian(p + i + 6, 2));
            out.pixels = width * height;
            i += 9 + colourTable(p[i + 8]) + 1; // and the code size
            if (!skipSubBlocks(true))
                return cut();
        } else {
            // A block of no kind the decoder knows ends what it reads: the picture stops there,
            // short of its trailer, though the screen was already filled whole.
            return cut();
        }
    }
    return cut();
}

Walk walk(const uchar* bytes, qint64 size) {
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return jpegWalk(bytes, size);
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return bitmapWalk(bytes, size);
    if (size >= 6 && (memcmp(bytes, "GIF87a", 6) == 0 || memcmp(bytes, "GIF89a", 6) == 0))
        return gifWalk(bytes, size);
    return {};
}

} // namespace

PictureCut pictureBytesCut(const uchar* bytes, qint64 size) {
    const Walk w = walk(bytes, size);
    if (!w.cut)
        return PictureCut::Whole;
    // Four bytes a pixel in memory, against the file's bytes.
    return w.pixels > size * (PictureHollowRatio / 4) ? PictureCut::Hollow : PictureCut::CutShort;
}

PictureCut pictureFileCut(const QString& path) {
    QFile file(nativePath(path));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly) || file.size() == 0)
        return PictureCut::Whole;
    // Mapped, so a plan of many megabytes is walked without a copy in memory.
    const uchar* bytes = file.map(0, file.size());
    if (!bytes) {
        const QByteArray all = file.readAll();
        return pictureBytesCut(reinterpret_cast<const uchar*>(all.constData()), all.size());
    }
    return pictureBytesCut(bytes, file.size());
}

QString pictureCutShortReason() {
    return QStringLiteral("the file holds too little of the picture it describes");
}
