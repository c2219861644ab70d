// The PDF extraction options window: which pages, resolution, rotation and password for the
// PDF-to-image program, and the start of the extraction. Created once at start, then only shown
// and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class RadioGroup;

class TfmPDFExtractOptions : public TForm {
    Q_OBJECT
public:
    explicit TfmPDFExtractOptions(QWidget* parent = nullptr);

    TLabel* lbSelectedPDFFileName = nullptr;
    TLabel* lbSelectedPDFFileLocation = nullptr;
    RadioGroup* rgPDFPages = nullptr; // "All .. then choose page", "Selected Page"
    TEdit* edPages = nullptr;
    TEdit* edResolution = nullptr;
    TButton* btIncResolution = nullptr;
    TButton* btDecResolution = nullptr;
    TButton* btUseIniPreset = nullptr;
    TEdit* edDegrees = nullptr;
    RadioGroup* rgRotationDirection = nullptr; // "Left", "Right"
    TEdit* edPDFPassword = nullptr;
    TButton* btExtract = nullptr;
    TButton* btOpenPDFImportFile = nullptr;
    TButton* btCancel = nullptr;
    TButton* btHelp = nullptr;

    void FormActivate() override;
    void rgPDFPagesClick();
    void btIncResolutionClick();
    void btDecResolutionClick();
    void edResolutionExit();
    void btUseIniPresetClick();
    void rgRotationDirectionClick();
    void btOpenPDFImportFileClick();
    void btHelpClick();
    void btCancelClick();
    void btExtractClick();

    bool selectedPage() const;
    bool rotateRight() const;
};

extern TfmPDFExtractOptions* fmPDFExtractOptions;
