// Starting programs without a shell, the trash, web addresses and the desktop shortcut.
#include "platform/system/system_services.h"

#include "common/paths.h"
#include "support/program_folder_fixture.h"
#include "support/scoped_env.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <optional>

// Exercises the calls that reach outside the program and checks what they leave behind: files made
// by real commands, entries in a trash folder, the text handed to an opener, and the messages
// shown. Most tests work in the folder of ProgramFolderFixture, which is also the working folder,
// and replace environment variables through ScopedEnv where the result depends on them. An
// expected message has to be registered before the call that shows it. Openers finish later,
// through the event loop, so those tests wait before they look. Functions that only read or build
// text, such as splitCommandLine, are compared with expected results directly.
TEST(SplitCommandLineTest, QuotesGroupWordsAndBlanksSeparateThem) {
    // Quotes group but do not end a word, so a"b c"d is the single word ab cd. An empty pair of
    // quotes gives an empty word, while blanks alone give none. Backslashes in the paths are kept
    // as they are.
    const struct {
        const char* name;
        const char* cmd;
        QStringList words;
    } cases[] = {
        {"plain words", "prog a b", {"prog", "a", "b"}},
        {"quoted words with blanks",
         "\"C:\\Program Files\\Edit\" \"my plan.png\" -x",
         {"C:\\Program Files\\Edit", "my plan.png", "-x"}},
        {"blanks and tabs around", "  a \t  b  ", {"a", "b"}},
        {"empty quoted word", "a \"\" b", {"a", "", "b"}},
        {"quotes inside a word", "a\"b c\"d", {"ab cd"}},
        {"quote left open", "\"open ended", {"open ended"}},
        {"shell characters kept as text", "KRX\\KRX x;y $HOME", {"KRX\\KRX", "x;y", "$HOME"}},
        {"empty line", "", {}},
        {"blank line", "   ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitCommandLine(QString::fromUtf8(c.cmd)), c.words) << c.cmd;
    }
}

class ExecuteNewProcessTest : public ProgramFolderFixture {};

TEST_F(ExecuteNewProcessTest, AMissingProgramShowsTheMessageAndDoesNotWait) {
    const QString cmd = QStringLiteral("\"No Such Program\\qv-missing\" --flag");
    // Shown with the program's path in native form.
    const QString shown =
        QStringLiteral("Unable to start the program command: \n\n") + shownText(cmd);
    // The message is expected twice, once for each call below: a failed start is told whether or
    // not the caller waits.
    dialogs().expectMessageText(mbOK, shown).expectMessageText(mbOK, shown);
    ExecuteNewProcess(cmd, true);
    ExecuteNewProcess(cmd, false);
    // Stops here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(dialogs().shown().size(), 2);
    EXPECT_EQ(dialogs().shown()[0].kind, MsgKind::Error);
    EXPECT_EQ(dialogs().shown()[0].buttons, mbOK);
}

TEST_F(ExecuteNewProcessTest, AnEmptyCommandShowsTheMessage) {
    // With no command to name, the message ends after its two line ends.
    dialogs().expectMessageText(mbOK, QStringLiteral("Unable to start the program command: \n\n"));
    ExecuteNewProcess(QString(), true);
}

TEST_F(ExecuteNewProcessTest, WaitsForTheProgramAndPassesQuotedWordsUnchanged) {
    writeFile(QStringLiteral("Sub\\a b.txt"), "plan");
    // Waiting is what allows the copy to be read on the next line. The command uses backslashes,
    // yet cp finds the files, so the words reach it as native paths with their blanks intact.
    ExecuteNewProcess(QStringLiteral("cp \"Sub\\a b.txt\" \"Sub\\c d.txt\""), true);
    EXPECT_EQ(readFile(QStringLiteral("Sub\\c d.txt")), QByteArray("plan"));
}

TEST_F(ExecuteNewProcessTest, NoShellInterpretsTheCommand) {
    // The four words after touch must become four file names. A shell would expand $HOME, run z as
    // a command and send output to a file w, and a lost pair of quotes would let y be made.
    ExecuteNewProcess(QStringLiteral("touch \"x;touch y\" $HOME `z` >w"), true);
    EXPECT_TRUE(exists(QStringLiteral("x;touch y")));
    EXPECT_TRUE(exists(QStringLiteral("$HOME")));
    EXPECT_TRUE(exists(QStringLiteral("`z`")));
    EXPECT_TRUE(exists(QStringLiteral(">w")));
    EXPECT_FALSE(exists(QStringLiteral("y")));
    EXPECT_FALSE(exists(QStringLiteral("w")));
}

TEST_F(ExecuteNewProcessTest, AProgramThatStartsAndFailsShowsNothing) {
    // The program false starts normally and ends with a failure code. Only a program that cannot
    // start is reported, so neither the waiting call nor the other one shows a message.
    ExecuteNewProcess(QStringLiteral("false"), true);
    ExecuteNewProcess(QStringLiteral("true"), false);
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

class RecycleFileTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        // The base class goes first, because pathOf needs the folder it sets up.
        ProgramFolderFixture::SetUp();
        // A private home and data folder, so the trash is the test's own.
        home_.emplace("HOME", pathOf(QStringLiteral("home")));
        data_.emplace("XDG_DATA_HOME", pathOf(QStringLiteral("home/.local/share")));
        // The data folder exists before each test; the test for a missing one removes it again.
        QDir().mkpath(pathOf(QStringLiteral("home/.local/share")));
    }
    void TearDown() override {
        // The overrides end in the reverse order of their making, before the base class takes down
        // its folder.
        data_.reset();
        home_.reset();
        ProgramFolderFixture::TearDown();
    }
    // Optional, because the paths they hold are known only once SetUp runs, and so that a test can
    // replace or end one early.
    std::optional<ScopedEnv> home_, data_;
};

TEST_F(RecycleFileTest, AFolderOrAMissingFileGivesFalseAndStays) {
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Projects")));
    // A folder is refused with and without the closing backslash.
    EXPECT_FALSE(RecycleFile(QStringLiteral("Projects")));
    EXPECT_FALSE(RecycleFile(QStringLiteral("Projects\\")));
    EXPECT_TRUE(QFileInfo(QStringLiteral("Projects")).isDir());
    EXPECT_FALSE(RecycleFile(QStringLiteral("Projects\\missing.txt")));
    EXPECT_FALSE(RecycleFile(QString()));
    // A trash folder that is missing or empty passes; it fails only if something was put into it.
    EXPECT_FALSE(QDir(pathOf(QStringLiteral("home/.local/share/Trash/files"))).exists() &&
                 !QDir(pathOf(QStringLiteral("home/.local/share/Trash/files"))).isEmpty());
}

TEST_F(RecycleFileTest, AFileMovesToTheTrashWithItsOrigin) {
    writeFile(QStringLiteral("Projects\\Old Job.txt"), "old");
    writeFile(QStringLiteral("Projects\\Sub\\Old Job.txt"), "older");
    // The order decides the names in the trash: the first file takes Old Job.txt and the second
    // Old Job.2.txt, with the number before the extension.
    EXPECT_TRUE(RecycleFile(QStringLiteral("Projects\\Old Job.txt")));
    EXPECT_TRUE(RecycleFile(QStringLiteral("Projects\\Sub\\Old Job.txt")));
    EXPECT_FALSE(exists(QStringLiteral("Projects\\Old Job.txt")));
    const QString trash = QStringLiteral("home/.local/share/Trash/");
    // The second file of the same name takes a free one; each keeps where it came from.
    const struct {
        const char* trashed;
        const char* bytes;
        const char* origin;
    } cases[] = {{"Old Job.txt", "old", "Projects/Old%20Job.txt"},
                 {"Old Job.2.txt", "older", "Projects/Sub/Old%20Job.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trashed);
        EXPECT_EQ(readFile(trash + "files/" + c.trashed), QByteArray(c.bytes));
        const QString info =
            QString::fromUtf8(readFile(trash + "info/" + c.trashed + ".trashinfo"));
        // The origin is an absolute path in percent encoding, so a blank becomes %20. The folder
        // is encoded the same way here, with the slashes left as they are.
        const QString origin = QString::fromUtf8(QUrl::toPercentEncoding(folder(), "/")) + "/" +
                               QString::fromLatin1(c.origin);
        EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + origin + "\nDeletionDate="))
            << info.toStdString();
        // The date and time carry no zone and no fraction of a second, and a line end closes the
        // entry.
        EXPECT_TRUE(
            QRegularExpression("\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$")
                .match(info)
                .hasMatch())
            << info.toStdString();
    }
}

// Without ~/.local/share the home trash is made there (private), never in the working folder.
TEST_F(RecycleFileTest, AMissingDataFolderIsMadeForTheTrash) {
    // Replaces the override from SetUp: with nullopt the variable is unset, so the place must be
    // worked out from HOME.
    data_.emplace("XDG_DATA_HOME", std::nullopt);
    // Takes away .local together with the share folder that SetUp made in it.
    ASSERT_TRUE(QDir(pathOf(QStringLiteral("home/.local"))).removeRecursively());
    writeFile(QStringLiteral("Job.txt"), "job");
    EXPECT_TRUE(RecycleFile(QStringLiteral("Job.txt")));
    EXPECT_EQ(readFile(QStringLiteral("home/.local/share/Trash/files/Job.txt")), "job");
    EXPECT_TRUE(exists(QStringLiteral("home/.local/share/Trash/info/Job.txt.trashinfo")));
    // Qt holds the group's permissions in 0x0070 and those of others in 0x0007, so this mask is
    // hexadecimal, unlike the octal 077 of the shell. Zero means that only the owner has access.
    EXPECT_EQ(QFile::permissions(pathOf(QStringLiteral("home/.local/share/Trash"))) & 0x0077, 0);
    EXPECT_FALSE(exists(QStringLiteral("files")));
    EXPECT_FALSE(exists(QStringLiteral("info")));
}

// A trash that cannot be made is told as a failure, and the file stays where it was.
TEST_F(RecycleFileTest, ATrashThatCannotBeMadeLeavesTheFile) {
    // A plain file cannot hold a folder, so blocker/share in the first case can never be made.
    writeFile(QStringLiteral("blocker"), "a file where a folder would be");
    writeFile(QStringLiteral("Job.txt"), "job");
    // A relative HOME counts as no home: following it would put the trash below the working
    // folder.
    const struct {
        const char* name;
        std::optional<QString> home, data;
    } cases[] = {
        {"data folder below a file", pathOf(QStringLiteral("home")), pathOf("blocker/share")},
        {"no home and no data folder", std::nullopt, std::nullopt},
        {"relative home", QStringLiteral("home"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These lie over the overrides from SetUp and end with each pass of the loop, so no case
        // sees the values of the one before.
        ScopedEnv home("HOME", c.home), data("XDG_DATA_HOME", c.data);
        EXPECT_FALSE(RecycleFile(QStringLiteral("Job.txt")));
        EXPECT_EQ(readFile(QStringLiteral("Job.txt")), "job");
        EXPECT_FALSE(exists(QStringLiteral("files")));
        EXPECT_FALSE(exists(QStringLiteral("info")));
        // In the first case HOME is usable and its share folder exists, but the trash must not
        // fall back to it when XDG_DATA_HOME names a place that fails.
        EXPECT_FALSE(exists(QStringLiteral("home/.local/share/Trash")));
    }
}

TEST_F(RecycleFileTest, ALongPathIsRecycledWhole) {
    QString name = QStringLiteral("Projects\\");
    for (int i = 0; i < 6; ++i)
        name += QString(40, QLatin1Char('a' + i)) + QLatin1Char('\\');
    name += QString(60, QLatin1Char('z')) + QStringLiteral(".txt");
    // Guards the test itself: with a shorter path it would prove nothing about length.
    ASSERT_GT(QFileInfo(nativePath(name)).absoluteFilePath().size(), 300);
    writeFile(name, "deep");
    EXPECT_TRUE(RecycleFile(name));
    EXPECT_FALSE(exists(name));
}

// The desktop's opener is xdg-open; the tests put their own on the path.
class OpenDocumentTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // The test's own bin comes first, so its xdg-open is found ahead of an installed one.
        path_.emplace("PATH", pathOf(QStringLiteral("bin")) + ":/usr/bin:/bin");
        QDir().mkpath(pathOf(QStringLiteral("bin")));
    }
    void TearDown() override {
        path_.reset();
        ProgramFolderFixture::TearDown();
    }
    // An opener that writes what it was given to opened.txt and ends with code.
    void useOpener(int code) {
        // printf '%s' adds no line end, so the file can be compared byte for byte with the
        // argument. The path stands in single quotes because it may hold blanks.
        writeFile(QStringLiteral("bin/xdg-open"),
                  QStringLiteral("#!/bin/sh\nprintf '%s' \"$*\" > '%1'\nexit %2\n")
                      .arg(pathOf(QStringLiteral("opened.txt")))
                      .arg(code)
                      .toUtf8());
        // Without the execute permission the script could not be started as a program.
        QFile::setPermissions(pathOf(QStringLiteral("bin/xdg-open")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    std::optional<ScopedEnv> path_;
};

TEST_F(OpenDocumentTest, TheOpenerGetsTheAbsolutePathAndSaysNothingWhenItOpens) {
    useOpener(0);
    writeFile(QStringLiteral("Quotes\\Job 1.PDF"), "%PDF");
    // True says that the file was handed over, not that it was opened; a failure of the opener
    // comes later as a message.
    EXPECT_TRUE(openDocument(QStringLiteral("Quotes\\Job 1.PDF"), WhenUnopened::SayWhereWritten));
    ASSERT_TRUE(waitFor([&] { return exists(QStringLiteral("opened.txt")); }, 10000));
    // The opener's end is taken from the event loop: give it time to say something if it would.
    waitFor([] { return false; }, 300);
    // The relative name with a backslash arrives as an absolute path with slashes, its blank
    // unescaped.
    EXPECT_EQ(readFile(QStringLiteral("opened.txt")), pathOf(QStringLiteral("Quotes/Job 1.PDF")));
    EXPECT_TRUE(dialogs().shown().isEmpty());
    // A missing file is refused in the return value itself, with no opener to wait for.
    EXPECT_FALSE(openDocument(QStringLiteral("Quotes\\Missing.PDF")));
}

TEST_F(OpenDocumentTest, WhenTheDesktopCannotOpenItSaysWhereTheFileWasWritten) {
    writeFile(QStringLiteral("Quotes\\Job 1.PDF"), "%PDF");
    QDir().mkpath(pathOf(QStringLiteral("Quotes/Job 1 pages")));
    const QString file =
        QStringLiteral("The desktop could not open the file. It was written to:\n\n") +
        pathOf(QStringLiteral("Quotes/Job 1.PDF"));
    // A folder has its own wording, and its path is shown without the closing backslash that the
    // call passes.
    const QString folder =
        QStringLiteral("The desktop could not open the folder the files were written to:\n\n") +
        pathOf(QStringLiteral("Quotes/Job 1 pages"));
    const struct {
        const char* name;
        std::optional<int> openerCode; // none: no opener on the path
        const char* path;
        QString message;
    } cases[] = {
        {"no program for the file", 3, "Quotes\\Job 1.PDF", file},
        {"the opener fails", 4, "Quotes\\Job 1.PDF", file},
        {"no opener at all", std::nullopt, "Quotes\\Job 1.PDF", file},
        {"a folder", 3, "Quotes\\Job 1 pages\\", folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no opener, so one left by the case before cannot answer for the
        // case that has none.
        QFile::remove(pathOf(QStringLiteral("bin/xdg-open")));
        if (c.openerCode)
            useOpener(*c.openerCode);
        dialogs().expectMessageText(mbOK, c.message);
        // The list of shown messages grows from case to case, so the wait looks for one more than
        // there were before the call.
        const int before = int(dialogs().shown().size());
        // Still true when the opener fails or cannot be found: the file exists, and the trouble is
        // told by the message.
        EXPECT_TRUE(openDocument(QString::fromUtf8(c.path), WhenUnopened::SayWhereWritten));
        EXPECT_TRUE(waitFor([&] { return dialogs().shown().size() > before; }, 10000));
        dialogs().verifyAllUsed();
    }
}

TEST_F(OpenDocumentTest, AWebAddressGoesToTheOpenerAndOneItCannotOpenIsNamed) {
    const QString address = QStringLiteral("https://example.com/help/#cable-paths");
    useOpener(0);
    // The leading blank is trimmed, and the opener must get the address with its # part unchanged.
    EXPECT_TRUE(openWebAddress(QStringLiteral(" ") + address));
    ASSERT_TRUE(waitFor([&] { return exists(QStringLiteral("opened.txt")); }, 10000));
    waitFor([] { return false; }, 300);
    EXPECT_EQ(readFile(QStringLiteral("opened.txt")), address.toUtf8());
    EXPECT_TRUE(dialogs().shown().isEmpty());

    const struct {
        const char* name;
        std::optional<int> openerCode; // none: no opener on the path
    } cases[] = {{"no browser", 3}, {"the opener fails", 4}, {"no opener at all", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pathOf(QStringLiteral("bin/xdg-open")));
        if (c.openerCode)
            useOpener(*c.openerCode);
        // The message gives the address itself, so a user can still copy it by hand.
        dialogs().expectMessageText(
            mbOK, QStringLiteral("The desktop could not open the address:\n\n") + address);
        const int before = int(dialogs().shown().size());
        EXPECT_TRUE(openWebAddress(address));
        EXPECT_TRUE(waitFor([&] { return dialogs().shown().size() > before; }, 10000));
        dialogs().verifyAllUsed();
    }
}

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    const struct {
        const char* name;
        const char* address;
        bool accepted;
    } cases[] = {
        {"http", "http://example.com", true},
        {"blank in the address", "HTTPS://example.com/price list?a=1",
         false}, // a blank is not a valid address
        {"https with a query", "https://example.com/prices?a=1", true},
        {"blanks around", " https://example.com ", true},
        {"ftp", "ftp://example.com", false},
        {"local file", "file:///etc/passwd", false},
        {"script", "javascript:alert(1)", false},
        {"no scheme", "www.example.com", false},
        {"scheme only", "http://", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isWebAddress(QString::fromUtf8(c.address)), c.accepted) << c.address;
        // Only refused addresses are passed on to openWebAddress. An accepted one would start the
        // real opener, because this test does not replace PATH.
        if (!c.accepted) {
            EXPECT_FALSE(openWebAddress(QString::fromUtf8(c.address))) << c.address;
        }
    }
}

class DesktopShortcutTest : public ProgramFolderFixture {};

TEST_F(DesktopShortcutTest, OpeningAMissingDocumentFails) {
    EXPECT_FALSE(openDocument(QStringLiteral("Documents\\missing.pdf")));
    EXPECT_FALSE(openDocument(QString()));
}

TEST_F(DesktopShortcutTest, TheDesktopFolderIsInStoredForm) {
    ScopedEnv home("HOME", pathOf(QStringLiteral("home")));
    // The configuration folder is replaced too, as a user-dirs.dirs file in the real one could
    // name another desktop folder.
    ScopedEnv config("XDG_CONFIG_HOME", pathOf(QStringLiteral("home/.config")));
    // Stored form means backslashes, here with one at the end so that a file name can be appended
    // directly.
    EXPECT_EQ(desktopFolder(), storedPath(pathOf(QStringLiteral("home/Desktop"))) + "\\");
}

TEST_F(DesktopShortcutTest, ArgumentsAreQuotedByTheDesktopEntryRules) {
    DesktopEntry entry;
    entry.name = QStringLiteral("Anna Quorvantide");
    entry.program = QStringLiteral("\\opt\\Quor vantide\\Quorvantide");
    entry.workingFolder = QStringLiteral("\\opt\\Quor vantide\\");
    // A plain word, a word with each character that needs care, and an empty word, which must not
    // disappear.
    entry.arguments = {QStringLiteral("Anna"), QStringLiteral("O'Neil \"Jr\" $HOME 100% a\\b"),
                       QString()};
    const QString text = desktopEntryText(entry);
    // Two rules apply in turn. Inside quotes a backslash goes before ", $ and \, and then each
    // backslash is doubled as in any string value of the file. So $ becomes \\$, one backslash
    // becomes four, and % is written %%. The plain word stays unquoted, and the empty one is
    // written as a pair of quotes. Path loses its closing separator.
    EXPECT_EQ(text.toStdString(),
              std::string("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.0\n"
                          "Name=Anna Quorvantide\n"
                          "Exec=\"/opt/Quor vantide/Quorvantide\" Anna "
                          "\"O'Neil \\\\\"Jr\\\\\" \\\\$HOME 100%% a\\\\\\\\b\" \"\"\n"
                          "Path=/opt/Quor vantide\n"
                          "Terminal=false\n"));
}

// The program's menu entry: the program named through env, its icon and its menu.
TEST_F(DesktopShortcutTest, EnvironmentIconAndCategoriesGoWhereTheRulesPutThem) {
    DesktopEntry entry;
    entry.name = QStringLiteral("Quorvantide");
    entry.comment = QStringLiteral("Plans and quotes");
    entry.program = QStringLiteral("/home/jo/my data/quorvantide/Quorvantide");
    // The assignment contains a blank, so it has to be quoted as one word after env, ahead of the
    // program.
    entry.environment = {QStringLiteral("QV_PROGRAM_DIR=/home/jo/my data/quorvantide")};
    entry.icon = QStringLiteral("quorvantide");
    entry.categories = QStringLiteral("Office;Engineering;");
    // No working folder is set, so there is no Path line; in the test above the unset comment,
    // icon and categories have no lines either.
    EXPECT_EQ(desktopEntryText(entry).toStdString(),
              std::string("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.0\n"
                          "Name=Quorvantide\n"
                          "Comment=Plans and quotes\n"
                          "Exec=env \"QV_PROGRAM_DIR=/home/jo/my data/quorvantide\" "
                          "\"/home/jo/my data/quorvantide/Quorvantide\"\n"
                          "Icon=quorvantide\n"
                          "Categories=Office;Engineering;\n"
                          "Terminal=false\n"));
}

TEST_F(DesktopShortcutTest, TheShortcutFileIsWrittenWholeAndExecutable) {
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Desktop")));
    DesktopEntry entry;
    // A letter outside ASCII, in the file name as well as the entry, shows that both are handled
    // as UTF-8.
    entry.name = QStringLiteral("Zoë");
    entry.program = storedPath(pathOf(QStringLiteral("Quorvantide")));
    entry.workingFolder = storedPath(folder()) + QStringLiteral("\\");
    entry.arguments = {QStringLiteral("Zoë")};
    ASSERT_TRUE(createDesktopShortcut(QStringLiteral("Desktop\\Zoë Quorvantide.desktop"), entry));
    const QByteArray bytes = readFile(QStringLiteral("Desktop\\Zoë Quorvantide.desktop"));
    EXPECT_EQ(bytes, desktopEntryText(entry).toUtf8());
    EXPECT_TRUE(bytes.contains("\nPath=" + folder().toUtf8() + "\n"));
    // Many desktops start such a file only if it is marked executable.
    EXPECT_TRUE(
        QFileInfo(pathOf(QStringLiteral("Desktop/Zoë Quorvantide.desktop"))).isExecutable());

    // Replaces one of the same name; a missing folder fails and makes nothing.
    entry.arguments.clear();
    // Without arguments the text is shorter than the one already there, so an overwrite that left
    // old bytes at the end would show in the comparison.
    ASSERT_TRUE(createDesktopShortcut(QStringLiteral("Desktop\\Zoë Quorvantide.desktop"), entry));
    EXPECT_EQ(readFile(QStringLiteral("Desktop\\Zoë Quorvantide.desktop")),
              desktopEntryText(entry).toUtf8());
    EXPECT_FALSE(createDesktopShortcut(QStringLiteral("NoDesktop\\x.desktop"), entry));
    EXPECT_FALSE(exists(QStringLiteral("NoDesktop")));
}
