// Where a plan picture comes from: the main window's picture source menu puNewTabImage (a graphic
// file, another plan, no picture), the opening of the import editor with a picture file, and the
// one hand-over through which a chosen picture makes a new plan or replaces the active plan's
// picture. The main window's members for this live in its plan block (shell/main_form.h).
#pragma once

#include <QSize>
#include <QString>

class QWidget;
class TfmMainForm;

// What a chosen picture does: make a new plan, or replace the picture of the plan whose
// vtPlanDetails row is current.
enum class PlanPictureHandOver : int { NewPlan, ReplacePicture };

// True when the source menu was opened to replace the current plan's picture (the Tag of the plan
// details window's Replace picture button is not 0).
bool replacePlanImageMode();

// Shows the main window's insert panel (plScreenInsert) over the whole plan area, tabs included,
// as the area is once the palette and the toolbar are hidden; the import editor and the PDF page
// chooser are docked into it. While shown it keeps covering the plan area when the main window is
// resized.
void coverPlanAreaWithScreenInsert();

// Makes w fill host (in host's layout), so that it follows host's size: the import editor and
// the PDF page chooser in the insert panel.
void dockIntoPanel(QWidget* host, QWidget* w);
