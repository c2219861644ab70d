// The progress window shown while the project list compiles its lists: three steps, each with
// its counter, and a fixed note. It has no code of its own beyond resetting.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

#include <QElapsedTimer>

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
    // Shows a step label with its counter text. The window is repainted when a step begins and
    // then at most every RepaintInterval milliseconds, so the count is seen as it goes without a
    // repaint for every file counted.
    void showStep(TLabel* step, TLabel* counter, const QString& text);
    static constexpr int RepaintInterval = 40;

private:
    QElapsedTimer sinceRepaint_;
};

extern TfmCompilingProjectList* fmCompilingProjectList;
