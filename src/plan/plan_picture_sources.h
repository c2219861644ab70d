// Where a plan picture comes from: the main window's picture source menu puNewTabImage (a graphic
// file, another plan, no picture), the opening of the import editor with a picture file, and the
// one hand-over through which a chosen picture makes a new plan or replaces the active plan's
// picture. The main window's members for this live in its plan block (shell/main_form.h).
#pragma once

#include <QSize>
#include <QString>

class TfmMainForm;

// What a chosen picture does: make a new plan, or replace the picture of the plan whose
// vtPlanDetails row is current.
enum class PlanPictureHandOver : int { NewPlan, ReplacePicture };

// True when the source menu was opened to replace the current plan's picture (the Tag of the plan
// details window's Replace picture button is not 0).
bool replacePlanImageMode();

// Lays the main window's import panel (plScreenInsert) over the plan area as it stands once the
// palette and the toolbar are gone, and shows it in front: the picture editor and the page chooser
// are docked into it. Its size is the plan area's at every showing, the first of a run included.
void coverPlanAreaWithImportPanel(TfmMainForm& f);
