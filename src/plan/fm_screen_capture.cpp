// The plan picture import editor: its controls, the two steps, the selection, the hand-over of
// the result and the erase tools. The picture work itself is in picture_editing.
#include "plan/fm_screen_capture.h"

#include "common/paths.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/fm_waitfor_pdf_extract.h"
#include "plan/krx_extract.h"
#include "plan/picture_editing.h"
#include "plan/plan_picture_sources.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/text_fit.h"
#include "services/fm_help.h"
#include "services/main_window_face.h"
#include "services/settings_face.h"
#include "services/work_folders.h"
#include "shell/main_form.h"

#include <QDir>
#include <QEvent>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTabBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

using namespace picture_editing;

TfmScreenCapture* fmScreenCapture = nullptr;

namespace {

// Pen colour of the selection rectangle, the open figure and the cross at its first corner. They
// are drawn into the working picture itself with the inverting pen, so drawing the same shape a
// second time takes it off again.
const QColor SelectionBlue(0, 0, 255);
// Colour of the closed figure. It is also the border at which the fill stops, so before a fill the
// outline is painted in exactly this colour.
const QColor FigureMagenta(255, 0, 255);

// The button joins the parent's layout, when there is one, at the moment it is made. The order of
// the calls is therefore the order of the buttons from top to bottom.
TButton* addButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = makeControl<TButton>(name, parent, caption);
    if (parent->layout())
        parent->layout()->addWidget(b);
    return b;
}

// A button whose caption wraps onto more lines within the narrow tool panel: the caption is
// shown by a word-wrapped label on the button (the button keeps it as its accessible name).
void wrapCaption(QPushButton* button) {
    // The label takes its text from the button, so it must be made before the button's own text is
    // emptied below.
    auto* label = makeControl<TLabel>(button->objectName() + "Caption", button, button->text());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // The label covers the button. Without this it would take the clicks meant for the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    // Read before the next line clears the text; afterwards there would be no caption left to
    // copy.
    button->setAccessibleName(button->text());
    button->setText(QString());
}

TMemo* addMemo(QWidget* parent, const char* name, const QStringList& lines) {
    auto* m = makeControl<TMemo>(name, parent);
    m->setReadOnly(true);
    // The guide's lines are short enough for the narrow panel only with little margin.
    m->document()->setDocumentMargin(2);
    m->setPlainText(lines.join('\n'));
    if (parent->layout())
        parent->layout()->addWidget(m);
    return m;
}

// A tool page of the narrow panel: its texts' lines stay whole only with slim margins.
void toolPageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
}

// Hidden labels serve the form as storage for numbers kept as text. The default "0" makes a label
// that was not yet filled read as zero.
TLabel* hiddenLabel(QWidget* parent, const char* name, const QString& caption = "0") {
    auto* l = makeControl<TLabel>(name, parent, caption);
    l->hide();
    return l;
}

// Reads a point from a pair of number labels. Text that is not a number counts as 0, as
// QString::toInt returns 0 for it.
QPoint labelsPoint(const TLabel* x, const TLabel* y) {
    return QPoint(x->text().toInt(), y->text().toInt());
}

// A number outside low..high gives the fallback, not the nearest limit, and so does text that is
// empty or not a number. With 100, 1000 and fallback 100, "250" gives 250, but "1200" gives 100.
int clampedNumber(const QString& text, int low, int high, int fallback) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return fallback;
    return value;
}

} // namespace

// buildControls has to run first: it creates the corner table and the two boxes that the rest of
// the constructor opens and fills.
TfmScreenCapture::TfmScreenCapture(QWidget* parent) : TForm(parent) {
    setObjectName("fmScreenCapture");
    // Docked over the plan area, the editor is opaque: no page below it shows through.
    setAutoFillBackground(true);
    buildControls();
    // FormCreate.
    vtPolygonToErase->open();
    edResolution->setText(krxResolution());
    edDegrees->setText("0");
}

// Builds the form in a fixed order. The guide panel comes first, with its zoom part and tool
// pages, because its width is measured from the finished contents; then come the picture area, the
// floating buttons and the hidden stores. The signals are connected last, when the controls they
// name exist, so nothing set while building runs a click or tab handler.
void TfmScreenCapture::buildControls() {
    makeControl<TPanel>(NAMED(plCaptureGuide), this);
    auto* guide = new QVBoxLayout(plCaptureGuide);
    guide->setContentsMargins(2, 2, 2, 2);

    buildZoomPanel(guide);
    buildSelectTools(guide);

    // Their captions are the widest of the page: a little less padding lets them fit.
    for (QPushButton* b : {static_cast<QPushButton*>(btREmoveLastCorner),
                           static_cast<QPushButton*>(btRemoveAllCorners)}) {
        QFont font = b->font();
        // One pixel smaller than the font really in use, but not below 8: 12 becomes 11, and 8
        // stays 8. QFontInfo is asked because QFont::pixelSize gives -1 for a font that was set in
        // points.
        font.setPixelSize(std::max(8, QFontInfo(font).pixelSize() - 1));
        b->setFont(font);
    }
    // These two are made after the loop above so that they keep the normal font size, and they
    // come last on the erase page. The page joins the tabs after them, before the tab bar is
    // measured.
    btCornersComplete = addButton(tsPolygonErase, "btCornersComplete", "Corners Complete");
    btCancelErase = addButton(tsPolygonErase, "btCancelErase", "Cancel Erase");
    pcSelectTools->addTab(tsPolygonErase, "Custom Erase");
    guide->addStretch();
    // Both tool tabs stand side by side in the panel, without scroll arrows.
    const int tabs = pcSelectTools->tabBar()->sizeHint().width();
    const QMargins margins = guide->contentsMargins();
    // The guide is as wide as its widest need: the width it already had, the panel's minimum, or
    // the tab bar with the margins and 4 spare pixels. With margins of 2 on both sides, tabs of
    // 150 pixels ask for 158.
    guideWidth_ = std::max({guideWidth_, plCaptureGuide->minimumSizeHint().width(),
                            tabs + margins.left() + margins.right() + 4});
    // The guide's texts keep their lines whole in the desktop's font: wrapped, the longest of
    // them would scroll on a laptop's screen.
    for (const TMemo* memo : plCaptureGuide->findChildren<TMemo*>())
        guideWidth_ =
            std::max(guideWidth_, wholeTextWidth(memo) + margins.left() + margins.right() + 4);

    makeControl<QWidget>(NAMED(plPictureArea), this);
    makeControl<TImage>(NAMED(imScreenCapture), plPictureArea);
    imScreenCapture->setAutoSize(true);
    makeControl<TScrollBox>(NAMED(sbFilePreView), plPictureArea);
    // Docked in the main window it has no title of its own to be read by.
    sbFilePreView->setAccessibleName("Picture Preview");
    // The zoom commands set the size of the preview picture themselves. A resizable scroll box
    // would stretch the picture back to its viewport.
    sbFilePreView->setWidgetResizable(false);
    // Made without a parent because setWidget below hands it to the scroll box, which owns it from
    // then on.
    makeControl<TImage>(NAMED(imFilePreView), nullptr);
    imFilePreView->setStretch(true);
    sbFilePreView->setWidget(imFilePreView);
    // Wheel events reach the viewport first, so they are caught there; see eventFilter.
    sbFilePreView->viewport()->installEventFilter(this);

    // Both buttons lie on the form, not in a layout, because imScreenCaptureMouseUp places them
    // beside the selection. They stay hidden until a selection has been dragged.
    for (TButton* b :
         {makeControl(NAMED(btExit), this, "Select"), makeControl(NAMED(btErase), this, "Erase")}) {
        b->resize(75, 25);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setStyleSheet("color: red");
        b->hide();
    }
    // Tag of btErase tells whether a selection outline is drawn in the working picture: 0 means
    // there is one that must be taken off before the corners change, 1 means there is none.
    btErase->Tag = 1;

    makeControl<TImage>(NAMED(imSelectedArea), this);
    imSelectedArea->hide();
    makeControl<TImage>(NAMED(imScreenCaptureOriginal), this);
    imScreenCaptureOriginal->hide();
    lbStartX = hiddenLabel(this, "lbStartX");
    lbStartY = hiddenLabel(this, "lbStartY");
    lbEndX = hiddenLabel(this, "lbEndX");
    lbEndY = hiddenLabel(this, "lbEndY");
    lbScreenCentreX = hiddenLabel(this, "lbScreenCentreX");
    lbScreenCentreY = hiddenLabel(this, "lbScreenCentreY");
    lbPlanViewWidth = hiddenLabel(this, "lbPlanViewWidth");
    lbPlanViewHeight = hiddenLabel(this, "lbPlanViewHeight");
    lbJPGOutputDirectory = hiddenLabel(this, "lbJPGOutputDirectory", "lbJPGOutputDirectory");

    // Holds the corners of the figure to erase, one row for a corner, in the order they were
    // clicked. The drawing methods read the figure from here, so rows may change only between
    // taking the old lines off and drawing the new ones.
    vtPolygonToErase = new VirtualTable("vtPolygonToErase", this);
    vtPolygonToErase->addField("Horiz", FieldType::Integer);
    vtPolygonToErase->addField("Vert", FieldType::Integer);

    connect(btZoomIn, &QPushButton::clicked, this, &TfmScreenCapture::btZoomInClick);
    connect(btZoomOut, &QPushButton::clicked, this, &TfmScreenCapture::btZoomOutClick);
    connect(btRotate90, &QPushButton::clicked, this, &TfmScreenCapture::btRotate90Click);
    connect(btRotate270, &QPushButton::clicked, this, &TfmScreenCapture::btRotate270Click);
    connect(btIncResolution, &QPushButton::clicked, this, &TfmScreenCapture::btIncResolutionClick);
    connect(btReExtractImage, &QPushButton::clicked, this,
            &TfmScreenCapture::btReExtractImageClick);
    connect(btDecResolution, &QPushButton::clicked, this, &TfmScreenCapture::btDecResolutionClick);
    // Sent when the user presses Enter or leaves the box, so a half-typed number such as "2" on
    // the way to "250" is not corrected too early.
    connect(edResolution, &QLineEdit::editingFinished, this, &TfmScreenCapture::edResolutionExit);
    connect(rgRotationDirection, &RadioGroup::Click, this,
            &TfmScreenCapture::rgRotationDirectionClick);
    // textEdited comes from typing alone, not from setText. The handlers that change these boxes
    // by code therefore disable "Use Whole Image" themselves.
    for (TEdit* box : {edResolution, edDegrees})
        connect(box, &QLineEdit::textEdited, this, [this] { btUseWholeImage->setEnabled(false); });
    connect(btImportHelp, &QPushButton::clicked, this, &TfmScreenCapture::btImportHelpClick);
    connect(btStartCapture, &QPushButton::clicked, this, &TfmScreenCapture::btStartCaptureClick);
    connect(btUseWholeImage, &QPushButton::clicked, this, &TfmScreenCapture::btUseWholeImageClick);
    connect(btCancel, &QPushButton::clicked, this, &TfmScreenCapture::btCancelClick);
    connect(btUndoErase, &QPushButton::clicked, this, &TfmScreenCapture::btUndoEraseClick);
    connect(btRestoreOriginalImage, &QPushButton::clicked, this,
            &TfmScreenCapture::btRestoreOriginalImageClick);
    connect(btExit, &QPushButton::clicked, this, &TfmScreenCapture::btExitClick);
    connect(btErase, &QPushButton::clicked, this, &TfmScreenCapture::btEraseClick);
    connect(btCustomEraseHelp, &QPushButton::clicked, this,
            &TfmScreenCapture::btCustomEraseHelpClick);
    connect(btREmoveLastCorner, &QPushButton::clicked, this,
            &TfmScreenCapture::btREmoveLastCornerClick);
    connect(btRemoveAllCorners, &QPushButton::clicked, this,
            &TfmScreenCapture::btRemoveAllCornersClick);
    connect(btCornersComplete, &QPushButton::clicked, this,
            &TfmScreenCapture::btCornersCompleteClick);
    connect(btCancelErase, &QPushButton::clicked, this, &TfmScreenCapture::btCancelEraseClick);
    // Connected after both pages were added, so that adding the first one, which makes it current,
    // does not run the handler.
    connect(pcSelectTools, &QTabWidget::currentChanged, this,
            &TfmScreenCapture::pcSelectToolsChange);
    connect(imFilePreView, &TImage::mousePressed, this,
            [this](TImage*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
                imFilePreViewMouseDown(pos);
            });
    connect(imScreenCapture, &TImage::mousePressed, this,
            [this](TImage*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
                imScreenCaptureMouseDown(pos);
            });
    connect(imScreenCapture, &TImage::mouseMoved, this,
            [this](TImage*, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
                imScreenCaptureMouseMove(pos);
            });
    connect(imScreenCapture, &TImage::mouseReleased, this,
            [this](TImage*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
                imScreenCaptureMouseUp(pos);
            });
    // The working picture shows a cross-hair while the pointer is over it.
    imScreenCapture->setCursor(Qt::CrossCursor);
}

// Step 1: zooming, turning and re-extracting the picture.
void TfmScreenCapture::buildZoomPanel(QVBoxLayout* guide) {
    makeControl<TPanel>(NAMED(plImageZoomControls), plCaptureGuide);
    new QVBoxLayout(plImageZoomControls);
    plImageZoomControls->layout()->setContentsMargins(0, 0, 0, 0);
    guide->addWidget(plImageZoomControls);
    moGraphicStep1 = addMemo(plImageZoomControls, "moGraphicStep1",
                             {"Step 1 ...", "", "Use the image", "scroll bars to",
                              "position the image,", "and zoom buttons ", "to size the image.", "",
                              "Click image to set", "screen centre."});
    btZoomIn = addButton(plImageZoomControls, "btZoomIn", "Zoom In");
    btZoomOut = addButton(plImageZoomControls, "btZoomOut", "Zoom Out");
    btRotate90 = addButton(plImageZoomControls, "btRotate90", "Rotate +90");
    btRotate270 = addButton(plImageZoomControls, "btRotate270", "Rotate -90");
    makeControl<TLabel>(NAMED(lbMessage), plImageZoomControls);
    plImageZoomControls->layout()->addWidget(lbMessage);
    lbMessage->hide();

    makeControl<TPanel>(NAMED(plReExtractImage), plImageZoomControls);
    new QVBoxLayout(plReExtractImage);
    plImageZoomControls->layout()->addWidget(plReExtractImage);
    plReExtractImage->layout()->addWidget(
        makeControl<TLabel>("lbReExtractImage", plReExtractImage, "Re-Extract Image"));
    plReExtractImage->layout()->addWidget(
        makeControl<TLabel>("lbResolution", plReExtractImage, "Resolution (100-1000)"));
    makeControl<TEdit>(NAMED(edResolution), plReExtractImage);
    // Lets digits in, but does not check the range; edResolutionExit does that when the box is
    // left.
    edResolution->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edResolution));
    plReExtractImage->layout()->addWidget(edResolution);
    plReExtractImage->layout()->addWidget(
        makeControl<TLabel>("lbRecommendedResolution", plReExtractImage, "Recommended 110+"));
    btIncResolution = addButton(plReExtractImage, "btIncResolution", "+");
    btDecResolution = addButton(plReExtractImage, "btDecResolution", "-");
    plReExtractImage->layout()->addWidget(
        makeControl<TLabel>("lbRotation", plReExtractImage, "Rotation (Degrees)"));
    makeControl<TEdit>(NAMED(edDegrees), plReExtractImage);
    // Digits alone are accepted, so no minus sign can be typed: the direction is chosen in the
    // radio group below.
    edDegrees->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edDegrees));
    plReExtractImage->layout()->addWidget(edDegrees);
    makeControl<RadioGroup>(NAMED(rgRotationDirection), plReExtractImage);
    rgRotationDirection->setTitle("Direction");
    rgRotationDirection->setItems({"Left", "Right"});
    // Starts at "Right", the second item. The Click signal is not yet connected here, so the
    // degrees box is not touched.
    rgRotationDirection->setItemIndex(1);
    plReExtractImage->layout()->addWidget(rgRotationDirection);
    btReExtractImage = addButton(plReExtractImage, "btReExtractImage", "Re-Extract");
    // The guide's width is fixed: a caption longer than the panel goes on to a second line.
    for (TLabel* label : plReExtractImage->findChildren<TLabel*>())
        label->setWordWrap(true);
    plReExtractImage->hide();
    btImportHelp = addButton(plImageZoomControls, "btImportHelp", "Help");

    btStartCapture =
        addButton(plCaptureGuide, "btStartCapture", "   Image size Ok      Go to next step");
    QFont bold = btStartCapture->font();
    bold.setBold(true);
    btStartCapture->setFont(bold);
    // The button's own text is empty after wrapCaption, so its natural height no longer follows
    // the caption. The minimum leaves room for the wrapped lines.
    btStartCapture->setMinimumHeight(40);
    wrapCaption(btStartCapture);
    btUseWholeImage = addButton(plCaptureGuide, "btUseWholeImage", "Use Whole Image");
    btCancel = addButton(plCaptureGuide, "btCancel", "Cancel");
    btUndoErase = addButton(plCaptureGuide, "btUndoErase", "Undo Last Erase");
    btRestoreOriginalImage =
        addButton(plCaptureGuide, "btRestoreOriginalImage", "Undo All Erasing");
}

// Step 2: the selecting and erasing tools.
void TfmScreenCapture::buildSelectTools(QVBoxLayout* guide) {
    makeControl<TPageControl>(NAMED(pcSelectTools), plCaptureGuide);
    // Both tool pages' tabs in the panel's width, without scroll arrows.
    pcSelectTools->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    // The stretch factor gives the tool pages the free height of the guide, which their long texts
    // need.
    guide->addWidget(pcSelectTools, 1);
    makeControl<TTabSheet>(NAMED(tsRectangleSelect), nullptr);
    toolPageLayout(tsRectangleSelect);
    addMemo(tsRectangleSelect, "moSelectStep2",
            {"Step 2 ...", "", "Select an area", "by dragging the", "mouse diagonally",
             "across the ", "required area.", "", "Click [Select] to ", "complete the ",
             "selection"});
    addMemo(tsRectangleSelect, "moSelectErase",
            {"Before clicking ", "[Select],", "selected areas", "can be erased", "by clicking ",
             "[Erase]", "", "The colour of the ", "erase will be the ", "colour at the first ",
             "click location."});
    pcSelectTools->addTab(tsRectangleSelect, "Select");
    makeControl<TTabSheet>(NAMED(tsPolygonErase), nullptr);
    toolPageLayout(tsPolygonErase);
    addMemo(tsPolygonErase, "moPolygonErase",
            {"Erase a Defined",
             "Figure",
             "",
             "Define the figure to",
             "erase by clicking the ",
             "positions of its ",
             "corners.",
             "Define as many ",
             "corners as needed.",
             "",
             "To Erase ... ",
             "1 ... Click the button",
             "[Corners Complete]",
             "2... Click on a point",
             "INSIDE the figure",
             "with the required ",
             "erase colour.",
             "OR",
             "Click on a point ",
             "OUTSIDE the figure ",
             "to erase everything",
             "but the figure."});
    // The erase page gets its remaining buttons, and is added to the tabs, in buildControls, after
    // the captions made here have been given their smaller font.
    btCustomEraseHelp = addButton(tsPolygonErase, "btCustomEraseHelp", "Help");
    btREmoveLastCorner = addButton(tsPolygonErase, "btREmoveLastCorner", "Remove last corner");
    btRemoveAllCorners = addButton(tsPolygonErase, "btRemoveAllCorners", "Remove all corners");
}

void TfmScreenCapture::FormResize() {
    layoutPictureArea();
}

// The guide keeps its fixed width at the left and the picture area takes the rest: with a guide of
// 160 in a form of 1000 the area starts at 160 and is 840 wide. A form narrower than the guide
// gives an area of width 0, not a negative one. The working picture sits at the area's top-left,
// so a point in it lies guideWidth_ further right on the form; the placing of the Select and Erase
// buttons counts on that.
void TfmScreenCapture::layoutPictureArea() {
    plCaptureGuide->setGeometry(0, 0, guideWidth_, height());
    plPictureArea->setGeometry(guideWidth_, 0, std::max(0, width() - guideWidth_), height());
    sbFilePreView->setGeometry(plPictureArea->rect());
    imScreenCapture->move(0, 0);
}

// ------------------------------------------------------------------------------- docking

void TfmScreenCapture::DockInto(QWidget* host) {
    // After docking, the areas are laid out at once and not left to a later resize, as ShowPreview
    // measures the scroll box's viewport to fit the picture.
    dockIntoPanel(host, this);
    layoutPictureArea();
}

// Takes the form out of its host and makes it a separate hidden window. From then on the host no
// longer owns it, so destroying the host does not destroy the editor. A form without a host is
// simply hidden.
void TfmScreenCapture::Undock() {
    if (QWidget* host = parentWidget()) {
        if (host->layout())
            host->layout()->removeWidget(this);
        hide();
        setParent(nullptr, Qt::Window);
    }
    hide();
}

// Starts step 1 with a picture: the preview is fitted to the viewport and scrolled to its
// top-left. The form should have its final size by then, because the fit is worked out once, from
// the viewport as it is now.
void TfmScreenCapture::ShowPreview(const QImage& picture) {
    // The working picture under the preview is empty until the first step is done.
    imScreenCapture->hide();
    sbFilePreView->show();
    // The preview and the working picture share the same parent and the same place, so the preview
    // has to be brought to the front.
    sbFilePreView->raise();
    imFilePreView->setStretch(true);
    imFilePreView->setPicture(picture);
    imFilePreView->resize(fitPreview(picture.size(), sbFilePreView->viewport()->size()));
    sbFilePreView->horizontalScrollBar()->setValue(0);
    sbFilePreView->verticalScrollBar()->setValue(0);
    // Tag 1 lets the mouse wheel scroll the preview; closeEditor sets it back to 0.
    sbFilePreView->Tag = 1;
}

// Clears what an earlier import left behind: the corners, the cancel mark, the undo files and the
// figure. "Use Whole Image" is enabled again here, after the zoom, turn and resolution commands of
// the last import may have disabled it.
void TfmScreenCapture::FormActivate() {
    setCorners(QPoint(0, 0), QPoint(0, 0));
    btCancel->Tag = 0;
    DeleteUnEraseImagesFiles();
    vtPolygonToErase->emptyTable();
    btUseWholeImage->setEnabled(true);
    if (fmWaitforPDFExtract)
        fmWaitforPDFExtract->hide();
}

// --------------------------------------------------------------------------------- step 1

void TfmScreenCapture::btZoomInClick() {
    // zoomPreview returns the new size and how far the scroll bars must move with it. It is given
    // the picture's present size and position, so it has to be called before anything is resized.
    const ZoomStep step =
        zoomPreview(imFilePreView->size(), imFilePreView->pos(), sbFilePreView->size(), true);
    // The size comes before the scroll bars. A bar cuts a value to its range, and that range grows
    // with the picture: with a maximum of 200, a wanted position of 350 would end at 200.
    imFilePreView->resize(step.size);
    QScrollBar* h = sbFilePreView->horizontalScrollBar();
    QScrollBar* v = sbFilePreView->verticalScrollBar();
    h->setValue(h->value() + step.scrollDelta.x());
    v->setValue(v->value() + step.scrollDelta.y());
    // "Use Whole Image" works from the source file and knows nothing of the zoom, so it is not
    // offered once the view was changed here.
    btUseWholeImage->setEnabled(false);
}

void TfmScreenCapture::btZoomOutClick() {
    const ZoomStep step =
        zoomPreview(imFilePreView->size(), imFilePreView->pos(), sbFilePreView->size(), false);
    // Zooming out stops before a side would fall below one pixel; the last usable size stays, and
    // "Use Whole Image" is not touched.
    if (step.size.width() < 1 || step.size.height() < 1)
        return;
    imFilePreView->resize(step.size);
    QScrollBar* h = sbFilePreView->horizontalScrollBar();
    QScrollBar* v = sbFilePreView->verticalScrollBar();
    h->setValue(h->value() + step.scrollDelta.x());
    v->setValue(v->value() + step.scrollDelta.y());
    btUseWholeImage->setEnabled(false);
}

void TfmScreenCapture::btRotate90Click() {
    ImageRotate(btRotate90);
    btUseWholeImage->setEnabled(false);
}

void TfmScreenCapture::btRotate270Click() {
    ImageRotate(btRotate270);
    btUseWholeImage->setEnabled(false);
}

// Turns the preview a quarter; the button given as Sender decides the direction, btRotate90 one
// way and any other sender the other way. The picture itself is turned, so the next step captures
// it as turned, while the source file is left as it was.
void TfmScreenCapture::ImageRotate(QObject* Sender) {
    if (!imFilePreView->hasPicture())
        return;
    fmMainForm->ShowWaitMessage("Rotating image ...", "Show");
    lbMessage->setText("Rotating Image ...");
    lbMessage->setStyleSheet("color: rgb(0, 128, 0)");
    lbMessage->show();
    // Paints the message now: the turning below keeps the program busy, and an ordinary update
    // would be painted only after it.
    plImageZoomControls->repaint();
    const QImage turned = rotateQuarter(imFilePreView->picture(), Sender == btRotate90);
    lbMessage->hide();
    imFilePreView->setPicture(turned);
    // Width and height change places, which keeps the zoom: a picture shown at 800 x 600 is shown
    // at 600 x 800 afterwards.
    imFilePreView->resize(imFilePreView->height(), imFilePreView->width());
    fmMainForm->ShowWaitMessage("", "");
}

// Scrolls so that the clicked point comes to the middle of the preview. The bars stop at their
// ends, so a point near the picture's edge comes only as close to the middle as the scroll range
// allows.
void TfmScreenCapture::imFilePreViewMouseDown(QPoint pos) {
    const QPoint delta = centreOnPoint(pos, imFilePreView->pos(), sbFilePreView->size());
    QScrollBar* h = sbFilePreView->horizontalScrollBar();
    QScrollBar* v = sbFilePreView->verticalScrollBar();
    h->setValue(h->value() + delta.x());
    v->setValue(v->value() + delta.y());
}

// Takes the wheel events of the preview's viewport. Returning true ends their handling there;
// otherwise the scroll box would scroll by itself as well, and one turn would move the picture
// twice.
bool TfmScreenCapture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sbFilePreView->viewport() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TfmScreenCapture::wheelEvent(QWheelEvent* event) {
    // No preview is being shown for an import, so there is nothing to scroll.
    if (sbFilePreView->Tag != 1)
        return;
    // The position is taken from the screen and mapped to the scroll box, so the check holds
    // whether the event came through the filter or straight to the form.
    const QPoint at = sbFilePreView->mapFromGlobal(event->globalPosition().toPoint());
    // The outermost pixels do not count as inside: for a box 400 wide, x must lie from 1 to 398.
    if (at.x() <= 0 || at.y() <= 0 || at.x() >= sbFilePreView->width() - 1 ||
        at.y() >= sbFilePreView->height() - 1)
        return;
    QScrollBar* v = sbFilePreView->verticalScrollBar();
    // One wheel event moves one single step, however large its turn. A positive angle, the wheel
    // turned away from the user, scrolls up.
    v->triggerAction(event->angleDelta().y() > 0 ? QAbstractSlider::SliderSingleStepSub
                                                 : QAbstractSlider::SliderSingleStepAdd);
}

void TfmScreenCapture::btIncResolutionClick() {
    edResolution->setText(increasedResolution(edResolution->text()));
    // setText sends no textEdited, so the button is disabled here and not by the connection made
    // for typing.
    btUseWholeImage->setEnabled(false);
}

void TfmScreenCapture::btDecResolutionClick() {
    edResolution->setText(decreasedResolution(edResolution->text()));
    btUseWholeImage->setEnabled(false);
}

// Puts the box back to a usable number when it is left. Empty text, "50" and "1200" all become
// 100; a number in range is only written anew, so "0250" becomes "250".
void TfmScreenCapture::edResolutionExit() {
    edResolution->setText(QString::number(clampedNumber(edResolution->text(), 100, 1000, 100)));
}

void TfmScreenCapture::rgRotationDirectionClick() {
    edDegrees->setText(degreesAfterDirectionChoice(edDegrees->text()));
    btUseWholeImage->setEnabled(false);
}

void TfmScreenCapture::btImportHelpClick() {
    fmHelp->OpenWebsiteWindow("insights/#new-plan");
}

// --------------------------------------------------------------------------------- step 2

void TfmScreenCapture::btStartCaptureClick() {
    // Goes from step 1 to step 2. The controls are exchanged first, then the visible part of the
    // preview becomes the working picture, and a copy of that is kept as the start for undoing.
    btStartCapture->hide();
    btUseWholeImage->show();
    // Changing the page here can run pcSelectToolsChange. It does nothing while the working
    // picture is empty, and closeEditor empties that picture at the end of an import.
    pcSelectTools->setCurrentWidget(tsRectangleSelect);
    pcSelectTools->show();
    btUndoErase->show();
    btRestoreOriginalImage->show();
    btUndoErase->setEnabled(false);
    btRestoreOriginalImage->setEnabled(false);
    plImageZoomControls->hide();
    vtPolygonToErase->emptyTable();
    // Reads the preview's size and scroll position, so it runs before the preview is hidden.
    CaptureSelectedArea();
    imScreenCapture->show();
    sbFilePreView->hide();
    // The untouched picture that "Undo All Erasing" and the undo of the first step go back to. It
    // is taken before any outline is drawn.
    imScreenCaptureOriginal->setPicture(imScreenCapture->picture());
    // Tag counts the erase steps now in the working picture, and is also the number of the last
    // step file.
    imScreenCaptureOriginal->Tag = 0;
    btUndoErase->setEnabled(false);
    btRestoreOriginalImage->setEnabled(false);
}

void TfmScreenCapture::CaptureSelectedArea() {
    // What the preview shows, taken from the picture itself: one working pixel per shown pixel.
    const QPoint scroll(sbFilePreView->horizontalScrollBar()->value(),
                        sbFilePreView->verticalScrollBar()->value());
    const QColor background = sbFilePreView->viewport()->palette().color(QPalette::Window);
    // The preview's zoomed size and scroll position decide what is cut out. With the bars at (300,
    // 200), the working picture begins at the point of the shown picture that lies 300 to the
    // right and 200 down.
    imScreenCapture->setPicture(capturePreviewArea(imFilePreView->picture(), imFilePreView->size(),
                                                   scroll, plPictureArea->size(), background));
    imScreenCapture->move(0, 0);
}

// The corner where the drag began. It may lie right of or below the end corner, so callers that
// need an upper-left corner have to sort the two.
QPoint TfmScreenCapture::startCorner() const {
    return labelsPoint(lbStartX, lbStartY);
}

QPoint TfmScreenCapture::endCorner() const {
    return labelsPoint(lbEndX, lbEndY);
}

// Stores both corners without drawing. An outline in the picture must be taken off before this
// call, since drawSelectionOutline finds it by the stored corners.
void TfmScreenCapture::setCorners(QPoint start, QPoint end) {
    lbStartX->setText(QString::number(start.x()));
    lbStartY->setText(QString::number(start.y()));
    lbEndX->setText(QString::number(end.x()));
    lbEndY->setText(QString::number(end.y()));
}

// Draws or takes off the selection rectangle: the pen inverts, so a second call with the same
// corners restores the pixels. A corner may therefore change only after one call has removed the
// old outline, and another call draws the new one. Since the outline is in the working picture
// itself, whatever is taken from the picture must leave it out.
void TfmScreenCapture::drawSelectionOutline() {
    drawRectangleOutline(workingPicture(), startCorner(), endCorner(),
                         {SelectionBlue, 1, Qt::DashDotDotLine, PenMode::Invert});
    imScreenCapture->pictureChanged();
}

// A press means different things on the two tool pages. On the erase page it adds a corner to the
// figure or, when the figure was completed, fills with the colour found under the pointer. On the
// select page it starts a new rectangle and picks up the erase colour.
void TfmScreenCapture::imScreenCaptureMouseDown(QPoint pos) {
    if (pcSelectTools->currentWidget() == tsPolygonErase) {
        const QImage& picture = imScreenCapture->picture();
        // The mask drops the alpha byte, so 0xFFFF8000 becomes 0xFF8000 and stays a positive
        // number in Tag. A press outside the picture keeps the colour picked before.
        const int colour =
            picture.rect().contains(pos) ? int(picture.pixel(pos) & 0xFFFFFF) : imSelectedArea->Tag;
        // Tag 0 means corners are still being collected; btCornersCompleteClick sets it to 1, and
        // then the next press fills.
        if (btCornersComplete->Tag == 0) {
            if (vtPolygonToErase->isEmpty())
                imSelectedArea->Tag = colour;
            // Drawn with the old corners, this takes the present path off. The new row is then
            // added and the path is drawn again through all corners.
            DrawPolygonThroughPoints();
            vtPolygonToErase->append();
            vtPolygonToErase->setValue("Horiz", pos.x());
            vtPolygonToErase->setValue("Vert", pos.y());
            vtPolygonToErase->post();
            // The cross is drawn once, for the first corner alone. Drawing it again at the second
            // would remove it.
            if (vtPolygonToErase->recordCount() == 1)
                DrawFirstPointMarker();
            DrawPolygonThroughPoints();
            btCornersComplete->setEnabled(vtPolygonToErase->recordCount() > 2);
            return;
        }
        // The figure is complete: fill inside or around it up to its outline.
        imSelectedArea->Tag = colour;
        // The outline was inverted until now, so its colours depended on the pixels below. The
        // copying pen makes it plain magenta, which the fill needs as an unbroken border.
        DrawPolygonOutline(FigureMagenta, false);
        fillToBorder(workingPicture(), pos, FigureMagenta.rgb(), QRgb(colour));
        // Paints the border in the fill colour too, so that no magenta line stays in the picture.
        // The corners are still needed for this, so the table is emptied after it.
        DrawPolygonOutline(QColor(QRgb(colour)), false);
        btCornersComplete->Tag = 0;
        vtPolygonToErase->emptyTable();
        btUndoErase->setEnabled(true);
        btRestoreOriginalImage->setEnabled(true);
        btRemoveAllCorners->setEnabled(false);
        btCornersComplete->setEnabled(false);
        btREmoveLastCorner->setEnabled(false);
        btCancelErase->setEnabled(false);
        eraseStepDone();
        return;
    }
    btExit->hide();
    btErase->hide();
    const QImage& picture = imScreenCapture->picture();
    // The colour at the first press becomes the colour that btEraseClick fills with. Outside the
    // picture the last colour is kept.
    if (picture.rect().contains(pos))
        imSelectedArea->Tag = int(picture.pixel(pos) & 0xFFFFFF);
    // Takes the previous outline off while the stored corners still describe it.
    if (btErase->Tag == 0)
        drawSelectionOutline();
    btErase->Tag = 0;
    setCorners(pos, pos);
    // Tag 1 marks a running drag; moves and releases without it are ignored.
    imScreenCapture->Tag = 1;
}

// The first drawing takes off the outline at the old end corner, the second draws it at the new
// one. The start corner stays as it was at the press.
void TfmScreenCapture::imScreenCaptureMouseMove(QPoint pos) {
    if (imScreenCapture->Tag != 1)
        return;
    drawSelectionOutline();
    lbEndX->setText(QString::number(pos.x()));
    lbEndY->setText(QString::number(pos.y()));
    drawSelectionOutline();
}

void TfmScreenCapture::imScreenCaptureMouseUp(QPoint pos) {
    if (imScreenCapture->Tag != 1)
        return;
    // The outline follows the pointer to where it was let go.
    drawSelectionOutline();
    lbEndX->setText(QString::number(pos.x()));
    lbEndY->setText(QString::number(pos.y()));
    drawSelectionOutline();
    imScreenCapture->Tag = 0;
    btExit->show();
    btErase->show();
    // Select goes below the selection and Erase above it, both ending at its right edge. The
    // buttons lie on the form, so the guide's width is added: with a guide of 160, corners at x
    // 100 and 400 and a button 75 wide, left is 160 + 400 - 75 = 485.
    const QPoint s = startCorner(), e = endCorner();
    const int left = guideWidth_ + std::max(s.x(), e.x()) - btExit->width();
    int selectTop = std::max(0, std::max(s.y(), e.y()));
    // The guide is as high as the form. Where the Select button would hang over the lower edge it
    // moves up by its own height, into the selection.
    if (selectTop + btExit->height() > plCaptureGuide->height())
        selectTop -= btExit->height();
    // Above the selection, but not above the form: a top edge at 300 puts a button of height 25 at
    // 275, a top edge at 10 puts it at 0.
    int eraseTop = std::max(0, std::min(s.y(), e.y()) - btErase->height());
    // For a flat selection the two would overlap, so they are moved apart. With edges at y 5 and
    // 8, Select starts at 8 and Erase at 0; Select then goes to 33 and Erase stays at 0.
    if (std::abs(selectTop - eraseTop) < btExit->height()) {
        selectTop += btExit->height();
        eraseTop = std::max(0, eraseTop - btErase->height());
    }
    btExit->move(left, selectTop);
    btErase->move(left, eraseTop);
    // The picture area is a sibling that fills this part of the form; the buttons must lie in
    // front of it to be seen.
    btExit->raise();
    btErase->raise();
}

// ------------------------------------------------------------------------ select, cancel, whole

void TfmScreenCapture::btExitClick() {
    // An outline drawn at the corners as dragged must stay removable when the answer is No.
    const QPoint draggedStart = startCorner(), draggedEnd = endCorner();
    // The clamped corners are used for the question and the picture, while the dragged ones are
    // kept for the way back.
    setCorners(clampCorner(draggedStart), clampCorner(draggedEnd));
    QString question;
    // btCancelClick comes here too, with Tag 1 and both corners at (0, 0). It then gets the cancel
    // question and ends in the branch for an empty selection.
    if (btCancel->Tag == 1) {
        question = "Ok to Cancel ?";
    } else {
        const QPoint s = startCorner(), e = endCorner();
        QString warning;
        // The sizes in the labels only lead to a warning: a larger selection is still accepted
        // when the answer is Yes.
        if (std::abs(e.x() - s.x()) > lbPlanViewWidth->text().toInt())
            warning += "WIDER than the Window viewing area\n\n";
        if (std::abs(e.y() - s.y()) > lbPlanViewHeight->text().toInt())
            warning += "HIGHER than Main Window viewing area\n\n";
        if (warning.size() > 2)
            warning = "Selected Area\n\n" + warning;
        question = warning + "Ok to use image as selected ?";
    }
    // Answered No, the corners go back to where the outline was really drawn; with the clamped
    // ones the next inverting draw would miss it.
    if (!AskYesNo(question)) {
        setCorners(draggedStart, draggedEnd);
        return;
    }

    const QPoint s = startCorner(), e = endCorner();
    // Corners that share an x or a y enclose nothing. After a Yes this closes the editor without
    // making a picture, which is also how cancelling ends.
    const bool empty = s.x() == e.x() || s.y() == e.y();
    // The part within the outline. The outline's own pixels are in the working picture and must
    // not get into the plan picture.
    const QRect area = innerSelection(s, e);
    // Corners one or two pixels apart leave nothing inside the outline.
    if (!empty && (area.width() <= 0 || area.height() <= 0)) {
        setCorners(draggedStart, draggedEnd);
        ShowMessage("The selected area is too small to make a plan picture.\n\n"
                    "Please select a larger area.");
        return;
    }
    btExit->hide();
    btErase->hide();
    btErase->Tag = 1;
    imScreenCapture->update();
    if (empty) {
        closeEditor(true);
        return;
    }
    // Stored as top-left and bottom-right whatever the direction of the drag: (400, 300) to (100,
    // 50) becomes (100, 50) to (400, 300). The area was already worked out from the corners as
    // dragged.
    setCorners(QPoint(std::min(s.x(), e.x()), std::min(s.y(), e.y())),
               QPoint(std::max(s.x(), e.x()), std::max(s.y(), e.y())));
    imSelectedArea->setPicture(copyArea(imScreenCapture->picture(), area));

    const QString name =
        firstFreePlanPictureName(planImageFolder(), fmMainForm->edProjectName->text());
    QString error;
    // The file has to exist before its name is handed to the main form. When it cannot be written,
    // nothing is handed over and the editor stays open.
    if (!saveJpeg(imSelectedArea->picture(), name, 90, &error)) {
        Dialogs::message(MsgKind::Error,
                         "Unable to save the plan picture " + nativePath(name) + "\n\n" + error);
        return;
    }
    const bool replace = replacePlanImageMode();
    // The size passed on is that of the area inside the outline, which is the size of the saved
    // picture, and not the distance between the corners.
    fmMainForm->HandOverPlanPicture(replace ? PlanPictureHandOver::ReplacePicture
                                            : PlanPictureHandOver::NewPlan,
                                    name, area.size());
    closeEditor(true);
}

// Cancelling uses the Select command with an empty selection: both corners are set to (0, 0) and
// Tag 1 changes the question. The real corners are kept first, so that a No can bring them back.
void TfmScreenCapture::btCancelClick() {
    const QPoint s = startCorner(), e = endCorner();
    setCorners(QPoint(0, 0), QPoint(0, 0));
    btCancel->Tag = 1;
    btExitClick();
    // Answered No: the editor stays as it was, selection included, and a later Select asks
    // about the selection again rather than about cancelling.
    if (btCancel->Tag == 1 && isVisible()) {
        // Reached only after a No. After a Yes the editor is hidden and Tag stays 1 until
        // FormActivate clears it for the next import.
        btCancel->Tag = 0;
        setCorners(s, e);
    }
}

// Makes the plan picture from the source file itself, not from the preview, so nothing done to the
// view takes part. It can be used in both steps, and it closes the editor even when the file could
// not be made.
void TfmScreenCapture::btUseWholeImageClick() {
    if (!AskYesNo("Ok to use whole image ?"))
        return;
    fmMainForm->ShowWaitMessage("Preparing Image ...", "Show");
    btUseWholeImage->Tag = 1;
    // closeEditor passes this label's text to removeProgramWorkFolder, so it is filled before the
    // editor closes.
    lbJPGOutputDirectory->setText(fmMainForm->KRXOutputDirectory);
    lbMessage->hide();
    const QString name =
        firstFreePlanPictureName(planImageFolder(), fmMainForm->edProjectName->text());
    // A JPEG source is copied byte for byte; any other format is converted, so the ".jpg" file
    // always holds a JPEG picture.
    int errorCode = 0;
    QString error;
    // Qt finds the format from the file's contents, not from its ending: a PNG picture named
    // ".jpg" is converted, and a JPEG with another ending is copied.
    const QString format = QImageReader::imageFormat(nativePath(SourceFileName));
    if (format == "jpeg") {
        // Copying keeps the picture as it is; loading and saving a JPEG again would lose some
        // quality.
        if (!copyFile(SourceFileName, name, true, &error))
            errorCode = QFileDevice::CopyError;
    } else {
        const QImage picture = loadPicture(SourceFileName, &error);
        if (picture.isNull())
            errorCode = QFileDevice::ReadError;
        else if (!saveJpeg(picture, name, 90, &error))
            errorCode = QFileDevice::WriteError;
    }
    if (errorCode != 0) {
        fmMainForm->ShowWaitMessage("", "");
        Dialogs::message(MsgKind::Error,
                         "Unable to create a Plan Image using the whole image\nError Code = " +
                             QString::number(errorCode) +
                             "\nPlease try selecting the area required from the initial image" +
                             (error.isEmpty() ? QString() : "\n\n" + error));
        btUseWholeImage->Tag = 0;
    } else {
        // Turning the preview disables this command, so the width and height passed on are not
        // those of a turned picture.
        fmMainForm->HandOverPlanPicture(PlanPictureHandOver::NewPlan, name,
                                        imFilePreView->picture().size());
    }
    fmMainForm->ShowWaitMessage("", "");
    // The details window is brought to the front only when a picture was made.
    closeEditor(errorCode == 0);
}

// The common end of selecting, cancelling and using the whole image. The form leaves its host
// before the main form's panel is hidden, and the work files go before the pictures are emptied.
// With frontDetails the details window, if it is open, comes back to the front.
void TfmScreenCapture::closeEditor(bool frontDetails) {
    Undock();
    ResetMainformAfterPlanImageImport();
    DeleteUnEraseImagesFiles();
    removeProgramWorkFolder(lbJPGOutputDirectory->text(), fmMainForm->KRXOutputDirectory);
    sbFilePreView->Tag = 0;
    // An empty working picture also makes pcSelectToolsChange do nothing until the next capture.
    imScreenCapture->clearPicture();
    imScreenCaptureOriginal->clearPicture();
    if (frontDetails && fmPlanTabDetails && fmPlanTabDetails->isVisible()) {
        fmPlanTabDetails->raise();
        fmPlanTabDetails->activateWindow();
    }
}

void TfmScreenCapture::ResetMainformAfterPlanImageImport() {
    fmMainForm->ShowPaletteAndToolbarAfterPictureImport();
    fmMainForm->plScreenInsert->hide();
    fmMainForm->plScreenInsert->lower();
    fmMainForm->unsetCursor();
}

// --------------------------------------------------------------------------------- erasing

void TfmScreenCapture::btEraseClick() {
    // The fill below covers the selected rectangle, so afterwards there is no outline to take off.
    // Inverting it again would draw a new one.
    btErase->Tag = 1;
    btUndoErase->setEnabled(true);
    btRestoreOriginalImage->setEnabled(true);
    // Uses the colour found where the drag began, and the corners as they were dragged.
    fillRectangle(workingPicture(), startCorner(), endCorner(), QRgb(imSelectedArea->Tag));
    eraseStepDone();
    btExit->hide();
    btErase->hide();
}

// Ends an erase of either kind: shows the changed picture, counts the step and saves the result
// under the step's number. The first erase gives step 1 and the file UnErase1.bmp. The file holds
// the picture after the step, so undoing step 3 reads file 2. An erase after an undo uses the
// freed number again.
void TfmScreenCapture::eraseStepDone() {
    imScreenCapture->pictureChanged();
    ++imScreenCaptureOriginal->Tag;
    QString error;
    makeProgramWorkFolder(WorkFolder(), WorkFolder());
    if (!saveBitmap(imScreenCapture->picture(), UnEraseFileName(imScreenCaptureOriginal->Tag),
                    &error)) {
        // Without its file the step cannot be undone one by one; Undo All still can.
        --imScreenCaptureOriginal->Tag;
        Dialogs::message(MsgKind::Error,
                         "The erase step could not be saved for undoing.\n\n" + error);
    }
}

// The corners in the order they were clicked, which is the order in which the figure's lines join
// them. An empty table gives an empty polygon.
QPolygon TfmScreenCapture::figureCorners() const {
    QPolygon corners;
    const VirtualTable& t = *vtPolygonToErase;
    const TableField horizontal(t, "Horiz"), vertical(t, "Vert");
    for (int i = 0; i < t.recordCount(); ++i)
        corners << QPoint(horizontal.intAt(t, i), vertical.intAt(t, i));
    return corners;
}

// Puts the cross on the first corner, or takes it off when it is already there, as the pen
// inverts. Callers have to keep track of which of the two they are doing.
void TfmScreenCapture::DrawFirstPointMarker() {
    const QPolygon corners = figureCorners();
    if (corners.isEmpty())
        return;
    drawCross(workingPicture(), corners.first(),
              {SelectionBlue, 2, Qt::SolidLine, PenMode::Invert});
    imScreenCapture->pictureChanged();
}

// Draws the open path through the corners or, called again with the same corners, takes it off. A
// single corner has no line, so the cross alone marks it. The buttons follow the count: one corner
// allows removing the last, two allow removing all, three allow completing. With no corners the
// buttons are left as they are.
void TfmScreenCapture::DrawPolygonThroughPoints() {
    const QPolygon corners = figureCorners();
    if (corners.size() > 1) {
        drawPath(workingPicture(), corners, false,
                 {SelectionBlue, 1, Qt::DashDotDotLine, PenMode::Invert});
        imScreenCapture->pictureChanged();
    }
    if (!corners.isEmpty()) {
        btREmoveLastCorner->setEnabled(true);
        btRemoveAllCorners->setEnabled(corners.size() > 1);
        btCornersComplete->setEnabled(corners.size() > 2);
    }
}

// Draws the closed figure, with a line from the last corner back to the first. Inverting makes an
// outline that a second call removes; without it the colour is painted over the pixels for good,
// as a fill needs.
void TfmScreenCapture::DrawPolygonOutline(QColor Colour, bool Inverting) {
    drawPath(workingPicture(), figureCorners(), true,
             {Colour, 1, Qt::SolidLine, Inverting ? PenMode::Invert : PenMode::Copy});
    imScreenCapture->pictureChanged();
}

// The path is taken off while the last corner is still in the table, then the row is deleted and
// the shorter path is drawn. The cross belongs to the first corner, so it goes only when that is
// the one removed.
void TfmScreenCapture::btREmoveLastCornerClick() {
    if (vtPolygonToErase->isEmpty())
        return;
    DrawPolygonThroughPoints();
    if (vtPolygonToErase->recordCount() == 1) {
        DrawFirstPointMarker();
        btREmoveLastCorner->setEnabled(false);
    }
    vtPolygonToErase->last();
    vtPolygonToErase->deleteRecord();
    DrawPolygonThroughPoints();
    const int left = vtPolygonToErase->recordCount();
    // Set here again because drawing with no corners left does not change the buttons. Going from
    // three corners to two disables "Corners Complete".
    btRemoveAllCorners->setEnabled(left > 1);
    btCornersComplete->setEnabled(left > 2);
}

// Drops the figure and takes its lines off, as they are drawn at the moment: the closed outline
// once the corners were completed, otherwise the open path and the cross. The table is emptied
// after that, since the lines are found from it. The undo commands and the change to the select
// page call this too.
void TfmScreenCapture::btRemoveAllCornersClick() {
    if (btCornersComplete->Tag == 1) {
        // The closed outline is what is drawn now; the fill is no longer armed.
        DrawPolygonOutline(FigureMagenta, true);
        btCornersComplete->Tag = 0;
        btCancelErase->setEnabled(false);
    } else if (!vtPolygonToErase->isEmpty()) {
        DrawPolygonThroughPoints();
        DrawFirstPointMarker();
    }
    vtPolygonToErase->emptyTable();
    btREmoveLastCorner->setEnabled(false);
    btRemoveAllCorners->setEnabled(false);
    btCornersComplete->setEnabled(false);
}

void TfmScreenCapture::btCornersCompleteClick() {
    if (vtPolygonToErase->recordCount() < 3)
        return;
    // The open path and the cross are taken off and the closed outline takes their place. The
    // three inverting calls must match those in btCancelEraseClick, which undoes them in reverse
    // order.
    DrawPolygonThroughPoints();
    DrawFirstPointMarker();
    DrawPolygonOutline(FigureMagenta, true);
    // From now on a click on the picture fills instead of adding a corner.
    btCornersComplete->Tag = 1;
    btCancelErase->setEnabled(true);
    btRemoveAllCorners->setEnabled(false);
    btCornersComplete->setEnabled(false);
    btREmoveLastCorner->setEnabled(false);
}

void TfmScreenCapture::btCancelEraseClick() {
    if (btCornersComplete->Tag != 1)
        return;
    DrawPolygonOutline(FigureMagenta, true);
    DrawFirstPointMarker();
    DrawPolygonThroughPoints();
    btCornersComplete->Tag = 0;
    btCancelErase->setEnabled(false);
    // The figure was completed with at least three corners, so all three buttons can be enabled
    // without counting.
    btRemoveAllCorners->setEnabled(true);
    btCornersComplete->setEnabled(true);
    btREmoveLastCorner->setEnabled(true);
}

void TfmScreenCapture::pcSelectToolsChange() {
    // Before the first capture and after closing there is no picture, and so no outline or figure
    // to take off.
    if (!imScreenCapture->hasPicture())
        return;
    if (pcSelectTools->currentWidget() == tsRectangleSelect) {
        // Leaving the erase page gives up an unfinished or waiting figure, so that its lines do
        // not stay in the picture.
        btRemoveAllCornersClick();
        btErase->Tag = 1;
        return;
    }
    btExit->hide();
    btErase->hide();
    btRemoveAllCorners->setEnabled(false);
    btCornersComplete->setEnabled(false);
    btREmoveLastCorner->setEnabled(false);
    btCancelErase->setEnabled(false);
    // Leaving the select page with an outline still drawn: it is taken off, and Tag then says so.
    // Drawing it without this check would add an outline where none was.
    if (btErase->Tag == 0) {
        drawSelectionOutline();
        btErase->Tag = 1;
    }
}

// Goes back one erase step by replacing the whole working picture. A figure being defined is
// dropped first.
void TfmScreenCapture::btUndoEraseClick() {
    btRemoveAllCornersClick();
    btExit->hide();
    btErase->hide();
    btErase->Tag = 1;
    // Before the first step there is only the captured picture, which is kept in memory, so no
    // file is read and both undo buttons go off.
    if (imScreenCaptureOriginal->Tag <= 1) {
        imScreenCapture->setPicture(imScreenCaptureOriginal->picture());
        imScreenCaptureOriginal->Tag = 0;
        btUndoErase->setEnabled(false);
        btRestoreOriginalImage->setEnabled(false);
        return;
    }
    --imScreenCaptureOriginal->Tag;
    QString error;
    // The count was lowered just before, so this reads the state after the step before the last:
    // with three steps done, it loads UnErase2.bmp.
    const QImage step = loadPicture(UnEraseFileName(imScreenCaptureOriginal->Tag), &error);
    if (step.isNull()) {
        Dialogs::message(MsgKind::Error, "The earlier erase step could not be read.\n\n" + error);
        return;
    }
    // Brings the loaded bitmap to 32 bits a pixel without alpha, whatever format the file was read
    // in.
    imScreenCapture->setPicture(step.convertToFormat(QImage::Format_RGB32));
}

// Returns to the picture as it was captured, without reading a step file, so it also works when a
// step could not be saved.
void TfmScreenCapture::btRestoreOriginalImageClick() {
    btRemoveAllCornersClick();
    btExit->hide();
    btErase->hide();
    btErase->Tag = 1;
    imScreenCapture->setPicture(imScreenCaptureOriginal->picture());
    imScreenCaptureOriginal->Tag = 0;
    btUndoErase->setEnabled(false);
    btRestoreOriginalImage->setEnabled(false);
    // With the count at 0 the step files are of no more use, and the next erase starts again at
    // UnErase1.bmp.
    DeleteUnEraseImagesFiles();
}

void TfmScreenCapture::btCustomEraseHelpClick() {
    fmHelp->OpenWebsiteWindow("insights/#new-plan-custom-erase");
}

// The folder name ends in the contact person's name for a group user, so that step files with the
// same numbers are kept apart. The settings are asked for that name only when they are available;
// otherwise the plain folder is used.
QString TfmScreenCapture::WorkFolder() const {
    QString folder = "PlanPictureWork";
    if (groupUser() && settingsAvailable())
        folder += " " + TfmMainForm::OkFileName(contactPerson());
    // The ending backslash is needed because UnEraseFileName puts the file name straight after it:
    // step 2 becomes PlanPictureWork\UnErase2.bmp.
    return folder + "\\";
}

QString TfmScreenCapture::UnEraseFileName(int n) const {
    return WorkFolder() + "UnErase" + QString::number(n) + ".bmp";
}

void TfmScreenCapture::DeleteUnEraseImagesFiles() {
    const QString folder = WorkFolder();
    // Through a link the files would be another folder's: only the link goes.
    if (!isProgramWorkFolder(folder, folder)) {
        removeProgramWorkFolder(folder, folder);
        return;
    }
    // Goes by the files found, not by the step count, because an undo lowers the count and leaves
    // the later file in place. Steps are numbered from 1 without gaps, so the first missing number
    // ends the search.
    for (int n = 1; fileExists(UnEraseFileName(n)); ++n)
        deleteFile(UnEraseFileName(n));
    removeProgramWorkFolder(folder, folder);
}
