// Export profiles: the items of a profile (data fields and repeated texts) and the profile file,
// one line per item: profile name, data source and item, separated by commas.
#pragma once

#include "common/text_file.h"

#include <QString>
#include <QStringList>

// What the profile files are called, in their file names and (in the singular) in messages.
inline const QString DataExportProfileKind = QStringLiteral("Export Specifications");

// The caption of the timed message after the profile file was replaced: "Previous " + the kind in
// the singular + " file Recycled" (or "Deleted" when it did not go to the recycle bin).
inline QString replacedProfileFileCaption(bool deleted) {
    return QStringLiteral("Previous ") + DataExportProfileKind.chopped(1) +
           (deleted ? QStringLiteral(" file Deleted") : QStringLiteral(" file Recycled"));
}

// The file names, in the component image folder.
inline const QString DataExportProfileFileName = QStringLiteral("Data Export Specifications.txt");
inline const QString SampleDataExportProfileFileName =
    QStringLiteral("Sample Data Export Specifications.txt");
inline const QString DataExportProfileNewFileName =
    QStringLiteral("Data Export Specifications.NEW");

// No spreadsheet shows more columns than this; a text item repeated more often (only a
// hand-edited file can say so) is written this many times.
constexpr int MaxRepeatCount = 16384;

// ---- items: "Title[Column Title]" is a data field, "Text[Column Title]Count" a text field. Texts
// and column titles may hold "[" and "]": each reads back as it was given to textFieldItem or
// dataFieldItem.
bool isDataFieldItem(const QString& item);
// The title or text: the part before the first "[" (the whole item when it has none).
QString itemTitle(const QString& item);
// The column title: from the first "[" to the last "]" (of a text field, the one before its count).
QString itemColumnTitle(const QString& item);
// A text field's count as written.
QString itemCountText(const QString& item);
// How many columns an item fills: 1 for a data field; a text field's count, 0 when it is 0 or
// less, 1 when it is not a whole number, at most MaxRepeatCount.
int itemColumnCount(const QString& item);
// An item as the lists hold it: one without "[" is a data field titled with itself.
QString completedItem(const QString& item);
QString dataFieldItem(const QString& title, const QString& columnTitle);
QString textFieldItem(const QString& text, const QString& columnTitle, const QString& count);

// ---- lines of the profile file
struct ProfileLine {
    QString name;
    QString source;
    QString item;
};
ProfileLine parseProfileLine(const QString& line);
QString profileLineText(const QString& name, const QString& source, const QString& item);

// The profiles as listed: a name (with its source) per run of consecutive lines of one name;
// lines without a name list nothing.
struct ProfileDirectory {
    QStringList names;
    QStringList sources; // at the same positions
};
ProfileDirectory listProfiles(const TextLineView& lines);

// The completed items of every line whose source and name are the ones given, in file order, up
// to the columns a spreadsheet shows (MaxRepeatCount in all): an item that would take the profile
// past them is left out with every item after it, and cut (when given) is set. Only a hand-edited
// file holds such a profile; without the bound one line of it could ask for billions of cells.
QStringList profileItems(const TextLineView& lines, const QString& profile, const QString& source,
                         bool* cut = nullptr);
// The message of a profile read only in part.
QString profileCutMessage(const QString& profile);

// The file after a rewrite: every line whose name is not removedName, then (unless name is empty
// or items is) one line per item under name and source, at the end.
QStringList rewrittenProfileLines(const TextLineView& lines, const QString& removedName,
                                  const QString& name, const QString& source,
                                  const QStringList& items);
