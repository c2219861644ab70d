// Document design files: one page layout per file ("<name>.qvt" in the document folder), comment
// lines, a header line with the orientation and one comma-separated line per item. The editor's
// layout is read and written here; the preview's older item layout is only read.
#pragma once

#include "common/text_file.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Page sizes in page pixels (A4 at 96 pixels per inch).
constexpr int DesignPageShortSide = 794;
constexpr int DesignPageLongSide = 1122;

inline const QString DesignFileExtension = QStringLiteral(".qvt");
// Names longer than this cannot be typed for a new design.
constexpr int DesignNameMaxLength = 30;
// How far an item's position and frame may lie from the page, in page pixels, and the largest
// font size and pen width a design file may give: far past anything the editor makes, and far
// enough inside the whole-number range that what an item adds up while drawn cannot pass it. A
// file holding more is refused at that line.
constexpr int DesignCoordinateLimit = 1000000;
constexpr int DesignSizeLimit = 1000;

// One item of the editor's layout (a row of its item table).
struct DesignItem {
    QString Scope; // "HEADER" after a header line, empty before the first one
    QString ItemName;
    QString ItemType; // "TEXT", "IMAGE", "LINES" (others are kept but never written)
    QString FileSource;
    int PreserveAspect = 0;
    int X = 0, Y = 0;
    QString FontName;
    int FontSize = 0;
    QString FontStyle;
    int Justification = 0;
    int JustificationAdjust = 0;
    int FontColour = 0;
    QString FieldText;
    int X1 = 0, Y1 = 0;
    QString PenStyle;
    int PenWidth = 0;
    int PenColour = 0;
    // The box of the item as last drawn; never stored in the file.
    int XTL = 0, YTL = 0, XBR = 0, YBR = 0;

    bool operator==(const DesignItem&) const = default;
};

struct DocumentDesign {
    QStringList comments;
    bool landscape = false;
    QVector<DesignItem> items;

    bool operator==(const DocumentDesign&) const = default;
};

// The letters a to z upper-cased, every other character as it is.
QString upperAscii(const QString& text);

// A whole decimal number ("-12"); false for an empty text or anything else, with error set to
// the message the user is shown.
bool designInteger(const QString& text, int& value, QString* error = nullptr);

// Field n (from 1) of an item line: the line is read with a comma added at both ends, so field 1
// is the text before its first comma.
QString designField(const QString& line, int n);

// The lines of a design file: comments, the header and the items (TEXT, IMAGE and LINES only,
// names and texts with their commas turned into blanks).
QStringList designFileLines(const DocumentDesign& design);
// The lines of a new design's file: its comments only.
QStringList newDesignFileLines(const QStringList& comments);

// The style text of a TEXT item: "[" + "BOLD " + "ITALIC " + "UNDERLINE " as on + "]".
QString designFontStyle(bool bold, bool italic, bool underline);

// Reading. A numeric field that is not a whole number stops the reading: ok is false, error holds
// the conversion message, errorLine the number (from 1) of the line it is on, and items holds
// what was decoded up to that line.
struct DesignReadResult {
    DocumentDesign design;
    bool ok = true;
    QString error;
    int errorLine = 0;
};
bool decodeDesignItem(const QString& line, const QString& scope, DesignItem& item,
                      QString* error = nullptr);
DesignReadResult readDesignLines(const TextLineView& lines);

// The older layout that the design preview reads.
struct PreviewItem {
    QString Scope; // "HEADER", "HEADER - LANDSCAPE" (the item after a landscape header) or empty
    QString ItemName;
    QString ItemType; // "IMAGE", "TEXT", "MEMO", "RECTANGLE", "LINE"
    QString BitMapSource;
    int X = 0, Y = 0;
    double Scalefactor = 0;
    QString FontName;
    int FontSize = 0;
    QString FontStyle;
    int FontColour = 0;
    QString FieldText;
    int GapAbove = 0;
    int X1 = 0, Y1 = 0;
    QString PenStyle;
    int PenWidth = 0;
    int PenColour = 0;

    bool operator==(const PreviewItem&) const = default;
};
struct PreviewReadResult {
    QVector<PreviewItem> items;
    bool ok = true;
    QString error;
    int errorLine = 0;
};
bool decodePreviewItem(const QString& line, const QString& scope, PreviewItem& item,
                       QString* error = nullptr);
PreviewReadResult readPreviewLines(const TextLineView& lines);

// ---- design names and their files
// The design a file lists under: its name up to the first dot.
QString designNameOfFile(const QString& fileName);
// Why a typed name cannot name a design file in the document folder (it would leave the folder,
// hold characters a file name may not hold, or list under another name); empty when it can.
QString designNameProblem(const QString& name);
// folder + name + ".qvt", joined as the program joins paths.
QString designFilePath(const QString& folder, const QString& name);

// The message of a design file that could not be read whole: the file, the line and the reason.
QString designReadFailure(const QString& file, int line, const QString& error);
