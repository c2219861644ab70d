// The main window's line painting: the active plan's export frame and lines on its surface,
// vtCableLines refilled from the drawing, and the memo box corrections applied after the paint.
#include "cabling/main_form_lines.h"
#include "cabling/cable_lines.h"
#include "cabling/connection_curve.h"
#include "cabling/fm_cable_calculations.h"
#include "cabling/line_renderer.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"
#include "project/change_tally.h"
#include "shell/main_form.h"

#include <QPainter>

void applyPlanLineCorrections(int plan, const QVector<MemoCorrection>& pending) {
    if (!fmMainForm || !fmMainForm->vtPlacedLines)
        return;
    VirtualTable& lines = *fmMainForm->vtPlacedLines;
    if (lines.state() != TableState::Browse)
        return;
    // Where the box of a memo ends follows from its text and font: moving the end there is no
    // change of the user's.
    const UncountedCorrections uncounted;
    const QVector<MemoCorrection> applied = applyMemoCorrections(lines, pending);
    PlanPage* page = fmMainForm->PlanPageOf(plan);
    if (applied.isEmpty() || !page)
        return;
    for (const MemoCorrection& c : applied) {
        const QString marker = QStringLiteral("LineEnd%1").arg(c.LineTag);
        if (page->hasItem(marker))
            page->moveItem(marker, QPoint(c.LocationX, c.LocationY));
    }
    page->repaint();
}

namespace {

// The rows the last paint put into vtCableLines. A repaint that draws the same cable lines (a
// scroll, a drag image passing over, a window uncovered) leaves the table, and the grid over it,
// as they are; the rows change only when the drawn lines do. Any other change of the table's
// rows (the export image empties it) makes the next paint fill it again.
class ShownCableLines {
public:
    ~ShownCableLines() { disconnect(); }

    void show(VirtualTable& table, const QVector<CableLine>& lines) {
        if (table_ != &table) {
            disconnect();
            table_ = &table;
            stale_ = true;
            const auto changed = [this] { stale_ = stale_ || !filling_; };
            rows_ = QObject::connect(&table, &VirtualTable::rowsChanged, changed);
            structure_ = QObject::connect(&table, &VirtualTable::structureChanged, changed);
        }
        if (!stale_ && lines == lines_) {
            // The same rows, perhaps spaced again after a change elsewhere: keeping the new copy
            // lets the next paints, which share it, compare by identity alone.
            lines_ = lines;
            return;
        }
        filling_ = true;
        fillCableLines(table, lines);
        filling_ = false;
        lines_ = lines;
        stale_ = false;
    }

private:
    void disconnect() {
        QObject::disconnect(rows_);
        QObject::disconnect(structure_);
    }

    QPointer<VirtualTable> table_;
    QMetaObject::Connection rows_, structure_;
    QVector<CableLine> lines_;
    bool stale_ = true;
    bool filling_ = false;
};

// A line whose style is not one of the five keeps the pen style before it: on a plan, the
// export frame's dashes.
constexpr Qt::PenStyle PlanStartStyle = Qt::DashLine;

PlanLinesCache& planLinesCache() {
    static PlanLinesCache cache;
    return cache;
}

} // namespace

PlanLines shownPlanLines(int plan) {
    if (!fmMainForm || !fmMainForm->vtPlacedLines)
        return {};
    return planLinesCache().lines(*fmMainForm->vtPlacedLines, plan);
}

void repaintChangedLines(PlanPage& page, const PlanLines& before) {
    const std::optional<QRect> area =
        changedLinesArea(before, shownPlanLines(page.Tag), PlanStartStyle);
    if (!area)
        page.repaint();
    else if (!area->isEmpty())
        page.repaintArea(*area);
}

LinePaintResult paintPlanLines(QPainter& painter, int plan, QPoint origin,
                               Qt::PenStyle startStyle) {
    if (!fmMainForm || !fmMainForm->vtPlacedLines)
        return {};
    static const FontTextMeasure measure;
    static const LineRenderer renderer(measure, sharedPictures());
    static ShownCableLines shown;
    const LinePaintResult result = renderer.paint(
        painter, planLinesCache().lines(*fmMainForm->vtPlacedLines, plan), origin, startStyle);
    // With no line rows left there is no cable path either: the table is emptied rather than
    // keeping the rows of the path just deleted.
    if (fmCableCalculations && fmCableCalculations->vtCableLines)
        shown.show(*fmCableCalculations->vtCableLines, result.cableLines);
    return result;
}

void installPlanLinePainter() {
    PlanPage::setLinePainter([](PlanPage& page, QPainter& canvas) {
        if (fmMainForm)
            fmMainForm->DrawLinesOnTabPaintBox(page.surface(), canvas);
    });
}

QString TfmMainForm::CalcCurve(int t, int X1, int Y1, int X2, int Y2) {
    return connectionCurvePointText(t, X1, Y1, X2, Y2);
}

void TfmMainForm::DrawLinesOnTabPaintBox(QWidget* Sender, QPainter& Canvas) {
    if (btFindAProject && btFindAProject->Tag == 1)
        return; // a project is being read, or the suite saved: the rows are not whole yet
    // The active plan's page; a surface of another page (drawn off the screen) shows its own plan.
    PlanPage* page = ActivePlanPage();
    for (QWidget* w = Sender; w; w = w->parentWidget())
        if (auto* owner = dynamic_cast<PlanPage*>(w)) {
            page = owner;
            break;
        }
    if (!page || !Sender || !vtPlacedLines)
        return;
    const int plan = page->Tag;
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The surface covers the plan from the content's origin; its own place is the origin of what
    // it shows.
    QWidget* content = page->content();
    const QPoint origin =
        content && content->isAncestorOf(Sender) ? Sender->mapTo(content, QPoint()) : QPoint();

    const QString topLeft = QStringLiteral("ExportTopLeft");
    const QString bottomRight = QStringLiteral("ExportBottomRight");
    if (page->hasItem(topLeft) && page->hasItem(bottomRight)) {
        // The plan workspace keeps vtPlanDetails on the shown plan.
        const bool screen = vtPlanDetails && vtPlanDetails->fieldIndex("FrameState") >= 0 &&
                            vtPlanDetails->asString("FrameState") == QLatin1String("SCREEN");
        drawExportFrame(Canvas, page->itemRect(topLeft).topLeft(),
                        page->itemRect(bottomRight).topLeft() + QPoint(24, 24), screen, origin);
    }

    const LinePaintResult result = paintPlanLines(Canvas, plan, origin, PlanStartStyle);
    if (!result.memoCorrections.isEmpty()) {
        const QVector<MemoCorrection> pending = result.memoCorrections;
        QMetaObject::invokeMethod(
            this, [plan, pending] { applyPlanLineCorrections(plan, pending); },
            Qt::QueuedConnection);
    }
}
