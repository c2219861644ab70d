/*
 * Reads a supplier's delimited price file into rows for a grid, and keeps a catalogue of such
 * files as comma-separated text lines. Bytes pass through the line reader, which settles the
 * encoding on the way, then the splitter, then the loop that gathers titles, records and column
 * widths. A catalogue line written by catalogueLine is read back by parseCatalogueEntry, with its
 * columns parsed on request, so the two must agree on field order. The remaining functions work on
 * titles, widths, label positions and searching, taking all they need as arguments.
 */
#include "catalogue/supplier_data_file.h"

#include "common/paths.h"
#include "common/text_fields.h"
#include "common/text_file.h"

#include <QFile>
#include <QFontMetrics>
#include <algorithm>

namespace {

constexpr QChar Quote = QLatin1Char('"');
constexpr int ProgressEveryLines = 4096;
constexpr int FirstTenLines = 10;
constexpr int MaxCatalogueWidth = 10000;

// The sum of the text's characters' widths in the grid's font: as wide as the shaped text or
// wider, since shaping Latin text only kerns pairs closer; a column is widened by 50 pixels past
// its widest text, which leaves room for a font that kerns a pair apart.
qint64 widthAtMost(const QString& text, const SupplierReadOptions& options) {
    qint64 width = 0;
    // A character beyond the table counts as the widest one, so the sum errs only upwards; with an
    // empty table that holds for the whole text.
    for (const QChar ch : text)
        width += ch.unicode() < options.latin1Widths.size() ? options.latin1Widths.at(ch.unicode())
                                                            : options.maxCharWidth;
    return width;
}

} // namespace

QString dataFileCataloguePath(const QString& imageFolder, bool groupUser,
                              const QString& contactPerson) {
    // The folder is joined as it stands, so it must already end with a separator.
    if (groupUser)
        return imageFolder + "DataFile Specifications - " + OkFileName(contactPerson) + ".txt";
    return imageFolder + DataFileCatalogueName;
}

QChar supplierSeparator(const QString& fileName) {
    return fileName.endsWith(QLatin1String("TDV"), Qt::CaseInsensitive) ? QLatin1Char('\t')
                                                                        : QLatin1Char(',');
}

QString unquoteSupplierField(const QString& field) {
    if (field.isEmpty() || field.front() != Quote || field.back() != Quote)
        return field;
    // The field ends at the second quote and whatever follows is dropped: "ab"c" gives ab. A field
    // that is a lone quote gives an empty string.
    const qsizetype second = field.indexOf(Quote, 1);
    return second < 0 ? QString() : field.mid(1, second - 1);
}

QStringList splitSupplierLine(const QString& line, QChar separator, int limit) {
    QStringList fields;
    // One allocation, not one per doubling.
    fields.reserve(std::min<qsizetype>(line.count(separator), limit) + 1);
    qsizetype start = 0;
    // Up to limit + 1 fields are returned, so a caller can tell a line over the limit from one
    // that just fills it.
    while (fields.size() <= limit) {
        qsizetype end = line.indexOf(separator, start);
        if (end < 0)
            end = line.size();
        const QStringView field = QStringView(line).mid(start, end - start);
        // The end mark is compared before unquoting, so a quoted "~~" remains an ordinary field.
        // The line a,b,~~,c gives a and b.
        if (field == QLatin1String("~~"))
            break;
        fields.append(unquoteSupplierField(field.toString()));
        // Testing after the append keeps empty fields: an empty line gives one, and "a," gives
        // two, a and an empty one.
        if (end >= line.size())
            break;
        start = end + 1;
    }
    return fields;
}

// Fields count from 1. It walks the separators without building a list: for field 3 of a,b,c the
// start moves 0, 2, 4. A number below 1 or past the last field gives a null string.
QString supplierField(const QString& line, QChar separator, int number) {
    if (number < 1)
        return QString();
    qsizetype start = 0;
    for (int n = 1; n < number; ++n) {
        start = line.indexOf(separator, start);
        if (start < 0)
            return QString();
        ++start;
    }
    qsizetype end = line.indexOf(separator, start);
    if (end < 0)
        end = line.size();
    return unquoteSupplierField(line.mid(start, end - start));
}

QString SupplierLineReader::next() {
    qsizetype end = bytes_.indexOf('\n', pos_);
    qsizetype next = end + 1;
    // The last line may lack a line end; it then runs to the end of the bytes, and so does the
    // next position.
    if (end < 0)
        end = next = bytes_.size();
    qsizetype stop = end;
    // The bound on pos_ stops an empty line from looking at a byte of the line before it.
    if (stop > pos_ && bytes_.at(stop - 1) == '\r')
        --stop;
    const char* const start = bytes_.constData() + pos_;
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    // The encoding is settled once, at the first line with a byte of 0x80 or more, and holds for
    // the rest of the file. Until then lines are pure ASCII, which the fallback codec below
    // decodes identically.
    if (!codec_ && std::any_of(start, start + (stop - pos_), high))
        // What came before is ASCII and ends at a line end: the file is well-formed UTF-8
        // exactly when the bytes from here on are.
        codec_ = isWellFormedUtf8(start, bytes_.size() - pos_) ? TextCodec::Utf8
                                                               : TextCodec::Windows1252;
    const QString line = decodeText(start, stop - pos_, codec_.value_or(TextCodec::Windows1252));
    pos_ = next;
    return line;
}

QString viewModeSearchText(const QString& modeText) {
    return GetText(modeText, "[]", 1);
}

QVector<int> latin1Widths(const QFontMetrics& metrics) {
    QVector<int> widths(256);
    for (int c = 0; c < 256; ++c)
        widths[c] = metrics.horizontalAdvance(QChar(c));
    return widths;
}

SupplierGridData readSupplierData(const QByteArray& bytes, QChar separator,
                                  const SupplierReadOptions& options, const CellTextWidth& measure,
                                  const ReadProgress& progress) {
    SupplierGridData data;
    data.widths = {NewColumnWidth};
    const QString search = options.searchText.toUpper();
    // Room for every line at once: growing a vector of a hundred thousand rows step by step
    // copies it again and again.
    if (!options.firstTenOnly && search.isEmpty())
        data.records.reserve(bytes.count('\n') + 1);
    SupplierLineReader lines(bytes);
    while (!lines.atEnd()) {
        const QString line = lines.next();
        ++data.read;
        // The callback is asked once per 4096 lines, and false from it cancels. The rows gathered
        // so far are discarded, so a cancelled result never passes for a short file.
        if (progress && data.read % ProgressEveryLines == 0 &&
            !progress(lines.position(), bytes.size())) {
            SupplierGridData stopped;
            stopped.cancelled = true;
            return stopped;
        }
        const bool firstLine = data.read == 1;
        // The search looks in the whole undivided line, ignoring case, so it can also match
        // separators and quotes. A title line is shown whether it matches or not.
        bool show = search.isEmpty() || line.toUpper().contains(search);
        bool intoTitleRow = false;
        if (firstLine && options.firstRowAsTitles) {
            show = true;
            intoTitleRow = true;
        }
        if (show) {
            ++data.shown;
            const QStringList fields = splitSupplierLine(line, separator);
            // One line too wide refuses the whole file and reports its number, counted from 1.
            // Lines the search left out are not split, so they are not checked.
            if (fields.size() > SupplierColumnLimit) {
                SupplierGridData refused;
                refused.widths = {NewColumnWidth};
                refused.read = data.read;
                refused.lineOverColumnLimit = data.read;
                return refused;
            }
            data.columnCount = std::max<int>(1, int(fields.size()));
            if (data.widths.size() < data.columnCount)
                data.widths.resize(data.columnCount, NewColumnWidth);
            if (measure) {
                for (int c = 0; c < int(fields.size()); ++c) {
                    int& width = data.widths[c];
                    // Measuring is the costly step, so it is skipped when even the upper bound
                    // fits. At width 100, a sum of 45 needs 95 and the column stays.
                    if (options.maxCharWidth > 0 &&
                        widthAtMost(fields.at(c), options) + 50 <= width)
                        continue;
                    const int text = measure(fields.at(c));
                    // Keeps each column at least 50 wider than its measured texts. At width 100, a
                    // text of 50 changes nothing, 60 gives 150 and 120 gives 170. Growing by at
                    // least 50 each time means later texts seldom widen it again.
                    if (text + 50 > width)
                        width = std::max(width, text) + 50;
                }
            }
            if (intoTitleRow) {
                data.titles = fields;
                data.titleRowFromFile = true;
            } else {
                data.records.append(fields);
            }
        }
        // Counts lines read, not shown, so the title row takes one of the ten and a search may
        // leave fewer.
        if (options.firstTenOnly && data.read >= FirstTenLines)
            break;
    }
    data.widths.resize(data.columnCount);
    return data;
}

CatalogueColumn parseCatalogueColumn(const QString& field) {
    CatalogueColumn column;
    // The width is the last bracketed part, so a title typed with brackets of its own reads back
    // whole.
    const qsizetype open = field.lastIndexOf(QLatin1Char('['));
    if (open < 0) {
        column.title = field;
        return column;
    }
    column.title = field.left(open);
    bool ok = false;
    const int width = GetText(field.mid(open), "[]", 1).trimmed().toInt(&ok);
    // Text that is no number, or a width outside 0 to 10000, leaves the column's default width.
    // "Price [net][120]" gives the title "Price [net]" and width 120.
    if (ok && width >= 0 && width <= MaxCatalogueWidth)
        column.width = width;
    return column;
}

CatalogueColumn CatalogueEntry::column(int index) const {
    // The first four fields are description, supplier, path and title flag, so column 0 is field
    // 5.
    return parseCatalogueColumn(GetText(line, ",", index + 5));
}

CatalogueEntry parseCatalogueEntry(const QString& commaLine) {
    CatalogueEntry entry;
    // The whole line is kept because column() parses its titles and widths from it later.
    entry.line = commaLine;
    entry.description = GetText(commaLine, ",", 1);
    entry.supplier = GetText(commaLine, ",", 2);
    // Shown and written again in the desktop's form; catalogues written with "\" read the same.
    entry.path = shownText(GetText(commaLine, ",", 3));
    entry.firstRowAsTitles = GetText(commaLine, ",", 4) == QLatin1String("1");
    return entry;
}

// catalogueLine cleans the supplier with this too, so a typed code must pass through here before
// it is compared with a stored one.
QString cleanSupplierCode(const QString& typed) {
    return NoComma(OneLine(typed));
}

namespace {

bool holdsLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

// catalogueLine writes the path unaltered, since changing it would point to another file. A comma
// would shift the fields after it and a line break would split the entry, so check here first.
bool catalogueCanHoldPath(const QString& path) {
    return !path.contains(QLatin1Char(',')) && !holdsLineBreak(path);
}

// Meant for a path that catalogueCanHoldPath refused: without a comma it takes a line break to be
// the cause. With both, it names the comma.
QString catalogueCannotHoldPathMessage(const QString& path) {
    const bool comma = path.contains(QLatin1Char(','));
    return "The Data File path : \n\n" + nativePath(path) + "\n\nholds " +
           (comma ? "a comma" : "a line break") +
           ", which the Catalogue cannot keep.\n\nPlease rename the file or its folder without " +
           (comma ? "commas" : "line breaks") + " and open it again.";
}

bool appendCatalogueLine(const QString& path, const QString& line) {
    QStringList lines{line};
    QFile existing(nativePath(path));
    if (existing.exists() && existing.size() > 0 && existing.open(QIODevice::ReadOnly)) {
        existing.seek(existing.size() - 1);
        // When the last line has no line end, an empty line goes first to finish it; otherwise the
        // new entry would run on from the old one.
        if (existing.read(1) != "\n")
            lines.prepend(QString());
    }
    return appendTextLines(path, lines, ListFileLimit);
}

QString catalogueLine(const QString& description, const QString& supplier, const QString& path,
                      bool firstRowAsTitles, const QStringList& titles,
                      const QVector<int>& widths) {
    QString line = NoComma(OneLine(description)) + "," + cleanSupplierCode(supplier) + "," + path +
                   "," + (firstRowAsTitles ? "1" : "0") + ",";
    // The widths decide how many columns are written: a missing title is written empty, and titles
    // beyond the widths are left out. Title Code with width 150 becomes "Code[150],".
    for (int c = 0; c < int(widths.size()); ++c)
        line += NoComma(OneLine(titles.value(c))) + "[" + QString::number(widths.at(c)) + "],";
    return line;
}

// Positions count from 1, leaving 0 to mean not found, which missingTitlesMessage relies on.
// Titles must match exactly, including case, and the last of two equal titles wins.
RequiredColumns findRequiredColumns(const QStringList& titles) {
    RequiredColumns columns;
    for (int c = 0; c < int(titles.size()); ++c) {
        const QString& title = titles.at(c);
        if (title == ProductCodeTitle)
            columns.productCode = c + 1;
        else if (title == DescriptionTitle)
            columns.description = c + 1;
        else if (title == BuyPriceTitle)
            columns.buyPrice = c + 1;
        else if (title == UnitTitle)
            columns.unit = c + 1;
    }
    return columns;
}

QString missingTitlesMessage(const RequiredColumns& columns) {
    QString text = "Please check column titles -\n\n";
    const std::pair<int, const QString*> required[] = {{columns.productCode, &ProductCodeTitle},
                                                       {columns.description, &DescriptionTitle},
                                                       {columns.buyPrice, &BuyPriceTitle},
                                                       {columns.unit, &UnitTitle}};
    for (const auto& [column, title] : required)
        if (column == 0)
            text += "\"" + *title + "\" not defined\n";
    return text;
}

QStringList assignColumnTitle(QStringList titles, int column, const QString& text) {
    // Clearing the title elsewhere first keeps it on one column only. Giving Unit to column 2 of
    // Unit, Code yields an empty title, Code, Unit. The column counts from 0 and must not be
    // negative.
    for (QString& title : titles)
        if (title == text)
            title.clear();
    while (titles.size() <= column)
        titles.append(QString());
    titles[column] = text;
    return titles;
}

QStringList titlesFromFirstRecord(QStringList titles, const QStringList& firstRecord) {
    while (titles.size() < firstRecord.size())
        titles.append(QString());
    // Titles already set are kept and only blanks are filled: Code and a blank, with the record X,
    // Y, Z, become Code, Y, Z.
    for (int c = 0; c < int(firstRecord.size()); ++c)
        if (titles.at(c).isEmpty() && !firstRecord.at(c).isEmpty())
            titles[c] = firstRecord.at(c);
    return titles;
}

QVector<int> unhiddenWidths(QVector<int> widths) {
    for (int& w : widths)
        w = std::max(w, 50);
    return widths;
}

HideButtonPlace hideButtonPlace(int panelLeft, int panelTop, int buttonWidth, int buttonHeight) {
    const int left = panelLeft - buttonWidth - 5;
    // With no room on the left, the button goes above the panel. A panel at 40 and a button 50
    // wide give -15, so it moves up; a panel at 55 gives 0 and it stays beside.
    if (left < 0)
        return {panelLeft, panelTop - buttonHeight - 5};
    return {left, panelTop};
}

int descriptionLabelLeft(int designedLeft, int productCodeRight) {
    // The label moves only when the product code would overlap it: designed at 200, a code ending
    // at 180 leaves it there, one ending at 210 puts it at 240.
    return productCodeRight > designedLeft ? productCodeRight + 30 : designedLeft;
}

std::optional<GridCell> findInGrid(const std::function<QString(int column, int row)>& cell,
                                   int columnCount, int rowCount, GridCell from, int direction,
                                   const QString& text) {
    if (columnCount <= 0 || text.isEmpty())
        return std::nullopt;
    const QString wanted = text.toUpper();
    const int step = direction < 0 ? -1 : 1;
    GridCell at = from;
    // Steps cell by cell along the rows. With three columns, forward from column 2 of row 0 leads
    // to column 0 of row 1, and backward returns the same way.
    auto advance = [&] {
        at.column += step;
        if (at.column >= columnCount) {
            at.column = 0;
            ++at.row;
        } else if (at.column < 0) {
            at.column = columnCount - 1;
            --at.row;
        }
    };
    // Stepping before the first test lets a caller pass the last hit as from and get the next one,
    // not the same cell again. The search does not wrap round the grid's ends.
    advance();
    while (at.row >= 0 && at.row < rowCount - 1) {
        if (cell(at.column, at.row).toUpper().contains(wanted))
            return at;
        advance();
    }
    return std::nullopt;
}
