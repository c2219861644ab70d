// The settings files' names in the working folder, and the defaults of the plan title items that
// the settings file and the title designer share.
#pragma once

#include <QString>

namespace settings {

// The keys of the four title items with their defaults, in order.
struct TitleItemDefault {
    const char* key;
    const char* def;
};
extern const TitleItemDefault titleItemDefaults[4];

// The file every user shares: the program's name with ".ini" in the working folder.
QString sharedSettingsFile();
// A group user's own file in the working folder; empty when the name holds nothing usable.
QString groupUserSettingsFile(const QString& userName);

// The name of the copy of the plan title items taken at every start.
QString planTitleSettingsFile();

} // namespace settings
