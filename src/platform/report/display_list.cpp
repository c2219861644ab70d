/*
 * Searches the items of prepared pages and converts whole pages to JSON and back. Writing runs
 * from displayPagesToJson through displayPageToJson, and reading takes the opposite path through
 * displayPagesFromJson and displayPageFromJson. An item is stored with its rectangle and only the
 * fields its kind uses; the reader takes a missing key as the field's default. Picture pixels are
 * not stored: the reader loads them again from the source path, so reading pages can touch the
 * disk.
 */
#include "platform/report/display_list.h"

#include "platform/report/report_picture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

bool DisplayItem::operator==(const DisplayItem& o) const {
    // Pictures compare by where they came from and their size: a page read back from JSON loads
    // its pictures again and holds equal, not identical, images.
    return kind == o.kind && name == o.name && rect == o.rect && text == o.text && font == o.font &&
           colour == o.colour && align == o.align && url == o.url && penWidth == o.penWidth &&
           penColour == o.penColour && penStyle == o.penStyle && fill == o.fill &&
           source == o.source && image.size() == o.image.size() && keepAspect == o.keepAspect;
}

QStringList DisplayPage::texts() const {
    QStringList out;
    for (const DisplayItem& item : items)
        if (item.kind == DisplayItem::Kind::Text)
            out << item.text;
    return out;
}

// The match is case-sensitive, and an empty part matches every Text item. The items returned are
// copies, so changing them leaves the page as it was.
QVector<DisplayItem> DisplayPage::findText(const QString& part) const {
    QVector<DisplayItem> out;
    for (const DisplayItem& item : items)
        if (item.kind == DisplayItem::Kind::Text && item.text.contains(part))
            out << item;
    return out;
}

QVector<DisplayItem> DisplayPage::itemsOf(DisplayItem::Kind kind) const {
    QVector<DisplayItem> out;
    for (const DisplayItem& item : items)
        if (item.kind == kind)
            out << item;
    return out;
}

namespace {

// Positions must follow the order of DisplayItem::Kind, and those of alignNames the order of
// TextAlign: the writer indexes the table with the enum value and the reader casts the found
// position back. Kind::Picture is 3, for example, and gives "picture".
const char* const kindNames[] = {"text", "line", "rect", "picture", "link"};
const char* const alignNames[] = {"left", "right", "center", "justify"};

// Rounds to three decimals: 12.34567 becomes 12345.67, then 12346, then 12.346.
double rounded(double mm) {
    return std::round(mm * 1000.0) / 1000.0;
}

// Alpha is kept in the text, so opaque black is "#ff000000". An invalid colour becomes an empty
// string, which colourFrom turns back into an invalid colour.
QString colourText(const QColor& c) {
    return c.isValid() ? c.name(QColor::HexArgb) : QString();
}
QColor colourFrom(const QJsonValue& v) {
    const QString text = v.toString();
    return text.isEmpty() ? QColor() : QColor(text);
}

// A name that is not in the table gives 0, so an unknown or missing kind is read as Text and an
// unknown alignment as Left.
template <size_t N> int indexOf(const char* const (&names)[N], const QString& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == QLatin1String(names[i]))
            return int(i);
    return 0;
}

} // namespace

QJsonObject displayPageToJson(const DisplayPage& page) {
    QJsonArray items;
    for (const DisplayItem& item : page.items) {
        QJsonObject o;
        o["kind"] = kindNames[int(item.kind)];
        if (!item.name.isEmpty())
            o["name"] = item.name;
        o["x"] = rounded(item.rect.x());
        o["y"] = rounded(item.rect.y());
        o["w"] = rounded(item.rect.width());
        o["h"] = rounded(item.rect.height());
        // The keys written here also tell the reader which group of fields to restore: "font"
        // stands for the text fields and "pen" for the outline and fill. Renaming either one means
        // changing displayPageFromJson too.
        switch (item.kind) {
        case DisplayItem::Kind::Text:
            o["text"] = item.text;
            o["font"] = item.font.family;
            o["size"] = item.font.size;
            o["bold"] = item.font.bold;
            o["italic"] = item.font.italic;
            o["underline"] = item.font.underline;
            o["colour"] = colourText(item.colour);
            o["align"] = alignNames[int(item.align)];
            if (!item.url.isEmpty())
                o["url"] = item.url;
            break;
        case DisplayItem::Kind::Line:
        case DisplayItem::Kind::Rect:
            o["pen"] = rounded(item.penWidth);
            o["penColour"] = colourText(item.penColour);
            // A solid line is left out because the reader assumes it when the key is missing.
            if (item.penStyle != Qt::SolidLine)
                o["penStyle"] = int(item.penStyle);
            if (item.fill.isValid())
                o["fill"] = colourText(item.fill);
            break;
        case DisplayItem::Kind::Picture:
            o["source"] = item.source;
            o["keepAspect"] = item.keepAspect;
            break;
        case DisplayItem::Kind::Link:
            o["url"] = item.url;
            break;
        }
        items.append(o);
    }
    QJsonObject out;
    out["width"] = rounded(page.size.width());
    out["height"] = rounded(page.size.height());
    out["items"] = items;
    return out;
}

DisplayPage displayPageFromJson(const QJsonObject& json) {
    DisplayPage page;
    page.size = QSizeF(json["width"].toDouble(), json["height"].toDouble());
    const QJsonArray items = json["items"].toArray();
    for (const QJsonValue& value : items) {
        const QJsonObject o = value.toObject();
        DisplayItem item;
        item.kind = DisplayItem::Kind(indexOf(kindNames, o["kind"].toString()));
        item.name = o["name"].toString();
        item.rect =
            QRectF(o["x"].toDouble(), o["y"].toDouble(), o["w"].toDouble(), o["h"].toDouble());
        item.text = o["text"].toString();
        // Without this test, items of other kinds would get a font size of 0 and an invalid colour
        // in place of the defaults of DisplayItem.
        if (o.contains("font")) {
            item.font.family = o["font"].toString();
            item.font.size = o["size"].toDouble();
            item.font.bold = o["bold"].toBool();
            item.font.italic = o["italic"].toBool();
            item.font.underline = o["underline"].toBool();
            item.colour = colourFrom(o["colour"]);
            item.align = TextAlign(indexOf(alignNames, o["align"].toString()));
        }
        item.url = o["url"].toString();
        if (o.contains("pen")) {
            item.penWidth = o["pen"].toDouble();
            item.penColour = colourFrom(o["penColour"]);
            item.penStyle = Qt::PenStyle(o["penStyle"].toInt(int(Qt::SolidLine)));
            item.fill = colourFrom(o["fill"]);
        }
        item.source = o["source"].toString();
        item.keepAspect = o["keepAspect"].toBool();
        // A picture written without a source file comes back with its rectangle but no image.
        if (item.kind == DisplayItem::Kind::Picture && !item.source.isEmpty())
            item.image = loadReportPicture(item.source).image;
        page.items << item;
    }
    return page;
}

QByteArray displayPagesToJson(const QVector<DisplayPage>& pages) {
    QJsonArray array;
    for (const DisplayPage& page : pages)
        array.append(displayPageToJson(page));
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

// When the text does not parse or its top level is not an array, ok becomes false and the result
// is empty. An array entry that is not an object still yields a page, of size 0 x 0 and without
// items.
QVector<DisplayPage> displayPagesFromJson(const QByteArray& json, bool* ok) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (ok)
        *ok = error.error == QJsonParseError::NoError && doc.isArray();
    QVector<DisplayPage> pages;
    for (const QJsonValue& value : doc.array())
        pages << displayPageFromJson(value.toObject());
    return pages;
}
