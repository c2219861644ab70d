// The project's data: the tables every subsystem reads and writes, apart from any window. The main
// window holds one (so its tables keep their names there), and a rule, a test or a benchmark takes
// one, or the group of it it needs, with no window at all.
#pragma once

class QObject;
class VirtualTable;

// The component types, their search copy, cost items, bills of materials and choice lists.
struct CatalogueTables {
    VirtualTable* vtComponents = nullptr;
    VirtualTable* vtComponentSearch = nullptr;
    VirtualTable* vtSubComponents = nullptr;
    VirtualTable* vtSubComponentsBOM = nullptr;
    VirtualTable* vtSubComponentCategories = nullptr;
    VirtualTable* vtSubComponentProductRanges = nullptr;
};

// The plans, the components placed on them and the line ends, with the ends to delete (a scratch
// list, and the undo list of the last line connection).
struct PlanTables {
    VirtualTable* vtPlanDetails = nullptr;
    VirtualTable* vtPlacedComponents = nullptr; // Tag: the next component number
    VirtualTable* vtPlacedLines = nullptr;      // Tag: the next line-end number
    VirtualTable* vtLinesToDelete = nullptr;
};

// The one-row totals, the price summaries and the cable path summaries.
struct TotalsTables {
    VirtualTable* vtSumTotalOnly = nullptr;
    VirtualTable* vtSumByTab = nullptr;
    VirtualTable* vtSumByTabAndTypeAndPrice = nullptr;
    VirtualTable* vtSumByTypeAndPrice = nullptr;
    VirtualTable* vtSumByType = nullptr;
    VirtualTable* vtListByTypeAndComment = nullptr;
    VirtualTable* vtCablePathSummary = nullptr;
    VirtualTable* vtCablePathSummarybyCostItem = nullptr;
};

// The project bill of materials, the placed types without one, and the cable-path exclusions.
struct BOMTables {
    VirtualTable* vtProjectBOM = nullptr;
    VirtualTable* vtProjectBOMStrayComponents = nullptr;
    VirtualTable* vtCablePathAndBOM = nullptr;
};

// What the documents carry beside the plans: additional items, the order list's comments, the
// report parameters and the certificate's data.
struct DocumentTables {
    VirtualTable* vtAdditionalItems = nullptr;
    VirtualTable* vtOrderComments = nullptr;
    VirtualTable* vtReportParamaters = nullptr;
    VirtualTable* vtCoCData = nullptr;
};

// The save history and the automatic saves of the project folder.
struct SaveHistoryTables {
    VirtualTable* vtPastProjectSaves = nullptr;
    VirtualTable* vtPastProjects = nullptr;
    VirtualTable* vtAutoSaveProjects = nullptr;
};

struct ProjectData : CatalogueTables,
                     PlanTables,
                     TotalsTables,
                     BOMTables,
                     DocumentTables,
                     SaveHistoryTables {};

// Creates every table of data as a child of owner, with its fields and indexes, open where the
// program keeps it open, and the number tags of the placed rows at their first values. The
// tables' events are left to the subsystems that own them.
void createProjectTables(ProjectData& data, QObject* owner);
