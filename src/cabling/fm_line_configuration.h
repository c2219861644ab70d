// The fmLineConfiguration window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"
#include "shell/settings_controls.h"

class TfmLineConfiguration : public TForm {
    Q_OBJECT
public:
    explicit TfmLineConfiguration(QWidget* parent = nullptr);

    // The line tool's settings (section LineConfiguration of the settings file).
    TEdit* edLineWidth = nullptr;
    ColourBox* cbLineColour = nullptr;
    TComboBox* cbLineStyle = nullptr;
    TComboBox* cbLinePath = nullptr;
    TComboBox* cbTextFontName = nullptr; // the installed screen fonts
    TComboBox* cbTextFontSize = nullptr;

private:
    void buildSettingsControls();
};

extern TfmLineConfiguration* fmLineConfiguration;
