// The plan that the plan details' current row describes (the shown plan while a plan is shown).
#pragma once

struct PlanTables;

// Its TabSheetNumber; 0 when there are no plans.
int currentPlanNumber(const PlanTables& plans);
