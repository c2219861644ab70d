// The project file writer: records in their order, values formatted and cleaned so that every
// line reads back field by field.
#include "project/project_file_writer.h"

#include "common/number_text.h"
#include "common/one_line_writer.h"
#include "common/text_fields.h"
#include "common/text_file.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"
#include "project/project_record_layout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

// Every one-line value is cleaned here: a comma would split its field, and a line break pasted
// into a box (an address from an e-mail) would end the record early and turn what follows into
// records of another kind.
QString oneLineValue(const QString& s) {
    return NoComma(OneLine(s));
}

// Leading and trailing blanks and control characters removed.
QString trimBlanks(const QString& s) {
    int begin = 0;
    int end = s.size();
    while (begin < end && s.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= ' ')
        --end;
    return s.mid(begin, end - begin);
}

// "00" to "99", the digits of a whole number written two at a time.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[size_t(2 * i)] = char('0' + i / 10);
        pairs[size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

// How many digits n has, from its bit length times about log10 2 (1233 / 4096), one fewer when
// it is below the power of ten that starts that many digits.
int decimalDigits(quint32 n) {
    static constexpr quint32 powers[] = {1,      10,      100,      1000,      10000,
                                         100000, 1000000, 10000000, 100000000, 1000000000};
    n |= 1;
    const int bits = 32 - std::countl_zero(n);
    const int estimate = (bits * 1233) >> 12;
    return estimate + 1 - (n < powers[estimate]);
}

// A comma, then the whole number's digits, two at a time, written at to, which has room for 12;
// gives the end of what was written.
template <class Char> Q_ALWAYS_INLINE Char* writeNumber(Char* to, int value) {
    *to++ = Char(',');
    if (value < 0)
        *to++ = Char('-');
    // The magnitude, which the most negative value has too.
    quint32 magnitude = value < 0 ? 0u - quint32(value) : quint32(value);
    Char* const end = to + decimalDigits(magnitude);
    Char* p = end;
    for (; magnitude >= 100; magnitude /= 100) {
        const char* pair = DigitPairs.data() + 2 * (magnitude % 100);
        *--p = Char(pair[1]);
        *--p = Char(pair[0]);
    }
    if (magnitude >= 10) {
        *--p = Char(DigitPairs[2 * magnitude + 1]);
        *--p = Char(DigitPairs[2 * magnitude]);
    } else {
        *--p = Char('0' + magnitude);
    }
    return end;
}

// s copied to to; the units other than ASCII are ORed into written.
template <class Char> Char* copyUnits(Char* to, QStringView s, char16_t& written) {
    const char16_t* from = s.utf16();
    const qsizetype n = s.size();
    char16_t all = 0;
    for (qsizetype i = 0; i < n; ++i) {
        all |= from[i];
        to[i] = Char(from[i]);
    }
    if (all >= 0x80)
        written |= all;
    return to + n;
}

// The file's text as it is built, in one buffer written in place: each line is followed by
// CR LF. Nearly every project holds only characters below U+0100, and such a text is held one
// byte a character, as Latin-1. The first character past that turns what was built into UTF-16,
// in which the rest is written. The buffer is cut to what was written when the text is taken.
class FileText {
public:
    explicit FileText(qsizetype expectedSize) : bytes_(expectedSize, Qt::Uninitialized) {
        byteAt_ = bytes_.data();
        byteEnd_ = byteAt_ + bytes_.size();
    }
    // Moved, the buffers stay where they are, and so do the places written at.
    FileText(FileText&&) = default;
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;

    FileText& operator<<(const QString& line) {
        put(line);
        endLine();
        return *this;
    }
    FileText& operator<<(const QStringList& lines) {
        for (const QString& line : lines)
            *this << line;
        return *this;
    }
    void endLine() { put("\r\n"); }

    void put(QStringView s) {
        write(s.size(), [&](auto* to) { return copyUnits(to, s, written_); });
    }
    // An ASCII literal, copied by its known length.
    template <size_t N> void put(const char (&s)[N]) {
        write(N - 1, [&](auto* to) { return std::copy_n(s, N - 1, to); });
    }
    // A comma, then what number (FloatToChars, CurrToChars) writes of value, written where it
    // goes in a byte text.
    template <class Number> void putNumberText(Number number) {
        write(NumberCharsLimit + 1, [&](auto* to) {
            *to++ = ',';
            if constexpr (std::is_same_v<decltype(to), char*>) {
                return to + number(to);
            } else {
                char text[NumberCharsLimit];
                return std::copy_n(text, number(text), to);
            }
        });
    }
    // A comma, then the value cleaned to one line as every writer cleans it, a comma in it
    // turned into commaAs.
    void putOneLine(QStringView value, char16_t commaAs) {
        write(value.size() + 1, [&](auto* to) {
            *to++ = ',';
            return writeOneLine(to, value, commaAs, written_);
        });
    }
    void putNumber(int value) {
        // Digits are ASCII: in a byte text they go where they stand.
        if (!wide_ && byteEnd_ - byteAt_ >= 12) {
            byteAt_ = writeNumber(byteAt_, value);
            return;
        }
        write(12, [&](auto* to) { return writeNumber(to, value); }); // ",-2147483648"
    }

    // Whether the text is held in UTF-16 (takeText), else in Latin-1 bytes (takeBytes).
    bool wide() const { return wide_; }
    // Whether every character written is ASCII.
    bool ascii() const { return written_ < 0x80; }

    QByteArray takeBytes() {
        bytes_.truncate(byteAt_ - bytes_.data());
        return std::move(bytes_);
    }
    QString takeText() {
        text_.truncate(wideAt_ - begin());
        return std::move(text_);
    }

private:
    // Writes at most n characters through put, which takes where they go (char* for bytes,
    // char16_t* for UTF-16) and gives the end of what it wrote.
    template <class Put> void write(qsizetype n, Put put) {
        if (!wide_) {
            char* const end = put(byteRoom(n));
            if (written_ <= 0xFF) {
                byteAt_ = end;
                return;
            }
            widen(); // the bytes of this piece are dropped and it is written again
        }
        wideAt_ = put(wideRoom(n));
    }

    // What was built in bytes, as UTF-16 with room for as much again.
    void widen() {
        const qsizetype used = byteAt_ - bytes_.data();
        text_ = QString(std::max(bytes_.size(), 2 * used), Qt::Uninitialized);
        const auto* from = reinterpret_cast<const unsigned char*>(bytes_.constData());
        std::copy_n(from, used, begin());
        wideAt_ = begin() + used;
        wideEnd_ = begin() + text_.size();
        bytes_ = QByteArray();
        wide_ = true;
    }

    char16_t* begin() { return reinterpret_cast<char16_t*>(text_.data()); }
    // Where the next n characters go; a full buffer doubles.
    char* byteRoom(qsizetype n) {
        if (byteEnd_ - byteAt_ < n) {
            const qsizetype used = byteAt_ - bytes_.data();
            bytes_.resize(std::max(2 * bytes_.size(), used + n));
            byteAt_ = bytes_.data() + used;
            byteEnd_ = bytes_.data() + bytes_.size();
        }
        return byteAt_;
    }
    char16_t* wideRoom(qsizetype n) {
        if (wideEnd_ - wideAt_ < n) {
            const qsizetype used = wideAt_ - begin();
            text_.resize(std::max(2 * text_.size(), used + n));
            wideAt_ = begin() + used;
            wideEnd_ = begin() + text_.size();
        }
        return wideAt_;
    }

    QByteArray bytes_;
    char* byteAt_ = nullptr;
    char* byteEnd_ = nullptr;
    QString text_;
    char16_t* wideAt_ = nullptr;
    char16_t* wideEnd_ = nullptr;
    bool wide_ = false;
    // The units written other than printable ASCII, ORed.
    char16_t written_ = 0;
};

// One record of many rows, its fields written into the file's text where they stand: whole
// numbers digit by digit, one-line values cleaned as they are copied.
class RecordLine {
public:
    template <size_t N> RecordLine(FileText& out, const char (&keyword)[N]) : out_(out) {
        out_.put(keyword);
    }

    RecordLine& number(int value) {
        out_.putNumber(value);
        return *this;
    }

    // A value on one line, a comma, which would split the field, turned into commaAs.
    RecordLine& oneLine(QStringView value, char16_t commaAs = u' ') {
        out_.putOneLine(value, commaAs);
        return *this;
    }

    // A number as FloatToStr writes it, without a text made for it.
    RecordLine& decimal(double value) {
        out_.putNumberText([value](char* to) { return FloatToChars(value, to); });
        return *this;
    }

    // Money as CurrToStr writes it, and a field without a value as "0.00".
    RecordLine& money(bool null, Currency value) {
        if (null)
            out_.put(",0.00");
        else
            out_.putNumberText([value](char* to) { return CurrToChars(value, to); });
        return *this;
    }

    // A quantity as FloatToStr writes it, and a field without a value as "1.00".
    RecordLine& quantity(bool null, double value) {
        if (null)
            out_.put(",1.00");
        else
            decimal(value);
        return *this;
    }

    // A value as it stands.
    RecordLine& asStored(QStringView value) {
        out_.put(",");
        out_.put(value);
        return *this;
    }

    void end() { out_.endLine(); }
    // The end of a record whose last field is followed by a comma.
    void endAfterComma() {
        out_.put(",");
        out_.endLine();
    }

private:
    FileText& out_;
};

// One field of a table, read for every row of a pass: from its stored cells where they hold the
// value as it is read, else as TableField reads it (a field of another type, or one the table
// lacks). position is the row's place in the current order, slot the table's rowSlots() there.
class PassColumn {
public:
    PassColumn(const VirtualTable& t, const char* name)
        : table_(t), field_(t, QLatin1String(name)) {
        if (!field_.exists())
            return;
        cells_ = t.storedCells(field_.index());
        const FieldType type = cells_.type;
        integers_ = type == FieldType::Integer || type == FieldType::Boolean;
        texts_ = type == FieldType::String || type == FieldType::Memo;
        reals_ = type == FieldType::Float;
        money_ = type == FieldType::Currency;
        nulls_ = true;
    }

    int integer(int position, int slot) const {
        if (integers_)
            return cells_.nulls[slot] ? 0 : int(cells_.ints[slot]);
        return field_.intAt(table_, position);
    }
    const QString& text(int position, int slot, QString& scratch) const {
        static const QString empty;
        if (texts_)
            return cells_.nulls[slot] ? empty : cells_.texts[slot];
        return field_.textRefAt(table_, position, scratch);
    }
    double real(int position, int slot) const {
        if (reals_)
            return cells_.nulls[slot] ? 0 : cells_.reals[slot];
        return field_.floatAt(table_, position);
    }
    bool isNull(int position, int slot) const {
        return nulls_ ? bool(cells_.nulls[slot]) : field_.isNullAt(table_, position);
    }
    Currency money(int position, int slot) const {
        if (money_)
            return Currency::fromUnits(cells_.nulls[slot] ? 0 : cells_.ints[slot]);
        return field_.moneyAt(table_, position);
    }

private:
    const VirtualTable& table_;
    TableField field_;
    VirtualTable::StoredCells cells_{};
    // Which of the reads come straight from the cells.
    bool integers_ = false, texts_ = false, reals_ = false, money_ = false, nulls_ = false;
};

// The table columns a record's fields are written from, looked up once for a pass, in the order
// of the record's list.
template <const auto& Fields> class RecordColumns {
public:
    static constexpr std::size_t Count = std::tuple_size_v<std::remove_cvref_t<decltype(Fields)>>;

    explicit RecordColumns(const VirtualTable& t)
        : columns_(columnsOf(t, std::make_index_sequence<Count>{})) {}

    // The fields of the row at position (slot in rowSlots()) into line, each as its list writes
    // it; values gives the settings some fields are written against.
    void write(RecordLine& line, int position, int slot, const ProjectFileValues* values,
               QString& scratch) const {
        forEachField<Fields>([&]<std::size_t I>() {
            constexpr auto& f = std::get<I>(Fields);
            const PassColumn& c = columns_[I];
            if constexpr (f.form == FieldForm::Whole || f.form == FieldForm::Counted ||
                          f.form == FieldForm::Rounded) {
                line.number(c.integer(position, slot));
            } else if constexpr (f.form == FieldForm::Decimal) {
                line.decimal(c.real(position, slot));
            } else if constexpr (f.form == FieldForm::Money) {
                line.money(c.isNull(position, slot), c.money(position, slot));
            } else if constexpr (f.form == FieldForm::Quantity) {
                line.quantity(c.isNull(position, slot), c.real(position, slot));
            } else if constexpr (f.form == FieldForm::DashText) {
                line.oneLine(c.text(position, slot, scratch), u'-');
            } else if constexpr (f.form == FieldForm::PlanImage) {
                line.oneLine(
                    storedPlanImage(c.text(position, slot, scratch), values->tabImageFolder));
            } else if constexpr (f.form == FieldForm::ZoomWord) {
                const QString& zoom = c.text(position, slot, scratch);
                line.oneLine(zoom.contains(QLatin1Char('%')) ? QStringView(u"0")
                                                             : QStringView(zoom));
            } else if constexpr (f.form == FieldForm::ZoomPercent) {
                const QString& zoom = c.text(position, slot, scratch);
                const qsizetype percent = zoom.indexOf(QLatin1Char('%'));
                line.asStored(percent >= 0 ? QStringView(zoom).left(percent) : QStringView());
            } else if constexpr (f.form == FieldForm::LegendPosition) {
                const int legendPosition = c.integer(position, slot);
                line.number(legendPosition == values->legendRightmost ? 0 : legendPosition);
            } else { // the texts
                line.oneLine(c.text(position, slot, scratch));
            }
        });
    }

private:
    template <std::size_t... I>
    static std::array<PassColumn, Count> columnsOf(const VirtualTable& t,
                                                   std::index_sequence<I...>) {
        return {PassColumn(t, std::get<I>(Fields).field)...};
    }

    std::array<PassColumn, Count> columns_;
};

// The current row of t as the record of Fields: keyword, then the fields.
template <const auto& Fields, size_t N>
RecordLine currentRowRecord(FileText& out, const VirtualTable& t, const char (&keyword)[N],
                            const ProjectFileValues* values = nullptr) {
    const int position = t.recNo() - 1;
    RecordLine line(out, keyword);
    QString scratch;
    RecordColumns<Fields>(t).write(line, position, t.rowSlots()[position], values, scratch);
    return line;
}

QString tick(bool checked) {
    return checked ? QStringLiteral("True") : QStringLiteral("False");
}

QString date(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The lines of a text kept in a memo field: the text followed by a line end, so a final line
// break gives a final empty line and an empty text gives one empty line. CR LF and LF are line
// breaks; a CR that is not part of one stays inside its line (the file's lines end at LF).
QStringList storedMemoLines(const QString& text) {
    // CRs before a line break belong to it (CR LF and the like): a line that kept them would lose
    // one to the break at each save.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QString& line = lines[i];
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1) == QLatin1Char('\r'))
            --end;
        line.truncate(end);
    }
    return lines;
}

// Memo lines are written as they stand, and the reader ends a memo at fixed lines. A memo line
// the reader would take for its block's end gets an invisible soft hyphen after the first
// character of the keyword, so the memo reads back whole and looks the same; the keyword is
// matched as the reader matches it (whole line, beginning, or anywhere).
const QChar SoftHyphen(0x00AD);

QString brokenKeyword(const QString& keyword) {
    return keyword.left(1) + SoftHyphen + keyword.mid(1);
}

QStringList guardedWholeLines(QStringList lines, const QString& endLine) {
    for (QString& line : lines)
        if (line == endLine)
            line = brokenKeyword(endLine);
    return lines;
}

QStringList guardedLineStarts(QStringList lines, const QString& endPrefix) {
    for (QString& line : lines)
        if (line.startsWith(endPrefix))
            line.insert(1, SoftHyphen);
    return lines;
}

QStringList guardedAnywhere(QStringList lines, const QString& endText) {
    for (QString& line : lines)
        line.replace(endText, brokenKeyword(endText));
    return lines;
}

void planRecord(FileText& out, VirtualTable& t, const ProjectFileValues& v) {
    currentRowRecord<PlanFields>(out, t, "PLAN", &v).endAfterComma();
}

// A pending edit is posted first, as moving the cursor would.
void postPendingEdit(VirtualTable& t) {
    if (t.state() == TableState::Edit || t.state() == TableState::Insert)
        t.post();
}

// The placed components in the table's current order, read by position with the fields looked up
// once.
void componentRecords(FileText& out, VirtualTable& t) {
    postPendingEdit(t);
    const RecordColumns<ComponentFields> columns(t);
    const int count = t.recordCount();
    const int* const order = t.rowSlots();
    QString scratch;
    for (int i = 0; i < count; ++i) {
        RecordLine line(out, "COMPONENT");
        columns.write(line, i, order[i], nullptr, scratch);
        line.end();
    }
}

// The line ends in the table's current order; the second end of a memo rectangle or a label
// carries the memo's lines.
void lineRecords(FileText& out, VirtualTable& t) {
    postPendingEdit(t);
    const RecordColumns<LineEndFields> columns(t);
    const PassColumn tag(t, "LineTag"), otherEnd(t, "OtherEndTag"), path(t, "LinePath");
    const TableField memo(t, "MemoText");
    const int count = t.recordCount();
    const int* const order = t.rowSlots();
    QString scratch;
    for (int i = 0; i < count; ++i) {
        const int s = order[i];
        RecordLine line(out, "PLACEDLINE");
        columns.write(line, i, s, nullptr, scratch);
        line.end();
        const int lineTag = tag.integer(i, s);
        const int otherEndTag = otherEnd.integer(i, s);
        const int linePath = path.integer(i, s);
        if ((linePath == 9 || linePath == 11) && lineTag > otherEndTag) {
            // Every line of the memo, trailing empty ones too: the reader joins them back as they
            // were.
            const QString lines = memo.textAt(t, i);
            out << QStringLiteral("LINEMEMOTEXT");
            if (!lines.isEmpty())
                out << guardedWholeLines(storedMemoLines(lines), QStringLiteral("ENDLINEMEMOTEXT"));
            out << QStringLiteral("ENDLINEMEMOTEXT");
        }
    }
}

void additionalItemRecord(FileText& out, VirtualTable& t) {
    currentRowRecord<AdditionalItemFields>(out, t, "ADDITIONALITEMMO").end();
    out << QStringLiteral("DESCRIPTIONMEMO");
    out << guardedWholeLines(storedMemoLines(t.asString("DescriptionMemo")),
                             QStringLiteral("ENDDESCRIPTIONMEMO"));
    out << QStringLiteral("ENDDESCRIPTIONMEMO");
}

void block(FileText& out, const QString& keyword, const QStringList& lines) {
    out << keyword + QStringLiteral(",#HEADER");
    for (const QString& line : guardedAnywhere(lines, QStringLiteral("#FOOTER")))
        out << keyword + QLatin1Char(',') + line;
    out << keyword + QStringLiteral(",#FOOTER");
}

void certificate(FileText& out, const CertificateValues& c) {
    for (int i = 0; i < CertificateKeyCount; ++i) {
        const RecordKey& record = CertificateKeys[i];
        const CertificateValue& value = c.rows.at(i);
        const QString start =
            QStringLiteral("COC DATA,") + QLatin1String(record.key) + QLatin1Char(',');
        switch (record.kind) {
        case RecordKind::Text:
            out << start + oneLineValue(value.text);
            break;
        case RecordKind::Tick:
            out << start + tick(value.ticked);
            break;
        case RecordKind::Date:
            out << start + date(value.date);
            break;
        case RecordKind::Lines:
            block(out, QLatin1String(record.key), value.lines);
            break;
        }
    }
}

// Walks every row of a table, also those a filter hides, from the first; the table's filter and
// current row are put back afterwards.
template <class F> void eachRow(VirtualTable& t, F write) {
    const TablePassScope pass(t);
    t.setFiltered(false);
    if (t.isEmpty())
        return;
    for (t.first(); !t.eof(); t.next())
        write(t);
}

void writeProjectFile(FileText& out, const ProjectFileValues& v, const ProjectData& tables) {
    out << QStringLiteral("PROJECT,%1,Last Saved : %2,%3,%4")
               .arg(oneLineValue(v.projectMarkup), v.lastSaveTime, oneLineValue(v.projectReference),
                    v.includeSpecialPrices ? QStringLiteral("I") : QStringLiteral("N"));
    for (int i = 0; i < ClientDetailKeyCount; ++i)
        out << QStringLiteral("CLIENT DETAILS,") + QLatin1String(ClientDetailKeys[i]) +
                   QLatin1Char(',') + oneLineValue(v.clientDetails.value(i));
    out << QStringLiteral("PRICEADJUSTMENT,") + OneLine(trimBlanks(v.priceAdjustmentNotice));
    out << QStringLiteral("DESCOFWORK")
        << guardedLineStarts(v.descriptionOfWork, QStringLiteral("ENDDESCOFWORK"))
        << QStringLiteral("ENDDESCOFWORK");

    // Every row goes into the file, whatever filter another window has on a table.
    if (VirtualTable* plans = tables.vtPlanDetails) {
        const TablePassScope pass(*plans);
        plans->setFiltered(false);
        for (int number : v.planTabNumbers)
            if (plans->locate("TabSheetNumber", number))
                planRecord(out, *plans, v);
    }

    if (VirtualTable* components = tables.vtPlacedComponents) {
        const TablePassScope pass(*components);
        components->setFiltered(false);
        components->setIndexFieldNames(QStringLiteral("TabLocationTag"));
        componentRecords(out, *components);
    }

    if (VirtualTable* lines = tables.vtPlacedLines) {
        const TablePassScope pass(*lines);
        lines->setFiltered(false);
        lineRecords(out, *lines);
    }

    out << QStringLiteral("ADDITIONAL ITEMS TITLE,") + oneLineValue(v.additionalItemsTitle);
    out << QStringLiteral("ADDITIONAL ITEMS TEXT,") + oneLineValue(v.additionalItemsText);
    if (tables.vtAdditionalItems)
        eachRow(*tables.vtAdditionalItems, [&](VirtualTable& t) { additionalItemRecord(out, t); });

    block(out, QStringLiteral("ADDITIONAL PRICE NOTE"), v.additionalPriceNote);
    certificate(out, v.certificate);

    if (tables.vtOrderComments)
        eachRow(*tables.vtOrderComments, [&](VirtualTable& t) {
            if (t.asFloat("TotalQty") == 0)
                return;
            currentRowRecord<OrderCommentFields>(out, t, "ORDERCOMMENT").end();
        });

    out << QStringLiteral("PROJECTNOTES")
        << guardedAnywhere(v.projectNotes, QStringLiteral("PROJECTNOTEURLS")) << QString()
        << QStringLiteral("PROJECTNOTEURLS") << v.projectNoteUrls;
}

// About a hundred characters a row; a buffer that is too small grows.
qsizetype expectedFileSize(const ProjectData& tables) {
    qsizetype rows = 0;
    for (VirtualTable* t : {tables.vtPlacedComponents, tables.vtPlacedLines})
        if (t)
            rows += t->recordCount();
    return 100 * rows + 8192;
}

// The file's text, built whole.
FileText fileText(const ProjectFileValues& v, const ProjectData& tables) {
    FileText out(expectedFileSize(tables));
    writeProjectFile(out, v, tables);
    return out;
}

} // namespace

QStringList memoLines(const QString& text) {
    if (text.isEmpty())
        return {};
    QStringList lines = storedMemoLines(text);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString memoText(const QStringList& lines) {
    QString text = lines.join(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += QLatin1Char('\n');
    return text;
}

QString storedPlanImage(const QString& image, const QString& tabImageFolder) {
    if (!tabImageFolder.isEmpty() && image.startsWith(tabImageFolder, Qt::CaseInsensitive))
        return image.mid(tabImageFolder.size());
    return image;
}

QString projectFileText(const ProjectFileValues& v, const ProjectData& tables) {
    FileText out = fileText(v, tables);
    return out.wide() ? out.takeText() : QString::fromLatin1(out.takeBytes());
}

QByteArray projectFileBytes(const ProjectFileValues& v, const ProjectData& tables) {
    FileText out = fileText(v, tables);
    if (out.wide())
        return encodeText(out.takeText());
    // ASCII is the same bytes in either codec; other characters choose it as every text does.
    return out.ascii() ? out.takeBytes() : encodeText(QString::fromLatin1(out.takeBytes()));
}

QStringList projectFileLines(const ProjectFileValues& v, const ProjectData& tables) {
    // Every line ends in the CR LF the text gives it and holds no LF of its own.
    const QString text = projectFileText(v, tables);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(QLatin1Char('\n')); end >= 0;
         start = end + 1, end = text.indexOf(QLatin1Char('\n'), start))
        lines << text.mid(start, end - 1 - start);
    return lines;
}
