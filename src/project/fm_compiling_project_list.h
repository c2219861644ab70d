// The progress window shown while the project list compiles its lists: three steps, each with
// its counter, and a fixed note. It has no code of its own beyond resetting.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmCompilingProjectList : public TForm {
    Q_OBJECT
public:
    explicit TfmCompilingProjectList(QWidget* parent = nullptr);

    TLabel* lbExtractingData = nullptr; // "Extracting Data from Project Files ..."
    TLabel* lbFileCount = nullptr;
    TLabel* lbCompilingImages = nullptr; // "Compiling Plan Image List ..."
    TLabel* lbImageCount = nullptr;
    TLabel* lbTabulatingUsage = nullptr; // "Tabulating image usage ..."
    TLabel* lbImageRecords = nullptr;
    TLabel* lbNote = nullptr;

    // Counters blank, step labels hidden.
    void reset();
    // Shows a step label with its counter text, and repaints so the count is seen at once.
    void showStep(TLabel* step, TLabel* counter, const QString& text);
};

extern TfmCompilingProjectList* fmCompilingProjectList;
