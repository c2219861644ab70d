/*
 * Builds the editor window: two tab controls side by side in a scroll area, over a row of buttons
 * that stays in sight. The constructor first creates the controls, then connects them, then sets
 * the state the window opens in, and last calls layoutFrame. The frame has no Qt layout:
 * layoutFrame places the page controls and buttons by arithmetic from the window's size and the
 * stored widths, so it has to run again whenever one of these changes.
 */
#include "catalogue/fm_edit_component_details.h"

#include "catalogue/catalogue_symbols.h"
#include "platform/table/db_grid.h"
#include "platform/widgets/make_control.h"

#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

TfmEditComponentDetails* fmEditComponentDetails = nullptr;

TfmEditComponentDetails::TfmEditComponentDetails(QWidget* parent) : TForm(parent) {
    setObjectName("fmEditComponentDetails");
    setCaption("Edit Component Details");
    // The order matters: the frame creates the tab sheets that the page builders fill, and the
    // connecting calls further down need the finished controls.
    buildSettingsControls();
    buildFrame();
    buildDetailsPage();
    buildIconDesignerPage();
    buildComponentLists();
    buildCalculatorPage();
    buildHelpMenu();
    buildSupplierPricesPage();
    connectDetailsPage();
    connectIconDesigner();
    connectCalculatorPage();

    // Creation state.
    btComponentEditClose->show();
    btSupplierDataWidth->hide();
    btEditFoundImage->setEnabled(false);
    btDeleteImageFile->setEnabled(false);
    btSaveComponentDataOnExit->setEnabled(false);
    edImageSaveFileName->clear();
    cbIconSize->setCurrentIndex(0);
    cbIconSize->Tag = 16;
    cbIconSizeChange();
    btLoadSampleCostItems->setText("No Cost Items have been created.\r\nClick here to load a set "
                                   "of sample Cost Items.");
    btLoadSampleCostItems->hide();
    pcComponentData->setCurrentWidget(tsComponentDetails);
    pcComponentTools->setCurrentWidget(tsComponentListRight);
    // The same widths as the tags given to the two page controls. The window opens at 500 + 20 =
    // 520, the left pages with a margin of 10 on either side, unless the minimum width is larger.
    leftWidth_ = 500;
    rightWidth_ = 720;
    setMinimumSize(EditorMinimumWidth, EditorMinimumHeight);
    resize(leftWidth_ + 20, EditorMinimumHeight);
    layoutFrame();
}

// Qt deletes the child widgets in the base class destructor, after this body, so the flag is
// already up when they go.
TfmEditComponentDetails::~TfmEditComponentDetails() {
    destroying_ = true;
}

void TfmEditComponentDetails::buildSettingsControls() {
    lbDefaultProductRange = makeControl(NAMED(lbDefaultProductRange), this);
    // The order of the addresses gives the names: entry 0 becomes pnColour1 and entry 8 pnColour9.
    // colourPatch counts in the same way.
    lbDefaultProductRange->hide();
    ColourPanel** patches[] = {&pnColour1, &pnColour2, &pnColour3, &pnColour4, &pnColour5,
                               &pnColour6, &pnColour7, &pnColour8, &pnColour9};
    for (int i = 0; i < 9; ++i) {
        // Placed on the icon designer's page when it is built.
        *patches[i] = makeControl<ColourPanel>(QString("pnColour%1").arg(i + 1), this);
    }
}

// The two page controls side by side over a row of window buttons; the hidden labels that keep
// the layout state.
void TfmEditComponentDetails::buildFrame() {
    auto hidden = [this](TLabel*& member, const QString& name, const QString& caption) {
        makeControl(member, name, this, caption);
        member->hide();
    };
    hidden(lbWindowConfiguration, "lbWindowConfiguration", QString());
    hidden(lbRestoreWindowState, "lbRestoreWindowState", QString());
    hidden(lbShowButtonCaption, "lbShowButtonCaption", ShowButtonCaptionText);
    hidden(cdSelectColour, "cdSelectColour", QString());
    // Shown by the suite's changes only through their colour; they have no caption of their own.
    hidden(lbHintToReloadComponentSuite, "lbHintToReloadComponentSuite", QString());
    hidden(lbHintToReloadProject, "lbHintToReloadProject", QString());
    imDefaultComponentImage = makeControl(NAMED(imDefaultComponentImage), this);
    imDefaultComponentImage->setPixmap(QPixmap::fromImage(defaultComponentSymbol()));
    imDefaultComponentImage->hide();

    frameScroll_ = new QScrollArea(this);
    frameScroll_->setObjectName("sbEditorFrame");
    frameScroll_->setFrameShape(QFrame::NoFrame);
    // layoutFrame sizes the content itself; with this on, the scroll area would resize it to the
    // viewport.
    frameScroll_->setWidgetResizable(false);
    frameContent_ = new QWidget;
    frameContent_->setObjectName("plEditorFrame");
    frameScroll_->setWidget(frameContent_);
    QWidget* frame = frameContent_;

    makeControl(NAMED(pcComponentData), frame, {.tag = 500});
    addTabSheet(pcComponentData, NAMED(tsComponentDetails), "Component Details");
    addTabSheet(pcComponentData, NAMED(tsComponentListLeft), "ComponentList");
    addTabSheet(pcComponentData, NAMED(tsSupplierData), "Supplier Data");
    makeControl(NAMED(pcComponentTools), frame, {.tag = 720});
    addTabSheet(pcComponentTools, NAMED(tsComponentListRight), "Component List");
    addTabSheet(pcComponentTools, NAMED(tsIconDesigner), "Icon Designer");
    addTabSheet(pcComponentTools, NAMED(tsComponentCalculator), "Component Calculator");
    addTabSheet(pcComponentTools, NAMED(tsSupplierPrices), "Matched Supplier Prices");
    auto* supplierData = new QVBoxLayout(tsSupplierData);
    supplierData->setContentsMargins(0, 0, 0, 0);

    makeControl(NAMED(btShowComponentList), this, "Show " + ShowButtonCaptionText);
    makeControl(NAMED(btSupplierDataWidth), this, ">> Supplier Data Panel Narrow <<");
    makeControl(NAMED(btMaxMinForm), this, "Max Window");
    btMaxMinForm->hide();
    makeControl(NAMED(btHelp), this, "Help");
    makeControl(NAMED(btComponentEditClose), this, "Close");
    // In a dialog Qt lets Enter press an auto-default button, so Enter in an entry field could
    // otherwise close the window or switch its view.
    for (TButton* b :
         {btShowComponentList, btSupplierDataWidth, btMaxMinForm, btHelp, btComponentEditClose})
        b->setAutoDefault(false);

    // The signal also comes when code changes the page. While showingFields_ is set such a change
    // is not treated as the user's.
    connect(pcComponentData, &QTabWidget::currentChanged, this, [this] {
        if (!showingFields_)
            pcComponentDataChange();
    });
    connect(pcComponentTools, &QTabWidget::currentChanged, this, [this] {
        if (!showingFields_)
            pcComponentToolsChange();
    });
    connect(btShowComponentList, &QPushButton::clicked, this,
            [this] { btShowComponentListClick(); });
    connect(btSupplierDataWidth, &QPushButton::clicked, this,
            [this] { btSupplierDataWidthClick(); });
    connect(btMaxMinForm, &QPushButton::clicked, this, [this] { btMaxMinFormClick(); });
    connect(btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
    connect(btComponentEditClose, &QPushButton::clicked, this,
            [this] { btComponentEditCloseClick(); });
}

// Places the page controls and the button row for the present widths.
void TfmEditComponentDetails::layoutFrame() {
    constexpr int Margin = 10;
    constexpr int ButtonRow = 40;
    // The pages fill the window above the button row, or take the size the window is held
    // below, and scroll; the buttons stay in sight under them.
    const int scrollHeight = std::max(0, height() - ButtonRow);
    frameScroll_->setGeometry(0, 0, width(), scrollHeight);
    // The least size is that of the whole window, so the button row is taken off its height; a
    // height of 0 means no least size and stays 0.
    QSize least = frameLeast_;
    if (least.height() > 0)
        least.rheight() -= ButtonRow;
    // The viewport's size as it would be without scroll bars; the steps below take off the room
    // each bar will need. With room for 500 x 560, a least size of 600 x 550 and bars of 15, the
    // horizontal bar leaves a height of 545. That is now less than 550, so the vertical bar comes
    // too and the width falls to 485. The content becomes 600 x 550.
    QSize room = frameScroll_->maximumViewportSize();
    if (least.width() > room.width())
        room.rheight() -= frameScroll_->horizontalScrollBar()->sizeHint().height();
    if (least.height() > room.height())
        room.rwidth() -= frameScroll_->verticalScrollBar()->sizeHint().width();
    frameContent_->resize(room.expandedTo(least));
    const int pagesHeight = std::max(100, frameContent_->height() - Margin);
    pcComponentData->setGeometry(Margin, Margin, leftWidth_, pagesHeight);
    pcComponentTools->setGeometry(rightLeft_, Margin, rightWidth_, pagesHeight);
    const int y = scrollHeight + 6;
    int x = Margin;
    // isHidden, not isVisible: the constructor calls this before the window is shown, when no
    // button is visible yet but only those hidden on purpose are hidden. A hidden button takes no
    // room, and the next one moves up.
    for (TButton* b : {btShowComponentList, btSupplierDataWidth}) {
        if (b->isHidden())
            continue;
        const int w = std::max(70, b->fontMetrics().horizontalAdvance(b->text()) + 24);
        b->setGeometry(x, y, w, 28);
        x += w + 8;
    }
    int right = width() - Margin;
    // Placed from the right edge inwards, so the first in the list ends up rightmost. A caption 90
    // pixels wide gives a button of 114, one of 30 the least width of 70.
    for (TButton* b : {btComponentEditClose, btHelp, btMaxMinForm}) {
        if (b->isHidden())
            continue;
        const int w = std::max(70, b->fontMetrics().horizontalAdvance(b->text()) + 24);
        right -= w;
        b->setGeometry(right, y, w, 28);
        right -= 8;
    }
}

// Patches are numbered from 1 to 9; any other number gives null, which the caller has to expect.
ColourPanel* TfmEditComponentDetails::colourPatch(int number) const {
    ColourPanel* const patches[] = {pnColour1, pnColour2, pnColour3, pnColour4, pnColour5,
                                    pnColour6, pnColour7, pnColour8, pnColour9};
    return number >= 1 && number <= 9 ? patches[number - 1] : nullptr;
}
