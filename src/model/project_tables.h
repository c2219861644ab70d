// The fields of the project's tables: plans, placed components, line ends, the save history and
// the project list's tables, and the costing tables the project file carries. Each function adds
// the fields, in their order, to an empty table.
#pragma once

class VirtualTable;

void definePlanDetailsFields(VirtualTable& table);
void definePlacedComponentsFields(VirtualTable& table);
void definePlacedLinesFields(VirtualTable& table);
// vtProjectList and vtArchive: one row per saved version.
void defineProjectListFields(VirtualTable& table);
void defineTabImageListFields(VirtualTable& table);
void defineAdditionalItemsFields(VirtualTable& table);
void defineOrderCommentsFields(VirtualTable& table);
