/*
 * Builds the settings files' paths from the working folder at each call, so they follow a change
 * of that folder, and holds the title items' default texts.
 */
#include "services/settings_file_names.h"

#include "common/paths.h"
#include "common/text_fields.h"
#include "services/main_window_face.h"

namespace settings {

const TitleItemDefault titleItemDefaults[4] = {
    {"Company_and_Name", "Arial,12,5,80"},
    {"Project_and_Plan_Name", "Arial,10,10,30"},
    {"Date", "Arial,10,90,80"},
    {"Project_Reference", "Arial,10,90,30"},
};

QString sharedSettingsFile() {
    return currentFolder() + systemName() + ".ini";
}

QString groupUserSettingsFile(const QString& userName) {
    const QString name = OkFileName(userName).trimmed();
    // Tested after cleaning and trimming, since a name of blanks alone would otherwise yield a
    // bare ".ini".
    if (name.isEmpty())
        return QString();
    return currentFolder() + name + ".ini";
}

QString planTitleSettingsFile() {
    return currentFolder() + "Plan Title Block Settings";
}

} // namespace settings
