// The fmSelectedComponents window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmSelectedComponents : public TForm {
    Q_OBJECT
public:
    explicit TfmSelectedComponents(QWidget* parent = nullptr);

    // The line-drawing closure mode (setting LineDrawCloseMode: its item number).
    TComboBox* cbClosureMode = nullptr;

private:
    void buildSettingsControls();
};

extern TfmSelectedComponents* fmSelectedComponents;
