// The supplier prices window: its panel of supplier data controls, the data file catalogue, the
// reading of a data file into the grid, the column titles and the search in the grid.
#include "catalogue/fm_sub_component_prices.h"

#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/string_grid.h"
#include "services/main_window_face.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

TfmSubComponentPrices* fmSubComponentPrices = nullptr;

namespace {

// Stands at index 0 of the catalogue list, so the real catalogue lines begin at index 1 and
// entryChosen can test for an index above 0.
const QString CatalogueItemZero =
    QStringLiteral("- Open a new file, or drop down list to select -");
const QString DataFileFilter =
    QStringLiteral("Comma Separatated Data Files (*.csv)|*.CSV|Tab Delimited Files (*.tdv)|*.tdv");
// The strip must hold the title panel: the panel starts at 32 and is 30 high, so it ends at 62 of
// the 64 pixels.
constexpr int TitleStripHeight = 64;
constexpr int TitlePanelTop = 32;
// Left edge of the description when there is room for it; showItemTexts moves it further left in a
// narrow panel.
constexpr int DesignedDescriptionLeft = 190;

// The empty first choice stands for a column without a title. The entries that begin with dashes
// are headings for the choices below them.
const QStringList ColumnTitleChoices = {
    QString(),  "-- Required Cols", "Product Code", "Description",     "Buy Price",
    "Unit",     "--Optional Cols",  "Barcode",      "Brand",           "Category",
    "Grouping", "Last Update",      "Supplier",     "Supplier's Code", "Trade Price",
    "Unit"};

QHBoxLayout* addRow(QVBoxLayout* into) {
    auto* row = new QHBoxLayout;
    into->addLayout(row);
    return row;
}

// Calls a handler on each event of one type on the watched control.
class EventWatcher : public QObject {
public:
    // The parent owns the watcher and deletes it. The constructor does not start the watching: the
    // caller must also pass the watcher to installEventFilter of the control.
    EventWatcher(QObject* parent, QEvent::Type type, std::function<void()> onEvent)
        : QObject(parent), type_(type), onEvent_(std::move(onEvent)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The handler runs before the control itself gets the event, and the event is then passed
        // on, so the control still behaves as usual.
        if (event->type() == type_)
            onEvent_();
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> onEvent_;
};

} // namespace

// The order matters: the table first, then the controls, then their connections, and only then the
// resets, which use the controls without a null check. The catalogue is read last, because reading
// it fills the lists and resets the grid and labels.
TfmSubComponentPrices::TfmSubComponentPrices(QWidget* parent) : TForm(parent) {
    setObjectName("fmSubComponentPrices");
    setCaption("Supplier Prices for Cost Items");
    vtSubComponentPrices = new VirtualTable("vtSubComponentPrices", this);
    defineSubComponentPricesTable(*vtSubComponentPrices);
    // Every posted match is an unsaved change of the suite; so is a removed one, which would
    // otherwise be lost when the editor hides without saving.
    vtSubComponentPrices->AfterPost = [] {
        if (fmMainForm)
            fmMainForm->RecordChangesToComponents();
    };
    vtSubComponentPrices->AfterDelete = [] {
        if (fmMainForm)
            fmMainForm->RecordChangesToComponents();
    };
    buildPanel();
    connectPanel();
    // The table is handed over only when the editor already exists at this moment, so the editor
    // has to be created before this window for this step to take effect.
    if (fmEditComponentDetails)
        fmEditComponentDetails->attachSupplierPrices(vtSubComponentPrices);

    clearItemLabels();
    hideTitleControls();
    plImportStrings->hide();
    // These wait for something to work on. Reading a data file enables the search panel, the
    // import and the un-hide button; choosing an entry enables deleting; an edit enables adding or
    // saving; a search text enables Next and Previous.
    for (QWidget* w : std::initializer_list<QWidget*>{
             plFindInFileControls, btFindNext, btFindPrevious, btAddDataFileTypeToCatalogue,
             btDeleteCatalogueItem, btSaveCatalogueChanges, btImportProcesFromDataFile, btUnHide})
        w->setEnabled(false);
    lbDataFileName->clear();
    edDataFileDescription->clear();
    edSupplierID->clear();
    cbDataSelectMode->setCurrentIndex(0);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString folder = componentImageFolder();
    const QString shared = folder + DataFileCatalogueName;
    QString path = shared;
    // A group user works on a catalogue file of their own. It starts as a copy of the shared one,
    // made only while the own file does not exist yet, so later changes to the shared file do not
    // replace the user's entries.
    if (groupUser()) {
        path = dataFileCataloguePath(folder, true, contactPerson());
        if (fileExists(shared) && !fileExists(path))
            copyFile(shared, path, false);
    }
    // This hidden label is where the window keeps the path of its catalogue file. It must be set
    // before GetDataFileCatalogue, which reads the path from it, as the add, save and delete
    // handlers do later.
    lbDataSpecFileName->setText(path);
    GetDataFileCatalogue();
    QApplication::restoreOverrideCursor();
}

// Creates the controls and their layout but connects no command. The member pointers are filled
// here, so this must run before connectPanel and before anything that resets the window.
void TfmSubComponentPrices::buildPanel() {
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    makeControl(NAMED(plSupplierData), this);
    // The controls sit inside this one panel and not directly in the window, so the panel can be
    // hosted elsewhere as one piece.
    window->addWidget(plSupplierData);
    TPanel* p = plSupplierData;
    auto* panel = new QVBoxLayout(p);
    panel->setContentsMargins(6, 6, 6, 6);

    // Rows narrow enough for the editor's Supplier Data page at its normal width.
    // The list on a row of its own: its first entry is a whole sentence.
    auto* catalogue = addRow(panel);
    catalogue->addWidget(makeControl<TLabel>("lbDataFileCatalogue", p, "Catalogue"));
    catalogue->addStretch(1);
    makeControl(NAMED(btDataFileCatalogueListRefresh), p, "Refresh List");
    catalogue->addWidget(btDataFileCatalogueListRefresh);
    makeControl(NAMED(cbDataFileCatalogue), p);
    cbDataFileCatalogue->setMinimumWidth(200);
    // The list's width does not follow its longest entry, so a long file description cannot widen
    // the panel.
    cbDataFileCatalogue->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    panel->addWidget(cbDataFileCatalogue);
    // A hidden twin of the visible list: the same index holds the whole catalogue line of the
    // entry, while the visible list shows just its first field. Both lists must be filled and
    // emptied together.
    makeControl(NAMED(cbDataFileCatalogueContent), p);
    cbDataFileCatalogueContent->hide();

    auto* commands = addRow(panel);
    makeControl(NAMED(btOpenDataFile), p, "Open Data File");
    makeControl(NAMED(btAddDataFileTypeToCatalogue), p, "Add to Catalogue");
    makeControl(NAMED(btSaveCatalogueChanges), p, "Save Changes");
    makeControl(NAMED(btDeleteCatalogueItem), p, "Delete from Catalogue");
    // Two rows of two: the panel is narrow where the component editor hosts it.
    commands->addWidget(btOpenDataFile);
    commands->addWidget(btAddDataFileTypeToCatalogue);
    commands->addStretch(1);
    auto* moreCommands = addRow(panel);
    moreCommands->addWidget(btSaveCatalogueChanges);
    moreCommands->addWidget(btDeleteCatalogueItem);
    moreCommands->addStretch(1);

    auto* details = addRow(panel);
    details->addWidget(makeControl<TLabel>("lbDataFileDescription", p, "File Desc."));
    makeControl(NAMED(edDataFileDescription), p);
    details->addWidget(edDataFileDescription, 2);
    details->addWidget(makeControl<TLabel>("lbSupplierID", p, "Supplier ID"));
    makeControl(NAMED(edSupplierID), p);
    // Qt applies this limit to text set by code as well, so a longer supplier taken from a
    // catalogue line is cut to its first 10 characters.
    edSupplierID->setMaxLength(10);
    edSupplierID->setMinimumWidth(80);
    details->addWidget(edSupplierID, 1);

    makeControl(NAMED(lbDataFileName), p);
    lbDataFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long path must not widen the panel past its page.
    lbDataFileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panel->addWidget(lbDataFileName);
    makeControl(NAMED(lbDataSpecFileName), p);
    lbDataSpecFileName->hide();

    auto* view = addRow(panel);
    view->addWidget(makeControl<TLabel>("lbDataSelectMode", p, "View Mode"));
    makeControl(NAMED(cbDataSelectMode), p);
    // Editable because a search text may be typed in place of a mode; viewModeSearchText gets the
    // search text from it when the file is opened. NoInsert keeps such texts out of the list.
    cbDataSelectMode->setEditable(true);
    cbDataSelectMode->setInsertPolicy(QComboBox::NoInsert);
    // The first-ten mode has to stay at index 0, since the resets of this window choose it by
    // setCurrentIndex(0).
    cbDataSelectMode->addItems({FirstTenRecordsMode, AllRecordsMode, SearchMode});
    cbDataSelectMode->setMinimumWidth(200);
    view->addWidget(cbDataSelectMode, 1);
    makeControl(NAMED(cbFirstRowAsTitles), p, "Use 1st row as column titles");
    addRow(panel)->addWidget(cbFirstRowAsTitles);

    auto* stats = addRow(panel);
    makeControl(NAMED(lbReadStatsLabel), p, "Data Records Read / Shown :");
    makeControl(NAMED(lbReadStatsNumbers), p);
    lbReadStatsNumbers->setMinimumWidth(120); // "100000 / 100000" without clipping
    stats->addWidget(lbReadStatsLabel);
    stats->addWidget(lbReadStatsNumbers);
    stats->addStretch(1);
    makeControl(NAMED(btUnHide), p, "Un-Hide All Columns");
    auto* unHide = addRow(panel);
    unHide->addWidget(btUnHide);
    unHide->addStretch(1);

    // The title panel and the Hide button float over the strip above the grid's columns.
    auto* strip = makeControl<QWidget>("plTitleStrip", p);
    strip->setFixedHeight(TitleStripHeight);
    panel->addWidget(strip);
    makeControl(NAMED(plColumnID), strip);
    plColumnID->setFrameShape(QFrame::StyledPanel);
    auto* titleBox = new QHBoxLayout(plColumnID);
    titleBox->setContentsMargins(2, 2, 2, 2);
    makeControl(NAMED(cbColumnID), plColumnID);
    cbColumnID->setEditable(true);
    cbColumnID->setInsertPolicy(QComboBox::NoInsert);
    cbColumnID->addItems(ColumnTitleChoices);
    cbColumnID->setMinimumWidth(150);
    titleBox->addWidget(cbColumnID);
    // The strip has no layout, so the panel and the Hide button get their sizes by hand.
    // placeTitlePanel reads these sizes to place both.
    plColumnID->resize(170, 30);
    makeControl(NAMED(btHideColumn), strip, "Hide");
    btHideColumn->resize(60, 26);

    makeControl(NAMED(sgWholesaleDataView), p);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    font.setBold(true);
    // Cells and titles share one font. btOpenDataFileClick measures the column widths with the
    // grid's font, so another font here changes those widths too.
    sgWholesaleDataView->setFont(font);
    sgWholesaleDataView->horizontalHeader()->setFont(font);
    panel->addWidget(sgWholesaleDataView, 1);

    auto* items = addRow(panel);
    auto* itemArea = makeControl<QWidget>("plDataFileItems", p);
    itemArea->setFixedHeight(24);
    makeControl(NAMED(lbDataFileItemProductCode), itemArea);
    makeControl(NAMED(lbDataFileItemDescription), itemArea);
    lbDataFileItemProductCode->move(0, 4);
    lbDataFileItemDescription->move(DesignedDescriptionLeft, 4);
    // Code and description are matched whole, so their labels keep the whole texts and stay
    // hidden; the shown copies are cut to the room left of the price, which a long text would
    // cover.
    lbDataFileItemProductCode->hide();
    lbDataFileItemDescription->hide();
    makeControl(NAMED(lbDataFileItemProductCodeShown), itemArea);
    makeControl(NAMED(lbDataFileItemDescriptionShown), itemArea);
    lbDataFileItemProductCodeShown->move(lbDataFileItemProductCode->pos());
    // The item labels have no layout either, so each change of the area's width must cut and place
    // them again.
    itemArea->installEventFilter(
        new EventWatcher(itemArea, QEvent::Resize, [this] { showItemTexts(); }));
    items->addWidget(itemArea, 1);
    makeControl(NAMED(lbDataFileItemBuyPrice), p);
    makeControl(NAMED(lbDataFileItemUnits), p);
    lbDataFileItemBuyPrice->setMinimumWidth(70);
    lbDataFileItemUnits->setMinimumWidth(50);
    items->addWidget(lbDataFileItemBuyPrice);
    items->addWidget(lbDataFileItemUnits);
    auto* match = addRow(panel);
    makeControl(NAMED(btMatch), p, "Match ... ??");
    btMatch->setEnabled(false);
    btMatch->setMinimumWidth(200);
    match->addWidget(btMatch);
    match->addStretch(1);
    makeControl(NAMED(btImportProcesFromDataFile), p, "Read Prices from File");
    match->addWidget(btImportProcesFromDataFile);
    // The row's width moves the button beside the match button: the room the caption has.
    btImportProcesFromDataFile->installEventFilter(
        new EventWatcher(btImportProcesFromDataFile, QEvent::Move, [this] { showMatchCaption(); }));

    makeControl(NAMED(plImportStrings), p);
    auto* import = new QHBoxLayout(plImportStrings);
    import->setContentsMargins(0, 0, 0, 0);
    // Each pair holds the address of a member pointer, so the loop can create the label and store
    // it in the member. The description gets stretch 1 and takes the spare width of the row.
    for (auto [member, name] : {std::pair{&lbImportProductCode, "lbImportProductCode"},
                                std::pair{&lbImportDescription, "lbImportDescription"},
                                std::pair{&lbImportUnit, "lbImportUnit"},
                                std::pair{&lbImportBuyPrice, "lbImportBuyPrice"}}) {
        *member = makeControl<TLabel>(name, plImportStrings);
        import->addWidget(*member, member == &lbImportDescription ? 1 : 0);
    }
    panel->addWidget(plImportStrings);

    auto* bottom = addRow(panel);
    makeControl(NAMED(plFindInFileControls), p);
    auto* find = new QHBoxLayout(plFindInFileControls);
    find->setContentsMargins(0, 0, 0, 0);
    find->addWidget(makeControl<TLabel>("lbFindInGrid", plFindInFileControls, "Find"));
    makeControl(NAMED(cbFindInGrid), plFindInFileControls);
    cbFindInGrid->setEditable(true);
    cbFindInGrid->setInsertPolicy(QComboBox::NoInsert);
    cbFindInGrid->setMinimumWidth(120);
    find->addWidget(cbFindInGrid);
    makeControl(NAMED(btFindNext), plFindInFileControls, "Next");
    makeControl(NAMED(btFindPrevious), plFindInFileControls, "Previous");
    find->addWidget(btFindNext);
    find->addWidget(btFindPrevious);
    bottom->addWidget(plFindInFileControls);
    bottom->addStretch(1);
    makeControl(NAMED(btClose), p, "Close");
    bottom->addWidget(btClose);
    // In a dialog, Enter pressed in a text field would click an auto-default button. Switching
    // this off keeps Enter in the edits and in the search box from starting a command. The loop
    // must come after the panel's buttons are created, or later ones would be left out.
    for (TButton* b : p->findChildren<TButton*>())
        b->setAutoDefault(false);

    // The progress of a long reading, in a window of its own that keeps other input out.
    fmReadProgress = new QWidget(this, Qt::Dialog);
    fmReadProgress->setObjectName("fmReadProgress");
    fmReadProgress->setWindowTitle("Reading Data File ...");
    fmReadProgress->setWindowModality(Qt::ApplicationModal);
    auto* progress = new QVBoxLayout(fmReadProgress);
    progress->addWidget(
        makeControl<TLabel>("lbReadProgress", fmReadProgress, "Reading the Data File ..."));
    pbReadProgress = makeControl<QProgressBar>("pbReadProgress", fmReadProgress);
    // The bar counts in thousandths, which is the scale readingProgress computes its value in.
    pbReadProgress->setRange(0, 1000);
    pbReadProgress->setMinimumWidth(320);
    progress->addWidget(pbReadProgress);
    makeControl(NAMED(btCancelReading), fmReadProgress, "Cancel");
    progress->addWidget(btCancelReading, 0, Qt::AlignRight);
    resize(900, 640);
}

void TfmSubComponentPrices::connectPanel() {
    // activated comes only from a choice by the user. GetDataFileCatalogue can therefore refill
    // the list and set its index without running this handler.
    connect(cbDataFileCatalogue, &QComboBox::activated, this,
            [this] { cbDataFileCatalogueClick(); });
    connect(btDataFileCatalogueListRefresh, &QPushButton::clicked, this,
            [this] { GetDataFileCatalogue(); });
    connect(btOpenDataFile, &QPushButton::clicked, this, [this] { btOpenDataFileClick(); });
    connect(btAddDataFileTypeToCatalogue, &QPushButton::clicked, this,
            [this] { btAddDataFileTypeToCatalogueClick(); });
    connect(btSaveCatalogueChanges, &QPushButton::clicked, this,
            [this] { btSaveCatalogueChangesClick(); });
    connect(btDeleteCatalogueItem, &QPushButton::clicked, this,
            [this] { btDeleteCatalogueItemClick(); });
    connect(edDataFileDescription, &QLineEdit::textEdited, this,
            [this] { edDataFileDescriptionKeyDown(); });
    connect(edSupplierID, &QLineEdit::textEdited, this, [this] { edSupplierIDKeyDown(); });
    // Told once per choice or finished typing, not at every key of a search text.
    connect(cbDataSelectMode, &QComboBox::activated, this, [this] { cbDataSelectModeChange(); });
    // textEdited reports typing but not text set by code, so the flag marks a text that the user
    // has really changed.
    connect(cbDataSelectMode->lineEdit(), &QLineEdit::textEdited, this,
            [this] { cbDataSelectMode->setProperty("typed", true); });
    // editingFinished also comes when the field merely loses the focus; without the flag, passing
    // through the field would bring up the message.
    connect(cbDataSelectMode->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (cbDataSelectMode->property("typed").toBool()) {
            // The flag is cleared before the message opens, because the message takes the focus
            // and can bring a second editingFinished.
            cbDataSelectMode->setProperty("typed", false);
            cbDataSelectModeChange();
        }
    });
    // The press reaches this watcher before the check box emits clicked, so the Tag it sets is
    // already there when cbFirstRowAsTitlesClick tests it.
    cbFirstRowAsTitles->installEventFilter(new EventWatcher(
        cbFirstRowAsTitles, QEvent::MouseButtonPress, [this] { cbFirstRowAsTitlesMouseDown(); }));
    connect(cbFirstRowAsTitles, &QCheckBox::clicked, this, [this] { cbFirstRowAsTitlesClick(); });
    sgWholesaleDataView->OnTitleClick = [this](int c) { sgWholesaleDataViewTitleClick(c); };
    sgWholesaleDataView->OnCellClick = [this](int, int) { MatchDataFileLineWithSubComponent(); };
    sgWholesaleDataView->OnMouseDown = [this] { sgWholesaleDataViewMouseDown(); };
    sgWholesaleDataView->OnMouseUp = [this] { sgWholesaleDataViewMouseUp(); };
    sgWholesaleDataView->OnTopLeftChanged = [this] { sgWholesaleDataViewTopLeftChanged(); };
    // Unlike activated, currentTextChanged also fires when code sets the text. Code that fills
    // cbColumnID or cbFindInGrid for display must block their signals first.
    connect(cbColumnID, &QComboBox::currentTextChanged, this, [this] { cbColumnIDChange(); });
    connect(btHideColumn, &QPushButton::clicked, this, [this] { btHideColumnClick(); });
    connect(btUnHide, &QPushButton::clicked, this, [this] { btUnHideClick(); });
    connect(cbFindInGrid, &QComboBox::currentTextChanged, this, [this] { cbFindInGridChange(); });
    connect(btFindNext, &QPushButton::clicked, this, [this] { btFindNextClick(); });
    connect(btFindPrevious, &QPushButton::clicked, this, [this] { btFindPreviousClick(); });
    connect(btMatch, &QPushButton::clicked, this, [this] { btMatchClick(); });
    connect(btImportProcesFromDataFile, &QPushButton::clicked, this,
            [this] { btImportProcesFromDataFileClick(); });
    // The window is hidden and not destroyed, so the grid, the chosen entry and the supplier table
    // are still there when it is shown again.
    connect(btClose, &QPushButton::clicked, this, [this] { hide(); });
    // The click only raises a flag. The reading sees it when readingProgress next returns, and is
    // told there to stop.
    connect(btCancelReading, &QPushButton::clicked, this, [this] { cancelReading_ = true; });
}

void TfmSubComponentPrices::FormActivate() {
    if (fmEditComponentDetails)
        fmEditComponentDetails->RedoSubComponentCategoryChoice();
    UpdateForCurrentCostItem();
}

QString TfmSubComponentPrices::supplierCode() const {
    return cleanSupplierCode(edSupplierID->text());
}

// Index 0 is the prompt and -1 an empty list; neither is a catalogue line.
bool TfmSubComponentPrices::entryChosen() const {
    return cbDataFileCatalogue->currentIndex() > 0;
}

void TfmSubComponentPrices::resetGrid() {
    // The empty grid has one column and two rows: row 0 for the titles and row 1 for a blank
    // record. MatchDataFileLineWithSubComponent and sgWholesaleDataViewMouseUp do nothing at this
    // size.
    sgWholesaleDataView->setContent(1, 2, QStringList(), {}, {NewColumnWidth});
}

void TfmSubComponentPrices::clearItemLabels() {
    for (TLabel* l : {lbDataFileItemProductCode, lbDataFileItemDescription, lbDataFileItemBuyPrice,
                      lbDataFileItemUnits})
        l->clear();
    // The visible copies do not follow the hidden labels by themselves, so they must be redrawn
    // after the whole texts change.
    showItemTexts();
    // Without a line there is nothing to match: the button says so.
    showMatchCaption();
    btMatch->setEnabled(false);
}

void TfmSubComponentPrices::resetReadStats() {
    lbReadStatsLabel->setText("Data Records Read / Shown :");
    lbReadStatsNumbers->clear();
}

void TfmSubComponentPrices::hideTitleControls() {
    plColumnID->hide();
    btHideColumn->hide();
}

// Empties what belongs to a data file: grid, item labels, title controls, search and counts. The
// catalogue choice and the path label are left to the caller. setChecked emits no clicked signal,
// so cbFirstRowAsTitlesClick does not run.
void TfmSubComponentPrices::showNoFile() {
    resetGrid();
    clearItemLabels();
    hideTitleControls();
    plFindInFileControls->setEnabled(false);
    resetReadStats();
    cbFirstRowAsTitles->setChecked(false);
}

// Rebuilds both lists from the file and returns the window to the state with no entry chosen. The
// add and delete handlers end with this call, so the indexes follow the lines of the file again.
void TfmSubComponentPrices::GetDataFileCatalogue() {
    cbDataFileCatalogue->clear();
    cbDataFileCatalogueContent->clear();
    // The prompt and its empty partner take index 0 in both lists, which keeps the indexes of the
    // two lists equal for the lines added below.
    cbDataFileCatalogue->addItem(CatalogueItemZero);
    cbDataFileCatalogueContent->addItem(QString());
    const QString path = lbDataSpecFileName->text();
    // A catalogue file that does not exist is no error: the list then offers just the prompt.
    if (fileExists(path)) {
        TextLines lines;
        QString tooLarge;
        if (!readTextLines(path, lines, ListFileLimit, &tooLarge)) {
            ShowMessage(tooLarge.isEmpty() ? "Cannot Open the file : " + nativePath(path)
                                           : tooLarge);
            return;
        }
        for (const QString& line : lines) {
            // With a comma in front, the first field of the line is number 1: the line "A,B" is
            // kept as ",A,B" and shows "A" in the list. The comma belongs to the hidden list only,
            // so the handlers that write the file cut it off with mid(1).
            const QString content = "," + line;
            cbDataFileCatalogue->addItem(GetText(content, ",", 1));
            cbDataFileCatalogueContent->addItem(content);
        }
    }
    cbDataFileCatalogue->setCurrentIndex(0);
    cbDataFileCatalogueContent->setCurrentIndex(0);
    edDataFileDescription->clear();
    edSupplierID->clear();
    lbDataFileName->clear();
    btAddDataFileTypeToCatalogue->setEnabled(false);
    btDeleteCatalogueItem->setEnabled(false);
    showNoFile();
}

// Choosing an entry fills the description, supplier, path and first-row tick but reads no data.
// The file is read when Open Data File is clicked, which finds the path in lbDataFileName and
// therefore asks for no file.
void TfmSubComponentPrices::cbDataFileCatalogueClick() {
    const int index = cbDataFileCatalogue->currentIndex();
    cbDataFileCatalogueContent->setCurrentIndex(index);
    edDataFileDescription->clear();
    edSupplierID->clear();
    lbDataFileName->clear();
    // The buttons are switched off first for whatever was chosen; deleting alone is switched on
    // again below, and only for a real entry.
    for (TButton* b : {btAddDataFileTypeToCatalogue, btSaveCatalogueChanges, btDeleteCatalogueItem,
                       btImportProcesFromDataFile, btUnHide})
        b->setEnabled(false);
    cbFirstRowAsTitles->setChecked(false);
    cbDataSelectMode->setCurrentIndex(0);
    if (index > 0) {
        const CatalogueEntry entry =
            parseCatalogueEntry(cbDataFileCatalogueContent->itemText(index));
        edDataFileDescription->setText(entry.description);
        edSupplierID->setText(entry.supplier);
        lbDataFileName->setText(entry.path);
        btDeleteCatalogueItem->setEnabled(true);
        // Must be set before the file is opened, because btOpenDataFileClick passes the tick to
        // the reader as an option.
        cbFirstRowAsTitles->setChecked(entry.firstRowAsTitles);
        // Leaves before showNoFile, which would clear the tick that has just been set.
        return;
    }
    showNoFile();
}

// Called by the reader from time to time; the result false asks it to stop. The progress window
// opens at the first report, so a reading that never reports shows no window.
bool TfmSubComponentPrices::readingProgress(qint64 done, qint64 total) {
    if (!fmReadProgress->isVisible()) {
        // A new reading starts with no cancel pending, whatever was clicked before.
        cancelReading_ = false;
        fmReadProgress->adjustSize();
        fmReadProgress->move(mapToGlobal(QPoint(0, 0)) + QPoint(40, 40));
        keepWithinScreen(fmReadProgress);
        fmReadProgress->show();
    }
    // The product is computed in 64 bits and narrowed after the division: 250000 of 1000000 bytes
    // gives 250, a quarter of the bar. A total of 0 would divide by zero, so it shows 0.
    pbReadProgress->setValue(total > 0 ? int(done * 1000 / total) : 0);
    // The reading runs in the thread of the user interface. Without this call the bar would not be
    // painted and the click on Cancel would not arrive before the end.
    QApplication::processEvents();
    return !cancelReading_;
}

// Hiding the window also prepares the next reading, whose first report takes a hidden window as
// the sign of a new start.
void TfmSubComponentPrices::endReadingProgress() {
    fmReadProgress->hide();
    cancelReading_ = false;
}

// Reads the file named in lbDataFileName, or asks for one when the label is empty. The bytes are
// loaded and parsed first, and the grid is replaced only after the parsing has succeeded. The
// titles and widths of the chosen catalogue entry are then laid over the file's own, and last the
// current line is matched by those titles.
void TfmSubComponentPrices::btOpenDataFileClick() {
    bool newFile = false;
    if (lbDataFileName->text().isEmpty()) {
        QString chosen = Dialogs::openFile(QString(), QString(), DataFileFilter);
        // A name typed without an extension gets one, so "prices" becomes "prices.CSV", unless a
        // file with exactly the typed name exists.
        if (!chosen.isEmpty() && extractFileExt(chosen).isEmpty() && !fileExists(chosen))
            chosen += ".CSV";
        if (!chosen.isEmpty()) {
            lbDataFileName->setText(shownText(chosen));
            // Remembers that the path came from the dialog and not from the catalogue. This
            // decides whether a refused file is forgotten and whether the user is asked to fill in
            // the description.
            newFile = true;
        }
    }
    int read = 0;
    int shown = 0;
    const QString path = lbDataFileName->text();
    if (!path.isEmpty()) {
        QByteArray bytes;
        QString tooLarge;
        if (!readRegularFile(path, bytes, SupplierFileLimit, &tooLarge)) {
            ShowMessage(tooLarge.isEmpty() ? "Cannot Open the file : " + nativePath(path)
                                           : tooLarge);
            return;
        }
        // Override cursors are stacked, so this one needs its own restore. It is restored, and the
        // progress window hidden, before the returns below, so a cancelled or refused reading
        // leaves neither behind.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SupplierReadOptions options;
        options.firstRowAsTitles = cbFirstRowAsTitles->isChecked();
        options.firstTenOnly = cbDataSelectMode->currentText() == FirstTenRecordsMode;
        options.searchText = viewModeSearchText(cbDataSelectMode->currentText());
        // The texts are measured in the grid's font because the widths found become the column
        // widths of the grid.
        const QFontMetrics metrics(sgWholesaleDataView->font());
        options.maxCharWidth = metrics.maxWidth();
        options.latin1Widths = latin1Widths(metrics);
        const SupplierGridData data = readSupplierData(
            bytes, supplierSeparator(path), options,
            [&metrics](const QString& text) { return metrics.horizontalAdvance(text); },
            [this](qint64 done, qint64 total) { return readingProgress(done, total); });
        endReadingProgress();
        QApplication::restoreOverrideCursor();
        // A cancelled reading leaves the window as it was.
        if (data.cancelled)
            return;
        // 0 means that no line went over the limit; otherwise it is the number of the line to name
        // in the message. Nothing has been put into the grid yet, so it still shows its former
        // content.
        if (data.lineOverColumnLimit > 0) {
            // Refused: the next Open asks for a file again instead of reading this one.
            if (newFile)
                lbDataFileName->clear();
            ShowMessage("The file : " + nativePath(path) + "\n\nhas more than " +
                        QString::number(SupplierColumnLimit) + " columns in line " +
                        QString::number(data.lineOverColumnLimit) +
                        ".\n\nA supplier data file may have up to " +
                        QString::number(SupplierColumnLimit) + " columns.");
            return;
        }
        // From here on the former file is given up: its labels, title controls and counts go
        // before the new records are set.
        clearItemLabels();
        hideTitleControls();
        plFindInFileControls->setEnabled(false);
        resetReadStats();
        sgWholesaleDataView->setContent(data.columnCount, data.rowCount(), data.titles,
                                        data.records, data.widths);
        read = data.read;
        shown = data.shown;
        btImportProcesFromDataFile->setEnabled(true);
        btUnHide->setEnabled(true);
        plColumnID->show();
        btHideColumn->show();
        // The title panel starts over the first column and follows the column whose title is
        // clicked.
        placeTitlePanel(0);
        plFindInFileControls->setEnabled(true);
    }

    int titled = 0;
    // A catalogue entry brings its saved layout, which is applied after setContent because that
    // call sets the file's own titles and widths.
    if (entryChosen()) {
        const CatalogueEntry entry = parseCatalogueEntry(
            cbDataFileCatalogueContent->itemText(cbDataFileCatalogue->currentIndex()));
        QStringList titles;
        for (int c = 0; c < sgWholesaleDataView->ColCount(); ++c) {
            const CatalogueColumn column = entry.column(c);
            // A column without a stored width keeps the measured one. A stored width of 0 is still
            // applied and hides the column again, since 0 is what the Hide button sets.
            if (column.width)
                sgWholesaleDataView->setColWidths(c, *column.width);
            titles.append(column.title);
            if (!column.title.isEmpty())
                ++titled;
        }
        // The whole list of titles is replaced, so a column for which the entry has no title loses
        // the one it got from the file.
        sgWholesaleDataView->setTitles(titles);
    }
    lbReadStatsLabel->setText("Data Records Read / Shown :");
    lbReadStatsNumbers->setText(QString::number(read) + " / " + QString::number(shown));
    // Comes after the titles are set, because the product code, description, price and unit are
    // found through them.
    MatchDataFileLineWithSubComponent();
    if (newFile) {
        ShowMessage("Please fill out the File Description\nand Supplier ID fields for this "
                    "file.\n\nThen click the Add to Catalogue button.\n\nTo open the file again, "
                    "drop down the\nCatalogue List, select the file\nand click the Open Data File "
                    "button.");
        edDataFileDescription->setFocus();
    } else {
        sgWholesaleDataView->setFocus();
    }
    if (titled == 0)
        ShowMessage("Please select column headings for this file\nClick the grid title area to "
                    "begin");
}

// Besides checking, this fills the item labels from the current row. The question marks are
// written first, so a value whose column is not found stays visibly unknown. The result is true
// only when findRequiredColumns reports the set of columns as complete.
bool TfmSubComponentPrices::CheckValidTitles() {
    lbDataFileItemProductCode->setText("???????");
    lbDataFileItemDescription->setText("???????");
    lbDataFileItemBuyPrice->setText("?????");
    lbDataFileItemUnits->setText("????");
    const RequiredColumns columns = findRequiredColumns(sgWholesaleDataView->titles());
    const int row = sgWholesaleDataView->Row();
    const std::pair<TLabel*, int> labels[] = {{lbDataFileItemProductCode, columns.productCode},
                                              {lbDataFileItemDescription, columns.description},
                                              {lbDataFileItemBuyPrice, columns.buyPrice},
                                              {lbDataFileItemUnits, columns.unit}};
    for (auto [label, column] : labels) {
        // The column number is kept in the label's Tag and counts from 1, so a column that was not
        // found gives no number above 0. Cells counts from 0: a unit in the third column has Tag 3
        // and is read from Cells(2, row).
        label->Tag = column;
        if (column > 0)
            label->setText(sgWholesaleDataView->Cells(column - 1, row));
    }
    // Must run before the check below, so that the visible copies also change when titles are
    // still lacking.
    placeDescriptionLabel();
    if (!columns.complete()) {
        btMatch->setText("Match ... ??");
        return false;
    }
    return true;
}

void TfmSubComponentPrices::placeDescriptionLabel() {
    showItemTexts();
}

// Copies the whole texts of the hidden labels into the visible ones, cut to the room there is. The
// code is laid out first, because its right edge helps to decide where the description starts.
void TfmSubComponentPrices::showItemTexts() {
    // A narrow panel moves the description left of its place, towards the product code; a long
    // code leaves the description this much room at least, or half the area when narrower.
    constexpr int LeastRoom = 150;
    constexpr int CodeGap = 30;
    const QWidget* area = lbDataFileItemDescriptionShown->parentWidget();
    // A cut text gets the whole text as its tool tip, and a text that fits gets none. The label
    // becomes no wider than its text or the room, whichever is less.
    const auto showCut = [](TLabel* whole, TLabel* shown, int room) {
        const QString text = whole->text();
        const QString cut = shown->fontMetrics().elidedText(text, Qt::ElideRight, room);
        shown->setText(cut);
        shown->setToolTip(cut == text ? QString() : text);
        shown->resize(std::min(shown->sizeHint().width(), room), shown->sizeHint().height());
    };
    TLabel* code = lbDataFileItemProductCodeShown;
    const int codeArea = area->width() - code->x() - CodeGap;
    // The code gets what is left after the description's 150 pixels, but not less than the smaller
    // of 160 and half its area. An area 500 wide with the code at 0 gives 470 - 150 = 320. An area
    // 200 wide leaves 170, where 20 would be too little, so the code gets 85.
    showCut(lbDataFileItemProductCode, code,
            std::max({0, codeArea - LeastRoom,
                      std::min(DesignedDescriptionLeft - CodeGap, codeArea / 2)}));
    // With no code there is nothing to keep clear of, so the width of the empty label is not
    // counted.
    const int codeRight =
        lbDataFileItemProductCode->text().isEmpty() ? 0 : code->x() + code->width();
    // The preferred left is 190, or less when 150 pixels would not remain: an area 300 wide gives
    // 150. The hidden label takes the place first, and the visible one is then moved to the same
    // position.
    lbDataFileItemDescription->move(
        descriptionLabelLeft(std::min(DesignedDescriptionLeft, area->width() - LeastRoom),
                             codeRight),
        lbDataFileItemDescription->y());
    TLabel* description = lbDataFileItemDescriptionShown;
    description->move(lbDataFileItemDescription->pos());
    const int room = std::max(0, area->width() - description->x());
    showCut(lbDataFileItemDescription, description, room);
    // showCut has just shrunk the label to its text; this widens it again to the rest of the area.
    description->resize(room, description->height());
}

// Takes the hidden labels and not the visible copies, which may be cut. The values are those
// CheckValidTitles last wrote, so question marks stand where a column was not found.
DataFileRow TfmSubComponentPrices::currentDataFileRow() const {
    return DataFileRow{lbDataFileItemProductCode->text(), lbDataFileItemDescription->text(),
                       lbDataFileItemUnits->text(), lbDataFileItemBuyPrice->text()};
}

void TfmSubComponentPrices::MatchDataFileLineWithSubComponent() {
    // The row count is tested first, so with an empty grid CheckValidTitles does not run and no
    // question marks are written.
    if (sgWholesaleDataView->RowCount() > 2 && CheckValidTitles())
        UpdateForCurrentCostItem();
}

// An edit of a chosen entry is saved back into its line, while without a chosen entry it can only
// become a new line. So one of the two buttons is enabled, by the choice in the list.
void TfmSubComponentPrices::enableAddOrSave() {
    if (entryChosen())
        btSaveCatalogueChanges->setEnabled(true);
    else
        btAddDataFileTypeToCatalogue->setEnabled(true);
}

// Connected to textEdited, which comes from typing alone: filling the fields from a catalogue
// entry does not enable adding or saving. The other field must already hold text.
void TfmSubComponentPrices::edDataFileDescriptionKeyDown() {
    if (!edSupplierID->text().isEmpty())
        enableAddOrSave();
}

void TfmSubComponentPrices::edSupplierIDKeyDown() {
    if (!edDataFileDescription->text().isEmpty())
        enableAddOrSave();
}

// The mode is read only while a file is being opened, so the grid keeps its records until then.
void TfmSubComponentPrices::cbDataSelectModeChange() {
    ShowMessage("Please re-open the Data File for\nthe new setting to take effect");
}

void TfmSubComponentPrices::cbFirstRowAsTitlesMouseDown() {
    cbFirstRowAsTitles->Tag = 1;
}

void TfmSubComponentPrices::cbFirstRowAsTitlesClick() {
    // Tag is 1 after a press of the mouse on the box. A toggle made from the keyboard finds 0 here
    // and leaves the titles and the save button alone.
    if (cbFirstRowAsTitles->Tag != 1)
        return;
    if (entryChosen() && !edDataFileDescription->text().isEmpty() &&
        !edSupplierID->text().isEmpty())
        btSaveCatalogueChanges->setEnabled(true);
    // Row 0 holds the titles, so row 1 is the first record. It is collected over all columns, to
    // be turned into titles.
    QStringList firstRecord;
    for (int c = 0; c < sgWholesaleDataView->ColCount(); ++c)
        firstRecord.append(sgWholesaleDataView->Cells(c, 1));
    QStringList titles = titlesFromFirstRecord(sgWholesaleDataView->titles(), firstRecord);
    // Cut to the column count, so that the grid gets no more titles than it has columns.
    sgWholesaleDataView->setTitles(titles.mid(0, sgWholesaleDataView->ColCount()));
    cbFirstRowAsTitles->Tag = 0;
}

void TfmSubComponentPrices::placeTitlePanel(int column) {
    TStringGrid* g = sgWholesaleDataView;
    QWidget* strip = plColumnID->parentWidget();
    // Over the column where the grid's header shows it now: the section's place already holds
    // the widths, grid lines and sideways scroll of every column before it, to the pixel.
    QHeaderView* header = g->horizontalHeader();
    QWidget* top = strip->window();
    // The strip and the grid's header are not parent and child, so the position goes up to their
    // common window and down again. A header that starts at 20 in the strip and a section at 150
    // in the header give 170.
    const int columnLeft = strip->mapFrom(top, header->viewport()->mapTo(top, QPoint(0, 0))).x() +
                           header->sectionViewportPosition(column);
    // A column scrolled out of sight leaves the panel at the edge of the strip, not off screen.
    const int lastLeft = std::max(0, strip->width() - plColumnID->width());
    // With a strip 600 wide and a panel 170 wide the last place is 430: a column at 500 puts the
    // panel at 430, one at -80 puts it at 0. lastLeft is kept at 0 or more because std::clamp
    // needs its upper bound not below the lower.
    const int left = std::clamp(columnLeft, 0, lastLeft);
    plColumnID->move(left, TitlePanelTop);
    const HideButtonPlace hide =
        hideButtonPlace(left, TitlePanelTop, btHideColumn->width(), btHideColumn->height());
    // The button's place is worked out from the panel's, so the panel must be placed first. The
    // top is held at 0 or more to keep the button inside the strip.
    btHideColumn->move(hide.left, std::max(0, hide.top));
}

void TfmSubComponentPrices::sgWholesaleDataViewTitleClick(int column) {
    // Makes the clicked column the current one. cbColumnIDChange, btHideColumnClick and the scroll
    // handler get their column from Col(), so without this they would act on another one.
    sgWholesaleDataView->setCurrentCell(column, 1);
    placeTitlePanel(column);
    {
        // Showing the present title is no edit. Unblocked, it would run cbColumnIDChange, which
        // assigns the title again and enables adding or saving.
        const QSignalBlocker quiet(cbColumnID);
        cbColumnID->setCurrentText(sgWholesaleDataView->Cells(column, 0));
    }
    // btHideColumnClick switches the button off after use, and a click on a title makes it
    // available again.
    btHideColumn->setEnabled(true);
}

void TfmSubComponentPrices::sgWholesaleDataViewTopLeftChanged() {
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while just
    // a parent is hidden, and the panel would then miss a move.
    if (!plColumnID->isHidden())
        placeTitlePanel(sgWholesaleDataView->Col());
}

void TfmSubComponentPrices::sgWholesaleDataViewMouseDown() {
    // Keeps the sum of the column widths at the press, for the comparison at the release.
    sgWholesaleDataView->Tag = sgWholesaleDataView->totalColWidth();
}

void TfmSubComponentPrices::sgWholesaleDataViewMouseUp() {
    // A different sum means that a column was resized by the mouse: 480 at the press and 530 at
    // the release count as a change to save. An equal sum is taken as a plain click.
    if (sgWholesaleDataView->totalColWidth() == sgWholesaleDataView->Tag ||
        sgWholesaleDataView->RowCount() <= 2)
        return;
    // With no entry chosen there is no catalogue line to save the widths into: they go with the
    // line "Add to Catalogue" writes.
    enableAddOrSave();
}

// Runs at each change of the text, also while a title is being typed, and always for the current
// column. The line is matched again afterwards, because another title can change which columns
// supply the code, description, price and unit.
void TfmSubComponentPrices::cbColumnIDChange() {
    TStringGrid* g = sgWholesaleDataView;
    const QStringList titles = assignColumnTitle(g->titles(), g->Col(), cbColumnID->currentText());
    g->setTitles(titles.mid(0, g->ColCount()));
    enableAddOrSave();
    MatchDataFileLineWithSubComponent();
}

void TfmSubComponentPrices::btHideColumnClick() {
    // A hidden column is one of width 0. It keeps its place and its title, and the 0 goes into the
    // catalogue line with the other widths.
    sgWholesaleDataView->setColWidths(sgWholesaleDataView->Col(), 0);
    btHideColumn->setEnabled(false);
    enableAddOrSave();
}

void TfmSubComponentPrices::btUnHideClick() {
    // unhiddenWidths answers for the whole row of columns, so every column gets its width set
    // again and not just the hidden ones.
    const QVector<int> widths = unhiddenWidths(sgWholesaleDataView->colWidths());
    for (int c = 0; c < int(widths.size()); ++c)
        sgWholesaleDataView->setColWidths(c, widths.at(c));
}

void TfmSubComponentPrices::cbFindInGridChange() {
    if (!cbFindInGrid->currentText().isEmpty()) {
        btFindNext->setEnabled(true);
        btFindPrevious->setEnabled(true);
    }
}

void TfmSubComponentPrices::btFindNextClick() {
    findInGrid(1);
}

void TfmSubComponentPrices::btFindPreviousClick() {
    findInGrid(-1);
}

void TfmSubComponentPrices::findInGrid(int direction) {
    cbFindInGrid->Tag = direction;
    const QString text = cbFindInGrid->currentText();
    // Each text searched for is kept once in the drop-down list. Letter case counts, so "Pipe" and
    // "pipe" become two entries.
    if (cbFindInGrid->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        // Adding and choosing the entry would otherwise raise currentTextChanged and run
        // cbFindInGridChange in the middle of the search.
        const QSignalBlocker quiet(cbFindInGrid);
        cbFindInGrid->addItem(text);
        cbFindInGrid->setCurrentText(text);
    }
    TStringGrid* g = sgWholesaleDataView;
    // The leading :: is needed because the method's own name hides the free function. The search
    // is given the current cell as its start, and a hit becomes the current cell, so the next
    // click goes on from there.
    const auto hit = ::findInGrid([g](int c, int r) { return g->Cells(c, r); }, g->ColCount(),
                                  g->RowCount(), GridCell{g->Col(), g->Row()}, direction, text);
    if (hit) {
        g->setCurrentCell(hit->column, hit->row);
        return;
    }
    ShowMessage(direction > 0 ? QString("Searched to End of Table\nClick on table then press\n\n"
                                        "Press Ctrl + Home to go to Top of Table")
                              : QString("Searched to Top of Table"));
}

// Builds the line from what the window shows now, including dragged widths, hidden columns and
// changed titles. It has no comma in front, which is the form the file holds.
QString TfmSubComponentPrices::catalogueLineOfGrid() const {
    return catalogueLine(edDataFileDescription->text(), edSupplierID->text(),
                         lbDataFileName->text(), cbFirstRowAsTitles->isChecked(),
                         sgWholesaleDataView->titles(), sgWholesaleDataView->colWidths());
}

// The lines given are the whole new content of the catalogue: an entry that is not among them is
// gone from the file.
bool TfmSubComponentPrices::rewriteCatalogue(const QStringList& lines) {
    return writeTextFileAtomically(lbDataSpecFileName->text(), lines);
}

void TfmSubComponentPrices::btAddDataFileTypeToCatalogueClick() {
    const QString path = lbDataSpecFileName->text();
    // Tested before anything is written, so a path that the catalogue cannot hold leaves the file
    // as it was.
    if (!catalogueCanHoldPath(lbDataFileName->text())) {
        ShowMessage(catalogueCannotHoldPathMessage(lbDataFileName->text()));
        return;
    }
    // Adds a line at the end and does not rewrite the file from the lists, so the lines already
    // there are not taken from this window's copy.
    if (!appendCatalogueLine(path, catalogueLineOfGrid())) {
        ShowMessage("Cannot Add to the file : \n\n" + nativePath(path) +
                    "\n\nIs the file open in another application ?");
        return;
    }
    Dialogs::message(MsgKind::Confirmation,
                     "Data File Description : \n\n" + nativePath(path) +
                         "\n\n sucessfully saved\n\nFile : " + edDataFileDescription->text() +
                         "\nhas been added to the catalogue",
                     mbOK);
    // Reading the file again gives the new entry its place in both lists. It also empties the
    // fields and the grid, so the entry has to be chosen from the list to be opened again.
    GetDataFileCatalogue();
}

void TfmSubComponentPrices::btSaveCatalogueChangesClick() {
    const QString path = lbDataSpecFileName->text();
    const int index = cbDataFileCatalogue->currentIndex();
    // Without a chosen entry there is no line to replace; index 0 is the prompt.
    if (index <= 0)
        return;
    if (!catalogueCanHoldPath(lbDataFileName->text())) {
        ShowMessage(catalogueCannotHoldPathMessage(lbDataFileName->text()));
        return;
    }
    // The hidden list is changed first, since the file is then written from it. The comma in front
    // restores the form that parseCatalogueEntry is given elsewhere.
    cbDataFileCatalogueContent->setItemText(index, "," + catalogueLineOfGrid());
    QStringList lines;
    // Starts at 1 to leave out the prompt's empty partner. Empty items are skipped, so they do not
    // become blank lines in the file.
    for (int i = 1; i < cbDataFileCatalogueContent->count(); ++i) {
        const QString item = cbDataFileCatalogueContent->itemText(i);
        if (!item.isEmpty())
            lines.append(item.mid(1));
    }
    if (!rewriteCatalogue(lines)) {
        ShowMessage("Cannot reset file : \n\n" + nativePath(path) +
                    "\n\nIs the file open in another application ?");
        return;
    }
    // Nothing is left to save until the next edit, which enables the button again through
    // enableAddOrSave or the first-row box.
    btSaveCatalogueChanges->setEnabled(false);
    Dialogs::message(MsgKind::Confirmation,
                     "Catalogue File : \n\n" + nativePath(path) + "\n\n sucessfully saved", mbOK);
}

void TfmSubComponentPrices::btDeleteCatalogueItemClick() {
    const int index = cbDataFileCatalogue->currentIndex();
    if (index <= 0)
        return;
    const QString description = cbDataFileCatalogue->itemText(index);
    if (!AskYesNo("Ok to delete item : \n\n" + description + "\n\nfrom the Catalogue ?"))
        return;
    // Tag holds the index while the deletion is under way, and goes back to 0 after success as
    // well as after failure.
    btDeleteCatalogueItem->Tag = index;
    QStringList lines;
    for (int i = 1; i < cbDataFileCatalogueContent->count(); ++i)
        if (i != index)
            lines.append(cbDataFileCatalogueContent->itemText(i).mid(1));
    const QString path = lbDataSpecFileName->text();
    if (!rewriteCatalogue(lines)) {
        btDeleteCatalogueItem->Tag = 0;
        ShowMessage("Cannot rewrite the file : \n\n" + nativePath(path) +
                    "\n\nIs the file open in another application ?");
        return;
    }
    Dialogs::message(
        MsgKind::Confirmation,
        "Catalogue item : \n\n" + description + "\n\n sucessfully deleted from catalogue", mbOK);
    btDeleteCatalogueItem->Tag = 0;
    // Refilling from the file closes the gap in both lists at once, so their indexes stay equal.
    GetDataFileCatalogue();
}
