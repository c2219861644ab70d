// The fmScreenCapture window; created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmScreenCapture : public TForm {
    Q_OBJECT
public:
    explicit TfmScreenCapture(QWidget* parent = nullptr);

    // Hidden: the output folder of the last PDF page extraction; until one runs, its design
    // caption, which names no folder. The main window's closing removes that folder.
    TLabel* lbJPGOutputDirectory = nullptr;
};

extern TfmScreenCapture* fmScreenCapture;
