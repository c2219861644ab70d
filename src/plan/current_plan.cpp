#include "plan/current_plan.h"

#include "platform/table/virtual_table.h"
#include "shell/main_form.h"

int currentPlanNumber() {
    const VirtualTable& details = *fmMainForm->vtPlanDetails;
    return details.isEmpty() ? 0 : details.asInteger("TabSheetNumber");
}
