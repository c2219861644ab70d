// Project file lines to the staging form: record recognition, the fields as their record lists
// read them (project_record_layout.h), the field conversions, the old-file frame adjustment and
// the number counters.
#include "project/project_file_reader.h"

#include "common/number_text.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "project/line_commas.h"
#include "project/project_record_layout.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace {

// A number kept within -limit to limit, when the field has a limit.
template <int Limit> int limited(int value) {
    if constexpr (Limit == 0)
        return value;
    else
        return std::clamp(value, -Limit, Limit);
}

// Raised by a conversion; caught once in parseProjectFile and turned into the error.
struct FieldError {
    QString reason;
};
// Raised when the caller asks the reading to stop.
struct Cancelled {};

// The fields of one record as the program's readers see them: a comma in front of the line and
// one behind, so field 1 is the keyword and field 2 the first value; missing fields are empty.
// The fields are views into the line's bytes, which outlive the record: a comma is one byte in
// both codecs and never part of another character, so the line is split before it is decoded,
// and only the texts that are kept are decoded, each once. Numbers are read from the bytes.
class Record {
public:
    Record(QByteArrayView line, TextCodec codec) : line_(line), codec_(codec) {
        commas_.find(line);
        bounds_ = commas_.bounds();
        fields_ = commas_.fields();
    }
    // The bounds may point into the record itself.
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // Field n lies between the commas n - 1 and n (the line's start and end standing for the
    // commas in front and behind); field 0 and those past the last are empty.
    Q_ALWAYS_INLINE QByteArrayView view(int n) const {
        if (size_t(qsizetype(n) - 1) >= size_t(fields_))
            return QByteArrayView();
        const qsizetype from = bounds_[n - 1] + 1;
        return QByteArrayView(line_.data() + from, bounds_[n] - from);
    }
    bool isEmpty(int n) const { return view(n).isEmpty(); }
    // Whether the field is exactly the ASCII text: the same test on the bytes as on the text.
    bool is(int n, QLatin1String text) const {
        return view(n) == QByteArrayView(text.data(), text.size());
    }
    QString text(int n) const { return decoded(view(n)); }

    // The field, or fallback when it is empty.
    QByteArrayView viewOrDefault(int n, const char* fallback) const {
        const QByteArrayView value = view(n);
        return value.isEmpty() ? QByteArrayView(fallback) : value;
    }
    QString orDefault(int n, const QString& fallback) const {
        const QByteArrayView value = view(n);
        return value.isEmpty() ? fallback : decoded(value);
    }

    // The numbers read where they are asked for: the common short plain text in line, the rest
    // (an empty field taking its fallback, longer texts, any error) in a call of its own.
    Q_ALWAYS_INLINE int whole(int n, const char* what, const char* fallback = "") const {
        int plain = 0;
        if (shortWhole(view(n), plain)) [[likely]]
            return plain;
        return wholeOrDefault(n, what, fallback);
    }

    // A number from which the program counts on (the next plan, component or line end number):
    // refused above a limit that leaves room for the counting.
    Q_ALWAYS_INLINE int counted(int n, const char* what) const {
        const int result = whole(n, what);
        if (result > ItemNumberLimit) [[unlikely]]
            refuseCount(n, what);
        return result;
    }

    // A number that the tables keep as a whole number (older versions wrote some as decimals).
    // A whole number's text reads as the decimal it is, rounded to itself.
    Q_ALWAYS_INLINE int rounded(int n, const char* what, const char* fallback = "") const {
        int plain = 0;
        if (shortWhole(view(n), plain)) [[likely]]
            return plain;
        return roundedOrDefault(n, what, fallback);
    }

    Q_ALWAYS_INLINE double decimal(int n, const char* what, const char* fallback = "") const {
        double plain = 0;
        if (plainDecimal(view(n), plain)) [[likely]]
            return plain;
        return decimalOrDefault(n, what, fallback);
    }

    // The writer stores a currency field without a value as "0.00" (a quantity as "1.00"); that
    // text reads back as no value, so a project read and saved again keeps its records.
    std::optional<Currency> storedCurrency(int n, const char* what,
                                           const char* fallback = "") const {
        const QByteArrayView bytes = viewOrDefault(n, fallback);
        if (bytes.size() == 4 && std::memcmp(bytes.data(), "0.00", 4) == 0)
            return std::nullopt;
        return currencyOf(bytes, n, what);
    }
    std::optional<double> storedQuantity(int n, const char* what) const {
        if (isEmpty(n) || is(n, QLatin1String("1.00")))
            return std::nullopt;
        return decimal(n, what, "1.00");
    }

    Currency currency(int n, const char* what, const char* fallback = "") const {
        return currencyOf(viewOrDefault(n, fallback), n, what);
    }

private:
    // Held to what a job's amounts may be, so no sum of them can reach the end of the range.
    Currency currencyOf(QByteArrayView bytes, int n, const char* what) const {
        qint64 units = 0;
        if (plainUnits(bytes, units)) [[likely]]
            return heldToJobLimit(Currency::fromUnits(units));
        return currencyFromText(bytes, n, what);
    }
    Q_NEVER_INLINE Currency currencyFromText(QByteArrayView bytes, int n, const char* what) const {
        return readText(bytes, [&](QStringView value) {
            Currency result;
            if (!TryStrToJobAmount(value, result))
                throw FieldError{describe(n, what, value.toString(), "an amount of money")};
            return result;
        });
    }
    [[noreturn]] Q_NEVER_INLINE void refuseCount(int n, const char* what) const {
        throw FieldError{
            describe(n, what, text(n), "a whole number up to " + std::to_string(ItemNumberLimit))};
    }
    Q_NEVER_INLINE int wholeOrDefault(int n, const char* what, const char* fallback) const {
        const QByteArrayView bytes = viewOrDefault(n, fallback);
        int plain = 0;
        if (plainWhole(bytes, plain))
            return plain;
        return wholeFromText(bytes, n, what);
    }
    Q_NEVER_INLINE int roundedOrDefault(int n, const char* what, const char* fallback) const {
        const QByteArrayView bytes = viewOrDefault(n, fallback);
        double plain = 0;
        if (plainDecimal(bytes, plain) && plain <= 2147483647.0 && plain >= -2147483648.0)
            return int(std::nearbyint(plain));
        return roundedFromText(bytes, n, what);
    }
    Q_NEVER_INLINE double decimalOrDefault(int n, const char* what, const char* fallback) const {
        const QByteArrayView bytes = viewOrDefault(n, fallback);
        double plain = 0;
        if (plainDecimal(bytes, plain))
            return plain;
        return decimalFromText(bytes, n, what);
    }

    // As TryStrToInt reads it: blanks around a decimal whole number.
    int wholeFromText(QByteArrayView bytes, int n, const char* what) const {
        return readText(bytes, [&](QStringView value) {
            bool ok = false;
            const int result = value.trimmed().toInt(&ok, 10);
            if (!ok)
                throw FieldError{describe(n, what, value.toString(), "a whole number")};
            return result;
        });
    }
    int roundedFromText(QByteArrayView bytes, int n, const char* what) const {
        return readText(bytes, [&](QStringView value) {
            double result = 0;
            if (!TryStrToFloat(value, result) || !std::isfinite(result) || result > 2147483647.0 ||
                result < -2147483648.0)
                throw FieldError{describe(n, what, value.toString(), "a number")};
            return int(std::nearbyint(result));
        });
    }
    double decimalFromText(QByteArrayView bytes, int n, const char* what) const {
        return readText(bytes, [&](QStringView value) {
            double result = 0;
            if (!TryStrToFloat(value, result) || !std::isfinite(result))
                throw FieldError{describe(n, what, value.toString(), "a number")};
            return result;
        });
    }

    QString decoded(QByteArrayView bytes) const {
        return decodeText(bytes.data(), bytes.size(), codec_);
    }

    // What plainWhole reads of an optional minus and one to eight digits. Up to four digits are
    // taken one by one; more (the numbers of line ends) all eight bytes at once.
    Q_ALWAYS_INLINE bool shortWhole(QByteArrayView bytes, int& value) const {
        const char* at = bytes.data();
        const char* const end = at + bytes.size();
        const bool negative = at != end && *at == '-';
        if (negative)
            ++at;
        const qsizetype digits = end - at;
        if (digits < 1 || digits > 8)
            return false;
        unsigned result = 0;
        if (digits > 4) {
            if (!eightDigits(end, digits, result))
                return false;
        } else {
            for (; at != end; ++at) {
                const unsigned digit = unsigned(static_cast<unsigned char>(*at)) - '0';
                if (digit > 9)
                    return false;
                result = result * 10 + digit;
            }
        }
        value = negative ? -int(result) : int(result);
        return true;
    }
    // The digits before end read from the word of the line that ends there, the bytes in front
    // of them taken as leading zeros; false for a field within the line's first eight bytes too.
    Q_ALWAYS_INLINE bool eightDigits(const char* end, qsizetype digits, unsigned& value) const {
        if constexpr (std::endian::native != std::endian::little)
            return false;
        if (end - line_.data() < 8)
            return false;
        constexpr quint64 Zeros = 0x3030303030303030ULL;
        constexpr quint64 HighNibbles = 0xF0F0F0F0F0F0F0F0ULL;
        quint64 word;
        std::memcpy(&word, end - 8, 8);
        const quint64 field = ~quint64(0) << (8 * (8 - digits));
        word = (word & field) | (Zeros & ~field);
        // Every byte from '0' to '9': 0x30 to 0x3F, and below 0x3A (no byte carries into the next).
        if ((word & HighNibbles) != Zeros ||
            ((word + 0x0606060606060606ULL) & HighNibbles) != Zeros)
            return false;
        // The digits (the first one in the lowest byte) in pairs, then the pairs in two halves.
        quint64 v = word - Zeros;
        v = v * 10 + (v >> 8);
        v = ((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)) +
             ((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))) >>
            32;
        value = unsigned(v);
        return true;
    }

    // An amount of money as TryStrToCurr reads it, when it is plain: an optional minus and up to
    // fourteen digits with at most one point among them and at most four digits after it, so
    // the units (ten thousand to the whole) are the digits times a power of ten, exactly.
    static bool plainUnits(QByteArrayView bytes, qint64& units) {
        const qsizetype size = bytes.size();
        const qsizetype start = size > 0 && bytes[0] == '-' ? 1 : 0;
        if (size - start < 1 || size - start > 15)
            return false;
        qint64 value = 0;
        int digits = 0;
        int decimals = -1; // digits after the point; -1 before it
        for (qsizetype i = start; i < size; ++i) {
            const char c = bytes[i];
            if (c >= '0' && c <= '9') {
                value = value * 10 + (c - '0');
                ++digits;
                if (decimals >= 0)
                    ++decimals;
            } else if (c == '.' && decimals < 0) {
                decimals = 0;
            } else {
                return false;
            }
        }
        if (digits == 0 || digits > 14 || decimals > 4)
            return false;
        static constexpr qint64 Scale[] = {10000, 1000, 100, 10, 1};
        value *= Scale[std::max(decimals, 0)];
        units = start ? -value : value;
        return true;
    }

    // A plain decimal whole number: an optional minus and up to nine digits, nothing else. It
    // reads the same as the text reader below reads it, without decoding it first.
    static bool plainWhole(QByteArrayView bytes, int& value) {
        qsizetype i = !bytes.isEmpty() && bytes[0] == '-' ? 1 : 0;
        const qsizetype digits = bytes.size() - i;
        if (digits < 1 || digits > 9)
            return false;
        int result = 0;
        for (; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c < '0' || c > '9')
                return false;
            result = result * 10 + (c - '0');
        }
        value = bytes[0] == '-' ? -result : result;
        return true;
    }

    // A plain decimal number: an optional minus and digits with at most one point among them,
    // nothing else. It reads as TryStrToFloat reads such a text (to the nearest double, by
    // from_chars); whatever this leaves, the text reader below reads.
    Q_ALWAYS_INLINE static bool plainDecimal(QByteArrayView bytes, double& value) {
        if (bytes.isEmpty() || bytes.size() >= 64)
            return false;
        const bool negative = bytes[0] == '-';
        const char* const start = bytes.data() + (negative ? 1 : 0);
        const char* const end = bytes.data() + bytes.size();
        const char* point = nullptr;
        quint64 whole = 0; // the digits as one number, used while there are at most 15
        for (const char* at = start; at != end; ++at) {
            const unsigned digit = unsigned(static_cast<unsigned char>(*at)) - '0';
            if (digit <= 9)
                whole = whole * 10 + digit;
            else if (*at == '.' && !point)
                point = at;
            else
                return false;
        }
        const int digits = int(end - start) - (point ? 1 : 0);
        const int decimals = point ? int(end - point - 1) : 0;
        if (digits == 0)
            return false;
        // Up to 15 digits are a whole number below 2^53 and a power of ten up to 10^22 is a
        // double, both exact: their quotient, rounded once, is the double nearest to the text.
        static constexpr double Tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (digits > 15)
            return longDecimal(bytes, value);
        const double magnitude = double(whole) / Tens[decimals];
        value = negative ? -magnitude : magnitude;
        return true;
    }
    // More digits than a double holds exactly: read by from_chars, to the nearest double.
    Q_NEVER_INLINE static bool longDecimal(QByteArrayView bytes, double& value) {
        double parsed = 0;
        const char* const end = bytes.data() + bytes.size();
        const auto [stop, error] = std::from_chars(bytes.data(), end, parsed);
        if (error != std::errc() || stop != end || !std::isfinite(parsed) ||
            (parsed != 0 && std::fabs(parsed) < 1e-300))
            return false;
        value = parsed;
        return true;
    }

    // Calls read with the field as text: plain ASCII is widened on the stack, anything else is
    // decoded by the file's codec.
    template <class Read>
    std::invoke_result_t<Read, QStringView> readText(QByteArrayView bytes, Read&& read) const {
        QVarLengthArray<char16_t, 48> wide(bytes.size());
        qsizetype i = 0;
        for (; i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80; ++i)
            wide[i] = char16_t(bytes[i]);
        if (i == bytes.size())
            return read(QStringView(wide.constData(), bytes.size()));
        const QString text = decoded(bytes);
        return read(QStringView(text));
    }

    static QString describe(int n, const char* what, const QString& value,
                            const std::string& expected) {
        const QString shown = value.isEmpty() ? QStringLiteral("nothing") : "\"" + value + "\"";
        return QStringLiteral("field %1 (%2) holds %3 where %4 is needed")
            .arg(n)
            .arg(QLatin1String(what), shown, QString::fromStdString(expected));
    }

    QByteArrayView line_;
    TextCodec codec_;
    LineCommas commas_;
    // The comma in front of the line (-1), the offsets of the line's commas and its size; the
    // fields from 1 lie between them.
    const qsizetype* bounds_ = nullptr;
    qsizetype fields_ = 0;
};

// The texts of one kind of record as read last, by field: a value that repeats the one of the
// record before (a plan's caption, a description, a font, a cable) shares that text instead of
// taking memory of its own. StableBytes: the records' bytes stay where they are for the whole
// reading (a file's lines), so a field is compared with the bytes it was read from, and a few
// texts read before the last are kept as well: rows that go round a few plans or alternate
// between two descriptions share their texts too, each decoded once.
template <bool StableBytes> class RepeatedTexts {
public:
    // The text of field n: the one of the record before in line, any other in a call of its own.
    Q_ALWAYS_INLINE QString text(const Record& r, int n) {
        if constexpr (StableBytes) {
            if (n < int(last_.size())) {
                const QByteArrayView bytes = r.view(n);
                if (sameBytes(Seen{bytes, keyOf(bytes)}, lastSeen_[size_t(n)])) [[likely]]
                    return last_[size_t(n)];
            }
        }
        return otherText(r, n);
    }

private:
    Q_NEVER_INLINE QString otherText(const Record& r, int n) {
        if (n >= int(last_.size()))
            return r.text(n);
        QString& last = last_[size_t(n)];
        const QByteArrayView bytes = r.view(n);
        if constexpr (StableBytes) {
            // Equal bytes in the one codec of the file are an equal text, whatever they hold.
            const Seen seen{bytes, keyOf(bytes)};
            Seen& before = lastSeen_[size_t(n)];
            if (!sameBytes(seen, before)) {
                std::array<Earlier, EarlierCount>& earlier = earlier_[size_t(n)];
                Earlier* const found =
                    bytes.isEmpty()
                        ? nullptr
                        : std::find_if(earlier.begin(), earlier.end(), [&seen](const Earlier& e) {
                              return sameBytes(seen, e.seen);
                          });
                if (found && found != earlier.end()) {
                    // The earlier text becomes the last, the last one takes its place.
                    std::swap(found->seen, before);
                    found->text.swap(last);
                } else {
                    quint8& next = nextEarlier_[size_t(n)];
                    earlier[next] = Earlier{before, std::move(last)};
                    next = quint8((next + 1) % EarlierCount);
                    last = r.text(n);
                    before = seen;
                }
            }
        } else if (!sameAscii(bytes, last)) {
            last = r.text(n);
        }
        return last;
    }

    // A field's bytes and a word that holds all of them up to eight (with the size, it tells
    // two such texts apart alone), else their last eight: the texts of a record are a few bytes
    // long, and numbered texts of one length differ at their end.
    struct Seen {
        QByteArrayView bytes;
        quint64 key = 0;
    };
    template <class Word> static Word wordAt(const char* at) {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    Q_ALWAYS_INLINE static quint64 keyOf(QByteArrayView bytes) {
        const char* const data = bytes.data();
        const qsizetype size = bytes.size();
        if (size >= 8)
            return wordAt<quint64>(data + size - 8);
        if (size >= 4) // two halves that overlap
            return wordAt<quint32>(data) | quint64(wordAt<quint32>(data + size - 4)) << 32;
        if (size > 0) // the one, two or three bytes there are
            return quint64(quint8(data[0])) | quint64(quint8(data[size / 2])) << 8 |
                   quint64(quint8(data[size - 1])) << 16;
        return 0;
    }
    Q_ALWAYS_INLINE static bool sameBytes(const Seen& a, const Seen& b) {
        const qsizetype size = a.bytes.size();
        if (a.key != b.key || size != b.bytes.size())
            return false;
        if (size <= 8)
            return true;
        // The bytes in front of the last eight: one more word up to sixteen.
        const char* const x = a.bytes.data();
        const char* const y = b.bytes.data();
        if (size <= 16)
            return wordAt<quint64>(x) == wordAt<quint64>(y);
        return std::memcmp(x, y, size_t(size - 8)) == 0;
    }
    // Plain ASCII reads the same in both codecs, so equal bytes are an equal text.
    static bool sameAscii(QByteArrayView bytes, const QString& text) {
        if (bytes.size() != text.size())
            return false;
        const QChar* chars = text.constData();
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte >= 0x80 || chars[i].unicode() != byte)
                return false;
        }
        return true;
    }

    std::array<QString, 24> last_;
    std::array<Seen, 24> lastSeen_{};
    // The texts read before the last, by field, the oldest replaced first; found only by
    // bytes that are not empty.
    struct Earlier {
        Seen seen;
        QString text;
    };
    static constexpr int EarlierCount = StableBytes ? 15 : 1;
    std::array<std::array<Earlier, EarlierCount>, 24> earlier_{};
    std::array<quint8, 24> nextEarlier_{};
};

// A certificate date "dd/mm/yyyy": day, month and year taken by position, any separators.
QDate certificateDate(const QString& value, const QString& key) {
    int day = 0;
    int month = 0;
    int year = 0;
    QDate date;
    if (value.size() >= 10 && TryStrToInt(value.mid(0, 2), day) &&
        TryStrToInt(value.mid(3, 2), month) && TryStrToInt(value.mid(6, 4), year))
        date = QDate(year, month, day);
    if (!date.isValid())
        throw FieldError{QStringLiteral("the certificate date %1 holds \"%2\" where a date "
                                        "dd/mm/yyyy is needed")
                             .arg(key, value)};
    return date;
}

// Whether the bytes start with a keyword: its length is known where it is written, so the test
// is one short comparison.
template <size_t N> bool startsWithKeyword(QByteArrayView bytes, const char (&keyword)[N]) {
    return size_t(bytes.size()) >= N - 1 && std::memcmp(bytes.data(), keyword, N - 1) == 0;
}

// Whether line i starts with an ASCII keyword: a file's lines are tested without decoding them.
template <size_t N>
bool lineStartsWith(const QStringList& lines, qsizetype i, const char (&keyword)[N]) {
    return lines.at(i).startsWith(QLatin1String(keyword, N - 1));
}
template <size_t N>
bool lineStartsWith(const TextLines& lines, qsizetype i, const char (&keyword)[N]) {
    return startsWithKeyword(lines.bytesAt(i), keyword);
}

// A line's bytes and the codec they are read in. A file's lines are split where they stand; a
// list's line is taken as UTF-8 into hold, which keeps it while its record is read.
QByteArrayView lineBytes(const QStringList& lines, qsizetype i, QByteArray& hold) {
    hold = lines.at(i).toUtf8();
    return hold;
}
QByteArrayView lineBytes(const TextLines& lines, qsizetype i, QByteArray&) {
    return lines.bytesAt(i);
}
TextCodec codecOf(const QStringList&) {
    return TextCodec::Utf8;
}
TextCodec codecOf(const TextLines& lines) {
    return lines.codec();
}

// Lines is a QStringList or a file's TextLines.
template <typename Lines> class ProjectFileParser {
public:
    ProjectFileParser(const Lines& lines, const ProjectReadGeometry& geometry,
                      StagedProject& project, const std::function<bool(int)>& keepGoing)
        : lines_(lines), geometry_(geometry), p_(project), keepGoing_(keepGoing) {}

    void run() {
        qsizetype components = 0, lineEnds = 0;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            if (lineStartsWith(lines_, i, "COMPONENT"))
                ++components;
            else if (lineStartsWith(lines_, i, "PLACEDLINE"))
                ++lineEnds;
        }
        p_.components.reserve(components);
        p_.lineEnds.reserve(lineEnds);
        while (at_ < lines_.size())
            readLine(takeBytes());
    }

    // The 1-based number of the line read last.
    int lineNumber() const { return at_; }

private:
    bool atEnd() const { return at_ >= lines_.size(); }
    void askToGoOn() const {
        if (keepGoing_ && at_ % 1024 == 1023 && !keepGoing_(int(at_)))
            throw Cancelled{};
    }
    // The next line, decoded.
    QString take() {
        askToGoOn();
        return lines_.at(at_++);
    }
    // The next line's bytes, valid until the next line is taken.
    QByteArrayView takeBytes() {
        askToGoOn();
        return lineBytes(lines_, at_++, hold_);
    }
    Record record(QByteArrayView line) const { return Record(line, codec_); }

    // A line is one record only: the first test that matches decides, so a value that happens to
    // hold a block keyword never opens a block.
    void readLine(QByteArrayView line) {
        const auto startsWith = [line]<size_t N>(const char(&keyword)[N]) {
            return startsWithKeyword(line, keyword);
        };
        if (startsWith("PROJECT,"))
            readProject(record(line));
        else if (startsWith("CLIENT DETAILS"))
            readClientDetails(record(line));
        else if (startsWith("PRICEADJUSTMENT"))
            p_.priceAdjustmentNotice = record(line).text(2) + QLatin1Char(' ');
        else if (startsWith("DESCOFWORK"))
            readBlockUntilPrefix(QStringLiteral("ENDDESCOFWORK"), p_.descriptionOfWork);
        else if (startsWith("PLAN"))
            readPlan(record(line));
        else if (startsWith("COMPONENT"))
            readComponent(record(line));
        else if (startsWith("PLACEDLINE"))
            readLineEnd(record(line));
        else if (startsWith("ADDITIONAL ITEMS TITLE"))
            p_.additionalItemsTitle = record(line).text(2);
        else if (startsWith("ADDITIONAL ITEMS TEXT"))
            p_.additionalItemsText = record(line).text(2);
        else if (startsWith("ADDITIONALITEM"))
            readAdditionalItem(record(line));
        else if (startsWith("ADDITIONAL PRICE NOTE,"))
            readPriceNote();
        else if (startsWith("COC DATA"))
            readCertificate(line);
        else if (startsWith("ORDERCOMMENT"))
            readOrderComment(record(line));
        else if (line.indexOf(QByteArrayView("PROJECTNOTES")) >= 0)
            readNotes();
    }

    void readProject(const Record& r) {
        p_.hasProjectRecord = true;
        p_.projectMarkup = r.text(2);
        QString saved = r.text(3);
        if (saved.startsWith(QLatin1String("Last Saved : ")))
            saved = saved.mid(13);
        p_.lastSaveTime = saved;
        p_.projectReference = r.text(4);
        p_.includeSpecialPrices = r.is(5, QLatin1String("I"));
    }

    void readClientDetails(const Record& r) {
        const QString key = r.text(2);
        for (const char* known : ClientDetailKeys) {
            if (key == QLatin1String(known)) {
                p_.clientDetails.append({key, r.text(3)});
                return;
            }
        }
    }

    // Lines up to (not including) the first that begins with endPrefix, or to the end of the file.
    void readBlockUntilPrefix(const QString& endPrefix, QStringList& into) {
        while (!atEnd()) {
            const QString& line = take();
            if (line.startsWith(endPrefix))
                return;
            into.append(line);
        }
    }

    // Lines up to the exact line endLine, joined with line breaks.
    QString readMemoUntil(const QString& endLine) {
        QStringList memo;
        while (!atEnd()) {
            const QString& line = take();
            if (line == endLine)
                break;
            memo.append(line);
        }
        return memo.join(QLatin1Char('\n'));
    }

    // The fields of a record into row, each as its list reads it; texts(r, n) gives the text of
    // field n.
    template <const auto& Fields, class Row, class Texts>
    Q_ALWAYS_INLINE void readFields(const Record& r, Row& row, Texts&& texts) {
        forEachField<Fields>([&]<std::size_t I>() { readField<Fields, I>(r, row, texts); });
    }

    template <const auto& Fields, std::size_t I, class Row, class Texts>
    Q_ALWAYS_INLINE void readField(const Record& r, Row& row, Texts& texts) {
        constexpr auto& f = std::get<I>(Fields);
        constexpr int n = f.position;
        constexpr bool hasFallback = f.fallback[0] != '\0';
        auto& value = row.*f.member;
        if constexpr (f.form == FieldForm::Whole) {
            value = limited<f.limit>(r.whole(n, f.what, f.fallback));
        } else if constexpr (f.form == FieldForm::Counted) {
            value = r.counted(n, f.what);
        } else if constexpr (f.form == FieldForm::Rounded) {
            value = limited<f.limit>(r.rounded(n, f.what, f.fallback));
        } else if constexpr (f.form == FieldForm::Decimal) {
            value = r.decimal(n, f.what, f.fallback);
        } else if constexpr (f.form == FieldForm::Money) {
            value = r.storedCurrency(n, f.what, f.fallback);
        } else if constexpr (f.form == FieldForm::Quantity) {
            value = r.storedQuantity(n, f.what);
        } else if constexpr (f.form == FieldForm::YesNo) {
            value = r.is(n, QLatin1String("Yes"));
        } else if constexpr (f.form == FieldForm::PlanCaption) {
            // The plan's caption where the plan is known, else the record's own text.
            const auto plan =
                std::find_if(p_.plans.cbegin(), p_.plans.cend(), [&row](const PlanRow& p) {
                    return p.TabSheetNumber == row.TabLocationTag;
                });
            value = plan != p_.plans.cend() ? plan->TabSheetCaption : texts(r, n);
        } else if constexpr (f.form == FieldForm::ZoomPercent) {
            if (!r.isEmpty(n))
                value = r.text(n) + QLatin1Char('%');
        } else if constexpr (f.form == FieldForm::LegendPosition) {
            if (!r.isEmpty(n))
                value = std::min(r.whole(n, f.what), geometry_.legendRightmost);
        } else if constexpr (hasFallback) { // the texts
            static const QString fallback = QString::fromLatin1(f.fallback);
            value = r.isEmpty(n) ? fallback : texts(r, n);
        } else {
            value = texts(r, n);
        }
    }

    static QString recordText(const Record& r, int n) { return r.text(n); }

    void readPlan(const Record& r) {
        PlanRow plan;
        plan.PageNumber = int(p_.plans.size()) + 1;
        readFields<PlanFields>(r, plan, recordText);
        if (r.isEmpty(PlanFrameField))
            p_.oldFile = true;

        // Earlier versions framed the export by the screen: from the first such plan on, the
        // frame becomes the plan area, which plan building then sets from the window.
        if (p_.oldFile && geometry_.frameOldPlans) {
            plan.CornerBRX = geometry_.planAreaWidth - 26;
            plan.CornerBRY = geometry_.planAreaHeight - 26;
            // In 64 bits: the columns come from the file and may be anything.
            const qint64 left = qint64(geometry_.planAreaWidth) - 1 -
                                qint64(plan.LegendColumns) * geometry_.legendPanelWidth;
            plan.LegendTLX = plan.LegendPosition == 0
                                 ? int(std::clamp<qint64>(left, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()))
                                 : plan.LegendPosition;
            plan.LegendTLY = 10;
            plan.FrameState = QStringLiteral("SCREEN");
        }
        p_.nextPlanNumber = std::max(p_.nextPlanNumber, plan.TabSheetNumber);
        p_.plans.append(plan);
    }

    void readComponent(const Record& r) {
        // Filled where it stands: a reading that fails drops the whole staging anyway.
        PlacedComponentRow& c = p_.components.emplace();
        readFields<ComponentFields>(
            r, c, [this](const Record& r, int n) { return componentTexts_.text(r, n); });
        if (c.ComponentTag >= p_.nextComponentTag)
            p_.nextComponentTag = c.ComponentTag + 1;
    }

    void readLineEnd(const Record& r) {
        LineEndRow& l = p_.lineEnds.emplace();
        readFields<LineEndFields>(
            r, l, [this](const Record& r, int n) { return lineEndTexts_.text(r, n); });
        if (l.LineTag >= p_.nextLineTag)
            p_.nextLineTag = l.LineTag + 2;
        // A memo follows the second end of a memo rectangle or a component label; whatever else
        // stands in that place is passed over, as the writer always puts the block there.
        if ((l.LinePath == 9 || l.LinePath == 11) && l.LineTag > l.OtherEndTag && !atEnd()) {
            if (take() == QLatin1String("LINEMEMOTEXT"))
                l.MemoText = readMemoUntil(QStringLiteral("ENDLINEMEMOTEXT"));
        }
    }

    void readAdditionalItem(const Record& r) {
        StagedAdditionalItem item;
        readFields<AdditionalItemFields>(r, item, recordText);
        // Trimmed as a memo read from its block is, so the memo saved from it reads back the same.
        item.DescriptionMemo = trimWhiteSpace(item.Description);
        if (r.is(1, QLatin1String("ADDITIONALITEMMO")) && !atEnd()) {
            if (take() == QLatin1String("DESCRIPTIONMEMO"))
                item.DescriptionMemo =
                    trimWhiteSpace(readMemoUntil(QStringLiteral("ENDDESCRIPTIONMEMO")));
        }
        p_.additionalItems.append(item);
    }

    void readPriceNote() {
        while (!atEnd()) {
            const QString& line = take();
            if (line.contains(QLatin1String("#FOOTER")))
                return;
            p_.additionalPriceNote.append(line.mid(22));
        }
    }

    void readCertificate(QByteArrayView line) {
        const Record r = record(line);
        if (r.is(1, QLatin1String("COC DATA"))) {
            const QString key = r.text(2);
            const int row = certificateKeyIndex(key);
            if (row < 0 || CertificateKeys[row].kind == RecordKind::Lines)
                return;
            StagedCertificateValue value;
            value.key = key;
            value.kind = CertificateKeys[row].kind;
            value.text = r.text(3);
            value.ticked = value.text == QLatin1String("True");
            if (value.kind == RecordKind::Date)
                value.date = certificateDate(value.text, key);
            p_.certificate.append(value);
            return;
        }
        QStringList* memo = nullptr;
        for (const RecordKey& block : CertificateKeys) {
            if (block.kind == RecordKind::Lines && line.indexOf(QByteArrayView(block.key)) >= 0) {
                memo = &p_.certificateBlocks[QLatin1String(block.key)];
                break;
            }
        }
        if (!memo)
            return;
        while (!atEnd()) {
            const QString& blockLine = take();
            if (blockLine.contains(QLatin1String("#FOOTER")))
                return;
            const qsizetype comma = blockLine.indexOf(QLatin1Char(','));
            memo->append(comma < 0 ? QString() : blockLine.mid(comma + 1));
        }
    }

    void readOrderComment(const Record& r) {
        StagedOrderComment order;
        readFields<OrderCommentFields>(r, order, recordText);
        p_.orderComments.append(order);
    }

    void readNotes() {
        p_.hasNotesSection = true;
        QStringList* into = &p_.projectNotes;
        while (!atEnd()) {
            const QString& line = take();
            if (into == &p_.projectNotes && line.contains(QLatin1String("PROJECTNOTEURLS"))) {
                into = &p_.projectNoteUrls;
                continue;
            }
            into->append(line);
        }
    }

    const Lines& lines_;
    const ProjectReadGeometry& geometry_;
    StagedProject& p_;
    const std::function<bool(int)>& keepGoing_;
    const TextCodec codec_ = codecOf(lines_);
    // A file's lines keep their bytes; a list's line is taken into hold_, one at a time.
    RepeatedTexts<std::is_same_v<Lines, TextLines>> componentTexts_, lineEndTexts_;
    QByteArray hold_;
    qsizetype at_ = 0;
};

template <typename Lines>
bool parseLines(const Lines& lines, const ProjectReadGeometry& geometry, StagedProject& project,
                ProjectReadError& error, const std::function<bool(int)>& keepGoing) {
    project = StagedProject();
    error = ProjectReadError();
    ProjectFileParser<Lines> parser(lines, geometry, project, keepGoing);
    try {
        parser.run();
    } catch (const FieldError& e) {
        error.line = parser.lineNumber();
        error.reason = e.reason;
        project = StagedProject();
        return false;
    } catch (const Cancelled&) {
        error.line = parser.lineNumber();
        error.cancelled = true;
        project = StagedProject();
        return false;
    }
    if (!project.plans.isEmpty())
        project.nextPlanNumber += 1;
    return true;
}

} // namespace

bool parseProjectFile(const QStringList& lines, const ProjectReadGeometry& geometry,
                      StagedProject& project, ProjectReadError& error,
                      const std::function<bool(int)>& keepGoing) {
    return parseLines(lines, geometry, project, error, keepGoing);
}

bool parseProjectFile(const TextLines& lines, const ProjectReadGeometry& geometry,
                      StagedProject& project, ProjectReadError& error,
                      const std::function<bool(int)>& keepGoing) {
    return parseLines(lines, geometry, project, error, keepGoing);
}

QString projectReadErrorMessage(const QString& fileSpec, const ProjectReadError& error) {
    return "Cannot read the project file : " + nativePath(fileSpec) + "\n\nLine " +
           QString::number(error.line) + " : " + error.reason +
           "\n\nThe project that was open has not been changed.";
}

QString trimWhiteSpace(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].unicode() <= ' ')
        ++start;
    while (end > start && text[end - 1].unicode() <= ' ')
        --end;
    return text.mid(start, end - start);
}
