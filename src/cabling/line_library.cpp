/*
 * Converts line library entries to and from the lines of their text file, and builds that file's
 * name. Reading splits each record into fields, attaches memo blocks to the entry before them and
 * collects the records that fail. Writing first brings every entry to its stored form, then sorts,
 * then emits records and memo blocks, because the format has no quoting and a stray comma or
 * marker line would be misread.
 */
#include "cabling/line_library.h"

#include "cabling/line_tool.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "common/text_fields.h"

#include <algorithm>

bool lineLibraryHasMemo(int path) {
    return path == lkRectangleMemo || path == lkComponentLabel;
}

namespace {

// A record line as the fields of ",line,,,,": missing trailing fields read as empty.
bool readRecord(const QString& prepared, LineLibraryEntry& e) {
    // The added commas give every field a separator on both sides. "Feeder,2,255,0,3" becomes
    // ",Feeder,2,255,0,3,,,,": the kind is field 5, and fields 6 to 8 are empty, so the missing
    // font size makes the record fail.
    const auto field = [&prepared](int n) { return GetText(prepared, QStringLiteral(",,"), n); };
    e.description = field(1);
    e.text = field(6);
    e.font = field(7);
    return TryStrToInt(field(2), e.width) && TryStrToInt(field(3), e.colour) &&
           TryStrToInt(field(4), e.style) && TryStrToInt(field(5), e.path) &&
           TryStrToInt(field(8), e.fontSize);
}

} // namespace

LineLibraryRead readLineLibrary(const TextLineView& lines) {
    LineLibraryRead read;
    // The entry a memo block belongs to; none after a line that did not read.
    LineLibraryEntry* last = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line == LineLibraryMemoStart) {
            QString memo;
            // Advances the outer loop's index too, leaving it on the end line, which the outer
            // step then skips. A block without an end line runs to the last line.
            for (++i; i < lines.size() && lines.at(i) != LineLibraryMemoEnd; ++i)
                memo += lines.at(i) + QStringLiteral("\r\n");
            if (last)
                last->memoText = memo;
            continue;
        }
        // A written record contains commas, so an entry described as "End of file" does not stop
        // the reading.
        if (line == LineLibraryEndMarker)
            break;
        const QString prepared = QStringLiteral(",") + line + QStringLiteral(",,,,");
        LineLibraryEntry entry;
        if (!readRecord(prepared, entry)) {
            read.badLines.append(prepared);
            last = nullptr;
            continue;
        }
        read.entries.append(entry);
        // Taken again after each append, which may move the entries in memory.
        last = &read.entries.last();
    }
    return read;
}

QString storedLineLibraryField(const QString& s) {
    return NoComma(OneLine(s));
}

LineLibraryEntry storedLineLibraryEntry(const LineLibraryEntry& entry) {
    LineLibraryEntry e = entry;
    e.description = storedLineLibraryField(e.description);
    e.text = lineLibraryHasMemo(e.path) ? QString() : storedLineLibraryField(e.text);
    e.font = storedLineLibraryField(e.font);
    if (!lineLibraryHasMemo(e.path)) {
        e.memoText.clear();
    } else {
        // Each memo line on a line of its own: one that read as the block's end would cut the
        // memo there and turn its remaining lines into records.
        QStringList memo = memoTextLines(e.memoText);
        // Reading compares whole lines, so one trailing blank is enough to tell them apart.
        for (QString& l : memo)
            if (l == LineLibraryMemoEnd)
                l += QLatin1Char(' ');
        e.memoText = storedMemoText(memo);
    }
    return e;
}

void sortLineLibrary(QVector<LineLibraryEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LineLibraryEntry& a, const LineLibraryEntry& b) {
                         return a.description < b.description;
                     });
}

QStringList lineLibraryLines(QVector<LineLibraryEntry> entries) {
    // Works on the function's own copy. Stored forms come before the sort because they can change
    // the order: "A,1" sorts after "A#1", but its stored form "A 1" sorts before it.
    for (LineLibraryEntry& e : entries)
        e = storedLineLibraryEntry(e);
    sortLineLibrary(entries);
    QStringList lines;
    for (const LineLibraryEntry& e : entries) {
        // The order must match the field numbers in readRecord. A memo kind's empty text still
        // takes its place, so the font stays field 7.
        lines.append(QStringList{e.description, QString::number(e.width), QString::number(e.colour),
                                 QString::number(e.style), QString::number(e.path), e.text, e.font,
                                 QString::number(e.fontSize)}
                         .join(QLatin1Char(',')));
        if (lineLibraryHasMemo(e.path)) {
            lines.append(LineLibraryMemoStart);
            lines.append(memoTextLines(e.memoText));
            lines.append(LineLibraryMemoEnd);
        }
    }
    // Written for an empty library too, which is then this one line.
    lines.append(LineLibraryEndMarker);
    return lines;
}

QString lineLibraryLineFailureMessage(const QString& preparedLine, const QString& path) {
    return "An error occurred while reading the Line Library file\n\n" + preparedLine +
           "\n\nPlease check and correct this line.\n\nFile name : " + nativePath(path);
}

QString sharedLineLibraryFile(const QString& imageFolder) {
    return imageFolder + QStringLiteral("PlanLineLibrary.TXT");
}

QString lineLibraryFile(const QString& imageFolder, bool groupUser, const QString& contactPerson) {
    if (!groupUser)
        return sharedLineLibraryFile(imageFolder);
    // Contact persons whose names clean to the same text share one file.
    return imageFolder + QStringLiteral("PlanLineLibrary - ") +
           OkFileName(contactPerson).trimmed() + QStringLiteral(".TXT");
}
