// The fields of the catalogue tables: component types, their search copy, cost items, bills of
// materials, the choice lists and the supplier price matches. Each function adds the fields, in
// their order, to an empty table, sets its index and opens it.
#pragma once

class VirtualTable;

// Fields, indexes and the open state of each table.
void defineComponentsTable(VirtualTable& t);
void defineComponentSearchTable(VirtualTable& t);
void defineSubComponentsTable(VirtualTable& t);
void defineSubComponentsBOMTable(VirtualTable& t);
void defineSubComponentCategoriesTable(VirtualTable& t);
void defineSubComponentProductRangesTable(VirtualTable& t);
void defineSubComponentPricesTable(VirtualTable& t);
