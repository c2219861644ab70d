/*
 * Turns tip file lines into records and back, and adds new tips to the existing ones. readTipFiles
 * passes both files through parseTipLines and then sets the new tips' view count; tipFileLines
 * gives the lines in the form parseTipLines reads. Nothing here writes to disk.
 */
#include "project/tip_file.h"

#include "common/text_fields.h"
#include "common/text_file.h"

QList<TipRecord> parseTipLines(const TextLineView& lines) {
    QList<TipRecord> tips;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty())
            continue;
        // The added comma gives the first field a separator in front like the other three.
        const QString record = "," + line;
        TipRecord tip;
        tip.TipTitle = GetText(record, ",", 1);
        tip.TipGraphic = GetText(record, ",", 2);
        tip.WebsiteLink = GetText(record, ",", 3);
        // Text that is not a number also counts as 0.
        tip.TipViews = GetText(record, ",", 4).trimmed().toInt();
        if (i + 1 < lines.size() && lines.at(i + 1) == "TIPTEXT") {
            QStringList text;
            // i stops on the end marker and the outer loop steps past it. Without a marker the
            // rest of the file becomes this tip's text.
            for (i += 2; i < lines.size() && lines.at(i) != "ENDOFTIPTEXT"; ++i)
                text << lines.at(i);
            tip.TipText = text.join('\n');
        }
        tips << tip;
    }
    return tips;
}

QList<TipRecord> readTipFiles(const QString& tipFile, const QString& newTipFile) {
    TextLines lines;
    if (!readTextLines(tipFile, lines, ListFileLimit))
        return {};
    QList<TipRecord> tips = parseTipLines(lines);
    int lowest = TipNeverAgain;
    for (const TipRecord& tip : tips)
        lowest = qMin(lowest, tip.TipViews);
    // Counts of 7, 5 and 999999 give 5 and then 2; a lowest count of 3 or less gives 0.
    lowest = qMax(0, lowest - 3);
    TextLines newLines;
    if (readTextLines(newTipFile, newLines, ListFileLimit))
        for (TipRecord tip : parseTipLines(newLines)) {
            tip.TipViews = lowest;
            tips << tip;
        }
    return tips;
}

QStringList tipFileLines(const QList<TipRecord>& tips) {
    QStringList lines;
    for (const TipRecord& tip : tips) {
        lines << tip.TipTitle + "," + tip.TipGraphic + "," + tip.WebsiteLink + "," +
                     QString::number(tip.TipViews);
        lines << "TIPTEXT";
        // Splitting an empty text would give one empty line, so it is left out.
        if (!tip.TipText.isEmpty())
            lines << tip.TipText.split('\n');
        lines << "ENDOFTIPTEXT";
    }
    return lines;
}
