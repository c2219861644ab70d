// The fmLineConfiguration window: the current line tool (kind, pen, text, memo, font), its live
// sample, applying it to the highlighted line, and the line library of saved configurations on its
// second page. Created once at start, then shown and hidden.
#pragma once

#include "cabling/line_tool.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

class TImage;
class VirtualTable;

class TfmLineConfiguration : public TForm {
    Q_OBJECT
public:
    explicit TfmLineConfiguration(QWidget* parent = nullptr);

    // The sample band's end markers; their centres are the sample's end points.
    TImage* imLineEnds1 = nullptr;
    TImage* imLineEnds2 = nullptr;
    TButton* btHelp = nullptr;
    TPageControl* pcLineConfuguration = nullptr;
    TTabSheet* tsLineConfiguration = nullptr;
    TTabSheet* tsLineLibrary = nullptr;
    TTabSheet* tsLineTextMemo = nullptr;

    // The line tool's settings (section LineConfiguration of the settings file).
    TEdit* edLineWidth = nullptr;
    TButton* btIncLineWidth = nullptr;
    TButton* btDecLineWidth = nullptr;
    ColourBox* cbLineColour = nullptr;
    TComboBox* cbLineStyle = nullptr;
    TComboBox* cbLinePath = nullptr;
    TLabel* lbContentString = nullptr;
    TEdit* edLineText = nullptr; // text, image file, cable path ID or measurement template
    TButton* btBrowseForImage = nullptr;
    TLabel* lbClickToEditMenu = nullptr;
    TLabel* lbNoteForCablePath = nullptr;
    TPanel* plTextFontAndSize = nullptr;
    TComboBox* cbTextFontName = nullptr; // the installed screen fonts
    TComboBox* cbTextFontSize = nullptr;
    TButton* btSaveLineToLibrary = nullptr;
    TButton* btApplyLineConfiguration = nullptr;
    TButton* btGetLineDetails = nullptr;
    TButton* btClose = nullptr;
    // The memo page.
    TMemo* moLineMemo = nullptr;
    TButton* btSaveMemoText = nullptr;
    // The library page: the new entry's panel, the list of descriptions and its commands.
    TPanel* plNewLineEntry = nullptr;
    TEdit* edNewLineDescription = nullptr;
    TButton* btSaveNewLine = nullptr;
    TListBox* lbLibrary = nullptr;
    TButton* btDeleteLine = nullptr;
    TButton* btUseLibraryItem = nullptr;
    TLabel* lbLineLibraryFile = nullptr;   // the library file in use (stored form)
    VirtualTable* vtLineLibrary = nullptr; // one row per entry, in Description order
    // Hidden state: the picture size last drawn in the image kind's sample, as decimal text.
    TLabel* lbSamplePictureWidth = nullptr;
    TLabel* lbSamplePictureHeight = nullptr;

    // The controls as a line tool, and back.
    LineTool currentTool() const;
    void setTool(const LineTool& tool);

    // Redraws the sample band from the controls.
    void DrawLineSample();
    // Adapts the Configuration page to the chosen kind.
    void SetItemMode();
    // The sample as last drawn (the band without its end markers).
    const QImage& sampleImage() const { return sample_; }
    // The image kind's picture size as the sample last measured it (0 x 0 before any).
    QSize samplePictureSize() const;
    // The text box names an existing picture file (the image kind).
    bool imageFileExists() const;
    // The memo of a new item: "? Text ?" is put into an empty memo box first.
    QString memoForNewItem();

    // Choosing a kind in cbLinePath (width, text and template rules).
    void cbLinePathClick();
    void btIncLineWidthClick();
    void btDecLineWidthClick();
    // A key released in the text box: a cable path ID is looked up in the whole project.
    void edLineTextKeyUp();
    // The "..." button: the picture file of an image item, or the memo page.
    void btBrowseForImageClick();
    void btSaveMemoTextClick();
    // Applies the tool to the highlighted line (refusing cable paths outside the selection,
    // labels for several components and measurements on plans without a marked distance over
    // 1 m).
    void btApplyLineConfigurationClick();
    // Loads the highlighted line into the controls.
    void btGetLineDetailsClick();
    // Loads the current vtPlacedLines row into the controls (a memo from the line's higher end,
    // which then stays current).
    void LoadLineDetails();
    // Hides the window and switches line drawing off.
    void btCloseClick();
    void btHelpClick();

    // The library: read at every show; rewritten whole after a save or a deletion.
    void ReadLineLibrary();
    void RefreshLineLibrary();
    void btSaveLineToLibraryClick();
    void edNewLineDescriptionChange();
    void btSaveNewLineClick();
    // An entry chosen in the list goes into the Configuration page's controls.
    void lbLibraryClick();
    void btUseLibraryItemClick();
    void btDeleteLineClick();
    // The page control went to another page.
    void pcLineConfugurationChange();

protected:
    void FormShow() override;
    void FormClose(bool& canClose) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildSampleBand();
    void buildSettingsControls();
    void buildApplyControls();
    void buildMemoPage();
    void buildLibraryPage();
    // The library list's height, with or without the new entry's panel.
    void setLibraryListHeight();
    void showNewEntryPanel(bool shown);
    // The current vtLineLibrary row into the controls (no rearranging for its kind).
    void loadLibraryEntry();
    // Selects the list's line of the current entry without running the list's handler.
    void selectCurrentLibraryEntry();
    void setMemoTabShown(bool shown);
    // Writes the tool to the current vtPlacedLines row by its end's tag rules, and posts it.
    void writeLineEnd(const LineTool& tool, bool labelBox);
    void applyToHighlightedLine(const LineTool& tool);
    // Hiding through Apply or the window's close command.
    void closeThroughHandler();

    TImage* sampleBand_ = nullptr;
    QImage sample_;
    Qt::PenStyle sampleStyle_ = Qt::SolidLine;
};

extern TfmLineConfiguration* fmLineConfiguration;
