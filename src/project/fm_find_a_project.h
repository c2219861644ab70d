// The project list window ("Find a Project"): the saved versions in the project folder, the
// archive and the plan image files, compiled once per run and opened, deleted and archived from
// here. Created once at start, then only shown and hidden; a save by the user keeps its lists
// current once they have rows.
#pragma once

#include "platform/table/db_grid.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

#include <functional>

class QListWidget;

class TfmFindAProject : public TForm {
    Q_OBJECT
public:
    explicit TfmFindAProject(QWidget* parent = nullptr);

    VirtualTable* vtProjectList = nullptr;  // one row per saved version in the project folder
    VirtualTable* vtArchive = nullptr;      // the same for the archive folder
    VirtualTable* vtTabImageList = nullptr; // one row per plan image file

    TPageControl* pcProjectOptions = nullptr;
    TTabSheet* tsProjects = nullptr;
    TTabSheet* tsArchive = nullptr;
    TTabSheet* tsImages = nullptr;
    TTabSheet* tsImportOptions = nullptr; // the import's page; its tab is hidden

    // "Project Files"
    TEdit* edProjectFileName = nullptr; // Tag 1: open filtered on "AutoSave"
    TButton* btRemoveProjectFilter = nullptr;
    TButton* btOpenProject = nullptr;
    TButton* btImportOptions = nullptr; // Tag 1 while the import's source is this list
    TButton* btRefreshProjects = nullptr;
    TButton* btDeleteProject = nullptr;
    TButton* btDeleteAllButLatest = nullptr;
    TButton* btArchiveOptions = nullptr; // Tag 1 once the archive list is current
    TDateTimePicker* dtArchiveDate = nullptr;
    TCRDBGrid* dgProjectList = nullptr;
    TPopupMenu* puArchiveOptions = nullptr;
    QAction* puArchiveProject = nullptr;
    QAction* puArchiveAllVersionsofProject = nullptr;
    QAction* puArchiveAllProjectsSavedbeforeDate = nullptr;
    QAction* puArchiveAllProjectsselectedinSearch = nullptr;

    // "Archived Projects"
    TEdit* edArchiveFileName = nullptr;
    TButton* btRemoveArchiveFilter = nullptr;
    TLabel* lbUnArchiveToOpen = nullptr;           // "UnArchive Projects to Open"
    TButton* btImportFromArchiveOptions = nullptr; // Tag 1 while the source is the archive
    TButton* btRefreshArchive = nullptr;
    TButton* btDeleteArchived = nullptr;
    TButton* btDeleteAllButLatestArchived = nullptr;
    TButton* btUnArchiveOptions = nullptr;
    TDateTimePicker* dtUnArchiveDate = nullptr;
    TCRDBGrid* dgArchiveList = nullptr;
    TPopupMenu* puUnArchiveOptions = nullptr;
    QAction* puUnArchiveProject = nullptr;
    QAction* puUnArchiceAllVersions = nullptr;
    QAction* PuUnArchiveByDate = nullptr;
    QAction* puUnArachiveAllInSearch = nullptr;

    // "Plan Image Files"
    TEdit* edTabImagetFileName = nullptr;
    TButton* btDeleteUnusedImages = nullptr;
    TButton* btRefreshImages = nullptr;
    TButton* btDeleteImage = nullptr;
    TCRDBGrid* dgTabImageList = nullptr;

    // "Import Options" (project_import_page.cpp): parts of the chosen saved project into the
    // open one.
    VirtualTable* vtImportControl = nullptr; // one row per choice of the chosen plan
    // Source component number -> new component number, for one import.
    VirtualTable* vtImportedComponetNumbersXRef = nullptr;
    TPanel* plImportHeader = nullptr;
    TLabel* dbtProjwectName = nullptr; // the source row's ProjectName, ClientName, SaveDateAndTime
    TLabel* dbtClientName = nullptr;
    TLabel* dbtSaved = nullptr;
    TCheckBox* cbClientData = nullptr;
    TCheckBox* cbClientDataOverwrite = nullptr;
    TCheckBox* cbDescriptionOfWork = nullptr;
    TCheckBox* cbDescriptionOfWorkOverwrite = nullptr;
    TCheckBox* cbProjectNotes = nullptr;
    TCheckBox* cbProjectNotesOverwrite = nullptr;
    TCheckBox* cbAdditionalItems = nullptr;
    TCheckBox* cbAdditionalItemsOverwrite = nullptr;
    TComboBox* cbSelectedPlan = nullptr;     // "Select a Plan ...", then the source's captions
    TComboBox* cbSelectedPlanDupe = nullptr; // hidden: the plan keys at the same positions
    TCheckBox* cbSelectAllItems = nullptr;
    TLabel* lbTitleForItemsOnPlan = nullptr;
    QListWidget* cbSelectTabItems = nullptr; // the choices under their disabled headings
    TButton* btImport = nullptr;
    TLabel* lbImporting = nullptr; // shown while an import runs

    void btImportOptionsClick();
    void btImportFromArchiveOptionsClick();
    void tsImportOptionsShow();
    void cbSelectedPlanChange();
    void cbSelectAllItemsClick();
    void btImportClick();
    void ImportFromProject(const QString& FileName);
    // The import's source: the project folder (or its archive) and the current row's file.
    QString importSourceFile() const;

    TButton* btHelp = nullptr;
    TButton* btClose = nullptr;

    // The compilations, with the progress window's counters.
    void GetProjectList();
    void GetArchivedProjectList();
    void GetTabImageList();
    void GetTabFileUsage();
    bool DeleteImageFile();

    void btOpenProjectClick();
    void dgArchiveListDblClick();
    void dgTabImageListDblClick();
    void btDeleteProjectClick(bool archived);
    void btDeleteAllButLatestClick(bool archived);
    void btDeleteImageClick();
    void btDeleteUnusedImagesClick();
    void btRefreshProjectsClick();
    void btRefreshArchiveClick();
    void pcProjectOptionsChange();
    void btArchiveOptionsClick();
    void btUnArchiveOptionsClick();
    // The eight moves; the date commands show their picker and move when it closes.
    void puArchiveProjectClick();
    void puArchiveAllVersionsofProjectClick();
    void puArchiveAllProjectsSavedbeforeDateClick();
    void dtArchiveDateCloseUp();
    void puArchiveAllProjectsselectedinSearchClick();
    void puUnArchiveProjectClick();
    void puUnArchiceAllVersionsClick();
    void PuUnArchiveByDateClick();
    void dtUnArchiveDateCloseUp();
    void puUnArachiveAllInSearchClick();
    // Sets the captions of the popup menus from the current rows and search.
    void prepareArchiveMenus();

    QString projectFolder() const;
    QString archiveFolder() const;
    QString imageFolder() const;

    // Runs the steps that "Each showing" names.
    void FormShow() override;

private:
    void buildImagesPage();
    void buildImportPage();
    void connectImportHandlers();
    void openImportPage(bool archive);
    void buildArchiveMenus();
    void connectHandlers();
    void applySearch(VirtualTable* table, const QString& text, bool startsWith);
    void moveRows(bool toArchive, const std::function<bool(const VirtualTable&)>& test,
                  const QString& question, const QString& doneText);
    // Asks, then moves every row of the date rule with the search filter removed.
    void moveByDate(bool toArchive, const std::function<bool(const VirtualTable&)>& test,
                    const QString& question, const QString& doneText);
    void moveSearchOrName(bool toArchive, bool byName, const QString& question,
                          const QString& doneText);
    void afterArchive();
    bool recycle() const;
    // Runs a compilation with the foreground window's updates held back.
    void withUpdatesLocked(const std::function<void()>& work);
};

extern TfmFindAProject* fmFindAProject;
