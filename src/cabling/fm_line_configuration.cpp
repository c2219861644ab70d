/*
 * Runs the tool window where a line, box, label or image gets its kind, width, colour, style, text
 * and font. The controls themselves hold the settings: currentTool gathers them into a LineTool,
 * setTool puts one back, and DrawLineSample previews them. SetItemMode shows the fields that fit
 * the chosen kind. Apply either joins the selected components or writes the settings to the
 * highlighted line, and Get Details loads that line back. A line is two rows of vtPlacedLines that
 * name each other through LineTag and OtherEndTag, so much of the code first moves to the right
 * end.
 */
#include "cabling/fm_line_configuration.h"

#include "cabling/fm_cable_calculations.h"
#include "cabling/line_renderer.h"
#include "cabling/line_sample.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "plan/current_plan.h"
#include "plan/plan_frame.h"
#include "plan/plan_page.h"
#include "plan/plan_pictures.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "platform/widgets/make_control.h"
#include "services/fm_help.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>

TfmLineConfiguration* fmLineConfiguration = nullptr;

namespace {

constexpr int ControlLeft = 100;
constexpr int ControlWidth = 185;
constexpr int RowHeight = 24;
// Equals 118, the same as row(4) in buildSettingsControls. It stands at file scope because
// SetItemMode puts the text box back on this row on each call, so both formulas must change
// together.
constexpr int TextRow = 6 + 4 * 28; // the row of the text box

} // namespace

// The window hints ask for a title bar without the usual close button. The order below matters:
// buildSampleBand makes the tabs that the later builders use as parents, and SetItemMode and
// DrawLineSample read controls from several pages, so they come last.
TfmLineConfiguration::TfmLineConfiguration(QWidget* parent)
    : TForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmLineConfiguration");
    setWindowTitle("Line / Rectangle / Text / Image Configuration");
    setFont(QFont("Tahoma", 8));
    // Must come before buildSampleBand, which places the tab control from height(): 382 - 294
    // leaves the top 88 pixels for the sample.
    setFixedSize(299, 382);
    buildSampleBand();
    buildSettingsControls();
    buildApplyControls();
    buildMemoPage();
    buildLibraryPage();
    // The main window's line-drawing state lives on controls it owns; they are made here, once the
    // main window exists, as this window is the one that acts on them.
    if (fmMainForm)
        fmMainForm->buildLineDrawControls();
    // Without a main window the picture is a null image, and both end markers stay empty.
    const QImage end = fmMainForm ? fmMainForm->imLineEnds->picture() : QImage();
    imLineEnds1->setPicture(end);
    imLineEnds2->setPicture(end);
    SetItemMode();
    DrawLineSample();
}

void TfmLineConfiguration::buildSampleBand() {
    sampleBand_ = makeControl<TImage>("imLineSample", this,
                                      {.geometry = QRect(QPoint(0, 0), LineSampleBand)});
    makeControl<TImage>(NAMED(imLineEnds1), this, {.geometry = QRect(48, 8, 16, 16)});
    makeControl<TImage>(NAMED(imLineEnds2), this, {.geometry = QRect(194, 55, 16, 16)});
    makeControl<TButton>(NAMED(btHelp), this, "Help", {.geometry = QRect(232, 4, 60, 30)});
    connect(btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });

    makeControl<TPageControl>(NAMED(pcLineConfuguration), this,
                              {.geometry = QRect(0, height() - 294, width(), 294)});
    pcLineConfuguration->setFont(QFont("Tahoma", 9));
    makeControl<TTabSheet>(NAMED(tsLineConfiguration), nullptr);
    makeControl<TTabSheet>(NAMED(tsLineLibrary), nullptr);
    makeControl<TTabSheet>(NAMED(tsLineTextMemo), nullptr);
    pcLineConfuguration->addTab(tsLineConfiguration, "Configuration");
    pcLineConfuguration->addTab(tsLineLibrary, "Library");
    pcLineConfuguration->addTab(tsLineTextMemo, "Memo Text");
    // Index 2 is the memo tab, by the order of the addTab calls above. It stays hidden until
    // btBrowseForImageClick opens it for a memo or label.
    pcLineConfuguration->setTabVisible(2, false);
}

void TfmLineConfiguration::buildSettingsControls() {
    QWidget* page = tsLineConfiguration;
    const auto row = [](int i) { return 6 + i * 28; };
    makeControl<TComboBox>(NAMED(cbLinePath), page);
    // The position in this list is the kind itself: currentIndex() is compared with the lk
    // constants and stored in the row's LinePath. Inserting or reordering entries would change the
    // meaning of lines already placed, so the list and the constants must stay in step.
    cbLinePath->addItems({"Corner (Horiz-Vert)", "Corner (Vert-Horiz)", "Direct",
                          "Dog-Leg (Horiz-Vert)", "Dog-Leg (Vert-Horiz)", "Rectangle",
                          "Rectangle + Text", "Connection Curve", "Image", "Rectangle + Memo",
                          "Cable Path", "Component Label", "Plan Measurements"});
    cbLinePath->setMaxVisibleItems(12);
    cbLinePath->setGeometry(ControlLeft, row(0), ControlWidth, RowHeight);
    TLabel* caption = makeControl<TLabel>("lbLinePath", page, "Path / Type");
    caption->move(6, row(0) + 4);
    caption->adjustSize();

    makeControl<TComboBox>(NAMED(cbLineStyle), page);
    cbLineStyle->addItems(
        {"Solid Line", "Dashed Line", "Dotted Line", "Dash-Dot Line", "Dash-Dot-Dot Line"});
    cbLineStyle->setGeometry(ControlLeft, row(1), ControlWidth, RowHeight);
    // Two lines beside its list: on one the caption is wider than the room left of the lists.
    makeControl<TLabel>("lbLineStyle", page, "Line Style for width =1",
                        {.geometry = QRect(6, row(1) - 4, ControlLeft - 8, 2 * RowHeight - 16)})
        ->setWordWrap(true);

    makeControl<TEdit>(NAMED(edLineWidth), page);
    edLineWidth->setText("1");
    edLineWidth->setReadOnly(true); // set by the buttons only
    edLineWidth->setAlignment(Qt::AlignRight);
    QFont bold = edLineWidth->font();
    bold.setBold(true);
    edLineWidth->setFont(bold);
    edLineWidth->setGeometry(ControlLeft, row(2), 40, RowHeight);
    makeControl<TButton>(NAMED(btDecLineWidth), page, "-",
                         {.geometry = QRect(ControlLeft + 44, row(2), 24, RowHeight)});
    makeControl<TButton>(NAMED(btIncLineWidth), page, "+",
                         {.geometry = QRect(ControlLeft + 70, row(2), 24, RowHeight)});
    caption = makeControl<TLabel>("lbLineWidth", page, "Line Width");
    caption->move(6, row(2) + 4);
    caption->adjustSize();

    makeControl<ColourBox>(NAMED(cbLineColour), page,
                           {.geometry = QRect(ControlLeft, row(3), ControlWidth, RowHeight)});
    caption = makeControl<TLabel>("lbLineColour", page, "Line Colour");
    caption->move(6, row(3) + 4);
    caption->adjustSize();

    // The font controls share one panel so that SetItemMode can show or hide them together. Their
    // positions are relative to the panel, not to the page.
    makeControl<TPanel>(NAMED(plTextFontAndSize), page, {.geometry = QRect(0, row(6), 299, 28)});
    caption = makeControl<TLabel>("lbTextFontName", plTextFontAndSize, "Font");
    caption->move(6, 4);
    caption->adjustSize();
    makeControl<TComboBox>(NAMED(cbTextFontName), plTextFontAndSize);
    cbTextFontName->addItems(installedScreenFontNames());
    cbTextFontName->setGeometry(40, 0, 150, RowHeight);
    caption = makeControl<TLabel>("lbTextFontSize", plTextFontAndSize, "Size");
    caption->move(198, 4);
    caption->adjustSize();
    makeControl<TComboBox>(NAMED(cbTextFontSize), plTextFontAndSize);
    cbTextFontSize->addItems(
        {"8", "9", "10", "12", "14", "16", "18", "20", "24", "30", "36", "48"});
    cbTextFontSize->setGeometry(228, 0, 60, RowHeight);

    // activated is sent for a user's choice, not for setCurrentIndex. Code that loads settings,
    // such as setTool or LoadLineDetails, therefore doesn't run kindChosen over the loaded values,
    // and has to leave SetItemMode and DrawLineSample to its caller.
    connect(cbLinePath, &QComboBox::activated, this, [this] {
        cbLinePathClick();
        SetItemMode();
    });
    // The casts give the list one element type, since ColourBox and TComboBox pointers would not
    // deduce to a common one.
    for (QComboBox* box :
         {static_cast<QComboBox*>(cbLineColour), static_cast<QComboBox*>(cbLineStyle),
          static_cast<QComboBox*>(cbTextFontName), static_cast<QComboBox*>(cbTextFontSize)})
        connect(box, &QComboBox::activated, this, [this] { DrawLineSample(); });
    connect(btIncLineWidth, &QPushButton::clicked, this, [this] { btIncLineWidthClick(); });
    connect(btDecLineWidth, &QPushButton::clicked, this, [this] { btDecLineWidthClick(); });
}

void TfmLineConfiguration::buildApplyControls() {
    QWidget* page = tsLineConfiguration;
    const int textRow = TextRow;
    makeControl<TLabel>(NAMED(lbContentString), page);
    lbContentString->move(6, textRow + 4);
    makeControl<TEdit>(NAMED(edLineText), page);
    edLineText->setMaxLength(50);
    edLineText->installEventFilter(this);
    // Starts at 100 + 185 - 50 + 2 = 237, two pixels right of the text box in its narrow form (50
    // + 185 = 235). The wide form reaches 270 and would run under the button, so SetItemMode
    // narrows the box for the kinds that show it.
    makeControl<TButton>(
        NAMED(btBrowseForImage), page, "...",
        {.geometry = QRect(ControlLeft + ControlWidth - 50 + 2, textRow, 28, RowHeight)});
    makeControl<TLabel>(NAMED(lbClickToEditMenu), page, "Click here to Edit Text  >");
    QFont bold = lbClickToEditMenu->font();
    bold.setBold(true);
    lbClickToEditMenu->setFont(bold);
    // Lies at x = 70, within the text box's own area. The two don't collide because the memo kinds
    // show this label and leave the box hidden.
    lbClickToEditMenu->move(ControlLeft - 30, textRow + 4);
    lbClickToEditMenu->adjustSize();
    makeControl<TLabel>(NAMED(lbNoteForCablePath), page,
                        "Cable details are entered after creating the path");
    lbNoteForCablePath->setWordWrap(true);
    // Spans 148 to 184 and so overlaps the font panel, which begins at 174. SetItemMode shows one
    // or the other for a given kind, and a kind that needed both would need a new layout.
    lbNoteForCablePath->setGeometry(6, textRow + 30, 285, 36);

    const int buttons = 6 + 7 * 28 + 4;
    makeControl<TButton>(NAMED(btApplyLineConfiguration), page, "Apply",
                         {.geometry = QRect(6, buttons, 80, 26)});
    makeControl<TButton>(NAMED(btGetLineDetails), page, "Get Highlighted Item Details",
                         {.geometry = QRect(92, buttons, 196, 26)});
    makeControl<TButton>(NAMED(btClose), page, "Close",
                         {.geometry = QRect(6, buttons + 30, 80, 26)});

    // Before any picture is drawn an image item's ends stand 16 apart, as other kinds' do.
    makeControl<TLabel>(NAMED(lbSamplePictureWidth), this, "16");
    lbSamplePictureWidth->hide();
    makeControl<TLabel>(NAMED(lbSamplePictureHeight), this, "16");
    lbSamplePictureHeight->hide();

    // textChanged also fires for setText, so a browsed or loaded path gets its tooltip too. The
    // tooltip shows the whole path where the box has room for part of it.
    connect(edLineText, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (cbLinePath->currentIndex() == lkImage)
            edLineText->setToolTip(text);
    });
    connect(btBrowseForImage, &QPushButton::clicked, this, [this] { btBrowseForImageClick(); });
    connect(btApplyLineConfiguration, &QPushButton::clicked, this,
            [this] { btApplyLineConfigurationClick(); });
    connect(btGetLineDetails, &QPushButton::clicked, this, [this] { btGetLineDetailsClick(); });
    connect(btClose, &QPushButton::clicked, this, [this] { btCloseClick(); });
}

void TfmLineConfiguration::buildMemoPage() {
    makeControl<TMemo>(NAMED(moLineMemo), tsLineTextMemo, {.geometry = QRect(0, 0, 293, 210)});
    makeControl<TButton>(NAMED(btSaveMemoText), tsLineTextMemo, "Finished Editing Memo Text",
                         {.geometry = QRect(6, 214, 200, 26)});
    makeControl<TLabel>("lbMemoNote", tsLineTextMemo,
                        "Type Memo Text or Cut and Paste Text into the edit area above.",
                        {.geometry = QRect(6, 242, 285, 24)})
        ->setWordWrap(true);
    connect(btSaveMemoText, &QPushButton::clicked, this, [this] { btSaveMemoTextClick(); });
}

// Builds a fresh snapshot on each call, so later edits to the controls don't reach a tool already
// taken. A width or size that isn't a number becomes 0, and the colour is converted to the form
// the table stores.
LineTool TfmLineConfiguration::currentTool() const {
    LineTool t;
    t.kind = cbLinePath->currentIndex();
    t.width = StrToIntDef(edLineWidth->text(), 0);
    t.colour = colourField(cbLineColour->Selected());
    t.style = cbLineStyle->currentIndex();
    t.text = edLineText->text();
    t.memo = memoTextLines(moLineMemo->toPlainText());
    t.fontName = cbTextFontName->currentText();
    t.fontSize = StrToIntDef(cbTextFontSize->currentText(), 0);
    return t;
}

// The inverse of currentTool. The kind goes first because the textChanged handler tests it when
// the text is set. A font or size absent from its list, such as size 11, gives index -1, which
// clears the selection. Nothing is redrawn here.
void TfmLineConfiguration::setTool(const LineTool& tool) {
    cbLinePath->setCurrentIndex(tool.kind);
    edLineWidth->setText(QString::number(tool.width));
    cbLineColour->setSelected(colourOfField(tool.colour));
    cbLineStyle->setCurrentIndex(tool.style);
    edLineText->setText(tool.text);
    moLineMemo->setPlainText(tool.memo.join('\n'));
    cbTextFontName->setCurrentIndex(cbTextFontName->findText(tool.fontName));
    cbTextFontSize->setCurrentIndex(cbTextFontSize->findText(QString::number(tool.fontSize)));
}

QSize TfmLineConfiguration::samplePictureSize() const {
    return QSize(StrToIntDef(lbSamplePictureWidth->text(), 0),
                 StrToIntDef(lbSamplePictureHeight->text(), 0));
}

// An empty or blank path counts as no file, and so does a path that names a folder, because
// isFile() is false for it.
bool TfmLineConfiguration::imageFileExists() const {
    const QString file = edLineText->text().trimmed();
    return !file.isEmpty() && QFileInfo(nativePath(file)).isFile();
}

// Puts the placeholder into the memo control as well as into the result, so what the user sees
// matches what is stored.
QString TfmLineConfiguration::memoForNewItem() {
    if (moLineMemo->toPlainText().isEmpty())
        moLineMemo->setPlainText(QStringLiteral("? Text ?"));
    return storedMemoText(memoTextLines(moLineMemo->toPlainText()));
}

void TfmLineConfiguration::DrawLineSample() {
    const LineTool tool = currentTool();
    LineSampleSettings s;
    s.kind = tool.kind;
    s.width = tool.width;
    s.colour = tool.colour;
    s.style = tool.style;
    s.text = tool.text;
    s.fontName = tool.fontName;
    s.fontSize = tool.fontSize;
    if (tool.kind == lkRectangleMemo || tool.kind == lkComponentLabel) {
        // An empty memo gets a line of its own, so the box has something to show.
        if (moLineMemo->toPlainText().isEmpty())
            moLineMemo->setPlainText(QStringLiteral("? Text ?"));
        // The sample gets just the memo's first line. The empty check is needed because first()
        // must not be called on an empty list.
        const QStringList lines = memoTextLines(moLineMemo->toPlainText());
        s.memoFirstLine = lines.isEmpty() ? QString() : lines.first();
    }
    const LineSampleResult result = drawLineSample(s, sampleStyle_, sharedPictures());
    sample_ = result.band;
    sampleBand_->setPicture(sample_);
    // When no picture was drawn the labels keep their previous size, at first 16 by 16.
    if (result.picture.isValid()) {
        lbSamplePictureWidth->setText(QString::number(result.picture.width()));
        lbSamplePictureHeight->setText(QString::number(result.picture.height()));
    }
    imLineEnds1->raise();
    imLineEnds2->raise();
}

// Starts from a common state with the text row, its helpers, the font panel and the memo tab
// hidden, then the switch adds what the kind needs. Kinds without a case, such as the corners and
// the connection curve, keep that bare state. Apart from disabling Apply for a label it leaves
// that button alone, so callers that enable Apply must do so before calling this.
void TfmLineConfiguration::SetItemMode() {
    const int listWidth = cbLinePath->width();
    const int top = TextRow;
    lbContentString->clear();
    edLineText->setGeometry(50, top, listWidth + 35, RowHeight);
    edLineText->setAlignment(Qt::AlignLeft);
    edLineText->setEnabled(true);
    edLineText->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{btBrowseForImage, lbClickToEditMenu,
                                                      lbNoteForCablePath, plTextFontAndSize})
        w->hide();
    setMemoTabShown(false);
    const auto showText = [this](const QString& caption, const QString& hint) {
        lbContentString->setText(caption);
        lbContentString->adjustSize();
        edLineText->setToolTip(hint);
        edLineText->show();
    };
    const auto memoKind = [this, listWidth, top](const QString& caption) {
        lbContentString->setText(caption);
        lbContentString->adjustSize();
        edLineText->setGeometry(50, top, listWidth, RowHeight);
        edLineText->setAlignment(Qt::AlignRight);
        lbClickToEditMenu->show();
        btBrowseForImage->setToolTip(QString());
        btBrowseForImage->show();
        plTextFontAndSize->show();
    };
    switch (cbLinePath->currentIndex()) {
    case lkRectangleText:
        showText("Text", "Insert ; to break text to two lines (max 100 characters)");
        plTextFontAndSize->show();
        break;
    case lkImage:
        edLineText->setGeometry(50, top, listWidth, RowHeight);
        edLineText->setAlignment(Qt::AlignRight);
        showText("File", edLineText->text());
        btBrowseForImage->setToolTip("Click to browse for Image File");
        btBrowseForImage->show();
        break;
    case lkRectangleMemo:
        memoKind("Memo Text");
        break;
    case lkCablePath:
        // The box moves from x = 50 to 100 to leave room for the longer caption, and takes the
        // font list's width of 150, ending at 250.
        edLineText->setGeometry(ControlLeft, top, cbTextFontName->width(), RowHeight);
        showText("Cable Path ID", "Enter an ID Code to identify this Cable Path");
        lbNoteForCablePath->setText("Cable details are entered after creating the path");
        lbNoteForCablePath->show();
        break;
    case lkComponentLabel:
        memoKind("Label Text");
        // The main window is used without a null check here. The constructor's call doesn't reach
        // this case, because a freshly filled list stands at index 0.
        if (fmMainForm->groupSelectionShown())
            btApplyLineConfiguration->setEnabled(false);
        break;
    case lkPlanMeasurements:
        showText("Text", QString());
        plTextFontAndSize->show();
        // Fills in the template just when the box is empty, so text typed by the user or loaded
        // from a row is kept.
        if (edLineText->text().isEmpty())
            edLineText->setText(measurementTemplate());
        break;
    default:
        break;
    }
}

void TfmLineConfiguration::setMemoTabShown(bool shown) {
    pcLineConfuguration->setTabVisible(pcLineConfuguration->indexOf(tsLineTextMemo), shown);
}

// kindChosen may alter the tool for its new kind; of its changes the width and text are copied
// back to the controls. The controls are updated before the redraw because DrawLineSample reads
// them again rather than taking this tool.
void TfmLineConfiguration::cbLinePathClick() {
    LineTool tool = currentTool();
    kindChosen(tool);
    edLineWidth->setText(QString::number(tool.width));
    edLineText->setText(tool.text);
    DrawLineSample();
}

// Together with btDecLineWidthClick this keeps the width within 0 to 10. A loaded width above
// that, say 15, is not cut down: "+" leaves it at 15 and "-" brings it to 14.
void TfmLineConfiguration::btIncLineWidthClick() {
    const int width = StrToIntDef(edLineWidth->text(), 0);
    if (width < 10)
        edLineWidth->setText(QString::number(width + 1));
    DrawLineSample();
}

void TfmLineConfiguration::btDecLineWidthClick() {
    const int width = StrToIntDef(edLineWidth->text(), 0);
    if (width > 0)
        edLineWidth->setText(QString::number(width - 1));
    DrawLineSample();
}

// Runs on key release, so setText from other code doesn't start the ID check. A used ID blocks
// both ways of creating the path, Apply here and the group command in the main window, until the
// text changes to an unused one.
void TfmLineConfiguration::edLineTextKeyUp() {
    if (cbLinePath->currentIndex() == lkCablePath) {
        const QString id = edLineText->text();
        // Cable path IDs are unique in the whole project, compared exactly.
        const bool used = fmMainForm->vtPlacedLines->locate("CablePathID", id);
        lbNoteForCablePath->setText("Path ID : " + id +
                                    (used ? " already used in project" : " is OK"));
        btApplyLineConfiguration->setEnabled(!used);
        fmMainForm->enableGroupCablePathCreation(!used);
    }
    DrawLineSample();
}

// One button with two jobs: for an image it picks the file, for a memo or label it opens the memo
// page. Other kinds return without effect.
void TfmLineConfiguration::btBrowseForImageClick() {
    const int kind = cbLinePath->currentIndex();
    if (kind == lkImage) {
        const QString file = Dialogs::openFile(
            QString(), QString(), "JPG/PNG/GIF/BMP/TIF files|*.jpg;*.png;*.gif;*.bmp;*.tif");
        if (!file.isEmpty()) {
            // A chosen path may be longer than a typed one; the row's field holds 100.
            edLineText->setMaxLength(std::max(50, int(file.size())));
            edLineText->setText(file);
            DrawLineSample();
        }
        return;
    }
    if (kind != lkRectangleMemo && kind != lkComponentLabel)
        return;
    setMemoTabShown(true);
    VirtualTable& t = *fmMainForm->vtPlacedLines;
    // The memo lives on the line's higher end.
    if (!t.isEmpty() && t.asInteger("LineTag") < t.asInteger("OtherEndTag"))
        t.locate("LineTag", t.asInteger("OtherEndTag"));
    pcLineConfuguration->setCurrentWidget(tsLineTextMemo);
    moLineMemo->setFocus();
}

// Writes nothing to the table. The text stays in moLineMemo, from where Apply takes it through
// currentTool. The configuration page is made current before the memo tab is hidden, so the tab
// control doesn't have to choose the next page itself.
void TfmLineConfiguration::btSaveMemoTextClick() {
    pcLineConfuguration->setCurrentWidget(tsLineConfiguration);
    setMemoTabShown(false);
    if (PlanPage* page = fmMainForm->ActivePlanPage())
        page->repaint();
    DrawLineSample();
}

void TfmLineConfiguration::btApplyLineConfigurationClick() {
    // Taken once at the start, so the refusal check, the write and the follow-up steps all work
    // from the same settings.
    const LineTool tool = currentTool();
    VirtualTable& details = *fmMainForm->vtPlanDetails;
    const double mtrs = details.isEmpty() ? 0.0 : details.asFloat("MeasurementMtrs");
    const bool selectionVisible = fmMainForm->groupSelectionShown();
    const int selectedRows = fmMainForm->groupSelectionCount();
    // Refusals are settled before any row is written. An empty details table counts as a distance
    // of 0.0, and both distance-related refusals go to the measurement routine instead of a
    // message.
    switch (applyRefusal(tool.kind, selectionVisible, selectedRows, mtrs)) {
    case ApplyRefusal::CablePathOutsideSelection:
    case ApplyRefusal::MeasurementWithoutDistance:
        fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(
            currentPlanNumber(*fmMainForm));
        return;
    case ApplyRefusal::LabelForSeveral:
        Dialogs::message(MsgKind::Warning, "Select one Component only for label");
        return;
    case ApplyRefusal::None:
        break;
    }
    // With the selection window up, Apply joins the selected components; without it the
    // highlighted line is the one changed.
    if (selectionVisible)
        fmMainForm->ConnectGroupSelectionWithLines();
    else
        applyToHighlightedLine(tool);
    // Comes after the rows are written, because the path lengths are to be worked out from the new
    // measurement.
    if (tool.kind == lkPlanMeasurements)
        fmMainForm->RecalculatePlanCablePathLengths();
    if (tool.kind == lkCablePath || tool.kind == lkComponentLabel)
        closeThroughHandler();
}

// Writes to the table's current row, so the caller must locate the end first. lineEndFields
// receives which end this is, because the two ends don't carry the same fields. labelBox is true
// for just one of the two calls, so the label's picture is set once per line.
void TfmLineConfiguration::writeLineEnd(const LineTool& tool, bool labelBox) {
    VirtualTable& t = *fmMainForm->vtPlacedLines;
    const bool lower = t.asInteger("LineTag") < t.asInteger("OtherEndTag");
    const LineEndFields f = lineEndFields(tool, lower);
    t.edit();
    t.setValue("LineWidth", f.width);
    t.setValue("LineColour", f.colour);
    t.setValue("LineStyle", f.style);
    t.setValue("TextFontName", f.fontName);
    t.setValue("TextFontSize", f.fontSize);
    t.setValue("LinePath", f.kind);
    t.setValue("Text", f.text);
    // The memo is optional: when lineEndFields gives none, the row's MemoText is left untouched.
    if (f.memo)
        t.setValue("MemoText", *f.memo);
    const QString link = t.asString("ComponentLink");
    if (labelBox && f.kind == lkComponentLabel && !link.isEmpty()) {
        PlanPage* page = fmMainForm->ActivePlanPage();
        if (page && page->hasItem(link)) {
            // A label with no lines has a box of no size.
            const QString memo = t.asString("MemoText");
            const QImage box =
                memoTextLines(memo).isEmpty()
                    ? QImage()
                    : componentLabelPicture(memo, f.fontName, f.fontSize, colourOfField(f.colour),
                                            f.width, f.style);
            page->setItemPicture(link, box);
            page->resizeItem(link, box.size());
        }
    }
    t.post();
}

// Works from the highlighted end, or from the table's current row when the tag is 0. It leaves the
// table on whichever row was located last.
void TfmLineConfiguration::applyToHighlightedLine(const LineTool& tool) {
    VirtualTable& t = *fmMainForm->vtPlacedLines;
    if (t.isEmpty())
        return;
    const int highlighted = fmMainForm->imLineEndsHighlighted->Tag;
    if (highlighted != 0)
        t.locate("LineTag", highlighted); // when no end has the tag, the caller's row is used
    // Tests the stored kind, not the tool's. For a label with tags 41 and 42, a highlighted 41
    // moves to 42, so the higher end is written first and with labelBox set.
    if (t.asInteger("LinePath") == lkComponentLabel &&
        t.asInteger("LineTag") < t.asInteger("OtherEndTag"))
        t.locate("LineTag", t.asInteger("OtherEndTag"));
    // Read before the writes, while the row is still the first end; the second locate needs it.
    const int otherEnd = t.asInteger("OtherEndTag");
    // A line already stored as a cable path is not rewritten here; the page is just repainted.
    if (t.asInteger("LinePath") != lkCablePath) {
        writeLineEnd(tool, true);
        if (t.locate("LineTag", otherEnd))
            writeLineEnd(tool, false);
    }
    if (PlanPage* page = fmMainForm->ActivePlanPage())
        page->repaint();
}

void TfmLineConfiguration::btGetLineDetailsClick() {
    VirtualTable& t = *fmMainForm->vtPlacedLines;
    if (!t.isEmpty()) {
        const int highlighted = fmMainForm->imLineEndsHighlighted->Tag;
        if (highlighted != 0)
            t.locate("LineTag", highlighted);
        // A measurement's template lives on its lower end.
        if (t.asInteger("LinePath") == lkPlanMeasurements &&
            t.asInteger("LineTag") > t.asInteger("OtherEndTag"))
            t.locate("LineTag", t.asInteger("OtherEndTag"));
        LoadLineDetails();
    }
    // Enabled before SetItemMode, which may disable it again for a label while a group selection
    // is shown. The sample comes last, because SetItemMode may still fill in the measurement text.
    btApplyLineConfiguration->setEnabled(true);
    SetItemMode();
    DrawLineSample();
}

// Fills the controls from the current row, which the caller has chosen. For a memo or label it may
// end on the line's other row, and the font is then read from there. An empty table leaves the
// controls as they are.
void TfmLineConfiguration::LoadLineDetails() {
    VirtualTable& t = *fmMainForm->vtPlacedLines;
    if (t.isEmpty())
        return;
    edLineWidth->setText(QString::number(t.asInteger("LineWidth")));
    cbLineColour->setSelected(colourOfField(t.asInteger("LineColour")));
    cbLineStyle->setCurrentIndex(t.asInteger("LineStyle"));
    const int kind = t.asInteger("LinePath");
    // Set before the text, so that the textChanged handler sees the new kind and gives an image
    // path its tooltip.
    cbLinePath->setCurrentIndex(kind);
    edLineText->setText(t.asString("Text"));
    if (kind == lkRectangleMemo || kind == lkComponentLabel) {
        // The memo lives on the line's higher end.
        if (t.asInteger("LineTag") < t.asInteger("OtherEndTag"))
            t.locate("LineTag", t.asInteger("OtherEndTag"));
        moLineMemo->setPlainText(memoTextLines(t.asString("MemoText")).join('\n'));
    }
    cbTextFontName->setCurrentIndex(cbTextFontName->findText(t.asString("TextFontName")));
    cbTextFontSize->setCurrentIndex(
        cbTextFontSize->findText(QString::number(t.asInteger("TextFontSize"))));
}

void TfmLineConfiguration::FormShow() {
    const int kind = cbLinePath->currentIndex();
    if (kind == lkCablePath || kind == lkPlanMeasurements) {
        fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(
            currentPlanNumber(*fmMainForm));
        // The width buttons allow 0, but a cable path or measurement is raised to 1 when the
        // window opens.
        if (edLineWidth->text() == "0")
            edLineWidth->setText("1");
    }
    // The selection window's marker rows enable Apply once that window keeps its rows.
    btApplyLineConfiguration->setEnabled(fmMainForm->btLineDraw->Tag != 0);
    pcLineConfuguration->setCurrentWidget(tsLineConfiguration);
    SetItemMode();
    ReadLineLibrary();
}

bool TfmLineConfiguration::event(QEvent* e) {
    // Going to another window of the program leaves the memo page; a message box of this window's
    // own (the library's delete question) does not.
    if (e->type() == QEvent::WindowDeactivate && isVisible() &&
        !QApplication::activeModalWidget()) {
        // The memo's text stays in its control, so leaving the page this way loses no typing. The
        // event still goes on to TForm.
        pcLineConfuguration->setCurrentWidget(tsLineConfiguration);
        setMemoTabShown(false);
    }
    return TForm::event(e);
}

bool TfmLineConfiguration::eventFilter(QObject* watched, QEvent* e) {
    // The filter watches without consuming: the event is passed on, so the box handles the key as
    // usual. Keys that change no text, such as arrows, also run the check and redraw.
    if (watched == edLineText && e->type() == QEvent::KeyRelease)
        edLineTextKeyUp();
    if (watched == tsLineLibrary && e->type() == QEvent::Resize)
        setLibraryListHeight();
    return TForm::eventFilter(watched, e);
}

void TfmLineConfiguration::FormClose(bool& canClose) {
    canClose = true;
    // The plan frame's follow-up: the frame and the legend are checked after the lines changed.
    fmMainForm->RunPlanFrameAction(FrameCheck);
}

// close() sends a close event, which the plain hide() in btCloseClick does not.
void TfmLineConfiguration::closeThroughHandler() {
    close();
}

void TfmLineConfiguration::btCloseClick() {
    hide();
    fmMainForm->SetLineDrawMode("OFF");
    // Lifts the block that edLineTextKeyUp may have set for a used path ID, which would otherwise
    // outlast this window.
    fmMainForm->enableGroupCablePathCreation(true);
}

void TfmLineConfiguration::btHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#line-drawing");
}
