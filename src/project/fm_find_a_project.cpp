// The project list window: its pages and the handlers that read the controls, call the list
// functions and show the results.
#include "project/fm_find_a_project.h"

#include "model/project_tables.h"
#include "platform/widgets/screen_fit.h"
#include "project/fm_compiling_project_list.h"
#include "project/project_list.h"
#include "services/fm_help.h"
#include "shell/main_form.h"

#include "common/clock.h"
#include "common/paths.h"
#include "plan/fm_plan_tab_details.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/widgets/date_drop_down.h"
#include "platform/widgets/make_control.h"
#include "services/settings_face.h"
#include "services/window_registry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>

// Lists saved projects, archived projects and plan images in three tables, and searches, opens,
// deletes and moves the files behind them. The constructor builds the pages and menus, then
// connects the handlers, which work on a table's current row or pass moveRows() a test that picks
// rows. The search boxes set the tables' filters, and the archive commands read that state back.
// The compilations fill the tables and report to fmCompilingProjectList, which may be null.
// btArchiveOptions->Tag is shared state: 0 until the archive has been refreshed or projects have
// been archived, then 1.
TfmFindAProject* fmFindAProject = nullptr;

namespace {

constexpr const char* GridNote =
    "Click column headings to select the list order. Click a second time to reverse the listing "
    "order.          Drag titles to change the order of the columns.";

// The parent owns the button, so the returned pointer stays good as long as the page or window
// does; the row only places it.
TButton* addButton(QBoxLayout* row, QWidget* parent, const char* name, const QString& caption) {
    auto* button = new TButton(caption, parent);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

// Both project lists are set up here, so the saved and the archived grid keep the same columns.
// Whole rows are selected, since the commands act on the current record and not on a cell.
void setUpProjectGrid(TCRDBGrid* grid, VirtualTable* table) {
    grid->setTable(table);
    grid->addColumn("ProjectName", "Project Name", 200);
    // Wide enough for a whole save time in the grid's font, whatever font the desktop gives.
    const int timeWidth = QFontMetrics(grid->font()).horizontalAdvance("0000-00-00 00-00-00") + 16;
    // The sample has the 19 characters of a save time. If it measures 140 pixels, timeWidth is 156
    // and is used; if it measures 100, the resulting 116 gives way to the minimum of 130.
    grid->addColumn("SaveDateAndTime", "Saved ...", std::max(130, timeWidth));
    grid->addColumn("ClientName", "Company Name", 150);
    grid->addColumn("ClientContact", "Client Contact", 120);
    grid->addColumn("ClientNumbers", "Phone Numbers", 150);
    grid->addColumn("ProjectReference", "Reference", 90);
    grid->setReadOnly(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setTitleClickSorting(true);
    grid->horizontalHeader()->setSectionsMovable(true);
}

// The controls of a page listing project files (saved or archived): search, buttons, the
// hidden date picker of the date commands and the grid.
struct ProjectListPage {
    // The widgets belong to the sheet they are built on; the struct only carries their pointers to
    // the constructor, which copies them into the window's members.
    TEdit* search = nullptr;
    TButton* removeFilter = nullptr;
    TButton* open = nullptr; // the saved projects' page only
    TLabel* note = nullptr;  // the archive's reminder, none on the saved projects' page
    TButton* import = nullptr;
    TButton* refresh = nullptr;
    TButton* remove = nullptr;
    TButton* removeAllButLatest = nullptr;
    TButton* options = nullptr;
    TDateTimePicker* date = nullptr;
    TCRDBGrid* grid = nullptr;
};

// The names of one list page's controls, in the order they stand.
struct ProjectListNames {
    // The names are given by position and are of one type, so two of them swapped would still
    // compile. A new name needs its place in both lists of the constructor.
    const char* search;
    const char* removeFilter;
    const char* open; // nullptr: no open button
    const char* note; // nullptr: no note
    const char* noteCaption;
    const char* import;
    const char* importCaption;
    const char* refresh;
    const char* remove;
    const char* removeAllButLatest;
    const char* options;
    const char* optionsCaption;
    const char* date;
    const char* grid;
};

// Builds the layout that both project pages share; what differs between them comes in through n.
// The controls stand in the row in the order in which they are added.
ProjectListPage buildProjectListPage(TTabSheet* sheet, VirtualTable* table,
                                     const ProjectListNames& n) {
    ProjectListPage p;
    auto* v = new QVBoxLayout(sheet);
    auto* row = new QHBoxLayout;
    v->addLayout(row);
    row->addWidget(new QLabel("Search", sheet));
    p.search = new TEdit(sheet);
    p.search->setObjectName(n.search);
    row->addWidget(p.search);
    p.removeFilter = addButton(row, sheet, n.removeFilter, "Remove Filter");
    // The archive page passes nullptr here: an archived project is moved back to the saved ones
    // before it is opened.
    if (n.open)
        p.open = addButton(row, sheet, n.open, "Open Selected Project");
    if (n.note) {
        p.note = new TLabel(n.noteCaption, sheet);
        p.note->setObjectName(n.note);
        row->addWidget(p.note);
    }
    p.import = addButton(row, sheet, n.import, n.importCaption);
    p.refresh = addButton(row, sheet, n.refresh, "Refresh");
    p.remove = addButton(row, sheet, n.remove, "Delete");
    p.removeAllButLatest = addButton(row, sheet, n.removeAllButLatest, "Delete All But Latest");
    p.options = addButton(row, sheet, n.options, n.optionsCaption);
    p.date = new TDateTimePicker(sheet);
    p.date->setObjectName(n.date);
    p.date->setCalendarPopup(true);
    // Stays out of sight until a date command shows it, and is hidden again when its calendar
    // closes.
    p.date->hide();
    row->addWidget(p.date);
    p.grid = new TCRDBGrid(sheet);
    p.grid->setObjectName(n.grid);
    setUpProjectGrid(p.grid, table);
    v->addWidget(p.grid);
    v->addWidget(new QLabel(GridNote, sheet));
    return p;
}

QString quoted(const QString& text) {
    return "\"" + text + "\"";
}

// The C locale gives English month names and plain digits whatever the desktop's language, which
// the text comparison of save dates relies on.
QString dateText(const QDate& date, const char* format) {
    return QLocale::c().toString(date, QString::fromLatin1(format));
}

} // namespace

TfmFindAProject::TfmFindAProject(QWidget* parent) : TForm(parent) {
    setObjectName("fmFindAProject");
    setCaption("Find a Project");
    // The fields are defined before the index names them and before the table is opened.
    vtProjectList = new VirtualTable("vtProjectList", this);
    defineProjectListFields(*vtProjectList);
    // Within a project name the newest save stands first, so the versions of one project are found
    // together.
    vtProjectList->setIndexFieldNames("ProjectName ASC CIS;SaveDateAndTime DESC");
    vtProjectList->open();
    vtArchive = new VirtualTable("vtArchive", this);
    defineProjectListFields(*vtArchive);
    vtArchive->setIndexFieldNames("ProjectName ASC CIS;SaveDateAndTime DESC");
    vtArchive->open();
    vtTabImageList = new VirtualTable("vtTabImageList", this);
    defineTabImageListFields(*vtTabImageList);
    vtTabImageList->setIndexFieldNames("ImageFileName");
    vtTabImageList->open();

    auto* layout = new QVBoxLayout(this);
    makeControl(NAMED(pcProjectOptions), this);
    layout->addWidget(pcProjectOptions);
    addTabSheet(pcProjectOptions, NAMED(tsProjects), "Project Files");
    addTabSheet(pcProjectOptions, NAMED(tsArchive), "Archived Projects");
    addTabSheet(pcProjectOptions, NAMED(tsImages), "Plan Image Files");
    addTabSheet(pcProjectOptions, NAMED(tsImportOptions), "Import Options");

    const ProjectListPage projects = buildProjectListPage(
        tsProjects, vtProjectList,
        {"edProjectFileName", "btRemoveProjectFilter", "btOpenProject", nullptr, nullptr,
         "btImportOptions", "Import from Project", "btRefreshProjects", "btDeleteProject",
         "btDeleteAllButLatest", "btArchiveOptions", "Archive", "dtArchiveDate", "dgProjectList"});
    edProjectFileName = projects.search;
    btRemoveProjectFilter = projects.removeFilter;
    btOpenProject = projects.open;
    btImportOptions = projects.import;
    btRefreshProjects = projects.refresh;
    btDeleteProject = projects.remove;
    btDeleteAllButLatest = projects.removeAllButLatest;
    btArchiveOptions = projects.options;
    dtArchiveDate = projects.date;
    dgProjectList = projects.grid;
    dgProjectList->setAccessibleName("Projects");
    const ProjectListPage archive = buildProjectListPage(
        tsArchive, vtArchive,
        {"edArchiveFileName", "btRemoveArchiveFilter", nullptr, "lbUnArchiveToOpen",
         "UnArchive Projects to Open", "btImportFromArchiveOptions", "Import from Archived Project",
         "btRefreshArchive", "btDeleteArchived", "btDeleteAllButLatestArchived",
         "btUnArchiveOptions", "UnArchive", "dtUnArchiveDate", "dgArchiveList"});
    edArchiveFileName = archive.search;
    btRemoveArchiveFilter = archive.removeFilter;
    lbUnArchiveToOpen = archive.note;
    btImportFromArchiveOptions = archive.import;
    btRefreshArchive = archive.refresh;
    btDeleteArchived = archive.remove;
    btDeleteAllButLatestArchived = archive.removeAllButLatest;
    btUnArchiveOptions = archive.options;
    dtUnArchiveDate = archive.date;
    dgArchiveList = archive.grid;
    buildImagesPage();
    buildImportPage();

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    bottom->addStretch();
    btHelp = addButton(bottom, this, "btHelp", "Help");
    btClose = addButton(bottom, this, "btClose", "Close");

    // The menus are made before connectHandlers(), which connects to their actions.
    buildArchiveMenus();
    connectHandlers();
    connectImportHandlers();

    // Creation state.
    pcProjectOptions->setTabVisible(pcProjectOptions->indexOf(tsArchive),
                                    directoryExists(archiveFolder()));
    // Hiding the tab leaves the page in the tab widget, so it can be shown again without being
    // rebuilt.
    pcProjectOptions->setTabVisible(pcProjectOptions->indexOf(tsImportOptions), false);
    // The tab bar still draws its current tab when that tab is hidden (in its corner, cut off):
    // the import page, which only the import buttons show, has no caption there to draw.
    pcProjectOptions->setTabText(pcProjectOptions->indexOf(tsImportOptions), QString());
    pcProjectOptions->setCurrentWidget(tsProjects);
    resize(1000, 600);
}

// Unlike the project pages, this one has no button to remove the filter: emptying the search box
// does it, through applySearch().
void TfmFindAProject::buildImagesPage() {
    auto* v = new QVBoxLayout(tsImages);
    auto* row = new QHBoxLayout;
    v->addLayout(row);
    row->addWidget(new QLabel("Name Search", tsImages));
    edTabImagetFileName = new TEdit(tsImages);
    edTabImagetFileName->setObjectName("edTabImagetFileName");
    row->addWidget(edTabImagetFileName);
    btDeleteUnusedImages = addButton(row, tsImages, "btDeleteUnusedImages", "Delete Unused Images");
    btRefreshImages = addButton(row, tsImages, "btRefreshImages", "Refresh List");
    btDeleteImage = addButton(row, tsImages, "btDeleteImage", "Delete Image");
    dgTabImageList = new TCRDBGrid(tsImages);
    dgTabImageList->setObjectName("dgTabImageList");
    dgTabImageList->setTable(vtTabImageList);
    dgTabImageList->addColumn("ImageFileName", "Image File Name", 250);
    dgTabImageList->addColumn("ProjectName", "Project Name", 200);
    // This column and the next decide what may be deleted: an image with 0 uses and an empty
    // MissingFile counts as unused.
    dgTabImageList->addColumn("UsesCounter", "Uses", 60);
    dgTabImageList->addColumn("MissingFile", "Missing", 60);
    dgTabImageList->setReadOnly(true);
    dgTabImageList->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgTabImageList->setTitleClickSorting(true);
    dgTabImageList->horizontalHeader()->setSectionsMovable(true);
    v->addWidget(dgTabImageList);
    v->addWidget(new QLabel(GridNote, tsImages));
}

// The captions given here are provisional: prepareArchiveMenus() writes the current row and the
// search into them before a menu pops up. Those of the two date commands stay as they are.
void TfmFindAProject::buildArchiveMenus() {
    puArchiveOptions = new TPopupMenu(this);
    puArchiveOptions->setObjectName("puArchiveOptions");
    puArchiveProject = puArchiveOptions->addAction("Archive Project ... ");
    puArchiveAllVersionsofProject = puArchiveOptions->addAction("Archive All Versions of Project");
    puArchiveAllProjectsSavedbeforeDate =
        puArchiveOptions->addAction("Archive All Projects Saved before Date ...");
    puArchiveAllProjectsselectedinSearch =
        puArchiveOptions->addAction("Archive All Projects Selected in Search");
    puUnArchiveOptions = new TPopupMenu(this);
    puUnArchiveOptions->setObjectName("puUnArchiveOptions");
    puUnArchiveProject = puUnArchiveOptions->addAction("UnArchive Project ... ");
    puUnArchiceAllVersions = puUnArchiveOptions->addAction("UnArchive All Versions of Project");
    PuUnArchiveByDate =
        puUnArchiveOptions->addAction("UnArchive All Projects Saved after Date ...");
    puUnArachiveAllInSearch =
        puUnArchiveOptions->addAction("UnArchive All Projects Selected in Search");
}

void TfmFindAProject::connectHandlers() {
    // The last argument picks how the text is matched: false finds it anywhere in a project name,
    // true at the start of an image file name.
    connect(edProjectFileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { applySearch(vtProjectList, text, false); });
    connect(edArchiveFileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { applySearch(vtArchive, text, false); });
    connect(edTabImagetFileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { applySearch(vtTabImageList, text, true); });
    // Clearing the box emits textChanged, so the filter comes off through applySearch() and the
    // button needs no handler of its own.
    connect(btRemoveProjectFilter, &QPushButton::clicked, edProjectFileName, &QLineEdit::clear);
    connect(btRemoveArchiveFilter, &QPushButton::clicked, edArchiveFileName, &QLineEdit::clear);
    connect(btOpenProject, &QPushButton::clicked, this, [this] { btOpenProjectClick(); });
    connect(dgProjectList, &QAbstractItemView::doubleClicked, this,
            [this] { btOpenProjectClick(); });
    connect(dgArchiveList, &QAbstractItemView::doubleClicked, this,
            [this] { dgArchiveListDblClick(); });
    connect(dgTabImageList, &QAbstractItemView::doubleClicked, this,
            [this] { dgTabImageListDblClick(); });
    // The flag chooses the list, false for the saved projects and true for the archive; the two
    // pages share their delete handlers.
    connect(btDeleteProject, &QPushButton::clicked, this, [this] { btDeleteProjectClick(false); });
    connect(btDeleteArchived, &QPushButton::clicked, this, [this] { btDeleteProjectClick(true); });
    connect(btDeleteAllButLatest, &QPushButton::clicked, this,
            [this] { btDeleteAllButLatestClick(false); });
    connect(btDeleteAllButLatestArchived, &QPushButton::clicked, this,
            [this] { btDeleteAllButLatestClick(true); });
    connect(btDeleteImage, &QPushButton::clicked, this, [this] { btDeleteImageClick(); });
    connect(btDeleteUnusedImages, &QPushButton::clicked, this,
            [this] { btDeleteUnusedImagesClick(); });
    connect(btRefreshProjects, &QPushButton::clicked, this, [this] { btRefreshProjectsClick(); });
    // The uses of an image are counted from the projects, so refreshing the images compiles the
    // saved projects anew too, with the handler of the projects page.
    connect(btRefreshImages, &QPushButton::clicked, this, [this] { btRefreshProjectsClick(); });
    connect(btRefreshArchive, &QPushButton::clicked, this, [this] { btRefreshArchiveClick(); });
    connect(pcProjectOptions, &QTabWidget::currentChanged, this,
            [this] { pcProjectOptionsChange(); });
    connect(btArchiveOptions, &QPushButton::clicked, this, [this] { btArchiveOptionsClick(); });
    connect(btUnArchiveOptions, &QPushButton::clicked, this, [this] { btUnArchiveOptionsClick(); });
    connect(puArchiveProject, &QAction::triggered, this, [this] { puArchiveProjectClick(); });
    connect(puArchiveAllVersionsofProject, &QAction::triggered, this,
            [this] { puArchiveAllVersionsofProjectClick(); });
    connect(puArchiveAllProjectsSavedbeforeDate, &QAction::triggered, this,
            [this] { puArchiveAllProjectsSavedbeforeDateClick(); });
    connect(puArchiveAllProjectsselectedinSearch, &QAction::triggered, this,
            [this] { puArchiveAllProjectsselectedinSearchClick(); });
    connect(puUnArchiveProject, &QAction::triggered, this, [this] { puUnArchiveProjectClick(); });
    connect(puUnArchiceAllVersions, &QAction::triggered, this,
            [this] { puUnArchiceAllVersionsClick(); });
    connect(PuUnArchiveByDate, &QAction::triggered, this, [this] { PuUnArchiveByDateClick(); });
    connect(puUnArachiveAllInSearch, &QAction::triggered, this,
            [this] { puUnArachiveAllInSearchClick(); });
    // The second half of a date command: the menu action only opens the calendar, and the move is
    // offered once the calendar closes.
    onCalendarCloseUp(dtArchiveDate, [this] { dtArchiveDateCloseUp(); });
    onCalendarCloseUp(dtUnArchiveDate, [this] { dtUnArchiveDateCloseUp(); });
    // The title-click handlers of the project grids start the new order at its first row.
    connect(dgProjectList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { vtProjectList->first(); });
    connect(dgArchiveList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { vtArchive->first(); });
    // The window is hidden, not destroyed, so the compiled tables are still there when it is shown
    // again.
    connect(btClose, &QPushButton::clicked, this, &QWidget::hide);
    connect(btHelp, &QPushButton::clicked, this, [] {
        if (fmHelp)
            fmHelp->OpenWebsiteWindow("insights/#open-project");
    });
    // Runs as the current image row changes. The button is on only for an image that has no uses
    // and whose file is not marked as missing.
    vtTabImageList->AfterScroll = [this] {
        btDeleteImage->setEnabled(!vtTabImageList->isEmpty() &&
                                  vtTabImageList->asInteger("UsesCounter") == 0 &&
                                  vtTabImageList->asString("MissingFile").isEmpty());
    };
    btDeleteImage->setEnabled(false);
}

// The member has the name of the free function, so the leading :: is needed: without it the method
// would call itself without end.
QString TfmFindAProject::projectFolder() const {
    return ::projectFolder();
}
QString TfmFindAProject::archiveFolder() const {
    return archiveFolderOf(projectFolder());
}
QString TfmFindAProject::imageFolder() const {
    return planImageFolder();
}
bool TfmFindAProject::recycle() const {
    return recycleDeletedFiles();
}

// Sets or removes a table's filter from its search text. Empty text leaves the filter off, so
// between commands filtered() tells whether a search is on; prepareArchiveMenus() and
// moveSearchOrName() rely on that.
void TfmFindAProject::applySearch(VirtualTable* table, const QString& text, bool startsWith) {
    table->setFiltered(false);
    if (text.isEmpty())
        return;
    // The text is matched as text: no character of it can change what the filter does.
    const QString field = table == vtTabImageList ? "ImageFileName" : "ProjectName";
    // The text "ill" keeps a project named "Hillside", but not an image file of that name, which
    // would have to begin with it.
    table->setFilterPredicate(startsWith ? startsWithTest(field, text) : containsTest(field, text));
    table->setFiltered(true);
    // The commands act on the current row, so it is put on the first match.
    table->first();
}

// ------------------------------------------------------------------------------ compilations

void TfmFindAProject::GetProjectList() {
    // May be null. The compilation then runs just the same and reports nothing.
    auto* progress = fmCompilingProjectList;
    if (progress)
        progress->showStep(progress->lbExtractingData, progress->lbFileCount, QString());
    // The callback is called while the compilation goes on and shows, for instance, "3 / 12";
    // showStep() limits how often that is painted.
    compileProjectList(*vtProjectList, projectFolder(), [progress](int done, int total) {
        if (progress)
            progress->showStep(progress->lbExtractingData, progress->lbFileCount,
                               QString::number(done) + " / " + QString::number(total));
    });
    if (progress)
        progress->lbFileCount->setText("Done");
}

// The archive tab stands for the presence of an archive: while it is hidden nothing is compiled,
// and vtArchive stays as it is.
void TfmFindAProject::GetArchivedProjectList() {
    if (!pcProjectOptions->isTabVisible(pcProjectOptions->indexOf(tsArchive)))
        return;
    auto* progress = fmCompilingProjectList;
    // Reports in the same step label and counter as GetProjectList(), the files being of the same
    // kind.
    compileProjectList(*vtArchive, archiveFolder(), [progress](int done, int total) {
        if (progress)
            progress->showStep(progress->lbExtractingData, progress->lbFileCount,
                               QString::number(done) + " / " + QString::number(total));
    });
    if (progress)
        progress->lbFileCount->setText("Done");
}

// Lists the images; their uses are tabulated by GetTabFileUsage(), which the handlers here call
// straight after this.
void TfmFindAProject::GetTabImageList() {
    auto* progress = fmCompilingProjectList;
    if (progress)
        progress->showStep(progress->lbCompilingImages, progress->lbImageCount, QString());
    compileTabImageList(*vtTabImageList, imageFolder(), [progress](int done, int total) {
        if (progress)
            progress->showStep(progress->lbCompilingImages, progress->lbImageCount,
                               QString::number(done) + " / " + QString::number(total));
    });
    if (progress)
        progress->lbImageCount->setText("Done");
}

// Takes both project lists with their folders, since an image may be used by a saved or by an
// archived project. The image rows must be there already, as the uses are tabulated on them.
void TfmFindAProject::GetTabFileUsage() {
    auto* progress = fmCompilingProjectList;
    if (progress)
        progress->showStep(progress->lbTabulatingUsage, progress->lbImageRecords, QString());
    tabulateTabFileUsage(*vtTabImageList, *vtProjectList, projectFolder(), *vtArchive,
                         archiveFolder(), [progress](int done, int total) {
                             if (progress)
                                 progress->showStep(
                                     progress->lbTabulatingUsage, progress->lbImageRecords,
                                     QString::number(done) + " / " + QString::number(total));
                         });
    if (progress)
        progress->lbImageRecords->setText("Done");
    // The uses of the current row may have changed without the cursor moving, so the state of the
    // delete button is worked out again by hand.
    if (vtTabImageList->AfterScroll)
        vtTabImageList->AfterScroll();
}

// Runs work with the progress window up and the painting of the active window switched off. The
// progress window is reset, shown and hidden around the call, so work itself has only its steps to
// report.
void TfmFindAProject::withUpdatesLocked(const std::function<void()>& work) {
    // Taken before the progress window is shown, which might become the active window itself and
    // would then stay unpainted. It is null when no window of the program is active.
    QWidget* foreground = QApplication::activeWindow();
    if (foreground)
        foreground->setUpdatesEnabled(false);
    if (fmCompilingProjectList) {
        fmCompilingProjectList->reset();
        fmCompilingProjectList->show();
    }
    work();
    // The window remembered above is switched on again, whichever window is active by now.
    if (foreground)
        foreground->setUpdatesEnabled(true);
    if (fmCompilingProjectList) {
        fmCompilingProjectList->lbFileCount->clear();
        fmCompilingProjectList->hide();
    }
}

// Brings the window to its starting page at each call, but compiles the project list only while
// that is empty. Later calls keep the listed rows, and a refresh is what picks up files changed in
// the folder meanwhile.
void TfmFindAProject::FormShow() {
    // Override cursors stack, so this needs the restoreOverrideCursor() at the end; a return added
    // in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An archive made since the start (by another run or by hand) gets its tab too.
    if (directoryExists(archiveFolder()))
        pcProjectOptions->setTabVisible(pcProjectOptions->indexOf(tsArchive), true);
    pcProjectOptions->setCurrentWidget(tsProjects);
    if (vtProjectList->isEmpty()) {
        if (fmCompilingProjectList) {
            fmCompilingProjectList->reset();
            fmCompilingProjectList->show();
        }
        GetProjectList();
    }
    // A Tag of 1 asks for the automatic saves once. Setting the text filters the list through
    // applySearch(), and the reset to 0 keeps the next call from doing it again.
    if (edProjectFileName->Tag == 1) {
        edProjectFileName->setText(AutoSavePrefix); // the list shows the automatic saves
        edProjectFileName->Tag = 0;
    }
    if (fmCompilingProjectList)
        fmCompilingProjectList->hide();
    lbImporting->hide();
    QApplication::restoreOverrideCursor();
}

// The order matters: the uses come last because they are tabulated from the project and image
// tables filled before. The searches are dropped first, so the refreshed lists show whole.
void TfmFindAProject::btRefreshProjectsClick() {
    withUpdatesLocked([this] {
        edProjectFileName->clear();
        edTabImagetFileName->clear();
        vtProjectList->setFiltered(false);
        vtTabImageList->setFiltered(false);
        GetProjectList();
        GetTabImageList();
        GetTabFileUsage();
    });
}

// Compiles the archive list alone. It shows the progress window itself instead of going through
// withUpdatesLocked(), so the active window keeps its updates on.
void TfmFindAProject::btRefreshArchiveClick() {
    edProjectFileName->clear();
    edTabImagetFileName->clear();
    edArchiveFileName->clear();
    vtArchive->setFiltered(false);
    vtTabImageList->setFiltered(false);
    if (fmCompilingProjectList) {
        fmCompilingProjectList->reset();
        fmCompilingProjectList->show();
    }
    GetArchivedProjectList();
    if (fmCompilingProjectList) {
        fmCompilingProjectList->lbFileCount->clear();
        fmCompilingProjectList->hide();
    }
    // Marks the archive as listed, which ends the reminder on the archive page and the automatic
    // refresh on the images page.
    btArchiveOptions->Tag = 1;
}

// The archive is compiled on demand, so its page first shows a reminder. The images page does not
// wait for the user and compiles what it lacks.
void TfmFindAProject::pcProjectOptionsChange() {
    QWidget* page = pcProjectOptions->currentWidget();
    if (page == tsArchive && btArchiveOptions->Tag == 0) {
        ShowMessage("Click the Refresh button to list\nprojects archived prior to this session");
    } else if (page == tsImages) {
        // The archive comes first because GetTabFileUsage() takes its list to tabulate the uses.
        if (btArchiveOptions->Tag == 0)
            btRefreshArchiveClick();
        // Images listed earlier are kept; the page's refresh button compiles them anew.
        if (vtTabImageList->isEmpty())
            withUpdatesLocked([this] {
                GetTabImageList();
                GetTabFileUsage();
            });
    } else if (page == tsImportOptions) {
        tsImportOptionsShow();
    }
}

// ------------------------------------------------------------------------------ open, delete

void TfmFindAProject::btOpenProjectClick() {
    // Opens the current row of the saved projects, whether the button, a double click or the image
    // list asked for it.
    if (vtProjectList->isEmpty() || !fmMainForm)
        return;
    // Tag is the tally of unsaved edits. At 0 there is nothing to lose and the question is
    // skipped.
    if (fmMainForm->Tag != 0 &&
        !AskYesNo("Project : " + fmMainForm->edProjectName->text() + " - changes not saved\n\n" +
                  "Ok to continue opening another project ?"))
        return;
    // RawFileName holds the name without its folder, so the folder's text must end in a separator.
    const QString file = projectFolder() + vtProjectList->asString("RawFileName");
    hide();
    fmMainForm->OpenNominatedProject(file);
}

// An archived project is not opened from here; the double click makes the reminder bold instead,
// to point the user to unarchiving.
void TfmFindAProject::dgArchiveListDblClick() {
    QFont bold = lbUnArchiveToOpen->font();
    bold.setBold(true);
    lbUnArchiveToOpen->setFont(bold);
    lbUnArchiveToOpen->setText("UnArchive Projects to Open");
}

// Leads from an image to where it is used: with one use the project is opened, with more the
// projects page comes up with a search for the name.
void TfmFindAProject::dgTabImageListDblClick() {
    if (vtTabImageList->isEmpty())
        return;
    const QString name = vtTabImageList->asString("ProjectName");
    // A count of 0 comes here too. The project is opened only if locate() finds its name among the
    // saved ones; otherwise the double click does nothing.
    if (vtTabImageList->asInteger("UsesCounter") <= 1) {
        if (vtProjectList->locate("ProjectName", name))
            btOpenProjectClick();
        return;
    }
    // The text from the first '*' on is dropped, so "Villa * more" becomes a search for "Villa".
    // Without a '*' the whole name is used.
    const int star = name.indexOf('*');
    edProjectFileName->setText((star >= 0 ? name.left(star) : name).trimmed());
    pcProjectOptions->setCurrentWidget(tsProjects);
}

// Deletes the current row's file from the folder that goes with the chosen list. The row goes
// last, so a file that could not be removed keeps its row.
void TfmFindAProject::btDeleteProjectClick(bool archived) {
    VirtualTable* table = archived ? vtArchive : vtProjectList;
    if (table->isEmpty())
        return;
    const QString path =
        (archived ? archiveFolder() : projectFolder()) + table->asString("RawFileName");
    if (!AskYesNo("Ok to delete the project file : " + nativePath(path)))
        return;
    if (!removeUserFile(path, recycle())) {
        // A failed delete is reported whichever way the file was to go.
        Dialogs::message(MsgKind::Error, "Could not delete project file : " + nativePath(path),
                         mbOK);
        return;
    }
    if (recycle())
        Dialogs::message(MsgKind::Confirmation,
                         "Project file : " + nativePath(path) + " - moved to Recycle Bin", mbOK);
    table->deleteRecord();
}

// Keeps the latest version of the current row's project and removes the older ones. The count
// includes the latest, so a count of 1 leaves nothing to delete.
void TfmFindAProject::btDeleteAllButLatestClick(bool archived) {
    VirtualTable* table = archived ? vtArchive : vtProjectList;
    if (table->isEmpty())
        return;
    const QString folder = archived ? archiveFolder() : projectFolder();
    const LatestVersion latest = latestVersionOfCurrent(*table);
    if (latest.count <= 1)
        return;
    // Used in the question and in the report, so both say the same about where the files go.
    const QString verb = recycle() ? "sent to the recycle bin" : "deleted";
    if (!AskYesNo("Ok to delete all versions of the project : " + latest.projectName + "\n\n" +
                  "Except this one (latest) : " + "\n" + latest.latestFile + "\n\n" +
                  QString::number(latest.count - 1) + "  project files willl be " + verb))
        return;
    const int removed = removeOlderVersions(*table, folder, latest, recycle());
    if (removed > 0)
        ShowMessage(QString::number(removed) + "  Project files " + verb);
    // With five versions, four are to go. If removed is 3, the user gets both messages: 3 files
    // removed, then 1 that could not be deleted.
    if (removed < latest.count - 1)
        Dialogs::message(MsgKind::Error,
                         "Could not delete " + QString::number(latest.count - 1 - removed) +
                             "  project files of : " + latest.projectName,
                         mbOK);
}

// Removes the current image's file without asking, which is left to the callers. False means that
// there was no row or that the file stayed, and the table is then unchanged.
bool TfmFindAProject::DeleteImageFile() {
    if (vtTabImageList->isEmpty())
        return false;
    if (!removeUserFile(imageFolder() + vtTabImageList->asString("ImageFileName"), recycle()))
        return false;
    vtTabImageList->deleteRecord();
    return true;
}

// The uses are tested here as well as for the state of the button, so an image in use is not
// deleted however the handler is reached.
void TfmFindAProject::btDeleteImageClick() {
    if (vtTabImageList->isEmpty() || vtTabImageList->asInteger("UsesCounter") != 0)
        return;
    const QString name = vtTabImageList->asString("ImageFileName");
    if (!AskYesNo("Ok to delete the Tab Image file : " + name))
        return;
    if (!DeleteImageFile())
        Dialogs::message(MsgKind::Error, "Could not delete the Tab Image file : " + name, mbOK);
}

void TfmFindAProject::btDeleteUnusedImagesClick() {
    if (!AskYesNo("Ok to Delete all Images not used in a Project ?"))
        return;
    // The search is dropped before the rows are gathered, so the command covers the whole image
    // list and not just the rows found.
    edTabImagetFileName->clear();
    vtTabImageList->setFiltered(false);
    // The rows are gathered first and deleted afterwards: a delete inside the first loop would
    // shift the later positions and make it skip rows. Bookmarks go on naming their rows while
    // others are deleted.
    QList<Bookmark> unused;
    const VirtualTable& images = *vtTabImageList;
    const TableField uses(images, "UsesCounter"), missing(images, "MissingFile");
    for (int position = 0; position < images.recordCount(); ++position)
        if (uses.intAt(images, position) == 0 && missing.textAt(images, position).isEmpty())
            unused << vtTabImageList->bookmarkAt(position);
    for (Bookmark mark : unused) {
        // DeleteImageFile() works on the current row, so the cursor is put on the marked one
        // first.
        vtTabImageList->gotoBookmark(mark);
        DeleteImageFile(); // a file that stays keeps its row
    }
    vtTabImageList->first();
}

// ------------------------------------------------------------------------------ archive moves

void TfmFindAProject::prepareArchiveMenus() {
    // Both menus are prepared whichever one opens. The texts do more than inform: the click
    // handlers add " ?" to some of them and ask that as the question, so they must fit the current
    // row when the menu pops up.
    puArchiveProject->setText("Archive Project ... " + vtProjectList->asString("RawFileName"));
    puArchiveAllVersionsofProject->setText("Archive All Versions of Project ... " +
                                           quoted(vtProjectList->asString("ProjectName")));
    const bool searching = vtProjectList->filtered();
    // Without a search there is nothing to select the projects by, so the command is off.
    puArchiveAllProjectsselectedinSearch->setEnabled(searching);
    puArchiveAllProjectsselectedinSearch->setText(
        searching
            ? "Archive All Projects Selected in Search ... " + quoted(edProjectFileName->text())
            : "Archive All Projects Selected in Search");
    puUnArchiveProject->setText("UnArchive Project ... " + vtArchive->asString("RawFileName"));
    puUnArchiceAllVersions->setText("UnArchive All Versions of Project ... " +
                                    quoted(vtArchive->asString("ProjectName")));
    const bool searchingArchive = vtArchive->filtered();
    puUnArachiveAllInSearch->setEnabled(searchingArchive);
    puUnArachiveAllInSearch->setText(searchingArchive
                                         ? "UnArchive All Projects Selected in Search ... " +
                                               quoted(edArchiveFileName->text())
                                         : "UnArchive All Projects Selected in Search");
}

// Makes the archive folder when it is lacking, but only if the project folder exists, so a wrong
// project path does not get folders made for it. The archive tab appears later, through
// afterArchive() or the next FormShow().
void TfmFindAProject::btArchiveOptionsClick() {
    if (directoryExists(projectFolder()) && !directoryExists(archiveFolder()))
        forceDirectories(archiveFolder());
    prepareArchiveMenus();
    // popup() returns at once; the chosen command arrives later through its action's triggered
    // signal.
    puArchiveOptions->popup(
        QPoint(x() + btArchiveOptions->x() - 290, y() + btArchiveOptions->y() + 85));
}

// No folder is made here, unlike in btArchiveOptionsClick(): an archive that does not exist has
// nothing to give back.
void TfmFindAProject::btUnArchiveOptionsClick() {
    prepareArchiveMenus();
    puUnArchiveOptions->popup(
        QPoint(x() + btUnArchiveOptions->x() - 290, y() + btUnArchiveOptions->y() + 85));
}

// The archive commands all end here and differ in the test, which judges the row that the table it
// is given stands on. An empty question skips the asking and an empty doneText the report, but an
// error is shown in either case. A caller that wants rows hidden by a search to move as well turns
// the filter off first.
void TfmFindAProject::moveRows(bool toArchive, const std::function<bool(const VirtualTable&)>& test,
                               const QString& question, const QString& doneText) {
    if (!question.isEmpty() &&
        Dialogs::message(MsgKind::Confirmation, question, mbYes | mbCancel) != mbYes)
        return;
    VirtualTable* from = toArchive ? vtProjectList : vtArchive;
    VirtualTable* to = toArchive ? vtArchive : vtProjectList;
    // The direction swaps table and folder together, so rows and files go the same way.
    const MoveResult result =
        moveProjectRows(*from, toArchive ? projectFolder() : archiveFolder(), *to,
                        toArchive ? archiveFolder() : projectFolder(), test);
    // Comes before the error check, since a move that ended in an error may have archived some
    // projects by then.
    if (toArchive)
        afterArchive();
    if (!result.error.isEmpty()) {
        ShowMessage(result.error);
        return;
    }
    // doneText begins with blanks because the number goes before it, as in "3  projects archived".
    if (!doneText.isEmpty())
        ShowMessage(QString::number(result.moved) + doneText);
}

// After archiving, the archive tab has something to show, and Tag 1 ends the reminder to refresh
// it.
void TfmFindAProject::afterArchive() {
    pcProjectOptions->setTabVisible(pcProjectOptions->indexOf(tsArchive), true);
    btArchiveOptions->Tag = 1;
}

// Moves the versions of the current project (byName) or the rows the search finds. The question
// comes before the filter is touched, so Cancel leaves the list as it was.
void TfmFindAProject::moveSearchOrName(bool toArchive, bool byName, const QString& question,
                                       const QString& doneText) {
    VirtualTable* from = toArchive ? vtProjectList : vtArchive;
    TEdit* search = toArchive ? edProjectFileName : edArchiveFileName;
    if (from->isEmpty())
        return;
    if (Dialogs::message(MsgKind::Confirmation, question, mbYes | mbCancel) != mbYes)
        return;
    // Kept to bring the cursor back near its old place: from row 9, with 6 rows left, the qMin()
    // below gives row 6.
    const int row = from->recNo();
    std::function<bool(const VirtualTable&)> test;
    if (byName) {
        // The name is copied now, because the current row changes as rows move. It must match
        // exactly, so moving "Villa" leaves "Villa 2" where it is.
        const QString name = from->asString("ProjectName");
        test = [name](const VirtualTable& t) { return t.asString("ProjectName") == name; };
        from->setFiltered(false); // every version, also those the search hides
    } else {
        if (!from->filtered())
            return;
        // Built like the test of applySearch() and from the same text, so the rows that move are
        // the rows the search shows.
        test = containsTest("ProjectName", search->text());
    }
    // The search box stays as it was while the rows move, then the whole list shows again.
    moveRows(toArchive, test, QString(), doneText);
    // Clearing the box takes the filter off through its signal, but a box already empty sends
    // none; the explicit setFiltered() covers that case.
    search->clear();
    from->setFiltered(false);
    if (!from->isEmpty())
        from->setRecNo(qMin(row, from->recordCount()));
}

// A single project moves without question or report. It is picked by file name, as the project
// name would take its other versions along.
void TfmFindAProject::puArchiveProjectClick() {
    if (vtProjectList->isEmpty())
        return;
    const QString file = vtProjectList->asString("RawFileName");
    moveRows(
        true, [file](const VirtualTable& t) { return t.asString("RawFileName") == file; },
        QString(), QString());
}

// The caption, which names the project, becomes the question. The two flags are toArchive and
// byName.
void TfmFindAProject::puArchiveAllVersionsofProjectClick() {
    moveSearchOrName(true, true, puArchiveAllVersionsofProject->text() + " ?",
                     "  projects archived");
}

// With byName false, the text in the search box picks the rows.
void TfmFindAProject::puArchiveAllProjectsselectedinSearchClick() {
    moveSearchOrName(true, false, puArchiveAllProjectsselectedinSearch->text() + " ?",
                     "  projects archived");
}

// Only opens the calendar, starting at today, and returns; dtArchiveDateCloseUp() carries the
// command on. The picker is shown first because the calendar drops down from it.
void TfmFindAProject::puArchiveAllProjectsSavedbeforeDateClick() {
    dtArchiveDate->setDate(currentDate());
    dtArchiveDate->show();
    dtArchiveDate->setFocus();
    dropDownCalendar(dtArchiveDate);
}

// Closing the calendar does not archive yet: moveByDate() asks first, with the date spelled out,
// and Cancel there ends the command.
void TfmFindAProject::dtArchiveDateCloseUp() {
    dtArchiveDate->hide();
    const QDate date = dtArchiveDate->date();
    // Year, month and day with leading zeros sort as text in the order of time, so comparing the
    // texts compares the days, provided SaveDate is kept in the same form. A project saved on the
    // chosen day itself is taken too.
    const QString limit = dateText(date, "yyyy-MM-dd");
    moveByDate(
        true, [limit](const VirtualTable& t) { return t.asString("SaveDate") <= limit; },
        "Archive all projects saved on or before " + dateText(date, "dd-MMM-yyyy") + " ?",
        "  projects archived");
}

void TfmFindAProject::moveByDate(bool toArchive,
                                 const std::function<bool(const VirtualTable&)>& test,
                                 const QString& question, const QString& doneText) {
    // The date rule takes the place of the search: every project it names moves, also those the
    // search hides, and the whole list shows afterwards.
    VirtualTable* from = toArchive ? vtProjectList : vtArchive;
    TEdit* search = toArchive ? edProjectFileName : edArchiveFileName;
    // Asked before the search is cleared, so Cancel leaves the search in place. moveRows() then
    // gets an empty question and does not ask a second time.
    if (Dialogs::message(MsgKind::Confirmation, question, mbYes | mbCancel) != mbYes)
        return;
    search->clear();
    from->setFiltered(false);
    moveRows(toArchive, test, QString(), doneText);
}

// The way back for a single project, again picked by file name and moved without question or
// report.
void TfmFindAProject::puUnArchiveProjectClick() {
    if (vtArchive->isEmpty())
        return;
    const QString file = vtArchive->asString("RawFileName");
    moveRows(
        false, [file](const VirtualTable& t) { return t.asString("RawFileName") == file; },
        QString(), QString());
}

// Brings back the versions that bear the project name of the current archive row, also those that
// a search hides.
void TfmFindAProject::puUnArchiceAllVersionsClick() {
    moveSearchOrName(false, true, puUnArchiceAllVersions->text() + " ?",
                     "  projects returned from archive");
}

// Brings back what the archive search finds; prepareArchiveMenus() has the command on only during
// a search.
void TfmFindAProject::puUnArachiveAllInSearchClick() {
    moveSearchOrName(false, false, puUnArachiveAllInSearch->text() + " ?",
                     "  projects returned from archive");
}

// Opens the archive page's own picker; the command goes on in dtUnArchiveDateCloseUp().
void TfmFindAProject::PuUnArchiveByDateClick() {
    dtUnArchiveDate->setDate(currentDate());
    dtUnArchiveDate->show();
    dtUnArchiveDate->setFocus();
    dropDownCalendar(dtUnArchiveDate);
}

// Here the chosen day is the earliest one taken. Archiving by date includes its chosen day as
// well, so a project saved on that day is moved by either command.
void TfmFindAProject::dtUnArchiveDateCloseUp() {
    dtUnArchiveDate->hide();
    const QDate date = dtUnArchiveDate->date();
    const QString limit = dateText(date, "yyyy-MM-dd");
    moveByDate(
        false, [limit](const VirtualTable& t) { return t.asString("SaveDate") >= limit; },
        "UnArchive all projects saved on or after " + dateText(date, "dd-MMM-yyyy") + " ?",
        "  projects returned from archive");
}

// ------------------------------------------------------------------------ main window command

void TfmMainForm::btFindAProjectClick() {
    // The other tool windows give way first, even when this click is going to hide the project
    // list.
    hideWindow("fmSelectedComponents");
    if (fmPlanTabDetails)
        fmPlanTabDetails->hide();
    if (plComponentLegend) {
        plComponentLegend->hide();
        plComponentLegend->lower();
    }
    // The legend was hidden above without its button, so the button's Tag is set to match.
    if (btViewLegend)
        btViewLegend->Tag = 0;
    if (!fmFindAProject)
        return;
    // The command works as a switch: with the window open, a click hides it and goes no further.
    if (fmFindAProject->isVisible()) {
        fmFindAProject->hide();
        return;
    }
    // The window is placed before it is shown, so it does not jump; keepWithinScreen() follows
    // move() because it corrects the place just given.
    fmFindAProject->move(PlanAreaToolWindowPosition());
    keepWithinScreen(fmFindAProject);
    fmFindAProject->show();
    // The list takes the focus, so the arrow keys work in it at once.
    if (fmFindAProject->isVisible())
        fmFindAProject->dgProjectList->setFocus();
}
