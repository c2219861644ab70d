// The fmEditComponentDetails window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

#include <QImage>

class TfmEditComponentDetails : public TForm {
    Q_OBJECT
public:
    explicit TfmEditComponentDetails(QWidget* parent = nullptr);

    // The default product range (setting DefaultProductRange).
    TLabel* lbDefaultProductRange = nullptr;
    // The icon designer's colour patches (section IconDesignerColours).
    ColourPanel* pnColour1 = nullptr;
    ColourPanel* pnColour2 = nullptr;
    ColourPanel* pnColour3 = nullptr;
    ColourPanel* pnColour4 = nullptr;
    ColourPanel* pnColour5 = nullptr;
    ColourPanel* pnColour6 = nullptr;
    ColourPanel* pnColour7 = nullptr;
    ColourPanel* pnColour8 = nullptr;
    ColourPanel* pnColour9 = nullptr;
    // The nine patches in order.
    ColourPanel* colourPatch(int number) const;

    // ---- what the suite file, its loading and the catalogue tables use of the editor
    TLabel* lbHintToReloadComponentSuite = nullptr;
    TLabel* lbHintToReloadProject = nullptr;
    TButton* btSaveComponentDataOnExit = nullptr;
    TButton* btSaveComponentChanges = nullptr;
    TButton* btComponentEditClose = nullptr;
    TButton* btOpenIconDesigner = nullptr;
    TButton* btDeleteComponent = nullptr;
    TButton* btBOMRecalculate = nullptr;               // Tag 1: the recalculation does nothing
    TButton* btCopyMarginToSelectedCategory = nullptr; // Tag 1: a margin copy is running
    TButton* btLoadSampleCostItems = nullptr;
    TComboBox* cbComponentCategory = nullptr;
    TComboBox* cbImageFiles = nullptr;
    TComboBox* cbDefaultProductRange = nullptr;
    TComboBox* cbCostItemCategoryFilter = nullptr;
    TLabel* lbDefaultProductRangeSelect = nullptr;
    TLabel* imDefaultComponentImage = nullptr; // the symbol shown for a missing one

    // The default symbol's picture (16 by 16).
    QImage defaultComponentImage() const;

    // False when the file could not be written (reported); the caller then stops too.
    bool SaveComponentData();
    // end of suite members

private:
    void buildSettingsControls();
};

extern TfmEditComponentDetails* fmEditComponentDetails;

// The default picture of a component type without a symbol of its own: the editor's default
// image, or the built-in symbol before the editor exists.
QImage defaultComponentGlyph();
// The default picture as a placed component shows it: 16 x 16, light grey when there is none.
QImage defaultPlacedComponentPicture();
