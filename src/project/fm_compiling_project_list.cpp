// The project list's progress window.
#include "project/fm_compiling_project_list.h"

#include "platform/widgets/make_control.h"

#include <QVBoxLayout>

// Shows how far a running compilation has come through labels that the working code changes. Work
// calls reset() before a new run and showStep() as its count grows; showStep() paints the window
// itself, as the event loop gets no turn while the work holds the thread. The steps share one
// repaint clock, sinceRepaint_.
TfmCompilingProjectList* fmCompilingProjectList = nullptr;

TfmCompilingProjectList::TfmCompilingProjectList(QWidget* parent) : TForm(parent) {
    setObjectName("fmCompilingProjectList");
    setCaption("Compiling Project Information ...");
    auto* layout = new QVBoxLayout(this);
    lbExtractingData =
        addNamedLabel(layout, this, "lbExtractingData", "Extracting Data from Project Files ...");
    lbFileCount = addNamedLabel(layout, this, "lbFileCount", QString());
    lbCompilingImages =
        addNamedLabel(layout, this, "lbCompilingImages", "Compiling Plan Image List ...");
    lbImageCount = addNamedLabel(layout, this, "lbImageCount", QString());
    lbTabulatingUsage =
        addNamedLabel(layout, this, "lbTabulatingUsage", "Tabulating image usage ...");
    lbImageRecords = addNamedLabel(layout, this, "lbImageRecords", QString());
    lbNote = addNamedLabel(layout, this, "lbNote",
                           "This compilation is only done once per session.\nIf it taking too "
                           "long then delete some projects that are no longer needed.");
    resize(420, 200);
    reset();
}

void TfmCompilingProjectList::reset() {
    for (TLabel* counter : {lbFileCount, lbImageCount, lbImageRecords})
        counter->clear();
    for (TLabel* step : {lbExtractingData, lbCompilingImages, lbTabulatingUsage})
        step->hide();
}

void TfmCompilingProjectList::showStep(TLabel* step, TLabel* counter, const QString& text) {
    // Asked before show(), and of this label alone: isVisible() would be false for a label in a
    // window that is not shown.
    const bool begins = step->isHidden();
    step->show();
    counter->setText(text);
    if (!isVisible())
        return;
    // With the last repaint at 0 ms, counts at 15 and 30 ms change the text alone and one at 45 ms
    // is painted.
    if (begins || !sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= RepaintInterval) {
        repaint();
        sinceRepaint_.start();
    }
}
