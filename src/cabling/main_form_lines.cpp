// The main window's line painting: the active plan's export frame and lines on its paint box,
// vtCableLines refilled from the drawing, and the memo box corrections applied after the paint.
#include "cabling/cable_lines.h"
#include "cabling/connection_curve.h"
#include "cabling/fm_cable_calculations.h"
#include "cabling/line_renderer.h"
#include "shell/main_form.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QScrollArea* planScrollBox(QWidget* page, int plan) {
    return page ? page->findChild<QScrollArea*>(QStringLiteral("PlanFrame%1").arg(plan)) : nullptr;
}

// Plan coordinates of a widget inside the plan's scroll box: its place on the scroll box's
// content, which is its shown place plus the scroll position.
QPoint contentPosition(QScrollArea* box, QWidget* widget) {
    QWidget* content = box->widget();
    if (!content || widget == content)
        return QPoint();
    if (content->isAncestorOf(widget))
        return widget->mapTo(content, QPoint());
    // An item on the viewport itself is placed at its shown position.
    return widget->pos() +
           QPoint(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
}

// Puts a widget of the scroll box at a plan position.
void placeAtContent(QScrollArea* box, QWidget* widget, QPoint position) {
    QWidget* content = box->widget();
    QWidget* parent = widget->parentWidget();
    if (content && parent && (parent == content || content->isAncestorOf(parent)))
        widget->move(parent->mapFrom(content, position));
    else
        widget->move(position - QPoint(box->horizontalScrollBar()->value(),
                                       box->verticalScrollBar()->value()));
}

// The second ends of memo boxes go onto their corners after the paint that measured them; the
// next paint finds them in place, so a correction is made once. A row being edited elsewhere is
// left alone: the next paint asks again.
void applyLineCorrections(TfmMainForm* form, int plan, const QVector<MemoCorrection>& pending) {
    VirtualTable* lines = form->vtPlacedLines;
    if (!lines || lines->state() != TableState::Browse)
        return;
    const QVector<MemoCorrection> applied = applyMemoCorrections(*lines, pending);
    if (applied.isEmpty())
        return;
    QScrollArea* box = planScrollBox(form->pcPlans, plan);
    if (!box)
        return;
    for (const MemoCorrection& c : applied)
        if (QWidget* marker = box->findChild<QWidget*>(QStringLiteral("LineEnd%1").arg(c.LineTag)))
            placeAtContent(box, marker, QPoint(c.LocationX, c.LocationY));
    if (QWidget* paintBox = box->findChild<QWidget*>(QStringLiteral("GridImage%1").arg(plan)))
        paintBox->update();
    else
        box->viewport()->update();
}

} // namespace

QString TfmMainForm::CalcCurve(int t, int X1, int Y1, int X2, int Y2) {
    return connectionCurvePointText(t, X1, Y1, X2, Y2);
}

void TfmMainForm::DrawLinesOnTabPaintBox(QWidget* Sender, QPainter& Canvas) {
    if (btFindAProject && btFindAProject->Tag == 1)
        return; // a project is being read, or the suite saved: the rows are not whole yet
    auto* page = dynamic_cast<TTabSheet*>(pcPlans ? pcPlans->currentWidget() : nullptr);
    if (!page || page == tsProjectDetails || !Sender)
        return;
    const int plan = page->Tag;
    QScrollArea* box = planScrollBox(page, plan);
    if (!box)
        return;
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The paint box covers the plan from the content's origin; its own place is the origin of
    // what it shows.
    const QPoint origin = contentPosition(box, Sender);

    QWidget* topLeft = box->findChild<QWidget*>(QStringLiteral("ExportTopLeft"));
    QWidget* bottomRight = box->findChild<QWidget*>(QStringLiteral("ExportBottomRight"));
    if (topLeft && bottomRight) {
        // The plan workspace keeps vtPlanDetails on the shown plan.
        const bool screen = vtPlanDetails && vtPlanDetails->fieldIndex("FrameState") >= 0 &&
                            vtPlanDetails->asString("FrameState") == QLatin1String("SCREEN");
        drawExportFrame(Canvas, contentPosition(box, topLeft),
                        contentPosition(box, bottomRight) + QPoint(24, 24), screen, origin);
    }

    static const FontTextMeasure measure;
    const LineRenderer renderer(measure, sharedLinePictures());
    // A line whose style is not one of the five keeps the pen style before it: the frame's dashes.
    const LinePaintResult result =
        renderer.paint(Canvas, PlanLines::read(*vtPlacedLines, plan), origin, Qt::DashLine);
    if (result.walked && fmCableCalculations && fmCableCalculations->vtCableLines)
        fillCableLines(*fmCableCalculations->vtCableLines, result.cableLines);
    if (!result.memoCorrections.isEmpty()) {
        const QVector<MemoCorrection> pending = result.memoCorrections;
        QMetaObject::invokeMethod(
            this, [this, plan, pending] { applyLineCorrections(this, plan, pending); },
            Qt::QueuedConnection);
    }
}
