// A reader of RFC 4180 records, to show what a spreadsheet makes of an exported file: quoted
// values keep commas, quotes ("" for one) and line breaks; a record ends at an unquoted line end.
// Header only, so the fuzz targets read exports the same way as the tests.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

inline QList<QStringList> readCsv(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString value;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                value += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                value += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << value;
            value.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        } else if (c == u'\n') {
            record << value;
            records << record;
            record.clear();
            value.clear();
        } else {
            value += c;
        }
    }
    if (!value.isEmpty() || !record.isEmpty()) {
        record << value;
        records << record;
    }
    return records;
}
