// The fmConfigureCounterSubstitutions window: edits a working copy of the counter substitution
// list (delete, move up, add the palette's chosen type) and stores it in the component suite.
// Created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

#include <array>

class TfmConfigureCounterSubstitutions : public TForm {
    Q_OBJECT
public:
    explicit TfmConfigureCounterSubstitutions(QWidget* parent = nullptr);

    TPanel* plSubstituteControls = nullptr; // the buttons made for the list
    TLabel* lbSubstitutions = nullptr;      // the working copy of the list
    // Delete entry 1 ... 8, and move entry 2 ... 8 up (index 0 unused).
    std::array<TButton*, 8> btDelete{};
    std::array<TButton*, 8> btMoveUp{};
    TButton* btSaveComponentSubstitutions = nullptr;
    TButton* btClose = nullptr;
    TButton* btHelp = nullptr;

    // Lays the working list out on the panel, with the delete and move buttons beside it.
    void ShowConfiguration();
    // The working list rebuilt from the entries at the positions Order names.
    void ChangeOrder(const QString& Order);
    void DeleteAllSubstitions();
    void AddNewSubstition();
    // Entry i (from 1) deleted, or moved one place up.
    void btDeleteClick(int i);
    void btMoveUpClick(int i);
    void btSaveComponentSubstitutionsClick();
    void btCloseClick();
    void btHelpClick();

protected:
    void FormShow() override;

private:
    // The entries' column: 160 pixels, or what its widest caption needs in the desktop's font;
    // the buttons beside it and the window move right by as much.
    int entryWidth() const { return 160 + across_; }
    int across_ = 0;
    void placeBottomButtons();
};

extern TfmConfigureCounterSubstitutions* fmConfigureCounterSubstitutions;
