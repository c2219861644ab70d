// Document design files: the lines written for a design, how each kind of line reads back, the
// older layout the preview reads, and the names that may become design files.
#include "common/text_file.h"
#include "documents/design_item_table.h"
#include "documents/document_design_file.h"
#include "platform/table/virtual_table.h"
#include "support/typed_text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A centred, bold, black text in the header scope. X1, Y1 and the pen and picture fields keep
// their defaults, because a TEXT line has no place for them and a value set there would be lost
// when the design is read back.
DesignItem textItem(const QString& name, int x, int y, const QString& text) {
    DesignItem item;
    item.Scope = "HEADER";
    item.ItemName = name;
    item.ItemType = "TEXT";
    item.X = x;
    item.Y = y;
    item.FontName = "Arial";
    item.FontSize = 12;
    item.FontStyle = designFontStyle(true, false, false);
    item.Justification = 1;
    item.FontColour = 0;
    item.FieldText = text;
    return item;
}

// One landscape design with a centred text, a picture, a line and a left-justified text. The round
// trip, item table and preview tests share it, and the preview test relies on this order: the
// picture is at index 1 and the line at index 2.
DocumentDesign everyKindOfItem() {
    DocumentDesign d;
    // The blank comment and the one with two leading blanks show that the marker is cut off by
    // length. The third is written as "//   second paragraph", and dropping exactly three
    // characters gives its own two blanks back.
    d.comments = {"Quote page", "", "  second paragraph"};
    d.landscape = true;
    d.items << textItem("TITLE", 40, 30, "Quote");
    DesignItem image;
    image.Scope = "HEADER";
    image.ItemName = "LOGO";
    image.ItemType = "IMAGE";
    image.FileSource = "C:\\LOGOS\\STRIP.PNG";
    // Starts 5 pixels left of the page, since a negative position is legal in the file.
    image.X = -5;
    image.Y = 10;
    image.X1 = 300;
    image.Y1 = 120;
    image.PreserveAspect = 1;
    d.items << image;
    DesignItem line;
    line.Scope = "HEADER";
    line.ItemName = "RULE";
    line.ItemType = "LINES";
    line.X = 10;
    line.Y = 200;
    line.X1 = 780;
    line.Y1 = 200;
    line.PenStyle = "DASHED";
    line.PenWidth = 2;
    // Colours are signed whole numbers in the file, so a negative one has to survive writing and
    // reading like any other.
    line.PenColour = -16777201; // a system colour
    d.items << line;
    DesignItem notes = textItem("NOTES", 10, 400, "##ProjectNotes");
    notes.FontName = "Times New Roman";
    notes.FontStyle = designFontStyle(true, true, true);
    notes.Justification = 0;
    notes.FontColour = 0x0000FF;
    d.items << notes;
    return d;
}

} // namespace

TEST(DocumentDesignFile, OneCentredBoldTitleIsTwoExactLines) {
    DocumentDesign d;
    d.items << textItem("TITLE", 40, 30, "Quote");
    // The field order is name, type, x, y, font, size, style, justification, colour, text. The
    // scope has no field of its own; it comes from the header line above the item. The blank
    // inside "[BOLD ]" belongs to the style text.
    EXPECT_EQ(designFileLines(d),
              QStringList({"[HEADER]", "TITLE,TEXT,40,30,Arial,12,[BOLD ],1,0,Quote"}));

    QTemporaryDir dir;
    const QString path = dir.filePath("Quote.qvt");
    ASSERT_TRUE(writeTextFileAtomically(path, designFileLines(d)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares raw bytes, because reading as text could hide the line ends. Each line ends in CR
    // LF, the last one too, and plain text gets no byte order mark in front.
    EXPECT_EQ(file.readAll(),
              QByteArray("[HEADER]\r\nTITLE,TEXT,40,30,Arial,12,[BOLD ],1,0,Quote\r\n"));
}

TEST(DocumentDesignFile, AWrittenDesignReadsBackEqualAndRewritesTheSameLines) {
    const DocumentDesign d = everyKindOfItem();
    const QStringList lines = designFileLines(d);
    // Comments come before the header, and the page direction is a second field on the header
    // line. A portrait design has the bare "[HEADER]" instead.
    EXPECT_EQ(lines.mid(0, 4),
              QStringList({"// Quote page", "// ", "//   second paragraph", "[HEADER],Landscape"}));
    const DesignReadResult r = readDesignLines(lines);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.design, d);
    // Writing the read design once more also pins the written form, so opening and saving an
    // unchanged design leaves its lines as they were.
    EXPECT_EQ(designFileLines(r.design), lines);
}

// Goes through a real file and not just through lines, because the encoding is chosen when the
// file is written and must be recognised when it is read. The same text is used as comment and as
// field, so both places are covered. A sample holding a comma would fail here, as the writer turns
// commas into blanks.
TEST(DocumentDesignFile, TextsAndCommentsOfEveryCharacterReadBackTheSame) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Quote.qvt");
    for (const TypedText& typed : typedTexts) {
        SCOPED_TRACE(typed.name);
        DocumentDesign d;
        d.comments = {typed.text};
        d.items << textItem("TITLE", 40, 30, typed.text);
        ASSERT_TRUE(writeTextFileAtomically(path, designFileLines(d)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The ",1,0," is the justification and colour that textItem sets; the typed text is the
        // last field, so its bytes must run right up to the line end.
        EXPECT_TRUE(bytes.endsWith(",1,0," + bytesInFile(typed) + "\r\n"));
        EXPECT_EQ(textCodecOf(bytes), codecOfFile(typed));
        QStringList lines;
        ASSERT_TRUE(readTextLines(path, lines, ProjectFileLimit));
        const DesignReadResult r = readDesignLines(lines);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.design, d);
    }
}

// The item table must hold each field of an item without loss. The fields are defined before the
// table is opened, and each item is appended, filled and posted as a row of its own, so the rows
// keep the order of the design.
TEST(DocumentDesignFile, ItemsGoThroughTheItemTableUnchanged) {
    VirtualTable t;
    defineItemSpecsFields(t);
    t.open();
    const DocumentDesign d = everyKindOfItem();
    for (const DesignItem& item : d.items) {
        t.append();
        writeItemToRow(t, item);
        t.post();
    }
    EXPECT_EQ(itemsOfTable(t), d.items);
    // itemOfRow reads the row the table stands on, so the table is put back on its first row
    // before the comparison with the first item.
    t.first();
    EXPECT_EQ(itemOfRow(t), d.items.first());
}

// A comma separates fields and has no escape, so the writer puts a blank in its place. "one, two"
// becomes "one  two" with two blanks: the comma's and the one that was already there. The CIRCLE
// item leaves no line at all.
TEST(DocumentDesignFile, WritingTurnsCommasIntoBlanksAndSkipsOtherTypes) {
    DocumentDesign d;
    d.items << textItem("A,B", 1, 2, "one, two");
    DesignItem other;
    other.ItemName = "SHAPE";
    other.ItemType = "CIRCLE";
    d.items << other;
    EXPECT_EQ(designFileLines(d),
              QStringList({"[HEADER]", "A B,TEXT,1,2,Arial,12,[BOLD ],1,0,one  two"}));

    // Names that would read back as a comment or a header line are kept apart by a blank.
    DocumentDesign guarded;
    // The plain item has to come first. The line straight after a header is taken as an item
    // whatever it looks like, so a risky name in that place would not show whether the guard
    // works.
    guarded.items << textItem("A", 1, 2, "x") << textItem("//NOTE", 1, 2, "y")
                  << textItem("[HEADER]", 1, 2, "z");
    const DesignReadResult back = readDesignLines(designFileLines(guarded));
    ASSERT_EQ(back.design.items.size(), 3);
    // The guarding blank is not removed on reading, so these two names come back one character
    // longer than they were given.
    EXPECT_EQ(back.design.items[1].ItemName, " //NOTE");
    EXPECT_EQ(back.design.items[2].ItemName, " [HEADER]");
    EXPECT_TRUE(back.design.comments.isEmpty());

    // A new design file holds its comments only, with no header line, and no comments give no
    // lines.
    EXPECT_EQ(newDesignFileLines({"first", "second"}), QStringList({"// first", "// second"}));
    EXPECT_TRUE(newDesignFileLines({}).isEmpty());
}

// The line after a header is taken as an item without a look at how it starts. That explains three
// rows: a comment there becomes an item, a second header there becomes an item and does not turn
// the page, and a header at the end gives an empty item. Fields are not trimmed either, so "//
// note, more" has the type " MORE" with its blank.
TEST(DocumentDesignFile, ReadingLines) {
    struct Case {
        const char* name;
        QStringList lines;
        QStringList comments;
        bool landscape;
        // Joined into one text so that a failing row shows the whole list at once; an item without
        // a scope starts with the bar.
        QStringList items; // scope|name|type of each item
    } cases[] = {
        {"a lower-case landscape header",
         {"[header],landscape", "T,text,1,2,Arial,9,[],0,0,x"},
         {},
         true,
         {"HEADER|T|TEXT"}},
        {"a portrait header",
         {"[HEADER]", "T,TEXT,1,2,Arial,9,[],0,0,x"},
         {},
         false,
         {"HEADER|T|TEXT"}},
        {"comments lose their first three characters",
         {"// kept", "//abc", "//"},
         {"kept", "bc", ""},
         false,
         {}},
        {"names, types and sources are upper-cased",
         {"[HEADER]", "logo,image,c:\\pics\\a.png,0,0,10,10,0"},
         {},
         false,
         {"HEADER|LOGO|IMAGE"}},
        {"an item before the header has no scope",
         {"T,TEXT,1,2,Arial,9,[],0,0,x", "[HEADER]", "U,TEXT,1,2,Arial,9,[],0,0,y"},
         {},
         false,
         {"|T|TEXT", "HEADER|U|TEXT"}},
        {"a header as the last line gives one empty item",
         {"// c", "[HEADER]"},
         {"c"},
         false,
         {"HEADER||"}},
        {"a comment right after the header is an item",
         {"[HEADER]", "// note, more", "T,TEXT,1,2,Arial,9,[],0,0,x"},
         {},
         false,
         {"HEADER|// NOTE| MORE", "HEADER|T|TEXT"}},
        {"an unknown type keeps name, type and scope",
         {"[HEADER]", "c,circle,1,2"},
         {},
         false,
         {"HEADER|C|CIRCLE"}},
        {"a second header after the header is read as an item",
         {"[HEADER]", "[HEADER],Landscape", "T,TEXT,1,2,Arial,9,[],0,0,x"},
         {},
         false,
         {"HEADER|[HEADER]|LANDSCAPE", "HEADER|T|TEXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignReadResult r = readDesignLines(c.lines);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.design.comments, c.comments);
        EXPECT_EQ(r.design.landscape, c.landscape);
        QStringList items;
        for (const DesignItem& item : r.design.items)
            items << item.Scope + "|" + item.ItemName + "|" + item.ItemType;
        EXPECT_EQ(items, c.items);
    }
}

// Names, types, styles, pen styles and picture sources are upper-cased; the font name and the text
// keep their case. The text ends at the next comma, so "extra" is dropped, which is why the writer
// must not let a comma through.
TEST(DocumentDesignFile, FieldsOfEachTypeKeepTheirCaseAsTheFormatSays) {
    const DesignReadResult r = readDesignLines(
        {"[HEADER]", "t,text,5,6,Times New Roman,14,[bold italic ],2,255,Dear #ClientName,extra",
         "l,lines,1,2,3,4,dotted,3,65280", "i,image,blocklogo,7,8,9,10,1"});
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.design.items.size(), 3);
    const DesignItem& t = r.design.items[0];
    EXPECT_EQ(t.FontName, "Times New Roman");
    EXPECT_EQ(t.FontStyle, "[BOLD ITALIC ]");
    EXPECT_EQ(t.FieldText, "Dear #ClientName");
    EXPECT_EQ(QList<int>({t.X, t.Y, t.FontSize, t.Justification, t.FontColour}),
              QList<int>({5, 6, 14, 2, 255}));
    const DesignItem& l = r.design.items[1];
    EXPECT_EQ(l.PenStyle, "DOTTED");
    // In the file the pen style stands between the corners and the pen width, while a picture's
    // source comes before its corners.
    EXPECT_EQ(QList<int>({l.X, l.Y, l.X1, l.Y1, l.PenWidth, l.PenColour}),
              QList<int>({1, 2, 3, 4, 3, 65280}));
    const DesignItem& i = r.design.items[2];
    EXPECT_EQ(i.FileSource, "BLOCKLOGO");
    EXPECT_EQ(QList<int>({i.X, i.Y, i.X1, i.Y1, i.PreserveAspect}), QList<int>({7, 8, 9, 10, 1}));
}

// Reading stops at the first bad number. Item B stays in the result with what was read before
// "big", and C is never reached, so a caller that shows a failed design shows a partly filled last
// item.
TEST(DocumentDesignFile, ABadNumberStopsTheReadingAndKeepsWhatCameBefore) {
    const DesignReadResult r =
        readDesignLines({"[HEADER]", "A,TEXT,1,2,Arial,9,[],0,0,x", "B,TEXT,1,2,Arial,big,[],0,0,y",
                         "C,TEXT,1,2,Arial,9,[],0,0,z"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "'big' is not a valid integer value");
    EXPECT_EQ(r.errorLine, 3);
    ASSERT_EQ(r.design.items.size(), 2);
    EXPECT_EQ(r.design.items[1].ItemName, "B");
    EXPECT_FALSE(readDesignLines({"[HEADER]", "A,LINES,1,2,3"}).ok); // a missing field is empty
    // The line after a header is numbered as the line it is, comments counted.
    EXPECT_EQ(readDesignLines({"// one", "[HEADER]", "A,LINES,1,2,3"}).errorLine, 3);
    // Lines are counted from 1, so 0 is free to mean that no line was at fault.
    EXPECT_EQ(readDesignLines({"[HEADER]", "A,TEXT,1,2,Arial,9,[],0,0,x"}).errorLine, 0);
    EXPECT_EQ(readPreviewLines({"[HEADER]", "", "L,LINE,1,x,3,4,SOLID,1,0"}).errorLine, 3);
}

// Positions and frames far off the page, and fonts and pens past any the editor offers, are
// refused at their line, for the editor's layout and the preview's alike; up to the bound they
// read and write back the same.
TEST(DocumentDesignFile, PositionsFontsAndPensPastTheirBoundAreRefused) {
    // Built from the constants, so the rows follow if a bound is changed. The bound itself is
    // still allowed; one more is refused.
    const QString limit = QString::number(DesignCoordinateLimit);
    const QString past = QString::number(DesignCoordinateLimit + 1);
    const QString size = QString::number(DesignSizeLimit);
    struct Case {
        const char* name;
        QString line;
        bool ok;
    };
    const Case cases[] = {
        {"text at the bound", "A,TEXT,-" + limit + "," + limit + ",Arial," + size + ",[],0,0,x",
         true},
        {"text left of it", "A,TEXT,-" + past + ",2,Arial,9,[],0,0,x", false},
        {"text font past it",
         "A,TEXT,1,2,Arial," + QString::number(DesignSizeLimit + 1) + ",[],0,0,x", false},
        {"picture frame at the bound", "P,IMAGE,LOGO.BMP,0,0," + limit + "," + limit + ",1", true},
        {"picture frame past it", "P,IMAGE,LOGO.BMP,0,0,2147483647,10,1", false},
        {"lines at the bound", "L,LINES,0,-" + limit + ",10," + limit + ",SOLID," + size + ",0",
         true},
        {"lines past it", "L,LINES,0,0,10,-2147483648,SOLID,1,0", false},
        {"pen past it", "L,LINES,0,0,10,10,SOLID,2147483647,0", false},
    };
    // The row with -2147483648 matters because its absolute value does not fit an int, so a bound
    // checked by taking the absolute value first could let it through.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignReadResult r = readDesignLines({"[HEADER]", c.line});
        EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
        if (!c.ok) {
            EXPECT_EQ(r.errorLine, 2);
            EXPECT_TRUE(r.error.contains("the most a design item may hold"))
                << r.error.toStdString();
            continue;
        }
        const DesignReadResult again = readDesignLines(designFileLines(r.design));
        EXPECT_TRUE(again.ok);
        EXPECT_EQ(again.design, r.design);
    }
    // A text's justification is one of its three.
    for (const char* justification : {"0", "1", "2"}) {
        const QString line = QString("A,TEXT,1,2,Arial,9,[],%1,0,x").arg(justification);
        EXPECT_TRUE(readDesignLines({"[HEADER]", line}).ok) << justification;
    }
    // The neighbours on both sides of 0 to 2, and the largest int. The message names the value as
    // it was typed.
    for (const char* justification : {"3", "-1", "2147483647"}) {
        const QString line = QString("A,TEXT,1,2,Arial,9,[],%1,0,x").arg(justification);
        const DesignReadResult r = readDesignLines({"[HEADER]", line});
        EXPECT_FALSE(r.ok) << justification;
        EXPECT_EQ(r.errorLine, 2);
        EXPECT_EQ(
            r.error,
            QString("'%1' is no justification (0 left, 1 centre, 2 right)").arg(justification));
    }
    // The last field of a memo is the gap above its rows, which is bounded like a position.
    EXPECT_FALSE(readPreviewLines({"[HEADER]", "M,MEMO,1,2,Arial,9,[],0,##NOTES,2147483647"}).ok);
    EXPECT_FALSE(readPreviewLines({"[HEADER]", "I,IMAGE,LOGO.BMP,2147483647,0,,,1.0"}).ok);
    // The empty corner fields are accepted here, so the line before it fails for its position and
    // not for them.
    EXPECT_TRUE(readPreviewLines({"[HEADER]", "I,IMAGE,LOGO.BMP," + limit + ",0,,,1.0"}).ok);
}

// Only a whole text that fits an int is a number: no blanks inside, no decimals, nothing empty.
// "2147483648" is one too many for an int, and the twenty nines overflow 64 bits as well, so
// reading into a wider type is not enough without a check.
TEST(DocumentDesignFile, WholeNumbers) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"plain", "42", true, 42},
        {"negative", "-7", true, -7},
        {"plus sign", "+3", true, 3},
        {"empty", "", false, 0},
        {"a sign alone", "-", false, 0},
        {"a blank inside", "4 2", false, 0},
        {"a decimal", "1.5", false, 0},
        {"the smallest", "-2147483648", true, std::numeric_limits<int>::min()},
        {"too large", "2147483648", false, 0},
        {"far too large", "99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int value = 0;
        EXPECT_EQ(designInteger(c.text, value), c.ok);
        // A refused text says nothing about what is left in value, so callers must look at the
        // result first.
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

// In this layout a picture ends with a scale factor, and a text has its colour in the eighth
// field. The ninth is not read as a number, as the "x" shows, and the text is the tenth. A memo
// has its text in the ninth and its gap in the tenth.
TEST(DocumentDesignFile, ThePreviewReadsTheOlderLayout) {
    const PreviewReadResult r = readPreviewLines({
        "// skipped",
        "[HEADER],Landscape",
        "logo,image,striplogo,10,20,0,0,0.5",
        "t,text,1,2,Arial,12,[BOLD ],255,x,#ClientName",
        "m,memo,3,4,Arial,10,[],0,#ProjectNotes,4",
        "r,rectangle,5,6,7,8,dot,2,0",
        "l,line,9,10,11,12,dash,1,0",
    });
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.items.size(), 5);
    // Only the item straight after the landscape header carries the page direction in its scope;
    // the next one has plain "HEADER". Code that compares scopes has to expect both.
    EXPECT_EQ(r.items[0].Scope, "HEADER - LANDSCAPE");
    EXPECT_EQ(r.items[0].BitMapSource, "STRIPLOGO");
    EXPECT_DOUBLE_EQ(r.items[0].Scalefactor, 0.5);
    EXPECT_EQ(r.items[1].Scope, "HEADER");
    EXPECT_EQ(r.items[1].FontColour, 255);
    EXPECT_EQ(r.items[1].FieldText, "#ClientName");
    EXPECT_EQ(r.items[2].FieldText, "#ProjectNotes");
    EXPECT_EQ(r.items[2].GapAbove, 4);
    EXPECT_EQ(r.items[3].PenStyle, "DOT");
    EXPECT_EQ(QList<int>({r.items[4].X, r.items[4].Y, r.items[4].X1, r.items[4].Y1}),
              QList<int>({9, 10, 11, 12}));
}

// Both layouts have the same number of fields for a text and a picture, so the preview reads the
// editor's file without an error but gives some fields another meaning.
TEST(DocumentDesignFile, TheEditorsLayoutMeansOtherThingsToThePreview) {
    const PreviewReadResult r = readPreviewLines(designFileLines(everyKindOfItem()));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.items.size(), 4);
    EXPECT_EQ(r.items[0].FontColour, 1);         // the justification
    EXPECT_DOUBLE_EQ(r.items[1].Scalefactor, 1); // PreserveAspect
    EXPECT_EQ(r.items[2].ItemType, "LINES");     // neither RECTANGLE nor LINE: nothing drawn
    // A picture's scale factor may not be empty.
    EXPECT_FALSE(readPreviewLines({"i,IMAGE,x,1,2,0,0,"}).ok);
}

// The listed name ends at the first dot after the folder, so "Quote.old.qvt" shows as "Quote". A
// typed name may therefore hold no dot: "Quote.v2" would be listed as "Quote" too.
TEST(DocumentDesignFile, NamesOfDesignFiles) {
    EXPECT_EQ(designNameOfFile("Quote.qvt"), "Quote");
    EXPECT_EQ(designNameOfFile("Quote.old.qvt"), "Quote");
    EXPECT_EQ(designNameOfFile("docs\\Quote.old.qvt"), "Quote");
    EXPECT_EQ(designFilePath("Documents\\", "Quote"), "Documents\\Quote.qvt");
    struct Case {
        const char* name;
        QString typed;
        bool usable;
    } cases[] = {
        {"a plain name", "Quote Page 2", true},
        {"thirty characters", QString(30, 'a'), true},
        {"thirty-one characters", QString(31, 'a'), false},
        {"empty", "", false},
        {"blanks only", "   ", false},
        {"a parent folder", "..\\..\\Quorvantide", false},
        {"a slash", "a/b", false},
        {"a dot lists under another name", "Quote.v2", false},
        {"a comma", "a,b", false},
        {"a drive", "C:x", false},
        {"a leading blank", " Quote", false},
        {"a tab", "a\tb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty problem text means that the name can be used.
        EXPECT_EQ(designNameProblem(c.typed).isEmpty(), c.usable);
    }
}
