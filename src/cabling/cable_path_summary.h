// The project's cable priced per path and plan, and totalled per plan and per cost item, from the
// line ends of every cable path.
#pragma once

#include "model/project_data.h"
#include "model/summary_tables.h"

// Rebuilds vtCablePathSummary and vtCablePathSummarybyCostItem (both must exist) and leaves them on
// their first row. It reads the line ends of vtPlacedLines (only the rows their filter shows), the
// plan names of vtPlanDetails and the cost items of vtSubComponents (found by SubComponentIDView)
// for descriptions and prices; any of these may be absent. They are only read, so their filter,
// index and current row stay as they were. A path's cost item is the
// CableSubComponentID of its first end in CablePathID, CablePathOrder order (ties in the order the
// ends were added). Money is not rounded beyond the four decimals of currency; a path without a
// cost item has no money values of its own and adds 0 to its plan's row.
void compileCablePathSummary(const ProjectData& data);
