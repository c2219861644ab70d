// The plan details window (fmPlanTabDetails): shown for the active plan, it holds the plan's zoom
// and applies a changed zoom to the plan's row and content on "Save and Close". The zoom buttons
// of the main window work through it. Created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmPlanTabDetails : public TForm {
    Q_OBJECT
public:
    explicit TfmPlanTabDetails(QWidget* parent = nullptr);

    TEdit* edZoomPercentage = nullptr;   // Text: the zoom shown; Tag: the zoom when shown
    TLabel* lbChanges = nullptr;         // hidden: the change letters ("Z": the zoom changed)
    TLabel* lbUniqueReference = nullptr; // hidden: the plan number
    TCheckBox* cbAdjustComponentPositions = nullptr;
    TButton* btSave = nullptr;             // "Save and Close"; Tag 1 while a save is applied
    TButton* btReplacePlanImage = nullptr; // Tag not 0: a chosen picture replaces the plan's
    int xMoveX = 0;
    int xMoveY = 0;
    int xImageX = 0;
    int xImageY = 0;

    void btSaveClick();
    // Rebuilds the active page's plan picture from its file with the current row's size, zoom
    // and offsets.
    void RedrawPlanImage();

protected:
    void FormShow() override;
};

extern TfmPlanTabDetails* fmPlanTabDetails;
