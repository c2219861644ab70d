// The start-up window, its tip of the day and the check for a later version.
#include "project/fm_start_up_window.h"

#include "model/project_file_names.h"
#include "project/fm_find_a_project.h"
#include "services/fm_help.h"
#include "services/fm_system_information.h"
#include "services/help_links.h"
#include "services/main_window_face.h"
#include "services/program_info.h"
#include "services/settings_file_names.h"
#include "shell/main_form.h"

#include "common/atomic_file.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "common/text_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/profile/ini_file.h"
#include "platform/system/system_services.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/text_fit.h"
#include "services/settings_face.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// Shows a window over the main form offering a new project, recent and automatic saves, a tip and
// a version check. Each showing runs FormShow, which locks parts of the main form and builds the
// recent entries, then the first FormActivate loads the tips and a timer swaps the logo for the
// tip. Options put a number in their control's Tag and end in ProjectOptionsSelect, which reads it
// back to decide what to open. Closing, losing activation and choosing an option all meet in
// leaveWindow, which unlocks the main form and saves the tip counts. The closing_ flag keeps that
// from running a second time when hiding the window deactivates it.
TfmStartUpWindow* fmStartUpWindow = nullptr;

namespace {

// These names keep backslashes; nativePath converts a name before it goes to Qt's image reader or
// to AtomicFileWriter.
const QString TipFile = QStringLiteral("Tips\\TipData.TXT");
const QString NewTipFile = QStringLiteral("Tips\\TipDataNew.TXT");
const QString UpgradeHistoryFile = QStringLiteral("Quorvantide Upgrade History.txt");

// Clicks on a label run a handler, as the option labels are links.
class LabelClick : public QObject {
public:
    // The parent is the watched label itself, so the filter is deleted with it. buildEntries
    // relies on this when it deletes the labels of an earlier showing.
    LabelClick(QObject* parent, std::function<void()> onClick)
        : QObject(parent), onClick_(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            // The handler runs inside the label's event delivery, and returning true then ends
            // that delivery, so the label does not see the release.
            onClick_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

// The distance between option rows and the size of an entry's button.
constexpr int EntryStep = 33;
// Smaller than EntryStep, which leaves 3 pixels between the buttons of neighbouring rows.
constexpr int EntryButtonSize = 30;

// What an option button's picture shows on its project sheet.
enum class SheetMark { Lines, Plus, Tick, List };

// The picture of an option's button: a project sheet with a folded corner, with text lines (a
// recent entry), a plus (a new project), a tick (a certificate) or a list of entries (a project
// list).
QIcon optionPicture(SheetMark mark) {
    // An alpha format filled with transparency lets the button's own ground show around the sheet,
    // which covers only x 4 to 16 and y 1 to 18 of the 20 by 20 picture.
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Only the tick has slanted strokes in its mark. The other marks are level or upright lines
    // that smoothing would blur at this size.
    painter.setRenderHint(QPainter::Antialiasing, mark == SheetMark::Tick);
    painter.setPen(QColor(40, 70, 120));
    painter.setBrush(Qt::white);
    painter.drawPolygon(
        QPolygon({QPoint(4, 1), QPoint(12, 1), QPoint(16, 5), QPoint(16, 18), QPoint(4, 18)}));
    painter.drawPolyline(QPolygon({QPoint(12, 1), QPoint(12, 5), QPoint(16, 5)}));
    const QColor ink(0x1f, 0x4e, 0x79);
    switch (mark) {
    case SheetMark::Lines:
        painter.setPen(ink);
        // Draws three lines, at y 8, 11 and 14, below the folded corner, which ends at y 5.
        for (int y = 8; y <= 15; y += 3)
            painter.drawLine(6, y, 14, y);
        break;
    case SheetMark::Plus:
        painter.setPen(QPen(QColor(0, 130, 0), 2));
        painter.drawLine(10, 8, 10, 16);
        painter.drawLine(6, 12, 14, 12);
        break;
    case SheetMark::Tick:
        painter.setPen(QPen(QColor(0, 130, 0), 2));
        painter.drawPolyline(QPolygon({QPoint(6, 12), QPoint(9, 15), QPoint(14, 8)}));
        break;
    case SheetMark::List:
        painter.setPen(ink);
        for (int y = 8; y <= 15; y += 3) {
            painter.drawPoint(6, y);
            painter.drawLine(8, y, 14, y);
        }
        break;
    }
    // The painter has to let go of the image before the image is converted to a pixmap.
    painter.end();
    return QIcon(QPixmap::fromImage(picture));
}

QIcon recentEntryPicture() {
    return optionPicture(SheetMark::Lines);
}

// An option button beside its caption: the caption's picture, the caption as its name.
void giveOptionPicture(QAbstractButton* button, SheetMark mark, const QString& caption) {
    button->setIcon(optionPicture(mark));
    button->setIconSize(QSize(20, 20));
    // These buttons have no text of their own, so a screen reader has only this name to announce.
    button->setAccessibleName(caption);
    button->setToolTip(caption);
}

// Everything of the main window the start-up window holds back while it is up.
void enableMainWindowControls(bool on) {
    // FormShow calls this with false and leaveWindow with true. The two must stay paired, or the
    // main window's panels remain disabled after the start-up window has gone.
    if (!fmMainForm)
        return;
    if (fmMainForm->plComponents)
        fmMainForm->plComponents->setEnabled(on);
    if (fmMainForm->plButtons)
        fmMainForm->plButtons->setEnabled(on);
}

// The program's name on a plain ground, drawn rather than shipped.
QImage splashLogo() {
    QImage logo(360, 120, QImage::Format_RGB32);
    logo.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter painter(&logo);
    QFont font("DejaVu Sans", 28, QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(logo.rect(), Qt::AlignCenter, "Quorvantide");
    return logo;
}

} // namespace

// ------------------------------------------------------------------------------ version check

VersionCheck versionCheckResult(const QString& downloaded, const QString& versionLabel) {
    // Both failure values carry "00": "Error 00" from GetInetFile and "00-00-00" from
    // upgradeHistoryVersion. This test must come first, as "Error 00" would otherwise compare
    // greater than a version beginning with a digit and be announced as a new one.
    if (downloaded.contains("00"))
        return {"Check Internet Connection", false};
    // The last eight characters of the label are compared as text, character by character. With a
    // label ending in "24-03-15", a downloaded "24-04-02" is later, because the fifth characters
    // are 4 and 3.
    if (downloaded > versionLabel.right(8))
        return {"New Version " + downloaded + " available\nClick here for details", true};
    return {"You have the latest version", false};
}

QString upgradeHistoryVersion(const TextLineView& lines) {
    // The first line starting with "Version:" decides and later ones are not read, so the newest
    // entry has to stand at the top of the history. Its last eight characters are the version.
    for (const QString& line : lines)
        if (line.startsWith("Version:"))
            return line.right(8);
    return QStringLiteral("00-00-00");
}

// Fetches the history, replaces the local copy and returns the version read from that copy. Every
// failure gives the same text instead of an exception, so the caller needs no error path of its
// own and can always restore its cursor.
QString GetInetFile(const QString& address, const QString& fileName, int timeoutMs) {
    const QString failed = QStringLiteral("Error 00");
    // The address is a setting anyone may edit: only the web is asked, never a local file.
    if (!isWebAddress(address))
        return failed;
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(address.trimmed(), QUrl::StrictMode)};
    // The answer is neither taken from a cache nor stored in one, since an old copy of the history
    // would hide a newer version.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader, QCoreApplication::applicationName());
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    // The history is a short list: the answer is taken as it arrives, Qt holding little of it at
    // a time, and one longer than any history (a wrong address, a hostile server) is given up at
    // the limit, so it never costs more memory than that; the file kept from before stays.
    reply->setReadBufferSize(64 * 1024);
    QByteArray bytes;
    bool tooLarge = false;
    const auto take = [&] {
        // The size is tested before reading, so bytes never grows past ListFileLimit. Once
        // tooLarge is set the loop stops and later calls take nothing more.
        while (!tooLarge && reply->bytesAvailable() > 0) {
            if (bytes.size() + reply->bytesAvailable() > ListFileLimit)
                tooLarge = true;
            else
                bytes += reply->read(reply->bytesAvailable());
        }
    };
    // The check waits for its answer, as the user asked for it and reads the result at once;
    // the time-out bounds the wait when there is no network.
    QEventLoop loop;
    // The connections are made before the loop runs. The reply delivers its signals through the
    // event loop, so none is missed between the request and this point.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        take();
        if (tooLarge)
            loop.quit();
    });
    // The request's own time-out starts again whenever data moves, so a server that sends slowly
    // could keep it alive. This timer limits the whole wait; with a timeoutMs of 5000 the loop
    // ends after 5.5 seconds at the latest.
    QTimer::singleShot(timeoutMs + 500, &loop, &QEventLoop::quit);
    // User input is held back while waiting, so a second click cannot start another check or close
    // the window in the middle of this one. A reply that has already finished would not signal
    // again, so the loop is then skipped.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Collects what arrived after the last readyRead, before the outcome is judged.
    take();
    // isFinished is needed as well as the error code: when the timer ended the wait, the reply is
    // still running and reports no error yet.
    const bool ok = !tooLarge && reply->isFinished() && reply->error() == QNetworkReply::NoError;
    reply->abort();
    reply->deleteLater();
    if (!ok)
        return failed;
    // The old file is replaced only at commit, and only after a complete download, so a failed
    // check leaves the earlier history readable.
    AtomicFileWriter writer(nativePath(fileName));
    if (!writer.open() || !writer.write(bytes) || !writer.commit())
        return failed;
    TextLines lines;
    // Reads the file back rather than parsing the bytes, so that the version comes from the same
    // line reader as other text files, under the same size limit.
    if (!readTextLines(fileName, lines, ListFileLimit))
        return failed;
    return upgradeHistoryVersion(lines);
}

QString upgradeHistoryAddress() {
    const QString fallback = helpSiteBaseAddress() + "upgrade/Quorvantide%20Upgrade%20History.txt";
    if (!fmMainForm)
        return fallback;
    // The setting overrides the built-in address, which serves as the default when the setting is
    // absent. The shared settings are consulted only once the main form exists.
    return IniFile(settings::sharedSettingsFile())
        .ReadString("Settings", "UpgradeHistoryAddress", fallback);
}

QString autoSaveEntryCaption(const QString& projectName, const QString& fileName,
                             const QString& saveDateAndTime) {
    QString caption = savedVersionName(projectName, saveDateAndTime);
    QString contactPerson;
    // The contact person goes in front only when one can be read from the file name; otherwise the
    // caption is just the project and its save time.
    if (autoSaveContactPerson(fileName, contactPerson))
        caption = contactPerson + " - " + caption;
    return caption;
}

QString quickStartDemoFile(const QString& projectFolder) {
    const QStringList files = listFiles(projectFolder, "Quick Start*.TXT");
    if (files.isEmpty())
        return QString();
    // Of several demo files the name that sorts last wins: "Quick Start B.TXT" is taken before
    // "Quick Start A.TXT". The result is a bare file name, to which the caller adds the folder.
    return *std::max_element(files.begin(), files.end()); // plain character order
}

// ------------------------------------------------------------------------------ the window

TfmStartUpWindow::TfmStartUpWindow(QWidget* parent) : TForm(parent) {
    setObjectName("fmStartUpWindow");
    auto* grid = new QGridLayout(this);

    makeControl(NAMED(imSplashLogo), this);
    imSplashLogo->setProportional(true);
    imSplashLogo->setCenter(true);
    imSplashLogo->setPicture(splashLogo());
    grid->addWidget(imSplashLogo, 0, 0);

    buildTipPanel();
    grid->addWidget(plTipContent, 0, 0);
    // The logo and the tip take turns in one place, which keeps the room of both: the window
    // does not change its size when the tip takes the logo's place.
    for (QWidget* turn :
         {static_cast<QWidget*>(imSplashLogo), static_cast<QWidget*>(plTipContent)}) {
        QSizePolicy policy = turn->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        turn->setSizePolicy(policy);
    }

    buildSystemInformationPanel();
    grid->addWidget(plSystemInformation, 0, 1);

    buildProjectOptionsPanel();
    grid->addWidget(plProjectOptions, 1, 0);

    buildRecentFilesPages();
    grid->addWidget(pcRecentFiles, 1, 1);
    fitToPanels();

    makeControl(NAMED(tiLogoRollup), this);
    // One second after FormShow starts it, the timer replaces the logo with the tip. It goes on
    // ticking until the window is left, which is also how the next tip appears after one has been
    // dismissed.
    tiLogoRollup->setInterval(1000);

    vtTipData = new VirtualTable("vtTipData", this);
    vtTipData->addField("TipTitle", FieldType::String, 50);
    vtTipData->addField("TipGraphic", FieldType::String, 50);
    vtTipData->addField("TipText", FieldType::Memo);
    vtTipData->addField("WebsiteLink", FieldType::String, 50);
    vtTipData->addField("TipViews", FieldType::Integer);
    // Sorting by views and then title puts the least seen tip first, so the first row is always
    // the next tip to show. Of two tips seen twice, the one earlier in the alphabet comes up.
    vtTipData->setIndexFieldNames("TipViews;TipTitle");
    vtTipData->setFilterPredicate(
        [](const VirtualTable& t) { return t.asInteger("TipViews") < TipNeverAgain; });
    // With the filter on, a tip set to TipNeverAgain drops out of sight but stays in the table, so
    // TipFileRewrite can still write it back.
    vtTipData->setFiltered(true);

    // The fixed options carry their codes; entries built at showing carry theirs.
    connect(btNewProject, &QPushButton::clicked, this, [this] { choose(btNewProject, 0); });
    // The codes are 0 for a new project, -1 for the certificate, 99 for the demo and 1000 for the
    // project list. Recent entries use 101 to 308, so a new fixed option must keep out of that
    // range.
    clickable(lbNewProject, 0);
    connect(btNewProjectCoC, &QPushButton::clicked, this, [this] { choose(btNewProjectCoC, -1); });
    clickable(lbNewProjectCoC, -1);
    connect(btOpenQuickStart, &QPushButton::clicked, this,
            [this] { choose(btOpenQuickStart, 99); });
    connect(btOpenOtherProject, &QPushButton::clicked, this,
            [this] { choose(btOpenOtherProject, 1000); });
    clickable(lbOpenOtherProject, 1000);
    // The project list reads this Tag when it opens and then filters on "AutoSave", so it has to
    // be set before choose opens the list.
    const auto autoSaveList = [this](QObject* control) {
        if (fmFindAProject)
            fmFindAProject->edProjectFileName->Tag = 1;
        choose(control, 1000);
    };
    connect(btOpenAutoSaveProjectList, &QPushButton::clicked, this,
            [this, autoSaveList] { autoSaveList(btOpenAutoSaveProjectList); });
    lbOpenAutoSaveProjectList->installEventFilter(
        new LabelClick(lbOpenAutoSaveProjectList,
                       [this, autoSaveList] { autoSaveList(lbOpenAutoSaveProjectList); }));
    connect(btClose, &QPushButton::clicked, this, [this] { btCloseClick(); });
    connect(btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
    lbWebsite->installEventFilter(new LabelClick(lbWebsite, [this] { lbWebsiteClick(); }));
    connect(btNoShowTipAgain, &QPushButton::clicked, this, [this] { btNoShowTipAgainClick(); });
    connect(btNewVersion, &QPushButton::clicked, this, [this] { btNewVersionClick(); });
    connect(btParameters, &QPushButton::clicked, this, [this] { btParametersClick(); });
    connect(tiLogoRollup, &QTimer::timeout, this, [this] { tiLogoRollupTimer(); });
}

void TfmStartUpWindow::buildTipPanel() {
    makeControl(NAMED(plTipContent), this);
    {
        auto* v = new QVBoxLayout(plTipContent);
        v->addWidget(makeControl<TLabel>("lbTipOfTheDay", plTipContent, "Tip of the day ..."));
        v->addWidget(makeControl(NAMED(dtTipTitle), plTipContent));
        makeControl(NAMED(imTipGraphic), plTipContent);
        imTipGraphic->setFixedSize(200, 200);
        imTipGraphic->setProportional(true);
        v->addWidget(imTipGraphic);
        makeControl(NAMED(dmTipText), plTipContent);
        dmTipText->setReadOnly(true);
        v->addWidget(dmTipText);
        auto* row = new QHBoxLayout;
        v->addLayout(row);
        row->addWidget(makeControl(NAMED(btHelp), plTipContent, "More Details ..."));
        row->addWidget(
            makeControl(NAMED(btNoShowTipAgain), plTipContent, "Don't show this tip again"));
    }
}

void TfmStartUpWindow::buildSystemInformationPanel() {
    makeControl(NAMED(plSystemInformation), this);
    {
        auto* v = new QVBoxLayout(plSystemInformation);
        QWidget* panel = plSystemInformation;
        v->addWidget(makeControl<TLabel>("lbContactPersonTitle", panel, "Contact Person"));
        v->addWidget(makeControl(NAMED(lbContactPerson), panel));
        v->addWidget(makeControl<TLabel>("lbCompanyNameTitle", panel, "Company Name"));
        v->addWidget(makeControl(NAMED(lbCompanyName), panel));
        v->addWidget(makeControl<TLabel>("lbVersionTitle", panel, "Software Version"));
        v->addWidget(makeControl(NAMED(lbVersion), panel));
        v->addWidget(makeControl(NAMED(lbWebsite), panel, makerWebAddress()));
        v->addWidget(
            makeControl(NAMED(btNewVersion), panel, "Check for a later version of Quorvantide"));
        v->addWidget(makeControl(NAMED(btClose), panel, "Close"));
        // Created hidden, and its click handler is still connected in the constructor.
        makeControl(NAMED(btParameters), panel, "Parameters")->hide();
    }
}

void TfmStartUpWindow::buildProjectOptionsPanel() {
    makeControl(NAMED(plProjectOptions), this);
    {
        QWidget* panel = plProjectOptions;
        auto* v = new QGridLayout(panel);
        v->addWidget(makeControl<TLabel>("lbOptions", panel, "Options ..."), 0, 0, 1, 2);
        makeControl(NAMED(btNewProject), panel);
        makeControl(NAMED(lbNewProject), panel, "New Project");
        makeControl(NAMED(btOpenOtherProject), panel);
        makeControl(NAMED(lbOpenOtherProject), panel, "Open Project List");
        makeControl(NAMED(btNewProjectCoC), panel);
        makeControl(NAMED(lbNewProjectCoC), panel, "Create Safety Certificate / CoC");
        makeControl(NAMED(btOpenQuickStart), panel, "Open QuickStart Demo Project");
        // A square picture button with its caption beside it, on its own row.
        for (auto [row, button, label] : {std::tuple{1, btNewProject, lbNewProject},
                                          std::tuple{2, btOpenOtherProject, lbOpenOtherProject},
                                          std::tuple{3, btNewProjectCoC, lbNewProjectCoC}}) {
            button->setFixedSize(EntryButtonSize, EntryButtonSize);
            v->addWidget(button, row, 0);
            v->addWidget(label, row, 1);
        }
        // The demo project's button carries its caption itself, across both columns, as wide
        // as the caption needs in the desktop's font.
        btOpenQuickStart->setMinimumWidth(std::max(200, btOpenQuickStart->sizeHint().width()));
        btOpenQuickStart->setFixedHeight(
            std::max(EntryButtonSize, btOpenQuickStart->sizeHint().height()));
        v->addWidget(btOpenQuickStart, 4, 0, 1, 2);
        // The captions are copied from the labels, so the labels must already have their text
        // here.
        giveOptionPicture(btNewProject, SheetMark::Plus, lbNewProject->text());
        giveOptionPicture(btOpenOtherProject, SheetMark::List, lbOpenOtherProject->text());
        giveOptionPicture(btNewProjectCoC, SheetMark::Tick, lbNewProjectCoC->text());
    }
}

void TfmStartUpWindow::buildRecentFilesPages() {
    makeControl(NAMED(pcRecentFiles), this);
    addTabSheet(pcRecentFiles, NAMED(tsRecentProjects), "Recent Projects");
    addTabSheet(pcRecentFiles, NAMED(tsRecentSaves), "Recent Saves");
    addTabSheet(pcRecentFiles, NAMED(tsAutoSaveFiles), "AutoSave Files");
    // Placed under the automatic saves when they are listed.
    makeControl(NAMED(btOpenAutoSaveProjectList), tsAutoSaveFiles,
                {.geometry = QRect(5, 5, EntryButtonSize, EntryButtonSize)});
    makeControl(NAMED(lbOpenAutoSaveProjectList), tsAutoSaveFiles, "Open AutoSave Projects List");
    giveOptionPicture(btOpenAutoSaveProjectList, SheetMark::List,
                      lbOpenAutoSaveProjectList->text());
}

// A label has no clicked signal, so it gets a filter that leads to the same choose call as the
// button beside it.
void TfmStartUpWindow::clickable(TLabel* label, int code) {
    label->installEventFilter(new LabelClick(label, [this, label, code] { choose(label, code); }));
}

// ProjectOptionsSelect receives only the sender, so the code travels in the control's Tag and must
// be stored before the call. Recent entries have their Tag from creation and skip this step.
void TfmStartUpWindow::choose(QObject* control, int code) {
    if (auto* button = dynamic_cast<TButton*>(control))
        button->Tag = code;
    else if (auto* label = dynamic_cast<TLabel*>(control))
        label->Tag = code;
    ProjectOptionsSelect(control);
}

int TfmStartUpWindow::ownMessage(const QString& text) {
    // A message box takes activation from this window, which event would otherwise treat as the
    // user leaving. A counter rather than a flag keeps this right if one message opens while
    // another is up.
    ++ownDialogs_;
    const int answer = Dialogs::message(MsgKind::Information, text, mbOK);
    --ownDialogs_;
    return answer;
}

bool TfmStartUpWindow::event(QEvent* e) {
    // Switching to another window closes this one. The tests leave out a window not yet shown, its
    // own message boxes, and a closing already under way, where hiding brings a further
    // deactivation.
    if (e->type() == QEvent::WindowDeactivate && isVisible() && ownDialogs_ == 0 && !closing_)
        FormDeactivate();
    return TForm::event(e);
}

// The recentEntry property tells rows built by buildEntries from the fixed button and label on the
// AutoSave page. The matches are collected into a list first, as deleting a child changes the list
// that children() returns.
QList<QWidget*> TfmStartUpWindow::recentEntries(TTabSheet* page) const {
    QList<QWidget*> entries;
    for (QObject* child : page->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->property("recentEntry").toBool())
            entries << widget;
    }
    return entries;
}

// Rebuilds one page from the first eight rows of its table. The base marks the table: 100 for
// saves, 200 for projects, 300 for automatic saves.
void TfmStartUpWindow::buildEntries(TTabSheet* page, VirtualTable* table, int base,
                                    bool autoSaves) {
    for (QWidget* old : recentEntries(page))
        delete old;
    int i = 0;
    for (table->first(); !table->isEmpty() && !table->eof() && i < 8; table->next()) {
        ++i;
        // The code holds the row's position: the third project gets 203, and ProjectOptionsSelect
        // turns that back into record 3. The table must therefore keep its order while the entries
        // are on show.
        const int code = base + i;
        auto* button = makeControl<TButton>(
            QString("btRecent%1").arg(code), page,
            {.geometry = QRect(5, (i - 1) * EntryStep + 5, EntryButtonSize, EntryButtonSize),
             .tag = code});
        button->setProperty("recentEntry", true);
        button->setIcon(recentEntryPicture());
        button->setIconSize(QSize(20, 20));
        // The projects table is shown by project name and the saves table by file name. For
        // automatic saves this value is replaced just below.
        QString caption = table->asString(base == 200 ? "ProjectName" : "ProjectFileName");
        if (autoSaves)
            caption = autoSaveEntryCaption(table->asString("ProjectName"),
                                           table->asString("ProjectFileName"),
                                           table->asString("SaveDateAndTime"));
        auto* label =
            makeControl<TLabel>(QString("lbRecent%1").arg(code), page, caption, {.tag = code});
        label->setProperty("recentEntry", true);
        label->move(5 + EntryButtonSize + 5, (i - 1) * EntryStep + 10);
        label->setFont(lbOpenOtherProject->font());
        if (autoSaves) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
            label->setStyleSheet("color: green");
        }
        label->adjustSize();
        connect(button, &QPushButton::clicked, this,
                [this, button] { ProjectOptionsSelect(button); });
        label->installEventFilter(
            new LabelClick(label, [this, label] { ProjectOptionsSelect(label); }));
        // A child created without being shown counts as hidden, even on a page that is not in
        // front. Showing the pair here makes the measuring loop below include it.
        button->show();
        label->show();
    }
    table->first();
    // The list of every automatic save follows the eight listed, on the row after the last.
    const int rows = autoSaves ? i + 1 : i;
    if (autoSaves) {
        // i is the number of rows listed, so the pair lands on the next free row: after three
        // entries the button stands at y 3 * 33 + 5 = 104.
        btOpenAutoSaveProjectList->move(5, i * EntryStep + 5);
        lbOpenAutoSaveProjectList->move(5 + EntryButtonSize + 5, i * EntryStep + 10);
    }
    // The page has no layout: it asks for the room its rows take, so the window grows with the
    // desktop's font and with long captions instead of cutting them.
    int right = 0;
    int bottom = 0;
    for (QObject* child : page->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isHidden is asked rather than isVisible, because entries on a page behind another tab
        // are not visible but still need their room.
        if (!widget || widget->isHidden())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->adjustSize();
        // QRect's right and bottom name the last pixel inside, so one is added to get the true
        // extent.
        right = std::max(right, widget->geometry().right() + 1);
        bottom = std::max(bottom, widget->geometry().bottom() + 1);
    }
    page->setMinimumSize(right + 5, std::max(bottom, rows * EntryStep) + 5);
}

// Prepares a fresh showing and can run any number of times. Clearing closing_ lets the window be
// left again, and clearing tipsLoaded_ makes the next activation read the tips anew.
void TfmStartUpWindow::FormShow() {
    closing_ = false;
    tipsLoaded_ = false;
    plTipContent->hide();
    imSplashLogo->show();
    if (fmMainForm) {
        setCaption(fmMainForm->SystemName);
        enableMainWindowControls(false);
        buildEntries(tsRecentSaves, fmMainForm->vtPastProjectSaves, 100, false);
        buildEntries(tsRecentProjects, fmMainForm->vtPastProjects, 200, false);
    }
    // Its line is in the panel's size from the start, not added by the first activation.
    lbVersion->setText(fmSystemInformation ? fmSystemInformation->lbVersion->text()
                                           : programVersionCaption());
    if (settingsAvailable()) {
        lbContactPerson->setText(contactPerson());
        lbCompanyName->setText(companyName());
    }
    pcRecentFiles->setCurrentWidget(tsRecentProjects);
    const int autoSaveTab = pcRecentFiles->indexOf(tsAutoSaveFiles);
    // The tab is hidden first because it may still be visible from an earlier showing. With
    // automatic saves present it comes back and is put in front of the recent projects.
    pcRecentFiles->setTabVisible(autoSaveTab, false);
    if (fmMainForm && !fmMainForm->vtAutoSaveProjects->isEmpty()) {
        pcRecentFiles->setTabVisible(autoSaveTab, true);
        pcRecentFiles->setCurrentWidget(tsAutoSaveFiles);
        buildEntries(tsAutoSaveFiles, fmMainForm->vtAutoSaveProjects, 300, true);
    }
    // Runs after all pages are built, since their minimum sizes decide how large the window must
    // be.
    fitToPanels();
    btNewProject->setFocus();
    tiLogoRollup->start();
}

void TfmStartUpWindow::fitToPanels() {
    // Drops the layout's cached sizes, so that minimums changed just before are counted.
    layout()->invalidate();
    // 749 by 602 is the least size, and each direction grows separately: a layout needing 800 by
    // 590 gives 800 by 602. Being fixed, the size changes only through this method.
    setFixedSize(QSize(749, 602).expandedTo(layout()->totalMinimumSize()));
    // Grown with the desktop's font or a tip, it stays on the screen.
    if (isVisible())
        keepWithinScreen(this);
}

void TfmStartUpWindow::FormActivate() {
    // Activation comes back after every message box; the tips are loaded once per showing.
    if (tipsLoaded_)
        return;
    tipsLoaded_ = true;
    vtTipData->open();
    lbVersion->setText(fmSystemInformation ? fmSystemInformation->lbVersion->text()
                                           : programVersionCaption());
    if (fmMainForm) {
        // The floating toolbar has its own copy of the save button, if that toolbar exists, so
        // both have to be disabled.
        fmMainForm->btSaveProject->setEnabled(false);
        if (QWidget* save = floatingToolbarCopy("btSaveProject"))
            save->setEnabled(false);
        fmMainForm->Tag = 0;
    }
    LoadTips();
    ShowTipDetails();
}

// Fills the table from both tip files and leaves it on the first row, the least seen tip. Without
// the main tip file the table stays empty, and the logo then stays in place.
void TfmStartUpWindow::LoadTips() {
    vtTipData->open();
    vtTipData->emptyTable();
    if (!fileExists(TipFile))
        return;
    for (const TipRecord& tip : readTipFiles(TipFile, NewTipFile)) {
        vtTipData->append();
        vtTipData->setValue("TipTitle", tip.TipTitle);
        vtTipData->setValue("TipGraphic", tip.TipGraphic);
        vtTipData->setValue("WebsiteLink", tip.WebsiteLink);
        vtTipData->setValue("TipViews", tip.TipViews);
        vtTipData->setValue("TipText", tip.TipText);
        vtTipData->post();
    }
    vtTipData->first();
}

// Shows the current row and counts the view. The caller positions the table, and the row must stay
// current afterwards, as the help and dismiss buttons act on it.
void TfmStartUpWindow::ShowTipDetails() {
    if (vtTipData->isEmpty()) {
        // The empty title is also a signal: tiLogoRollupTimer sees it and keeps the logo up.
        dtTipTitle->clear();
        dmTipText->clear();
        return;
    }
    dtTipTitle->setText(vtTipData->asString("TipTitle"));
    dmTipText->setPlainText(vtTipData->asString("TipText"));
    const QString graphic = vtTipData->asString("TipGraphic");
    // The previous tip's picture is removed first, so a tip without a graphic does not show it.
    imTipGraphic->clearPicture();
    if (!graphic.isEmpty()) {
        QImageReader reader(nativePath("Tips\\" + graphic));
        const QImage picture = reader.read();
        if (picture.isNull()) {
            ownMessage("Cannot load the picture Tips\\" + graphic + " : " + reader.errorString());
            return; // the view is not counted
        }
        imTipGraphic->setPicture(picture);
    }
    vtTipData->edit();
    vtTipData->setValue("TipViews", vtTipData->asInteger("TipViews") + 1);
    vtTipData->post();
    // A link with '#' leads to a place within a page and is offered as details; any other link, or
    // none, gives the second caption.
    btHelp->setText(vtTipData->asString("WebsiteLink").contains('#') ? "More Details ..."
                                                                     : "Let us know ...");
    fitTipText();
}

void TfmStartUpWindow::fitTipText() {
    // The tip's text shows whole in the desktop's font, wrapped at the width of its column,
    // which the logo holds while the tip waits: the window has its size before the tip shows.
    int width = dmTipText->width();
    // Until the tip panel has been shown, the text box has no laid-out width. The logo fills the
    // same cell, so its width less the panel's margins stands in: a logo 400 wide with margins of
    // 9 gives 382.
    if (!plTipContent->isVisible()) {
        const QMargins margins = plTipContent->layout()->contentsMargins();
        width = imSplashLogo->width() - margins.left() - margins.right();
    }
    // The text's height goes in first, then the panel reports its changed needs, and only then is
    // the window sized from them.
    dmTipText->setMinimumHeight(wholeTextHeight(dmTipText, width));
    plTipContent->updateGeometry();
    fitToPanels();
}

void TfmStartUpWindow::tiLogoRollupTimer() {
    if (dtTipTitle->text().isEmpty())
        return;
    imSplashLogo->hide();
    plTipContent->show();
    // Lays out the newly shown panel at once, because fitTipText now measures the text box's real
    // width.
    layout()->activate();
    fitTipText();
}

// Brings the logo back, marks the current tip and prepares the next one behind the logo. The
// running timer reveals it at its next tick, within a second.
void TfmStartUpWindow::btNoShowTipAgainClick() {
    imSplashLogo->show();
    plTipContent->hide();
    if (vtTipData->isEmpty())
        return;
    vtTipData->edit();
    vtTipData->setValue("TipViews", TipNeverAgain);
    vtTipData->post();
    // The marked tip has left the filtered view, so the first row is now the least seen of those
    // that remain.
    vtTipData->first();
    ShowTipDetails();
}

bool TfmStartUpWindow::TipFileRewrite() {
    // Without this, tips marked never to be shown would be missing from the loop and so be lost
    // from the file.
    vtTipData->setFiltered(false);
    QList<TipRecord> tips;
    for (vtTipData->first(); !vtTipData->isEmpty() && !vtTipData->eof(); vtTipData->next()) {
        TipRecord tip;
        tip.TipTitle = vtTipData->asString("TipTitle");
        tip.TipGraphic = vtTipData->asString("TipGraphic");
        tip.WebsiteLink = vtTipData->asString("WebsiteLink");
        tip.TipViews = vtTipData->asInteger("TipViews");
        tip.TipText = vtTipData->asString("TipText");
        tips << tip;
    }
    vtTipData->setFiltered(true);
    vtTipData->first();
    if (!writeTextFileAtomically(TipFile, tipFileLines(tips)))
        return false;
    // Tips from the new file were loaded into the table and are now in the main file. Deleting it
    // only after a successful write keeps them when the write fails, and prevents reading them
    // twice at the next load.
    if (fileExists(NewTipFile))
        deleteFile(NewTipFile);
    return true;
}

void TfmStartUpWindow::FormDeactivate() {
    if (closing_)
        return;
    // Set before anything else, because hiding the window deactivates it and would otherwise lead
    // back here.
    closing_ = true;
    tiLogoRollup->stop();
    leaveWindow();
}

// The common end of every way out. Callers set closing_ and stop the timer first;
// ProjectOptionsSelect has also hidden the window already, which makes the last step here do
// nothing.
void TfmStartUpWindow::leaveWindow() {
    if (fmMainForm) {
        enableMainWindowControls(true);
        if (fmMainForm->plScreenInsert)
            fmMainForm->plScreenInsert->lower();
        // The additional price note is created hidden; from here on the user can type it.
        for (QWidget* note : {static_cast<QWidget*>(fmMainForm->lbAdditionalPriceNote),
                              static_cast<QWidget*>(fmMainForm->moAdditionalPriceNote)})
            if (note)
                note->show();
        // The palette floats again where it floated last.
        fmMainForm->ApplyFloatingComponentSuiteSpecs();
    }
    // A tip file that cannot be written loses this run's counts, but the window still goes.
    if (!vtTipData->isEmpty())
        TipFileRewrite();
    hide();
}

void TfmStartUpWindow::btCloseClick() {
    FormDeactivate();
}

void TfmStartUpWindow::btHelpClick() {
    if (fmHelp && !vtTipData->isEmpty())
        fmHelp->OpenWebsiteWindow(vtTipData->asString("WebsiteLink"));
}

void TfmStartUpWindow::lbWebsiteClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow(QString());
}

void TfmStartUpWindow::btParametersClick() {
    // Shows the program's path and then each start parameter in its own message. They go through
    // ownMessage so that the window stays up behind them.
    ownMessage(QCoreApplication::applicationFilePath());
    for (const QString& parameter : programParameters())
        ownMessage(parameter);
}

void TfmStartUpWindow::btNewVersionClick() {
    // Tag 1 means an earlier check found a later version, and the button has become a link to the
    // upgrade history.
    if (btNewVersion->Tag == 1) {
        if (fmHelp)
            fmHelp->OpenWebsiteWindow("upgrade/#upgrade-history");
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString result = GetInetFile(upgradeHistoryAddress(), UpgradeHistoryFile);
    QApplication::restoreOverrideCursor();
    const VersionCheck check = versionCheckResult(result, lbVersion->text());
    btNewVersion->setText(check.caption);
    // Otherwise the Tag stays as it is and the next click checks again, which lets the user retry
    // after a failed connection.
    if (check.laterVersion) {
        btNewVersion->setFixedHeight(40);
        btNewVersion->Tag = 1;
    }
}

void TfmStartUpWindow::ProjectOptionsSelect(QObject* Sender) {
    int code = 0;
    if (auto* button = dynamic_cast<TButton*>(Sender))
        code = button->Tag;
    else if (auto* label = dynamic_cast<TLabel*>(Sender))
        code = label->Tag;
    TfmMainForm* f = fmMainForm;
    // Leaves before closing_ is set, so without a main form the window stays up and usable.
    if (!f)
        return;
    const QString folder = projectFolder();
    // The window goes first, so that neither the project list nor a reader's message meets it.
    closing_ = true;
    tiLogoRollup->stop();
    hide();
    // Codes 0 and -1 match no branch here: no file is opened, and the main window is handed back
    // as it stands.
    if (code == 1000) {
        f->btFindAProjectClick();
    } else if (code == 99) {
        const QString demo = quickStartDemoFile(folder);
        if (demo.isEmpty()) {
            if (fmHelp)
                fmHelp->OpenWebsiteWindow("quick-start");
        } else {
            f->OpenNominatedProject(folder + demo);
        }
    } else if (code > 100 && code < 400) {
        // The hundreds choose the table and the remainder the row: 302 is the second automatic
        // save.
        VirtualTable* table = code < 200   ? f->vtPastProjectSaves
                              : code < 300 ? f->vtPastProjects
                                           : f->vtAutoSaveProjects;
        const int position = code % 100;
        // A position outside the table opens nothing, for instance when the table has become
        // shorter since the entries were built.
        if (position >= 1 && position <= table->recordCount()) {
            table->setRecNo(position);
            const QString file = table->asString("ProjectFileName");
            // For codes below 300 the extension is added here, while the automatic saves' names
            // are used just as the table gives them.
            f->OpenNominatedProject(folder + file + (code < 300 ? ".TXT" : ""));
        }
    }
    // Brings the certificate page to the front, scrolls it to the top and puts each memo's cursor
    // at its start, so the user begins at the first line.
    if (code == -1 && f->pcSummaries && f->tsSafetyCoC) {
        f->pcSummaries->setCurrentWidget(f->tsSafetyCoC);
        if (f->sbSafetyCoC)
            f->sbSafetyCoC->verticalScrollBar()->setValue(0);
        for (TMemo* memo : {f->moCertContactDetails, f->moCertDescriptionOfWork, f->moCertHighRisk})
            if (memo) {
                QTextCursor cursor = memo->textCursor();
                cursor.movePosition(QTextCursor::Start);
                memo->setTextCursor(cursor);
            }
    }
    // Every way out of the window hands the main window back the same way.
    leaveWindow();
}
