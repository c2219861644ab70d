/*
 * Ties the built report to its tables through callbacks that read this object's own fields.
 * Construction builds the pages and installs a row hook and a print hook. configure then sets the
 * flags and the titled layout those hooks consult, so it belongs before prepare.
 */
#include "documents/document_report.h"

#include "platform/table/virtual_table.h"

DocumentReport::DocumentReport(const ProjectData& data, VirtualTable* publishedAdditionalItems,
                               VirtualTable* projectNotesURLs)
    : data_(data) {
    buildProjectExportReport(frxProjectExport, data_, publishedAdditionalItems, projectNotesURLs);
    if (ReportDataset* plans = frxProjectExport.dataset("frxPlanTabDetails"))
        plans->onRow = [this] {
            if (data_.vtPlanDetails)
                loadPlanSnapshot(frxProjectExport, *data_.vtPlanDetails, classicLayout_);
        };
    frxProjectExport.beforePrint = [this](ReportView& view) {
        if (titled_)
            titledPlanBeforePrint(frxProjectExport, view, titledLayout_);
        if (beforePrint)
            beforePrint(view);
    };
}

void DocumentReport::configure(const DocumentChoices& choices, const TitledPlanInput& titled,
                               const QString& leftLogoFile, const QString& rightLogoFile) {
    applyDocumentChoices(frxProjectExport, choices, *data_.vtReportParamaters, *data_.vtCoCData);
    classicLayout_ = choices.classicPlanLayout;
    // Without P, or with the classic layout, an earlier titledLayout_ stays stored, and only this
    // flag keeps the print hook from applying it.
    titled_ = choices.sections.has('P') && !choices.classicPlanLayout;
    if (titled_) {
        titledLayout_ = titledPlanLayout(titled);
        applyTitledPlanLayout(frxProjectExport, titledLayout_, titled.lineColour, leftLogoFile,
                              rightLogoFile);
    }
}
