// The project tables a project file holds, by the short names the row and file tests use.
#pragma once

#include "platform/table/virtual_table.h"
#include "support/project_data_fixture.h"

struct ProjectRowTables : ProjectDataFixture {
    VirtualTable &plans = *vtPlanDetails, &components = *vtPlacedComponents,
                 &lines = *vtPlacedLines, &items = *vtAdditionalItems, &orders = *vtOrderComments;
};
