// The plan picture import editor fmScreenCapture: docked over the plan area, it shows a picture
// file for zooming and turning (step 1), freezes the shown area into a working picture, and lets
// the user erase parts and select the area that becomes a plan picture (step 2).
// Created once at start, then only docked, shown and hidden.
#pragma once

#include "platform/table/virtual_table.h"
#include "platform/widgets/form.h"
#include "platform/widgets/image.h"
#include "platform/widgets/tagged.h"

#include <QPolygon>

class RadioGroup;

class TfmScreenCapture : public TForm {
    Q_OBJECT
public:
    explicit TfmScreenCapture(QWidget* parent = nullptr);

    // The tool panel on the left, and the width the picture area starts at: 145 pixels, or what
    // the desktop's font needs for the panel's controls and both tool tabs.
    int guideWidth() const { return guideWidth_; }
    TPanel* plCaptureGuide = nullptr;
    // Step 1.
    TPanel* plImageZoomControls = nullptr;
    TMemo* moGraphicStep1 = nullptr;
    TButton* btZoomIn = nullptr;
    TButton* btZoomOut = nullptr;
    TButton* btRotate90 = nullptr;
    TButton* btRotate270 = nullptr;
    TLabel* lbMessage = nullptr;
    // Shown only for a PDF page; its extraction run is wired by the PDF source.
    TPanel* plReExtractImage = nullptr;
    TEdit* edResolution = nullptr;
    TEdit* edDegrees = nullptr;
    RadioGroup* rgRotationDirection = nullptr;
    TButton* btIncResolution = nullptr;
    TButton* btDecResolution = nullptr;
    TButton* btReExtractImage = nullptr;
    TButton* btImportHelp = nullptr;
    TButton* btStartCapture = nullptr;
    TButton* btUseWholeImage = nullptr; // Tag 1: the new plan is made from the whole picture
    TButton* btCancel = nullptr;        // Tag 1: Select runs on behalf of Cancel
    TButton* btUndoErase = nullptr;
    TButton* btRestoreOriginalImage = nullptr;
    // Step 2 tool pages.
    TPageControl* pcSelectTools = nullptr;
    TTabSheet* tsRectangleSelect = nullptr;
    TTabSheet* tsPolygonErase = nullptr;
    TButton* btCustomEraseHelp = nullptr;
    TButton* btREmoveLastCorner = nullptr;
    TButton* btRemoveAllCorners = nullptr;
    TButton* btCornersComplete = nullptr; // Tag 1: waiting for the fill press
    TButton* btCancelErase = nullptr;
    // The picture area: the working picture, and over it in step 1 the preview.
    QWidget* plPictureArea = nullptr;
    TImage* imScreenCapture = nullptr;   // Tag 1 while a selection is dragged
    TScrollBox* sbFilePreView = nullptr; // Tag 1 while it holds the loaded picture
    TImage* imFilePreView = nullptr;
    // Floating over the working picture.
    TButton* btExit = nullptr;  // "Select"
    TButton* btErase = nullptr; // Tag 0 while a selection outline is drawn
    // Hidden pictures: the selected area (Tag: the erase colour) and the captured working picture
    // (Tag: the number of erase steps that can be undone).
    TImage* imSelectedArea = nullptr;
    TImage* imScreenCaptureOriginal = nullptr;
    // Hidden labels.
    TLabel* lbStartX = nullptr;
    TLabel* lbStartY = nullptr;
    TLabel* lbEndX = nullptr;
    TLabel* lbEndY = nullptr;
    TLabel* lbScreenCentreX = nullptr;
    TLabel* lbScreenCentreY = nullptr;
    TLabel* lbPlanViewWidth = nullptr;
    TLabel* lbPlanViewHeight = nullptr;
    // Hidden: the output folder of the last PDF page extraction; until one runs, its design
    // caption, which names no folder. The main window's closing removes that folder.
    TLabel* lbJPGOutputDirectory = nullptr;
    VirtualTable* vtPolygonToErase = nullptr;

    // The picture file the editor was opened with (the source of Use Whole Image).
    QString SourceFileName;

    // Window events and commands.
    void FormActivate() override;
    void btZoomInClick();
    void btZoomOutClick();
    void btRotate90Click();
    void btRotate270Click();
    void ImageRotate(QObject* Sender);
    void imFilePreViewMouseDown(QPoint pos);
    void btIncResolutionClick();
    void btDecResolutionClick();
    void edResolutionExit();
    void rgRotationDirectionClick();
    // Extracts the PDF page in use again (defined with the PDF source, main_form_pdf_extract).
    void btReExtractImageClick();
    void btStartCaptureClick();
    void CaptureSelectedArea();
    void imScreenCaptureMouseDown(QPoint pos);
    void imScreenCaptureMouseMove(QPoint pos);
    void imScreenCaptureMouseUp(QPoint pos);
    void btExitClick();
    void btCancelClick();
    void btUseWholeImageClick();
    void ResetMainformAfterPlanImageImport();
    void btImportHelpClick();
    // Erasing.
    void btEraseClick();
    void btCornersCompleteClick();
    void btREmoveLastCornerClick();
    void btRemoveAllCornersClick();
    void btCancelEraseClick();
    void DrawFirstPointMarker();
    void DrawPolygonThroughPoints();
    void DrawPolygonOutline(QColor Colour, bool Inverting);
    void pcSelectToolsChange();
    void btUndoEraseClick();
    void btRestoreOriginalImageClick();
    void btCustomEraseHelpClick();
    void DeleteUnEraseImagesFiles();

    // The editor's own work folder (undo steps), per group user, inside the program folder;
    // stored form ending with "\". Removed when the editor closes.
    QString WorkFolder() const;
    QString UnEraseFileName(int n) const;

    // Docks the editor into the main window's plan area and undocks it again.
    void DockInto(QWidget* host);
    void Undock();
    // Loads the preview picture fitted to the box; false when the image is null.
    void ShowPreview(const QImage& picture);

    // The working picture, for the operations above and for tests.
    QImage& workingPicture() { return imScreenCapture->editablePicture(); }

protected:
    void FormResize() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void buildControls();
    void buildZoomPanel(class QVBoxLayout* guide);
    void buildSelectTools(class QVBoxLayout* guide);
    void layoutPictureArea();
    QPoint startCorner() const;
    QPoint endCorner() const;
    void setCorners(QPoint start, QPoint end);
    void drawSelectionOutline();
    QPolygon figureCorners() const;
    void eraseStepDone();
    // Gives the main window back; frontDetails brings a shown plan details window forward.
    void closeEditor(bool frontDetails);
    bool eventFilter(QObject* watched, QEvent* event) override;

    int guideWidth_ = 145;
};

extern TfmScreenCapture* fmScreenCapture;
