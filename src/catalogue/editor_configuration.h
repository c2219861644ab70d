// The component editor's three-letter configuration codes: which pages they show, how wide the
// two page controls are, and which code each button and page change leads to. Plain values, so
// that the layout rules can be checked with no window.
#pragma once

#include <QString>
#include <optional>

enum class EditorLeftPage { ComponentDetails, ComponentList, SupplierData };
enum class EditorRightPage { ComponentList, IconDesigner, ComponentCalculator, SupplierPrices };

// What the layout reads of the window and the main window.
struct EditorLayoutInput {
    int leftTag = 500;     // pcComponentData.Tag: the normal width of the left pages
    int rightTag = 720;    // pcComponentTools.Tag
    bool enlarged = false; // btMaxMinForm.Tag = 1
    int clientWidth = 0;   // the window's present client width
    int rightWidth = 720;  // pcComponentTools' present width
    int mainWindowWidth = 0;
    int paletteWidth = 0;           // plComponents
    int leftLeast = 0;              // the supplier data's least width in the desktop's font
    bool iconDesignerBuilt = false; // without it the icon designer page is never chosen
};

// The layout one code gives. Unset parts are left as they are.
struct EditorLayout {
    bool known = false; // false: the code changes nothing beyond storing it
    std::optional<int> clientWidth;
    std::optional<int> height;
    std::optional<int> leftWidth;
    std::optional<int> rightWidth;
    std::optional<int> rightLeft;
    bool toolsShown = false;
    std::optional<EditorLeftPage> leftPage;
    std::optional<EditorRightPage> rightPage;
    std::optional<bool> costItemsOnSupplierPrices; // where plSubComponentsDefinition goes
    std::optional<bool> supplierButtons;           // true: the supplier buttons, false: btAddToBOM
    std::optional<QString> showButtonCaption;      // shown with it; none: hidden
    bool showButtonShown = false;
    std::optional<QString> supplierWidthCaption; // shown with it; none: hidden
    bool maxMinShown = false;
    bool maxMinReset = false; // Tag 0, "Max Window"
    bool priceMatchesShown = false;
    bool refreshSupplierMatches = false;
    std::optional<int> leftTagAfter;
    std::optional<int> leftTagDuring; // the left Tag while the layout is made
};

inline constexpr int EditorMinimumHeight = 640;
inline constexpr int EditorMinimumWidth = 600;
inline const QString ShowButtonCaptionText =
    QStringLiteral(" Component List / Icon Designer / Calculator");

EditorLayout editorLayoutFor(const QString& code, const EditorLayoutInput& in);

// The code the show / hide button leads to; empty: the button does nothing.
QString codeAfterShowButton(const QString& code);
// "S-V" and "SPV" swap; other codes stay.
QString codeAfterSupplierWidth(const QString& code);
// A palette button pressed while the editor is shown.
QString codeAfterPaletteClick(const QString& code);
// The left page chosen by the user.
QString codeAfterLeftPageChange(EditorLeftPage chosen, const QString& code,
                                EditorRightPage rightPage);
// The right page chosen by the user.
QString codeAfterRightPageChange(EditorRightPage chosen);

// The restore-state caption of the max/min button: ",Top,Left,Width,Height,".
QString restoreStateText(int top, int left, int width, int height);
// Fields 1 to 4 of such a caption; false when they are not all numbers.
bool readRestoreState(const QString& text, int& top, int& left, int& width, int& height);
