// The open step's filling of the project's tables from a read project file: plans, placed
// components, line ends, additional items and order comments, with the descriptions the component
// suite gives. Over tables alone, so the program's open, the tests and the fuzz round trip fill
// them the same way.
#pragma once

#include "project/project_file_reader.h"
#include "project/project_file_writer.h"

#include <functional>
#include <optional>

class VirtualTable;

// Appends and posts the additional items, each with the table's Tag at 1 while it is appended, so
// the table's insert defaults number it wherever the cursor stands.
void appendAdditionalItems(VirtualTable& table, const QVector<StagedAdditionalItem>& items);

// Appends the staged rows to the (emptied) plan tables, additional items and order comments of
// tables in file order and leaves the number counters on the tables' Tags. The rows take
// descriptions from the suite's vtComponents and vtSubComponents; either may be absent. progress,
// when given, is told the plans and items appended after each placed component and line end.
// correct, when given, may change each placed component before it goes in, and gives the glyph
// size it goes in with (none leaves the field empty), so a row is posted once, corrected.
using PlacedComponentCorrection = std::function<std::optional<int>(PlacedComponentRow& row)>;
void fillProjectTables(const StagedProject& p, const ProjectData& tables,
                       const std::function<void(int plans, int items)>& progress = nullptr,
                       const PlacedComponentCorrection& correct = nullptr);
// The same, the placed components and line ends given up to the tables: their texts are moved
// into the cells rather than shared with them, which spares each text a count up and down (an
// atomic change of memory shared by many rows). Those rows of p are left with empty texts, as
// many as before; the plans and everything else stay as read.
void fillProjectTablesTakingRows(
    StagedProject& p, const ProjectData& tables,
    const std::function<void(int plans, int items)>& progress = nullptr,
    const PlacedComponentCorrection& correct = nullptr);
