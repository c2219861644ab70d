// Where the commas of one line of a comma-separated file stand, found once on the line's bytes:
// the readers take their fields between them without decoding the line first.
#pragma once

#include <QByteArrayView>

#include <array>
#include <vector>

class LineCommas {
public:
    LineCommas() = default;
    // The bounds may point into the object itself.
    LineCommas(const LineCommas&) = delete;
    LineCommas& operator=(const LineCommas&) = delete;

    // Finds the commas of line, replacing those found before.
    void find(QByteArrayView line);

    // -1 (a comma in front of the line), the offsets of the line's commas, then its size: field
    // n of the line, counted from 1, lies between bounds()[n - 1] and bounds()[n].
    const qsizetype* bounds() const { return bounds_; }
    // The number of fields: the commas plus one.
    qsizetype fields() const { return fields_; }

private:
    std::array<qsizetype, 128> inline_;
    std::vector<qsizetype> more_;
    const qsizetype* bounds_ = nullptr;
    qsizetype fields_ = 0;
};
