// The fmComponentSelector window: the floating palette above a row of buttons that widen and
// narrow it by a column of palette buttons and hide it. Created once at start (after the
// settings are read, whose recorded place it takes), then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class QVBoxLayout;

class TfmComponentSelector : public TForm {
    Q_OBJECT
public:
    explicit TfmComponentSelector(QWidget* parent = nullptr);
    // A palette still floating here goes back to the main window, which owns it.
    ~TfmComponentSelector() override;

    TPanel* plButtons = nullptr;
    TButton* btIncreaseColumns = nullptr;
    TButton* btReduceColumns = nullptr;
    TButton* btHide = nullptr;
    TCheckBox* cbCloseAfterComponentSelection = nullptr;

    void btIncreaseColumnsClick();
    void btReduceColumnsClick();
    void btHideClick();

    // Puts the palette panel above the buttons, filling the window.
    void holdPalette(QWidget* palette);

private:
    QVBoxLayout* layout_ = nullptr;
};

extern TfmComponentSelector* fmComponentSelector;
