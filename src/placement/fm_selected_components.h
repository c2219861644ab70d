// The fmSelectedComponents window: the view of the selection of placed components (its list with
// glyphs, the buttons that fit its size, the outlines on the plan) and the commands that work on
// it. Created once at start, then only shown and hidden; every hide ends the selection.
#pragma once

#include "placement/component_selection.h"
#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

#include <QHash>
#include <QImage>
#include <QVector>

class QScrollArea;
class QVBoxLayout;
class TImage;
class VirtualTable;

// The painted list of selected components: glyph and description per member, in selection order.
class SelectedComponentsList : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QImage glyph;
        int glyphSize = 16;
        QString caption;
    };
    explicit SelectedComponentsList(QWidget* parent);
    void setEntries(QVector<Entry> entries);
    const QVector<Entry>& entries() const { return entries_; }
    // The height the list takes: 5 above the first glyph and 5 after each.
    int listHeight() const { return listHeight_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static bool sameLook(const Entry& a, const Entry& b);

    QVector<Entry> entries_;
    int listHeight_ = 0;
};

class TfmSelectedComponents : public TForm {
    Q_OBJECT
public:
    explicit TfmSelectedComponents(QWidget* parent = nullptr);
    ~TfmSelectedComponents() override;

    // The line-drawing closure mode (setting LineDrawCloseMode: its item number).
    TComboBox* cbClosureMode = nullptr;
    // The selection's rows (index Distance) and the names of the selection's labels.
    VirtualTable* vtSelectedComponents = nullptr;
    VirtualTable* vtComponentLabelstoMove = nullptr;
    ComponentSelection& selection() { return *selection_; }

    TPanel* plCloseAndConfig = nullptr;
    TButton* btLineConfiguration = nullptr;
    TButton* btImportHelp = nullptr;
    TButton* btClose = nullptr; // Tag: how often the window was closed by CloseThisWindow
    TPanel* plSelectedComponents = nullptr;
    SelectedComponentsList* lbComponentList = nullptr;
    TPanel* fpContols = nullptr;
    TButton* btLineJoinAll = nullptr;
    TButton* btUndoLineConnect = nullptr;
    TPanel* plAlignControls = nullptr;
    TCheckBox* cbAlignVert = nullptr;
    TCheckBox* cbAlignHoriz = nullptr;
    TButton* btAlignDo = nullptr;
    TButton* btAlignUnDo = nullptr; // never shown
    TPanel* plSpaceControls = nullptr;
    TCheckBox* cbSpaceVert = nullptr;
    TCheckBox* cbSpaceHoriz = nullptr;
    TButton* btSpaceDo = nullptr;
    TButton* btSpaceUnDo = nullptr; // never shown
    TButton* btRelocateComponents = nullptr;
    TButton* btSpaceAlighUnDo = nullptr;
    TButton* btDeleteLinesToSelectedComponents = nullptr;
    TButton* btMoveComponents = nullptr;
    TButton* btSelectAllOfSameType = nullptr;
    TButton* btSelectAllOfSameCategory = nullptr;
    TButton* btSwapComponent = nullptr;
    TButton* btConnectWithCablePath = nullptr;
    TButton* btSelectAllOnCablePath = nullptr;
    TButton* btExtendCablePath = nullptr;
    TButton* btReduceCablePath = nullptr;
    TButton* btOpenCablePathCalculations = nullptr;
    TButton* btComponentLabel = nullptr;
    TButton* btEditComponentLabel = nullptr;
    TButton* btDeleteSelectedComponents = nullptr;
    // Hidden labels: the same-type selection's parameters; the selected cable path and its end.
    TLabel* lbSelectAllParameters = nullptr;
    TLabel* lbSelectedCablePath = nullptr;
    TLabel* lbEndOfCablePath = nullptr;
    // The target plans of "Move Components", rebuilt on every click (fm_selected_components_move).
    TPopupMenu* puMoveComponents = nullptr;

    // Toggles the current vtPlacedComponents row in or out of the selection.
    void AddSelectedComponent();
    // Appends the current vtPlacedComponents row and outlines its picture.
    void AddSelectedComponentToTable();
    // The same for the row at position (0-based, present order) of vtPlacedComponents.
    void addPlacedRow(int position);
    void ShowSelectedComponents();
    void ClearSelectedComponentsPanel();
    // No cable path is selected any more: its name and end count go, the caption is the
    // window's own and the path's extend and reduce buttons are hidden.
    void clearSelectedCablePath();
    void SetSelectFunctionControls();
    void ReSelectSelectedComponents();
    void RestoreAllPlanImages();
    void CloseThisWindow();
    void OpenLineConfiguration();
    void DeleteLinesBetweenSelectedComponents();
    void DeleteLinesWithOneEndOnSelectedComponent();
    void DeleteSelectedComponents();

    // A component's plan picture without its outline: its type's symbol (or the default one),
    // turned by rotation.
    static QImage normalPicture(int typeId, int rotation);

    // Joining the selection with lines and cable paths (fm_selected_components_lines.cpp).
    // Each member to the next in selection order, with the line configuration's settings.
    void ConnectAllWithLines();
    void btLineJoinAllClick();
    void btUndoLineConnectClick();
    void btConnectWithCablePathClick();
    // The chosen path of a component on several (the menu item's path, not its caption).
    void puSelectCableRunClick(const QString& CablePathID);
    void btExtendCablePathClick();
    void btReduceCablePathClick();
    void btOpenCablePathCalculationsClick();
    // Ctrl let go on "Close": connection curves between the selection, in that closure mode.
    void btCloseKeyUp();

    void btCloseClick();
    void btImportHelpClick();
    void btSelectAllOfSameTypeClick();
    void btSelectAllOfSameCategoryClick();
    void btSelectAllOnCablePathClick();
    void btDeleteLinesToSelectedComponentsClick();
    void btDeleteSelectedComponentsClick();
    // Component labels (component_labels.cpp).
    void btComponentLabelClick();
    void btEditComponentLabelClick();
    void MakeComponentLabel();

    // Aligning, spacing, undoing and nudging (fm_selected_components_arrange.cpp). The arrow-key
    // mode is on while btRelocateComponents is disabled.
    void cbAlignVertClick();
    void cbAlignHorizClick();
    void cbSpaceVertClick();
    void cbSpaceHorizClick();
    void btAlignDoClick();
    void btSpaceDoClick();
    void PositionChangesUnDO();
    void btSpaceAlignUnDoClick();
    void btAlignUnDoClick();
    void btSpaceUnDoClick();
    void btRelocateComponentsClick();
    // A key the window sees before its controls; true when the arrow-key mode took it.
    bool FormKeyDown(int Key);
    // Moving to another plan (fm_selected_components_move.cpp); the item's Tag names the target.
    void btMoveComponentsClick();
    void puMoveComponentsClick(TMenuItem* Sender);
    // Swapping types (fm_selected_components_swap.cpp).
    void btSwapComponentClick();
    void RefaceSwapButton();

protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSettingsControls();
    void buildButtons();
    void connectLineButtons();
    void runHideHandling();
    void selectAllOfSame(TButton* clicked, TButton* other);
    // The line configuration at the main window's bottom-right corner.
    void placeLineConfiguration();
    void fitHeight();
    void buildGroupCommands();

    ComponentSelection* selection_ = nullptr;
    int ImagesRestored = 0;
    bool hiding_ = false;
    bool dying_ = false;
};

extern TfmSelectedComponents* fmSelectedComponents;
