/*
 * Lets the user compose named export profiles, each a data source plus an ordered list of items,
 * and writes the chosen source's table to a CSV file. The widgets hold the working state: list
 * rows, button Tags and the enabled state of Save tell the handlers which profile is being edited
 * and whether it has changed. Choosing a profile loads its items into lbSavedFields; edits there
 * go back through ReWriteExportProfileFile, which writes a new file, swaps it in and reloads the
 * lists. Exporting takes the items straight from lbSavedFields, so unsaved edits count too. Many
 * handlers also run when code sets a text, so the order of statements matters in several places.
 */
#include "documents/fm_data_export.h"

#include "catalogue/catalogue_settings.h"
#include "common/atomic_file.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "common/text_file.h"
#include "documents/data_export_csv.h"
#include "documents/data_export_profiles.h"
#include "documents/data_export_sources.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/make_control.h"
#include "services/fm_help.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <initializer_list>

TfmDataExport* fmDataExport = nullptr;

namespace {

// These two strings stand in for a profile name in LoadExportSpecifications and ask for the whole
// directory of profiles, from the user's own file or from the samples.
const QString AllProfiles = QStringLiteral("~DES.TXT~");
const QString AllSampleProfiles = QStringLiteral("~SDES.TXT~");

// The hourglass while a file is read or written.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString cannotResetText(const QString& path) {
    return "Cannot Reset the file : " + nativePath(path) +
           "\n\nIs the file being used by another application ?";
}

QStringList itemsOf(const QListWidget* list) {
    QStringList items;
    items.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Exact, case-sensitive match; the first of several equal rows wins. The -1 for no match can go
// straight into setCurrentRow, which then leaves the list with no current row.
int rowOfText(const QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

// Clearing the selection alone would leave the current item in place, and several handlers go by
// currentItem(), so the current row is dropped as well.
void unselect(QListWidget* list) {
    list->clearSelection();
    list->setCurrentRow(-1, QItemSelectionModel::Clear);
}

// Replaces an old file by a new one beside it in one step; the old one goes to the trash first
// when asked. The trash takes a link to the old file (kept under its own name in a hidden folder
// of ours), never the file itself, so the file is under its name at every moment.
struct Replacement {
    // ok is set only after the rename has succeeded. A failure leaves it false and puts the
    // message for the user in failure.
    bool ok = false;
    bool recycled = false;
    bool deleted = false;
    QString failure;
};

Replacement replaceFile(const QString& storedNew, const QString& storedTarget, bool recycle) {
    Replacement r;
    const QString target = QFileInfo(nativePath(storedTarget)).absoluteFilePath();
    const QString replacement = QFileInfo(nativePath(storedNew)).absoluteFilePath();
    const bool existed = QFileInfo(target).isFile();
    if (existed && recycle) {
        // The link lives in a temporary folder of its own so that it can carry the target's real
        // file name, which is the name the file then has in the trash.
        const QString folder = AtomicFileWriter::temporaryNameBeside(target);
        const QString kept = folder + "/" + QFileInfo(target).fileName();
        // The steps run left to right and stop at the first that fails, so nothing goes to the
        // trash unless the folder and the link inside it were made.
        const bool trashed = QDir().mkdir(folder) && backUpFile(target, kept) && takeFileStep() &&
                             QFile::moveToTrash(kept);
        // The folder goes whether or not the trash took the link. It stays only when a test has
        // simulated a stop part way, where a cleanup would hide the state such a stop leaves
        // behind.
        if (!fileStepsKilledForTesting())
            QDir(folder).removeRecursively();
        // Returning here, before the rename, keeps the old profile file in use when its copy could
        // not be put in the trash.
        if (!trashed) {
            r.failure =
                "Cannot move the file : " + nativePath(storedTarget) + " to the Recycle Bin";
            return r;
        }
        r.recycled = true;
    }
    // The caller puts both names in the same folder, so this is a change of name and not a copy
    // between volumes. Any failure is reported against the target, the name the user knows.
    if (!takeFileStep() || std::rename(QFile::encodeName(replacement).constData(),
                                       QFile::encodeName(target).constData()) != 0) {
        r.failure = cannotResetText(storedTarget);
        return r;
    }
    // True only when an old file existed and was replaced without going to the trash. A first-time
    // save, with no old file, gives false.
    r.deleted = existed && !recycle;
    r.ok = true;
    return r;
}

} // namespace

// The order is fixed: the handlers need the controls, and ResetWindow comes last because it fills
// and clears those controls and counts on the connected handlers being in place.
TfmDataExport::TfmDataExport(QWidget* parent)
    : TForm(parent,
            Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("fmDataExport");
    setCaption("Data Export");
    setFont(QFont("Tahoma", 9));
    vtProjectItems = new VirtualTable("vtProjectItems", this);
    defineProjectItemsFields(*vtProjectItems);
    buildControls();
    connectHandlers();
    ResetWindow();
}

// ------------------------------------------------------------------------------ controls

void TfmDataExport::buildControls() {
    // Three columns, sources, saved profiles and the edited profile, fill the top row of the grid;
    // the sample button and the bottom bar each span all three below it.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(12);

    grid->addLayout(buildSourcesColumn(), 0, 0);

    // The saved profiles.
    auto* profiles = new QVBoxLayout;
    profiles->addWidget(
        makeControl<TLabel>("lbSavedExportsLabel", this, "Saved Export Profiles ..."));
    makeControl(NAMED(lbSavedExportsSorted), this);
    profiles->addWidget(lbSavedExportsSorted, 1);
    // Two hidden lists, filled together in file order, so that row n of lbSavedDataSources is the
    // source of the profile in row n of lbSavedExportsUnsorted. The visible list is sorted and
    // can't be matched to the sources by row.
    makeControl(NAMED(lbSavedExportsUnsorted), this);
    makeControl(NAMED(lbSavedDataSources), this);
    lbSavedExportsUnsorted->hide();
    lbSavedDataSources->hide();
    makeControl(NAMED(btAddNewProfile), this, "Add New Profile");
    makeControl(NAMED(btAbandonNewProfile), this, "Abandon New Profile");
    makeControl(NAMED(btDeleteProfile), this, "Delete Selected Profile");
    for (QWidget* w : {btAddNewProfile, btAbandonNewProfile, btDeleteProfile})
        profiles->addWidget(w);

    makeControl(NAMED(plNewProfileHelp), this);
    plNewProfileHelp->setFrameShape(QFrame::StyledPanel);
    auto* help = new QVBoxLayout(plNewProfileHelp);
    for (const char* step :
         {"1. Enter the New Profile Name", "2. Select the Data Source in \"All Data Sources\"",
          "3. Double-Click the Data Source Fields to add them", "4. Click \"Save New Profile\""}) {
        auto* l = new QLabel(QString::fromLatin1(step), plNewProfileHelp);
        l->setWordWrap(true);
        help->addWidget(l);
    }
    profiles->addWidget(plNewProfileHelp);

    makeControl(NAMED(plChangeDataSourceMessage), this);
    plChangeDataSourceMessage->setFrameShape(QFrame::StyledPanel);
    auto* note = new QVBoxLayout(plChangeDataSourceMessage);
    auto* noteText = new QLabel("To change the Data Source of the Profile\ndelete the added "
                                "fields first,\nthen select the new Data Source.",
                                plChangeDataSourceMessage);
    note->addWidget(noteText);
    profiles->addWidget(plChangeDataSourceMessage);
    grid->addLayout(profiles, 0, 1);

    // The profile being edited.
    auto* profile = new QGridLayout;
    profile->addWidget(new QLabel("Profile Name", this), 0, 0);
    makeControl(NAMED(edSelectedProfile), this);
    edSelectedProfile->setToolTip("Edit to change Profile Name");
    profile->addWidget(edSelectedProfile, 0, 1);
    // Hidden, it keeps the name under which the profile was loaded while the visible box is being
    // edited. A rename needs both names: the old one to find the stored lines and the new one to
    // write.
    makeControl(NAMED(edClickedProfile), this);
    edClickedProfile->hide();
    profile->addWidget(new QLabel("Profile Data Source", this), 1, 0);
    makeControl(NAMED(edDataSource), this);
    // Shown for reading only; code sets it when a profile is chosen or, for a new profile, when a
    // source is clicked.
    edDataSource->setEnabled(false);
    profile->addWidget(edDataSource, 1, 1);
    profile->addWidget(makeControl<TLabel>("lbSavedFieldsLabel", this, "Data Fields in Profile..."),
                       2, 0, 1, 2);
    makeControl(NAMED(lbSavedFields), this);
    lbSavedFields->setToolTip("Drag and Drop to change the order of the fields");
    // Mouse events of a Qt list arrive at its viewport and key events at the list itself, which is
    // why the field lists have a filter on both.
    lbSavedFields->viewport()->installEventFilter(this);
    profile->addWidget(lbSavedFields, 3, 0, 1, 2);
    profile->setRowStretch(3, 1);
    profile->addWidget(new QLabel("Drag and Drop to change the order of the fields", this), 4, 0, 1,
                       2);
    makeControl(NAMED(btSaveChanges), this, "Save Changes");
    makeControl(NAMED(btAbandonChanges), this, "Abandon Field Changes");
    makeControl(NAMED(btAddTextField), this, "Add Text Field");
    makeControl(NAMED(btEdiitColumnHeader), this, "Edit Column Header");
    makeControl(NAMED(btDeleteField), this, "Delete Selected Field");
    profile->addWidget(btSaveChanges, 5, 0);
    profile->addWidget(btAbandonChanges, 5, 1);
    profile->addWidget(btAddTextField, 6, 0);
    profile->addWidget(btEdiitColumnHeader, 6, 1);
    profile->addWidget(btDeleteField, 7, 0);
    grid->addLayout(profile, 0, 2);
    grid->setColumnStretch(2, 1);

    makeControl(NAMED(btLoadSampleProfiles), this,
                "No Export Profiles have been created. Click here to load a set of sample Export "
                "Profiles.");
    grid->addWidget(btLoadSampleProfiles, 1, 0, 1, 3);

    auto* bottom = new QHBoxLayout;
    makeControl(NAMED(cbTitlesRecord), this, "Include Column Title Row");
    cbTitlesRecord->setChecked(true);
    makeControl(NAMED(btExportData), this, "Export Data");
    makeControl(NAMED(btSelectHelp), this, "Help");
    makeControl(NAMED(btClose), this, "Close");
    bottom->addWidget(cbTitlesRecord);
    bottom->addWidget(btExportData);
    bottom->addStretch(1);
    bottom->addWidget(btSelectHelp);
    bottom->addWidget(btClose);
    grid->addLayout(bottom, 2, 0, 1, 3);

    // The source names set the width of the first two columns, so the notes and the item
    // editor wrap inside them instead of squeezing the lists.
    int widest = 0;
    for (const QString& name : dataExportSourceNames())
        widest = std::max(widest, lbDataSources->fontMetrics().horizontalAdvance(name));
    // With a widest source name of 200 pixels the lists get a minimum width of 240, and the panels
    // below are held to the same 240 as their maximum.
    const int listWidth = widest + 40;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbDataSources, lbDataFields, lbSavedExportsSorted})
        w->setMinimumWidth(listWidth);
    for (QWidget* w : std::initializer_list<QWidget*>{plAddTextField, plNewProfileHelp,
                                                      plChangeDataSourceMessage})
        w->setMaximumWidth(listWidth);
    noteText->setWordWrap(true);
    // With no stretch in these two columns, extra window width goes to the third, which has a
    // stretch of 1.
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 0);
    lbDataSources->installEventFilter(this);
    lbDataFields->viewport()->installEventFilter(this);
    lbDataFields->installEventFilter(this);
    lbSavedFields->installEventFilter(this);
    resize(940, 680);
}

// Sources and their fields, with the item editor below.
QLayout* TfmDataExport::buildSourcesColumn() {
    auto* sources = new QVBoxLayout;
    sources->addWidget(makeControl<TLabel>("lbAllDataSources", this, "All Data Sources ..."));
    makeControl(NAMED(lbDataSources), this);
    lbDataSources->setMinimumHeight(190);
    sources->addWidget(lbDataSources);
    makeControl(NAMED(lbDataSourceFieldsLabel), this, "Data Source Fields ...");
    sources->addWidget(lbDataSourceFieldsLabel);
    makeControl(NAMED(lbDataFields), this);
    lbDataFields->setToolTip("Select then Double-Click to add field to Selected Profile");
    sources->addWidget(lbDataFields, 1);
    makeControl(NAMED(lbAddFieldLabel), this,
                "Select then Double-Click to add field to Selected Profile");
    lbAddFieldLabel->setWordWrap(true);
    sources->addWidget(lbAddFieldLabel);

    makeControl(NAMED(plAddTextField), this);
    plAddTextField->setFrameShape(QFrame::StyledPanel);
    auto* editor = new QGridLayout(plAddTextField);
    makeControl(NAMED(lbDataFieldOrText), plAddTextField, "Text / Data Field Name");
    makeControl(NAMED(edFieldlText), plAddTextField);
    makeControl(NAMED(lbColumnHeader), plAddTextField, "Column Title");
    makeControl(NAMED(edColumnHeader), plAddTextField);
    makeControl(NAMED(lbFieldRepeat), plAddTextField, "Repeat");
    makeControl(NAMED(edFieldRepeat), plAddTextField);
    // Typing is limited to digits, but an empty box passes the pattern too; edFieldRepeatChange
    // turns that into 1. A validator does not check text set by code.
    edFieldRepeat->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edFieldRepeat));
    edFieldRepeat->setMaximumWidth(60);
    makeControl(NAMED(moRepeatNote), plAddTextField);
    moRepeatNote->setPlainText(
        "The text is entered into the field and the field repeated the entered number of "
        "times. For several blank fields leave the text blank and enter the number.");
    moRepeatNote->setReadOnly(true);
    // Room for five lines of text and 12 pixels more: a line spacing of 14 gives a height of 82.
    moRepeatNote->setFixedHeight(5 * moRepeatNote->fontMetrics().lineSpacing() + 12);
    makeControl(NAMED(btConfirmText), plAddTextField, "Confirm");
    makeControl(NAMED(btCancelText), plAddTextField, "Cancel");
    // Captions above their edits: the column is narrow.
    editor->addWidget(lbDataFieldOrText, 0, 0, 1, 2);
    editor->addWidget(edFieldlText, 1, 0, 1, 2);
    editor->addWidget(lbColumnHeader, 2, 0, 1, 2);
    editor->addWidget(edColumnHeader, 3, 0, 1, 2);
    editor->addWidget(lbFieldRepeat, 4, 0);
    editor->addWidget(edFieldRepeat, 4, 1);
    editor->addWidget(moRepeatNote, 5, 0, 1, 2);
    editor->addWidget(btConfirmText, 6, 0);
    editor->addWidget(btCancelText, 6, 1);
    sources->addWidget(plAddTextField);
    return sources;
}

// itemClicked comes only from the mouse, so code can move the current row without running a
// handler. textChanged is different: it fires for setText and clear from code as well, whenever
// the text really changes, and the text handlers must allow for that.
void TfmDataExport::connectHandlers() {
    connect(lbSavedExportsSorted, &QListWidget::itemClicked, this,
            [this] { lbSavedExportsSortedClick(); });
    connect(lbDataSources, &QListWidget::itemClicked, this, [this] { lbDataSourcesClick(); });
    connect(lbSavedFields, &QListWidget::itemClicked, this, [this] { lbSavedFieldsClick(); });
    connect(edSelectedProfile, &QLineEdit::textChanged, this,
            [this] { edSelectedProfileChange(); });
    connect(edFieldlText, &QLineEdit::textChanged, this,
            [this] { edFieldlTextChange(edFieldlText); });
    connect(edColumnHeader, &QLineEdit::textChanged, this,
            [this] { edFieldlTextChange(edColumnHeader); });
    connect(edFieldRepeat, &QLineEdit::textChanged, this, [this] { edFieldRepeatChange(); });
    // Joins a button to a member function without parameters; the lambda drops the checked flag
    // that clicked() carries.
    const auto on = [this](TButton* button, void (TfmDataExport::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(btAddNewProfile, &TfmDataExport::btAddNewProfileClick);
    on(btAbandonNewProfile, &TfmDataExport::btAbandonNewProfileClick);
    on(btDeleteProfile, &TfmDataExport::btDeleteProfileClick);
    on(btSaveChanges, &TfmDataExport::btSaveChangesClick);
    on(btAbandonChanges, &TfmDataExport::btAbandonChangesClick);
    on(btAddTextField, &TfmDataExport::btAddTextFieldClick);
    on(btEdiitColumnHeader, &TfmDataExport::btEdiitColumnHeaderClick);
    on(btDeleteField, &TfmDataExport::btDeleteFieldClick);
    on(btConfirmText, &TfmDataExport::btConfirmTextClick);
    on(btCancelText, &TfmDataExport::btCancelTextClick);
    on(btExportData, &TfmDataExport::btExportDataClick);
    on(btLoadSampleProfiles, &TfmDataExport::btLoadSampleProfilesClick);
    on(btSelectHelp, &TfmDataExport::btSelectHelpClick);
    on(btClose, &TfmDataExport::btCloseClick);
}

// Returning true keeps an event from the list. Key presses go to fieldListKey first; then the
// source list reports the pointer entering and leaving, and the two viewports supply double clicks
// and the hand-made drag that reorders fields.
bool TfmDataExport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == lbDataFields || watched == lbSavedFields) &&
        fieldListKey(static_cast<QListWidget*>(watched), static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == lbDataSources) {
        if (event->type() == QEvent::Enter)
            lbDataSourcesMouseEnter();
        else if (event->type() == QEvent::Leave)
            lbDataSourcesMouseLeave();
    } else if (watched == lbDataFields->viewport()) {
        // The call is queued so that the list has finished with the double click before the
        // handler runs, since the handler may open a message box.
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The press before it has chosen the title under the pointer, if any.
            QMetaObject::invokeMethod(
                this, [this] { lbDataFieldsDblClick(); }, Qt::QueuedConnection);
        }
    } else if (watched == lbSavedFields->viewport()) {
        // Only the mouse events below are mouse events; the others never pass as one.
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return TForm::eventFilter(watched, event);
        // The type test above makes this cast valid; events such as paint or resize have left
        // already.
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                // A press on the empty part of the list gives row -1, and then no drag can start,
                // because the move branch asks for a row of 0 or more.
                QListWidgetItem* under = lbSavedFields->itemAt(mouse->position().toPoint());
                lbSavedFieldsMouseDown(under ? lbSavedFields->row(under) : -1);
                dragStart_ = mouse->position().toPoint();
                dragging_ = false;
            }
            break;
        // A drag begins once the pointer has moved far enough, counted as horizontal plus vertical
        // distance. With a start distance of 10, a move of 6 right and 4 down is just enough; a
        // shorter one stays a plain click.
        case QEvent::MouseMove:
            if ((mouse->buttons() & Qt::LeftButton) && dragRow_ >= 0 &&
                (mouse->position().toPoint() - dragStart_).manhattanLength() >=
                    QApplication::startDragDistance())
                dragging_ = true;
            if (dragging_)
                return true; // the list's own selection does not follow the drag
            break;
        case QEvent::MouseButtonRelease:
            // A release without a drag falls through to the list, which then treats it as a click.
            // After a drag it is swallowed here.
            if (mouse->button() == Qt::LeftButton && dragging_) {
                dragging_ = false;
                const QPoint at = mouse->position().toPoint();
                // Only a drop on the list itself moves the item.
                if (lbSavedFields->viewport()->rect().contains(at)) {
                    QListWidgetItem* under = lbSavedFields->itemAt(at);
                    lbSavedFieldsDragDrop(under ? lbSavedFields->row(under) : -1);
                }
                // The drop handler clears this too, but a release outside the list never reaches
                // that handler, and the old row must not linger.
                dragRow_ = -1;
                return true;
            }
            break;
        default:
            break;
        }
    }
    return TForm::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------ state

QString TfmDataExport::profileFilePath() const {
    // The folder and the name are joined as they are, with no separator put between them.
    return componentImageFolder() + DataExportProfileFileName;
}

QString TfmDataExport::sampleFilePath() const {
    return componentImageFolder() + SampleDataExportProfileFileName;
}

QStringList TfmDataExport::savedFields() const {
    return itemsOf(lbSavedFields);
}

// The Tag of the Add button is the flag: btAddNewProfileClick sets it to 1, and a successful save
// or an abandoned new profile sets it back to 0.
bool TfmDataExport::newProfileMode() const {
    return btAddNewProfile->Tag == 1;
}

// Turns a source index into the table that holds its rows. Null means there is nothing to export:
// the main form does not exist, the index has no table, or a table looked up by name is not there
// yet. The cost item totals come first because this form owns that table and needs no main form to
// return it.
VirtualTable* TfmDataExport::sourceTable(int index) const {
    if (index == CostItemTotalsSource)
        return vtProjectItems;
    if (!fmMainForm)
        return nullptr;
    switch (index) {
    case 0:
        return fmMainForm->vtComponents;
    case 1:
        return fmMainForm->vtSumByTypeAndPrice;
    case 2:
        return fmMainForm->vtSumByType;
    case 3:
        return fmMainForm->vtSumByTabAndTypeAndPrice;
    case 4:
        return fmMainForm->vtListByTypeAndComment;
    case 5:
        return fmMainForm->vtSubComponents;
    case 6:
        return fmMainForm->vtOrderComments;
    default:
        break;
    }
    // The cable path summaries are the main window's once the cable path summary is built.
    const QString name = index == 8   ? QStringLiteral("vtCablePathSummary")
                         : index == 9 ? QStringLiteral("vtCablePathSummarybyCostItem")
                                      : QString();
    if (name.isEmpty())
        return nullptr;
    // Searched afresh on each call, so a table created after this form was opened is still found.
    for (VirtualTable* table : fmMainForm->findChildren<VirtualTable*>())
        if (table->name() == name)
            return table;
    return nullptr;
}

// Export needs at least one item and a source whose table exists. No signal leads here, so a
// method that adds or removes items, or changes the source, has to call it or set the button
// itself.
void TfmDataExport::followItemCount() {
    btExportData->setEnabled(lbSavedFields->count() > 0 &&
                             sourceTable(dataExportSourceIndex(edDataSource->text())) != nullptr);
}

// An enabled Save button doubles as the mark of unsaved changes that OkToClose reads. The profile
// list and the Add button are locked so that picking another profile can't replace the edited
// items; LoadExportSpecifications unlocks the list again.
void TfmDataExport::markProfileEdited() {
    btSaveChanges->setEnabled(true);
    unselect(lbSavedExportsSorted);
    lbSavedExportsSorted->setEnabled(false);
    btAddNewProfile->setEnabled(false);
}

void TfmDataExport::showItemEditor() {
    plAddTextField->show();
    lbDataSourceFieldsLabel->hide();
    lbAddFieldLabel->hide();
}

void TfmDataExport::hideItemEditor() {
    plAddTextField->hide();
    lbDataSourceFieldsLabel->show();
    lbAddFieldLabel->show();
}

void TfmDataExport::ResetWindow() {
    edDataSource->clear();
    // This must be emptied before edSelectedProfile. Clearing the visible name runs
    // edSelectedProfileChange, which would put the clicked name straight back if one were still
    // held here.
    edClickedProfile->clear();
    edSelectedProfile->clear();
    GetDataSpecifications2(QString());
    LoadExportSpecifications(AllProfiles);
    // Done after the texts are cleared and the file is loaded, since clearing the profile name can
    // pass through markProfileEdited and turn Save on. The load turns it off only if there is a
    // profile file to read.
    for (QWidget* w : {btAbandonChanges, btDeleteProfile, btSaveChanges, btAbandonNewProfile,
                       btExportData, btDeleteField, btEdiitColumnHeader, btAddTextField})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{btLoadSampleProfiles, plNewProfileHelp,
                                                      plChangeDataSourceMessage})
        w->hide();
    hideItemEditor();
    // Needed for the same reason: the change of name may have locked the list, and the load
    // returns early without unlocking it when no file exists.
    lbSavedExportsSorted->setEnabled(true);
    edFieldlText->clear();
    edColumnHeader->clear();
    edFieldRepeat->setText("1");
}

// Offers the samples only while there are no saved profiles; ResetWindow has hidden the button
// until then.
void TfmDataExport::FormActivate() {
    if (lbSavedExportsSorted->count() == 0)
        btLoadSampleProfiles->show();
}

bool TfmDataExport::OkToClose() {
    // With Save disabled there is nothing to lose and no question is asked. Otherwise only a Yes
    // lets the form close.
    return !btSaveChanges->isEnabled() ||
           Dialogs::message(MsgKind::Warning, "Profile Changes not saved. Ok to Exit ? ",
                            mbYes | mbNo) == mbYes;
}

void TfmDataExport::FormClose(bool& canClose) {
    canClose = OkToClose();
}

void TfmDataExport::btCloseClick() {
    close();
}

void TfmDataExport::btSelectHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#data-export");
}

// ------------------------------------------------------------------------------ sources

void TfmDataExport::GetDataSpecifications2(const QString& Source) {
    // An empty source means a full refresh: the source list is rebuilt and, having no source to
    // show, the field list ends up empty. A named source leaves the source list and its current
    // row alone.
    if (Source.isEmpty()) {
        lbDataSources->clear();
        lbDataSources->addItems(dataExportSourceNames());
    }
    lbDataFields->clear();
    const int index = dataExportSourceIndex(Source);
    // An unknown name has no index, and its field list simply stays empty.
    if (index >= 0)
        lbDataFields->addItems(offeredTitles(index));
}

// ------------------------------------------------------------------------------ profile file

void TfmDataExport::LoadExportSpecifications(const QString& Profile) {
    // Works in two ways. For either of the two special names it fills the profile lists and leaves
    // the items empty; for a real profile name it leaves the profile lists alone and loads that
    // profile's items.
    const bool sample = Profile == AllSampleProfiles;
    const bool all = sample || Profile == AllProfiles;
    const QString path = sample ? sampleFilePath() : profileFilePath();
    // No file is the normal state before the first save, so there is no message, and the lists and
    // buttons stay as they were.
    if (!fileExists(path))
        return;
    TextLines lines;
    QString tooLarge;
    // Reading stops at a size limit; in that case tooLarge holds its own message, which replaces
    // the general one below.
    if (readTextLines(path, lines, ListFileLimit, &tooLarge)) {
        if (all) {
            const ProfileDirectory directory = listProfiles(lines);
            lbSavedExportsUnsorted->clear();
            lbSavedDataSources->clear();
            lbSavedExportsUnsorted->addItems(directory.names);
            lbSavedDataSources->addItems(directory.sources);
            // Only this copy is sorted, as the hidden lists must keep file order to stay in step
            // with each other. Case is ignored and equal names keep their order: beta, Alpha,
            // alpha becomes Alpha, alpha, beta.
            QStringList sorted = directory.names;
            std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
                return a.compare(b, Qt::CaseInsensitive) < 0;
            });
            lbSavedExportsSorted->clear();
            lbSavedExportsSorted->addItems(sorted);
        }
        lbSavedFields->clear();
        // Loading every profile fills no item list: the items are those of one named profile.
        if (!all) {
            bool cut = false;
            // The items are looked up by profile name and by the source in edDataSource, so a
            // caller has to set that box before it asks for a profile.
            lbSavedFields->addItems(profileItems(lines, Profile, edDataSource->text(), &cut));
            if (cut)
                ShowMessage(profileCutMessage(Profile));
        }
    } else {
        ShowMessage(tooLarge.isEmpty()
                        ? "Cannot obtain Specifications from the file : " + nativePath(path)
                        : tooLarge);
    }
    // This runs after a failed read as well. A caller that wants Delete enabled for the profile it
    // has just loaded must enable it after this call.
    btDeleteProfile->setEnabled(false);
    btSaveChanges->setEnabled(false);
    lbSavedExportsSorted->setEnabled(true);
}

// Mode chooses the work. New and Update write the items now on the form, Delete writes none, and
// Create starts from the sample file and asks no question. The result is true only when the
// profile file has been replaced; a refusal or a failure returns false and leaves the form's items
// alone.
bool TfmDataExport::ReWriteExportProfileFile(const QString& Mode) {
    const bool create = Mode == QLatin1String("Create");
    if (!create) {
        const QString question = Mode == QLatin1String("Delete") ? "Ok to Delete the Profile : "
                                 : Mode == QLatin1String("Update")
                                     ? "Ok to Save Changes to Profile : "
                                     : "Ok to Save Profile : ";
        if (!AskYesNo(question + edSelectedProfile->text() + " ?"))
            return false;
    }
    const QString folder = componentImageFolder();
    const QString source = create ? sampleFilePath() : profileFilePath();
    const QString newFile = folder + DataExportProfileNewFileName;
    const QString target = profileFilePath();

    TextLines lines;
    // A run that failed at the rename can leave its new file behind; it is cleared away before
    // another is written.
    if (fileExists(newFile))
        deleteFile(newFile);
    QString tooLarge;
    // A source that does not exist is fine and gives an empty start, as for the very first
    // profile. One that exists but can't be read must stop here: going on with empty lines would
    // write a file without the other profiles.
    if (fileExists(source) && !readTextLines(source, lines, ListFileLimit, &tooLarge)) {
        ShowMessage(tooLarge.isEmpty() ? cannotResetText(source) : tooLarge);
        return false;
    }
    // Declared outside the block so that the hourglass is gone before a message box opens.
    Replacement replaced;
    {
        WaitCursor wait;
        // The old name comes from edClickedProfile and the new one from edSelectedProfile, so an
        // Update that renames A to B passes both. For a Delete the new name and the items are
        // empty.
        const bool adds = Mode == QLatin1String("New") || Mode == QLatin1String("Update");
        const QStringList rewritten = rewrittenProfileLines(
            lines, edClickedProfile->text(), adds ? edSelectedProfile->text() : QString(),
            edDataSource->text(), adds ? savedFields() : QStringList());
        // The new version is complete on disk before the old one is touched.
        if (writeTextFileAtomically(newFile, rewritten)) {
            replaced = replaceFile(newFile, target, recycleDeletedFiles());
        } else {
            replaced.failure = cannotResetText(newFile);
        }
    }
    if (!replaced.ok) {
        Dialogs::message(MsgKind::Error, replaced.failure, mbOK);
        return false;
    }
    if (fmMainForm)
        fmMainForm->ShowTimedMessage(replacedProfileFileCaption(replaced.deleted),
                                     "FileName : " + nativePath(target), "Show", 10000);
    // The lists are read again from the file just written. This also empties the item list and
    // turns Save off, so no profile is chosen afterwards.
    GetDataSpecifications2(QString());
    LoadExportSpecifications(AllProfiles);
    return true;
}

// ------------------------------------------------------------------------------ profiles

void TfmDataExport::lbSavedExportsSortedClick() {
    if (lbSavedExportsSorted->count() == 0)
        return;
    // The current row counts only if it is selected as well; otherwise the first profile is taken.
    // Row and name are read now because setting the name below can clear the selection.
    int row = lbSavedExportsSorted->currentRow();
    if (row < 0 || !lbSavedExportsSorted->item(row)->isSelected())
        row = 0;
    const QString name = lbSavedExportsSorted->item(row)->text();
    // A changed text here runs edSelectedProfileChange, which treats it as an edit: it turns Save
    // on and locks the profile list and the Add button. The lines further down undo each of these.
    edSelectedProfile->setText(name);
    edClickedProfile->setText(name);
    // The name leads from the sorted list to the file order: if Alpha is row 0 here but row 2 in
    // the file, its source is row 2 of lbSavedDataSources.
    const int position = rowOfText(lbSavedExportsUnsorted, name);
    lbSavedDataSources->setCurrentRow(position);
    const QString source = position >= 0 && position < lbSavedDataSources->count()
                               ? lbSavedDataSources->item(position)->text()
                               : QString();
    // Set before the load below, which uses this text to find the profile's items.
    edDataSource->setText(source);
    lbDataSources->setCurrentRow(rowOfText(lbDataSources, source));
    LoadExportSpecifications(name);
    GetDataSpecifications2(source);
    // Comes after the load, because that switches Delete off.
    btDeleteProfile->setEnabled(true);
    btAddTextField->setEnabled(true);
    btAddNewProfile->setEnabled(true);
    // There is no chosen field yet; lbSavedFieldsClick enables this button.
    btEdiitColumnHeader->setEnabled(false);
    btSaveChanges->setEnabled(false);
    followItemCount();
    lbSavedExportsSorted->setEnabled(true);
    // Puts back the row that markProfileEdited may have cleared. No click signal results, so this
    // handler does not run again.
    lbSavedExportsSorted->setCurrentRow(row);
    lbSavedExportsSorted->setFocus();
}

void TfmDataExport::lbDataSourcesClick() {
    QListWidgetItem* item = lbDataSources->currentItem();
    if (!item)
        return;
    // For a saved profile a click only shows what fields the source offers. In new profile mode it
    // also makes the source that of the profile.
    GetDataSpecifications2(item->text());
    if (newProfileMode()) {
        edDataSource->setText(item->text());
        btAddTextField->setEnabled(true);
    }
}

void TfmDataExport::lbDataSourcesMouseEnter() {
    if (newProfileMode() && lbSavedFields->count() > 0)
        plChangeDataSourceMessage->show();
}

void TfmDataExport::lbDataSourcesMouseLeave() {
    // Looking through other sources is temporary for a saved profile: when the pointer leaves, the
    // field list and the highlighted row return to the profile's own source.
    if (!newProfileMode() && lbSavedFields->count() > 0) {
        GetDataSpecifications2(edDataSource->text());
        lbDataSources->setCurrentRow(rowOfText(lbDataSources, edDataSource->text()));
    }
    lbDataSources->setEnabled(true);
}

void TfmDataExport::lbDataFieldsDblClick() {
    // Reached by double click and by the Enter and Space keys. With no saved profile and none
    // being made there is nothing to add a field to.
    if (lbSavedExportsSorted->count() == 0 && !newProfileMode()) {
        Dialogs::message(MsgKind::Warning, "Please Add a New Profile", mbOK);
        return;
    }
    if (edDataSource->text().isEmpty()) {
        Dialogs::message(MsgKind::Warning, "Please select Data Source", mbOK);
        return;
    }
    QListWidgetItem* chosen = lbDataFields->currentItem();
    // An item can be current without being selected, so both are checked.
    if (!chosen || !chosen->isSelected())
        return;
    // A new field starts with its own title as column title. The search below compares the whole
    // item, column title included, so a field whose column title has been changed does not count
    // as already included.
    const QString item = dataFieldItem(chosen->text(), chosen->text());
    if (rowOfText(lbSavedFields, item) >= 0) {
        ShowMessage("Field  " + item + "  already included");
    } else {
        lbSavedFields->addItem(item);
        markProfileEdited();
        btAbandonChanges->setEnabled(true);
        // The source is fixed once a field is in.
        unselect(lbDataSources);
        lbDataSources->setEnabled(false);
    }
    followItemCount();
}

bool TfmDataExport::fieldListKey(QListWidget* list, const QKeyEvent* key) {
    // Keys on the number pad carry a modifier of their own; masking it lets the pad's Enter and
    // arrows work like the others.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (list == lbDataFields && mods == Qt::NoModifier &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
         key->key() == Qt::Key_Space)) {
        lbDataFieldsDblClick();
        return true;
    }
    if (list == lbSavedFields && mods == Qt::ControlModifier &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        const int from = lbSavedFields->currentRow();
        // From row 2, Up gives 1 and Down gives 3. Up from row 0 gives -1 and is refused below, as
        // is a step past the last row. With no current row, from is -1 and nothing moves.
        const int to = from + (key->key() == Qt::Key_Up ? -1 : 1);
        // As a drag of the field one place up or down; the ends stay where they are.
        if (from >= 0 && to >= 0 && to < lbSavedFields->count()) {
            // The drop reads its starting row from dragRow_, so the press has to be imitated
            // first.
            lbSavedFieldsMouseDown(from);
            lbSavedFieldsDragDrop(to);
        }
        // The key counts as handled even when nothing moved, so the list does not act on it at
        // either end.
        return true;
    }
    return false;
}

void TfmDataExport::lbSavedFieldsClick() {
    QListWidgetItem* item = lbSavedFields->currentItem();
    if (!item)
        return;
    btEdiitColumnHeader->setText(isDataFieldItem(item->text()) ? "Edit Column Header"
                                                               : "Edit Added Field");
    btEdiitColumnHeader->setEnabled(true);
    btDeleteField->setEnabled(true);
}

void TfmDataExport::lbSavedFieldsMouseDown(int row) {
    dragRow_ = row;
}

void TfmDataExport::lbSavedFieldsDragDrop(int row) {
    const int from = dragRow_;
    // Cleared at once, so one press can serve only one drop.
    dragRow_ = -1;
    if (from < 0 || from >= lbSavedFields->count())
        return;
    // A drop below the last item, which arrives as -1, moves the field to the end.
    const int to = row < 0 || row >= lbSavedFields->count() ? lbSavedFields->count() - 1 : row;
    if (to == from)
        return;
    // Taking the item out shortens the list before the insert, so the item lands on row to in
    // either direction. Moving row 0 to 2 in A B C D gives B C D and then B C A D. takeItem hands
    // over ownership and insertItem gives it back to the list.
    QListWidgetItem* taken = lbSavedFields->takeItem(from);
    lbSavedFields->insertItem(to, taken);
    lbSavedFields->setCurrentRow(to);
    markProfileEdited();
}

void TfmDataExport::edSelectedProfileChange() {
    // Runs for a name set by code as well as for typing, so code that loads or resets a profile
    // has to clear the edited state afterwards.
    markProfileEdited();
    const QString text = edSelectedProfile->text();
    if (text.contains(QLatin1Char(','))) {
        // Setting the cleaned text calls this handler again, and that inner call does the
        // remaining check, hence the return.
        edSelectedProfile->setText(RemoveCharacter(text, ","));
        return;
    }
    // Emptying the name of a saved profile brings its stored name back. A new profile has no
    // stored name, so its box may stay empty until the save checks it.
    if (text.isEmpty() && !edClickedProfile->text().isEmpty())
        edSelectedProfile->setText(edClickedProfile->text());
}

void TfmDataExport::edFieldlTextChange(TEdit* Sender) {
    const QString text = Sender->text();
    if (!text.contains(QLatin1Char(',')))
        return;
    // setText moves the cursor to the end, so its place is worked out first. In "a,b,c" with the
    // cursor at 4, two commas stand to its left; the text becomes "abc" and the cursor goes to 2,
    // still after the b. The nested call finds no comma and returns.
    const int cursor = Sender->cursorPosition();
    const int before = int(text.left(cursor).count(QLatin1Char(',')));
    Sender->setText(RemoveCharacter(text, ","));
    Sender->setCursorPosition(cursor - before);
}

void TfmDataExport::edFieldRepeatChange() {
    // A blank count becomes 1 at once. The call this sets off sees text and stops.
    if (edFieldRepeat->text().isEmpty())
        edFieldRepeat->setText("1");
}

void TfmDataExport::btAddNewProfileClick() {
    btAddNewProfile->Tag = 1;
    unselect(lbSavedExportsSorted);
    lbSavedExportsSorted->setEnabled(false);
    btAddNewProfile->setEnabled(false);
    // When this changes the text, it passes through markProfileEdited and turns Save on, so
    // closing the form will now ask first.
    edSelectedProfile->setText("New Profile");
    edSelectedProfile->selectAll();
    edSelectedProfile->setFocus();
    // With no stored name, a save compares the new name with every saved profile, and the rewrite
    // has no old name to replace.
    edClickedProfile->clear();
    edDataSource->clear();
    btDeleteProfile->setEnabled(false);
    btSaveChanges->setText("Save New Profile");
    btAddTextField->setEnabled(false);
    // Both buttons are enabled over an empty item list; their handlers return when there is no
    // current item.
    btDeleteField->setEnabled(true);
    btEdiitColumnHeader->setEnabled(true);
    btAbandonNewProfile->setEnabled(true);
    plNewProfileHelp->show();
    lbSavedFields->clear();
    // Highlighted, not chosen: the profile's source is set by a click.
    lbDataSources->setEnabled(true);
    lbDataSources->setCurrentRow(0);
    btExportData->setEnabled(false);
}

void TfmDataExport::btAbandonNewProfileClick() {
    if (!AskYesNo("Ok to abandon new profile : " + edSelectedProfile->text() + " ?"))
        return;
    btAddNewProfile->Tag = 0;
    btSaveChanges->setText("Save Changes");
    ResetWindow();
    // ResetWindow leaves this button disabled: clearing the name may lock it again, and nothing
    // there turns it on.
    btAddNewProfile->setEnabled(true);
    lbDataSources->setEnabled(true);
    btAddTextField->setEnabled(false);
    followItemCount();
}

void TfmDataExport::btAddTextFieldClick() {
    // The two Tags tell which button opened the editor. Exactly one of them is set to 1 here and
    // in btEdiitColumnHeaderClick, and btConfirmTextClick decides between adding and changing by
    // them.
    btAddTextField->Tag = 1;
    btEdiitColumnHeader->Tag = 0;
    lbDataFieldOrText->setText("Text");
    edFieldlText->setEnabled(true);
    edFieldlText->clear();
    edColumnHeader->clear();
    edFieldRepeat->setText("1");
    for (QWidget* w : std::initializer_list<QWidget*>{edFieldRepeat, lbFieldRepeat, moRepeatNote})
        w->show();
    showItemEditor();
    edFieldlText->setFocus();
}

void TfmDataExport::btEdiitColumnHeaderClick() {
    QListWidgetItem* selected = lbSavedFields->currentItem();
    if (!selected)
        return;
    const QString item = selected->text();
    btEdiitColumnHeader->Tag = 1;
    btAddTextField->Tag = 0;
    lbDataFieldOrText->setText("Data Field Name");
    // The name of a data field is shown but locked, since only its column title may change. For an
    // added text the box is unlocked below and the repeat count is filled in too.
    edFieldlText->setText(itemTitle(item));
    edFieldlText->setEnabled(false);
    const bool text = !isDataFieldItem(item);
    for (QWidget* w : std::initializer_list<QWidget*>{edFieldRepeat, lbFieldRepeat, moRepeatNote})
        w->setVisible(text);
    if (text) {
        edFieldlText->setEnabled(true);
        edFieldRepeat->setText(itemCountText(item));
    }
    edColumnHeader->setText(itemColumnTitle(item));
    showItemEditor();
    if (text)
        edFieldlText->setFocus();
    else
        edColumnHeader->setFocus();
}

void TfmDataExport::btConfirmTextClick() {
    const bool editing = btEdiitColumnHeader->Tag == 1;
    if (editing) {
        QListWidgetItem* selected = lbSavedFields->currentItem();
        if (!selected)
            return;
        const QString item = selected->text();
        // The repeat box is shown only for text items, so its visibility tells the kind of item.
        // isVisibleTo asks about the box within the panel and does not depend on whether the
        // window itself is on screen. A data field keeps its title and takes only the new column
        // title.
        selected->setText(
            edFieldRepeat->isVisibleTo(plAddTextField)
                ? textFieldItem(edFieldlText->text(), edColumnHeader->text(), edFieldRepeat->text())
                : dataFieldItem(itemTitle(item), edColumnHeader->text()));
    } else {
        lbSavedFields->addItem(
            textFieldItem(edFieldlText->text(), edColumnHeader->text(), edFieldRepeat->text()));
        // Only an added item changes the count; an edit in place does not affect whether Export is
        // allowed.
        followItemCount();
    }
    btAddTextField->Tag = 0;
    btEdiitColumnHeader->Tag = 0;
    markProfileEdited();
    btAbandonChanges->setEnabled(true);
    hideItemEditor();
}

void TfmDataExport::btCancelTextClick() {
    // The item list is not touched. The Tags may keep their values, because either button that
    // opens the editor sets both anew.
    hideItemEditor();
}

void TfmDataExport::btDeleteFieldClick() {
    QListWidgetItem* selected = lbSavedFields->currentItem();
    if (!selected)
        return;
    // takeItem removes the item from the list without freeing it, so it is deleted here.
    delete lbSavedFields->takeItem(lbSavedFields->row(selected));
    btAddNewProfile->setEnabled(false);
    btAbandonChanges->setEnabled(true);
    btSaveChanges->setEnabled(true);
    // With the last field gone the source may be chosen again, so the source list opens with the
    // profile's present source highlighted.
    if (lbSavedFields->count() == 0) {
        lbDataSources->setEnabled(true);
        const int row = rowOfText(lbDataSources, edDataSource->text());
        if (row >= 0)
            lbDataSources->setCurrentRow(row);
        btExportData->setEnabled(false);
    } else {
        followItemCount();
    }
}

void TfmDataExport::btDeleteProfileClick() {
    if (!ReWriteExportProfileFile("Delete"))
        return;
    btAddTextField->setEnabled(false);
    // The reload has emptied the item list, so this turns Export off.
    followItemCount();
}

void TfmDataExport::btSaveChangesClick() {
    // The trimmed name goes back into the box because the rewrite takes the name from there, and
    // not from this variable.
    const QString name = edSelectedProfile->text().trimmed();
    if (name != edSelectedProfile->text())
        edSelectedProfile->setText(name);
    // A name in use by another profile would merge the two profiles' lines in the file.
    const bool nameTaken =
        name != edClickedProfile->text() && rowOfText(lbSavedExportsUnsorted, name) >= 0;
    if (newProfileMode()) {
        // Each later test overwrites the message of an earlier one, so only one is shown. A
        // profile still called New Profile and without fields reports the lack of fields.
        QString message;
        if (name == QLatin1String("New Profile") || name.isEmpty())
            message = "Enter a New Profile Name";
        if (nameTaken)
            message = "Profile Name : " + name + " already used";
        if (lbSavedFields->count() == 0)
            message = "No fields defined for new profile";
        if (!message.isEmpty()) {
            Dialogs::message(MsgKind::Error, message, mbOK);
            edSelectedProfile->setFocus();
            return;
        }
        // On a refusal or a failed write the form stays in new profile mode with its items, and
        // the user can try again.
        if (!ReWriteExportProfileFile("New"))
            return;
        btSaveChanges->setText("Save Changes");
        btAddNewProfile->Tag = 0;
        btAddNewProfile->setEnabled(true);
        btAbandonNewProfile->setEnabled(false);
        plNewProfileHelp->hide();
        btAddTextField->setEnabled(false);
        return;
    }
    // Keeping the profile's own name is allowed, because the test leaves out the name it was
    // loaded under.
    if (nameTaken) {
        Dialogs::message(MsgKind::Error, "Profile Name : " + name + " already used", mbOK);
        edSelectedProfile->setFocus();
        return;
    }
    if (!ReWriteExportProfileFile("Update"))
        return;
    btSaveChanges->setEnabled(false);
    // No profile is chosen after the reload, so there is no item to add to or edit.
    for (QWidget* w : {btAddTextField, btEdiitColumnHeader, btDeleteField})
        w->setEnabled(false);
    followItemCount();
}

void TfmDataExport::btAbandonChangesClick() {
    if (!AskYesNo("Ok to abandon changes to : " + edSelectedProfile->text() + " ?"))
        return;
    if (!newProfileMode()) {
        lbSavedExportsSorted->setEnabled(true);
        // Changes are dropped by choosing the stored name again, which reloads the items from the
        // file. The row has to be set first, as the click handler works from the current row.
        const int row = rowOfText(lbSavedExportsSorted, edClickedProfile->text());
        if (row >= 0)
            lbSavedExportsSorted->setCurrentRow(row);
        btAbandonChanges->setEnabled(false);
        if (row >= 0)
            lbSavedExportsSortedClick();
    } else {
        // A new profile has nothing stored to return to, so its items are cleared and the form
        // stays in new profile mode.
        lbSavedFields->clear();
    }
    followItemCount();
}

void TfmDataExport::btLoadSampleProfilesClick() {
    // Shows the sample names at once; the Create step below then copies the sample file's lines
    // into the user's own profile file and reloads the lists from that.
    LoadExportSpecifications(AllSampleProfiles);
    btLoadSampleProfiles->hide();
    ReWriteExportProfileFile("Create");
}

// ------------------------------------------------------------------------------ export

void TfmDataExport::btExportDataClick() {
    const int source = dataExportSourceIndex(edDataSource->text());
    VirtualTable* table = sourceTable(source);
    if (!table)
        return;
    // If the quote folder no longer exists the dialog is offered the bare file name, without a
    // path.
    QString folder = quoteFolder();
    if (!folder.isEmpty() && !directoryExists(folder))
        folder.clear();
    // The question before an existing file is replaced is the program's own, below.
    QString path =
        Dialogs::saveFile("Data Export", folder + edSelectedProfile->text() + ".CSV",
                          "Comma Separated Values CSV File (*.CSV)|*.CSV", SaveFilePrompt::Program);
    if (path.isEmpty())
        return;
    // "Parts" becomes "Parts.CSV", while "Parts.txt" keeps its extension. This comes before the
    // check for an existing file, so the question is about the name really written.
    if (extractFileExt(path).isEmpty())
        path += ".CSV";
    if (fileExists(path) &&
        Dialogs::message(MsgKind::Warning,
                         "File : " + nativePath(path) + " already exists\n\nOk to overwrite ?",
                         mbYes | mbNo) != mbYes)
        return;

    // Both results live outside the block so that the hourglass has ended before any message
    // appears.
    int count = 0;
    bool written = false;
    {
        WaitCursor wait;
        // The derived tables are rebuilt first, so the file shows the project as it stands.
        if (fmMainForm && source != ComponentSuiteSource && source != CostItemsSource) {
            fmMainForm->RecalculateProjectTotals();
            fmMainForm->CalculateProjectBOM();
        }
        // This form's own table is filled only after the recalculation, because it is built from
        // the main form's bill of materials tables.
        if (source == CostItemTotalsSource && fmMainForm)
            fillProjectItems(*vtProjectItems, *fmMainForm->vtProjectBOM,
                             *fmMainForm->vtProjectBOMStrayComponents);
        const ExportFile file =
            exportFile(source, savedFields(), *table, cbTitlesRecord->isChecked());
        count = file.lines;
        AtomicFileWriter writer(nativePath(path));
        // The chain stops at the first failure, so commit is reached only when the file was opened
        // and all its bytes were written.
        written = writer.open() && writer.write(file.bytes) && writer.commit();
    }
    if (!written) {
        ShowMessage(cannotResetText(path));
        return;
    }
    if (fmMainForm)
        fmMainForm->ShowTimedMessage("Export Done ... " + QString::number(count) +
                                         " records exported to file ...",
                                     nativePath(path), "Show", 10000);
}
