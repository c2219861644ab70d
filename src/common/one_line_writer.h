// Writing a value as one line of a comma-separated record straight into a buffer, for writers
// that build a whole file in place.
#pragma once

#include <QStringView>

// S as OneLine gives it (text_fields.h), each comma turned into CommaAs, written from out on,
// which has room for S.size() units; gives the end of what was written.
char16_t* WriteOneLine(char16_t* out, QStringView S, char16_t CommaAs = u',');

// The same for a writer of Char units (char16_t, or char for a text held as Latin-1 bytes). The
// units written other than printable ASCII are ORed into written, so a byte writer tells from it
// whether the text stayed ASCII, and whether a character past U+00FF, which its byte does not
// hold, was cut to its low byte.
template <class Char>
inline Char* writeOneLine(Char* out, QStringView S, char16_t CommaAs, char16_t& written) {
    const char16_t* in = S.utf16();
    const qsizetype size = S.size();
    char16_t all = 0;
    for (qsizetype i = 0; i < size; ++i) {
        char16_t ch = in[i];
        // Printable ASCII other than the comma, nearly every character, is copied as it is.
        if (ch >= 0x20 && ch < 0x7F && ch != u',') {
            *out++ = Char(ch);
            continue;
        }
        if (ch == u'\r' && i + 1 < size && in[i + 1] == u'\n')
            continue; // the LF of the pair becomes the one blank
        const bool control =
            ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0) || ch == 0x2028 || ch == 0x2029;
        ch = control ? u' ' : ch == u',' ? CommaAs : ch;
        all |= ch;
        *out++ = Char(ch);
    }
    written |= all;
    return out;
}
