// Hooks the plan line painting into the plan pages: every plan surface draws its frame and lines
// through TfmMainForm::DrawLinesOnTabPaintBox after its grid.
#pragma once

void installPlanLinePainter();
