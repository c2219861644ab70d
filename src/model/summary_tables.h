// The derived tables of the costing: the one-row totals, the five price summaries, the project
// bill of materials with its stray components, and the cable-path exclusions. Each function adds
// the designed fields, in their order, to an empty table and opens it.
#pragma once

#include "common/currency.h"

class VirtualTable;

// The figures of the totals row that the price totals write.
struct ProjectTotals {
    Currency components;
    Currency additions;
    Currency additionsExempt;
    Currency additionsTaxable;
    Currency project; // components and taxable additions
    Currency productRangePremium;
    Currency totalIncludingPremium;
};

// The figures of the totals row that the bill of materials writes.
struct ProjectBOMTotals {
    Currency total;
    Currency markup; // the total less its time and non-time parts
    Currency time;
    Currency nonTime;
    double timeHours = 0;
};

void defineSumTotalOnlyFields(VirtualTable& t);
void defineSumByTabFields(VirtualTable& t);
void defineSumByTabAndTypeAndPriceFields(VirtualTable& t);
void defineSumByTypeAndPriceFields(VirtualTable& t);
void defineSumByTypeFields(VirtualTable& t);
void defineListByTypeAndCommentFields(VirtualTable& t);
void defineProjectBOMFields(VirtualTable& t);
void defineProjectBOMStrayComponentsFields(VirtualTable& t);
void defineCablePathAndBOMFields(VirtualTable& t);

// vtCablePathSummary: one row per cable path of each plan.
void defineCablePathSummaryFields(VirtualTable& t);
// vtCablePathSummarybyCostItem: the blank row, one row per plan name and one per cost item.
void defineCablePathSummarybyCostItemFields(VirtualTable& t);

// The totals row's fields, in their order.
const char* const* sumTotalOnlyFieldNames(int* count);
