/*
 * Shows the kinds of item that can be drawn and passes the chosen one to fmLineConfiguration. Both
 * windows share the kind as a plain index: showing this one copies it from cbLinePath into
 * rgItemOptions, and Continue copies it back. Continue then has the sample redrawn and the page
 * adapted before it switches the main form's line drawing mode. The constructor makes the controls
 * first and leaves their places and the window's size to arrange, which measures texts in the font
 * in use.
 */
#include "cabling/fm_line_options_and_hints.h"

#include "cabling/fm_line_configuration.h"
#include "cabling/line_chooser_pictures.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text_fit.h"
#include "services/fm_help.h"
#include "shell/main_form.h"

#include <QScreen>

#include <algorithm>

TfmLineOptionsAndHints* fmLineOptionsAndHints = nullptr;

namespace {

TMemo* readOnlyMemo(QWidget* parent, const char* name, const QStringList& lines) {
    auto* memo = new TMemo(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setPlainText(lines.join('\n'));
    return memo;
}

} // namespace

// Qt::CustomizeWindowHint with only the title hint gives a title bar without the usual system
// buttons, so the window offers its own.
TfmLineOptionsAndHints::TfmLineOptionsAndHints(QWidget* parent)
    : TForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmLineOptionsAndHints");
    setWindowTitle(
        "Line / Rectangle / Text Label / Image / Memo / Cable Path / Floor Area Options");
    rgItemOptions = new RadioGroup(this);
    rgItemOptions->setObjectName("rgItemOptions");
    rgItemOptions->setTitle("Select item to add ...");
    // The order is binding: an item's position is the index written to cbLinePath, so "Rectangle"
    // is 5 and "Plan Measurements" is 12. Both lists must change together.
    rgItemOptions->setItems({"Line around Corner (Horiz-Vert)", "Line around Corner (Vert-Horiz)",
                             "Line Direct - Point to Point", "Line - Dog-Leg (Horiz-Vert)",
                             "Line - Dog-Leg (Vert-Horiz)", "Rectangle", "Rectangle + Text",
                             "Connection Curve", "Image", "Rectangle + Memo", "Cable Path",
                             "Component Label", "Plan Measurements"});
    imSampleLines = new TImage(this);
    imSampleLines->setObjectName("imSampleLines");
    imSampleLines->setPicture(sampleLinesPicture());
    Label1 = new TLabel(
        "Two ways to select a group of components for line connections, alignment, spacing ...",
        this);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Memo1 = readOnlyMemo(this, "Memo1",
                         {"Hold down Control (Ctrl) and Click a Component", "",
                          "   1 - Repeat this to select more components.",
                          "   2 - Connect with lines, align, adjust spacing, swap or move ",
                          "        to another plan.", "",
                          "    Re-Select a Componenet to remove from the list.  "});
    Memo2 = readOnlyMemo(this, "Memo2",
                         {"With no component selected in the Component Selector ...",
                          "Hold down Shift and then Click-and-Drag the mouse pointer",
                          "to create a rectangle containing the required components.", "",
                          "   This will select a group components for connecting with lines, ",
                          "   aligning, spacing, swapping or moving to another plan.", "",
                          "   Select or de-select additional components as above."});
    imSelectMethods = new TImage(this);
    imSelectMethods->setObjectName("imSelectMethods");
    imSelectMethods->setPicture(selectMethodsPicture());
    cbByPassLineOptionsWindow = new TCheckBox("Don\"t show this window again", this);
    cbByPassLineOptionsWindow->setObjectName("cbByPassLineOptionsWindow");
    btOkLineOptions = new TButton("Continue with Selection", this);
    btOkLineOptions->setObjectName("btOkLineOptions");
    btCancel = new TButton("Cancel", this);
    btCancel->setObjectName("btCancel");
    btHelp = new TButton("Help", this);
    btHelp->setObjectName("btHelp");

    // Laid out in one column first, since the test below needs the height that results.
    arrange();
    // Where the kinds in one column make the window, with a window manager's title bar and
    // frame, too tall for the screen, they stand in two.
    if (QScreen* screen = this->screen();
        screen && height() + 3 * fontMetrics().height() > screen->availableGeometry().height()) {
        // Three text heights stand for the title bar and frame. The designed 639 with a 16 pixel
        // font makes 687, so a screen with 680 free gets two columns. The second arrange is needed
        // because the group's smallest size has changed.
        rgItemOptions->setColumns(2);
        arrange();
    }

    connect(btOkLineOptions, &QPushButton::clicked, this, [this] { btOkLineOptionsClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    connect(btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
}

// The designed places (a 595 x 639 client area), moved down and right by what the desktop's font
// needs beyond them; the window grows by as much.
void TfmLineOptionsAndHints::arrange() {
    const int options = std::max(321, rgItemOptions->minimumSizeHint().height());
    // Collects how far the rows below must move. A radio group needing 361 gives 40, and Label1
    // then stands at 378 instead of 338.
    int down = options - 321;
    // The left column is as wide as the kinds and the memos' lines need, unwrapped.
    const int left = std::max({390, rgItemOptions->minimumSizeHint().width(), wholeTextWidth(Memo1),
                               wholeTextWidth(Memo2)});
    const int across = left - 390;
    rgItemOptions->setGeometry(10, 10, left, options);
    imSampleLines->setGeometry(415 + across, 10, 170, 321);

    const int labelHeight = std::max(20, Label1->sizeHint().height());
    Label1->setGeometry(8, 338 + down, std::max(585 + across, Label1->sizeHint().width()),
                        labelHeight);
    down += labelHeight - 20;
    Memo1->setGeometry(10, 362 + down, left, 110);
    // The memo has its final width by now, so its text can be measured. A text 130 high gives 20
    // more, which moves Memo2 down as well.
    const int memoDown = std::max(0, wholeTextHeight(Memo1) - 110);
    Memo1->resize(left, 110 + memoDown);
    Memo2->setGeometry(10, 476 + down + memoDown, left, 122);
    Memo2->resize(left, std::max(122, wholeTextHeight(Memo2)));
    // Only here does Memo1's growth enter down; Memo2's place above added it separately.
    down += memoDown + Memo2->height() - 122;
    imSelectMethods->setGeometry(415 + across, Memo1->y(), 170, 242);

    // The buttons keep their designed widths, or their captions' where those need more, from the
    // right edge; the check box is as wide as its caption.
    int buttonHeight = 26;
    // The tallest caption sets one height for all three buttons.
    for (TButton* b : {btOkLineOptions, btCancel, btHelp})
        buttonHeight = std::max(buttonHeight, b->sizeHint().height());
    const int checkWidth = std::max(220, cbByPassLineOptionsWindow->sizeHint().width());
    const auto buttonWidth = [](TButton* b, int designed) {
        return std::max(designed, b->sizeHint().width());
    };
    const int buttons = buttonWidth(btOkLineOptions, 160) + buttonWidth(btCancel, 90) +
                        buttonWidth(btHelp, 87) + 2 * 6;
    // The widest of the columns, the label and the bottom row decides. At the designed sizes all
    // three give 595; for the bottom row that is 10 + 220 + 6 + 349 + 10.
    const int width = std::max(
        {595 + across, Label1->x() + Label1->width() + 2, 10 + checkWidth + 6 + buttons + 10});
    const int rowTop = 606 + down;
    cbByPassLineOptionsWindow->setGeometry(10, rowTop, checkWidth, std::max(24, buttonHeight));
    // Placed from right to left. At the designed widths Help starts at 498, Cancel at 402 and
    // Continue at 236, 6 pixels after the check box ends at 230.
    int x = width - 10;
    for (auto [b, designed] :
         {std::pair{btHelp, 87}, std::pair{btCancel, 90}, std::pair{btOkLineOptions, 160}}) {
        const int w = buttonWidth(b, designed);
        x -= w;
        b->setGeometry(x, rowTop, w, buttonHeight);
        x -= 6;
    }
    // At the designed sizes the height is 606 + 26 + 7 = 639. The constructor reads it back to
    // choose the number of columns.
    setFixedSize(width, rowTop + buttonHeight + 7);
}

// Starts each showing from the kind now set in the configuration window, so a choice dropped with
// Cancel does not linger.
void TfmLineOptionsAndHints::FormShow() {
    if (fmLineConfiguration)
        rgItemOptions->setItemIndex(fmLineConfiguration->cbLinePath->currentIndex());
}

void TfmLineOptionsAndHints::btOkLineOptionsClick() {
    // With nothing chosen the index is negative, and the configuration keeps its kind.
    if (rgItemOptions->ItemIndex() >= 0)
        fmLineConfiguration->cbLinePath->setCurrentIndex(rgItemOptions->ItemIndex());
    // Both calls work from cbLinePath, so they must follow the change of its index.
    fmLineConfiguration->DrawLineSample();
    fmLineConfiguration->SetItemMode();
    // Asks for the opposite of the state in the button's Tag: zero asks for "ON", any other value
    // for "OFF".
    fmMainForm->SetLineDrawMode(fmMainForm->btLineDraw->Tag != 0 ? "OFF" : "ON");
    hide();
}

// Leaves the kind and the drawing mode as they were.
void TfmLineOptionsAndHints::btCancelClick() {
    hide();
}

void TfmLineOptionsAndHints::btHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#line-drawing");
}
