// Tells a JPEG or bitmap file that ends before the picture its header describes. Such a file
// still decodes, its missing part filled in grey or black, so the decoder alone does not tell;
// and a few bytes claiming a huge picture would make the decoder fill all of it.
#pragma once

#include <QString>
#include <QtGlobal>

bool pictureFileCutShort(const QString& path);
bool pictureBytesCutShort(const uchar* bytes, qint64 size);
