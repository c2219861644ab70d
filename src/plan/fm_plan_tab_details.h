// The plan details window (fmPlanTabDetails): shown for the active plan, it edits the plan's name,
// the place and zoom of its picture, the legend columns, the marked distance and the plan's place
// among the tabs; "Save and Close" carries the plan's items, frame and legend with the picture.
// It also starts editing or replacing the plan picture. Created once at start, then only shown
// and hidden. The zoom buttons of the main window work through it.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/image.h"
#include "platform/widgets/tagged.h"

#include <QPoint>
#include <QSize>

class PlanPage;

class TfmPlanTabDetails : public TForm {
    Q_OBJECT
public:
    explicit TfmPlanTabDetails(QWidget* parent = nullptr);

    // Plan name and tab order.
    TEdit* edTabName = nullptr;
    TButton* btMoveLeft = nullptr;
    TButton* btMoveRight = nullptr;

    // Moving the picture.
    TPanel* plPlanMoveControls = nullptr;
    TSpeedButton* sbUp100 = nullptr;
    TSpeedButton* sbUp10 = nullptr;
    TSpeedButton* sbUp1 = nullptr;
    TSpeedButton* sbDown1 = nullptr;
    TSpeedButton* sbDown10 = nullptr;
    TSpeedButton* sbDown100 = nullptr;
    TSpeedButton* sbLeft100 = nullptr;
    TSpeedButton* sbLeft10 = nullptr;
    TSpeedButton* sbLeft1 = nullptr;
    TSpeedButton* sbRight1 = nullptr;
    TSpeedButton* sbRight10 = nullptr;
    TSpeedButton* sbRight100 = nullptr;
    TButton* btTopLeft = nullptr;
    TButton* btLastSavedPosition = nullptr;
    TButton* btCentreImage = nullptr;

    // Zooming the picture.
    TPanel* plZoomControls = nullptr;
    TButton* btZoomImageIn = nullptr;
    TButton* btZoomImageOut = nullptr;
    TEdit* edZoomPercentage = nullptr; // Text: the zoom shown; Tag: the zoom when shown
    TButton* btApplyZoom = nullptr;
    TButton* btNoZoom = nullptr;
    TButton* btLastSave = nullptr;

    TPanel* plMeasurementMtrs = nullptr; // shown only for a plan with a marked distance
    TEdit* edMeasurementMtrs = nullptr;
    TComboBox* cbLegendColumns = nullptr;
    TCheckBox* cbAdjustComponentPositions = nullptr;

    TButton* btEditPlanImage = nullptr;    // Tag 1 while it reads "Refresh Image"
    TButton* btReplacePlanImage = nullptr; // Tag not 0: a chosen picture replaces the plan's
    TButton* btSave = nullptr;             // "Save and Close"; Tag 1 while a save is applied
    TButton* btCancel = nullptr;
    TLabel* lbSaving = nullptr;
    TButton* btHelp = nullptr;
    TButton* btSetFrameHelp = nullptr;
    TImage* imTopLeft = nullptr;
    TImage* imBottomRight = nullptr;
    TImage* imFrameLines = nullptr;

    TLabel* lbChanges = nullptr;         // hidden: the change letters (see PlanChange)
    TLabel* lbUniqueReference = nullptr; // hidden: the plan number
    TLabel* lbOriginalTabName = nullptr; // hidden: the plan name when shown

    int xMoveX = 0; // the picture's movement since the window was shown
    int xMoveY = 0;
    int xImageX = 0; // the picture's top-left when shown: the fixed point of a zoom
    int xImageY = 0;

    // Adds a change letter (once); the first of each also enables "Cancel Changes" and disables
    // the picture buttons. True when the letter was new.
    bool AddChange(char letter);
    // "Relative" adds XMove, YMove to the picture's place; any other mode puts it at (XMove,
    // YMove). Both keep xMoveX, xMoveY and add the letter L.
    void MovePlanImage(const QString& Mode, int XMove, int YMove);

    void btZoomImageInClick();
    void btZoomImageOutClick();
    void btApplyZoomClick();
    void btNoZoomClick();
    void btLastSaveClick();
    void btTopLeftClick();
    void btLastSavedPositionClick();
    void btCentreImageClick();
    void btMoveLeftClick();
    void btMoveRightClick();
    void btCancelClick();
    void edTabNameChange();
    void edMeasurementMtrsChange();
    void cbLegendColumnsChange();

    // Applies the window's values to the plan's row and content, then hides the window. A zoom
    // or distance that cannot be stored is refused with a message, before anything changes.
    void btSaveClick();
    // Rebuilds the active page's plan picture from its file with the current row's size, zoom
    // and offsets.
    void RedrawPlanImage();
    void btEditPlanImageClick();
    void btReplacePlanImageClick();
    void btHelpClick();
    void btSetFrameHelpClick();

protected:
    void FormShow() override;
    void FormHide() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape presses "Cancel Changes"; before the first change, when there is nothing to cancel,
    // it hides the window as the other commands that hide it do.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void buildMoveControls(class QGridLayout* grid);
    void buildZoomControls(class QGridLayout* grid);
    void connectControls();
    void drawFrameSample();
    // The page of the plan the window was shown for (null when gone).
    PlanPage* shownPage() const;
    TImage* shownPicture() const;
    // The picture control sized to size x the zoom box's factor (nothing for a refused box).
    bool applyZoomTo(QSize size);
    void setZoomBox(int percent);
    void zoomStep(bool in);
    void setPictureButtonsIdle();
    // RedrawPlanImage on a given page, from the current vtPlanDetails row.
    void redrawPlanImageOn(PlanPage& page);

    QSize pictureAtShow_;  // the picture's own size as loaded when shown
    QSize controlAtShow_;  // the plan picture control's size before the show changed it
    int shownPlan_ = 0;    // 0: not shown for a plan
    bool loading_ = false; // the show fills the boxes: their change handlers add no letters
};

extern TfmPlanTabDetails* fmPlanTabDetails;
