/*
 * Reads the number at the details' cursor, testing for an empty table first.
 */
#include "plan/current_plan.h"

#include "model/project_data.h"
#include "platform/table/virtual_table.h"

int currentPlanNumber(const PlanTables& plans) {
    const VirtualTable& details = *plans.vtPlanDetails;
    return details.isEmpty() ? 0 : details.asInteger("TabSheetNumber");
}
