// Tells a JPEG, bitmap or GIF file that ends before the picture its header describes, or whose
// picture data is too little to make it. Such a file still decodes, its missing part filled in
// grey or black, so the decoder alone does not tell; and a few bytes claiming a huge picture
// would make the decoder fill all of it.
#pragma once

#include <QString>
#include <QtGlobal>

// How much of the picture its header describes a file holds.
enum class PictureCut {
    Whole,    // all of it (or a kind of file the check does not know)
    CutShort, // it ends early: it decodes, its missing part filled in
    // It ends early and its picture would take over PictureHollowRatio times the file's bytes in
    // memory: next to nothing of it is there, and decoding would fill all of it from that.
    Hollow,
};
inline constexpr qint64 PictureHollowRatio = 1024;

PictureCut pictureFileCut(const QString& path);
PictureCut pictureBytesCut(const uchar* bytes, qint64 size);
inline bool pictureFileCutShort(const QString& path) {
    return pictureFileCut(path) != PictureCut::Whole;
}
inline bool pictureBytesCutShort(const uchar* bytes, qint64 size) {
    return pictureBytesCut(bytes, size) != PictureCut::Whole;
}
// The reason given for a file refused because it ends early.
QString pictureCutShortReason();
