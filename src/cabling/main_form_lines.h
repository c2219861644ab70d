// The plan line painting of the program: every plan surface draws its frame and lines through
// TfmMainForm::DrawLinesOnTabPaintBox after its grid, and the export image draws the same lines
// through paintPlanLines, with the same renderer and caches.
#pragma once

#include "cabling/line_renderer.h"

#include <QPoint>
#include <QVector>

class PlanPage;
class QPainter;

// Hooks the line painting into the plan pages (once the cabling windows exist).
void installPlanLinePainter();

// Draws plan's lines and items from vtPlacedLines with the program's one renderer (its fonts,
// texts, curves and pictures kept between paints, the rows read again only after they change);
// origin is the plan point at the device's top-left. When vtPlacedLines has rows, vtCableLines
// holds the plan's cable-path lines as drawn afterwards (filled again only when they differ from
// what it holds). Changes no line row: the memo box corrections come back in the result.
LinePaintResult paintPlanLines(QPainter& painter, int plan, QPoint origin,
                               Qt::PenStyle startStyle = Qt::SolidLine);

// Applies memo box corrections outside any paint: each second end not yet on its box corner is
// posted there (no change of the user's, so none is counted), its marker moved, and the plan
// repainted. A table in the middle of an edit is left alone; the next paint asks again.
void applyPlanLineCorrections(int plan, const QVector<MemoCorrection>& corrections);

// The plan's lines as the paints read them from vtPlacedLines (read again only after its rows
// change); empty without a main window.
PlanLines shownPlanLines(int plan);

// After an edit of the lines of page's plan, which were before as given: draws again the part of
// the plan whose lines changed, or the whole plan when the change may reach further.
void repaintChangedLines(PlanPage& page, const PlanLines& before);
