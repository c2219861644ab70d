// The progress window shown while a project file is read and its plans are built.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmWaitForLoad : public TForm {
    Q_OBJECT
public:
    explicit TfmWaitForLoad(QWidget* parent = nullptr);

    TLabel* lbReadingProjectFile = nullptr; // "Reading project file ..."
    TLabel* lbFileProgress = nullptr;       // counts of the records read
    TLabel* lbCreatingTab = nullptr;        // "Creating Tab ..."
    TLabel* lbTabProgress = nullptr;        // caption of the plan being built
    TLabel* lbPlacingComponents = nullptr;  // "Placing Components ..."
    TLabel* lbComponentProgress = nullptr;  // Tag: count of placed items recreated
};

extern TfmWaitForLoad* fmWaitForLoad;
