// The toolbar table and its application to the buttons the subsystems put on the toolbar.
#include "shell/toolbar.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QWidget>

const QVector<ToolbarButton>& toolbarButtons() {
    // A subsystem that builds a command sets its row to built.
    static const QVector<ToolbarButton> table = {
        {"btFindAProject", "Open Project", "Open a Project or Import from a Project", false},
        {"btNewProject", "New Project", "Start New Project", true},
        {"btSaveProject", "Save Project", "Save Project", true},
        {"btNewPlan", "New Plan", "Add a New Plan", false},
        {"btNameTab", "Plan Details", "Edit Plan Details", false},
        {"btReplicatePlanTab", "Copy Plan", "Copy Plan and Selected Components", false},
        {"btDeletePlanTab", "Delete Plan", "Delete Plan", false},
        {"btViewLegend", "Legend Menu", "Show / Hide Plan Legend", false},
        {"btViewGrid", "Grod On/Off", "Show / Hide Plan Grid", false},
        {"btLineDraw", "Lines + On/Off",
         "Line and Rectangle Drawing / Text Labels / Images - On / Off", false},
        {"btAddComponent", "New Comp", "Add a New Component", false},
        {"btEditComponent", "Edit Comp", "Edit Selected Component Details", false},
        {"btComponentCalculator", "Comp. Calc.", "Edit Selected Component Cost Items", false},
        {"btSupplierData", "Supplier Data", "Open Supplier Prices for Cost Items window", false},
        {"btPlanFrameMenu", "Plan Frame", "Memu of Plan Frame options", false},
        {"btExport", "Export PDFJPG", "Save to PDF File", false},
        {"btPrintPlanTab", "Print Plan", "Print Plan", false},
        {"btDataExport", "Data Export", "Data Export", false},
        {"btComponentDetails", "Tools Settings", "Tools and Settings", true},
        {"btFloatComponents", "Float Comp.", "Float / Dock / Un-Hide Component Selector", false},
        {"btFloatButtons", "Float Toolbar", "Float / Dock Toolbar", false},
        {"btHelp", "Help", "Help", true},
        {"btAbout", "About ", "About ", true}, // both followed by the product name
        {"btExit", "Exit", "Exit", true},
    };
    return table;
}

void applyToolbarTable(QWidget* toolbar, const QString& productName) {
    auto* layout = qobject_cast<QBoxLayout*>(toolbar->layout());
    int place = 0;
    for (const ToolbarButton& row : toolbarButtons()) {
        auto* button = toolbar->findChild<QAbstractButton*>(QString::fromLatin1(row.name),
                                                            Qt::FindDirectChildrenOnly);
        if (!button)
            continue;
        const QString suffix = qstrcmp(row.name, "btAbout") == 0 ? productName : QString();
        button->setText(QString::fromLatin1(row.caption) + suffix);
        button->setToolTip(QString::fromLatin1(row.hint) + suffix);
        if (layout) {
            layout->removeWidget(button);
            layout->insertWidget(place++, button);
        }
        if (!row.built)
            button->hide();
    }
    // Buttons of commands that are not in the table and have no caption of their own yet.
    for (QAbstractButton* button :
         toolbar->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (button->text().trimmed().isEmpty())
            button->hide();
}
