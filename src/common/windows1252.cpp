// The Windows-1252 codec of the program's text files, done by hand because Qt 6 has none.
#include "common/text_file.h"

#include <array>
#include <cstring>

namespace {

// Code points of the bytes 0x80 to 0x9F. The five bytes the code page leaves undefined map to the
// C1 control of the same value, so every byte survives a round trip.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeUnit(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < int(highControls.size()); ++i)
        if (highControls[i] == u)
            return char(0x80 + i);
    return '?';
}

// Whether every unit of the text is ASCII, four at a time.
bool isAscii(const char16_t* in, qsizetype size) {
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 four;
        std::memcpy(&four, in + i, sizeof four);
        if (four & 0xFF80FF80FF80FF80ull)
            return false;
    }
    for (; i < size; ++i)
        if (in[i] >= 0x80)
            return false;
    return true;
}

} // namespace

QByteArray toWindows1252(const QString& text) {
    return toWindows1252(text, nullptr);
}

QByteArray toWindows1252(const QString& text, bool* whole) {
    if (whole)
        *whole = true;
    // Written in place: a whole project file is encoded at once.
    const qsizetype size = text.size();
    const auto* in = reinterpret_cast<const char16_t*>(text.constData());
    // ASCII alone, as most files are, has the same bytes in Latin-1, which Qt converts many
    // characters at a time.
    if (isAscii(in, size))
        return text.toLatin1();
    QByteArray bytes(size, Qt::Uninitialized);
    char* out = bytes.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // Four ASCII characters at a time, the bulk of any file.
        if (i + 4 <= size) {
            quint64 four;
            std::memcpy(&four, in + i, sizeof four);
            if ((four & 0xFF80FF80FF80FF80ull) == 0) {
                for (int k = 0; k < 4; ++k)
                    out[n++] = char(in[i + k]);
                i += 3;
                continue;
            }
        }
        const char16_t u = in[i];
        // A character outside the basic plane is one character: one "?", not two.
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            out[n++] = '?';
            ++i;
            if (whole)
                *whole = false;
            continue;
        }
        const char b = encodeUnit(u);
        if (b == '?' && u != u'?' && whole)
            *whole = false;
        out[n++] = b;
    }
    bytes.truncate(n);
    return bytes;
}

QString fromWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(highControls[b - 0x80]) : QChar(b);
    }
    return text;
}
