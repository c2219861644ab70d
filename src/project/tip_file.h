// The tip files: the tips of the day with their pictures, links and view counts, read and written
// as plain functions so that the start-up window only calls them.
#pragma once

#include "common/text_file.h"

#include <QList>
#include <QString>
#include <QStringList>

// One tip as the tip files hold it.
struct TipRecord {
    QString TipTitle;
    QString TipGraphic;
    QString WebsiteLink;
    int TipViews = 0;
    QString TipText;
};

// A tip the user asked never to see again.
inline constexpr int TipNeverAgain = 999999;

// The tips of a tip file's lines: a record line, then optionally "TIPTEXT", the text's lines and
// "ENDOFTIPTEXT". An empty view count reads as 0.
QList<TipRecord> parseTipLines(const TextLineView& lines);
// The tips of the tip file and the file of new tips (either may be missing). New tips get the
// lowest view count of the tip file less 3 (not below 0), so that they come first.
QList<TipRecord> readTipFiles(const QString& tipFile, const QString& newTipFile);
// The lines the tip file is written with.
QStringList tipFileLines(const QList<TipRecord>& tips);
