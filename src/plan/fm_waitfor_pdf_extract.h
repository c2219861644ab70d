// The wait window shown while the PDF-to-image program runs. Its Cancel ends a run that takes
// too long; the run itself has a time limit as well. Created once at start.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmWaitforPDFExtract : public TForm {
    Q_OBJECT
public:
    explicit TfmWaitforPDFExtract(QWidget* parent = nullptr);

    TLabel* lbExtracting = nullptr;
    TLabel* lbCreatingImageChoices = nullptr;
    TLabel* lbImageCount = nullptr;
    TButton* btCancelExtract = nullptr;

    // Set by Cancel while a run is waited for; cleared when the next run starts.
    bool cancelRequested = false;

    // Shows the window over the main window with only its first line, ready for a new run.
    void showForRun();
};

extern TfmWaitforPDFExtract* fmWaitforPDFExtract;
