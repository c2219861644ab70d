// Where the report data comes from in the running program: the settings window's company, tax and
// document controls, the main window's project, client and certificate controls and the totals.
#pragma once

#include "documents/report_data.h"
#include "model/summary_tables.h"

class TfmMainForm;

// The compilation's input as the windows hold it now, with the figures of the last run of the
// totals and of the bill of materials.
ReportDataInput reportDataInputFromWindows(const TfmMainForm& main,
                                           const DocumentSections& sections,
                                           const ProjectTotals& totals,
                                           const ProjectBOMTotals& bill);

// Brings the totals and the bill of materials up to date (the time exemption reads the bill's
// time total, which only a run of the bill fills), then compiles the report data into the main
// window's vtReportParamaters and vtCoCData and the two export tables given. Missing text files
// are told in warning message boxes. logoFolder holds the temporary logo pictures.
void compileDocumentReportData(TfmMainForm& main, const DocumentSections& sections,
                               VirtualTable* publishedAdditionalItems,
                               VirtualTable* projectNotesURLs, const QString& logoFolder = {});

// Every text box whose text a document prints in a field of a size takes no more than that size,
// so that what the box shows is what the documents print.
void limitDocumentTextBoxes(TfmMainForm& main, class TfmComponentView& settings);
