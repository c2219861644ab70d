// What the program tells about itself: its version and the maker's contact details.
#pragma once

#include <QString>

// The version is the date of the release, "yy-mm-dd".
inline QString programVersionDate() {
    return QStringLiteral("25-01-15");
}
inline QString programVersionCaption() {
    return "Version: " + programVersionDate();
}

inline QString makerEmailAddress() {
    return QStringLiteral("support@quorvantide.example");
}
inline QString makerWebAddress() {
    return QStringLiteral("www.quorvantide.example");
}
