// The report frxProjectExport with everything an export sets on it: the nine pages over their
// datasets, the choices of the export, the titled plan layout, the plan picture of each plan row
// and the print-time corrections. The export window owns one; a test or benchmark may too.
#pragma once

#include "documents/document_pages.h"
#include "documents/titled_plan_layout.h"
#include "model/project_data.h"
#include "platform/report/report_model.h"

#include <functional>

class DocumentReport {
public:
    // Over the tables of data and the export's published additional items and notes links.
    DocumentReport(const ProjectData& data, VirtualTable* publishedAdditionalItems,
                   VirtualTable* projectNotesURLs);
    DocumentReport(const DocumentReport&) = delete;
    DocumentReport& operator=(const DocumentReport&) = delete;

    Report frxProjectExport;

    // Applies the export's choices; with the titled plan layout chosen, lays its pages out too
    // (the logo files are those to load, empty when not shown).
    void configure(const DocumentChoices& choices, const TitledPlanInput& titled = {},
                   const QString& leftLogoFile = {}, const QString& rightLogoFile = {});

    // Runs before each view prints, after the report's own corrections (the export's hyperlinks).
    std::function<void(ReportView&)> beforePrint;

    const TitledPlanLayout& titledLayout() const { return titledLayout_; }
    PreparedReport prepare() { return frxProjectExport.prepare(); }

private:
    ProjectData data_;
    bool classicLayout_ = false;
    bool titled_ = false;
    TitledPlanLayout titledLayout_;
};
