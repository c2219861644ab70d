// The selection window's aligning, spacing, undo and arrow-key commands, and the wiring of its
// group commands (align, space, nudge, move to another plan, swap).
#include "placement/fm_selected_components.h"

#include "placement/selection_positions.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/make_control.h"
#include "project/change_tally.h"
#include "shell/main_form.h"

#include <QKeyEvent>

namespace {

// Runs one group move on the active plan; false when no plan is shown.
template <class Move> bool onActivePlan(Move move) {
    TfmMainForm* f = fmMainForm;
    PlanPage* page = f ? f->ActivePlanPage() : nullptr;
    if (!page)
        return false;
    {
        // A group move changes positions only: the totals are recomputed once, not per member,
        // and the controls and grids over the rows follow the whole move once, not every value.
        const PlacedPostsLeaveTotals once;
        const ViewSignalsHeld views({f->vtPlacedComponents, f->vtPlacedLines});
        ComponentPositioner positioner(*f->vtPlacedComponents, *f->vtPlacedLines, *page);
        move(positioner);
    }
    f->RecalculateProjectTotals();
    return true;
}

} // namespace

void TfmSelectedComponents::buildGroupCommands() {
    // The undo buttons of the two panels are never shown; "Undo Align / Space" serves both.
    btAlignUnDo = makeControl<TButton>("btAlignUnDo", plAlignControls, "Un-Do");
    btSpaceUnDo = makeControl<TButton>("btSpaceUnDo", plSpaceControls, "Un-Do");
    for (TButton* b : {btAlignUnDo, btSpaceUnDo}) {
        b->setToolTip("Restore Component to previous positions ");
        b->hide();
    }
    connect(cbAlignVert, &QCheckBox::clicked, this, &TfmSelectedComponents::cbAlignVertClick);
    connect(cbAlignHoriz, &QCheckBox::clicked, this, &TfmSelectedComponents::cbAlignHorizClick);
    connect(cbSpaceVert, &QCheckBox::clicked, this, &TfmSelectedComponents::cbSpaceVertClick);
    connect(cbSpaceHoriz, &QCheckBox::clicked, this, &TfmSelectedComponents::cbSpaceHorizClick);
    connect(btAlignDo, &QPushButton::clicked, this, &TfmSelectedComponents::btAlignDoClick);
    connect(btSpaceDo, &QPushButton::clicked, this, &TfmSelectedComponents::btSpaceDoClick);
    connect(btAlignUnDo, &QPushButton::clicked, this, &TfmSelectedComponents::btAlignUnDoClick);
    connect(btSpaceUnDo, &QPushButton::clicked, this, &TfmSelectedComponents::btSpaceUnDoClick);
    connect(btSpaceAlighUnDo, &QPushButton::clicked, this,
            &TfmSelectedComponents::btSpaceAlignUnDoClick);
    connect(btRelocateComponents, &QPushButton::clicked, this,
            &TfmSelectedComponents::btRelocateComponentsClick);
    connect(btMoveComponents, &QPushButton::clicked, this,
            &TfmSelectedComponents::btMoveComponentsClick);
    connect(btSwapComponent, &QPushButton::clicked, this,
            &TfmSelectedComponents::btSwapComponentClick);
    puMoveComponents = makeControl<TPopupMenu>("puMoveComponents", this);
    // The window sees the keys before its controls do.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// ------------------------------------------------------------------------------ the boxes

void TfmSelectedComponents::cbAlignVertClick() {
    if (cbAlignVert->isChecked())
        cbAlignHoriz->setChecked(false);
    btAlignDo->setEnabled(true);
}

void TfmSelectedComponents::cbAlignHorizClick() {
    if (cbAlignHoriz->isChecked())
        cbAlignVert->setChecked(false);
    btAlignDo->setEnabled(true);
}

void TfmSelectedComponents::cbSpaceVertClick() {
    btSpaceDo->setEnabled(cbSpaceVert->isChecked() || cbSpaceHoriz->isChecked());
}

void TfmSelectedComponents::cbSpaceHorizClick() {
    cbSpaceVertClick();
}

// ------------------------------------------------------------------------------ the moves

void TfmSelectedComponents::btAlignDoClick() {
    const AlignAxis axis = cbAlignHoriz->isChecked()  ? AlignAxis::Horizontally
                           : cbAlignVert->isChecked() ? AlignAxis::Vertically
                                                      : AlignAxis::None;
    if (!onActivePlan([&](ComponentPositioner& p) { alignMembers(*selection_, p, axis); }))
        return;
    btSpaceAlighUnDo->setEnabled(true);
    btAlignDo->setEnabled(false);
}

void TfmSelectedComponents::btSpaceDoClick() {
    const bool horizontally = cbSpaceHoriz->isChecked();
    const bool vertically = cbSpaceVert->isChecked();
    if (!onActivePlan([&](ComponentPositioner& p) {
            spaceMembers(*selection_, p, horizontally, vertically);
        }))
        return;
    btSpaceAlighUnDo->setEnabled(true);
    btSpaceDo->setEnabled(false);
}

void TfmSelectedComponents::PositionChangesUnDO() {
    onActivePlan([&](ComponentPositioner& p) { restoreMemberPositions(*selection_, p); });
}

void TfmSelectedComponents::btSpaceAlignUnDoClick() {
    PositionChangesUnDO();
    btSpaceAlighUnDo->setEnabled(false);
    btAlignDo->setEnabled(true);
    btSpaceDo->setEnabled(true);
}

void TfmSelectedComponents::btAlignUnDoClick() {
    PositionChangesUnDO();
    btAlignUnDo->setEnabled(false);
    btAlignDo->setEnabled(true);
}

void TfmSelectedComponents::btSpaceUnDoClick() {
    PositionChangesUnDO();
    btSpaceUnDo->setEnabled(false);
    btSpaceDo->setEnabled(true);
}

// ------------------------------------------------------------------------------ arrow keys

void TfmSelectedComponents::btRelocateComponentsClick() {
    btRelocateComponents->setEnabled(false);
}

bool TfmSelectedComponents::FormKeyDown(int Key) {
    if (btRelocateComponents->isEnabled())
        return false;
    QPoint delta;
    switch (Key) {
    case Qt::Key_Left:
        delta.setX(-1);
        break;
    case Qt::Key_Right:
        delta.setX(1);
        break;
    case Qt::Key_Up:
        delta.setY(-1);
        break;
    case Qt::Key_Down:
        delta.setY(1);
        break;
    default:
        // The key only ends the mode: passed on, it would press the control that had the focus
        // (Space a button or a tick box), whose release then goes to Adjust Position instead,
        // leaving that control drawn down.
        btRelocateComponents->setEnabled(true);
        btRelocateComponents->setFocus();
        return true;
    }
    onActivePlan([&](ComponentPositioner& p) { nudgeMembers(*selection_, p, delta); });
    return true;
}

bool TfmSelectedComponents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        return FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    return TForm::eventFilter(watched, event);
}
