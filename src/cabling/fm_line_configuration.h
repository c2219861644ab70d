// The fmLineConfiguration window; created once at start, then only shown and hidden.
#pragma once

#include "cabling/line_tool.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TfmLineConfiguration : public TForm {
    Q_OBJECT
public:
    explicit TfmLineConfiguration(QWidget* parent = nullptr);

    // The line tool's settings (section LineConfiguration of the settings file).
    TEdit* edLineWidth = nullptr;
    ColourBox* cbLineColour = nullptr;
    TComboBox* cbLineStyle = nullptr;
    TComboBox* cbLinePath = nullptr;
    TComboBox* cbTextFontName = nullptr; // the installed screen fonts
    TComboBox* cbTextFontSize = nullptr;
    TEdit* edLineText = nullptr; // text, image file, cable path ID or measurement template
    TMemo* moLineMemo = nullptr;
    TLabel* lbNoteForCablePath = nullptr;
    TButton* btApplyLineConfiguration = nullptr;
    TButton* btGetLineDetails = nullptr;
    TButton* btClose = nullptr;

    // The controls as a line tool, and back.
    LineTool currentTool() const;
    void setTool(const LineTool& tool);

    // Choosing a kind in cbLinePath (width, text and template rules).
    void cbLinePathClick();
    // Applies the tool to the highlighted line (refusing cable paths outside the selection, labels
    // for several components and measurements on plans without a marked distance over 1 m).
    void btApplyLineConfigurationClick();
    // Hides the window and switches line drawing off.
    void btCloseClick();

private:
    void buildSettingsControls();
    void buildApplyControls();
    // Writes the tool to the current vtPlacedLines row by its end's tag rules, and posts it.
    void writeLineEnd(const LineTool& tool);
    void applyToHighlightedLine(const LineTool& tool);
    // Hiding through Apply or the window's close command.
    void closeThroughHandler();
};

extern TfmLineConfiguration* fmLineConfiguration;
