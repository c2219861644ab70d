// The derived tables of the costing: the one-row totals, the five price summaries, the project
// bill of materials with its stray components, and the cable-path exclusions. Each function adds
// the designed fields, in their order, to an empty table and opens it.
#pragma once

class VirtualTable;

// The costing's derived tables, wherever they live (main window, a test, a benchmark).
struct SummaryTables {
    VirtualTable* sumTotalOnly = nullptr;
    VirtualTable* sumByTab = nullptr;
    VirtualTable* sumByTabAndTypeAndPrice = nullptr;
    VirtualTable* sumByTypeAndPrice = nullptr;
    VirtualTable* sumByType = nullptr;
    VirtualTable* listByTypeAndComment = nullptr;
    VirtualTable* projectBOM = nullptr;
    VirtualTable* projectBOMStrayComponents = nullptr;
    VirtualTable* cablePathAndBOM = nullptr;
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

// Every table given gets its fields; the main window's creation calls this once.
void defineSummaryTables(const SummaryTables& t);

// The totals row's fields, in their order.
const char* const* sumTotalOnlyFieldNames(int* count);
