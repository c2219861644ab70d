// The line library file: named line configurations, one comma-separated record line per entry
// (description, width, colour, style, kind, text, font, font size), a memo block after the entries
// of the memo kinds, and the end-marker line "End of file". Reading, writing and the file's name
// as plain functions.
#pragma once

#include "common/text_file.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct LineLibraryEntry {
    QString description;
    int width = 1;
    int colour = 0; // stored colour
    int style = 0;
    int path = 0; // the kind of line or item
    QString text;
    QString memoText; // each line ended by a line break
    QString font;
    int fontSize = 10;

    bool operator==(const LineLibraryEntry&) const = default;
};

inline const QString LineLibraryEndMarker = QStringLiteral("End of file");
inline const QString LineLibraryMemoStart = QStringLiteral("LINEMEMOTEXT");
inline const QString LineLibraryMemoEnd = QStringLiteral("ENDLINEMEMOTEXT");

// The kinds whose entries carry a memo block (and no text in the file).
bool lineLibraryHasMemo(int path);

struct LineLibraryRead {
    QVector<LineLibraryEntry> entries; // in file order
    // The record lines that did not read, as prepared for reading ("," + line + ",,,,").
    QStringList badLines;
};

// Reads the lines of a library file up to "End of file" (a memo block's lines are memo text, never
// the end marker). A record line whose width, colour, style, kind or font size is not a whole
// number is left out with the memo block after it.
LineLibraryRead readLineLibrary(const TextLineView& lines);

// A one-line field as it is stored: line breaks and commas become blanks.
QString storedLineLibraryField(const QString& s);

// The entry as it is stored: one-line fields without commas (a comma would shift the fields
// after it), no text for the memo kinds and no memo for the others.
LineLibraryEntry storedLineLibraryEntry(const LineLibraryEntry& entry);

// The description order the library keeps (ordinal, case-sensitive; equal ones keep their order).
void sortLineLibrary(QVector<LineLibraryEntry>& entries);

// The file's lines for entries, in description order, ending with "End of file".
QStringList lineLibraryLines(QVector<LineLibraryEntry> entries);

// The message for a record line that did not read.
QString lineLibraryLineFailureMessage(const QString& preparedLine, const QString& path);

// The library file in the component image folder (stored form, ending in "\"):
// "PlanLineLibrary.TXT", or in group-user mode "PlanLineLibrary - " + the contact person, cleaned
// as every name that becomes part of a file name, + ".TXT".
QString sharedLineLibraryFile(const QString& imageFolder);
QString lineLibraryFile(const QString& imageFolder, bool groupUser, const QString& contactPerson);
