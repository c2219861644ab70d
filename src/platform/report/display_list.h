// The prepared pages of a report: per page its paper size and a list of what to draw (texts,
// lines, rectangles, pictures, link areas), all in millimetres from the paper's top-left corner.
// The back ends draw these lists; tests read them (or their JSON form) without rasterising.
#pragma once

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// A font as the report describes it: the device turns the point size into pixels.
// Told after each page an output has drawn: pages done so far, of pageCount.
using PageProgress = std::function<void(int done, int pageCount)>;

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont&) const = default;
};

enum class TextAlign { Left, Right, Center, Justify };

struct DisplayItem {
    enum class Kind { Text, Line, Rect, Picture, Link };
    Kind kind = Kind::Text;
    QString name; // the view it came from
    // Text, Rect, Picture, Link: the area. Line: from topLeft() to bottomRight() (a width or
    // height of 0 gives a straight line).
    QRectF rect;

    // Text: one line of text drawn in rect with its font, colour and alignment. A justified
    // line is spread over the rect's width.
    QString text;
    ReportFont font;
    QColor colour = Qt::black;
    TextAlign align = TextAlign::Left;
    QString url; // Text and Link: the address the area links to

    // Line and Rect: pen width in millimetres (0: no outline) and colour; Rect fill (invalid:
    // none).
    double penWidth = 0;
    QColor penColour = Qt::black;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor fill;

    // Picture: the file it was loaded from (may be empty) and the picture itself, stretched
    // over rect, or fitted inside it with its shape kept and centred.
    QString source;
    QImage image;
    bool keepAspect = false;

    bool operator==(const DisplayItem& o) const;
};

struct DisplayPage {
    QSizeF size; // paper size in millimetres, as oriented (A4 landscape is 297 x 210)
    QVector<DisplayItem> items;

    QStringList texts() const; // the texts of the Text items, in drawing order
    // Text items whose text contains part.
    QVector<DisplayItem> findText(const QString& part) const;
    QVector<DisplayItem> itemsOf(DisplayItem::Kind kind) const;
    bool operator==(const DisplayPage&) const = default;
};

// JSON form of prepared pages (lengths rounded to 1/1000 mm). Pictures keep their source file
// and are loaded from it again when read back.
QJsonObject displayPageToJson(const DisplayPage& page);
DisplayPage displayPageFromJson(const QJsonObject& json);
QByteArray displayPagesToJson(const QVector<DisplayPage>& pages);
QVector<DisplayPage> displayPagesFromJson(const QByteArray& json, bool* ok = nullptr);
