// The line configuration window's library page: saved line configurations listed by description,
// saved from and loaded into the Configuration page, and kept in the line library file.
#include "cabling/fm_line_configuration.h"

#include "cabling/line_library.h"
#include "catalogue/catalogue_settings.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"
#include "services/main_window_face.h"
#include "services/settings_face.h"

#include <QLabel>
#include <QSignalBlocker>

namespace {

// Fits the new entry's row: its edit box (24 + 24) and its button (22 + 26) both end at 48, which
// leaves 9 pixels below them.
constexpr int NewEntryPanelHeight = 57;
constexpr int ButtonHeight = 26;

// Reads a row by its position, counted from 0, without making it the current one, so
// RefreshLineLibrary can walk the whole table in a plain loop.
LineLibraryEntry entryAt(const VirtualTable& t, int position) {
    const auto text = [&](const char* f) { return TableField(t, f).textAt(t, position); };
    const auto number = [&](const char* f) { return TableField(t, f).intAt(t, position); };
    LineLibraryEntry e;
    e.description = text("Description");
    e.width = number("Width");
    e.colour = number("Colour");
    e.style = number("Style");
    e.path = number("Path");
    e.text = text("Text");
    e.memoText = text("MemoText");
    e.font = text("Font");
    e.fontSize = number("FontSize");
    return e;
}

// Adds the entry as a new row and posts it. ReadLineLibrary reads the description back straight
// afterwards, so the new row must still be the current one when this returns.
void appendEntry(VirtualTable& t, const LineLibraryEntry& e) {
    t.append();
    t.setValue("Description", e.description);
    t.setValue("Width", e.width);
    t.setValue("Colour", e.colour);
    t.setValue("Style", e.style);
    t.setValue("Path", e.path);
    t.setValue("Text", e.text);
    t.setValue("MemoText", e.memoText);
    t.setValue("Font", e.font);
    t.setValue("FontSize", e.fontSize);
    t.post();
}

} // namespace

// Makes the table behind the library and the page's controls, then connects them. The pages, the
// page control and btClose must exist already: btSaveLineToLibrary goes on the Configuration page,
// level with btClose.
void TfmLineConfiguration::buildLibraryPage() {
    vtLineLibrary = new VirtualTable("vtLineLibrary", this);
    vtLineLibrary->addField("Description", FieldType::String, 50);
    vtLineLibrary->addField("Width", FieldType::Integer);
    vtLineLibrary->addField("Colour", FieldType::Integer);
    vtLineLibrary->addField("Style", FieldType::Integer);
    vtLineLibrary->addField("Path", FieldType::Integer);
    vtLineLibrary->addField("Text", FieldType::String, 100);
    vtLineLibrary->addField("MemoText", FieldType::Memo);
    vtLineLibrary->addField("Font", FieldType::String, 20);
    vtLineLibrary->addField("FontSize", FieldType::Integer);
    // Rows stand in Description order whatever order they are added in, so the file is rewritten
    // in that order too.
    vtLineLibrary->setIndexFieldNames("Description");
    vtLineLibrary->open();

    QWidget* page = tsLineLibrary;
    plNewLineEntry = new TPanel(page);
    plNewLineEntry->setObjectName("plNewLineEntry");
    auto* caption = new QLabel("Description:", plNewLineEntry);
    caption->move(6, 6);
    edNewLineDescription = new TEdit(plNewLineEntry);
    edNewLineDescription->setObjectName("edNewLineDescription");
    // The same 50 characters as the Description field, so what can be typed fits the column.
    edNewLineDescription->setMaxLength(50);
    QFont bold = edNewLineDescription->font();
    bold.setBold(true);
    edNewLineDescription->setFont(bold);
    btSaveNewLine = new TButton("Save", plNewLineEntry);
    btSaveNewLine->setObjectName("btSaveNewLine");
    btSaveNewLine->setEnabled(false);

    lbLibrary = new TListBox(page);
    lbLibrary->setObjectName("lbLibrary");
    lbLibrary->setFont(bold);
    lbLibrary->setSelectionMode(QAbstractItemView::SingleSelection);
    btDeleteLine = new TButton("Delete from Library", page);
    btDeleteLine->setObjectName("btDeleteLine");
    btUseLibraryItem = new TButton("Use Selected Item", page);
    btUseLibraryItem->setObjectName("btUseLibraryItem");
    lbLineLibraryFile = new TLabel(this);
    lbLineLibraryFile->setObjectName("lbLineLibraryFile");
    lbLineLibraryFile->hide();
    page->installEventFilter(this);

    btSaveLineToLibrary = new TButton("Save Configuration to Library", tsLineConfiguration);
    btSaveLineToLibrary->setObjectName("btSaveLineToLibrary");
    btSaveLineToLibrary->setGeometry(92, btClose->y(), 196, ButtonHeight);

    connect(edNewLineDescription, &QLineEdit::textChanged, this,
            [this] { edNewLineDescriptionChange(); });
    connect(btSaveNewLine, &QPushButton::clicked, this, [this] { btSaveNewLineClick(); });
    // A choice by mouse or keyboard; the window's own selections block the list's signals.
    connect(lbLibrary, &QListWidget::currentRowChanged, this, [this] { lbLibraryClick(); });
    // A click on the row that is already current changes no row, so this second signal is what
    // loads the entry again, for instance after its settings were altered on the Configuration
    // page. A click on another row raises both signals and loads the entry twice.
    connect(lbLibrary, &QListWidget::itemClicked, this, [this] { lbLibraryClick(); });
    connect(btUseLibraryItem, &QPushButton::clicked, this, [this] { btUseLibraryItemClick(); });
    connect(btDeleteLine, &QPushButton::clicked, this, [this] { btDeleteLineClick(); });
    connect(btSaveLineToLibrary, &QPushButton::clicked, this,
            [this] { btSaveLineToLibraryClick(); });
    connect(pcLineConfuguration, &QTabWidget::currentChanged, this,
            [this] { pcLineConfugurationChange(); });

    edNewLineDescription->clear();
    // Has to come after all the page's controls are made, because it lays them out through
    // setLibraryListHeight.
    showNewEntryPanel(false);
}

// Places everything on the page from the page's present size. On a page 300 high with the panel
// hidden, the list starts at 4 and is 300 - 26 - 10 - 0 - 4 = 260 high, ending at 264, with the
// buttons at 270. With the panel shown it starts at 61 and is 203 high, ending at 264 again.
void TfmLineConfiguration::setLibraryListHeight() {
    const int width = tsLineLibrary->width();
    const int height = tsLineLibrary->height();
    plNewLineEntry->setGeometry(0, 0, width, NewEntryPanelHeight);
    edNewLineDescription->setGeometry(6, 24, width - 90, 24);
    btSaveNewLine->setGeometry(width - 78, 22, 70, ButtonHeight);
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // window or the page is not showing, and the list would then be laid over a panel that is
    // about to appear.
    const int top = plNewLineEntry->isHidden() ? 0 : NewEntryPanelHeight;
    // A page too low for the list gives it height 0 instead of a negative one.
    lbLibrary->setGeometry(4, top + 4, width - 8,
                           std::max(0, height - ButtonHeight - 10 - top - 4));
    const int buttons = height - ButtonHeight - 4;
    btDeleteLine->setGeometry(4, buttons, 136, ButtonHeight);
    btUseLibraryItem->setGeometry(width - 140, buttons, 136, ButtonHeight);
}

// The visibility is set first because the layout reads it to find the top of the list.
void TfmLineConfiguration::showNewEntryPanel(bool shown) {
    plNewLineEntry->setVisible(shown);
    setLibraryListHeight();
}

// Finds the library file for this user, remembers its path, and replaces the table and the list
// with the file's entries. The table ends on its first row while the list shows no selection.
void TfmLineConfiguration::ReadLineLibrary() {
    const QString folder = componentImageFolder();
    const bool group = groupUser();
    const QString path = lineLibraryFile(folder, group, contactPerson());
    const QString shared = sharedLineLibraryFile(folder);
    // A person's own copy starts from the shared library, once.
    if (group && !fileExists(path) && fileExists(shared))
        copyFile(shared, path, false);
    // Set before the early returns, because RefreshLineLibrary writes to the path in this label. A
    // first save can thus create a library file that does not exist yet.
    lbLineLibraryFile->setText(path);
    if (!fileExists(path))
        return;
    TextLines lines;
    QString tooLarge;
    if (!readTextLines(path, lines, ListFileLimit, &tooLarge)) {
        // tooLarge is filled when the file passes the size limit, and its text then replaces the
        // general message.
        Dialogs::message(MsgKind::Information,
                         tooLarge.isEmpty()
                             ? "Cannot obtain PLan Line Library from the file : " + nativePath(path)
                             : tooLarge);
        return;
    }
    btDeleteLine->setEnabled(false);
    {
        // Emptying the list can change its current row, which would run lbLibraryClick in the
        // middle of the reload.
        const QSignalBlocker quiet(lbLibrary);
        lbLibrary->clear();
    }
    vtLineLibrary->emptyTable();
    const LineLibraryRead read = readLineLibrary(lines);
    // A line that cannot be read is reported and left out; the entries from the other lines are
    // still loaded.
    for (const QString& bad : read.badLines)
        Dialogs::message(MsgKind::Error, lineLibraryLineFailureMessage(bad, path));
    {
        const QSignalBlocker quiet(lbLibrary);
        for (const LineLibraryEntry& e : read.entries) {
            appendEntry(*vtLineLibrary, e);
            // The text comes from the table and not from e, so the list shows exactly what
            // lbLibraryClick will later look up.
            lbLibrary->addItem(vtLineLibrary->asString("Description"));
        }
        lbLibrary->setCurrentRow(-1);
    }
    // Gives btUseLibraryItem and btDeleteLine a row to work on, as both go by the table's current
    // row and not by the list's selection.
    vtLineLibrary->first();
    btDeleteLine->setEnabled(!vtLineLibrary->isEmpty());
}

// Writes the whole table to the library file and fills the list again in table order. Called after
// a row was added or deleted. It leaves the table on its last row with nothing selected in the
// list, so the caller must move to the row it wants afterwards.
void TfmLineConfiguration::RefreshLineLibrary() {
    btDeleteLine->setEnabled(false);
    // Stays in force to the end of the method, so neither the clearing nor the refilling loads an
    // entry into the controls.
    const QSignalBlocker quiet(lbLibrary);
    lbLibrary->clear();
    VirtualTable& t = *vtLineLibrary;
    QVector<LineLibraryEntry> entries;
    for (int i = 0; i < t.recordCount(); ++i)
        entries.append(entryAt(t, i));
    const QString path = lbLineLibraryFile->text();
    QString reason;
    // The previous file stays whole when the new one cannot be written; the entries stay listed.
    if (!writeTextFileAtomically(path, lineLibraryLines(entries), &reason))
        Dialogs::message(MsgKind::Error, "Cannot save the Plan Line Library to the file : " +
                                             nativePath(path) + "\n\n" + reason);
    for (const LineLibraryEntry& e : entries)
        lbLibrary->addItem(e.description);
    lbLibrary->setCurrentRow(-1);
    t.last();
    btDeleteLine->setEnabled(!t.isEmpty());
}

// Matches by text and not by row number: ReadLineLibrary fills the list in the order the entries
// were read, while the table keeps Description order, so the same number can mean different
// entries.
void TfmLineConfiguration::selectCurrentLibraryEntry() {
    const QSignalBlocker quiet(lbLibrary);
    if (vtLineLibrary->isEmpty()) {
        lbLibrary->setCurrentRow(-1);
        return;
    }
    const QString description = vtLineLibrary->asString("Description");
    for (int i = 0; i < lbLibrary->count(); ++i)
        if (lbLibrary->item(i)->text() == description) {
            lbLibrary->setCurrentRow(i);
            return;
        }
}

// Copies the table's current row into the controls of the Configuration page. SetItemMode is left
// to the caller.
void TfmLineConfiguration::loadLibraryEntry() {
    const VirtualTable& t = *vtLineLibrary;
    edLineWidth->setText(QString::number(t.asInteger("Width")));
    cbLineColour->setSelected(colourOfField(t.asInteger("Colour")));
    cbLineStyle->setCurrentIndex(t.asInteger("Style"));
    const int path = t.asInteger("Path");
    cbLinePath->setCurrentIndex(path);
    edLineText->setText(t.asString("Text"));
    // For a kind without a memo the memo box keeps the text it has.
    if (lineLibraryHasMemo(path))
        moLineMemo->setPlainText(memoTextLines(t.asString("MemoText")).join('\n'));
    // findText gives -1 for a font or size the box does not list, and the box is then left without
    // a choice.
    cbTextFontName->setCurrentIndex(cbTextFontName->findText(t.asString("Font")));
    cbTextFontSize->setCurrentIndex(
        cbTextFontSize->findText(QString::number(t.asInteger("FontSize"))));
    // Comes last because the sample is drawn from the controls set above.
    DrawLineSample();
}

// Opens the panel for a new description. The configuration itself is not taken here but in
// btSaveNewLineClick, from the controls as they stand then.
void TfmLineConfiguration::btSaveLineToLibraryClick() {
    pcLineConfuguration->setCurrentWidget(tsLineLibrary);
    edNewLineDescription->clear();
    showNewEntryPanel(true);
    edNewLineDescription->setEnabled(true);
    edNewLineDescription->setFocus();
    // Clearing a box that was already empty raises no textChanged, so the button is switched off
    // here as well.
    btSaveNewLine->setEnabled(false);
}

// Runs at each change of the description and decides whether it can be saved, moving the highlight
// to the nearest entry. With "Feeder A" and "Feeder B" stored, "Feed" highlights "Feeder A" and
// can be saved; "Feeder B" is found whole, so Save goes off. The highlight moves without loading
// the entry, which keeps the configuration that is about to be saved.
void TfmLineConfiguration::edNewLineDescriptionChange() {
    const QString typed = edNewLineDescription->text();
    if (typed.isEmpty()) {
        btSaveNewLine->setEnabled(false);
        return;
    }
    btSaveNewLine->setEnabled(true);
    VirtualTable& t = *vtLineLibrary;
    if (t.isEmpty())
        return;
    // The description as it would be saved, so that a typed comma finds the stored entry.
    const QString wanted = storedLineLibraryField(typed);
    if (t.locate("Description", wanted)) {
        btSaveNewLine->setEnabled(false);
    } else {
        const TableField field(t, "Description");
        for (int i = 0; i < t.recordCount(); ++i)
            if (field.textAt(t, i).startsWith(wanted)) {
                // Record numbers count from 1, positions from 0.
                t.setRecNo(i + 1);
                break;
            }
    }
    selectCurrentLibraryEntry();
}

// Adds the Configuration page's settings to the library under the typed description, rewrites the
// file and returns to that page.
void TfmLineConfiguration::btSaveNewLineClick() {
    const QString typed = edNewLineDescription->text();
    const QString description = storedLineLibraryField(typed);
    // The button is off for these; a click that comes all the same saves nothing.
    if (typed.isEmpty() || vtLineLibrary->locate("Description", description))
        return;
    const LineTool tool = currentTool();
    LineLibraryEntry e;
    e.description = description;
    e.width = tool.width;
    e.colour = tool.colour;
    e.style = tool.style;
    e.path = tool.kind;
    // Texts enter the table in their stored form, the one in which descriptions are looked up and
    // compared.
    e.text = storedLineLibraryField(tool.text);
    if (lineLibraryHasMemo(tool.kind))
        e.memoText = storedMemoText(tool.memo);
    e.font = storedLineLibraryField(tool.fontName);
    e.fontSize = tool.fontSize;
    appendEntry(*vtLineLibrary, e);
    RefreshLineLibrary();
    // RefreshLineLibrary left the table on its last row; this goes back to the new entry, which
    // may stand anywhere in the order.
    vtLineLibrary->locate("Description", description);
    selectCurrentLibraryEntry();
    // The change handler returns at once for an empty text, so the table stays on the new entry.
    edNewLineDescription->clear();
    showNewEntryPanel(false);
    btSaveNewLine->setEnabled(false);
    btSaveLineToLibrary->setEnabled(true);
    pcLineConfuguration->setCurrentWidget(tsLineConfiguration);
}

// Locating the entry also makes it the table's current row, the one btUseLibraryItem and
// btDeleteLine act on. A cleared selection has no item and changes nothing.
void TfmLineConfiguration::lbLibraryClick() {
    const QListWidgetItem* item = lbLibrary->currentItem();
    if (!item || !vtLineLibrary->locate("Description", item->text()))
        return;
    loadLibraryEntry();
}

void TfmLineConfiguration::btUseLibraryItemClick() {
    btDeleteLine->setEnabled(false);
    if (!vtLineLibrary->isEmpty()) {
        // The table's row may not be highlighted, as after a fresh read, so the list is made to
        // show which entry is being used.
        selectCurrentLibraryEntry();
        loadLibraryEntry();
        btDeleteLine->setEnabled(true);
    }
    pcLineConfuguration->setCurrentWidget(tsLineConfiguration);
    // loadLibraryEntry set the kind without adapting the page to it, so that is done here, after
    // the controls are filled.
    SetItemMode();
}

// Deletes the table's current row after a question, rewrites the file and moves to the first entry
// left.
void TfmLineConfiguration::btDeleteLineClick() {
    if (!AskYesNo("Ok to delete this item from the library ?"))
        return;
    VirtualTable& t = *vtLineLibrary;
    if (t.isEmpty())
        return;
    t.deleteRecord();
    RefreshLineLibrary();
    if (!t.isEmpty()) {
        t.first();
        // A changed text runs edNewLineDescriptionChange, which finds the entry and switches Save
        // off. The selection below is still needed for when the box already held this text and no
        // signal came.
        edNewLineDescription->setText(t.asString("Description"));
        selectCurrentLibraryEntry();
    } else {
        btDeleteLine->setEnabled(false);
    }
}

// Going back to the Configuration page drops an unfinished new entry. Page changes made by the
// code come through here too.
void TfmLineConfiguration::pcLineConfugurationChange() {
    if (pcLineConfuguration->currentWidget() == tsLineConfiguration)
        showNewEntryPanel(false);
}
