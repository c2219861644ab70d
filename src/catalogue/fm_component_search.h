// The fmComponentSearch window: the component types whose description or category holds the
// text typed into the main window's search box, each with its symbol; choosing one presses its
// palette button. Created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TCRDBGrid;

class TfmComponentSearch : public TForm {
    Q_OBJECT
public:
    explicit TfmComponentSearch(QWidget* parent = nullptr);

    TButton* btSelectComponent = nullptr;
    TButton* btHelp = nullptr;
    TButton* btClose = nullptr;
    TCRDBGrid* dgComponentsLeft = nullptr; // over the main window's vtComponentSearch
    TPopupMenu* puGridMenuNull = nullptr;  // the grid's options menu: empty

    // The highlighted type's palette button is pressed and the window hides; without a current
    // row nothing happens.
    void btSelectComponentClick();
    void btHelpClick();
    void btCloseClick();
};

extern TfmComponentSearch* fmComponentSearch;
