// Supplier price lists and the data file catalogue as plain values: the field splitter, the reader
// that turns a file's bytes into the rows the supplier data grid shows, the catalogue lines with
// their column titles and widths, the title check and the search through the grid's cells. No
// window is needed; the supplier prices window shows what these return.
#pragma once

#include "common/text_file.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class QFontMetrics;

// The four titles the matching and the price import need, found by exact comparison.
inline const QString ProductCodeTitle = QStringLiteral("Product Code");
inline const QString DescriptionTitle = QStringLiteral("Description");
inline const QString BuyPriceTitle = QStringLiteral("Buy Price");
inline const QString UnitTitle = QStringLiteral("Unit");

// The catalogue's file name in the component image folder; a group user's own copy.
inline const QString DataFileCatalogueName = QStringLiteral("DataFile Specifications.txt");
QString dataFileCataloguePath(const QString& imageFolder, bool groupUser,
                              const QString& contactPerson);

// A tab for a file whose name ends in "TDV" (any case), otherwise a comma.
QChar supplierSeparator(const QString& fileName);

// A field that begins and ends with a double quote becomes the text between its first and second
// quote; any other field stays as it is.
QString unquoteSupplierField(const QString& field);

// The most columns a supplier data file may have: a real price list has tens.
inline constexpr int SupplierColumnLimit = 1000;

// The fields of one line, in order, up to a field that is exactly "~~" (which ends the line),
// each unquoted; at most limit + 1 of them, so a line past the limit is known without making all
// its fields. An empty line has one empty field.
QStringList splitSupplierLine(const QString& line, QChar separator,
                              int limit = SupplierColumnLimit);

// Field number (from 1) of a line as the price import takes it: the line between two separators,
// unquoted; empty when the line has fewer fields.
QString supplierField(const QString& line, QChar separator, int number);

// The lines of a file's bytes (CR LF or LF, in the codec the whole file is in), handed out one at
// a time, so that reading the first lines of a large file does not decode all of it. Plain ASCII
// reads the same in either codec, so the codec is chosen only at the first line with a byte
// above 0x7F, from the bytes that line starts: the rest of the file, the same choice the whole
// file gives. A file whose first lines are ASCII is not tested to its end to show them.
class SupplierLineReader {
public:
    explicit SupplierLineReader(const QByteArray& bytes)
        : bytes_(bytes), pos_(byteOrderMarkLength(bytes)) {}
    bool atEnd() const { return pos_ >= bytes_.size(); }
    QString next();
    qsizetype position() const { return pos_; }

private:
    const QByteArray& bytes_;
    std::optional<TextCodec> codec_; // none while every line read was ASCII
    qsizetype pos_ = 0;
};

// The view mode box's entries; the search mode holds its text between the brackets.
inline const QString FirstTenRecordsMode = QStringLiteral("First 10 records");
inline const QString AllRecordsMode = QStringLiteral("All records");
inline const QString SearchMode = QStringLiteral("Search for bracketed text []");
// The search text of a view mode's text: what stands between "[" and "]".
QString viewModeSearchText(const QString& modeText);

struct SupplierReadOptions {
    bool firstRowAsTitles = false;
    bool firstTenOnly = true;
    QString searchText; // only lines holding it (any case) are shown
    // The widest character of the grid's font, and the width of each Latin-1 character in it: a
    // text whose characters add up to too little to widen its column is not measured (shaping
    // every cell of a long list is most of its reading). Without the table every character
    // counts as the widest one.
    int maxCharWidth = 0;
    QVector<int> latin1Widths;
};

// Called now and then with the bytes read so far and the total; false stops the reading.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;
// The pixel width of a text in the grid's font.
using CellTextWidth = std::function<int(const QString&)>;

// The width of each Latin-1 character in a font, for SupplierReadOptions::latin1Widths.
QVector<int> latin1Widths(const QFontMetrics& metrics);

// Width of a new grid column, in pixels.
constexpr int NewColumnWidth = 30;

// What the grid shows after a file is read: the title row (from the file, or empty), the shown
// records in order, the column count and widths the reading left, and the counts.
struct SupplierGridData {
    QStringList titles;            // row 0
    bool titleRowFromFile = false; // the first line went into row 0
    QVector<QStringList> records;  // rows 1, 2, ...
    int columnCount = 1;           // the fields of the last shown line
    QVector<int> widths;           // one per column
    int read = 0;
    int shown = 0;
    bool cancelled = false; // stopped by the progress callback: nothing to show
    // The number of the first line with more than SupplierColumnLimit fields (0: none); the
    // reading stops there and nothing is shown.
    int lineOverColumnLimit = 0;

    // Rows of the grid: the title row, the records and one empty row below them (two when the
    // title row came from the file).
    int rowCount() const { return int(records.size()) + (titleRowFromFile ? 3 : 2); }
};

// Reads a supplier data file's bytes as the grid shows them. measure may be empty (widths then
// stay at the new column width); progress, when given, is asked every few thousand lines.
SupplierGridData readSupplierData(const QByteArray& bytes, QChar separator,
                                  const SupplierReadOptions& options,
                                  const CellTextWidth& measure = {},
                                  const ReadProgress& progress = {});

// ---- the data file catalogue

// One column as a catalogue line keeps it: the title and, when the field carries one in square
// brackets, the width.
struct CatalogueColumn {
    QString title;
    std::optional<int> width;
};
// "Buy Price[120]" -> Buy Price, 120; the title runs to the last "[" ("Size [mm][80]" -> Size
// [mm], 80). A bracket that holds no whole number from 0 to 10000 cuts the title all the same and
// gives no width.
CatalogueColumn parseCatalogueColumn(const QString& field);

// One catalogue entry read from its line ("," + the file's line, so field 1 is the description).
struct CatalogueEntry {
    QString description;
    QString supplier;
    QString path; // in the desktop's form, whichever separator the line has
    bool firstRowAsTitles = false;
    QString line; // as given, with its leading comma
    // The title of grid column index (from 0): field index + 5.
    CatalogueColumn column(int index) const;
};
CatalogueEntry parseCatalogueEntry(const QString& commaLine);

// A supplier code as the catalogue, the matches and the report names keep it: a comma would split
// the catalogue line and a line break would end it, so each becomes a blank.
QString cleanSupplierCode(const QString& typed);

// True when a path can be kept in a catalogue line (a comma would end its field, a line break
// its line); the message tells which the path holds.
bool catalogueCanHoldPath(const QString& path);
QString catalogueCannotHoldPathMessage(const QString& path);

// Appends one line to the catalogue file (creating it); a last line without its line end is ended
// first, so the two lines are not joined. False when the file cannot be written.
bool appendCatalogueLine(const QString& path, const QString& line);

// The line "Add to Catalogue" appends: description (commas and line breaks to blanks), supplier
// code, path, "1" or "0", then title[width] for each column, each followed by a comma.
QString catalogueLine(const QString& description, const QString& supplier, const QString& path,
                      bool firstRowAsTitles, const QStringList& titles, const QVector<int>& widths);

// ---- the grid's titles

// The 1-based column of each required title (0: no such column); a title found in several
// columns counts in the last one.
struct RequiredColumns {
    int productCode = 0;
    int description = 0;
    int buyPrice = 0;
    int unit = 0;
    bool complete() const { return productCode && description && buyPrice && unit; }
};
RequiredColumns findRequiredColumns(const QStringList& titles);
// "Please check column titles -\n\n" and a line for each required title no column carries.
QString missingTitlesMessage(const RequiredColumns& columns);

// The titles after cbColumnID gives column `column` the title text: every other column holding
// that text loses it.
QStringList assignColumnTitle(QStringList titles, int column, const QString& text);

// The titles a click on "Use 1st row as column titles" leaves: an empty title takes the text of
// its column in row 1 when that is not empty.
QStringList titlesFromFirstRecord(QStringList titles, const QStringList& firstRecord);

// Widths after "Un-Hide All Columns": a column of 50 pixels or less gets 50.
QVector<int> unhiddenWidths(QVector<int> widths);

// Where the Hide button goes beside the title panel: left of it, or above it when that would be
// off the left edge.
struct HideButtonPlace {
    int left;
    int top;
};
HideButtonPlace hideButtonPlace(int panelLeft, int panelTop, int buttonWidth, int buttonHeight);

// The description label's left: its designed place, or 30 pixels right of the product code
// label's right edge when that passes it.
int descriptionLabelLeft(int designedLeft, int productCodeRight);

// ---- find in the grid

struct GridCell {
    int column = 0;
    int row = 0;
};
// The next cell from `from` in direction (1 forward, -1 backward) whose upper-cased text holds
// the upper-cased text; the last row (the empty one below the records) is not searched and the
// search never goes above row 0.
std::optional<GridCell> findInGrid(const std::function<QString(int column, int row)>& cell,
                                   int columnCount, int rowCount, GridCell from, int direction,
                                   const QString& text);
