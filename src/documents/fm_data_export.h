// The fmDataExport window: export profiles (a name, one of ten data sources and an ordered list
// of data fields and repeated texts) kept in the profile file, edited here, and written out as
// comma-separated files. Created once at start, then only shown and hidden; its lists survive
// closing and reopening it.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

#include <QStringList>

class VirtualTable;

class TfmDataExport : public TForm {
    Q_OBJECT
public:
    explicit TfmDataExport(QWidget* parent = nullptr);

    VirtualTable* vtProjectItems = nullptr; // the cost item totals, rebuilt for each export

    TListBox* lbDataSources = nullptr;
    TListBox* lbDataFields = nullptr;
    TListBox* lbSavedExportsSorted = nullptr;
    TListBox* lbSavedExportsUnsorted = nullptr; // hidden: the names in file order
    TListBox* lbSavedDataSources = nullptr;     // hidden: each profile's source, same positions
    TListBox* lbSavedFields = nullptr;
    TEdit* edSelectedProfile = nullptr;
    TEdit* edClickedProfile = nullptr; // hidden: the name as chosen
    TEdit* edDataSource = nullptr;
    TLabel* lbDataSourceFieldsLabel = nullptr;
    TLabel* lbAddFieldLabel = nullptr;
    // The item editor.
    TPanel* plAddTextField = nullptr;
    TLabel* lbDataFieldOrText = nullptr;
    TEdit* edFieldlText = nullptr;
    TLabel* lbColumnHeader = nullptr;
    TEdit* edColumnHeader = nullptr;
    TLabel* lbFieldRepeat = nullptr;
    TEdit* edFieldRepeat = nullptr;
    TMemo* moRepeatNote = nullptr;
    TButton* btConfirmText = nullptr;
    TButton* btCancelText = nullptr;
    TPanel* plNewProfileHelp = nullptr;
    TPanel* plChangeDataSourceMessage = nullptr;
    TCheckBox* cbTitlesRecord = nullptr;
    TButton* btAddNewProfile = nullptr; // Tag 1 in new-profile mode
    TButton* btAbandonNewProfile = nullptr;
    TButton* btDeleteProfile = nullptr;
    TButton* btSaveChanges = nullptr;
    TButton* btAbandonChanges = nullptr;
    TButton* btAddTextField = nullptr;      // Tag 1 while the editor adds a text field
    TButton* btEdiitColumnHeader = nullptr; // Tag 1 while the editor edits the selected item
    TButton* btDeleteField = nullptr;
    TButton* btExportData = nullptr;
    TButton* btLoadSampleProfiles = nullptr;
    TButton* btSelectHelp = nullptr;
    TButton* btClose = nullptr;

    // The source lists and the profile file.
    void GetDataSpecifications2(const QString& Source);
    // Profile: a profile name, "~DES.TXT~" (every profile of the profile file) or "~SDES.TXT~"
    // (every profile of the sample file).
    void LoadExportSpecifications(const QString& Profile);
    // Mode "Delete", "Update", "New" or "Create". False when the user declined or a step failed
    // (the failure was reported), so the calling command stops.
    bool ReWriteExportProfileFile(const QString& Mode);
    QString profileFilePath() const;
    QString sampleFilePath() const;

    // Creation and reset.
    void ResetWindow();
    void btCloseClick();
    void btSelectHelpClick();

    // Profile editing.
    void lbSavedExportsSortedClick();
    void lbDataSourcesClick();
    void lbDataSourcesMouseEnter();
    void lbDataSourcesMouseLeave();
    void lbDataFieldsDblClick();
    void lbSavedFieldsClick();
    void lbSavedFieldsMouseDown(int row);
    // A drag of lbSavedFields dropped at row (-1: below the last item).
    void lbSavedFieldsDragDrop(int row);
    void edSelectedProfileChange();
    void edFieldlTextChange(TEdit* Sender);
    void edFieldRepeatChange();
    void btAddNewProfileClick();
    void btAbandonNewProfileClick();
    void btAddTextFieldClick();
    void btEdiitColumnHeaderClick();
    void btConfirmTextClick();
    void btCancelTextClick();
    void btDeleteFieldClick();
    void btDeleteProfileClick();
    void btSaveChangesClick();
    void btAbandonChangesClick();
    void btLoadSampleProfilesClick();

    // The export.
    void btExportDataClick();

    // Whether the window may close: unsaved profile changes are asked about. The program's exit
    // asks it of a shown window before anything closes.
    bool OkToClose();

    // The items of the profile being edited.
    QStringList savedFields() const;
    bool newProfileMode() const;

protected:
    void FormActivate() override;
    void FormClose(bool& canClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    class QLayout* buildSourcesColumn();
    // Enter or Space on the source fields adds the current one, as its double click does;
    // Ctrl+Up and Ctrl+Down move the profile's current field, as a drag does. True when taken.
    bool fieldListKey(class QListWidget* list, const class QKeyEvent* key);
    void connectHandlers();
    // The profile list disabled and unselected, and what goes with an unsaved edit.
    void markProfileEdited();
    void followItemCount();
    void showItemEditor();
    void hideItemEditor();
    // The table of a source; null when the part of the program that fills it is not there.
    VirtualTable* sourceTable(int index) const;

    int dragRow_ = -1;
    bool dragging_ = false;
    QPoint dragStart_;
};

extern TfmDataExport* fmDataExport;
