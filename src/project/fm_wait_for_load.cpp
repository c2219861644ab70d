// The progress window of the project reader: fixed texts and three progress labels.
#include "project/fm_wait_for_load.h"

#include <QVBoxLayout>

TfmWaitForLoad* fmWaitForLoad = nullptr;

TfmWaitForLoad::TfmWaitForLoad(QWidget* parent) : TForm(parent) {
    setObjectName("fmWaitForLoad");
    setWindowTitle("Please Wait ... Loading Project : ");
    auto* layout = new QVBoxLayout(this);
    auto label = [this, layout](const char* name, const QString& text) {
        auto* l = new TLabel(text, this);
        l->setObjectName(name);
        layout->addWidget(l);
        return l;
    };
    lbReadingProjectFile = label("lbReadingProjectFile", "Reading project file ...");
    lbFileProgress = label("lbFileProgress", QString());
    lbCreatingTab = label("lbCreatingTab", "Creating Tab ...");
    lbTabProgress = label("lbTabProgress", QString());
    lbPlacingComponents = label("lbPlacingComponents", "Placing Components ...");
    lbComponentProgress = label("lbComponentProgress", QString());
    lbCreatingTab->hide();
    lbPlacingComponents->hide();
    lbComponentProgress->hide();
    resize(360, 160);
}
