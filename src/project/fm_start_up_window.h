// The start-up window: shown once when the program starts, it offers a new project, the project
// list, the quick-start demo and the recent saves, projects and automatic saves, shows the tip of
// the day and checks for a later version. The tip file rules (project/tip_file.h) and the version
// check are plain functions, which the window only calls.
#pragma once

#include "common/text_file.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/form.h"
#include "platform/widgets/image.h"
#include "platform/widgets/tagged.h"
#include "project/tip_file.h"

#include <QList>
#include <QString>
#include <QStringList>

// The later-version button after a download: its caption and whether a later version was found.
struct VersionCheck {
    QString caption;
    bool laterVersion = false;
};
VersionCheck versionCheckResult(const QString& downloaded, const QString& versionLabel);
// The version an upgrade history names: the last eight characters of its first line that begins
// with "Version:", or "00-00-00".
QString upgradeHistoryVersion(const TextLineView& lines);
// Downloads address into fileName (stored form), giving up after timeoutMs. The result is the
// version the file names, or "Error 00" on any failure.
QString GetInetFile(const QString& address, const QString& fileName, int timeoutMs = 5000);
// The address of the upgrade history: a setting of the settings file, with our site's default.
QString upgradeHistoryAddress();

// The caption of an automatic save's entry: its group user's name first when it has one.
QString autoSaveEntryCaption(const QString& projectName, const QString& fileName,
                             const QString& saveDateAndTime);
// The quick-start demo to open: the greatest "Quick Start*.TXT" name in the folder, or empty.
QString quickStartDemoFile(const QString& projectFolder);

class TfmStartUpWindow : public TForm {
    Q_OBJECT
public:
    explicit TfmStartUpWindow(QWidget* parent = nullptr);

    TImage* imSplashLogo = nullptr;
    TPanel* plTipContent = nullptr;
    TLabel* dtTipTitle = nullptr;
    TImage* imTipGraphic = nullptr;
    TMemo* dmTipText = nullptr;
    TButton* btHelp = nullptr;
    TButton* btNoShowTipAgain = nullptr;
    TPanel* plSystemInformation = nullptr;
    TLabel* lbContactPerson = nullptr;
    TLabel* lbCompanyName = nullptr;
    TLabel* lbVersion = nullptr;
    TLabel* lbWebsite = nullptr;
    TButton* btClose = nullptr;
    TButton* btNewVersion = nullptr; // Tag 1 once a later version was found
    TPanel* plProjectOptions = nullptr;
    TButton* btNewProject = nullptr;
    TLabel* lbNewProject = nullptr;
    TButton* btOpenOtherProject = nullptr;
    TLabel* lbOpenOtherProject = nullptr;
    TButton* btNewProjectCoC = nullptr;
    TLabel* lbNewProjectCoC = nullptr;
    TButton* btOpenQuickStart = nullptr;
    TPageControl* pcRecentFiles = nullptr;
    TTabSheet* tsRecentProjects = nullptr;
    TTabSheet* tsRecentSaves = nullptr;
    TTabSheet* tsAutoSaveFiles = nullptr;
    TButton* btOpenAutoSaveProjectList = nullptr;
    TLabel* lbOpenAutoSaveProjectList = nullptr;
    TButton* btParameters = nullptr;
    TTimer* tiLogoRollup = nullptr;
    VirtualTable* vtTipData = nullptr;

    // The handlers its controls call.
    void ProjectOptionsSelect(QObject* Sender);
    void FormDeactivate();
    void btCloseClick();
    void btHelpClick();
    void lbWebsiteClick();
    void btNoShowTipAgainClick();
    void btNewVersionClick();
    void btParametersClick();
    void tiLogoRollupTimer();
    void LoadTips();
    void ShowTipDetails();
    // False when the tip file could not be written.
    bool TipFileRewrite();

    // The entries built on a recent page, in order (buttons and labels alternate).
    QList<QWidget*> recentEntries(TTabSheet* page) const;

protected:
    void FormShow() override;
    void FormActivate() override;
    bool event(QEvent* e) override;

private:
    // The designed 749 x 602, larger where the desktop's font needs more room for the panels as
    // they show now.
    void fitTipText();
    void fitToPanels();
    void buildTipPanel();
    void buildSystemInformationPanel();
    void buildProjectOptionsPanel();
    void buildRecentFilesPages();
    void buildEntries(TTabSheet* page, VirtualTable* table, int base, bool autoSaves);
    void choose(QObject* control, int code);
    void clickable(TLabel* label, int code);
    // The steps of leaving the window, whichever way it is left (a choice, Close, a click
    // elsewhere): the main window handed back, the palette floated as it last was, the tips
    // written back, the window hidden.
    void leaveWindow();
    // A message box of this window: its taking the focus is no deactivation.
    int ownMessage(const QString& text);

    bool tipsLoaded_ = false;
    bool closing_ = false;
    int ownDialogs_ = 0;
};

extern TfmStartUpWindow* fmStartUpWindow;
