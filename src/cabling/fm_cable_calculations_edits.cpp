// The cable calculations window's behaviour: activation, the edits of the path shown, rename,
// delete, close and hide. Each handler reads the controls, applies a rule of cable_path_details.h
// and shows the result.
#include "cabling/cable_path_details.h"
#include "cabling/fm_cable_calculations.h"
#include "common/colours.h"
#include "common/number_text.h"
#include "costing/costing_views.h"
#include "plan/current_plan.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/db_grid.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/focus_events.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/shown.h"
#include "services/fm_help.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <functional>

namespace {

QString currentPlanCaption() {
    VirtualTable* plans = fmMainForm ? fmMainForm->vtPlanDetails : nullptr;
    return plans && !plans->isEmpty() ? plans->asString("TabSheetCaption") : QString();
}

Qt::PenStyle penStyle(int style) {
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Calls released after a key is let go in the watched control: the check that follows typing
// sees the text the key left.
class KeyUpWatcher : public QObject {
public:
    KeyUpWatcher(QWidget* control, std::function<void()> released)
        : QObject(control), released_(std::move(released)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && released_)
            released_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> released_;
};

} // namespace

void TfmCableCalculations::connectHandlers() {
    vtCablePathsForPlan->AfterPost = [this] { vtCablePathsForPlanAfterPost(); };
    vtCablePathsForPlan->AfterScroll = [this] { vtCablePathsForPlanAfterScroll(); };
    connect(vtCablePathJunctions, &VirtualTable::rowsChanged, this,
            [this] { updateJunctionsTotal(); });
    connect(vtCablePathJunctions, &VirtualTable::structureChanged, this,
            [this] { updateJunctionsTotal(); });
    connect(btApplyNewID, &QPushButton::clicked, this, [this] { btApplyNewIDClick(); });
    connect(btClose, &QPushButton::clicked, this, [this] { btCloseClick(); });
    connect(btDeleteCablePath, &QPushButton::clicked, this, [this] { btDeleteCablePathClick(); });
    connect(btAllProjectCablePaths, &QPushButton::clicked, this,
            [this] { btAllProjectCablePathsClick(); });
    connect(btHelp, &QPushButton::clicked, this, [] {
        if (fmMainForm)
            fmMainForm->CableCalculationsHelp();
    });
    connect(btIncLineWidth, &QPushButton::clicked, this, [this] { btIncLineWidthClick(); });
    connect(btDecLineWidth, &QPushButton::clicked, this, [this] { btDecLineWidthClick(); });
    // A choice in the list is the click; the list closing on it marks the details pending.
    connect(cbCablePathColour, &QComboBox::activated, this, [this] {
        cbCablePathColourClick();
        lbDetailsApplied->Tag = 1;
    });
    connect(cbLineStyle, &QComboBox::activated, this, [this] {
        cbLineStyleClick();
        lbDetailsApplied->Tag = 1;
    });
    connect(cbCostItemLookup, &QComboBox::activated, this, [this] { cbCostItemLookupCloseUp(); });
    connect(cbSetCostCodeforCableRun, &QCheckBox::clicked, this, [this] {
        cbSetCostCodeforCableRunClick();
        cbSetCostCodeforCableRunMouseUp();
    });
    connect(edCablePathID, &QLineEdit::textChanged, this, [this] { edCablePathIDChange(); });
    connect(edCablePathID, &QLineEdit::textEdited, this, [this] { lbDetailsApplied->Tag = 1; });
    new KeyUpWatcher(edCablePathID, [this] { edCablePathIDKeyUp(); });
    watchKeyPresses(dgCablePathJunctions, [this](QKeyEvent*) {
        lbDetailsApplied->Tag = 1;
        return false;
    });
    connect(dgCablePathsForPlan, &QAbstractItemView::doubleClicked, this,
            [this] { dgCablePathsForPlanDblClick(); });
    connect(pcCablePathDetails, &QTabWidget::currentChanged, this,
            [this] { pcCablePathDetailsChange(); });
    connect(tiChangesTimer, &QTimer::timeout, this, [this] { tiChangesTimerTimer(); });
    dgCablePathJunctions->OnDrawColumnCell = [this](QPainter* p, const QStyleOptionViewItem& o,
                                                    const QModelIndex& i, const QString& f) {
        return drawJunctionCell(p, o, i, f);
    };
    dgCablePathsForPlan->OnDrawColumnCell = [this](QPainter* p, const QStyleOptionViewItem& o,
                                                   const QModelIndex& i, const QString& f) {
        return drawPathCell(p, o, i, f);
    };
}

bool TfmCableCalculations::event(QEvent* e) {
    // A message box taking the focus is no leaving of the window: the box in front says what
    // there is to say (Close's own refusal would be told a second time).
    if (e->type() == QEvent::WindowDeactivate && isVisible() && !namePromptShowing_ &&
        !namePromptQueued_ && !QApplication::activeModalWidget() &&
        needsCablePathName(edCablePathID->text(), planHasPaths())) {
        // Told once the focus has gone, never from inside the focus change itself: a message box
        // taking the focus from here would start the next deactivation.
        namePromptQueued_ = true;
        QTimer::singleShot(0, this, [this] { namePromptAfterFocusLoss(); });
    }
    return TForm::event(e);
}

void TfmCableCalculations::namePromptAfterFocusLoss() {
    namePromptQueued_ = false;
    if (!isVisible() || QApplication::activeModalWidget() ||
        !needsCablePathName(edCablePathID->text(), planHasPaths()))
        return;
    namePromptShowing_ = true;
    Dialogs::message(MsgKind::Error, "Please enter a unique Cable Run ID", mbOK);
    namePromptShowing_ = false;
    // The user had gone to another window: the box brings them back to the box to fill, so the
    // next key typed names the path instead of landing in that other window.
    focusControl(edCablePathID);
}

// ---- tables and the path shown

bool TfmCableCalculations::planHasPaths() const {
    return !vtCablePathsForPlan->isEmpty();
}

void TfmCableCalculations::CompileDetailsForAllCablePathsOnPlan() {
    compileCablePathsForPlan(*fmMainForm->vtPlacedLines, currentPlanNumber(*fmMainForm),
                             *vtCablePathsForPlan);
    if (!vtCablePathJunctions->isEmpty())
        vtCablePathsForPlan->locate("CablePathID", vtCablePathJunctions->asString("CablePathID"));
}

void TfmCableCalculations::GetCablePathDetails(const QString& CablePathID) {
    // The window works on the plan shown: the same identifier on another plan is a path of that
    // plan, measured at its own scale.
    const QString costItem =
        buildCablePathJunctions(*fmMainForm->vtPlacedLines, *fmMainForm->vtPlacedComponents,
                                CablePathID, *vtCablePathJunctions, currentPlanNumber(*fmMainForm));
    // A path without rows shows no cost item: the tick of the path shown before would be written
    // to this one.
    showCostItem(vtCablePathJunctions->isEmpty() ? QString() : costItem);
    edCablePathID->setText(CablePathID);
    lbCablePathIDInTable->setText(CablePathID);
    updateJunctionsTotal();
}

void TfmCableCalculations::showCostItem(const QString& id) {
    // The catalogue's current row is the shown item, for the texts bound to it.
    if (!id.isEmpty())
        fmMainForm->vtSubComponents->locate("SubComponentID", id);
    costItemShown_ = id;
    cbSetCostCodeforCableRun->setChecked(!id.isEmpty());
    plCostItemDetails->setVisible(!id.isEmpty());
    if (!id.isEmpty()) {
        refillCostItemLookup();
        cbCostItemLookup->setCurrentIndex(cbCostItemLookup->findData(id));
    }
}

void TfmCableCalculations::refillCostItemLookup() {
    VirtualTable& items = *fmMainForm->vtSubComponents;
    const TableField id(items, "SubComponentID");
    const TableField desc(items, "SubComponentDesc");
    const QString kept = cbCostItemLookup->currentData().toString();
    QStringList texts;
    QStringList ids;
    for (int r = 0, n = items.recordCount(); r < n; ++r) {
        ids << id.textAt(items, r);
        texts << id.textAt(items, r) + "  " + desc.textAt(items, r);
    }
    bool same = cbCostItemLookup->count() == ids.size();
    for (int i = 0; same && i < ids.size(); ++i)
        same = cbCostItemLookup->itemData(i).toString() == ids[i] &&
               cbCostItemLookup->itemText(i) == texts[i];
    if (same)
        return;
    cbCostItemLookup->clear();
    for (int i = 0; i < ids.size(); ++i)
        cbCostItemLookup->addItem(texts[i], ids[i]);
    cbCostItemLookup->setCurrentIndex(cbCostItemLookup->findData(kept));
}

QString TfmCableCalculations::chosenCostItem() const {
    // The lookup keeps the chosen item: the catalogue's current row may have moved since. A
    // path's cost item that the catalogue no longer lists stays what it is.
    if (!cbSetCostCodeforCableRun->isChecked())
        return QString();
    return cbCostItemLookup->currentIndex() >= 0 ? cbCostItemLookup->currentData().toString()
                                                 : costItemShown_;
}

void TfmCableCalculations::updateJunctionsTotal() {
    lbJunctionsTotal->setText(QString::number(junctionsTotal(*vtCablePathJunctions), 'f', 2));
}

void TfmCableCalculations::repaintActivePlan() {
    if (PlanPage* page = fmMainForm->ActivePlanPage())
        page->repaint();
}

void TfmCableCalculations::SaveSelectedCablePathDetails() {
    btClose->Tag = 1;
    // A length typed into the grid stays in the row's edit until the row is posted: the window
    // closed on that row still writes it, as a move to another row would.
    if (vtCablePathJunctions->state() == TableState::Edit)
        vtCablePathJunctions->post();
    CablePathPen pen;
    pen.width = StrToIntDef(edLineWidth->text(), 0);
    pen.colour = cbCablePathColour->Selected();
    pen.style = cbLineStyle->currentIndex();
    const int posted = saveCablePathDetails(*vtCablePathJunctions, *fmMainForm->vtPlacedLines,
                                            *fmMainForm->vtPlacedComponents, pen, chosenCostItem());
    btClose->Tag = 0;
    savedSinceShow_ = savedSinceShow_ || posted > 0;
    repaintActivePlan();
    showNote();
    lbDetailsApplied->Tag = 0;
}

void TfmCableCalculations::showNote() {
    lbDetailsApplied->show();
    tiChangesTimer->start();
}

void TfmCableCalculations::tiChangesTimerTimer() {
    lbDetailsApplied->hide();
    tiChangesTimer->stop();
}

void TfmCableCalculations::setPenControls(const QVariant& width, const QVariant& colour,
                                          const QVariant& style) {
    if (!width.isNull())
        edLineWidth->setText(QString::number(width.toInt()));
    if (!style.isNull())
        cbLineStyle->setCurrentIndex(style.toInt() >= 0 && style.toInt() <= 4 ? style.toInt() : -1);
    if (!colour.isNull())
        cbCablePathColour->setSelected(colour.toLongLong());
}

void TfmCableCalculations::vtCablePathsForPlanAfterPost() {
    if (vtCablePathsForPlan->Tag == 1)
        return;
    setPenControls(vtCablePathsForPlan->value("LineWidth"),
                   vtCablePathsForPlan->value("LineColour"),
                   vtCablePathsForPlan->value("LineStyle"));
    if (lbDetailsApplied->Tag == 1)
        SaveSelectedCablePathDetails();
}

void TfmCableCalculations::vtCablePathsForPlanAfterScroll() {
    VirtualTable& paths = *vtCablePathsForPlan;
    const QString id = paths.asString("CablePathID");
    if (!id.isEmpty())
        edCablePathID->setText(id);
    // A cost item the catalogue no longer lists is kept as the path's, not replaced by the tick
    // of the path shown before.
    showCostItem(paths.asString("SubComponentID"));
    if (pcCablePathDetails->currentWidget() == tsAllCablePaths)
        setPenControls(paths.value("LineWidth"), paths.value("LineColour"),
                       paths.value("LineStyle"));
    if (paths.Tag != 1)
        rebuildJunctionsIfNeeded();
    btApplyNewID->setEnabled(false);
}

void TfmCableCalculations::showPathFromLines() {
    CompileDetailsForAllCablePathsOnPlan();
    QString id = lbCablePathIDInTable->text();
    if (!planHasPaths()) {
        id.clear();
    } else if (!vtCablePathsForPlan->locate("CablePathID", id)) {
        // Gone (deleted, reduced away) or a path of another plan.
        vtCablePathsForPlan->first();
        id = vtCablePathsForPlan->asString("CablePathID");
    }
    GetCablePathDetails(id);
}

void TfmCableCalculations::rebuildJunctionsIfNeeded() {
    if (!planHasPaths())
        return;
    const QString id = vtCablePathsForPlan->asString("CablePathID");
    if (vtCablePathJunctions->isEmpty() || vtCablePathJunctions->asString("CablePathID") != id)
        GetCablePathDetails(id);
}

void TfmCableCalculations::postPathValue(const QString& field, const QVariant& value) {
    // Without path rows an edit would append an empty one.
    if (!planHasPaths())
        return;
    vtCablePathsForPlan->edit();
    vtCablePathsForPlan->setValue(field, value);
    vtCablePathsForPlan->post();
}

// ---- activation, close and hide

void TfmCableCalculations::FormActivate() {
    // The plan cannot change while the window is shown (presses on its items are refused), so
    // the lengths are measured once per showing: a message box closing over the window activates
    // it again and must not measure, and warn, once more.
    if (activatedSinceShow_ || !isVisible())
        return;
    // Without a plan there is nothing to measure (the openers refuse the project page).
    if (currentPlanNumber(*fmMainForm) == 0)
        return;
    activatedSinceShow_ = true;
    if (TForm* selection = programWindow("fmSelectedComponents"); isShown(selection))
        selection->close();
    pcCablePathDetails->setTabText(1, "All Cable Paths for " + currentPlanCaption());
    vtCablePathJunctions->first();
    DistanceBetweenMeasurementMarkersOnPlan(currentPlanNumber(*fmMainForm));
    fmMainForm->RecalculatePlanCablePathLengths();
    // While the window was hidden other windows drew, extended, reduced, renamed and deleted
    // paths, and rows kept from before would write what they hold back over the lines: each
    // showing starts from the lines as they are now.
    showPathFromLines();
    lbCableRunLength->setText("Cable Length = " +
                              FloatToStr(GetCableRunLength(lbCablePathIDInTable->text())));
    lbCablePathIDCheck->clear();
    cbCablePathColour->setCurrentIndex(-1);
    edLineWidth->setText("0");
    cbLineStyle->setCurrentIndex(-1);
    if (planHasPaths())
        setPenControls(vtCablePathsForPlan->value("LineWidth"),
                       vtCablePathsForPlan->value("LineColour"),
                       vtCablePathsForPlan->value("LineStyle"));
    btApplyNewID->setEnabled(false);
    btDeleteCablePath->setEnabled(pcCablePathDetails->currentWidget() == tsSelectedCablePath);
    updateJunctionsTotal();
    if (edCablePathID->text() == QLatin1String(NewCablePathID))
        edCablePathID->setFocus();
}

void TfmCableCalculations::WritePendingDetails() {
    if (isVisible() && lbDetailsApplied->Tag == 1)
        SaveSelectedCablePathDetails();
}

void TfmCableCalculations::ShowAgain() {
    // Left open, the window holds the rows, pen and cost item of the path it showed: a new path
    // would take them over.
    activatedSinceShow_ = false;
    FormActivate();
}

void TfmCableCalculations::btCloseClick() {
    if (planHasPaths()) {
        if (needsCablePathName(edCablePathID->text(), true)) {
            Dialogs::message(MsgKind::Error, "Please enter a unique Cable Run ID", mbOK);
            edCablePathID->setFocus();
            return;
        }
        if (btApplyNewID->isEnabled() && !renamePath())
            return;
    }
    repaintActivePlan();
    hide();
}

void TfmCableCalculations::FormHide() {
    activatedSinceShow_ = false;
    pcCablePathDetails->setCurrentWidget(tsSelectedCablePath);
    if (lbDetailsApplied->Tag == 1)
        SaveSelectedCablePathDetails();
    btClose->setEnabled(true);
    btApplyNewID->setEnabled(true);
    // The details written hold back the totals while they post; the totals and the bill of
    // materials (which leaves out the cable on paths) follow them once, here.
    if (savedSinceShow_ && fmMainForm) {
        savedSinceShow_ = false;
        fmMainForm->RecalculateProjectTotals();
        fmMainForm->CalculateProjectBOM();
    }
}

void TfmCableCalculations::btAllProjectCablePathsClick() {
    btCloseClick();
    if (!isVisible())
        fmMainForm->puSummaryofallProjectCablePathsClick();
}

// ---- identifier

void TfmCableCalculations::edCablePathIDChange() {
    const QString clean = NoComma(edCablePathID->text());
    if (clean != edCablePathID->text()) {
        const int cursor = edCablePathID->cursorPosition();
        edCablePathID->setText(clean); // runs this handler once more
        edCablePathID->setCursorPosition(cursor);
        return;
    }
    btApplyNewID->setEnabled(true);
}

void TfmCableCalculations::edCablePathIDKeyUp() {
    const QString typed = edCablePathID->text();
    const bool taken =
        typed != lbCablePathIDInTable->text() && cablePathIdUsed(*fmMainForm->vtPlacedLines, typed);
    lbCablePathIDCheck->setText(taken ? "Path ID already used in project" : "Path ID Ok");
    btClose->setEnabled(!taken);
    btApplyNewID->setEnabled(!taken);
}

bool TfmCableCalculations::renamePath() {
    const QString typed = edCablePathID->text();
    const QString old = lbCablePathIDInTable->text();
    if (typed.isEmpty()) {
        // A path without a name could no longer be told from the lines of no path.
        Dialogs::message(MsgKind::Error, "Please enter a unique Cable Run ID", mbOK);
        edCablePathID->setFocus();
        return false;
    }
    if (typed != old && cablePathIdUsed(*fmMainForm->vtPlacedLines, typed)) {
        Dialogs::message(MsgKind::Error,
                         "Cable Path ID : " + typed + " already used in this project", mbOK);
        edCablePathID->setFocus();
        return false;
    }
    postPathValue("CablePathID", typed);
    renameCablePath(*fmMainForm->vtPlacedLines, old, typed);
    btApplyNewID->setEnabled(false);
    lbCablePathIDInTable->setText(typed);
    showNote();
    return true;
}

void TfmCableCalculations::btApplyNewIDClick() {
    renamePath();
}

// ---- delete

void TfmCableCalculations::btDeleteCablePathClick() {
    const QString id = lbCablePathIDInTable->text();
    if (!AskYesNo("Ok to delete the Cable Path : " + id + " ?"))
        return;
    PlanPage* page = fmMainForm->ActivePlanPage();
    deleteCablePath(*fmMainForm->vtPlacedLines, *fmMainForm->vtPlacedComponents,
                    *fmMainForm->vtLinesToDelete, page, id);
    if (page)
        page->repaint();
    fmMainForm->RegisterProjectDataChange(10);
    savedSinceShow_ = true;
    // The rows of the deleted path must not write its cost item back to the components.
    if (vtCablePathJunctions->asString("CablePathID") == id) {
        vtCablePathJunctions->emptyTable();
        lbDetailsApplied->Tag = 0;
        updateJunctionsTotal();
    }
    CompileDetailsForAllCablePathsOnPlan();
    pcCablePathDetails->setCurrentWidget(tsAllCablePaths);
    btDeleteCablePath->setEnabled(false);
}

// ---- pen and cost item edits

void TfmCableCalculations::btIncLineWidthClick() {
    const int width = StrToIntDef(edLineWidth->text(), 0);
    edLineWidth->setText(QString::number(widerLine(width)));
    postPathValue("LineWidth", StrToIntDef(edLineWidth->text(), 0));
    rebuildJunctionsIfNeeded();
    dgCablePathJunctions->viewport()->update();
    showNote();
    lbDetailsApplied->Tag = 1;
}

void TfmCableCalculations::btDecLineWidthClick() {
    const int width = StrToIntDef(edLineWidth->text(), 0);
    edLineWidth->setText(QString::number(narrowerLine(width)));
    postPathValue("LineWidth", StrToIntDef(edLineWidth->text(), 0));
    rebuildJunctionsIfNeeded();
    dgCablePathJunctions->viewport()->update();
    showNote();
    lbDetailsApplied->Tag = 1;
}

void TfmCableCalculations::cbCablePathColourClick() {
    postPathValue("LineColour", int(cbCablePathColour->Selected()));
    rebuildJunctionsIfNeeded();
    dgCablePathJunctions->viewport()->update();
    showNote();
}

void TfmCableCalculations::cbLineStyleClick() {
    postPathValue("LineStyle", cbLineStyle->currentIndex());
    rebuildJunctionsIfNeeded();
    dgCablePathJunctions->viewport()->update();
    showNote();
}

void TfmCableCalculations::cbCostItemLookupCloseUp() {
    const QString id = cbCostItemLookup->currentData().toString();
    fmMainForm->vtSubComponents->locate("SubComponentID", id);
    dtCostItemDescription->refresh();
    dtCostItemCategory->refresh();
    postPathValue("SubComponentID", id);
    rebuildJunctionsIfNeeded();
    tiChangesTimer->start();
    lbDetailsApplied->Tag = 1;
    SaveSelectedCablePathDetails();
}

void TfmCableCalculations::cbSetCostCodeforCableRunClick() {
    const bool on = cbSetCostCodeforCableRun->isChecked();
    plCostItemDetails->setVisible(on);
    if (on) {
        refillCostItemLookup();
        if (cbCostItemLookup->currentIndex() < 0)
            cbCostItemLookup->setCurrentIndex(cbCostItemLookup->findData(
                fmMainForm->vtSubComponents->asString("SubComponentID")));
    }
    postPathValue("SubComponentID", chosenCostItem());
    showNote();
}

void TfmCableCalculations::cbSetCostCodeforCableRunMouseUp() {
    postPathValue("SubComponentID", chosenCostItem());
    lbDetailsApplied->Tag = 1;
    SaveSelectedCablePathDetails();
}

// ---- pages

void TfmCableCalculations::pcCablePathDetailsChange() {
    if (lbDetailsApplied->Tag == 1)
        SaveSelectedCablePathDetails();
    if (!planHasPaths())
        return;
    btDeleteCablePath->setEnabled(true);
    if (pcCablePathDetails->currentWidget() == tsSelectedCablePath) {
        const QString id = vtCablePathsForPlan->asString("CablePathID");
        lbCablePathIDInTable->setText(id);
        GetCablePathDetails(id);
    } else if (pcCablePathDetails->currentWidget() == tsAllCablePaths) {
        // The lengths and cost items as just written.
        CompileDetailsForAllCablePathsOnPlan();
        btDeleteCablePath->setEnabled(false);
    }
    btApplyNewID->setEnabled(false);
}

void TfmCableCalculations::dgCablePathsForPlanDblClick() {
    if (!planHasPaths())
        return;
    const QString id = vtCablePathsForPlan->asString("CablePathID");
    GetCablePathDetails(id);
    pcCablePathDetails->setCurrentWidget(tsSelectedCablePath);
}

void TfmCableCalculations::PlaceBesidePalette() {
    const int paletteWidth = fmMainForm->pcComponents ? fmMainForm->pcComponents->width() : 0;
    move(fmMainForm->geometry().left() + paletteWidth + 30,
         fmMainForm->geometry().top() + fmMainForm->height() / 5);
    keepWithinScreen(this);
}

void TfmCableCalculations::ShowAllCablePathsForPlan() {
    PlaceBesidePalette();
    pcCablePathDetails->setCurrentWidget(tsAllCablePaths);
    btDeleteCablePath->setEnabled(false);
    CompileDetailsForAllCablePathsOnPlan();
    show();
    activateWindow();
}

// ---- owner-drawn cells

bool TfmCableCalculations::drawJunctionCell(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index, const QString& field) {
    Q_UNUSED(field);
    const QString title = dgCablePathJunctions->tableModel()
                              ->headerData(index.column(), Qt::Horizontal)
                              .toString()
                              .trimmed();
    const int row = index.row();
    VirtualTable& j = *vtCablePathJunctions;
    const QString name = TableField(j, "ComponentName").textAt(j, row);
    PlanPage* page = fmMainForm->ActivePlanPage();
    if (name.isEmpty())
        return false;
    const bool component = isComponentJunction(name);
    const QRect cell = option.rect;
    painter->save();
    painter->fillRect(cell, option.palette.base());
    painter->setPen(option.palette.text().color());
    QFont font = option.font;
    if (title == QLatin1String("Image")) {
        if (component && page && page->hasItem(name)) {
            const QImage picture = page->itemPicture(name);
            const QRect box(cell.left() + 5, cell.top() + 1, 25, 25);
            QRect at(QPoint(), picture.size());
            at.moveCenter(box.center());
            painter->drawImage(at, picture);
        } else if (!component) {
            const int width = StrToIntDef(edLineWidth->text(), 0);
            if (width > 0 && cbLineStyle->currentIndex() >= 0) {
                QPen pen(colorFromStored(cbCablePathColour->Selected()), width,
                         penStyle(cbLineStyle->currentIndex()));
                painter->setPen(pen);
                painter->drawLine(cell.left() + 16, cell.top(), cell.left() + 16, cell.bottom());
            }
        }
    } else {
        QString text;
        if (title == QLatin1String("Order")) {
            font.setPointSize(10);
            text = TableField(j, "ItemOrder").textAt(j, row);
        } else if (title == QLatin1String("Description")) {
            font.setPointSize(component ? 11 : 10);
            font.setBold(component);
            text = TableField(j, "ComponentDescription").textAt(j, row);
        } else if (title == QLatin1String("Type")) {
            font.setPointSize(10);
            text = component ? QStringLiteral("Height + Termination Length")
                             : QStringLiteral("Point to Point");
        } else {
            painter->restore();
            return false;
        }
        painter->setFont(font);
        painter->drawText(cell.adjusted(10, 6, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter->restore();
    return true;
}

QString TfmCableCalculations::startPictureName(int position) const {
    const VirtualTable& p = *vtCablePathsForPlan;
    const QString name = TableField(p, "StartComponentName").textAt(p, position);
    PlanPage* page = fmMainForm->ActivePlanPage();
    return page && !name.isEmpty() && page->hasItem(name) ? name : QString();
}

QString TfmCableCalculations::startCellText(int position) const {
    // A cell with nothing drawn is read as the blank it shows: an empty text would let the
    // placed name under it be read.
    const QString blank = QStringLiteral(" ");
    const QString name = startPictureName(position);
    PlanPage* page = fmMainForm->ActivePlanPage();
    if (name.isEmpty() || !page)
        return blank;
    // Read without moving the placed components' shared current row.
    const VirtualTable& placed = *fmMainForm->vtPlacedComponents;
    const TableField plan(placed, "TabLocationTag"), placedName(placed, "Name"),
        description(placed, "ComponentDescription");
    for (int r = 0; r < placed.recordCount(); ++r)
        if (plan.intAt(placed, r) == page->Tag && placedName.textAt(placed, r) == name) {
            const QString text = description.textAt(placed, r);
            return text.isEmpty() ? blank : text;
        }
    return blank;
}

bool TfmCableCalculations::drawPathCell(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index, const QString& field) {
    Q_UNUSED(field);
    const QString title = dgCablePathsForPlan->tableModel()
                              ->headerData(index.column(), Qt::Horizontal)
                              .toString()
                              .trimmed();
    VirtualTable& p = *vtCablePathsForPlan;
    const int row = index.row();
    const QRect cell = option.rect;
    const QBrush background =
        option.state & QStyle::State_Selected ? option.palette.highlight() : option.palette.base();
    if (title == QLatin1String("Cable Path ID")) {
        painter->save();
        painter->fillRect(cell, background);
        QFont font = option.font;
        font.setPointSize(12);
        painter->setFont(font);
        painter->setPen(option.state & QStyle::State_Selected
                            ? option.palette.highlightedText().color()
                            : option.palette.text().color());
        painter->drawText(cell.adjusted(10, 6, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          TableField(p, "CablePathID").textAt(p, row));
        painter->restore();
        return true;
    }
    if (title == QLatin1String("Start")) {
        painter->fillRect(cell, background);
        if (const QString name = startPictureName(row); !name.isEmpty()) {
            const QImage picture = fmMainForm->ActivePlanPage()->itemPicture(name);
            QRect at(QPoint(), picture.size());
            at.moveCenter(QRect(cell.left() + 5, cell.top() + 1, 25, 25).center());
            painter->drawImage(at, picture);
        }
        return true;
    }
    if (title == QLatin1String("Line")) {
        const TableField width(p, "LineWidth"), style(p, "LineStyle"), colour(p, "LineColour");
        painter->fillRect(cell, background);
        if (!width.isNullAt(p, row) && !style.isNullAt(p, row) && width.intAt(p, row) > 0) {
            painter->save();
            painter->setPen(QPen(colorFromStored(colour.valueAt(p, row).toLongLong()),
                                 width.intAt(p, row), penStyle(style.intAt(p, row))));
            painter->drawLine(cell.left() + 5, cell.top() + 16, cell.right() - 5, cell.top() + 16);
            painter->restore();
        }
        return true;
    }
    return false;
}
