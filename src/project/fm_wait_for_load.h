// The progress window shown while a project file is read and its plans are built. Its Cancel
// stops the reading while the open project is still untouched.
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
    TButton* btCancel = nullptr;            // shown only while the file is being read

    // Cancel was clicked since the reading began.
    bool cancelRequested() const { return cancelRequested_; }
    // Shows the Cancel (and clears a previous request) or hides it once the project is replaced.
    void allowCancel(bool allow);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    bool cancelRequested_ = false;
};

extern TfmWaitForLoad* fmWaitForLoad;
