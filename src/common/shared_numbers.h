// Numbers and names that several subsystems give the same meaning: the reserved component types,
// the first item numbers of a project, the unnamed project and the tally of an aborted start.
#pragma once

#include <QString>

// The reserved component types. A suite normally carries the first three; the component label
// is never in a suite. The catalogue keeps the whole block up to ReservedTypeBlockEnd free of
// the numbers it hands out.
inline constexpr int CircuitCounterTypeId = 900;
inline constexpr int MeasurementMarkerTypeId = 901;
inline constexpr int CablePathJunctionTypeId = 902;
inline constexpr int ComponentLabelTypeId = 903;
inline constexpr int ReservedTypeBlockEnd = 1000;

// The numbers a new project gives its first placed component and its first line end; the two
// ranges never meet, so a number names one kind of item.
inline constexpr int FirstComponentTag = 1;
inline constexpr int FirstLineEndTag = 1000000;

// The largest plan, component or line end number a project file may hold: the reader refuses a
// file with a higher one, so the program hands none out past it.
inline constexpr int ItemNumberLimit = 2000000000;

// Whether count numbers, handed out from next on, all stay within ItemNumberLimit.
constexpr bool itemNumbersLeft(int next, long long count) {
    return count <= 0 || (long long)next + count - 1 <= ItemNumberLimit;
}

// The name of a project that has not been named yet; it is never saved under it.
inline const QString NewProjectName = QStringLiteral("New Project");

// A change tally of this value marks a start that was given up: the main window then closes
// without a question and writes nothing.
inline constexpr int AbortedStartTally = 9999999;
