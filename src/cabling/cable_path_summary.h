// The project's cable priced per path and plan, and totalled per plan and per cost item, from the
// line ends of every cable path.
#pragma once

#include "model/summary_tables.h"

class VirtualTable;

// Where the summary reads from: the line ends (only the rows their filter shows), the plans for
// their names and the cost items (found by SubComponentIDView) for descriptions and prices.
struct CablePathSummarySources {
    const VirtualTable* lines = nullptr;
    const VirtualTable* plans = nullptr;
    const VirtualTable* subComponents = nullptr;
};

// Rebuilds both tables and leaves them on their first row; the source tables are only read, so
// their filter, index and current row stay as they were. A path's cost item is the
// CableSubComponentID of its first end in CablePathID, CablePathOrder order (ties in the order the
// ends were added). Money is not rounded beyond the four decimals of currency; a path without a
// cost item has no money values of its own and adds 0 to its plan's row.
void compileCablePathSummary(const CablePathSummarySources& in, VirtualTable& summary,
                             VirtualTable& byCostItem);
