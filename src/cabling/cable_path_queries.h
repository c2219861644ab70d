// Questions about cable paths asked of the placed line rows.
#pragma once

#include <QString>
#include <QStringList>

class VirtualTable;
struct PlanTables;

// The cable path a component lies on: the CablePathID of its end with the lowest LineTag among
// its cable-path ends (LinePath 10), or empty when none of its ends is on a cable path. Reads the
// rows the table shows without moving its cursor.
QString cablePathIdOfComponent(const VirtualTable& lines, const QString& componentName);

// Every cable path the component lies on, each once (compared exactly), in the LineTag order of
// their first ends at the component.
QStringList cablePathsOfComponent(const VirtualTable& lines, const QString& componentName);

// The same for the project's placed lines (vtPlacedLines of plans): used by the plan's mouse
// handling, which refuses to delete a component on a cable path, and by the selection window's
// buttons.
QString GetCablePathIDofComponent(const PlanTables& plans, const QString& ComponentName);
