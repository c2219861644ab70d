// The fmEditComponentDetails window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"
#include "shell/settings_controls.h"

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

private:
    void buildSettingsControls();
};

extern TfmEditComponentDetails* fmEditComponentDetails;
