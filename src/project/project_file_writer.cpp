// The project file writer: records in their order, values formatted and cleaned so that every
// line reads back field by field.
#include "project/project_file_writer.h"

#include "common/number_text.h"
#include "common/one_line_writer.h"
#include "common/text_fields.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

#include <algorithm>
#include <iterator>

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

// The file's text as it is built, in one buffer written in place: each line is followed by
// CR LF. The buffer is cut to what was written when the text is taken.
class FileText {
public:
    explicit FileText(qsizetype expectedSize) : text_(expectedSize, Qt::Uninitialized) {}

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
    void endLine() { put(u"\r\n"); }

    void put(QStringView s) {
        std::copy_n(s.utf16(), s.size(), room(s.size()));
        used_ += s.size();
    }
    void put(QLatin1String s) {
        std::copy_n(s.data(), s.size(), room(s.size()));
        used_ += s.size();
    }
    void put(char16_t c) {
        *room(1) = c;
        ++used_;
    }
    // A value cleaned to one line as every writer cleans it, a comma turned into commaAs.
    void putOneLine(QStringView value, char16_t commaAs) {
        char16_t* const to = room(value.size());
        used_ += WriteOneLine(to, value, commaAs) - to;
    }

    QString take() {
        text_.truncate(used_);
        return std::move(text_);
    }

private:
    // Where the next n characters go; a full buffer doubles.
    char16_t* room(qsizetype n) {
        if (used_ + n > text_.size())
            text_.resize(std::max(2 * text_.size(), used_ + n));
        return reinterpret_cast<char16_t*>(text_.data()) + used_;
    }

    QString text_;
    qsizetype used_ = 0;
};

// One record of many rows, its fields written into the file's text where they stand: whole
// numbers digit by digit, one-line values cleaned as they are copied.
class RecordLine {
public:
    RecordLine(FileText& out, QLatin1String keyword) : out_(out) { out_.put(keyword); }

    RecordLine& number(int value) {
        // Built backwards from the magnitude, which the most negative value has too.
        char16_t digits[12];
        char16_t* const end = digits + std::size(digits);
        char16_t* p = end;
        quint32 magnitude = value < 0 ? 0u - quint32(value) : quint32(value);
        do {
            *--p = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            *--p = u'-';
        *--p = u',';
        out_.put(QStringView(p, end));
        return *this;
    }

    // A value on one line, a comma, which would split the field, turned into commaAs.
    RecordLine& oneLine(const QString& value, char16_t commaAs = u' ') {
        out_.put(u',');
        out_.putOneLine(value, commaAs);
        return *this;
    }

    RecordLine& text(const QString& value) {
        out_.put(u',');
        out_.put(value);
        return *this;
    }

    // A number as FloatToStr writes it, without a text made for it.
    RecordLine& decimal(double value) {
        char text[NumberCharsLimit];
        out_.put(u',');
        out_.put(QLatin1String(text, FloatToChars(value, text)));
        return *this;
    }

    // Money as CurrToStr writes it, and a field without a value as "0.00".
    RecordLine& money(const TableField& f, const VirtualTable& t, int row) {
        if (f.isNullAt(t, row)) {
            out_.put(QLatin1String(",0.00"));
            return *this;
        }
        char text[NumberCharsLimit];
        out_.put(u',');
        out_.put(QLatin1String(text, CurrToChars(f.moneyAt(t, row), text)));
        return *this;
    }

    void end() { out_.endLine(); }

private:
    FileText& out_;
};

QString integer(const VirtualTable& t, const char* field) {
    return QString::number(t.asInteger(field));
}

QString currency(const VirtualTable& t, const char* field) {
    return t.isNull(field) ? QStringLiteral("0.00") : CurrToStr(t.asCurrency(field));
}

QString floatText(const VirtualTable& t, const char* field) {
    return FloatToStr(t.asFloat(field));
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
    const QString zoom = t.asString("ImageZoom");
    const int percent = zoom.indexOf(QLatin1Char('%'));
    int legendPosition = t.asInteger("LegendPosition");
    if (legendPosition == v.legendRightmost)
        legendPosition = 0;
    QStringList f{QStringLiteral("PLAN"),
                  integer(t, "TabSheetNumber"),
                  oneLineValue(t.asString("TabSheetCaption")),
                  oneLineValue(storedPlanImage(t.asString("TabSheetImage"), v.tabImageFolder)),
                  integer(t, "ImageWidth"),
                  integer(t, "ImageHeight"),
                  integer(t, "HorizontalOffset"),
                  integer(t, "VerticalOffset"),
                  percent >= 0 ? QStringLiteral("0") : oneLineValue(zoom),
                  QString::number(legendPosition),
                  integer(t, "LegendColumns"),
                  percent >= 0 ? zoom.left(percent) : QString(),
                  integer(t, "CornerTLX"),
                  integer(t, "CornerTLY"),
                  integer(t, "CornerBRX"),
                  integer(t, "CornerBRY"),
                  integer(t, "LegendTLX"),
                  integer(t, "LegendTLY"),
                  oneLineValue(t.asString("FrameState")),
                  floatText(t, "MeasurementMtrs"),
                  integer(t, "LegendFontSize")};
    out << f.join(QLatin1Char(',')) + QLatin1Char(',');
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
    const TableField plan(t, "TabLocationTag"), planName(t, "TabDescription"),
        tag(t, "ComponentTag"), type(t, "ComponentTypeID"), description(t, "ComponentDescription"),
        x(t, "LocationX"), y(t, "LocationY"), rate(t, "StandardRate"), special(t, "SpecialPrice"),
        comment(t, "PriceComment"), rotation(t, "IconRotation"), counter(t, "CounterComponentID"),
        cable(t, "CableSubComponentID");
    const int count = t.recordCount();
    QString scratch;
    for (int i = 0; i < count; ++i)
        RecordLine(out, QLatin1String("COMPONENT"))
            .number(plan.intAt(t, i))
            .oneLine(planName.textRefAt(t, i, scratch))
            .number(tag.intAt(t, i))
            .number(type.intAt(t, i))
            .oneLine(description.textRefAt(t, i, scratch))
            .number(x.intAt(t, i))
            .number(y.intAt(t, i))
            .money(rate, t, i)
            .money(special, t, i)
            .oneLine(comment.textRefAt(t, i, scratch))
            .number(rotation.intAt(t, i))
            .number(counter.intAt(t, i))
            .oneLine(cable.textRefAt(t, i, scratch))
            .end();
}

// The line ends in the table's current order; the second end of a memo rectangle or a label
// carries the memo's lines.
void lineRecords(FileText& out, VirtualTable& t) {
    postPendingEdit(t);
    const TableField plan(t, "TabLocationTag"), planName(t, "TabDescription"), tag(t, "LineTag"),
        otherEnd(t, "OtherEndTag"), x(t, "LocationX"), y(t, "LocationY"), width(t, "LineWidth"),
        colour(t, "LineColour"), style(t, "LineStyle"), path(t, "LinePath"), text(t, "Text"),
        fontName(t, "TextFontName"), fontSize(t, "TextFontSize"), link(t, "ComponentLink"),
        pathId(t, "CablePathID"), pathOrder(t, "CablePathOrder"),
        toComponent(t, "CableLengthComponent"), run(t, "CableLengthRun"),
        cable(t, "CableSubComponentID"), memo(t, "MemoText");
    const int count = t.recordCount();
    QString scratch;
    for (int i = 0; i < count; ++i) {
        const int lineTag = tag.intAt(t, i);
        const int otherEndTag = otherEnd.intAt(t, i);
        const int linePath = path.intAt(t, i);
        RecordLine(out, QLatin1String("PLACEDLINE"))
            .number(plan.intAt(t, i))
            .oneLine(planName.textRefAt(t, i, scratch))
            .number(lineTag)
            .number(otherEndTag)
            .number(x.intAt(t, i))
            .number(y.intAt(t, i))
            .number(width.intAt(t, i))
            .number(colour.intAt(t, i))
            .number(style.intAt(t, i))
            .number(linePath)
            .oneLine(text.textRefAt(t, i, scratch), u'-')
            .oneLine(fontName.textRefAt(t, i, scratch))
            .number(fontSize.intAt(t, i))
            .oneLine(link.textRefAt(t, i, scratch))
            .oneLine(pathId.textRefAt(t, i, scratch))
            .number(pathOrder.intAt(t, i))
            .decimal(toComponent.floatAt(t, i))
            .decimal(run.floatAt(t, i))
            .oneLine(cable.textRefAt(t, i, scratch))
            .end();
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
    QStringList f{QStringLiteral("ADDITIONALITEMMO"),
                  oneLineValue(t.asString("Description")),
                  currency(t, "Cost"),
                  oneLineValue(t.asString("ShowInExportDocument")),
                  oneLineValue(t.asString("ShowValueInDocument")),
                  oneLineValue(t.asString("AdditionalItemType")),
                  oneLineValue(t.asString("AdditionalItemSupplier")),
                  oneLineValue(t.asString("AdditionalItemID")),
                  t.isNull("Quantity") ? QStringLiteral("1.00") : floatText(t, "Quantity"),
                  currency(t, "UnitCost")};
    out << f.join(QLatin1Char(','));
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
    // About a hundred characters a row; a buffer that is too small grows.
    qsizetype rows = 0;
    for (VirtualTable* t : {tables.vtPlacedComponents, tables.vtPlacedLines})
        if (t)
            rows += t->recordCount();
    FileText out(100 * rows + 8192);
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
            out << QStringLiteral("ORDERCOMMENT,%1,%2,%3,%4")
                       .arg(oneLineValue(t.asString("OrderItemType")),
                            oneLineValue(t.asString("OrderItemID")), integer(t, "PriceFlag"),
                            oneLineValue(t.asString("OrderComments")));
        });

    out << QStringLiteral("PROJECTNOTES")
        << guardedAnywhere(v.projectNotes, QStringLiteral("PROJECTNOTEURLS")) << QString()
        << QStringLiteral("PROJECTNOTEURLS") << v.projectNoteUrls;
    return out.take();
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
