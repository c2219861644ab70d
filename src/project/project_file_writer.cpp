// The project file writer: records in their order, values formatted and cleaned so that every
// line reads back field by field.
#include "project/project_file_writer.h"

#include "common/number_text.h"
#include "common/text_fields.h"
#include "platform/table/virtual_table.h"
#include "project/project_rows.h"

namespace {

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
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.split(QLatin1Char('\n'));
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

void planRecord(QStringList& out, VirtualTable& t, const ProjectFileValues& v) {
    const QString zoom = t.asString("ImageZoom");
    const int percent = zoom.indexOf(QLatin1Char('%'));
    int legendPosition = t.asInteger("LegendPosition");
    if (legendPosition == v.legendRightmost)
        legendPosition = 0;
    QStringList f{QStringLiteral("PLAN"),
                  integer(t, "TabSheetNumber"),
                  NoComma(t.asString("TabSheetCaption")),
                  NoComma(storedPlanImage(t.asString("TabSheetImage"), v.tabImageFolder)),
                  integer(t, "ImageWidth"),
                  integer(t, "ImageHeight"),
                  integer(t, "HorizontalOffset"),
                  integer(t, "VerticalOffset"),
                  percent >= 0 ? QStringLiteral("0") : NoComma(zoom),
                  QString::number(legendPosition),
                  integer(t, "LegendColumns"),
                  percent >= 0 ? zoom.left(percent) : QString(),
                  integer(t, "CornerTLX"),
                  integer(t, "CornerTLY"),
                  integer(t, "CornerBRX"),
                  integer(t, "CornerBRY"),
                  integer(t, "LegendTLX"),
                  integer(t, "LegendTLY"),
                  NoComma(t.asString("FrameState")),
                  floatText(t, "MeasurementMtrs"),
                  integer(t, "LegendFontSize")};
    out << f.join(QLatin1Char(',')) + QLatin1Char(',');
}

QString number(int value) {
    return QString::number(value);
}

QString currency(const std::optional<Currency>& value) {
    return value ? CurrToStr(*value) : QStringLiteral("0.00");
}

void componentRecord(QStringList& out, const PlacedComponentRow& c) {
    QStringList f{QStringLiteral("COMPONENT"),  number(c.TabLocationTag),
                  NoComma(c.TabDescription),    number(c.ComponentTag),
                  number(c.ComponentTypeID),    NoComma(c.ComponentDescription),
                  number(c.LocationX),          number(c.LocationY),
                  currency(c.StandardRate),     currency(c.SpecialPrice),
                  NoComma(c.PriceComment),      number(c.IconRotation),
                  number(c.CounterComponentID), NoComma(c.CableSubComponentID)};
    out << f.join(QLatin1Char(','));
}

void lineRecord(QStringList& out, const LineEndRow& l) {
    QString text = l.Text;
    text.replace(QLatin1Char(','), QLatin1Char('-'));
    QStringList f{QStringLiteral("PLACEDLINE"), number(l.TabLocationTag),
                  NoComma(l.TabDescription),    number(l.LineTag),
                  number(l.OtherEndTag),        number(l.LocationX),
                  number(l.LocationY),          number(l.LineWidth),
                  number(l.LineColour),         number(l.LineStyle),
                  number(l.LinePath),           text,
                  NoComma(l.TextFontName),      number(l.TextFontSize),
                  NoComma(l.ComponentLink),     NoComma(l.CablePathID),
                  number(l.CablePathOrder),     FloatToStr(l.CableLengthComponent),
                  FloatToStr(l.CableLengthRun), NoComma(l.CableSubComponentID)};
    out << f.join(QLatin1Char(','));
    if ((l.LinePath == 9 || l.LinePath == 11) && l.LineTag > l.OtherEndTag) {
        // Every line of the memo, trailing empty ones too: the reader joins them back as they were.
        const QString memo = l.memo();
        out << QStringLiteral("LINEMEMOTEXT");
        if (!memo.isEmpty())
            out << guardedWholeLines(storedMemoLines(memo), QStringLiteral("ENDLINEMEMOTEXT"));
        out << QStringLiteral("ENDLINEMEMOTEXT");
    }
}

// The rows of a table of one shape in its current order, read by position with the fields looked
// up once; a pending edit is posted first, as moving the cursor would.
template <class Row, class F> void eachShapedRow(VirtualTable& t, F write) {
    if (t.state() == TableState::Edit || t.state() == TableState::Insert)
        t.post();
    const ProjectRowTable<Row> rows(t);
    const int count = t.recordCount();
    for (int i = 0; i < count; ++i)
        write(rows.read(i));
}

void additionalItemRecord(QStringList& out, VirtualTable& t) {
    QStringList f{QStringLiteral("ADDITIONALITEMMO"),
                  NoComma(t.asString("Description")),
                  currency(t, "Cost"),
                  NoComma(t.asString("ShowInExportDocument")),
                  NoComma(t.asString("ShowValueInDocument")),
                  NoComma(t.asString("AdditionalItemType")),
                  NoComma(t.asString("AdditionalItemSupplier")),
                  NoComma(t.asString("AdditionalItemID")),
                  t.isNull("Quantity") ? QStringLiteral("1.00") : floatText(t, "Quantity"),
                  currency(t, "UnitCost")};
    out << f.join(QLatin1Char(','));
    out << QStringLiteral("DESCRIPTIONMEMO");
    out << guardedWholeLines(storedMemoLines(t.asString("DescriptionMemo")),
                             QStringLiteral("ENDDESCRIPTIONMEMO"));
    out << QStringLiteral("ENDDESCRIPTIONMEMO");
}

void block(QStringList& out, const QString& keyword, const QStringList& lines) {
    out << keyword + QStringLiteral(",#HEADER");
    for (const QString& line : guardedAnywhere(lines, QStringLiteral("#FOOTER")))
        out << keyword + QLatin1Char(',') + line;
    out << keyword + QStringLiteral(",#FOOTER");
}

void certificate(QStringList& out, const CertificateValues& c) {
    for (int i = 0; i < CertificateKeyCount; ++i) {
        const RecordKey& record = CertificateKeys[i];
        const CertificateValue& value = c.rows.at(i);
        const QString start =
            QStringLiteral("COC DATA,") + QLatin1String(record.key) + QLatin1Char(',');
        switch (record.kind) {
        case RecordKind::Text:
            out << start + NoComma(value.text);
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

// Walks every row of a table from the first and returns to the row that was current.
template <class F> void eachRow(VirtualTable& t, F write) {
    if (t.isEmpty())
        return;
    const Bookmark mark = t.bookmark();
    for (t.first(); !t.eof(); t.next())
        write(t);
    if (t.bookmarkValid(mark))
        t.gotoBookmark(mark);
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

QString storedPlanImage(const QString& image, const QString& tabImageFolder) {
    if (!tabImageFolder.isEmpty() && image.startsWith(tabImageFolder, Qt::CaseInsensitive))
        return image.mid(tabImageFolder.size());
    return image;
}

QStringList projectFileLines(const ProjectFileValues& v, const ProjectFileTables& tables) {
    QStringList out;
    out << QStringLiteral("PROJECT,%1,Last Saved : %2,%3,%4")
               .arg(NoComma(v.projectMarkup), v.lastSaveTime, NoComma(v.projectReference),
                    v.includeSpecialPrices ? QStringLiteral("I") : QStringLiteral("N"));
    for (int i = 0; i < ClientDetailKeyCount; ++i)
        out << QStringLiteral("CLIENT DETAILS,") + QLatin1String(ClientDetailKeys[i]) +
                   QLatin1Char(',') + NoComma(v.clientDetails.value(i));
    out << QStringLiteral("PRICEADJUSTMENT,") + trimBlanks(v.priceAdjustmentNotice);
    out << QStringLiteral("DESCOFWORK")
        << guardedLineStarts(v.descriptionOfWork, QStringLiteral("ENDDESCOFWORK"))
        << QStringLiteral("ENDDESCOFWORK");

    if (VirtualTable* plans = tables.planDetails) {
        const Bookmark mark = plans->isEmpty() ? NoBookmark : plans->bookmark();
        for (int number : v.planTabNumbers)
            if (plans->locate("TabSheetNumber", number))
                planRecord(out, *plans, v);
        if (mark != NoBookmark && plans->bookmarkValid(mark))
            plans->gotoBookmark(mark);
    }

    if (VirtualTable* components = tables.placedComponents; components && !components->isEmpty()) {
        const Bookmark mark = components->bookmark();
        const QString index = components->indexFieldNames();
        components->setIndexFieldNames(QStringLiteral("TabLocationTag"));
        eachShapedRow<PlacedComponentRow>(
            *components, [&](const PlacedComponentRow& c) { componentRecord(out, c); });
        components->setIndexFieldNames(index);
        if (components->bookmarkValid(mark))
            components->gotoBookmark(mark);
    }

    if (tables.placedLines)
        eachShapedRow<LineEndRow>(*tables.placedLines,
                                  [&](const LineEndRow& l) { lineRecord(out, l); });

    out << QStringLiteral("ADDITIONAL ITEMS TITLE,") + NoComma(v.additionalItemsTitle);
    out << QStringLiteral("ADDITIONAL ITEMS TEXT,") + NoComma(v.additionalItemsText);
    if (tables.additionalItems)
        eachRow(*tables.additionalItems, [&](VirtualTable& t) { additionalItemRecord(out, t); });

    block(out, QStringLiteral("ADDITIONAL PRICE NOTE"), v.additionalPriceNote);
    certificate(out, v.certificate);

    if (tables.orderComments)
        eachRow(*tables.orderComments, [&](VirtualTable& t) {
            if (t.asFloat("TotalQty") == 0)
                return;
            out << QStringLiteral("ORDERCOMMENT,%1,%2,%3,%4")
                       .arg(NoComma(t.asString("OrderItemType")),
                            NoComma(t.asString("OrderItemID")), integer(t, "PriceFlag"),
                            NoComma(t.asString("OrderComments")));
        });

    out << QStringLiteral("PROJECTNOTES")
        << guardedAnywhere(v.projectNotes, QStringLiteral("PROJECTNOTEURLS")) << QString()
        << QStringLiteral("PROJECTNOTEURLS") << v.projectNoteUrls;
    return out;
}
