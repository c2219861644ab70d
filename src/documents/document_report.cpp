#include "documents/document_report.h"

#include "platform/table/virtual_table.h"

DocumentReport::DocumentReport(const DocumentDatasets& datasets) : datasets_(datasets) {
    buildProjectExportReport(frxProjectExport, datasets_);
    if (ReportDataset* plans = frxProjectExport.dataset("frxPlanTabDetails"))
        plans->onRow = [this] {
            if (datasets_.planDetails)
                loadPlanSnapshot(frxProjectExport, *datasets_.planDetails, classicLayout_);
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
    applyDocumentChoices(frxProjectExport, choices, *datasets_.reportParameters,
                         *datasets_.cocData);
    classicLayout_ = choices.classicPlanLayout;
    titled_ = choices.sections.has('P') && !choices.classicPlanLayout;
    if (titled_) {
        titledLayout_ = titledPlanLayout(titled);
        applyTitledPlanLayout(frxProjectExport, titledLayout_, titled.lineColour, leftLogoFile,
                              rightLogoFile);
    }
}
