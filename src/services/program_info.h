// What the program tells about itself: its version and the maker's contact details.
#pragma once

#include <QString>
#include <QStringList>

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

// The program's parameters (the first one, when given, names a group user).
QStringList& programParameters();
// The parameters of a command line (argv[0] is the program): the first one as it stands, further
// ones ignored. The program keeps them from Qt, which would take a group user named "-reverse"
// or "-style" as one of its own options, even after "--".
QStringList programParametersOf(int argc, char** argv);
