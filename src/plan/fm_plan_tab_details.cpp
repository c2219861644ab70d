// The plan details window: its controls, showing it for the active plan (the picture loaded bare
// at its zoom), moving and zooming the picture, the change letters, the tab order buttons, and
// hiding it without a save (the stored picture drawn again).
#include "plan/fm_plan_tab_details.h"

#include "common/number_text.h"
#include "common/text_fields.h"
#include "plan/plan_commands.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "plan/plan_picture_file.h"
#include "plan/plan_pictures.h"
#include "plan/plan_relocation.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_pass_scope.h"
#include "platform/widgets/make_control.h"
#include "services/fm_help.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfmPlanTabDetails* fmPlanTabDetails = nullptr;

namespace {

// Makes a framed panel with its title above an empty grid and hands the grid back through body.
// The callers cast body to QGridLayout without a check, so the inner layout must stay a grid. The
// outer layout belongs to the panel and takes over the inner one, so nothing here has to be
// deleted by the caller.
TPanel* titledPanel(QWidget* parent, const char* name, const QString& title, QLayout*& body) {
    auto* panel = makeControl<TPanel>(name, parent);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(4, 2, 4, 4);
    outer->setSpacing(2);
    outer->addWidget(new TLabel(title, panel));
    auto* inner = new QGridLayout;
    inner->setSpacing(2);
    outer->addLayout(inner);
    body = inner;
    return panel;
}

} // namespace

TfmPlanTabDetails::TfmPlanTabDetails(QWidget* parent) : TForm(parent) {
    setObjectName("fmPlanTabDetails");
    setCaption("Plan Details");
    // A tool window without minimise, maximise or close boxes: it closes by its own buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    // The two calls after this one use the controls it makes, so it has to come first. Clearing
    // the zoom box does not count as a change, because its handler listens for typing and not for
    // text set by code.
    buildControls();
    edZoomPercentage->clear();
    drawFrameSample();
}

// The controls are made first and connected last. This order matters beyond the pointers: adding
// the first item to cbLegendColumns moves its index from -1 to 0, which would run
// cbLegendColumnsChange during construction if it were already connected.
void TfmPlanTabDetails::buildControls() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);

    // Plan name and the tab order.
    QLayout* body = nullptr;
    auto* plName = titledPanel(this, "plTabName", "Plan Name", body);
    makeControl<TEdit>(NAMED(edTabName), plName);
    // The limit holds for setText() as well as for typing, so a longer caption is cut to 30
    // characters when FormShow fills the box.
    edTabName->setMaxLength(30);
    static_cast<QGridLayout*>(body)->addWidget(edTabName, 0, 0);
    grid->addWidget(plName, 0, 0, 1, 2);

    auto* plOrder = titledPanel(this, "plTabPosition", "Change Plan Position", body);
    makeControl<TButton>(NAMED(btMoveLeft), plOrder, "<");
    makeControl<TButton>(NAMED(btMoveRight), plOrder, ">");
    static_cast<QGridLayout*>(body)->addWidget(btMoveLeft, 0, 0);
    static_cast<QGridLayout*>(body)->addWidget(btMoveRight, 0, 1);
    grid->addWidget(plOrder, 0, 2);

    buildMoveControls(grid);
    buildZoomControls(grid);
    // The frame sample and the help on frames.
    auto* frame = new QWidget(this);
    // The size leaves room for the sample that drawFrameSample draws: its lines end at x = 60 + 25
    // = 85 and y = 40 + 25 = 65, inside 90 by 70. Moving a corner image means checking these sums
    // again.
    frame->setFixedSize(90, 70);
    makeControl<TImage>(NAMED(imFrameLines), frame);
    makeControl<TImage>(NAMED(imTopLeft), frame);
    makeControl<TImage>(NAMED(imBottomRight), frame);
    imTopLeft->setAutoSize(true);
    imBottomRight->setAutoSize(true);
    imTopLeft->move(4, 4);
    imBottomRight->move(60, 40);
    grid->addWidget(frame, 0, 3, 2, 1);
    makeControl<TButton>(NAMED(btSetFrameHelp), this, "Plan Frame Help");
    grid->addWidget(btSetFrameHelp, 2, 3);

    auto* buttons = new QHBoxLayout;
    makeControl<TButton>(NAMED(btEditPlanImage), this, "Edit Plan Image");
    makeControl<TButton>(NAMED(btReplacePlanImage), this, "Replace Plan Image");
    makeControl<TButton>(NAMED(btSave), this, "Save and Close");
    makeControl<TButton>(NAMED(btCancel), this, "Cancel Changes");
    makeControl<TButton>(NAMED(btHelp), this, "Help");
    makeControl<TLabel>(NAMED(lbSaving), this, "Saving Plan Details");
    lbSaving->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{btEditPlanImage, btReplacePlanImage, btSave,
                                                      btCancel, lbSaving, btHelp})
        buttons->addWidget(w);
    grid->addLayout(buttons, 4, 0, 1, 4);

    // These three labels stay hidden and hold state as text: the letters of the changes made so
    // far, the number of the plan shown, and its name when the window came up. FormShow refills
    // them for the next plan.
    makeControl<TLabel>(NAMED(lbChanges), this);
    lbChanges->hide();
    makeControl<TLabel>(NAMED(lbUniqueReference), this);
    lbUniqueReference->hide();
    makeControl<TLabel>(NAMED(lbOriginalTabName), this);
    lbOriginalTabName->hide();
    resize(751, 241);

    connectControls();
}

void TfmPlanTabDetails::buildMoveControls(QGridLayout* grid) {
    QLayout* body = nullptr;
    // The twelve move buttons around a cross of labels, and the three absolute moves.
    plPlanMoveControls = titledPanel(this, "plPlanMoveControls", "Move Image", body);
    auto* moves = static_cast<QGridLayout*>(body);
    // The first field is a reference to the class's own pointer, so makeControl fills the member
    // itself through the table. The distance comes from dx and dy, not from the caption, so the
    // two must be kept in step by hand. Y grows downwards, which is why the up buttons have a
    // negative dy.
    const struct {
        TSpeedButton*& button;
        const char* name;
        const char* caption;
        const char* direction; // what a screen reader says with the caption
        int row, column, dx, dy;
    } moveButtons[] = {
        {sbUp100, "sbUp100", "100", "up", 0, 3, 0, -100},
        {sbUp10, "sbUp10", "10", "up", 1, 3, 0, -10},
        {sbUp1, "sbUp1", "1", "up", 2, 3, 0, -1},
        {sbDown1, "sbDown1", "1", "down", 4, 3, 0, 1},
        {sbDown10, "sbDown10", "10", "down", 5, 3, 0, 10},
        {sbDown100, "sbDown100", "100", "down", 6, 3, 0, 100},
        {sbLeft100, "sbLeft100", "100", "left", 3, 0, -100, 0},
        {sbLeft10, "sbLeft10", "10", "left", 3, 1, -10, 0},
        {sbLeft1, "sbLeft1", "1", "left", 3, 2, -1, 0},
        {sbRight1, "sbRight1", "1", "right", 3, 4, 1, 0},
        {sbRight10, "sbRight10", "10", "right", 3, 5, 10, 0},
        {sbRight100, "sbRight100", "100", "right", 3, 6, 100, 0},
    };
    for (const auto& m : moveButtons) {
        makeControl(m.button, m.name, plPlanMoveControls, m.caption);
        m.button->setAccessibleName(QStringLiteral("Move %1 %2").arg(m.direction, m.caption));
        moves->addWidget(m.button, m.row, m.column);
        // The lambda copies dx and dy, because the table is a local array that is gone by the time
        // a button is clicked.
        connect(m.button, &QToolButton::clicked, this,
                [this, dx = m.dx, dy = m.dy] { MovePlanImage("Relative", dx, dy); });
    }
    moves->addWidget(new TLabel("Move Up", plPlanMoveControls), 0, 4, 1, 3);
    moves->addWidget(new TLabel("Move Down", plPlanMoveControls), 6, 4, 1, 3);
    moves->addWidget(new TLabel("Move Left", plPlanMoveControls), 2, 0, 1, 3);
    moves->addWidget(new TLabel("Move Right", plPlanMoveControls), 4, 4, 1, 3);
    makeControl<TButton>(NAMED(btTopLeft), plPlanMoveControls, "Top Left");
    makeControl<TButton>(NAMED(btLastSavedPosition), plPlanMoveControls, "Last Save");
    makeControl<TButton>(NAMED(btCentreImage), plPlanMoveControls, "Centre");
    moves->addWidget(btTopLeft, 0, 7);
    moves->addWidget(btLastSavedPosition, 1, 7);
    moves->addWidget(btCentreImage, 2, 7);
    grid->addWidget(plPlanMoveControls, 1, 0, 3, 1);
}

// Besides the zoom panel this fills the middle of the grid: the marker distance, the legend
// columns and the relocation check box.
void TfmPlanTabDetails::buildZoomControls(QGridLayout* grid) {
    QLayout* body = nullptr;
    // Zoom.
    plZoomControls = titledPanel(this, "plZoomControls", "Zoom Image", body);
    auto* zoom = static_cast<QGridLayout*>(body);
    makeControl<TButton>(NAMED(btZoomImageIn), plZoomControls, "+");
    makeControl<TButton>(NAMED(btZoomImageOut), plZoomControls, "-");
    makeControl<TEdit>(NAMED(edZoomPercentage), plZoomControls);
    edZoomPercentage->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edZoomPercentage));
    edZoomPercentage->setMaxLength(5);
    // Its label "%" stands after it: the box is named by its panel and that label together.
    edZoomPercentage->setAccessibleName("Zoom Image %");
    makeControl<TButton>(NAMED(btApplyZoom), plZoomControls, "Apply");
    makeControl<TButton>(NAMED(btNoZoom), plZoomControls, "100 %");
    makeControl<TButton>(NAMED(btLastSave), plZoomControls, "Last Save");
    zoom->addWidget(btZoomImageIn, 0, 0);
    zoom->addWidget(btZoomImageOut, 0, 1);
    zoom->addWidget(edZoomPercentage, 0, 2);
    zoom->addWidget(new TLabel("%", plZoomControls), 0, 3);
    zoom->addWidget(btApplyZoom, 1, 0, 1, 2);
    zoom->addWidget(btNoZoom, 1, 2);
    zoom->addWidget(btLastSave, 1, 3);
    grid->addWidget(plZoomControls, 1, 1, 1, 2);

    plMeasurementMtrs =
        titledPanel(this, "plMeasurementMtrs", "Distance between Markers (mtrs)", body);
    makeControl<TEdit>(NAMED(edMeasurementMtrs), plMeasurementMtrs);
    static_cast<QGridLayout*>(body)->addWidget(edMeasurementMtrs, 0, 0);
    grid->addWidget(plMeasurementMtrs, 2, 1);

    auto* plLegend = titledPanel(this, "plLegendColumns", "Legend Columns", body);
    makeControl<TComboBox>(NAMED(cbLegendColumns), plLegend);
    // The items run from 1 to 10, so an item's index is its number of columns less one. FormShow
    // relies on this when it selects the stored value.
    for (int i = 1; i <= 10; ++i)
        cbLegendColumns->addItem(QString::number(i));
    static_cast<QGridLayout*>(body)->addWidget(cbLegendColumns, 0, 0);
    grid->addWidget(plLegend, 2, 2);

    makeControl<TCheckBox>(NAMED(cbAdjustComponentPositions), this,
                           "Relocate Components etc when plan image changes are Saved");
    // The box has no handler in connectControls, so ticking or clearing it does not add a change
    // letter or enable Cancel. FormShow ticks it again for the next plan.
    cbAdjustComponentPositions->setChecked(true);
    grid->addWidget(cbAdjustComponentPositions, 3, 1, 1, 2);
}

// The name and distance boxes report textChanged, which also fires when code sets the text, so
// their handlers test loading_. The zoom box reports textEdited, which fires for typing alone; the
// zoom buttons therefore record their change themselves.
void TfmPlanTabDetails::connectControls() {
    connect(btSave, &QPushButton::clicked, this, &TfmPlanTabDetails::btSaveClick);
    connect(btCancel, &QPushButton::clicked, this, &TfmPlanTabDetails::btCancelClick);
    connect(btZoomImageIn, &QPushButton::clicked, this, &TfmPlanTabDetails::btZoomImageInClick);
    connect(btZoomImageOut, &QPushButton::clicked, this, &TfmPlanTabDetails::btZoomImageOutClick);
    connect(btApplyZoom, &QPushButton::clicked, this, &TfmPlanTabDetails::btApplyZoomClick);
    connect(btNoZoom, &QPushButton::clicked, this, &TfmPlanTabDetails::btNoZoomClick);
    connect(btLastSave, &QPushButton::clicked, this, &TfmPlanTabDetails::btLastSaveClick);
    connect(btTopLeft, &QPushButton::clicked, this, &TfmPlanTabDetails::btTopLeftClick);
    connect(btLastSavedPosition, &QPushButton::clicked, this,
            &TfmPlanTabDetails::btLastSavedPositionClick);
    connect(btCentreImage, &QPushButton::clicked, this, &TfmPlanTabDetails::btCentreImageClick);
    connect(btMoveLeft, &QPushButton::clicked, this, &TfmPlanTabDetails::btMoveLeftClick);
    connect(btMoveRight, &QPushButton::clicked, this, &TfmPlanTabDetails::btMoveRightClick);
    connect(btEditPlanImage, &QPushButton::clicked, this, &TfmPlanTabDetails::btEditPlanImageClick);
    connect(btReplacePlanImage, &QPushButton::clicked, this,
            &TfmPlanTabDetails::btReplacePlanImageClick);
    connect(btHelp, &QPushButton::clicked, this, &TfmPlanTabDetails::btHelpClick);
    connect(btSetFrameHelp, &QPushButton::clicked, this, &TfmPlanTabDetails::btSetFrameHelpClick);
    connect(edTabName, &QLineEdit::textChanged, this, &TfmPlanTabDetails::edTabNameChange);
    connect(edMeasurementMtrs, &QLineEdit::textChanged, this,
            &TfmPlanTabDetails::edMeasurementMtrsChange);
    // The box itself, not the window: it loses its focus (and finishes editing) while the window
    // is being destroyed, when the window is no longer one.
    QLineEdit* metres = edMeasurementMtrs;
    connect(metres, &QLineEdit::editingFinished, metres, [metres] {
        if (metres->text().isEmpty())
            metres->setText("0");
    });
    connect(cbLegendColumns, &QComboBox::currentIndexChanged, this,
            &TfmPlanTabDetails::cbLegendColumnsChange);
    // Any key typed into the zoom box is a zoom change; entering it enables "Apply".
    connect(edZoomPercentage, &QLineEdit::textEdited, this,
            [this] { AddChange(PlanChange::Zoom); });
    // Sends the box's events through eventFilter, where its focus-in is noticed.
    edZoomPercentage->installEventFilter(this);
}

// Draws a dashed red rectangle between the two corner images. It starts at the top left image's
// corner and ends 25 pixels past the other's origin, so with the images at (4, 4) and (60, 40) it
// is 81 wide and 61 high.
void TfmPlanTabDetails::drawFrameSample() {
    imTopLeft->setPicture(exportCornerTLPicture());
    imBottomRight->setPicture(exportCornerBRPicture());
    const QPoint tl = imTopLeft->pos();
    const int w = imBottomRight->x() + 25 - tl.x();
    const int h = imBottomRight->y() + 25 - tl.y();
    imFrameLines->setGeometry(tl.x(), tl.y(), w, h);
    QImage lines(w, h, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before the lines are drawn; clear pixels
    // also let the window show through.
    lines.fill(Qt::transparent);
    QPainter p(&lines);
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    // The far edges are drawn at w - 1 and h - 1, the last column and row of the image; one
    // further and they would fall outside it.
    p.drawLine(0, 0, 0, h - 1);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    // Painting is ended before the image is handed on, so that no painter is still active on it.
    p.end();
    imFrameLines->setPicture(lines);
    // The lines' image covers the whole rectangle, so it goes behind the two corner images.
    imFrameLines->lower();
}

// Enables Apply when the zoom box gets the focus and passes the event on, so the box still handles
// its focus as usual.
bool TfmPlanTabDetails::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edZoomPercentage && event->type() == QEvent::FocusIn)
        btApplyZoom->setEnabled(true);
    return TForm::eventFilter(watched, event);
}

// Looks the page up by plan number at the time of the call, not by the active tab. Zero in
// shownPlan_ means that the window has no plan, and the result is then null, as it is without a
// main form; callers have to test it.
PlanPage* TfmPlanTabDetails::shownPage() const {
    return fmMainForm && shownPlan_ != 0 ? fmMainForm->PlanPageOf(shownPlan_) : nullptr;
}

TImage* TfmPlanTabDetails::shownPicture() const {
    PlanPage* page = shownPage();
    return page ? page->planImage() : nullptr;
}

// Records one kind of change in lbChanges and returns true if its letter was added, which zoomStep
// uses to spot the first zoom change. An added letter also enables Cancel and shuts off the two
// picture buttons until FormShow sets them again.
bool TfmPlanTabDetails::AddChange(char letter) {
    QString letters = lbChanges->text();
    if (!addChangeLetter(letters, letter))
        return false;
    lbChanges->setText(letters);
    btCancel->setEnabled(true);
    btReplacePlanImage->setEnabled(false);
    btEditPlanImage->setEnabled(false);
    return true;
}

// "Relative" shifts the picture by the given amounts; another mode takes them as the new position.
// xMoveX and xMoveY add up the shifts since the window was shown: Right 100 and then Up 10 leave
// them at 100 and -10. The change letter is added before the picture is looked for, so it is
// recorded even when there is none.
void TfmPlanTabDetails::MovePlanImage(const QString& Mode, int XMove, int YMove) {
    AddChange(PlanChange::Location);
    TImage* picture = shownPicture();
    if (!picture)
        return;
    if (Mode == "Relative") {
        picture->move(picture->pos() + QPoint(XMove, YMove));
        xMoveX += XMove;
        xMoveY += YMove;
        return;
    }
    // The total is worked out from the position before the move, so this has to come ahead of
    // move().
    const QPoint total =
        absoluteMoveTotal(QPoint(xMoveX, xMoveY), picture->pos(), QPoint(XMove, YMove));
    picture->move(XMove, YMove);
    xMoveX = total.x();
    xMoveY = total.y();
}

void TfmPlanTabDetails::btTopLeftClick() {
    MovePlanImage("Absolute", 0, 0);
}

// Goes back to the offsets in the plan's row. The row is located first because other code shares
// vtPlanDetails and may have left it on another plan.
void TfmPlanTabDetails::btLastSavedPositionClick() {
    VirtualTable& row = *fmMainForm->vtPlanDetails;
    if (!row.locate("TabSheetNumber", shownPlan_))
        return;
    MovePlanImage("Absolute", row.asInteger("HorizontalOffset"), row.asInteger("VerticalOffset"));
}

void TfmPlanTabDetails::btCentreImageClick() {
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = shownPage();
    if (!page || !f.vtPlanDetails->locate("TabSheetNumber", shownPlan_))
        return;
    // The legend's width goes in beside the page size, so the legend counts when the centre is
    // worked out. FormShow hides this button unless the stored width and height are both above
    // zero.
    const QPoint at = centredPicturePosition(
        page->size(), f.plComponentLegend->width(),
        QSize(f.vtPlanDetails->asInteger("ImageWidth"), f.vtPlanDetails->asInteger("ImageHeight")));
    MovePlanImage("Absolute", at.x(), at.y());
}

void TfmPlanTabDetails::setZoomBox(int percent) {
    edZoomPercentage->setText(QString::number(percent));
}

// Resizes the picture to the percentage in the box, reckoned from the given unzoomed size and not
// from the present one, so repeated zooms do not build on each other's rounding. The Tag passed to
// readZoomBox is the percentage the window opened with. A refused entry shows its message, leaves
// the picture as it was and returns false.
bool TfmPlanTabDetails::applyZoomTo(QSize size) {
    const ZoomInput zoom = readZoomBox(edZoomPercentage->text(), edZoomPercentage->Tag);
    if (!zoom.ok()) {
        Dialogs::message(MsgKind::Warning, zoom.message, mbOK);
        return false;
    }
    TImage* picture = shownPicture();
    if (!picture)
        return false;
    const double z = zoomFactorOfPercent(zoom.percent);
    picture->setStretch(true);
    picture->resize(zoomedLength(size.width(), z), zoomedLength(size.height(), z));
    return true;
}

void TfmPlanTabDetails::zoomStep(bool in) {
    // The click that makes the first zoom change leaves the box disabled after "+" and enabled
    // after "-".
    if (AddChange(PlanChange::Zoom))
        edZoomPercentage->setEnabled(!in);
    // toInt() gives 0 for an empty box, so the step then starts from 0. The box is written before
    // applyZoomTo() because that function reads the percentage back from it.
    setZoomBox(steppedZoomPercent(edZoomPercentage->text().toInt(), in));
    VirtualTable& row = *fmMainForm->vtPlanDetails;
    if (row.locate("TabSheetNumber", shownPlan_))
        applyZoomTo(QSize(row.asInteger("ImageWidth"), row.asInteger("ImageHeight")));
}

void TfmPlanTabDetails::btZoomImageInClick() {
    zoomStep(true);
}

void TfmPlanTabDetails::btZoomImageOutClick() {
    zoomStep(false);
}

// pictureAtShow_ is the unzoomed size that FormShow noted, from the loaded file or from the row.
// The 100 % and Last Save buttons scale from the same size and differ in what they put in the box
// first.
void TfmPlanTabDetails::btApplyZoomClick() {
    AddChange(PlanChange::Zoom);
    applyZoomTo(pictureAtShow_);
}

void TfmPlanTabDetails::btNoZoomClick() {
    AddChange(PlanChange::Zoom);
    setZoomBox(100);
    applyZoomTo(pictureAtShow_);
}

void TfmPlanTabDetails::btLastSaveClick() {
    AddChange(PlanChange::Zoom);
    // The Tag still holds the percentage FormShow put there; typing and stepping change the text
    // but not the Tag.
    setZoomBox(edZoomPercentage->Tag);
    applyZoomTo(pictureAtShow_);
}

// Keeps commas out of the plan name. Typing one into "AB" after the A gives "A,B" with the cursor
// at 2; the text goes back to "AB" and the cursor to 1. setText() runs this handler again before
// it returns, and that inner run records the change. Without the cursor step the cursor would be
// left at the end of the text.
void TfmPlanTabDetails::edTabNameChange() {
    if (loading_)
        return;
    const QString text = edTabName->text();
    if (text.contains(QLatin1Char(','))) {
        const int cursor = edTabName->cursorPosition();
        edTabName->setText(RemoveCharacter(text, ","));
        edTabName->setCursorPosition(std::max(0, cursor - 1));
        return; // the change handler runs again for the cleaned text
    }
    AddChange(PlanChange::Name);
}

// Works like the name box: text with other characters is replaced by the cleaned text, and the run
// which that sets off records the change. An empty box is let through as a change, so the user can
// clear it and type anew; "0" is filled in when editing ends.
void TfmPlanTabDetails::edMeasurementMtrsChange() {
    if (loading_)
        return;
    const QString text = edMeasurementMtrs->text();
    const QString clean = DecimalsOnly(text);
    if (clean != text && !text.isEmpty()) {
        edMeasurementMtrs->setText(clean);
        return;
    }
    AddChange(PlanChange::Measurement);
}

void TfmPlanTabDetails::cbLegendColumnsChange() {
    if (!loading_)
        AddChange(PlanChange::LegendColumns);
}

// The first tab is not one of those moved, so a plan at index 1 is already as far left as it goes,
// and a page that is not found gives -1 and stops here too. A plan at index 3 goes to 2 and its
// PageNumber drops by one. The row is posted at once, without waiting for Save.
void TfmPlanTabDetails::btMoveLeftClick() {
    AddChange(PlanChange::TabOrder);
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = shownPage();
    const int index = page ? f.pcPlans->indexOf(page) : -1;
    if (index <= 1)
        return;
    f.pcPlans->tabBar()->moveTab(index, index - 1);
    if (f.vtPlanDetails->locate("TabSheetNumber", shownPlan_)) {
        f.vtPlanDetails->edit();
        f.vtPlanDetails->setValue("PageNumber", f.vtPlanDetails->asInteger("PageNumber") - 1);
        f.vtPlanDetails->post();
    }
}

void TfmPlanTabDetails::btMoveRightClick() {
    AddChange(PlanChange::TabOrder);
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = shownPage();
    const int index = page ? f.pcPlans->indexOf(page) : -1;
    // Stops for a page not found (-1), for the first tab (0) and for the last one: with four tabs,
    // index 3 has nowhere to go.
    if (index < 1 || index >= f.pcPlans->count() - 1)
        return;
    f.pcPlans->tabBar()->moveTab(index, index + 1);
    if (f.vtPlanDetails->locate("TabSheetNumber", shownPlan_)) {
        f.vtPlanDetails->edit();
        f.vtPlanDetails->setValue("PageNumber", f.vtPlanDetails->asInteger("PageNumber") + 1);
        f.vtPlanDetails->post();
    }
}

// Hiding the window brings the stored picture back through FormHide. Tab moves are not undone,
// since they were posted to the table when made; that is why the project is marked as changed when
// their letter is present.
void TfmPlanTabDetails::btCancelClick() {
    const bool moved = lbChanges->text().contains(QLatin1Char(PlanChange::TabOrder));
    hide();
    TfmMainForm& f = *fmMainForm;
    if (f.pcPlans->count() > 1)
        setPlanCommandEnabled(f.btDeletePlanTab, true);
    if (moved)
        f.RegisterProjectDataChange(1);
}

void TfmPlanTabDetails::btHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#plan-details");
}

void TfmPlanTabDetails::btSetFrameHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#setting-export-frame");
}

// Puts the edit button back to Tag 0, its first caption and plain type, and opens the zoom and
// move panels again. It does not decide whether the button is enabled; FormShow does that from the
// image name.
void TfmPlanTabDetails::setPictureButtonsIdle() {
    btEditPlanImage->Tag = 0;
    btEditPlanImage->setText("Edit Plan Image");
    QFont plain = btEditPlanImage->font();
    plain.setBold(false);
    btEditPlanImage->setFont(plain);
    plZoomControls->setEnabled(true);
    plPlanMoveControls->setEnabled(true);
}

// Fills the window from the active plan's row and swaps the page's picture for the bare one.
// shownPlan_ is zero until a page and its row are found, so after an early return FormHide has
// nothing to restore. The later reads depend on the row found by locate() staying the current one.
void TfmPlanTabDetails::FormShow() {
    shownPlan_ = 0;
    TfmMainForm* main = fmMainForm;
    PlanPage* page = main ? main->ActivePlanPage() : nullptr;
    if (!page || !main->vtPlanDetails->locate("TabSheetNumber", page->Tag))
        return;
    TfmMainForm& f = *main;
    VirtualTable& row = *f.vtPlanDetails;
    // From here to the end the name, distance and legend handlers return at once, so filling their
    // controls does not count as a user's change. An early return added below must clear the flag,
    // or later edits would go unrecorded.
    loading_ = true;
    shownPlan_ = page->Tag;

    xMoveX = xMoveY = 0;
    lbSaving->hide();
    btHelp->show();
    if (!row.isNull("TabSheetCaption"))
        edTabName->setText(row.asString("TabSheetCaption"));
    const QString image = row.asString("TabSheetImage");
    setPictureButtonsIdle();
    btEditPlanImage->setEnabled(!image.isEmpty());

    plMeasurementMtrs->hide();
    edMeasurementMtrs->setText("0");
    if (row.asFloat("MeasurementMtrs") != 0) {
        edMeasurementMtrs->setText(FloatToStr(row.asFloat("MeasurementMtrs")));
        plMeasurementMtrs->show();
    }

    lbOriginalTabName->setText(edTabName->text());
    btCancel->setEnabled(false);
    btReplacePlanImage->setEnabled(true);
    btReplacePlanImage->Tag = 0;
    cbAdjustComponentPositions->setChecked(true);
    // Zero means not saved: if it is still zero when the window hides, FormHide redraws the stored
    // picture.
    btSave->Tag = 0;
    plPlanMoveControls->setEnabled(true);

    // Adding, deleting and the other plan buttons are shut off while a plan's details are open;
    // FormHide opens them again.
    f.plPlanButtons->setEnabled(false);
    setPlanCommandEnabled(f.btNewPlan, false);
    setPlanCommandEnabled(f.btDeletePlanTab, false);

    btCentreImage->setVisible(row.asInteger("ImageWidth") > 0 && row.asInteger("ImageHeight") > 0);
    // Turns a count of columns into an index and keeps it within the ten items: 3 gives 2, 0 gives
    // 0 and 12 gives 9.
    cbLegendColumns->setCurrentIndex(std::clamp(row.asInteger("LegendColumns") - 1, 0, 9));
    lbUniqueReference->setText(QString::number(shownPlan_));
    lbChanges->clear();
    edTabName->setFocus();
    edZoomPercentage->setEnabled(false);
    btApplyZoom->setEnabled(false);

    const QString zoom = row.asString("ImageZoom");
    setZoomBox(planZoomPercent(zoom));
    // The box can be typed in only when the stored zoom is written with a percent sign. The
    // percentage is then kept in the Tag for Last Save and for the check in applyZoomTo().
    edZoomPercentage->setEnabled(zoom.contains(QLatin1Char('%')));
    edZoomPercentage->Tag = edZoomPercentage->text().toInt();
    const double z = planZoomFactor(zoom);

    xImageX = row.asInteger("HorizontalOffset");
    xImageY = row.asInteger("VerticalOffset");
    // The scroll position is kept in the main form while the picture is placed with the page at
    // its start, and is put back at the end.
    const QPoint scroll = page->scrollPosition();
    f.xPlanScroll = scroll.x();
    f.yPlanScroll = scroll.y();
    page->setScrollPosition(QPoint(0, 0));

    // The bare picture at its offset and zoom; the blank margins come back with a redraw.
    TImage* picture = page->planImage();
    // Both sizes are taken before the picture is touched. FormHide needs the control's size from
    // before this window changed it, and pictureAtShow_ keeps this value if neither a file nor a
    // stored size replaces it.
    pictureAtShow_ = picture->pictureSize();
    controlAtShow_ = picture->size();
    bool loadedFromFile = false;
    if (!image.isEmpty()) {
        const PlanPictureLoad loaded = loadPlanPicture(planPicturePath(planImageFolder(), image));
        if (loaded.ok()) {
            picture->setPicture(loaded.image);
            picture->setStretch(true);
            picture->move(xImageX, xImageY);
            // The loaded file's own size replaces the noted one, so the zoom buttons scale from
            // the real picture and not from the one drawn with its margins.
            pictureAtShow_ = loaded.image.size();
            picture->resize(zoomedLength(pictureAtShow_.width(), z),
                            zoomedLength(pictureAtShow_.height(), z));
            loadedFromFile = true;
        }
    }
    // isEmpty() is true when either side is zero or less, so a row without a usable size leaves
    // the picture as it stands.
    if (const QSize stored(row.asInteger("ImageWidth"), row.asInteger("ImageHeight"));
        !loadedFromFile && !stored.isEmpty()) {
        // The white of a plan with no picture, or standing in for a picture that cannot be had,
        // is shown already zoomed. Zoomed again, it would shrink or grow with every step: it
        // stands in at the plan's own size instead, as a picture file would be loaded, so that
        // every zoom scales from there. No pixels are made for it, however large the stored
        // size. The control keeps its size and place, so the plan looks the same.
        picture->setWhitePicture(stored);
        picture->setStretch(true);
        pictureAtShow_ = stored;
    }
    page->setScrollPosition(QPoint(f.xPlanScroll, f.yPlanScroll));
    loading_ = false;
}

// Escape acts as Cancel when there are changes. Without any, Cancel is disabled and click() on a
// disabled button does nothing, so the window is hidden directly. The keypad flag is masked out,
// while Escape with Shift, Ctrl or Alt goes to the base class.
void TfmPlanTabDetails::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        if (btCancel->isEnabled())
            btCancel->click();
        else
            hide();
        return;
    }
    TForm::keyPressEvent(e);
}

// Opens the plan buttons again and, if nothing was saved, puts the plan's stored picture back. The
// number is copied and shownPlan_ cleared first, so a second hide finds no plan and leaves at
// once.
void TfmPlanTabDetails::FormHide() {
    const int plan = shownPlan_;
    shownPlan_ = 0;
    TfmMainForm* main = fmMainForm;
    if (!main || plan == 0)
        return;
    TfmMainForm& f = *main;
    f.plPlanButtons->setEnabled(true);
    f.btNewPlan->setEnabled(true);
    f.btDeletePlanTab->setEnabled(true);
    PlanPage* page = f.PlanPageOf(plan);
    if (btSave->Tag == 0 && page) {
        f.ShowWaitMessage("Restoring Plan ...", "Show");
        // The plan may no longer be the active one (a tab change hides the window after it).
        {
            VirtualTable& rows = *f.vtPlanDetails;
            // The inner braces end this scope before the wait message is taken down. The plan is
            // located by its number, because the table's current row may belong to another plan by
            // now.
            const TablePassScope pass(rows);
            if (rows.locate("TabSheetNumber", plan)) {
                // The redraw keeps the control's size where it is larger than the stored picture,
                // and a zoom that was not saved has left it at the zoomed size: that would stay
                // on the page, and be filled in pixels even when the zoom was refused as too
                // large to show. The control goes back to its size before the window changed
                // it, so the plan shows as its row says.
                page->planImage()->resize(controlAtShow_);
                redrawPlanImageOn(*page);
            }
        }
        f.ShowWaitMessage(QString(), QString());
    }
    // These two calls run after a save as well as after a restored picture.
    setFloatingCopyEnabled(f.btNewPlan, true);
    setFloatingCopyEnabled(f.btDeletePlanTab, true);
}
