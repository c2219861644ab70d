// The project file's round trip: what the writer produces opens again, with the same content.
// Two kinds of input, chosen by the first byte:
//  - a project file: it is read, put into tables and values as opening does, written, read and
//    written again; the second file must open and equal the first written one;
//  - memo and value texts: they are written as a project and must read back unchanged (memo lines
//    that look like block ends included; a soft hyphen that keeps them apart is invisible).
#include "fuzz_support.h"

#include "../tests/support/project_data_fixture.h"
#include "common/text_fields.h"
#include "common/text_file.h"
#include "platform/table/virtual_table.h"
#include "project/project_file_reader.h"
#include "project/project_file_writer.h"
#include "project/project_records.h"
#include "project/project_table_fill.h"

#include <QRegularExpression>

#include <memory>

namespace {

const ProjectReadGeometry geometry{/*legendRightmost*/ 1200, /*planAreaWidth*/ 1000,
                                   /*planAreaHeight*/ 700, /*legendPanelWidth*/ 150};

struct Tables : ProjectDataFixture {
    Tables() { keepRowsInOrderAdded(); }
    VirtualTable &plans = *vtPlanDetails, &components = *vtPlacedComponents,
                 &lines = *vtPlacedLines, &items = *vtAdditionalItems, &orders = *vtOrderComments;
};

QString seen(QString text) {
    return text.remove(QChar(0x00AD));
}
QStringList seen(QStringList lines) {
    for (QString& line : lines)
        line = seen(line);
    return lines;
}

// A memo field as it reads back once written: CRs before a line break are part of the break.
QString withLf(const QString& text) {
    static const QRegularExpression crsBeforeLf(QStringLiteral("\r+\n"));
    return QString(text).replace(crsBeforeLf, QStringLiteral("\n"));
}

// A memo control's text once it holds the lines: the control takes a lone CR for a line break,
// as it takes CR LF, so a memo line of a file that ends in CR comes back as two lines.
QString memoControlText(const QStringList& lines) {
    QString text = memoText(lines);
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A memo control's lines after opening: the program trims the memo's text.
QStringList trimmedMemo(const QStringList& lines) {
    return memoLines(trimWhiteSpace(memoControlText(lines)));
}

// The certificate's three blocks of lines.
constexpr const char* ContactDetailsBlock = "COC DATA CONTACT DETAILS";
constexpr const char* HighRiskBlock = "COC DATA HIGH RISK";
constexpr const char* WorkBlock = "COC DATA DESCRIPTION OF WORK";

// The certificate a new project holds: every date the same fixed day, the rest empty.
CertificateValues blankCertificate() {
    CertificateValues c;
    for (int i = 0; i < CertificateKeyCount; ++i)
        if (CertificateKeys[i].kind == RecordKind::Date)
            c.rows[i].date = QDate(2024, 1, 1);
    return c;
}

// The values and rows the main window holds once the staged project is opened.
ProjectFileValues openedValues(const StagedProject& p, Tables& t) {
    ProjectFileValues v;
    v.legendRightmost = geometry.legendRightmost;
    if (p.hasProjectRecord) {
        v.projectMarkup = p.projectMarkup;
        v.lastSaveTime = p.lastSaveTime;
        v.projectReference = p.projectReference;
        v.includeSpecialPrices = p.includeSpecialPrices;
    }
    for (int i = 0; i < ClientDetailKeyCount; ++i)
        v.clientDetails << QString();
    for (const auto& [key, value] : p.clientDetails)
        for (int i = 0; i < ClientDetailKeyCount; ++i)
            if (key == QLatin1String(ClientDetailKeys[i]))
                v.clientDetails[i] = value;
    v.priceAdjustmentNotice = p.priceAdjustmentNotice.value_or(QString());
    v.additionalItemsTitle = p.additionalItemsTitle.value_or(QString());
    v.additionalItemsText = p.additionalItemsText.value_or(QString());
    v.descriptionOfWork = trimmedMemo(p.descriptionOfWork);
    v.additionalPriceNote = trimmedMemo(p.additionalPriceNote);
    v.certificate = blankCertificate();
    for (const StagedCertificateValue& value : p.certificate) {
        const int i = certificateKeyIndex(value.key);
        if (i < 0)
            continue;
        CertificateValue& c = v.certificate.rows[i];
        switch (CertificateKeys[i].kind) {
        case RecordKind::Text:
            c.text = value.text;
            break;
        case RecordKind::Tick:
            c.ticked = c.ticked || value.ticked;
            break;
        case RecordKind::Date:
            c.date = value.date;
            break;
        case RecordKind::Lines:
            break;
        }
    }
    for (int i = 0; i < CertificateKeyCount; ++i)
        if (CertificateKeys[i].kind == RecordKind::Lines)
            v.certificate.rows[i].lines =
                trimmedMemo(p.certificateBlocks.value(QLatin1String(CertificateKeys[i].key)));
    v.projectNotes = trimmedMemo(p.projectNotes);
    v.projectNoteUrls = memoLines(memoControlText(p.projectNoteUrls));

    for (const PlanRow& plan : p.plans)
        v.planTabNumbers << plan.TabSheetNumber;

    // A component's plan description is its plan's caption once the plan is known, and a written
    // file puts the plans first: a file that had them later gets them on the second reading.
    StagedProject opened = p;
    for (PlacedComponentRow& c : opened.components)
        for (const PlanRow& plan : p.plans)
            if (plan.TabSheetNumber == c.TabLocationTag) {
                c.TabDescription = plan.TabSheetCaption;
                break;
            }
    fillProjectTables(opened, t);
    // Every order row counted, as the bill of materials does for the items the suite knows.
    for (t.orders.first(); !t.orders.eof(); t.orders.next()) {
        t.orders.edit();
        t.orders.setValue("TotalQty", 1.0);
        t.orders.post();
    }
    return v;
}

// The lines as the file holds them after writing and reading, in the form the writer chooses.
QStringList throughFile(const QStringList& lines) {
    return textLinesOf(encodeTextLines(lines));
}

StagedProject mustParse(const QStringList& lines, const char* what) {
    StagedProject p;
    ProjectReadError error;
    if (!parseProjectFile(lines, geometry, p, error))
        fuzzFailure(what, QStringLiteral("line %1: %2\n%3")
                              .arg(error.line)
                              .arg(error.reason, lines.value(error.line - 1)));
    return p;
}

void projectFileRoundTrip(const QByteArray& bytes) {
    StagedProject first;
    ProjectReadError error;
    if (!parseProjectFile(textLinesOf(bytes), geometry, first, error))
        return;
    Tables t1;
    const QStringList written = throughFile(projectFileLines(openedValues(first, t1), t1));
    const StagedProject second = mustParse(written, "a written project file does not open");
    Tables t2;
    const QStringList again = throughFile(projectFileLines(openedValues(second, t2), t2));
    if (again != written) {
        qsizetype at = 0;
        while (at < written.size() && at < again.size() && written[at] == again[at])
            ++at;
        fuzzFailure(
            "a project written, read and written again differs",
            QStringLiteral("line %1:\n%2\n%3").arg(at + 1).arg(written.value(at), again.value(at)));
    }
    for (qsizetype i = 0; i < first.lineEnds.size() && i < second.lineEnds.size(); ++i)
        FUZZ_CHECK(!first.lineEnds[i].MemoText ||
                       (second.lineEnds[i].MemoText &&
                        seen(withLf(*first.lineEnds[i].MemoText)) ==
                            seen(*second.lineEnds[i].MemoText)),
                   first.lineEnds[i].MemoText.value_or(QString()) + "\n----\n" +
                       second.lineEnds[i].MemoText.value_or("<none>"));
}

// Texts taken from the input, each in the characters a file can hold.
QStringList piecesOf(const QByteArray& bytes, int count) {
    QStringList pieces;
    for (const QByteArray& piece : bytes.split('\xff'))
        pieces << fromWindows1252(piece);
    while (pieces.size() < count)
        pieces << QString();
    return pieces;
}

// A one-line value as the file keeps it: commas, line breaks and other control characters become
// blanks.
QString asWritten(const QString& text) {
    return NoComma(OneLine(text));
}

void memoRoundTrip(const QByteArray& bytes) {
    const QStringList piece = piecesOf(bytes, 12);
    ProjectFileValues v;
    v.legendRightmost = geometry.legendRightmost;
    for (int i = 0; i < ClientDetailKeyCount; ++i)
        v.clientDetails << QString();
    // One-line values as a user may have pasted them, line breaks and all.
    v.clientDetails[0] = piece[9];
    v.descriptionOfWork = memoLines(piece[0]);
    v.additionalPriceNote = memoLines(piece[1]);
    v.certificate = blankCertificate();
    v.certificate[ContactDetailsBlock].lines = memoLines(piece[2]);
    v.certificate[HighRiskBlock].lines = memoLines(piece[3]);
    v.certificate[WorkBlock].lines = memoLines(piece[4]);
    v.certificate["REFERENCE"].text = piece[10];
    v.projectNotes = memoLines(piece[5]);
    v.projectNoteUrls = memoLines(piece[6]);
    Tables t;
    for (int tag : {1000000, 1000001}) {
        t.lines.append();
        t.lines.setValue("LineTag", tag);
        t.lines.setValue("OtherEndTag", tag == 1000000 ? 1000001 : 1000000);
        t.lines.setValue("LinePath", 11);
        t.lines.setValue("MemoText", piece[7]);
        t.lines.post();
    }
    t.items.append();
    t.items.setValue("DescriptionMemo", piece[8]);
    t.items.post();
    t.orders.append();
    t.orders.setValue("OrderComments", piece[11]);
    t.orders.setValue("TotalQty", 1.0);
    t.orders.post();

    const StagedProject p =
        mustParse(throughFile(projectFileLines(v, t)), "written memos do not open");
    const auto same = [](const QStringList& read, const QStringList& written, const char* what) {
        if (seen(read) != seen(written))
            fuzzFailure(what, seen(read).join("|") + "\n" + seen(written).join("|"));
    };
    same(p.descriptionOfWork, v.descriptionOfWork, "description of work");
    same(p.additionalPriceNote, v.additionalPriceNote, "price note");
    for (const char* block : {ContactDetailsBlock, HighRiskBlock, WorkBlock})
        same(p.certificateBlocks.value(QLatin1String(block)), v.certificate[block].lines, block);
    same(p.projectNotes, v.projectNotes + QStringList{QString()}, "notes");
    same(p.projectNoteUrls, v.projectNoteUrls, "note addresses");
    // CRs before an LF in a memo are part of its line break: they read back as that LF.
    const QString lineMemo = withLf(piece[7]);
    FUZZ_CHECK(p.lineEnds.size() == 2 && p.lineEnds[1].MemoText &&
                   seen(*p.lineEnds[1].MemoText) == seen(lineMemo),
               lineMemo);
    const QString itemMemo = withLf(piece[8]);
    FUZZ_CHECK(p.additionalItems.size() == 1 &&
                   seen(p.additionalItems[0].DescriptionMemo) == seen(trimWhiteSpace(itemMemo)),
               itemMemo);
    FUZZ_CHECK(p.clientDetails.value(0).second == asWritten(v.clientDetails[0]),
               v.clientDetails[0]);
    FUZZ_CHECK(!p.certificate.isEmpty() &&
                   p.certificate[0].text == asWritten(v.certificate["REFERENCE"].text),
               v.certificate["REFERENCE"].text);
    // As the table holds it: a string field keeps what fits its size.
    t.orders.first();
    FUZZ_CHECK(p.orderComments.size() == 1 && p.orderComments[0].OrderComments ==
                                                  asWritten(t.orders.asString("OrderComments")),
               piece[11]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    if (size == 0)
        return 0;
    const QByteArray bytes = bytesOf(data + 1, size - 1);
    if (data[0] & 1)
        memoRoundTrip(bytes);
    else
        projectFileRoundTrip(bytes);
    return 0;
}
