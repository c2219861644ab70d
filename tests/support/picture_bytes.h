// Picture files made byte by byte, for the readers' checks of what a header promises.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>

// An uncompressed 24-bit bitmap header describing width x height pixels, followed by only a few
// bytes of them.
inline QByteArray hollowBitmap(qint32 width, qint32 height) {
    QByteArray bytes(54, '\0');
    uchar* p = reinterpret_cast<uchar*>(bytes.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(54 + 16, p + 2); // the size the file says it has
    qToLittleEndian<quint32>(54, p + 10);     // where the pixels start
    qToLittleEndian<quint32>(40, p + 14);     // the header's size
    qToLittleEndian<qint32>(width, p + 18);
    qToLittleEndian<qint32>(height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);  // planes
    qToLittleEndian<quint16>(24, p + 28); // bits a pixel
    return bytes + QByteArray(16, '\x7f');
}

// jpeg with the picture size its start of frame gives replaced by width x height.
inline QByteArray withJpegSize(QByteArray jpeg, quint16 width, quint16 height) {
    const qsizetype frame = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    if (frame < 0)
        return QByteArray();
    uchar* p = reinterpret_cast<uchar*>(jpeg.data()) + frame + 5;
    qToBigEndian<quint16>(height, p);
    qToBigEndian<quint16>(width, p + 2);
    return jpeg;
}

// A whole, valid JPEG of a few hundred bytes whose frame claims width x height pixels: its scan
// data makes one 8 x 8 block, and the decoder would fill the rest of the claimed picture.
inline QByteArray lyingJpeg(quint16 width, quint16 height) {
    QImage block(8, 8, QImage::Format_RGB32);
    block.fill(Qt::white);
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    block.save(&encoded, "JPEG");
    return withJpegSize(encoded.data(), width, height);
}
