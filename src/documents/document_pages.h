// The nine pages of the project's documents as data: per page its paper and sections, per band its
// kind, height and dataset, per view its kind, place in millimetres, font, alignment and text
// expression. The report frxProjectExport is built from these tables, and the export's choices
// (sections, price columns, plan layout, pictures) decide which pages, bands and views print.
#pragma once

#include "documents/report_data.h"
#include "platform/report/report_model.h"

#include <QString>
#include <QVector>

class VirtualTable;
struct ProjectData;

enum DocumentViewFlag : unsigned {
    dvBold = 1,
    dvUnderline = 2,
    dvRight = 4,
    dvCentre = 8,
    dvJustify = 16,
    dvMoney = 32,   // money with two decimals, nothing for 0, right-aligned
    dvStretch = 64, // grows to its text
    dvAutoWidth = 128,
    dvMiddle = 256, // vertically centred
    dvKeepAspect = 512,
    dvNoWrap = 1024,
};

struct DocumentViewSpec {
    QString band;
    ReportView::Kind kind = ReportView::Kind::Memo;
    QString name;
    double left = 0, top = 0, width = 0, height = 0;
    QString text;         // memo: the text with its field references
    double fontSize = 10; // memo
    unsigned flags = 0;
};

enum DocumentBandFlag : unsigned {
    dbStretch = 1,
    dbSplit = 2,
    dbFooterAfterEachRow = 4,
    dbKeepTogether = 8,
};

struct DocumentBandSpec {
    QString page;
    ReportBand::Kind kind = ReportBand::Kind::MasterData;
    QString name;
    double height = 0;
    QString dataset; // master data; group header: its condition's dataset."Field"
    unsigned flags = 0;
    double width = 0; // 0: the page's width inside its margins
};

struct DocumentPageSpec {
    QString name;
    QString sections; // the letters that show it
    bool landscape = false;
    double margin = 10;
};

struct ExportPageDesign {
    QVector<DocumentPageSpec> pages; // in report order
    QVector<DocumentBandSpec> bands; // per page, top to bottom
    QVector<DocumentViewSpec> views;
};

// The design of the nine pages.
const ExportPageDesign& documentDesign();

// Builds the pages, bands, views and datasets of the design into an empty report. The datasets
// are tables of data ("frxReportParameters" vtReportParamaters, "dsCoCData" vtCoCData,
// "frxComponentList" vtListByTypeAndComment, "frxComponentListWithPrice" vtSumByTypeAndPrice,
// "frxMaterialsOrder" vtOrderComments, "frxPlanTabDetails" vtPlanDetails) and the export's own
// published additional items ("frxAdditionalItems") and notes links ("frxProjectNotesURLs").
void buildProjectExportReport(Report& report, const ProjectData& data,
                              VirtualTable* publishedAdditionalItems,
                              VirtualTable* projectNotesURLs);

// What an export chooses beside its sections. Picture files are given as the files to load
// (empty: none, the view prints empty).
struct DocumentChoices {
    DocumentSections sections;
    int priceInCompList = 0;         // 0 none, 1 price, 2 marked-up price
    bool extendedInCompList = false; // with a price: the extended column too
    bool classicPlanLayout = false;
    QString blockLogo, stripLogo; // company head pictures (the strip replaces the name)
    QString certificateLogo;
    QString signature;
    QString tickFolder; // the component image folder the tick pictures are in
};

// Shows the pages, bands and views of the choices and hides the others, loads the pictures and
// sets the price page's tax lines and certificate box from the report parameters' row.
void applyDocumentChoices(Report& report, const DocumentChoices& choices,
                          VirtualTable& reportParameters, VirtualTable& cocData);

// The plan picture of the current plan row (its TabSheetSnapshot file) into the page's plan
// view; empty when the file is missing.
void loadPlanSnapshot(Report& report, VirtualTable& planDetails, bool classicLayout);
