#include "documents/data_export_profiles.h"

#include "common/text_fields.h"

namespace {

// A text field whose text holds "[" is stored with its count after a "+", and in its text "\\"
// stands for "\" and "\[" for "[": files written before, whose texts never held a "[" (it would
// have ended the text), read as they always did.
constexpr QChar EscapedCountMark = u'+';
constexpr QChar Escape = u'\\';

struct ItemParts {
    QString title;
    QString column;
    QString count;
};

// The text of an escaped text field up to its first unescaped "[", and where that "[" stands;
// -1 when there is none before limit, or when the text is not one the writer escaped: it holds an
// escaped "[" (the reason it was escaped) and no "\" but before "\" or "[". A hand-edited item in
// the plain form whose count was written "+5" thus keeps every "\" of its text.
qsizetype unescapedTitle(const QString& item, qsizetype limit, QString& title) {
    title.clear();
    bool escapedBracket = false;
    for (qsizetype i = 0; i < limit; ++i) {
        const QChar c = item.at(i);
        if (c == Escape) {
            if (i + 1 >= limit)
                return -1;
            const QChar escaped = item.at(++i);
            if (escaped != Escape && escaped != QLatin1Char('['))
                return -1;
            escapedBracket = escapedBracket || escaped == QLatin1Char('[');
            title += escaped;
        } else if (c == QLatin1Char('[')) {
            return escapedBracket ? i : -1;
        } else {
            title += c;
        }
    }
    return -1;
}

ItemParts partsOf(const QString& item) {
    ItemParts parts;
    const qsizetype open = item.indexOf(QLatin1Char('['));
    if (open < 0) {
        parts.title = item;
        return parts;
    }
    // A data field's column title runs to its last character, a text field's to the "]" before
    // its count: a column title may hold brackets of its own.
    if (isDataFieldItem(item)) {
        parts.title = item.left(open);
        parts.column = item.mid(open + 1, item.size() - open - 2);
        return parts;
    }
    const qsizetype close = item.lastIndexOf(QLatin1Char(']'));
    if (close > open && close + 1 < item.size() && item.at(close + 1) == EscapedCountMark) {
        QString title;
        const qsizetype escapedOpen = unescapedTitle(item, close, title);
        if (escapedOpen >= 0) {
            parts.title = title;
            parts.column = item.mid(escapedOpen + 1, close - escapedOpen - 1);
            parts.count = item.mid(close + 2);
            return parts;
        }
    }
    parts.title = item.left(open);
    if (close < open) {
        parts.column = item.mid(open + 1);
        return parts;
    }
    parts.column = item.mid(open + 1, close - open - 1);
    parts.count = item.mid(close + 1);
    return parts;
}

} // namespace

bool isDataFieldItem(const QString& item) {
    return item.endsWith(QLatin1Char(']'));
}

QString itemTitle(const QString& item) {
    return partsOf(item).title;
}

QString itemColumnTitle(const QString& item) {
    return partsOf(item).column;
}

QString itemCountText(const QString& item) {
    return partsOf(item).count;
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
    if (!text.contains(QLatin1Char('[')))
        return dataFieldItem(text, columnTitle) + count;
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == Escape || c == QLatin1Char('['))
            escaped += Escape;
        escaped += c;
    }
    return dataFieldItem(escaped, columnTitle) + EscapedCountMark + count;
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

ProfileDirectory listProfiles(const TextLineView& lines) {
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

QStringList profileItems(const TextLineView& lines, const QString& profile, const QString& source,
                         bool* cut) {
    QStringList items;
    qint64 columns = 0;
    if (cut)
        *cut = false;
    for (const QString& text : lines) {
        const ProfileLine line = parseProfileLine(text);
        if (line.source != source || line.name != profile)
            continue;
        const QString item = completedItem(line.item);
        columns += itemColumnCount(item);
        if (columns > MaxRepeatCount) {
            if (cut)
                *cut = true;
            break;
        }
        items << item;
    }
    return items;
}

QString profileCutMessage(const QString& profile) {
    return QStringLiteral("The profile %1 fills more than the %2 columns a spreadsheet shows: the "
                          "items past them were left out.")
        .arg(profile)
        .arg(MaxRepeatCount);
}

QStringList rewrittenProfileLines(const TextLineView& lines, const QString& removedName,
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
