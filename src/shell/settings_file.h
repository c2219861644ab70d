// The settings file: one table of every key (section, key, control, kind, default, snapshot label)
// that serves both the reading at start and the writing at exit. The table is in writing order;
// each row also carries its place in the reading order.
#pragma once

#include "platform/widgets/tagged.h"
#include "services/settings_file_names.h"
#include "services/settings_write_result.h"

#include <QString>
#include <QVector>

class QWidget;
class IniFile;

namespace settings {

// How a key's value meets its control.
enum class Kind {
    Text,            // edit: string as it is
    Bool,            // check box: "1" / "0"
    IntText,         // edit: read as a whole number shown in decimal, written as the box's number
    NumberText,      // edit: read as text (a default when not a whole number), written as a number
    ItemIndex,       // combo box or radio group: the item number
    Colour,          // colour box: the selected stored colour
    PatchColour,     // colour patch
    FontItem,        // combo box: read selects the equal item, written as its text
    WrittenText,     // combo box: written as its text, never read
    WrittenIndex,    // combo box: written as its item number, never read
    LabelText,       // label: string as it is
    CursorOverPlans, // radio group: item 3 is written as 9
    AutoSaveInterval,
    AutoSaveTrigger,
    DefaultProductRange,
    FloatingSpecs,
    ExportOptions,
    IconManagement,
    LegendSort,
    ActiveLogos,
    WatermarkActive,
    PlanLayout,
    TitleItems,      // the four title items of vtPlanTitleSettings
    GroupUserFolder, // not a key: the group user's own PDF image folder, set while reading
};

struct Key {
    QString section;
    QString key;
    Kind kind;
    QWidget* control;
    QString def;
    TLabel* snapshot;
    int readOrder;
};

// The table over the live controls of the program windows (in writing order).
QVector<Key> keyTable();

// Reads every key of the file into its control, in reading order.
void readSettings(const IniFile& ini);
// Writes every key from its control, in writing order, into the settings file, replacing it once.
WriteResult writeSettings(const QString& file);

// The default of the plan image editor: a program that opens the picture file given to it.
QString defaultPlanImageEditApplication();

} // namespace settings
