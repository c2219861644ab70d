// Project file lines to the staging form: record recognition, field conversions and defaults, the
// old-file frame adjustment and the number counters.
#include "project/project_file_reader.h"

#include "common/number_text.h"
#include "common/paths.h"
#include "common/text_file.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// What a plan page can hold: no widget, and so no plan page, is larger than this on a side.
// Positions, sizes and pens from a file are kept within it, so a damaged or hostile record
// cannot make a paint walk billions of pixels or overflow what it adds up.
constexpr int PlanPageLimit = 16777215;
// The largest text a plan draws, in points, and the widest pen, in pixels: far above any the
// program offers, far below what would take the memory of the machine.
constexpr int FontSizeLimit = 500;
constexpr int PenWidthLimit = 1000;

int onPage(int value) {
    return std::clamp(value, -PlanPageLimit, PlanPageLimit);
}

// Raised by a conversion; caught once in parseProjectFile and turned into the error.
struct FieldError {
    QString reason;
};
// Raised when the caller asks the reading to stop.
struct Cancelled {};

// The fields of one record as the program's readers see them: a comma in front of the line and
// one behind, so field 1 is the keyword and field 2 the first value; missing fields are empty.
// The fields are views into the line, which outlives the record; only texts that are kept are
// copied.
class Record {
public:
    explicit Record(const QString& line) {
        const QStringView all(line);
        fields_.append(QStringView()); // what stands before the leading comma
        qsizetype start = 0;
        for (;;) {
            const qsizetype comma = all.indexOf(QLatin1Char(','), start);
            if (comma < 0) {
                fields_.append(all.mid(start));
                break;
            }
            fields_.append(all.mid(start, comma - start));
            start = comma + 1;
        }
    }

    QStringView view(int n) const { return n < fields_.size() ? fields_[n] : QStringView(); }
    QString text(int n) const { return view(n).toString(); }

    // The field, or fallback when it is empty.
    QStringView viewOrDefault(int n, QStringView fallback) const {
        const QStringView value = view(n);
        return value.isEmpty() ? fallback : value;
    }
    QString orDefault(int n, const QString& fallback) const {
        const QStringView value = view(n);
        return value.isEmpty() ? fallback : value.toString();
    }

    int whole(int n, const char* what, const QString& fallback = QString()) const {
        // As TryStrToInt reads it: blanks around a decimal whole number.
        const QStringView value = viewOrDefault(n, fallback);
        bool ok = false;
        const int result = value.trimmed().toInt(&ok, 10);
        if (!ok)
            throw FieldError{describe(n, what, value.toString(), "a whole number")};
        return result;
    }

    // A number from which the program counts on (the next plan, component or line end number):
    // refused above a limit that leaves room for the counting.
    int counted(int n, const char* what) const {
        const int result = whole(n, what);
        if (result > ItemNumberLimit)
            throw FieldError{describe(n, what, text(n),
                                      "a whole number up to " + std::to_string(ItemNumberLimit))};
        return result;
    }

    // A number that the tables keep as a whole number (older versions wrote some as decimals).
    int rounded(int n, const char* what, const QString& fallback = QString()) const {
        const QString value = orDefault(n, fallback);
        double result = 0;
        if (!TryStrToFloat(value, result) || !std::isfinite(result) || result > 2147483647.0 ||
            result < -2147483648.0)
            throw FieldError{describe(n, what, value, "a number")};
        return int(std::nearbyint(result));
    }

    double decimal(int n, const char* what, const QString& fallback = QString()) const {
        const QString value = orDefault(n, fallback);
        double result = 0;
        if (!TryStrToFloat(value, result) || !std::isfinite(result))
            throw FieldError{describe(n, what, value, "a number")};
        return result;
    }

    // The writer stores a currency field without a value as "0.00" (a quantity as "1.00"); that
    // text reads back as no value, so a project read and saved again keeps its records.
    std::optional<Currency> storedCurrency(int n, const char* what,
                                           const QString& fallback = QString()) const {
        if (viewOrDefault(n, fallback) == QLatin1String("0.00"))
            return std::nullopt;
        return currency(n, what, fallback);
    }
    std::optional<double> storedQuantity(int n, const char* what) const {
        if (view(n).isEmpty() || view(n) == QLatin1String("1.00"))
            return std::nullopt;
        return decimal(n, what, "1.00");
    }

    Currency currency(int n, const char* what, const QString& fallback = QString()) const {
        const QString value = orDefault(n, fallback);
        Currency result;
        if (!TryStrToCurr(value, result))
            throw FieldError{describe(n, what, value, "an amount of money")};
        return result;
    }

private:
    static QString describe(int n, const char* what, const QString& value,
                            const std::string& expected) {
        const QString shown = value.isEmpty() ? QStringLiteral("nothing") : "\"" + value + "\"";
        return QStringLiteral("field %1 (%2) holds %3 where %4 is needed")
            .arg(n)
            .arg(QLatin1String(what), shown, QString::fromStdString(expected));
    }

    QVarLengthArray<QStringView, 24> fields_;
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

// Whether line i starts with an ASCII prefix: a file's lines are tested without decoding them.
bool lineStartsWith(const QStringList& lines, qsizetype i, QLatin1String prefix) {
    return lines.at(i).startsWith(prefix);
}
bool lineStartsWith(const TextLines& lines, qsizetype i, QLatin1String prefix) {
    return lines.startsWith(i, prefix);
}

// Lines is a QStringList or a file's TextLines.
template <typename Lines> class Parser {
public:
    Parser(const Lines& lines, const ProjectReadGeometry& geometry, StagedProject& project,
           const std::function<bool(int)>& keepGoing)
        : lines_(lines), geometry_(geometry), p_(project), keepGoing_(keepGoing) {}

    void run() {
        qsizetype components = 0, lineEnds = 0;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            if (lineStartsWith(lines_, i, QLatin1String("COMPONENT")))
                ++components;
            else if (lineStartsWith(lines_, i, QLatin1String("PLACEDLINE")))
                ++lineEnds;
        }
        p_.components.reserve(components);
        p_.lineEnds.reserve(lineEnds);
        while (at_ < lines_.size()) {
            const QString line = take();
            readLine(line);
        }
    }

    // The 1-based number of the line read last.
    int lineNumber() const { return at_; }

private:
    bool atEnd() const { return at_ >= lines_.size(); }
    QString take() {
        if (keepGoing_ && at_ % 1024 == 1023 && !keepGoing_(int(at_)))
            throw Cancelled{};
        return lines_.at(at_++);
    }

    // A line is one record only: the first test that matches decides, so a value that happens to
    // hold a block keyword never opens a block.
    void readLine(const QString& line) {
        if (line.startsWith(QLatin1String("PROJECT,")))
            readProject(Record(line));
        else if (line.startsWith(QLatin1String("CLIENT DETAILS")))
            readClientDetails(Record(line));
        else if (line.startsWith(QLatin1String("PRICEADJUSTMENT")))
            p_.priceAdjustmentNotice = Record(line).text(2) + QLatin1Char(' ');
        else if (line.startsWith(QLatin1String("DESCOFWORK")))
            readBlockUntilPrefix(QStringLiteral("ENDDESCOFWORK"), p_.descriptionOfWork);
        else if (line.startsWith(QLatin1String("PLAN")))
            readPlan(Record(line));
        else if (line.startsWith(QLatin1String("COMPONENT")))
            readComponent(Record(line));
        else if (line.startsWith(QLatin1String("PLACEDLINE")))
            readLineEnd(Record(line));
        else if (line.startsWith(QLatin1String("ADDITIONAL ITEMS TITLE")))
            p_.additionalItemsTitle = Record(line).text(2);
        else if (line.startsWith(QLatin1String("ADDITIONAL ITEMS TEXT")))
            p_.additionalItemsText = Record(line).text(2);
        else if (line.startsWith(QLatin1String("ADDITIONALITEM")))
            readAdditionalItem(Record(line));
        else if (line.startsWith(QLatin1String("ADDITIONAL PRICE NOTE,")))
            readPriceNote();
        else if (line.startsWith(QLatin1String("COC DATA")))
            readCertificate(line);
        else if (line.startsWith(QLatin1String("ORDERCOMMENT")))
            readOrderComment(Record(line));
        else if (line.contains(QLatin1String("PROJECTNOTES")))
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
        p_.includeSpecialPrices = r.text(5) == QLatin1String("I");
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

    void readPlan(const Record& r) {
        PlanRow plan;
        plan.PageNumber = int(p_.plans.size()) + 1;
        plan.TabSheetNumber = r.counted(2, "plan number");
        plan.TabSheetCaption = r.text(3);
        plan.TabSheetImage = r.text(4);
        plan.ImageWidth = onPage(r.whole(5, "image width", "0"));
        plan.ImageHeight = onPage(r.whole(6, "image height", "0"));
        plan.HorizontalOffset = onPage(r.whole(7, "horizontal offset", "0"));
        plan.VerticalOffset = onPage(r.whole(8, "vertical offset", "0"));
        plan.ImageZoom = r.orDefault(9, "0");
        if (!r.text(10).isEmpty())
            plan.LegendPosition =
                std::min(r.whole(10, "legend position"), geometry_.legendRightmost);
        plan.LegendColumns = r.whole(11, "legend columns", "1");
        if (!r.text(12).isEmpty())
            plan.ImageZoom = r.text(12) + QLatin1Char('%');
        if (r.text(13).isEmpty())
            p_.oldFile = true;
        plan.CornerTLX = r.whole(13, "plan frame left", "0");
        plan.CornerTLY = r.whole(14, "plan frame top", "0");
        plan.CornerBRX = r.whole(15, "plan frame right", "0");
        plan.CornerBRY = r.whole(16, "plan frame bottom", "0");
        plan.LegendTLX = r.whole(17, "legend left", "0");
        plan.LegendTLY = r.whole(18, "legend top", "0");
        plan.FrameState = r.text(19);
        plan.MeasurementMtrs = r.decimal(20, "plan measurement", "0.00");
        plan.LegendFontSize = r.rounded(21, "legend font size", "9");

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
        PlacedComponentRow c;
        c.TabLocationTag = r.whole(2, "plan number");
        c.TabDescription = r.text(3);
        for (const PlanRow& plan : p_.plans) {
            if (plan.TabSheetNumber == c.TabLocationTag) {
                c.TabDescription = plan.TabSheetCaption;
                break;
            }
        }
        c.ComponentTag = r.counted(4, "component number");
        c.ComponentTypeID = r.whole(5, "component type");
        c.ComponentDescription = r.text(6);
        c.LocationX = onPage(r.whole(7, "left"));
        c.LocationY = onPage(r.whole(8, "top"));
        c.StandardRate = r.storedCurrency(9, "standard rate");
        c.SpecialPrice = r.storedCurrency(10, "special price");
        c.PriceComment = r.text(11);
        c.IconRotation = r.whole(12, "icon rotation", "0");
        c.CounterComponentID = r.whole(13, "counter component", "0");
        c.CableSubComponentID = r.text(14);
        if (c.ComponentTag >= p_.nextComponentTag)
            p_.nextComponentTag = c.ComponentTag + 1;
        p_.components.append(std::move(c));
    }

    void readLineEnd(const Record& r) {
        LineEndRow l;
        l.TabLocationTag = r.whole(2, "plan number");
        l.TabDescription = r.text(3);
        l.LineTag = r.counted(4, "line end number");
        l.OtherEndTag = r.whole(5, "other end's number");
        l.LocationX = onPage(r.whole(6, "left"));
        l.LocationY = onPage(r.whole(7, "top"));
        l.LineWidth = std::clamp(r.rounded(8, "width"), -PenWidthLimit, PenWidthLimit);
        l.LineColour = r.rounded(9, "colour");
        l.LineStyle = r.whole(10, "style");
        l.LinePath = r.whole(11, "kind of line");
        l.Text = r.text(12);
        l.TextFontName = r.orDefault(13, QStringLiteral("Arial"));
        l.TextFontSize = std::clamp(r.whole(14, "font size", "10"), -FontSizeLimit, FontSizeLimit);
        l.ComponentLink = r.text(15);
        l.CablePathID = r.text(16);
        l.CablePathOrder = r.whole(17, "order within the cable path", "0");
        l.CableLengthComponent = r.decimal(18, "cable length at the component", "0");
        l.CableLengthRun = r.decimal(19, "cable run length", "0");
        l.CableSubComponentID = r.text(20);
        if (l.LineTag >= p_.nextLineTag)
            p_.nextLineTag = l.LineTag + 2;
        // A memo follows the second end of a memo rectangle or a component label; whatever else
        // stands in that place is passed over, as the writer always puts the block there.
        if ((l.LinePath == 9 || l.LinePath == 11) && l.LineTag > l.OtherEndTag && !atEnd()) {
            if (take() == QLatin1String("LINEMEMOTEXT"))
                l.MemoText = readMemoUntil(QStringLiteral("ENDLINEMEMOTEXT"));
        }
        p_.lineEnds.append(std::move(l));
    }

    void readAdditionalItem(const Record& r) {
        StagedAdditionalItem item;
        item.Description = r.text(2);
        // Trimmed as a memo read from its block is, so the memo saved from it reads back the same.
        item.DescriptionMemo = trimWhiteSpace(item.Description);
        item.Cost = r.storedCurrency(3, "cost", "0.00");
        item.ShowInExportDocument = r.text(4) == QLatin1String("Yes");
        item.ShowValueInDocument = r.text(5) == QLatin1String("Yes");
        item.AdditionalItemType = r.text(6);
        item.AdditionalItemSupplier = r.text(7);
        item.AdditionalItemID = r.text(8);
        item.Quantity = r.storedQuantity(9, "quantity");
        item.UnitCost = r.storedCurrency(10, "unit cost", "0.00");
        if (r.text(1) == QLatin1String("ADDITIONALITEMMO") && !atEnd()) {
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

    void readCertificate(const QString& line) {
        const Record r(line);
        if (r.text(1) == QLatin1String("COC DATA")) {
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
            if (block.kind == RecordKind::Lines && line.contains(QLatin1String(block.key))) {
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
        order.OrderItemType = r.text(2);
        order.OrderItemID = r.text(3);
        order.PriceFlag = r.whole(4, "price flag");
        order.OrderComments = r.text(5);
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
    qsizetype at_ = 0;
};

template <typename Lines>
bool parseLines(const Lines& lines, const ProjectReadGeometry& geometry, StagedProject& project,
                ProjectReadError& error, const std::function<bool(int)>& keepGoing) {
    project = StagedProject();
    error = ProjectReadError();
    Parser<Lines> parser(lines, geometry, project, keepGoing);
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
