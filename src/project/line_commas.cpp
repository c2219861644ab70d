// The comma search: fields are a few bytes long, shorter than a search (memchr) takes to set
// itself up for each, so the commas of eight bytes at a time are found at once in a word, each
// then taken from the lowest set bit; sixteen at a time where the processor compares them at once.
#include "project/line_commas.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <bit>
#include <cstring>

#include <QtGlobal>

void LineCommas::find(QByteArrayView line) {
    const char* const data = line.data();
    const qsizetype size = line.size();
    // A line has fewer commas than bytes; a longer line than most (a long text, a damaged or
    // hostile line) has its commas counted first, so that they take their memory once.
    qsizetype* bounds = inline_.data();
    if (size + 2 > qsizetype(inline_.size())) {
        more_.resize(size_t(std::count(data, data + size, ',')) + 2);
        bounds = more_.data();
    }
    bounds[0] = -1;
    qsizetype count = 1;
    // The commas of the word at from, those of its lowest skip bytes left out.
    const auto addCommas = [&](qsizetype from, int skip) {
        constexpr quint64 Commas = 0x2C2C2C2C2C2C2C2CULL;
        constexpr quint64 Low7 = 0x7F7F7F7F7F7F7F7FULL;
        constexpr quint64 High = 0x8080808080808080ULL;
        quint64 word;
        std::memcpy(&word, data + from, 8);
        const quint64 x = word ^ Commas; // a comma's byte is 0
        // The high bit of each byte that is 0, and of no other: no carry crosses bytes.
        quint64 found = ~(((x & Low7) + Low7) | x) & High & (~quint64(0) << (8 * skip));
        for (; found; found &= found - 1)
            bounds[count++] = from + (std::countr_zero(found) >> 3);
    };
    qsizetype at = 0;
#if defined(__SSE2__)
    // The rest of a line of sixteen or more in its last sixteen bytes, those already searched
    // left out.
    const auto addCommas16 = [&](qsizetype from, int skip) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        unsigned found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(','))));
        for (found &= ~0u << skip; found; found &= found - 1)
            bounds[count++] = from + std::countr_zero(found);
    };
    for (; size - at >= 16; at += 16)
        addCommas16(at, 0);
    if (at < size && size >= 16) {
        addCommas16(size - 16, int(16 - (size - at)));
        at = size;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; size - at >= 8; at += 8)
            addCommas(at, 0);
        // The rest in the line's last eight bytes, those already searched left out.
        if (at < size && size >= 8) {
            addCommas(size - 8, int(8 - (size - at)));
            at = size;
        }
    }
    for (; at < size; ++at)
        if (data[at] == ',')
            bounds[count++] = at;
    bounds[count] = size;
    bounds_ = bounds;
    fields_ = count;
}
