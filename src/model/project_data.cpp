/*
 * Fills a ProjectData with newly made tables, one helper for each group of pointers. A helper
 * makes a table, has its fields added, and for some tables also names an index, opens the table or
 * sets a first number. The groups hold plain pointers that the rest of the program shares, while
 * the owner object keeps the tables alive, so the pointers must not be used once the owner is
 * gone. Where a table is given an index or opened here, its fields come first.
 */
#include "model/project_data.h"

#include "common/shared_numbers.h"
#include "model/catalogue_fields.h"
#include "model/project_tables.h"
#include "model/summary_tables.h"
#include "platform/table/virtual_table.h"

namespace {

// The new table belongs to owner, so nobody deletes it through the pointer returned. The name is
// read as Latin-1 and should stay plain ASCII.
VirtualTable* create(const char* name, QObject* owner) {
    return new VirtualTable(QString::fromLatin1(name), owner);
}

void createCatalogueTables(CatalogueTables& t, QObject* owner) {
    t.vtComponents = create("vtComponents", owner);
    t.vtComponentSearch = create("vtComponentSearch", owner);
    t.vtSubComponents = create("vtSubComponents", owner);
    t.vtSubComponentsBOM = create("vtSubComponentsBOM", owner);
    t.vtSubComponentCategories = create("vtSubComponentCategories", owner);
    t.vtSubComponentProductRanges = create("vtSubComponentProductRanges", owner);
    // These define functions also set the index and open the table, which is why no such calls
    // follow here, unlike for the plan tables below.
    defineComponentsTable(*t.vtComponents);
    defineComponentSearchTable(*t.vtComponentSearch);
    defineSubComponentsTable(*t.vtSubComponents);
    defineSubComponentsBOMTable(*t.vtSubComponentsBOM);
    defineSubComponentCategoriesTable(*t.vtSubComponentCategories);
    defineSubComponentProductRangesTable(*t.vtSubComponentProductRanges);
}

void createPlanTables(PlanTables& t, QObject* owner) {
    t.vtPlanDetails = create("vtPlanDetails", owner);
    definePlanDetailsFields(*t.vtPlanDetails);
    t.vtPlanDetails->open();
    t.vtPlacedComponents = create("vtPlacedComponents", owner);
    definePlacedComponentsFields(*t.vtPlacedComponents);
    t.vtPlacedComponents->setIndexFieldNames("ComponentTag");
    t.vtPlacedComponents->open();
    // Tag holds the next number to give out, not a count of rows, so it must be set before the
    // first component is placed. The line ends have their own counter in the same way.
    t.vtPlacedComponents->Tag = FirstComponentTag;
    t.vtPlacedLines = create("vtPlacedLines", owner);
    definePlacedLinesFields(*t.vtPlacedLines);
    t.vtPlacedLines->setIndexFieldNames("LineTag");
    t.vtPlacedLines->open();
    t.vtPlacedLines->Tag = FirstLineEndTag;
    // Gets its fields and index but is not opened here, so code that uses it as a scratch or undo
    // list has to open it first.
    t.vtLinesToDelete = create("vtLinesToDelete", owner);
    t.vtLinesToDelete->addField("LineTag", FieldType::Integer);
    t.vtLinesToDelete->addField("Confirm", FieldType::String, 1);
    t.vtLinesToDelete->setIndexFieldNames("LineTag");
}

// Nothing in this body names an index or opens a table, so code that fills a summary can count on
// no more than its define function sets up.
void createTotalsAndBOMTables(TotalsTables& t, BOMTables& b, QObject* owner) {
    t.vtSumTotalOnly = create("vtSumTotalOnly", owner);
    t.vtSumByTab = create("vtSumByTab", owner);
    t.vtSumByTabAndTypeAndPrice = create("vtSumByTabAndTypeAndPrice", owner);
    t.vtSumByTypeAndPrice = create("vtSumByTypeAndPrice", owner);
    t.vtSumByType = create("vtSumByType", owner);
    t.vtListByTypeAndComment = create("vtListByTypeAndComment", owner);
    b.vtProjectBOM = create("vtProjectBOM", owner);
    b.vtProjectBOMStrayComponents = create("vtProjectBOMStrayComponents", owner);
    b.vtCablePathAndBOM = create("vtCablePathAndBOM", owner);
    defineSumTotalOnlyFields(*t.vtSumTotalOnly);
    defineSumByTabFields(*t.vtSumByTab);
    defineSumByTabAndTypeAndPriceFields(*t.vtSumByTabAndTypeAndPrice);
    defineSumByTypeAndPriceFields(*t.vtSumByTypeAndPrice);
    defineSumByTypeFields(*t.vtSumByType);
    defineListByTypeAndCommentFields(*t.vtListByTypeAndComment);
    defineProjectBOMFields(*b.vtProjectBOM);
    defineProjectBOMStrayComponentsFields(*b.vtProjectBOMStrayComponents);
    defineCablePathAndBOMFields(*b.vtCablePathAndBOM);
    t.vtCablePathSummary = create("vtCablePathSummary", owner);
    defineCablePathSummaryFields(*t.vtCablePathSummary);
    t.vtCablePathSummarybyCostItem = create("vtCablePathSummarybyCostItem", owner);
    defineCablePathSummarybyCostItemFields(*t.vtCablePathSummarybyCostItem);
}

void createDocumentTables(DocumentTables& t, QObject* owner) {
    t.vtAdditionalItems = create("vtAdditionalItems", owner);
    defineAdditionalItemsFields(*t.vtAdditionalItems);
    t.vtAdditionalItems->setIndexFieldNames("ItemNumber");
    t.vtAdditionalItems->open();
    t.vtOrderComments = create("vtOrderComments", owner);
    defineOrderCommentsFields(*t.vtOrderComments);
    t.vtOrderComments->open();
    // Their fields come with each document export.
    t.vtReportParamaters = create("vtReportParamaters", owner);
    t.vtCoCData = create("vtCoCData", owner);
}

// These three lists get their fields here but are not opened. A 50-character project name gives a
// saved version's file name of 50 + 7 (" as at ") + 19 (stamp) + 4 (".txt") = 80 characters,
// within the 100 of ProjectFileName.
void createSaveHistoryTables(SaveHistoryTables& t, QObject* owner) {
    t.vtPastProjectSaves = create("vtPastProjectSaves", owner);
    t.vtPastProjectSaves->addField("ProjectFileName", FieldType::String, 100);
    t.vtPastProjectSaves->addField("ProjectName", FieldType::String, 50);
    t.vtPastProjectSaves->addField("LastSavedDate", FieldType::String, 20);
    t.vtPastProjects = create("vtPastProjects", owner);
    t.vtPastProjects->addField("ProjectName", FieldType::String, 50);
    t.vtPastProjects->addField("ProjectFileName", FieldType::String, 100);
    t.vtPastProjects->setIndexFieldNames("ProjectName");
    t.vtAutoSaveProjects = create("vtAutoSaveProjects", owner);
    t.vtAutoSaveProjects->addField("ProjectName", FieldType::String, 50);
    t.vtAutoSaveProjects->addField("ProjectFileName", FieldType::String, 100);
    t.vtAutoSaveProjects->addField("SaveDateAndTime", FieldType::String, 20);
    // The field is text, so the descending order is that of characters. It puts the latest save
    // first only while the stored text runs from year down to second with leading zeros.
    t.vtAutoSaveProjects->setIndexFieldNames("SaveDateAndTime DESC");
}

} // namespace

void createProjectTables(ProjectData& data, QObject* owner) {
    createSaveHistoryTables(data, owner);
    createPlanTables(data, owner);
    createCatalogueTables(data, owner);
    createDocumentTables(data, owner);
    // data is passed twice because it is both a TotalsTables and a BOMTables, and each parameter
    // binds to its own base part. A second call for the same data would replace the pointers while
    // the earlier tables live on under their owner.
    createTotalsAndBOMTables(data, data, owner);
}
