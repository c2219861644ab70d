#include "common/paths.h"
#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct CodecCase {
    const char* name;
    const char* utf8;
    QByteArray bytes;
};

TEST(Windows1252, MapsEveryCharacterBothWays) {
    const CodecCase cases[] = {
        {"ASCII", "plain ASCII 123", QByteArray("plain ASCII 123")},
        {"euro and accented letter", "\u20AC5 \u00EBlectrique",
         QByteArray("\x80"
                    "5 \xEBlectrique")},
        {"quotes, dashes, trade mark, Y with diaeresis",
         "\u2018q\u2019 \u201Cqq\u201D \u2013 \u2014 \u2122 \u0178",
         QByteArray("\x91q\x92 \x93qq\x94 \x96 \x97 \x99 \x9F")},
        {"Latin-1 upper half", "\u00A0\u00FF\u00E9", QByteArray("\xA0\xFF\xE9")},
        // The undefined bytes keep their value as C1 controls.
        {"bytes without a letter", "\u0081\u008D\u008F\u0090\u009D",
         QByteArray("\x81\x8D\x8F\x90\x9D")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(toWindows1252(text), c.bytes) << c.utf8;
        EXPECT_EQ(fromWindows1252(c.bytes), text) << c.utf8;
    }
}

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}

TEST(Windows1252, LongTextsEncodeAsTheirCharactersOneByOne) {
    // Runs of plain characters broken at every offset by accented, unrepresentable and paired
    // characters, a pair across a group of four too.
    const QString specials[] = {QString::fromUtf8("\u00e9"), QString::fromUtf8("\u20ac"),
                                QString::fromUtf8("\u4e2d"), QString::fromUtf8("\U0001F600"),
                                QString(QChar(0x0080)),      QString("\r\n")};
    for (const QString& special : specials) {
        for (int run = 0; run < 9; ++run) {
            QString text;
            QByteArray expected;
            for (int repeat = 0; repeat < 5; ++repeat) {
                const QString plain = QString("abcdefghij").left(run);
                text += plain + special;
                expected += plain.toLatin1() + toWindows1252(special);
            }
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(toWindows1252(text), expected);
        }
    }
}

TEST(Windows1252, UnrepresentableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(toWindows1252(QString::fromUtf8("a\u0100b\u4E2Dc")), QByteArray("a?b?c"));
    EXPECT_EQ(toWindows1252(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));
    EXPECT_EQ(toWindows1252(QString(QChar(0x0080))), QByteArray("?"));
}

// Texts a user may type, the bytes a file of one line holding each is written as, and so read.
struct TypedCase {
    const char* name;
    const char* utf8;
    QByteArray written; // without the line end
};

const TypedCase typedCases[] = {
    {"plain ASCII", "Main Switch 63A", "Main Switch 63A"},
    {"Windows-1252 only", "Caf\u00E9 \u00E9t\u00E9", "Caf\xE9 \xE9t\xE9"},
    {"euro sign", "\u20AC12.50",
     "\x80"
     "12.50"},
    {"ohm sign", "Insulation 500 M\u03A9", "Insulation 500 M\xCE\xA9"},
    {"Polish letter", "Przew\u00F3d \u0142\u0105cz\u0105cy",
     "Przew\xC3\xB3"
     "d \xC5\x82\xC4\x85"
     "cz\xC4\x85"
     "cy"},
    {"Chinese", "\u4E2D\u6587 \u63D2\u5EA7", "\xE4\xB8\xAD\xE6\x96\x87 \xE6\x8F\x92\xE5\xBA\xA7"},
    {"outside the basic plane", "x\U0001F50Cy", "x\xF0\x9F\x94\x8Cy"},
    // Every character fits the code page, but its bytes would read as the UTF-8 of "\u00E9".
    {"Windows-1252 that reads as UTF-8", "\u00C3\u00A9", "\xC3\x83\xC2\xA9"},
    {"a byte order mark's letters", "\u00EF\u00BB\u00BFtext", "\xC3\xAF\xC2\xBB\xC2\xBFtext"},
};

TEST(TextCodec, WritesTheCodePageWhenEveryCharacterFitsElseUtf8AndReadsItBack) {
    for (const auto& c : typedCases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.utf8);
        const QByteArray bytes = encodeTextLines({text, "end"});
        EXPECT_EQ(bytes, c.written + "\r\nend\r\n");
        EXPECT_EQ(encodeText(text + "\r\nend\r\n"), bytes) << "whole text and lines agree";
        EXPECT_EQ(textLinesOf(bytes), QStringList({text, "end"}));
        EXPECT_EQ(decodeText(bytes), text + "\r\nend\r\n");
    }
}

TEST(TextCodec, OneCharacterOutsideTheCodePageMakesTheWholeFileUtf8) {
    // The accented letter of the first line changes its bytes when a later line needs UTF-8.
    const QStringList lines{QString::fromUtf8("Caf\u00E9"), "plain",
                            QString::fromUtf8("10 M\u03A9")};
    const QByteArray bytes = encodeTextLines(lines);
    EXPECT_EQ(bytes, QByteArray("Caf\xC3\xA9\r\nplain\r\n10 M\xCE\xA9\r\n"));
    EXPECT_EQ(textLinesOf(bytes), lines);
    // Built a line at a time, the same bytes.
    TextFileBytes built;
    for (const QString& line : lines)
        built.addLine(line);
    EXPECT_EQ(built.take(), bytes);
}

TEST(TextCodec, AFileMistakableForUtf8OnlyInOneLineIsWrittenInUtf8) {
    // Alone the second line is not UTF-8, so the whole file would read as Windows-1252; but the
    // first line read alone (as the project list reads a file's first lines) would not.
    const QStringList lines{QString::fromUtf8("\u00C3\u00A9"), QString::fromUtf8("\u00E9")};
    const QByteArray bytes = encodeTextLines(lines);
    EXPECT_EQ(bytes, QByteArray("\xC3\x83\xC2\xA9\r\n\xC3\xA9\r\n"));
    for (const QString& line : textLinesOf(bytes))
        EXPECT_EQ(decodeText(encodeText(line)), line);
    EXPECT_EQ(textLinesOf(bytes), lines);
}

TEST(TextCodec, ReadsUtf8OnlyWhenItIsWellFormed) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* utf8;
    } cases[] = {
        {"plain ASCII", "abc", "abc"},
        {"UTF-8", "M\xCE\xA9 \xE2\x82\xAC", "M\u03A9 \u20AC"},
        {"four-byte UTF-8", "\xF0\x9F\x94\x8C", "\U0001F50C"},
        {"Windows-1252", "Caf\xE9 \x80", "Caf\u00E9 \u20AC"},
        {"UTF-8 beside a lone Windows-1252 byte", "\xCE\xA9 \xE9", "\u00CE\u00A9 \u00E9"},
        {"overlong slash", "\xC0\xAF", "\u00C0\u00AF"},
        {"overlong three bytes", "\xE0\x80\xAF", "\u00E0\u20AC\u00AF"},
        {"encoded surrogate", "\xED\xA0\x80", "\u00ED\u00A0\u20AC"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\u00F4\u0090\u20AC\u20AC"},
        {"sequence cut short at the end", "ab\xE2\x82", "ab\u00E2\u201A"},
        {"continuation byte alone",
         "a\xA9"
         "b",
         "a\u00A9b"},
        {"byte order mark and UTF-8", "\xEF\xBB\xBFM\xCE\xA9", "M\u03A9"},
        {"byte order mark and ASCII",
         "\xEF\xBB\xBF"
         "abc",
         "abc"},
        // A mark in front of bytes that are no UTF-8: the rest is taken as the code page.
        {"byte order mark and Windows-1252",
         "\xEF\xBB\xBF"
         "Caf\xE9",
         "Caf\u00E9"},
        {"two marks: the second is text", "\xEF\xBB\xBF\xEF\xBB\xBFx", "\uFEFFx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Decoded with a leading U+FEFF kept.
        const QString text = decodeText(c.utf8, qsizetype(strlen(c.utf8)), TextCodec::Utf8);
        EXPECT_EQ(decodeText(c.bytes), text);
        EXPECT_EQ(textLinesOf(c.bytes + "\r\nz"), QStringList({text, "z"}));
    }
    // Every line is read in the codec of the whole file.
    EXPECT_EQ(textLinesOf("\xCE\xA9\r\n\xE9\r\n"),
              QStringList({QString::fromUtf8("\u00CE\u00A9"), QString::fromUtf8("\u00E9")}));
}

TEST(TextCodec, AU_FEFFThatStartsTheTextIsKeptBehindAByteOrderMark) {
    // Built by hand: the UTF-8 decoder takes a leading U+FEFF for a byte order mark.
    const QString text = QChar(0xFEFF) + QString("first");
    const QString second = QChar(0xFEFF) + QString("second");
    const QByteArray bytes = encodeTextLines({text, second});
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                "first\r\n\xEF\xBB\xBF"
                                "second\r\n"));
    EXPECT_EQ(encodeText(text + "\r\n" + second + "\r\n"), bytes);
    EXPECT_EQ(textLinesOf(bytes), QStringList({text, second}));
}

TEST(TextCodec, WellFormedUtf8AcrossTheFastPath) {
    // A sequence placed at every offset of a run of ASCII, broken or whole.
    for (int at = 0; at < 17; ++at) {
        QByteArray bytes(20, 'a');
        bytes.insert(at, "\xE2\x82\xAC");
        EXPECT_TRUE(isWellFormedUtf8(bytes.constData(), bytes.size())) << at;
        bytes.remove(at + 2, 1);
        EXPECT_FALSE(isWellFormedUtf8(bytes.constData(), bytes.size())) << at;
    }
}

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        setWriteFailureAfterBytesForTesting(-1);
        setFolderRefusesNewFilesForTesting(false);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QTemporaryDir dir;
};

TEST_F(TextFileTest, ReadsCrLfLfAndAFinalLineWithoutEnd) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"CRLF lines", "a\r\nb\r\n", {"a", "b"}},
        {"LF lines", "a\nb\n", {"a", "b"}},
        {"no final line end", "a\r\nb", {"a", "b"}},
        {"empty lines between", "a\n\r\n\nb\r\n", {"a", "", "", "b"}},
        {"empty file", "", {}},
        {"one empty line", "\r\n", {""}},
        {"Windows-1252 bytes", "x,\x80,\xEB\r\n", {QString::fromUtf8("x,\u20AC,\u00EB")}},
        {"UTF-8 bytes", "\xEF\xBB\xBFM\xCE\xA9\r\nPLAN", {QString::fromUtf8("M\u03A9"), "PLAN"}},
        {"a byte order mark alone", "\xEF\xBB\xBF", {}},
        {"a CR inside a line and two before its end", "a\rb\nc\r\r\n", {"a\rb", "c\r"}},
        {"a CR ending the file", "a\nb\r", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("in.txt"), c.bytes);
        QStringList lines{"stale"};
        ASSERT_TRUE(readTextLines(path("in.txt"), lines, ProjectFileLimit));
        EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
        // Held as bytes, the same lines by position and in turn, and their starts seen
        // without decoding them.
        TextLines held(QByteArray("stale\n"));
        ASSERT_TRUE(readTextLines(path("in.txt"), held, ProjectFileLimit));
        ASSERT_EQ(held.size(), c.lines.size());
        EXPECT_EQ(held.isEmpty(), c.lines.isEmpty());
        QStringList inTurn;
        for (const QString& line : held)
            inTurn << line;
        EXPECT_EQ(inTurn, c.lines);
        EXPECT_EQ(held.toList(), c.lines);
        for (qsizetype i = 0; i < held.size(); ++i) {
            EXPECT_EQ(held[i], c.lines[i]);
            for (const char* prefix : {"", "a", "PLAN", "M", "x,"})
                EXPECT_EQ(held.startsWith(i, QLatin1String(prefix)),
                          c.lines[i].startsWith(QLatin1String(prefix)))
                    << i << " " << prefix;
        }
    }
}

TEST_F(TextFileTest, MissingFileCannotBeRead) {
    QStringList lines{"stale"};
    EXPECT_FALSE(readTextLines(path("nothing.txt"), lines, ProjectFileLimit));
    EXPECT_TRUE(lines.isEmpty());
    TextLines held(QByteArray("stale"));
    EXPECT_FALSE(readTextLines(path("nothing.txt"), held, ProjectFileLimit));
    EXPECT_TRUE(held.isEmpty());
}

// Large files read one after another, each from the buffer the one before left behind: every
// one reads as it is, a shorter one with nothing of a longer one behind its end.
TEST_F(TextFileTest, LargeFilesReadInTurnEachReadAsItIs) {
    struct Case {
        const char* name;
        char fill;
        qsizetype lines; // of 1 KB each
    };
    const Case cases[] = {
        {"34 MB", 'a', 34 * 1024},       {"33 MB after it", 'b', 33 * 1024},
        {"a small file", 'c', 3},        {"35 MB, longer than the buffer", 'd', 35 * 1024},
        {"34 MB again", 'e', 34 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray line(1022, c.fill);
        writeBytes(path("large.txt"), (line + "\r\n").repeated(c.lines));
        TextLines held;
        ASSERT_TRUE(readTextLines(path("large.txt"), held, ProjectFileLimit));
        ASSERT_EQ(held.size(), c.lines);
        qsizetype same = 0;
        for (qsizetype i = 0; i < held.size(); ++i)
            same += held.bytesAt(i) == line;
        EXPECT_EQ(same, c.lines);
        EXPECT_EQ(held.at(c.lines - 1), QString::fromLatin1(line));
    }
}

// A reader takes a file up to its bound and refuses one past it unread, naming the file by its
// native path; a file of gigabytes (sparse here: no disk is used) is refused at once.
TEST_F(TextFileTest, AFilePastItsReadersBoundIsRefusedByName) {
    struct Case {
        const char* name;
        qint64 size;
        qint64 limit;
        bool read;
    };
    const Case cases[] = {
        {"empty", 0, 10, true},
        {"at the bound", 10, 10, true},
        {"one byte past it", 11, 10, false},
        {"a list past its bound", ListFileLimit + 1, ListFileLimit, false},
        {"three gigabytes", 3 * 1024 * MegaByte, ProjectFileLimit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path("big.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(file.resize(c.size));
        file.close();
        QByteArray bytes("stale");
        QString tooLarge("stale");
        EXPECT_EQ(readRegularFile(path("big.txt"), bytes, c.limit, &tooLarge), c.read);
        QStringList lines{"stale"};
        QString linesTooLarge;
        EXPECT_EQ(readTextLines(path("big.txt"), lines, c.limit, &linesTooLarge), c.read);
        if (c.read) {
            EXPECT_EQ(bytes, QByteArray(c.size, '\0'));
            EXPECT_TRUE(tooLarge.isEmpty());
            EXPECT_EQ(lines.size(), c.size > 0 ? 1 : 0);
        } else {
            EXPECT_TRUE(bytes.isEmpty());
            EXPECT_TRUE(lines.isEmpty());
            EXPECT_EQ(tooLarge, fileTooLargeMessage(path("big.txt"), c.limit));
            EXPECT_EQ(linesTooLarge, tooLarge);
            EXPECT_TRUE(tooLarge.contains(QDir::toNativeSeparators(path("big.txt"))))
                << tooLarge.toStdString();
            EXPECT_TRUE(tooLarge.contains(QString::number(c.limit / MegaByte) + " MB"))
                << tooLarge.toStdString();
        }
    }
    // A missing file is no file too large.
    QByteArray bytes;
    QString tooLarge("stale");
    EXPECT_FALSE(readRegularFile(path("missing.txt"), bytes, 10, &tooLarge));
    EXPECT_TRUE(tooLarge.isEmpty());
    // The file's own path in the stored form names it the same.
    EXPECT_TRUE(fileTooLargeMessage(storedPath(path("big.txt")), ListFileLimit)
                    .contains(QDir::toNativeSeparators(path("big.txt"))));
    // A name holding a place marker of the message keeps it, and the limit stands where it goes.
    const QString marked = fileTooLargeMessage(path("100%1 %2.txt"), ListFileLimit);
    EXPECT_TRUE(marked.contains(QDir::toNativeSeparators(path("100%1 %2.txt"))))
        << marked.toStdString();
    EXPECT_TRUE(marked.contains("larger than the 4 MB")) << marked.toStdString();
}

TEST_F(TextFileTest, ReadsByStoredPathIgnoringCase) {
    QDir(dir.path()).mkdir("Components");
    writeBytes(path("Components/Components.txt"), "x\r\n");
    QStringList lines;
    ASSERT_TRUE(readTextLines(storedPath(dir.path()) + "\\components\\COMPONENTS.TXT", lines,
                              ProjectFileLimit));
    EXPECT_EQ(lines, QStringList{"x"});
}

TEST_F(TextFileTest, WritesWindows1252WithCrLfAndReadsItBack) {
    const QStringList lines{QString::fromUtf8("Caf\u00E9 \u20AC12"), "", "last"};
    QString error;
    ASSERT_TRUE(writeTextFileAtomically(path("out.txt"), lines, &error)) << error.toStdString();
    EXPECT_EQ(readBytes(path("out.txt")), QByteArray("Caf\xE9 \x80"
                                                     "12\r\n\r\nlast\r\n"));
    QStringList back;
    ASSERT_TRUE(readTextLines(path("out.txt"), back, ProjectFileLimit));
    EXPECT_EQ(back, lines);
    EXPECT_EQ(entries(), QStringList{"out.txt"}) << "no temporary file is left";
}

TEST_F(TextFileTest, ReplacesAnExistingFile) {
    writeBytes(path("out.txt"), "old contents that are longer\r\n");
    ASSERT_TRUE(writeTextFileAtomically(path("out.txt"), {"new"}));
    EXPECT_EQ(readBytes(path("out.txt")), QByteArray("new\r\n"));
    EXPECT_EQ(entries(), QStringList{"out.txt"});
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    const QByteArray old = "old 1\r\nold 2\r\n";
    // Failing at the first byte, in the middle, and one byte short of the end.
    for (qint64 limit : {0, 5, 11}) {
        writeBytes(path("out.txt"), old);
        setWriteFailureAfterBytesForTesting(limit);
        QString error;
        EXPECT_FALSE(writeTextFileAtomically(path("out.txt"), {"new 1", "new 2"}, &error)) << limit;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readBytes(path("out.txt")), old) << limit;
        EXPECT_EQ(entries(), QStringList{"out.txt"}) << limit;
    }
    // Exactly enough room is a success.
    setWriteFailureAfterBytesForTesting(14);
    EXPECT_TRUE(writeTextFileAtomically(path("out.txt"), {"new 1", "new 2"}));
    EXPECT_EQ(readBytes(path("out.txt")), QByteArray("new 1\r\nnew 2\r\n"));
}

TEST_F(TextFileTest, FailedWriteDoesNotCreateAMissingTarget) {
    setWriteFailureAfterBytesForTesting(3);
    EXPECT_FALSE(writeTextFileAtomically(path("new.txt"), {"abcdef"}));
    EXPECT_TRUE(entries().isEmpty());
}

// A folder that takes no new file: the write fails, the old file stays, and the message names the
// file being saved, not the hidden temporary file beside it. Where the folder's permissions do not
// hold (a run with root's rights, as CI's), the writer's seam refuses the file as the folder would.
TEST_F(TextFileTest, UnwritableFolderFailsAndKeepsTheOldFile) {
    writeBytes(path("out.txt"), "old\r\n");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool permissionsIgnored = QFile(path("probe")).open(QIODevice::WriteOnly);
    if (permissionsIgnored) {
        QFile::remove(path("probe"));
        setFolderRefusesNewFilesForTesting(true);
    }
    QString error;
    EXPECT_FALSE(writeTextFileAtomically(path("out.txt"), {"new"}, &error));
    setFolderRefusesNewFilesForTesting(false);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(error.startsWith("Cannot create " + path("out.txt") + ": ")) << error.toStdString();
    EXPECT_FALSE(error.contains(".qv")) << error.toStdString();
    EXPECT_EQ(readBytes(path("out.txt")), QByteArray("old\r\n"));
    EXPECT_EQ(entries(), QStringList{"out.txt"});
}

TEST_F(TextFileTest, MissingFolderOrFolderTargetFails) {
    QString error;
    EXPECT_FALSE(writeTextFileAtomically(path("no such folder/out.txt"), {"x"}, &error));
    EXPECT_FALSE(error.isEmpty());
    QDir(dir.path()).mkdir("sub");
    EXPECT_FALSE(writeTextFileAtomically(path("sub"), {"x"}));
    EXPECT_TRUE(QFileInfo(path("sub")).isDir());
}

TEST_F(TextFileTest, EveryTypedTextIsWrittenAndReadBackTheSame) {
    for (const auto& c : typedCases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.utf8);
        ASSERT_TRUE(writeTextFileAtomically(path("lines.txt"), {"first", text}));
        EXPECT_EQ(readBytes(path("lines.txt")), "first\r\n" + c.written + "\r\n");
        QStringList back;
        ASSERT_TRUE(readTextLines(path("lines.txt"), back, ProjectFileLimit));
        EXPECT_EQ(back, QStringList({"first", text}));
        ASSERT_TRUE(writeTextAtomically(path("text.txt"), text + "\r\n"));
        EXPECT_EQ(readBytes(path("text.txt")), c.written + "\r\n");
    }
}

TEST_F(TextFileTest, AppendKeepsOneCodecForTheWholeFile) {
    const QString cafe = QString::fromUtf8("Caf\u00E9");
    const QString ohm = QString::fromUtf8("10 M\u03A9");
    writeBytes(path("log.txt"), "Caf\xE9\r\n");
    ASSERT_TRUE(appendTextLines(path("log.txt"), {"plain"}, ListFileLimit));
    EXPECT_EQ(readBytes(path("log.txt")), QByteArray("Caf\xE9\r\nplain\r\n"));
    ASSERT_TRUE(appendTextLines(path("log.txt"), {ohm}, ListFileLimit));
    EXPECT_EQ(readBytes(path("log.txt")), QByteArray("Caf\xC3\xA9\r\nplain\r\n10 M\xCE\xA9\r\n"));
    // A UTF-8 file stays UTF-8 when a line that fits the code page is added.
    ASSERT_TRUE(appendTextLines(path("log.txt"), {cafe}, ListFileLimit));
    QStringList back;
    ASSERT_TRUE(readTextLines(path("log.txt"), back, ProjectFileLimit));
    EXPECT_EQ(back, QStringList({cafe, "plain", ohm, cafe}));
    EXPECT_TRUE(readBytes(path("log.txt")).endsWith("Caf\xC3\xA9\r\n"));
    // A failed append leaves the file as it was.
    const QByteArray before = readBytes(path("log.txt"));
    setWriteFailureAfterBytesForTesting(4);
    EXPECT_FALSE(appendTextLines(path("log.txt"), {"more"}, ListFileLimit));
    EXPECT_EQ(readBytes(path("log.txt")), before);
    EXPECT_EQ(entries(), QStringList{"log.txt"});
}

TEST_F(TextFileTest, AppendAddsLinesAndCreatesTheFile) {
    ASSERT_TRUE(appendTextLines(path("log.txt"), {"one"}, ListFileLimit));
    ASSERT_TRUE(appendTextLines(path("log.txt"), {QString::fromUtf8("two \u20AC"), "three"},
                                ListFileLimit));
    EXPECT_EQ(readBytes(path("log.txt")), QByteArray("one\r\ntwo \x80\r\nthree\r\n"));
    EXPECT_FALSE(appendTextLines(path("no such folder/log.txt"), {"x"}, ListFileLimit));
}

} // namespace
