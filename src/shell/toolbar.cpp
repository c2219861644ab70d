// The toolbar table and its application to the buttons the subsystems put on the toolbar.
#include "shell/toolbar.h"

#include "platform/widgets/flow_layout.h"

#include <QAbstractButton>
#include <QLayout>
#include <QWidget>

const QVector<ToolbarButton>& toolbarButtons() {
    // A subsystem that builds a command sets its row to built.
    static const QVector<ToolbarButton> table = {
        {"btFindAProject", "Open Project", "Open a Project or Import from a Project", true, 1, 1},
        {"btNewProject", "New Project", "Start New Project", true, 1, 2},
        {"btSaveProject", "Save Project", "Save Project", true, 1, 3},
        {"btNewPlan", "New Plan", "Add a New Plan", true, 2, 1},
        {"btNameTab", "Plan Details", "Edit Plan Details", true, 2, 2},
        {"btReplicatePlanTab", "Copy Plan", "Copy Plan and Selected Components", true, 2, 3},
        {"btDeletePlanTab", "Delete Plan", "Delete Plan", true, 2, 4},
        {"btViewLegend", "Legend Menu", "Show / Hide Plan Legend", true, 3, 1},
        {"btViewGrid", "Grid On/Off", "Show / Hide Plan Grid", true, 3, 2},
        // The floating copy's caption; the main button's is that of line drawing (mainCaption).
        {"btLineDraw", "Lines + On/Off",
         "Line and Rectangle Drawing / Text Labels / Images - On / Off", true, 3, 3},
        {"btAddComponent", "New Comp", "Add a New Component", true, 4, 1},
        {"btEditComponent", "Edit Comp", "Edit Selected Component Details", true, 4, 2},
        {"btComponentCalculator", "Comp. Calc.", "Edit Selected Component Cost Items", true, 4, 3},
        {"btSupplierData", "Supplier Data", "Open Supplier Prices for Cost Items window", true, 4,
         4},
        {"btPlanFrameMenu", "Plan Frame", "Memu of Plan Frame options", true, 5, 1},
        {"btExport", "Export PDFJPG", "Save to PDF File", true, 5, 2},
        {"btPrintPlanTab", "Print Plan", "Print Plan", true, 5, 3},
        {"btDataExport", "Data Export", "Data Export", true, 5, 4},
        {"btComponentDetails", "Tools Settings", "Tools and Settings", true, 6, 1},
        {"btFloatComponents", "Float Comp.", "Float / Dock / Un-Hide Component Selector", true, 6,
         2},
        {"btFloatButtons", "Float Toolbar", "Float / Dock Toolbar", true, 6, 3},
        {"btHelp", "Help", "Help", true, 7, 1},
        {"btAbout", "About ", "About ", true, 7, 2}, // both followed by the product name
        {"btExit", "Exit", "Exit", true, 7, 3},
    };
    return table;
}

QString mainCaption(const ToolbarButton& button) {
    if (qstrcmp(button.name, "btLineDraw") == 0)
        return QStringLiteral("Lines++ On/Off");
    return QString::fromLatin1(button.caption);
}

QString floatingCaption(const ToolbarButton& button) {
    if (qstrcmp(button.name, "btFloatButtons") == 0)
        return QStringLiteral("Dock Toolbar");
    if (qstrcmp(button.name, "btAbout") == 0)
        return QStringLiteral("About");
    return QString::fromLatin1(button.caption);
}

void applyToolbarTable(QWidget* toolbar, const QString& productName) {
    QLayout* layout = toolbar->layout();
    QList<QWidget*> ordered;
    for (const ToolbarButton& row : toolbarButtons()) {
        auto* button = toolbar->findChild<QAbstractButton*>(QString::fromLatin1(row.name),
                                                            Qt::FindDirectChildrenOnly);
        if (!button)
            continue;
        const QString suffix = qstrcmp(row.name, "btAbout") == 0 ? productName : QString();
        button->setText(mainCaption(row) + suffix);
        button->setToolTip(QString::fromLatin1(row.hint) + suffix);
        // A row of the floating toolbar is a group of the main one: it stays together.
        button->setProperty(FlowLayout::GroupProperty, row.row);
        ordered << button;
        if (!row.built)
            button->hide();
    }
    // The table's buttons first, in its order; any other keeps its place after them.
    if (layout) {
        for (QWidget* button : ordered)
            layout->removeWidget(button);
        QList<QLayoutItem*> rest;
        while (QLayoutItem* item = layout->takeAt(0))
            rest << item;
        for (QWidget* button : ordered)
            layout->addWidget(button);
        for (QLayoutItem* item : rest)
            layout->addItem(item);
    }
    // Buttons of commands that are not in the table and have no caption of their own yet.
    for (QAbstractButton* button :
         toolbar->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (button->text().trimmed().isEmpty())
            button->hide();
}
