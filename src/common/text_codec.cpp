// Telling a text file's codec from its bytes, and choosing the codec a text is written in.
#include "common/text_file.h"

#include <QStringDecoder>
#include <cstring>

namespace {

constexpr char Bom[] = "\xEF\xBB\xBF";

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

bool hasHighByte(const char* data, qsizetype size) {
    constexpr quint64 High = 0x8080808080808080ull;
    qsizetype i = 0;
    // A whole file is tested on every reading: eight words at a time, one test for all.
    for (; i + 64 <= size; i += 64) {
        quint64 words[8];
        std::memcpy(words, data + i, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3] | words[4] | words[5] | words[6] |
             words[7]) &
            High)
            return true;
    }
    for (; i + 8 <= size; i += 8) {
        quint64 eight;
        std::memcpy(&eight, data + i, sizeof eight);
        if (eight & High)
            return true;
    }
    for (; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return true;
    return false;
}

// Whether the Windows-1252 bytes of a text would be read as something else: a line that is
// well-formed UTF-8 and not plain ASCII, or one that starts with the byte order mark.
bool mistakenForUtf8(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    // Both need a byte of 0x80 or more (the mark starts with one).
    if (!hasHighByte(data, size))
        return false;
    qsizetype start = 0;
    while (start < size) {
        const char* newline =
            static_cast<const char*>(std::memchr(data + start, '\n', size_t(size - start)));
        const qsizetype end = newline ? newline - data : size;
        const qsizetype length = end - start;
        if (length >= 3 && std::memcmp(data + start, Bom, 3) == 0)
            return true;
        if (hasHighByte(data + start, length) && isWellFormedUtf8(data + start, length))
            return true;
        start = end + 1;
    }
    return false;
}

// UTF-8 whose text starts with U+FEFF gets a byte order mark in front, so that the reader, which
// takes a mark at the start away, keeps the character.
QByteArray withMarkBeforeLeadingFeff(QByteArray utf8) {
    if (utf8.startsWith(Bom))
        utf8.prepend(Bom);
    return utf8;
}

} // namespace

bool isWellFormedUtf8(const char* data, qsizetype size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < size) {
        // Eight ASCII bytes at a time, the bulk of any file.
        if (i + 8 <= size) {
            quint64 eight;
            std::memcpy(&eight, p + i, sizeof eight);
            if ((eight & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        qsizetype length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0; // no overlong form
            else if (b == 0xED)
                high = 0x9F; // no surrogate
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F; // nothing past U+10FFFF
        } else {
            return false;
        }
        if (i + length > size || p[i + 1] < low || p[i + 1] > high)
            return false;
        for (qsizetype k = 2; k < length; ++k)
            if (!isContinuation(p[i + k]))
                return false;
        i += length;
    }
    return true;
}

qsizetype byteOrderMarkLength(const QByteArray& bytes) {
    return bytes.startsWith(Bom) ? 3 : 0;
}

TextCodec textCodecOf(const QByteArray& bytes) {
    const qsizetype skip = byteOrderMarkLength(bytes);
    const char* data = bytes.constData() + skip;
    const qsizetype size = bytes.size() - skip;
    return hasHighByte(data, size) && isWellFormedUtf8(data, size) ? TextCodec::Utf8
                                                                   : TextCodec::Windows1252;
}

QString decodeText(const char* data, qsizetype size, TextCodec codec) {
    if (codec == TextCodec::Utf8) {
        // A U+FEFF that starts a line is text: the file's byte order mark is taken off before.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                         QStringDecoder::Flag::Stateless);
        return decoder.decode(QByteArrayView(data, size));
    }
    return fromWindows1252(QByteArray::fromRawData(data, size));
}

QString decodeText(const QByteArray& bytes) {
    const qsizetype skip = byteOrderMarkLength(bytes);
    return decodeText(bytes.constData() + skip, bytes.size() - skip, textCodecOf(bytes));
}

QByteArray encodeText(const QString& text) {
    bool whole = false;
    QByteArray bytes = toWindows1252(text, &whole);
    if (whole && !mistakenForUtf8(bytes))
        return bytes;
    return withMarkBeforeLeadingFeff(text.toUtf8());
}

void TextFileBytes::addLine(const QString& line) {
    const qsizetype start = bytes_.size();
    if (!utf8_) {
        // Plain ASCII is copied as it is; the rest goes through the code page, and the first line
        // it cannot hold whole turns what was built into UTF-8.
        const qsizetype size = line.size();
        bytes_.resize(start + size);
        char* to = bytes_.data() + start;
        const QChar* from = line.constData();
        qsizetype i = 0;
        for (; i < size && from[i].unicode() < 0x80; ++i)
            to[i] = char(from[i].unicode());
        if (i < size) {
            bytes_.truncate(start + i);
            bool whole = false;
            bytes_ += toWindows1252(line.mid(i), &whole);
            if (!whole || mistakenForUtf8(QByteArray::fromRawData(bytes_.constData() + start,
                                                                  bytes_.size() - start))) {
                bytes_.truncate(start);
                // What was built so far is whole Windows-1252, so it converts exactly.
                bytes_ = fromWindows1252(bytes_).toUtf8();
                utf8_ = true;
            }
        }
    }
    if (utf8_)
        bytes_ += line.toUtf8();
    bytes_ += "\r\n";
}

QByteArray TextFileBytes::take() {
    return utf8_ ? withMarkBeforeLeadingFeff(std::move(bytes_)) : std::move(bytes_);
}

QByteArray encodeTextLines(const QStringList& lines) {
    TextFileBytes file;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    file.reserve(size);
    for (const QString& line : lines)
        file.addLine(line);
    return file.take();
}
