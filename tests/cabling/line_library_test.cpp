// The line library file: its record lines and memo blocks read and written, the end marker, the
// lines that do not read, and the file's name.
#include "cabling/line_library.h"
#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The base entry that the other entries here are varied from. Its text and memo stay unset, so a
// case that needs either has to set it.
LineLibraryEntry redDashed() {
    LineLibraryEntry e;
    e.description = "Red dashed";
    e.width = 2;
    e.colour = 255;
    e.style = 1;
    e.path = 2;
    e.font = "Arial";
    e.fontSize = 10;
    return e;
}

// Paths 9 and 11 are the kinds whose memo is stored. Passing another path, such as 2, builds an
// entry whose memo the writer leaves out.
LineLibraryEntry memoEntry(const QString& description, const QString& memo, int path = 9) {
    LineLibraryEntry e = redDashed();
    e.description = description;
    e.path = path;
    e.memoText = memo;
    return e;
}

} // namespace

TEST(LineLibraryFile, WritesAndReadsTheRecordLine) {
    const QStringList lines = lineLibraryLines({redDashed()});
    // The fields run description, width, colour, style, path, text, font, font size. The two
    // commas after the path enclose the empty text, which keeps its place so that the font is
    // still the seventh field.
    EXPECT_EQ(lines, (QStringList{"Red dashed,2,255,1,2,,Arial,10", "End of file"}));
    const LineLibraryRead read = readLineLibrary(lines);
    EXPECT_TRUE(read.badLines.isEmpty());
    ASSERT_EQ(read.entries.size(), 1);
    EXPECT_EQ(read.entries[0], redDashed());
}

// Entries come back in file order, "Note" before "After", so reading does not sort. A memo ends at
// the first end keyword: in the cut memo, "Two" and the second keyword are then read as record
// lines, which gives two bad lines. A memo that follows a bad record is skipped with it and adds
// nothing to the count, so that case has one.
TEST(LineLibraryFile, ReadsMemoBlocksAndTheEndMarker) {
    struct Case {
        const char* name;
        QStringList lines;
        QStringList descriptions;
        QString memoOfFirst;
        int bad;
    } cases[] = {
        {"memo block after its record",
         {"Note,1,0,0,9,,Arial,10", "LINEMEMOTEXT", "First", "Second", "ENDLINEMEMOTEXT",
          "End of file"},
         {"Note"},
         "First\r\nSecond\r\n",
         0},
        {"the end marker inside a memo is memo text",
         {"Note,1,0,0,9,,Arial,10", "LINEMEMOTEXT", "End of file", "ENDLINEMEMOTEXT",
          "After,1,0,0,2,,Arial,10", "End of file"},
         {"Note", "After"},
         "End of file\r\n",
         0},
        {"no end marker: read to the end",
         {"A,1,0,0,2,,Arial,10", "B,1,0,0,2,,Arial,10"},
         {"A", "B"},
         "",
         0},
        {"lines after the end marker are not read",
         {"A,1,0,0,2,,Arial,10", "End of file", "B,1,0,0,2,,Arial,10", "garbage"},
         {"A"},
         "",
         0},
        {"a memo cut at its end keyword",
         {"Note,1,0,0,11,,Arial,10", "LINEMEMOTEXT", "One", "ENDLINEMEMOTEXT", "Two",
          "ENDLINEMEMOTEXT"},
         {"Note"},
         "One\r\n",
         2},
        {"a bad line is dropped with its memo",
         {"Good,1,0,0,2,,Arial,10", "Bad,x,0,0,9,,Arial,10", "LINEMEMOTEXT", "Lost",
          "ENDLINEMEMOTEXT", "Next,1,0,0,2,,Arial,10"},
         {"Good", "Next"},
         "",
         1},
        {"an empty line and missing fields are bad",
         {"", "Short,1,0,0,2", "Whole,1,0,0,2,,Arial,10"},
         {"Whole"},
         "",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineLibraryRead read = readLineLibrary(c.lines);
        QStringList descriptions;
        for (const LineLibraryEntry& e : read.entries)
            descriptions << e.description;
        EXPECT_EQ(descriptions, c.descriptions);
        // Indexing an empty list would be out of range, so the memo is compared only when at least
        // one entry was read.
        if (!read.entries.isEmpty()) {
            EXPECT_EQ(read.entries[0].memoText, c.memoOfFirst);
        }
        EXPECT_EQ(read.badLines.size(), c.bad);
    }
    // The bad line is given as it was prepared for reading.
    EXPECT_EQ(readLineLibrary({"Bad,x,0,0,9,,Arial,10"}).badLines,
              QStringList{",Bad,x,0,0,9,,Arial,10,,,,"});
    // The message shows the file name with forward slashes, although the path is passed in with a
    // backslash. The bad line goes in exactly as given.
    EXPECT_EQ(lineLibraryLineFailureMessage(",,,,,", "Images\\PlanLineLibrary.TXT"),
              "An error occurred while reading the Line Library file\n\n,,,,,\n\nPlease check "
              "and correct this line.\n\nFile name : Images/PlanLineLibrary.TXT");
}

// The entries are given unsorted and come back sorted. Since readLineLibrary keeps the order of
// the file, it is lineLibraryLines that puts them in description order.
TEST(LineLibraryFile, SavedAndReadBackIsTheSameInDescriptionOrder) {
    LineLibraryEntry image = redDashed();
    image.description = "image";
    image.path = 8;
    image.text = "C:\\Pictures\\logo.png";
    LineLibraryEntry colour = redDashed();
    colour.description = "System colour";
    // A negative colour has to keep its sign on the way through the file, so the field cannot be
    // read as an unsigned number.
    colour.colour = -16777201;
    const QVector<LineLibraryEntry> entries = {
        memoEntry("Label", "Line one\r\n\r\nLine three\r\n", 11), image, colour, redDashed(),
        memoEntry("Empty memo", QString())};
    const LineLibraryRead read = readLineLibrary(lineLibraryLines(entries));
    EXPECT_TRUE(read.badLines.isEmpty());
    QVector<LineLibraryEntry> expected = entries;
    sortLineLibrary(expected);
    EXPECT_EQ(read.entries, expected);
    QStringList order;
    for (const LineLibraryEntry& e : read.entries)
        order << e.description;
    // Ordinal order: capitals before small letters.
    EXPECT_EQ(order, (QStringList{"Empty memo", "Label", "Red dashed", "System colour", "image"}));
}

// Values that would break the line format are changed on writing, so these entries read back
// altered but with no bad line. Commas and line breaks become spaces, since they separate fields
// and records. A memo line equal to the end keyword gets a trailing space, without which the block
// would end there and "more" would be read as a record.
TEST(LineLibraryFile, StoredValuesReadBackWhole) {
    struct Case {
        const char* name;
        LineLibraryEntry entry;
        LineLibraryEntry readBack;
    } cases[] = {
        {"a comma in the description and the text",
         [] {
             LineLibraryEntry e = redDashed();
             e.description = "Red, dashed";
             e.path = 6;
             e.text = "Board 1, east";
             return e;
         }(),
         [] {
             LineLibraryEntry e = redDashed();
             // There are two spaces here because the comma becomes one and the space that followed
             // it stays.
             e.description = "Red  dashed";
             e.path = 6;
             e.text = "Board 1  east";
             return e;
         }()},
        {"a line break pasted into the text",
         [] {
             LineLibraryEntry e = redDashed();
             e.path = 6;
             e.text = "two\nlines";
             return e;
         }(),
         [] {
             LineLibraryEntry e = redDashed();
             e.path = 6;
             e.text = "two lines";
             return e;
         }()},
        {"a memo line that is the end keyword", memoEntry("Note", "ENDLINEMEMOTEXT\r\nmore\r\n"),
         memoEntry("Note", "ENDLINEMEMOTEXT \r\nmore\r\n")},
        {"the text of a memo kind is not stored",
         [] {
             LineLibraryEntry e = memoEntry("Note", "x\r\n");
             // For a memo kind the text field is written empty, so this value is gone after
             // reading.
             e.text = "left over";
             return e;
         }(),
         memoEntry("Note", "x\r\n")},
        {"the memo of another kind is not stored", memoEntry("Plain", "x\r\n", 2),
         memoEntry("Plain", QString(), 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineLibraryRead read = readLineLibrary(lineLibraryLines({c.entry}));
        EXPECT_TRUE(read.badLines.isEmpty());
        ASSERT_EQ(read.entries.size(), 1);
        EXPECT_EQ(read.entries[0], c.readBack);
    }
}

TEST(LineLibraryFile, IsWindows1252WithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("PlanLineLibrary.TXT");
    LineLibraryEntry e = redDashed();
    e.description = QString::fromUtf8("Caf\u00e9 \u20ac");
    ASSERT_TRUE(writeTextFileAtomically(path, lineLibraryLines({e})));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are compared because a round trip alone would also pass with another encoding
    // used both ways. In Windows-1252 the e with an acute accent is E9 and the euro sign is 80,
    // one byte each.
    EXPECT_EQ(file.readAll(), QByteArray("Caf\xe9 \x80,2,255,1,2,,Arial,10\r\nEnd of file\r\n"));
    QStringList lines;
    ASSERT_TRUE(readTextLines(path, lines, ProjectFileLimit));
    // value(0) gives a default entry when nothing was read, so a failure shows as a wrong
    // description and not as an index out of range.
    EXPECT_EQ(readLineLibrary(lines).entries.value(0).description, e.description);
}

// The contact name counts only for a group user. Slashes, backslashes and colons are taken out of
// it and dots stay, so "..\..\x/y:z" becomes "....xyz" and cannot name another folder.
TEST(LineLibraryFile, NamesTheSharedAndThePersonalFile) {
    struct Case {
        const char* name;
        bool groupUser;
        const char* contact;
        const char* file;
    } cases[] = {
        {"shared", false, "Anna", "Images\\PlanLineLibrary.TXT"},
        {"group user", true, "Anna", "Images\\PlanLineLibrary - Anna.TXT"},
        {"a contact that would leave the folder", true, "..\\..\\x/y:z",
         "Images\\PlanLineLibrary - ....xyz.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lineLibraryFile("Images\\", c.groupUser, c.contact), c.file);
    }
    EXPECT_EQ(sharedLineLibraryFile("Images\\"), "Images\\PlanLineLibrary.TXT");
}
