// The settings file: reading with the profile functions' rules, writing in place or appended while
// the file's order and comments stay, and a write that fails leaving the file as it was.
#include "platform/profile/ini_file.h"

#include "common/text_file.h"
#include "support/program_folder_fixture.h"

#include <QDir>
#include <QFileInfo>

// Checks how IniFile reads and writes a settings file, mostly by comparing the whole file byte for
// byte. A test puts text in place with writeFile, acts through an IniFile on the same name, and
// looks at the result with readFile or a second IniFile. Reads take a default that comes back when
// there is no usable value, so a default is picked to differ from the expected value where that
// matters. Writes go out at once unless holdWrites comes first; then commit sends them together.
// The simulated disk failure is set outside the objects, so a test has to switch it off again.
class IniFileTest : public ProgramFolderFixture {
protected:
    // Holds what a write must keep or cope with: comments, a blank line between sections, and a
    // value with blanks and quotes around it. It ends inside [TabGrid], so key lines added to its
    // end extend that section.
    const QByteArray sample = "; written by hand\r\n"
                              "[Folders]\r\n"
                              "ProjectFiles=Projects\\\r\n"
                              "; the quotes folder\r\n"
                              "QuoteFiles = \"Quotes\\\" \r\n"
                              "\r\n"
                              "[TabGrid]\r\n"
                              "Visible=1\r\n";
    QString file() const { return QStringLiteral("Quorvantide.ini"); }
};

TEST_F(IniFileTest, ReadsTrimmedUnquotedValuesWithoutRegardToCase) {
    // The added keys land in [TabGrid]. A pair of quotes around the whole trimmed value is
    // dropped; a lone quote, or quotes further in, stay part of the value.
    writeFile(file(), sample + "Name=  \"x\" \r\nOpen=\"half\r\nInner=a\"b\"c\r\n;Size=4\r\n");
    const IniFile ini(file());
    EXPECT_EQ(ini.ReadString("folders", "PROJECTFILES", "-"), QStringLiteral("Projects\\"));
    EXPECT_EQ(ini.ReadString("Folders", "QuoteFiles", "-"), QStringLiteral("Quotes\\"));
    EXPECT_EQ(ini.ReadString("tabgrid", "name", "-"), QStringLiteral("x"));
    EXPECT_EQ(ini.ReadString("TabGrid", "Open", "-"), QStringLiteral("\"half"));
    EXPECT_EQ(ini.ReadString("TabGrid", "Inner", "-"), QStringLiteral("a\"b\"c"));
    EXPECT_EQ(ini.ReadString("TabGrid", "Size", "-"), QStringLiteral("-")); // a comment
    // A key counts in its own section alone: ProjectFiles exists, but under [Folders].
    EXPECT_EQ(ini.ReadString("TabGrid", "ProjectFiles", "-"), QStringLiteral("-"));
    EXPECT_EQ(ini.ReadString("Nowhere", "Visible", "def"), QStringLiteral("def"));
}

TEST_F(IniFileTest, MissingFileReadsDefaults) {
    const IniFile ini(QStringLiteral("Missing.ini"));
    EXPECT_EQ(ini.ReadString("A", "B", "def"), QStringLiteral("def"));
    EXPECT_EQ(ini.ReadInteger("A", "B", 16), 16);
    EXPECT_TRUE(ini.ReadBool("A", "B", true));
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_TRUE(ini.ReadSection("A").isEmpty());
}

// The whole trimmed value has to be one decimal number within 32 bits, with an optional sign
// touching the digits. Anything else gives the default, not the part that would parse: 1x reads as
// 99 here, not as 1.
TEST_F(IniFileTest, ReadsIntegersOnlyFromWholeNumbers) {
    const struct {
        const char* name;
        const char* value;
        int expected;
    } cases[] = {
        {"digits", "12", 12},
        {"negative", "-3", -3},
        {"plus sign", "+4", 4},
        {"trailing letter", "1x", 99},
        {"empty", "", 99},
        {"blanks around", " 7 ", 7},
        {"leading letter", "x1", 99},
        {"fraction", "1.5", 99},
        {"blank after the sign", "- 3", 99},
        {"quoted", "\"8\"", 8},
        {"hexadecimal", "0x10", 99},
        {"leading zeros", "007", 7},
        {"system colour as a negative number", "-16777194", -16777194},
        {"beyond 32 bits", "99999999999", 99},
    };
    QByteArray text = "[N]\r\n";
    // Keys are numbered by row, K0=12, K1=-3 and so on, so the loop below can find each value
    // again from its index.
    for (size_t i = 0; i < std::size(cases); ++i)
        text += "K" + QByteArray::number(qulonglong(i)) + "=" + cases[i].value + "\r\n";
    writeFile(file(), text);
    const IniFile ini(file());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(ini.ReadInteger("N", "K" + QString::number(i), 99), cases[i].expected)
            << "value \"" << cases[i].value << "\"";
    }
}

// Word is read with both defaults, to show that yes counts as no value and not as false. The other
// reads use a default opposite to the expected result, so it cannot pass for the value found.
TEST_F(IniFileTest, ReadsBooleansAsAnyNonZeroWholeNumber) {
    writeFile(file(), "[B]\r\nOne=1\r\nZero=0\r\nTwo=2\r\nWord=yes\r\n");
    const IniFile ini(file());
    EXPECT_TRUE(ini.ReadBool("B", "One", false));
    EXPECT_FALSE(ini.ReadBool("B", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("B", "Two", false));
    EXPECT_FALSE(ini.ReadBool("B", "Word", false));
    EXPECT_TRUE(ini.ReadBool("B", "Word", true));
}

TEST_F(IniFileTest, ListsSectionKeysInFileOrder) {
    writeFile(file(), sample);
    const IniFile ini(file());
    // Keys come back in the file's own spelling, whatever the case of the section asked for, and
    // the comment between them is not listed.
    EXPECT_EQ(ini.ReadSection("FOLDERS"),
              QStringList({QStringLiteral("ProjectFiles"), QStringLiteral("QuoteFiles")}));
    EXPECT_TRUE(ini.SectionExists("tabgrid"));
    // The start of a section's name is not a match for it.
    EXPECT_FALSE(ini.SectionExists("Tab"));
}

TEST_F(IniFileTest, ReplacesAKeyInPlaceKeepingEverythingElse) {
    writeFile(file(), sample);
    IniFile ini(file());
    // The key's line is rebuilt: it keeps the file's spelling of QuoteFiles, not the caller's, and
    // loses the old blanks and quotes.
    ASSERT_TRUE(ini.WriteString("folders", "QUOTEFILES", "Q2\\"));
    EXPECT_EQ(readFile(file()), QByteArray("; written by hand\r\n"
                                           "[Folders]\r\n"
                                           "ProjectFiles=Projects\\\r\n"
                                           "; the quotes folder\r\n"
                                           "QuoteFiles=Q2\\\r\n"
                                           "\r\n"
                                           "[TabGrid]\r\n"
                                           "Visible=1\r\n"));
    EXPECT_EQ(ini.ReadString("Folders", "QuoteFiles", "-"), QStringLiteral("Q2\\"));
    EXPECT_TRUE(ini.error().isEmpty());
}

TEST_F(IniFileTest, AppendsANewKeyAfterTheSectionsLastKey) {
    writeFile(file(), sample);
    IniFile ini(file());
    // Goes in before the blank line, which therefore still separates the two sections.
    ASSERT_TRUE(ini.WriteString("Folders", "TabImageFiles", "TabImages\\"));
    ASSERT_TRUE(ini.WriteInteger("TabGrid", "Size", 16));
    EXPECT_EQ(readFile(file()), QByteArray("; written by hand\r\n"
                                           "[Folders]\r\n"
                                           "ProjectFiles=Projects\\\r\n"
                                           "; the quotes folder\r\n"
                                           "QuoteFiles = \"Quotes\\\" \r\n"
                                           "TabImageFiles=TabImages\\\r\n"
                                           "\r\n"
                                           "[TabGrid]\r\n"
                                           "Visible=1\r\n"
                                           "Size=16\r\n"));
}

TEST_F(IniFileTest, AppendsANewSectionAtTheEnd) {
    writeFile(file(), sample);
    IniFile ini(file());
    ASSERT_TRUE(ini.WriteBool("Settings", "ComponentHints", true));
    // The write before made [Settings]; this one has to find it and add below, not start a second
    // section of that name.
    ASSERT_TRUE(ini.WriteBool("Settings", "SupressPricing", false));
    EXPECT_EQ(readFile(file()), sample + "[Settings]\r\nComponentHints=1\r\nSupressPricing=0\r\n");
}

TEST_F(IniFileTest, AKeyInAnEmptySectionGoesAfterItsHeaderAndComments) {
    writeFile(file(), "[A]\r\n; nothing yet\r\n\r\n[B]\r\nK=1\r\n");
    IniFile ini(file());
    // With no key to follow, the place is after the section's last line that is not blank: below
    // the comment, above the gap before [B].
    ASSERT_TRUE(ini.WriteString("a", "New", "v"));
    EXPECT_EQ(readFile(file()), QByteArray("[A]\r\n; nothing yet\r\nNew=v\r\n\r\n[B]\r\nK=1\r\n"));
}

TEST_F(IniFileTest, CreatesAMissingFileAndWritesWindows1252) {
    IniFile ini(QStringLiteral("New.ini"));
    // In Windows-1252 U+00E9 is byte E9 and the euro sign U+20AC is byte 80. The euro tells this
    // encoding from Latin-1, which does not have it.
    ASSERT_TRUE(ini.WriteString("Company", "Name", QStringLiteral("Caf\u00e9 \u20ac")));
    EXPECT_EQ(readFile("New.ini"), QByteArray("[Company]\r\nName=Caf\xe9 \x80\r\n"));
    EXPECT_EQ(IniFile("New.ini").ReadString("company", "name", "-"),
              QStringLiteral("Caf\u00e9 \u20ac"));
}

TEST_F(IniFileTest, AcceptsLfLineEndsAndAMissingFinalLineEnd) {
    writeFile(file(), "[A]\nK=1\nL=2");
    IniFile ini(file());
    EXPECT_EQ(ini.ReadInteger("A", "L", 0), 2);
    // A write puts out the whole file, so the untouched lines also change to CR LF and the last
    // one gains its line end.
    ASSERT_TRUE(ini.WriteString("A", "K", "3"));
    EXPECT_EQ(readFile(file()), QByteArray("[A]\r\nK=3\r\nL=2\r\n"));
}

TEST_F(IniFileTest, SeesChangesMadeByAnotherWriter) {
    writeFile(file(), "[A]\r\nK=1\r\n");
    IniFile reader(file());
    EXPECT_EQ(reader.ReadInteger("A", "K", 0), 1);
    IniFile writer(file());
    ASSERT_TRUE(writer.WriteInteger("A", "K", 2));
    // The reader has already read 1, so it must notice the change and not answer from what it read
    // before.
    EXPECT_EQ(reader.ReadInteger("A", "K", 0), 2);
    // Going from K=2 to K=3 leaves the file at 10 bytes, so comparing sizes alone would miss it.
    writeFile(file(), "[A]\r\nK=3\r\n"); // same size, rewritten in place
    EXPECT_EQ(reader.ReadInteger("A", "K", 0), 3);
    // The write has to start from the file's present K=3; building on the older 2 would undo the
    // other writer's change.
    ASSERT_TRUE(reader.WriteInteger("A", "L", 4));
    EXPECT_EQ(readFile(file()), QByteArray("[A]\r\nK=3\r\nL=4\r\n"));
}

TEST_F(IniFileTest, AFailedWriteReportsAndLeavesTheFileAsItWas) {
    // Root may write anywhere, so the failures are a missing folder, a folder in the file's place
    // and a disk that fills up.
    IniFile missingFolder(QStringLiteral("NoSuchFolder\\Quorvantide.ini"));
    EXPECT_FALSE(missingFolder.WriteString("A", "K", "1"));
    EXPECT_EQ(missingFolder.error(),
              QStringLiteral("Unable to write to NoSuchFolder\\Quorvantide.ini"));
    // The failed write must not create the folder on its way.
    EXPECT_FALSE(QDir(QStringLiteral("NoSuchFolder")).exists());

    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Folder.ini")));
    IniFile folderInstead(QStringLiteral("Folder.ini"));
    EXPECT_FALSE(folderInstead.WriteString("A", "K", "1"));
    EXPECT_EQ(folderInstead.error(), QStringLiteral("Unable to write to Folder.ini"));
    EXPECT_TRUE(QFileInfo(QStringLiteral("Folder.ini")).isDir());

    writeFile(file(), sample);
    IniFile full(file());
    // Writing now fails after 10 bytes, less than the sample's length. The result is kept and the
    // failure switched off with -1 before the checks, so it cannot spill over into later writes.
    setWriteFailureAfterBytesForTesting(10);
    const bool written = full.WriteString("Folders", "ProjectFiles", "Elsewhere\\");
    setWriteFailureAfterBytesForTesting(-1);
    EXPECT_FALSE(written);
    EXPECT_EQ(full.error(), QStringLiteral("Unable to write to Quorvantide.ini"));
    EXPECT_TRUE(full.errorReason().endsWith("no space left on device"))
        << full.errorReason().toStdString();
    // Each object keeps its own reason: this one is unchanged by the later failure of another.
    EXPECT_TRUE(folderInstead.errorReason().endsWith("is a folder"))
        << folderInstead.errorReason().toStdString();
    EXPECT_EQ(readFile(file()), sample);
    // The refused value must not linger in the object, which answers with what the file holds.
    EXPECT_EQ(full.ReadString("Folders", "ProjectFiles", "-"), QStringLiteral("Projects\\"));
    // The same write succeeds once the failure is off, and success clears both the error and its
    // reason.
    ASSERT_TRUE(full.WriteString("Folders", "ProjectFiles", "Elsewhere\\"));
    EXPECT_TRUE(full.error().isEmpty());
    EXPECT_TRUE(full.errorReason().isEmpty());
}

// Keys go to S0 to S6 in turn, so once these exist, a write to one before S6 inserts in the middle
// of the file. Reading back uses a fresh object and a different letter case.
TEST_F(IniFileTest, ManyKeysWrittenOneByOneAllReadBack) {
    IniFile ini(file());
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(ini.WriteInteger("S" + QString::number(i % 7), "Key" + QString::number(i), i));
    const IniFile again(file());
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(again.ReadInteger("s" + QString::number(i % 7), "KEY" + QString::number(i), -1),
                  i);
    // S0 takes 0, 7, 14 and so on up to 294, which is 294 / 7 + 1 = 43 keys.
    EXPECT_EQ(again.ReadSection("S0").size(), 43);
}

TEST_F(IniFileTest, HeldWritesGoToTheFileOnceWholeWithTheSamePlacing) {
    writeFile(file(), sample);
    IniFile ini(file());
    // From here a true result from a write says that the value was taken, not that it is in the
    // file.
    ini.holdWrites();
    ASSERT_TRUE(ini.WriteString("Folders", "TabImageFiles", "TabImages\\"));
    ASSERT_TRUE(ini.WriteInteger("TabGrid", "Size", 16));
    ASSERT_TRUE(ini.WriteString("folders", "QUOTEFILES", "Q2\\"));
    EXPECT_EQ(ini.ReadInteger("TabGrid", "Size", -1), 16) << "held values read back at once";
    EXPECT_EQ(readFile(file()), sample) << "nothing reaches the file before the commit";
    ASSERT_TRUE(ini.commit());
    EXPECT_EQ(readFile(file()), QByteArray("; written by hand\r\n"
                                           "[Folders]\r\n"
                                           "ProjectFiles=Projects\\\r\n"
                                           "; the quotes folder\r\n"
                                           "QuoteFiles=Q2\\\r\n"
                                           "TabImageFiles=TabImages\\\r\n"
                                           "\r\n"
                                           "[TabGrid]\r\n"
                                           "Visible=1\r\n"
                                           "Size=16\r\n"));
}

TEST_F(IniFileTest, AFailedCommitLeavesTheFileAndReadsItAgain) {
    writeFile(file(), sample);
    IniFile ini(file());
    ini.holdWrites();
    ASSERT_TRUE(ini.WriteString("Folders", "ProjectFiles", "Elsewhere\\"));
    setWriteFailureAfterBytesForTesting(10);
    const bool committed = ini.commit();
    setWriteFailureAfterBytesForTesting(-1);
    EXPECT_FALSE(committed);
    EXPECT_EQ(ini.error(), QStringLiteral("Unable to write to Quorvantide.ini"));
    EXPECT_EQ(readFile(file()), sample);
    EXPECT_EQ(ini.ReadString("Folders", "ProjectFiles", "-"), QStringLiteral("Projects\\"));
}

// A settings file past the size settings take is not read, and never written over with the few
// keys written since: the write fails with the reason, and the file stays as it was.
TEST_F(IniFileTest, AFileTooLargeIsNeitherReadNorWrittenOver) {
    writeFile(file(), sample);
    {
        // The inner block closes the file before IniFile uses it. ReadWrite keeps the sample at
        // the start, and resize makes the file one byte longer than the limit.
        QFile big(pathOf(file()));
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        ASSERT_TRUE(big.resize(ListFileLimit + 1));
    }
    IniFile ini(file());
    // The key stands in the first lines, yet the default comes back: the file is not read even in
    // part.
    EXPECT_EQ(ini.ReadString("Folders", "ProjectFiles", "-"), QStringLiteral("-"));
    EXPECT_FALSE(ini.WriteString("Folders", "ProjectFiles", "Other\\"));
    EXPECT_EQ(ini.error(), "Unable to write to " + file());
    EXPECT_EQ(ini.errorReason(), fileTooLargeMessage(file(), ListFileLimit));
    ini.holdWrites();
    // A held write is accepted because it does not touch the file yet; the refusal shows at the
    // commit.
    EXPECT_TRUE(ini.WriteString("Folders", "QuoteFiles", "Q\\"));
    EXPECT_FALSE(ini.commit());
    EXPECT_EQ(QFileInfo(pathOf(file())).size(), ListFileLimit + 1);
    EXPECT_TRUE(readFile(file()).startsWith(sample));
}
