#include "cabling/fm_line_options_and_hints.h"

#include "cabling/fm_line_configuration.h"
#include "cabling/line_chooser_pictures.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/image.h"
#include "shell/fm_help.h"
#include "shell/main_form.h"

#include <QFontMetrics>
#include <QTextDocument>

#include <algorithm>

TfmLineOptionsAndHints* fmLineOptionsAndHints = nullptr;

namespace {

TMemo* readOnlyMemo(QWidget* parent, const char* name, const QStringList& lines, QRect place) {
    auto* memo = new TMemo(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setPlainText(lines.join('\n'));
    memo->setGeometry(place);
    return memo;
}

// The height a read-only memo needs to show its lines whole, wrapped at its width.
int wholeMemoHeight(const TMemo* memo) {
    const QFontMetrics metrics(memo->font());
    const int margin = 2 * (memo->frameWidth() + int(memo->document()->documentMargin()));
    const QRect room(0, 0, memo->width() - margin, QWIDGETSIZE_MAX / 2);
    // The box scrolls by whole lines: a line's room more keeps the last one from starting a page.
    int height = margin + metrics.lineSpacing();
    for (const QString& line : memo->toPlainText().split('\n'))
        height += std::max(metrics.lineSpacing(),
                           metrics.boundingRect(room, Qt::TextWordWrap, line).height());
    return height;
}

} // namespace

TfmLineOptionsAndHints::TfmLineOptionsAndHints(QWidget* parent)
    : TForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmLineOptionsAndHints");
    setWindowTitle(
        "Line / Rectangle / Text Label / Image / Memo / Cable Path / Floor Area Options");
    rgItemOptions = new RadioGroup(this);
    rgItemOptions->setObjectName("rgItemOptions");
    rgItemOptions->setTitle("Select item to add ...");
    rgItemOptions->setItems({"Line around Corner (Horiz-Vert)", "Line around Corner (Vert-Horiz)",
                             "Line Direct - Point to Point", "Line - Dog-Leg (Horiz-Vert)",
                             "Line - Dog-Leg (Vert-Horiz)", "Rectangle", "Rectangle + Text",
                             "Connection Curve", "Image", "Rectangle + Memo", "Cable Path",
                             "Component Label", "Plan Measurements"});
    // The designed places, moved down by what the screen's font needs beyond them; the window
    // grows by as much.
    const int options = std::max(321, rgItemOptions->minimumSizeHint().height());
    int down = options - 321;
    rgItemOptions->setGeometry(10, 10, 390, options);
    imSampleLines = new TImage(this);
    imSampleLines->setObjectName("imSampleLines");
    imSampleLines->setGeometry(415, 10, 170, 321);
    imSampleLines->setPicture(sampleLinesPicture());

    Label1 = new TLabel(
        "Two ways to select a group of components for line connections, alignment, spacing ...",
        this);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(8, 338 + down, 585, 20);
    Memo1 = readOnlyMemo(this, "Memo1",
                         {"Hold down Control (Ctrl) and Click a Component", "",
                          "   1 - Repeat this to select more components.",
                          "   2 - Connect with lines, align, adjust spacing, swap or move ",
                          "        to another plan.", "",
                          "    Re-Select a Componenet to remove from the list.  "},
                         QRect(10, 362 + down, 390, 110));
    const int memoDown = std::max(0, wholeMemoHeight(Memo1) - 110);
    Memo1->resize(390, 110 + memoDown);
    Memo2 = readOnlyMemo(this, "Memo2",
                         {"With no component selected in the Component Selector ...",
                          "Hold down Shift and then Click-and-Drag the mouse pointer",
                          "to create a rectangle containing the required components.", "",
                          "   This will select a group components for connecting with lines, ",
                          "   aligning, spacing, swapping or moving to another plan.", "",
                          "   Select or de-select additional components as above."},
                         QRect(10, 476 + down + memoDown, 390, 122));
    Memo2->resize(390, std::max(122, wholeMemoHeight(Memo2)));
    down += memoDown + Memo2->height() - 122;
    imSelectMethods = new TImage(this);
    imSelectMethods->setObjectName("imSelectMethods");
    imSelectMethods->setGeometry(415, Memo1->y(), 170, 242);
    imSelectMethods->setPicture(selectMethodsPicture());

    cbByPassLineOptionsWindow = new TCheckBox("Don\"t show this window again", this);
    cbByPassLineOptionsWindow->setObjectName("cbByPassLineOptionsWindow");
    cbByPassLineOptionsWindow->setGeometry(10, 606 + down, 220, 24);
    btOkLineOptions = new TButton("Continue with Selection", this);
    btOkLineOptions->setObjectName("btOkLineOptions");
    btOkLineOptions->setGeometry(236, 606 + down, 160, 26);
    btCancel = new TButton("Cancel", this);
    btCancel->setObjectName("btCancel");
    btCancel->setGeometry(402, 606 + down, 90, 26);
    btHelp = new TButton("Help", this);
    btHelp->setObjectName("btHelp");
    btHelp->setGeometry(498, 606 + down, 87, 26);
    setFixedSize(595, 639 + down);

    connect(btOkLineOptions, &QPushButton::clicked, this, [this] { btOkLineOptionsClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    connect(btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
}

void TfmLineOptionsAndHints::FormShow() {
    if (fmLineConfiguration)
        rgItemOptions->setItemIndex(fmLineConfiguration->cbLinePath->currentIndex());
}

void TfmLineOptionsAndHints::btOkLineOptionsClick() {
    if (rgItemOptions->ItemIndex() >= 0)
        fmLineConfiguration->cbLinePath->setCurrentIndex(rgItemOptions->ItemIndex());
    fmLineConfiguration->DrawLineSample();
    fmLineConfiguration->SetItemMode();
    fmMainForm->SetLineDrawMode(fmMainForm->btLineDraw->Tag != 0 ? "OFF" : "ON");
    hide();
}

void TfmLineOptionsAndHints::btCancelClick() {
    hide();
}

void TfmLineOptionsAndHints::btHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#line-drawing");
}
