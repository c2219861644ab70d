// The plan title block designer on the settings window's page "Plan Title Design": the logos,
// the text block's place, height and border, and the four title items, drawn on a preview where
// the items are dragged into place.
#include "common/colours.h"
#include "common/paths.h"
#include "common/title_line.h"
#include "plan/plan_title_design.h"
#include "platform/dialogs/dialogs.h"
#include "platform/report/report_picture.h"
#include "services/fm_component_view.h"
#include "services/settings_file_names.h"
#include "shell/main_form.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <iterator>

namespace {

const QString logoFilter =
    QStringLiteral("JPG/PNG/GIF/BMP/TIF files|*.jpg;*.png;*.gif;*.bmp;*.tif");
const QColor selectedTitleColour = colorFromStored(StoredColor::Green);

// Presses and releases on the title labels, passed on to the designer.
class TitleLabelMouse : public QObject {
public:
    // The view is both the filter's parent and its target, so the filter is deleted along with the
    // view and view_ stays valid for as long as the filter exists.
    explicit TitleLabelMouse(TfmComponentView* view) : QObject(view), view_(view) {}

protected:
    // Only left presses and releases are consumed, by returning true. Mouse moves pass through
    // untouched, so a label does not follow the pointer during a drag but jumps to its new place
    // on release.
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label ||
            (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease))
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton)
            return false;
        // The check above proves only a QLabel. The cast to TLabel holds because
        // connectPlanTitleDesigner installs this filter on nothing but the labels of
        // planTitleLabels.
        auto* tl = static_cast<TLabel*>(label);
        if (e->type() == QEvent::MouseButtonPress)
            view_->titleLabelPressed(tl, me->position().toPoint());
        else
            view_->titleLabelReleased(tl, me->position().toPoint());
        return true;
    }

private:
    TfmComponentView* view_;
};

// The logo picture of a path: loaded when the file exists, else cleared and its box unchecked.
// While the settings window is not shown (the designer is drawn when the settings are read), a
// missing file leaves the box as it was: the document export checks the file itself, and a logo
// that is away for a while keeps its setting.
bool loadLogo(const QString& path, TImage* image, TCheckBox* active, bool checkWhenLoaded,
              bool uncheckWhenMissing = true) {
    if (!path.isEmpty() && fileExists(path)) {
        // A file that exists but gives no image falls through to the same clearing as a missing
        // one. The result therefore tells whether a picture is shown, whatever the state of the
        // box.
        const ReportPicture picture = loadReportPicture(path);
        if (!picture.image.isNull()) {
            image->setPicture(picture.image);
            if (checkWhenLoaded)
                active->setChecked(true);
            return true;
        }
    }
    image->clearPicture();
    if (uncheckWhenMissing)
        active->setChecked(false);
    return false;
}

// The smallest size a title prints at, and the steps it shrinks by before that.
constexpr double smallestTitleSize = 7;
constexpr double titleSizeStep = 0.5;

// Labels that share a line of the text block stand apart as the printed titles do: a text that
// would run into the next moves left into free room, one that still has too little room shrinks,
// down to the smallest size, and then takes more lines, growing away from the block's nearer
// edge. Only what is shown changes; the stored positions stay.
void keepTitleLabelsApart(const QVector<TLabel*>& labels, QSize block) {
    // Entry i describes labels[i], and the indexes that titleLines returns are used for both
    // vectors, so each label must add exactly one entry.
    QVector<LineTitle> titles;
    for (const TLabel* label : labels) {
        // The least width is measured at the smallest size, or at the label's own size if that is
        // already smaller.
        QFont smallest = label->font();
        smallest.setPointSizeF(qMin(smallest.pointSizeF(), smallestTitleSize));
        const QFontMetrics metrics(smallest);
        int longestWord = 0;
        for (const QString& word : label->text().split(' ', Qt::SkipEmptyParts))
            longestWord = qMax(longestWord, metrics.horizontalAdvance(word));
        // The frame is what the label takes beyond its text. With a frame of 4 and a longest word
        // of 60, the least width is 60 + 4 + 1 = 65, but it is capped at the label's present
        // width.
        const int frame =
            label->width() - QFontMetrics(label->font()).horizontalAdvance(label->text());
        titles.push_back({double(label->x()), double(label->width()),
                          double(qMin(label->width(), longestWord + qMax(frame, 0) + 1)),
                          double(label->y()), double(label->height())});
    }
    for (const QVector<int>& indexes : titleLines(titles)) {
        QVector<LineTitle> line;
        for (int i : indexes)
            line << titles[i];
        // places[k] belongs to indexes[k], not to labels[k], so the label has to be looked up
        // through the index.
        const QVector<TitlePlace> places = fitTitleLine(line, 0, block.width());
        for (int k = 0; k < indexes.size(); ++k) {
            TLabel* label = labels[indexes[k]];
            // The room is rounded down and the left edge below is rounded up, so a label never
            // starts before its place. At least one pixel is kept for the resize.
            const int room = qMax(1, int(std::floor(places[k].room)));
            const int height = label->height();
            QFont font = label->font();
            // A 12 point title is tried at 11.5, 11 and so on, and stops at the first size that
            // fits or at 7. The small tolerance keeps rounding from skipping the last step. A
            // title that fits, or is already at 7 or below, is not touched.
            for (double size = font.pointSizeF() - titleSizeStep;
                 label->width() > room && size >= smallestTitleSize - 1e-9; size -= titleSizeStep) {
                font.setPointSizeF(size);
                label->setFont(font);
                label->adjustSize();
            }
            if (label->width() > room) {
                // Wrapping has to be on before heightForWidth is asked, as a label without it does
                // not work out a height for several lines.
                label->setWordWrap(true);
                label->resize(room, label->heightForWidth(room));
            }
            // A label in the lower half keeps its bottom edge when it grows. In a block 80 high, a
            // label at 50 grows from 20 to 40: its middle, 60, is past 40, so its top becomes 50 +
            // 20 - 40 = 30 and its bottom stays at 70.
            int top = label->y();
            if (label->height() > height && top + height / 2 > block.height() / 2)
                top = qMax(0, top + height - label->height());
            label->move(int(std::ceil(places[k].left)), top);
        }
    }
}

int numberOf(const TEdit* edit, int fallback) {
    bool ok = false;
    const int v = edit->text().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

// The names are keys: they must equal the TitleItemName values in the settings table and the
// entries of cbPlanTitleItemSelect, since rows and combo entries are found by them.
QList<std::pair<QString, TLabel*>> TfmComponentView::planTitleLabels() const {
    return {{"Company and Name", lbPlanTitleCompany},
            {"Project and Plan Name", lbPlanTitleProjectAndPlan},
            {"Date", lbPlanTitleDate},
            {"Project Reference", lbPlanTitleProjectRef}};
}

// Call this once per view. A second call would connect every control again, and one click on a
// height button would then step twice.
void TfmComponentView::connectPlanTitleDesigner() {
    auto* mouse = new TitleLabelMouse(this);
    for (const auto& [name, label] : planTitleLabels())
        label->installEventFilter(mouse);
    // The clicked signal comes from the user's clicks and not from setChecked, so loadLogo can
    // change the logo boxes during a drawing without starting another one.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             btIncTitleHeight, btDecTitleHeight, btIncLineWidth, btDecLineWidth,
             btRemoveLeftHandLogo, btRemoveRightHandLogo, btSwapLogos, cbLeftLogoActive,
             cbRightLogoActive})
        connect(b, &QAbstractButton::clicked, this, [this, b] { planTitleDesignChange(b); });
    connect(btLeftHandLogoFileFilename, &QPushButton::clicked, this,
            [this] { planTitleBrowse(true); });
    connect(btRightHandLogoFileFilename, &QPushButton::clicked, this,
            [this] { planTitleBrowse(false); });
    connect(rgTitlesPosition, &RadioGroup::Click, this,
            [this] { planTitleDesignChange(rgTitlesPosition); });
    connect(cbLineColour, &QComboBox::activated, this,
            [this] { planTitleDesignChange(cbLineColour); });
    // The activated signal is sent only for a choice by the user, so selectPlanTitleLabel can set
    // both font boxes without writing their values back to the table.
    connect(cbTextFontName, &QComboBox::activated, this, [this] { cbTextFontNameChange(); });
    connect(cbTextFontSize, &QComboBox::activated, this, [this] { cbTextFontSizeChange(); });
    connect(btRestorePlanTitleSettings, &QPushButton::clicked, this,
            [this] { btRestorePlanTitleSettingsClick(); });
}

// Rebuilds the preview from the controls and the table: logos first, as the layout needs their
// sizes, then border, block and labels. It moves the table's current row on the way. With an empty
// table it leaves everything as it stands.
void TfmComponentView::DrawPlanTitleDesign() {
    if (vtPlanTitleSettings->isEmpty())
        return;
    const bool shown = isVisible();
    const bool left = loadLogo(edLeftHandLogoFileFilename->text(), imLeftHandLogo, cbLeftLogoActive,
                               false, shown);
    const bool right = loadLogo(edRightHandLogoFileFilename->text(), imRightHandLogo,
                                cbRightLogoActive, false, shown);
    btSwapLogos->setEnabled(left && right);

    PlanTitleInputs in;
    in.picture = imTitleDesignRect->size();
    in.lineWidth = numberOf(edLineWidth, 1);
    in.titleHeightMm = numberOf(edTitleBlockHeight, 20);
    in.leftLogo = imLeftHandLogo->picture().size();
    in.rightLogo = imRightHandLogo->picture().size();
    // While the window is hidden, a missing logo can keep its box checked, so the box alone is not
    // enough: without the load result the layout would count a logo that has no picture.
    in.leftActive = left && cbLeftLogoActive->isChecked();
    in.rightActive = right && cbRightLogoActive->isChecked();
    in.position = rgTitlesPosition->ItemIndex();
    const PlanTitleLayout lay = planTitleLayout(in);
    // The layout may settle on another position than the chosen one. The group then shows the
    // position really used, and is disabled when there is no choice.
    rgTitlesPosition->setItemIndex(lay.position);
    rgTitlesPosition->setEnabled(lay.positionEnabled);

    QImage page(in.picture, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before the lines are drawn.
    page.fill(palette().color(QPalette::Window));
    {
        // The inner scope ends the painter before the image is handed to the preview.
        QPainter p(&page);
        QPen pen(colorFromStored(cbLineColour->Selected()));
        pen.setStyle(lay.borderStyle);
        // Qt draws a pen of width 0 one pixel wide, so the border stays visible at that setting.
        pen.setWidth(in.lineWidth);
        p.setPen(pen);
        p.drawPolyline(
            QPolygon({QPoint(lay.x0, lay.y0), QPoint(lay.x0, lay.y1), QPoint(lay.x1, lay.y1)}));
        p.drawPolyline(
            QPolygon({QPoint(lay.x0, lay.y0), QPoint(lay.x1, lay.y0), QPoint(lay.x1, lay.y1)}));
        p.drawLine(lay.x0, lay.top, lay.x1, lay.top);
    }
    imTitleDesignRect->setPicture(page);

    // The layout's edges are relative to the preview picture, so the picture's own position is
    // added to each of them.
    const QPoint origin = imTitleDesignRect->pos();
    const int top = origin.y() + lay.slotTop;
    imLeftHandLogo->setGeometry(origin.x() + lay.leftLogoLeft, top, lay.leftLogoWidth,
                                lay.slotHeight);
    imRightHandLogo->setGeometry(origin.x() + lay.rightLogoLeft, top, lay.rightLogoWidth,
                                 lay.slotHeight);
    plPlanTitles->setGeometry(origin.x() + lay.blockLeft, top, qMax(lay.blockWidth, 0),
                              lay.slotHeight);
    imLeftHandLogo->setVisible(left && cbLeftLogoActive->isChecked());
    imRightHandLogo->setVisible(right && cbRightLogoActive->isChecked());
    plPlanTitles->show();
    plPlanTitles->raise();

    // The stored percentages refer to this size, so it is read only after the block has its new
    // geometry.
    const QSize block = plPlanTitles->size();
    const bool anyLogo = cbLeftLogoActive->isChecked() || cbRightLogoActive->isChecked();
    // The open project's reference, as its plan pages print it.
    const QString reference = fmMainForm && fmMainForm->cbProjectReference
                                  ? fmMainForm->cbProjectReference->currentText().trimmed()
                                  : QString();
    lbPlanTitleProjectRef->setText(reference.isEmpty() ? QStringLiteral("Project Ref") : reference);
    QVector<TLabel*> placed;
    for (const auto& [name, label] : planTitleLabels()) {
        // An item without a row is neither restyled nor moved, and takes no part in keeping the
        // labels apart.
        if (!vtPlanTitleSettings->locate("TitleItemName", name))
            continue;
        // The stored font is set afresh on each drawing, because keepTitleLabelsApart may have
        // shrunk the label last time. For the same reason wrapping is turned off again before the
        // label is measured.
        QFont font = label->font();
        font.setFamily(vtPlanTitleSettings->asString("FontName"));
        font.setPointSize(qMax(1, vtPlanTitleSettings->asInteger("FontSize")));
        label->setFont(font);
        if (label == lbPlanTitleCompany)
            label->setText(anyLogo ? edContactPerson->text()
                                   : edCompanyName->text() + " - " + edContactPerson->text());
        label->setWordWrap(false);
        label->adjustSize();
        placed << label;
        int horizontal = vtPlanTitleSettings->asInteger("PositionHorizontal");
        int vertical = vtPlanTitleSettings->asInteger("PositionVertical");
        // Both percentages are passed by reference and may come back changed. The label must have
        // its final text, font and size by now.
        const TitleLabelPlace place = placeTitleLabel(block, label->size(), horizontal, vertical);
        label->move(place.pos);
        // Stored corrections are made where the user sees them, and only on the axis that moved,
        // so that a position does not creep on every drawing by its rounding.
        if (place.corrected && shown) {
            vtPlanTitleSettings->edit();
            vtPlanTitleSettings->setValue("PositionHorizontal", horizontal);
            vtPlanTitleSettings->setValue("PositionVertical", vertical);
            vtPlanTitleSettings->post();
        }
    }
    // This needs every label at its stored place, so it cannot be done inside the loop.
    keepTitleLabelsApart(placed, block);
    // The loop leaves the table on the last item it found, so the row of the selected item is made
    // current again.
    vtPlanTitleSettings->locate("TitleItemName", cbPlanTitleItemSelect->currentText());
}

// The combo box is set before the table is searched, since the row is found by the combo's text.
// The font boxes then show that row's values.
void TfmComponentView::selectPlanTitleLabel(TLabel* chosen) {
    for (const auto& [name, label] : planTitleLabels()) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, label == chosen ? selectedTitleColour : Qt::black);
        label->setPalette(pal);
        if (label == chosen)
            cbPlanTitleItemSelect->setCurrentIndex(cbPlanTitleItemSelect->findText(name));
    }
    if (vtPlanTitleSettings->locate("TitleItemName", cbPlanTitleItemSelect->currentText())) {
        // The match is on the whole name, ignoring case. A font that is not in the list gives -1
        // and leaves the box without a selection.
        cbTextFontName->setCurrentIndex(cbTextFontName->findText(
            vtPlanTitleSettings->asString("FontName"), Qt::MatchFixedString));
        cbTextFontSize->setCurrentIndex(
            cbTextFontSize->findText(QString::number(vtPlanTitleSettings->asInteger("FontSize"))));
    }
}

void TfmComponentView::cbPlanTitleItemSelectChange() {
    const QString chosen = cbPlanTitleItemSelect->currentText();
    for (const auto& [name, label] : planTitleLabels())
        if (name == chosen && vtPlanTitleSettings->locate("TitleItemName", chosen))
            selectPlanTitleLabel(label);
    DrawPlanTitleDesign();
}

// Controls without a branch here, such as the logo boxes, the position group and the line colour,
// need only the redraw at the end, which reads their state.
void TfmComponentView::planTitleDesignChange(QWidget* control) {
    const auto step = [](TEdit* edit, int delta, int low, int high) {
        // Text that is no number counts as the low limit: a height of "abc" goes up to 11. A typed
        // 50 is not raised, and comes down one step at a time to 49.
        const int v = numberOf(edit, low);
        if ((delta > 0 && v < high) || (delta < 0 && v > low))
            edit->setText(QString::number(v + delta));
    };
    if (control == btIncTitleHeight)
        step(edTitleBlockHeight, 1, TitleBlockHeightMin, TitleBlockHeightMax);
    else if (control == btDecTitleHeight)
        step(edTitleBlockHeight, -1, TitleBlockHeightMin, TitleBlockHeightMax);
    else if (control == btIncLineWidth)
        step(edLineWidth, 1, 0, TitleLineWidthMax);
    else if (control == btDecLineWidth)
        step(edLineWidth, -1, 0, TitleLineWidthMax);
    else if (control == btRemoveLeftHandLogo)
        edLeftHandLogoFileFilename->clear();
    else if (control == btRemoveRightHandLogo)
        edRightHandLogoFileFilename->clear();
    else if (control == btSwapLogos) {
        lbLogoSwapSpace->setText(edLeftHandLogoFileFilename->text());
        edLeftHandLogoFileFilename->setText(edRightHandLogoFileFilename->text());
        edRightHandLogoFileFilename->setText(lbLogoSwapSpace->text());
    }
    // A change to the design puts this group on its first entry. Restoring the settings puts it
    // back to the index kept in its Tag.
    rgPlanLayoutOption->setItemIndex(0);
    DrawPlanTitleDesign();
}

void TfmComponentView::planTitleBrowse(bool left) {
    TEdit* edit = left ? edLeftHandLogoFileFilename : edRightHandLogoFileFilename;
    const QString folder = extractFilePath(edit->text());
    const QString chosen =
        Dialogs::openFile(QString(), directoryExists(folder) ? folder : QString(), logoFilter);
    // Cancelling the dialog returns an empty name and leaves the logo's path as it was.
    if (!chosen.isEmpty()) {
        edit->setText(relativeToCurrentFolder(chosen));
        // Picking a file is what ticks the logo's box. The drawing below loads the file again but
        // never ticks a box itself.
        loadLogo(edit->text(), left ? imLeftHandLogo : imRightHandLogo,
                 left ? cbLeftLogoActive : cbRightLogoActive, true);
    }
    rgPlanLayoutOption->setItemIndex(0);
    DrawPlanTitleDesign();
}

void TfmComponentView::cbTextFontNameChange() {
    rgPlanLayoutOption->setItemIndex(0);
    if (vtPlanTitleSettings->locate("TitleItemName", cbPlanTitleItemSelect->currentText())) {
        vtPlanTitleSettings->edit();
        vtPlanTitleSettings->setValue("FontName", cbTextFontName->currentText());
        vtPlanTitleSettings->post();
    }
    DrawPlanTitleDesign();
}

void TfmComponentView::cbTextFontSizeChange() {
    rgPlanLayoutOption->setItemIndex(0);
    if (vtPlanTitleSettings->locate("TitleItemName", cbPlanTitleItemSelect->currentText())) {
        vtPlanTitleSettings->edit();
        // This is the size asked for. The preview may show the title smaller when it shares a line
        // with others.
        vtPlanTitleSettings->setValue("FontSize", cbTextFontSize->currentText().toInt());
        vtPlanTitleSettings->post();
    }
    DrawPlanTitleDesign();
}

void TfmComponentView::titleLabelPressed(TLabel* label, QPoint pos) {
    // Where the label was gripped is kept for the drop, so that the gripped point, not the label's
    // corner, lands under the pointer.
    XOffset = pos.x();
    YOffset = pos.y();
    draggedTitleLabel = label;
    // The drop stores the position of the selected item: the pressed label becomes it.
    selectPlanTitleLabel(label);
}

void TfmComponentView::titleLabelReleased(TLabel* label, QPoint pos) {
    if (draggedTitleLabel != label)
        return;
    // The drag ends here, before the checks below, so a refused drop leaves no label waiting for
    // another release.
    draggedTitleLabel = nullptr;
    // Qt sends the release to the pressed label wherever the pointer is, so pos may lie outside
    // it. For a label at (100, 20) and pos (-30, 5), the drop is at (70, 25) in the block.
    const QPoint at = label->mapTo(plPlanTitles, pos);
    if (!plPlanTitles->rect().contains(at))
        return;
    // The block accepts every label; a label accepts only itself.
    for (const auto& [name, other] : planTitleLabels())
        if (other != label && other->geometry().contains(at))
            return;
    const QSize block = plPlanTitles->size();
    const QPoint place = droppedTitleLabel(block, label->size(), at, QPoint(XOffset, YOffset));
    // The label stays exactly where it was dropped for now. The next drawing places it from the
    // stored whole percentages and may move it away from its neighbours.
    label->move(place);
    if (!vtPlanTitleSettings->locate("TitleItemName", cbPlanTitleItemSelect->currentText()))
        return;
    vtPlanTitleSettings->edit();
    vtPlanTitleSettings->setValue("PositionHorizontal",
                                  qMax(titlePercentage(place.x(), block.width()), 0));
    vtPlanTitleSettings->setValue("PositionVertical",
                                  qMax(titlePercentage(place.y(), block.height()), 0));
    vtPlanTitleSettings->post();
}

void TfmComponentView::btRestorePlanTitleSettingsClick() {
    if (!AskYesNo("Ok to restore all Plan Title settings as last saved ?"))
        return;
    edLeftHandLogoFileFilename->setText(lbLeftHandLogoFileFilename->text());
    edRightHandLogoFileFilename->setText(lbRightHandLogoFileFilename->text());
    // The saved text names the active sides by letter: "LR" ticks both boxes, "L" only the left
    // one.
    cbLeftLogoActive->setChecked(lbActiveLogos->text().contains('L'));
    cbRightLogoActive->setChecked(lbActiveLogos->text().contains('R'));
    edTitleBlockHeight->setText(lbTitleBlockHeight->text());
    edLineWidth->setText(lbTitleBorderLineWidth->text());
    cbLineColour->setCurrentIndex(lbTitleBorderLineColour->text().toInt());
    rgTitlesPosition->setItemIndex(int(TitlesPosition::Left));
    rgPlanLayoutOption->setItemIndex(rgPlanLayoutOption->Tag);
    edWatermarkFilespec->setText(lbWatermarkFileFilename->text());
    cbWastermarkActive->setChecked(lbWatermarkActive->text().contains('W'));
    // The file holds the title items written at start, and the table no more: a file of more
    // rows (or none that reads) is refused as a whole, and the items stay as they are, so the
    // settings written at exit still hold them.
    const QString file = settings::planTitleSettingsFile();
    if (!vtPlanTitleSettings->loadFromFile(file, std::size(settings::titleItemDefaults)))
        Dialogs::message(MsgKind::Warning,
                         "The plan title items cannot be restored: " + file + " cannot be read.");
    // Any row will do here, as the drawing finds each item by name and ends on the selected one.
    vtPlanTitleSettings->first();
    DrawPlanTitleDesign();
}
