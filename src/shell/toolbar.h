// The main window's toolbar: every command button's caption, hint and place, and which commands
// are built and therefore shown.
#pragma once

#include <QString>
#include <QVector>

class QWidget;

struct ToolbarButton {
    const char* name;    // the button's object name
    const char* caption; // shown under its picture
    const char* hint;
    bool built; // false: the command does not exist yet, so the button stays hidden
    int row;    // its place on the floating toolbar, from 1
    int column;
};

// The room between two groups of commands on the main toolbar.
constexpr int ToolbarGroupSpacing = 10;

// The caption of a button on the main toolbar.
QString mainCaption(const ToolbarButton& button);
// The caption of a button on the floating toolbar (where the float command docks).
QString floatingCaption(const ToolbarButton& button);

// The toolbar's buttons in their order.
const QVector<ToolbarButton>& toolbarButtons();

// Gives the toolbar's buttons their captions, hints and groups (the floating toolbar's rows) and
// puts them in the table's order; hides the buttons whose command is not built and any button on
// it left without a caption, so no blank button is ever shown. productName completes the about
// button's caption and hint.
void applyToolbarTable(QWidget* toolbar, const QString& productName);
