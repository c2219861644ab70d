// The main window's line painting: the active plan's export frame and lines on its surface,
// vtCableLines refilled from the drawing, and the memo box corrections applied after the paint.
#include "cabling/main_form_lines.h"
#include "cabling/cable_lines.h"
#include "cabling/connection_curve.h"
#include "cabling/fm_cable_calculations.h"
#include "cabling/line_renderer.h"
#include "plan/plan_page.h"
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

LinePaintResult paintPlanLines(QPainter& painter, int plan, QPoint origin,
                               Qt::PenStyle startStyle) {
    if (!fmMainForm || !fmMainForm->vtPlacedLines)
        return {};
    static const FontTextMeasure measure;
    static const LineRenderer renderer(measure, sharedPictures());
    static PlanLinesCache planLines;
    const LinePaintResult result = renderer.paint(
        painter, planLines.lines(*fmMainForm->vtPlacedLines, plan), origin, startStyle);
    if (result.walked && fmCableCalculations && fmCableCalculations->vtCableLines)
        fillCableLines(*fmCableCalculations->vtCableLines, result.cableLines);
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

    // A line whose style is not one of the five keeps the pen style before it: the frame's dashes.
    const LinePaintResult result = paintPlanLines(Canvas, plan, origin, Qt::DashLine);
    if (!result.memoCorrections.isEmpty()) {
        const QVector<MemoCorrection> pending = result.memoCorrections;
        QMetaObject::invokeMethod(
            this, [plan, pending] { applyPlanLineCorrections(plan, pending); },
            Qt::QueuedConnection);
    }
}
