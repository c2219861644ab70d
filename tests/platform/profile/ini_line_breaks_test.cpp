// Line breaks inside sections, keys and values never change the settings file's structure.
#include "platform/profile/ini_file.h"

#include "support/program_folder_fixture.h"

#include <QFile>

namespace {

// Writes names and values that contain line breaks through IniFile and compares the file byte for
// byte. A break that got through would turn the rest of the text into lines of their own, such as
// a new section.
class IniLineBreakTest : public ProgramFolderFixture {};

TEST_F(IniLineBreakTest, LineBreaksBecomeBlanksAndInjectNothing) {
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        QByteArray written;
    };
    // Each CR and each LF becomes one blank, so a CR LF pair leaves two, as between Jobs and
    // [Evil].
    const Case cases[] = {
        {"value that would start a section", "Folders", "ProjectFiles", "Jobs\r\n[Evil]\r\nRun=1\\",
         "[Folders]\r\nProjectFiles=Jobs  [Evil]  Run=1\\\r\n"},
        {"line breaks in the key and the value", "Folders", "Quote\nFiles", "Q\rX",
         "[Folders]\r\nQuote Files=Q X\r\n"},
        {"line break in the section", "Fol\r\nders", "K", "v\n", "[Fol  ders]\r\nK=v \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QStringLiteral("Quorvantide.ini");
        // Each case needs to start without a file, or the sections of the case before would spoil
        // the exact comparison.
        QFile::remove(pathOf(file));
        IniFile ini(file);
        ASSERT_TRUE(ini.WriteString(c.section, c.key, c.value)) << c.key;
        EXPECT_EQ(readFile(file), c.written) << c.key;
        IniFile again(file);
        EXPECT_FALSE(again.SectionExists("Evil"));
        // The same name reads back what was kept of the value.
        EXPECT_EQ(again.ReadString(c.section, c.key, "-"),
                  QString::fromLatin1(c.value).replace('\r', ' ').replace('\n', ' ').trimmed())
            << c.key;
    }
}

} // namespace
