#include "documents/data_export_profiles.h"

#include "common/text_fields.h"

namespace {

// Positions of the brackets: open is -1 without "[", close -1 without a "]" after it.
struct Brackets {
    qsizetype open = -1;
    qsizetype close = -1;
};

Brackets bracketsOf(const QString& item) {
    Brackets b;
    b.open = item.indexOf(QLatin1Char('['));
    if (b.open >= 0)
        b.close = item.indexOf(QLatin1Char(']'), b.open + 1);
    return b;
}

} // namespace

bool isDataFieldItem(const QString& item) {
    return item.endsWith(QLatin1Char(']'));
}

QString itemTitle(const QString& item) {
    const Brackets b = bracketsOf(item);
    return b.open < 0 ? item : item.left(b.open);
}

QString itemColumnTitle(const QString& item) {
    const Brackets b = bracketsOf(item);
    if (b.open < 0)
        return QString();
    if (b.close < 0)
        return item.mid(b.open + 1);
    return item.mid(b.open + 1, b.close - b.open - 1);
}

QString itemCountText(const QString& item) {
    const Brackets b = bracketsOf(item);
    return b.close < 0 ? QString() : item.mid(b.close + 1);
}

int itemColumnCount(const QString& item) {
    if (isDataFieldItem(item))
        return 1;
    bool ok = false;
    const qlonglong count = itemCountText(item).trimmed().toLongLong(&ok);
    if (!ok)
        return 1;
    if (count <= 0)
        return 0;
    return count > MaxRepeatCount ? MaxRepeatCount : int(count);
}

QString completedItem(const QString& item) {
    if (item.contains(QLatin1Char('[')))
        return item;
    return dataFieldItem(item, item);
}

QString dataFieldItem(const QString& title, const QString& columnTitle) {
    return title + QLatin1Char('[') + columnTitle + QLatin1Char(']');
}

QString textFieldItem(const QString& text, const QString& columnTitle, const QString& count) {
    return dataFieldItem(text, columnTitle) + count;
}

ProfileLine parseProfileLine(const QString& line) {
    const QString extended = QLatin1Char(',') + line + QLatin1String(",,,");
    const QString delims = QStringLiteral(",,");
    return {GetText(extended, delims, 1), GetText(extended, delims, 2),
            GetText(extended, delims, 3)};
}

QString profileLineText(const QString& name, const QString& source, const QString& item) {
    return name + QLatin1Char(',') + source + QLatin1Char(',') + item;
}

ProfileDirectory listProfiles(const QStringList& lines) {
    ProfileDirectory d;
    QString previous;
    for (const QString& text : lines) {
        const ProfileLine line = parseProfileLine(text);
        // A line without a name (a blank line of a hand-edited file) lists no profile.
        if (line.name != previous && !line.name.isEmpty()) {
            d.names << line.name;
            d.sources << line.source;
        }
        previous = line.name;
    }
    return d;
}

QStringList profileItems(const QStringList& lines, const QString& profile, const QString& source) {
    QStringList items;
    for (const QString& text : lines) {
        const ProfileLine line = parseProfileLine(text);
        if (line.source == source && line.name == profile)
            items << completedItem(line.item);
    }
    return items;
}

QStringList rewrittenProfileLines(const QStringList& lines, const QString& removedName,
                                  const QString& name, const QString& source,
                                  const QStringList& items) {
    QStringList out;
    out.reserve(lines.size() + items.size());
    for (const QString& text : lines)
        if (parseProfileLine(text).name != removedName)
            out << text;
    if (!name.isEmpty())
        for (const QString& item : items)
            out << profileLineText(name, source, item);
    return out;
}
