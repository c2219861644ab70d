// Every field of every document page filled to the full size its table lets in, and every amount
// at its largest: each printed text must be its whole value, on lines broken only between words,
// inside its view and on the paper, in the display lists and in the PDF's text.
#include "document_project.h"

#include "platform/report/pdf_export.h"
#include "platform/report/report_text.h"
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Text of size characters made of words, as wide as names and addresses run (capitals
// included), ending in a letter.
QString wordsOfSize(int size, int seed) {
    static const QStringList words = {"Harbour", "Maxwell", "Electrical", "Quarry", "Wiring",
                                      "Board",   "WM",      "Mains",      "Switch", "Road",
                                      "Level",   "North",   "Grove",      "Works",  "Mw"};
    QString text;
    for (int i = seed; text.size() < size; ++i)
        text += words[i % words.size()] + ' ';
    text.truncate(size);
    if (text.endsWith(' '))
        text[size - 1] = 'W';
    return text;
}

// One word of size characters, like an address or a tax number.
QString wordOfSize(const QString& start, int size) {
    QString text = start;
    while (text.size() < size)
        text += QStringLiteral("w0");
    return text.left(size);
}

QStringList linesOf(int count, int size, int seed) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << wordsOfSize(size, seed + i);
    return lines;
}

const Currency largestAmount = Currency::fromDouble(99999999.99);

// Fields that name files or addresses, or that the documents do not print.
bool leftAsItIs(const QString& field) {
    static const QStringList kept = {"CompanyStripLogoFile",
                                     "CompanyBlockLogoFile",
                                     "CertificateLogoFile",
                                     "CoCSignatureFile",
                                     "PlanTitleLeftHandLogo",
                                     "PlanTitleRightHandLogo",
                                     "TabSheetSnapshot",
                                     "URL",
                                     "ProjectNotes",
                                     "TermsAndConditions",
                                     "AcceptanceText",
                                     "CertificateText",
                                     "Category"};
    return kept.contains(field) || certificateTickFields().contains(field);
}

// Every row of the table filled: strings to their size, memos to their lines, money at its
// largest, the printed counts and quantities at five digits.
void fillToFullSize(VirtualTable& table, int seed) {
    const QHash<QString, QStringList> memos = {
        {"DescriptionOfWork", linesOf(8, 90, seed)},
        {"AdditionalPriceNote", linesOf(6, 80, seed)},
        {"CertContactDetails", linesOf(2, 90, seed)},
        {"CertHighRiskSpecify", linesOf(3, 30, seed)},
        {"CertDescriptionOfWork", linesOf(8, 90, seed)},
        {"DescriptionMemo", linesOf(2, 120, seed)},
    };
    const QHash<QString, QString> words = {
        {"GSTNumber", "GST 123-456-789-0123"},
        {"email", wordOfSize("accounts@", 30)},
        {"Website", wordOfSize("https://www.", 30)},
        {"ClientEmail", wordOfSize("client@", 30)},
        {"Cost", "$99,999,999.99"},
        {"TaxRate", "12.5000001"},
    };
    // In insertion order while the rows change, so that every row is filled once.
    const QString order = table.indexFieldNames();
    table.setIndexFieldNames(QString());
    table.first();
    int row = 0;
    while (!table.eof()) {
        table.edit();
        for (const FieldDef& def : table.fieldDefs()) {
            if (leftAsItIs(def.name))
                continue;
            if (words.contains(def.name))
                table.setValue(def.name, words[def.name]);
            else if (def.type == FieldType::String && def.size > 0)
                table.setValue(def.name, wordsOfSize(def.size, seed + row));
            else if (def.type == FieldType::Memo && memos.contains(def.name))
                table.setValue(def.name, memos[def.name].join('\n') + '\n');
            else if (def.type == FieldType::Currency)
                table.setValue(def.name, QVariant::fromValue(largestAmount));
            else if (def.name == "Count" || def.name == "TotalQty")
                table.setValue(def.name, 99999);
        }
        table.post();
        table.next();
        ++row;
    }
    table.setIndexFieldNames(order);
}

QString collapsed(const QString& text) {
    return text.simplified();
}

// What each memo was to print, in printing order, per view.
struct ExpectedTexts {
    QHash<QString, QStringList> byView;
};

void recordExpected(Report& report, ReportView& view, ExpectedTexts& expected) {
    if (view.kind() != ReportView::Kind::Memo || !view.visible || view.left < 0)
        return;
    auto& memo = static_cast<MemoView&>(view);
    const QString text = expandMemoText(
        memo.text,
        [&report](const QString& ds, const QString& field, QVariant& value) {
            const ReportDataset* dataset = report.dataset(ds);
            return dataset && dataset->fieldValue(field, value);
        },
        memo.displayFormat, memo.hideZero);
    if (!collapsed(text).isEmpty())
        expected.byView[view.name()] << collapsed(text);
}

// Each expected text is taken from its view's printed lines in order: the lines must join up
// (a blank between lines) to exactly the text, so a cut value or a word broken over two lines
// fails. Returns the failures.
QStringList comparePrinted(const QVector<DisplayPage>& pages, const ExpectedTexts& expected) {
    QHash<QString, QStringList> printed;
    QStringList failures;
    for (int p = 0; p < pages.size(); ++p) {
        const DisplayPage& page = pages[p];
        const QRectF paper(QPointF(0, 0), page.size);
        for (const DisplayItem& item : page.itemsOf(DisplayItem::Kind::Text)) {
            if (item.rect.right() < 0)
                continue; // moved off the page on purpose
            printed[item.name] << collapsed(item.text);
            const double width = ReportText::width(item.font, item.text);
            if (width > item.rect.width() + 0.05)
                failures << QStringLiteral("page %1 %2: \"%3\" is %4 mm wide in %5 mm")
                                .arg(p + 1)
                                .arg(item.name, item.text)
                                .arg(width)
                                .arg(item.rect.width());
            double left = item.rect.left();
            if (item.align == TextAlign::Right)
                left = item.rect.right() - width;
            else if (item.align == TextAlign::Center)
                left = item.rect.center().x() - width / 2;
            const QRectF ink(left, item.rect.top(), width, item.rect.height());
            if (!paper.contains(ink))
                failures << QStringLiteral("page %1 %2: \"%3\" runs off the paper")
                                .arg(p + 1)
                                .arg(item.name, item.text);
        }
    }
    // Every text stays readable and clear of every other view's text, however long.
    for (int p = 0; p < pages.size(); ++p) {
        QVector<QPair<QString, QRectF>> inks;
        for (const DisplayItem& item : pages[p].itemsOf(DisplayItem::Kind::Text)) {
            if (item.rect.right() < 0 || item.text.trimmed().isEmpty())
                continue;
            if (item.font.size < 7 - 1e-9)
                failures << QStringLiteral("page %1 %2: \"%3\" prints at %4 pt")
                                .arg(p + 1)
                                .arg(item.name, item.text)
                                .arg(item.font.size);
            const double width = ReportText::width(item.font, item.text);
            double left = item.rect.left();
            if (item.align == TextAlign::Right)
                left = item.rect.right() - width;
            else if (item.align == TextAlign::Center)
                left = item.rect.center().x() - width / 2;
            // The line's ink: its width, and the height of its capitals and descenders.
            const double ascent = ReportText::ascent(item.font);
            inks.append(
                {item.name, QRectF(left, item.rect.top() + ascent * 0.2, width, ascent * 1.0)});
        }
        for (int i = 0; i < inks.size(); ++i)
            for (int j = i + 1; j < inks.size(); ++j)
                if (inks[i].first != inks[j].first && inks[i].second.intersects(inks[j].second))
                    failures << QStringLiteral("page %1: %2 runs over %3")
                                    .arg(p + 1)
                                    .arg(inks[i].first, inks[j].first);
    }
    for (auto it = expected.byView.begin(); it != expected.byView.end(); ++it) {
        const QStringList& lines = printed.value(it.key());
        int at = 0;
        for (const QString& whole : it.value()) {
            QString joined;
            while (at < lines.size() && joined != whole) {
                const QString next = joined.isEmpty() ? lines[at] : joined + ' ' + lines[at];
                if (!whole.startsWith(next))
                    break;
                joined = next;
                ++at;
            }
            if (joined != whole) {
                failures
                    << QStringLiteral("%1 printed \"%2\" of \"%3\"").arg(it.key(), joined, whole);
                break;
            }
        }
    }
    return failures;
}

TEST(DocumentFullFields, EveryFieldOfEveryPagePrintsItsWholeValue) {
    const bool poppler = !QStandardPaths::findExecutable("pdftotext").isEmpty();
    struct Case {
        const char* name;
        int price;
        bool classic, a3;
    } cases[] = {
        {"marked-up prices, titled A4 plans", 2, false, false},
        {"plain prices, classic plans", 1, true, false},
        {"no prices, titled A3 plans", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        DocumentProject project(dir.path(), 2, 40);
        auto report = project.report("TLINSMPCA", c.classic, c.a3);
        DocumentChoices choices = project.choices("TLINSMPCA", c.price, true);
        choices.classicPlanLayout = c.classic;
        TitledPlanInput titled = project.titledInput(c.a3);
        // The title items side by side on two lines, as a designer may put them.
        titled.titles = {{"Company and Name", "Arial", 12, 0, 55},
                         {"Project and Plan Name", "Arial", 12, 0, 5},
                         {"Date", "Arial", 10, 60, 55},
                         {"Project Reference", "Arial", 10, 60, 5}};
        report->configure(choices, titled, project.folder + "Left Logo.png",
                          project.folder + "Right Logo.png");
        int seed = 0;
        for (VirtualTable* table :
             {&project.reportParameters, &project.cocData, &project.listByTypeAndComment,
              &project.sumByTypeAndPrice, &project.orders, &project.planDetails, &project.published,
              &project.links})
            fillToFullSize(*table, seed += 3);

        ExpectedTexts expected;
        Report& r = report->frxProjectExport;
        report->beforePrint = [&](ReportView& view) { recordExpected(r, view, expected); };
        const PreparedReport prepared = report->prepare();
        EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join("; ").toStdString();
        ASSERT_FALSE(expected.byView.isEmpty());
        for (const char* view :
             {"frxReportParametersGSTNumber", "frxReportParametersWebsite", "moTaxInclisiveTotal",
              "Memo55", "tpCompanyDescription", "frxReportParametersProjectReference1",
              "dsCoCDataCertPolarity",
              c.classic ? "frxReportParametersProjectReference2" : "moProjectReference"})
            EXPECT_TRUE(expected.byView.contains(view)) << view;
        const QStringList failures = comparePrinted(prepared.pages, expected);
        EXPECT_TRUE(failures.isEmpty()) << failures.mid(0, 20).join("\n").toStdString();

        if (!poppler)
            continue;
        // With QV_DOCUMENT_RENDER_DIR set the PDF stays there to be looked at.
        const QString keep = qEnvironmentVariable("QV_DOCUMENT_RENDER_DIR");
        if (!keep.isEmpty())
            QDir().mkpath(keep);
        const QString pdf = (keep.isEmpty() ? dir.path() : keep) + "/full-fields-" +
                            QString::number(c.price) + ".pdf";
        ASSERT_TRUE(writeReportPdf(prepared, pdf));
        const QString text = pdfText(pdf);
        ASSERT_FALSE(text.isEmpty());
        QStringList missing;
        for (const QStringList& values : expected.byView)
            for (const QString& value : values)
                for (const QString& word : value.split(' ', Qt::SkipEmptyParts))
                    if (!text.contains(word))
                        missing << word;
        missing.removeDuplicates();
        EXPECT_TRUE(missing.isEmpty()) << missing.mid(0, 20).join(" | ").toStdString();
    }
    if (!poppler)
        GTEST_SKIP() << "pdftotext is not installed: the display lists alone were read";
}

} // namespace
