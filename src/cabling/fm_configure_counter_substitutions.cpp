/*
 * Lets the user edit the list of components that the circuit counter substitutes, working on a
 * copy until it is saved. FormShow copies the main form's list text into the hidden label
 * lbSubstitutions, and ShowConfiguration rebuilds the rows from that label. Delete, move, add and
 * delete-all each rewrite the label and then call ShowConfiguration again, so the label is the one
 * state they share. Only Save and Close puts the text back on the main form, has the component
 * data written and reloads the suite.
 */
#include "cabling/fm_configure_counter_substitutions.h"

#include "cabling/circuit_counters.h"
#include "cabling/counter_buttons.h"
#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "common/paths.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/shown.h"
#include "services/fm_help.h"
#include "services/help_links.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <algorithm>

TfmConfigureCounterSubstitutions* fmConfigureCounterSubstitutions = nullptr;

namespace {

constexpr int EntryLeft = 10;
// The panel's top edge within the window. Row positions are counted inside the panel, so it is
// added wherever a button that belongs to the window must line up with a row.
constexpr int PanelTop = 8;
// The delete and move buttons of each position, as the buttons call ChangeOrder.
const char* const DeleteOrders[8] = {"2345678", "1345678", "1245678", "1235678",
                                     "1234678", "1234578", "1234568", "1234567"};
// Each digit is an old position, listed in the new order: "13245678" brings the third entry before
// the second, and in the table above "1245678" drops the third. The first entry has nothing above
// it, so its order is empty.
const char* const MoveUpOrders[8] = {"",         "21345678", "13245678", "12435678",
                                     "12354678", "12346578", "12345768", "12345687"};
const char* const DeleteNames[8] = {"btDelete1st", "btDelete2nd", "btDelete3rd", "btDelete4th",
                                    "btDelete5th", "btDelete6th", "btDelete7th", "btDelete8th"};

} // namespace

TfmConfigureCounterSubstitutions::TfmConfigureCounterSubstitutions(QWidget* parent)
    : TForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmConfigureCounterSubstitutions");
    setWindowTitle("Configure Counter Substitutions");
    {
        // A throwaway button measures the widest caption. Width beyond 160 pixels goes into
        // across_, which widens the window and shifts the right-hand buttons: a hint of 184 gives
        // 24, so the window is 374 wide.
        TButton widest("Add Selected Component");
        across_ = std::max(0, widest.sizeHint().width() - 160);
    }
    setFixedSize(350 + across_, 338);
    plSubstituteControls = new TPanel(this);
    plSubstituteControls->setObjectName("plSubstituteControls");
    plSubstituteControls->setGeometry(10, PanelTop, EntryLeft + entryWidth() + 2, 289);
    lbSubstitutions = new TLabel("0", this);
    lbSubstitutions->setObjectName("lbSubstitutions");
    lbSubstitutions->hide();
    for (int i = 0; i < 8; ++i) {
        // These buttons are children of the window, not of the panel, so they survive when
        // ShowConfiguration empties the panel and are only moved, shown or hidden.
        btDelete[i] = new TButton("<  Delete", this);
        btDelete[i]->setObjectName(DeleteNames[i]);
        btDelete[i]->setGeometry(182 + across_, PanelTop, 65, 25);
        btDelete[i]->hide();
        connect(btDelete[i], &QPushButton::clicked, this, [this, i] { btDeleteClick(i + 1); });
        // The first position gets no Move Up button, which is why loops over btMoveUp test each
        // pointer before using it.
        if (i == 0)
            continue;
        btMoveUp[i] = new TButton("^ Move Up", this);
        btMoveUp[i]->setObjectName("btMoveUp" + QString::number(i + 1));
        btMoveUp[i]->setGeometry((i == 5 ? 255 : 256) + across_, PanelTop, 84, 25);
        btMoveUp[i]->hide();
        connect(btMoveUp[i], &QPushButton::clicked, this, [this, i] { btMoveUpClick(i + 1); });
    }
    btSaveComponentSubstitutions = new TButton("Save and Close", this);
    btSaveComponentSubstitutions->setObjectName("btSaveComponentSubstitutions");
    btClose = new TButton("Cancel", this);
    btClose->setObjectName("btClose");
    btHelp = new TButton("Help", this);
    btHelp->setObjectName("btHelp");
    giveHelpIcon(btHelp);
    connect(btSaveComponentSubstitutions, &QPushButton::clicked, this,
            [this] { btSaveComponentSubstitutionsClick(); });
    connect(btClose, &QPushButton::clicked, this, [this] { btCloseClick(); });
    connect(btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
    placeBottomButtons();
}

// Everything here is measured from the current window height, so it has to run again after each
// height change. At the initial height of 338 the buttons sit at 296 and the panel becomes 280
// high.
void TfmConfigureCounterSubstitutions::placeBottomButtons() {
    const int top = height() - 42;
    // The designed places, each button as wide as its caption where that needs more.
    const auto width = [](TButton* b, int designed) {
        return std::max(designed, b->sizeHint().width());
    };
    btSaveComponentSubstitutions->setGeometry(10, top, width(btSaveComponentSubstitutions, 110),
                                              30);
    // QRect's right() is the last pixel inside, so adding 9 leaves a gap of 8. A Save button 110
    // wide ends at 119, which gives exactly the designed 128; a wider one pushes Cancel along.
    btClose->setGeometry(std::max(128, btSaveComponentSubstitutions->geometry().right() + 9), top,
                         width(btClose, 80), 30);
    btHelp->setGeometry(std::max(270 + across_, btClose->geometry().right() + 9), top,
                        width(btHelp, 70), 30);
    plSubstituteControls->resize(plSubstituteControls->width(), top - 8 - PanelTop);
}

void TfmConfigureCounterSubstitutions::FormShow() {
    lbSubstitutions->setText(fmMainForm->lbCircuitCounterSubs->text());
    fmMainForm->CheckForComponentUpdates();
    ShowConfiguration();
    // Must follow ShowConfiguration, which enables Save at its end. A freshly opened window has
    // nothing to save yet.
    btSaveComponentSubstitutions->setEnabled(false);
}

void TfmConfigureCounterSubstitutions::ShowConfiguration() {
    // Taken off the panel at once and deleted later: this may run from a click on one of them.
    for (QWidget* child :
         plSubstituteControls->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    int y = 10;
    const QFontMetrics metrics(font());

    // The header: the counter's own symbol, kept as a file in the image folder.
    const QString symbolFile = componentImageFolder() + CircuitCounterSymbolFile;
    ensureSymbolFile(symbolFile, fmMainForm->imCircuitCounter->pixmap().toImage());
    QImage symbol = componentSymbolFile(CircuitCounterSymbolFile);
    // If the file yields no image, the main form's picture is used directly, since the header's
    // icon size and height are taken from this image.
    if (symbol.isNull())
        symbol = fmMainForm->imCircuitCounter->pixmap().toImage();
    auto* header = new TSpeedButton(plSubstituteControls);
    header->setObjectName("sb0");
    header->setIcon(QIcon(QPixmap::fromImage(symbol)));
    header->setIconSize(symbol.size());
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // With the text beside the icon, the right-to-left layout puts the symbol to the right of the
    // caption.
    header->setLayoutDirection(Qt::RightToLeft);
    header->setAutoRaise(true);
    header->setGeometry(EntryLeft, y, entryWidth(), symbol.height() + 8);
    header->setToolTip("Circuit Counter");
    header->setText(fittedButtonCaption("Circuit Counter", entryWidth(), symbol.width(), metrics));
    header->show();
    y += header->height() + 5;

    // All are hidden first and the loop shows only those with an entry, so a shortened list leaves
    // no stray buttons behind.
    for (TButton* b : btDelete)
        b->hide();
    for (TButton* b : btMoveUp)
        if (b)
            b->hide();

    const QStringList entries = counterSubstitutionEntries(lbSubstitutions->text());
    // Row 0 is Delete All, the next rows are the entries and the row after the last entry is Add,
    // which ends the loop. Two entries give rows 0 to 3; an empty list still gives Delete All and
    // Add.
    for (int i = 0;; ++i) {
        QAbstractButton* button = nullptr;
        if (i == 0) {
            auto* all = new TButton("Delete All", plSubstituteControls);
            all->setObjectName("btDeleteAll");
            all->resize(entryWidth(), 25);
            connect(all, &QPushButton::clicked, this, [this] { DeleteAllSubstitions(); });
            button = all;
        } else if (i <= entries.size()) {
            TSpeedButton* entry = counterEntryButton(*fmMainForm->vtComponents, i,
                                                     entries.at(i - 1), entryWidth(), metrics);
            entry->setParent(plSubstituteControls);
            button = entry;
            // Only eight positions have buttons, so this test also keeps the index inside the
            // arrays.
            if (i <= 8) {
                btDelete[i - 1]->move(btDelete[i - 1]->x(), PanelTop + y);
                btDelete[i - 1]->show();
                if (i >= 2) {
                    btMoveUp[i - 1]->move(btMoveUp[i - 1]->x(), PanelTop + y);
                    btMoveUp[i - 1]->show();
                }
            }
        } else {
            auto* add = new TButton("Add Selected Component", plSubstituteControls);
            add->setObjectName("btAddSelectedComponent");
            add->resize(entryWidth(), 25);
            // Here i is the number of entries plus one, so the button stays enabled only while
            // there is room for one more.
            add->setEnabled(i <= MaxCounterSubstitutions);
            connect(add, &QPushButton::clicked, this, [this] { AddNewSubstition(); });
            button = add;
        }
        button->move(EntryLeft, y);
        button->show();
        y += button->height() + 5;
        // The window grows with each row and the last pass decides its height. The 90 extra pixels
        // hold the bottom buttons and leave the panel 32 pixels taller than y.
        setFixedHeight(y + 90);
        placeBottomButtons();
        if (i > entries.size())
            break;
    }
    btSaveComponentSubstitutions->setEnabled(true);
}

void TfmConfigureCounterSubstitutions::ChangeOrder(const QString& Order) {
    lbSubstitutions->setText(changeSubstitutionOrder(lbSubstitutions->text(), Order));
    ShowConfiguration();
}

void TfmConfigureCounterSubstitutions::DeleteAllSubstitions() {
    // "0" is the text for a list without substitutions, the same as the label's initial value.
    lbSubstitutions->setText("0");
    ShowConfiguration();
}

void TfmConfigureCounterSubstitutions::AddNewSubstition() {
    // A Tag of 0 counts as no component selected, and the working list is then left as it was.
    const int type = fmMainForm->plSelectedComponent->Tag;
    if (type == 0) {
        Dialogs::message(MsgKind::Information, "Please select a component to add");
        return;
    }
    lbSubstitutions->setText(addCounterSubstitution(lbSubstitutions->text(), type));
    ShowConfiguration();
}

void TfmConfigureCounterSubstitutions::btDeleteClick(int i) {
    if (i >= 1 && i <= 8)
        ChangeOrder(DeleteOrders[i - 1]);
}

void TfmConfigureCounterSubstitutions::btMoveUpClick(int i) {
    // Positions count from 1, and the first is excluded because its order in the table is empty.
    if (i >= 2 && i <= 8)
        ChangeOrder(MoveUpOrders[i - 1]);
}

void TfmConfigureCounterSubstitutions::btSaveComponentSubstitutionsClick() {
    if (newerSuiteRefusesSave())
        return;
    // The selection's hide handling recounts the plan's counters with the list still in force.
    hideWindow("fmSelectedComponents");
    TLabel* live = fmMainForm->lbCircuitCounterSubs;
    const QString previous = live->text();
    // SaveComponentData is not handed the list, so the main form's label must hold the new text
    // before the call. If the call fails, or there is no details form to make it, the previous
    // text is put back.
    live->setText(lbSubstitutions->text());
    // A suite that could not be written keeps the list it holds; the window stays open with the
    // working copy, after the writer's message.
    if (!fmEditComponentDetails || !fmEditComponentDetails->SaveComponentData()) {
        live->setText(previous);
        return;
    }
    hide();
    fmMainForm->ClearComponentSuite();
    fmMainForm->LoadComponentSuite();
}

void TfmConfigureCounterSubstitutions::btCloseClick() {
    // Nothing needs undoing: the edits exist only in the working copy, which FormShow overwrites
    // from the main form's list.
    hide();
}

void TfmConfigureCounterSubstitutions::btHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#circuit-counter");
}
