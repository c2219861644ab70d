#include "common/paths.h"
#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { setWriteFailureAfterBytesForTesting(-1); }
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("in.txt"), c.bytes);
        QStringList lines{"stale"};
        ASSERT_TRUE(readTextLines(path("in.txt"), lines));
        EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
    }
}

TEST_F(TextFileTest, MissingFileCannotBeRead) {
    QStringList lines{"stale"};
    EXPECT_FALSE(readTextLines(path("nothing.txt"), lines));
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(TextFileTest, ReadsByStoredPathIgnoringCase) {
    QDir(dir.path()).mkdir("Components");
    writeBytes(path("Components/Components.txt"), "x\r\n");
    QStringList lines;
    ASSERT_TRUE(readTextLines(storedPath(dir.path()) + "\\components\\COMPONENTS.TXT", lines));
    EXPECT_EQ(lines, QStringList{"x"});
}

TEST_F(TextFileTest, WritesWindows1252WithCrLfAndReadsItBack) {
    const QStringList lines{QString::fromUtf8("Caf\u00E9 \u20AC12"), "", "last"};
    QString error;
    ASSERT_TRUE(writeTextFileAtomically(path("out.txt"), lines, &error)) << error.toStdString();
    EXPECT_EQ(readBytes(path("out.txt")), QByteArray("Caf\xE9 \x80"
                                                     "12\r\n\r\nlast\r\n"));
    QStringList back;
    ASSERT_TRUE(readTextLines(path("out.txt"), back));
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

TEST_F(TextFileTest, UnwritableFolderFailsAndKeepsTheOldFile) {
    writeBytes(path("out.txt"), "old\r\n");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool stillWritable = QFile(path("probe")).open(QIODevice::WriteOnly);
    if (stillWritable) {
        QFile::remove(path("probe"));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    QString error;
    EXPECT_FALSE(writeTextFileAtomically(path("out.txt"), {"new"}, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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

TEST_F(TextFileTest, AppendAddsLinesAndCreatesTheFile) {
    ASSERT_TRUE(appendTextLines(path("log.txt"), {"one"}));
    ASSERT_TRUE(appendTextLines(path("log.txt"), {QString::fromUtf8("two \u20AC"), "three"}));
    EXPECT_EQ(readBytes(path("log.txt")), QByteArray("one\r\ntwo \x80\r\nthree\r\n"));
    EXPECT_FALSE(appendTextLines(path("no such folder/log.txt"), {"x"}));
}

} // namespace
