// The start-up window: the tip files' counts and rewriting, the version check with and without
// an answer, the recent entries and their codes, a new user's first two runs, work recovered
// from an automatic save, and every way out of the window.
#include "catalogue/fm_component_selector.h"
#include "platform/profile/ini_file.h"
#include "project/fm_find_a_project.h"
#include "project/fm_start_up_window.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"

#include "common/text_file.h"
#include "platform/table/virtual_table.h"
#include "support/program_windows_fixture.h"
#include "support/project_list_open.h"
#include "support/qt_warnings.h"
#include "support/screenshot_on_request.h"
#include "support/settings_driver.h"
#include "support/user_input.h"
#include "support/user_settings.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QUrl>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

class StartUpTips : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        ASSERT_TRUE(QDir(folder()).mkdir("Tips"));
    }
    QList<TipRecord> read(const QStringList& tipFile, const QStringList& newTips) {
        EXPECT_TRUE(writeTextFileAtomically(pathOf("Tips/TipData.TXT"), tipFile));
        if (!newTips.isEmpty()) {
            EXPECT_TRUE(writeTextFileAtomically(pathOf("Tips/TipDataNew.TXT"), newTips));
        }
        return readTipFiles("Tips\\TipData.TXT", "Tips\\TipDataNew.TXT");
    }
    static QStringList tip(const QString& title, int views) {
        return {title + ",," + "insights/#" + title + "," + QString::number(views), "TIPTEXT",
                "Text of " + title, "ENDOFTIPTEXT"};
    }
};

TEST_F(StartUpTips, NewTipsComeBeforeTheLeastViewedTip) {
    const QStringList newTips = {"New A,,,5", "TIPTEXT", "a", "ENDOFTIPTEXT",
                                 "New B,,,",  "TIPTEXT", "b", "ENDOFTIPTEXT"};
    const struct {
        const char* name;
        QStringList tipFile;
        int newCount;
    } cases[] = {
        {"three below the least viewed", tip("Four", 4) + tip("Seven", 7) + tip("Nine", 9), 1},
        {"never below 0", tip("Two", 2) + tip("Seven", 7), 0},
        {"no tip file", {}, 999996},
        {"three below the highest count", tip("Never", 999999), 999996},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TipRecord> tips = read(c.tipFile, newTips);
        ASSERT_GE(tips.size(), 2);
        EXPECT_EQ(tips.at(tips.size() - 2).TipViews, c.newCount);
        EXPECT_EQ(tips.last().TipViews, c.newCount);
        EXPECT_EQ(tips.last().TipText, "b");
    }
}

TEST_F(StartUpTips, ReadingTakesTextsAndTipsWithoutText) {
    const QList<TipRecord> tips = read({"Bare,pic.png,upgrade,3", "Full,,insights/#x,", "TIPTEXT",
                                        "one", "", "two", "ENDOFTIPTEXT"},
                                       {});
    ASSERT_EQ(tips.size(), 2);
    EXPECT_EQ(tips[0].TipTitle, "Bare");
    EXPECT_EQ(tips[0].TipGraphic, "pic.png");
    EXPECT_EQ(tips[0].WebsiteLink, "upgrade");
    EXPECT_EQ(tips[0].TipViews, 3);
    EXPECT_TRUE(tips[0].TipText.isEmpty());
    EXPECT_EQ(tips[1].TipViews, 0);
    EXPECT_EQ(tips[1].TipText, "one\n\ntwo");
}

TEST_F(StartUpTips, RewriteKeepsTheFormat) {
    const QStringList lines = tip("Alpha", 3) + tip("Beta", 999999);
    ASSERT_TRUE(writeTextFileAtomically(pathOf("Tips/TipData.TXT"), lines));
    const QByteArray before = readFile("Tips/TipData.TXT");
    EXPECT_EQ(tipFileLines(readTipFiles("Tips\\TipData.TXT", "Tips\\none.TXT")), lines);
    ASSERT_TRUE(
        writeTextFileAtomically(pathOf("Tips/TipData.TXT"),
                                tipFileLines(readTipFiles("Tips\\TipData.TXT", "Tips\\none.TXT"))));
    EXPECT_EQ(readFile("Tips/TipData.TXT"), before);
}

TEST(StartUpVersion, ComparesTheDownloadedVersionWithOurs) {
    const struct {
        const char* name;
        QString downloaded;
        QString caption;
        bool later;
    } cases[] = {
        {"later version", "20-03-15", "New Version 20-03-15 available\nClick here for details",
         true},
        {"same version", "19-11-02", "You have the latest version", false},
        {"older version", "19-01-01", "You have the latest version", false},
        {"download failed", "Error 00", "Check Internet Connection", false},
        {"no version in the download", "00-00-00", "Check Internet Connection", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VersionCheck check = versionCheckResult(c.downloaded, "Version: 19-11-02");
        EXPECT_EQ(check.caption, c.caption) << c.downloaded.toStdString();
        EXPECT_EQ(check.laterVersion, c.later) << c.downloaded.toStdString();
    }
    EXPECT_EQ(upgradeHistoryVersion({"History", "Version: 20-03-15", "Version: 19-11-02"}),
              "20-03-15");
    EXPECT_EQ(upgradeHistoryVersion({"History"}), "00-00-00");
}

// A web server of one answer on the loopback, in a thread of its own so that it sends while the
// download waits: the head, then bodySize bytes of the body (its start, then "x" repeated) in
// pieces until all are sent or the client goes. sent() tells how many bytes of the body went.
class OneAnswerServer {
public:
    OneAnswerServer(QByteArray bodyStart, qint64 bodySize)
        : bodyStart_(std::move(bodyStart)), bodySize_(bodySize) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, (sockaddr*)&address, sizeof address) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, (sockaddr*)&address, &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~OneAnswerServer() {
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }
    QString address() const { return QString("http://127.0.0.1:%1/history.txt").arg(port_); }
    qint64 sent() const { return sent_; }

private:
    void serve() {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 10000) != 1)
            return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        char request[4096];
        (void)!::recv(client, request, sizeof request, 0);
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                QByteArray::number(bodySize_) + "\r\nConnection: close\r\n\r\n";
        bool open = ::send(client, head.constData(), size_t(head.size()), MSG_NOSIGNAL) > 0;
        const QByteArray piece(64 * 1024, 'x');
        while (open && sent_ < bodySize_) {
            const qint64 done = sent_;
            const QByteArray& bytes = done < bodyStart_.size() ? bodyStart_ : piece;
            const qint64 offset = done < bodyStart_.size() ? done : 0;
            const size_t size = size_t(std::min<qint64>(bytes.size() - offset, bodySize_ - done));
            const ssize_t n = ::send(client, bytes.constData() + offset, size, MSG_NOSIGNAL);
            open = n > 0;
            if (open)
                sent_ += n;
        }
        ::close(client);
    }
    QByteArray bodyStart_;
    qint64 bodySize_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<qint64> sent_{0};
    std::thread thread_;
};

TEST_F(StartUpTips, DownloadGivesTheVersionOrAnErrorWithinTheTimeOut) {
    const QByteArray history = "Upgrades\r\nVersion: 20-03-15\r\n";
    {
        OneAnswerServer server(history, history.size());
        EXPECT_EQ(GetInetFile(server.address(), "Quorvantide Upgrade History.txt", 5000),
                  "20-03-15");
    }
    EXPECT_TRUE(readFile("Quorvantide Upgrade History.txt").contains("Version: 20-03-15"));

    // An answer far longer than any history is given up as its bytes arrive, not once it is all
    // held, and the history kept from before stays.
    {
        const qint64 gigabyte = 1024LL * 1024 * 1024;
        OneAnswerServer server("Version: 30-01-01\r\n", gigabyte);
        EXPECT_EQ(GetInetFile(server.address(), "Quorvantide Upgrade History.txt", 20000),
                  "Error 00");
        // The limit, with what the loopback's buffers hold on the way.
        EXPECT_LT(server.sent(), ListFileLimit + 32 * MegaByte);
    }
    EXPECT_TRUE(readFile("Quorvantide Upgrade History.txt").contains("Version: 20-03-15"));

    // The address is a setting: a local file or another scheme is never read, whatever it holds.
    ASSERT_TRUE(writeFile("history/upgrades.txt", "Upgrades\r\nVersion: 40-01-01\r\n"));
    for (const QString& address :
         {QUrl::fromLocalFile(pathOf("history/upgrades.txt")).toString(),
          QString("ftp://127.0.0.1/history.txt"), QString("http:///history.txt")}) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_EQ(GetInetFile(address, "Quorvantide Upgrade History.txt", 2000), "Error 00");
    }
    EXPECT_TRUE(readFile("Quorvantide Upgrade History.txt").contains("Version: 20-03-15"));

    // A server that never answers stands for a network that is not there.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(GetInetFile(QString("http://127.0.0.1:%1/history.txt").arg(silent.serverPort()),
                          "Quorvantide Upgrade History.txt", 300),
              "Error 00");
    EXPECT_LT(clock.elapsed(), 3000);
}

class StartUpWindow : public ProgramWindowsFixture {
protected:
    StartUpWindow() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        // The default notes beside the program, as the installation's settings file names them.
        writeFile(settings_window::fileName,
                  "[DocumentFiles]\r\nDefaultNotesFileName=Default Notes.txt\r\n");
        createWindows();
        ASSERT_EQ(fmComponentView->edLocationOfProjectFiles->text(), "Projects\\");
        ASSERT_TRUE(writeFile("Default Notes.txt", "Default note\r\n"));
        ASSERT_TRUE(QDir(folder()).mkdir("Tips"));
        w = fmStartUpWindow;
    }
    // The program started: its main window shown, whose first activation opens this window.
    void start() {
        withoutQtWarningCheck([] {
            fmMainForm->show();
            fmMainForm->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(fmMainForm));
            ASSERT_TRUE(waitFor([] { return fmStartUpWindow->isVisible(); }, 5000));
        });
    }
    // The window made active, then another one (the settings window) taken up and put away, as
    // a user turns from the window to another.
    void turnToAnotherWindow() {
        ASSERT_TRUE(window_focus::makeActive(w));
        settings_window::openAlone();
        settings_window::closeAlone();
    }
    static void addSave(VirtualTable* t, const QString& file, const QString& name) {
        t->append();
        t->setValue("ProjectFileName", file);
        t->setValue("ProjectName", name);
        t->post();
    }
    QStringList captions(TTabSheet* page) {
        QStringList out;
        for (QWidget* entry : w->recentEntries(page))
            if (auto* label = dynamic_cast<TLabel*>(entry))
                out << QString::number(label->Tag) + " " + label->text();
        return out;
    }
    TfmStartUpWindow* w = nullptr;
};

TEST_F(StartUpWindow, RecentEntriesCarryTheirCodesAndAutoSaveTabFollowsTheSaves) {
    for (int i = 1; i <= 9; ++i)
        addSave(fmMainForm->vtPastProjectSaves, QString("Job%1 as at x").arg(i),
                QString("Job%1").arg(i));
    addSave(fmMainForm->vtPastProjects, "B as at x", "B");
    addSave(fmMainForm->vtPastProjects, "A as at x", "A");
    w->show();
    EXPECT_EQ(w->recentEntries(w->tsRecentSaves).size(), 16);
    EXPECT_EQ(captions(w->tsRecentSaves).first(), "101 Job1 as at x");
    EXPECT_EQ(captions(w->tsRecentSaves).last(), "108 Job8 as at x");
    EXPECT_EQ(captions(w->tsRecentProjects), QStringList({"201 A", "202 B"}));
    EXPECT_FALSE(w->pcRecentFiles->isTabVisible(w->pcRecentFiles->indexOf(w->tsAutoSaveFiles)));
    EXPECT_EQ(w->pcRecentFiles->currentWidget(), w->tsRecentProjects);
    // Every entry's button shows its picture.
    for (QWidget* entry : w->recentEntries(w->tsRecentSaves))
        if (auto* button = qobject_cast<QAbstractButton*>(entry)) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_FALSE(button->icon().isNull());
        }
    // While the window is up the palette and the toolbar wait.
    EXPECT_FALSE(fmMainForm->plComponents->isEnabled());
    EXPECT_FALSE(fmMainForm->plButtons->isEnabled());
    turnToAnotherWindow();
    EXPECT_TRUE(fmMainForm->plComponents->isEnabled());
    EXPECT_TRUE(fmMainForm->plButtons->isEnabled());
    w->hide();

    fmMainForm->vtAutoSaveProjects->append();
    fmMainForm->vtAutoSaveProjects->setValue("ProjectName", "Kitchen");
    fmMainForm->vtAutoSaveProjects->setValue("ProjectFileName", "AutoSave (Anna) Kitchen.txt");
    fmMainForm->vtAutoSaveProjects->setValue("SaveDateAndTime", "2024-01-02 10-11-12");
    fmMainForm->vtAutoSaveProjects->post();
    w->show();
    EXPECT_TRUE(w->pcRecentFiles->isTabVisible(w->pcRecentFiles->indexOf(w->tsAutoSaveFiles)));
    EXPECT_EQ(w->pcRecentFiles->currentWidget(), w->tsAutoSaveFiles);
    EXPECT_EQ(captions(w->tsAutoSaveFiles),
              QStringList({"301 Anna - Kitchen as at 2024-01-02 10-11-12"}));
    EXPECT_EQ(autoSaveEntryCaption("Kitchen", "AutoSave Kitchen.txt", "t"), "Kitchen as at t");
    auto* label = dynamic_cast<TLabel*>(w->recentEntries(w->tsAutoSaveFiles).last());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->font().bold());
}

TEST_F(StartUpWindow, DontShowAgainIsWrittenBackAndTheNextTipShows) {
    ASSERT_TRUE(writeTextFileAtomically(pathOf("Tips/TipData.TXT"),
                                        {"First,,insights/#one,1", "TIPTEXT", "one", "ENDOFTIPTEXT",
                                         "Second,,upgrade,2", "TIPTEXT", "two", "ENDOFTIPTEXT"}));
    w->show();
    w->LoadTips();
    w->ShowTipDetails();
    EXPECT_EQ(w->dtTipTitle->text(), "First");
    EXPECT_EQ(w->btHelp->text(), "More Details ...");
    // The tip shows once the logo has rolled up.
    ASSERT_TRUE(waitFor([this] { return w->plTipContent->isVisible(); }, 5000));
    user::click(w->btNoShowTipAgain);
    EXPECT_EQ(w->dtTipTitle->text(), "Second");
    EXPECT_EQ(w->btHelp->text(), "Let us know ...");
    user::click(w->btClose);
    EXPECT_FALSE(w->isVisible());
    QStringList lines;
    ASSERT_TRUE(readTextLines(pathOf("Tips/TipData.TXT"), lines, ProjectFileLimit));
    EXPECT_TRUE(lines.contains("First,,insights/#one,999999"));
    EXPECT_TRUE(lines.contains("Second,,upgrade,3"));
}

TEST_F(StartUpWindow, AFailedTipRewriteStillClosesTheWindow) {
    ASSERT_TRUE(writeTextFileAtomically(pathOf("Tips/TipData.TXT"), {"Only,,x,1"}));
    w->show();
    w->LoadTips();
    ASSERT_TRUE(QDir(pathOf("Tips")).removeRecursively());
    ASSERT_TRUE(writeFile("Tips", "a file where the folder was"));
    turnToAnotherWindow();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(fmMainForm->plComponents->isEnabled());
}

TEST_F(StartUpWindow, QuickStartOpensTheGreatestDemoAndTheAutoSaveListFilters) {
    ASSERT_TRUE(writeFile("Projects/Quick Start 2019.TXT", "PROJECT,1,x,Q-19,N\r\n"));
    ASSERT_TRUE(writeFile("Projects/Quick Start 2021.TXT", "PROJECT,1,x,Q-21,N\r\n"));
    ASSERT_TRUE(writeFile("Projects/AutoSave Kitchen.txt", "PROJECT,1,x,A,N\r\n"));
    EXPECT_EQ(quickStartDemoFile("Projects\\"), "Quick Start 2021.TXT");
    // The program started: its first activation lists the automatic save, so the window opens
    // on the tab of automatic saves, whose button lists them.
    ASSERT_TRUE(copyResource("Components"));
    start();
    ASSERT_TRUE(w->pcRecentFiles->isTabVisible(w->pcRecentFiles->indexOf(w->tsAutoSaveFiles)));
    user::showTab(w->pcRecentFiles, w->tsAutoSaveFiles);
    user::click(w->btOpenAutoSaveProjectList);
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(fmFindAProject->isVisible());
    EXPECT_EQ(fmFindAProject->edProjectFileName->text(), "AutoSave");
    EXPECT_EQ(fmFindAProject->vtProjectList->recordCount(), 1);

    w->show();
    user::click(w->btOpenQuickStart);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fmMainForm->edProjectName->text(), "Quick Start 2021");
}

// A new user's quick start: the demo shipped with the program opens with its plan picture, its
// components, a cable path and the client's details, without a word of failure.
TEST_F(StartUpWindow, QuickStartOpensTheShippedDemoProject) {
    for (const char* shipped : {"Components", "Projects", "TabImages"})
        ASSERT_TRUE(copyResource(shipped));
    start();
    user::click(w->btOpenQuickStart);
    EXPECT_FALSE(w->isVisible());
    TfmMainForm* f = fmMainForm;
    EXPECT_EQ(f->edProjectName->text(), "Quick Start Demo");
    EXPECT_EQ(f->edClientName->text(), "Harbour View Cafe");
    ASSERT_EQ(f->vtPlanDetails->recordCount(), 1);
    f->vtPlanDetails->first();
    EXPECT_EQ(f->vtPlanDetails->asString("TabSheetCaption"), "Ground Floor");
    EXPECT_EQ(f->vtPlanDetails->asInteger("ImageWidth"), 1000);
    EXPECT_EQ(f->vtPlacedComponents->recordCount(), 7);
    int pathEnds = 0;
    for (f->vtPlacedLines->first(); !f->vtPlacedLines->eof(); f->vtPlacedLines->next())
        pathEnds += f->vtPlacedLines->asString("CablePathID") == "Kitchen Sockets" &&
                    f->vtPlacedLines->asInteger("LinePath") == 10;
    EXPECT_EQ(pathEnds, 4);
    EXPECT_TRUE(dialogs().shown().isEmpty());
    EXPECT_EQ(f->Tag, 0);
    screenshotOnRequest(f, "quick-start-demo");
}

// A new user's two runs: the first offers a new project and saves it, the second opens it from
// the recent projects.
TEST_F(StartUpWindow, AProjectSavedInOneRunOpensFromTheRecentListInTheNext) {
    ASSERT_TRUE(copyResource("Components"));
    ASSERT_TRUE(QDir(pathOf("Tips")).removeRecursively());
    ASSERT_TRUE(copyResource("Tips"));
    ASSERT_TRUE(QDir(folder()).mkdir("Projects"));
    start();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lbNewProject->text(), "New Project");
    EXPECT_TRUE(w->recentEntries(w->tsRecentProjects).isEmpty());
    user::click(w->btNewProject);
    EXPECT_FALSE(w->isVisible());
    user::set(fmMainForm->edProjectName, "Kitchen Rewire");
    user::set(fmMainForm->edClientName, "Kim");
    ASSERT_TRUE(fmMainForm->SaveProject("User"));
    fmMainForm->Tag = 0;
    EXPECT_TRUE(fmMainForm->close());
    destroyWindows();

    createWindows();
    w = fmStartUpWindow;
    // The settings file the first run wrote as it closed.
    ASSERT_EQ(fmComponentView->edDefaultNotesFilespec->text(), "Default Notes.txt");
    start();
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(captions(w->tsRecentProjects), QStringList({"201 Kitchen Rewire"}));
    auto* entry = dynamic_cast<TButton*>(w->recentEntries(w->tsRecentProjects).first());
    ASSERT_NE(entry, nullptr);
    user::click(entry);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fmMainForm->edProjectName->text(), "Kitchen Rewire");
    EXPECT_EQ(fmMainForm->edClientName->text(), "Kim");
}

// A project's recovered work: saved, changed until the automatic save is taken, the program ended
// by force. The next run opens the automatic save from the start-up window: the work counts as
// not saved, so the exit and a new project ask before dropping it, and the automatic save is
// deleted only when the user gives the work up.
TEST_F(StartUpWindow, WorkRecoveredFromAnAutomaticSaveIsKeptUntilTheUserGivesItUp) {
    ASSERT_TRUE(copyResource("Components"));
    ASSERT_TRUE(QDir(folder()).mkdir("Projects"));
    const QString autoSave = "Projects/AutoSave Kitchen Rewire.txt";
    start();
    user::click(w->btNewProject);
    user::set(fmMainForm->edProjectName, "Kitchen Rewire");
    user::click(fmMainForm->btSaveProject);
    user::set(fmMainForm->edClientName, "Kim");
    // The change started the automatic-save timer; shortened, it takes the save at once.
    ASSERT_TRUE(fmMainForm->tiAutoSave->isActive());
    fmMainForm->tiAutoSave->setInterval(10);
    ASSERT_TRUE(waitFor([this, autoSave] { return exists(autoSave); }, 5000));
    destroyWindows(); // ended by force: no closing step runs

    createWindows();
    w = fmStartUpWindow;
    start();
    ASSERT_EQ(w->pcRecentFiles->currentWidget(), w->tsAutoSaveFiles);
    auto* entry = dynamic_cast<TButton*>(w->recentEntries(w->tsAutoSaveFiles).first());
    ASSERT_NE(entry, nullptr);
    user::click(entry);
    ASSERT_EQ(fmMainForm->edProjectName->text(), "Kitchen Rewire");
    EXPECT_EQ(fmMainForm->edClientName->text(), "Kim");
    EXPECT_NE(fmMainForm->Tag, 0);
    EXPECT_TRUE(fmMainForm->btSaveProject->isEnabled());
    EXPECT_TRUE(fmMainForm->btNewProject->isEnabled());

    dialogs().expectMessageText(
        mbNo, "Project : Kitchen Rewire - changes not saved\n\nOk to Start a New Project ?");
    user::click(fmMainForm->btNewProject);
    EXPECT_EQ(fmMainForm->edClientName->text(), "Kim");
    const QString exitQuestion = "Project : Kitchen Rewire - changes not saved\n\n"
                                 "If you exit Quorvantide now your chages will not be saved.\n\n"
                                 "Ok to Exit Quorvantide ?";
    int closed = 0;
    QObject::connect(fmMainForm, &TfmMainForm::programClosed, [&] { ++closed; });
    dialogs().expectMessageText(mbNo, exitQuestion);
    user::click(fmMainForm->btExit);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(exists(autoSave));
    dialogs().expectMessageText(mbYes, exitQuestion);
    user::click(fmMainForm->btExit);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(exists(autoSave));
}

// The project list opens an automatic save as unsaved work too: another open asks first, and the
// user's save supersedes the automatic save, after which the exit has nothing to ask.
TEST_F(StartUpWindow, AnAutomaticSaveOpenedFromTheProjectListStaysUnsavedUntilSaved) {
    ASSERT_TRUE(copyResource("Components"));
    ASSERT_TRUE(writeFile("Projects/AutoSave Kitchen.txt",
                          "PROJECT,1.0,Last Saved : 2024-03-06 10-00-00* AutoSave,,N\r\n"
                          "CLIENT DETAILS,CLIENTNAME,Kim\r\n"));
    ASSERT_TRUE(writeFile("Projects/Shed as at 2024-03-01 09-00-00.txt",
                          "PROJECT,1.0,Last Saved : 2024-03-01 09-00-00,,N\r\n"));
    start();
    user::click(w->btOpenOtherProject);
    ASSERT_NO_FATAL_FAILURE(user::chooseInProjectList("AutoSave Kitchen"));
    user::click(fmFindAProject->btOpenProject);
    ASSERT_EQ(fmMainForm->edProjectName->text(), "Kitchen");
    EXPECT_EQ(fmMainForm->edClientName->text(), "Kim");
    EXPECT_TRUE(fmMainForm->btSaveProject->isEnabled());

    dialogs().expectMessageText(mbNo, "Project : Kitchen - changes not saved\n\n"
                                      "Ok to continue opening another project ?");
    ASSERT_NO_FATAL_FAILURE(user::chooseInProjectList("Shed"));
    user::click(fmFindAProject->btOpenProject);
    EXPECT_EQ(fmMainForm->edProjectName->text(), "Kitchen");
    fmFindAProject->hide();

    dialogs().expectMessageText(mbYes, "Retain Previous Version of the Project File ?");
    user::click(fmMainForm->btSaveProject);
    dialogs().verifyAllUsed();
    EXPECT_FALSE(exists("Projects/AutoSave Kitchen.txt"));
    EXPECT_FALSE(fmMainForm->btSaveProject->isEnabled());
    const int shownBefore = dialogs().shown().size();
    user::click(fmMainForm->btExit);
    EXPECT_EQ(dialogs().shown().size(), shownBefore);
    EXPECT_FALSE(fmMainForm->isVisible());
}

// Whichever way the start-up window is left, it hands the main window back the same way: the
// additional price note can be seen, and the palette that floated when the program last ended
// floats again, so the exit writes it back floating.
TEST_F(StartUpWindow, EveryWayOutShowsThePriceNoteAndFloatsThePaletteAsItFloated) {
    ASSERT_TRUE(copyResource("Components"));
    ASSERT_TRUE(writeFile("Projects/Quick Start 2021.TXT", "PROJECT,1.0,x,Q-21,N\r\n"));
    ASSERT_TRUE(writeFile("Projects/Kitchen as at 2024-01-02 10-00-00.TXT",
                          "PROJECT,1.0,Last Saved : 2024-01-02 10-00-00,,N\r\n"));
    ASSERT_TRUE(writeFile("Quorvantide.HST", "Kitchen as at 2024-01-02 10-00-00\r\n"));
    ASSERT_TRUE(writeFile("Projects/AutoSave Shed.txt",
                          "PROJECT,1.0,Last Saved : 2024-01-03 10-00-00* AutoSave,,N\r\n"));
    const auto firstEntry = [this](TTabSheet* page) {
        user::showTab(w->pcRecentFiles, page);
        const QList<QWidget*> entries = w->recentEntries(page);
        ASSERT_FALSE(entries.isEmpty());
        user::click(entries.first());
    };
    const struct {
        const char* name;
        std::function<void()> leave;
        bool recoveredWork; // an automatic save opened: the exit asks about it
    } cases[] = {
        {"Close", [this] { user::click(w->btClose); }, false},
        {"New Project", [this] { user::click(w->btNewProject); }, false},
        {"the certificate", [this] { user::click(w->btNewProjectCoC); }, false},
        {"the project list", [this] { user::click(w->btOpenOtherProject); }, false},
        {"the quick-start project", [this] { user::click(w->btOpenQuickStart); }, false},
        {"a recent save", [&] { firstEntry(w->tsRecentSaves); }, false},
        {"an automatic save", [&] { firstEntry(w->tsAutoSaveFiles); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        destroyWindows();
        ASSERT_TRUE(writeFile(settings_window::fileName,
                              "[DocumentFiles]\r\nDefaultNotesFileName=Default Notes.txt\r\n"
                              "[Settings]\r\nFloatingComponentSuiteSpecs=100,200,300,600,F,1\r\n"));
        createWindows();
        w = fmStartUpWindow;
        start();
        ASSERT_TRUE(fmMainForm->lbAdditionalPriceNote->isHidden());
        ASSERT_FALSE(fmComponentSelector->isVisible());

        c.leave();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(fmMainForm->plComponents->isEnabled());
        EXPECT_FALSE(fmMainForm->lbAdditionalPriceNote->isHidden());
        EXPECT_FALSE(fmMainForm->moAdditionalPriceNote->isHidden());
        EXPECT_TRUE(fmComponentSelector->isVisible());
        EXPECT_EQ(fmMainForm->btFloatComponents->Tag, 1);
        EXPECT_TRUE(fmComponentSelector->cbCloseAfterComponentSelection->isChecked());

        if (c.recoveredWork)
            dialogs().expectMessage(mbYes, "changes not saved");
        EXPECT_TRUE(fmMainForm->close());
        dialogs().verifyAllUsed();
        const QString written =
            IniFile(pathOf(settings_window::fileName))
                .ReadString("Settings", "FloatingComponentSuiteSpecs", "<missing>");
        EXPECT_EQ(written.section(QLatin1Char(','), 4, 4), "F") << written.toStdString();
    }
}

} // namespace
